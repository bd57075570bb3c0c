// The plastic-hinge analysis of beams (istady 4, material model 2): first
// hinges and collapse loads of the classical cases, 2 % below and 2 %
// above collapse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "beam_model.h"
#include "../winsulm_process.h"

namespace {

using beamtest::Model;

class BeamHinges : public platetest::SolverRun {};

constexpr double kMpl = 100.0, kMp = 1.1 * kMpl;  // N = 0, Q small: Mred = 1.1 Mpl

// Material model 2 with large Npl, Qpl and the hinge run.
void plastic(Model& m) {
  m.model = 2;
  m.sets[0].Mpl = kMpl;
  m.sets[0].Npl = 1e12;
  m.sets[0].Qpl = 1e12;
  m.istady = 4;
  m.dtol = 1e-24;
}

// A beam of n members along x (length L) under a uniform load q downwards
// (local z is global Z), fixed at node 1; the far end fixed or propped.
Model beam(int n, double L, double q, bool far_fixed) {
  Model m;
  m.nodes.resize(static_cast<std::size_t>(n + 2));
  for (int k = 0; k <= n; ++k) {
    auto& nd = m.nodes[static_cast<std::size_t>(k)];
    nd.x = L * k / n;
    nd.code[1] = nd.code[3] = nd.code[5] = 1;  // the x-z plane only
  }
  m.nodes[0].fix();
  if (far_fixed) m.nodes[static_cast<std::size_t>(n)].fix();
  else m.nodes[static_cast<std::size_t>(n)].code[0] = m.nodes[static_cast<std::size_t>(n)].code[2] = -1;
  m.nodes[static_cast<std::size_t>(n + 1)].y = 1.0;
  m.nodes[static_cast<std::size_t>(n + 1)].aux();
  for (int k = 1; k <= n; ++k) m.members.push_back({k, k + 1, n + 2});
  plastic(m);
  for (int k = 1; k <= n; ++k) m.eloads.push_back({k, 1, 2, {3, -q, -q, 0}});
  return m;
}

int hinges(const std::string& inf) {
  int n = 0;
  for (std::size_t p = inf.find("Gelenk "); p != std::string::npos; p = inf.find("Gelenk ", p + 1)) ++n;
  return n;
}

TEST_F(BeamHinges, FixedFixedBeamUnderUniformLoad) {
  const double L = 4.0;
  // below the first hinge load 12 Mp / L^2: elastic, no hinge
  Model m = beam(4, L, 0.98 * 12 * kMp / (L * L), true);
  ASSERT_EQ(run(beamtest::slm(m)), 0) << tail_text(30);
  EXPECT_EQ(hinges(inf()), 0);
  // above it: both ends, nothing at mid-span
  m = beam(4, L, 1.02 * 12 * kMp / (L * L), true);
  ASSERT_EQ(run(beamtest::slm(m)), 0) << tail_text(30);
  EXPECT_EQ(hinges(inf()), 2) << tail_text(40);
  EXPECT_NE(inf().find("Gelenk links von EL 1"), std::string::npos);
  EXPECT_NE(inf().find("Gelenk rechts von EL 4"), std::string::npos);
  // 2 % below the collapse load 16 Mp / L^2: converges with the two
  m = beam(4, L, 0.98 * 16 * kMp / (L * L), true);
  ASSERT_EQ(run(beamtest::slm(m)), 0) << tail_text(30);
  EXPECT_EQ(hinges(inf()), 2);
  // 2 % above: the mid-span hinge makes a mechanism
  m = beam(4, L, 1.02 * 16 * kMp / (L * L), true);
  EXPECT_EQ(run(beamtest::slm(m)), -1);
  EXPECT_NE(inf().find("Mechanismus"), std::string::npos) << tail_text(20);
}

// The passes of a hinge run count as its iterations: a step without a
// hinge takes two passes and adds 3 to the run's total; each hinge adds a
// pass to its step.
TEST_F(BeamHinges, PassesCountAsTheRunsIterations) {
  const double L = 4.0;
  auto total = [&] {
    const auto at = console_.find("TOTAL NUMBER OF ITERATION  STEPS .... =");
    return at == std::string::npos ? -1 : std::atoi(console_.c_str() + at + 39);
  };
  Model m = beam(4, L, 0.98 * 12 * kMp / (L * L), true);
  m.iteration = 1;
  m.nlstep = 2;
  m.nhist = 1;
  m.histories = {" ; Lastgeschichte :   1 1 0  0.5  1.0"};
  ASSERT_EQ(run(beamtest::slm(m)), 0) << tail_text(30);
  EXPECT_EQ(total(), 6) << console_.substr(console_.size() > 400 ? console_.size() - 400 : 0);
  // above the first hinge load in step 2: two hinges, one pass each
  m = beam(4, L, 1.02 * 12 * kMp / (L * L), true);
  m.iteration = 1;
  m.nlstep = 2;
  m.nhist = 1;
  m.histories = {" ; Lastgeschichte :   1 1 0  0.5  1.0"};
  ASSERT_EQ(run(beamtest::slm(m)), 0) << tail_text(30);
  EXPECT_EQ(hinges(inf()), 2);
  EXPECT_EQ(total(), 8);
}

// A hinge run continued (modex 2) after its first, elastic step: the step
// past the first hinge load gives the hinges and displacements of one
// uninterrupted run.
TEST_F(BeamHinges, ContinuedRunEqualsOneRun) {
  const double L = 4.0;
  Model m = beam(4, L, 1.02 * 12 * kMp / (L * L), true);
  m.nlstep = 2;
  m.nhist = 1;
  m.histories = {" ; Lastgeschichte :   1 1 0  0.5  1.0"};
  const int numnp = static_cast<int>(m.nodes.size());
  ASSERT_EQ(run(beamtest::slm(m)), 0) << tail_text(30);
  const auto whole = platetest::node_values(base_, 2, numnp);
  const int hinges_whole = hinges(inf());
  ASSERT_EQ(hinges_whole, 2);
  Model first = m;
  first.nlstep = 1;
  first.histories = {" ; Lastgeschichte :   1 1 0  0.5"};
  ASSERT_EQ(run(beamtest::slm(first)), 0) << tail_text(30);
  EXPECT_EQ(hinges(inf()), 0);
  Model cont = m;
  cont.modex = 2;
  ASSERT_EQ(run(beamtest::slm(cont)), 0) << tail_text(30);
  EXPECT_EQ(hinges(inf()), hinges_whole);
  EXPECT_EQ(platetest::node_values(base_, 2, numnp), whole);
}

TEST_F(BeamHinges, ProppedCantilever) {
  const double L = 6.0;
  const double qc = 11.657 * kMp / (L * L);
  Model m = beam(12, L, 0.98 * qc, false);
  ASSERT_EQ(run(beamtest::slm(m)), 0) << tail_text(30);
  EXPECT_EQ(hinges(inf()), 1) << tail_text(40);
  EXPECT_NE(inf().find("Gelenk links von EL 1"), std::string::npos);
  m = beam(12, L, 1.02 * qc, false);
  EXPECT_EQ(run(beamtest::slm(m)), -1);
  EXPECT_NE(inf().find("Mechanismus"), std::string::npos) << tail_text(20);
}

}  // namespace

