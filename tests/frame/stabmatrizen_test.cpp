// Member matrices, transformations, springs and equivalent nodal loads
// against closed forms, and the sign conventions of stiffness and loads
// together on a small assembled beam.
#include "frame/stabmatrizen.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "core/base/matrix.h"

using namespace krahmen;

namespace {

using M6 = std::array<double, 36>;
using V6 = std::array<double, 6>;
using H3 = std::array<std::int64_t, 3>;

double at(const M6& K, int i, int j) { return K[std::size_t((i - 1) + 6 * (j - 1))]; }

double quadratisch(const M6& K, const V6& u) {
  double s = 0;
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) s += u[std::size_t(i - 1)] * at(K, i, j) * u[std::size_t(j - 1)];
  return s;
}

V6 mal(const M6& K, const V6& u) {
  V6 r{};
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) r[std::size_t(i - 1)] += at(K, i, j) * u[std::size_t(j - 1)];
  return r;
}

V6 eklast(std::int64_t typ, double w1, double w2, double w3, double w4, double L = 6.0, H3 m1 = {}, H3 m2 = {},
          std::int64_t theorie = 1, double N = 0.0, double EI = 1e4, double EA = 1e10) {
  V6 p{};
  E2STAB_EKLAST(theorie, typ, w1, w2, w3, w4, 1.0, 0.0, 0.0, L, 0.0, m1.data(), m2.data(), EA, EI, N, p.data());
  return p;
}

void passt(const V6& ist, const V6& soll, double tol = 1e-9) {
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(ist[std::size_t(i)], soll[std::size_t(i)], tol) << "p" << i + 1;
}

constexpr double kPi = std::numbers::pi;

}  // namespace

TEST(Stabmatrizen, StabwinkelUndTransformation) {
  double a = -1;
  EXPECT_TRUE(stabwinkel(0, 0, 5, 0, a));
  EXPECT_EQ(a, 0.0);
  EXPECT_TRUE(stabwinkel(5, 0, 0, 0, a));
  EXPECT_NEAR(a, kPi, 1e-15);
  // Node 2 above node 1 in the plan: z2 < z1.
  EXPECT_TRUE(stabwinkel(0, 0, 0, -4, a));
  EXPECT_NEAR(a, kPi / 2, 1e-15);
  EXPECT_TRUE(stabwinkel(0, 0, 3, 3, a));
  EXPECT_NEAR(a, 7 * kPi / 4, 1e-15);
  EXPECT_FALSE(stabwinkel(0, 0, 1e-6, 0, a));
  M6 T{};
  E2LDMAT(0, 0, 0, 5, 0, 0, 0, T.data());
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(at(T, i, j), i == j ? 1.0 : 0.0);
  // The vertical member: exact cosines, flag 1 gives the transposed blocks.
  E2LDMAT(0, 0, 0, 0, -4, 0, 0, T.data());
  EXPECT_EQ(at(T, 1, 1), 0.0);
  EXPECT_EQ(at(T, 1, 2), 1.0);
  EXPECT_EQ(at(T, 2, 1), -1.0);
  E2LDMAT(1, 0, 0, 0, -4, 0, 0, T.data());
  EXPECT_EQ(at(T, 1, 2), -1.0);
  // A node angle equal to the member angle turns the block back to unity.
  E2LDMAT(0, 0, 0, 3, 3, 0, 7 * kPi / 4, T.data());
  EXPECT_NEAR(at(T, 4, 4), 1.0, 1e-15);
  EXPECT_NEAR(at(T, 4, 5), 0.0, 1e-15);
}

