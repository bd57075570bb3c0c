// The isoparametric plane element (type 2) through whole runs of the
// solver: closed-form checks (patch, thick cylinder, Cook's membrane, the
// elliptic membrane), reactions, result records and the refusals of broken
// input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "meshes.h"
#include "plane_run.h"
#include "solver/Modelle/uniaxial.h"
#include "solver/libs/history.h"

namespace {

using namespace planetest;

constexpr double kSx = 1333.3333333333333, kTau = 400.0;

// The membrane patch of code 4, 8 or 9 under the tractions of sx = sy =
// 1333.33, txy = 400 (E 1e6, nu 0.25, thickness 0.1), held at (0, 0) and in
// y at (0.24, 0).
Model patch_model(int ityp, int type = 2, int variant = 0) {
  Model m;
  m.type = type;
  m.variant = variant;
  m.nint = type == 17 ? 2 : (ityp == 4 ? 2 : 3);
  m.nmax = type == 17 ? 4 : (ityp == 4 ? 4 : ityp);
  m.sets = {{1e6, 0.25, 0.0}};
  const double t = 0.1;
  for (const auto& c : patch_cells()) {
    if (type == 17 && ityp == 3) {
      // two triangles per cell
      for (auto tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
        Element e;
        e.ityp = 3;
        for (int k : tri) e.slots.push_back(m.add_node(c[static_cast<std::size_t>(k)][0], c[static_cast<std::size_t>(k)][1]));
        e.thick = t;
        m.elements.push_back(e);
      }
      continue;
    }
    Element e = place(m, type == 17 ? 4 : ityp, [&](double r, double s) { return bilinear(c, r, s); });
    if (type == 17) {
      // the hybrid family numbers its corners from (-1, -1)
      std::rotate(e.slots.begin(), e.slots.begin() + 2, e.slots.end());
    }
    e.thick = t;
    m.elements.push_back(e);
  }
  // tractions on the four sides
  auto side = [&](auto on, auto along, double L, double tx, double ty) {
    std::vector<std::pair<double, int>> v;
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
      if (on(m.nodes[i])) v.push_back({along(m.nodes[i]), static_cast<int>(i) + 1});
    std::sort(v.begin(), v.end());
    std::vector<int> ids;
    for (auto& p : v) ids.push_back(p.second);
    side_load(m, ids, L, tx, ty, t);
  };
  auto eq = [](double a, double b) { return std::fabs(a - b) < 1e-12; };
  side([&](const Node& n) { return eq(n.y, 0); }, [](const Node& n) { return n.x; }, 0.24, -kTau, -kSx);
  side([&](const Node& n) { return eq(n.y, 0.12); }, [](const Node& n) { return n.x; }, 0.24, kTau, kSx);
  side([&](const Node& n) { return eq(n.x, 0); }, [](const Node& n) { return n.y; }, 0.12, -kSx, -kTau);
  side([&](const Node& n) { return eq(n.x, 0.24); }, [](const Node& n) { return n.y; }, 0.12, kSx, kTau);
  m.fix(m.add_node(0, 0), true, true);
  m.fix(m.add_node(0.24, 0), false, true);
  return m;
}

class PlaneElementRun : public PlaneRun {};

TEST_F(PlaneElementRun, PatchOfDistortedElementsGivesTheConstantStress) {
  for (int ityp : {4, 8, 9}) {
    SCOPED_TRACE(ityp);
    const Model m = patch_model(ityp);
    ASSERT_EQ(run(m), 0) << tail_text();
    const auto r = results();
    const int per = ityp == 4 ? 4 : 9;
    ASSERT_EQ(r.records(), 5 * per);
    for (int k = 1; k <= r.records(); ++k) {
      const auto v = r.rec(k, 6);
      EXPECT_NEAR(v[0], kSx, 2e-6 * kSx) << k;
      EXPECT_NEAR(v[1], kSx, 2e-6 * kSx) << k;
      EXPECT_NEAR(v[2], kTau, 2e-6 * kSx) << k;
      EXPECT_NEAR(v[3], kSx + kTau, 2e-6 * kSx) << k;
      EXPECT_NEAR(v[4], kSx - kTau, 2e-6 * kSx) << k;
      EXPECT_NEAR(v[5], 45.0, 1e-4) << k;
    }
    // the loads balance: no reactions
    for (int d = 1; d <= 2; ++d) EXPECT_NEAR(r.reaction_sum(1, 2, d), 0.0, 1e-9 * kSx * 0.024) << d;
  }
  // the stress listing of the last run: page and model heading, element
  // number line and the point lines
  const auto l = listing();
  for (const char* t : {"  S T R E S S   C A L C U L A T I O N S   F O R   E L E M E N T   G R O U P    1   (2/D CONTINUUM)",
                        "  NUMBER  LOCATION      STRESS XX      STRESS YY      STRESS XY       SIGMA-P&       SIGMA-P-     ANGLE",
                        "       5",
                        "                 9     0.1333E+04     0.1333E+04     0.4000E+03     0.1733E+04     0.9333E+03     45.00"})
    EXPECT_TRUE(has(l, t)) << t;
  EXPECT_TRUE(has(l, std::string(82, ' ') + "(plane stress)"));
}

// Renumbered nodes (the renumbering phase of the family) give the same
// stresses.
TEST_F(PlaneElementRun, RenumberedPatch) {
  Model m = patch_model(9);
  m.opt_band = 1;
  ASSERT_EQ(run(m), 0) << tail_text();
  const auto r = results();
  ASSERT_EQ(r.records(), 45);
  for (int k = 1; k <= r.records(); ++k) {
    EXPECT_NEAR(r.rec(k, 3)[0], kSx, 2e-6 * kSx) << k;
    EXPECT_NEAR(r.rec(k, 3)[2], kTau, 2e-6 * kSx) << k;
  }
}

}  // namespace

