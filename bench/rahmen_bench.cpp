// The plane frame solver on regular frames of b bays (6 m) and s storeys
// (3 m), fixed feet, concrete members 0.3 x 0.5 m (E 3e7 kN/m2), 10 kN
// sideways at every left node and 20 kN/m on every beam, the model tables
// filled directly (as the truss module fills them; the model build keeps
// its limit of 120 members, the tables take the model's size):
// - one first-order pass (assembly, L D L^T of the profile, results);
// - the factorisation and solution alone beside scipy's spsolve (SuperLU,
//   one thread) on the same matrix and load vector, written out as Matrix
//   Market; reported: the largest difference of the solutions relative to
//   the largest displacement;
// - CalculiX (B31, every member in four, the out-of-plane directions held)
//   on the same frame: the largest difference of the foot reactions
//   relative to the largest reaction;
// - 120 members in second order, and 1 024 combinations of 15 load cases.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "core/system/system_blocks.h"
#include "frame/kombinationen.h"
#include "frame/modell.h"
#include "frame/rechnen.h"

namespace {

namespace fs = std::filesystem;

constexpr double kE = 3e7, kB = 0.3, kH = 0.5, kNu = 0.2;
constexpr double kFeld = 6.0, kGeschoss = 3.0, kHorizontal = 10.0, kRiegellast = 20.0;

int knoten_nr(int b, int i, int j) { return j * (b + 1) + i + 1; }  // i across, j up

// Fills the model; returns the count of members.
std::int64_t rahmen_fuellen(int b, int s, std::int64_t lastfaelle = 1, std::int64_t kombinationen = 1) {
  const std::int64_t nk = std::int64_t(b + 1) * (s + 1), ns = std::int64_t(b + 1) * s + std::int64_t(b) * s;
  krahmen::modell_groesse(nk, ns, b + 1, kombinationen, s + 1, std::int64_t(b) * s + lastfaelle);
  auto& m = RAHMEN_MODELL;
  const double A = kB * kH, I = kB * kH * kH * kH / 12;
  m.NQUER = 1;
  const double q[6] = {1, A, I, 0, kE, kE / 2.4};
  for (int c = 0; c < 6; ++c) m.QUER(1, c + 1) = q[c];
  for (int j = 0; j <= s; ++j)
    for (int i = 0; i <= b; ++i) {
      const std::int64_t n = ++m.NKNOT;
      m.KOORD(n, 1) = knoten_nr(b, i, j);
      m.KOORD(n, 2) = i * kFeld;
      m.KOORD(n, 3) = -j * kGeschoss;
    }
  auto stab = [&](int p1, int p2) {
    const std::int64_t n = ++m.NSTAB;
    m.STAB(n, 1) = n, m.STAB(n, 2) = p1, m.STAB(n, 3) = p2, m.STAB(n, 4) = 1;
    const double st[8] = {kE * I, kE * A, 0, kE * I, kE * A, 0, 0, 0};
    for (int c = 0; c < 8; ++c) m.STEIF(n, c + 1) = st[c];
  };
  for (int j = 0; j < s; ++j) {
    for (int i = 0; i <= b; ++i) stab(knoten_nr(b, i, j), knoten_nr(b, i, j + 1));
    for (int i = 0; i < b; ++i) {
      stab(knoten_nr(b, i, j + 1), knoten_nr(b, i + 1, j + 1));
      const std::int64_t l = ++m.NSLAST;
      const double z[9] = {double(m.NSTAB), double(1 + (l - 1) % lastfaelle), 201, kRiegellast, 0, 0, 0, 0, 1};
      for (int c = 0; c < 9; ++c) m.SLAST(l, c + 1) = z[c];
    }
    const std::int64_t k = ++m.NKLAST;
    const double z[5] = {double(knoten_nr(b, 0, j + 1)), 1, 1, kHorizontal, 1};
    for (int c = 0; c < 5; ++c) m.KLAST(k, c + 1) = z[c];
  }
  for (int i = 0; i <= b; ++i) {
    const std::int64_t l = ++m.NLAGER;
    const double z[6] = {double(knoten_nr(b, i, 0)), -1, -1, -1, 0, double(l)};
    for (int c = 0; c < 6; ++c) m.LAGER(l, c + 1) = z[c];
  }
  return m.NSTAB;
}

// What the run control does before the passes (one load case, factors 1).
void vorbereiten() {
  auto& m = RAHMEN_MODELL;
  std::map<std::int64_t, std::int64_t> zeile;
  for (std::int64_t i = 1; i <= m.NKNOT; ++i) zeile[std::llround(m.KOORD(i, 1))] = i;
  for (std::int64_t s = 1; s <= m.NSTAB; ++s) {
    m.STAB_INDEX(s, 1) = zeile[m.STAB(s, 2)];
    m.STAB_INDEX(s, 2) = zeile[m.STAB(s, 3)];
    m.STAB_INDEX(s, 3) = 1;
  }
  for (std::int64_t l = 1; l <= m.NSLAST; ++l) m.SLAST(l, 8) = m.SLAST(l, 1);
  m.NGL = 3 * m.NKNOT;
  krahmen::system_anlegen();
  m.KOMB_LF[1] = 1, m.KOMB_GAMMA[1] = 1, m.KOMB_PSI[1] = 1;
}

fs::path ordner() { return fs::path(benchutil::scratch_folder("rahmen")); }

void BM_Rahmen_ErsteOrdnung(benchmark::State& st) {
  const int b = int(st.range(0)), s = int(st.range(1));
  const auto n = rahmen_fuellen(b, s);
  vorbereiten();
  for (auto _ : st) {
    if (krahmen::durchlauf(1, 1, 1) != 0) st.SkipWithError("pass failed");
  }
  st.counters["members"] = double(n);
  st.counters["equations"] = double(RAHMEN_MODELL.NGL);
  st.counters["profile"] = double(krahmen::systemmatrix().groesse());
}

// Factorisation and solution of the assembled system, and spsolve beside it.
void BM_Rahmen_Loesen_vs_spsolve(benchmark::State& st) {
  const int b = int(st.range(0)), s = int(st.range(1));
  rahmen_fuellen(b, s);
  vorbereiten();
  krahmen::zusammenbauen(1, 1, 1);
  const krahmen::Profilmatrix K0 = krahmen::systemmatrix();
  const std::vector<double> F = krahmen::lastvektor();
  const std::int64_t n = K0.n();
  // Matrix Market of the full symmetric matrix (lower triangle, symmetric).
  const fs::path mtx = ordner() / ("k_" + std::to_string(b) + "_" + std::to_string(s) + ".mtx");
  {
    std::ostringstream o;
    o.precision(17);
    std::int64_t nnz = 0;
    for (std::int64_t j = 1; j <= n; ++j)
      for (std::int64_t i = K0.erste(j); i <= j; ++i) nnz += K0.wert(i, j) != 0.0;
    o << "%%MatrixMarket matrix coordinate real symmetric\n" << n << " " << n << " " << nnz << "\n";
    for (std::int64_t j = 1; j <= n; ++j)
      for (std::int64_t i = K0.erste(j); i <= j; ++i)
        if (K0.wert(i, j) != 0.0) o << j << " " << i << " " << K0.wert(i, j) << "\n";
    benchutil::write_file(mtx, o.str());
    std::ostringstream r;
    r.precision(17);
    for (std::int64_t i = 1; i <= n; ++i) r << F[std::size_t(i)] << "\n";
    benchutil::write_file(fs::path(mtx.string() + ".rhs"), r.str());
  }
  std::vector<double> x;
  for (auto _ : st) {
    krahmen::Profilmatrix K = K0;
    x = F;
    std::int64_t z = 0;
    if (K.faktorisieren(false, z) != krahmen::Profilmatrix::kFaktorisiert) st.SkipWithError("singular");
    K.loesen(x);
  }
  // scipy: median of five spsolve calls, one thread.
  const std::string skript =
      "import sys, time, numpy as np, scipy.io, scipy.sparse.linalg as sl\n"
      "K = scipy.io.mmread(sys.argv[1]).tocsc(); F = np.loadtxt(sys.argv[1] + '.rhs')\n"
      "t = []\n"
      "for _ in range(5):\n"
      "    a = time.perf_counter(); x = sl.spsolve(K, F); t.append(time.perf_counter() - a)\n"
      "np.savetxt(sys.argv[1] + '.x', x, fmt='%.17g')\n"
      "print(sorted(t)[2])\n";
  setenv("OMP_NUM_THREADS", "1", 1);
  setenv("OPENBLAS_NUM_THREADS", "1", 1);
  if (auto out = benchutil::python_output(skript, {mtx.string()}, ordner() / "scipy")) {
    st.counters["spsolve_ms"] = std::atof(out->c_str()) * 1000;
    std::ifstream in(mtx.string() + ".x");
    double v, dmax = 0, umax = 0;
    for (std::int64_t i = 1; i <= n && (in >> v); ++i) {
      dmax = std::max(dmax, std::abs(v - x[std::size_t(i)]));
      umax = std::max(umax, std::abs(x[std::size_t(i)]));
    }
    st.counters["rel_diff"] = umax > 0 ? dmax / umax : NAN;
  }
  st.counters["equations"] = double(n);
}

// CalculiX input of the same frame: the plane x-z of the model becomes the
// plane x-y (y up), B31 members in four, out-of-plane directions held.
std::string ccx_modell(int b) {
  const auto& m = RAHMEN_MODELL;
  std::ostringstream o;
  o.precision(15);
  o << "*NODE, NSET=NALL\n";
  for (std::int64_t i = 1; i <= m.NKNOT; ++i) o << i << ", " << m.KOORD(i, 2) << ", " << -m.KOORD(i, 3) << ", 0\n";
  std::int64_t naechster = m.NKNOT, e = 0;
  std::ostringstream el, riegel, stuetze;
  for (std::int64_t s_ = 1; s_ <= m.NSTAB; ++s_) {
    const std::int64_t a = m.STAB_INDEX(s_, 1), c = m.STAB_INDEX(s_, 2);
    std::int64_t vorher = a;
    for (int t = 1; t <= 4; ++t) {
      std::int64_t k = c;
      if (t < 4) {
        k = ++naechster;
        const double f = t / 4.0;
        o << k << ", " << m.KOORD(a, 2) + f * (m.KOORD(c, 2) - m.KOORD(a, 2)) << ", "
          << -(m.KOORD(a, 3) + f * (m.KOORD(c, 3) - m.KOORD(a, 3))) << ", 0\n";
      }
      el << ++e << ", " << vorher << ", " << k << "\n";
      const bool ist_riegel = std::abs(m.KOORD(a, 3) - m.KOORD(c, 3)) < 1e-9;
      (ist_riegel ? riegel : stuetze) << e << "\n";
      vorher = k;
    }
  }
  o << "*ELEMENT, TYPE=B31, ELSET=EALL\n" << el.str();
  o << "*ELSET, ELSET=ERIEGEL\n" << riegel.str() << "*ELSET, ELSET=ESTUETZE\n" << stuetze.str();
  o << "*NSET, NSET=FUSS\n";
  for (int i = 0; i <= b; ++i) o << knoten_nr(b, i, 0) << "\n";
  o << "*MATERIAL, NAME=BETON\n*ELASTIC\n" << kE << ", " << kNu << "\n";
  // Section axes: 1 out of the plane (width b), so bending in the plane
  // uses h.
  o << "*BEAM SECTION, ELSET=ERIEGEL, MATERIAL=BETON, SECTION=RECT\n" << kB << ", " << kH << "\n0., 0., 1.\n";
  o << "*BEAM SECTION, ELSET=ESTUETZE, MATERIAL=BETON, SECTION=RECT\n" << kB << ", " << kH << "\n0., 0., 1.\n";
  o << "*BOUNDARY\nFUSS, 1, 6\nNALL, 3, 3\n";
  o << "*STEP\n*STATIC\n*CLOAD\n";
  for (std::int64_t l = 1; l <= m.NKLAST; ++l) o << std::llround(m.KLAST(l, 1)) << ", 1, " << m.KLAST(l, 4) << "\n";
  // The beams' line load as a pressure on their width.
  o << "*DLOAD\nERIEGEL, P2, " << kRiegellast / kB << "\n";
  o << "*NODE PRINT, NSET=FUSS\nRF\n*END STEP\n";
  return o.str();
}

// Foot reactions (Fx, Fy) from ccx's .dat, by node.
std::map<long, std::pair<double, double>> ccx_reaktionen(const fs::path& dat) {
  std::ifstream in(dat);
  std::string z;
  std::map<long, std::pair<double, double>> r;
  bool block = false;
  while (std::getline(in, z)) {
    if (z.find("forces") != std::string::npos) {
      block = true;
      continue;
    }
    if (!block) continue;
    std::istringstream l(z);
    long n;
    double fx, fy;
    if (l >> n >> fx >> fy) r[n] = {fx, fy};
  }
  return r;
}

void BM_Rahmen_CalculiX(benchmark::State& st) {
  const int b = int(st.range(0)), s = int(st.range(1));
  rahmen_fuellen(b, s);
  vorbereiten();
  krahmen::durchlauf(1, 1, 1);
  const fs::path dir = ordner() / ("ccx_" + std::to_string(b) + "_" + std::to_string(s));
  fs::create_directories(dir);
  benchutil::write_file(dir / "rahmen.inp", ccx_modell(b));
  for (auto _ : st) {
    double t = 0;
    if (benchutil::timed_ccx(dir, "rahmen", t) != 0) {
      st.SkipWithError("ccx not available or failed");
      return;
    }
    st.SetIterationTime(t);
  }
  // Our reactions are the bearing's forces on the node (z down); ccx's RF
  // are the same forces in x and y (up).
  const auto r = ccx_reaktionen(dir / "rahmen.dat");
  const auto& m = RAHMEN_MODELL;
  double dmax = 0, rmax = 0;
  for (std::int64_t l = 1; l <= m.NLAGER; ++l) {
    const auto it = r.find(std::llround(m.LAGER(l, 1)));
    if (it == r.end()) continue;
    const double fx = m.LAGER_ERG(l, 2, 1), fz = m.LAGER_ERG(l, 3, 1);
    dmax = std::max({dmax, std::abs(fx - it->second.first), std::abs(-fz - it->second.second)});
    rmax = std::max({rmax, std::abs(fx), std::abs(fz)});
  }
  st.counters["reactions_rel_diff"] = rmax > 0 ? dmax / rmax : NAN;
  if (std::getenv("RAHMEN_REAKTIONEN"))
    for (std::int64_t l = 1; l <= m.NLAGER; ++l) {
      const auto it = r.find(std::llround(m.LAGER(l, 1)));
      std::fprintf(stderr, "%ld: %g %g %g | %g %g\n", long(m.LAGER(l, 1)), m.LAGER_ERG(l, 2, 1),
                   m.LAGER_ERG(l, 3, 1), m.LAGER_ERG(l, 4, 1), it == r.end() ? NAN : it->second.first,
                   it == r.end() ? NAN : it->second.second);
    }
  st.counters["ccx_feet"] = double(r.size());
}

// The temp folder of a run, the combination rules' files in it; the
// protocol's path.
std::string lauf_vorbereiten() {
  kshell::ordner_setzen(ordner().string() + "/");
  fs::create_directories(ordner() / "temp");
  LFK_INIT();
  return (ordner() / "temp" / "rahmen.erg").string();
}

// About 120 members (6 bays, 9 storeys: 117) in second order: the whole run
// with its protocol.
void BM_Rahmen_ZweiteOrdnung(benchmark::State& st) {
  const std::string erg = lauf_vorbereiten();
  for (auto _ : st) {
    rahmen_fuellen(6, 9, 1, 1024);  // 7 x 9 columns + 6 x 9 beams = 117 members
    std::int64_t status = 0;
    RAHMEN_RECHNEN(erg, 2, 1, 1, status);
    st.counters["status"] = double(status);
  }
  st.counters["members"] = double(RAHMEN_MODELL.NSTAB);
  st.counters["combinations"] = double(RAHMEN_MODELL.NKOMB);
}

// 1 024 combinations: 15 load cases of distinct categories in second order
// (the combination list stops at line 1 024).
void BM_Rahmen_1024_Kombinationen(benchmark::State& st) {
  const std::string erg = lauf_vorbereiten();
  for (auto _ : st) {
    rahmen_fuellen(3, 5, 15, 1024);
    auto& m = RAHMEN_MODELL;
    for (std::int64_t l = 1; l <= m.NSLAST; ++l) m.SLAST(l, 9) = m.SLAST(l, 2);  // category = load case
    std::int64_t status = 0;
    RAHMEN_RECHNEN(erg, 2, 1, 1, status);
    st.counters["status"] = double(status);
  }
  st.counters["combinations"] = double(RAHMEN_MODELL.NKOMB);
  st.counters["members"] = double(RAHMEN_MODELL.NSTAB);
}

}  // namespace

BENCHMARK(BM_Rahmen_ErsteOrdnung)->Args({10, 48})->Args({50, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rahmen_Loesen_vs_spsolve)->Args({10, 48})->Args({50, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rahmen_CalculiX)->Args({10, 48})->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rahmen_ZweiteOrdnung)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rahmen_1024_Kombinationen)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
