// Plane model 17 at one point and its four-parameter failure surface:
// the surface against the uniaxial and biaxial strengths in closed form,
// the compressive and softening curves, the law's uniaxial paths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../solver_test_util.h"
#include "solver/membrane/ottosen.h"

namespace {

constexpr double kPi = 3.141592653589793;

// A, B, K1 of the surface through fc, ft = k fc (meridian of tension) and
// the equal biaxial strength b fc (same meridian) for a given K2, from the
// surface written with arc cosines: three linear equations.
struct Surface {
  double A, B, K1, K2;
};
Surface fitted(double k, double b, double K2) {
  const double lt = std::cos(std::acos(K2) / 3.0), lc = std::cos(kPi / 3.0 - std::acos(K2) / 3.0);
  const double r3 = std::sqrt(3.0);
  // rows: A, B, K1 coefficients; right-hand side 1
  double m[3][4] = {{1.0 / 3.0, -1.0, lc / r3, 1.0},
                    {k * k / 3.0, k, lt * k / r3, 1.0},
                    {b * b / 3.0, -2.0 * b, lt * b / r3, 1.0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (j == i) continue;
      const double f = m[j][i] / m[i][i];
      for (int c = 0; c < 4; ++c) m[j][c] -= f * m[i][c];
    }
  return {m[0][3] / m[0][0], m[1][3] / m[1][1], m[2][3] / m[2][2], K2};
}

double F(const Surface& s, double fc, double x1, double x2, double x3) {
  const double u[3] = {x1, x2, x3};
  return FAILURE_CRITERION(s.A, s.B, s.K1, s.K2, fc, u);
}

// fc, EPSc, ft, E0, nu0, D, A, B, K1, K2, p1..p4 (linear softening to 5 ecr)
std::vector<double> concrete(const Surface& s) {
  return {30.0, 0.002, 3.0, 30000.0, 0.2, 0.5, s.A, s.B, s.K1, s.K2, 5.0, 0.0, 0.0, 0.0};
}

}  // namespace

// The constants quoted for ft/fc = 0.1 against the surface fitted to fc, ft
// and the equal biaxial strength 1.16 fc with the same K2: they agree to
// their rounding, and leave the surface within 3e-4 of the three strengths.
TEST(Ottosen, QuotedConstantsForATenthOfFc) {
  const Surface quoted{1.2759, 3.1962, 11.7365, 0.9801};
  const Surface fit = fitted(0.1, 1.16, 0.9801);
  EXPECT_NEAR(fit.A / quoted.A, 1.0, 2e-3);
  EXPECT_NEAR(fit.B / quoted.B, 1.0, 1e-4);
  EXPECT_NEAR(fit.K1 / quoted.K1, 1.0, 1e-4);
  const double fc = 30.0;
  EXPECT_NEAR(F(quoted, fc, 0, 0, -fc), 0.0, 3e-4);
  EXPECT_NEAR(F(quoted, fc, 0.1 * fc, 0, 0), 0.0, 3e-4);
  EXPECT_NEAR(F(quoted, fc, 0, -1.16 * fc, -1.16 * fc), 0.0, 3e-4);
}

// The surface through the strengths: uniaxial compression and tension on
// it, the search along a direction finds fc, the equal biaxial strength
// and the biaxial strength of a ratio 0.5 (a quadratic in closed form).
TEST(Ottosen, SurfaceGivesTheStrengthsOnItsMeridians) {
  const double fc = 30.0, ft = 3.0;
  const Surface s = fitted(0.1, 1.16, 0.9801);
  EXPECT_NEAR(F(s, fc, 0, 0, -fc), 0.0, 1e-12);
  EXPECT_NEAR(F(s, fc, ft, 0, 0), 0.0, 1e-12);
  EXPECT_NEAR(F(s, fc, 0, -1.16 * fc, -1.16 * fc), 0.0, 1e-12);
  // inside below the strengths, outside beyond them
  EXPECT_LT(F(s, fc, 0, 0, -0.9 * fc), 0.0);
  EXPECT_GT(F(s, fc, 1.1 * ft, 0, 0), 0.0);

  struct Case {
    const char* what;
    double u2, u3;   // direction of the shifted triple (0, u2, u3)
    double expect;   // strength, times fc
  };
  // ratio 0.5: state x (0, 1/2, 1), x = -y fc < 0; J2 = j x^2, the Lode
  // term of the direction with the sign of x, I1 = 1.5 x:
  // A j y^2 + (lambda sqrt(j) - 1.5 B) y - 1 = 0
  const double v[3] = {0.0, 0.5, 1.0}, m = 0.5;
  double j = 0, J3 = 0;
  for (double c : v) {
    j += (c - m) * (c - m) / 2.0;
    J3 -= (c - m) * (c - m) * (c - m) / 3.0;
  }
  const double c3 = 1.5 * std::sqrt(3.0) * J3 / (j * std::sqrt(j));
  const double lambda = c3 >= 0 ? s.K1 * std::cos(std::acos(s.K2 * c3) / 3.0)
                                : s.K1 * std::cos(kPi / 3.0 - std::acos(-s.K2 * c3) / 3.0);
  const double qa = s.A * j, qb = lambda * std::sqrt(j) - 1.5 * s.B;
  const double half = (-qb + std::sqrt(qb * qb + 4.0 * qa)) / (2.0 * qa);
  const Case cases[] = {{"uniaxial", 0.0, -1.0, 1.0}, {"equal biaxial", -1.0, -1.0, 1.16}, {"ratio 0.5", -0.5, -1.0, half}};
  for (const Case& c : cases) {
    const double u[3] = {0.0, c.u2, c.u3};
    double root = 0, J2 = 0;
    O618(0.0, -1.5 * fc, 0.0001, root, J2, s.A, s.B, s.K1, s.K2, fc, u);
    EXPECT_NEAR(root / -fc, c.expect, 1e-6) << c.what;
    if (c.u2 == 0.0) {
      EXPECT_NEAR(std::sqrt(J2) / fc, 1.0 / std::sqrt(3.0), 1e-6);
      double Ef = 0;
      ASSERT_EQ(EF_MODEL(fc, 0.002, 0.5, J2, 30000.0, Ef), 0);
      EXPECT_DOUBLE_EQ(Ef, fc / 0.002);
    }
  }
  EXPECT_GT(half, 1.16);
}

// Curves of the law: the compressive curve passes the failure point for
// every D; Poisson's ratio; the three softening variants.
TEST(Ottosen, CurvesAndPoissonsRatio) {
  for (double D : {0.0, 0.3, 1.0})
    EXPECT_NEAR(CURVE_C3(30000.0, D, -30.0, -0.002, -0.002), -30.0, 1e-12) << D;
  EXPECT_NEAR(CURVE_C3(30000.0, 0.5, -30.0, -0.002, -1e-7) / (-30000.0 * 1e-7), 1.0, 1e-4);  // initial slope E0
  EXPECT_EQ(POISSON_RATIO(0.5, 0.8, 0.2, 0.36, 0), 0.2);
  EXPECT_EQ(POISSON_RATIO(0.8, 0.8, 0.2, 0.36, 0), 0.2);
  EXPECT_NEAR(POISSON_RATIO(0.9, 0.8, 0.2, 0.36, 0), 0.36 - 0.16 * std::sqrt(0.75), 1e-15);
  EXPECT_EQ(POISSON_RATIO(1.0, 0.8, 0.2, 0.36, 0), 0.36);
  EXPECT_EQ(POISSON_RATIO(1.0 + 1e-15, 0.8, 0.2, 0.36, 0), 0.36);  // rounded past the peak: no NaN
  EXPECT_NEAR(POISSON_RATIO(0.1, 0.8, 0.2, 0.36, 1), 0.368835, 1e-12);

  const double ft = 3.0, E0 = 30000.0, ecr = 1e-4;
  struct Case {
    const char* what;
    double p1, p2, p3, p4, e, expect;
  };
  const double w = 1e-4;  // e - ecr in the exponential rows
  const Case cases[] = {
      {"linear, elastic", 5, 0, 0, 0, 0.5e-4, E0 * 0.5e-4},
      {"linear, half way", 5, 0, 0, 0, 3e-4, ft * 0.5},
      {"linear, beyond", 5, 0, 0, 0, 6e-4, 0.0},
      {"bilinear, first branch", 0.3, 4, 10, 0, 2e-4, ft * (4e-4 - 2e-4) / 3e-4},
      {"bilinear, second branch", 0.3, 4, 10, 0, 6e-4, 0.3 * ft * (1 - (6e-4 - 3.1e-4) / (10e-4 - 3.1e-4))},
      {"exponential", 0.2, 2, 10, 1.5, ecr + w,
       (ft - 0.6) * std::exp(-std::pow(w / 2e-4, 1.5)) + 0.6 * (1 - w / 1e-3)},
      {"exponential, rising", 0.2, 2, 10, 1.5, 0.5e-4, ft * 0.5},
  };
  for (const Case& c : cases) {
    double scr = 4.0, st = -1;  // larger than ft: lowered first
    ASSERT_EQ(CURVE_T3(ft, E0, c.p1, c.p2, c.p3, c.p4, scr, ecr, c.e, st), 0) << c.what;
    EXPECT_EQ(scr, ft) << c.what;
    EXPECT_NEAR(st, c.expect, 1e-12) << c.what;
  }
}

class OttosenPoint : public soltest::ProtocolFixture, public ::testing::Test {
 protected:
  Surface s = fitted(0.1, 1.16, 0.9801);
  std::vector<double> prop = concrete(s);
  double M[9] = {};
  double stress[3] = {}, p[2] = {}, theta = 0, scr = 0, ecr = 0;
  int f1 = 0, f2 = 0, f3 = 0;
  void SetUp() override { DMATRIX_OTS(prop[3], prop[4], M); }
  int call(double ex, double ey, double g) {
    const double e[3] = {ex, ey, g};
    return OTTOSEN(prop.data(), M, e, stress, p, theta, f1, f2, f3, scr, ecr);
  }
  double nu() const { return M[3] / M[0]; }
};

// Zero strain: no stress, the matrix of E0 and nu0.
TEST_F(OttosenPoint, ZeroStrainKeepsTheInitialMatrix) {
  M[0] = 1.0;  // any working matrix
  ASSERT_EQ(call(0, 0, 0), 0);
  double D0[9];
  DMATRIX_OTS(30000.0, 0.2, D0);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(M[i], D0[i]) << i;
  EXPECT_EQ(stress[0], 0.0);
  EXPECT_EQ(f1 + f2 + f3, 0);
}

// Uniaxial compression at the strain EPSc (repeated with the lateral strain
// of the last matrix): the stress reaches fc, the failure flag is set and
// Poisson's ratio is that of failure.
TEST_F(OttosenPoint, UniaxialCompressionReachesFcAtItsStrain) {
  for (int it = 0; it < 4; ++it) ASSERT_EQ(call(-0.002, 0.002 * nu(), 0), 0);
  EXPECT_NEAR(stress[0] / -30.0, 1.0, 1e-6);
  EXPECT_NEAR(stress[1], 0.0, 1e-9);
  EXPECT_EQ(f1, 1);
  EXPECT_NEAR(nu(), 0.368835, 1e-12);
  // half the strain: on the ascending curve, below fc
  SetUp();
  f1 = 0;
  for (int it = 0; it < 6; ++it) ASSERT_EQ(call(-0.001, 0.001 * nu(), 0), 0);
  EXPECT_NEAR(stress[0], CURVE_C3(30000.0, 0.5, -30.0, -0.002, -0.001), 1e-6);
  EXPECT_EQ(f1, 0);
}

// Uniaxial tension: just below ft no crack; just beyond it the crack opens
// at ft and the stress follows the softening line; a return below the
// crack strain closes it.
TEST_F(OttosenPoint, UniaxialTensionCracksAtFt) {
  const double et = 3.0 / 30000.0;
  ASSERT_EQ(call(0.999 * et, -0.2 * 0.999 * et, 0), 0);
  EXPECT_EQ(f2, 0);
  SetUp();
  ASSERT_EQ(call(1.001 * et, -0.2 * 1.001 * et, 0), 0);
  EXPECT_EQ(f2, 1);
  EXPECT_EQ(scr, 3.0);
  EXPECT_DOUBLE_EQ(ecr, et);
  EXPECT_NEAR(stress[0], 3.0 * (5 * et - 1.001 * et) / (4 * et), 1e-9);
  // opening further: softening line from the stored crack strain
  ASSERT_EQ(call(3 * et, -0.2 * 3 * et, 0), 0);
  EXPECT_EQ(f2, 1);
  // back to a small strain: closed, the uncracked branch takes over
  ASSERT_EQ(call(0.1 * et, -0.2 * 0.1 * et, 0), 0);
  EXPECT_EQ(f2, 2);
}

// Values the law cannot work with end with their message, never a pause:
// a curve parameter out of range, a stress that is not a number, a negative
// strain on the softening curve.
TEST_F(OttosenPoint, FailuresEndWithTheirMessage) {
  struct Case {
    const char* what;
    double EPSc, E0, D;
    const char* text;
  };
  const Case cases[] = {
      {"kE below 4/3", 0.002, 18000.0, 0.5, " A =    1.2000 less than 4/3 !  See CM[3]."},
      {"D below its range", 0.002, 22500.0, 0.05, "Input data D=    0.05 exceeds the range [    0.0625 ,     0.2500  ]. See CM[3]."},
      {"D above 1", 0.002, 90000.0, 1.5, "Input data D=    1.50 exceeds the range  [ 0 , 1 ], see CM[3]."},
  };
  for (const Case& c : cases) {
    std::vector<double> q = prop;
    q[1] = c.EPSc;
    q[3] = c.E0;
    q[5] = c.D;
    EXPECT_EQ(ottosen_check(q.data()), c.text) << c.what;
    double Ef = 0;
    EXPECT_EQ(EF_MODEL(q[0], q[1], q[5], 100.0, q[3], Ef), 1) << c.what;
  }
  EXPECT_EQ(ottosen_check(prop.data()), "");
  prop[0] = 0.0;
  EXPECT_NE(ottosen_check(prop.data()), "");
  prop[0] = 30.0;

  ASSERT_EQ(call(std::nan(""), 0, 0), 1);
  double st = 0, sc = 3.0;
  EXPECT_EQ(CURVE_T3(3.0, 30000.0, 5, 0, 0, 0, sc, 1e-4, -1e-6, st), 1);
  const auto lines = protocol();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 2], " ERROR! Stress state is unknown! KZs=?");
  EXPECT_EQ(lines.back(), "  ERROR in tension softening ! Strain < 0. ");
}
