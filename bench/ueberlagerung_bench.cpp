// The superposition of the FE design. Method 2 over the six plate values of
// 30 000 result points for N = 2, 4, 8, 16 load cases: the time per load
// case should stay flat (the combination is linear in N for a fixed number
// of leading actions). Method 1 with an exclusion group for N = 6, 10, 14:
// one item's enumeration offers 2^(N-1) - 1 combinations, so the time per
// combination should stay flat while the total doubles with every load case.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "fe/bemessung/ergebnisueberlagerung.h"
#include "fe/bemessung/ueberlagerung.h"
#include "fe/bemessung/umhuellende.h"
#include "fe/bemessung/zustand.h"

namespace {

using I8 = std::int64_t;
constexpr I8 kPunkte = 30000;
constexpr I8 kKomponenten = 6;

// Load case 1 permanent, the others of category 2; load cases 2 and 3 lead
// (two leading actions whatever N), the rest accompany.
void lastfaelle(I8 n) {
  kfebem::LF_ANLEGEN(n);
  for (I8 k = 1; k <= n; ++k) {
    LF_MERKMALE.LF_EINWIRKUNG[std::size_t(k)] = k == 1 ? 1 : 2;
    LF_MERKMALE.LF_LEITNUMMER[std::size_t(k)] = k == 2 || k == 3 ? k : 1;
    LF_MERKMALE.LF_GRUPPE[std::size_t(k)] = 0;
  }
  LF_SETZE_NGRUPPEN(0);
}

double wert(I8 p, I8 i, I8 k) { return std::sin(double(p * 7 + i * 3 + k)) * 10.0; }

void Methode2(benchmark::State& state) {
  const I8 n = state.range(0);
  lastfaelle(n);
  UEB_SETZE_GROESSEN(kKomponenten);
  UEB_ALLOKIEREN();
  auto& v = UEB_TABELLEN.UEB_WERTE;
  double summe = 0.0;
  for (auto _ : state) {
    for (I8 p = 1; p <= kPunkte; ++p) {
      for (I8 k = 1; k <= n; ++k)
        for (I8 i = 1; i <= kKomponenten; ++i) v(i, k) = wert(p, i, k);
      UEB_KOMBINIERE();
      summe += UEB_TABELLEN.UEB_ERGEBNIS(1, 1);
    }
  }
  benchmark::DoNotOptimize(summe);
  state.counters["s_pro_Lastfall"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  UEB_FREIGEBEN();
  kfebem::LF_FREIGEBEN();
}
BENCHMARK(Methode2)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

void Methode1(benchmark::State& state) {
  const I8 n = state.range(0);
  auto& g = BEMESS_ZUSTAND.AUSSCHLUSSGRUPPEN;
  g = AUSSCHLUSSGRUPPEN_t{};
  // A group of one member: it excludes nothing, but the enumeration runs.
  g.anzahl = 1;
  g.mitglieder[1] = 1;
  g.liste[1][1] = 2;
  g.markiert[2] = true;
  kfebem::Tabelle v;
  v.anlegen(kKomponenten, n);
  for (I8 k = 1; k <= n; ++k)
    for (I8 i = 1; i <= kKomponenten; ++i) v(i, k) = wert(1, i, k);
  UMHUELLENDEN_TABELLE t;
  for (auto _ : state) {
    LAGUEB(v, t, kKomponenten);
    benchmark::DoNotOptimize(t.w.data());
  }
  const double kombinationen = std::ldexp(1.0, int(n - 1)) - 1.0;
  state.counters["Kombinationen"] = kombinationen;
  state.counters["s_pro_Kombination"] =
      benchmark::Counter(kombinationen, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  g = AUSSCHLUSSGRUPPEN_t{};
}
BENCHMARK(Methode1)->Arg(6)->Arg(10)->Arg(14)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
