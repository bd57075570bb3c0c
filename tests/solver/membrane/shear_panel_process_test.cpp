// Reinforced concrete panels in pure shear through the program WinSULM:
// the panels PV19, PV20 and PV27 of the Toronto panel tests (Vecchio and
// Collins), each as one 4-node element of the smeared crack models 3, 4
// and 10 with the steel as a model-2 group on the same nodes, and of model
// 6 with its own steel. The shear stress grows in steps of 2 % of the
// stress at which the steel of both directions yields (with the concrete's
// full tensile strength on top) up to 1.2 times that stress; the run is
// ended at the first step without convergence, and the last converged step
// is the computed failure stress.
//
// What equilibrium proves for a panel in pure shear, whatever the crack
// angle theta, with the concrete principal stresses f1 (tension, at most
// ft) and f2: rho_x s_x + f1 = (f1 - f2) sin^2 theta, rho_y s_y + f1 =
// (f1 - f2) cos^2 theta, so tau^2 = (rho_x s_x + f1)(rho_y s_y + f1) and
// tau <= sqrt((rho_x f_x + ft)(rho_y f_y + ft)). A crack that stays at the
// angle theta_c at which it opened, with no shear stress across it (models
// 6 and 10), keeps the concrete's principal axes there, so tau = (rho_y s_y
// + f1) tan theta_c = (rho_x s_x + f1) / tan theta_c: the steel that yields
// first limits the panel. A rotating crack (models 3 and 4) turns until the
// stronger steel yields too, towards sqrt(rho_x f_x rho_y f_y).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "../solver_test_util.h"
#include "plane_model.h"
#include "plane_process.h"

#ifdef WINSULM_EXE

