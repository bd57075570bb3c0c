// Whole-process time of a linear wall analysis: the same n x n cantilever
// wall (four-node elements, plane stress, left edge held horizontally and
// its middle node vertically, an end couple of nodal forces at the right
// edge) solved by WinSULM (S4 elements, renumbered nodes) and by CalculiX
// (CPS4 elements, one thread). Reported beside the time: the vertical
// displacement of the middle node of the right edge and, for the S4 wall,
// the beam solution M L^2 / (2 E I) it should match.
//
// `--paired R n1,n2,... [OLD_WINSULM]` runs instead R rounds of WinSULM
// (in core, that is as the work vector allows; and out of core: the band
// solver with a work vector of half the band rows), CalculiX and, when
// given, an older WinSULM side by side, and prints the medians with the
// load, the skyline measures of the input order and of the renumbering
// from the protocol, and how far the displacements of the two WinSULM
// builds lie apart.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "solver/libs/recfile.h"


namespace {

namespace fs = std::filesystem;

constexpr double kL = 10.0, kH = 10.0, kT = 0.25, kE = 30000.0, kNu = 0.2, kM = 1000.0;

int node(int n, int i, int j) { return j * (n + 1) + i + 1; }

std::string num(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.15g", v);
  return b;
}

// Consistent nodal forces of the bending stress M y' / I on the right edge.
std::vector<double> edge_forces(int n) {
  const double I = kT * kH * kH * kH / 12, c = kH / 2, h = kH / n;
  std::vector<double> f(static_cast<std::size_t>(n + 1), 0.0);
  for (int j = 0; j < n; ++j) {
    const double pa = kM * (j * h - c) / I * kT, pb = kM * ((j + 1) * h - c) / I * kT;
    f[static_cast<std::size_t>(j)] += h * (2 * pa + pb) / 6;
    f[static_cast<std::size_t>(j + 1)] += h * (pa + 2 * pb) / 6;
  }
  return f;
}

// The run folders lie in the program's scratch folder, removed at its end.
fs::path folder() { return fs::path(benchutil::scratch_folder("wallbench")); }

using benchutil::timed_ccx;
using benchutil::timed_winsulm;
using benchutil::write_file;

std::string sulm_model(int n, int isolver = 1) {
  std::ostringstream s;
  const int numnp = (n + 1) * (n + 1);
  s << "; CODE : 13 12 2026 10 0 0 0\n; modex : 1\n; opt_band : 1\n; nproto : 0\n; plot_graf : 0\n; Titelzeilen : 1\n\"Wand\"\n"
    << "; istady : 0\n; iteration : 0\n; nonlin_k : 0\n; istore_lin_k : 0\n; numnp : " << numnp
    << "\n; numeg : 1\n; nlstep : 1\n; MAXNDF : 2\n; Richtg_vorz : 1.0 1.0\n; isys : 4\n; nrefsm : 0\n"
    << "; nprdis : 1\n; pr_disp : 0\n; pr_nsteps : 0\n; id_disp : 1 2 0\n; isolver : " << isolver << "\n"
    << "; epse epsf ftol dtol : 0.001 0.001 0.0 0.0\n; method : 1\n; ls : 0\n; update : 1\n; maxupd : 0\n"
    << "; condmx : 1.0E5\n; itemax : 10\n; stol : 0.5\n; nlhistory : 1\n; nload : " << n + 1
    << "\n; eload : 0\n; dispcontrol : 0\n; ncondisp : 0\n; time_flag : 0\n; Knoten :\n";
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i)
      s << node(n, i, j) << " " << (i == 0 ? -1 : 0) << " " << ((i == 0 && 2 * j == n) ? -1 : 0) << " "
        << num(kL * i / n) << " " << num(kH * j / n) << " 0.0\n";
  s << "; frei : 0\n; Doppelknoten : 0\n; Lastgeschichte : 1 1 2 1.0\n; Knotenlasten :\n";
  const auto f = edge_forces(n);
  for (int j = 0; j <= n; ++j) s << node(n, n, j) << " 1 1 " << num(f[static_cast<std::size_t>(j)]) << "\n";
  s << "; S4 Elemente :    16\n; npar(2..20) : " << n * n << " 1 2 4 2 1 0 0 0 0 0 0 0 0 1 0 0 0 0\n"
    << " ; eltdisp  :  1 2\n1 " << num(kE) << " " << num(kNu) << " 0.0\n";
  int e = 0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      s << ++e << " 4 1 0 " << num(kT) << " " << node(n, i, j) << " " << node(n, i + 1, j) << " "
        << node(n, i + 1, j + 1) << " " << node(n, i, j + 1) << "\n";
  return s.str();
}

