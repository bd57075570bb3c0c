// Truss element routines by direct calls: shape functions and arc lengths
// of the curve, the stiffness of a bar (E A / L, geometric stiffness of an
// initial strain, the layouts of the solver options), its mass, and the
// internal forces of a stretched bar.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../solver_test_util.h"
#include "solver/root/blocks.h"
#include "solver/root/gauss.h"
#include "solver/truss/truss.h"

namespace {

// Entry (i, j) (0-based, i <= j) of a packed upper triangle of nd x nd.
double up(const std::vector<double>& K, int i, int j, int nd) {
  if (i > j) std::swap(i, j);
  return K[static_cast<std::size_t>(i * nd - i * (i - 1) / 2 + (j - i))];
}

class TrussElement : public soltest::ProtocolFixture, public ::testing::Test {
 protected:
  void SetUp() override {
    el = el_t{};
    el.npar[6] = 1;
    el.npar[7] = 1;
    sol = sol_t{};
    sol.i[6] = 1;
    sol.i[7] = 1;  // one supported node
    sulmsys.MAXNDF = 3;
    dyvar = dyvar_t{};
    strain4 = strain4_t{};
    dstrain4 = dstrain4_t{};
  }
};

TEST_F(TrussElement, ShapeFunctionsInterpolateTheirNodes) {
  const double xi[4][5] = {{-1, 1}, {-1, 1, 0}, {-1, 1, -1.0 / 3, 1.0 / 3}, {-1, 1, -0.5, 0, 0.5}};
  for (int n = 2; n <= 5; ++n) {
    for (int k = 0; k < n; ++k) {
      double N[5], dN[5];
      ASSERT_EQ(FFKT4(N, dN, xi[n - 2][k], n, 1, 1), 0);
      for (int j = 0; j < n; ++j) EXPECT_NEAR(N[j], j == k ? 1.0 : 0.0, 1e-14) << n << " nodes, node " << k;
    }
    // the sum of the functions is 1 and of their slopes 0; x itself is
    // interpolated exactly (slope 1)
    double N[5], dN[5];
    ASSERT_EQ(FFKT4(N, dN, 0.37, n, 1, 1), 0);
    double s = 0, ds = 0, dx = 0;
    for (int j = 0; j < n; ++j) {
      s += N[j];
      ds += dN[j];
      dx += dN[j] * xi[n - 2][j];
    }
    EXPECT_NEAR(s, 1.0, 1e-14);
    EXPECT_NEAR(ds, 0.0, 1e-13);
    EXPECT_NEAR(dx, 1.0, 1e-13);
  }
  // three nodes: the closed forms
  double N[3], dN[3];
  ASSERT_EQ(FFKT4(N, dN, 0.4, 3, 1, 0), 0);
  EXPECT_NEAR(N[0], -(0.4 - 0.16) / 2, 1e-15);
  EXPECT_NEAR(N[1], (0.4 + 0.16) / 2, 1e-15);
  EXPECT_NEAR(N[2], 1 - 0.16, 1e-15);
}

TEST_F(TrussElement, ArcLengthsOfStraightAndCurvedElements) {
  // straight bar of length 5 along (3, 4, 0) with its midpoint node
  const double x3[9] = {0, 0, 0, 3, 4, 0, 1.5, 2, 0};
  double s[5] = {};
  ASSERT_EQ(ARCLEN4(x3, s, 3), 0);
  EXPECT_NEAR(s[0], 5.0, 1e-13);  // total
  EXPECT_NEAR(s[1], 2.5, 1e-13);  // node 3
  EXPECT_NEAR(s[2], 5.0, 1e-13);  // node 2
  // five nodes on a quarter circle of radius 2: the total is pi (to the
  // accuracy of the quartic curve), the nodes at quarter lengths
  const double r = 2.0, pi = std::acos(-1.0);
  const double ang[5] = {0, pi / 2, pi / 8, pi / 4, 3 * pi / 8};
  double x5[15];
  for (int k = 0; k < 5; ++k) {
    x5[3 * k] = r * std::cos(ang[k]);
    x5[3 * k + 1] = r * std::sin(ang[k]);
    x5[3 * k + 2] = 0;
  }
  ASSERT_EQ(ARCLEN4(x5, s, 5), 0);
  EXPECT_NEAR(s[0], pi, 5e-4);
  for (int k = 2; k <= 5; ++k) EXPECT_NEAR(s[k - 1], (k - 1) * pi / 4, 5e-4);
  // a curve with fewer than two nodes has no length
  EXPECT_EQ(ARCLEN4(x3, s, 1), 1);
}

TEST_F(TrussElement, StraightBarStiffnessIsEAOverL) {
  const double E = 2.1e8, A = 0.003, L = 4.0;
  const double xyz[6] = {1, 2, 3, 1 + L, 2, 3};
  const std::int32_t lm[6] = {1, 2, 3, 4, 5, 6};
  const double U[6] = {};
  std::vector<double> K(21, 99.0);
  for (int ng : {1, 2, 3}) {
    el.npar[6] = ng;
    ASSERT_EQ(TRUSS1(nullptr, 1, A, &E, xyz, K.data(), 6, 2, U, lm, 0.0), 0);
    for (int i = 0; i < 6; ++i)
      for (int j = i; j < 6; ++j) {
        double want = 0;
        if (i % 3 == 0 && j % 3 == 0) want = (i == j ? 1.0 : -1.0) * E * A / L;
        EXPECT_NEAR(up(K, i, j, 6), want, 1e-12 * E * A / L) << ng << " points, " << i << "," << j;
      }
  }
  // a bar along (2, -1, 2)/3: K = E A / L n n^T in each block
  const double n[3] = {2.0 / 3, -1.0 / 3, 2.0 / 3};
  const double xyz2[6] = {0, 0, 0, 3 * n[0], 3 * n[1], 3 * n[2]};
  el.npar[6] = 2;
  ASSERT_EQ(TRUSS1(nullptr, 1, A, &E, xyz2, K.data(), 6, 2, U, lm, 0.0), 0);
  for (int i = 0; i < 6; ++i)
    for (int j = i; j < 6; ++j) {
      const double s = (i / 3 == j / 3) ? 1.0 : -1.0;
      EXPECT_NEAR(up(K, i, j, 6), s * E * A / 3.0 * n[i % 3] * n[j % 3], 1e-12 * E * A);
    }
}

TEST_F(TrussElement, SolverOptionsFourAndFiveGetTheirLayouts) {
  const double E = 1000, A = 2, L = 2;
  const double xyz[6] = {0, 0, 0, L, 0, 0};
  const std::int32_t lm[6] = {1, 2, 3, 4, 5, 6};
  const double U[6] = {};
  const double k = E * A / L;
  // option 4: the lower triangle row by row
  sol.i[6] = 4;
  std::vector<double> K(36, 7.0);
  ASSERT_EQ(TRUSS1(nullptr, 1, A, &E, xyz, K.data(), 6, 2, U, lm, 0.0), 0);
  int n = 0;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j <= i; ++j, ++n) {
      const double want = (i % 3 == 0 && j % 3 == 0) ? (i == j ? k : -k) : 0.0;
      EXPECT_NEAR(K[static_cast<std::size_t>(n)], want, 1e-12) << i << "," << j;
    }
  EXPECT_EQ(K[21], 7.0);  // nothing beyond the triangle
  // option 5: the full matrix row by row, cleared first
  sol.i[6] = 5;
  ASSERT_EQ(TRUSS1(nullptr, 1, A, &E, xyz, K.data(), 6, 2, U, lm, 0.0), 0);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      const double want = (i % 3 == 0 && j % 3 == 0) ? (i == j ? k : -k) : 0.0;
      EXPECT_NEAR(K[static_cast<std::size_t>(6 * i + j)], want, 1e-12) << i << "," << j;
    }
  // large displacements are refused with these options
  el.npar[8] = 2;
  EXPECT_EQ(TRUSS1(nullptr, 1, A, &E, xyz, K.data(), 6, 2, U, lm, 0.0), 1);
  const auto p = protocol();
  ASSERT_GE(p.size(), 2u) << ::testing::PrintToString(p);
  EXPECT_NE(p[p.size() - 2].find("not allowed with isolver: 5"), std::string::npos) << ::testing::PrintToString(p);
  EXPECT_NE(p.back().find("<TRUSS> TRUSS1"), std::string::npos);
}

