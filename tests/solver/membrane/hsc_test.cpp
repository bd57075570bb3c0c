// Plane model 15 at one point: the biaxial envelope of its peak stresses,
// the uniaxial curves of a direction, principal values, and the law's
// first calls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../solver_test_util.h"
#include "solver/membrane/hsc.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double fc = -60.0, ft = 4.0, E0 = 40000.0, R = 3.15, Gf = 5.0;
}  // namespace

// Biaxial compression: spk2 = (1 + 3.65 a) / (1 + a)^2 fc, spk1 = a spk2;
// tension and compression: the 3.28 envelope down to 0.65 fc.
TEST(HighStrengthConcrete, BiaxialEnvelope) {
  struct Case {
    int ks;
    double s1, s2;
    double spk1, spk2;
  };
  const Case cases[] = {
      {4, -30.0, -60.0, 0.5 * 1.2555555555555555 * fc, 1.2555555555555555 * fc},
      {4, -60.0, -60.0, 1.1625 * fc, 1.1625 * fc},
      {4, -1e-12, -60.0, 1e-12 / 60 * fc, fc * (1 + 3.65e-12 / 60) / ((1 + 1e-12 / 60) * (1 + 1e-12 / 60))},
      {2, 0.0, -60.0, ft, fc},
      // a = -0.05 > ft / (0.65 fc) = -0.1026: the envelope
      {5, 3.0, -60.0, ft, (1 - 3.28 * 0.05) * fc / (0.95 * 0.95)},
      // a = -0.2 below it: 0.65 fc
      {5, 12.0, -60.0, ft, 0.65 * fc},
      {1, 3.0, 0.0, ft, ft},
  };
  for (const Case& c : cases) {
    const double s[2] = {c.s1, c.s2};
    double spk[2] = {}, epk[2] = {};
    STRAINIC(c.ks, fc, ft, E0, R, s, spk, epk);
    EXPECT_NEAR(spk[0] / c.spk1, 1.0, 1e-12) << c.ks << " " << c.s1;
    EXPECT_NEAR(spk[1] / c.spk2, 1.0, 1e-12) << c.ks << " " << c.s1;
  }
  // peak strains: eps0 at fc, the cubic below it, the line of slope R above
  double spk[2] = {fc, 0.5 * fc}, epk[2];
  CALEPSIC(fc, R, kHscEps0, spk, epk);
  EXPECT_NEAR(epk[0], kHscEps0, 1e-18);
  EXPECT_NEAR(epk[1], kHscEps0 * (-1.6 / 8 + 2.25 / 4 + 0.35 / 2), 1e-18);
  spk[0] = 1.2 * fc;
  CALEPSIC(fc, R, kHscEps0, spk, epk);
  EXPECT_NEAR(epk[0], kHscEps0 * (1 + 0.2 * R), 1e-18);
}

// The compressive curve peaks at fc for eps0 with a zero tangent, runs on
// without a jump into its second descending branch; the tension curve is
// E0 eu to the cracking strain and a line to zero at (1 + Gf) times it.
TEST(HighStrengthConcrete, UniaxialCurves) {
  double s = 0, Et = 0;
  CURVE_C(ft, fc, fc, kHscEps0, E0, kHscEps0, s, Et);
  EXPECT_NEAR(s, fc, 1e-12);
  EXPECT_NEAR(Et, 0.0, 1e-9);
  CURVE_C(ft, fc, fc, kHscEps0, E0, -1e-9, s, Et);
  EXPECT_NEAR(Et / E0, 1.0, 1e-4);
  // the limit strain of k = E0 / (fc / eps0)
  const double k = E0 / (fc / kHscEps0), a = 0.5 * k + 1, elim = kHscEps0 * (0.5 * a + std::sqrt(0.25 * a * a - 0.5));
  double s1 = 0, s2 = 0;
  CURVE_C(ft, fc, fc, kHscEps0, E0, elim * (1 - 1e-9), s1, Et);
  CURVE_C(ft, fc, fc, kHscEps0, E0, elim * (1 + 1e-9), s2, Et);
  EXPECT_NEAR(s1, s2, 1e-6);
  EXPECT_LT(Et, 0.0);

  const double et = ft / E0;
  int f = 0;
  CURVE_T(ft, fc, ft, E0, Gf, 0.5 * et, s, Et, f);
  EXPECT_EQ(s, E0 * 0.5 * et);
  EXPECT_EQ(f, 0);
  CURVE_T(ft, fc, ft, E0, Gf, 2 * et, s, Et, f);
  EXPECT_NEAR(s, ft * (1 - 1.0 / Gf), 1e-12);
  EXPECT_NEAR(Et, -ft / (Gf * et), 1e-6);
  EXPECT_EQ(f, 1);
  CURVE_T(ft, fc, ft, E0, Gf, (1 + Gf) * et, s, Et, f);
  EXPECT_NEAR(s, 0.0, 1e-12);
  CURVE_T(ft, fc, ft, E0, Gf, 10 * et, s, Et, f);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(Et, 0.0);
}