std::string ccx_model(int n) {
  std::ostringstream s;
  s << "*NODE\n";
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) s << node(n, i, j) << ", " << num(kL * i / n) << ", " << num(kH * j / n) << "\n";
  s << "*ELEMENT, TYPE=CPS4, ELSET=EALL\n";
  int e = 0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      s << ++e << ", " << node(n, i, j) << ", " << node(n, i + 1, j) << ", " << node(n, i + 1, j + 1) << ", "
        << node(n, i, j + 1) << "\n";
  s << "*NSET, NSET=TIP\n" << node(n, n, n / 2) << "\n";
  s << "*MATERIAL, NAME=BETON\n*ELASTIC\n" << num(kE) << ", " << num(kNu) << "\n";
  s << "*SOLID SECTION, ELSET=EALL, MATERIAL=BETON\n" << num(kT) << "\n*BOUNDARY\n";
  for (int j = 0; j <= n; ++j) s << node(n, 0, j) << ", 1\n";
  s << node(n, 0, n / 2) << ", 2\n*STEP\n*STATIC, SOLVER=SPOOLES\n*CLOAD\n";
  const auto f = edge_forces(n);
  for (int j = 0; j <= n; ++j) s << node(n, n, j) << ", 1, " << num(f[static_cast<std::size_t>(j)]) << "\n";
  s << "*NODE PRINT, NSET=TIP\nU\n*END STEP\n";
  return s.str();
}

// Vertical displacement of the tip node from the displacement file.
double sulm_tip(const fs::path& dir, int n) {
  const std::string base = (dir / "wand").string();
  if (FMOPEN(base + ".sul", 9, 170, 512, "OLD") != 0 || FMINIT(0, 9) != 0) return NAN;
  std::vector<std::int32_t> s1(100), id(static_cast<std::size_t>(2 * (n + 1) * (n + 1)));
  const bool ok = FMGETI(s1.data(), 100, 1, 9) == 0 && FMGETI(id.data(), static_cast<std::int64_t>(id.size()), 8, 9) == 0;
  FMCLOS(9);
  if (!ok) return NAN;
  const int eq = id[static_cast<std::size_t>(2 * (node(n, n, n / 2) - 1) + 1)];
  return benchutil::ver_value(base + ".ver", eq);
}

double ccx_tip(const fs::path& dir) {
  std::ifstream in(dir / "wand.dat");
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty() && line.find_first_not_of(' ') != std::string::npos &&
        std::isdigit(static_cast<unsigned char>(line[line.find_first_not_of(' ')])))
      last = line;
  std::istringstream ls(last);
  int nd = 0;
  double ux = NAN, uy = NAN;
  ls >> nd >> ux >> uy;
  return uy;
}

void BM_WinSULM(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  const fs::path dir = folder() / ("sulm" + std::to_string(n));
  fs::create_directories(dir);
  write_file(dir / "wand.slm", sulm_model(n));
  double tip = NAN;
  for (auto _ : st) {
    double t = 0;
    const int rc = timed_winsulm(WINSULM_EXE, dir, "wand", t);
    st.SetIterationTime(t);
    if (rc != 0) {
      st.SkipWithError("WinSULM failed");
      return;
    }
    tip = sulm_tip(dir, n);
  }
  const double I = kT * kH * kH * kH / 12;
  st.counters["tip_uy"] = tip;
  st.counters["beam_uy"] = -kM * kL * kL / (2 * kE * I);
}