namespace {

// Thick cylinder a = 3, b = 9 under the inner pressure 1, E 1000: the
// radial displacement of the bore, plane strain on a quarter ring, or
// axisymmetric on a slice with every axial freedom held.
double bore_exact(double nu) {
  const double a = 3, b = 9, p = 1, E = 1000;
  return (1 + nu) * p * a * a * ((1 - 2 * nu) * a + b * b / a) / (E * (b * b - a * a));
}

Model cylinder(int ityp, double nu, bool axisymmetric, int nr, int nt) {
  Model m;
  m.subtype = axisymmetric ? 0 : 1;
  m.nint = ityp == 4 ? 2 : 3;
  m.nmax = ityp;
  m.sets = {{1000, nu, 0}};
  const double a = 3, b = 9, pi = std::acos(-1.0);
  const int q = ityp == 4 ? 2 : 3;
  if (axisymmetric) {
    const double h = 1.0;
    structured(m, ityp, nr, nt, [&](double u, double v) { return std::array<double, 2>{a + (b - a) * u, h * v}; },
               1.0);
    for (auto& n : m.nodes) n.fy = 1;
    // pressure on the bore, per radian
    curved_side_load(m, nt, q, [&](double v) { return std::array<double, 2>{a, h * v}; },
                     [&](std::array<double, 2> x, std::array<double, 2> d) {
                       return std::array<double, 2>{x[0] * d[1], 0.0};
                     });
  } else {
    auto ring = [&](double u, double v) {
      const double r = a + (b - a) * u, t = pi / 2 * v;
      return std::array<double, 2>{r * std::cos(t), r * std::sin(t)};
    };
    structured(m, ityp, nr, nt, ring, 1.0);
    for (auto& n : m.nodes) {
      if (std::fabs(n.y) < 1e-12) n.fy = 1;
      if (std::fabs(n.x) < 1e-9) n.fx = 1;
    }
    curved_side_load(m, nt, q, [&](double v) { return ring(0, v); },
                     [&](std::array<double, 2>, std::array<double, 2> d) {
                       return std::array<double, 2>{d[1], -d[0]};
                     });
  }
  return m;
}

TEST_F(PlaneElementRun, ThickCylinderBoreDisplacement) {
  struct Case { int ityp; double nu; bool axi; double tol; };
  for (const Case c : {Case{8, 0.3, false, 0.005}, Case{8, 0.49, false, 0.005}, Case{8, 0.3, true, 0.005},
                       Case{8, 0.49, true, 0.005}, Case{4, 0.3, false, 0.03}, Case{4, 0.3, true, 0.03}}) {
    SCOPED_TRACE(::testing::Message() << c.ityp << " " << c.nu << " " << c.axi);
    const Model m = cylinder(c.ityp, c.nu, c.axi, 6, 6);
    ASSERT_EQ(run(m), 0) << tail_text();
    const auto r = results();
    // the bore node on the x axis (plane strain) or at z = 0 (axisymmetric)
    int node = 0;
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
      if (std::fabs(m.nodes[i].x - 3) < 1e-12 && std::fabs(m.nodes[i].y) < 1e-12) node = static_cast<int>(i) + 1;
    ASSERT_GT(node, 0);
    const double u = r.disp(1, node, 1), exact = bore_exact(c.nu);
    EXPECT_NEAR(u, exact, c.tol * exact);
    // every reaction balances the pressure: plane strain, the x reactions
    // carry the pressure on the quarter bore (p a)
    if (!c.axi) {
      EXPECT_NEAR(r.reaction_sum(1, static_cast<int>(r.lag.size() / 8), 1), -3.0, 1e-4);
    }
  }
}

// The 4-node element locks near nu = 0.5: its bore displacement is
// recorded, not hidden.
TEST_F(PlaneElementRun, FourNodeElementLocksNearIncompressibility) {
  for (bool axi : {false, true}) {
    const Model m = cylinder(4, 0.49, axi, 6, 6);
    ASSERT_EQ(run(m), 0) << tail_text();
    int node = 0;
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
      if (std::fabs(m.nodes[i].x - 3) < 1e-12 && std::fabs(m.nodes[i].y) < 1e-12) node = static_cast<int>(i) + 1;
    const double ratio = results().disp(1, node, 1) / bore_exact(0.49);
    RecordProperty(axi ? "axisymmetric_4node_ratio" : "plane_strain_4node_ratio", std::to_string(ratio));
    EXPECT_LT(ratio, 0.99);
    EXPECT_GT(ratio, 0.2);
  }
}

}  // namespace

