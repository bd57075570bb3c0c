// Layered plate, elastic model: the element equals the DKQ/DKT plate of the
// same thickness, the slab the plate on the same mesh and the closed form,
// constant membrane strain gives constant stresses; input refusals, element
// loads, records and model-database keys.
#include <array>
#include <functional>
#include <cmath>

#include <gtest/gtest.h>

#include "layer_model.h"
#include "solver/dkt/dktgroup.h"
#include "solver/hybrid/h4form.h"
#include "solver/root/blocks.h"

using plane4::packed;

namespace {

void header(int model, int nzh, int nint) {
  el.npar = {};
  el.npar[1] = 19;
  el.npar[4] = nzh;
  el.npar[6] = nint;
  el.npar[7] = model;
  el.npar[9] = 3;
}

}  // namespace

// The bending block of the five-node element is the DKQ plate with
// thickness ZO - ZU (Simpson's rule is exact for z^2), membrane and bending
// decouple, a triangle is the DKT triangle on the local freedoms 3, 4, 5.
TEST(LayeredElement, ElasticEqualsThePlate) {
  const double prop[4] = {30e6, 0.2, 0.0, 0.0};
  const double xy[10] = {0.1, 0.0, 1.3, 0.2, 1.1, 0.9, -0.1, 1.2, 0.6, 0.6};
  const double zl3[3] = {-0.15, 0.0, 0.15}, zl7[7] = {-0.15, -0.1, -0.05, 0.0, 0.05, 0.1, 0.15};
  const double angle[2] = {0.0, 90.0};
  for (int nzh : {3, 7}) {
    header(1, nzh, 2);
    double ek[465], B[90], kp[78], Bp[36];
    ASSERT_EQ(DKLAY1(nullptr, prop, xy, ek, 30, 5, B, nzh == 3 ? zl3 : zl7, angle), 0);
    ASSERT_EQ(DKT1(0.3, 0.3, prop, xy, kp, 12, 4, Bp, 0.0), 0);
    double big = 0;
    for (double v : kp) big = std::max(big, std::fabs(v));
    for (int i = 0; i < 12; ++i)
      for (int j = i; j < 12; ++j) {
        const int gi = 6 * (i / 3) + 3 + i % 3, gj = 6 * (j / 3) + 3 + j % 3;
        EXPECT_NEAR(ek[packed(gi, gj, 30) - 1], kp[packed(i + 1, j + 1, 12) - 1], 1e-8 * big) << i << " " << j;
      }
    // no coupling between membrane and bending columns of a symmetric section
    for (int i = 1; i <= 30; ++i)
      for (int j = i; j <= 30; ++j) {
        const bool bi = i <= 24 && (i - 1) % 6 >= 2 && (i - 1) % 6 <= 4;
        const bool bj = j <= 24 && (j - 1) % 6 >= 2 && (j - 1) % 6 <= 4;
        if (bi != bj) {
          EXPECT_NEAR(ek[packed(i, j, 30) - 1], 0.0, 1e-10 * big);
        }
      }
  }
  header(1, 3, 2);
  double ek[171], B[90], kp[78], Bp[36];
  ASSERT_EQ(DKLAY1(nullptr, prop, xy, ek, 18, 3, B, zl3, angle), 0);
  ASSERT_EQ(DKT1(0.3, 0.3, prop, xy, kp, 9, 3, Bp, 0.0), 0);
  for (int i = 0; i < 9; ++i)
    for (int j = i; j < 9; ++j) {
      const int gi = 6 * (i / 3) + 3 + i % 3, gj = 6 * (j / 3) + 3 + j % 3;
      EXPECT_EQ(ek[packed(gi, gj, 18) - 1], kp[packed(i + 1, j + 1, 9) - 1]);
    }
}

TEST(LayeredElement, SimpsonWeightsAndStations) {
  double w[5], s = 0;
  dklay::simpson(5, -0.1, 0.1, w, s);
  EXPECT_DOUBLE_EQ(s, 0.2 / 12.0);
  EXPECT_EQ(std::vector<double>(w, w + 5), (std::vector<double>{1, 4, 2, 4, 1}));
  dklay::simpson(3, 0.0, 0.3, w, s);
  EXPECT_DOUBLE_EQ(s, 0.05);
  EXPECT_EQ(std::vector<double>(w, w + 3), (std::vector<double>{1, 4, 1}));
}

