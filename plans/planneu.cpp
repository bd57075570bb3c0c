/*
 * Builds a new plan in memory and lays the open one out again when its scale, sheet size or
 * orientation changes. Both commands take a sheet from BLATTFORMATE, multiply its paper metres by
 * the scale denominator nenner(1) and give the result to setfenster as the window. PLNEU shifts
 * that window so that the picked point becomes (0, 0), while PLAN_AENDERN places it around the
 * centre of the existing drawing. Menu rows and the free sheet size last chosen stay in file-level
 * variables and come back as the next defaults.
 */
#include "plans/planneu.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/recfile_typed.h"
#include "core/base/systime.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/services.h"
#include "core/system/errorfile.h"
#include "graphics/eingabewarten.h"
#include "graphics/primitive.h"
#include "plans/check.h"
#include "plans/massstab.h"
#include "plans/plandienste.h"
#include "plans/planlesen.h"
#include "plans/planverzeichnis.h"
#include "plans/planwahl.h"
#include "plans/projekt.h"
#include "plans/statusanzeige.h"

// Entries 1 to 5 are A0 to A4, and the name list lacks the free size, so it is read one place
// lower: index 4 takes n[3], "A3", with 0.42 by 0.297. Entry 0 starts with the A4 sides until
// QFORMAT stores a typed size there.
BLATTFORMATE_t::BLATTFORMATE_t() {
  name[0] = "beliebig";
  const char* n[] = {"A0", "A1", "A2", "A3", "A4"};
  const double l[] = {0.297, 1.189, 0.841, 0.594, 0.42, 0.297};
  const double k[] = {0.21, 0.841, 0.594, 0.42, 0.297, 0.21};
  for (int i = 0; i <= 5; ++i) {
    if (i > 0) name[static_cast<std::size_t>(i)] = n[i - 1];
    lang[static_cast<std::size_t>(i)] = l[i];
    kurz[static_cast<std::size_t>(i)] = k[i];
  }
}
BLATTFORMATE_t BLATTFORMATE;

std::int64_t& CI_BLATTFORMAT() { return PLAN_MASSSTAEBE.blattformat; }

namespace kplan {

// The table is rebuilt before the path is looked at, so a second call replaces earlier additions
// instead of piling them up. With 5 built-in entries and a limit of 30, at most 25 formats are
// appended, the first at index 6.
std::int64_t blattformate_lesen(std::string_view pfad) {
  BLATTFORMATE = BLATTFORMATE_t{};
  const std::string datei(kbase::trim_right(pfad));
  if (datei.empty()) return 0;
  // The sizes are read in free form: their record is read to 1024
  // characters.
  kbase::Textleser quelle(kbase::native_path(datei), 1024);
  std::int64_t neu = 0;
  while (quelle.offen() && BLATTFORMATE.anzahl < kFormateMax) {
    std::string name;
    if (!quelle.next(name, kFormatname)) break;
    double lang = 0.0, kurz = 0.0;
    if (kbase::list_read(quelle, {lang, kurz}) != 0) break;
    // A side that is not a positive length would give a sheet without area.
    if (!(lang > 0.0 && kurz > 0.0) || !std::isfinite(lang) || !std::isfinite(kurz)) break;
    const auto k = static_cast<std::size_t>(++BLATTFORMATE.anzahl);
    BLATTFORMATE.name[k] = std::string(kbase::trim_right(name));
    BLATTFORMATE.lang[k] = lang;
    BLATTFORMATE.kurz[k] = kurz;
    ++neu;
  }
  kdialog::textdatei_notieren("dinfmt", quelle, datei);
  return neu;
}

}  // namespace kplan

using namespace kplan;