namespace {

// Cook's membrane: 48 x 44 tapering to 16, E 1, nu 1/3, clamped on the
// left, a unit shear on the right edge; the top corner's v tends to 23.96.
Model cook(int type, int n, int ityp = 8) {
  Model m;
  m.type = type;
  m.nint = type == 17 || ityp == 4 ? 2 : 3;
  m.nmax = type == 17 ? 4 : ityp;
  m.sets = {{1.0, 1.0 / 3, 0.0}};
  m.records = 0;
  m.listing = 0;
  m.nproto = 0;
  m.pr_disp = 0;
  auto map = [](double u, double v) {
    const double yb = 44 * u, yt = 44 + 16 * u;
    return std::array<double, 2>{48 * u, yb + v * (yt - yb)};
  };
  if (type == 17) {
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        Element e;
        e.ityp = 4;
        for (auto c : {std::array<int, 2>{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
          const auto p = map(static_cast<double>(i + c[0]) / n, static_cast<double>(j + c[1]) / n);
          e.slots.push_back(m.add_node(p[0], p[1]));
        }
        m.elements.push_back(e);
      }
  } else {
    structured(m, ityp, n, n, map, 1.0);
  }
  for (auto& nd : m.nodes)
    if (std::fabs(nd.x) < 1e-12) nd.fx = nd.fy = 1;
  curved_side_load(m, n, type == 17 || ityp == 4 ? 2 : 3, [&](double v) { return map(1.0, v); },
                   [](std::array<double, 2>, std::array<double, 2> d) {
                     return std::array<double, 2>{0.0, std::hypot(d[0], d[1]) / 16};
                   });
  return m;
}

// v at a point of the loaded edge.
int node_at(const Model& m, double x, double y) {
  for (std::size_t i = 0; i < m.nodes.size(); ++i)
    if (std::fabs(m.nodes[i].x - x) < 1e-9 && std::fabs(m.nodes[i].y - y) < 1e-9) return static_cast<int>(i) + 1;
  return 0;
}

// The converged 23.96 is the deflection at the middle of the loaded edge
// (48, 52); the top corner (48, 60) is recorded beside it.
TEST_F(PlaneElementRun, CooksMembraneConverges) {
  work(3000000);
  for (int type : {2, 17}) {
    SCOPED_TRACE(type);
    double last = 0;
    for (int n : {8, 16, 32}) {
      const Model m = cook(type, n);
      ASSERT_EQ(run(m), 0) << tail_text();
      const auto r = results();
      const double v = r.disp(1, node_at(m, 48, 52), 2);
      RecordProperty("cook_" + std::to_string(type) + "_" + std::to_string(n), std::to_string(v));
      RecordProperty("cook_corner_" + std::to_string(type) + "_" + std::to_string(n),
                     std::to_string(r.disp(1, node_at(m, 48, 60), 2)));
      EXPECT_GT(v, last) << n;
      last = v;
    }
    EXPECT_NEAR(last, 23.96, 0.01 * 23.96);
  }
}

// NAFEMS LE1: the elliptic membrane under an outward pressure of 10 on its
// outer edge; sigma_yy at D (2, 0) = 92.7, from the Gauss points of the
// element at D extrapolated to its corner.
TEST_F(PlaneElementRun, EllipticMembraneStressAtD) {
  Model m;
  m.nint = 3;
  m.nmax = 8;
  m.sets = {{210000, 0.3, 0}};
  m.listing = 0;
  const int nr = 8, nt = 16;
  const double pi = std::acos(-1.0);
  auto map = [&](double u, double v) {
    const double t = pi / 2 * v;
    return std::array<double, 2>{(1 - u) * 2 * std::cos(t) + u * 3.25 * std::cos(t),
                                 (1 - u) * std::sin(t) + u * 2.75 * std::sin(t)};
  };
  structured(m, 8, nr, nt, map, 0.1);
  for (auto& nd : m.nodes) {
    if (std::fabs(nd.y) < 1e-12) nd.fy = 1;
    if (std::fabs(nd.x) < 1e-9) nd.fx = 1;
  }
  curved_side_load(m, nt, 3, [&](double v) { return map(1, v); },
                   [](std::array<double, 2>, std::array<double, 2> d) {
                     return std::array<double, 2>{10 * 0.1 * d[1], -10 * 0.1 * d[0]};
                   });
  ASSERT_EQ(run(m), 0) << tail_text();
  const auto r = results();
  // element 1 has D at its natural corner (-1, -1); records by r point
  // (outer) then s point, abscissae ascending
  const double g = std::sqrt(0.6);
  auto l = [&](int k, double t) {
    const double x[3] = {-g, 0, g};
    double v = 1;
    for (int j = 0; j < 3; ++j)
      if (j != k) v *= (t - x[j]) / (x[k] - x[j]);
    return v;
  };
  double syy = 0;
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) syy += l(a, -1) * l(b, -1) * r.rec(3 * a + b + 1, 2)[1];
  RecordProperty("le1_syy_D", std::to_string(syy));
  EXPECT_NEAR(syy, 92.7, 0.02 * 92.7);
}

}  // namespace

namespace {

// A wall 2 x 1 of two 8-node elements, held on the left, loaded on the right.
Model small_wall() {
  Model m;
  m.nint = 3;
  m.nmax = 8;
  m.sets = {{30000, 0.2, 25}};
  structured(m, 8, 2, 1, [](double u, double v) { return std::array<double, 2>{2 * u, v}; }, 0.2);
  for (auto& n : m.nodes)
    if (n.x == 0) n.fx = n.fy = 1;
  m.force(m.add_node(2, 1), 2, -10);
  return m;
}

bool starts(const std::vector<std::string>& lines, const std::string& head) {
  return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; }) !=
         lines.end();
}

