// Element routines of the isoparametric plane element (type 2): shape
// functions of every code, the strain-displacement kernel, the material
// matrix, the integration scheme, mass, element loads, initial strains and
// model 12 of the material frame.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "../root/model_support.h"
#include "../solver_test_util.h"
#include "core/base/fixtext.h"
#include "solver/libs/units.h"
#include "meshes.h"
#include "solver/Modelle/uniaxial.h"
#include "solver/membrane/plmat.h"
#include "solver/membrane/scheibe.h"
#include "solver/membrane/scheme.h"
#include "solver/membrane/shapesets.h"
#include "solver/membrane/stdm.h"
#include "solver/membrane/strain2.h"
#include "solver/root/blocks.h"
#include "solver/root/principal.h"

namespace {

using planetest::default_positions;
using planetest::natural_nodes;

class PlaneElement : public soltest::ProtocolFixture, public ::testing::Test {
 protected:
  void SetUp() override {
    el = el_t{};
    el.npar[4] = 2;
    el.npar[6] = 2;
    el.npar[7] = 1;
    el.npar[10] = 1;
    sol = sol_t{};
    sol.i[6] = 1;
    dyvar = dyvar_t{};
    strain2 = strain2_t{};
  }
  // H and the natural derivatives (B of the square [-1, 1]^2 whose node
  // coordinates are their natural positions, det J = 1).
  static int eval(int ityp, const std::vector<int>& pos, double r, double s, double* H, double* dr, double* ds) {
    const auto nat = natural_nodes(ityp, pos);
    const int n = static_cast<int>(nat.size());
    double xy[50], B[200], det = 0, radius = 0;
    for (int k = 0; k < n; ++k) {
      xy[2 * k] = nat[static_cast<std::size_t>(k)][0];
      xy[2 * k + 1] = nat[static_cast<std::size_t>(k)][1];
    }
    int p[5] = {0, 0, 0, 0, 0};
    for (std::size_t j = 0; j < pos.size(); ++j) p[j] = pos[j];
    if (STDM(xy, H, B, det, r, s, 1, 2, 4, n, radius, p, 1, ityp) != 0) return -1;
    EXPECT_NEAR(det, 1.0, 1e-12);
    for (int k = 0; k < n; ++k) {
      dr[k] = B[4 * (2 * k)];
      ds[k] = B[4 * (2 * k + 1) + 1];
    }
    return n;
  }
};

struct Layout { int ityp; std::vector<int> pos; };

std::vector<Layout> all_layouts() {
  std::vector<Layout> v = {{4, {}}, {5, {5}}, {5, {7}}, {6, {5, 6}}, {6, {6, 8}}, {7, {5, 6, 7}}, {7, {6, 7, 8}},
                           {8, {5, 6, 7, 8}}, {9, {5, 6, 7, 8, 9}}};
  for (int c = 10; c <= 18; ++c) v.push_back({c, {}});
  return v;
}

// Value 1 at the own node and 0 at the others; partition of unity; the
// derivatives sum to 0 and agree with differences of the values.
TEST_F(PlaneElement, ShapeFunctionsOfEveryCode) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-1, 1);
  for (const auto& L : all_layouts()) {
    SCOPED_TRACE(::testing::Message() << "code " << L.ityp << " positions " << L.pos.size());
    const auto nat = natural_nodes(L.ityp, L.pos);
    double H[25], dr[25], ds[25];
    for (std::size_t j = 0; j < nat.size(); ++j) {
      const int n = eval(L.ityp, L.pos, nat[j][0], nat[j][1], H, dr, ds);
      ASSERT_EQ(n, static_cast<int>(nat.size()));
      for (int k = 0; k < n; ++k) EXPECT_NEAR(H[k], k == static_cast<int>(j) ? 1.0 : 0.0, 1e-12) << j << " " << k;
    }
    for (int t = 0; t < 20; ++t) {
      const double r = u(gen), s = u(gen), h = 1e-6;
      const int n = eval(L.ityp, L.pos, r, s, H, dr, ds);
      double sum = 0, sr = 0, ss = 0;
      for (int k = 0; k < n; ++k) {
        sum += H[k];
        sr += dr[k];
        ss += ds[k];
      }
      EXPECT_NEAR(sum, 1.0, 1e-12);
      EXPECT_NEAR(sr, 0.0, 1e-12);
      EXPECT_NEAR(ss, 0.0, 1e-12);
      double Hp[25], Hm[25], a[25], b[25];
      eval(L.ityp, L.pos, r + h, s, Hp, a, b);
      eval(L.ityp, L.pos, r - h, s, Hm, a, b);
      for (int k = 0; k < n; ++k) EXPECT_NEAR(dr[k], (Hp[k] - Hm[k]) / (2 * h), 1e-7) << k;
      eval(L.ityp, L.pos, r, s + h, Hp, a, b);
      eval(L.ityp, L.pos, r, s - h, Hm, a, b);
      for (int k = 0; k < n; ++k) EXPECT_NEAR(ds[k], (Hp[k] - Hm[k]) / (2 * h), 1e-7) << k;
    }
  }
}