TEST(Stabmatrizen, ElastischMitGelenken) {
  const double L = 5.0, EA = 2e6, EI = 3e4;
  const H3 ohne{}, m1{0, 0, 1};
  M6 K{};
  E2STAB_LOK_MN(ohne.data(), ohne.data(), L, EA, EI, K.data());
  EXPECT_DOUBLE_EQ(at(K, 1, 1), EA / L);
  EXPECT_DOUBLE_EQ(at(K, 2, 3), -6 * EI / (L * L));
  EXPECT_DOUBLE_EQ(at(K, 3, 6), 2 * EI / L);
  E2STAB_LOK_MN(m1.data(), ohne.data(), L, EA, EI, K.data());
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(at(K, 3, k), 0.0);
    EXPECT_EQ(at(K, k, 3), 0.0);
  }
  EXPECT_NEAR(at(K, 2, 2), 3 * EI / (L * L * L), 1e-9);
  EXPECT_NEAR(at(K, 5, 5), 3 * EI / (L * L * L), 1e-9);
  EXPECT_NEAR(at(K, 2, 6), -3 * EI / (L * L), 1e-9);
  EXPECT_NEAR(at(K, 5, 6), 3 * EI / (L * L), 1e-9);
  EXPECT_NEAR(at(K, 6, 6), 3 * EI / L, 1e-9);
  // The same direction released at both ends: the second diagonal holds
  // nothing and is not divided by (no NaN).
  const H3 n{1, 0, 0};
  E2STAB_LOK_MN(n.data(), n.data(), L, EA, EI, K.data());
  for (double v : K) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(at(K, 1, 1), 0.0);
  EXPECT_EQ(at(K, 4, 4), 0.0);
  EXPECT_DOUBLE_EQ(at(K, 3, 3), 4 * EI / L);
  // A member too short forms nothing.
  M6 Z;
  Z.fill(7.0);
  E2STAB_LOK_MN(ohne.data(), ohne.data(), 1e-6, EA, EI, Z.data());
  EXPECT_EQ(Z[0], 7.0);
}

// The closed forms equal the transformed local matrices at any angle, and a
// rigid-body motion costs nothing.
TEST(Stabmatrizen, GlobalGleichGeschlosseneForm) {
  const double EA = 2e6, EI = 3e4;
  const H3 ohne{};
  for (const auto& [x2, z2] : std::initializer_list<std::pair<double, double>>{{5, 0}, {0, -4}, {-3, 2}, {3, 4}, {-2, -7}}) {
    M6 A{}, B{}, C{}, D{};
    E2STAB_GLOB_MN(ohne.data(), ohne.data(), 1.0, 2.0, 1.0 + x2, 2.0 + z2, 0, 0, EA, EI, A.data());
    E2STAB(1.0, 2.0, 1.0 + x2, 2.0 + z2, EA, EI, B.data());
    E2FACH_GLOB(1.0, 2.0, 1.0 + x2, 2.0 + z2, 0, 0, EA, C.data());
    FACHW(1.0, 2.0, 1.0 + x2, 2.0 + z2, EA, D.data());
    for (std::size_t i = 0; i < 36; ++i) {
      EXPECT_NEAR(A[i], B[i], 1e-6 * EA) << i;
      EXPECT_NEAR(C[i], D[i], 1e-6 * EA) << i;
    }
    // Translation and rotation about node 1 (model axes, phi counterclockwise
    // in the plan, z down): no forces.
    for (const V6& u : {V6{1, 0, 0, 1, 0, 0}, V6{0, 1, 0, 0, 1, 0}, V6{0, 0, 1, z2, -x2, 1}}) {
      const V6 f = mal(A, u);
      for (double v : f) EXPECT_NEAR(v, 0.0, 1e-6);
    }
  }
}

