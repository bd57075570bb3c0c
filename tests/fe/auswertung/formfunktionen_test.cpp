// Shape functions of every layout (interpolation at the nodes, partition of
// unity at random points), the known closed forms, the line functions,
// principal values and local-to-model points.
#include "fe/auswertung/formfunktionen.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Punkt = std::pair<double, double>;
// Inner nodes of a side divided into three equal parts lie at -t3 and t3.
constexpr double t3 = 1.0 / 3.0;

// The node positions of the fixed layouts, written out from the element
// catalogue: code, nodes.
struct FesteAnordnung {
  std::int64_t code;
  // The order counts: the node at index i belongs to the function FORM8 writes to N[i].
  std::vector<Punkt> knoten;
};

// Counter-clockwise from the corner (1, 1), with two inner nodes on each side.
const std::vector<Punkt> kKubischRand = {{1, 1},   {t3, 1},   {-t3, 1}, {-1, 1},   {-1, t3},  {-1, -t3},
                                         {-1, -1}, {-t3, -1}, {t3, -1}, {1, -1},   {1, -t3},  {1, t3}};
// Thirds along the sides eta = 1 and eta = -1, quarters along xi = 1 and xi = -1, which makes 14
// rim nodes.
const std::vector<Punkt> kRand14 = {{1, 1},   {t3, 1},   {-t3, 1}, {-1, 1}, {-1, 0.5}, {-1, 0},   {-1, -0.5},
                                    {-1, -1}, {-t3, -1}, {t3, -1}, {1, -1}, {1, -0.5}, {1, 0}, {1, 0.5}};

