// The shear checks: tau0 against the limits of the old code for plates and
// beams, V_Rd,ct, strut angle, V_Rd,max and stirrups of the newer codes, the
// envelope rule that only a larger resultant shear force enters, and the
// refusal of codes the tables do not know.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fe/bemessung/schub.h"
#include "tests/fe/bemessung/bemkern_test.h"

namespace {

using bemkern::KernTest;
using I8 = std::int64_t;

class BemKernSchub : public KernTest {};

// tau0 = |V| / (0.85 b d) / 1000 against kappa tau011 (plates, kappa from
// the thickness within 0.5 .. 1.0), tau02 and, for beams, tau012, tau03.
// B 25: tau011 0.35 (plates) 0.50 (beams), tau012 0.75, tau02 1.8, tau03 3.0;
// BSt 500: sigma 286.
TEST_F(BemKernSchub, Tau0AgainstTheLimitsOfTheOldCode) {
  struct Fall {
    const char* name;
    double tau0, h;
    I8 art;
    double a;
    I8 status;
  };
  const double s = 1.0 / 286.0 * 10000.0;  // cm²/m per MN/m² of tau on b = 1
  const Fall faelle[] = {
      {"plate below kappa tau011", 0.30, 0.15, 1, 0.0, 0},
      {"plate above, kappa 1", 0.40, 0.15, 1, std::max(0.16, 0.4 * 0.4 / 1.8) * s, 0},
      {"plate, kappa 0.58 of h 0.8", 0.25, 0.8, 1, std::max(0.1, 0.25 * 0.25 / 1.8) * s, 0},
      {"plate, kappa 0.58 of h 0.8, below", 0.20, 0.8, 1, 0.0, 0},
      {"plate beyond tau02", 1.9, 0.2, 1, -1.0, 2},
      {"beam below tau012", 0.5, 0.5, 3, 0.4 * 0.5 * s, 0},
      {"beam above tau012", 1.0, 0.5, 3, std::max(0.4, 1.0 / 1.8) * s, 0},
      {"beam beyond tau02, deep", 2.0, 0.5, 3, 2.0 * s, 0},
      {"beam beyond tau02, shallow", 2.0, 0.3, 3, -1.0, 3},
      {"beam beyond tau03", 3.1, 0.5, 3, -1.0, 2},
  };
  for (const Fall& f : faelle) {
    const double b = 1.0, d = 0.2, v = f.tau0 * 0.85 * b * d * 1000.0;
    double a = 99;
    I8 status = -1;
    SCHUB_TAU0(v, b, d, f.h, 2, 1, f.art, a, status);
    EXPECT_EQ(status, f.status) << f.name;
    EXPECT_NEAR(a, f.a, 1e-9) << f.name;
  }
}

TEST_F(BemKernSchub, Tau0RefusesUnknownCodes) {
  double a = 5;
  I8 status = -1;
  SCHUB_TAU0(100.0, 1.0, 0.2, 0.2, 2, 4, 1, a, status);
  EXPECT_EQ(status, kfebem::kSchubStahlUnbekannt);
  SCHUB_TAU0(100.0, 1.0, 0.2, 0.2, 0, 1, 1, a, status);
  EXPECT_EQ(status, kfebem::kSchubBetonUnbekannt);
  EXPECT_EQ(a, 5.0);
  const std::string t = fehlertext();
  EXPECT_NE(t.find("Wert für Betonstahl unzulässig, BSt ="), std::string::npos);
  EXPECT_NE(t.find("Wert für Beton unzulässig, Bn ="), std::string::npos);
}

// Design code 1: only a combination with a larger resultant shear force
// is checked; every combination lowers the smallest p.
TEST_F(BemKernSchub, OldCodeEnvelopeTakesOnlyLargerShearForces) {
  FE_MODELL.FE_NORM = 1;
  auto& z = BEMESS_ZUSTAND;
  z.beton = 2;
  z.d = 0.2;
  // v = 80 on d 0.2: tau0 = 0.47 above tau011 0.35.
  ASSERT_EQ(BEM_SCHUB_TAU(5.0, 48.0, 64.0), 0);
  const double tau = 80.0 / (0.85 * 0.2) / 1000.0;
  const double a = std::max(0.4 * tau, tau * tau / 1.8) / 286.0 * 10000.0;
  EXPECT_NEAR(z.v_max, 80.0, 1e-9);
  EXPECT_NEAR(z.schub_max, a, 1e-9);
  // Equal v: nothing but p changes; a smaller one neither.
  ASSERT_EQ(BEM_SCHUB_TAU(-2.0, 64.0, 48.0), 0);
  ASSERT_EQ(BEM_SCHUB_TAU(3.0, 1.0, 0.0), 0);
  EXPECT_EQ(z.v_max_vx, 48.0);
  EXPECT_EQ(z.p_min, -2.0);
  // Beyond tau02: -1 into the smallest value, the largest stays.
  ASSERT_EQ(BEM_SCHUB_TAU(0.0, 2.0 * 0.85 * 0.2 * 1000.0, 0.0), 0);
  EXPECT_EQ(z.schub_min, -1.0);
  EXPECT_NEAR(z.schub_max, a, 1e-9);
  // Another design code keeps v but checks nothing.
  FE_MODELL.FE_NORM = 3;
  ASSERT_EQ(BEM_SCHUB_TAU(0.0, 1000.0, 0.0), 0);
  EXPECT_EQ(z.v_max, 1000.0);
  EXPECT_NEAR(z.schub_max, a, 1e-9);
  // An unknown steel fails the design.
  FE_MODELL.FE_NORM = 1;
  z.stahl = 7;
  EXPECT_EQ(BEM_SCHUB_TAU(0.0, 2000.0, 0.0), 1);
}

// Design code 3, C25/30, d 0.165, mean cover 0.035, lever arm of the last kd
// design 15 cm. V_Rd,ct with the basic reinforcement 1.88 cm²/m:
// kappa 2, v_min 0.035 sqrt(8 * 25) = 0.495 MN/m²: 81.7 kN/m. For v = 200:
// z = min(0.15, max(0.1, 0.095)) = 0.1; V_Rd,c = 0.24 * 25^(1/3) * 100 =
// 70.2, cot theta = 1.2 / (1 - 70.2 / 200) = 1.849; V_Rd,max = 0.75 *
// 14.17 * 0.1 * sin² theta cot theta * 1000 = 444.6 >= 200;
// a_sw = 200 / (434.78 * 0.1 * 1.849) * 10 = 24.88 cm²/m.
TEST_F(BemKernSchub, NewCodesCheckVrdctThenStirrups) {
  auto& z = BEMESS_ZUSTAND;
  z.z = 15.0;
  ASSERT_EQ(BEM_SCHUB_VRD(0.165, 0.035, 0.0, 80.0, 0.0), 0);
  EXPECT_EQ(z.schub_max, 0.0);
  EXPECT_EQ(z.as_resultierend, 1.88);
  ASSERT_EQ(BEM_SCHUB_VRD(0.165, 0.035, 0.0, 120.0, 160.0), 0);
  EXPECT_NEAR(z.schub_max, 24.88, 0.01);
  EXPECT_NEAR(z.v_max, 200.0, 1e-9);
  double asw = 0, vrdmax = 0, theta = 0;
  SCHUB_BUEGEL(3, 200.0, 0.0, 1.0, 0.165, 0.15, 0.035, 25.0, 90.0, asw, vrdmax, theta);
  EXPECT_NEAR(vrdmax, 444.6, 0.2);
  EXPECT_NEAR(1.0 / std::tan(theta / 57.2957795), 1.849, 0.001);
  // The plate's own steel beyond the basic reinforcement counts.
  z.as_resultierend = 10.0;
  z.v_max = 0.0;
  ASSERT_EQ(BEM_SCHUB_VRD(0.165, 0.035, 0.0, 0.0, 82.0), 0);
  EXPECT_EQ(z.as_resultierend, 10.0);
}

// Before any kd design has left a lever arm the covers give z; without
// that z would be 0 and so would V_Rd,max.
TEST_F(BemKernSchub, StirrupsWithoutLeverArmUseTheCovers) {
  double asw = 0, vrdmax = 0, theta = 0, asw2 = 0, vrdmax2 = 0;
  SCHUB_BUEGEL(3, 200.0, 0.0, 1.0, 0.165, 0.0, 0.035, 25.0, 90.0, asw, vrdmax, theta);
  SCHUB_BUEGEL(3, 200.0, 0.0, 1.0, 0.165, 0.5, 0.035, 25.0, 90.0, asw2, vrdmax2, theta);
  EXPECT_GT(vrdmax, 0.0);
  EXPECT_GT(asw, 0.0);
  EXPECT_DOUBLE_EQ(asw, asw2);
  EXPECT_DOUBLE_EQ(vrdmax, vrdmax2);
}

// V_Ed beyond V_Rd,max even with the strut steepened up to 46 degrees:
// -V_Rd,max into the envelope, not an error.
TEST_F(BemKernSchub, StrutFailureEntersAsNegativeResistance) {
  double asw = 0, vrdmax = 0, theta = 0;
  SCHUB_BUEGEL(3, 2000.0, 0.0, 1.0, 0.165, 0.15, 0.035, 25.0, 90.0, asw, vrdmax, theta);
  EXPECT_EQ(asw, -vrdmax);
  EXPECT_GT(theta, 45.0);
  EXPECT_LT(vrdmax, 2000.0);
  auto& z = BEMESS_ZUSTAND;
  z.z = 15.0;
  ASSERT_EQ(BEM_SCHUB_VRD(0.165, 0.035, 0.0, 2000.0, 0.0), 0);
  EXPECT_NEAR(z.schub_min, -vrdmax, 1e-9);
}

// A concrete index outside 1..9 fails the check instead of dividing by a
// strength of 0.
TEST_F(BemKernSchub, NewCodesRefuseAnUnknownConcrete) {
  auto& z = BEMESS_ZUSTAND;
  z.beton = 10;
  EXPECT_EQ(BEM_SCHUB_VRD(0.165, 0.035, 0.0, 100.0, 0.0), 1);
  EXPECT_EQ(z.v_max, 0.0);
  EXPECT_NE(fehlertext().find("<FEDLL>, BEM_SCHUB_VRD"), std::string::npos);
}

}  // namespace
