// Truss groups run through the solver in this process. The program's
// element dispatcher does not route type 4 (an input with a truss group is
// refused); these runs put the family's entry into the dispatcher table
// themselves to check the family's group input and phases against closed
// forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../root/run_support.h"
#include "solver/membrane/scheibe.h"
#include "solver/truss/truss.h"

namespace {

struct Node {
  double x, y, z;
  int code[3];  // -1 fixed
};
struct Bar {
  int mat, n1, n2;
  double area;
};
struct Model {
  std::vector<Node> nodes;
  std::vector<Bar> bars;
  std::vector<std::vector<double>> sets;
  int model = 1, nint = 1, npar8 = 0, npar9 = 0, listing = 1, records = 0;
  double eps0 = 0;  // initial strain of every bar
  int iteration = -1;  // equilibrium iteration: -1 on for nonlinear groups
  std::vector<double> factors = {1.0};
  struct Load {
    int node, dir;
    double v;
  };
  std::vector<Load> loads;
};

std::string num(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.15g", v);
  return b;
}

std::string slm(const Model& m) {
  std::string s;
  auto L = [&](const std::string& l) { s += l + "\n"; };
  const bool nl = m.model > 1 || m.npar8 == 2;
  L("; CODE : 13 12 2026 10 0 0 0");
  L("; modex : 1");
  L("; opt_band : 0");
  L("; nproto : 1");
  L("; plot_graf : 0");
  L("; Titelzeilen : 1");
  L("\"Fachwerk\"");
  L("; istady : 1");
  const bool iterate = m.iteration < 0 ? nl : m.iteration == 1;
  L(std::string("; iteration : ") + (iterate ? "1" : "0"));
  L(std::string("; nonlin_k : ") + (nl ? "1" : "0"));
  L("; n_nolistiff : 0");
  L("; istore_lin_k : 0");
  L("; numnp : " + std::to_string(m.nodes.size()));
  L("; numeg : 1");
  L("; nlstep : " + std::to_string(m.factors.size()));
  L("; MAXNDF : 3");
  L("; Richtg_vorz : 1.0 1.0 1.0");
  L("; isys : 4");
  L("; nrefsm : 1");
  L("; nprdis : 1");
  L("; pr_disp : 1");
  L("; pr_nsteps : 0");
  L("; id_disp : 1 2 3");
  L("; isolver : 1");
  L(std::string("; epse epsf ftol dtol : 1e-6 1e-6 0.0 ") + (nl ? "1e-14" : "0.0"));
  L("; method : 1");
  L("; ls : 0");
  L("; update : 1");
  L("; maxupd : 0");
  L("; condmx : 1.0E5");
  L("; itemax : 40");
  L("; stol : 0.5");
  L("; nlhistory : 1");
  L("; nload : " + std::to_string(m.loads.size()));
  L("; eload : 0");
  L("; dispcontrol : 0");
  L("; ncondisp : 0");
  L("; time_flag : 0");
  L("; Knoten Nr, Randbedingungen x y z, Koordinaten x y z :");
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    const Node& n = m.nodes[i];
    L(std::to_string(i + 1) + " " + std::to_string(n.code[0]) + " " + std::to_string(n.code[1]) + " " +
      std::to_string(n.code[2]) + " " + num(n.x) + " " + num(n.y) + " " + num(n.z));
  }
  L("; frei : 0");
  L("; Doppelknoten : 0");
  std::string h = "; Lastgeschichte 1 : 1 1 0";
  for (double f : m.factors) h += " " + num(f);
  L(h);
  L("; Knotenlasten Knoten Richtung Geschichte Wert :");
  for (const auto& l : m.loads) L(std::to_string(l.node) + " " + std::to_string(l.dir) + " 1 " + num(l.v));
  L("; Elementgruppe :    4");
  L("; npar(2..20) : " + std::to_string(m.bars.size()) + " " + std::to_string(m.sets.size()) + " 0 2 " +
    std::to_string(m.nint) + " " + std::to_string(m.model) + " " + std::to_string(m.npar8) + " " +
    std::to_string(m.npar9) + " 0 " + std::to_string(m.listing) + " 0 0 0 0 " + std::to_string(m.records) +
    " 0 0 0 0");
  L(" ; eltdisp : 1 2 3");
  for (std::size_t k = 0; k < m.sets.size(); ++k) {
    std::string l = std::to_string(k + 1);
    for (double v : m.sets[k]) l += " " + num(v);
    L(l);
  }
  for (std::size_t e = 0; e < m.bars.size(); ++e) {
    const Bar& b = m.bars[e];
    L(std::to_string(e + 1) + " 2 " + std::to_string(b.mat) + " 0 " + num(b.area) + " 0 " + num(m.eps0) + " " +
      std::to_string(b.n1) +
      " " + std::to_string(b.n2));
  }
  return s;
}

