// The plate element kernels and element routines on single elements:
// constant-curvature and membrane patches, the failures of broken
// quadrilaterals, the shear recovery, the stiffness, loads and masses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "../solver_test_util.h"
#include "solver/dkt/dktgroup.h"
#include "solver/dklay/dklay.h"
#include "solver/dkt/dktkern.h"
#include "solver/hybrid/h4form.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/gauss.h"

namespace {

// Nodal freedoms (w, dw/dy, -dw/dx) of w = c1 x^2 + c2 y^2 + c3 x y.
void freedoms(const double* x, const double* y, int n, double c1, double c2, double c3, double* u) {
  for (int i = 0; i < n; ++i) {
    u[3 * i] = c1 * x[i] * x[i] + c2 * y[i] * y[i] + c3 * x[i] * y[i];
    u[3 * i + 1] = 2 * c2 * y[i] + c3 * x[i];
    u[3 * i + 2] = -(2 * c1 * x[i] + c3 * y[i]);
  }
}

void curvature(const double* B, int ld, const int* cols, int n, const double* u, double* k) {
  for (int r = 0; r < 3; ++r) {
    k[r] = 0;
    for (int c = 0; c < n; ++c) k[r] += B[r + ld * cols[c]] * u[c];
  }
}

struct Shape {
  double x[4], y[4];
};
const Shape kTriangles[] = {{{0, 1, 0}, {0, 0, 1}}, {{0.3, 2.1, 0.7}, {-0.2, 0.4, 1.9}}, {{0.3, 0.7, 2.1}, {-0.2, 1.9, 0.4}}};
const Shape kQuads[] = {{{0, 1, 1, 0}, {0, 0, 1, 1}}, {{0.1, 2.3, 1.9, -0.4}, {-0.3, 0.2, 1.7, 1.1}},
                        {{0, 3, 2.2, 0.5}, {0, 0.4, 2.5, 1.2}}};

TEST(PlateKernels, ConstantCurvaturePatches) {
  const double polys[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const double expect[3][3] = {{-2, 0, 0}, {0, -2, 0}, {0, 0, -2}};
  const double pts[4][2] = {{0.2, 0.3}, {0.6, 0.1}, {0.0, 0.0}, {1.0 / 3, 1.0 / 3}};
  for (const Shape& s : kTriangles)  // the third triangle runs clockwise
    for (int p = 0; p < 3; ++p)
      for (const auto& pt : pts) {
        double B[27], twoA, u[9], k[3];
        int cols[9];
        for (int c = 0; c < 9; ++c) cols[c] = c;
        ASSERT_EQ(DKTB(B, pt[0], pt[1], s.x, s.y, twoA), 0);
        freedoms(s.x, s.y, 3, polys[p][0], polys[p][1], polys[p][2], u);
        curvature(B, 3, cols, 9, u, k);
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(k[r], expect[p][r], 1e-12);
        double BL[27];
        ASSERT_EQ(DKTLB(BL, pt[0], pt[1], s.x, s.y, twoA), 0);
        for (int i = 0; i < 27; ++i) EXPECT_EQ(BL[i], B[i]);
      }
  for (const Shape& s : kQuads)
    for (int p = 0; p < 3; ++p)
      for (double r : {-0.57, 0.0, 0.9})
        for (double t : {-1.0, 0.3}) {
          double B[36], BL[90], det, detl, N[4], u[12], k[3];
          int cols[12], lcols[12];
          for (int i = 0; i < 4; ++i)
            for (int f = 0; f < 3; ++f) {
              cols[3 * i + f] = 3 * i + f;
              lcols[3 * i + f] = 6 * i + 2 + f;
            }
          ASSERT_EQ(DKQB(B, r, t, s.x, s.y, det, N), 0);
          ASSERT_EQ(DKQLB(BL, r, t, s.x, s.y, detl, N), 0);
          EXPECT_NEAR(det, detl, 1e-14);
          freedoms(s.x, s.y, 4, polys[p][0], polys[p][1], polys[p][2], u);
          curvature(B, 3, cols, 12, u, k);
          for (int q = 0; q < 3; ++q) EXPECT_NEAR(k[q], expect[p][q], 1e-12);
          curvature(BL, 3, lcols, 12, u, k);
          for (int q = 0; q < 3; ++q) EXPECT_NEAR(k[q], expect[p][q], 1e-12);
        }
}

TEST(PlateKernels, LayeredQuadrilateralMembraneColumns) {
  for (const Shape& s : kQuads) {
    double sum[12] = {};
    for (double r : {-1 / std::sqrt(3.0), 1 / std::sqrt(3.0)})
      for (double t : {-1 / std::sqrt(3.0), 1 / std::sqrt(3.0)}) {
        double B[90], det, N[4];
        ASSERT_EQ(DKQLB(B, r, t, s.x, s.y, det, N), 0);
        // u = x; v = y; u = y with v = x
        const double fields[3][2][4] = {{{s.x[0], s.x[1], s.x[2], s.x[3]}, {0, 0, 0, 0}},
                                        {{0, 0, 0, 0}, {s.y[0], s.y[1], s.y[2], s.y[3]}},
                                        {{s.y[0], s.y[1], s.y[2], s.y[3]}, {s.x[0], s.x[1], s.x[2], s.x[3]}}};
        const double expect[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 2}};
        for (int f = 0; f < 3; ++f)
          for (int q = 0; q < 3; ++q) {
            double e = 0;
            for (int i = 0; i < 4; ++i) e += B[q + 3 * (6 * i)] * fields[f][0][i] + B[q + 3 * (6 * i + 1)] * fields[f][1][i];
            EXPECT_NEAR(e, expect[f][q], 1e-12);
          }
        for (int c : {5, 11, 17, 23, 28, 29})
          for (int q = 0; q < 3; ++q) EXPECT_EQ(B[q + 3 * c], 0.0);
        for (int c = 24; c < 28; ++c)
          for (int q = 0; q < 3; ++q) sum[3 * (c - 24) + q] += B[q + 3 * c] * det;
      }
    for (double v : sum) EXPECT_NEAR(v, 0.0, 1e-12);
  }
  // rectangle 2a x 2b at the centre: corner entries 1/(4a), 1/(4b), modes 0
  const double x[4] = {0, 4, 4, 0}, y[4] = {0, 0, 2, 2};
  double B[90], det, N[4];
  ASSERT_EQ(DKQLB(B, 0, 0, x, y, det, N), 0);
  EXPECT_NEAR(std::fabs(B[0]), 1.0 / 8, 1e-15);
  EXPECT_NEAR(std::fabs(B[3 + 1]), 1.0 / 4, 1e-15);
  for (int c = 24; c < 28; ++c)
    for (int q = 0; q < 3; ++q) EXPECT_EQ(B[q + 3 * c], 0.0);
}

TEST(PlateKernels, BrokenQuadrilateralsStop) {
  soltest::ProtocolFixture pf;
  double B[90], det, N[4];
  const double cx[4] = {0, 0, 1, 1}, cy[4] = {0, 1, 1, 0};  // clockwise
  EXPECT_EQ(DKQLB(B, 0.2, 0.1, cx, cy, det, N), 1);
  EXPECT_GT(std::fabs(det), 0.1);
  auto p = pf.protocol();
  ASSERT_GE(p.size(), 6u);
  EXPECT_EQ(p[0].substr(0, 18), " nnode, det, r, s ");
  EXPECT_EQ(p[1], "  1     -0.2250000     -0.2000000      0.0000000      0.0000000");
  EXPECT_EQ(p.back(), " <DKLAY> DKQLB");
  sulmsys.element = 7;
  const double dx[4] = {0, 1, 1, 1}, dy[4] = {0, 0, 1, 1};  // corners 3 and 4 coincide
  EXPECT_EQ(DKQB(B, 0, 0, dx, dy, det, N), 1);
  EXPECT_EQ(DKQLB(B, 0, 0, dx, dy, det, N), 1);
  p = pf.protocol();
  const std::vector<std::string> tail(p.end() - 8, p.end());
  EXPECT_EQ(tail, (std::vector<std::string>{" dkqb: element, l34_2", " 7", " 0", " <DKT> DKQB", " dkqlb: element, l34_2",
                                            " 7", " 0", " <DKLAY> DKQLB"}));
  sulmsys.element = 0;
}

TEST(PlateKernels, ShearForcesFromMomentGradients) {
  const double xg[4] = {0.1, -0.2, 1.3, 1.1}, yg[4] = {0.0, 1.2, 0.1, 0.9};
  double m[16] = {}, qx, qy;
  for (int p = 0; p < 4; ++p) m[4 * p] = m[4 * p + 1] = m[4 * p + 2] = 3.5;
  ASSERT_EQ(DKTQ(xg, yg, m, qx, qy), 0);
  EXPECT_NEAR(qx, 0.0, 1e-14);
  EXPECT_NEAR(qy, 0.0, 1e-14);
  for (int p = 0; p < 4; ++p) {
    m[4 * p] = xg[p];                  // mx = x
    m[4 * p + 1] = 2 * yg[p];          // my = 2 y
    m[4 * p + 2] = xg[p] + 3 * yg[p];  // mxy
  }
  ASSERT_EQ(DKTLQ(xg, yg, m, qx, qy), 0);
  EXPECT_NEAR(qx, 1.0 + 3.0, 1e-12);
  EXPECT_NEAR(qy, 2.0 + 1.0, 1e-12);
  soltest::ProtocolFixture pf;
  const double bx[4] = {0, 1, 0, 1}, by[4] = {0, 0, 1, 1};  // clockwise patch
  EXPECT_EQ(DKTQ(bx, by, m, qx, qy), 1);
  auto p = pf.protocol();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].substr(0, 15), " Determinante =");
  EXPECT_EQ(p[1], " <DKT> DKTQ");
}