// The sets write the values only when asked (or axisymmetric), never the
// derivative columns behind their nodes; F14 and F20 at the centre.
TEST_F(PlaneElement, ShapeFunctionSetsAtTheCentre) {
  double N[25], P[50];
  for (double& v : N) v = 7.5;
  for (double& v : P) v = 7.5;
  F14(0.2, 0.3, N, P, 2, 0);
  for (double v : N) EXPECT_EQ(v, 7.5);
  for (int k = 28; k < 50; ++k) EXPECT_EQ(P[k], 7.5);
  F14(0.2, 0.3, N, P, 0, 0);
  EXPECT_NE(N[0], 7.5);
  F14(0, 0, N, P, 2, 1);
  const double c = 9.0 / 32;
  const double f14[14] = {-c, c, c, -c, 0, 0.5, 0, -c, c, c, -c, 0, 0.5, 0};
  for (int k = 0; k < 14; ++k) EXPECT_NEAR(N[k], f14[k], 1e-15) << k;
  F20(0, 0, N, P, 2, 1);
  for (int k = 0; k < 20; ++k) {
    double e = 0;
    if (k == 5 || k == 12) e = -1.0 / 16;
    if (k == 15 || k == 18) e = 9.0 / 16;
    EXPECT_NEAR(N[k], e, 1e-15) << k;
  }
}

// Degenerated 8-node element: entries 2, 6, 3 change but keep their sum;
// the 9-node element is left alone.
TEST_F(PlaneElement, DegeneratedElements) {
  double H0[25], H1[25], a[25], b[25];
  const std::vector<int> p8 = {5, 6, 7, 8};
  eval(8, p8, 0.3, -0.4, H0, a, b);
  el.npar[14] = 1;
  eval(8, p8, 0.3, -0.4, H1, a, b);
  EXPECT_GT(std::fabs(H1[1] - H0[1]), 1e-3);
  EXPECT_NEAR(H1[1] + H1[5] + H1[2], H0[1] + H0[5] + H0[2], 1e-14);
  double sum = 0;
  for (int k = 0; k < 8; ++k) sum += H1[k];
  EXPECT_NEAR(sum, 1.0, 1e-14);
  eval(9, {5, 6, 7, 8, 9}, 0.3, -0.4, H1, a, b);
  el.npar[14] = 0;
  eval(9, {5, 6, 7, 8, 9}, 0.3, -0.4, H0, a, b);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(H0[k], H1[k]);
}

// Radius, hoop row and the determinant test.
TEST_F(PlaneElement, RadiusHoopRowAndJacobian) {
  // square of side 2 centred at (2, 3), nodes counter-clockwise from (1,1)
  const double xy[8] = {3, 4, 1, 4, 1, 2, 3, 2};
  double H[25], B[200], det = 0, radius = 0;
  const int pos[5] = {};
  ASSERT_EQ(STDM(xy, H, B, det, 0.3, 0.2, 1, 0, 4, 4, radius, pos, 1, 4), 0);
  EXPECT_NEAR(radius, 2.3, 1e-14);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(B[4 * (2 * k) + 3], H[k] / 2.3, 1e-15);
    EXPECT_EQ(B[4 * (2 * k + 1) + 3], 0.0);
  }
  // on the axis: row 4 is row 1
  const double axis[8] = {2, 1, 0, 1, 0, -1, 2, -1};
  ASSERT_EQ(STDM(axis, H, B, det, -1, 0, 1, 0, 4, 4, radius, pos, 1, 4), 0);
  for (int c = 0; c < 8; ++c) EXPECT_EQ(B[4 * c + 3], B[4 * c]);
  // clockwise: refused with the determinant line and the tag
  const double cw[8] = {3, 2, 1, 2, 1, 4, 3, 4};
  EXPECT_EQ(STDM(cw, H, B, det, 0, 0, 12, 2, 4, 4, radius, pos, 1, 4), 1);
  const auto p = protocol();
  ASSERT_GE(p.size(), 6u);
  EXPECT_EQ(p[0], " nnode, det, r, s 4 -1 0 0");
  EXPECT_EQ(p.back(), " <MEMBRANE> STDM");
}

