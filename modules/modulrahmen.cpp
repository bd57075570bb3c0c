/*
 * Drives one calculation module through a fixed sequence, using the callbacks of its Modul table;
 * a callback left null is skipped. modul_eintritt takes the stored position when a plan name is
 * set and otherwise creates a new plan, records the choice in ST_MODUL.aendern and hands over to
 * modul_hauptteil. That function fills or changes the form, stores the input record, calculates,
 * draws and writes the protocol, in this order. The steps share the global ST_MODUL and the group
 * numbers in COBJECT, so two modules cannot be active at once.
 */
#include "modules/modulrahmen.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/units.h"
#include "core/drawdb/attrcmds.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/setters.h"
#include "core/system/system_blocks.h"
#include "dialogue/dateiausgabe.h"
#include "dialogue/liste.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/zahlen.h"
#include "drawing/folienbefehle.h"
#include "graphics/zoom.h"
#include "modules/blattkopf.h"
#include "modules/formular.h"
#include "plans/check.h"
#include "plans/massstab.h"
#include "plans/projekt.h"

ST_MODUL_t ST_MODUL;

// Reads a record row as an integer. Rows count from 1, so zeile must lie in 1..100 as the index is
// not checked. Rounding to the nearest value keeps a stored 2.9999999 a 3, where a plain cast
// would give 2.
std::int64_t ST_MODUL_t::I(std::int64_t zeile) const {
  return std::llround(satz[std::size_t(zeile - 1)]);
}