// Appends the inner nodes after the rim, as the functions are numbered: 12 + 4 = 16 nodes for code
// 13, 14 + 6 = 20 for code 14. The first list is taken by value, so the shared rim constants are
// not changed.
std::vector<Punkt> plus(std::vector<Punkt> a, const std::vector<Punkt>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<FesteAnordnung>& feste() {
  // The longest layout, code 17 with 5 x 5 nodes, sets the size 25 of the result arrays below.
  static const std::vector<FesteAnordnung> f = {
      {10, {{1, 1}, {t3, 1}, {-t3, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {-t3, -1}, {t3, -1}, {1, -1}, {1, 0}}},
      {11, kKubischRand},
      {12, kRand14},
      {13, plus(kKubischRand, {{-t3, t3}, {t3, t3}, {-t3, -t3}, {t3, -t3}})},
      {14, plus(kRand14, {{-t3, 0.5}, {-t3, 0}, {-t3, -0.5}, {t3, 0.5}, {t3, 0}, {t3, -0.5}})},
      {15, {{1, 1}, {t3, 1}, {-t3, 1}, {-1, 1}, {-1, -1}, {-t3, -1}, {t3, -1}, {1, -1}}},
      {16,
       {{1, 1}, {0, 1}, {-1, 1}, {-1, 0.5}, {-1, 0}, {-1, -0.5}, {-1, -1}, {0, -1}, {1, -1}, {1, -0.5}, {1, 0},
        {1, 0.5}, {0, 0.5}, {0, 0}, {0, -0.5}}},
      {17,
       {{1, 1},     {0.5, 1},    {0, 1},      {-0.5, 1},  {-1, 1},    {-1, 0.5},   {-1, 0},    {-1, -0.5}, {-1, -1},
        {-0.5, -1}, {0, -1},     {0.5, -1},   {1, -1},    {1, -0.5},  {1, 0},      {1, 0.5},   {-0.5, 0.5},
        {-0.5, 0},  {-0.5, -0.5}, {0, 0.5},   {0, 0},     {0, -0.5},  {0.5, 0.5},  {0.5, 0},   {0.5, -0.5}}},
      {18, {{1, 1}, {-1, 1}, {-1, 0.5}, {-1, 0}, {-1, -0.5}, {-1, -1}, {1, -1}, {1, -0.5}, {1, 0}, {1, 0.5}}},
  };
  return f;
}

// A layout of the variable element: its optional nodes and triangle flag.
struct Variabel {
  // Node numbers from 5 to 9 in ascending order without repeats; FORM8 answers other lists with
  // zeros.
  std::vector<std::int64_t> optional;
  std::int64_t dreieck;
};

Punkt ort_variabel(std::int64_t k) {
  // Index 0 is a filler, so k is the node number: corners 1 to 4 counter-clockwise from (1, 1),
  // side nodes 5 to 8 at the top, left, bottom and right, and 9 in the centre.
  static const Punkt o[10] = {{0, 0},  {1, 1},  {-1, 1}, {-1, -1}, {1, -1},
                              {0, 1},  {-1, 0}, {0, -1}, {1, 0},   {0, 0}};
  return o[k];
}

// Every subset of 5..9, each with and without the triangle flag.
std::vector<Variabel> variable() {
  std::vector<Variabel> v;
  // Bit k - 5 of the mask stands for node k, so mask 10 gives nodes 6 and 8. Counting k upwards
  // keeps the list ascending, and 32 masks with two flags make 64 layouts.
  for (int maske = 0; maske < 32; ++maske)
    for (std::int64_t d : {0, 1}) {
      Variabel e{{}, d};
      for (int k = 5; k <= 9; ++k)
        if (maske & (1 << (k - 5))) e.optional.push_back(k);
      v.push_back(e);
    }
  return v;
}

std::array<double, 25> form8(double xi, double eta, const Variabel& v) {
  std::array<double, 25> N;
  // Places that FORM8 leaves alone then read as zero instead of leftover memory.
  N.fill(0.0);
  // The count includes the four corners, which are not in the optional list.
  const std::int64_t count = 4 + static_cast<std::int64_t>(v.optional.size());
  EXPECT_EQ(FORM8(N.data(), xi, eta, count, v.optional.data(), v.dreieck, 4), 0);
  return N;
}

std::array<double, 25> form8(double xi, double eta, std::int64_t code) {
  std::array<double, 25> N;
  N.fill(0.0);
  // For the fixed layouts the code alone decides, so the count is 0 and there is no node list.
  EXPECT_EQ(FORM8(N.data(), xi, eta, 0, nullptr, 0, code), 0);
  return N;
}

// Interpolation at the nodes and sum 1 at 200 random points.
void pruefe(const std::string& name, const std::vector<Punkt>& knoten,
            const std::function<std::array<double, 25>(double, double)>& N) {
  for (std::size_t i = 0; i < knoten.size(); ++i) {
    const auto n = N(knoten[i].first, knoten[i].second);
    // Comparing each function with each node also catches functions that are right but stand in
    // the wrong order.
    for (std::size_t j = 0; j < knoten.size(); ++j)
      EXPECT_NEAR(n[j], i == j ? 1.0 : 0.0, 1e-12) << name << " node " << i + 1 << " function " << j + 1;
  }
  // A fixed seed repeats the same points on the next run, so a failure can be reproduced.
  std::mt19937_64 g(42);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int k = 0; k < 200; ++k) {
    const double xi = u(g), eta = u(g);
    const auto n = N(xi, eta);
    double s = 0.0;
    for (std::size_t j = 0; j < knoten.size(); ++j) s += n[j];
    EXPECT_NEAR(s, 1.0, 1e-12) << name << " at " << xi << ", " << eta;
  }
}

TEST(FormFunktionen, EveryLayoutInterpolatesAtItsNodesAndSumsToOne) {
  for (const auto& f : feste())
    pruefe("code " + std::to_string(f.code), f.knoten,
           [&](double xi, double eta) { return form8(xi, eta, f.code); });
  for (const auto& v : variable()) {
    std::vector<Punkt> knoten;
    std::string name = "variable 1-4";
    // Corners first, then the optional nodes in list order without gaps: with nodes 6 and 8, node
    // 6 belongs to function 5 and node 8 to function 6.
    for (int c = 1; c <= 4; ++c) knoten.push_back(ort_variabel(c));
    for (auto k : v.optional) {
      knoten.push_back(ort_variabel(k));
      name += "," + std::to_string(k);
    }
    name += v.dreieck ? " triangle" : "";
    pruefe(name, knoten, [&](double xi, double eta) { return form8(xi, eta, v); });
  }
}

// F4bis16 has its own short codes: 3 stands for the 16 nodes of FORM8's code 13, 2 for the
// variable element with its nine nodes, and 1 for the four corners. Both routines must number the
// nodes alike.
TEST(FormFunktionen, LagrangeCodesOfF4bis16AgreeWithTheirLayouts) {
  const std::vector<std::int64_t> alle = {5, 6, 7, 8, 9};
  for (auto [xi, eta] : std::vector<Punkt>{{0.3, -0.7}, {-0.9, 0.2}, {t3, t3}}) {
    std::array<double, 25> a{}, b{};
    ASSERT_EQ(F4bis16(a.data(), xi, eta, 3), 0);
    b = form8(xi, eta, 13);
    for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(a[i], b[i]);
    ASSERT_EQ(F4bis16(a.data(), xi, eta, 2), 0);
    b = form8(xi, eta, Variabel{alle, 0});
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(a[i], b[i]);
    ASSERT_EQ(F4bis16(a.data(), xi, eta, 1), 0);
    b = form8(xi, eta, Variabel{{}, 0});
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(a[i], b[i]);
    // Another code writes nothing.
    a.fill(7.0);
    // The return value is 0 here too, so a caller cannot tell from it that nothing was written.
    EXPECT_EQ(F4bis16(a.data(), xi, eta, 4), 0);
    for (double v : a) EXPECT_EQ(v, 7.0);
  }
}

TEST(FormFunktionen, ClosedFormsOfTheVariableElement) {
  // Off the axes and with two different amounts, so that no factor vanishes and swapped
  // coordinates would show.
  const double xi = 0.37, eta = -0.61;
  const double cx[4] = {1, -1, -1, 1}, cy[4] = {1, 1, -1, -1};
  // Four nodes: bilinear.
  auto N = form8(xi, eta, Variabel{{}, 0});
  // Corner 1 for example: 0.25 * 1.37 * 0.39 = 0.133575.
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(N[c], 0.25 * (1 + cx[c] * xi) * (1 + cy[c] * eta), 1e-15);
  // Eight nodes: serendipity, corners 1/4 (1 + xi_i xi)(1 + eta_i eta)(xi_i xi + eta_i eta - 1).
  N = form8(xi, eta, Variabel{{5, 6, 7, 8}, 0});
  for (int c = 0; c < 4; ++c)
    EXPECT_NEAR(N[c], 0.25 * (1 + cx[c] * xi) * (1 + cy[c] * eta) * (cx[c] * xi + cy[c] * eta - 1), 1e-15);
  EXPECT_NEAR(N[4], 0.5 * (1 - xi * xi) * (1 + eta), 1e-15);
  EXPECT_NEAR(N[7], 0.5 * (1 + xi) * (1 - eta * eta), 1e-15);
  // Six nodes with 6 and 8: their functions at positions 5 and 6.
  N = form8(xi, eta, Variabel{{6, 8}, 0});
  // Without nodes 5 and 7 the functions are linear in xi and quadratic in eta, and the places
  // close up: index 4 is node 6, index 5 node 8.
  EXPECT_NEAR(N[4], 0.5 * (1 - xi) * (1 - eta * eta), 1e-15);
  EXPECT_NEAR(N[5], 0.5 * (1 + xi) * (1 - eta * eta), 1e-15);
  // Six nodes fill indices 0 to 5; this place keeps the zero from form8.
  EXPECT_EQ(N[6], 0.0);
  // The collapsed triangle moves the bubble from side node 6 to corners 2, 3.
  const auto A = form8(xi, eta, Variabel{{5, 6, 7, 8}, 0});
  const auto T = form8(xi, eta, Variabel{{5, 6, 7, 8}, 1});
  // The bubble is zero on the whole rim, so the rim nodes still interpolate, and B/8 + B/8 - B/4 =
  // 0 keeps the sum of the functions at 1.
  const double B = (1 - xi * xi) * (1 - eta * eta);
  EXPECT_NEAR(T[1] - A[1], B / 8, 1e-15);
  EXPECT_NEAR(T[2] - A[2], B / 8, 1e-15);
  EXPECT_NEAR(T[5] - A[5], -B / 4, 1e-15);
}

TEST(FormFunktionen, CodesBeyondTheCatalogueAndBadListsLeaveTwelveZeros) {
  struct Fall {
    std::int64_t code, count;
    std::vector<std::int64_t> optional;
  };
  // In turn: two codes above 18, the second with a valid list; ten nodes where nine are the most;
  // fewer than the four corners; a descending list; a node number above 9; and a repeated node.
  for (const Fall& f : std::vector<Fall>{{19, 4, {0}}, {40, 9, {5, 6, 7, 8, 9}}, {4, 10, {5, 6, 7, 8, 9, 9}},
                                         {4, 3, {0}}, {4, 6, {6, 5}}, {4, 5, {10}}, {4, 6, {5, 5}}}) {
    std::array<double, 25> N;
    // The 7 marks places that were not written. Exactly the first twelve are zeroed, so a caller
    // with a longer array must not expect the rest to be cleared.
    N.fill(7.0);
    // Bad input still returns 0; the zeros are the only sign of it.
    EXPECT_EQ(FORM8(N.data(), 0.2, 0.4, f.count, f.optional.data(), 0, f.code), 0);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(N[i], 0.0) << "code " << f.code << " count " << f.count;
    for (int i = 12; i < 25; ++i) EXPECT_EQ(N[i], 7.0);
  }
}

TEST(FormFunktionen, LineFunctionsInTheirNodeOrder) {
  // Both ends come first, then the inner nodes from left to right. Row n - 2 belongs to n nodes.
  const std::vector<std::vector<double>> orte = {{-1, 1}, {-1, 1, 0}, {-1, 1, -t3, t3}, {-1, 1, -0.5, 0, 0.5}};
  for (std::int64_t n = 2; n <= 5; ++n) {
    const auto& o = orte[static_cast<std::size_t>(n - 2)];
    for (std::size_t i = 0; i < o.size(); ++i) {
      double N[5];
      ASSERT_EQ(FORMTR(N, o[i], n), 0);
      for (std::size_t j = 0; j < o.size(); ++j) EXPECT_NEAR(N[j], i == j ? 1.0 : 0.0, 1e-14) << n;
    }
    double N[5], s = 0;
    ASSERT_EQ(FORMTR(N, 0.123, n), 0);
    // Only the first n places are summed, as the array is not initialised beyond what FORMTR
    // writes.
    for (std::int64_t j = 0; j < n; ++j) s += N[j];
    EXPECT_NEAR(s, 1.0, 1e-14);
  }
  double N[5] = {7, 7, 7, 7, 7};
  EXPECT_EQ(FORMTR(N, 0.4, 3), 0);
  // At 0.4 the three values are -0.12, 0.28 and 0.84, which add up to 1.
  EXPECT_NEAR(N[0], 0.4 * (0.4 - 1) / 2, 1e-15);
  EXPECT_NEAR(N[1], 0.4 * 1.4 / 2, 1e-15);
  EXPECT_NEAR(N[2], 1 - 0.16, 1e-15);
  double M[5] = {7, 7, 7, 7, 7};
  // One node is accepted with return value 0 but writes nothing, whereas 0 and 6 nodes return 1.
  // The loop below checks that the array is untouched after all three calls.
  EXPECT_EQ(FORMTR(M, 0.4, 1), 0);
  EXPECT_EQ(FORMTR(M, 0.4, 0), 1);
  EXPECT_EQ(FORMTR(M, 0.4, 6), 1);
  for (double v : M) EXPECT_EQ(v, 7.0);
}

TEST(FormFunktionen, PrincipalValuesAndTheirDirection) {
  struct Fall {
    double sx, sy, t, s1, s2;
  };
  // Mean plus and minus the radius of Mohr's circle. First case: mean 10, radius sqrt(20 * 20 + 15
  // * 15) = 25, hence 35 and -15.
  for (const Fall& f : {Fall{30, -10, 15, 35, -15}, Fall{-4, 6, -3, 1 + std::sqrt(34.0), 1 - std::sqrt(34.0)},
                        Fall{0, 0, 2, 2, -2}}) {
    double s1 = 0, s2 = 0, w = 0;
    HAUPTSPANNUNGEN(f.sx, f.sy, f.t, s1, s2, w);
    EXPECT_NEAR(s1, f.s1, 1e-12);
    EXPECT_NEAR(s2, f.s2, 1e-12);
    EXPECT_GE(w, -90.0);
    EXPECT_LE(w, 90.0);
    // The normal stress on the plane turned by the angle is sigma1.
    const double p = w * M_PI / 180.0;
    // Putting the angle back into the stress transformation tells the direction of s1 from that of
    // s2, which a check of the range alone would not. In the first case the angle is about 18.4
    // degrees and 27 - 1 + 9 = 35.
    const double s = f.sx * std::cos(p) * std::cos(p) + f.sy * std::sin(p) * std::sin(p) + 2 * f.t * std::sin(p) * std::cos(p);
    EXPECT_NEAR(s, s1, 1e-6);
  }
  double s1 = 0, s2 = 0, w = 0;
  // With equal stresses and no shear each direction is a principal one; the fixed answer is 45
  // degrees, not a division of zero by zero.
  HAUPTSPANNUNGEN(5.0, 5.0, 0.0, s1, s2, w);
  EXPECT_EQ(s1, 5.0);
  EXPECT_EQ(s2, 5.0);
  EXPECT_EQ(w, 45.0);
}

TEST(FormFunktionen, LocalPointsIntoModelCoordinatesWhateverTheAxisLengths) {
  // Axes: local x along (1, 1, 0), local y along (-1, 1, 0), local z up.
  const double zx[3] = {1, -1, 0}, zy[3] = {1, 1, 0}, zz[3] = {0, 0, 1};
  // Two points given by their local coordinates, the first (sqrt(2), 0, 0), the second (0, 1, 2).
  // S_TRANS has no count argument.
  const double l1[2] = {std::sqrt(2.0), 0}, l2[2] = {0, 1}, l3[2] = {0, 2};
  double x[2], y[2], z[2];
  ASSERT_EQ(S_TRANS(zx, zy, zz, l1, l2, l3, x, y, z), 0);
  // sqrt(2) along the unit vector (1, 1, 0) / sqrt(2) gives (1, 1, 0).
  EXPECT_NEAR(x[0], 1, 1e-15);
  EXPECT_NEAR(y[0], 1, 1e-15);
  EXPECT_NEAR(z[0], 0, 1e-15);
  EXPECT_NEAR(x[1], -std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(y[1], std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(z[1], 2, 1e-15);
  // The same directions with lengths 3 sqrt(2), sqrt(0.5) and 7. Equal results show that the axes
  // are brought to unit length first, so callers need not do it.
  const double sx[3] = {3, -0.5, 0}, sy[3] = {3, 0.5, 0}, sz[3] = {0, 0, 7};
  double u[2], v[2], w[2];
  ASSERT_EQ(S_TRANS(sx, sy, sz, l1, l2, l3, u, v, w), 0);
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(u[k], x[k], 1e-15);
    EXPECT_NEAR(v[k], y[k], 1e-15);
    EXPECT_NEAR(w[k], z[k], 1e-15);
  }
}

}  // namespace