namespace {

// Menu rows count from 1 and row 1 of the format list is the free size, so 2 preselects A0.
std::int64_t format_zeile = 2, aendern_wahl = 1;
double frei_lang = 2.0, frei_kurz = 1.0;
std::int64_t lage_zeile = 1;

void raster_an() {
  const auto& p = PLAN_MASSSTAEBE;
  if (p.raster_an > 0.1) GKRAST(0, p.raster_x, p.raster_y, p.raster_dx, p.raster_dy);
}

// Gives the sides in paper metres, still without the scale: format 4 (A3) yields w 0.42 and h
// 0.297 when quer is set, swapped otherwise.
void blatt(std::int64_t format, bool quer, double& w, double& h) {
  const auto f = static_cast<std::size_t>(std::clamp<std::int64_t>(format, 0, kFormateMax));
  w = quer ? BLATTFORMATE.lang[f] : BLATTFORMATE.kurz[f];
  h = quer ? BLATTFORMATE.kurz[f] : BLATTFORMATE.lang[f];
}

}  // namespace

// Returns 0 with the table index in format, or 1 with format untouched when the user cancels or an
// answer is out of range.
int QFORMAT(std::string_view prompt, std::int64_t& format) {
  std::vector<std::string> zeilen;
  for (std::int64_t k = 0; k <= BLATTFORMATE.anzahl; ++k) zeilen.push_back(BLATTFORMATE.name[static_cast<std::size_t>(k)]);
  // The remembered row can lie past the end once the table was reloaded with fewer formats.
  std::int64_t z = format_zeile > static_cast<std::int64_t>(zeilen.size()) ? 1 : format_zeile;
  if (wahl(prompt, zeilen, z) != 0 || z < 1 || z > static_cast<std::int64_t>(zeilen.size())) return 1;
  format_zeile = z;
  if (z == 1) {
    double l = frei_lang;
    if (reald(text_nr(1219, "Lange_Blattseite (echte m)"), l, 0.1, 10.0, 3) != 0) return 1;
    // The short side may not exceed the long one, so its default is cut to fit: with l = 0.8 a
    // remembered 1.0 is offered as 0.8. The pair is stored only after both answers passed.
    double k = std::min(frei_kurz, l);
    if (reald(text_nr(1220, "Kurze_Blattseite (echte m)"), k, 0.1, l, 3) != 0) return 1;
    if (k < 0.1 || k > l) return 1;
    frei_lang = l;
    frei_kurz = k;
    BLATTFORMATE.lang[0] = l;
    BLATTFORMATE.kurz[0] = k;
  }
  format = z - 1;
  return 0;
}

