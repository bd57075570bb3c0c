// Plane models 5, 13 and 14, which the plane element's input refuses,
// through their set-up and point drivers: one element of one integration
// point, the set at word 2, the history behind word 1000 and the history
// store in the work vector.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../history_fixture.h"
#include "solver/Modelle/uniaxial.h"
#include "solver/libs/history.h"
#include "solver/membrane/plmat.h"
#include "solver/membrane/scheibe.h"
#include "solver/membrane/strain2.h"
#include "solver/membrane/unrouted.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/listfmt.h"
#include "solver/root/principal.h"

namespace {

class UnroutedModel : public soltest::GroupWorkFixture, public ::testing::Test {
 protected:
  void SetUp() override {
    start();
    strain2 = strain2_t{};
    strain2.ipoint = 1;
    el.npar[4] = 2;  // plane stress
    el.npar[6] = 1;
    el.npar[10] = 1;
    el.npar[3] = 1;
    plmat::set() = 1;
  }
  void group(int model, const std::vector<double>& set) {
    model_ = model;
    el.npar[7] = model;
    el.npar[9] = static_cast<int>(set.size());
    for (std::size_t c = 0; c < set.size(); ++c) plmat::wr(a.data(), 2 + 2 * static_cast<std::int64_t>(c), set[c]);
    plmat::mode() = 1;
    ASSERT_EQ(setup(), 0);
  }
  int setup() {
    switch (model_) {
      case 5: return ILT2D5(a.data());
      case 13: return ILT2D13(a.data());
      default: return ILT2D14(a.data());
    }
  }
  int point() {
    switch (model_) {
      case 5: return ELT2D5(a.data());
      case 13: return ELT2D13(a.data());
      default: return ELT2D14(a.data());
    }
  }
  int update(double ex, double ey, double gxy, bool list = false) {
    plmat::mode() = 3;
    if (setup() != 0) return 1;
    strain2.eps[0] = ex;
    strain2.eps[1] = ey;
    strain2.eps[2] = gxy;
    strain2.iprint = list ? 1 : 0;
    el.npar[11] = list ? 1 : 0;
    return point();
  }
  // The stored tangent of the point (n x n into strain2.D).
  void tangent() {
    plmat::mode() = 2;
    for (double& d : strain2.D) d = -1;
    ASSERT_EQ(setup(), 0);
    ASSERT_EQ(point(), 0);
  }
  double D(int i, int j) const { return strain2.D[(i - 1) + 4 * (j - 1)]; }
  int model_ = 0;
};

// ---- model 5 ----

TEST_F(UnroutedModel, Model5SmearedSteelInXAndY) {
  const double rx = 0.02, ry = 0.005;
  const std::vector<double> x = {200000, 2000, 400, 0.002, 0.02, 0.1, 500};
  const std::vector<double> y = {210000, 1000, 420, 0.002, 0.03, 0.08, 450};
  std::vector<double> set = x;
  set.push_back(rx);
  set.insert(set.end(), y.begin(), y.end());
  set.push_back(ry);
  group(5, set);
  // zero strain: no stress, the tangent diag(rho_x E0x, rho_y E0y, 0)
  tangent();
  EXPECT_EQ(D(1, 1), rx * 200000);
  EXPECT_EQ(D(2, 2), ry * 210000);
  EXPECT_EQ(D(3, 3), 0.0);
  EXPECT_EQ(D(1, 2), 0.0);
  for (auto [ex, ey] : {std::pair{0.0, 0.0}, {0.001, -0.0015}, {0.01, 0.05}, {-0.03, 0.09}}) {
    ASSERT_EQ(update(ex, ey, 0.004, true), 0);
    double sx = 0, sy = 0, Ex = 0, Ey = 0;
    STP2(sx, ex, Ex, x.data());
    STP2(sy, ey, Ey, y.data());
    EXPECT_NEAR(strain2.sig[0], rx * sx, 1e-10 * (std::fabs(sx) + 1)) << ex;
    EXPECT_NEAR(strain2.sig[1], ry * sy, 1e-10 * (std::fabs(sy) + 1)) << ey;
    EXPECT_EQ(strain2.sig[2], 0.0);
    tangent();
    EXPECT_NEAR(D(1, 1), rx * Ex, 1e-10 * (std::fabs(Ex) + 1));
    EXPECT_NEAR(D(2, 2), ry * Ey, 1e-10 * (std::fabs(Ey) + 1));
    EXPECT_EQ(D(3, 3), 0.0);
    // the listing shows the steel stresses
    const auto l = listing();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back().substr(18, 30), detail::lf::fE(sx, 15, 4) + detail::lf::fE(sy, 15, 4));
  }
  // beyond the ultimate strain of y (0.08): no stress, no tangent
  ASSERT_EQ(update(0.0, 0.09, 0.0), 0);
  EXPECT_EQ(strain2.sig[1], 0.0);
  tangent();
  EXPECT_EQ(D(2, 2), 0.0);
}