class TrussRun : public modeltest::SolverRunFixture {
 public:
  void SetUp() override {
    begin("fachwerk", 400000);
    ELEMENT_FAMILIES = element_families_t{};
    ELEMENT_FAMILIES.entry[2] = SCHEIBE0;
    ELEMENT_FAMILIES.entry[4] = TRUSS0;
  }
  void TearDown() override {
    end();
    SULM_HOOKS = detail::built_hooks();
    ELEMENT_FAMILIES = element_families_t{};
    ELEMENT_FAMILIES.entry[2] = SCHEIBE0;
  }
  std::vector<float> disp(int step, int numnp) { return modeltest::node_values(base_, step, numnp, 3); }
};

TEST_F(TrussRun, TwoBarsUnderANodeLoad) {
  // two bars of length 5 from the supports (-3, 0) and (3, 0) to (0, -4),
  // loaded downwards by P: each bar pulls with N = P / (2 sin a), sin a =
  // 0.8, the node sinks by P L / (2 E A sin^2 a)
  const double E = 2.1e8, A = 0.002, P = 100;
  Model m;
  m.nodes = {{-3, 0, 0, {-1, -1, -1}}, {3, 0, 0, {-1, -1, -1}}, {0, -4, 0, {0, 0, -1}}};
  m.bars = {{1, 1, 3, A}, {1, 2, 3, A}};
  m.sets = {{E}};
  m.loads = {{3, 2, -P}};
  m.records = 1;
  ASSERT_EQ(run(slm(m)), 0) << tail_text();
  const auto u = disp(1, 3);
  ASSERT_EQ(u.size(), 9u);
  EXPECT_NEAR(u[6], 0.0, 1e-12);
  const double v = -P * 5 / (2 * E * A * 0.64);
  EXPECT_NEAR(u[7], v, 1e-6 * std::fabs(v));
  // the listing of the points: stress N / A and strain N / (E A)
  const double N = P / (2 * 0.8);
  const auto l = listing();
  char want[80];
  std::snprintf(want, sizeof want, "%17s%1d%15.7f%15.7f", "", 1, N / A, N / (E * A));
  int found = 0;
  for (const auto& s : l) found += s == want ? 1 : 0;
  EXPECT_EQ(found, 2) << want;
  // one result record of 12 bytes a point: stress, strain
  const std::string mom = soltest::read_file(base_ + ".mom");
  ASSERT_EQ(mom.size(), 24u);
  for (int r = 0; r < 2; ++r) {
    float v[2];
    std::memcpy(v, mom.data() + 12 * r, 8);
    EXPECT_NEAR(v[0], N / A, 1e-6 * N / A);
    EXPECT_NEAR(v[1], N / (E * A), 1e-6 * N / (E * A));
  }
}

TEST_F(TrussRun, MultilinearBarUnderGrowingLoad) {
  // bar of length 2, area 0.01; curve (0, 0), (200, 0.001), (300, 0.011):
  // the loads 1 and 2.5 give stresses 100 and 250, strains 0.0005 and 0.006
  Model m;
  m.nodes = {{0, 0, 0, {-1, -1, -1}}, {2, 0, 0, {0, -1, -1}}};
  m.bars = {{1, 1, 2, 0.01}};
  m.model = 4;
  m.npar9 = 3;
  m.nint = 2;
  m.sets = {{3, 200000, 0, 0, 0, 200, 0.001, 300, 0.011}};
  m.factors = {1.0, 2.5};
  m.loads = {{2, 1, 1.0}};
  ASSERT_EQ(run(slm(m)), 0) << tail_text();
  EXPECT_NEAR(disp(1, 2)[3], 2 * 0.0005, 1e-9);
  EXPECT_NEAR(disp(2, 2)[3], 2 * 0.006, 1e-8);
}