namespace {

// Fixed-base portal (h 3 m, L 6 m, members oriented by the angle form, so
// that all bend about global Y): sway H = 4 Mp/h, beam V = 8 Mp/L at
// mid-span, combined H h + V L / 2 = 6 Mp (with H = V: both Mp).
Model portal(double H, double V) {
  const double h = 3.0, L = 6.0;
  Model m;
  m.nodes.resize(5);
  const double xz[5][2] = {{0, 0}, {0, h}, {L / 2, h}, {L, h}, {L, 0}};
  for (int k = 0; k < 5; ++k) {
    auto& nd = m.nodes[static_cast<std::size_t>(k)];
    nd.x = xz[k][0];
    nd.z = xz[k][1];
    nd.code[1] = nd.code[3] = nd.code[5] = 1;
  }
  m.nodes[0].fix();
  m.nodes[4].fix();
  m.direcf = 2;
  for (int k = 1; k <= 4; ++k) m.members.push_back({k, k + 1, 0});
  plastic(m);
  if (H != 0) m.loads.push_back({2, 1, 1, H});
  if (V != 0) m.loads.push_back({3, 3, 1, -V});
  return m;
}

TEST_F(BeamHinges, FixedBasePortal) {
  struct Case {
    const char* name;
    double H, V;
  };
  const Case cases[] = {{"sway", 4 * kMp / 3.0, 0.0}, {"beam", 0.0, 8 * kMp / 6.0}, {"combined", kMp, kMp}};
  for (const auto& c : cases) {
    ASSERT_EQ(run(beamtest::slm(portal(0.98 * c.H, 0.98 * c.V))), 0) << c.name << "\n" << tail_text(30);
    EXPECT_GE(hinges(inf()), 1) << c.name;
    EXPECT_EQ(run(beamtest::slm(portal(1.02 * c.H, 1.02 * c.V))), -1) << c.name;
    EXPECT_NE(inf().find("Mechanismus"), std::string::npos) << c.name << "\n" << tail_text(20);
  }
}

}  // namespace