TEST_F(TrussElement, InitialStrainGivesTheGeometricStiffness) {
  // large displacements at zero displacement: E A / L along the bar plus
  // E A eps_i / L in all three directions
  const double E = 2e5, A = 0.5, L = 3.0, ei = 1.5e-3;
  const double xyz[6] = {0, 0, 0, L, 0, 0};
  const std::int32_t lm[6] = {1, 2, 3, 4, 5, 6};
  const double U[6] = {};
  el.npar[8] = 2;
  el.npar[6] = 2;
  std::vector<double> K(21);
  ASSERT_EQ(TRUSS1(nullptr, 1, A, &E, xyz, K.data(), 6, 2, U, lm, ei), 0);
  const double k = E * A / L, g = E * A * ei / L;
  for (int i = 0; i < 6; ++i)
    for (int j = i; j < 6; ++j) {
      double want = 0;
      if (i % 3 == j % 3) want = (i == j ? 1.0 : -1.0) * (g + (i % 3 == 0 ? k : 0.0));
      EXPECT_NEAR(up(K, i, j, 6), want, 1e-12 * k) << i << "," << j;
    }
}

TEST_F(TrussElement, LumpedAndConsistentMassOfABar) {
  const double A = 0.02, rho = 7.85, L = 2.5;
  const double xyz[6] = {0, 0, 0, 0, L, 0};
  std::vector<double> M(21, 5.0);
  dyvar.imass = 1;
  ASSERT_EQ(MASS4(1, A, xyz, M.data(), 6, 2, rho), 0);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(M[static_cast<std::size_t>(i)], rho * A * L / 2, 1e-12);
  dyvar.imass = 2;
  ASSERT_EQ(MASS4(1, A, xyz, M.data(), 6, 2, rho), 0);
  for (int i = 0; i < 6; ++i)
    for (int j = i; j < 6; ++j) {
      double want = 0;
      if (i == j) want = rho * A * L / 3;
      else if (j == i + 3) want = rho * A * L / 6;
      EXPECT_NEAR(up(M, i, j, 6), want, 1e-12) << i << "," << j;
    }
  // another mass kind leaves the matrix cleared
  dyvar.imass = 3;
  ASSERT_EQ(MASS4(1, A, xyz, M.data(), 6, 2, rho), 0);
  for (double v : M) EXPECT_EQ(v, 0.0);
  // three nodes, lumped: the total mass is rho A L in each direction
  const double x3[9] = {0, 0, 0, L, 0, 0, L / 2, 0, 0};
  std::vector<double> M3(45);
  dyvar.imass = 1;
  ASSERT_EQ(MASS4(1, A, x3, M3.data(), 9, 3, rho), 0);
  EXPECT_NEAR(M3[0] + M3[3] + M3[6], rho * A * L, 1e-12);
  EXPECT_NEAR(M3[6], 2.0 / 3 * rho * A * L, 1e-12);
}

