// The hybrid family (type 17): element matrices against closed forms, and
// whole runs (patch, cantilever under an end couple, element loads and
// reactions, refusals).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../membrane/meshes.h"
#include "../membrane/plane_run.h"
#include "solver/hybrid/h4form.h"
#include "solver/hybrid/h4group.h"
#include "solver/root/blocks.h"

namespace {

using namespace planetest;

// Stiffness of a mesh of hybrid elements assembled densely; the solution
// of K u = f with the restrained freedoms removed.
std::vector<double> solve_dense(const std::vector<std::vector<int>>& elems, const std::vector<double>& xy,
                                double thick, const double* prop, const std::vector<int>& fixed,
                                const std::vector<double>& f) {
  const int n = static_cast<int>(xy.size());
  std::vector<double> K(static_cast<std::size_t>(n * n), 0.0);
  for (const auto& e : elems) {
    const int nn = static_cast<int>(e.size());
    double exy[8], ek[78];
    for (int k = 0; k < nn; ++k) {
      exy[2 * k] = xy[static_cast<std::size_t>(2 * e[k])];
      exy[2 * k + 1] = xy[static_cast<std::size_t>(2 * e[k] + 1)];
    }
    EXPECT_EQ(H4_1(thick, prop, exy, ek, nn), 0);
    int p = 0;
    for (int i = 0; i < 2 * nn; ++i)
      for (int j = i; j < 2 * nn; ++j) {
        const int gi = 2 * e[i / 2] + i % 2, gj = 2 * e[j / 2] + j % 2;
        K[static_cast<std::size_t>(gi * n + gj)] += ek[p];
        if (gi != gj) K[static_cast<std::size_t>(gj * n + gi)] += ek[p];
        ++p;
      }
  }
  std::vector<double> b = f;
  for (int d : fixed) {
    for (int k = 0; k < n; ++k) K[static_cast<std::size_t>(d * n + k)] = K[static_cast<std::size_t>(k * n + d)] = 0;
    K[static_cast<std::size_t>(d * n + d)] = 1;
    b[static_cast<std::size_t>(d)] = 0;
  }
  for (int c = 0; c < n; ++c) {
    int piv = c;
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(K[static_cast<std::size_t>(r * n + c)]) > std::fabs(K[static_cast<std::size_t>(piv * n + c)])) piv = r;
    for (int k = 0; k < n; ++k) std::swap(K[static_cast<std::size_t>(c * n + k)], K[static_cast<std::size_t>(piv * n + k)]);
    std::swap(b[static_cast<std::size_t>(c)], b[static_cast<std::size_t>(piv)]);
    for (int r = c + 1; r < n; ++r) {
      const double q = K[static_cast<std::size_t>(r * n + c)] / K[static_cast<std::size_t>(c * n + c)];
      for (int k = c; k < n; ++k) K[static_cast<std::size_t>(r * n + k)] -= q * K[static_cast<std::size_t>(c * n + k)];
      b[static_cast<std::size_t>(r)] -= q * b[static_cast<std::size_t>(c)];
    }
  }
  std::vector<double> u(static_cast<std::size_t>(n));
  for (int r = n - 1; r >= 0; --r) {
    double v = b[static_cast<std::size_t>(r)];
    for (int k = r + 1; k < n; ++k) v -= K[static_cast<std::size_t>(r * n + k)] * u[static_cast<std::size_t>(k)];
    u[static_cast<std::size_t>(r)] = v / K[static_cast<std::size_t>(r * n + r)];
  }
  return u;
}

class HybridElement : public soltest::ProtocolFixture, public ::testing::Test {
 protected:
  void SetUp() override {
    el = el_t{};
    el.npar[4] = 2;
    el.npar[6] = 2;
  }
};