// ---- model 13 ----

// E, nu, -, fxc, -, fyc, alfa, beta, -, c, tan phi, fracture switch, then
// the law: 3 points (0, 0), (30, 0.001), (40, 0.003), e0 30000, component
std::vector<double> set13(int fracture, int component) {
  return {30000, 0.2, 0, -20, 0, -25, 0.1, 0.5, 0, 2, 0.6, static_cast<double>(fracture), 3, 30000,
          static_cast<double>(component), 0, 0, 30, 0.001, 40, 0.003};
}

TEST_F(UnroutedModel, Model13ModulusFromTheLawStressByIncrements) {
  group(13, set13(0, 11));
  const double nu = 0.2;
  auto elastic = [&](double E, double dx, double dy, double dg, double* s) {
    const double f = E / (1 - nu * nu);
    s[0] += f * (dx + nu * dy);
    s[1] += f * (dy + nu * dx);
    s[2] += E / (2 * (1 + nu)) * dg;
  };
  double s[3] = {};
  double prev[3] = {};
  struct Step {
    double ex, ey, g, E;
  } path[] = {
      {0.0005, 0.0001, 0.0002, 30000},  // first segment
      {0.002, 0.0002, 0.0, 5000},       // second segment: the increment with 5000
      {0.004, 0.0, 0.0, 5000},          // beyond the last point: the last segment goes on
      {-0.001, 0.0, 0.0, 300},          // below the first point: 0.01 e0
  };
  for (const auto& p : path) {
    ASSERT_EQ(update(p.ex, p.ey, p.g), 0);
    elastic(p.E, p.ex - prev[0], p.ey - prev[1], p.g - prev[2], s);
    prev[0] = p.ex;
    prev[1] = p.ey;
    prev[2] = p.g;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(strain2.sig[i], s[i], 1e-9) << p.ex << " " << i;
    tangent();
    EXPECT_NEAR(D(1, 1), p.E / (1 - nu * nu), 1e-9) << p.ex;
    EXPECT_NEAR(D(3, 3), p.E / (2 * (1 + nu)), 1e-9) << p.ex;
  }
  // the fracture switch is off: the tension in x of the path stays
  EXPECT_GT(s[0], 20.0);
}

TEST_F(UnroutedModel, Model13ComponentCodeWithoutAStrainIsRefused) {
  group(13, set13(0, 33));
  EXPECT_EQ(update(0.001, 0, 0), 1);
  const auto p = protocol();
  ASSERT_GE(p.size(), 3u);
  EXPECT_EQ(p[p.size() - 3], " Materialmodell 13: Dehnungskomponente 33 nicht zulaessig (11, 22 oder 12)");
  EXPECT_EQ(p[p.size() - 2], " <MEMBRANE> MA2M2131");
  EXPECT_EQ(p.back(), " <MEMBRANE> ELT2D13");
}

TEST_F(UnroutedModel, Model13FractureCheckLimitsTension) {
  group(13, set13(2, 11));
  // uniaxial tension in x: mode 6, sigma-x taken away, the x and shear
  // stiffness reduced to alfa times their values
  ASSERT_EQ(update(0.0005, -0.0001, 0.0), 0);
  EXPECT_EQ(strain2.sig[0], 0.0);
  tangent();
  const double f = 30000 / (1 - 0.04);
  EXPECT_NEAR(D(1, 1), 0.1 * f, 1e-9);
  EXPECT_EQ(D(1, 2), 0.0);
  EXPECT_NEAR(D(3, 3), 0.1 * 30000 / 2.4, 1e-9);
  EXPECT_NEAR(D(2, 2), f, 1e-9);
}