// Element routines need the group header of the current group.
class PlateElement : public ::testing::Test {
 public:
  void SetUp() override {
    el = el_t{};
    el.npar[1] = 13;
    el.npar[6] = 2;
    el.npar[7] = 1;
    dyvar = dyvar_t{};
    sulmsys = sulmsys_t{};
  }
  void TearDown() override {
    el = el_t{};
    dyvar = dyvar_t{};
    sulmsys = sulmsys_t{};
  }
  static double at(const double* s, int i, int j, int n) {
    return i <= j ? s[plane4::packed(i, j, n) - 1] : s[plane4::packed(j, i, n) - 1];
  }
};

// The moments of the distorted patch 0.24 x 0.12 under the constant
// curvatures of w = 1e-3 (x^2 + x y + y^2) / 2 at every result point.
TEST_F(PlateElement, ConstantCurvaturePatchMoments) {
  const double px[8] = {0, 0.24, 0.24, 0, 0.04, 0.18, 0.16, 0.08};
  const double py[8] = {0, 0, 0.12, 0.12, 0.02, 0.03, 0.08, 0.08};
  const int quads[5][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}, {4, 5, 6, 7}};
  const double prop[4] = {1e6, 0.25, 0.0, 0.0};
  const double t = 0.001;
  std::vector<std::vector<int>> elements;
  for (const auto& q : quads) {
    elements.push_back({q[0], q[1], q[2], q[3]});
    elements.push_back({q[0], q[1], q[2]});
    elements.push_back({q[0], q[2], q[3]});
  }
  for (int nint : {1, 2}) {
    el.npar[6] = nint;
    for (const auto& e : elements) {
      const int n = static_cast<int>(e.size());
      double xy[8], x[4], y[4], U[12], u[12];
      std::int32_t lm[12];
      for (int i = 0; i < n; ++i) {
        x[i] = xy[2 * i] = px[e[static_cast<std::size_t>(i)]];
        y[i] = xy[2 * i + 1] = py[e[static_cast<std::size_t>(i)]];
      }
      freedoms(x, y, n, 0.5e-3, 0.5e-3, 0.5e-3, u);
      for (int i = 0; i < 3 * n; ++i) {
        U[i] = u[i];
        lm[i] = i + 1;
      }
      double B[36], F[12], ue[12], eps[2] = {0, 0};
      float rec[dkt::kMaxPoints * dkt::kPointValues];
      int npoint = 0;
      ASSERT_EQ(DKT2(U, nullptr, prop, lm, xy, t, t, nullptr, nullptr, nullptr, nullptr, 3 * n, 1, n, eps, B, F, rec, ue,
                     npoint, 0.7),
                0);
      ASSERT_EQ(npoint, n == 3 ? nint + 5 : nint * nint + 4);
      for (int l = 0; l < npoint; ++l) {
        const float* v = rec + dkt::kPointValues * l;
        EXPECT_NEAR(std::fabs(v[0]) / 1.1111111e-7, 1.0, 1e-6);
        EXPECT_NEAR(std::fabs(v[1]) / 1.1111111e-7, 1.0, 1e-6);
        EXPECT_NEAR(std::fabs(v[2]) / 3.3333333e-8, 1.0, 1e-6);
        if (nint == 2) {
          EXPECT_NEAR(v[7], 0.0, 1e-12);  // constant moments: no shear
          EXPECT_NEAR(v[8], 0.0, 1e-12);
        }
      }
    }
  }
}