// Cantilever 10 x 2 of two rectangles, E 1500, nu 0.25, end couple 2000:
// tip v = M L^2 / (2 E I) = 100 for every variant (plane strain: E / (1 -
// nu^2) in place of E).
TEST_F(HybridElement, CantileverUnderEndCoupleIsExact) {
  // nodes: 0 (0,0) 1 (5,0) 2 (10,0) 3 (0,2) 4 (5,2) 5 (10,2)
  const std::vector<double> xy = {0, 0, 5, 0, 10, 0, 0, 2, 5, 2, 10, 2};
  const std::vector<std::vector<int>> elems = {{0, 1, 4, 3}, {1, 2, 5, 4}};
  const double prop[3] = {1500, 0.25, 0};
  std::vector<double> f(12, 0.0);
  f[2 * 2] = 1000;   // bottom tip node: +x
  f[2 * 5] = -1000;  // top tip node: -x
  for (int sub : {2, 1})
    for (int nint : {2, 3})
      for (int variant : {0, 1, 2}) {
        SCOPED_TRACE(::testing::Message() << sub << " " << nint << " " << variant);
        el.npar[4] = sub;
        el.npar[6] = nint;
        el.npar[17] = variant;
        const auto u = solve_dense(elems, xy, 1.0, prop, {0, 1, 6}, f);
        const double exact = sub == 2 ? 100.0 : 100.0 * (1 - 0.25 * 0.25);
        EXPECT_NEAR(u[2 * 2 + 1], exact, 1e-8 * exact);
        EXPECT_NEAR(u[2 * 5 + 1], exact, 1e-8 * exact);
      }
}

// Variant 0 (boundary integral) and variant 2 (Gauss integral) give the
// same G for a parallelogram, different ones for a general quadrilateral;
// a rectangle gives the same stiffness in all three variants.
TEST_F(HybridElement, LeverageMatricesOfTheVariants) {
  auto centred = [](const double* xy, double* xb, double* yb) {
    const double xc = (xy[0] + xy[2] + xy[4] + xy[6]) / 4, yc = (xy[1] + xy[3] + xy[5] + xy[7]) / 4;
    for (int k = 0; k < 4; ++k) {
      xb[k] = xy[2 * k] - xc;
      yb[k] = xy[2 * k + 1] - yc;
    }
  };
  const double para[8] = {0, 0, 4, 1, 5, 3, 1, 2};
  const double general[8] = {0, 0, 4, 0.5, 3.5, 3, 0.5, 2};
  for (const double* xy : {para, general}) {
    double xb[4], yb[4], G0[40], G2[40];
    centred(xy, xb, yb);
    ASSERT_EQ(HY_G(G0, xb, yb), 0);
    ASSERT_EQ(HY_G2(G2, xy, 2, 2), 0);
    double diff = 0;
    for (int i = 0; i < 40; ++i) diff = std::max(diff, std::fabs(G0[i] - G2[i]));
    if (xy == para) {
      EXPECT_LT(diff, 1e-12);
    } else {
      EXPECT_GT(diff, 1e-6);
    }
  }
  const double rect[8] = {0, 0, 3, 0, 3, 2, 0, 2};
  const double prop[3] = {1000, 0.3, 0};
  double k[3][78];
  for (int v = 0; v < 3; ++v) {
    el.npar[17] = v;
    ASSERT_EQ(H4_1(0.5, prop, rect, k[v], 4), 0);
  }
  for (int i = 0; i < 36; ++i) {
    EXPECT_NEAR(k[1][i], k[0][i], 1e-9 * std::fabs(k[0][0]));
    EXPECT_NEAR(k[2][i], k[0][i], 1e-9 * std::fabs(k[0][0]));
  }
}

// A clockwise quadrilateral is refused in every variant (its stiffness
// would come out negated); a side of length 0 and a single Gauss point
// too; a triangle fills 21 values.
TEST_F(HybridElement, BadElementsAreRefused) {
  const double cw[8] = {0, 0, 0, 2, 3, 2, 3, 0};
  const double prop[3] = {1000, 0.3, 0};
  double k[78];
  for (int v = 0; v < 3; ++v) {
    el.npar[17] = v;
    EXPECT_EQ(H4_1(1.0, prop, cw, k, 4), 1) << v;
  }
  auto p = protocol();
  EXPECT_EQ(p.back(), " <H4> H4_1");
  EXPECT_NE(std::find_if(p.begin(), p.end(), [](const std::string& l) { return l.rfind(" nnode, det, r, s ", 0) == 0; }),
            p.end());
  el.npar[17] = 0;
  const double tri[8] = {0, 0, 2, 0, 0, 1, 0, 0};
  for (double& v : k) v = 7;
  ASSERT_EQ(H4_1(1.0, prop, tri, k, 3), 0);
  EXPECT_EQ(std::count(k + 21, k + 36, 0.0), 15);
  const double tri_cw[6] = {0, 0, 0, 1, 2, 0};
  EXPECT_EQ(H4_1(1.0, prop, tri_cw, k, 3), 1);
}