#ifdef WINSULM_EXE
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <thread>

namespace {

// One load history of n factors, ten to a line.
std::vector<std::string> history_lines(int n, const std::function<double(int)>& factor) {
  std::vector<std::string> v = {" ; Lastgeschichte :   1 1 0"};
  for (int s = 1; s <= n; s += 10) {
    std::string l;
    for (int k = s; k < s + 10 && k <= n; ++k) l += " " + platetest::fmt("%.9g", factor(k));
    v.push_back(l);
  }
  return v;
}

// Runs that take long, each of many steps: a hinge run, a dynamic step
// run, the load cases of a linear run (and, with `iterated`, static steps
// with equilibrium iteration).
struct LongRun {
  const char* name;
  Model m;
  int nume, nsupp;
  const char* message;  // the protocol's line of a stop after a step
};

constexpr int kLongSteps = 4000;

std::vector<LongRun> long_runs(bool iterated) {
  const double L = 4.0;
  const int steps = kLongSteps;
  const double q = 0.9 * 12 * kMp / (L * L);
  Model hinge = beam(4, L, q, true);
  hinge.nlstep = steps;
  hinge.nhist = 1;
  hinge.histories = history_lines(steps, [&](int k) { return static_cast<double>(k) / steps; });
  // a cantilever with a tip mass under a constant tip load, time steps
  Model dyn = beamtest::cantilever_x(3.0);
  dyn.nodes[1].code[0] = dyn.nodes[1].code[1] = dyn.nodes[1].code[3] = dyn.nodes[1].code[5] = 1;
  dyn.istady = 2;
  dyn.nlstep = steps;
  dyn.nhist = 1;
  dyn.histories = history_lines(steps, [](int) { return 1.0; });
  dyn.loads.push_back({2, 3, 1, 5.0});
  dyn.dynamic = " ; int_meth imass n_nmass n_nolimass idamp n_ndamp nonlin_d n_nolidamp : 1 0 1 0 0 0 0 0\n"
                " ; rayl1 rayl2 : 0.0 0.0\n ; n_iniz_disp n_iniz_vel n_iniz_accl : 0 0 0\n ; alpha dylta : 0.25 0.5";
  dyn.times = " ; dt : 2 0.01";
  dyn.masses.push_back("    2    3 1.0");
  // the elastic beam's load cases (linear run), many of them
  Model lin = beam(4, L, q, true);
  lin.model = 1;
  lin.istady = 0;
  lin.nlstep = 5000;  // the most load cases of a run
  lin.nhist = 1;
  lin.histories = history_lines(lin.nlstep, [&](int k) { return static_cast<double>(k) / lin.nlstep; });
  std::vector<LongRun> runs = {{"hinge run", hinge, 4, 2, " Fliessgelenkberechnung nach Lastschritt "},
                               {"time steps", dyn, 1, 1, " Berechnung nach Zeitschritt "},
                               {"load cases", lin, 4, 2, " Berechnung nach Lastfall "}};
  if (iterated) {
    // the elastic beam in static steps, each iterated to equilibrium with
    // the stiffness formed anew
    Model it = lin;
    it.nlstep = steps;
    it.histories = history_lines(steps, [&](int k) { return static_cast<double>(k) / steps; });
    it.istady = 1;
    it.iteration = 1;
    it.nonlin_k = 1;
    it.nrefsm = 2;
    it.itemax = 20;
    runs.push_back({"iterated steps", it, 4, 2, " Berechnung nach Lastschritt "});
  }
  return runs;
}

// Starts the model in a folder of its own and waits until it is in its
// steps: the process, or -1 (with a test failure) when it ended before.
pid_t start_in_steps(soltest::WinsulmFolder& dir, const LongRun& c) {
  soltest::write_file(dir.file("balken.slm"), beamtest::slm(c.m));
  const char* running = c.m.istady == 4 ? "Laststufe" : c.m.istady == 2 ? "TIME STEP" : "LOAD STEP";
  const pid_t pid = dir.start_until("balken", running);
  EXPECT_GT(pid, 0) << c.name << ": ended before the signal\n" << dir.inf_tail("balken");
  return pid;
}

// SIGINT to the program in the middle of a long run (a hinge run, a
// dynamic step run, the load cases of a linear run): the step in hand is finished and written, the run
// stops after it and ends normally; the result files hold that many whole
// steps (4096-byte displacement records, two 24-byte station records a
// member, six reaction values a support).
TEST(BeamHingeProcess, InterruptStopsAfterTheStepInHand) {
  const double L = 4.0;
  const double q = 0.9 * 12 * kMp / (L * L);
  for (const LongRun& c : long_runs(false)) {
    soltest::WinsulmFolder dir;
    const pid_t pid = start_in_steps(dir, c);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGINT), 0);
    const int code = testprozess::warten(pid);
    const std::string inf = soltest::read_file(dir.file("balken.inf"));
    ASSERT_EQ(code, 0) << c.name << "\n" << dir.inf_tail("balken");
    const auto at = inf.find(c.message);
    ASSERT_NE(at, std::string::npos) << c.name << "\n" << dir.inf_tail("balken");
    const int done = std::atoi(inf.c_str() + at + std::strlen(c.message));
    ASSERT_GE(done, 1) << c.name;
    ASSERT_LT(done, c.m.nlstep) << c.name;
    EXPECT_NE(inf.find("Normales Programmende ohne Fehler"), std::string::npos) << c.name;
    const auto size = [&](const char* ext) { return soltest::read_file(dir.file(std::string("balken.") + ext)).size(); };
    EXPECT_EQ(size("ver"), static_cast<std::size_t>(done) * 4096) << c.name;
    EXPECT_EQ(size("mom"), static_cast<std::size_t>(done) * c.nume * 2 * 24) << c.name;
    ASSERT_EQ(size("lag"), static_cast<std::size_t>(done) * c.nsupp * 6 * 4) << c.name;
    if (c.m.istady != 2) {
      // the last step written is the one the run stopped after: the
      // supports carry that step's load
      const std::string lag = soltest::read_file(dir.file("balken.lag"));
      const double w = q * done / c.m.nlstep;
      const std::size_t last = static_cast<std::size_t>(done - 1) * 2 * 6 * 4;
      EXPECT_NEAR(platetest::f32(lag, last + 8) + platetest::f32(lag, last + 24 + 8), w * L, 1e-5 * w * L);
    }
  }
}