// Principal values: the angle of the larger one, small values zeroed; the
// back rotation gives the state again.
TEST(HighStrengthConcrete, PrincipalValuesAndBackRotation) {
  struct Case {
    double sx, sy, txy, s1, s2, theta;
  };
  const Case cases[] = {{1, 0, 0, 1, 0, 0},           {0, 1, 0, 1, 0, kPi / 2},     {0, 0, 1, 1, -1, kPi / 4},
                        {0, 0, -1, 1, -1, -kPi / 4}, {-1, -1, 0, -1, -1, 0},       {2, -1, 0, 2, -1, 0},
                        {-3, 1, 0, 1, -3, kPi / 2}};
  for (const Case& c : cases) {
    const double st[3] = {c.sx, c.sy, c.txy};
    double s1 = 0, s2 = 0, th = 0;
    MAXMIN15(st, s1, s2, th);
    EXPECT_NEAR(s1, c.s1, 1e-12);
    EXPECT_NEAR(s2, c.s2, 1e-12);
    EXPECT_NEAR(std::fabs(th), std::fabs(c.theta), 1e-12) << c.sx << " " << c.sy << " " << c.txy;
    const double s[2] = {s1, s2};
    double back[3];
    MODISIG(th, s, back);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], st[i], 1e-12);
  }
  int ks = 9;
  const double none[2] = {std::nan(""), 0.0};
  SIGSTATE(none, ks);
  EXPECT_EQ(ks, -1);
}

// Tangent: isotropic for equal moduli; Poisson's ratio grows with the
// compression and stays at 0.2 when direction 1 is cracked, at most 0.99.
TEST(HighStrengthConcrete, TangentAndPoissonsRatio) {
  double D[9];
  const double E[2] = {E0, E0};
  DMATRIX(E, 0.2, 0.3, D);
  EXPECT_NEAR(D[0], E0 / 0.96, 1e-9);
  EXPECT_NEAR(D[3], 0.2 * E0 / 0.96, 1e-9);
  EXPECT_NEAR(D[8], 0.25 * E0 * 1.6 / 0.96, 1e-9);
  EXPECT_EQ(D[2], 0.0);
  const double spk[2] = {ft, fc}, s[2] = {0.0, 0.5 * fc};
  EXPECT_NEAR(POISSONRATIO(2, fc, spk, s, 0), 0.2 + 0.6 / 16, 1e-15);
  EXPECT_EQ(POISSONRATIO(2, fc, spk, s, 1), 0.2);
  const double s_big[2] = {ft, 2 * fc};
  EXPECT_EQ(POISSONRATIO(5, fc, spk, s_big, 0), 0.99);
  EXPECT_EQ(POISSONRATIO(4, fc, spk, s_big, 0), 0.2);
}

class HscPointTest : public soltest::ProtocolFixture, public ::testing::Test {
 protected:
  HscPoint pt;
  double sold[3] = {}, snew[3] = {}, s[2] = {}, theta = 0;
  void SetUp() override {
    const double d11 = E0 / 0.96;
    const double D[9] = {d11, 0.2 * d11, 0, 0.2 * d11, d11, 0, 0, 0, 0.5 * E0 * 0.8 / 0.96};
    for (int i = 0; i < 9; ++i) pt.D[i] = D[i];
    pt.E[0] = pt.E[1] = E0;
  }
  int step(double dx, double dy, double dg) {
    const double d[3] = {dx, dy, dg};
    const int rc = HSC(fc, ft, E0, R, Gf, d, sold, snew, pt, s, theta);
    for (int i = 0; i < 3; ++i) sold[i] = snew[i];
    return rc;
  }
};

// A zero increment leaves the point at rest with its initial matrix; a
// stretch of one direction (the other held by the lateral stress of the
// initial matrix) cracks direction 1 at ft and softens it.
TEST_F(HscPointTest, FirstCallsAndACrack) {
  const double D0[9] = {pt.D[0], pt.D[1], pt.D[2], pt.D[3], pt.D[4], pt.D[5], pt.D[6], pt.D[7], pt.D[8]};
  ASSERT_EQ(step(0, 0, 0), 0);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(pt.D[i], D0[i], 1e-9) << i;
  EXPECT_EQ(snew[0], 0.0);
  EXPECT_EQ(pt.nu, 0.2);
  // uniaxial tension at half the cracking strain in x (y free: -0.2 ex)
  const double et = ft / E0;
  ASSERT_EQ(step(0.5 * et, -0.1 * et, 0), 0);
  EXPECT_NEAR(snew[0], 0.5 * ft, 1e-9);
  EXPECT_NEAR(snew[1], 0.0, 1e-9);
  EXPECT_EQ(pt.f1, 0);
  ASSERT_EQ(step(1.5 * et, -0.3 * et, 0), 0);
  EXPECT_EQ(pt.f1, 1);
  EXPECT_NEAR(pt.eu[0], 2.0 * et, 1e-6 * et);
  EXPECT_NEAR(s[0], ft * (1 - 1.0 / Gf), 1e-6);
}

// A stress that is not a number ends the law with its message (no pause).
TEST_F(HscPointTest, UnknownStressStateEndsWithItsMessage) {
  sold[0] = std::nan("");
  EXPECT_EQ(step(1e-5, 0, 0), 1);
  const auto lines = protocol();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), " ERROR! Stress state is unknown! KZs=?");
  const double good[5] = {fc, ft, R, Gf, E0};
  EXPECT_EQ(hsc_check(good), "");
  for (int k : {0, 1, 3, 4}) {
    double bad[5] = {fc, ft, R, Gf, E0};
    bad[k] = -bad[k];
    EXPECT_NE(hsc_check(bad), "") << k;
  }
}