class HybridRun : public PlaneRun {};

Model hybrid_patch(int ityp, int variant) {
  Model m;
  m.type = 17;
  m.variant = variant;
  m.nint = 2;
  m.nmax = ityp;
  m.sets = {{1e6, 0.25, 0.0}};
  const double t = 0.1;
  for (const auto& c : patch_cells()) {
    if (ityp == 3) {
      for (auto tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
        Element e;
        e.ityp = 3;
        for (int k : tri)
          e.slots.push_back(m.add_node(c[static_cast<std::size_t>(k)][0], c[static_cast<std::size_t>(k)][1]));
        e.thick = t;
        m.elements.push_back(e);
      }
      continue;
    }
    Element e;
    e.ityp = 4;
    for (int k : {2, 3, 0, 1})
      e.slots.push_back(m.add_node(c[static_cast<std::size_t>(k)][0], c[static_cast<std::size_t>(k)][1]));
    e.thick = t;
    m.elements.push_back(e);
  }
  const double sx = 1333.3333333333333, tau = 400;
  m.force(m.add_node(0, 0), 1, -0.5 * 0.12 * sx * t - 0.5 * 0.24 * tau * t);
  m.force(m.add_node(0, 0), 2, -0.5 * 0.12 * tau * t - 0.5 * 0.24 * sx * t);
  m.force(m.add_node(0.24, 0), 1, 0.5 * 0.12 * sx * t - 0.5 * 0.24 * tau * t);
  m.force(m.add_node(0.24, 0), 2, 0.5 * 0.12 * tau * t - 0.5 * 0.24 * sx * t);
  m.force(m.add_node(0.24, 0.12), 1, 0.5 * 0.12 * sx * t + 0.5 * 0.24 * tau * t);
  m.force(m.add_node(0.24, 0.12), 2, 0.5 * 0.12 * tau * t + 0.5 * 0.24 * sx * t);
  m.force(m.add_node(0, 0.12), 1, -0.5 * 0.12 * sx * t + 0.5 * 0.24 * tau * t);
  m.force(m.add_node(0, 0.12), 2, -0.5 * 0.12 * tau * t + 0.5 * 0.24 * sx * t);
  m.fix(m.add_node(0, 0), true, true);
  m.fix(m.add_node(0.24, 0), false, true);
  return m;
}

void check_constant_stress(const PlaneRun::Results& r, int records) {
  const double sx = 1333.3333333333333, tau = 400;
  ASSERT_EQ(r.records(), records);
  for (int k = 1; k <= r.records(); ++k) {
    const auto v = r.rec(k, 6);
    EXPECT_NEAR(v[0], sx, 2e-6 * sx) << k;
    EXPECT_NEAR(v[1], sx, 2e-6 * sx) << k;
    EXPECT_NEAR(v[2], tau, 2e-6 * sx) << k;
    EXPECT_NEAR(v[5], 45.0, 1e-4) << k;
  }
  for (int d = 1; d <= 2; ++d) EXPECT_NEAR(r.reaction_sum(1, 2, d), 0.0, 1e-6) << d;
}

