// The crossings of all selected edges ("Schnittpunkt", selected edges): the
// uniform-grid search against the plain pairwise loop and against CGAL's
// sweep (compute_intersection_points) on the same 2 000 and 20 000 short
// random edges. The counts of crossings found are reported beside the times.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "drawing/konstruktion.h"

#ifdef KALMO_CGAL
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Surface_sweep_2_algorithms.h>
#endif

namespace {

// n edges of up to 2 m on a square whose side grows with sqrt(n), so that
// each edge crosses a few others whatever n.
const std::vector<kzeichnen::Strecke>& kanten(int n) {
  static std::vector<kzeichnen::Strecke> s;
  static int gemacht = 0;
  if (gemacht == n) return s;
  gemacht = n;
  s.clear();
  std::mt19937_64 g(11);
  const double seite = std::sqrt(double(n)) * 1.5;
  std::uniform_real_distribution<double> ort(0, seite), schritt(-1, 1);
  for (int k = 1; k <= n; ++k) {
    const double x = ort(g), y = ort(g);
    s.push_back({k, x, y, x + schritt(g), y + schritt(g)});
  }
  return s;
}

void Gitter(benchmark::State& st) {
  const auto& s = kanten(int(st.range(0)));
  std::size_t n = 0;
  for (auto _ : st) {
    auto k = kzeichnen::kreuzungen(s);
    n = k.size();
    benchmark::DoNotOptimize(k.data());
  }
  st.counters["kreuzungen"] = double(n);
}
BENCHMARK(Gitter)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void Paarweise(benchmark::State& st) {
  const auto& s = kanten(int(st.range(0)));
  std::size_t n = 0;
  for (auto _ : st) {
    auto k = kzeichnen::kreuzungen_paarweise(s);
    n = k.size();
    benchmark::DoNotOptimize(k.data());
  }
  st.counters["kreuzungen"] = double(n);
}
BENCHMARK(Paarweise)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

#ifdef KALMO_CGAL
void Cgal(benchmark::State& st) {
  using K = CGAL::Exact_predicates_exact_constructions_kernel;
  const auto& s = kanten(int(st.range(0)));
  std::vector<K::Segment_2> seg;
  for (const auto& k : s) seg.emplace_back(K::Point_2(k.x1, k.y1), K::Point_2(k.x2, k.y2));
  std::size_t n = 0;
  for (auto _ : st) {
    std::vector<K::Point_2> p;
    CGAL::compute_intersection_points(seg.begin(), seg.end(), std::back_inserter(p));
    n = p.size();
    benchmark::DoNotOptimize(p.data());
  }
  st.counters["kreuzungen"] = double(n);
}
BENCHMARK(Cgal)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
