// Step analyses with beams: load steps with the equilibrium iteration
// (second order of a compressed cantilever by every iteration method) and
// time steps of a cantilever with a tip mass.
#include <gtest/gtest.h>

#include <cmath>

#include "beam_model.h"

namespace {

using beamtest::Model;

constexpr double kPi = 3.14159265358979323846;

class BeamSteps : public platetest::SolverRun {
 public:
  std::vector<float> u(const Model& m, int rec = 1) {
    return platetest::node_values(base_, rec, static_cast<int>(m.nodes.size()));
  }
};

// Cantilever along x (E 30 GPa, I 4.5e-4 m4, L 3 m; kN, m) under the axial
// force P = pi^2 EI / (8 L^2) and a tip force H = 1 kN across.
Model column(int method, int ls, int nlstep) {
  Model m;
  m.nodes.resize(3);
  m.nodes[0].fix();
  m.nodes[1].x = 3.0;
  m.nodes[2].y = 1.0;
  m.nodes[2].aux();
  m.members.push_back({1, 2, 3});
  m.sets[0].E = 30e6;
  m.sets[0].Iy = m.sets[0].Iz = 4.5e-4;
  m.sets[0].A = 0.1;
  const double P = kPi * kPi * 30e6 * 4.5e-4 / (8 * 9.0);
  m.istady = 1;
  m.iteration = 1;
  m.nonlin_k = 1;
  m.nrefsm = method == 1 ? 2 : 0;
  m.method = method;
  m.ls = ls;
  m.maxupd = 10;
  m.itemax = 80;
  m.epse = 1e-16;
  m.epsf = 1e-12;
  m.ftol = 1e-13;
  m.dtol = 1e-30;
  m.stol = 0.5;
  m.nlstep = nlstep;
  m.nhist = 1;
  std::string f = " ; Lastgeschichte : 1 1 0";
  for (int k = 1; k <= nlstep; ++k) f += " " + platetest::fmt("%.6g", static_cast<double>(k) / nlstep);
  m.histories.push_back(f);
  m.loads.push_back({2, 1, 1, -P});
  m.loads.push_back({2, 3, 1, 1.0});
  return m;
}

TEST_F(BeamSteps, CompressedCantileverBySecondOrder) {
  const double EI = 30e6 * 4.5e-4, L = 3.0, P = kPi * kPi * EI / (8 * L * L), H = 1.0;
  const double k = std::sqrt(P / EI);
  const double exact = H * (std::tan(k * L) - k * L) / (P * k);
  ASSERT_NEAR(exact, 1.32419e-3, 1e-8);
  struct Case {
    const char* name;
    int method, ls, steps;
  };
  const Case cases[] = {{"Newton", 1, 0, 1},       {"Newton, two steps", 1, 0, 2}, {"Newton, line search", 1, 1, 2},
                        {"BFGS", 2, 0, 1},         {"BFGS, line search", 2, 1, 2}, {"Broyden", 3, 0, 1},
                        {"Broyden, line search", 3, 1, 2}};
  for (const auto& c : cases) {
    Model m = column(c.method, c.ls, c.steps);
    ASSERT_EQ(run(beamtest::slm(m)), 0) << c.name << "\n" << tail_text(30);
    const double w = u(m, c.steps)[6 + 2];
    EXPECT_NEAR(w / exact, 1.0, 1e-6) << c.name << " " << w;
    EXPECT_EQ(console_.find("ohne Konvergenz"), std::string::npos) << c.name;
  }
}

}  // namespace