TEST_F(PlateElement, StiffnessLawAndFoundation) {
  const double xy[8] = {0.1, -0.3, 2.3, 0.2, 1.9, 1.7, -0.4, 1.1};
  const double prop[4] = {3e7, 0.3, 0.0, 0.0};
  double s0[78], s1[78], B[36];
  for (int n : {3, 4}) {
    const int nd = 3 * n;
    ASSERT_EQ(DKT1(0.2, 0.2, prop, xy, s0, nd, n, B, 0.0), 0);
    ASSERT_EQ(DKT1(0.2, 0.2, prop, xy, s1, nd, n, B, 0.83), 0);
    for (int k = 0; k < nd * (nd + 1) / 2; ++k) EXPECT_NEAR(s1[k], s0[k], 1e-9 * std::fabs(s0[0]));
    // rigid plate motions w = 1, w = y (dw/dy = 1), w = -x: no forces
    for (int mode = 0; mode < 3; ++mode) {
      double u[12];
      for (int i = 0; i < n; ++i) {
        const double x = xy[2 * i], y = xy[2 * i + 1];
        u[3 * i] = mode == 0 ? 1 : mode == 1 ? y : -x;
        u[3 * i + 1] = mode == 1 ? 1 : 0;
        u[3 * i + 2] = mode == 2 ? 1 : 0;
      }
      for (int i = 1; i <= nd; ++i) {
        double f = 0;
        for (int j = 1; j <= nd; ++j) f += at(s0, i, j, nd) * u[j - 1];
        EXPECT_NEAR(f, 0.0, 1e-9 * std::fabs(s0[0]));
      }
    }
    // the foundation adds k * integral(N_a N_b) at the deflection freedoms only
    const double pk[4] = {3e7, 0.3, 500.0, 0.0};
    ASSERT_EQ(DKT1(0.2, 0.2, pk, xy, s1, nd, n, B, 0.0), 0);
    double total = 0;
    for (int i = 1; i <= nd; ++i)
      for (int j = 1; j <= nd; ++j) {
        const double d = at(s1, i, j, nd) - at(s0, i, j, nd);
        if (i % 3 != 1 || j % 3 != 1) EXPECT_EQ(d, 0.0);
        else total += d;
      }
    double A = 0;
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      A += (xy[2 * i] * xy[2 * j + 1] - xy[2 * j] * xy[2 * i + 1]) / 2;
    }
    EXPECT_NEAR(total, 500.0 * A, 1e-9 * 500.0 * A);
  }
  // no twisting stiffness: the law has D33 = 0, and turned by 30 degrees
  // twisting terms again
  double D[9];
  el.npar[14] = 1;
  dkt_law(D, 0.2, 0.2, prop, 0.0, 3);
  EXPECT_EQ(D[8], 0.0);
  dkt_law(D, 0.2, 0.2, prop, 0.5236, 3);
  EXPECT_GT(std::fabs(D[8]), 1.0);
  const double x3[6] = {0, 0, 1, 0, 0, 1};
  double s[78];
  soltest::ProtocolFixture pf;
  EXPECT_EQ(DKT1(0.2, 0.2, prop, x3, s, 6, 2, B, 0.0), 1);
  EXPECT_EQ(pf.protocol(), (std::vector<std::string>{" DKT1: nnode = 2", " <DKT> DKT1"}));
}