// Variants 1 and 2 (and the triangles) pass the distorted patch. Variant 0
// takes G from the boundary integral, which equals the element integral
// only for parallelograms (its field is not in equilibrium in a distorted
// element): it passes on a patch of parallelograms and misses the constant
// stress on the distorted patch (by about 25 % at the corners), recorded here.
TEST_F(HybridRun, PatchOfDistortedElementsGivesTheConstantStress) {
  for (int ityp : {4, 3})
    for (int variant : {1, 2}) {
      if (ityp == 3 && variant > 1) continue;
      SCOPED_TRACE(::testing::Message() << ityp << " " << variant);
      ASSERT_EQ(run(hybrid_patch(ityp, variant)), 0) << tail_text();
      check_constant_stress(results(), ityp == 4 ? 5 * 8 : 10 * 4);
    }
  ASSERT_EQ(run(hybrid_patch(4, 0)), 0) << tail_text();
  const auto r = results();
  double worst = 0;
  for (int k = 1; k <= r.records(); ++k) worst = std::max(worst, std::fabs(r.rec(k, 1)[0] / 1333.3333333333333 - 1));
  RecordProperty("variant0_distorted_patch_error", std::to_string(worst));
  EXPECT_GT(worst, 1e-4);
  EXPECT_LT(worst, 0.5);
}