TEST_F(PlaneElementRun, BrokenInputIsRefusedWithAMessage) {
  struct Case {
    const char* what;
    std::function<void(Model&)> change;
    std::string line;
  };
  auto slot = [](Model& m, int k, int v) { m.elements[0].slots[static_cast<std::size_t>(k - 1)] = v; };
  const std::vector<Case> cases = {
      {"subtype", [](Model& m) { m.subtype = 3; }, " Elementgruppe 1: npar(4) = 3 nicht zulaessig (0 bis 2)"},
      {"npar(5)", [](Model& m) { m.nmax = 4; }, " ERROR Element 1: 8 Knoten, npar(5) = 4"},
      {"npar(6)", [](Model& m) { m.nint = 11; }, " Elementgruppe 1: npar(6) = 11 nicht zulaessig (1 bis 10)"},
      {"npar(10)", [](Model& m) { m.cells = 0; }, " Elementgruppe 1: npar(10) = 0 nicht zulaessig (>= 1)"},
      {"corner 0", [&](Model& m) { slot(m, 2, 0); }, " ERROR Element 1: Knoten 2 fehlt (Knotennummer 0)"},
      {"code 7 with four", [](Model& m) { m.elements[0].ityp = 7; }, " ERROR Element 1: Elementtyp 7 mit 4 Zwischenknoten"},
      {"centre alone",
       [&](Model& m) {
         m.elements[0].ityp = 7;
         slot(m, 7, 0);
         slot(m, 8, 0);
         slot(m, 9, 1);
       },
       " ERROR Element 1: Mittelknoten ohne alle Seitenknoten"},
      {"nu 0.5", [](Model& m) { m.sets[0][1] = 0.5; }, " ERROR Materialsatz 1: Querdehnzahl 0.5 nicht zulaessig"},
      {"no points",
       [](Model& m) {
         m.nint = 2;
         m.elements[0].ityp = 15;
         m.elements[0].slots.resize(8);
       },
       " ERROR Element 1: Elementtyp 15 braucht npar(6) >= 3"},
      {"model 8", [](Model& m) { m.model = 8; }, " Materialmodel 8 nicht definiert"},
      {"model 2 A2 0",
       [](Model& m) {
         m.model = 2;
         m.sets = {std::vector<double>(16, 1.0)};
         m.sets[0][13] = 0.0;
       },
       " ERROR Materialsatz 1: Parameter A2 0 nicht zulaessig (> 0)"},
      {"model 6 axisymmetric",
       [](Model& m) {
         m.model = 6;
         m.subtype = 0;
         m.sets = {std::vector<double>(23, 1.0)};
       },
       " ERROR Materialmodell 6 nicht fuer rotationssymmetrische Scheiben"},
      {"model 13", [](Model& m) { m.model = 13; m.npar9 = 1; m.sets = {std::vector<double>(17, 1.0)}; },
       " Materialmodel 13 fuer Scheibenelemente nichtimplementiert"},
      {"first line 2",
       [](Model& m) {
         m.nlines_elements = 2;
         m.lines = {"2 8 1 0 0.2 1 2 3 4 5 6 7 8 0"};
       },
       " ERROR Elementzeile fuer Element 1 fehlt, erste Zeile: 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Model m = small_wall();
    c.change(m);
    EXPECT_EQ(run(m), -1);
    const auto p = protocol();
    EXPECT_TRUE(starts(p, c.line)) << tail_text();
    EXPECT_TRUE(starts(p, " <MEMBRANE> SCHEIBE0")) << tail_text();
  }
  // a shape code 3 is refused on the console
  Model m = small_wall();
  m.elements[0].ityp = 3;
  EXPECT_EQ(run(m), -1);
  EXPECT_NE(console_.find(" irgendein Fehler in Scheibe, ieltyp 3"), std::string::npos);
}

// Element lines 1 and 4 of four: 2 and 3 are generated with the increment
// of line 1; a code-7 element keeps its positions; the group in the model
// database; the echo of the header, the material set and the elements.
TEST_F(PlaneElementRun, GeneratedElementsAndTheModelDatabase) {
  Model m;
  m.modex = 0;
  m.nmax = 7;
  for (int k = 1; k <= 40; ++k) m.add_node(k, k % 3);
  m.sets = {{30000, 0.2, 25}};
  m.nlines_elements = 6;
  m.lines = {"1 4 1 1 0.25 1 2 12 11", "4 4 1 0 0.25 4 5 15 14", "5 7 1 1 0.3 21 22 23 24 31 0 33 34 0",
             "6 7 1 0 0.3 22 23 24 25 32 0 34 35 0"};
  ASSERT_EQ(run(m), 0) << tail_text();
  const int b = key<std::int32_t>(3).at(0);
  const auto head = key<std::int32_t>(b);
  ASSERT_EQ(head.size(), 30u);
  EXPECT_EQ(head[0], 2);
  EXPECT_EQ(head[8], 3);
  const auto nodes = key<std::int32_t>(b + 4);
  ASSERT_EQ(nodes.size(), 42u);
  auto elem = [&](int e) { return std::vector<std::int32_t>(nodes.begin() + 7 * (e - 1), nodes.begin() + 7 * e); };
  EXPECT_EQ(elem(2), (std::vector<std::int32_t>{2, 3, 13, 12, 0, 0, 0}));
  EXPECT_EQ(elem(3), (std::vector<std::int32_t>{3, 4, 14, 13, 0, 0, 0}));
  EXPECT_EQ(elem(4), (std::vector<std::int32_t>{4, 5, 15, 14, 0, 0, 0}));
  EXPECT_EQ(elem(5), (std::vector<std::int32_t>{21, 22, 23, 24, 31, 33, 34}));
  EXPECT_EQ(elem(6), (std::vector<std::int32_t>{22, 23, 24, 25, 32, 34, 35}));
  EXPECT_EQ(key<std::int32_t>(b + 3), (std::vector<std::int32_t>{4, 4, 4, 4, 7, 7}));
  EXPECT_EQ(key<std::int32_t>(b + 8), (std::vector<std::int32_t>{4, 4, 4, 4, 7, 7}));
  EXPECT_EQ(key<double>(b + 1), (std::vector<double>{0.25, 0.25, 0.25, 0.25, 0.3, 0.3}));
  EXPECT_EQ(key<double>(b + 2), (std::vector<double>{30000, 0.2, 25}));
  const auto xy = key<double>(b + 5);
  ASSERT_EQ(xy.size(), 84u);
  EXPECT_EQ(xy[14 * 1 + 0], 2.0);  // element 2, node 2's x
  EXPECT_EQ(key<std::int32_t>(b + 7), (std::vector<std::int32_t>{1, 2}));
  const auto l = listing();
  for (const char* t : {" Element type  . . . . . . . . . . . . .( npar(1) ) . . =    2",
                        " Elements are degenerated.......(npar(14)  =    0",
                        "    Modulus of elasticity ..... ( prop(1) ) . . =   30000.0",
                        "    Mue ....................... ( prop(2) ) . . =      0.20",
                        "    Gamma ..................... ( prop(3) ) . . =    25.000"})
    EXPECT_TRUE(has(l, t)) << t;
  // element 5 as read: its nine slots, 0 for the absent positions
  std::string line5 = "     5    7      1      0.300     ";
  for (const char* v : {"  21", "  22", "  23", "  24", "  31", "   0", "  33", "  34", "   0"})
    line5 += std::string("   ") + v + "  ";
  EXPECT_TRUE(has(l, line5));
}

// Self weight of a held wall: the reactions carry it; a free thermal strain
// leaves no stress; an axisymmetric disc's weight per radian.
TEST_F(PlaneElementRun, ElementLoadsAndReactions) {
  Model m = small_wall();
  m.loads.clear();
  m.eloads = {"1 1 2 0 1.5 25.0", "2 1 2 0 1.5 25.0"};
  ASSERT_EQ(run(m), 0) << tail_text();
  auto r = results();
  const int nsupp = static_cast<int>(r.lag.size() / 8);
  EXPECT_NEAR(r.reaction_sum(1, nsupp, 1), 1.5 * 2 * 0.2, 1e-5);
  EXPECT_NEAR(r.reaction_sum(1, nsupp, 2), 25.0 * 2 * 0.2, 1e-5);
  // the listing shows the element load vectors
  EXPECT_TRUE(has(listing(), " el_r"));
  // a uniform strain on the wall held statically determinate
  for (auto& n : m.nodes) n.fx = n.fy = 0;
  m.fix(m.add_node(0, 0), true, true);
  m.fix(m.add_node(0, 1), true, false);
  m.eloads = {"1 1 1 0 1e-3 -5e-4", "2 1 1 0 1e-3 -5e-4"};
  ASSERT_EQ(run(m), 0) << tail_text();
  r = results();
  EXPECT_NEAR(r.disp(1, m.add_node(2, 1), 1), 2e-3, 1e-9);
  EXPECT_NEAR(r.disp(1, m.add_node(2, 1), 2), -5e-4, 1e-9);
  for (int k = 1; k <= r.records(); ++k)
    for (float v : r.rec(k, 3)) EXPECT_NEAR(v, 0.0, 1e-4) << k;
  EXPECT_NEAR(r.reaction_sum(1, 2, 1), 0.0, 1e-6);
  // axisymmetric: a free thermal strain in every direction leaves no stress
  // (the radius is free; only the axial rigid motion is held)
  m.subtype = 0;
  for (auto& n : m.nodes) {
    n.x += 1.0;
    n.fx = n.fy = 0;
  }
  m.fix(m.add_node(1, 0), false, true);
  ASSERT_EQ(run(m), 0) << tail_text();
  r = results();
  for (int k = 1; k <= r.records(); ++k)
    for (float v : r.rec(k, 4)) EXPECT_NEAR(v, 0.0, 1e-4) << k;
}

// The full-matrix solvers take the element matrices as lower triangle (4)
// and all entries (5): the patch comes out the same.
TEST_F(PlaneElementRun, FullMatrixSolvers) {
  for (int opt : {4, 5}) {
    Model m = patch_model(8);
    m.isolver = opt;
    ASSERT_EQ(run(m), 0) << tail_text();
    const auto r = results();
    for (int k = 1; k <= r.records(); ++k) {
      EXPECT_NEAR(r.rec(k, 3)[0], kSx, 2e-6 * kSx) << opt;
      EXPECT_NEAR(r.rec(k, 3)[2], kTau, 2e-6 * kSx) << opt;
    }
  }
}

// Model 12 through the run: inside its limits it gives the elastic results
// of model 1, with its history held in memory or on the history files
// alike; beyond its limit the records hold the limited stress.
TEST_F(PlaneElementRun, Model12HistoryInMemoryAndOnFile) {
  Model m = small_wall();
  m.nint = 2;
  m.cells = 2;
  ASSERT_EQ(run(m), 0) << tail_text();
  const auto elastic = results();
  m.model = 12;
  m.sets = {{30000, 0.2, 1e6, 1e6, 1.0, -1e6, -1e6, 1.0}};
  ASSERT_EQ(run(m), 0) << tail_text();
  EXPECT_EQ(nlstore::nlfile.in_memory, 1);
  const auto memory = results();
  const std::int64_t need = nlstore::copy1_start() + nlstore::nlfile.size;
  EXPECT_EQ(memory.records(), elastic.records());
  for (int k = 1; k <= elastic.records(); ++k) {
    const auto a = elastic.rec(k, 6), b = memory.rec(k, 6);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(b[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(i)], 1e-4) << k;
  }
  // the same run with a work vector too short for the two copies
  work(static_cast<int>(need));
  ASSERT_EQ(run(m), 0) << tail_text();
  EXPECT_EQ(nlstore::nlfile.in_memory, 0);
  const auto file = results();
  EXPECT_EQ(file.mom, memory.mom);
  EXPECT_EQ(file.ver, memory.ver);
  // a lower limit that the compressed corner passes: held at -2
  work(400000);
  m.sets = {{30000, 0.2, 1e6, 1e6, 1.0, -5.0, -2.0, 1.0}};
  ASSERT_EQ(run(m), 0) << tail_text();
  const auto held = results();
  int limited = 0;
  for (int k = 1; k <= held.records(); ++k)
    if (held.rec(k, 5)[4] == -2.0f) ++limited;
  EXPECT_GT(limited, 0);
  // the model's own listing lines: no model heading, point lines with the
  // stresses, both principal stresses and the angle
  const auto l = listing();
  EXPECT_FALSE(has(l, " ELEMENT    OUTPUT"));
  bool held_line = false;
  for (const auto& s : l)
    if (s.size() == 13 + 5 + 5 * 15 + 10 && s.compare(0, 13, std::string(13, ' ')) == 0 &&
        s.substr(13 + 5 + 4 * 15, 15) == "    -0.2000E+01")
      held_line = true;
  EXPECT_TRUE(held_line);
}

}  // namespace

