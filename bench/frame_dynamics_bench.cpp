// Whole-process time of a dynamic frame run: a three-dimensional frame of
// k x k bays and k storeys (bays 5 m, storeys 3 m, square members
// 0.4 x 0.4 m, E = 3e7, 10 t at every floor node, base fixed), a lateral
// load of 10 kN in x at every floor node times sin(x) (a formula of the
// step, x = 2 pi t / 1 s), 1000 average-acceleration steps of 5 ms from
// rest. WinSULM (3-D beams, nodal masses) and CalculiX (B31 beams, eight a
// member, MASS elements, *DYNAMIC with ALPHA=0, one thread) side by side;
// reported beside the time: the largest difference of the x histories of
// the far roof corner, relative to the largest roof displacement. A static
// run of the same frame under the lateral load (factor 1) is reported the
// same way (largest difference of the roof x displacements).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr double kBay = 5.0, kStorey = 3.0, kB = 0.4, kE = 3e7, kNu = 0.2, kMass = 10.0, kP = 10.0;
constexpr double kDt = 0.005, kPi = 3.14159265358979323846;
constexpr int kSteps = 1000;

double G() { return kE / (2 * (1 + kNu)); }
double area() { return kB * kB; }
double inertia() { return kB * kB * kB * kB / 12; }
double torsion() { return 0.1406 * kB * kB * kB * kB; }

// Node number of bay line i, j on floor f (floor 0: the fixed base).
int node(int k, int f, int j, int i) { return (f * (k + 1) + j) * (k + 1) + i + 1; }

struct Member {
  int a, b;
};
std::vector<Member> members(int k) {
  std::vector<Member> m;
  for (int f = 1; f <= k; ++f)
    for (int j = 0; j <= k; ++j)
      for (int i = 0; i <= k; ++i) {
        m.push_back({node(k, f - 1, j, i), node(k, f, j, i)});
        if (i < k) m.push_back({node(k, f, j, i), node(k, f, j, i + 1)});
        if (j < k) m.push_back({node(k, f, j, i), node(k, f, j + 1, i)});
      }
  return m;
}

std::string g(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.15g", v);
  return b;
}