// The geometric matrix is the work of N on the slope of the cubic field:
// u^T K u = N * integral of w'^2 (rigid rotation: N L; w = x^2: 4 N L^3/3).
TEST(Stabmatrizen, GeometrischeMatrix) {
  const double L = 4.0, N = -250.0;
  const H3 ohne{}, g1{0, 0, 1}, g2{0, 0, 1};
  M6 K{};
  STAB_LOK_TH2O(ohne.data(), ohne.data(), L, N, K.data());
  EXPECT_NEAR(quadratisch(K, {0, 0, -1, 0, L, -1}), N * L, 1e-9);
  EXPECT_NEAR(quadratisch(K, {0, 0, 0, 0, L * L, -2 * L}), 4 * N * L * L * L / 3, 1e-8);
  STAB_LOK_TH2O(g1.data(), ohne.data(), L, N, K.data());
  EXPECT_NEAR(quadratisch(K, {0, 0, 0, 0, L, -1}), N * L, 1e-9);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(at(K, 3, k), 0.0);
  STAB_LOK_TH2O(ohne.data(), g2.data(), L, N, K.data());
  EXPECT_NEAR(quadratisch(K, {0, 0, -1, 0, L, 0}), N * L, 1e-9);
  STAB_LOK_TH2O(g1.data(), g2.data(), L, N, K.data());
  EXPECT_NEAR(quadratisch(K, {0, 0, 0, 0, L, 0}), N * L, 1e-9);
  EXPECT_DOUBLE_EQ(at(K, 2, 5), -N / L);
  // Rows 1 and 4 stay empty; the global form turns with the member.
  M6 G{};
  E2STAB_GLOB_TH2O(ohne.data(), ohne.data(), 0, 0, 0, -L, 0, 0, N, G.data());
  EXPECT_NEAR(at(G, 1, 1), 6 * N / (5 * L), 1e-9);
  EXPECT_NEAR(at(G, 2, 2), 0.0, 1e-12);
}

// The bedding matrix is the consistent one: u^T K u = kq * integral w^2 +
// kl * integral u^2 for the cubic and linear fields.
TEST(Stabmatrizen, Bettungsmatrix) {
  const double L = 0.5, kq = 5000.0, kl = 300.0;
  M6 K{};
  STAB_LOK_BETT(L, kq, kl, K.data());
  EXPECT_NEAR(quadratisch(K, {0, 1, 0, 0, 1, 0}), kq * L, 1e-9);
  EXPECT_NEAR(quadratisch(K, {0, 0, -1, 0, L, -1}), kq * L * L * L / 3, 1e-9);
  // w = x^2: integral x^4 = L^5/5.
  EXPECT_NEAR(quadratisch(K, {0, 0, 0, 0, L * L, -2 * L}), kq * std::pow(L, 5) / 5, 1e-9);
  EXPECT_NEAR(quadratisch(K, {1, 0, 0, 1, 0, 0}), kl * L, 1e-9);
  EXPECT_NEAR(quadratisch(K, {0, 0, 0, L, 0, 0}), kl * L * L * L / 3, 1e-9);
  // Nothing without bedding.
  STAB_LOK_BETT(L, 0.0, 0.0, K.data());
  for (double v : K) EXPECT_EQ(v, 0.0);
  // A moment hinge condenses the bedding by its own diagonal.
  const H3 g{0, 0, 1}, ohne{};
  E2STAB_LOK_BETT_MN(g.data(), ohne.data(), L, kq, 0.0, K.data());
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(at(K, 3, k), 0.0);
  for (double v : K) EXPECT_TRUE(std::isfinite(v));
}