TEST_F(PlaneElement, ElasticMaterialMatrices) {
  const double prop[3] = {1, 0.25, 0};
  double D[16];
  ASSERT_EQ(STSTL(2, prop, D), 0);
  EXPECT_NEAR(D[0], 1.0666666666666667, 1e-15);
  EXPECT_NEAR(D[4], 0.26666666666666666, 1e-15);
  EXPECT_NEAR(D[10], 0.4, 1e-15);
  ASSERT_EQ(STSTL(1, prop, D), 0);
  EXPECT_NEAR(D[0], 1.2, 1e-15);
  EXPECT_NEAR(D[4], 0.4, 1e-15);
  EXPECT_NEAR(D[10], 0.4, 1e-15);
  ASSERT_EQ(STSTL(0, prop, D), 0);
  EXPECT_NEAR(D[15], 1.2, 1e-15);
  EXPECT_NEAR(D[12], 0.4, 1e-15);
  const double half[3] = {1, 0.5, 0};
  EXPECT_EQ(STSTL(2, half, D), 1);
}

// Points of the scheme: sub-cells and the orders of the shape codes.
TEST_F(PlaneElement, IntegrationPoints) {
  struct Case { int ityp, p, m, points; };
  for (const Case c : {Case{4, 2, 1, 4}, Case{4, 2, 2, 16}, Case{18, 4, 1, 4}, Case{10, 3, 1, 6}, Case{16, 3, 2, 12},
                       Case{18, 3, 1, 0}}) {
    el.npar[6] = c.p;
    el.npar[10] = c.m;
    int n = 0;
    double w = 0;
    const int rc = membrane::for_points(c.ityp, true, [&](double, double, double wab) {
      ++n;
      w += wab;
      return 0;
    });
    EXPECT_EQ(n, c.points) << c.ityp;
    if (c.points > 0) {
      EXPECT_EQ(rc, 0);
      EXPECT_NEAR(w, 4.0 * c.m * c.m, 1e-12);
    } else {
      EXPECT_EQ(rc, 1);
    }
  }
}

// Straight-sided distorted elements of every code: the integrated area and
// centroid are those of the quadrilateral.
TEST_F(PlaneElement, AreaAndCentroidOfDistortedElements) {
  const std::array<std::array<double, 2>, 4> c = {{{5.0, 3.5}, {0.5, 4.0}, {0.0, 0.0}, {4.0, 0.5}}};
  // polygon (counter-clockwise: c3, c4, c1, c2)
  const double px[4] = {0.0, 4.0, 5.0, 0.5}, py[4] = {0.0, 0.5, 3.5, 4.0};
  double A = 0, cx = 0, cy = 0;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    const double cr = px[i] * py[j] - px[j] * py[i];
    A += cr / 2;
    cx += (px[i] + px[j]) * cr / 6;
    cy += (py[i] + py[j]) * cr / 6;
  }
  cx /= A;
  cy /= A;
  el.npar[6] = 5;  // code 18 keeps two points in r
  for (const auto& L : all_layouts()) {
    SCOPED_TRACE(L.ityp);
    const auto nat = natural_nodes(L.ityp, L.pos);
    const int n = static_cast<int>(nat.size());
    double xy[50];
    for (int k = 0; k < n; ++k) {
      const auto p = planetest::bilinear(c, nat[static_cast<std::size_t>(k)][0], nat[static_cast<std::size_t>(k)][1]);
      xy[2 * k] = p[0];
      xy[2 * k + 1] = p[1];
    }
    int pos[5] = {};
    for (std::size_t j = 0; j < L.pos.size(); ++j) pos[j] = L.pos[j];
    double area = 0, mx = 0, my = 0;
    double H[25], B[200];
    ASSERT_EQ(membrane::for_points(L.ityp, true, [&](double r, double s, double w) {
      double det = 0, radius = 0;
      if (STDM(xy, H, B, det, r, s, 1, 2, 4, n, radius, pos, 1, L.ityp) != 0) return 1;
      double y = 0;
      for (int k = 0; k < n; ++k) y += H[k] * xy[2 * k + 1];
      area += w * det;
      mx += w * det * radius;
      my += w * det * y;
      return 0;
    }), 0);
    EXPECT_NEAR(area, A, 1e-12 * A);
    EXPECT_NEAR(mx / area, cx, 1e-12 * cx);
    EXPECT_NEAR(my / area, cy, 1e-12 * cy);
    int nn = n;
    double ar = 0;
    ASSERT_EQ(AREAELEM(1, nn, xy, ar, L.ityp), 0);
    EXPECT_NEAR(ar, A, 1e-12 * A);
    EXPECT_EQ(nn, n);
  }
}

