// The reinforcement contours (FE command 26) on a grid of 100 x 150 squares
// of 0.1 m, each cut into two triangles (30 000 triangles, 15 251 nodes), at
// 20 levels: the contour routine as the command runs it (segments stored
// as edge elements of the plan), and its segments alone. The peer is
// python3-matplotlib's tricontour on the same triangles and node values:
// the whole call (contour generator, paths, artists) and the generator's
// segments alone, with the triangulation made before the clock starts.
//
//   bench_hoehenlinien_bench              google-benchmark runs (ours)
//   bench_hoehenlinien_bench --paired N   N rounds ours / matplotlib in turn, medians
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/bench_main.h"
#include "bench/bildschirm_umgebung.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "drawing/anmeldung.h"
#include "fe/auswertung/hoehenlinien.h"
#include "fe/modell/fe_globals.h"
#include "graphics/segmente.h"

namespace {

using I8 = std::int64_t;
constexpr int kNx = 100, kNy = 150, kStufen = 20;
constexpr double kH = 0.1;

// Nodes row by row (x fastest), the value a smooth field like a moment
// plot; triangles as node triples, two per square.
struct Gitter {
  std::vector<double> x, y, v;
  std::vector<int> dreiecke;  // 3 per triangle, 0-based
  std::vector<double> stufen;  // [0] unused, [1..20]
};

const Gitter& gitter() {
  static const Gitter g = [] {
    Gitter g;
    for (int j = 0; j <= kNy; ++j)
      for (int i = 0; i <= kNx; ++i) {
        const double x = i * kH, y = j * kH;
        g.x.push_back(x), g.y.push_back(y);
        g.v.push_back(10.0 + 3.0 * std::sin(0.9 * x) * std::cos(0.7 * y) + 0.2 * x + 0.1 * y);
      }
    auto k = [](int i, int j) { return j * (kNx + 1) + i; };
    for (int j = 0; j < kNy; ++j)
      for (int i = 0; i < kNx; ++i) {
        g.dreiecke.insert(g.dreiecke.end(), {k(i, j), k(i + 1, j), k(i + 1, j + 1)});
        g.dreiecke.insert(g.dreiecke.end(), {k(i, j), k(i + 1, j + 1), k(i, j + 1)});
      }
    const auto [lo, hi] = std::minmax_element(g.v.begin(), g.v.end());
    g.stufen.push_back(0.0);
    for (int s = 1; s <= kStufen; ++s) g.stufen.push_back(*lo + (*hi - *lo) * s / (kStufen + 1.0));
    return g;
  }();
  return g;
}

// An empty plan of scale 1 on the screen as the program has it: no
// elements, no points, no segments.
void leerer_plan() {
  static bool angemeldet = false;
  if (!angemeldet) {
    angemeldet = true;
    benchbild::einrichten(benchutil::scratch_folder("bench_hoehenlinien"), kNx * kH * 1.1, kNy * kH * 1.1);
    kzeichnen::anmelden();
    benchbild::massstab_100();
    kfe::fe_globals_startwerte();
  }
  benchbild::plan_leeren();
}

// Triangle t's corners as the contour routine takes them (entry 4 repeats
// entry 1).
void ecken(const Gitter& g, std::size_t t, double* x, double* y, double* v) {
  for (int c = 0; c < 3; ++c) {
    const auto n = std::size_t(g.dreiecke[3 * t + std::size_t(c)]);
    x[c] = g.x[n], y[c] = g.y[n], v[c] = g.v[n];
  }
  x[3] = x[0], y[3] = y[0], v[3] = v[0];
}

// The command's way: every triangle's segments stored as edge elements in
// one object. The number of edges made.
I8 gespeichert() {
  const Gitter& g = gitter();
  const I8 vorher = E_FELD.anzahl;
  I8 objekt = 0;
  if (OBJBEG(objekt) != 0) std::fprintf(stderr, "OBJBEG\n");
  for (std::size_t t = 0; t < g.dreiecke.size() / 3; ++t) {
    double x[4], y[4], v[4];
    ecken(g, t, x, y, v);
    if (HOEHENLINIEN_DREIECK(g.stufen.data(), kStufen, x, y, v) != 0) std::fprintf(stderr, "HOEHENLINIEN_DREIECK\n");
  }
  OBJEND();
  return E_FELD.anzahl - vorher;
}

// The segments alone; their number.
I8 segmente() {
  const Gitter& g = gitter();
  I8 n = 0;
  for (std::size_t t = 0; t < g.dreiecke.size() / 3; ++t) {
    double x[4], y[4], v[4];
    ecken(g, t, x, y, v);
    const auto s = kfe::dreieck_hoehenlinien(g.stufen.data(), kStufen, x, y, v);
    n += I8(s.size());
    benchmark::DoNotOptimize(s.data());
  }
  return n;
}

void BM_KonturenGespeichert(benchmark::State& st) {
  I8 n = 0;
  for (auto _ : st) {
    st.PauseTiming();
    leerer_plan();
    st.ResumeTiming();
    n = gespeichert();
  }
  st.counters["kanten"] = double(n);
}
void BM_KonturenSegmente(benchmark::State& st) {
  I8 n = 0;
  for (auto _ : st) n = segmente();
  st.counters["segmente"] = double(n);
}
BENCHMARK(BM_KonturenGespeichert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KonturenSegmente)->Unit(benchmark::kMillisecond);

// The peer: reads the grid file, makes the triangulation, then times
// tricontour (the whole call) and the contour generator's segments of every
// level; prints "ms_tricontour ms_generator segments".
const char* kMatplotlib = R"(
import sys, time
try:
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import matplotlib.tri as mtri
    import numpy as np
    from matplotlib import _tri
except ImportError:
    sys.exit(3)
with open(sys.argv[1]) as f:
    n, m, k = (int(t) for t in f.readline().split())
    xyv = np.loadtxt(f, max_rows=n)
    tri = np.loadtxt(f, max_rows=m, dtype=np.int32)
    levels = np.loadtxt(f, max_rows=1)
x, y, v = xyv[:, 0], xyv[:, 1], xyv[:, 2]
t = mtri.Triangulation(x, y, tri)
t.get_cpp_triangulation()
fig, ax = plt.subplots()
a = time.perf_counter()
cs = ax.tricontour(t, v, levels=levels)
b = time.perf_counter()
gen = _tri.TriContourGenerator(t.get_cpp_triangulation(), v)
segs = 0
for lv in levels:
    lines = gen.create_contour(lv)
    paths = lines[0] if isinstance(lines, tuple) else lines
    segs += sum(len(p) - 1 for p in paths)
c = time.perf_counter()
print("%.3f %.3f %d" % (1000 * (b - a), 1000 * (c - b), segs))
)";