TEST_F(TrussElement, InternalForcesOfAStretchedBar) {
  // bar from (0,0,0) to (3,4,0), node 2 moved by d along the bar: strain
  // d / 5, force E A d / 5 along the bar at node 2, the opposite at node 1
  const double E = 1e4, A = 0.1, d = 0.01, ei = 2e-4;
  const double xyz[6] = {0, 0, 0, 3, 4, 0};
  const std::int32_t lm[6] = {0, 0, 0, 1, 2, 3};
  const double U[3] = {0.6 * d, 0.8 * d, 0.0};
  const double V[3] = {};
  const std::int32_t nodes[2] = {1, 2}, dirs[3] = {1, 2, 3}, supp[2] = {1, 0};
  double RS[6] = {};
  el.npar[6] = 2;
  for (int phase : {3, 4}) {
    el.ind = phase;
    double R[3] = {0.5, 0.5, 0.5};
    for (double& v : RS) v = 0;
    ASSERT_EQ(TRUSS2(nullptr, U, V, R, nullptr, &E, nullptr, lm, xyz, A, 6, 0, 2, ei, RS, nodes, dirs, supp), 0);
    const double N = E * A * (d / 5 + ei);
    EXPECT_NEAR(strain4.eps, d / 5 + ei, 1e-15);
    EXPECT_NEAR(strain4.sig, E * (d / 5 + ei), 1e-9);
    if (phase == 3) {
      EXPECT_NEAR(R[0], 0.5 + 0.6 * N, 1e-12);
      EXPECT_NEAR(R[1], 0.5 + 0.8 * N, 1e-12);
      EXPECT_NEAR(R[2], 0.5, 1e-15);
      for (double v : RS) EXPECT_EQ(v, 0.0);
    } else {
      // phase 4 leaves R as it is and gives the support its reaction
      for (double v : R) EXPECT_EQ(v, 0.5);
      EXPECT_NEAR(RS[0], -0.6 * N, 1e-12);
      EXPECT_NEAR(RS[1], -0.8 * N, 1e-12);
      EXPECT_NEAR(RS[2], 0.0, 1e-15);
    }
  }
}

