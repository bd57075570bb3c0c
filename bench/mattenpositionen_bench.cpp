// The bookkeeping of the mesh-list positions over a whole plan (the recount
// of every position after a moved line): n free single meshes, ten to a
// position, kept up with the index of the mesh rows by position (one pass
// over the field) against a pass over the field per position, n up to
// 100 000 meshes (300 000 element rows).
#include <benchmark/benchmark.h>

#include <bit>
#include <filesystem>

#include "bench/stab_umgebung.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "detailing/sl_positionen.h"
#include "reinforcement/meshes/matte.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste.h"

namespace {

void einrichten() {
  static bool offen = false;
  if (offen) return;
  offen = true;
  benchstab::einrichten(std::filesystem::temp_directory_path() / "kalmo_mattenpositionen_bench", 500, 400);
  kmatten::matten_anmelden();
  kmatten::mattenliste_anmelden();
}

// n meshes 2.30 x 6.00 on a grid, position k / 10 + 1.
void plan(std::int64_t n) {
  kdb::felder_leeren();
  auto& z = MT_ZUSTAND;
  z.modus = 1;
  z.winkel = 0.0;
  for (std::int64_t k = 0; k < n; ++k) {
    z.x1 = 2.5 * double(k % 400), z.y1 = 6.5 * double(k / 400);
    z.x3 = z.x1 + 2.3, z.y3 = z.y1 + 6.0;
    std::int64_t row = 0;
    MTEIN(row);
    E_FELD.I(row, 7) = k / 10 + 1;
  }
}

// Every position kept up as the program's recount does it (with the index).
void BM_MitIndex(benchmark::State& st) {
  einrichten();
  plan(st.range(0));
  for (auto _ : st) SL_ANZAHLEN_AKTUALISIEREN(0);
  st.SetComplexityN(st.range(0));
}
BENCHMARK(BM_MitIndex)
    ->RangeMultiplier(2)
    ->Range(12500, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same positions, a pass over the field for each.
void BM_OhneIndex(benchmark::State& st) {
  einrichten();
  plan(st.range(0));
  const std::int64_t positionen = st.range(0) / 10;
  for (auto _ : st)
    for (std::int64_t p = 1; p <= positionen; ++p) ML_POS_PFLEGE(0, p, 0);
  st.SetComplexityN(st.range(0));
}
BENCHMARK(BM_OhneIndex)
    ->RangeMultiplier(2)
    ->Range(12500, 50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);

}  // namespace

BENCHMARK_MAIN();