namespace {

// A continuation run (modex 2) goes on from the restart store: the group is
// read again without new database keys or histories, and the third load
// case comes out as in a run of all three; also for model 12, whose
// histories come back from the history files.
TEST_F(PlaneElementRun, ContinuationRunGoesOnFromTheRestartStore) {
  for (int model : {1, 12}) {
    SCOPED_TRACE(model);
    Model m = small_wall();
    if (model == 12) {
      m.model = 12;
      m.sets = {{30000, 0.2, 1e6, 1e6, 1.0, -1e6, -1e6, 1.0}};
    }
    m.nlstep = 3;
    m.factors = {1.0, 0.5, 2.0};
    ASSERT_EQ(run(m), 0) << tail_text();
    const std::string full = soltest::read_file(base_ + ".mom");
    const std::string full_lag = soltest::read_file(base_ + ".lag");
    m.nlstep = 2;
    m.factors = {1.0, 0.5};
    ASSERT_EQ(run(m), 0) << tail_text();
    const auto keys = key<std::int32_t>(1);
    m.modex = 2;
    m.nlstep = 3;
    m.factors = {1.0, 0.5, 2.0};
    ASSERT_EQ(run(m), 0) << tail_text();
    EXPECT_EQ(soltest::read_file(base_ + ".mom"), full);
    EXPECT_EQ(soltest::read_file(base_ + ".lag"), full_lag);
    EXPECT_EQ(key<std::int32_t>(1).at(11), keys.at(11));  // no new keys taken
  }
}

}  // namespace