TEST_F(TrussRun, StepsWithoutIterationCarryTheStateOn) {
  // the multilinear bar in its first segment, two steps without equilibrium
  // iteration: the second step starts from the tangent the first one left
  // in the history store (loads 0.5 and 1: stresses 50 and 100)
  Model m;
  m.nodes = {{0, 0, 0, {-1, -1, -1}}, {2, 0, 0, {0, -1, -1}}};
  m.bars = {{1, 1, 2, 0.01}};
  m.model = 4;
  m.npar9 = 3;
  m.nint = 2;
  m.iteration = 0;
  m.sets = {{3, 200000, 0, 0, 0, 200, 0.001, 300, 0.011}};
  m.factors = {0.5, 1.0};
  m.loads = {{2, 1, 1.0}};
  ASSERT_EQ(run(slm(m)), 0) << tail_text();
  EXPECT_NEAR(disp(1, 2)[3], 2 * 0.00025, 1e-10);
  EXPECT_NEAR(disp(2, 2)[3], 2 * 0.0005, 1e-10);
}

TEST_F(TrussRun, PretensionedCableCarriesATransverseLoad) {
  // a cable of two bars of length 1 between fixed ends, initial strain
  // 0.01, its middle node loaded across by P: with large displacements
  // P = 2 N(w) w / sqrt(1 + w^2), N = E A (eps_i + sqrt(1 + w^2) - 1)
  const double EA = 1e4, ei = 0.01, P = 0.5;
  Model m;
  m.nodes = {{0, 0, 0, {-1, -1, -1}}, {2, 0, 0, {-1, -1, -1}}, {1, 0, 0, {-1, 0, -1}}};
  m.bars = {{1, 1, 3, 1.0}, {1, 3, 2, 1.0}};
  m.sets = {{EA}};
  m.npar8 = 2;
  m.eps0 = ei;
  m.loads = {{3, 2, P}};
  ASSERT_EQ(run(slm(m)), 0) << tail_text();
  double lo = 0, hi = 0.1;
  for (int k = 0; k < 200; ++k) {
    const double w = 0.5 * (lo + hi), r = std::sqrt(1 + w * w);
    (2 * EA * (ei + r - 1) * w / r < P ? lo : hi) = w;
  }
  const double w = 0.5 * (lo + hi);
  EXPECT_NEAR(disp(1, 3)[7], w, 1e-6 * w);
  // the string value P L / (4 N) of the initial force lies above (by 3e-4)
  EXPECT_GT(P * 2 / (4 * EA * ei), w * 1.0002);
}

TEST_F(TrussRun, BrokenGroupsAreRefused) {
  struct Case {
    const char* name;
    void (*change)(Model&);
    const char* line;
  } cases[] = {
      {"model 6", [](Model& m) { m.model = 6; }, " Elementgruppe 1: npar(7) = 6 nicht zulaessig (1 bis 5)"},
      {"50 points", [](Model& m) { m.model = 4; m.npar9 = 50; }, " Elementgruppe 1: npar(9) = 50 nicht zulaessig (1 bis 49 Punkte)"},
      {"node 0", [](Model& m) { m.bars[0].n2 = 0; }, " ERROR Element 1: Knoten 0 nicht zwischen 1 und 2"},
      {"set too short", [](Model& m) { m.model = 4; m.npar9 = 1; m.sets = {{3, 1000, 0, 0, 0}}; },
       " ERROR Materialsatz 1: Anzahl der Punkte 3 nicht zulaessig"},
      // values no bar can have, with the line they stand in
      {"negative E", [](Model& m) { m.sets = {{-1000}}; }, " ERROR Materialsatz 1: E-Modul -1000 nicht zulaessig (> 0), Eingabezeile 50"},
      {"steel, E 0", [](Model& m) { m.model = 2; m.sets = {{0, 0.002, 0.01, 20, 18.5, 0.15}}; },
       " ERROR Materialsatz 1: E-Modul 0 nicht zulaessig (> 0), Eingabezeile 50"},
      {"area 0", [](Model& m) { m.bars[0].area = 0; }, " ERROR Element 1: Flaeche 0 nicht zulaessig (> 0), Eingabezeile 51"},
      {"negative area", [](Model& m) { m.bars[0].area = -0.01; },
       " ERROR Element 1: Flaeche -0.01 nicht zulaessig (> 0), Eingabezeile 51"},
  };
  for (const auto& c : cases) {
    Model m;
    m.nodes = {{0, 0, 0, {-1, -1, -1}}, {2, 0, 0, {0, -1, -1}}};
    m.bars = {{1, 1, 2, 0.01}};
    m.sets = {{1000}};
    m.loads = {{2, 1, 1.0}};
    c.change(m);
    EXPECT_NE(run(slm(m)), 0) << c.name;
    EXPECT_TRUE(has(protocol(), c.line)) << c.name << "\n" << tail_text();
  }
}

}  // namespace