// The patch at element level for every code: the strains of the linear
// field u = 1e-3 (x + y/2), v = 1e-3 (y + x/2) at every point, and zero
// resultant forces at the interior nodes of the codes 4, 8, 9.
TEST_F(PlaneElement, PatchReproducesTheLinearField) {
  const double prop[3] = {1e6, 0.25, 0};
  el.npar[6] = 4;
  for (const auto& L : all_layouts()) {
    SCOPED_TRACE(L.ityp);
    std::map<std::pair<long, long>, std::array<double, 2>> force;
    for (const auto& c : planetest::patch_cells()) {
      const auto nat = natural_nodes(L.ityp, L.pos);
      const int n = static_cast<int>(nat.size());
      double xy[50];
      std::vector<double> U(static_cast<std::size_t>(2 * n));
      std::vector<std::int32_t> lm(static_cast<std::size_t>(2 * n));
      for (int k = 0; k < n; ++k) {
        const auto p = planetest::bilinear(c, nat[static_cast<std::size_t>(k)][0], nat[static_cast<std::size_t>(k)][1]);
        xy[2 * k] = p[0];
        xy[2 * k + 1] = p[1];
        U[static_cast<std::size_t>(2 * k)] = 1e-3 * (p[0] + p[1] / 2);
        U[static_cast<std::size_t>(2 * k + 1)] = 1e-3 * (p[1] + p[0] / 2);
        lm[static_cast<std::size_t>(2 * k)] = 2 * k + 1;
        lm[static_cast<std::size_t>(2 * k + 1)] = 2 * k + 2;
      }
      int pos[5] = {};
      for (std::size_t j = 0; j < L.pos.size(); ++j) pos[j] = L.pos[j];
      std::vector<double> F(static_cast<std::size_t>(2 * n), 0.0);
      double H[25], B[200];
      const double eps0[2] = {0, 0};
      el.ind = 3;
      strain2.iprint = 0;
      ASSERT_EQ(SCHEIBE2(nullptr, U.data(), F.data(), prop, lm.data(), xy, 0.1, 2 * n, 0, n, eps0, pos, H, B, L.ityp,
                         nullptr, nullptr, nullptr, nullptr),
                0);
      // the last point's stress and strain
      EXPECT_NEAR(strain2.eps[0], 1e-3, 1e-15);
      EXPECT_NEAR(strain2.eps[1], 1e-3, 1e-15);
      EXPECT_NEAR(strain2.eps[2], 1e-3, 1e-15);
      EXPECT_NEAR(strain2.sig[0], 1333.3333333333333, 1e-8);
      EXPECT_NEAR(strain2.sig[2], 400.0, 1e-8);
      for (int k = 0; k < n; ++k) {
        auto key = std::make_pair(std::lround(xy[2 * k] * 1e9), std::lround(xy[2 * k + 1] * 1e9));
        force[key][0] += F[static_cast<std::size_t>(2 * k)];
        force[key][1] += F[static_cast<std::size_t>(2 * k + 1)];
      }
    }
    if (L.ityp != 4 && L.ityp != 8 && L.ityp != 9) continue;
    for (const auto& [key, f] : force) {
      const double x = key.first * 1e-9, y = key.second * 1e-9;
      const bool boundary = std::fabs(x) < 1e-9 || std::fabs(y) < 1e-9 || std::fabs(x - 0.24) < 1e-9 ||
                            std::fabs(y - 0.12) < 1e-9;
      if (boundary) continue;
      EXPECT_NEAR(f[0], 0.0, 1e-9) << x << " " << y;
      EXPECT_NEAR(f[1], 0.0, 1e-9) << x << " " << y;
    }
  }
}

