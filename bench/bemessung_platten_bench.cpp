// The plate design by the second method on a plate of 30 000 quadrilaterals
// (8 result points each) for N = 2, 4, 8, 16 load cases: the element-result
// file written once per N in the scratch folder, then the whole run
// (report, design-result file) timed. Reported per load case as well, to
// see how the run grows with N.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "core/base/lebytes.h"
#include "core/base/units.h"
#include "core/system/fe_modell.h"
#include "fe/bemessung/ergebnisdateien.h"
#include "fe/bemessung/laeufe.h"
#include "fe/bemessung/ueberlagerung.h"

namespace {

using I8 = std::int64_t;
constexpr I8 kElemente = 30000, kPunkte = 8, kWorte = 9;

// The model: one plate group, h 0.20, directions 0 and 90, C25/30, BSt 500;
// load case 1 permanent, the others category 2, each leading.
void modell(I8 n) {
  auto& m = BEMESS_MODELL;
  auto& e = BEMESS_ELEMENTE;
  m = BEMESS_MODELL_t{};
  m.basis = benchutil::scratch_folder("bemessung_platten") + "/platte" + std::to_string(n);
  m.nlf = n;
  m.numeg = 1;
  m.nelemt = kElemente * kPunkte;
  m.mom_recl = 4 * kWorte;
  m.gruppen_typ = {0, kfebem::kTypPlatte};
  m.gruppen_material = {0, 1};
  m.gpoint = {0, 1, kElemente + 1};
  m.numegr = {0, 1, m.nelemt + 1};
  e.ipoint.assign(std::size_t(kElemente + 2), 0);
  for (I8 k = 1; k <= kElemente + 1; ++k) e.ipoint[std::size_t(k)] = 1 + 4 * (k - 1);
  std::array<double, 22> w{};
  w[1] = 0.20;
  w[8] = 90.0;
  w[9] = w[10] = w[11] = w[12] = 0.035;
  w[13] = 4;
  w[14] = 1;
  e.flaechen = {{}, std::vector<std::array<double, 22>>(std::size_t(kElemente + 1), w)};
  kfebem::LF_ANLEGEN(n);
  for (I8 k = 1; k <= n; ++k) {
    LF_MERKMALE.LF_EINWIRKUNG[std::size_t(k)] = k == 1 ? 1 : 2;
    LF_MERKMALE.LF_LEITNUMMER[std::size_t(k)] = k == 1 ? 0 : k - 1;
    LF_MERKMALE.LF_GRUPPE[std::size_t(k)] = 0;
  }
  LF_SETZE_NGRUPPEN(0);
  LF_LEITNUMMERN_PLUS1();
  FE_MODELL.FE_NORM = 3;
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
    for (I8 i = 0; i < r; ++i)
      kbase::unit_write_records(kfebem::kEinheitMom, (l - 1) * r + i + 1, block.data() + 4 * i * kWorte,
                                std::size_t(4 * kWorte));
  }
}

void BM_PlattenMethode2(benchmark::State& state) {
  const I8 n = state.range(0);
  modell(n);
  mom_schreiben(n);
  kfebem::bericht_oeffnen();
  for (auto _ : state) {
    if (Bemess_Platte_Ueberlagerung2() != 0) state.SkipWithError("design failed");
  }
  kbase::unit_close(kfebem::kEinheitMom);
  kfebem::bericht_schliessen();
  state.counters["s_je_lastfall"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlattenMethode2)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