TEST_F(TrussElement, LargeDisplacementStrainFollowsTheCurrentLength) {
  // a bar of length 2 along x turned by 90 degrees and stretched to 2.2:
  // strain 0.1 from the lengths, the force along the current axis (y)
  const double E = 100, A = 1;
  const double xyz[6] = {0, 0, 0, 2, 0, 0};
  const std::int32_t lm[6] = {0, 0, 0, 1, 2, 3};
  const double U[3] = {-2.0, 2.2, 0.0};
  const double V[3] = {};
  double R[3] = {};
  el.npar[8] = 2;
  el.npar[6] = 1;
  el.ind = 3;
  ASSERT_EQ(TRUSS2(nullptr, U, V, R, nullptr, &E, nullptr, lm, xyz, A, 6, 0, 2, 0.0, nullptr, nullptr, nullptr,
                   nullptr),
            0);
  EXPECT_NEAR(strain4.eps, 0.1, 1e-14);
  EXPECT_NEAR(R[0], 0.0, 1e-12);
  // B = dN t / J^2 with t of the current curve and J of the current length:
  // the force E A eps along y, scaled by the current-to-reference length
  EXPECT_NEAR(R[1], E * A * 0.1, 1e-12);
}

TEST_F(TrussElement, DampingForcesAndMatrix) {
  // strain-rate damping (idamp 3), damping model 1: force c A rate along
  // the bar; the element matrix c A / L in the axial pattern
  const double E = 10, A = 0.5, c = 3.0, L = 2.0;
  const double xyz[6] = {0, 0, 0, L, 0, 0};
  const std::int32_t lm[6] = {0, 0, 0, 1, 2, 3};
  const double U[3] = {}, V[3] = {0.4, 0.0, 0.0};
  double R[3] = {}, Rd[3] = {};
  el.npar[6] = 1;
  el.npar[10] = 1;
  el.ind = 3;
  dyvar.idamp = 3;
  ASSERT_EQ(TRUSS2(nullptr, U, V, R, Rd, &E, &c, lm, xyz, A, 6, 0, 2, 0.0, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_NEAR(Rd[0], c * A * 0.4 / L, 1e-14);
  EXPECT_NEAR(R[0], 0.0, 1e-15);
  std::vector<double> C(21);
  ASSERT_EQ(DAMP4(nullptr, A, &c, xyz, C.data(), 6, 2), 0);
  EXPECT_NEAR(up(C, 0, 0, 6), c * A / L, 1e-14);
  EXPECT_NEAR(up(C, 0, 3, 6), -c * A / L, 1e-14);
  EXPECT_NEAR(up(C, 1, 1, 6), 0.0, 1e-15);
  // velocity damping (idamp 2): the force c A L / 2 v at each node
  // (consistent: c A L (v1/3 + v2/6) with v1 = 0)
  dyvar.idamp = 2;
  double Rd2[3] = {};
  ASSERT_EQ(TRUSS2(nullptr, U, V, R, Rd2, &E, &c, lm, xyz, A, 6, 0, 2, 0.0, nullptr, nullptr, nullptr, nullptr), 0);
  // one Gauss point: N = 1/2 at both nodes, vp = 0.2
  EXPECT_NEAR(Rd2[0], c * 0.2 * A * (L / 2) * 2 * 0.5, 1e-14);
  // lumped damping matrix (idamp 1): c A L / 2 on every diagonal entry
  dyvar.idamp = 1;
  ASSERT_EQ(DAMP4(nullptr, A, &c, xyz, C.data(), 6, 2), 0);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(C[static_cast<std::size_t>(i)], c * A * L / 2, 1e-14);
  // Rayleigh damping (idamp 4): no element matrix
  dyvar.idamp = 4;
  ASSERT_EQ(DAMP4(nullptr, A, &c, xyz, C.data(), 6, 2), 0);
  for (double v : C) EXPECT_EQ(v, 0.0);
}

}  // namespace