// Mass of the square of side 2 (thickness 1, density 1): diagonal entries
// 1, consistent 4/9, 2/9, 1/9 and no x-y coupling; the 8-node diagonal
// carries the element mass in each direction.
TEST_F(PlaneElement, MassMatrices) {
  const double xy[8] = {1, 1, -1, 1, -1, -1, 1, -1};
  const double prop[3] = {1, 0, 1};
  double H[25], B[200], em[2500];
  const int pos[5] = {};
  double t = 1;
  dyvar.imass = 1;
  ASSERT_EQ(MASS2(t, prop, xy, em, 8, 4, pos, H, B, 4), 0);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(em[i], 1.0, 1e-14);
  dyvar.imass = 2;
  ASSERT_EQ(MASS2(t, prop, xy, em, 8, 4, pos, H, B, 4), 0);
  auto at = [&](int i, int j) { return em[(i - 1) * 8 - (i - 1) * (i - 2) / 2 + (j - i + 1) - 1]; };
  for (int a = 1; a <= 4; ++a)
    for (int b = a; b <= 4; ++b) {
      const double e = a == b ? 4.0 / 9 : ((b - a) == 2 ? 1.0 / 9 : 2.0 / 9);
      EXPECT_NEAR(at(2 * a - 1, 2 * b - 1), e, 1e-14);
      EXPECT_NEAR(at(2 * a, 2 * b), e, 1e-14);
      EXPECT_EQ(at(2 * a - 1, 2 * b), 0.0);
      if (b > a) {
        EXPECT_EQ(at(2 * a, 2 * b - 1), 0.0);
      }
    }
  // 8 nodes, diagonal
  const auto nat = natural_nodes(8, default_positions(8));
  double xy8[16];
  for (int k = 0; k < 8; ++k) {
    xy8[2 * k] = 2 * nat[static_cast<std::size_t>(k)][0];
    xy8[2 * k + 1] = nat[static_cast<std::size_t>(k)][1];
  }
  const int p8[5] = {5, 6, 7, 8};
  el.npar[6] = 3;
  dyvar.imass = 1;
  const double rho[3] = {1, 0, 2.5};
  ASSERT_EQ(MASS2(t, rho, xy8, em, 16, 8, p8, H, B, 8), 0);
  double sx = 0, sy = 0;
  for (int k = 0; k < 8; ++k) {
    sx += em[2 * k];
    sy += em[2 * k + 1];
  }
  EXPECT_NEAR(sx, 2.5 * 8, 1e-12);
  EXPECT_NEAR(sy, 2.5 * 8, 1e-12);
  EXPECT_GT(std::fabs(em[0] - em[8]), 0.1);
  // a nonlinear group has no element mass
  el.npar[7] = 12;
  EXPECT_EQ(MASS2(t, prop, xy, em, 8, 4, pos, H, B, 4), 1);
  EXPECT_EQ(protocol().back(), " <MEMBRANE> MASS2");
}

// Body force: y forces summing to -gamma_y A t, listed; initial strain on a
// free element: forces in balance.
TEST_F(PlaneElement, ElementLoads) {
  const double xy[8] = {1, 1, -1, 1, -1, -1, 1, -1};
  const double prop[3] = {1000, 0.25, 0};
  double H[25], B[200], pe[50];
  const int pos[5] = {};
  double t = 0.2;
  const double body[2] = {0, 25};
  ASSERT_EQ(CALCELO2(2, body, pe, t, prop, 8, 4, xy, H, B, pos, 4, nullptr), 0);
  double fx = 0, fy = 0;
  for (int k = 0; k < 4; ++k) {
    fx += pe[2 * k];
    fy += pe[2 * k + 1];
  }
  EXPECT_NEAR(fx, 0.0, 1e-14);
  EXPECT_NEAR(fy, -20.0, 1e-12);
  const double strain[2] = {1e-3, 1e-3};
  ASSERT_EQ(CALCELO2(1, strain, pe, t, prop, 8, 4, xy, H, B, pos, 4, nullptr), 0);
  fx = fy = 0;
  for (int k = 0; k < 4; ++k) {
    fx += pe[2 * k];
    fy += pe[2 * k + 1];
  }
  EXPECT_NEAR(fx, 0.0, 1e-12);
  EXPECT_NEAR(fy, 0.0, 1e-12);
  EXPECT_GT(std::fabs(pe[0]), 1e-3);
  const double bad[2] = {0, 0};
  EXPECT_EQ(CALCELO2(3, bad, pe, t, prop, 8, 4, xy, H, B, pos, 4, nullptr), 1);
}

// Initial strains from two type-1 loads with the factors 1 and 0.5.
TEST_F(PlaneElement, InitialStrainsOfTheElementLoads) {
  modeltest::WorkVector wv(200);
  std::int32_t* a = wv.a();
  load.nlhistory = 2;
  load.ldfac = 2;
  sol.i[5] = 1;
  sol.i[10] = 1;
  dim.w[28] = 100;
  membrane::setr(a, 100, 1.0);
  membrane::setr(a, 102, 0.5);
  const std::int64_t val = 120;
  membrane::setr(a, val, 1e-4);
  membrane::setr(a, val + 2, 0.0);
  membrane::setr(a, val + 4, 2e-4);
  membrane::setr(a, val + 6, 2e-4);
  membrane::setr(a, val + 8, 5.0);
  membrane::setr(a, val + 10, 5.0);
  const std::int32_t ltype[3] = {1, 1, 2}, lhist[3] = {1, 2, 1}, lel[3] = {3, 3, 3};
  const detail::elgroup::LoadsByElement loads(lel, 3, 3);
  ASSERT_EQ(INITEPS(a, 140, val, 7, loads, 3, ltype, lhist), 0);
  EXPECT_NEAR(membrane::getr(a, 140), -2e-4, 1e-18);
  EXPECT_NEAR(membrane::getr(a, 142), -1e-4, 1e-18);
  // another element keeps its values; phase 1 clears
  ASSERT_EQ(INITEPS(a, 140, val, 7, loads, 2, ltype, lhist), 0);
  EXPECT_NEAR(membrane::getr(a, 140), -2e-4, 1e-18);
  ASSERT_EQ(INITEPS(a, 140, val, 1, loads, 3, ltype, lhist), 0);
  EXPECT_EQ(membrane::getr(a, 140), 0.0);
}