// The solver input as the main program writes a frame: dynamic (istady 2)
// or linear static (istady 0).
std::string sulm_model(int k, bool dynamic) {
  std::ostringstream s;
  const int numnp = (k + 1) * (k + 1) * (k + 1);
  const auto mem = members(k);
  const int floor_nodes = k * (k + 1) * (k + 1);
  s << " ; CODE : 13 12  2026   10  0  0  0\n ; modex     : 1\n ; opt_band  : 0\n ; nproto    : 0\n"
    << " ; plot_graf : 0\n ; n_hed     : 1\n \" Rahmen\"\n ; ISTADY : " << (dynamic ? 2 : 0)
    << "\n ; ITERATION : 0\n ; NONLIN_K : 0\n";
  if (dynamic) s << " ; n_nolistiff : 0\n";
  s << " ; istore_lin_k : 0\n ; numnp : " << numnp << "\n ; numeg : 1\n ; nlstep : " << (dynamic ? kSteps : 1)
    << "\n ; MAXNDF: 6\n ; Richtg_vorz : 1.0 1.0 1.0 1.0 1.0 1.0\n ; isys: 4 ; nrefsm: 0\n"
    << " ; nprdis: 1 ; pr_disp: 0 ; pr_nsteps : 0\n ; id_disp(): 1 2 3\n ; isolver: 1\n"
    << " ; epse: 0.0001 ; epsf: 100.0 ; ftol: 0.00002 ; dtol: 0.0003\n"
    << " ; method: 1 ; ls: 0 ; update: 1 ; maxupd: 1 ; condmx: 1.e7 ; itemax: 5 ; stol: 0.5\n";
  if (dynamic)
    s << " ; int_meth imass n_nmass n_nolimass idamp n_ndamp nonlin_d n_nolidamp : 1 0 " << 3 * floor_nodes
      << " 0 0 0 0 0\n ; rayl1 rayl2 : 0.0 0.0\n ; n_iniz_disp n_iniz_vel n_iniz_accl : 0 0 0\n"
      << " ; alpha dylta : 0.25 0.5\n";
  s << " ; nlhistory: 1 ; nload: " << floor_nodes << " ; eload: 0\n ; dispcontrol: 0 ; ncondisp: 0\n";
  if (dynamic) s << " ; nlaccel : 0\n";
  s << " ; time_flag : 0\n";
  if (dynamic) s << " ; dt : 2 " << g(kDt) << "\n";
  for (int n = 1; n <= numnp; ++n) {
    const bool base = n <= (k + 1) * (k + 1);
    const int f = (n - 1) / ((k + 1) * (k + 1)), j = (n - 1) / (k + 1) % (k + 1), i = (n - 1) % (k + 1);
    s << n << (base ? " -1 -1 -1 -1 -1 -1 " : " 0 0 0 0 0 0 ") << g(kBay * i) << " " << g(kBay * j) << " "
      << g(kStorey * f) << "\n";
  }
  s << " ; frei : 0\n ; Doppelknoten : 0\n";
  if (dynamic) s << " ; Lastgeschichte : 1 1 3 " << g(2 * kPi * kDt) << " \"sin(x)\"\n";
  else s << " ; Lastgeschichte : 1 1 0 1.0\n";
  for (int n = (k + 1) * (k + 1) + 1; n <= numnp; ++n) s << n << " 1 1 " << g(kP) << "\n";
  if (dynamic)
    for (int n = (k + 1) * (k + 1) + 1; n <= numnp; ++n)
      for (int d = 1; d <= 3; ++d) s << n << " " << d << " " << g(kMass) << "\n";
  s << " ; Gruppe 1, npar : 12 " << mem.size() << " 1 0 2 0 1 0 0 0 0 0 0 1 2 1 0 0 0 0\n 1 2 3 4 5 6\n";
  s << " 1 " << g(kE) << " " << g(G()) << " " << g(area()) << " " << g(inertia()) << " " << g(inertia()) << " "
    << g(torsion()) << "\n";
  int e = 0;
  for (const auto& m : mem)
    s << ++e << " 1 1 1 1 1 1 1 1 1 1 1 1 1 " << m.a << " " << m.b << " 0 " << g(kB) << " " << g(kB) << "\n";
  return s.str();
}

