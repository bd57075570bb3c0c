// The member design on frames calculated by the solver: steel and timber
// utilisations against beam theory by hand, the reinforcement of a fixed
// portal against the parabola-rectangle design by hand, the stiffness and
// shear rows and the refusals.
#include <cmath>
#include <string>

#include "core/system/system_blocks.h"
#include "design/stahl_holz.h"
#include "dialogue/meldezeile.h"
#include "frame/bemessung.h"
#include "frame/extremwerte.h"
#include "frame/kombinationen.h"
#include "frame/modell.h"
#include "frame/rechenparameter.h"
#include "frame/rechnen.h"
#include "tests/frame/rahmentest.h"

namespace {

using namespace krahmen;

// The section and material words of a member (the rest of the presets as
// the shared builder sets them).
struct Stabwerte {
  std::int64_t art = 2, material = 1, klasse = 0, sorte = 0;
  double b = 0, h = 0, a = 0, iy = 0, zsp = 0, sy = 0, bmin = 0;
  double c = 0.06, xi = 0.45, as_min = 0, as_max = 100;
};

class Bemessung : public rtest::RechenTest {
 protected:
  // A member of the given section from (x1, y1) to (x2, y2); EI and EA in
  // the ratio of the section (one modulus for the whole frame).
  static std::int64_t stab(const Stabwerte& w, double x1, double y1, double x2, double y2) {
    auto& v = RS_VORGABE;
    v.set_i(SD_QART, w.art);
    v.set_i(SD_MATERIAL, w.material);
    v.set_i(SD_KLASSE, w.klasse);
    v.set_i(SD_STAHL, w.sorte);
    v.set_r(SD_B, w.b);
    v.set_r(SD_H, w.h);
    v.set_r(SD_BO, 0), v.set_r(SD_HO, 0), v.set_r(SD_BU, 0), v.set_r(SD_HU, 0);
    v.set_r(SD_ZSP, w.zsp);
    v.set_r(SD_SY, w.sy);
    v.set_r(SD_BMIN, w.bmin);
    v.set_r(SD_C_UNTEN, w.c), v.set_r(SD_C_OBEN, w.c);
    v.set_r(SD_XI_GRENZE, w.xi);
    v.set_r(SD_AS_MIN_U, w.as_min), v.set_r(SD_AS_MIN_O, w.as_min);
    v.set_r(SD_AS_MAX_U, w.as_max), v.set_r(SD_AS_MAX_O, w.as_max);
    v.set_i(SD_SYMMETRISCH, 0);
    return RahmenTest::stab(x1, y1, x2, y2, w.iy * 1e-8 * 1e7, w.a * 1e-4 * 1e7);
  }
  static void linienlast(std::int64_t s, double q) { last(201, s, 0, 0, q, q, 0, 0, 1, 1); }
  // Solver run (first order, ultimate state), envelopes and design.
  int rechnen_und_bemessen() {
    RA_PARAMETER.THEORIE_ORDNUNG = 1;
    EXPECT_EQ(RA_BEL(), 0);
    std::int64_t status = 0;
    RAHMEN_RECHNEN(erg, 1, 1, 1, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(RA_EXTREMWERTE(0, 1), 0);
    return RA_BEMESSUNG();
  }
  static Stabergebnis ergebnis(std::int64_t zeile) {
    EXPECT_EQ(RSLES(zeile), 0);
    return RS_AKTUELL.ergebnis;
  }
  // Model member number of a plan row.
  static std::int64_t modellstab(std::int64_t zeile) {
    for (std::int64_t s = 1; s <= RAHMEN_MODELL.NSTAB; ++s)
      if (RAHMEN_MODELL.STAB(s, 1) == zeile) return s;
    return 0;
  }
  // Portal 0 0 -> 0 4 -> 6 4 -> 6 0, RC 0.30 x 0.50, C30/37, B500, fixed
  // feet, q 10 kN/m permanent on the beam; returns the beam's row.
  static std::int64_t portal(double as_min = 1.0) {
    Stabwerte w;
    w.material = 2, w.klasse = 30, w.sorte = 500;
    w.b = 0.30, w.h = 0.50, w.a = 1500, w.iy = 312500, w.zsp = 0.25;
    w.as_min = as_min;
    stiele[0] = stab(w, 0, 0, 0, 4);
    const auto riegel = stab(w, 0, 4, 6, 4);
    stiele[1] = stab(w, 6, 0, 6, 4);
    lager(0, 0, -1, -1, -1);
    lager(6, 0, -1, -1, -1);
    linienlast(riegel, 10);
    return riegel;
  }
  static inline std::int64_t stiele[2] = {};  // the portal's columns, foot first
};

// IPE 300 in S235 and C24 timber 0.10 x 0.20, each a simply supported beam
// of two members under q (permanent, factor 1.35): utilisations at mid-span
// (end B of the first member) and at the support (end A).
TEST_F(Bemessung, SteelAndTimberUtilisationsFollowBeamTheory) {
  struct Fall {
    const char* name;
    Stabwerte w;
    double l, q, biegung, schub;
  };
  Stabwerte ipe;
  ipe.art = 6, ipe.material = 3, ipe.sorte = 1;
  ipe.h = 0.30, ipe.a = 53.8, ipe.iy = 8356, ipe.zsp = 0.15, ipe.sy = 314, ipe.bmin = 0.0071;
  Stabwerte c24;
  c24.art = 2, c24.material = 4, c24.klasse = 2, c24.sorte = 1;
  c24.b = 0.10, c24.h = 0.20, c24.a = 200, c24.iy = 6666.6667, c24.zsp = 0.10, c24.sy = 500, c24.bmin = 0.10;
  // Steel: M 1.35 * 45 = 60.75 kNm, sigma = M * 0.15 / I = 109.05 MN/m2
  // over 240 / 1.1; tau = 40.5 * S / (I t) over fd / sqrt(3).
  // Timber: M 1.35 * 4 = 5.4 kNm over W 6.667e-4 -> 8.1 MN/m2 over
  // 24 * 0.6 / 1.3; tau 1.5 * 5.4 / 0.02 over 2.0 * 0.6 / 1.3.
  const Fall faelle[] = {{"IPE 300", ipe, 3.0, 10.0, 0.4998, 0.1702}, {"C24", c24, 2.0, 2.0, 0.7313, 0.4388}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    const auto s1 = stab(f.w, 0, 0, f.l, 0), s2 = stab(f.w, f.l, 0, 2 * f.l, 0);
    lager(0, 0, -1, -1, 0);
    lager(2 * f.l, 0, 0, -1, 0);
    linienlast(s1, f.q);
    linienlast(s2, f.q);
    ASSERT_EQ(rechnen_und_bemessen(), 0);
    const auto e = ergebnis(s1);
    EXPECT_NEAR(e(33, 11), f.biegung, 2e-4);  // largest at the bottom fibre, end B
    EXPECT_NEAR(e(33, 7), -f.biegung, 2e-4);  // smallest at the top fibre, end B
    EXPECT_NEAR(e(33, 6), f.schub, 2e-4);     // largest shear, end A
    EXPECT_NEAR(e(33, 3), f.schub, 2e-4);     // one load case: smallest = largest
    EXPECT_NEAR(e(33, 9), 0.0, 1e-9);         // no shear at mid-span
    for (int c = 1; c <= 12; ++c) {
      EXPECT_EQ(e(31, c), 0.0) << c;
      EXPECT_EQ(e(32, c), 0.0) << c;
    }
  }
}

// The portal in the ultimate state: hogging at the beam ends, M -30.31 with
// N -11.33 (d 0.44); parabola-rectangle, steel law 2 at 25 per mille: top
// 1.40 cm2, nothing at the bottom, yet the stiffness takes the minimum.
TEST_F(Bemessung, PortalBeamGetsTopReinforcementAndCrackedStiffness) {
  const auto riegel = portal(1.0);
  ASSERT_EQ(rechnen_und_bemessen(), 0);
  const auto e = ergebnis(riegel);
  EXPECT_NEAR(e(3, 3), -30.31, 0.01);
  EXPECT_NEAR(e(1, 1), -11.33, 0.01);
  for (int b : {0, 6}) {
    SCOPED_TRACE(b);
    EXPECT_NEAR(e(31, b + 1), 1.40, 0.028);
    EXPECT_EQ(e(31, b + 4), 0.0);
    // EI and EA ordered, with one sign for the end.
    EXPECT_LE(std::fabs(e(31, b + 2)), std::fabs(e(31, b + 5)));
    EXPECT_LE(std::fabs(e(31, b + 3)), std::fabs(e(31, b + 6)));
    EXPECT_GT(std::fabs(e(31, b + 2)), 0.0);
    EXPECT_EQ(e(31, b + 2) < 0, e(31, b + 6) < 0);
  }
  // The next pass takes the smallest EI and EA of each end in kNm2 and kN.
  const auto s = modellstab(riegel);
  ASSERT_GT(s, 0);
  EXPECT_NEAR(RAHMEN_MODELL.STEIF(s, 1), 1000.0 * std::fabs(e(31, 2)), 1e-6);
  EXPECT_NEAR(RAHMEN_MODELL.STEIF(s, 2), 1000.0 * std::fabs(e(31, 3)), 1e-6);
  EXPECT_NEAR(RAHMEN_MODELL.STEIF(s, 4), 1000.0 * std::fabs(e(31, 8)), 1e-6);
  EXPECT_NEAR(RAHMEN_MODELL.STEIF(s, 5), 1000.0 * std::fabs(e(31, 9)), 1e-6);
  EXPECT_EQ(RAHMEN_MODELL.STAB(s, 11), e(31, 2) < 0 ? 1 : 0);
  const double ei_mit_minimum = e(31, 2);

  // Without a minimum the stiffness changes; the requirement does not.
  E_FELD.clear();
  P_FELD.clear();
  const auto ohne = portal(0.0);
  ASSERT_EQ(rechnen_und_bemessen(), 0);
  const auto e0 = ergebnis(ohne);
  EXPECT_NEAR(e0(31, 1), e(31, 1), 1e-9);
  EXPECT_EQ(e0(31, 4), 0.0);
  EXPECT_NE(e0(31, 2), ei_mit_minimum);
}

// Each stiffness method gives a positive stiffness for the portal beam.
TEST_F(Bemessung, EveryStiffnessMethodDesignsThePortal) {
  for (std::int64_t verfahren : {1, 2, 3}) {
    SCOPED_TRACE(verfahren);
    E_FELD.clear();
    P_FELD.clear();
    const auto riegel = portal();
    RA_PARAMETER.ITERATIONSVERFAHREN = verfahren;
    ASSERT_EQ(rechnen_und_bemessen(), 0);
    const auto e = ergebnis(riegel);
    EXPECT_GT(std::fabs(e(31, 2)), 1.0);    // MNm2: between cracked and gross
    EXPECT_LT(std::fabs(e(31, 5)), 150.0);  // 33 000 * 0.3 * 0.5^3 / 12 = 103 plus steel
    EXPECT_GT(std::fabs(e(31, 3)), 100.0);  // MN
  }
}

// The biaxial unit under service loads: the beam ends and the column heads
// are cracked (-22.45 kNm against fctm W = 36 kNm with concrete tension
// limited to 0.25 fctm by its law), the column feet (11.13) are not. A
// reinforcement held to 0.01 cm² leaves no equilibrium: the design says so
// instead of taking the gross section's stiffness.
TEST_F(Bemessung, BiaxialUnitStiffnessOfThePortal) {
  RA_PARAMETER.ITERATIONSVERFAHREN = 2;
  const auto riegel = portal();
  ASSERT_EQ(rechnen_und_bemessen(), 0);
  for (const auto zeile : {stiele[0], riegel, stiele[1]}) {
    SCOPED_TRACE(zeile);
    const auto e = ergebnis(zeile);
    for (int b : {0, 6}) {
      if (zeile == riegel || b == 6) {
        EXPECT_LT(e(31, b + 2), 0.0);  // the smallest EI of an end: cracked
        EXPECT_GT(std::fabs(e(31, b + 2)), 3.0);
        EXPECT_LT(std::fabs(e(31, b + 2)), 8.0);
      } else {
        EXPECT_GT(e(31, b + 2), 100.0);
      }
    }
  }
  E_FELD.clear();
  P_FELD.clear();
  Stabwerte w;
  w.material = 2, w.klasse = 30, w.sorte = 500;
  w.b = 0.30, w.h = 0.50, w.a = 1500, w.iy = 312500, w.zsp = 0.25;
  w.as_max = 0.01;
  const auto s = stab(w, 0, 0, 6, 0);
  lager(0, 0, -1, -1, -1);
  lager(6, 0, -1, -1, -1);
  linienlast(s, 10);
  kdialog::melde_puffer_leeren();
  EXPECT_EQ(rechnen_und_bemessen(), 1);
  EXPECT_NE(std::string(kdialog::melde_puffer()).find("Stab 1: keine Steifigkeit ermittelt"), std::string::npos)
      << kdialog::melde_puffer();
}

// Shear at the beam ends: V_Ed 40.5 kN lies below the resistance without
// shear reinforcement; the minimum is stored unless switched off.
TEST_F(Bemessung, ShearReinforcementFallsBackToTheMinimum) {
  struct Fall {
    std::int64_t minimum;
    bool null;
  };
  for (const Fall f : {Fall{1, true}, Fall{2, false}}) {
    SCOPED_TRACE(f.minimum);
    E_FELD.clear();
    P_FELD.clear();
    const auto riegel = portal();
    RA_PARAMETER.QUERKRAFT_MIN = f.minimum;
    ASSERT_EQ(rechnen_und_bemessen(), 0);
    const auto e = ergebnis(riegel);
    for (int b : {0, 6}) {
      EXPECT_GT(e(32, b + 2), 40.5);
      EXPECT_GT(e(32, b + 4), e(32, b + 2));
      EXPECT_GT(e(32, b + 3), 0.0);
      if (f.null)
        EXPECT_EQ(e(32, b + 1), 0.0);
      else
        EXPECT_GT(e(32, b + 1), 0.0);
      for (int c : {5, 6}) EXPECT_EQ(e(32, b + c), 0.0);
    }
  }
}

// A member of another material gets rows 31-33 cleared, whatever it held;
// an unloaded steel member beside it gets no utilisation.
TEST_F(Bemessung, OtherMaterialsAreStoredWithEmptyDesignRows) {
  Stabwerte w;
  w.material = 1, w.b = 0.3, w.h = 0.5, w.a = 1500, w.iy = 312500, w.zsp = 0.25;
  const auto s1 = stab(w, 0, 0, 4, 0);
  lager(0, 0, -1, -1, -1);
  linienlast(s1, 10);
  Stabwerte ipe;
  ipe.art = 6, ipe.material = 3, ipe.sorte = 1;
  ipe.h = 0.30, ipe.a = 53.8, ipe.iy = 8356, ipe.zsp = 0.15, ipe.sy = 314, ipe.bmin = 0.0071;
  const auto leer = stab(ipe, 0, 10, 4, 10);
  lager(0, 10, -1, -1, 0);
  lager(4, 10, 0, -1, 0);
  std::int64_t r = s1;
  ASSERT_EQ(RSLES(r), 0);
  for (int z = 31; z <= 33; ++z)
    for (int c = 1; c <= 12; ++c) RS_AKTUELL.ergebnis(z, c) = 7.0;
  ASSERT_EQ(RSEIN(r), 0);
  ASSERT_EQ(rechnen_und_bemessen(), 0);
  const auto e = ergebnis(s1);
  for (int z = 31; z <= 33; ++z)
    for (int c = 1; c <= 12; ++c) EXPECT_EQ(e(z, c), 0.0) << z << " " << c;
  EXPECT_NE(e(3, 3), 0.0);
  const auto stahl = ergebnis(leer);
  for (int c = 1; c <= 12; ++c) EXPECT_EQ(stahl(33, c), 0.0) << c;
}

// Fire design of timber: a general or rolled-profile section has no charred
// section, so the design stops naming the member; a rectangle is designed
// with the charred section and 0.65 of the forces.
TEST_F(Bemessung, TimberFireDesign) {
  Stabwerte c24;
  c24.art = 2, c24.material = 4, c24.klasse = 2, c24.sorte = 1;
  c24.b = 0.10, c24.h = 0.20, c24.a = 200, c24.iy = 6666.6667, c24.zsp = 0.10, c24.sy = 500, c24.bmin = 0.10;
  const auto s1 = stab(c24, 0, 0, 2, 0), s2 = stab(c24, 2, 0, 4, 0);
  lager(0, 0, -1, -1, 0);
  lager(4, 0, 0, -1, 0);
  linienlast(s1, 2);
  linienlast(s2, 2);
  RA_PARAMETER.BRAND = 1;
  RA_PARAMETER.BRANDDAUER = 30;
  RA_PARAMETER.BRANDSEITEN = 4;
  ASSERT_EQ(rechnen_und_bemessen(), 0);
  const auto e = ergebnis(s1);
  double abbrand = 0, kmod = 0, gamma = 0;
  HOLZ_GET_ABBRAND(2, 30.0, abbrand);
  ASSERT_GT(abbrand, 0.0);
  const double b = 0.10 - 2 * abbrand, h = 0.20 - 2 * abbrand;
  HOLZ_GET_KMOD_BRAND(3, 2, 2 * (b + h), b * h, kmod);
  HOLZ_GET_GAMMA(9, gamma);
  const double m = 0.65 * 1.35 * 2 * 16 / 8;
  EXPECT_NEAR(e(33, 11), m / (b * h * h / 6) / (24e3 * kmod / gamma), 1e-4);

  for (std::int64_t art : {1, 6}) {
    SCOPED_TRACE(art);
    std::int64_t r = s2;
    ASSERT_EQ(RSLES(r), 0);
    RS_AKTUELL.daten.set_i(SD_QART, art);
    ASSERT_EQ(RSEIN(r), 0);
    kdialog::melde_puffer_leeren();
    EXPECT_EQ(RA_BEMESSUNG(), 1);
    EXPECT_NE(std::string(kdialog::melde_puffer()).find("Stab 2"), std::string::npos) << kdialog::melde_puffer();
    // The member designed before keeps its results.
    EXPECT_NEAR(ergebnis(s1)(33, 11), e(33, 11), 1e-12);
  }
}

}  // namespace