// SIGTERM (the main program's cancel, a shutdown) in the middle of a long
// run: the run ends at once, within a second, with its error status and
// the protocol line that says why; it leaves no result files (a fresh
// run's partial results are no results). "At once" is a few seconds at
// most on a loaded machine of two processors with the sanitizers, far
// below the run's own length.
TEST(BeamHingeProcess, TerminateEndsTheRunAtOnce) {
  for (const LongRun& c : long_runs(true)) {
    SCOPED_TRACE(c.name);
    soltest::WinsulmFolder dir;
    const pid_t pid = start_in_steps(dir, c);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    std::chrono::steady_clock::duration took{};
    const int code = soltest::WinsulmFolder::wait_at_most(pid, std::chrono::seconds(10), took);
    ASSERT_NE(code, -1) << "still running 10 s after the signal\n" << dir.inf_tail("balken");
    EXPECT_LT(took, std::chrono::seconds(3));
    ASSERT_NE(code, -2) << "ended by the signal itself";
    EXPECT_EQ(code, 255) << dir.inf_tail("balken");
    const std::string inf = soltest::read_file(dir.file("balken.inf"));
    EXPECT_NE(inf.find(" Berechnung auf Anforderung abgebrochen"), std::string::npos) << dir.inf_tail("balken");
    EXPECT_EQ(inf.find("Normales Programmende ohne Fehler"), std::string::npos);
    EXPECT_NE(soltest::read_file(dir.file("console.txt")).find("Berechnung durch WinSULM wurde abgebrochen"),
              std::string::npos);
    for (const char* ext : {"ver", "lag", "mom"})
      EXPECT_FALSE(std::filesystem::exists(dir.file(std::string("balken.") + ext))) << ext;
  }
}

}  // namespace
#endif
