// Command 25/5 "Stahlliste ausgeben": the form, the whole-list factor, one
// build of the schedule, the header texts and the placement, then the list.
#include <algorithm>
#include <functional>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/setters.h"
#include "core/system/befehlstabelle.h"
#include "core/system/system_blocks.h"
#include "detailing/sl_listen.h"
#include "detailing/stahlliste.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "drawing/texte.h"
#include "graphics/bildaufbau.h"
#include "graphics/gks.h"
#include "graphics/zoom.h"
#include "plans/check.h"
#include "plans/massstab.h"
#include "plans/plotten.h"
#include "reinforcement/meshes/liste.h"

using kzeichnen::txt;

namespace {

// Kept for the program run.
std::int64_t g_form = 3;
std::int64_t g_spalten = 3;
// Corner a serves forms 1 and 5, and form 2 sets it to zero; corner b belongs to form 4.
double g_ecke_a[2] = {0.0, 0.0}, g_ecke_b[2] = {0.0, 0.0};

// Starts the prompt at the position INILOC supplies, not at the corner kept in e. Writes e only
// after an answer, so a cancel (1) leaves the old corner standing.
int ecke(std::int64_t nr, double e[2]) {
  double x0 = 0.0, y0 = 0.0;
  INILOC(x0, y0);
  double x = x0, y = y0;
  if (BSRAST(txt(nr, "linke obere Ecke"), x, y, x0, y0, 1) != 0) return 1;
  e[0] = x;
  e[1] = y;
  return 0;
}

}  // namespace

// Cancelling the form, factor, text, corner or column prompts gives 0; a non-zero result of CHECK,
// SL_ERSTELLEN, PLOTZIEL or the list itself gives 1.
int SL_AUSGEBEN() {
  // Has to stay a named local: its destructor puts the attributes and the list mode back on every
  // return below.
  const kstb::ListenAusgabe ausgabe;
  std::int64_t form = g_form;
  if (kzeichnen::wahl(2029, "Stahlliste ausgeben",
                      {{2030, "Stahlliste auf Plan"},
                       {2031, "Stahlliste drucken/plotten"},
                       {2032, "Biegeliste drucken/plotten"},
                       {2033, "Biegeliste auf Plan"},
                       {2034, "Biegeliste klein auf Plan"}},
                      form) != 0 ||
      form < 1 || form > 5)
    return 0;
  // Kept only after the range check, so a cancelled choice does not change the form offered next
  // time.
  g_form = form;
  std::int64_t faktor = 1;
  if (BSINTD(txt(2035, "Faktor für die gesamte Stahlliste"), faktor, 1, 999) != 0) return 0;
  // The row routines multiply the counts by this factor when they write them, so it has to be set
  // before a list is output.
  STAHLLISTE.faktor = double(faktor);
  if (CHECK(1) != 0) return 1;
  if (SL_ERSTELLEN(1) != 0) return 1;

  if (form >= 2 && form <= 4) {
    // The service pointer may be unset; the fallback text is then empty.
    const std::string_view projekt =
        kstb::SL_AUSGABE_DIENSTE.projekttext ? kstb::SL_AUSGABE_DIENSTE.projekttext() : std::string_view();
    if (kstb::kopftext(2036, "Projektbezeichnung", LISTE_PROJEKT, projekt) != 0) return 0;
    if (kstb::kopftext(2037, "Bauteil", LISTE_BAUTEIL, "") != 0) return 0;
    if (kstb::kopftext(2038, "Plan", LISTE_PLAN, kdb::plan_name()) != 0) return 0;
  }
  std::int64_t typ = 0, wkid = 0, verbindung = 0, ziel = 0;
  int ergebnis = 0;
  auto& l = LISTEN_LAYOUT;
  switch (form) {
    case 1:
      l.LISTE_MODUS = 1;
      // Form 1 hands its corner over as SEITE_X0 and TABELLE_Y0, whereas form 4 stores it in
      // SEITE_URSPRUNG. The negative mode -99 selects the plan, and the printer arguments stay 0.
      if (ecke(2039, g_ecke_a) != 0) return 0;
      l.SEITE_X0 = g_ecke_a[0];
      l.TABELLE_Y0 = g_ecke_a[1];
      ergebnis = STAHLLISTE_AUSGEBEN(-99, 0, 0, 0);
      break;
    case 2:
    case 3: {
      if (form == 2) g_ecke_a[0] = g_ecke_a[1] = 0.0;
      l.LISTE_MODUS = 0;
      if (PLOTZIEL(ziel, typ, wkid, verbindung) != 0) return 1;
      if (kstb::kopftext(form == 2 ? 2040 : 2044,
                   form == 2 ? "Text unter dem Kopf auf allen Seiten" : "Text unter dem Kopf auf der letzten Seite",
                   LISTE_UNTERTEXT, "") != 0)
        return 0;
      // The lambda writes ergebnis by reference; druckklammer runs it before it returns, so the
      // result is there at the end of the switch.
      kstb::druckklammer([&] {
        ergebnis = form == 2 ? STAHLLISTE_AUSGEBEN(ziel, typ, wkid, verbindung)
                             : BIEGELISTE_AUSGEBEN(ziel, typ, wkid, verbindung);
      });
      break;
    }
    case 4:
      l.LISTE_MODUS = 1;
      if (ecke(2041, g_ecke_b) != 0) return 0;
      // BIEGELISTE_AUSGEBEN works out SEITE_X0 and TABELLE_Y0 from this origin itself, so the
      // corner must be stored before the call.
      l.SEITE_URSPRUNG = {g_ecke_b[0], g_ecke_b[1]};
      ergebnis = BIEGELISTE_AUSGEBEN(-99, 0, 0, 0);
      break;
    // Only form 5 gets here, because the range check at the top lets through 1 to 5 alone.
    default: {
      l.LISTE_MODUS = 1;
      std::int64_t spalten = g_spalten;
      if (BSINTD(txt(2042, "Anzahl Spalten"), spalten, 1, 100) != 0) return 0;
      g_spalten = spalten;
      if (ecke(2043, g_ecke_a) != 0) return 0;
      ergebnis = BIEGELISTE_KLEIN(spalten, g_ecke_a[0], g_ecke_a[1]);
      break;
    }
  }
  return ergebnis != 0 ? 1 : 0;
}