void BM_CalculiX(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  const fs::path dir = folder() / ("ccx" + std::to_string(n));
  fs::create_directories(dir);
  write_file(dir / "wand.inp", ccx_model(n));
  double tip = NAN;
  for (auto _ : st) {
    double t = 0;
    const int rc = timed_ccx(dir, "wand", t);
    st.SetIterationTime(t);
    if (rc != 0) {
      st.SkipWithError("ccx not available or failed");
      return;
    }
    tip = ccx_tip(dir);
  }
  st.counters["tip_uy"] = tip;
}

}  // namespace

// The rest of the first protocol line that holds `key`, or "-".
std::string inf_after(const fs::path& inf, const std::string& key) {
  std::ifstream in(inf);
  std::string l;
  while (std::getline(in, l))
    if (auto p = l.find(key); p != std::string::npos) return l.substr(p + key.size());
  return "-";
}

std::string trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// The displacements of all nodes, two per node in input order, from the
// restart store (8-byte values) and the equation table of the model
// database.
std::vector<double> sulm_displacements(const fs::path& dir, int n) {
  const int numnp = (n + 1) * (n + 1);
  std::vector<std::int32_t> s1(100), id(static_cast<std::size_t>(2 * numnp));
  if (FMOPEN((dir / "wand.sul").string(), 9, 170, 512, "OLD") != 0 || FMINIT(0, 9) != 0) return {};
  const bool ok = FMGETI(s1.data(), 100, 1, 9) == 0 && FMGETI(id.data(), 2 * numnp, 8, 9) == 0;
  FMCLOS(9);
  if (!ok) return {};
  std::vector<double> u(static_cast<std::size_t>(s1[1]));
  if (FMOPEN((dir / "w6.tmp").string(), 10, 171, 1024, "OLD") != 0 || FMINIT(0, 10) != 0) return {};
  const bool got = FMGETD(u.data(), s1[1], 6, 10) == 0;
  FMCLOS(10);
  if (!got) return {};
  std::vector<double> r(id.size(), 0.0);
  for (std::size_t i = 0; i < id.size(); ++i)
    if (id[i] > 0) r[i] = u[static_cast<std::size_t>(id[i] - 1)];
  return r;
}

// Profile (values above the diagonal) and half bandwidth of the run's
// skyline, from the equation table of the model database and the mesh.
std::string skyline_of(const fs::path& dir, int n) {
  const int numnp = (n + 1) * (n + 1);
  std::vector<std::int32_t> s1(100), id(static_cast<std::size_t>(2 * numnp));
  if (FMOPEN((dir / "wand.sul").string(), 9, 170, 512, "OLD") != 0 || FMINIT(0, 9) != 0) return "-";
  const bool ok = FMGETI(s1.data(), 100, 1, 9) == 0 && FMGETI(id.data(), 2 * numnp, 8, 9) == 0;
  FMCLOS(9);
  if (!ok) return "-";
  std::vector<long long> mht(static_cast<std::size_t>(s1[1]) + 1, 0);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      std::vector<int> lm;
      for (int v : {node(n, i, j), node(n, i + 1, j), node(n, i + 1, j + 1), node(n, i, j + 1)})
        for (int d = 0; d < 2; ++d)
          if (const int e = id[static_cast<std::size_t>(2 * (v - 1) + d)]; e > 0) lm.push_back(e);
      if (lm.empty()) continue;
      const int ls = *std::min_element(lm.begin(), lm.end());
      for (int e : lm) mht[static_cast<std::size_t>(e)] = std::max<long long>(mht[static_cast<std::size_t>(e)], e - ls);
    }
  long long profile = 0, top = 0;
  for (long long h : mht) profile += h, top = std::max(top, h);
  return std::to_string(profile) + " " + std::to_string(top + 1);
}

double median(std::vector<double> v) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double load_average() {
  double l[1] = {NAN};
  return getloadavg(l, 1) == 1 ? l[0] : NAN;
}

