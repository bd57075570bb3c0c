// The masonry models at one integration point: the multilinear law of
// model 9 (one-way and cyclic), the orthotropic rotation, the joint slip,
// the kernels of the theory of Ganz, model 9 in fixed and principal axes,
// model 16's power law, stiffness and cracks, and the slip of the bed joint
// at its criterion through both models.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "../root/model_support.h"
#include "../solver_test_util.h"
#include "solver/membrane/masonry.h"
#include "solver/membrane/plmat.h"
#include "solver/membrane/strain2.h"
#include "solver/root/blocks.h"
#include "solver/root/principal.h"

namespace {

constexpr double kPi = 3.141592653589793;

bool near(double a, double b, double rel = 1e-10) { return std::fabs(a - b) <= rel * (std::fabs(b) + 1.0); }

bool has_line(const std::vector<std::string>& lines, const std::string& head) {
  for (const auto& l : lines)
    if (l.rfind(head, 0) == 0) return true;
  return false;
}

// One direction of model 9 driven alone (the reference of the model).
struct Law9 {
  double ep = 0, sp = 0, Ep = 0, emin = 0, emax = 0, smax = 0, smin = 0;
  std::int32_t seg = 0, st = 0;
  double s = 0, Et = 0;
  int at(double e, const double* column, double alfa) {
    int row = 9;
    const int rc = MULTIZYK(e, s, Et, ep, sp, Ep, column, seg, st, row, alfa, emin, emax, smax, smin);
    ep = e;
    return rc;
  }
};

// Column of a law: count, E0, switch, points (stress, strain) from row 9.
std::vector<double> column(double E0, int sw, const std::vector<std::pair<double, double>>& pts, int rows = 0) {
  std::vector<double> c(static_cast<std::size_t>(std::max<int>(rows, 8 + 2 * static_cast<int>(pts.size()))), 0.0);
  c[0] = static_cast<double>(pts.size());
  c[1] = E0;
  c[2] = sw;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    c[8 + 2 * i] = pts[i].first;
    c[9 + 2 * i] = pts[i].second;
  }
  return c;
}

// The curve of the law's description: (-2, -0.002), (0, 0), (0.2, 0.0001),
// (0, 0.001); E0 2000, alfa 0.01 (floor modulus 20).
const std::vector<std::pair<double, double>> kCurve = {{-2, -0.002}, {0, 0}, {0.2, 0.0001}, {0, 0.001}};

class MasonryLaw : public soltest::ProtocolFixture, public ::testing::Test {};

TEST_F(MasonryLaw, OneWayEnvelopeAndSecant) {
  struct Case {
    int sw;
    double e, s, Et;
  };
  const double falling = (0 - 0.2) / (0.001 - 0.0001);
  const Case cases[] = {
      {0, -0.003, 0.0, 20.0},  {0, -0.001, -1.0, 1000.0}, {0, 0.0005, 0.2 + falling * 0.0004, 20.0},
      {0, 0.002, 0.0, 20.0},   {1, -0.001, -1.0, 1000.0}, {1, 0.0005, 0.2 + falling * 0.0004, (0.2 + falling * 0.0004) / 0.0005},
      {-1, -0.001, -1.0, 1000.0}, {-1, 0.0005, 0.2 + falling * 0.0004, (0.2 + falling * 0.0004) / 0.0005},
  };
  for (const Case& c : cases) {
    const auto col = column(2000, c.sw, kCurve);
    Law9 l;
    ASSERT_EQ(l.at(c.e, col.data(), 0.01), 0);
    EXPECT_TRUE(near(l.s, c.s)) << c.sw << " " << c.e << " " << l.s;
    EXPECT_TRUE(near(l.Et, c.Et)) << c.sw << " " << c.e << " " << l.Et;
    EXPECT_EQ(l.st, 0);
  }
  EXPECT_NEAR(0.2 + falling * 0.0004, 0.1111, 1e-4);
}

