// Step analyses with beams: load steps with the equilibrium iteration
// (second order of a compressed cantilever by every iteration method) and
// time steps of a cantilever with a tip mass.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>

#include "beam_model.h"

namespace {

using beamtest::Model;

constexpr double kPi = 3.14159265358979323846;

class BeamSteps : public platetest::SolverRun {
 public:
  // The eigenvalues of the listing (14 digits).
  std::vector<double> eigenvalues() {
    std::vector<double> lam;
    const auto l = soltest::lines_of(soltest::read_file(base_ + ".aus"));
    for (std::size_t i = 0; i + 2 < l.size(); ++i)
      if (l[i].find("DIE BERECHNETEN EIGENWERTE SIND") != std::string::npos) {
        std::istringstream in(l[i + 2]);
        double v;
        while (in >> v) lam.push_back(v);
      }
    return lam;
  }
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

namespace {

// Cantilever (E 30 GPa, I 4.5e-4 m4, L 3 m) with a tip mass of 1 t across.
Model tip_mass(int istady) {
  Model m;
  m.nodes.resize(3);
  m.nodes[0].fix();
  m.nodes[1].x = 3.0;
  m.nodes[1].code[0] = m.nodes[1].code[1] = m.nodes[1].code[3] = m.nodes[1].code[5] = 1;
  m.nodes[2].y = 1.0;
  m.nodes[2].aux();
  m.members.push_back({1, 2, 3});
  m.sets[0].E = 30e6;
  m.sets[0].Iy = m.sets[0].Iz = 4.5e-4;
  m.istady = istady;
  return m;
}

TEST_F(BeamSteps, TipMassFrequencyByTheEigenvalueRun) {
  Model m = tip_mass(3);
  m.nlstep = 1;
  m.nhist = -1;
  m.eigen = " ; Eigenwerte lmeth imass n_nmass neigv : 2 0 1 1\n ; epsm_svi nitem ifss ifpr : 1e-12 40 0 0\n"
            " ; rtol minmass : 1e-14 0\n ; ispektrum : 0";
  m.masses.push_back("    2    3 1.0");
  ASSERT_EQ(run(beamtest::slm(m)), 0) << tail_text(30);
  // sqrt(3 EI / (m L^3)) = 38.7298 rad/s
  const double omega = std::sqrt(3 * 30e6 * 4.5e-4 / 27.0);
  ASSERT_NEAR(omega, 38.7298, 1e-4);
  const auto lam = eigenvalues();
  ASSERT_EQ(lam.size(), 1u) << tail_text(20);
  // the massless tip rotation gets 1e-9 of the largest mass (minmass 0),
  // which lowers omega by about 1e-10 of itself
  EXPECT_NEAR(std::sqrt(lam[0]) / omega, 1.0, 5e-10) << lam[0];
}

// Two storeys of one column each (floors held against rotation, unit
// storey stiffness k = 12 E I / h^3 = 1e6, unit masses in x only):
// omega^2 = (3 -/+ sqrt 5) / 2 k / m.
TEST_F(BeamSteps, TwoStoreyShearFrame) {
  Model m;
  m.nodes.resize(4);
  m.nodes[0].fix();
  for (int k = 1; k <= 2; ++k) {
    m.nodes[static_cast<std::size_t>(k)].aux();
    m.nodes[static_cast<std::size_t>(k)].code[0] = 0;
    m.nodes[static_cast<std::size_t>(k)].z = k;
  }
  m.nodes[3].x = 1.0;
  m.nodes[3].aux();
  m.members.push_back({1, 2, 4});
  m.members.push_back({2, 3, 4});
  m.sets[0].E = 1e6;
  m.sets[0].Iz = 1.0 / 12.0;
  m.istady = 3;
  m.nlstep = 1;
  m.nhist = -1;
  m.eigen = " ; Eigenwerte lmeth imass n_nmass neigv : 2 0 2 2\n ; epsm_svi nitem ifss ifpr : 1e-12 40 0 0\n"
            " ; rtol minmass : 1e-12 0\n ; ispektrum : 0";
  m.masses = {"    2    1 1.0", "    3    1 1.0"};
  ASSERT_EQ(run(beamtest::slm(m)), 0) << tail_text(30);
  const auto lam = eigenvalues();
  ASSERT_EQ(lam.size(), 2u) << tail_text(20);
  EXPECT_NEAR(lam[0] / 1e6, (3 - std::sqrt(5.0)) / 2, 1e-8);
  EXPECT_NEAR(lam[1] / 1e6, (3 + std::sqrt(5.0)) / 2, 1e-8);
  // effective modal masses in x: shares 0.9472 and 0.0528 of the total 2
  const auto l = soltest::lines_of(soltest::read_file(base_ + ".aus"));
  std::vector<double> share;
  for (std::size_t i = 0; i + 2 < l.size(); ++i)
    if (l[i].find("effektive modale Masse") != std::string::npos) {
      for (std::size_t k = i + 1; k <= i + 2; ++k) {
        std::istringstream in(l[k]);
        int j = 0;
        double mx = 0;
        if (in >> j >> mx) share.push_back(mx / 2.0);
      }
      break;
    }
  ASSERT_EQ(share.size(), 2u) << tail_text(10);
  // mode 1 (1, g), g the golden ratio: (1 + g)^2 / (1 + g^2) / 2 = 0.9472;
  // the listing shows three decimals
  const double g = (1 + std::sqrt(5.0)) / 2, r = (1 + g) * (1 + g) / (1 + g * g) / 2;
  EXPECT_NEAR(r, 0.9472, 1e-4);
  EXPECT_NEAR(share[0], r, 5e-4);
  EXPECT_NEAR(share[1], 1 - r, 5e-4);
}

// Free vibration by average acceleration from u0 (with the matching
// initial acceleration): u_n = u0 cos(n Omega), Omega = 2 atan(omega dt / 2),
// i.e. period ratios 1.008171, 1.032075, 1.120033 at dt/T = 0.05, 0.1, 0.2.
TEST_F(BeamSteps, FreeVibrationByAverageAcceleration) {
  const double omega = std::sqrt(3 * 30e6 * 4.5e-4 / 27.0), T = 2 * kPi / omega, u0 = 0.01;
  const double ratio[3] = {1.008171, 1.032075, 1.120033};
  const double frac[3] = {0.05, 0.1, 0.2};
  for (int c = 0; c < 3; ++c) {
    const double dt = frac[c] * T;
    const double Om = 2 * std::atan(omega * dt / 2);
    EXPECT_NEAR(omega * dt / Om, ratio[c], 1e-6);
    Model m = tip_mass(2);
    m.nlstep = 12;
    m.nhist = 1;
    std::string f = " ; Lastgeschichte : 1 1 0";
    for (int k = 1; k <= m.nlstep; ++k) f += " 1.0";
    m.histories.push_back(f);
    m.dynamic = " ; int_meth imass n_nmass n_nolimass idamp n_ndamp nonlin_d n_nolidamp : 1 0 1 0 0 0 0 0\n"
                " ; rayl1 rayl2 : 0.0 0.0\n ; n_iniz_disp n_iniz_vel n_iniz_accl : 1 0 1\n ; alpha dylta : 0.25 0.5";
    m.times = " ; dt : 2 " + platetest::fmt("%.15g", dt);
    m.masses.push_back("    2    3 1.0");
    m.masses.push_back("    2    3 " + platetest::fmt("%.15g", u0));
    m.masses.push_back("    2    3 " + platetest::fmt("%.15g", -omega * omega * u0));
    ASSERT_EQ(run(beamtest::slm(m)), 0) << tail_text(30);
    for (int n = 1; n <= m.nlstep; ++n)
      EXPECT_NEAR(u(m, n)[6 + 2], u0 * std::cos(n * Om), 1e-6 * u0) << "dt/T " << frac[c] << " step " << n;
  }
}

}  // namespace

namespace {

// A cantilever whose tip is moved by a prescribed displacement (history of
// type 3 with the factors 1, 3, 4): u = factor x amplitude, the support
// takes 3 EI u / L^3, with and without equilibrium iteration.
TEST_F(BeamSteps, PrescribedTipDisplacement) {
  const double amp = 0.002, L = 3.0;
  const beamtest::Set s;
  for (int iteration : {0, 1}) {
    Model m = beamtest::cantilever_x(L);
    m.istady = 1;
    m.iteration = iteration;
    m.nonlin_k = iteration;
    m.itemax = 10;
    m.epse = 1e-14;
    m.epsf = 1e-10;
    m.ftol = 1e-12;
    m.nlstep = 3;
    m.nhist = 1;
    m.histories = {" ; Lastgeschichte : 1 3 0 1.0 3.0 4.0"};
    m.dispcontrol = 1;
    m.ncondisp = 1;
    m.after_histories = "    2    3    1 " + platetest::fmt("%.15g", amp);
    ASSERT_EQ(run(beamtest::slm(m)), 0) << tail_text(30);
    const std::string lag = soltest::read_file(base_ + ".lag");
    const double f[3] = {1, 3, 4};
    for (int c = 0; c < 3; ++c) {
      const double w = u(m, c + 1)[6 + 2];
      EXPECT_NEAR(w / (f[c] * amp), 1.0, 1e-6) << iteration << " step " << c + 1;
      const double r = platetest::f32(lag, 4 * (static_cast<std::size_t>(c) * 6 + 2));
      EXPECT_NEAR(-r / (3 * s.E * s.Iy * f[c] * amp / (L * L * L)), 1.0, 1e-6) << iteration << " step " << c + 1;
    }
  }
}

}  // namespace

namespace {

// Four load steps of the compressed cantilever in one run, and the same
// as two steps and a continuation run up to step four: the same result.
TEST_F(BeamSteps, ContinuedRunEqualsOneRun) {
  Model m = column(1, 0, 4);
  ASSERT_EQ(run(beamtest::slm(m)), 0) << tail_text(30);
  const auto whole = u(m, 4);
  const auto third = u(m, 3);
  Model first = column(1, 0, 2);
  first.histories = {" ; Lastgeschichte : 1 1 0 0.25 0.5"};
  ASSERT_EQ(run(beamtest::slm(first)), 0) << tail_text(30);
  Model cont = m;
  cont.modex = 2;
  ASSERT_EQ(run(beamtest::slm(cont)), 0) << tail_text(30);
  const auto end = u(m, 4);
  ASSERT_EQ(end.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(end[i], whole[i]) << i;
  EXPECT_EQ(u(m, 3), third);
}

}  // namespace

namespace {

// Load factors as a formula of the step (f(x) at x = k times 0.5): the tip
// follows them; a formula with a syntax error ends the run as failed.
TEST_F(BeamSteps, LoadFactorsAsAFormula) {
  const beamtest::Set s;
  const double L = 3.0, P = 2.0;
  Model m = beamtest::cantilever_x(L);
  m.istady = 1;
  m.nlstep = 3;
  m.nhist = 1;
  m.histories = {" ; Lastgeschichte : 1 1 3 0.5 \"1+sin(x)**2\""};
  m.loads.push_back({2, 3, 1, P});
  ASSERT_EQ(run(beamtest::slm(m)), 0) << tail_text(30);
  for (int k = 1; k <= 3; ++k) {
    const double f = 1 + std::pow(std::sin(0.5 * k), 2);
    EXPECT_NEAR(u(m, k)[6 + 2] / (f * P * L * L * L / (3 * s.E * s.Iy)), 1.0, 1e-6) << k;
  }
  m.histories = {" ; Lastgeschichte : 1 1 3 0.5 \"1+sin(y)\""};
  EXPECT_EQ(run(beamtest::slm(m)), -1);
  EXPECT_NE(inf().find("*** Error in syntax of function string: Invalid element: y"), std::string::npos)
      << tail_text(20);
}

}  // namespace

namespace {

// A step that does not converge within itemax ends normally, but the run
// counts such steps and reports them at its end.
TEST_F(BeamSteps, UnconvergedStepsAreReported) {
  Model m = column(2, 0, 2);
  m.itemax = 2;
  ASSERT_EQ(run(beamtest::slm(m)), 0) << tail_text(30);
  EXPECT_NE(console_.find("Schritte ohne Konvergenz (itemax): 2"), std::string::npos);
  EXPECT_NE(inf().find("Schritte ohne Konvergenz (itemax): 2"), std::string::npos);
  EXPECT_NE(soltest::read_file(base_ + ".aus").find(" ***** No convergence in load step     1 *****"), std::string::npos);
}

}  // namespace