// Area load p = 10 on the 2 x 1 element: 5 on each w freedom; self weight
// of gamma 25 over 0.2 m: -2.5.
TEST(LayeredElement, ElementLoads) {
  header(1, 3, 2);
  sulmsys.richtg_vorz[3] = 1.0;
  const double prop[3] = {30e6, 0.2, 0.0};
  const double xy[10] = {0, 0, 2, 0, 2, 1, 0, 1, 1, 0.5};
  const std::int32_t codes[6] = {1, 2, 3, 4, 5, 6};
  double pe[30], B[90];
  const double p = 10.0, g = 25.0;
  ASSERT_EQ(CALCEL19(1, 3, &p, pe, -0.1, 0.1, prop, 30, 5, xy, B, codes), 0);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(pe[i], i % 6 == 2 && i < 24 ? 5.0 : 0.0) << i;
  ASSERT_EQ(CALCEL19(1, 4, &g, pe, -0.1, 0.1, prop, 30, 5, xy, B, codes), 0);
  for (int i = 0; i < 30; ++i) EXPECT_NEAR(pe[i], i % 6 == 2 && i < 24 ? -2.5 : 0.0, 1e-15) << i;
  // clockwise corners: the opposite sign
  const double cw[10] = {0, 0, 0, 1, 2, 1, 2, 0, 1, 0.5};
  ASSERT_EQ(CALCEL19(1, 3, &p, pe, -0.1, 0.1, prop, 30, 5, cw, B, codes), 0);
  EXPECT_EQ(pe[2], -5.0);
  EXPECT_EQ(CALCEL19(1, 7, &p, pe, -0.1, 0.1, prop, 30, 5, xy, B, codes), 1);
}

namespace {

class LayeredRun : public laytest::LayerRun {
 public:
  std::vector<float> laytest_values(const laytest::Model& m) {
    return platetest::node_values(base_, 1, static_cast<int>(m.nodes.size()));
  }
};

double wc(const std::vector<float>& v, int node) { return v[static_cast<std::size_t>(6 * (node - 1) + 2)]; }

}  // namespace