// The load vector of imposed strain differences L1, L2 over the thickness t
// is what the element's stiffness gives for the free bending it causes,
// w = (L1 x^2 + L2 y^2) / (2 t): K u = F, on triangles and quadrilaterals
// of any shape and both integration orders (and with the twisting term
// left out). The layered plate's triangles take the same vector on their
// bending freedoms.
TEST_F(PlateElement, ImposedCurvatureLoadIsTheStiffnessOfTheFreeBending) {
  const double t = 0.25, prop[4] = {3e7, 0.3, 0.0, 25.0};
  const double L[][2] = {{1e-3, 0.0}, {0.0, -2e-3}, {1e-3, 4e-4}};
  const std::int32_t eltdisp[3] = {3, 4, 5};
  for (int nint : {1, 2})
    for (int mxy : {0, 1})
      for (int n : {3, 4})
        for (const Shape& sh : n == 3 ? std::vector<Shape>(std::begin(kTriangles), std::end(kTriangles))
                                      : std::vector<Shape>(std::begin(kQuads), std::end(kQuads)))
          for (const auto& l : L) {
            el.npar[6] = nint;
            el.npar[14] = mxy;
            const int nd = 3 * n;
            double xy[8], u[12], k[78], pe[12], B[36];
            for (int i = 0; i < n; ++i) xy[2 * i] = sh.x[i], xy[2 * i + 1] = sh.y[i];
            freedoms(sh.x, sh.y, n, l[0] / (2 * t), l[1] / (2 * t), 0.0, u);
            ASSERT_EQ(DKT1(t, t, prop, xy, k, nd, n, B, 0.0), 0);
            ASSERT_EQ(CALCEL13(1, l, pe, t, t, prop, nd, n, xy, B, eltdisp), 0);
            double big = 0;
            for (int i = 0; i < nd; ++i) big = std::max(big, std::fabs(pe[i]));
            ASSERT_GT(big, 1.0);
            for (int i = 1; i <= nd; ++i) {
              double ku = 0;
              for (int j = 1; j <= nd; ++j) ku += at(k, i, j, nd) * u[j - 1];
              EXPECT_NEAR(ku, pe[i - 1], 1e-9 * big) << "n " << n << " nint " << nint << " Mxy " << mxy << " i " << i;
            }
            if (n != 3) continue;
            // the layered triangle: bending freedoms 3, 4, 5 of each node
            double p30[30], B90[90];
            const double lprop[3] = {prop[0], prop[1], 0.0};
            const std::int32_t codes[6] = {1, 2, 3, 4, 5, 6};
            el.npar[4] = 3;
            ASSERT_EQ(CALCEL19(1, 1, l, p30, -t / 2, t / 2, lprop, 18, 3, xy, B90, codes), 0);
            EXPECT_EQ(numblk::run.elo_flag, 0);
            for (int a = 0; a < 3; ++a)
              for (int f = 0; f < 6; ++f)
                EXPECT_NEAR(p30[6 * a + f], f >= 2 && f <= 4 ? pe[3 * a + f - 2] : 0.0, 1e-12 * big);
          }
}