namespace {

// Circular frequencies of the listing's frequency table.
std::vector<double> omegas(const std::vector<std::string>& l) {
  std::vector<double> w;
  for (std::size_t i = 0; i < l.size(); ++i)
    if (l[i].find("Eigen     Omega") != std::string::npos) {
      for (std::size_t k = i + 3; k < l.size() && !l[k].empty(); ++k) {
        std::istringstream in(l[k]);
        int j;
        double om;
        if (in >> j >> om) w.push_back(om);
      }
      break;
    }
  return w;
}

// Eigenvalue runs through the solver: the strip fixed at one end (axial
// frequencies (2k - 1) / (4 L) sqrt(E / rho)) with both masses, and the
// tapered membrane NAFEMS FV32 (reported beside the published values).
TEST_F(PlaneElementRun, EigenvalueRuns) {
  const double pi = std::acos(-1.0);
  for (int imass : {2, 1}) {
    SCOPED_TRACE(imass);
    Model m;
    m.istady = 3;
    m.imass = imass;
    m.nint = 3;
    m.nmax = 8;
    m.sets = {{1000, 0.0, 2.0}};
    m.records = 0;
    m.listing = 0;
    structured(m, 8, 10, 1, [](double u, double v) { return std::array<double, 2>{10 * u, v}; }, 1.0);
    for (auto& n : m.nodes) {
      n.fy = 1;
      if (n.x == 0) n.fx = 1;
    }
    ASSERT_EQ(run(m), 0) << tail_text();
    const auto w = omegas(listing());
    ASSERT_GE(w.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
      const double exact = (2 * k - 1) / (4 * 10.0) * std::sqrt(1000 / 2.0);
      EXPECT_NEAR(w[static_cast<std::size_t>(k - 1)] / (2 * pi), exact, 0.01 * exact) << k;
    }
  }
  Model m;
  m.istady = 3;
  m.imass = 2;
  m.neigv = 6;
  m.nint = 3;
  m.nmax = 8;
  m.sets = {{200e9, 0.3, 8000}};
  m.records = 0;
  m.listing = 0;
  structured(m, 8, 6, 3, [](double u, double v) {
    const double h = 5 - 4 * u;
    return std::array<double, 2>{10 * u, (5 - h) / 2 + v * h};
  }, 0.05);
  for (auto& n : m.nodes)
    if (n.x == 0) n.fx = n.fy = 1;
  ASSERT_EQ(run(m), 0) << tail_text();
  const auto w = omegas(listing());
  ASSERT_GE(w.size(), 6u);
  const double ref[6] = {44.623, 130.03, 162.70, 246.05, 379.90, 391.44};
  for (int k = 0; k < 6; ++k) {
    const double f = w[static_cast<std::size_t>(k)] / (2 * pi);
    RecordProperty("fv32_run_f" + std::to_string(k + 1), std::to_string(f));
    EXPECT_NEAR(f, ref[k], 0.05 * ref[k]) << k + 1;
  }
}

}  // namespace

