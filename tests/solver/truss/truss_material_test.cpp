// Truss material models: the multilinear law and the infill strut law on
// their own, and the models 2 to 5 through their set-up and point drivers
// (history laid out behind a group, initial state in the history store,
// update and stored tangent of each point, listing lines).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../history_fixture.h"
#include "solver/Modelle/uniaxial.h"
#include "solver/libs/history.h"
#include "solver/membrane/plmat.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/truss/truss.h"

namespace {

// Multilinear table: n, E, secant flag, points (stress, strain).
std::vector<double> table(double E, int secant, std::vector<std::pair<double, double>> pts) {
  std::vector<double> t = {static_cast<double>(pts.size()), E, static_cast<double>(secant)};
  for (auto [s, e] : pts) {
    t.push_back(s);
    t.push_back(e);
  }
  return t;
}

class TrussLaw : public soltest::ProtocolFixture, public ::testing::Test {};

TEST_F(TrussLaw, MultilinearCurve) {
  // E 1000 (lower bound 10), slopes 1000 and 100
  const auto t = table(1000, 0, {{0, 0}, {10, 0.01}, {12, 0.03}});
  struct Case {
    double eps, sig, Et;
    int segment;
  } cases[] = {
      {-0.001, 0, 10, 0},     // below the first point
      {0.0, 0, 1000, 1},      // on a point: the segment from it
      {0.005, 5, 1000, 1},
      {0.01, 10, 100, 2},
      {0.02, 11, 100, 2},
      {0.03, 12, 100, 3},     // on the last point: the last segment goes on
      {0.05, 14, 100, 3},     // beyond it likewise
  };
  for (const auto& c : cases) {
    double sig = -1, Et = -1;
    int seg = -1;
    ASSERT_EQ(MULTILIN(c.eps, sig, Et, t.data(), seg, 4), 0);
    EXPECT_NEAR(sig, c.sig, 1e-12) << c.eps;
    EXPECT_NEAR(Et, c.Et, 1e-9) << c.eps;
    EXPECT_EQ(seg, c.segment) << c.eps;
  }
  // secant flag 1: sigma / eps (E itself at eps 0)
  auto ts = t;
  ts[2] = 1;
  double sig = 0, Et = 0;
  int seg = 0;
  ASSERT_EQ(MULTILIN(0.02, sig, Et, ts.data(), seg, 4), 0);
  EXPECT_NEAR(Et, 11 / 0.02, 1e-9);
  ASSERT_EQ(MULTILIN(0.0, sig, Et, ts.data(), seg, 4), 0);
  EXPECT_EQ(Et, 1000);
  // a flat segment (slope 5 below 10): tangent raised to 10, or with flag -1
  // the secant
  const auto flat = table(1000, 0, {{0, 0}, {10, 0.01}, {10.05, 0.02}});
  ASSERT_EQ(MULTILIN(0.015, sig, Et, flat.data(), seg, 4), 0);
  EXPECT_NEAR(sig, 10.025, 1e-12);
  EXPECT_NEAR(Et, 10, 1e-12);
  auto fm = flat;
  fm[2] = -1;
  ASSERT_EQ(MULTILIN(0.015, sig, Et, fm.data(), seg, 4), 0);
  EXPECT_NEAR(Et, 10.025 / 0.015, 1e-9);
  // a softening segment keeps its negative slope
  const auto soft = table(1000, 0, {{0, 0}, {10, 0.01}, {5, 0.02}});
  ASSERT_EQ(MULTILIN(0.015, sig, Et, soft.data(), seg, 4), 0);
  EXPECT_NEAR(Et, -500, 1e-9);
  EXPECT_NEAR(sig, 7.5, 1e-12);
  // a vertical last segment: 1e15
  const auto vert = table(1000, 0, {{0, 0}, {10, 0.01}, {20, 0.01}});
  ASSERT_EQ(MULTILIN(0.01, sig, Et, vert.data(), seg, 4), 0);
  EXPECT_EQ(Et, 1e15);
  EXPECT_NEAR(sig, 10, 1e-12);
  // a single point: flat beyond it
  const auto one = table(1000, 0, {{5, 0.0}});
  ASSERT_EQ(MULTILIN(0.2, sig, Et, one.data(), seg, 4), 0);
  EXPECT_EQ(sig, 5);
  EXPECT_EQ(Et, 10);
  // 50 points are refused
  std::vector<std::pair<double, double>> many;
  for (int k = 0; k < 50; ++k) many.push_back({k, 0.001 * k});
  const auto big = table(1000, 0, many);
  EXPECT_EQ(MULTILIN(0.01, sig, Et, big.data(), seg, 4), 1);
  const auto p = protocol();
  ASSERT_GE(p.size(), 2u);
  EXPECT_EQ(p[p.size() - 2], " n_points > 50");
  EXPECT_EQ(p.back(), " <TRUSS> MULTULIN");
}

TEST_F(TrussLaw, InfillStrutPath) {
  const double set[5] = {1000, -2, 0, 0, 50};  // e0, fc, -, -, gamma
  double ep = 0, sp = 0, em = 0, sm = 0, sig = 0, Et = 0;
  std::int32_t state = 1;
  auto at = [&](double eps) { ASSERT_EQ(INFHYST(Et, eps, sig, ep, sp, em, sm, state, set), 0); };
  // elastic compression
  at(-0.001);
  EXPECT_EQ(state, 1);
  EXPECT_NEAR(sig, -1.0, 1e-14);
  EXPECT_EQ(Et, 1000);
  // past the strength: the envelope fc exp(gamma eps) with its secant
  at(-0.003);
  const double s3 = -2 * std::exp(-0.15);
  EXPECT_EQ(state, 2);
  EXPECT_NEAR(sig, s3, 1e-14);
  EXPECT_NEAR(Et, s3 / -0.003, 1e-10);
  EXPECT_NEAR(em, 0.003, 1e-16);
  EXPECT_NEAR(sm, s3, 1e-14);
  // unloading with E exp(-gamma eps_m)
  const double Eu = 1000 * std::exp(-50 * 0.003);
  at(-0.0025);
  EXPECT_EQ(state, 3);
  EXPECT_NEAR(Et, Eu, 1e-10);
  EXPECT_NEAR(sig, s3 + Eu * 0.0005, 1e-13);
  // beyond the zero crossing (s3 + Eu (eps + 0.003) = 0) the gap: no stress
  const double e0 = -0.003 - s3 / Eu;
  at(0.5 * e0);
  EXPECT_EQ(state, 4);
  EXPECT_EQ(sig, 0.0);
  EXPECT_EQ(Et, 0.001);
  // reloading: the secant through the origin
  at(-0.002);
  EXPECT_EQ(state, 6);
  EXPECT_NEAR(Et, -s3 / 0.003, 1e-10);
  EXPECT_NEAR(sig, s3 / 0.003 * 0.002, 1e-13);
  // past eps_m: back on the envelope
  at(-0.0035);
  EXPECT_EQ(state, 2);
  EXPECT_NEAR(sig, -2 * std::exp(-0.175), 1e-14);
  EXPECT_NEAR(em, 0.0035, 1e-16);
  const double s35 = sig;
  // a tensile excursion beyond eps_m: no stress, eps_m raised, so the
  // reload secant is lower
  at(0.005);
  EXPECT_EQ(state, 5);
  EXPECT_EQ(sig, 0.0);
  EXPECT_NEAR(em, 0.005, 1e-16);
  at(-0.001);
  EXPECT_EQ(state, 6);
  EXPECT_NEAR(Et, -s35 / 0.005, 1e-10);
  EXPECT_NEAR(sig, s35 / 0.005 * 0.001, 1e-13);
  // a fresh point at zero strain: the strut is inactive
  ep = sp = em = sm = 0;
  state = 1;
  at(0.0);
  EXPECT_EQ(state, 5);
  EXPECT_EQ(sig, 0.0);
  EXPECT_EQ(Et, 0.001);
}

// A truss group of one element in a work vector: the sets at word 2, the
// history behind word 1000, the history store in the work vector.
class TrussModel : public soltest::GroupWorkFixture, public ::testing::Test {
 protected:
  void SetUp() override {
    start();
    dim.nfree = 0;
    strain4 = strain4_t{};
    strain4.imat = 1;
  }
  // Set up the points of the element with material `model` and the set.
  void group(int model, int points, const std::vector<double>& set) {
    el.npar[3] = 1;
    el.npar[6] = points;
    el.npar[7] = model;
    el.npar[9] = static_cast<int>(set.size());
    for (std::size_t c = 0; c < set.size(); ++c) plmat::wr(a.data(), 2 + 2 * static_cast<std::int64_t>(c), set[c]);
    plmat::mode() = 1;
    ASSERT_EQ(INITW4(a.data(), model), 0);
  }
  // Update point p at eps (frame mode 3); the listing line when `list`.
  void update(int p, double eps, bool list = false) {
    plmat::mode() = 3;
    strain4.ipoint = p;
    strain4.eps = eps;
    strain4.iprint = list ? 1 : 0;
    el.npar[11] = list ? 1 : 0;
    ASSERT_EQ(INITW4(a.data(), el.npar[7]), 0);
    ASSERT_EQ(STST4(a.data(), el.npar[7]), 0);
  }
  double stored_tangent(int p) {
    plmat::mode() = 2;
    strain4.ipoint = p;
    strain4.E = -1;
    EXPECT_EQ(STST4(a.data(), el.npar[7]), 0);
    return strain4.E;
  }
};

TEST_F(TrussModel, ConcreteFollowsLawOneAndReportsItsCrack) {
  // ft, eps_t, sr, E0, betaw, strain at betaw, g
  const std::vector<double> set = {3.0, 0.002, 0.5, 30000, -30, -0.002, 0.5};
  group(3, 2, set);
  // initial state: the tangent E0 at both points, in the history store too
  EXPECT_EQ(stored_tangent(1), 30000);
  EXPECT_EQ(stored_tangent(2), 30000);
  EXPECT_EQ(plmat::block_length(), 2 * 12 * 2);
  const std::int64_t first = nlstore::copy1_start();
  EXPECT_EQ(plmat::rd(a.data(), first), 30000.0);
  EXPECT_EQ(a[static_cast<std::size_t>(plmat::word(11))], 100);
  // point 1 along a path, the reference law alone beside it
  double h[8] = {};
  std::int32_t state = 100, crack = 0;
  double sig = 0, Et = 30000;
  for (double eps : {5e-5, 2e-4, 1e-3, 4e-4, -2e-4, -0.0015, 3e-4}) {
    double d = eps - h[1];
    ASSERT_EQ(BETM1(Et, sig, eps, d, h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], set[1], set[0], set[2], set[3],
                    set[4], set[5], set[6], state, crack),
              0);
    update(1, eps, true);
    EXPECT_NEAR(strain4.sig, sig, 1e-10 * (std::fabs(sig) + 1)) << eps;
    EXPECT_NEAR(strain4.E, Et, 1e-10 * std::fabs(Et)) << eps;
    EXPECT_NEAR(stored_tangent(1), Et, 1e-10 * std::fabs(Et)) << eps;
    EXPECT_EQ(a[static_cast<std::size_t>(plmat::word(11))], state) << eps;
  }
  // point 2 untouched
  EXPECT_EQ(stored_tangent(2), 30000);
  const auto l = listing();
  ASSERT_EQ(l.size(), 7u);
  // past ft / E0: cracked, state 101; after closing in compression: closed
  EXPECT_NE(l[1].find("   cracked 101"), std::string::npos) << l[1];
  EXPECT_EQ(l[1].substr(0, 18), std::string(17, ' ') + "1");
  EXPECT_NE(l[0].find(" uncracked 100"), std::string::npos) << l[0];
  bool closed = false;
  for (const auto& s : l) closed = closed || s.find("    closed") != std::string::npos;
  EXPECT_TRUE(closed);
}

