// Whole-process time of Cook's membrane (48 x 44 tapering to 16, E 1,
// nu 1/3, plane stress, clamped left edge, a unit shear on the right edge)
// on n x n eight-node elements: WinSULM (isoparametric element type 2,
// code 8, 3 x 3 Gauss points, renumbered nodes) against CalculiX (CPS8,
// SPOOLES, one thread) on the same mesh and the same consistent nodal
// loads. Reported beside the time: v at the middle of the loaded edge
// (48, 52), whose converged value is 23.96, and v at the top corner.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/solver_results.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string num(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.15g", v);
  return b;
}

// Nodes of the half grid (i, j) in 0..2n, without the cell centres.
struct Mesh {
  int n = 0;
  std::map<std::pair<int, int>, int> id;
  std::vector<std::array<double, 2>> xy;
  explicit Mesh(int cells) : n(cells) {
    for (int j = 0; j <= 2 * n; ++j)
      for (int i = 0; i <= 2 * n; ++i) {
        if (i % 2 == 1 && j % 2 == 1) continue;
        const double u = i / (2.0 * n), v = j / (2.0 * n);
        id[{i, j}] = static_cast<int>(xy.size()) + 1;
        xy.push_back({48 * u, 44 * u + v * (44 - 28 * u)});
      }
  }
  int at(int i, int j) const { return id.at({i, j}); }
  // consistent loads of the unit shear on the right edge: (node, force)
  std::vector<std::pair<int, double>> loads() const {
    std::map<int, double> f;
    const double L = 16.0 / n;
    for (int c = 0; c < n; ++c) {
      f[at(2 * n, 2 * c)] += L / 16 / 6;
      f[at(2 * n, 2 * c + 1)] += L / 16 * 2 / 3;
      f[at(2 * n, 2 * c + 2)] += L / 16 / 6;
    }
    return {f.begin(), f.end()};
  }
};

fs::path folder() {
  static fs::path p = [] {
    char tmpl[] = "/tmp/cookbenchXXXXXX";
    return fs::path(mkdtemp(tmpl));
  }();
  return p;
}

void write(const fs::path& p, const std::string& s) {
  std::ofstream o(p, std::ios::binary);
  o << s;
}

std::string sulm_model(const Mesh& m) {
  const int n = m.n;
  std::ostringstream s;
  const auto loads = m.loads();
  s << "; CODE : 13 12 2026 10 0 0 0\n; modex : 1\n; opt_band : 1\n; nproto : 0\n; plot_graf : 0\n; Titelzeilen : 1\n"
    << "\"Cook\"\n; istady : 0\n; iteration : 0\n; nonlin_k : 0\n; istore_lin_k : 0\n; numnp : " << m.xy.size()
    << "\n; numeg : 1\n; nlstep : 1\n; MAXNDF : 2\n; Richtg_vorz : 1.0 1.0\n; isys : 4\n; nrefsm : 0\n"
    << "; nprdis : 1\n; pr_disp : 0\n; pr_nsteps : 0\n; id_disp : 1 2 0\n; isolver : 1\n"
    << "; epse epsf ftol dtol : 0.001 0.001 0.0 0.0\n; method : 1\n; ls : 0\n; update : 1\n; maxupd : 0\n"
    << "; condmx : 1.0E5\n; itemax : 10\n; stol : 0.5\n; nlhistory : 1\n; nload : " << loads.size()
    << "\n; eload : 0\n; dispcontrol : 0\n; ncondisp : 0\n; time_flag : 0\n; Knoten :\n";
  for (std::size_t k = 0; k < m.xy.size(); ++k) {
    const bool clamp = m.xy[k][0] == 0.0;
    s << k + 1 << " " << (clamp ? -1 : 0) << " " << (clamp ? -1 : 0) << " " << num(m.xy[k][0]) << " "
      << num(m.xy[k][1]) << " 0.0\n";
  }
  s << "; frei : 0\n; Doppelknoten : 0\n; Lastgeschichte : 1 1 2 1.0\n; Knotenlasten :\n";
  for (const auto& [nd, f] : loads) s << nd << " 2 1 " << num(f) << "\n";
  s << "; Elemente :    2\n; npar(2..20) : " << n * n << " 1 2 8 3 1 0 0 1 0 0 0 0 0 0 0 0 0 0\n"
    << " ; eltdisp  :  1 2\n1 1.0 " << num(1.0 / 3) << " 0.0\n";
  int e = 0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int a = 2 * i, b = 2 * j;
      // corners from (1, 1) counter-clockwise, then the sides 1-2, 2-3, 3-4, 4-1
      s << ++e << " 8 1 0 1.0 " << m.at(a + 2, b + 2) << " " << m.at(a, b + 2) << " " << m.at(a, b) << " "
        << m.at(a + 2, b) << " " << m.at(a + 1, b + 2) << " " << m.at(a, b + 1) << " " << m.at(a + 1, b) << " "
        << m.at(a + 2, b + 1) << " 0\n";
    }
  return s.str();
}