namespace {

// A model-12 wall through load steps with equilibrium iteration (Newton,
// stiffness re-formed every iteration): inside its limits the steps give
// the elastic results of model 1 at every step.
TEST_F(PlaneElementRun, Model12WallThroughLoadStepsWithIteration) {
  Model m = small_wall();
  m.nint = 2;
  m.cells = 2;
  m.nlstep = 3;
  m.factors = {0.5, 1.0, 1.5};
  ASSERT_EQ(run(m), 0) << tail_text();
  const auto elastic = results();
  m.model = 12;
  m.istady = 1;
  m.iteration = 1;
  m.nrefsm = 2;
  m.sets = {{30000, 0.2, 1e6, 1e6, 1.0, -1e6, -1e6, 1.0}};
  ASSERT_EQ(run(m), 0) << tail_text();
  EXPECT_EQ(console_.find("ohne Konvergenz"), std::string::npos);
  const auto steps = results();
  ASSERT_EQ(steps.records(), elastic.records());
  for (int k = 1; k <= elastic.records(); ++k) {
    const auto a = elastic.rec(k, 6), b = steps.rec(k, 6);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(b[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(i)], 1e-3) << k;
  }
  int nsupp = 0;
  for (const auto& n : m.nodes) nsupp += (n.fx || n.fy) ? 1 : 0;
  for (int s = 1; s <= 3; ++s)
    EXPECT_NEAR(steps.reaction_sum(s, nsupp, 2), 10.0 * m.factors[static_cast<std::size_t>(s - 1)], 1e-3) << s;
}

}  // namespace

namespace {

// A model-12 wall loaded beyond its limit through load steps: a tension
// limit that holds the stress at the limit leaves the wall a way to carry
// the load, the steps converge and the reactions balance the loads; a
// compression limit that drops the stress to a smaller value leaves none
// (the law has no memory and no range test), the steps end without
// convergence and the run says so.
TEST_F(PlaneElementRun, Model12WallBeyondItsLimit) {
  struct Case {
    std::vector<double> set;
    bool converges;
  };
  const std::vector<Case> cases = {{{30000, 0.2, 400, 400, 1.0, -1e6, -1e6, 1.0}, true},
                                   {{30000, 0.2, 1e6, 1e6, 1.0, -5, -2, 1.0}, false}};
  for (const auto& c : cases) {
    Model m = small_wall();
    m.nint = 2;
    m.cells = 2;
    m.nlstep = 3;
    m.factors = {0.5, 1.0, 1.5};
    m.model = 12;
    m.istady = 1;
    m.iteration = 1;
    m.nrefsm = 2;
    m.sets = {c.set};
    ASSERT_EQ(run(m), 0) << tail_text();
    // the iterations of the run are counted, not reported as none
    const auto at = console_.find("TOTAL NUMBER OF ITERATION  STEPS .... =");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GE(std::atoi(console_.c_str() + at + 39), 3) << console_.substr(at, 50);
    if (c.converges) {
      EXPECT_EQ(console_.find("ohne Konvergenz"), std::string::npos);
      int nsupp = 0;
      for (const auto& n : m.nodes) nsupp += (n.fx || n.fy) ? 1 : 0;
      const auto r = results();
      for (int s = 1; s <= 3; ++s) {
        EXPECT_NEAR(r.reaction_sum(s, nsupp, 2), 10.0 * m.factors[static_cast<std::size_t>(s - 1)], 1e-3) << s;
        EXPECT_NEAR(r.reaction_sum(s, nsupp, 1), 0.0, 1e-3) << s;
      }
      // beyond the limit: some point holds the upper limit as its first
      // principal stress
      bool held = false;
      for (int k = 1; k <= r.records(); ++k) held = held || std::fabs(r.rec(k, 6)[3] - 400) < 1e-3;
      EXPECT_TRUE(held);
    } else {
      EXPECT_NE(console_.find("Schritte ohne Konvergenz (itemax): 3"), std::string::npos) << console_;
      const auto l = listing();
      for (const char* t : {" ***** No convergence in load step     1 *****",
                            " ***** No convergence in load step     3 *****"})
        EXPECT_TRUE(has(l, t)) << t;
    }
  }
}

}  // namespace

namespace {

// Plane model 2 through load steps with Newton iteration: one element of
// smeared steel (layers at 0 and 90 degrees) pulled along x through yield;
// every point's layer stress is the applied stress over rho and follows the
// steel law at the point's strain.
TEST_F(PlaneElementRun, Model2SteelLayersPulledThroughYield) {
  Model m = unit_square_pulled(5000.0);
  const double rec[6] = {2e8, 0.0025, 0.01, 20.0, 18.5, 0.15};
  std::vector<double> set;
  for (int l = 0; l < 2; ++l) {
    set.insert(set.end(), rec, rec + 6);
    set.push_back(0.01);
    set.push_back(l == 0 ? 0.0 : 1.5707963267948966);
  }
  m.model = 2;
  m.sets = {set};
  m.istady = 1;
  m.iteration = 1;
  m.nrefsm = 2;
  m.nlstep = 3;
  m.factors = {0.5, 1.0, 1.1};
  ASSERT_EQ(run(m), 0) << tail_text();
  EXPECT_EQ(console_.find("ohne Konvergenz"), std::string::npos);
  const auto r = results();
  ASSERT_EQ(r.records(), 12);
  for (int s = 1; s <= 3; ++s)
    for (int p = 1; p <= 4; ++p) {
      const auto v = r.rec(4 * (s - 1) + p, 5);
      const double sx = 5000.0 * m.factors[static_cast<std::size_t>(s - 1)] / 0.01;
      EXPECT_NEAR(v[0], sx, 1e-4 * sx) << s << " " << p;
      EXPECT_NEAR(v[1], 0.0, 1e-3 * sx);
      // a fresh fibre driven to the point's strain in one step
      double ep = 0, sp = 0, dep = 0, er = 0, e0 = 0, sr = 0, s0 = 0, xi = 1e-5, sig = 0, Et = 0;
      std::int32_t flag = 1;
      PINTO(rec, sig, v[2], Et, ep, sp, dep, er, e0, sr, s0, xi, flag);
      EXPECT_NEAR(sig, sx, 2e-4 * sx) << s << " " << p;
    }
}

}  // namespace

