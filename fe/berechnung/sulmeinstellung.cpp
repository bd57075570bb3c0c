/*
 * Runs the solver settings as a chain of dialogue steps behind one main menu. The main choice
 * opens either a single step or, with entry 1, steps 2 to 10 one after the other. Each confirmed
 * value goes straight into FE_GLOBALS or FE_MODELL, so a cancelled step ends the chain without
 * undoing the steps before it.
 */
#include "fe/berechnung/sulmeinstellung.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/system/fe_modell.h"
#include "design/stb_zustand.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/befehle.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/plattenbefehle.h"
#include "graphics/bildaufbau.h"

namespace kfe {

std::int64_t SULM_WAHL = 1;

namespace {

using I8 = std::int64_t;

// A menu preselecting `wert` + `basis`; the chosen entry minus `basis`
// stored. 1 when cancelled.
int menue(I8 nr, std::string_view titel, std::initializer_list<std::pair<I8, std::string_view>> eintraege,
          I8& wert, I8 basis) {
  // Menu entries count from 1, stored values from 1 - basis. With basis 1 a stored 0 preselects
  // entry 1, and choosing entry 2 stores 1. A cancel returns before wert is written.
  I8 w = wert + basis;
  if (gemerktes_menue(nr, titel, eintraege, w) != 0) return 1;
  wert = w - basis;
  return 0;
}

int sulm_einstellung_befehl() { return SULM_EINSTELLUNG(); }

}  // namespace

void sulmeinstellung_anmelden() { FE_BEFEHLE[23].routine = &sulm_einstellung_befehl; }

}  // namespace kfe

int SULM_EINSTELLUNG() {
  using namespace kfe;
  // The menu works on a copy, so a cancel or a number outside 1 to 10 leaves the remembered entry
  // as it was.
  I8 w = SULM_WAHL;
  if (kzeichnen::wahl(6839, "SULM Einstellung",
                      {{6840, "alles"}, {6841, "Platte/Scheibe"}, {6842, "Plattendrillmomente"},
                       {6843, "Gleichungslöser"}, {6844, "Lastfälle"}, {6845, "Genauigkeit"},
                       {6846, "Linienlasten"}, {6847, "Scheibendruck"}, {6848, "Plattengrundbew."},
                       {3612, "Bemessungsnorm"}},
                      w) != 0 ||
      w < 1 || w > 10)
    return 0;
  SULM_WAHL = w;
  // k is the step's own position in the main menu: w = 5 opens the load-case step alone, w = 1
  // opens them all.
  const auto schritt = [w](I8 k) { return w == 1 || w == k; };
  auto& g = FE_GLOBALS;
  auto& m = FE_MODELL;
  if (schritt(2) && FE_WAS_RECHNEN() != 0) return 0;
  // Basis 1 makes this a 0/1 switch: 0 keeps the twisting moments mxy, 1 drops them. The solver
  // choice below uses basis 0 and stores the entry number 1 to 3 itself.
  if (schritt(3) && menue(6842, "Plattendrillmomente",
                          {{6849, "drillsteif_(mit_mxy)"}, {6850, "drillweich_(ohne_mxy)"}}, g.FE_DRILLWEICH, 1) != 0)
    return 0;
  if (schritt(4) && menue(6843, "Gleichungslöser",
                          {{6851, "Skyline_Gauss"}, {6852, "out_of_core"}, {6853, "Skyline_Cholesky"}},
                          m.FE_ISOLVER, 0) != 0)
    return 0;
  if (schritt(5) && menue(6844, "Lastfälle", {{6854, "wie eingegeben"}, {6855, "alle Lastfälle als Lastfall 1"}},
                          m.FE_LASTFALL_MODUS, 1) != 0)
    return 0;
  if (schritt(6) && gemerkte_zahl(6845, "Genauigkeit", g.FE_GENAUIGKEIT, 1e-7, 1.0, 5) != 0) return 0;
  if (schritt(7) && gemerkte_zahl(6856, "Abstand bei Umwandlung der Linienlast in Einzellasten",
                                  g.FE_LINIENLAST_ABSTAND, 1e-5, 10.0, 4) != 0)
    return 0;
  if (schritt(8) && gemerkte_zahl(6857, "Reduktionsaktor für f,cd bei Scheibendruck (0,5<f<1,0)",
                                  g.FE_SCHEIBENDRUCK_FAKTOR, 0.5, 1.0, 2) != 0)
    return 0;
  if (schritt(9) &&
      gemerkte_zahl(6858, "Plattengrundbewehrung für v,rd,ct (cm²/m)", g.FE_GRUNDBEWEHRUNG, 1.0, 1000.0, 2) != 0)
    return 0;
  if (schritt(10)) {
    // The dialogue gets a copy, so a cancel keeps the old code. What is stored is the number
    // STB_SET_NORM returns, which need not be the one passed in.
    I8 norm = m.FE_NORM;
    if (STBQ_NORM(norm) != 0) return 0;
    m.FE_NORM = STB_SET_NORM(norm);
    STATUSAUS();
  }
  return 0;
}