TEST_F(HybridRun, PatchOfParallelogramsForEveryVariant) {
  const double sx = 1333.3333333333333, tau = 400, t = 0.1;
  for (int variant : {0, 1, 2}) {
    SCOPED_TRACE(variant);
    Model m;
    m.type = 17;
    m.variant = variant;
    m.nmax = 4;
    m.sets = {{1e6, 0.25, 0.0}};
    // parallelogram (0,0) (0.24,0) (0.30,0.12) (0.06,0.12) in 2 x 2 cells
    auto at = [](double u, double v) { return std::array<double, 2>{0.24 * u + 0.06 * v, 0.12 * v}; };
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        Element e;
        e.ityp = 4;
        for (auto c : {std::array<int, 2>{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
          const auto p = at((i + c[0]) / 2.0, (j + c[1]) / 2.0);
          e.slots.push_back(m.add_node(p[0], p[1]));
        }
        e.thick = t;
        m.elements.push_back(e);
      }
    // tractions sigma n on the boundary pieces, half to each end
    const std::array<double, 2> ring[8] = {at(0, 0), at(0.5, 0), at(1, 0), at(1, 0.5),
                                           at(1, 1), at(0.5, 1), at(0, 1), at(0, 0.5)};
    for (int k = 0; k < 8; ++k) {
      const auto a = ring[k], b = ring[(k + 1) % 8];
      const double nx = b[1] - a[1], ny = -(b[0] - a[0]);  // outward normal times the length
      const double fx = (sx * nx + tau * ny) * t / 2, fy = (tau * nx + sx * ny) * t / 2;
      for (auto p : {a, b}) {
        m.force(m.add_node(p[0], p[1]), 1, fx);
        m.force(m.add_node(p[0], p[1]), 2, fy);
      }
    }
    m.fix(m.add_node(0, 0), true, true);
    m.fix(m.add_node(0.24, 0), false, true);
    ASSERT_EQ(run(m), 0) << tail_text();
    check_constant_stress(results(), 4 * 8);
  }
}

// Through the run: the cantilever's tip, the element loads (self weight
// against the reactions, a free thermal strain without stresses).
TEST_F(HybridRun, CantileverAndElementLoads) {
  Model m;
  m.type = 17;
  m.nmax = 4;
  m.sets = {{1500, 0.25, 0.0}};
  for (int i = 0; i <= 2; ++i) {
    m.add_node(5.0 * i, 0);
    m.add_node(5.0 * i, 2);
  }
  // nodes: 1 (0,0) 2 (0,2) 3 (5,0) 4 (5,2) 5 (10,0) 6 (10,2)
  m.elements = {Element{4, {1, 3, 4, 2}, 1, 1.0}, Element{4, {3, 5, 6, 4}, 1, 1.0}};
  m.fix(1, true, true);
  m.fix(2, true, false);
  m.force(5, 1, 1000);
  m.force(6, 1, -1000);
  for (int variant : {0, 1, 2}) {
    m.variant = variant;
    m.opt_band = variant == 1 ? 1 : 0;  // the renumbering phase of the family too
    ASSERT_EQ(run(m), 0) << tail_text();
    const auto r = results();
    EXPECT_NEAR(r.disp(1, 5, 2), 100.0, 2e-5);
    EXPECT_NEAR(r.disp(1, 6, 2), 100.0, 2e-5);
    // 2 elements x (4 Gauss points + 4 corners)
    EXPECT_EQ(r.records(), 16);
  }
  m.opt_band = 0;
  // the echo of the group and of its material set
  const auto l = listing();
  for (const char* t : {" Element type  . . . . . . . . . . . . .( npar(1) ) . . =   17",
                        "  Materialkonstanten Satz Nummer     1",
                        "    Mue ....................... ( prop(2) ) . . =      0.25",
                        "    gamma ..................... ( prop(3) ) . . =   0.00000",
                        "     1    4      1      1.000           1        3        4        2  "})
    EXPECT_TRUE(has(l, t)) << t;
  // self weight 3 and an x body force 1 of both elements: the reactions
  // carry the whole weight
  m.loads.clear();
  m.variant = 0;
  m.eloads = {"1 1 2 0 1.0 3.0", "2 1 2 0 1.0 3.0"};
  ASSERT_EQ(run(m), 0) << tail_text();
  auto r = results();
  EXPECT_NEAR(r.reaction_sum(1, 2, 1), 20.0, 1e-4);
  EXPECT_NEAR(r.reaction_sum(1, 2, 2), 60.0, 1e-4);
  // a uniform initial strain on the statically determinate cantilever:
  // free expansion, no stresses, no reactions
  m.eloads = {"1 1 1 0 1e-3 2e-3", "2 1 1 0 1e-3 2e-3"};
  ASSERT_EQ(run(m), 0) << tail_text();
  r = results();
  EXPECT_NEAR(r.disp(1, 5, 1), 10e-3, 1e-8);
  EXPECT_NEAR(r.disp(1, 6, 2), 4e-3, 1e-8);
  for (int k = 1; k <= r.records(); ++k)
    for (float v : r.rec(k, 3)) EXPECT_NEAR(v, 0.0, 1e-6) << k;
  for (int d = 1; d <= 2; ++d) EXPECT_NEAR(r.reaction_sum(1, 2, d), 0.0, 1e-6);
}

TEST_F(HybridRun, GroupsWithoutAFormulationAreRefused) {
  Model base;
  base.type = 17;
  base.nmax = 4;
  for (int i = 0; i <= 1; ++i) {
    base.add_node(5.0 * i, 0);
    base.add_node(5.0 * i, 2);
  }
  base.elements = {Element{4, {1, 3, 4, 2}, 1, 1.0}};
  base.fix(1, true, true);
  base.fix(2, true, false);
  base.force(3, 1, 1.0);
  struct Case {
    const char* what;
    std::function<void(Model&)> change;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"axisymmetric", [](Model& m) { m.subtype = 0; }, " Elementgruppe 1: npar(4) = 0 nicht zulaessig"},
      {"one Gauss point", [](Model& m) { m.nint = 1; }, " ERROR Element 1: npar(6) = 1 nicht zulaessig fuer Vierecke"},
      {"clockwise", [](Model& m) { m.elements[0].slots = {1, 2, 4, 3}; }, " nnode, det, r, s "},
      {"model 2", [](Model& m) { m.model = 2; }, " Materialmodel 2 nicht definiert"},
      {"variant 3", [](Model& m) { m.variant = 3; }, " Elementgruppe 1: npar(17) = 3 nicht zulaessig"},
      {"nu 0.5", [](Model& m) { m.sets = {{1000, 0.5, 0}}; }, " ERROR Materialsatz 1: E = 1000, Querdehnzahl 0.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Model m = base;
    c.change(m);
    EXPECT_EQ(run(m), -1);
    const auto p = protocol();
    EXPECT_NE(std::find_if(p.begin(), p.end(), [&](const std::string& l) { return l.rfind(c.line, 0) == 0; }),
              p.end())
        << tail_text();
  }
  // a type code 5 to 18 ends the read on the console
  Model m = base;
  m.elements[0].ityp = 5;
  EXPECT_EQ(run(m), -1);
  EXPECT_NE(console_.find(" irgendein Fehler in Scheibe H4, ieltyp 5"), std::string::npos);
}

}  // namespace
