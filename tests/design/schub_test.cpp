// Shear and torsion design by the design codes, and the elastic stress
// formulas of sections and contact pressures.
#include <gtest/gtest.h>

#include <cmath>

#include "design/schub.h"
#include "tests/design/stb_test.h"

namespace {

using Schub = stbtest::Stb;

TEST_F(Schub, ResistancesOfTheCodes) {
  // C30/37, Asl 10 cm², bw 0.3, d 0.5; V_Rd,max at 45° with z 0.45.
  struct Fall {
    std::int64_t norm;
    double vrdct, vrdmax;
  };
  for (const Fall& f : {Fall{3, 66.47, 860.6}, Fall{4, 79.76, 605.9}}) {
    material(f.norm, 30);
    double v = 0;
    STB_CALC_VRDCT(f.norm, 30, 17.0, 1.5, 10, 0, 0.3, 0.5, v);
    EXPECT_NEAR(v, f.vrdct, f.vrdct * 1e-3) << f.norm;
    STB_CALC_VRDMAX(f.norm, 30, 0.3, 0.45, 17.0, 45, 90, v);
    EXPECT_NEAR(v, f.vrdmax, f.vrdmax * 1e-3) << f.norm;
    // The section routine: the same with the current material.
    double ct = 0, mx = 0;
    STB_SCHUB1(1, 10, 0, 0.3, 0.55, 0, 0, 0, 0, 0.45, 0.5, ct, mx);
    EXPECT_NEAR(ct, f.vrdct, f.vrdct * 1e-3) << f.norm;
    EXPECT_NEAR(mx, f.vrdmax, f.vrdmax * 1e-3) << f.norm;
  }
  // Code 3 beyond d 0.6: the minimum coefficient falls to 0.045 / gamma_c.
  double v = 0;
  STB_CALC_VRDCT(3, 30, 17.0, 1.5, 0, 0, 0.3, 0.7, v);
  const double k = 1 + std::sqrt(0.2 / 0.7);
  EXPECT_NEAR(v, 0.045 / 1.5 * std::sqrt(k * k * k * 30) * 0.3 * 0.7 * 1000, 1e-9);
  double z = 1.0;
  STB_HEBELARM_Z(0.5, 0.03, z);
  EXPECT_NEAR(z, 0.44, 1e-12);
}

TEST_F(Schub, StrutAngleAndDesign) {
  material(4, 30);
  double t = 0;
  STB_CALC_MINTETA(4, 30, 17, 300, 0, 90, 0.3, 0.45, t);
  EXPECT_NEAR(t, 21.80, 0.005);
  // Code 3: vertical stirrups keep theta at most 45°, inclined at least cot 0.58.
  STB_CALC_MINTETA(3, 30, 17, 50, 0, 90, 0.3, 0.45, t);
  EXPECT_NEAR(t, std::atan(1 / 3.0) * 180 / 3.14159265358979323846, 1e-9);  // cot at most 3
  STB_CALC_MINTETA(3, 30, 17, 1e6, 8.5, 90, 0.3, 0.45, t);
  EXPECT_NEAR(t, 45.0, 1e-9);
  STB_CALC_MINTETA(3, 30, 17, 1e6, 8.5, 45, 0.3, 0.45, t);
  EXPECT_NEAR(t, std::atan(1 / 0.58) * 180 / 3.14159265358979323846, 1e-9);
  // V_Ed = V_Rd,ct needs no stirrups; above, a_sw by the truss.
  double theta = 0, asw = 0, amin = 0, ct = 0, mx = 0;
  std::int64_t ierr = -1;
  STB_SCHUB1(1, 10, 0, 0.3, 0.55, 0, 0, 0, 0, 0.45, 0.5, ct, mx);
  STB_SCHUB(1, ct, 0, 10, 90, theta, 0.3, 0.55, 0, 0, 0, 0, 0.45, 0.5, asw, amin, ct, mx, ierr);
  EXPECT_EQ(asw, 0.0);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(amin, 0.08 * std::sqrt(30.0) / 500 * 0.3 * 10000, 1e-9);
  STB_SCHUB(1, 300, 0, 10, 90, theta, 0.3, 0.55, 0, 0, 0, 0, 0.45, 0.5, asw, amin, ct, mx, ierr);
  EXPECT_NEAR(theta, 21.80, 0.005);
  EXPECT_NEAR(asw, 10 * 300 / (434.7826086956522 * 0.45 * 2.5), 1e-6);
  EXPECT_EQ(ierr, 0);
  STB_SCHUB(1, 900, 0, 10, 90, theta, 0.3, 0.55, 0, 0, 0, 0, 0.45, 0.5, asw, amin, ct, mx, ierr);
  EXPECT_EQ(ierr, 456);
  EXPECT_GT(asw, 0.0);
}

TEST_F(Schub, TorsionCellAndLimits) {
  material(4, 30);
  double t = 0, uk = 0, ak = 0, bk = 0, hk = 0;
  STB_QWERTET(4, 1, 0.3, 0.6, 0, 0, 0, 0, 0.04, t, uk, ak, bk, hk);
  EXPECT_NEAR(t, 0.3 * 0.6 / (2 * 0.9), 1e-12);
  EXPECT_NEAR(ak, (0.3 - t) * (0.6 - t), 1e-12);
  STB_QWERTET(3, 5, 1.0, 1.0, 0.12, 0.15, 0.12, 0.15, 0.05, t, uk, ak, bk, hk);
  EXPECT_NEAR(t, 0.12, 1e-12);  // thin walls: the thinnest
  double trd = 0, asw = 0, asl = 0;
  STB_CALC_TRDMAX(1, 45, ak, t, 50, trd, asw, asl);
  EXPECT_NEAR(asl, asw, 1e-12);
  EXPECT_NEAR(asw, 10 * 50 / (2 * ak * 434.7826086956522), 1e-9);
  double sl = 0, st = 0, amin = 0;
  STB_MINASBUE(1, 0.3, 0.6, 0.55, 90, 100, 600, sl, st, amin);
  EXPECT_NEAR(st, 0.4125, 1e-12);
  EXPECT_NEAR(sl, 0.4125, 1e-12);
  material(3, 30);
  STB_MINASBUE(1, 0.3, 0.6, 0.55, 90, 250, 600, sl, st, amin);
  EXPECT_NEAR(sl, 0.3, 1e-12);
  EXPECT_NEAR(st, 0.6, 1e-12);
}

TEST(Spannungen, ContactPressuresAndFibres) {
  double l = 0, r = 0, x = 0, len = 0;
  EXPECT_EQ(STNZ_SPANNUNG(1, 2, 100, 0, 0.3, l, r, x, len), 0);
  EXPECT_DOUBLE_EQ(l, 50);
  EXPECT_DOUBLE_EQ(x, 50);
  EXPECT_DOUBLE_EQ(len, 2);
  EXPECT_EQ(STNZ_SPANNUNG(1, 2, 100, 50, 1.0, l, r, x, len), 0);
  EXPECT_NEAR(r, 133.333333, 1e-5);
  EXPECT_EQ(l, 0.0);
  EXPECT_NEAR(x, 133.333333, 1e-5);
  EXPECT_DOUBLE_EQ(len, 1.5);
  EXPECT_EQ(STNZ_SPANNUNG(1, 2, 100, 50, 0.25, l, r, x, len), 0);
  EXPECT_NEAR(x, 66.666667, 1e-5);
  // Past the compressed length the base has lifted: 0, not a tension.
  EXPECT_EQ(STNZ_SPANNUNG(1, 2, 100, 50, -0.9, l, r, x, len), 0);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(STNZ_SPANNUNG(1, 2, 100, -50, -1.0, l, r, x, len), 0);
  EXPECT_NEAR(x, 133.333333, 1e-5);
  EXPECT_NEAR(l, 133.333333, 1e-5);
  // The resultant outside the base is no result.
  EXPECT_EQ(STNZ_SPANNUNG(1, 2, 100, 120, 0, l, r, x, len), 1);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(STNZ_SPANNUNG(1, 2, 100, 0, 1.1, l, r, x, len), 1);
  double nl = 0;
  EXPECT_EQ(STZ_SPANNUNG(1, 2, 0, 10, 0.5, x, nl), 0);
  EXPECT_EQ(nl, 0.0);
  EXPECT_EQ(STZ_SPANNUNG(1, 2, 100, 0, 0.5, x, nl), 0);
  EXPECT_EQ(nl, -1e30);
  ST_RESSPANNUNG(10, 20, 3, r, x);
  EXPECT_DOUBLE_EQ(r, 45);
  EXPECT_NEAR(x, 5.0 / 3.0, 1e-12);
  ST_RESSPANNUNG(10, -10, 3, r, x);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(x, 0.0);
  double s1 = 0, s2 = 0;
  RECHNE_SIGMA(100, 10, 0.15, 0.003125, -0.25, 0.25, s1, s2);
  EXPECT_NEAR(s1, 100 / 0.15 - 800, 1e-9);
  EXPECT_NEAR(s2, 100 / 0.15 + 800, 1e-9);
  double tau = 0;
  RECHNE_TAU(100, 0.009375, 0.003125, 0.3, tau);
  EXPECT_NEAR(tau, 1000.0, 1e-9);
}

}  // namespace