// A rigid bearing direction is 1e20: at the multiples of pi/2 the cosines
// are exact, so nothing leaks into the other direction (cos(-pi/2) * 1e20
// would be 6 123 kN/m).
TEST(Stabmatrizen, FedernMitExaktenKosinussen) {
  M6 K{};
  E2SFED(-kPi / 2, 1e20, K.data());
  EXPECT_EQ(at(K, 1, 1), 0.0);
  EXPECT_EQ(at(K, 1, 2), 0.0);
  EXPECT_EQ(at(K, 2, 2), 1e20);
  EXPECT_EQ(at(K, 2, 5), -1e20);
  E2SFED(kPi / 2, 1e20, K.data());
  EXPECT_EQ(at(K, 1, 1), 0.0);
  EXPECT_EQ(at(K, 1, 5), 0.0);
  E2SFED(0.0, 1e20, K.data());
  EXPECT_EQ(at(K, 2, 2), 0.0);
  EXPECT_EQ(at(K, 1, 2), 0.0);
  EXPECT_EQ(at(K, 1, 1), 1e20);
  E2SFED(kPi, 1e20, K.data());
  EXPECT_EQ(at(K, 2, 2), 0.0);
  EXPECT_EQ(at(K, 1, 2), 0.0);
  EXPECT_EQ(at(K, 1, 1), 1e20);
  // Other angles as before.
  E2SFED(kPi / 6, 100.0, K.data());
  EXPECT_NEAR(at(K, 1, 2), 100.0 * std::cos(kPi / 6) * std::sin(kPi / 6), 1e-12);
  E2DFED(7.0, K.data());
  EXPECT_EQ(at(K, 3, 3), 7.0);
  EXPECT_EQ(at(K, 3, 6), -7.0);
  E2STAB_FED_S(0, 0, 0, -3, 0, 0, 50.0, K.data());
  EXPECT_EQ(at(K, 2, 2), 50.0);
  EXPECT_EQ(at(K, 1, 1), 0.0);
  EXPECT_EQ(at(K, 2, 5), -50.0);
}

TEST(Stabmatrizen, AequivalenteKnotenlasten) {
  const double L = 6.0;
  const H3 ohne{}, n1{1, 0, 0}, m1{0, 0, 1};
  passt(eklast(LT_LINIE, 10, 10, 0, 0), {0, 30, -30, 0, 30, 30});
  passt(eklast(LT_LINIE, 10, 10, 0, 0, L, m1), {0, 22.5, 0, 0, 37.5, 45});
  // Axial line load with an N hinge at end 1: all to node 2.
  passt(eklast(LT_AX_LINIE, 4, 0, 0, 0, L, n1), {0, 0, 0, 4 * L, 0, 0});
  passt(eklast(LT_AX_LINIE, 4, 0, 0, 0, L), {2 * L, 0, 0, 2 * L, 0, 0});
  // Uniform temperature: restrained, or free with an N hinge.
  passt(eklast(LT_TS, 20, 1e-5, 3e6, 0), {-600, 0, 0, 600, 0, 0});
  passt(eklast(LT_TS, 20, 1e-5, 3e6, 0, L, n1), {0, 0, 0, 0, 0, 0});
  // Axial part load and axial point load.
  passt(eklast(LT_AX_STRECKE, 2, 1, 3, 0), {(L - 1 - 1.5) * 3 * 2 / L, 0, 0, (1 + 1.5) * 3 * 2 / L, 0, 0});
  passt(eklast(LT_AX_EINZEL, 12, 2, 0, 0), {8, 0, 0, 4, 0, 0});
  // Point load past the member end acts at node 2.
  passt(eklast(LT_EINZEL, 20, 9, 0, 0), {0, 0, 0, 0, 20, 0}, 1e-9);
  // A counterclockwise point moment: the end forces balance it.
  {
    const V6 p = eklast(LT_MOMENT, 12, 1.5, 0, 0);
    EXPECT_NEAR(p[2] + p[5] - p[4] * L, 12.0, 1e-9);
  }
  // Temperature difference: kappa = dT alfa / h, constant moment EI kappa.
  passt(eklast(LT_DT, 10, 1e-5, 0, 0.5), {0, 0, -2, 0, 0, 2});
  passt(eklast(LT_DT, 10, 1e-5, 0, 0.0), {0, 0, 0, 0, 0, 0});
  // Distributed moment m: the end shears carry m L.
  {
    const V6 p = eklast(LT_STRECKENMOMENT, 3, 3, 0, 0);
    EXPECT_NEAR(p[2] + p[5] - p[4] * L, 3 * L, 1e-9);
  }
  // Self weight stays with the model build; unknown codes change nothing.
  V6 p{};
  p.fill(5.0);
  E2STAB_EKLAST(1, LT_EIGENGEWICHT, 1, 1, 0, 0, 1, 0, 0, L, 0, ohne.data(), ohne.data(), 1e10, 1e4, 0, p.data());
  for (double v : p) EXPECT_EQ(v, 5.0);
  // Second order passes N on to the transfer matrices.
  {
    const double N = -1000.0, u = L / 2 * std::sqrt(1000.0 / 1e4);
    const double M = 30.0 * 3 * (std::tan(u) - u) / (u * u * std::tan(u));
    passt(eklast(LT_LINIE, 10, 10, 0, 0, L, {}, {}, 2, N), {0, 30, -M, 0, 30, M}, 1e-7);
  }
}