TEST_F(TrussModel, MultilinearModelWritesItsSegment) {
  const std::vector<double> set = {3, 200000, 0, 0, 0, 200, 0.001, 300, 0.011};
  group(4, 1, set);
  EXPECT_EQ(stored_tangent(1), 200000);
  update(1, 0.006, true);
  EXPECT_NEAR(strain4.sig, 250, 1e-9);
  EXPECT_NEAR(strain4.E, 10000, 1e-6);
  EXPECT_EQ(a[static_cast<std::size_t>(plmat::word(2))], 2);
  EXPECT_NEAR(stored_tangent(1), 10000, 1e-6);
  update(1, -0.001);
  EXPECT_EQ(strain4.sig, 0.0);
  EXPECT_EQ(strain4.E, 2000);
  const auto l = listing();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0], std::string(17, ' ') + "1     0.2500E+03     0.6000E-02     0.1000E+05");
}

TEST_F(TrussModel, StrutModelKeepsItsHistoryPerPoint) {
  const std::vector<double> set = {1000, -2, 0.1, 3.0, 50};
  group(5, 2, set);
  EXPECT_EQ(stored_tangent(1), 1000);
  update(1, -0.003);
  update(2, -0.001);
  EXPECT_NEAR(stored_tangent(1), -2 * std::exp(-0.15) / -0.003, 1e-10);
  EXPECT_EQ(stored_tangent(2), 1000);
  update(1, -0.0025);
  EXPECT_NEAR(strain4.E, 1000 * std::exp(-0.15), 1e-10);
  EXPECT_EQ(a[static_cast<std::size_t>(plmat::word(6))], 3);
  EXPECT_EQ(a[static_cast<std::size_t>(plmat::word(6)) + 1], 1);
}

TEST_F(TrussModel, SteelFollowsTheCyclicLaw) {
  // Es, ey, b, R0, A1, A2
  const std::vector<double> set = {200000, 0.002, 0.01, 20, 18.5, 0.15};
  group(2, 1, set);
  EXPECT_EQ(stored_tangent(1), 200000);
  double h[8] = {0, 0, 0, 0, 0, 0, 0, 1e-5};
  std::int32_t flag = 1;
  double sig = 0, Et = 200000;
  for (double eps : {0.001, 0.004, 0.001, -0.003, 0.002}) {
    ASSERT_EQ(PINTO(set.data(), sig, eps, Et, h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], flag), 0);
    update(1, eps);
    EXPECT_NEAR(strain4.sig, sig, 1e-9 * (std::fabs(sig) + 1)) << eps;
    EXPECT_NEAR(stored_tangent(1), Et, 1e-9 * Et) << eps;
  }
}

}  // namespace
