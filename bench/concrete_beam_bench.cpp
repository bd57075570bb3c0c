// Nonlinear plane concrete: a plain-concrete deep beam (2 m x 2 m, 0.2 m
// thick, on bearings of 0.25 m at its lower corners, a uniform top load in 20 steps) on
// n x n eight-node elements with model 3, Newton with a new stiffness in
// every iteration, beside CalculiX (CPS8, von Mises with hardening from
// the compressive strength on, the
// same mesh and 20 fixed increments, one thread). The laws differ, so only
// the times are compared: in total and per equilibrium iteration (the
// iterations counted from each program's own report). In the linear range
// (one step at 1/20 of the load, far below cracking) the two programs
// solve the same problem, model 3's uncracked tangent being isotropic with
// Poisson's ratio 0: there the deflections are compared. Beside them the
// time of one point update of the plane models 3, 4, 10, 15 and 17.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "bench/solver_results.h"
#include "solver/membrane/hsc.h"
#include "solver/membrane/ottosen.h"
#include "solver/membrane/plmat.h"
#include "solver/membrane/strain2.h"
#include "solver/root/blocks.h"

namespace {

namespace fs = std::filesystem;

constexpr double kB = 2.0, kH = 2.0, kT = 0.2, kQ = 600.0;  // kN/m of top load at the last step
constexpr int kSteps = 20;

// Node numbers of the (2n + 1) x (2n + 1) grid without element centres.
struct Mesh {
  int n;
  std::vector<int> id;  // grid index -> node number, 0 for a centre
  int count = 0;
  explicit Mesh(int n_) : n(n_), id(static_cast<std::size_t>((2 * n_ + 1) * (2 * n_ + 1)), 0) {
    for (int j = 0; j <= 2 * n; ++j)
      for (int i = 0; i <= 2 * n; ++i)
        if (!(i % 2 == 1 && j % 2 == 1)) id[static_cast<std::size_t>(j * (2 * n + 1) + i)] = ++count;
  }
  int at(int i, int j) const { return id[static_cast<std::size_t>(j * (2 * n + 1) + i)]; }
  // corners counter-clockwise, then the mid-side nodes 1-2, 2-3, 3-4, 4-1
  std::vector<int> element(int ei, int ej) const {
    const int i = 2 * ei, j = 2 * ej;
    return {at(i, j), at(i + 2, j), at(i + 2, j + 2), at(i, j + 2),
            at(i + 1, j), at(i + 2, j + 1), at(i + 1, j + 2), at(i, j + 1)};
  }
  // consistent forces of the top load: q h / 6 at corners, 2 q h / 3 between
  std::vector<std::pair<int, double>> top_forces() const {
    std::vector<double> f(static_cast<std::size_t>(2 * n + 1), 0.0);
    const double h = kB / n;
    for (int e = 0; e < n; ++e) {
      f[static_cast<std::size_t>(2 * e)] += kQ * h / 6;
      f[static_cast<std::size_t>(2 * e + 1)] += 2 * kQ * h / 3;
      f[static_cast<std::size_t>(2 * e + 2)] += kQ * h / 6;
    }
    std::vector<std::pair<int, double>> v;
    for (int i = 0; i <= 2 * n; ++i) v.emplace_back(at(i, 2 * n), -f[static_cast<std::size_t>(i)]);
    return v;
  }
  double x(int i) const { return kB * i / (2 * n); }
  // bearings of 0.25 m at both lower corners (held vertically), the left
  // corner held horizontally too
  bool bearing(int i) const { return x(i) <= 0.25 + 1e-9 || x(i) >= kB - 0.25 - 1e-9; }
  double y(int j) const { return kH * j / (2 * n); }
};

std::string num(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.15g", v);
  return b;
}

// Load factor of the single step of the linear-range runs.
constexpr double kLinear = 1.0 / kSteps;

// steps == 1: the linear-range run, one step at kLinear.
std::string sulm_model(const Mesh& m, int steps = kSteps) {
  const int n = m.n;
  std::ostringstream s;
  s << "; CODE : 13 12 2026 10 0 0 0\n; modex : 1\n; opt_band : 1\n; nproto : 0\n; plot_graf : 0\n; Titelzeilen : 1\n"
    << "\"Wandscheibe\"\n; istady : 1\n; iteration : 1\n; nonlin_k : 1\n; n_nolistiff : 0\n; istore_lin_k : 0\n"
    << "; numnp : " << m.count << "\n; numeg : 1\n; nlstep : " << steps
    << "\n; MAXNDF : 2\n; Richtg_vorz : 1.0 1.0\n; isys : 4\n; nrefsm : 2\n; nprdis : 1\n; pr_disp : 0\n"
    << "; pr_nsteps : 0\n; id_disp : 1 2 0\n; isolver : 1\n; epse epsf ftol dtol : 0.001 0.001 0.0 1e-14\n"
    << "; method : 1\n; ls : 0\n; update : 1\n; maxupd : 0\n; condmx : 1.0E5\n; itemax : 25\n; stol : 0.5\n"
    << "; nlhistory : 1\n; nload : " << 2 * n + 1
    << "\n; eload : 0\n; dispcontrol : 0\n; ncondisp : 0\n; time_flag : 0\n; Knoten :\n";
  for (int j = 0; j <= 2 * n; ++j)
    for (int i = 0; i <= 2 * n; ++i) {
      const int k = m.at(i, j);
      if (k == 0) continue;
      const bool fx = j == 0 && i == 0, fy = j == 0 && m.bearing(i);
      s << k << " " << (fx ? -1 : 0) << " " << (fy ? -1 : 0) << " " << num(m.x(i)) << " " << num(m.y(j)) << " 0.0\n";
    }
  s << "; frei : 0\n; Doppelknoten : 0\n; Lastgeschichte : 1 1 0";
  for (int k = 1; k <= steps; ++k) s << " " << num(steps == 1 ? kLinear : static_cast<double>(k) / steps);
  s << "\n; Knotenlasten :\n";
  for (const auto& [k, f] : m.top_forces()) s << k << " 2 1 " << num(f) << "\n";
  s << "; Elementgruppe :    2\n; npar(2..20) : " << n * n << " 1 2 8 3 3 1 0 1 0 0 0 0 0 0 0 0 0 0\n"
    << " ; eltdisp  :  1 2\n1 3000 0.002 100 30000000 -30000 -0.002 50\n";
  int e = 0;
  for (int ej = 0; ej < n; ++ej)
    for (int ei = 0; ei < n; ++ei) {
      s << ++e << " 8 1 0 " << num(kT);
      for (int k : m.element(ei, ej)) s << " " << k;
      s << " 0\n";
    }
  return s.str();
}

// linear: the linear-range run (elastic, Poisson's ratio 0 as model 3
// before cracking, one increment at kLinear, the deflections listed).
std::string ccx_model(const Mesh& m, bool linear = false) {
  const int n = m.n;
  std::ostringstream s;
  s << "*NODE\n";
  for (int j = 0; j <= 2 * n; ++j)
    for (int i = 0; i <= 2 * n; ++i)
      if (m.at(i, j) != 0) s << m.at(i, j) << ", " << num(m.x(i)) << ", " << num(m.y(j)) << "\n";
  s << "*ELEMENT, TYPE=CPS8, ELSET=EALL\n";
  int e = 0;
  for (int ej = 0; ej < n; ++ej)
    for (int ei = 0; ei < n; ++ei) {
      s << ++e;
      for (int k : m.element(ei, ej)) s << ", " << k;
      s << "\n";
    }
  s << "*NSET, NSET=OUT\n" << m.at(n, 0) << ", " << m.at(n, 2 * n) << "\n";
  if (linear)
    s << "*MATERIAL, NAME=BETON\n*ELASTIC\n30000000, 0\n";
  else
    s << "*MATERIAL, NAME=BETON\n*ELASTIC\n30000000, 0.2\n*PLASTIC\n30000, 0\n35000, 0.01\n";
  s << "*SOLID SECTION, ELSET=EALL, MATERIAL=BETON\n" << num(kT) << "\n*BOUNDARY\n";
  s << m.at(0, 0) << ", 1\n";
  for (int i = 0; i <= 2 * n; ++i)
    if (m.bearing(i)) s << m.at(i, 0) << ", 2\n";
  if (linear)
    s << "*STEP\n*STATIC\n1.0, 1.0\n*CLOAD\n";
  else
    s << "*STEP, INC=1000\n*STATIC, DIRECT\n" << num(1.0 / kSteps) << ", 1.0\n*CLOAD\n";
  for (const auto& [k, f] : m.top_forces()) s << k << ", 2, " << num(linear ? kLinear * f : f) << "\n";
  if (linear) s << "*NODE PRINT, NSET=OUT\nU\n";
  s << "*END STEP\n";
  return s.str();
}

// Equilibrium iterations of a WinSULM run: the first step line of each
// step (a step without convergence reports itself twice).
int sulm_iterations(const fs::path& inf) {
  std::ifstream in(inf);
  std::string l;
  int sum = 0, last = 0;
  while (std::getline(in, l)) {
    const auto a = l.find("LOAD/TIME STEP :"), p = l.find("Number of Iteration Steps :");
    if (a == std::string::npos || p == std::string::npos) continue;
    const int step = std::atoi(l.c_str() + a + 16);
    if (step != last) sum += std::atoi(l.c_str() + p + 27);
    last = step;
  }
  return sum;
}

// Iterations of a CalculiX run from its status file (column ITRS).
int ccx_iterations(const fs::path& sta) {
  std::ifstream in(sta);
  std::string l;
  int sum = 0;
  while (std::getline(in, l)) {
    std::istringstream ls(l);
    int step = 0, inc = 0, att = 0, itrs = 0;
    if (ls >> step >> inc >> att >> itrs) sum += itrs;
  }
  return sum;
}

fs::path folder() { return fs::path(benchutil::scratch_folder("concretebeam")); }

void BM_WinSULM_Model3(benchmark::State& st) {
  const Mesh m(static_cast<int>(st.range(0)));
  const fs::path dir = folder() / ("sulm" + std::to_string(m.n));
  fs::create_directories(dir);
  benchutil::write_file(dir / "beam.slm", sulm_model(m));
  double t = 0;
  int its = 0;
  for (auto _ : st) {
    const int rc = benchutil::timed_winsulm(WINSULM_EXE, dir, "beam", t);
    st.SetIterationTime(t);
    if (rc != 0) {
      st.SkipWithError(("WinSULM failed: " + benchutil::protocol_tail(dir / "beam.inf")).c_str());
      return;
    }
    its = sulm_iterations(dir / "beam.inf");
  }
  st.counters["iterations"] = its;
  st.counters["ms_per_iteration"] = its > 0 ? 1e3 * t / its : NAN;
}

void BM_CalculiX_CPS8(benchmark::State& st) {
  const Mesh m(static_cast<int>(st.range(0)));
  const fs::path dir = folder() / ("ccx" + std::to_string(m.n));
  fs::create_directories(dir);
  benchutil::write_file(dir / "beam.inp", ccx_model(m));
  double t = 0;
  int its = 0;
  for (auto _ : st) {
    const int rc = benchutil::timed_ccx(dir, "beam", t);
    st.SetIterationTime(t);
    if (rc != 0) {
      st.SkipWithError("ccx not available or failed");
      return;
    }
    its = ccx_iterations(dir / "beam.sta");
  }
  st.counters["iterations"] = its;
  st.counters["ms_per_iteration"] = its > 0 ? 1e3 * t / its : NAN;
}

// The linear range: deflection at the middle of the lower and of the upper
// edge, WinSULM (model 3, one Newton step) beside CalculiX (elastic CPS8).
void BM_LinearRange(benchmark::State& st) {
  const Mesh m(static_cast<int>(st.range(0)));
  const fs::path sd = folder() / ("sulm_linear" + std::to_string(m.n)), cd = folder() / ("ccx_linear" + std::to_string(m.n));
  fs::create_directories(sd);
  fs::create_directories(cd);
  benchutil::write_file(sd / "beam.slm", sulm_model(m, 1));
  benchutil::write_file(cd / "beam.inp", ccx_model(m, true));
  double t = 0, tc = 0;
  for (auto _ : st) {
    if (benchutil::timed_winsulm(WINSULM_EXE, sd, "beam", t) != 0) {
      st.SkipWithError(("WinSULM failed: " + benchutil::protocol_tail(sd / "beam.inf")).c_str());
      return;
    }
    if (benchutil::timed_ccx(cd, "beam", tc) != 0) {
      st.SkipWithError("ccx not available or failed");
      return;
    }
    st.SetIterationTime(t);
  }
  const std::string base = (sd / "beam").string(), dat = (cd / "beam.dat").string();
  const int low = m.at(m.n, 0), top = m.at(m.n, 2 * m.n);
  st.counters["v_low_sulm"] = benchutil::sulm_displacement(base, low, 2, m.count);
  st.counters["v_low_ccx"] = benchutil::ccx_displacement(dat, low, 2);
  st.counters["v_top_sulm"] = benchutil::sulm_displacement(base, top, 2, m.count);
  st.counters["v_top_ccx"] = benchutil::ccx_displacement(dat, top, 2);
  st.counters["ccx_s"] = tc;
}

// One integration point of a model in a work vector of its own: the
// history arrays laid out for one point (plane stress), the state that the
// set-up routine leaves, then updates along a strain path that cracks in
// tension and loads in compression.
struct Point {
  std::vector<std::int32_t> a = std::vector<std::int32_t>(4096, 0);
  std::int64_t arr[18] = {};
  explicit Point(int model) {
    el = el_t{};
    el.npar[4] = 2;
    el.npar[6] = 1;
    el.npar[10] = 1;
    strain2 = strain2_t{};
    strain2.ipoint = 1;
    int w[16];
    const int count = plmat::history_words(model, plmat::nstr(model), w);
    arr[1] = 20;
    for (int k = 2; k <= count + 1; ++k) arr[k] = arr[k - 1] + w[k - 2];
  }
  void real(int q, int k, double v) { plmat::wr(a.data(), arr[q] + 2 * k, v); }
};

const double kModel3[7] = {3000.0, 0.002, 100.0, 3e7, -30000.0, -0.002, 50.0};
const double kModel4[8] = {3000.0, 3e7, 100.0, 0.002, -30000.0, -0.002, -0.0035, -0.006};
const double kModel15[5] = {-60.0, 4.0, 3.15, 5.0, 40000.0};
const double kModel17[14] = {30.0, 0.002, 3.0, 30000.0, 0.2, 0.5, 1.2759, 3.1962, 11.7365, 0.9801, 5.0, 0, 0, 0};

void BM_PointUpdate(benchmark::State& st) {
  const int model = static_cast<int>(st.range(0));
  Point p(model);
  const double E0 = model == 15 ? 40000.0 : model == 17 ? 30000.0 : 3e7;
  // initial tangent and law states
  if (model == 3 || model == 4 || model == 10) {
    p.real(1, 0, E0);
    p.real(1, 4, E0);
    p.real(1, 8, 0.5 * E0);
    for (int k = 0; k < 2; ++k) p.a[static_cast<std::size_t>(p.arr[11] + k)] = model == 3 ? 100 : model == 4 ? -1 : 1;
  } else if (model == 15) {
    const double d = E0 / 0.96;
    const double D[9] = {d, 0.2 * d, 0, 0.2 * d, d, 0, 0, 0, 0.5 * E0 * 0.8 / 0.96};
    for (int i = 0; i < 9; ++i) p.real(1, i, D[i]);
    p.real(6, 0, E0);
    p.real(6, 1, E0);
    p.real(7, 0, 0.2);
  } else {
    double D[9];
    DMATRIX_OTS(E0, 0.2, D);
    for (int i = 0; i < 9; ++i) p.real(1, i, D[i]);
  }
  const double scale = 1e-3;
  const double path[8][3] = {{0.02, -0.004, 0}, {0.05, -0.01, 0.01}, {0.2, -0.05, 0.02}, {0.1, -0.3, 0.05},
                             {-0.2, -0.6, 0.05}, {-0.4, -0.9, 0.1}, {-0.3, -0.5, 0.05}, {0.0, -0.2, 0.0}};
  std::int64_t k = 0;
  for (auto _ : st) {
    const double* e = path[k++ % 8];
    for (int i = 0; i < 3; ++i) strain2.eps[i] = e[i] * scale;
    int rc = 0;
    switch (model) {
      case 3: rc = MA2M31(p.arr, kModel3, 3, p.a.data()); break;
      case 4: rc = MA2M41(p.arr, kModel4, 3, p.a.data()); break;
      case 10: rc = MA2M101(p.arr, kModel4, 3, p.a.data()); break;
      case 15: rc = MA2M151(p.arr, 1.0, kModel15, 3, p.a.data()); break;
      default: rc = MA2M171(p.arr, 1.0, kModel17, 3, p.a.data()); break;
    }
    if (rc != 0) {
      st.SkipWithError("update failed");
      return;
    }
    benchmark::DoNotOptimize(strain2.sig);
  }
}

}  // namespace

BENCHMARK(BM_WinSULM_Model3)->Arg(16)->Arg(32)->Arg(64)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculiX_CPS8)->Arg(16)->Arg(32)->Arg(64)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinearRange)->Arg(16)->Arg(32)->Arg(64)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointUpdate)->Arg(3)->Arg(4)->Arg(10)->Arg(15)->Arg(17)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