namespace kstb {

// The fallback counts only while the stored text is blank. A cancel leaves the field untouched; a
// blank answer blanks it, so the fallback is offered again next time.
int kopftext(std::int64_t nr, std::string_view eingebaut, std::string& feld, std::string_view ersatz) {
  std::string vorgabe(kbase::trim_right(feld));
  if (vorgabe.empty()) vorgabe = std::string(kbase::trim_right(ersatz));
  std::string t(84, ' ');
  if (!vorgabe.empty()) GAENSEF(vorgabe, t.data(), 84);
  if (BSTEXT(txt(nr, eingebaut), t.data(), 84, 82) != 0) return 1;
  // Trimmed first, so that a closing quote is the last character when the quotes are tested.
  std::string v(kbase::trim_right(t));
  // A default taken as offered comes back in its quotes.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  // The field keeps its fixed length kListenzeile: a shorter answer is padded with blanks, a
  // longer one is cut.
  feld.assign(kListenzeile, ' ');
  feld.replace(0, std::min(v.size(), kListenzeile), v.substr(0, std::min(v.size(), kListenzeile)));
  return 0;
}

ListenAusgabe::ListenAusgabe() { SAVE_ATTRIBUTES(); }

ListenAusgabe::~ListenAusgabe() {
  RESTORE_ATTRIBUTES();
  LISTEN_LAYOUT.LISTE_MODUS = 0;
}

// Zoom step and plan scale are saved, set to 1 and 10 for the list, and put back before RAHMEN and
// REDRAW, which have to draw the plan at its own scale.
void druckklammer(const std::function<void()>& liste) {
  const gint schirm = kgks::KONFIG[1].wkid;
  GCLRWK(schirm, 1);
  const gint stufe = ZOOMSTUFEN.stufe;
  const std::int64_t massstab = CSYSI4.massstab;
  ZOOMSTUFEN.stufe = 1;
  CSYSI4.massstab = 10;
  kgks::stufenfenster_setzen(1);
  liste();
  GCLRWK(schirm, 1);
  ZOOMSTUFEN.stufe = stufe;
  kgks::stufenfenster_setzen(stufe);
  CSYSI4.massstab = massstab;
  RAHMEN(massstab);
  REDRAW();
}

void sl_ausgabe_anmelden() { kshell::befehl_eintragen(25, 5, &SL_AUSGEBEN); }

}  // namespace kstb