// Cancelling a question returns 0; a refused check, a name already taken or a failed lookup
// returns 1. PLFELDINIT runs only once the name is accepted.
int PLNEU() {
  if (CHECK(3) != 0) return 1;
  if (platz_fuer_plan() != 0) {
    kdb::plan_name_setzen("");
    return 1;
  }
  double d = 0.0;
  if (MASSTAB_WAHL(text_nr(1148, "Maßstab 1:"), d) != 0) return 0;
  std::int64_t format = 0;
  if (QFORMAT(text_nr(1156, "Planformat:"), format) != 0) return 0;
  PLAN_MASSSTAEBE.blattformat = format;
  std::int64_t lage = lage_zeile;
  if (wahl(text_nr(1157, "Blattlage:"), {text_nr(1158, "quer"), text_nr(1159, "hochkant")}, lage) != 0 ||
      lage < 1 || lage > 2)
    return 0;
  lage_zeile = lage;
  // Without stored presets the plan keeps the values in memory; those that
  // are not allowed (zeros at program start) get their defaults now, not
  // only when the plan is read again.
  kdb::kopf_vorgaben_setzen();
  if (eingabe.planvorein_lesen) eingabe.planvorein_lesen();
  // Until the name is given the panel shows none; every way out ends it.
  struct Unbenannt {
    Unbenannt() { neuer_plan() = 1; }
    ~Unbenannt() { neuer_plan() = 0; }
  } unbenannt;
  std::string name;
  if (PROJEKTPFADE.plaene_je_datei == 1) {
    name = std::string(kEinzelplan);
  } else {
    kdb::plan_name_setzen("");
    for (;;) {
      std::string t;
      if (text(text_nr(1160, "Planname"), t, kTypedNameMax) != 0) return 0;
      if (kbase::trim_right(t).empty()) continue;
      if (!planname_sicher(t)) {
        meldung_text(kbase::L1("Planname darf kein \"/\", \"\\\" oder \"..\" enthalten"));
        continue;
      }
      name = gross(std::string(kbase::trim_right(t)));
      break;
    }
  }
  int r = 0;
  if (plan_vorhanden(PROJEKTPFADE.projektdatei, name, r)) {
    meldung(1161, "Plan existiert schon");
    kdb::plan_name_setzen("");
    return 1;
  }
  // With r = 2 the lookup itself failed, so the false result does not show that the name is free.
  if (r == 2) {
    kdb::plan_name_setzen("");
    return 1;
  }
  // The chosen sheet format is carried across PLFELDINIT in a local and put back; name and scale
  // are set only afterwards, so the reset cannot take them away.
  const std::int64_t blattformat = PLAN_MASSSTAEBE.blattformat;
  PLFELDINIT();
  PLAN_MASSSTAEBE.blattformat = blattformat;
  kdb::plan_name_setzen(name);
  neuer_plan() = 0;  // named now: the status panel shows the name
  nenner(1) = d;
  double w = 0.0, h = 0.0;
  blatt(blattformat, lage == 1, w, h);
  setfenster(0.0, w * d, 0.0, h * d);
  RAHMEN(1);
  iniloc_setzen(0.5 * w * d, 0.5 * h * d);
  double x0 = 0.5 * w * d, y0 = 0.5 * h * d;
  double x = x0, y = y0;
  if (loc(text_nr(1162, "Ursprung (Abbruch = mittig)"), x, y) == 0) {
    x0 = x;
    y0 = y;
  }
  // Subtracting the picked point from the edges makes it the coordinate origin. A3 quer at 1:100
  // is 42 by 29.7, so with the centre kept the window runs from -21 to 21 and from -14.85 to
  // 14.85.
  setfenster(-x0, w * d - x0, -y0, h * d - y0);
  start_x(1) = fx0(1);
  start_y(1) = fy0(1);
  RAHMEN(1);
  if (kdb::psvc.statusaus) kdb::psvc.statusaus();
  std::int64_t t[7];
  kdb::jetzt(t);
  for (int i = 0; i < 7; ++i) PLAN_ZEITSTEMPEL.erstellung[static_cast<std::size_t>(i)] = t[i];
  raster_an();
  // The presets' save date; presets that were never saved (no presets file)
  // have none, and the line names no date then.
  const auto& a = PLAN_ZEITSTEMPEL.aenderung;
  std::string wann;
  if (a[0] >= 1 && a[1] >= 1 && a[2] >= 1) {
    char dt[12], tt[12];
    DATE_TO_TEXT(a[0], a[1], a[2], dt);
    TIME_TO_TEXT(a[3], a[4], a[5], tt);
    wann = " " + std::string(kbase::trim_right(std::string_view(dt, 12))) + " " +
           std::string(kbase::trim_right(std::string_view(tt, 12)));
  }
  char ver[32];
  std::snprintf(ver, sizeof ver, "%.2f", static_cast<double>(CI_DATENVERSION()) / 100.0);
  if (!wann.empty())
    info(text_nr(1249, "Planvoreinstellung vom") + wann + text_nr(1168, "  Version:") + " " + ver);
  return 0;
}

