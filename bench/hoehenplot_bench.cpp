// The contour plot's arithmetic on a grid of 316 x 316 quadrilaterals
// (about 100 000 elements) and on twice as many (447 x 447) at 11 levels:
// the node averages of the elements' nodal values (four per element, as the
// result file gives them), the split of every element into four triangles
// around its centre and the segments of every triangle. The peers are
// python3-matplotlib's contour on the node grid and tricontour on the same
// four-triangle split.
//
//   bench_hoehenplot_bench              google-benchmark runs (ours)
//   bench_hoehenplot_bench --paired N   N rounds ours / matplotlib in turn, medians
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/bench_main.h"
#include "fe/auswertung/hoehenlinien.h"
#include "fe/auswertung/hoehenplot.h"

namespace {

using I8 = std::int64_t;
constexpr int kStufen = 11;

// n x n quadrilaterals of side 1 / n; nodes row by row from 1; per element
// its four nodal values as the result file holds them (a smooth field
// slightly different in each element, so that the averages matter).
struct Netz {
  int n = 0;
  std::vector<double> x{0}, y{0};
  std::vector<I8> inz;          // 4 per element, 1-based nodes
  std::vector<double> eckwerte;  // 4 per element
};

const Netz& netz(int n) {
  static std::array<Netz, 2> cache;
  Netz& g = cache[n > 316 ? 1 : 0];
  if (g.n == n) return g;
  g = Netz{};
  g.n = n;
  const double h = 1.0 / n;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) g.x.push_back(i * h), g.y.push_back(j * h);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const I8 k = j * (n + 1) + i + 1;
      const I8 e[4] = {k, k + 1, k + n + 2, k + n + 1};
      for (I8 c : e) {
        g.inz.push_back(c);
        const double x = g.x[std::size_t(c)], y = g.y[std::size_t(c)];
        g.eckwerte.push_back(std::sin(6 * x) * std::cos(5 * y) + 0.01 * ((i + j) % 3));
      }
    }
  return g;
}

struct Ergebnis {
  std::vector<double> werte;
  double vmin = 0, vmax = 0;
  I8 segmente = 0;
};

// Averages, levels by "Teilung" 10, four triangles per element, segments.
Ergebnis konturen(const Netz& g) {
  const I8 numnp = I8(g.x.size()) - 1;
  std::vector<double> summe(std::size_t(numnp + 1), 0.0);
  std::vector<I8> anzahl(std::size_t(numnp + 1), 0);
  for (std::size_t i = 0; i < g.inz.size(); ++i) summe[std::size_t(g.inz[i])] += g.eckwerte[i], ++anzahl[std::size_t(g.inz[i])];
  Ergebnis r;
  r.werte.assign(std::size_t(numnp + 1), 0.0);
  kausw::knoten_mitteln(numnp, summe.data(), anzahl.data(), r.werte.data(), r.vmin, r.vmax);
  double stufen[kStufen + 1];
  kausw::hoehen_teilung(r.vmin, r.vmax, kStufen - 1, stufen);
  std::array<std::array<I8, 3>, 4> d;
  std::vector<kfe::HoehenSegment> seg;
  for (std::size_t e = 0; e < g.inz.size() / 4; ++e) {
    const I8* kn = g.inz.data() + 4 * e;
    double mx = 0, my = 0, mv = 0;
    for (int i = 0; i < 4; ++i) {
      const auto k = std::size_t(kn[i]);
      mx += g.x[k] / 4, my += g.y[k] / 4, mv += r.werte[k] / 4;
    }
    const int t = kausw::element_dreiecke(4, kn, d);
    for (int s = 0; s < t; ++s) {
      double x[4], y[4], v[4];
      for (int i = 0; i < 3; ++i) {
        const I8 k = d[std::size_t(s)][std::size_t(i)];
        x[i] = k ? g.x[std::size_t(k)] : mx, y[i] = k ? g.y[std::size_t(k)] : my, v[i] = k ? r.werte[std::size_t(k)] : mv;
      }
      x[3] = x[0], y[3] = y[0], v[3] = v[0];
      kfe::dreieck_hoehenlinien(stufen, kStufen, x, y, v, seg);
      r.segmente += I8(seg.size());
      benchmark::DoNotOptimize(seg.data());
    }
  }
  return r;
}

