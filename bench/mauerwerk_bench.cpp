// The three masonry calculations after DIN 1053-100 over grids of 10 000
// input sets each (every result finite), and the basement wall's exact
// method in its worst case: both degrees of fixity reduced down to 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "modules/kellerwand.h"
#include "modules/mauerwerk100.h"
#include "modules/teilflaeche.h"

namespace {

constexpr int kSaetze = 10000;

void endlich(double v, const char* was) {
  if (!std::isfinite(v)) {
    std::fprintf(stderr, "%s nicht endlich\n", was);
    std::abort();
  }
}

// Input set k of a 10 x 10 x 10 x 10 grid.
int stelle(int k, int i) {
  for (int j = 0; j < i; ++j) k /= 10;
  return k % 10;
}

void BM_WandUndPfeiler(benchmark::State& state) {
  for (auto _ : state) {
    for (int k = 0; k < kSaetze; ++k) {
      ST_MAUERWERK_DIN1053_100_VORBELEGEN();
      auto& z = MAUERWERK100_ZUSTAND;
      z.t = 0.115 + 0.04 * stelle(k, 0);
      z.b = z.t + 0.3 * stelle(k, 1);
      z.h_s = 2.0 + 0.2 * stelle(k, 2);
      z.m_ed = 5.0 * stelle(k, 3);
      z.m_ek = 3.0 * stelle(k, 3);
      z.v_ed = z.v_ek = 2.0 * stelle(k, 2);
      z.auflager_o = 1 + stelle(k, 1) % 3;
      z.a_o = z.t * 0.8;
      z.halterung = stelle(k, 0) % 3 == 2 ? 5 : 1;
      ST_MAUERWERK_DIN1053_100_RECHNEN();
      for (int i = 0; i < 3; ++i) {
        endlich(z.nrd[i], "N,Rd");
        endlich(z.vrd[i], "V,Rd");
        endlich(z.eps[i], "eps");
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kSaetze);
}
BENCHMARK(BM_WandUndPfeiler)->Unit(benchmark::kMillisecond);

void BM_Teilflaechenpressung(benchmark::State& state) {
  for (auto _ : state) {
    for (int k = 0; k < kSaetze; ++k) {
      ST_TEILFLAECHENPRESSUNG_VORBELEGEN();
      auto& z = TEILFLAECHEN_ZUSTAND;
      z.a = 0.05 + 0.05 * stelle(k, 0);
      z.a_l = 0.1 * stelle(k, 1);
      z.schwelle = stelle(k, 2) % 4;
      z.u = 0.05 + 0.1 * stelle(k, 3);
      z.h_b = 0.1 + 0.1 * stelle(k, 2);
      z.genauer = stelle(k, 3) % 2;
      ST_TEILFLAECHENPRESSUNG_RECHNEN();
      endlich(z.r_1, "R1");
      endlich(z.sigma_2, "sigma2");
      endlich(z.as_r, "As,r");
    }
  }
  state.SetItemsProcessed(state.iterations() * kSaetze);
}
BENCHMARK(BM_Teilflaechenpressung)->Unit(benchmark::kMillisecond);

void BM_Kellerwand(benchmark::State& state) {
  for (auto _ : state) {
    for (int k = 0; k < kSaetze; ++k) {
      ST_KELLERWAND_VORBELEGEN();
      auto& z = KELLERWAND_ZUSTAND;
      z.verfahren = 1 + stelle(k, 0) % 8;
      z.t = 0.175 + 0.05 * stelle(k, 1);
      z.he = 1.0 + 0.2 * stelle(k, 2);
      z.n_ekq = 10.0 * stelle(k, 3);
      ST_KELLERWAND_RECHNEN();
      endlich(z.ed[3], "e_d");
      endlich(z.n_rd[1][1], "n,Rd");
      endlich(z.v_rd[1][1], "v,Rd");
    }
  }
  state.SetItemsProcessed(state.iterations() * kSaetze);
}
BENCHMARK(BM_Kellerwand)->Unit(benchmark::kMillisecond);

// Method 8 with both degrees automatic and a head load too small for any
// fixity: 100 steps for each case, 201 passes.
void BM_KellerwandEinspanngradBisNull(benchmark::State& state) {
  for (auto _ : state) {
    ST_KELLERWAND_VORBELEGEN();
    auto& z = KELLERWAND_ZUSTAND;
    z.verfahren = 8;
    z.n_ekg = 1.0;
    z.n_ekq = 0.0;
    ST_KELLERWAND_RECHNEN();
    if (z.durchlaeufe > 201) std::abort();
    benchmark::DoNotOptimize(z.grad_max);
  }
}
BENCHMARK(BM_KellerwandEinspanngradBisNull)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
