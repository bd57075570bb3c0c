/*
 * Lets the user change the shared SL_VORBELEGUNG one entry at a time and answers with the lengths
 * that follow from it. The menu choice selects one or more prompts working on the preset fields;
 * when they succeed, the coefficients are recomputed and the length line is shown. The coefficient
 * and length functions work on the same presets and can be called without the menu. The bar
 * program is the exception: it is kept in STAHL_KATALOG and shows no length line.
 */
#include "detailing/sl_vorbelegen.h"

#include <cstdint>
#include <string>

#include "design/stahlwerte.h"
#include "design/stbq.h"
#include "design/verankerung.h"
#include "dialogue/meldezeile.h"
#include "drawing/gemeinsam.h"
#include "graphics/bildaufbau.h"
#include "reinforcement/bars/slvorbelegung.h"
#include "reinforcement/stahlkatalog.h"

using kzeichnen::txt;

namespace {

// The chosen entry of the preset menu, kept for the program run.
std::int64_t g_eintrag = 3;

// The steel number decides which of the two diameter prompts is used: 5 and above take STBQ_DMM, 4
// and below STBQ_DMS.
int durchmesser() {
  auto& v = SL_VORBELEGUNG;
  return v.stahl > 4 ? STBQ_DMM(txt(2025, "Durchmesser"), v.durchmesser)
                     : STBQ_DMS(txt(2025, "Durchmesser"), v.durchmesser);
}

// The values of the anchorage rule (entries 6 and 8).
int verankerung() {
  auto& v = SL_VORBELEGUNG;
  // The prompts run from left to right and stop at the first nonzero result, so the later ones are
  // not asked. Nothing here puts back a field that an earlier prompt has changed.
  if (STBQ_BAUTEIL(v.bauteil) != 0 || STBQ_BEW_LAGE(v.lage) != 0 || STBQ_VERANK_TYP(v.verankerung) != 0 ||
      STBQ_NQST(v.querstaebe) != 0 || STBQ_BDECK(txt(3769, "Maßgebende Betondeckung"), v.deckung) != 0 ||
      STBQ_STABABSTAND_LICHT(v.abstand) != 0 || STBQ_QUERBEW(v.querbewehrung) != 0 ||
      STBQ_QUERDRUCK(v.querdruck) != 0)
    return 1;
  return 0;
}

int stabprogramm() {
  // A stored program outside 1..3 is offered as 1. The catalogue is written only after a
  // successful choice, and SL_ERSTELLEN sums just the catalogue rows whose art equals this number.
  std::int64_t p = STAHL_KATALOG.programm >= 1 && STAHL_KATALOG.programm <= 3 ? STAHL_KATALOG.programm : 1;
  if (kzeichnen::wahl(3580, "Stabprogramm", {{3581, "Deutschland"}, {3582, "USA"}, {3583, "Kanada"}}, p) != 0)
    return 1;
  STAHL_KATALOG.programm = p;
  return 0;
}

}  // namespace