namespace {

// Panel data (MPa, mm): concrete strength fc', yield stresses and bars
// (diameter at spacing, one layer at each face of the 70 mm panel) as the
// public membrane library andrefmello91/Reinforced-Concrete-Membrane
// tabulates them (PanelExamples.cs); the reinforcement ratio 2 (pi d^2 / 4)
// / (s 70) and the concrete's tensile strength 0.33 sqrt(fc'), initial
// modulus 2 fc' / 0.002 and peak strain -0.002 as its companion library
// andrefmello91/Material computes them.
struct Panel {
  const char* name;
  double fc, fx, fy;
  double dx, sx, dy, sy;
  double rho_x() const { return ratio(dx, sx); }
  double rho_y() const { return ratio(dy, sy); }
  double ft() const { return 0.33 * std::sqrt(fc); }
  static double ratio(double d, double s) { return 2.0 * (std::numbers::pi * d * d / 4.0) / (s * 70.0); }
  // the stress at which the weaker steel yields (crack at 45 degrees, no
  // concrete tension)
  double weaker() const { return std::min(rho_x() * fx, rho_y() * fy); }
  double both_steels() const { return std::sqrt(rho_x() * fx * rho_y() * fy); }
  double bound() const { return std::sqrt((rho_x() * fx + ft()) * (rho_y() * fy + ft())); }
};

constexpr double kEs = 200000.0;
constexpr int kItemax = 500;
constexpr int kSteps = 60;  // 2 % of bound() each, up to 1.2 bound()

// The model's input: the unit square of thickness 1, held at node 1 and in
// y at node 2, under the shear stress 1 on its four edges (scaled by the
// step factors). Modified Newton (the stiffness of each step's start kept
// through its iterations): under load control the step that cracks the
// concrete has to jump to the far branch, which the negative softening
// tangent of law 2 (models 4 and 10) cannot do with full Newton.
planetest::Model panel_model(const Panel& p, int model, double step) {
  using planetest::Model;
  Model m;
  m.model = model;
  m.istady = 1;
  m.iteration = 1;
  m.nrefsm = 1;
  m.update = 10000;
  m.itemax = kItemax;
  m.dtol = 1e-11;
  m.listing = 0;
  planetest::square_in_shear(m);
  m.nlstep = kSteps;
  for (int k = 1; k <= kSteps; ++k) m.factors.push_back(k * step);
  const double E0 = 2.0 * p.fc / 0.002;
  // law 1: ft, softening strain, residual stress 0, E0, fc, eps_c1, slope
  // of the descending branch; law 2: ft, E0, residual 0, softening strain,
  // fc, eps_c1, crushing strain, strain at zero stress
  const std::vector<double> law1 = {p.ft(), 0.002, 0.0, E0, -p.fc, -0.002, 50.0};
  const std::vector<double> law2 = {p.ft(), E0, 0.0, 0.002, -p.fc, -0.002, -0.0035, -0.006};
  if (model == 6) {
    // steel along a cubic from the origin (slope Es) to the yield stress at
    // 1.5 f/Es with slope 0, then flat: never above f
    auto steel = [](double f) {
      const double e1 = 1.5 * f / kEs;
      return std::vector<double>{kEs, 0.0, f, e1, e1, 0.1, f};
    };
    m.sets = {law1};
    for (double v : steel(p.fx)) m.sets[0].push_back(v);
    m.sets[0].push_back(p.rho_x());
    for (double v : steel(p.fy)) m.sets[0].push_back(v);
    m.sets[0].push_back(p.rho_y());
    return m;
  }
  m.sets = {model == 3 ? law1 : law2};
  // steel (Menegotto-Pinto without hardening, never above f): layer 1
  // along x, layer 2 along y
  Model g = m;
  g.model = 2;
  g.sets = {{kEs, p.fx / kEs, 0.0, 20.0, 18.5, 0.15, p.rho_x(), 0.0, kEs, p.fy / kEs, 0.0, 20.0, 18.5, 0.15,
             p.rho_y(), std::numbers::pi / 2}};
  m.more = {planetest::group_block(g)};
  return m;
}

// The first step whose console part shows `itemax` iterations or more (two
// convergence lines an iteration, each starting " energy :"), or the line
// of an iteration that has stopped making progress (such a step ends before
// itemax): a step that has not converged; 0 when there is none (yet).
int first_step_without_convergence(const std::string& console) {
  const std::string mark = "* LOAD STEP", line = " energy :";
  std::vector<std::size_t> starts;
  for (std::size_t at = console.find(mark); at != std::string::npos; at = console.find(mark, at + 1))
    starts.push_back(at);
  for (std::size_t s = 0; s < starts.size(); ++s) {
    const std::size_t end = s + 1 < starts.size() ? starts[s + 1] : console.size();
    int n = 0;
    for (std::size_t at = console.find(line, starts[s]); at != std::string::npos && at < end;
         at = console.find(line, at + 1))
      ++n;
    if (n >= 2 * kItemax) return static_cast<int>(s) + 1;
    const std::size_t stalled = console.find("ohne Fortschritt im Lastschritt", starts[s]);
    if (stalled != std::string::npos && stalled < end) return static_cast<int>(s) + 1;
  }
  return 0;
}

struct Result {
  int failed_step = 0;       // first step without convergence
  double tau = 0;            // shear stress of the last converged step
  float concrete[3] = {};    // sx, sy, txy of the concrete, point 1 of that step
  float steel[2] = {};       // steel stresses along x and y
  float principal[3] = {};   // s1, s2 of the concrete and the angle of s1 (degrees)
};

Result run_panel(const Panel& p, int model) {
  const double step = 0.02 * p.bound();
  soltest::TempDir dir;
  std::string console;
  int failed = 0;
  const int code = planeprocess::run_text(dir, planetest::slm(panel_model(p, model, step)), 60, [&] {
    console = soltest::read_file(dir.file("console.txt"));
    failed = first_step_without_convergence(console);
    return failed > 0;
  });
  Result r;
  EXPECT_TRUE(code == planeprocess::kStopped || code == 0) << code << "\n" << planeprocess::protocol_tail(dir);
  if (code == 0) {
    // the run went to its end (the stop above did not fire): its protocol
    // names the first step without convergence
    const std::string inf = soltest::read_file(dir.file("model.inf"));
    const std::size_t at = inf.find("No convergence in load step");
    failed = at == std::string::npos ? 0 : std::atoi(inf.c_str() + at + 27);
  }
  r.failed_step = failed;
  if (failed < 2) return r;
  r.tau = (failed - 1) * step;
  // result records, written at the end of each step: per step 4 points of
  // the concrete and 4 of the steel (model 6: 4 points holding both)
  const std::string mom = soltest::read_file(dir.file("model.mom"));
  const std::size_t reclen = model == 6 ? 100 : 78, per_step = model == 6 ? 4 : 8;
  EXPECT_GE(mom.size(), static_cast<std::size_t>(failed - 1) * per_step * reclen);
  if (mom.size() < static_cast<std::size_t>(failed - 1) * per_step * reclen) return r;
  const std::size_t at = static_cast<std::size_t>(failed - 2) * per_step * reclen;
  for (int i = 0; i < 3; ++i) {
    r.concrete[i] = planetest::f32(mom, at + 4 * static_cast<std::size_t>(i));
    r.principal[i] = planetest::f32(mom, at + 12 + 4 * static_cast<std::size_t>(i));
  }
  for (int i = 0; i < 2; ++i)
    r.steel[i] = model == 6 ? planetest::f32(mom, at + 52 + 4 * static_cast<std::size_t>(i))
                            : planetest::f32(mom, at + 4 * reclen + 4 * static_cast<std::size_t>(i));
  return r;
}

void PrintTo(const Panel& p, std::ostream* os) { *os << p.name; }

class ShearPanel : public ::testing::TestWithParam<Panel> {};

TEST_P(ShearPanel, FailsBetweenTheWeakerSteelsYieldAndBothSteelsYielding) {
  const Panel& p = GetParam();
  const double step = 0.02 * p.bound();
  for (int model : {3, 4, 6, 10}) {
    SCOPED_TRACE(std::string(p.name) + " model " + std::to_string(model));
    const Result r = run_panel(p, model);
    std::printf("[ panel    ] %s model %2d: computed %.3f MPa (step %d of 2 %%); weaker steel yields %.3f, both "
                "steels %.3f, with the concrete's tension %.3f; steel x %.1f, y %.1f MPa, concrete s1 %.3f at %.2f "
                "degrees; published failure stress not checked (no citable source)\n",
                p.name, model, r.tau, r.failed_step - 1, p.weaker(), p.both_steels(), p.bound(), r.steel[0], r.steel[1],
                r.principal[0], r.principal[2]);
    if (r.failed_step < 2) {
      ADD_FAILURE() << "no step converged, or none failed: " << r.failed_step;
      continue;
    }
    // never above both steels yielding with the concrete's full tension,
    // and not below the stress at which the weaker steel yields
    EXPECT_LE(r.tau, p.bound() * (1 + 1e-12));
    EXPECT_GT(r.tau + step, p.weaker());
    if (model == 6 || model == 10) {
      // the crack stays where it opened, with no shear stress across it:
      // the concrete's principal axes stay there, and the steel that yields
      // first limits the panel
      const double th = r.principal[2] * std::numbers::pi / 180.0, s1 = r.principal[0], s2 = r.principal[1];
      EXPECT_NEAR(p.rho_x() * r.steel[0] + s1, (s1 - s2) * std::sin(th) * std::sin(th), 2e-3 * r.tau);
      EXPECT_NEAR(p.rho_y() * r.steel[1] + s1, (s1 - s2) * std::cos(th) * std::cos(th), 2e-3 * r.tau);
      EXPECT_LE(r.tau, std::min((p.rho_y() * p.fy + p.ft()) * std::tan(th), (p.rho_x() * p.fx + p.ft()) / std::tan(th)) *
                           (1 + 2e-3));
      if (p.rho_x() * p.fx != p.rho_y() * p.fy) {
        EXPECT_LT(r.tau, 0.9 * p.both_steels());
      }
    } else {
      // the rotating crack carries on until the stronger steel yields too
      EXPECT_GE(r.tau, 0.95 * p.both_steels());
      EXPECT_GE(r.steel[0], 0.9 * p.fx);
      EXPECT_GE(r.steel[1], 0.9 * p.fy);
    }
    // the weaker steel at or near its yield stress (the last converged step
    // lies up to one step, about 5 % of a fixed crack's capacity, below
    // the failure), no steel above it
    const double fw = p.rho_x() * p.fx <= p.rho_y() * p.fy ? p.fx : p.fy;
    const int w = p.rho_x() * p.fx <= p.rho_y() * p.fy ? 0 : 1;
    EXPECT_GE(r.steel[w], 0.9 * fw);
    EXPECT_LE(r.steel[0], p.fx * (1 + 1e-5));
    EXPECT_LE(r.steel[1], p.fy * (1 + 1e-5));
    // equilibrium: concrete and steel balance the load
    EXPECT_NEAR(r.concrete[0] + p.rho_x() * r.steel[0], 0.0, 2e-3 * r.tau);
    EXPECT_NEAR(r.concrete[1] + p.rho_y() * r.steel[1], 0.0, 2e-3 * r.tau);
    EXPECT_NEAR(r.concrete[2], r.tau, 2e-3 * r.tau);
  }
}

INSTANTIATE_TEST_SUITE_P(TorontoPanels, ShearPanel,
                         ::testing::Values(Panel{"PV19", 19.0, 458, 299, 6.35, 50.55, 4.01, 50.82},
                                           Panel{"PV20", 19.6, 460, 297, 6.35, 50.55, 4.47, 50.38},
                                           Panel{"PV27", 20.5, 442, 442, 6.35, 50.55, 6.35, 50.55}),
                         [](const ::testing::TestParamInfo<Panel>& i) { return std::string(i.param.name); });

}  // namespace

#endif