// Model 12: elastic inside the limits; beyond, the principal stress held
// at its value with the given modulus in its direction (the other
// direction elastic); unloading elastic at once.
TEST_F(PlaneElement, Model12HoldsThePrincipalStress) {
  modeltest::WorkVector wv(400);
  std::int32_t* a = wv.a();
  el.npar[6] = 1;
  const double E = 1000;
  const double prop[8] = {E, 0.2, 2.0, 2.5, 10.0, -30.0, -30.0, 5.0};
  strain2.ipoint = 1;
  const std::int64_t arr = 20;
  auto update = [&](double ex, double ey, double gxy) {
    strain2.eps[0] = ex;
    strain2.eps[1] = ey;
    strain2.eps[2] = gxy;
    return MA2M121(arr, prop, 3, a);
  };
  double D[16];
  ASSERT_EQ(STSTL(2, prop, D), 0);
  // inside: stress and tangent elastic
  ASSERT_EQ(update(1e-3, -5e-4, 2e-4), 0);
  EXPECT_NEAR(strain2.sig[0], D[0] * 1e-3 + D[4] * -5e-4, 1e-12);
  EXPECT_NEAR(strain2.sig[2], D[10] * 2e-4, 1e-12);
  ASSERT_EQ(MA2M122(arr, 3, a), 0);
  EXPECT_NEAR(strain2.D[0], D[0], 1e-12);
  EXPECT_NEAR(strain2.D[10], D[10], 1e-12);
  // beyond maxsigma in a turned direction: s1 held at 2.5, s2 elastic
  ASSERT_EQ(update(3e-3, 1e-3, 2e-3), 0);
  double s[3] = {D[0] * 3e-3 + D[4] * 1e-3, D[1] * 3e-3 + D[5] * 1e-3, D[10] * 2e-3}, s1, s2, th;
  MAXMIN(s, s1, s2, th);
  ASSERT_GT(s1, 2.0);
  ASSERT_LT(s2, 2.0);
  EXPECT_NEAR(strain2.s1, 2.5, 1e-14);
  EXPECT_NEAR(strain2.s2, s2, 1e-12);
  double back[3];
  TRPTOG(2.5, s2, 0.0, back[0], back[1], back[2], th * 3.141592654 / 180);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(strain2.sig[i], back[i], 1e-12);
  ASSERT_EQ(MA2M122(arr, 3, a), 0);
  double T[9];
  TRELAS(T, 10.0, E, 0.25 * (10.0 + E), th * 3.141592654 / 180, 3);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(strain2.D[i + 4 * j], T[i + 3 * j], 1e-9);
  // unloading: elastic again
  ASSERT_EQ(update(1e-4, 0, 0), 0);
  EXPECT_NEAR(strain2.sig[0], D[0] * 1e-4, 1e-14);
  ASSERT_EQ(MA2M122(arr, 3, a), 0);
  EXPECT_NEAR(strain2.D[0], D[0], 1e-12);
  // a principal stress equal to the limit is not held
  const double plain[8] = {E, 0.0, 2.0, 2.5, 10.0, -30.0, -30.0, 5.0};
  strain2.eps[0] = 0.002;
  strain2.eps[1] = strain2.eps[2] = 0;
  ASSERT_EQ(MA2M121(arr, plain, 3, a), 0);
  EXPECT_EQ(strain2.s1, 2.0);
  // below minsigma in both directions
  ASSERT_EQ(update(-0.05, -0.05, 0), 0);
  EXPECT_EQ(strain2.s1, -30.0);
  EXPECT_EQ(strain2.s2, -30.0);
  EXPECT_NEAR(strain2.sig[0], -30.0, 1e-12);
  EXPECT_NEAR(strain2.sig[1], -30.0, 1e-12);
}