// Simply supported square under a uniform load: the layered slab equals
// the DKQ plate of the same mesh at every node and the closed form
// 0.00406 q a^4 / D.
TEST_F(LayeredRun, ElasticSlabEqualsThePlateAndTheClosedForm) {
  const int n = 16;
  const double a = 4.0, h = 0.2, E = 30e6, nu = 0.2, q = 10.0;
  laytest::Model m = laytest::slab(n, n, a, a, 1);
  m.sets = {{E, nu, 0.0}};
  for (int e = 1; e <= n * n; ++e) m.eloads.push_back({e, 1, 3, q});
  ASSERT_EQ(run(m), 0) << tail_text();
  const auto v = laytest_values(m);
  // the group in the model database: npar, ZU/ZO, node counts, freedom codes
  const int k = sol.group_key[1];
  const auto npar = key<std::int32_t>(k);
  ASSERT_GE(npar.size(), 16u);
  EXPECT_EQ(npar[0], 19);
  EXPECT_EQ(npar[8], 3);
  const auto zb = key<double>(k + 1);
  ASSERT_EQ(zb.size(), 2u * n * n);
  EXPECT_EQ(zb[0], -0.1);
  EXPECT_EQ(zb[1], 0.1);
  EXPECT_EQ(key<std::int32_t>(k + 3), std::vector<std::int32_t>(n * n, 5));
  EXPECT_EQ(key<std::int32_t>(k + 7), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(key<double>(k + 8).size(), 2u * n * n);
  platetest::Model p = platetest::rectangle(n, n, a, a, platetest::Mesh::quad, 1);
  p.E = E;
  p.nu = nu;
  for (auto& e : p.elements) e.t1 = e.t2 = h;
  platetest::area_load(p, q);
  ASSERT_EQ(SolverRun::run(p), 0);
  const auto w = platetest::node_values(base_, 1, static_cast<int>(p.nodes.size()));
  const int centre = platetest::node_at(p, a / 2, a / 2);
  double big = 0;
  for (int k = 1; k <= static_cast<int>(p.nodes.size()); ++k) big = std::max(big, std::fabs(double(wc(w, k))));
  for (int k = 1; k <= static_cast<int>(p.nodes.size()); ++k)
    EXPECT_NEAR(wc(v, k), wc(w, k), 2e-6 * big) << k;
  const double D = E * h * h * h / 12 / (1 - nu * nu);
  EXPECT_NEAR(std::fabs(wc(v, centre)), 0.00406 * q * a * a * a * a / D, 0.005 * 0.00406 * q * a * a * a * a / D);
}

TEST_F(LayeredRun, ConstantMembraneStrainGivesConstantStresses) {
  // a 2 x 1 strip of 4 x 2 elements pulled along x by 100 kN/m
  laytest::Model m = laytest::slab(4, 2, 2.0, 1.0, 0, false);
  m.sets = {{30e6, 0.25, 0.0}};
  for (auto& k : m.nodes) {
    if (k.code[5] == 1 && k.code[4] != 1) k.code[2] = k.code[3] = k.code[4] = 1;  // grid: no bending
    if (k.x == 0.0) k.code[0] = -1;
    if (k.x == 0.0 && k.y == 0.0) k.code[1] = -1;
  }
  // the fifth nodes keep their four membrane-mode freedoms (w, rx used as modes)
  for (int j = 0; j <= 2; ++j) m.loads.push_back({j * 5 + 5, 1, 1, j == 1 ? 50.0 : 25.0});
  ASSERT_EQ(run(m), 0) << tail_text();
  const std::string s = mom();
  ASSERT_EQ(s.size(), 8u * 4 * 40);
  const double sx = 100.0 / 0.2;
  for (std::size_t r = 0; r < 32; ++r) {
    EXPECT_NEAR(platetest::f32(s, 40 * r), sx, 1e-5 * sx) << r;
    EXPECT_NEAR(platetest::f32(s, 40 * r + 12), sx, 1e-5 * sx) << r;
    for (std::size_t c : {4u, 8u, 16u, 20u, 24u, 28u, 32u}) EXPECT_NEAR(platetest::f32(s, 40 * r + c), 0.0, 1e-5 * sx);
    EXPECT_NEAR(platetest::f32(s, 40 * r + 36), 0.2, 1e-7);
  }
}

// The elastic layered triangles take imposed curvatures through the
// plate's load and stress routines: held at the centre the slab bends
// freely without moments, clamped it stays flat under the moments of the
// closed form (expect_imposed_curvature_closed_form). Loads of a history
// with factor 0 in the step do not count.
TEST_F(LayeredRun, ImposedCurvatureOnTrianglesFollowsTheClosedForms) {
  const platetest::ImposedCurvature c{0.2, 30e6, 0.2, 1e-3, -4e-4};
  for (bool clamped : {false, true}) {
    SCOPED_TRACE(clamped ? "clamped" : "free");
    const platetest::Model p = platetest::rectangle(4, 4, 4.0, 3.0, platetest::Mesh::tri, clamped ? 2 : 0);
    laytest::Model m;
    m.sets = {{c.E, c.nu, 0.0}};
    m.zu = -c.t / 2;
    m.zo = c.t / 2;
    m.nlstep = 2;
    std::vector<std::pair<double, double>> xy;
    for (const auto& n : p.nodes) {
      laytest::Node k;
      k.x = n.x, k.y = n.y;
      k.code[0] = k.code[1] = 1;
      for (int f = 0; f < 3; ++f) k.code[2 + f] = n.code[f];
      if (!clamped && n.x == 2.0 && n.y == 1.5) k.code[2] = k.code[3] = k.code[4] = -1;
      m.nodes.push_back(k);
      xy.emplace_back(n.x, n.y);
    }
    for (const auto& e : p.elements) {
      laytest::Element t;
      t.count = 3;
      for (int k = 0; k < 3; ++k) t.nodes[k] = e.nodes[k];
      m.elements.push_back(t);
    }
    for (int e = 1; e <= static_cast<int>(m.elements.size()); ++e) {
      m.eloads.push_back({e, 1, 1, c.L1, c.L2});
      m.eloads.push_back({e, 2, 1, 3 * c.L1, 3 * c.L2});
    }
    ASSERT_EQ(run(m), 0) << tail_text();
    const std::size_t points = 7 * m.elements.size();
    const std::string s = mom();
    ASSERT_EQ(s.size() % (2 * points), 0u);
    platetest::expect_imposed_curvature_closed_form(c, clamped, 2.0, 1.5, xy, laytest_values(m),
                                                    s.substr(0, s.size() / 2), points);
  }
}

// Input the layer models cannot work with is refused with a message before
// the analysis (the history would be overrun, a division by zero, a layer
// matrix left undefined, a load without a vector).
TEST_F(LayeredRun, BrokenGroupsAreRefused) {
  struct Case {
    std::function<void(laytest::Model&)> change;
    std::string message;
  };
  const std::vector<std::array<double, 4>> one = {{{-0.07, 5e-4, 5e-4, 0.05}}};
  const std::vector<std::array<double, 4>> two = {{{-0.07, 5e-4, 5e-4, 0.05}}, {{0.07, 5e-4, 5e-4, 0.05}}};
  auto rc = [&](laytest::Model& m, int model, std::vector<double> set, int nsteel) {
    m.model = model;
    m.nsteel = nsteel;
    m.sets = {std::move(set)};
  };
  const Case cases[] = {
      {[](laytest::Model& m) { m.model = 2; }, " Modell 2 nicht implementiert!"},
      {[](laytest::Model& m) { m.model = 5; }, " Modell 5 nicht implementiert!"},
      {[](laytest::Model& m) { m.nsteel = 1; }, " Elementgruppe 1: npar(10) = 1 nicht zulaessig"},
      {[](laytest::Model& m) { m.nzh = 4; }, " Elementgruppe 1: npar(4) = 4 nicht zulaessig"},
      {[](laytest::Model& m) { m.nzh = 1; }, " Elementgruppe 1: npar(4) = 1 nicht zulaessig"},
      {[&](laytest::Model& m) { rc(m, 3, laytest::rc_set(25000, 3e7, 0.0021, 0.0035, 2e8, 5e5, two, 2), 1); },
       " ERROR Materialsatz 1: 2 Stahllagen, npar(10) = 1"},
      {[&](laytest::Model& m) { rc(m, 3, laytest::rc_set(25000, 0.0, 0.0021, 0.0035, 2e8, 5e5, one, 1), 1); },
       " ERROR Materialsatz 1: EModul des Betons 0 nicht zulaessig"},
      {[&](laytest::Model& m) { rc(m, 3, laytest::rc_set(25000, 3e7, 0.0, 0.0035, 2e8, 5e5, one, 1), 1); },
       " ERROR Materialsatz 1: Dehnung epsc1 0 nicht zulaessig"},
      {[&](laytest::Model& m) { rc(m, 4, laytest::rc_set(-25000, 3e7, -0.0021, -0.0035, 2565, 450, one, 1), 1); },
       " Stahltyp 450 nicht implementiert"},
      {[](laytest::Model& m) { m.eloads.push_back({1, 1, 2, 5.0}); }, " ERROR falscher Lasttyp fuer DKT Element: 2"},
      {[](laytest::Model& m) { m.eloads.push_back({1, 1, 1, 1e-4, 1e-4}); },
       " ERROR falscher Lasttyp fuer DKT Element: 1"},
      {[&](laytest::Model& m) {
         rc(m, 3, laytest::rc_set(25000, 3e7, 0.0021, 0.0035, 2e8, 5e5, one, 1), 1);
         m.elements[0].count = 3;
       },
       " ERROR Element 1: Dreieckselemente nur mit Materialmodell 1"},
  };
  for (const Case& c : cases) {
    laytest::Model m = laytest::slab(2, 1, 2.0, 1.0, 1);
    c.change(m);
    EXPECT_EQ(run(m), -1) << c.message;
    const std::string inf = soltest::read_file(base_ + ".inf");
    EXPECT_NE(inf.find(c.message), std::string::npos) << c.message << "\n" << tail_text();
    EXPECT_NE(inf.find(" <DKLAY> DKLAY0"), std::string::npos) << c.message;
  }
}

// Phases 5 and 6: the layered plate has no element mass or damping; a run
// that asks for element masses fails with a message instead of assembling
// whatever the mass array holds.
TEST(LayeredElement, NoElementMass) {
  std::vector<std::int32_t> wv(2000, 0);
  el.npar = {};
  el.npar[1] = 19;
  el.npar[3] = 1;
  el.npar[4] = 3;
  el.npar[5] = 5;
  el.npar[6] = 2;
  el.npar[7] = 1;
  el.npar[9] = 3;
  dim = dim_t{};
  dim.nfree = 2;
  dim.mtot = 1999;
  el.ind = 6;
  EXPECT_EQ(DKLAY0(wv.data()), 0);
  el.ind = 5;
  dyvar.imass = 1;
  EXPECT_EQ(DKLAY0(wv.data()), 1);
  dyvar = dyvar_t{};
}