// Returns 0 on a cancel too. A rename leaves early and changes only the name in memory; the other
// choices each alter scale, format or orientation and then share the layout code below.
int PLAN_AENDERN() {
  if (CHECK(1) != 0) return 1;
  std::vector<std::string> zeilen = {text_nr(1134, "Maßstab"), text_nr(1135, "Blattgröße"),
                                     text_nr(1136, "Format")};
  if (PROJEKTPFADE.plaene_je_datei != 1) zeilen.push_back(text_nr(1137, "Planname"));
  std::int64_t z = aendern_wahl;
  if (wahl(text_nr(1133, "Plan_ändern"), zeilen, z) != 0) return 0;
  if (z < 1 || z > static_cast<std::int64_t>(zeilen.size())) return 1;
  aendern_wahl = z;
  // The present orientation is derived from the window's sides; a square window counts as quer.
  bool quer = (fy1(1) - fy0(1)) <= (fx1(1) - fx0(1));
  double d = nenner(1);
  // Row 4 is offered only when plaene_je_datei is not 1. A name already taken is asked for again
  // here, whereas PLNEU gives up.
  if (z == 4) {
    for (;;) {
      std::string t;
      if (text(text_nr(1143, "Planname"), t, kTypedNameMax) != 0) return 0;
      if (kbase::trim_right(t).empty()) continue;
      if (!planname_sicher(t)) {
        meldung_text(kbase::L1("Planname darf kein \"/\", \"\\\" oder \"..\" enthalten"));
        continue;
      }
      const std::string name = gross(std::string(kbase::trim_right(t)));
      int r = 0;
      if (plan_vorhanden(PROJEKTPFADE.projektdatei, name, r)) {
        meldung(1144, "Plan existiert schon");
        continue;
      }
      if (r == 2) return 1;
      kdb::plan_name_setzen(name);
      if (kdb::psvc.statusaus) kdb::psvc.statusaus();
      return 0;
    }
  }
  if (z == 1) {
    if (MASSTAB_WAHL(text_nr(1138, "Maßstab"), d) != 0) return 0;
  } else if (z == 2) {
    std::int64_t f = 0;
    if (QFORMAT(text_nr(1139, "Blattgröße"), f) != 0) return 0;
    PLAN_MASSSTAEBE.blattformat = f;
  } else {
    std::int64_t l = quer ? 1 : 2;
    if (wahl(text_nr(1140, "Blattlage"), {text_nr(1141, "quer"), text_nr(1142, "hochkant")}, l) != 0 || l < 1 ||
        l > 2)
      return 0;
    quer = l == 1;
  }
  // The sheet is laid out anew around the drawing.
  const double a0 = fx0(1), a1 = fx1(1), b0 = fy0(1), b1 = fy1(1);
  nenner(1) = d;
  double w = 0.0, h = 0.0;
  blatt(PLAN_MASSSTAEBE.blattformat, quer, w, h);
  double x0, x1, y0, y1;
  if (PLMAXKOORDS(x0, x1, y0, y1) != 0) return 1;
  const double cx = 0.5 * (x0 + x1), cy = 0.5 * (y0 + y1);
  bildschirm_leeren();
  setfenster(0.0, w * d, 0.0, h * d);
  RAHMEN(1);
  // While the origin is asked, the cursor carries a rectangle of the
  // drawing's size; it is taken off again on every way out.
  {
    const double hw = 0.5 * (x1 - x0), hh = 0.5 * (y1 - y0);
    const gint gruppen = 1, punkte[1] = {5};
    const double dx[5] = {-hw, hw, hw, -hw, -hw}, dy[5] = {-hh, -hh, hh, hh, -hh};
    LOC_DEF(gruppen, punkte, dx, dy);
  }
  struct EchoAus {
    ~EchoAus() { LOC_DEF(0, nullptr, nullptr, nullptr); }
  } echo_aus;
  STATUS_NEU();
  double px = 0.5 * w * d, py = 0.5 * h * d;
  double x = px, y = py;
  if (loc(text_nr(1145, "Ursprung (Abbruch=mittig)"), x, y) == 0) {
    px = x;
    py = y;
  }
  // Puts the drawing's centre at the picked place on the sheet: with cx = 20, px = 21 and a width
  // of 42 the window runs from -1 to 41.
  setfenster(cx - px, cx - px + w * d, cy - py, cy - py + h * d);
  start_x(1) = fx0(1);
  start_y(1) = fy0(1);
  RAHMEN(1);
  // Scales 2 to 9 follow the main window; a denominator near zero is skipped as unused. Each edge
  // moves by the main edge's shift times f, the same distance on paper: with 1:100 as main scale
  // and 1:50 here, a shift of -4 becomes -2.
  for (std::int64_t k = 2; k <= 9; ++k) {
    if (nenner(k) <= 1e-8) continue;
    const double f = nenner(k) / d;
    start_x(k) = start_x(1);
    start_y(k) = start_y(1);
    fx0(k) += (fx0(1) - a0) * f;
    fx1(k) += (fx1(1) - a1) * f;
    fy0(k) += (fy0(1) - b0) * f;
    fy1(k) += (fy1(1) - b1) * f;
  }
  PLFENSTER();
  if (AELEM(0) != 0) return 0;
  RAHMEN(1);
  STATUS_NEU();
  raster_an();
  return 0;
}