// Cyclic law: the first loading sets the reversal points from the points
// beside the one at strain 0; unloading from tension runs on E0 reduced by
// the strain already reached, or towards the compressive neighbour once
// the elastic line falls below 0.
TEST_F(MasonryLaw, CyclicReversalPoints) {
  const auto col = column(2000, 3, kCurve);
  const double s0 = 0.2 + (0 - 0.2) / (0.001 - 0.0001) * 0.0004;
  for (double next : {0.00045, 0.0003}) {
    Law9 l;
    ASSERT_EQ(l.at(0.0005, col.data(), 0.01), 0);
    EXPECT_EQ(l.st, 1);
    EXPECT_EQ(l.emin, -0.002);
    EXPECT_EQ(l.smin, -2.0);
    EXPECT_EQ(l.emax, 0.0005);
    EXPECT_TRUE(near(l.smax, s0));
    EXPECT_TRUE(near(l.Et, -0.2 / 0.0009));  // steeper than -20: kept
    ASSERT_EQ(l.at(next, col.data(), 0.01), 0);
    EXPECT_EQ(l.st, 2);
    EXPECT_LT(l.seg, 0);
    if (next == 0.00045) {
      const double Et = 2000 * std::pow(4.5, -0.6);
      EXPECT_TRUE(near(l.Et, Et));
      EXPECT_TRUE(near(l.s, s0 - Et * 0.00005));
      EXPECT_NEAR(Et, 811.2, 0.05);
      EXPECT_NEAR(l.s, 0.0706, 1e-4);
    } else {
      const double Et = (-2 - s0) / (-0.002 - 0.0005);
      EXPECT_TRUE(near(l.Et, Et));
      EXPECT_TRUE(near(l.s, s0 - Et * 0.0002));
      EXPECT_NEAR(Et, 844.4, 0.05);
      EXPECT_NEAR(l.s, -0.0578, 1e-4);
    }
  }
  // reloading from 0.0003 back towards emax on the line to (emax, smax)
  Law9 l;
  for (double e : {0.0005, 0.0003}) ASSERT_EQ(l.at(e, col.data(), 0.01), 0);
  const double sp = l.s;
  ASSERT_EQ(l.at(0.0004, col.data(), 0.01), 0);
  EXPECT_EQ(l.st, 3);
  EXPECT_TRUE(near(l.Et, (s0 - sp) / (0.0005 - 0.0003)));
  // beyond emax back on the envelope, loading again
  ASSERT_EQ(l.at(0.0008, col.data(), 0.01), 0);
  EXPECT_EQ(l.st, 1);
  EXPECT_GT(l.seg, 0);
  EXPECT_TRUE(near(l.s, 0.2 - 0.2 / 0.0009 * 0.0007));
}

TEST_F(MasonryLaw, AHundredPointsFail) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 100; ++i) pts.push_back({i, i * 1e-4});
  const auto col = column(2000, 0, pts);
  Law9 l;
  EXPECT_EQ(l.at(0.001, col.data(), 0.01), 1);
  const auto p = protocol();
  EXPECT_TRUE(has_line(p, " n_points > 100"));
  EXPECT_TRUE(has_line(p, " <MEMBRANE> MULTIZYK"));
}

// The orthotropic matrix of TRELAST is the axis matrix [[E1, Q12, 0],
// [Q12, E2, 0], [0, 0, G]] seen from the element axes: T^T D T with T
// taking element strains (engineering shear) into the axes.
TEST_F(MasonryLaw, OrthotropicRotation) {
  const double E1 = 1200, E2 = 500, G = 180, Q = 90;
  for (double deg : {0.0, 30.0, -65.0}) {
    const double th = deg * kPi / 180, c = std::cos(th), s = std::sin(th);
    const double T[3][3] = {{c * c, s * s, s * c}, {s * s, c * c, -s * c}, {-2 * s * c, 2 * s * c, c * c - s * s}};
    const double A[3][3] = {{E1, Q, 0}, {Q, E2, 0}, {0, 0, G}};
    double D[9] = {};
    ASSERT_EQ(TRELAST(D, E1, E2, G, Q, th, 3), 0);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        double v = 0;
        for (int k = 0; k < 3; ++k)
          for (int l = 0; l < 3; ++l) v += T[k][i] * A[k][l] * T[l][j];
        EXPECT_NEAR(D[i + 3 * j], v, 1e-9 * E1) << deg << " " << i << j;
      }
  }
}