int paired(int rounds, const std::vector<int>& sizes, const std::string& old_exe) {
  struct Times {
    std::vector<double> in, out, ccx, old, load;
  };
  std::vector<Times> t(sizes.size());
  auto dir = [](const char* kind, int n) { return folder() / (kind + std::to_string(n)); };
  // out of core: the band solver with room for about half its band rows
  auto small_work = [](int n) { return std::max(2000000LL, 4LL * (n + 1) * (n + 1) * (n + 2) / 2); };
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    const int n = sizes[k];
    fs::create_directories(dir("in", n));
    fs::create_directories(dir("out", n));
    fs::create_directories(dir("ccx", n));
    write_file(dir("in", n) / "wand.slm", sulm_model(n));
    write_file(dir("out", n) / "wand.slm", sulm_model(n, 2));
    write_file(dir("ccx", n) / "wand.inp", ccx_model(n));
    if (!old_exe.empty()) {
      fs::create_directories(dir("old", n));
      write_file(dir("old", n) / "wand.slm", sulm_model(n));
    }
  }
  for (int r = 0; r < rounds; ++r)
    for (std::size_t k = 0; k < sizes.size(); ++k) {
      const int n = sizes[k];
      double s = 0;
      t[k].load.push_back(load_average());
      if (timed_winsulm(WINSULM_EXE, dir("in", n), "wand", s) == 0) t[k].in.push_back(s);
      if (timed_ccx(dir("ccx", n), "wand", s) == 0) t[k].ccx.push_back(s);
      if (timed_winsulm(WINSULM_EXE, dir("out", n), "wand", s, small_work(n)) == 0) t[k].out.push_back(s);
      if (!old_exe.empty() && timed_winsulm(old_exe, dir("old", n), "wand", s) == 0) t[k].old.push_back(s);
    }
  std::printf("%5s %8s | %-20s %-20s %-20s %-15s | %7s %7s %7s %7s | %5s | %9s\n", "n", "neq",
              "input: profile band", "new order", "old renumbering", "order used", "in [s]", "out [s]", "ccx [s]",
              "old [s]", "load", "du/umax");
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    const int n = sizes[k];
    const fs::path inf = dir("in", n) / "wand.inf";
    auto measure = [&](const char* key) {
      std::string v = trimmed(inf_after(inf, key));
      v.erase(std::remove(v.begin(), v.end(), ','), v.end());
      std::istringstream ls(v);
      std::string w1, w3, w4, w5;
      long long p = 0, b = 0;
      ls >> w1 >> p >> w3 >> w4 >> b;  // "Profil p halbe Bandbreite b"
      return std::to_string(p) + " " + std::to_string(b);
    };
    const std::string used = inf_after(inf, " Knotenreihenfolge der Eingabe beibehalten") != "-" ? "input"
                             : inf_after(inf, " Knoten neu numeriert") != "-"                   ? "renumbered"
                                                                                                  : "-";
    const bool switched = inf_after(inf, "Auf out_of_core umgeschaltet") != "-";
    std::string old_sky = "-";
    double du = NAN;
    if (!old_exe.empty()) {
      old_sky = skyline_of(dir("old", n), n);
      du = benchutil::relative_difference(sulm_displacements(dir("in", n), n), sulm_displacements(dir("old", n), n));
    }
    std::printf("%5d %8s | %-20s %-20s %-20s %-15s | %7.2f %7.2f %7.2f %7.2f | %5.1f | %9.1e\n", n,
                trimmed(inf_after(inf, "(neq) =")).c_str(), measure(" Eingabereihenfolge:").c_str(),
                measure(" neue Reihenfolge:").c_str(), old_sky.c_str(), (used + (switched ? ", band" : "")).c_str(),
                median(t[k].in), median(t[k].out), median(t[k].ccx), median(t[k].old), median(t[k].load), du);
    // what the run used, from its equation table (the input order's
    // measures above are the renumbering's estimate)
    std::printf("%14s used: %s\n", "", skyline_of(dir("in", n), n).c_str());
  }
  return 0;
}

BENCHMARK(BM_WinSULM)->Arg(50)->Arg(100)->Arg(150)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculiX)->Arg(50)->Arg(100)->Arg(150)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--paired") {
    std::vector<int> sizes;
    std::istringstream in(argv[3]);
    for (std::string v; std::getline(in, v, ',');) sizes.push_back(std::atoi(v.c_str()));
    return paired(std::atoi(argv[2]), sizes, argc >= 5 ? argv[4] : "");
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
