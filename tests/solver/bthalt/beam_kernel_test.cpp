// Element mathematics of the beam: rotation matrices, transformations,
// the stiffness with its stability functions, the condensation of
// releases, the transfer matrix and the fixed-end forces.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solver/bthalt/bthii.h"
#include "solver/root/blocks.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double S(const double* K, int i, int j) { return K[(j - 1) * 12 + i - 1]; }
double T(const double* t, int i, int j) { return t[(j - 1) * 3 + i - 1]; }

struct Rot {
  const char* name;
  double xyz[9];
  double rows[3][3];
};

TEST(BeamKernel, RotationMatricesOfMembersAlongTheAxes) {
  const Rot cases[] = {
      {"x, direction +y", {0, 0, 0, 5, 0, 0, 0, 1, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {"z, direction +x", {0, 0, 0, 0, 0, 3, 1, 0, 0}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
      {"y, direction +z", {1, 1, 1, 1, 3, 1, 1, 1, 2}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
      {"skew", {0, 0, 0, 3, 4, 0, 0, 0, 1}, {{0.6, 0.8, 0}, {0, 0, 1}, {0.8, -0.6, 0}}},
  };
  for (const auto& c : cases) {
    double t[9];
    ASSERT_EQ(DTRANS(2, c.xyz, t), 0) << c.name;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) EXPECT_NEAR(T(t, i, j), c.rows[i - 1][j - 1], 1e-15) << c.name << " " << i << j;
  }
  // the angle form: a vertical member takes global Y as its trial y axis,
  // local z = -X for an upward member; a quarter turn swaps y and z
  const double up[6] = {0, 0, 0, 0, 0, 4};
  double t[9];
  ASSERT_EQ(DTRANSR(2, up, 0.0, t), 0);
  EXPECT_NEAR(T(t, 2, 2), 1.0, 1e-15);
  EXPECT_NEAR(T(t, 3, 1), -1.0, 1e-15);
  ASSERT_EQ(DTRANSR(2, up, kPi / 2, t), 0);
  EXPECT_NEAR(T(t, 2, 1), -1.0, 1e-15);
  EXPECT_NEAR(T(t, 3, 2), -1.0, 1e-15);
  const double flat[6] = {0, 0, 0, 2, 0, 0};
  ASSERT_EQ(DTRANSR(2, flat, 0.0, t), 0);
  EXPECT_NEAR(T(t, 3, 3), 1.0, 1e-15);  // local z upwards
}

TEST(BeamKernel, DegenerateMembersAreReported) {
  const double zero[9] = {1, 2, 3, 1, 2, 3.000001, 0, 1, 0};
  double t[9];
  EXPECT_EQ(DTRANS(2, zero, t), 1);
  EXPECT_EQ(DTRANSR(2, zero, 0.0, t), 1);
  const double on_axis[9] = {0, 0, 0, 2, 0, 0, 7, 0, 0};
  EXPECT_EQ(DTRANS(2, on_axis, t), 1);
  double K[144] = {}, w[12], kp[78];
  EXPECT_EQ(DTRLG(10, 12, K, w, t, kp), 1);
}

TEST(BeamKernel, TransformationsTurnBackAndForth) {
  const double xyz[9] = {1, 2, 0, 4, 6, 2, 0, 0, 5};
  double t[9], w[144];
  ASSERT_EQ(DTRANS(2, xyz, t), 0);
  double v[12], v0[12];
  for (int i = 0; i < 12; ++i) v[i] = v0[i] = std::sin(1.0 + i);
  ASSERT_EQ(DTRLGV(12, v, w, t), 0);
  ASSERT_EQ(DTRGLV(12, v, w, t), 0);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(v[i], v0[i], 1e-15);
  // K -> packed Tb^T K Tb -> unpacked -> Tb K Tb^T gives K's upper triangle
  double K[144];
  for (int i = 1; i <= 12; ++i)
    for (int j = 1; j <= 12; ++j) K[(j - 1) * 12 + i - 1] = 1.0 / (i + j) + (i == j ? 3.0 : 0.0);
  double kp[78];
  ASSERT_EQ(DTRLG(12, 12, K, w, t, kp), 0);
  double G[144] = {};
  int p = 0;
  for (int i = 1; i <= 12; ++i)
    for (int j = i; j <= 12; ++j) G[(j - 1) * 12 + i - 1] = G[(i - 1) * 12 + j - 1] = kp[p++];
  ASSERT_EQ(DTRGL(12, 12, G, w, t), 0);
  for (int i = 1; i <= 12; ++i)
    for (int j = 1; j <= 12; ++j) EXPECT_NEAR(S(G, i, j), j >= i ? S(K, i, j) : 0.0, 1e-14) << i << " " << j;
  const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  ASSERT_EQ(DTRLG(12, 12, K, w, ident, kp), 0);
  EXPECT_EQ(kp[12], S(K, 2, 2));
  EXPECT_EQ(kp[77], S(K, 12, 12));
}

TEST(BeamKernel, StiffnessFirstAndSecondOrder) {
  const double E = 30e9, G = 12e9, Iy = 4.5e-4, Iz = 2e-4, It = 3e-4, A = 0.12, L = 3.0;
  double K[144];
  for (double N : {0.0, 5e5, -1e-12}) {
    ASSERT_EQ(BTHII1(K, N, E, G, Iy, Iz, It, A, L), 0);
    EXPECT_NEAR(S(K, 3, 3), 12 * E * Iy / (L * L * L), 1e-6);
    EXPECT_NEAR(S(K, 3, 5), -6 * E * Iy / (L * L), 1e-6);
    EXPECT_NEAR(S(K, 2, 6), 6 * E * Iz / (L * L), 1e-6);
    EXPECT_NEAR(S(K, 5, 11), 2 * E * Iy / L, 1e-6);
    EXPECT_NEAR(S(K, 4, 10), -G * It / L, 1e-6);
    EXPECT_EQ(S(K, 1, 7), -E * A / L);
  }
  // under compression the end rotation stiffness of the w-ry plane follows
  // alpha = eps (sin eps - eps cos eps) / (2 (1 - cos eps) - eps sin eps)
  const double N = -0.5 * kPi * kPi * E * Iy / (L * L);
  ASSERT_EQ(BTHII1(K, N, E, G, Iy, Iz, It, A, L), 0);
  const double eps = L * std::sqrt(-N / (E * Iy));
  const double D = 2 * (1 - std::cos(eps)) - eps * std::sin(eps);
  EXPECT_NEAR(S(K, 5, 5) / (E * Iy / L), (eps * std::sin(eps) - eps * eps * std::cos(eps)) / D, 1e-12);
  EXPECT_NE(S(K, 6, 6) / (E * Iz / L), S(K, 5, 5) / (E * Iy / L));
  // the member at its own buckling load (eps = 2 pi) has no stiffness
  const double Ncr = -4 * kPi * kPi * E * Iy / (L * L);
  EXPECT_EQ(BTHII1(K, Ncr, E, G, Iy, Iy, It, A, L), 1);
  // the bar variant: axial and geometric terms only
  ASSERT_EQ(BTHII1(K, -1000.0, E, G, Iy, Iz, It, A, L, 1), 0);
  EXPECT_EQ(S(K, 2, 2), -1000.0 / L);
  EXPECT_EQ(S(K, 9, 3), 1000.0 / L);
  EXPECT_EQ(S(K, 5, 5), 0.0);
}

TEST(BeamKernel, ReleasesCondenseStiffnessAndLoads) {
  const double E = 2e8, I = 1e-4, L = 4.0;
  double K[144];
  ASSERT_EQ(BTHII1(K, 0.0, E, 8e7, I, I, 1e-4, 0.01, L), 0);
  ASSERT_EQ(STMGLENK(K, 5), 0);
  EXPECT_NEAR(S(K, 3, 3), 3 * E * I / (L * L * L), 1e-9);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(S(K, 5, i), 0.0);
  // both torsion ends released: the second has no stiffness left and is
  // passed over instead of dividing by zero
  ASSERT_EQ(STMGLENK(K, 4), 0);
  ASSERT_EQ(STMGLENK(K, 10), 0);
  for (int i = 0; i < 144; ++i) EXPECT_TRUE(std::isfinite(K[i]));
  // a moment at freedom 5, released: it moves to 3, 9 and 11
  ASSERT_EQ(BTHII1(K, 0.0, E, 8e7, I, I, 1e-4, 0.01, L), 0);
  double f[12] = {};
  f[4] = 10.0;
  ASSERT_EQ(ELRGLENK(K, f, 5), 0);
  EXPECT_EQ(f[4], 0.0);
  EXPECT_NEAR(f[2], 15.0 / L, 1e-12);
  EXPECT_NEAR(f[8], -15.0 / L, 1e-12);
  EXPECT_NEAR(f[10], -5.0, 1e-12);
}

TEST(BeamKernel, TransferMatrixOfFirstOrderAndItsTwoBranches) {
  const double E = 2e8, I = 1e-4, A = 0.01, x = 2.5;
  double F[36];
  ASSERT_EQ(ESTM2(F, x, I, A, E, 0.0), 0);
  auto f = [&](int i, int j) { return F[(j - 1) * 6 + i - 1]; };
  EXPECT_DOUBLE_EQ(f(1, 4), -x / (E * I));
  EXPECT_DOUBLE_EQ(f(1, 6), -x * x / (2 * E * I));
  EXPECT_DOUBLE_EQ(f(3, 6), -x * x * x / (6 * E * I));
  EXPECT_DOUBLE_EQ(f(4, 6), x);
  EXPECT_DOUBLE_EQ(f(2, 5), x / (E * A));
  // a just below and just above 1e-4: both branches agree
  auto N_for = [&](double a) { return -a * a * E * I / (x * x); };
  double lo[36], hi[36];
  ASSERT_EQ(ESTM2(lo, x, I, A, E, N_for(0.99e-4)), 0);
  ASSERT_EQ(ESTM2(hi, x, I, A, E, N_for(1.01e-4)), 0);
  // the entries the two branches form (they change with a only as a^2)
  for (auto [i, j] : {std::pair{1, 4}, {1, 6}, {3, 4}, {3, 1}, {4, 6}, {3, 6}}) {
    const int k = (j - 1) * 6 + i - 1;
    EXPECT_NEAR(lo[k], hi[k], 1e-7 * std::fabs(lo[k])) << i << j;
  }
}

struct Fef {
  const char* name;
  int type;
  double g[4];
  std::vector<std::pair<int, double>> expect;  // (freedom, value)
};

TEST(BeamKernel, FixedEndForcesOfTheLoadTypes) {
  const double L = 4.0, q = 3.0, M0 = 8.0, P = 5.0, a = 1.0, b = 3.0;
  const double prop[6] = {2e8, 8e7, 0.02, 1e-4, 2e-4, 1e-4};
  bth::Member m;
  const double xyz[9] = {0, 0, 0, L, 0, 0, 0, 1, 0};
  for (int k = 0; k < 9; ++k) m.xyz[k] = xyz[k];
  m.prop = prop;
  m.mask = 0x1FFE;
  m.h[0] = 0.2, m.h[1] = 0.4;
  const double EA = prop[0] * prop[2];
  const Fef cases[] = {
      {"uniform z", 2, {3, q, q, 0}, {{3, q * L / 2}, {9, q * L / 2}, {5, -q * L * L / 12}, {11, q * L * L / 12}}},
      {"uniform y", 2, {2, q, q, 0}, {{2, q * L / 2}, {8, q * L / 2}, {6, q * L * L / 12}, {12, -q * L * L / 12}}},
      {"triangle z", 2, {3, 0, q, 0}, {{3, 3 * q * L / 20}, {9, 7 * q * L / 20}, {5, -q * L * L / 30}, {11, q * L * L / 20}}},
      {"torque", 3, {2, 2, 0, 0}, {{4, 4.0}, {10, 4.0}}},
      {"point", 4, {3, a, P, 0},
       {{3, P * b * b * (L + 2 * a) / (L * L * L)}, {9, P * a * a * (L + 2 * b) / (L * L * L)},
        {5, -P * a * b * b / (L * L)}, {11, P * a * a * b / (L * L)}}},
      {"mid-span couple", 5, {2, L / 2, M0, 0}, {{3, 3 * M0 / (2 * L)}, {9, -3 * M0 / (2 * L)}, {5, -M0 / 4}, {11, -M0 / 4}}},
      {"temperature", 1, {1e-5, 20, 0, 0}, {{1, -1e-5 * 20 * EA}, {7, 1e-5 * 20 * EA}, {5, 0.0}}},
      {"temperature difference", 1, {1e-5, 0, 10, 0}, {{5, prop[0] * prop[3] * 1e-5 * 10 / 0.4}, {11, -prop[0] * prop[3] * 1e-5 * 10 / 0.4}}},
  };
  for (const auto& c : cases) {
    double fef[12], fef0[12];
    ASSERT_EQ(ELAST12(c.type, c.g, fef, m, 0, fef0), 0) << c.name;
    for (auto [k, v] : c.expect) EXPECT_NEAR(fef[k - 1], v, 1e-10 * (1 + std::fabs(v))) << c.name << " " << k;
  }
  // released ry at node 2: the uniform load's moment moves to the others
  bth::Member r = m;
  r.mask &= ~(1 << 11);
  double fef[12], fef0[12];
  const double g[4] = {3, q, q, 0};
  ASSERT_EQ(ELAST12(2, g, fef, r, 0, fef0), 0);
  EXPECT_EQ(fef[10], 0.0);
  EXPECT_NEAR(fef[4], -q * L * L / 8, 1e-10);
  EXPECT_NEAR(fef[2], 5 * q * L / 8, 1e-10);
  EXPECT_NEAR(fef0[10], q * L * L / 12, 1e-10);
  // a direction the load type does not take
  const double bad[4] = {2, a, P, 0};
  EXPECT_EQ(ELAST12(4, bad, fef, m, 0, fef0), 1);
}

}  // namespace

namespace {

// Station table N, Qy, Qz, Mx, My, Mz at stations 0..nteil: particular
// solutions of the span load (type 2, z) and the couple (type 5, y) on a
// member of length 6 with three parts; the axial force of the station
// turns the couple's moment; other loads and directions add nothing.
TEST(BeamKernel, StationParticularSolutions) {
  const double prop[6] = {2e8, 8e7, 0.02, 1e-4, 2e-4, 1e-4};
  bth::Member m;
  const double xyz[9] = {0, 0, 0, 0, 6, 0, 1, 0, 0};
  for (int k = 0; k < 9; ++k) m.xyz[k] = xyz[k];
  m.prop = prop;
  const double N = -2e3, k = std::sqrt(2e3 / (2e8 * 1e-4));
  struct Case {
    const char* name;
    int type;
    double g[4], f, axial;
    double Qz[4], My[4];
  };
  const Case cases[] = {
      {"span load z", 2, {3, 4, 9, 0}, 0.5, 0.0, {0, 4, 8, 12}, {0, 4, 16, 36}},
      {"span load y", 2, {2, 4, 4, 0}, 1.0, 0.0, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"couple", 5, {2, 2.5, 3, 0}, 2.0, 0.0, {0, 0, 0, 0}, {0, 0, 6, 6}},
      {"couple on a station", 5, {2, 4, 3, 0}, 1.0, 0.0, {0, 0, 0, 0}, {0, 0, 3, 3}},
      {"couple at the end", 5, {2, 6, 3, 0}, 1.0, 0.0, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"couple compressed", 5, {2, 2.5, 3, 0}, 1.0, N, {0, 0, 0, 0},
       {0, 0, 3 * std::cos(k * 1.5), 3 * std::cos(k * 3.5)}},
      {"torque", 3, {2, 2, 0, 0}, 1.0, 0.0, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    double table[24] = {};
    for (int i = 0; i < 4; ++i) table[6 * i] = c.axial;
    ASSERT_EQ(BTHIIS(c.type, c.g, m, table, 3, c.f), 0) << c.name;
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(table[6 * i + 4], c.My[i], 1e-12) << c.name << " station " << i;
      EXPECT_NEAR(table[6 * i + 2], c.Qz[i], 1e-12) << c.name << " station " << i;
      for (int r : {1, 3, 5}) EXPECT_EQ(table[6 * i + r], 0.0) << c.name;
    }
  }
  double table[24] = {};
  const double wrong[4] = {3, 2.5, 3, 0};
  EXPECT_EQ(BTHIIS(5, wrong, m, table, 3, 1.0), 1);
}

}  // namespace