void gepaart(int runden) {
  const Gitter& g = gitter();
  const std::string ordner = benchutil::scratch_folder("bench_hoehenlinien");
  const std::string datei = ordner + "/gitter.txt";
  {
    std::ostringstream o;
    o.precision(17);
    o << g.x.size() << ' ' << g.dreiecke.size() / 3 << ' ' << kStufen << '\n';
    for (std::size_t i = 0; i < g.x.size(); ++i) o << g.x[i] << ' ' << g.y[i] << ' ' << g.v[i] << '\n';
    for (std::size_t t = 0; t < g.dreiecke.size(); t += 3)
      o << g.dreiecke[t] << ' ' << g.dreiecke[t + 1] << ' ' << g.dreiecke[t + 2] << '\n';
    for (int s = 1; s <= kStufen; ++s) o << g.stufen[std::size_t(s)] << (s == kStufen ? '\n' : ' ');
    benchutil::write_file(datei, o.str());
  }
  std::vector<double> tk, ts, tm, tg;
  I8 kanten = 0, segs = 0;
  long mpl_segs = -1;
  for (int r = 0; r < runden; ++r) {
    leerer_plan();
    auto a = std::chrono::steady_clock::now();
    kanten = gespeichert();
    auto b = std::chrono::steady_clock::now();
    segs = segmente();
    auto c = std::chrono::steady_clock::now();
    tk.push_back(benchutil::ms(a, b));
    ts.push_back(benchutil::ms(b, c));
    const auto aus = benchutil::python_output(kMatplotlib, {datei}, ordner);
    double m1 = NAN, m2 = NAN;
    if (aus) std::istringstream(*aus) >> m1 >> m2 >> mpl_segs;
    if (!(m1 >= 0)) {
      std::printf("matplotlib gab keine Zeit (python3-matplotlib fehlt?)\n");
      return;
    }
    tm.push_back(m1);
    tg.push_back(m2);
  }
  std::printf("Konturen, %zu Dreiecke x %d Stufen, Median aus %d Runden (abwechselnd):\n", g.dreiecke.size() / 3,
              kStufen, runden);
  std::printf("  unsere, als Kanten gespeichert: %8.2f ms (%lld Kanten)\n", benchutil::median(tk),
              static_cast<long long>(kanten));
  std::printf("  unsere, nur Segmente:           %8.2f ms (%lld Segmente)\n", benchutil::median(ts),
              static_cast<long long>(segs));
  std::printf("  matplotlib tricontour:          %8.2f ms\n", benchutil::median(tm));
  std::printf("  matplotlib Generator allein:    %8.2f ms (%ld Segmente)\n", benchutil::median(tg), mpl_segs);
  std::printf("  Verhaeltnis gespeichert / tricontour %.2f, Segmente / Generator %.2f\n",
              benchutil::median(tk) / benchutil::median(tm), benchutil::median(ts) / benchutil::median(tg));
}

}  // namespace

int main(int argc, char** argv) { return benchutil::main_mit_runden(argc, argv, gepaart); }
