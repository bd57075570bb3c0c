// The division of a slab area into precast strips: a 49-corner outline
// (50 m long, a saw-tooth edge) cut into 20 strips of 2.5 m, as the division
// command does it; bench/filigran_streifen_shapely.py intersects the same
// outline with the same strips through python3-shapely. The number of parts
// and their total area are reported beside the time.
#include <benchmark/benchmark.h>

#include <vector>

#include "construction/fertigteil.h"
#include "construction/fertigteil_aufteilen.h"
#include "core/base/curves.h"

namespace {

kfiligran::Polygon umriss() {
  kfiligran::Polygon p{{0, 50}, {0, 0}};
  // 47 teeth points from x = 50 back to 0, alternately 8 and 6 high.
  for (int k = 0; k < 47; ++k) {
    p.x.push_back(50.0 - 50.0 * k / 46.0);
    p.y.push_back(k % 2 ? 6.0 : 8.0);
  }
  p.x.push_back(0);
  p.y.push_back(0);
  return p;
}

void Streifen(benchmark::State& st) {
  const kfiligran::Polygon u = umriss();
  // 19 division lines along y, 2.5 apart, each stored by two points.
  const std::size_t L = 19;
  std::vector<double> lx(2 * L), ly(2 * L);
  for (std::size_t j = 0; j < L; ++j) {
    lx[j] = lx[L + j] = 2.5 * double(j + 1);
    ly[j] = 0;
    ly[L + j] = 1;  // main direction +y: strip 1 lies left, at x < 2.5
  }
  std::vector<kfiligran::Polygon> el;
  for (auto _ : st) {
    kfiligran::streifen_elemente(u, lx, ly, 2.5, el);
    benchmark::DoNotOptimize(el.data());
  }
  double F = 0;
  for (const auto& e : el) {
    double f = 0;
    V2FPOLY(e.n(), e.x.data(), e.y.data(), f);
    F += f;
  }
  st.counters["teile"] = double(el.size());
  st.counters["flaeche"] = F;
  st.counters["ecken"] = double(u.n() - 1);
}
BENCHMARK(Streifen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