// The same frame of B31 beams (expanded by ccx into bricks of the square
// section), each member split into kSplit elements (one B31 a member is
// far too stiff: a portal sways 27 times less than the beam theory gives;
// with 4 elements 4 % less, with 8 1 % more, the shear of the bricks),
// MASS elements at the floor nodes.
constexpr int kSplit = 8;
std::string ccx_model(int k, bool dynamic) {
  std::ostringstream s;
  const int numnp = (k + 1) * (k + 1) * (k + 1);
  const auto mem = members(k);
  auto xyz = [&](int n, double* p) {
    const int f = (n - 1) / ((k + 1) * (k + 1)), j = (n - 1) / (k + 1) % (k + 1), i = (n - 1) % (k + 1);
    p[0] = kBay * i;
    p[1] = kBay * j;
    p[2] = kStorey * f;
  };
  s << "*NODE, NSET=NALL\n";
  for (int n = 1; n <= numnp; ++n) {
    double p[3];
    xyz(n, p);
    s << n << ", " << g(p[0]) << ", " << g(p[1]) << ", " << g(p[2]) << "\n";
  }
  // inner nodes of the members behind the frame's nodes
  int next = numnp;
  std::vector<std::vector<int>> chains;
  for (const auto& m : mem) {
    double a[3], b[3];
    xyz(m.a, a);
    xyz(m.b, b);
    std::vector<int> c = {m.a};
    for (int t = 1; t < kSplit; ++t) {
      c.push_back(++next);
      s << next;
      for (int d = 0; d < 3; ++d) s << ", " << g(a[d] + (b[d] - a[d]) * t / kSplit);
      s << "\n";
    }
    c.push_back(m.b);
    chains.push_back(c);
  }
  // columns and beams in separate sets: each gets a 1-direction across it
  std::vector<int> cols, beams;
  s << "*ELEMENT, TYPE=B31, ELSET=EALL\n";
  int e = 0;
  for (std::size_t m = 0; m < mem.size(); ++m)
    for (int t = 0; t < kSplit; ++t) {
      s << ++e << ", " << chains[m][static_cast<std::size_t>(t)] << ", " << chains[m][static_cast<std::size_t>(t) + 1]
        << "\n";
      (mem[m].b - mem[m].a == (k + 1) * (k + 1) ? cols : beams).push_back(e);
    }
  auto set = [&](const char* name, const std::vector<int>& v) {
    s << "*ELSET, ELSET=" << name << "\n";
    for (int x : v) s << x << "\n";
  };
  set("ECOL", cols);
  set("EBEAM", beams);
  s << "*NSET, NSET=BASE\n";
  for (int n = 1; n <= (k + 1) * (k + 1); ++n) s << n << "\n";
  s << "*NSET, NSET=FLOORS\n";
  for (int n = (k + 1) * (k + 1) + 1; n <= numnp; ++n) s << n << "\n";
  s << "*NSET, NSET=ROOF\n" << numnp << "\n";
  if (dynamic) {
    s << "*ELEMENT, TYPE=MASS, ELSET=EMASS\n";
    for (int n = (k + 1) * (k + 1) + 1; n <= numnp; ++n) s << ++e << ", " << n << "\n";
    s << "*MASS, ELSET=EMASS\n" << g(kMass) << "\n";
  }
  s << "*MATERIAL, NAME=BETON\n*ELASTIC\n" << g(kE) << ", " << g(kNu) << "\n*DENSITY\n1e-9\n";
  s << "*BEAM SECTION, ELSET=ECOL, MATERIAL=BETON, SECTION=RECT\n" << g(kB) << ", " << g(kB) << "\n1., 0., 0.\n";
  s << "*BEAM SECTION, ELSET=EBEAM, MATERIAL=BETON, SECTION=RECT\n" << g(kB) << ", " << g(kB) << "\n0., 0., 1.\n";
  s << "*BOUNDARY\nBASE, 1, 6\n";
  if (dynamic) {
    s << "*AMPLITUDE, NAME=SINUS\n";
    for (int n = 0; n <= kSteps; ++n) s << g(n * kDt) << ", " << g(std::sin(2 * kPi * n * kDt)) << "\n";
    s << "*STEP, INC=" << 2 * kSteps << "\n*DYNAMIC, ALPHA=0.0, DIRECT\n" << g(kDt) << ", " << g(kSteps * kDt)
      << "\n*CLOAD, AMPLITUDE=SINUS\nFLOORS, 1, " << g(kP) << "\n";
  } else {
    s << "*STEP\n*STATIC\n*CLOAD\nFLOORS, 1, " << g(kP) << "\n";
  }
  s << "*NODE PRINT, NSET=ROOF\nU\n*END STEP\n";
  return s.str();
}

// x history of the roof corner from the .ver file (records of whole
// 4096-byte blocks per step; the equations follow the node order).
std::vector<double> sulm_history(const fs::path& ver, int k, int steps) {
  const int free_nodes = k * (k + 1) * (k + 1);
  const std::int64_t neq = 6LL * free_nodes;
  const std::int64_t eq = 6LL * (free_nodes - 1) + 1;
  const std::int64_t per = (4 * neq + 4095) / 4096 * 4096;
  std::ifstream in(ver, std::ios::binary);
  std::vector<double> h;
  for (int s = 0; s < steps; ++s) {
    in.seekg(s * per + 4 * (eq - 1));
    unsigned char b[4] = {};
    if (!in.read(reinterpret_cast<char*>(b), 4)) break;
    const std::uint32_t u = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    float v;
    std::memcpy(&v, &u, 4);
    h.push_back(v);
  }
  return h;
}