// Joint slip: sn = -1, mu 0.5, c 0.2 gives the limit 0.7; a shear beyond
// it drops to friction, 0.5 with the sign of the shear strain.
TEST_F(MasonryLaw, CoulombSlip) {
  struct Case {
    double tau, sn, gamma;
    std::int32_t state;
    double tau_after;
    std::int32_t state_after, code_after;
  };
  const Case cases[] = {
      {0.8, -1, 1e-3, 0, 0.5, 3, 41},   {-0.8, -1, -1e-3, 0, -0.5, 3, 41}, {0.6, -1, 1e-3, 0, 0.6, 0, 0},
      {0.8, 1, 1e-3, 0, 0.8, 0, 0},     {0.6, -1, 1e-3, 3, 0.5, 3, 41},   // cohesion lost after slipping
      {0.4, -1, 1e-3, 3, 0.4, -3, -41},
  };
  for (const Case& c : cases) {
    double eps[4] = {0, 0, c.gamma, 0};
    double tau = c.tau, G = 100;
    std::int32_t state = c.state, code = 0;
    ASSERT_EQ(COULOMB1(eps, tau, c.sn, 0, 0, 0, G, 0, 0.2, 0.5, state, 0, 0.0, code), 0);
    EXPECT_EQ(tau, c.tau_after) << c.tau << " " << c.state;
    EXPECT_EQ(state, c.state_after) << c.tau << " " << c.state;
    EXPECT_EQ(code, c.code_after) << c.tau << " " << c.state;
    if (c.code_after == 41) {
      EXPECT_EQ(G, 0.5 / 1e-3);
    }
  }
  // a slip at zero shear strain keeps the shear modulus finite
  double eps[4] = {};
  double tau = 0.8, G = 100;
  std::int32_t state = 0, code = 0;
  ASSERT_EQ(COULOMB1(eps, tau, -1, 0, 0, 0, G, 0, 0.2, 0.5, state, 0, 0.0, code), 0);
  EXPECT_EQ(code, 41);
  EXPECT_EQ(G, 100.0);
}

// The kernels of the theory of Ganz: the fracture kernel reports the zone
// of the stress state and sets no code; its crack kernel knows the unit
// failure (30) and the joint case 42, which the kernel of Mann treats as
// a principal check.
class GanzKernels : public soltest::ProtocolFixture, public ::testing::Test {
 protected:
  void SetUp() override {
    strain2 = strain2_t{};
    const double v[11] = {10.0, 8.0, 0.6, 0.3, 0.1, 2.0, 1e-3, 0.1, 1.0, 0.5, 1.0};
    for (int k = 0; k < 11; ++k) rec[9 + k] = v[k];
  }
  double rec[22] = {};
  double W[9] = {};
};