// Model 2: two smeared bar layers. At 0 and 90 degrees the tangent is
// diag(Es rho1, Es rho2, 0); a uniaxial pull follows rho times the cyclic
// steel law, a layer at 45 degrees alone gives Es rho / 4 everywhere.
TEST_F(PlaneElement, Model2SmearedLayersFollowTheSteelLaw) {
  const double pi = 3.14159265358979323846;
  double D[16] = {};
  ASSERT_EQ(MA2RFST(D, 2e8, 2e8, 0.01, 0.005, 0.0, pi / 2, 4), 0);
  EXPECT_NEAR(D[0], 2e6, 1e-12 * 2e6);
  EXPECT_NEAR(D[5], 1e6, 1e-12 * 2e6);
  for (int k : {1, 2, 4, 6, 8, 9, 10}) EXPECT_NEAR(D[k], 0.0, 1e-12 * 2e6) << k;
  ASSERT_EQ(MA2RFST(D, 2e8, 2e8, 0.01, 0.0, pi / 4, 0.0, 4), 0);
  for (int k : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_NEAR(D[k], 2e6 / 4, 1e-12 * 2e6) << k;

  modeltest::WorkVector wv(400);
  std::int32_t* a = wv.a();
  el.npar[6] = 1;
  el.npar[10] = 1;
  const double rec[6] = {2e8, 0.0025, 0.01, 20.0, 18.5, 0.15};
  double prop[16];
  for (int l = 0; l < 2; ++l) {
    for (int k = 0; k < 6; ++k) prop[8 * l + k] = rec[k];
    prop[8 * l + 6] = l == 0 ? 0.01 : 0.005;
    prop[8 * l + 7] = l == 0 ? 0.0 : pi / 2;
  }
  std::int64_t arr[11];
  for (int k = 1; k <= 8; ++k) arr[k] = 20 + 4 * (k - 1);
  arr[9] = 52;
  arr[10] = 70;
  for (int l = 0; l < 2; ++l) {
    plmat::wr(a, arr[8] + 2 * l, 1e-5);
    a[arr[10] + l] = 1;
  }
  strain2.ipoint = 1;
  strain2.iprint = 0;
  // the same fibre driven alone
  double ep = 0, sp = 0, dep = 0, er = 0, e0 = 0, sr = 0, s0 = 0, xi = 1e-5, sig = 0, Et = 0;
  std::int32_t flag = 1;
  for (double e : {0.001, 0.003, 0.01, 0.005, -0.002, 0.0}) {
    strain2.eps[0] = e;
    strain2.eps[1] = 0.0;
    strain2.eps[2] = 2e-4;
    ASSERT_EQ(MA2M21(arr, prop, 3, a), 0);
    PINTO(rec, sig, e, Et, ep, sp, dep, er, e0, sr, s0, xi, flag);
    EXPECT_NEAR(strain2.sig[0], 0.01 * sig, 1e-12 * std::fabs(0.01 * sig) + 1e-12) << e;
    EXPECT_NEAR(strain2.sig[1], 0.0, 1e-9);
    EXPECT_NEAR(strain2.eps[2], 1e-4, 1e-18);  // halved in place
    ASSERT_EQ(MA2M22(arr[9], 3, a), 0);
    EXPECT_NEAR(strain2.D[0], 0.01 * Et, 1e-12 * 0.01 * 2e8) << e;
    EXPECT_NEAR(strain2.D[10], 0.0, 1e-6);
  }
}

}  // namespace


namespace {

// The echo of a material set in the layout of each model.
class MaterialEcho : public PlaneElement {
 protected:
  std::vector<std::string> echo(int model, int nc, const std::vector<double>& c, int set = 1) {
    const std::string file = dir_.file("echo.aus");
    detail::sulmio::close_unit(tapes.lout);
    detail::sulmio::open_unit(tapes.lout, file, detail::sulmio::Form::formatted, detail::sulmio::Access::sequential,
                              1024, "replace");
    el.npar[7] = model;
    el.npar[9] = nc;
    EXPECT_EQ(MATRT2(set, c.data()), 0);
    detail::sulmio::close_unit(tapes.lout);
    return soltest::lines_of(soltest::read_file(file));
  }
};

TEST_F(MaterialEcho, BlocksOfTheModels) {
  auto l = echo(1, 3, {30000, 0.2, 25});
  EXPECT_EQ(l, (std::vector<std::string>{"  Material constants set number     1", "",
                                         "    Modulus of elasticity ..... ( prop(1) ) . . =   30000.0",
                                         "    Mue ....................... ( prop(2) ) . . =      0.20",
                                         "    Gamma ..................... ( prop(3) ) . . =    25.000", "", "", ""}));
  // model 3: seven constants, the block stops on the eighth label
  l = echo(3, 7, {1, 2, 3, 4, 5, 6, 7});
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l.back(), "    Strain at zero stress ..................... =");
  // model 2 with 24 constants: a second block with its own header
  std::vector<double> c2(24, 1.0);
  l = echo(2, 24, c2);
  EXPECT_EQ(std::count(l.begin(), l.end(), "  Material constants set number     1"), 2);
  EXPECT_EQ(l.size(), 2u + 16 + 3 + 2 + 8 + 3);
  // model 12 with its German label, converted to the listing's 8-bit text
  l = echo(12, 8, {30000, 0.2, 3, 3, 0, -20, -20, 0});
  EXPECT_EQ(l[2], "    " + kbase::L1("Elastizitätsmodul.......... ( prop(1) ) . . =") + "   30000.0");
  // model 9 (n = 1: 10 constants per direction): a point count beyond its
  // room is cut to the pairs the direction holds
  strain2.nmod = 10;
  std::vector<double> c9(30, 0.0);
  c9[0] = 5;    // direction 1: five points claimed, one pair of room
  c9[8] = 1.5;  // its pair
  c9[9] = 0.001;
  c9[10] = 2.5;  // direction 2: 2.5 is shown and used as 3, cut to 1
  l = echo(9, 30, c9);
  int rows = 0;
  for (const auto& s : l)
    if (s.rfind("        1", 0) == 0) ++rows;
  EXPECT_EQ(rows, 2);
  EXPECT_TRUE(std::find(l.begin(), l.end(), "Number of points ...........................=    3") != l.end());
  EXPECT_TRUE(std::find(l.begin(), l.end(), "        1        1.500000        0.001000") != l.end());
}

}  // namespace