// The own rotations of released ends: q on a beam of 6 m, EI 1e4, its nodes
// held: a propped cantilever turns at its hinge by q L^3 / (48 EI), a
// simple beam at both ends by q L^3 / (24 EI), each leaning with the load
// (phi = -w'). Without load, a member hinged at both ends whose end 2 is
// moved across by psi L turns with its chord, phi = -psi, also under an
// axial force in its geometric matrix. A released translation comes back
// too; a released degree of freedom that holds nothing (a member without
// stiffness) keeps the node's value. The released end forces K u - p come
// out 0.
TEST(Stabmatrizen, FreigegebeneVerformungen) {
  const double L = 6.0, EI = 1e4, EA = 1e6, q = 10, psi = 0.01, N = -300;
  const H3 ohne{}, m{0, 0, 1}, v{0, 1, 0};
  const double f = q * L * L * L / EI;
  struct Fall {
    const char* name;
    H3 m1, m2;
    double last, N;
    V6 u, soll;
  };
  const Fall faelle[] = {
      {"Gelenk 2", ohne, m, q, 0, {0, 0, 0, 0, 0, 7}, {0, 0, 0, 0, 0, f / 48}},
      {"Gelenk 1", m, ohne, q, 0, {0, 0, 7, 0, 0, 0}, {0, 0, -f / 48, 0, 0, 0}},
      {"beide", m, m, q, 0, {0, 0, 7, 0, 0, 7}, {0, 0, -f / 24, 0, 0, f / 24}},
      {"Pendel", m, m, 0, N, {0, 0, 7, 0, psi * L, 7}, {0, 0, -psi, 0, psi * L, -psi}},
      // A V release at end 2, its rotation held by the node: the guided
      // end of a clamped beam under q moves by q L^4 / (24 EI).
      {"V-Gelenk", ohne, v, q, 0, {0, 0, 0, 0, 7, 0}, {0, 0, 0, 0, q * L * L * L * L / (24 * EI), 0}},
  };
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.name);
    M6 K{}, B{};
    E2STAB_LOK_N(L, EA, K.data());
    E2STAB_LOK_M(L, EI, B.data());
    for (std::size_t k = 0; k < 36; ++k) K[k] += B[k];
    STAB_LOK_TH2O(ohne.data(), ohne.data(), L, c.N, B.data());
    for (std::size_t k = 0; k < 36; ++k) K[k] += B[k];
    const V6 p = c.last != 0 ? eklast(LT_LINIE, c.last, c.last, 0, 0, L) : V6{};
    V6 u = c.u;
    freigegebene_verformungen(c.m1.data(), c.m2.data(), K.data(), p.data(), u.data());
    passt(u, c.soll, 1e-12);
    const V6 r = mal(K, u);
    for (int i = 0; i < 3; ++i) {
      if (c.m1[std::size_t(i)] == 1) {
        EXPECT_NEAR(r[std::size_t(i)] - p[std::size_t(i)], 0.0, 1e-9);
      }
      if (c.m2[std::size_t(i)] == 1) {
        EXPECT_NEAR(r[std::size_t(i + 3)] - p[std::size_t(i + 3)], 0.0, 1e-9);
      }
    }
  }
  // Nothing to hold a released rotation: the node's value stays.
  M6 K{};
  const V6 p{};
  V6 u{0, 0, 0.5, 0, 0, -0.5};
  freigegebene_verformungen(m.data(), m.data(), K.data(), p.data(), u.data());
  passt(u, {0, 0, 0.5, 0, 0, -0.5}, 0);
}