void BM_Konturen(benchmark::State& st) {
  const Netz& g = netz(int(st.range(0)));
  I8 n = 0;
  for (auto _ : st) n = konturen(g).segmente;
  st.counters["segmente"] = double(n);
}
BENCHMARK(BM_Konturen)->Arg(316)->Arg(447)->Unit(benchmark::kMillisecond);

// The peer: node grid and values from the file; times contour on the grid
// and tricontour on the four-triangle split (triangulation made before the
// clock); prints "ms_contour ms_tricontour".
const char* kMatplotlib = R"(
import sys, time
try:
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import matplotlib.tri as mtri
    import numpy as np
except ImportError:
    sys.exit(3)
n = int(sys.argv[2])
v = np.fromfile(sys.argv[1], dtype=np.float64).reshape(n + 1, n + 1)
lv = np.linspace(v.min(), v.max(), 11)
xs = np.linspace(0, 1, n + 1)
X, Y = np.meshgrid(xs, xs)
fig, ax = plt.subplots()
a = time.perf_counter()
ax.contour(X, Y, v, levels=lv)
b = time.perf_counter()
k = np.arange((n + 1) * (n + 1)).reshape(n + 1, n + 1)
q = np.stack([k[:-1, :-1].ravel(), k[:-1, 1:].ravel(), k[1:, 1:].ravel(), k[1:, :-1].ravel()], axis=1)
c = np.arange(q.shape[0]) + (n + 1) * (n + 1)
px = np.concatenate([X.ravel(), X.ravel()[q].mean(axis=1)])
py = np.concatenate([Y.ravel(), Y.ravel()[q].mean(axis=1)])
pv = np.concatenate([v.ravel(), v.ravel()[q].mean(axis=1)])
tris = np.concatenate([np.stack([q[:, i], q[:, (i + 1) % 4], c], axis=1) for i in range(4)])
t = mtri.Triangulation(px, py, tris)
t.get_cpp_triangulation()
d = time.perf_counter()
ax.tricontour(t, pv, levels=lv)
e = time.perf_counter()
print("%.3f %.3f" % (1000 * (b - a), 1000 * (e - d)))
)";

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void gepaart(int runden) {
  const std::string ordner = benchutil::scratch_folder("bench_hoehenplot");
  const std::string skript = ordner + "/peer.py";
  if (FILE* f = std::fopen(skript.c_str(), "w")) {
    std::fputs(kMatplotlib, f);
    std::fclose(f);
  }
  for (int n : {316, 447}) {
    const Netz& g = netz(n);
    const Ergebnis e = konturen(g);
    const std::string werte = ordner + "/werte.bin";
    if (FILE* f = std::fopen(werte.c_str(), "wb")) {
      std::fwrite(e.werte.data() + 1, sizeof(double), e.werte.size() - 1, f);
      std::fclose(f);
    }
    std::vector<double> wir, kontur, tri;
    for (int r = 0; r < runden; ++r) {
      const auto a = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(konturen(g).segmente);
      wir.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
      const std::string cmd = "/usr/bin/python3 " + skript + " " + werte + " " + std::to_string(n);
      if (FILE* p = popen(cmd.c_str(), "r")) {
        double c = 0, t = 0;
        if (std::fscanf(p, "%lf %lf", &c, &t) == 2) kontur.push_back(c), tri.push_back(t);
        pclose(p);
      }
    }
    std::printf("%d x %d quads, %lld segments: ours %.1f ms, matplotlib contour %.1f ms, tricontour %.1f ms\n", n, n,
                static_cast<long long>(e.segmente), median(wir), kontur.empty() ? 0.0 : median(kontur),
                tri.empty() ? 0.0 : median(tri));
  }
}

}  // namespace

int main(int argc, char** argv) { return benchutil::main_mit_runden(argc, argv, &gepaart); }