namespace kstb {

// The bundle step has to come first: it yields dn from the bundle and the bar diameter, and both
// coefficients are computed from dn instead of the single diameter.
void sl_beiwerte() {
  auto& v = SL_VORBELEGUNG;
  double dn = 0.0;
  STB_CALC_DS_BUENDEL(v.buendel, v.durchmesser, dn);
  STB_CALC_ALFA1(v.verankerung, v.belastung, dn, v.deckung, v.abstand, v.querdruck, v.alfa1);
  STB_CALC_ALFA6(v.belastung, dn, v.deckung, v.abstand, v.stossanteil, v.alfa6);
}

void sl_durchmesser_setzen(double d) {
  SL_VORBELEGUNG.durchmesser = d;
  sl_beiwerte();
}

std::string sl_laengenzeile() {
  const auto& v = SL_VORBELEGUNG;
  // Brings alfa1 and alfa6 in the presets up to date for other users; the length calls below are
  // given the presets themselves and neither of these two.
  sl_beiwerte();
  const double d = v.durchmesser;
  double lb = 0.0, lbeq = 0.0, l0 = 0.0, as = 0.0;
  STB_LB(1, v.beton, v.stahl, d, v.verbund, v.buendel, lb);
  STB_LB_EQ(1, v.beton, v.stahl, d, v.verbund, v.buendel, v.bauteil, v.lage, v.verankerung, v.belastung, v.querstaebe,
            v.querbewehrung, v.querdruck, v.as_verhaeltnis, v.deckung, v.abstand, lbeq);
  STB_L0(v.beton, v.stahl, d, v.verbund, v.buendel, v.bauteil, v.lage, v.verankerung, v.belastung, v.querstaebe,
         v.querbewehrung, v.querdruck, v.as_verhaeltnis, v.deckung, v.abstand, v.stossanteil, l0);
  double haken[4]{};
  // The hook kinds in the order of the labels below: haken[0] goes with the plain hook, then the
  // 45° stirrup hook, the 90° stirrup hook and the 90° column stirrup hook. Reordering one list
  // means reordering the other.
  const std::int64_t arten[4] = {3, 1, 0, 2};
  for (int k = 0; k < 4; ++k) STB_LHAK(d, arten[k], haken[k]);
  STB_STAHL_AS(d, as);
  using kzeichnen::zahltext;
  // Each label after the first begins with the unit of the number before it, so neither the texts
  // nor the numbers can be swapped singly.
  std::string z = txt(3360, "As =") + " " + zahltext(as, 3) + txt(3361, " cm2    lb,rqd =") + " " + zahltext(lb, 2) +
                  txt(3362, " m    lb,eq =") + " " + zahltext(lbeq, 2) + txt(3363, " m    l0 =") + " " +
                  zahltext(l0, 2) + txt(3364, " m    l,haken =") + " " + zahltext(haken[0], 2) +
                  txt(3366, " m    l,Bügelhaken45° =") + " " + zahltext(haken[1], 2) +
                  txt(3365, " m    l,Bügelhaken90° =") + " " + zahltext(haken[2], 2) +
                  txt(3367, " m    l,Stützenbügelhaken90° =") + " " + zahltext(haken[3], 2) + txt(3382, " m");
  if (z.size() > 180) z.resize(180);
  return z;
}

}  // namespace kstb

// Returns 0 on every path, after a cancelled prompt too.
int SL_VORBELEGEN() {
  auto& v = SL_VORBELEGUNG;
  // The switch below takes g_eintrag as the place in this list counted from 1, so 3 is the
  // diameter and 11 the bar program. An entry inserted in the middle shifts the cases after it.
  if (kzeichnen::wahl(3386, "SL_vorbelegen",
                      {{3369, "Beton"},
                       {3370, "Betonstahl"},
                       {3375, "Durchmesser"},
                       {3376, "Verbundbereich"},
                       {3377, "Stabbündel"},
                       {3378, "Verankerungsbeiwert"},
                       {3379, "erf./vorh.As"},
                       {3380, "Übergreifungsbeiwert"},
                       {2996, "Stabbelastung"},
                       {3381, "alles"},
                       {3580, "Stabprogramm"}},
                      g_eintrag) != 0)
    return 0;
  int st = 0;
  switch (g_eintrag) {
    case 1: st = STBQ_BETON(txt(2028, "Betonsorte"), v.beton); break;
    case 2: st = STBQ_BETONSTAHL(v.stahl); break;
    case 3: st = durchmesser(); break;
    case 4: st = STBQ_VB(v.verbund); break;
    case 5:
      st = kzeichnen::ganzzahl(2995, "Anzahl Stäbe bei Stabbündeln", v.buendel, 1, 100);
      break;
    case 6: st = verankerung(); break;
    case 7: st = STBQ_EVAS(v.as_verhaeltnis); break;
    // The lap share is asked only when the whole anchorage series went through; the || turns the
    // outcome into 0 or 1.
    case 8: st = verankerung() != 0 || STBQ_STOSSANTEIL(v.stossanteil) != 0; break;
    case 9: st = STBQ_ZUGDRUCK(v.belastung); break;
    case 10:
      st = durchmesser() != 0 || STBQ_VB(v.verbund) != 0 ||
           kzeichnen::ganzzahl(2995, "Anzahl Stäbe bei Stabbündeln", v.buendel, 1, 100) != 0 ||
           STBQ_BETONSTAHL(v.stahl) != 0 || STBQ_BETON(txt(2028, "Betonsorte"), v.beton) != 0 ||
           STBQ_EVAS(v.as_verhaeltnis) != 0 || STBQ_ZUGDRUCK(v.belastung) != 0;
      break;
    case 11:
      if (stabprogramm() != 0) return 0;
      STATUSAUS();
      return 0;
    default: return 0;
  }
  if (st != 0) return 0;
  // Building the line also recomputes the coefficients, so this call does more than show a text.
  OUT24I(0, kstb::sl_laengenzeile());
  STATUSAUS();
  return 0;
}
