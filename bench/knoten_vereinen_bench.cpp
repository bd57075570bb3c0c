// The close pairs of the automatic node merging (catch distance 0.02, the
// square of side 0.02 about each point) on 10k, 50k and 100k points, 5 % of
// them placed within the catch distance of another: the grid search, and the
// scan over all pairs on 10k. bench/knoten_vereinen_scipy.py runs the same
// points through python3-scipy's cKDTree.query_pairs (Chebyshev metric).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "frame/knoten_vereinen.h"

namespace {

constexpr double kFangweite = 0.02;

// The points: 95 % uniform on a square of about one point per m², then 5 %
// each beside an earlier point, less than 0.8 h away in x and y. The same
// generator as the scipy script's.
struct Punkte {
  std::vector<double> x, y;
};
Punkte punkte(std::int64_t n) {
  std::uint64_t s = 12345;
  auto zufall = [&s] {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return double(s >> 11) * 0x1p-53;
  };
  Punkte p;
  const std::int64_t nah = n / 20, basis = n - nah;
  const double seite = std::sqrt(double(n)), h = 0.5 * kFangweite;
  for (std::int64_t i = 0; i < basis; ++i) p.x.push_back(seite * zufall()), p.y.push_back(seite * zufall());
  for (std::int64_t i = 0; i < nah; ++i) {
    const auto k = std::size_t(zufall() * double(basis));
    p.x.push_back(p.x[k] + 0.8 * h * (2 * zufall() - 1)), p.y.push_back(p.y[k] + 0.8 * h * (2 * zufall() - 1));
  }
  return p;
}

// One search over the points of the size given; the count of pairs found.
template <auto suche>
void paare_suchen(benchmark::State& st) {
  const Punkte p = punkte(st.range(0));
  std::size_t paare = 0;
  for (auto _ : st) {
    const auto v = suche(p.x, p.y, 0.5 * kFangweite);
    paare = v.size();
    benchmark::DoNotOptimize(v.data());
  }
  st.counters["paare"] = double(paare);
}
void BM_Gitter(benchmark::State& st) { paare_suchen<&krahmen::nahe_paare>(st); }
void BM_AllePaare(benchmark::State& st) { paare_suchen<&krahmen::nahe_paare_alle>(st); }

}  // namespace

BENCHMARK(BM_Gitter)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllePaare)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