namespace kmodul {

namespace {

std::string L1(std::string_view t) { return kbase::L1(t); }

// The plan name last entered in a module during the run.
std::string& letzter_planname() {
  // Lives as long as the program, so the next new position is offered the name accepted last,
  // whichever module asked for it.
  static std::string n = "POS_XY";
  return n;
}

int zoom_formular() {
  const auto& z = ST_MODUL.zoom;
  return AF_ZOOM(2, z[0], z[1], z[2], z[3]);
}

// Title bar with its filled box (object 1001).
int titelbalken(const Modul& m) {
  SET_TXTATTUEB();
  std::int64_t o = 1001;
  if (OBJBEG(o) != 0) return 1;
  int s = kmodul::text_setzen(ST_MODUL.labelspalte, ST_MODUL.oben, m.titelzeile);
  double xb[5] = {}, yb[5] = {};
  if (s == 0) s = Q_TXBOX(kbase::trim_right(m.titelzeile), ST_MODUL.labelspalte, ST_MODUL.oben, xb, yb);
  if (s == 0) {
    // The box's right edge moved to the right end of the bar.
    const double xmax = std::max(std::max(xb[0], xb[1]), std::max(xb[2], xb[3]));
    // The exact comparison works because xmax is a copy of one of these values. With corners at
    // 2.5, 9, 9, 2.5 and rechts at 19, the bar becomes 2.5, 19, 19, 2.5.
    for (double& x : xb)
      if (x == xmax) x = ST_MODUL.rechts;
    SV_SFATT(4, 5, 1);
    std::int64_t iel = 0, p[4] = {};
    s = SCHRAFFUR(iel, 4, p, xb, yb) == 0 ? 0 : 1;
  }
  OBJEND();
  return s;
}

// Object 1: asks the position name when it is missing. 0 done, 1 failed,
// 2 cancelled.
int positionsname() {
  std::int64_t l[2] = {}, n = 2;
  if (OBJFIND(COBJECT.modulgruppe2, 1, l, n) != 0) return 1;
  // An object 1 already in the group means the name is there, and nothing is asked. To have it
  // asked again, the object must be deleted first, as modul_hauptteil does after a pick.
  if (n == 0) {
    std::string t = kbase::pad(kbase::trim_right(ST_MODUL.position), 5);
    if (BSTEXT(L1("Positionsbezeichnung"), t.data(), 5, 5) != 0) return 2;
    ST_MODUL.position = kbase::pad(kbase::trim_right(t), 9);
    SET_TXTATTUEBEIN();
    std::int64_t o = 1;
    if (OBJBEG(o) != 0) return 1;
    const int s = kmodul::text_setzen(ST_MODUL.rechts, ST_MODUL.oben, ST_MODUL.position);
    OBJEND();
    if (s != 0) return 1;
  }
  ST_MODUL.wertspalte = 2.5;
  return 0;
}

int protokoll(const Modul& m) {
  const int u = int(CSYSI4.einheit_text);
  kbase::unit_options o;
  o.status = kbase::unit_status::replace;
  // Written whole: the old protocol stays until the new one is complete.
  o.whole = true;
  // In the working folder (the open project file's), whatever the
  // program's current folder is.
  const std::string name = m.protokoll.empty() ? std::string() : kplan::arbeitsdatei(m.protokoll);
  if (kbase::unit_open(u, name, o) != 0) {
    // Taken at once, because the calls that build and show the message may change errno.
    const int grund = errno;
    OUT24(kbase::failure_text(L1("Protokolldatei " + name + " kann nicht geöffnet werden"), grund));
    return 1;
  }
  std::string vorlage = std::string(kbase::trim_right(std::string_view(CSYSCH.installordner, kCsyschPfad)));
  vorlage += "kopf.cad";
  LISTE_KOPF_INIT(u, 70, 2, 0, ST_MODUL.titel, PROJEKTPFADE.projektdatei, kdb::plan_name(), vorlage);
  if (m.protokoll_zeilen) m.protokoll_zeilen(u);
  // The close is checked too, since buffered lines may fail to reach the disk only here.
  if (kbase::unit_close(u) != 0) {
    kdialog::schreibfehler_melden(errno, name);
    return 1;
  }
  return 0;
}

// Closes group and object and passes the status through. Once GRPBEG has succeeded,
// modul_hauptteil leaves through here, so that no group stays open.
int ende(int s) {
  GRPEND();
  OBJEND();
  return s;
}

}  // namespace

int protokoll_schreiben(const Modul& m) { return protokoll(m); }

int modul_hauptteil(const Modul& m) {
  std::int64_t g = m.objekttyp;
  if (GRPBEG(g) != 0) return 1;
  bool geaendert = false;
  if (ST_MODUL.aendern == 0) {
    if (titelbalken(m) != 0) return ende(1);
    const int s = positionsname();
    if (s == 2) return ende(0);
    if (s != 0) return ende(1);
    // A field that cannot be written ends the module as failed.
    if (m.formular && m.formular(0) != 0) return ende(1);
  } else {
    // The loop runs until the pick is cancelled. Without a change the module then ends with 0 and
    // neither stores nor calculates; after a change it goes on to the record below.
    for (;;) {
      std::int64_t zeile = 0, typ = 0, pickid = 0, objekt = 0, gruppe = 0;
      if (BSPICK(L1("was ändern ?"), zeile, typ, pickid, objekt, gruppe) != 0) {
        if (!geaendert) return ende(0);
        break;
      }
      // Input fields are the objects 1 to 100 of the module's own group. This keeps the title bar
      // (1001) and the output (9999) from being deleted by a pick.
      if (gruppe != m.objekttyp || objekt < 1 || objekt > 100) {
        OUT24(L1("Das ist kein Eingabeobjekt"));
        continue;
      }
      // The field is deleted before it is asked again: positionsname prompts only when object 1 is
      // missing.
      if (OBJLOE(m.objekttyp, objekt) != 0) return ende(1);
      if (m.abhaengige) m.abhaengige(objekt);
      geaendert = true;
      if (objekt == 1) {
        const int s = positionsname();
        if (s == 1) return ende(1);
        if (s == 2) {
          // Cancelled: the name stays as it was.
          SET_TXTATTUEBEIN();
          std::int64_t o = 1;
          if (OBJBEG(o) != 0) return ende(1);
          kmodul::text_setzen(ST_MODUL.rechts, ST_MODUL.oben, ST_MODUL.position);
          OBJEND();
        }
      }
      if (m.formular && m.formular(objekt) != 0) return ende(1);
    }
  }
  if (m.satz_schreiben) m.satz_schreiben();
  {
    std::int64_t zeile = ST_MODUL.satzzeile, null = 0, ld = 100, eins = 1, n = ST_MODUL.satzanzahl;
    std::int64_t o = 0;
    // The object is closed and its number set to 0, so that the record belongs to the group
    // itself. modul_eintritt searches for it with object number 0.
    OBJEND();
    COBJECT.objekt = o;
    if (RDATEIN(zeile, null, null, ld, n, eins, ST_MODUL.satz.data()) != 0) return ende(1);
    ST_MODUL.satzzeile = zeile;
  }
  // The calculation comes before the old output is deleted, so after a failed calculation the
  // previous drawing is still in the plan, although the record already holds the new input.
  if (m.rechnen && m.rechnen() != 0) return ende(1);
  if (OBJLOE(m.objekttyp, 9999) != 0) return ende(1);
  if (m.ausgabe && m.ausgabe() != 0) return ende(1);
  std::int64_t anzahl = 0;
  FOLIEUN(3, 10, 10, anzahl);
  FOLIEUN(3, 30, 30, anzahl);
  REDRAW();
  if (protokoll(m) != 0) return ende(1);
  return ende(0);
}

int modul_eintritt(const Modul& m) {
  SAVE_ATTRIBUTES();
  COBJECT.modulgruppe = m.objekttyp;
  COBJECT.modulgruppe2 = m.objekttyp;
  std::int64_t eins = 1;
  S_TXELCOLMODE(eins);
  ST_MODUL.satzzeile = 0;
  // Restores the attributes saved at the start; each return below goes through it.
  auto zurueck = [](int s) {
    RESTORE_ATTRIBUTES();
    return s;
  };
  const auto layout = [&m] {
    if (m.layout) m.layout();
  };
  if (!kbase::trim_right(kdb::plan_name()).empty()) {
    std::int64_t start = 0, ld = 0, zeilen = 0, spalten = 0;
    const int s = DATFIND(start, m.objekttyp, 0, 0, 0, ld, zeilen, spalten);
    if (s == 0 && start <= 0) {
      OUT24(L1(m.keine_daten));
      return zurueck(1);
    }
    if (s == 0) {
      ST_MODUL.satzzeile = start;
      std::int64_t id1 = 0, id2 = 0, l = 100, mm = 0, n = 0;
      if (RDATLES(start, id1, id2, l, mm, n, ST_MODUL.satz.data()) == 0) {
        ST_MODUL.satzanzahl = mm;
        if (m.satz_lesen) m.satz_lesen();
        layout();
      }
    }
    if (CHECK(1) != 0) return zurueck(1);
    ST_MODUL.aendern = 1;
    zoom_formular();
    return zurueck(modul_hauptteil(m));
  }
  layout();
  if (CHECK(3) != 0) return zurueck(1);
  ST_MODUL.aendern = 0;
  // A name that TPLNAM rejects is asked again. The name is remembered before the plan is created,
  // so it is offered again even if PLANNEU fails.
  for (;;) {
    std::string name = letzter_planname();
    if (kdialog::bsname(L1("Planname"), name, 40) != 0) return zurueck(0);
    if (TPLNAM(name) != 0) continue;
    letzter_planname() = std::string(kbase::trim_right(name));
    if (PLANNEU(name, 100.0, 4, 0) != 0 || zoom_formular() != 0) return zurueck(1);
    break;
  }
  if (modul_hauptteil(m) != 0) return zurueck(1);
  return zurueck(ST_BLATTKOPF_AUS(kbase::trim_right(ST_MODUL.position), "") != 0 ? 1 : 0);
}

}  // namespace kmodul
