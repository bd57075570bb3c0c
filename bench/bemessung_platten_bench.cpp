// The plate design by the second method on a plate of 30 000 quadrilaterals
// (8 result points each) for N = 2, 4, 8, 16 load cases: the element-result
// file written once per N in the scratch folder, then the whole run
// (report, design-result file) timed. Reported per load case as well, to
// see how the run grows with N.
//
// The first method designs every sum of load case 1 with a subset of the
// others, 2^(N-1) combinations a point: run on a plate of 200
// quadrilaterals (1 600 points) for N = 6, 10, 14 by the old code's kh
// tables, reported per combination as well.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/bemessung_modell.h"
#include "bench/bench_folder.h"
#include "core/base/lebytes.h"
#include "core/base/units.h"
#include "core/system/fe_modell.h"
#include "fe/bemessung/ergebnisdateien.h"
#include "fe/bemessung/laeufe.h"
#include "fe/bemessung/ueberlagerung.h"

namespace {

using I8 = std::int64_t;
constexpr I8 kElemente = 30000, kElementeMethode1 = 200, kPunkte = 8, kWorte = 9;

void modell(I8 n, I8 elemente, I8 norm) {
  benchutil::plattenmodell(benchutil::scratch_folder("bemessung_platten") + "/platte" + std::to_string(n) + "_" +
                               std::to_string(norm),
                           n, elemente, norm);
}

// The element-result file: moments and shear forces varying over the
// points and load cases.
void mom_schreiben(I8 n) {
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.status = kbase::unit_status::replace;
  o.record_length = std::size_t(4 * kWorte);
  kbase::unit_open(kfebem::kEinheitMom, kfebem::dateiname("mom"), o);
  const I8 r = BEMESS_MODELL.nelemt;
  std::vector<unsigned char> block(std::size_t(r * 4 * kWorte));
  for (I8 l = 1; l <= n; ++l) {
    for (I8 i = 0; i < r; ++i) {
      const double s = double((i * 7 + l * 13) % 97) / 97.0;
      const float v[kWorte] = {float(20 * s), float(12 - 10 * s), float(3 * s - 1), 0, 0, 0, 0, float(30 * s),
                               float(10 * s)};
      for (I8 j = 0; j < kWorte; ++j) kbase::put_f32(block.data() + 4 * (i * kWorte + j), v[j]);
    }
    kbase::unit_write_records(kfebem::kEinheitMom, (l - 1) * r + 1, block.data(), block.size());
  }
}

// One design run per iteration on the model of N = state.range(0) load
// cases, reported per load case (second method) or per combination of a
// point (first method, 2^(N-1)) as well.
void laufen(benchmark::State& state, I8 elemente, I8 norm, int (*lauf)(), bool je_kombination) {
  const I8 n = state.range(0);
  modell(n, elemente, norm);
  mom_schreiben(n);
  kfebem::bericht_oeffnen();
  for (auto _ : state) {
    if (lauf() != 0) state.SkipWithError("design failed");
  }
  kbase::unit_close(kfebem::kEinheitMom);
  kfebem::bericht_schliessen();
  state.counters[je_kombination ? "s_je_kombination" : "s_je_lastfall"] =
      benchmark::Counter(je_kombination ? double(I8{1} << (n - 1)) : double(n),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PlattenMethode2(benchmark::State& state) {
  laufen(state, kElemente, 3, Bemess_Platte_Ueberlagerung2, false);
}
BENCHMARK(BM_PlattenMethode2)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Iterations(1)->Unit(benchmark::kSecond);

void BM_PlattenMethode1(benchmark::State& state) {
  laufen(state, kElementeMethode1, 1, Bemess_Platte_Ueberlagerung1, true);
}
BENCHMARK(BM_PlattenMethode1)->Arg(6)->Arg(10)->Arg(14)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