namespace {

// The history blocks of the material frame: words per point of every
// model, the block of np points, and the storage check at the capacity.
TEST_F(PlaneElement, HistoryLayoutsOfTheModels) {
  auto per_point = [](int model, int nstr) {
    int w[16];
    const int k = plmat::history_words(model, nstr, w);
    int s = 0;
    for (int i = 0; i < k; ++i) s += w[i];
    return s;
  };
  EXPECT_EQ(per_point(2, 4), 17 * 3 + 32);
  EXPECT_EQ(per_point(2, 3), 17 * 2 + 18);
  for (int n : {3, 4}) {
    EXPECT_EQ(per_point(3, n), 2 * n * n + 22 * (n - 1));
    EXPECT_EQ(per_point(4, n), 2 * n * n + 26 * (n - 1) + 4);
    EXPECT_EQ(per_point(10, n), 2 * n * n + 26 * (n - 1) + 4);
    EXPECT_EQ(per_point(9, n), 2 * n * n + 22 * n + 1);
    EXPECT_EQ(per_point(12, n), 2 * n * n);
    EXPECT_EQ(per_point(13, n), 2 * n * n + 5 * n + 2);
    EXPECT_EQ(per_point(14, n), 2 * n * n + 20);
  }
  EXPECT_EQ(per_point(5, 3), 4);
  EXPECT_EQ(per_point(6, 3), 68);
  EXPECT_EQ(per_point(15, 3), 46);
  EXPECT_EQ(per_point(16, 3), 22);
  EXPECT_EQ(per_point(17, 3), 28);
  EXPECT_EQ(per_point(1, 3), 0);
  // model 2, axisymmetric, np = 4: 332 words; plane stress 208
  el.npar[6] = 2;
  el.npar[10] = 1;
  dim.mtot = 100000;
  el.npar[4] = 0;
  ASSERT_EQ(plmat::lay_out(1001, 2), 0);
  EXPECT_EQ(plmat::block_length(), 332);
  EXPECT_EQ(plmat::word(11), 1001 + 332);
  el.npar[4] = 2;
  ASSERT_EQ(plmat::lay_out(1001, 2), 0);
  EXPECT_EQ(plmat::block_length(), 208);
  // npar(6) 3, npar(10) 2: 36 points; model 6 keeps 3 components
  el.npar[6] = 3;
  el.npar[10] = 2;
  el.npar[4] = 0;
  EXPECT_EQ(plmat::points(), 36);
  ASSERT_EQ(plmat::lay_out(1, 6), 0);
  EXPECT_EQ(plmat::block_length(), 36 * 68);
  // an end word at the capacity passes, one more is refused with the count
  el.npar[6] = 1;
  el.npar[10] = 1;
  el.npar[4] = 2;
  dim.mtot = 1000 + 18;
  EXPECT_EQ(plmat::lay_out(1000, 12), 0);
  dim.mtot -= 1;
  EXPECT_EQ(plmat::lay_out(1000, 12), 1);
  const auto p = protocol();
  ASSERT_GE(p.size(), 2u);
  EXPECT_EQ(p[p.size() - 2], " ***  E R R O R   Storage exceeded by 1");
  EXPECT_EQ(p.back(), kbase::L1(" Arbeitsvektor in sulmtap.def: 1017 Worte, benötigt mindestens 1018 Worte"));
}

}  // namespace

