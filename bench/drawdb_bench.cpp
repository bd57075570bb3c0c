// Compaction of the drawing database: a plan of n element rows (edges,
// dimensions with a continuation row and a text line, hatches with a point
// list) with 30% of its elements deleted at scattered places; the element,
// point and text fields are compacted with every reference renumbered.
// The time per row should stay flat as n grows (linear compaction).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/drawdb/dataelem.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/references.h"

namespace {

std::int64_t new_row(std::int64_t type) {
  std::int64_t n = 0;
  ELEMPLATZ(n);
  E_FELD.I(n, 1) = type;
  E_FELD.I(n, 2) = 100000;
  E_FELD.I(n, 6) = 1;
  return n;
}

std::int64_t new_point(double x) {
  std::int64_t n = -1;
  double y = 0;
  PKTEIN(n, x, y);
  return n;
}

// Builds a plan of about `rows` element rows; returns the heads.
std::vector<std::int64_t> build_plan(std::int64_t rows) {
  kdb::felder_leeren();
  std::vector<std::int64_t> heads;
  std::int64_t k = 0;
  while (E_FELD.anzahl + 6 < rows) {
    const std::int64_t p = new_point(static_cast<double>(k));
    const std::int64_t q = new_point(static_cast<double>(k) + 0.5);
    switch (k % 4) {
      case 0:
      case 1: {
        const std::int64_t e = new_row(20);
        E_FELD.I(e, 7) = p;
        E_FELD.I(e, 8) = q;
        heads.push_back(e);
        break;
      }
      case 2: {
        const std::int64_t d = new_row(40);
        const std::string t = "dim " + std::to_string(k);
        std::int64_t line = 0;
        if (T_FELD.anzahl < kdb::kTextLines - 1) TEIN(line, t, static_cast<std::int64_t>(t.size()));
        E_FELD.I(d, 7) = p;
        E_FELD.I(d, 8) = q;
        E_FELD.I(d, 11) = line;
        std::int64_t c = d;
        ELEMPLATZ(c);
        E_FELD.I(c, 1) = -40;
        E_FELD.I(d, 4) = c;
        heads.push_back(d);
        break;
      }
      default: {
        std::int64_t list[3] = {p, q, p};
        std::int64_t dat = 0, zero = 0, three = 3, one = 1;
        COBJECT.kennung = 99;
        IDATEIN(dat, zero, zero, three, three, one, list);
        const std::int64_t h = new_row(60);
        E_FELD.I(h, 7) = dat;
        heads.push_back(h);
        break;
      }
    }
    ++k;
  }
  return heads;
}

void delete_scattered(const std::vector<std::int64_t>& heads, double share) {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (std::int64_t h : heads) {
    if (u(rng) >= share) continue;
    const std::int64_t t = E_FELD.typ(h);
    std::int64_t p = 0, q = 0, line = 0, dat = 0;
    if (t == 20 || t == 40) p = E_FELD.I(h, 7), q = E_FELD.I(h, 8);
    if (t == 40) line = E_FELD.I(h, 11);
    if (t == 60) dat = E_FELD.I(h, 7);
    ELEMFREI(h);
    if (dat > 0) ELEMFREI(dat);
    if (p > 0) PKTLOE(p);
    if (q > 0) PKTLOE(q);
    if (line > 0) TLOE(line);
  }
}

void BM_Compaction(benchmark::State& state) {
  const std::int64_t rows = state.range(0);
  std::int64_t before = 0, after = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto heads = build_plan(rows);
    delete_scattered(heads, 0.3);
    before = E_FELD.anzahl;
    state.ResumeTiming();
    TFELD_VERDICHTEN();
    EFELD_VERDICHTEN();
    PFELD_VERDICHTEN();
    after = E_FELD.anzahl;
  }
  state.counters["rows_before"] = static_cast<double>(before);
  state.counters["rows_after"] = static_cast<double>(after);
  state.counters["ns_per_row"] = benchmark::Counter(
      static_cast<double>(before), benchmark::Counter::kIsIterationInvariantRate |
                                       benchmark::Counter::kInvert);
}

// Objects made one at a time, as a command that draws many small objects
// makes them: n edges, each an object of its own numbered by OBJBEG(0)
// (the rows written as the element creators write them).
// Twice the objects should take about twice the time.
void BM_ObjekteEinzeln(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    kdb::felder_leeren();
    state.ResumeTiming();
    for (std::int64_t k = 0; k < n; ++k) {
      std::int64_t objekt = 0;
      OBJBEG(objekt);
      // An edge between two new points, stamped with the current object as
      // the element creators stamp it.
      const std::int64_t e = new_row(20);
      E_FELD.I(e, 7) = new_point(static_cast<double>(k));
      E_FELD.I(e, 8) = new_point(static_cast<double>(k) + 0.5);
      E_FELD.I(e, 12) = GETACTOBJ();
      OBJEND();
    }
  }
  state.counters["rows"] = static_cast<double>(E_FELD.anzahl);
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_ObjekteEinzeln)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compaction)->Arg(100000)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