TEST_F(PlateElement, ElementLoadsAndMasses) {
  const double xy[8] = {0, 0, 3, 0, 3, 2, 0, 2};
  const double tri[6] = {0, 0, 3, 0, 0, 2};
  const double prop[4] = {3e7, 0.3, 0.0, 25.0};
  const std::int32_t eltdisp[3] = {3, 4, 5};
  double pe[12], B[36];
  sulmsys.richtg_vorz[3] = -1.0;
  const double q[2] = {10.0, 0.0};
  ASSERT_EQ(CALCEL13(3, q, pe, 0.2, 0.2, prop, 12, 4, xy, B, eltdisp), 0);
  EXPECT_EQ(numblk::run.elo_flag, 1);
  for (int a = 0; a < 4; ++a) EXPECT_DOUBLE_EQ(pe[3 * a], -15.0);
  ASSERT_EQ(CALCEL13(4, q, pe, 0.2, 0.2, prop, 9, 3, tri, B, eltdisp), 0);
  for (int a = 0; a < 3; ++a) EXPECT_DOUBLE_EQ(pe[3 * a], -10.0 * 0.2 * 3.0 / 3.0);
  EXPECT_EQ(pe[1], 0.0);
  const double L1[2] = {1e-3, 2e-3};
  ASSERT_EQ(CALCEL13(1, L1, pe, 0.2, 0.2, prop, 12, 4, xy, B, eltdisp), 0);
  EXPECT_EQ(numblk::run.elo_flag, 0);
  double sumw = 0;
  for (int a = 0; a < 4; ++a) sumw += pe[3 * a];
  EXPECT_NEAR(sumw, 0.0, 1e-9);  // an imposed curvature is self-equilibrated
  {
    soltest::ProtocolFixture pf;
    EXPECT_EQ(CALCEL13(2, q, pe, 0.2, 0.2, prop, 12, 4, xy, B, eltdisp), 1);
    auto p = pf.protocol();
    EXPECT_EQ(p, (std::vector<std::string>{"  ERROR falscher Lasttyp fuer DKT Element", " <DKT> CALCEL13"}));
  }
  // masses: lumped and consistent carry gamma t A on the deflections
  double em[78];
  for (int imass : {1, 2})
    for (int n : {3, 4}) {
      dyvar.imass = imass;
      const int nd = 3 * n;
      ASSERT_EQ(MASS13(0.2, prop, n == 3 ? tri : xy, em, nd, n), 0);
      double total = 0;
      for (int i = 1; i <= nd; ++i)
        for (int j = 1; j <= nd; ++j) {
          const double v = imass == 1 ? (i == j ? em[i - 1] : 0.0) : at(em, i, j, nd);
          if (i % 3 != 1 || j % 3 != 1) { EXPECT_EQ(v, 0.0); }
          total += v;
        }
      EXPECT_NEAR(total, 25.0 * 0.2 * (n == 3 ? 3.0 : 6.0), 1e-12) << imass << " " << n;
    }
  soltest::ProtocolFixture pf;
  const double cw[6] = {0, 0, 0, 2, 3, 0};
  EXPECT_EQ(MASS13(0.2, prop, cw, em, 9, 3), 1);
  auto p = pf.protocol();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].substr(0, 23), " Elementflaeche < 0.0 -");
  EXPECT_EQ(p[1], " <DKT> MASS13");
}

}  // namespace