// Trapezoids are placed as the drawing places them: the full-length
// trapezoid against its closed form, a start at or past the member end from
// node 1, a small offset from node 1 with the chain spanning the member,
// ends of opposite sign or zero with the resultant (q1 + q2) c / 2.
TEST(Stabmatrizen, TrapezlastWieGezeichnet) {
  const double L = 6.0, q1 = 4.0, q2 = 10.0;
  const V6 voll{0, L * (7 * q1 + 3 * q2) / 20, -L * L * (3 * q1 + 2 * q2) / 60, 0, L * (3 * q1 + 7 * q2) / 20,
                L * L * (2 * q1 + 3 * q2) / 60};
  passt(eklast(LT_TRAPEZ, q1, q2, 0, L), voll);
  passt(eklast(LT_TRAPEZ, q1, q2, 0, 9.0), voll);  // cut at node 2
  passt(eklast(LT_TRAPEZ, q1, q2, L, L), voll);    // starts at the member end: node 1
  passt(eklast(LT_TRAPEZ, q1, q2, 7.5, 3.0), eklast(LT_TRAPEZ, q1, q2, 0, 3.0));
  passt(eklast(LT_TRAPEZ, q1, q2, 0.005, 3.0), eklast(LT_TRAPEZ, q1, q2, 0, 3.0));
  // A part load: total and moment of the resultant.
  {
    const double a = 2.0, c = 3.0;
    const V6 p = eklast(LT_TRAPEZ, q1, q2, a, c);
    const double Q = (q1 + q2) / 2 * c, xs = a + c * (q1 + 2 * q2) / (3 * (q1 + q2));
    EXPECT_NEAR(p[1] + p[4], Q, 1e-9);
    EXPECT_NEAR(p[2] + p[5] - p[4] * L, -Q * xs, 1e-9);
  }
  // Ends of opposite sign: resultant 0, the moment of the two triangles.
  {
    const V6 p = eklast(LT_TRAPEZ, -10, 10, 0, L);
    EXPECT_NEAR(p[1] + p[4], 0.0, 1e-9);
    EXPECT_NEAR(p[2] + p[5] - p[4] * L, -(10.0 * L / 2) * (L / 3), 1e-9);
  }
  passt(eklast(LT_TRAPEZ, 0, 0, 0, L), {0, 0, 0, 0, 0, 0});
  // A zero length loads nothing.
  passt(eklast(LT_TRAPEZ, q1, q2, 2.0, 0.0), {0, 0, 0, 0, 0, 0});
}

