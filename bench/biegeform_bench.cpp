// The bending-shape recognition over a million bar polylines: the shapes of
// every point count, hooks at none, one or both ends, each bar turned, moved
// and drawn from either end at random (fixed seed), with some not
// recognised among them. One iteration classifies all of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "detailing/biegeform_erkennung.h"

namespace {

struct Stab {
  std::vector<double> x, y;
  std::int64_t m, o;
};

std::vector<Stab> vorlagen() {
  using P = std::vector<std::pair<double, double>>;
  const struct {
    P p;
    std::int64_t m, o;
  } v[] = {
      {{{1, 2}, {4, 6}}, 0, 0},
      {{{0, 0}, {0, 2}, {3, 2}}, 0, 0},
      {{{0, 0}, {5, 0}, {8, -4}}, 0, 0},
      {{{10, 1}, {10, 0}, {0, 0}}, 1, 1},
      {{{0, 5}, {0, 0}, {4, 0}, {4, 3}}, 0, 0},
      {{{0, 0}, {5, 0}, {7, 2}, {12, 2}}, 0, 0},
      {{{0, 1}, {0, 0}, {10, 0}, {10, 1}}, 2, 2},
      {{{0, 0}, {5, 0}, {9, 3}, {8.4, 3.8}}, 1, 2},
      {{{3, 5}, {0, 5}, {0, 0}, {8, 0}, {8, 4}}, 0, 0},
      {{{0, 0}, {2, 3}, {6, 3}, {8, 0}, {12, 0}}, 0, 0},
      {{{0, 3}, {0, 0}, {4, 0}, {4, 6}, {3, 6}}, 1, 2},
      {{{0, 1}, {0, 0}, {10, 0}, {10, 6}, {9, 6}}, 2, 2},
      {{{3, 0}, {0, 0}, {0, 2}, {4, 2}, {4, 0}, {1, 0}}, 0, 0},
      {{{0, 0}, {2, 0}, {2, 1}, {5, 1}, {5, 0}, {7, 0}}, 0, 0},
      {{{0, 1}, {0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 0.9}}, 1, 2},
      {{{0.1, 0.3}, {0, 0.3}, {0, 0}, {2, 0}, {2, 0.3}, {1.9, 0.3}}, 2, 2},
      {{{0, 1}, {0, 0}, {3, 0}, {3, 2}, {0, 2}, {0, 0}, {1, 0}}, 0, 0},
      {{{0, 0}, {2, 0}, {2, 1}, {5, 1}, {5, 0}, {7, 0}, {7, 0.1}}, 1, 2},
      {{{0, 0.1}, {0, 0}, {2, 0}, {2, 1}, {5, 1}, {5, 0}, {5.1, 0}}, 2, 2},
      {{{1, 0.1}, {1, 0}, {0, 0}, {0, 2}, {4, 2}, {4, 0}, {2.5, 0}, {2.5, 0.1}}, 2, 2},
      {{{0, 0}, {5, 0}, {5, 2}, {1, 3}}, 0, 0},  // not recognised
      {{{0, 0}, {4, 0}, {4, 2}, {10, 2}, {10, 5}}, 0, 0},  // not recognised
  };
  std::vector<Stab> s;
  for (const auto& f : v) {
    Stab b{{}, {}, f.m, f.o};
    for (const auto& [x, y] : f.p) {
      b.x.push_back(x);
      b.y.push_back(y);
    }
    s.push_back(b);
  }
  return s;
}

std::vector<Stab> staebe(std::size_t anzahl) {
  const std::vector<Stab> v = vorlagen();
  std::mt19937_64 zufall(20261214);
  std::uniform_real_distribution<double> winkel(0.0, 6.283185307179586), weg(-50.0, 50.0);
  std::vector<Stab> s;
  s.reserve(anzahl);
  for (std::size_t i = 0; i < anzahl; ++i) {
    Stab b = v[i % v.size()];
    const double w = winkel(zufall), dx = weg(zufall), dy = weg(zufall);
    const double c = std::cos(w), sn = std::sin(w);
    for (std::size_t k = 0; k < b.x.size(); ++k) {
      const double x = b.x[k], y = b.y[k];
      b.x[k] = c * x - sn * y + dx;
      b.y[k] = sn * x + c * y + dy;
    }
    if (zufall() & 1u) {
      std::reverse(b.x.begin(), b.x.end());
      std::reverse(b.y.begin(), b.y.end());
      if (b.m == 1) b.o = 3 - b.o;
    }
    s.push_back(std::move(b));
  }
  return s;
}

void BM_BiegeformErkennen(benchmark::State& state) {
  const std::vector<Stab> s = staebe(static_cast<std::size_t>(state.range(0)));
  double x[8], y[8], d[11];
  for (auto _ : state) {
    std::int64_t erkannt = 0;
    for (const Stab& b : s) {
      std::copy(b.x.begin(), b.x.end(), x);
      std::copy(b.y.begin(), b.y.end(), y);
      const std::int64_t n = static_cast<std::int64_t>(b.x.size());
      std::int64_t form = 0, variante = 0;
      BIEGEFORM_ERKENNEN(n, x, y, b.m, b.o, form, variante, d);
      erkannt += form != 17;
    }
    benchmark::DoNotOptimize(erkannt);
    state.counters["erkannt"] = static_cast<double>(erkannt);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BiegeformErkennen)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
