/*
 * Runs the FE commands through one table indexed by command number and keeps the rule which of
 * them suits the current model kind. SUBPLAT looks up the entry, applies its guard and calls its
 * routine. FE_WAS_RECHNEN writes the model kind that FE_NUR_MODUS later tests. befehle_anmelden
 * empties the table, so it has to run before the other subsystems enter their routines.
 */
#include "fe/modell/befehle.h"

#include <cstring>
#include <string>
#include <string_view>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/planblocks.h"
#include "core/system/fe_modell.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "drawing/selektion.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "plans/folien.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "plans/projekt.h"
#include "platform/dienste.h"


namespace kfe {
std::array<FeBefehl, kFeBefehle + 1> FE_BEFEHLE{};

bool fe_befehl_luecke(std::int64_t n) { return n == 2 || n == 11; }

namespace {

// A message of the text table (built-in text when it has none) in the error
// box, trailing blanks cut.
void fehlerbox(std::int64_t nr, std::string_view eingebaut) {
  char puffer[100];
  const std::string t = kbase::pad(kbase::L1(eingebaut), sizeof puffer);
  std::memcpy(puffer, t.data(), sizeof puffer);
  ETXT(nr, puffer, static_cast<std::int64_t>(sizeof puffer));
  const std::string_view s = kbase::trim_right(std::string_view(puffer, sizeof puffer));
  W_FEHLER_BOX(s.data(), static_cast<int>(s.size()));
}

int fe_was_rechnen_befehl() { return FE_WAS_RECHNEN(); }

}  // namespace

int fe_nicht_verfuegbar() {
  OUT24(kbase::L1("Kommando in dieser Ausbaustufe nicht verfügbar"));
  return 1;
}

void befehle_anmelden() {
  // The guards are set after the clearing; every entry not named here keeps -1 and runs in either
  // model kind.
  FE_BEFEHLE = {};
  FE_BEFEHLE[4].nur_modus = FE_BEFEHLE[5].nur_modus = 0;
  FE_BEFEHLE[42].nur_modus = FE_BEFEHLE[43].nur_modus = 1;
  FE_BEFEHLE[29].routine = &fe_was_rechnen_befehl;
  kshell::befehlsgruppe_eintragen(29, &SUBPLAT);
}

}  // namespace kfe

int SUBPLAT(std::int64_t& nummer) {
  using namespace kfe;
  if (nummer < 1 || nummer > kFeBefehle || fe_befehl_luecke(nummer)) return 0;
  const FeBefehl& b = FE_BEFEHLE[static_cast<std::size_t>(nummer)];
  // The guard comes before the test for a routine, so command 42 in a plate model is refused for
  // its model kind even while its entry is empty.
  if (b.nur_modus >= 0 && FE_NUR_MODUS(b.nur_modus) == 1) return 1;
  if (!b.routine) {
    // A command of an FE subsystem this build does not hold yet.
    return fe_nicht_verfuegbar();
  }
  return b.routine() == 1 ? 1 : 0;
}

int FE_WAS_RECHNEN() {
  CSTRING.eintrag_setzen(1, kbase::L1("Platte"));
  ETXT(7171, CSTRING.eintrag[0], kCstringEintrag);
  CSTRING.eintrag_setzen(2, kbase::L1("Scheibe"));
  ETXT(7172, CSTRING.eintrag[1], kCstringEintrag);
  const std::string titel = kdialog::text_nr(7170, kbase::L1("Was soll gerechnet werden?"));
  // The menu counts from 1, the model kind from 0: plate 0 gives entry 1, membrane 1 gives entry
  // 2. An undefined kind (-1) gives 0 and falls back to entry 1.
  std::int64_t wahl = FE_MODELL.FE_MODELLART + 1;
  if (wahl != 1 && wahl != 2) wahl = 1;
  if (kdialog::bswahld_cstring(titel, 2, wahl) != 0) return 1;
  if (wahl != 1 && wahl != 2) return 1;
  FE_MODELL.FE_MODELLART = wahl - 1;
  // The kind is already stored here, so the choice also holds when there is no plan name and
  // nothing to select.
  if (kbase::trim_right(kdb::plan_name()).empty()) return 0;
  double x[2] = {0, 0}, y[2] = {0, 0};
  for (const std::int64_t typ : {310, 320, 330, 340})
    if (ESELEKT(2, typ, 0, x, y) == 1) return 1;
  return 0;
}

// An undefined model kind (-1) passes both guards; codes other than 0 and 1 refuse nothing.
int FE_NUR_MODUS(const std::int64_t& code) {
  const std::int64_t art = FE_MODELL.FE_MODELLART;
  if (code == 0 && art != -1 && art != 0) {
    kfe::fehlerbox(7174, "Diese Funktion gilt nur für Plattenelemente");
    return 1;
  }
  if (code == 1 && art != -1 && art != 1) {
    kfe::fehlerbox(7133, "Diese Funktion gilt nur für Scheibenelemente");
    return 1;
  }
  return 0;
}

int FE_SICHTBAR() {
  if (FOLIEN_TEMP_TEST() == 0) return 0;
  const std::string t = kbase::L1("FE-Eingabedaten sind noch unsichtbar\nbitte erst sichtbar machen");
  W_FEHLER_BOX(t.data(), static_cast<int>(t.size()));
  return 1;
}

void FE_VORGABEN_UEBERNEHMEN() {
  using namespace kfe;
  for (auto [v, d] : kVorgabeDatum)
    FE_GLOBALS.vorgabe[static_cast<std::size_t>(v)] = FED_AKTUELL.daten[static_cast<std::size_t>(d)];
  // The two material codes are integers, so they are read with code() and not in the loop over the
  // real values.
  FE_GLOBALS.vorgabe_beton = FED_AKTUELL.code(D_BETON);
  FE_GLOBALS.vorgabe_stahl = FED_AKTUELL.code(D_STAHL);
}

int FE_NEUER_PLAN() {
  const std::string alt(kbase::trim_right(kdb::plan_name().substr(0, 12)));
  // Seven characters at most plus the two "&" stay within the 12 of a plan name: "BODENPLATTE"
  // becomes "&BODENPL&" and three blanks.
  const std::string kurz = alt.substr(0, std::min<std::size_t>(alt.size(), 7));
  const std::string neu = kbase::pad("&" + kurz + "&", 12);
  // The scale is fetched while the old plan is still the current one, because the new plan is
  // created with it.
  double massstab = 0.0;
  if (Q_ACTMAS(massstab) == 1) return 1;
  if (PLSICH() == 1) return 1;
  if (PLANWEG(0) == 1) return 1;
  if (PLANNEU(neu, massstab, 4, 1) == 0) return 0;
  PLANLES(PROJEKTPFADE.projektdatei, neu);
  return 1;
}