TEST_F(UnroutedModel, FractureCheckModes) {
  const double D0[9] = {10, 2, 0, 2, 20, 0, 0, 0, 4};
  struct Case {
    double sig[3];
    int mode;
    double out[3];
    double d11, d22, d12, d33;
  } cases[] = {
      // one component at a time
      {{5, 0, 1}, 6, {0, 0, 1}, 1, 20, 0, 0.4},
      {{-30, 0, 1}, 7, {0, 0, 1}, 1, 20, 0, 0.4},
      {{0, 3, 1}, 8, {0, 0, 1}, 10, 2, 0, 0.4},
      {{0, -30, 0.5}, 9, {0, 0, 0.5}, 10, 2, 0, 0.4},
      // x and y both: y last, the shear entry alfa squared
      {{5, -30, 1}, 9, {0, 0, 1}, 1, 2, 0, 0.04},
      // biaxial compression: interaction with the shear (mode 2)
      {{-10, -10, 12}, 1, {0, 0, 0}, 10, 20, 2, 4},  // a positive principal stress: checked below
      {{-19, -24, 2}, 2, {0, 0, 0}, 1, 2, 0, 0.4},
      {{-25, -30, 0.1}, 3, {0, 0, 0}, 1, 2, 0, 0.4},
      // friction: |t| above c - sy tan phi, held there
      {{-10, -5, 6}, 4, {-10, -5, 2 + 5 * 0.6}, 10, 20, 2, 2},
      {{-10, -5, -6}, 4, {-10, -5, -(2 + 5 * 0.6)}, 10, 20, 2, 2},
  };
  for (const auto& c : cases) {
    double D[9];
    std::copy(D0, D0 + 9, D);
    double s[3] = {c.sig[0], c.sig[1], c.sig[2]};
    double ang = 0;
    int mode = -1;
    ASSERT_EQ(BRUCH2(-20, -25, 0.1, 0.5, 2, 0.6, D, s, ang, mode), 0);
    EXPECT_EQ(mode, c.mode) << c.sig[0] << " " << c.sig[1] << " " << c.sig[2];
    if (c.mode == 1) {
      // the positive principal stress taken away: principal values 0 and s2
      double s1 = 0, s2 = 0, a1 = 0, a2 = 0;
      MAXMIN(c.sig, s1, s2, a1);
      double r1 = 0, r2 = 0;
      MAXMIN(s, r1, r2, a2);
      EXPECT_NEAR(r1, 0.0, 1e-12);
      EXPECT_NEAR(r2, s2, 1e-12);
      EXPECT_NEAR(ang, a1, 1e-12);
      EXPECT_EQ(D[0], 10);
      continue;
    }
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(s[i], c.out[i], 1e-12) << c.mode << " " << i;
    EXPECT_NEAR(D[0], c.d11, 1e-12) << c.mode;
    EXPECT_NEAR(D[4], c.d22, 1e-12) << c.mode;
    EXPECT_NEAR(D[1], c.d12, 1e-12) << c.mode;
    EXPECT_NEAR(D[3], c.d12, 1e-12) << c.mode;
    EXPECT_NEAR(D[8], c.d33, 1e-12) << c.mode;
  }
  // an axisymmetric tangent (leading dimension 4): the hoop row and column
  // stay as they are
  double D4[16];
  for (int k = 0; k < 16; ++k) D4[k] = k + 1;
  double s[3] = {5, 0, 0};
  double ang = 0;
  int mode = 0;
  ASSERT_EQ(BRUCH2(-20, -25, 0.1, 0.5, 2, 0.6, D4, s, ang, mode, 4), 0);
  EXPECT_EQ(mode, 6);
  EXPECT_NEAR(D4[0], 0.1, 1e-15);
  EXPECT_NEAR(D4[10], 1.1, 1e-15);  // D(3,3) = 11 before
  for (int k : {3, 7, 11, 12, 13, 14, 15}) EXPECT_EQ(D4[k], k + 1);
}

// ---- model 14 ----

constexpr double kE0 = 30000, kFc = 30;

TEST_F(UnroutedModel, Model14ZeroStrainKeepsTheInitialModuli) {
  group(14, {kE0, kFc});
  ASSERT_EQ(update(0, 0, 0, true), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(strain2.sig[i], 0.0);
  EXPECT_EQ(strain2.angle, 90.0);
  tangent();
  const double f = 1 / 0.96;
  EXPECT_NEAR(D(1, 1), f * kE0, 1e-9);
  EXPECT_NEAR(D(2, 2), f * kE0, 1e-9);
  EXPECT_NEAR(D(1, 2), f * 0.2 * kE0, 1e-9);
  EXPECT_NEAR(D(3, 3), kE0 / 2.4, 1e-9);
  const auto l = listing();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].substr(0, 4), "  1 ");
  EXPECT_EQ(l[0].substr(l[0].size() - 10), "  0    0  ");
}

// Beyond the compressive peak the direction stress is ck exp(1 - x): the
// strength ck of Kupfer's envelope comes back from the stress.
double compressive_strength(double alpha, double e, double stress) {
  const double ck_guess = -kFc * (1 + 3.65 * alpha) / ((1 + alpha) * (1 + alpha));
  const double R = ck_guess / -kFc;
  double ec = -static_cast<double>(0.002f) *
              (-static_cast<double>(1.6f) * R * R * R + 2.25 * R * R + static_cast<double>(0.35f) * R);
  double Es = ck_guess / ec;
  if (kE0 / Es > 2) {
    Es = 0.5 * kE0;
    ec = ck_guess / Es;
  }
  return stress / std::exp(1 - e / ec);
}