namespace {

// A concrete panel with smeared steel along x (a model-2 group on the same
// nodes) pulled along x in three Newton steps: below the cracking load the
// concrete carries E0 / (E0 + rho Es) of the load at E0 eps; in the step
// that passes ft the concrete cracks at once and the pair of laws holds the
// load (concrete on its softening branch at the point's strain, steel
// elastic); a further step opens the crack. Models 3, 4 and 10 with a
// model-2 group, model 6 with its own steel. Law 2 softens with its true
// (negative) tangent, as steep as -E0 at the crack: the steel must be
// stiffer than that for a load-controlled step to find the cracked state
// (with less steel the panel snaps back and the step ends without
// convergence); law 1 hands a near-zero tangent after cracking.
TEST_F(PlaneElementRun, ConcretePanelCracksInTheStepPastItsStrength) {
  const double E0 = 3e7, ft = 3000.0, Es = 2e8;
  struct Case {
    int model;
    double rho;
    std::vector<double> set;
  };
  const std::vector<Case> cases = {
      {3, 0.02, {ft, 0.002, 100.0, E0, -30000.0, -0.002, 50.0}},
      {4, 0.2, {ft, E0, 100.0, 0.002, -30000.0, -0.002, -0.0035, -0.006}},
      {10, 0.2, {ft, E0, 100.0, 0.002, -30000.0, -0.002, -0.0035, -0.006}},
      // model 6 carries its own steel (two-cubic law, linear to 0.002)
      {6, 0.02, {ft, 0.002, 100.0, E0, -30000.0, -0.002, 50.0, Es, Es, 4e5, 0.002, 0.01, 0.05, 6e5, 0.02,
                 Es, Es, 4e5, 0.002, 0.01, 0.05, 6e5, 0.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    const double rho = c.rho;
    const double Pcr = ft / E0 * (E0 + rho * Es);
    Model m = unit_square_pulled(Pcr);
    m.istady = 1;
    m.iteration = 1;
    m.nrefsm = 2;
    m.nlstep = 3;
    m.factors = {0.9, 1.1, 1.6};
    Model steel = m;
    steel.model = 2;
    const double rec[6] = {Es, 0.0025, 0.01, 20.0, 18.5, 0.15};
    steel.sets = {{}};
    for (int l = 0; l < 2; ++l) {
      steel.sets[0].insert(steel.sets[0].end(), rec, rec + 6);
      steel.sets[0].push_back(l == 0 ? rho : 0.0);
      steel.sets[0].push_back(l == 0 ? 0.0 : 1.5707963267948966);
    }
    m.model = c.model;
    m.sets = {c.set};
    const bool own = c.model == 6;
    if (!own) m.more = {group_block(steel)};
    ASSERT_EQ(run(m), 0) << tail_text();
    EXPECT_EQ(console_.find("ohne Konvergenz"), std::string::npos) << console_;
    const auto r = results();
    // per step the four concrete points, then the four steel points
    // (model 6: one record a point with its steel stresses)
    ASSERT_EQ(r.records(), own ? 12 : 24);
    for (int s = 1; s <= 3; ++s) {
      const double P = Pcr * m.factors[static_cast<std::size_t>(s - 1)];
      for (int p = 1; p <= 4; ++p) {
        const int k = (own ? 4 : 8) * (s - 1) + p;
        const std::string& mom = r.mom;
        const std::size_t at = static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(r.reclen);
        const double sc = f32(mom, at), e1 = f32(mom, at + (own ? 60 : 52));
        const std::string text = mom.substr(at + 24, 10);
        const double ss = own ? f32(mom, at + 52) : r.rec(k + 4, 5)[0];
        // equilibrium of the pair (floats of the records)
        EXPECT_NEAR(sc + rho * ss, P, 2e-5 * P) << s << " " << p;
        if (s == 1) {
          EXPECT_EQ(text, " uncracked");
          EXPECT_NEAR(sc, E0 * P / (E0 + rho * Es), 1e-5 * ft);
        } else {
          EXPECT_EQ(text, "   cracked") << s;
          EXPECT_LT(sc, ft);
          EXPECT_GT(e1, ft / E0);
          EXPECT_NEAR(ss, Es * e1, 1e-5 * Es * e1);  // steel still elastic
        }
      }
    }
    // the listing lines of models 3, 4 and 10 (concrete and steel lines
    // alternate by group) hold the records' values; direction 1 softens in
    // tension from step 2 on (law 1 state 101, law 2 state 2; direction 2
    // stays near zero strain, where round-off picks its branch)
    if (own) continue;
    const auto lines = point_lines(listing());
    ASSERT_EQ(lines.size(), 24u);
    const std::string elastic = c.model == 3 ? " 100" : "   1", soft = c.model == 3 ? " 101" : "   2";
    for (int s = 1; s <= 3; ++s)
      for (int p = 1; p <= 4; ++p) {
        const int k = 8 * (s - 1) + p;
        const std::string& l = lines[static_cast<std::size_t>(k - 1)];
        expect_smeared_line(l, r.mom, static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(r.reclen), p);
        EXPECT_EQ(l.substr(103, 24), s == 1 ? " uncracked uncracked" + elastic : "   cracked uncracked" + soft) << l;
      }
  }
}

}  // namespace
