/*
 * Holds the FE settings of the current plan, gives them their start values and ties them to
 * numbered entries of the plan header. Start values and binding work on the same two global
 * objects, FE_MODELL and FE_GLOBALS, so a member added here may need both a default and a number.
 * The date and time stamp is renewed separately, in place, in members that are bound as well.
 */
#include "fe/modell/fe_globals.h"

#include "core/base/systime.h"
#include "core/drawdb/plankopf.h"
#include "design/betonwerte.h"

FE_GLOBALS_t FE_GLOBALS;

namespace kfe {

void fe_globals_startwerte(std::int64_t norm) {
  // Resets the whole object, the design code included, so the code is set afterwards. norm is
  // passed by value and survives even if it came from FE_MODELL.
  FE_MODELL = FE_MODELL_t{};
  FE_MODELL.FE_NORM = norm;
  FE_GLOBALS = FE_GLOBALS_t{};
  auto& g = FE_GLOBALS;
  // Position 2 is "B 25" in the list for code 1; position 4 is class 25 in the list for the others
  // (12, 16, 20, 25).
  const std::int64_t beton = FE_MODELL.FE_NORM == 1 ? 2 : 4;
  // The concrete number is the position in the concrete list: class -beton.
  double ecm = 0.0;
  STB_GET_ECM(FE_MODELL.FE_NORM, -beton, ecm);
  // From MN/m² to the kN/m² of the records: 30000 becomes 3e7, and G below then becomes 1.25e7.
  const double e = ecm * 1000.0;
  auto& v = g.vorgabe;
  v[V_EMODUL] = e;
  v[V_HX] = 0.2;
  v[V_BETTUNG] = 0.0;
  v[V_QUERDEHNUNG] = 0.2;
  v[V_HY] = 0.2;
  v[V_EIGENGEWICHT] = 25.0;
  v[V_RICHTUNG_X] = 0.0;
  v[V_RICHTUNG_Y] = 90.0;
  // 3.5 cm in metres, within the plate dialog's limit of 0.4 times the thickness (0.08 for 0.2).
  v[V_D2X] = v[V_D2Y] = v[V_D1X] = v[V_D1Y] = 0.035;
  g.vorgabe_beton = beton;
  g.vorgabe_stahl = 1;
  g.balken_emodul = e;
  // A beam without a shear modulus cannot be calculated: G from E and the
  // Poisson ratio 0.2 from the start on.
  g.balken_gmodul = e * 0.5 / (1.0 + 0.2);
  g.balken_beton = beton;
}

// Number and member form a fixed pair; the order of the calls doesn't matter. Numbers run from 201
// to 265 without 229, then 391 and 396.
void fe_globals_binden() {
  using kdb::kopf_binden;
  auto& g = FE_GLOBALS;
  auto& m = FE_MODELL;
  auto& v = g.vorgabe;
  kopf_binden(201, &v[V_HX]);
  kopf_binden(202, &v[V_EMODUL]);
  kopf_binden(203, &g.elementform);
  kopf_binden(204, &v[V_BETTUNG]);
  kopf_binden(205, &v[V_QUERDEHNUNG]);
  kopf_binden(206, &g.netz_darstellung);
  kopf_binden(207, &g.zf_netz);
  kopf_binden(208, &g.FE_MIN_ASX);
  kopf_binden(209, &g.FE_MIN_ASY);
  kopf_binden(210, &g.FE_SEITENLAENGE);
  kopf_binden(211, &g.balken_traegheit);
  kopf_binden(212, &g.balken_querschnitt[0]);
  kopf_binden(213, &g.balken_querschnitt[1]);
  kopf_binden(214, &g.balken_emodul);
  kopf_binden(215, &g.balken_gmodul);
  kopf_binden(216, &g.balken_querdehnung);
  kopf_binden(217, &g.FE_MIN_BODENPRESSUNG);
  kopf_binden(218, &g.FE_DRILLWEICH);
  kopf_binden(219, &m.FE_ISOLVER);
  kopf_binden(220, &m.FE_LASTFALL_MODUS);
  kopf_binden(221, &v[V_EIGENGEWICHT]);
  kopf_binden(222, &v[V_RICHTUNG_X]);
  kopf_binden(223, &v[V_RICHTUNG_Y]);
  kopf_binden(224, &g.balken_wichte);
  kopf_binden(225, &g.vorgabe_beton);
  kopf_binden(226, &g.vorgabe_stahl);
  kopf_binden(227, &m.FE_NORM);
  kopf_binden(228, &g.reserviert[0]);
  // 230 to 236 take the seven stamp values in the order fe_stempel_erneuern writes them: three of
  // the date, four of the time.
  for (int i = 0; i < 7; ++i) kopf_binden(230 + i, &g.FE_STEMPEL[static_cast<std::size_t>(i)]);
  kopf_binden(237, &m.FE_MODELLART);
  kopf_binden(238, &g.FE_LASTSCHRAFFUR);
  for (int i = 0; i < 3; ++i) kopf_binden(239 + i, &g.vernetzung[static_cast<std::size_t>(i)]);
  kopf_binden(242, &g.reserviert[1]);
  kopf_binden(243, &g.zf_lasten);
  kopf_binden(244, &g.zf_lager);
  kopf_binden(245, &g.zf_balken);
  // The four steel distances follow the order d2x, d2y, d1x, d1y, top before bottom.
  kopf_binden(246, &v[V_HY]);
  kopf_binden(247, &g.reserviert[2]);
  kopf_binden(248, &g.FE_GENAUIGKEIT);
  kopf_binden(249, &g.FE_LINIENLAST_ABSTAND);
  kopf_binden(250, &v[V_D2X]);
  kopf_binden(251, &v[V_D2Y]);
  kopf_binden(252, &v[V_D1X]);
  kopf_binden(253, &v[V_D1Y]);
  kopf_binden(254, &g.balken_h0);
  kopf_binden(255, &g.balken_h1);
  kopf_binden(256, &g.balken_h2);
  kopf_binden(257, &g.balken_bw);
  kopf_binden(258, &g.balken_b1);
  kopf_binden(259, &g.balken_b2);
  kopf_binden(260, &g.balken_d1);
  kopf_binden(261, &g.balken_d2);
  kopf_binden(262, &g.balken_ueberzug);
  kopf_binden(263, &g.balken_beton);
  kopf_binden(264, &g.balken_stahl);
  kopf_binden(265, &g.balken_darstellung);
  kopf_binden(391, &g.FE_SCHEIBENDRUCK_FAKTOR);
  kopf_binden(396, &g.FE_GRUNDBEWEHRUNG);
}

void fe_stempel_erneuern() {
  auto& s = FE_GLOBALS.FE_STEMPEL;
  DATE1(s[0], s[1], s[2]);
  TIME1(s[3], s[4], s[5], s[6]);
}

}  // namespace kfe