// x displacements of the roof corner in ccx's .dat, one per increment.
std::vector<double> ccx_history(const fs::path& dat) {
  std::ifstream in(dat);
  std::string line;
  std::vector<double> h;
  bool block = false;
  while (std::getline(in, line)) {
    if (line.find("displacements") != std::string::npos) {
      block = true;
      continue;
    }
    if (!block) continue;
    std::istringstream ls(line);
    int n;
    double ux;
    if (ls >> n >> ux) {
      h.push_back(ux);
      block = false;
    }
  }
  return h;
}

fs::path folder() { return fs::path(benchutil::scratch_folder("framedyn")); }

std::map<std::string, std::vector<double>> g_histories;

std::string key(bool sulm, int k, bool dynamic) {
  return std::string(sulm ? "sulm" : "ccx") + std::to_string(k) + (dynamic ? "d" : "s");
}

void report(benchmark::State& st, int k, bool dynamic, bool sulm) {
  const auto& mine = g_histories[key(sulm, k, dynamic)];
  st.counters["roof_ux_max"] = mine.empty() ? NAN : *std::max_element(mine.begin(), mine.end());
  const auto other = g_histories.find(key(!sulm, k, dynamic));
  if (other != g_histories.end()) st.counters["rel_diff"] = benchutil::relative_difference(mine, other->second);
}

void run_sulm(benchmark::State& st, bool dynamic) {
  const int k = static_cast<int>(st.range(0));
  const fs::path dir = folder() / ("sulm" + std::to_string(k) + (dynamic ? "d" : "s"));
  fs::create_directories(dir);
  benchutil::write_file(dir / "rahmen.slm", sulm_model(k, dynamic));
  for (auto _ : st) {
    double t = 0;
    const int rc = benchutil::timed_winsulm(WINSULM_EXE, dir, "rahmen", t);
    st.SetIterationTime(t);
    if (rc != 0) {
      static std::string msg;
      msg = "WinSULM failed: " + benchutil::protocol_tail(dir / "rahmen.inf");
      st.SkipWithError(msg.c_str());
      return;
    }
  }
  g_histories[key(true, k, dynamic)] = sulm_history(dir / "rahmen.ver", k, dynamic ? kSteps : 1);
  report(st, k, dynamic, true);
}

void run_ccx(benchmark::State& st, bool dynamic) {
  const int k = static_cast<int>(st.range(0));
  const fs::path dir = folder() / ("ccx" + std::to_string(k) + (dynamic ? "d" : "s"));
  fs::create_directories(dir);
  benchutil::write_file(dir / "rahmen.inp", ccx_model(k, dynamic));
  for (auto _ : st) {
    double t = 0;
    const int rc = benchutil::timed_ccx(dir, "rahmen", t);
    st.SetIterationTime(t);
    if (rc != 0) {
      st.SkipWithError("ccx not available or failed");
      return;
    }
  }
  g_histories[key(false, k, dynamic)] = ccx_history(dir / "rahmen.dat");
  report(st, k, dynamic, false);
}

void BM_WinSULM_FrameStatic(benchmark::State& st) { run_sulm(st, false); }
void BM_CalculiX_FrameStatic(benchmark::State& st) { run_ccx(st, false); }
void BM_WinSULM_FrameDynamic(benchmark::State& st) { run_sulm(st, true); }
void BM_CalculiX_FrameDynamic(benchmark::State& st) { run_ccx(st, true); }

}  // namespace

BENCHMARK(BM_WinSULM_FrameStatic)->Arg(4)->Arg(8)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculiX_FrameStatic)->Arg(4)->Arg(8)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinSULM_FrameDynamic)->Arg(2)->Arg(4)->Arg(8)->Arg(12)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
// ccx integrates a linear frame like a nonlinear one (a new factorisation
// every increment, here of the brick-expanded beams): 4 x 4 x 4 alone takes
// a quarter of an hour, 8 and 12 would take many hours
BENCHMARK(BM_CalculiX_FrameDynamic)->Arg(2)->Arg(4)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