std::string ccx_model(const Mesh& m) {
  const int n = m.n;
  std::ostringstream s;
  s << "*NODE\n";
  for (std::size_t k = 0; k < m.xy.size(); ++k) s << k + 1 << ", " << num(m.xy[k][0]) << ", " << num(m.xy[k][1]) << "\n";
  s << "*ELEMENT, TYPE=CPS8, ELSET=EALL\n";
  int e = 0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int a = 2 * i, b = 2 * j;
      s << ++e << ", " << m.at(a, b) << ", " << m.at(a + 2, b) << ", " << m.at(a + 2, b + 2) << ", " << m.at(a, b + 2)
        << ", " << m.at(a + 1, b) << ", " << m.at(a + 2, b + 1) << ", " << m.at(a + 1, b + 2) << ", "
        << m.at(a, b + 1) << "\n";
    }
  s << "*NSET, NSET=OUT\n" << m.at(2 * n, n) << ", " << m.at(2 * n, 2 * n) << "\n";
  s << "*MATERIAL, NAME=M\n*ELASTIC\n1.0, " << num(1.0 / 3) << "\n*SOLID SECTION, ELSET=EALL, MATERIAL=M\n1.0\n";
  s << "*BOUNDARY\n";
  for (std::size_t k = 0; k < m.xy.size(); ++k)
    if (m.xy[k][0] == 0.0) s << k + 1 << ", 1, 2\n";
  s << "*STEP\n*STATIC, SOLVER=SPOOLES\n*CLOAD\n";
  for (const auto& [nd, f] : m.loads()) s << nd << ", 2, " << num(f) << "\n";
  s << "*NODE PRINT, NSET=OUT\nU\n*END STEP\n";
  return s.str();
}

void BM_WinSULM(benchmark::State& st) {
  const Mesh m(static_cast<int>(st.range(0)));
  const fs::path dir = folder() / ("sulm" + std::to_string(m.n));
  fs::create_directories(dir);
  write(dir / "cook.slm", sulm_model(m));
  for (auto _ : st) {
    double t = 0;
    const int rc = benchutil::timed_winsulm(WINSULM_EXE, dir, "cook", t);
    st.SetIterationTime(t);
    if (rc != 0) {
      st.SkipWithError("WinSULM failed");
      return;
    }
  }
  const int numnp = static_cast<int>(m.xy.size());
  st.counters["v_mid"] = benchutil::sulm_displacement((dir / "cook").string(), m.at(2 * m.n, m.n), 2, numnp);
  st.counters["v_corner"] = benchutil::sulm_displacement((dir / "cook").string(), m.at(2 * m.n, 2 * m.n), 2, numnp);
  st.counters["reference"] = 23.96;
}

void BM_CalculiX(benchmark::State& st) {
  const Mesh m(static_cast<int>(st.range(0)));
  const fs::path dir = folder() / ("ccx" + std::to_string(m.n));
  fs::create_directories(dir);
  write(dir / "cook.inp", ccx_model(m));
  for (auto _ : st) {
    double t = 0;
    const int rc = benchutil::timed_ccx(dir, "cook", t);
    st.SetIterationTime(t);
    if (rc != 0) {
      st.SkipWithError("ccx not available or failed");
      return;
    }
  }
  st.counters["v_mid"] = benchutil::ccx_displacement((dir / "cook.dat").string(), m.at(2 * m.n, m.n), 2);
  st.counters["v_corner"] = benchutil::ccx_displacement((dir / "cook.dat").string(), m.at(2 * m.n, 2 * m.n), 2);
}

}  // namespace

BENCHMARK(BM_WinSULM)->Arg(16)->Arg(32)->Arg(64)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculiX)->Arg(16)->Arg(32)->Arg(64)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