TEST_F(UnroutedModel, Model14BiaxialCompressionEnvelope) {
  const double f = 1 / 0.96;
  struct Case {
    double alpha, ex, ey, factor;
  } cases[] = {{1.0, -0.0024, -0.0024, 1.1625}, {0.5, -0.0025 / 3, -0.0025, 1.2556}};
  for (const auto& c : cases) {
    group(14, {kE0, kFc});
    ASSERT_EQ(update(c.ex, c.ey, 0), 0);
    // direction 2 (the larger compression) along y: its strain sig2 / E0
    const double e2 = f * (c.ey + 0.2 * c.ex);
    const double ck = compressive_strength(c.alpha, e2, strain2.s2);
    EXPECT_NEAR(ck, -(1 + 3.65 * c.alpha) / ((1 + c.alpha) * (1 + c.alpha)) * kFc, 1e-12 * kFc) << c.alpha;
    EXPECT_NEAR(-ck / kFc, c.factor, 1e-4) << c.alpha;
  }
}

TEST_F(UnroutedModel, Model14CracksInTensionAtItsStrengths) {
  const double f = 1 / 0.96;
  // equal biaxial tension: 0.15 fc
  for (double r : {0.99, 1.01}) {
    group(14, {kE0, kFc});
    const double e = r * 0.15 * kFc * 0.8 / kE0;  // (1 - nu) sigma / E0
    ASSERT_EQ(update(e, e, 0), 0);
    const std::int64_t st = plmat::word(6);
    if (r < 1) {
      EXPECT_NEAR(strain2.sig[0], r * 0.15 * kFc, 1e-9);
      EXPECT_EQ(a[static_cast<std::size_t>(st)], 0);
    } else {
      // both directions past their cracking strains: open, no stress
      EXPECT_EQ(a[static_cast<std::size_t>(st)], 2);
      EXPECT_EQ(a[static_cast<std::size_t>(st) + 1], 2);
      EXPECT_NEAR(strain2.sig[0], 0.0, 1e-12);
      EXPECT_NEAR(strain2.sig[1], 0.0, 1e-12);
    }
  }
  // tension with compression (alpha below -0.086): fc / 10 + 0.08 sigma-2;
  // the crack strain is below 2q / E0, so the direction softens along the
  // polynomial, held below the stress of the call before
  group(14, {kE0, kFc});
  const double sy = -10, t1 = 0.1 * kFc + 0.08 * sy;  // 2.2
  auto strains = [&](double sx, double& ex, double& ey) {
    ex = (sx - 0.2 * sy) / kE0;
    ey = (sy - 0.2 * sx) / kE0;
  };
  double ex = 0, ey = 0;
  strains(0.98 * t1, ex, ey);
  ASSERT_EQ(update(ex, ey, 0), 0);
  EXPECT_NEAR(strain2.s1, 0.98 * t1, 1e-9);
  EXPECT_EQ(a[static_cast<std::size_t>(plmat::word(6))], 0);
  // the moduli of the call before (direction 2 on its compression curve)
  const double E1 = plmat::rd(a.data(), plmat::word(2)), E2 = plmat::rd(a.data(), plmat::word(2) + 2);
  EXPECT_EQ(E1, kE0);
  EXPECT_LT(E2, kE0);
  strains(1.02 * t1, ex, ey);
  ASSERT_EQ(update(ex, ey, 0), 0);
  EXPECT_EQ(a[static_cast<std::size_t>(plmat::word(6))], 1);
  const double e1c = f * (E1 * ex + 0.2 * std::sqrt(E1 * E2) * ey) / E1;
  const double poly = (static_cast<double>(51.74f) - 256237 * e1c + 4.9e8 * e1c * e1c -
                       static_cast<double>(3.3e11f) * e1c * e1c * e1c) / 10 + 0.5 * t1 / 1.4;
  EXPECT_NEAR(strain2.s1, std::min(poly, 0.98 * t1), 1e-9);
  // half the tensile strength (1.1) is stored truncated
  EXPECT_EQ(a[static_cast<std::size_t>(plmat::word(7))], 1);
  // cracked: the tangent diag(E1 marker 10, E2, 0.1 E0 (1 - e1c / 0.004))
  tangent();
  EXPECT_EQ(D(1, 1), 10.0);
  EXPECT_NEAR(D(3, 3), static_cast<double>(0.1f) * kE0 * (1 - e1c / 0.004), 1e-9);
  EXPECT_EQ(D(1, 2), 0.0);
}

TEST_F(UnroutedModel, Model14CrushesBeyondItsLimitStrain) {
  group(14, {kE0, kFc});
  // uniaxial compression along y beyond -0.014: no stress in y
  ASSERT_EQ(update(0.003, -0.015, 0), 0);
  EXPECT_EQ(strain2.s2, 0.0);
  EXPECT_EQ(plmat::rd(a.data(), plmat::word(2) + 2), 10.0);
}

}  // namespace