TEST(Stabmatrizen, LastdrehungInStabachsen) {
  double fx = 0, fz = 10, fxt = 0, fzt = 0;
  // A member falling at 45 degrees in model axes (z down): a vertical load
  // splits in equal parts.
  E2KTRANS_KO(0, 0, 3, 3, fx, fz, fxt, fzt);
  EXPECT_NEAR(fxt, 10 / std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(fzt, 10 / std::sqrt(2.0), 1e-12);
  fx = 5e-5;
  fz = 10;
  E2KTRANS_KO(0, 0, 4, 0, fx, fz, fxt, fzt);
  EXPECT_EQ(fx, 0.0);
  EXPECT_EQ(fxt, 0.0);
  EXPECT_EQ(fzt, 10.0);
  // A vertical member: exact zero across.
  fx = 0;
  fz = 10;
  E2KTRANS_WI(fx, fz, kPi / 2, fxt, fzt);
  EXPECT_EQ(fxt, 10.0);
  EXPECT_EQ(fzt, 0.0);
}

// Stiffness and loads together: a fixed-fixed beam of 6 m in two members,
// q 10 kN/m, solved for the middle node: deflection q L^4 / (384 EI), no
// rotation, at any inclination of the beam (load transverse to it).
TEST(Stabmatrizen, ZweiStaebeMittendurchbiegung) {
  const double L = 6.0, EI = 1e4, EA = 1e10, q = 10.0;
  const H3 ohne{};
  for (const double winkel : {0.0, 0.4, kPi / 2, 2.5}) {
    const double cx = std::cos(winkel), cz = -std::sin(winkel);
    double x[3], z[3];
    for (int k = 0; k < 3; ++k) {
      x[k] = k * L / 2 * cx;
      z[k] = k * L / 2 * cz;
    }
    double K[9] = {}, F[3] = {};
    for (int m = 0; m < 2; ++m) {
      M6 Km{}, T{};
      E2STAB_GLOB_MN(ohne.data(), ohne.data(), x[m], z[m], x[m + 1], z[m + 1], 0, 0, EA, EI, Km.data());
      V6 p{};
      E2STAB_EKLAST(1, LT_LINIE, q, q, 0, 0, 1, x[m], z[m], x[m + 1], z[m + 1], ohne.data(), ohne.data(), EA, EI, 0,
                    p.data());
      E2LDMAT(0, x[m], z[m], x[m + 1], z[m + 1], 0, 0, T.data());
      const V6 pg = mal(T, p);
      const int o = m == 0 ? 3 : 0;  // the middle node is end 2 of member 1, end 1 of member 2
      for (int i = 0; i < 3; ++i) {
        F[i] += pg[std::size_t(o + i)];
        for (int j = 0; j < 3; ++j) K[i + 3 * j] += at(Km, o + i + 1, o + j + 1);
      }
    }
    double u[3] = {};
    ASSERT_EQ(MGAUSS8(3, 3, K, 1, F, u), 0);
    const double w = q * std::pow(L, 4) / (384 * EI);
    // Local w of a member running at alfa is (sin alfa, cos alfa) in model
    // axes (x right, z down).
    EXPECT_NEAR(u[0], w * std::sin(winkel), 1e-9) << winkel;
    EXPECT_NEAR(u[1], w * std::cos(winkel), 1e-9) << winkel;
    EXPECT_NEAR(u[2], 0.0, 1e-12);
  }
}

TEST(Stabmatrizen, CholeskyUndRueckwaertseinsetzen) {
  // A = U^T U with U = [[2, 1, -1], [0, 3, 2], [0, 0, 1]].
  double A[9] = {4, 2, -2, 2, 10, 5, -2, 5, 6};
  ASSERT_EQ(MCHOL8(A, 3), 0);
  EXPECT_NEAR(A[0], 2, 1e-14);
  EXPECT_NEAR(A[3], 1, 1e-14);
  EXPECT_NEAR(A[6], -1, 1e-14);
  EXPECT_NEAR(A[4], 3, 1e-14);
  EXPECT_NEAR(A[7], 2, 1e-14);
  EXPECT_NEAR(A[8], 1, 1e-14);
  // U x = (3, 8, 1) with x = (1, 2, 1).
  double Ab[12] = {A[0], 0, 0, A[3], A[4], 0, A[6], A[7], A[8], 3, 8, 1};
  double x[3];
  MRUECK8(Ab, 3, x);
  EXPECT_NEAR(x[0], 1, 1e-14);
  EXPECT_NEAR(x[1], 2, 1e-14);
  EXPECT_NEAR(x[2], 1, 1e-14);
  double B[4] = {1, 2, 2, 1};  // indefinite
  EXPECT_EQ(MCHOL8(B, 2), 1);
  double C[4] = {1, 1, 1, 1};  // singular: zero pivot
  EXPECT_EQ(MCHOL8(C, 2), 1);
}