TEST_F(GanzKernels, FractureKernelReportsItsZone) {
  int code = 0, state = 0;
  double sy = 0.73, sx = 0, t = 0;
  ASSERT_EQ(BRUCH16(rec, W, code, 0, state, sy, sx, t, 0.0), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(state, 0);
  for (double w : W) EXPECT_EQ(w, 1.0);
  // F3 = -1.57 x^2 - 19.4 x + 1 < 0 at x = 0.1: zone 3, to the protocol
  EXPECT_TRUE(has_line(protocol(), " zone 3 0.73"));
  // a carried crushing (20) is kept, the shear capped by friction
  code = 20;
  state = 1;
  sy = -1;
  t = 2;
  strain2.eps[2] = 1e-3;
  ASSERT_EQ(BRUCH16(rec, W, code, 20, state, sy, sx, t, 0.0), 0);
  EXPECT_EQ(code, 20);
  EXPECT_EQ(state, 1);
  EXPECT_NEAR(t, 0.6, 1e-15);
}

TEST_F(GanzKernels, CrackKernelUnitFailureAndJointCase) {
  // 30: fn - fp = 2; the direction along the joints released
  int mode = 30, state = 0;
  double sy = -3, sx = 1, t = 0.5;
  ASSERT_EQ(CRACK16(rec, W, mode, state, sy, sx, t), 0);
  EXPECT_EQ(mode, 30);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(sx, 0.0);
  EXPECT_NEAR(t, 0.05, 1e-15);
  EXPECT_NEAR(W[0], 0.2, 1e-15);
  EXPECT_EQ(W[4], 1e-3);
  EXPECT_EQ(W[8], 1.0);
  // ... and with sy + (fn - fp) > 0 crushed (mode 20)
  mode = 30;
  sy = -1;
  sx = 1;
  t = 0.5;
  ASSERT_EQ(CRACK16(rec, W, mode, state, sy, sx, t), 0);
  EXPECT_EQ(mode, 20);
  EXPECT_EQ(sy, 0.0);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(W[0], 1e-3);
  EXPECT_EQ(W[8], 1e-3);
  // 42 with a tensile strength: as 90 (shear of a joint in tension 0)
  mode = 42;
  state = 0;
  sy = 0.2;
  t = 0.5;
  ASSERT_EQ(CRACK16(rec, W, mode, state, sy, sx, t), 0);
  EXPECT_EQ(mode, 90);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(W[8], 0.1);
  EXPECT_EQ(W[3], 1.0);
  // 42 without: the joint slides
  rec[13] = 0.0;
  mode = 42;
  ASSERT_EQ(CRACK16(rec, W, mode, state, sy, sx, t), 0);
  EXPECT_EQ(mode, 42);
  EXPECT_EQ(state, 1);
  // the kernel of Mann takes 30 for a principal check: tension released
  mode = 30;
  state = 0;
  sy = 0.5;
  sx = -1;
  t = 0;
  ASSERT_EQ(CRACK16M(rec, W, mode, state, sy, sx, t), 0);
  EXPECT_EQ(mode, 10);
  EXPECT_EQ(state, 1);
  EXPECT_NEAR(sy, 0.0, 1e-12);
}

// Model 9 at one point: n points per direction (the group's word 9).
class Model9Point : public soltest::ProtocolFixture, public ::testing::Test {
 protected:
  void SetUp() override {
    el = el_t{};
    el.npar[4] = 2;
    el.npar[6] = 1;
    el.npar[10] = 1;
    strain2 = strain2_t{};
    strain2.ipoint = 1;
    make(6);
  }
  void make(int n) {
    ld = 2 * n + 8;
    set.assign(static_cast<std::size_t>(6 * n + 24), 0.0);
    el.npar[9] = 6 * n + 24;
  }
  double& C(int c, int r) { return set[static_cast<std::size_t>((c - 1) * ld + r - 1)]; }
  void law(int c, const std::vector<double>& col) {
    for (int r = 1; r <= 3; ++r) C(c, r) = col[static_cast<std::size_t>(r - 1)];
    for (std::size_t i = 8; i < col.size(); ++i) C(c, static_cast<int>(i) + 1) = col[i];
  }
  // Linear law of slope E (two points far out), switch 0.
  void linear(int c, double E) { law(c, column(E, 0, {{-E, -1.0}, {E, 1.0}})); }
  // Axis mode, angle, shear switch, check; alfa 0.01.
  void axes(int mode, double deg, int shear, int check) {
    C(1, 4) = mode;
    C(1, 5) = deg;
    C(1, 6) = shear;
    C(3, 4) = check;
    C(2, 5) = 0.01;
  }
  // History of one point behind word 20: all words 0, the diagonal tangent.
  void lay() {
    int w[16];
    const int count = plmat::history_words(9, 3, w);
    arr[1] = 20;
    for (int k = 2; k <= count + 1; ++k) arr[k] = arr[k - 1] + w[k - 2];
    for (std::int64_t i = 20; i < arr[count + 1]; ++i) a[i] = 0;
    plmat::wr(a, arr[1], C(1, 2));
    plmat::wr(a, arr[1] + 8, C(2, 2));
    plmat::wr(a, arr[1] + 16, 0.25 * (C(1, 2) + C(2, 2)));
  }
  int update(double ex, double ey, double gxy) {
    strain2.eps[0] = ex;
    strain2.eps[1] = ey;
    strain2.eps[2] = gxy;
    return MA2M91(arr, set.data(), 3, a);
  }
  std::int32_t word(int q, int k) const { return a[arr[q] + k]; }
  modeltest::WorkVector wv{800};
  std::int32_t* a = wv.a();
  std::int64_t arr[18] = {};
  std::vector<double> set;
  int ld = 0;
};

// Fixed axes at angle 0: each direction (and the joint shear under its
// own law) follows MULTIZYK driven alone: loading, unloading, reversal into
// compression, reloading.
TEST_F(Model9Point, FixedAxesFollowTheLawsOfTheDirections) {
  law(1, column(2000, 3, kCurve));
  law(2, column(1500, 3, {{-3, -0.002}, {0, 0}, {0.15, 0.0001}, {0, 0.001}}));
  law(3, column(200, 3, {{-0.3, -0.003}, {-0.2, -0.001}, {0, 0}, {0.2, 0.001}, {0.3, 0.003}}));
  axes(2, 0.0, 1, 0);
  lay();
  const std::vector<double> ex = {5e-5, 0.0005, 0.00045, 0.0003, -0.001, -0.0005, 0.0004, 0.0008, -0.0025};
  const std::vector<double> ey = {-1e-4, -0.0008, -0.0012, -0.0004, 0.0002, 0.00005, -0.001, -0.0015, -0.0019};
  const std::vector<double> gxy = {1e-4, 0.0008, 0.0015, 0.0005, -0.0009, -0.002, 0.0, 0.0012, 0.004};
  Law9 ref[3];
  for (std::size_t i = 0; i < ex.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(update(ex[i], ey[i], gxy[i]), 0);
    const double e[3] = {ex[i], ey[i], gxy[i]};
    for (int k = 0; k < 3; ++k) {
      ASSERT_EQ(ref[k].at(e[k], &C(k + 1, 1), 0.01), 0);
      EXPECT_TRUE(near(strain2.sig[k], ref[k].s)) << k << " " << strain2.sig[k] << " " << ref[k].s;
      EXPECT_EQ(word(3, k), ref[k].seg) << k;
      EXPECT_EQ(word(9, k), ref[k].st) << k;
    }
    double p1, p2, ang;
    const double s[3] = {ref[0].s, ref[1].s, ref[2].s};
    MAXMIN(s, p1, p2, ang);
    EXPECT_TRUE(near(strain2.s1, p1));
    EXPECT_TRUE(near(strain2.angle, ang));
  }
}

// Fixed axes at 30 degrees with linear laws: the element stresses are the
// rotated orthotropic matrix times the element strains (engineering shear),
// the shear turned as its tensor half and the stresses handed back in
// element axes.
TEST_F(Model9Point, FixedAxesAtAnAngleGiveTheRotatedMaterial) {
  linear(1, 1000);
  linear(2, 400);
  linear(3, 150);
  for (int shear : {1, 0}) {
    axes(2, 30.0, shear, 0);
    lay();
    const double G = shear == 1 ? 150.0 : 0.25 * (1000 + 400);
    double D[9] = {};
    TRELAST(D, 1000, 400, G, 0, 30 * 3.141592654 / 180, 3);
    const double e[3] = {3e-4, -2e-4, 5e-4};
    ASSERT_EQ(update(e[0], e[1], e[2]), 0);
    for (int i = 0; i < 3; ++i) {
      double s = 0;
      for (int j = 0; j < 3; ++j) s += D[i + 3 * j] * e[j];
      EXPECT_NEAR(strain2.sig[i], s, 1e-12) << shear << " " << i;
    }
  }
}

// Principal axes with equal linear laws: an isotropic material with
// G = E / 2 (nu 0); the axes' angle in radians in array 2.
TEST_F(Model9Point, PrincipalAxesTurnWithTheStrains) {
  linear(1, 1000);
  linear(2, 1000);
  axes(1, 0.0, 0, 0);
  lay();
  ASSERT_EQ(update(2e-4, -1e-4, 3e-4), 0);
  // (the angle goes through degrees with the solver's 10-digit constants)
  EXPECT_NEAR(strain2.sig[0], 0.2, 1e-10);
  EXPECT_NEAR(strain2.sig[1], -0.1, 1e-10);
  EXPECT_NEAR(strain2.sig[2], 0.15, 1e-10);
  EXPECT_EQ(strain2.eps[2], 1.5e-4);  // halved in place
  const double theta = 0.5 * std::atan2(1.5e-4, 1.5e-4);
  EXPECT_NEAR(plmat::rd(a, arr[2]), theta, 1e-9);
  ASSERT_EQ(MA2M92(arr[1], 3, a), 0);
  EXPECT_NEAR(strain2.D[0], 1000, 1e-9);
  EXPECT_NEAR(strain2.D[5], 1000, 1e-9);
  EXPECT_NEAR(strain2.D[10], 500, 1e-9);
  EXPECT_NEAR(strain2.D[4], 0, 1e-9);
  EXPECT_NEAR(strain2.D[8], 0, 1e-9);
}

// An axisymmetric group: the hoop direction keeps the set-up stiffness E1,
// its stress follows it; the plane terms as in a plane group.
TEST_F(Model9Point, AxisymmetricHoopFollowsTheSetUpStiffness) {
  el.npar[4] = 0;
  linear(1, 1000);
  linear(2, 400);
  linear(3, 150);
  axes(2, 0.0, 1, 0);
  int w[16];
  const int count = plmat::history_words(9, 4, w);
  arr[1] = 20;
  for (int k = 2; k <= count + 1; ++k) arr[k] = arr[k - 1] + w[k - 2];
  for (std::int64_t i = 20; i < arr[count + 1]; ++i) a[i] = 0;
  plmat::wr(a, arr[1], 1000);
  plmat::wr(a, arr[1] + 10, 400);
  plmat::wr(a, arr[1] + 20, 350);
  plmat::wr(a, arr[1] + 30, 1000);
  strain2.sig[3] = 99;
  strain2.eps[0] = 1e-4;
  strain2.eps[1] = -2e-4;
  strain2.eps[2] = 3e-4;
  strain2.eps[3] = 5e-5;
  ASSERT_EQ(MA2M91(arr, set.data(), 4, a), 0);
  EXPECT_NEAR(strain2.sig[0], 0.1, 1e-12);
  EXPECT_NEAR(strain2.sig[1], -0.08, 1e-12);
  EXPECT_NEAR(strain2.sig[2], 0.045, 1e-12);
  EXPECT_NEAR(strain2.sig[3], 0.05, 1e-12);
  ASSERT_EQ(MA2M92(arr[1], 4, a), 0);
  EXPECT_EQ(strain2.D[15], 1000.0);
  EXPECT_EQ(strain2.D[10], 350.0);
}

// Slip of the bed joint under the precompression sy = -1 and a growing
// shear: model 9 with the kernel of Mann (code 41 at ((c - mu sy) + mu 2h/l
// c k) / (mu 2h/l + 1)) and with the Coulomb check (c - mu sy), model 16
// with the kernel of Mann; 1 % below the criterion nothing happens.
TEST_F(Model9Point, BedJointSlipsAtItsCriterion) {
  const double mu = 0.6, c = 0.3, hl = 0.5, k = 1.0;
  const double mann = ((c + mu) + mu * hl * c * k) / (mu * hl + 1);
  struct Case {
    int model, check;
    double limit;
  };
  for (const Case& t : {Case{9, 2, mann}, Case{9, 3, c + mu}, Case{16, 2, mann}}) {
    for (double f : {0.99, 1.01}) {
      SCOPED_TRACE(::testing::Message() << t.model << " check " << t.check << " at " << f);
      std::int32_t code = 0, flag = 0;
      double tau = 0;
      if (t.model == 9) {
        linear(1, 1000);
        linear(2, 500);
        linear(3, 200);
        axes(2, 0.0, 1, t.check);
        C(1, 7) = 2.0;  // ft
        C(1, 8) = -8.0;
        C(2, 6) = 0.1;
        C(2, 7) = 0.1;  // t
        C(2, 8) = -10.0;
        C(3, 5) = mu;
        C(3, 6) = c;
        C(3, 7) = k;
        C(3, 8) = hl;
        lay();
        ASSERT_EQ(update(0, -1.0 / 500, f * t.limit / 200), 0);
        code = word(6, 0);
        flag = word(4, 2);
        tau = strain2.sig[2];
      } else {
        const double m16[22] = {500, 1000, 0, 1, 1, 1, 1, 1, 1, 10, 8, mu, c, 0.1, 2.0, 1e-3, 0.1, k, hl, 2, 1, 200};
        double D[9] = {1000, 0, 0, 0, 500, 0, 0, 0, 200};
        double gprev = 0;
        strain2.eps[0] = 0;
        strain2.eps[1] = -1.0 / 500;
        strain2.eps[2] = f * t.limit / 200;
        ASSERT_EQ(MP16(D, m16, code, flag, gprev), 0);
        tau = strain2.sig[2];
      }
      EXPECT_NEAR(strain2.sig[1], -1.0, 1e-12);
      EXPECT_EQ(code, f > 1 ? 41 : 0);
      EXPECT_EQ(flag, f > 1 ? (t.check == 3 ? 3 : 1) : 0);
      // the Coulomb check drops the shear to friction at once
      EXPECT_NEAR(tau, t.check == 3 && f > 1 ? mu : f * t.limit, 1e-12);
    }
  }
}

// Check type 2 on a crushed point (code 20): stresses 0, the tangent's
// normal and shear terms scaled by alfa, the couplings kept.
TEST_F(Model9Point, CrushedPointScalesTheStoredTangent) {
  linear(1, 1000);
  linear(2, 500);
  linear(3, 200);
  axes(2, 0.0, 1, 2);
  C(2, 5) = 0.01;
  C(2, 8) = -10;
  C(1, 8) = -8;
  C(1, 7) = 2;
  C(3, 8) = 0.5;
  lay();
  plmat::wr(a, arr[1] + 2, 77.0);  // D(2,1)
  a[arr[6]] = 20;
  a[arr[4] + 2] = 1;
  ASSERT_EQ(update(1e-3, -1e-3, 1e-3), 0);
  for (double s : strain2.sig) EXPECT_EQ(s, 0.0);
  ASSERT_EQ(MA2M92(arr[1], 3, a), 0);
  EXPECT_NEAR(strain2.D[0], 10.0, 1e-12);
  EXPECT_NEAR(strain2.D[5], 5.0, 1e-12);
  EXPECT_NEAR(strain2.D[10], 3.75, 1e-12);
  EXPECT_EQ(strain2.D[1], 0.0);  // the coupling 77 times W(1,2) = 0
}

// Model 16: the power law solved for the stresses, the pass limit, the
// tangent against the secant at zero stress.
class Model16 : public soltest::ProtocolFixture, public ::testing::Test {
 protected:
  void SetUp() override { strain2 = strain2_t{}; }
  // En, Ep, nu, b_n, b_p, b_np, n_n, n_p, n_np, strengths, theory 0, rule
  double m[22] = {5000, 8000, 0.2, 3.0, 4.0, 0.5, 2.0, 1.5, 2.5, 10, 8, 0.6, 0.3, 0.1, 2.0, 1e-3, 0.1, 1, 0.5,
                  0, 2, 0};
  double law_n(double Sn, double Sp) const {
    return Sn / m[0] + 0.001 * (Sn < 0 ? -1 : 1) * std::pow(std::fabs(Sn) / m[3], m[6]) - m[2] * Sp / m[1];
  }
  double law_p(double Sn, double Sp) const {
    return Sp / m[1] + 0.001 * (Sp < 0 ? -1 : 1) * std::pow(std::fabs(Sp) / m[4], m[7]) - m[2] * Sn / m[0];
  }
};

TEST_F(Model16, PowerLawSolvedForTheStresses) {
  double sn = 1, sp = 1, t = 1, nu = 0;
  ASSERT_EQ(ITER16(m, 0, 0, 0, sn, sp, t, nu), 0);
  EXPECT_EQ(sn, 0.0);
  EXPECT_EQ(sp, 0.0);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(nu, 0.2);
  const double G = (0.5 * 5000 + 0.5 * 8000) / (2 * 1.2);
  for (auto e : {std::array<double, 3>{-0.002, 0.0005, 0.001}, std::array<double, 3>{0.0003, -0.0015, -0.0004}}) {
    ASSERT_EQ(ITER16(m, e[0], e[1], e[2], sn, sp, t, nu), 0);
    // within the iteration's tolerance (residual or stress increment)
    EXPECT_NEAR(law_n(sn, sp), e[0], 1e-3 * std::fabs(e[0]));
    EXPECT_NEAR(law_p(sn, sp), e[1], 1e-3 * std::fabs(e[1]));
    const double g = t / G + 0.001 * (t < 0 ? -1 : 1) * std::pow(std::fabs(t) / m[5], m[8]);
    EXPECT_NEAR(g, e[2], 1e-2 * std::fabs(e[2]));
  }
  EXPECT_TRUE(protocol().empty());
}

// A pair that never converges (the iteration modulus twice the secant: the
// stress swings between 0 and one value): after the pass limit the
// diagnostic lines and the stress sum reached, never the last increment.
TEST_F(Model16, PassLimitReturnsTheSums) {
  const double E = 1000, e = 0.03;
  m[0] = m[1] = E;
  m[2] = 0;
  m[6] = 1;
  m[3] = 0.001 * E / 599;  // compliance 600 / E
  double sn = 0, sp = 0, t = 0, nu = 0;
  ASSERT_EQ(ITER16(m, e, 0, 0, sn, sp, t, nu), 0);
  const double swing = e * E / 300;
  EXPECT_TRUE(std::fabs(sn) < 1e-9 * swing || std::fabs(sn - swing) < 1e-9 * swing) << sn;
  const auto p = protocol();
  EXPECT_TRUE(has_line(p, " sig_n1"));
  EXPECT_TRUE(has_line(p, " k       50001"));
}

TEST_F(Model16, TangentAtZeroStressIsTheSecantAndFactorsApply) {
  double F[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  double Ds[9], Dt[9];
  ASSERT_EQ(ELA(Ds, m, F), 0);
  ASSERT_EQ(ELPLA(Dt, m, 0, 0, 0, F), 0);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(Dt[i], Ds[i], 1e-5 * Ds[0]) << i;
  const double f = 1 / (1 - 0.04), G = 6500 / 2.4;
  EXPECT_NEAR(Ds[0], 8000 * f, 1e-9);
  EXPECT_NEAR(Ds[4], 5000 * f, 1e-9);
  EXPECT_NEAR(Ds[1], 6500 * f * 0.2, 1e-9);
  EXPECT_NEAR(Ds[8], G, 1e-9);
  // shear on its power law: the inverse of the law's slope
  const double tau = 0.7;
  ASSERT_EQ(ELPLA(Dt, m, 0, 0, tau, F), 0);
  const double slope = 1 / G + 0.001 * m[8] / m[5] * std::pow(tau / m[5], m[8] - 1);
  EXPECT_NEAR(Dt[8], 1 / slope, 1e-9 * G);
  // factors in the order n, p, shear: F(n,n) on the element's y
  F[0] = 0.5;
  F[8] = 0.25;
  ASSERT_EQ(ELA(Ds, m, F), 0);
  EXPECT_NEAR(Ds[4], 0.5 * 5000 * f, 1e-9);
  EXPECT_NEAR(Ds[8], 0.25 * G, 1e-9);
}

// The secant rule from the stored stiffness (the initial one multiplied by
// 1 / (1 - nu^2) once more); a tension crack normal to the joints under
// the theory of Mann holds sy at t from the next update on, with its
// stiffness lowered by alfa.
TEST_F(Model16, SecantRuleAndTensionCrack) {
  m[19] = 2;
  m[20] = 1;
  const double f = 1 / (1 - 0.04), Em = 6500;
  double D[9] = {8000 * f, Em * f * 0.2, 0, Em * f * 0.2, 5000 * f, 0, 0, 0, Em / 2.4};
  std::int32_t code = 0, flag = 0;
  double gprev = 0;
  strain2.eps[0] = 1e-5;
  strain2.eps[1] = -2e-5;
  strain2.eps[2] = 0;
  ASSERT_EQ(MP16(D, m, code, flag, gprev), 0);
  EXPECT_NEAR(strain2.sig[1], f * f * (5000 * -2e-5 + 0.2 * 8000 * 1e-5), 1e-12);
  EXPECT_NEAR(strain2.sig[0], f * f * (8000 * 1e-5 + 0.2 * 5000 * -2e-5), 1e-12);
  EXPECT_EQ(code, 0);
  // tension normal to the joints beyond t = 0.1, compression along them
  strain2.eps[0] = -2e-5;
  strain2.eps[1] = 1e-4;
  ASSERT_EQ(MP16(D, m, code, flag, gprev), 0);
  EXPECT_EQ(code, 91);
  EXPECT_EQ(flag, 1);
  // cracked: no lateral coupling in the stresses; sy held at t plus the
  // friction of the compression along the joints, its stiffness times alfa
  ASSERT_EQ(MP16(D, m, code, flag, gprev), 0);
  EXPECT_EQ(flag, 1);
  const double sp = -f * f * 8000 * 2e-5;
  EXPECT_NEAR(strain2.sig[0], sp, 1e-12);
  EXPECT_NEAR(strain2.sig[1], 0.1 + 0.6 * std::fabs(sp), 1e-12);
  EXPECT_NEAR(D[4], 1e-3 * 5000 * f, 1e-9);
  EXPECT_NEAR(D[8], 0.1 * Em / 2.4, 1e-9);
  EXPECT_EQ(D[1], 0.0);
  EXPECT_NEAR(D[0], 8000 * f, 1e-9);
}

}  // namespace
