// The wall design of one result point: design stresses from the membrane
// stresses, tension and compression reinforcement of the wall strip under
// each design code, the envelope by absolute values with their signs, and
// the refusal of materials the design code does not know.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fe/bemessung/scheibenbemessung.h"
#include "tests/fe/bemessung/bemkern_test.h"

namespace {

using bemkern::KernTest;
using I8 = std::int64_t;

class BemKernScheibe : public KernTest {};

TEST_F(BemKernScheibe, PrincipalAndDesignStresses) {
  struct Fall {
    double sx, sy, txy, s1, s2, phi, nx, ny;
  };
  const double w = std::sqrt(25.0 * 25.0 + 20.0 * 20.0);
  for (const Fall f : {
           // Pure shear: principal stresses of opposite sign, q = 0, k = 1.
           Fall{0, 0, 50, 50, -50, 45, 50, 50},
           // No shear: the stresses themselves.
           Fall{100, -30, 0, 100, -30, 0, 100, -30},
           // Principal stresses of one sign: sigma + |tau|.
           Fall{100, 50, 20, 75 + w, 75 - w, 28.64788976 * std::atan2(20.0, 25.0), 120, 70},
           Fall{-100, -50, -20, -75 + w, -75 - w, 28.64788976 * std::atan2(-20.0, -25.0), -80, -30},
       }) {
    double s1 = 0, s2 = 0, phi = 0;
    BEM_HAUPTWERTE(f.sx, f.sy, f.txy, s1, s2, phi);
    EXPECT_NEAR(s1, f.s1, 1e-9) << f.sx << " " << f.sy << " " << f.txy;
    EXPECT_NEAR(s2, f.s2, 1e-9);
    EXPECT_NEAR(phi, f.phi, 1e-6);
    const auto n = kfebem::bemessungsspannungen(f.sx, f.sy, f.txy);
    EXPECT_NEAR(n.x, f.nx, 1e-6);
    EXPECT_NEAR(n.y, f.ny, 1e-6);
  }
}

// Steel of a wall strip: F = n h; tension F / 434782.6 * 1e4 under codes 2
// and 3, F / (beta_s / 1.75 * 1000) * 1e4 under code 1; compression only
// where h r f_cd (code 1: h r beta_R) falls short; nothing under code 4.
TEST_F(BemKernScheibe, WallStripSteelUnderEachCode) {
  struct Fall {
    const char* name;
    I8 norm, beton, stahl;
    double h, sx, ax, ay;
  };
  const Fall faelle[] = {
      {"hand: sigma_x 250, h 0.25", 2, 4, 1, 0.25, 250.0, 62.5 / 434782.6086956522 * 1e4, 0.0},
      {"sigma_x 100, h 0.2", 3, 4, 1, 0.2, 100.0, 0.46, 0.0},
      // C20/25: h r fcd = 0.2 * 0.8 * 11.33 * 1000 = 1813.3 < 4000.
      {"compression steel", 2, 3, 1, 0.2, -20000.0, (0.2 * 0.8 * 0.85 * 20.0 / 1.5 * 1000.0 - 4000.0) / 434782.6086956522 * 1e4, 0.0},
      {"concrete carries", 2, 3, 1, 0.2, -5000.0, 0.0, 0.0},
      // BSt 420 under code 1: sigma_s = 240 MN/m².
      {"old code tension", 1, 2, 2, 0.2, 100.0, 20.0 / 240000.0 * 1e4, 0.0},
      // B 25: beta_R 17.5; 0.2 * 0.8 * 17500 = 2800 < 4000.
      {"old code compression", 1, 2, 2, 0.2, -20000.0, -1200.0 / 240000.0 * 1e4, 0.0},
      {"code 4", 4, 4, 1, 0.2, 1000.0, 0.0, 0.0},
  };
  for (const Fall& f : faelle) {
    FE_MODELL.FE_NORM = f.norm;
    auto& z = BEMESS_ZUSTAND;
    z = BEMESS_ZUSTAND_t{};
    z.beton = f.beton;
    z.stahl = f.stahl;
    z.h = f.h;
    const double null = 0.0;
    ASSERT_EQ(BEM_SCHEIBE(f.sx, null, null), 0) << f.name;
    EXPECT_NEAR(z.as_max[1], f.ax, 0.005) << f.name;
    EXPECT_NEAR(z.as_max[3], f.ay, 1e-6) << f.name;
    if (f.ax != 0.0) {
      EXPECT_NEAR(z.as_moment[1], f.sx, 1e-4) << f.name;
    }
    EXPECT_EQ(z.sigma1_max, std::max(f.sx, 0.0)) << f.name;
    EXPECT_EQ(z.sigma2_min, std::min(f.sx, 0.0)) << f.name;
  }
  // The hand cases: 250 kN/m² * 0.25 m = 62.5 kN/m give 1.44 cm²/m; the
  // compression steel of -20000 kN/m² on 0.2 m of C20/25 is -50.3 cm²/m.
  EXPECT_NEAR(62.5 / 434782.6086956522 * 1e4, 1.44, 0.005);
  EXPECT_NEAR(faelle[2].ax, -50.3, 0.01);
}

// The envelope keeps the larger absolute value with its sign and its
// design stress, and the extreme principal stresses.
TEST_F(BemKernScheibe, EnvelopeByAbsoluteValue) {
  auto& z = BEMESS_ZUSTAND;
  z.h = 0.2;
  z.beton = 3;
  const double null = 0.0, tau = 50.0;
  ASSERT_EQ(BEM_SCHEIBE(-20000.0, null, null), 0);
  ASSERT_EQ(BEM_SCHEIBE(100.0, null, null), 0);
  ASSERT_EQ(BEM_SCHEIBE(null, null, tau), 0);
  EXPECT_NEAR(z.as_max[1], -50.3, 0.05);
  EXPECT_NEAR(z.as_moment[1], -20000.0, 1e-4);
  EXPECT_NEAR(z.as_max[3], 50.0 * 0.2 / 434782.6086956522 * 1e4, 1e-9 * 50.0);
  EXPECT_NEAR(z.as_moment[3], 50.0, 1e-6);
  EXPECT_EQ(z.sigma1_max, 100.0);
  EXPECT_EQ(z.sigma2_min, -20000.0);
}

// A material the design code does not know fails the point and leaves the
// envelope as it was.
TEST_F(BemKernScheibe, UnknownMaterialsFailThePoint) {
  struct Fall {
    I8 norm, beton, stahl;
  };
  for (const Fall f : {Fall{2, 0, 1}, Fall{3, 10, 1}, Fall{1, 6, 1}, Fall{1, 2, 4}}) {
    FE_MODELL.FE_NORM = f.norm;
    auto& z = BEMESS_ZUSTAND;
    z.beton = f.beton;
    z.stahl = f.stahl;
    z.as_max = {0, 1, 2, 3, 4};
    const double sx = 500.0, null = 0.0;
    EXPECT_EQ(BEM_SCHEIBE(sx, null, null), 1) << f.norm << " " << f.beton << " " << f.stahl;
    EXPECT_EQ(z.as_max[1], 1.0);
    EXPECT_EQ(z.sigma1_max, 0.0);
  }
  EXPECT_NE(fehlertext().find("<FEDLL>, BEM_SCHEIBE"), std::string::npos);
}

}  // namespace
