// Chained edges created through KANTE_POLY (store, shared points, segment)
// and the plan drawn again, against python3-ezdxf building the same lines
// (msp.add_line) in its own process, which reports its build time.
#include <benchmark/benchmark.h>


#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "drawing/anmeldung.h"
#include "graphics/bildschirm.h"
#include "graphics/gks.h"
#include "graphics/segmente.h"
#include "platform/zeichnen.h"
#include "bench/bildschirm_umgebung.h"
#include "bench/bench_folder.h"


namespace {


void einrichten() {
  static bool offen = false;
  if (offen) return;
  offen = true;
  const auto ordner = std::filesystem::temp_directory_path() / "kalmo_zeichnen_bench";
  benchbild::einrichten(ordner, 500, 400);
  kzeichnen::anmelden();
}

// A zigzag of n + 1 points: every edge shares its start with the previous end.
void kette(int n, std::vector<double>& x, std::vector<double>& y) {
  x.resize(std::size_t(n) + 1);
  y.resize(std::size_t(n) + 1);
  for (int k = 0; k <= n; ++k) {
    x[std::size_t(k)] = 0.01 * (k % 40000);
    y[std::size_t(k)] = 0.5 * (k / 40000) + ((k % 2) ? 0.3 : 0.0);
  }
}

void BM_KantenKette(benchmark::State& st) {
  einrichten();
  const int n = int(st.range(0));
  std::vector<double> x, y;
  kette(n, x, y);
  std::vector<std::int64_t> rows(static_cast<std::size_t>(n)), p(static_cast<std::size_t>(n) + 1);
  for (auto _ : st) {
    st.PauseTiming();
    GCLRWK(1, 1);
    GCLRWK(3, 1);
    SEGINIT();
    kdb::felder_leeren();
    st.ResumeTiming();
    const std::int64_t m = n + 1;
    if (KANTE_POLY(m, rows.data(), p.data(), x.data(), y.data()) != 0) st.SkipWithError("KANTE_POLY");
  }
  st.counters["edges"] = n;
  st.counters["points"] = double(P_FELD.anzahl);
}
BENCHMARK(BM_KantenKette)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlanNeuZeichnen(benchmark::State& st) {
  einrichten();
  const int n = int(st.range(0));
  std::vector<double> x, y;
  kette(n, x, y);
  std::vector<std::int64_t> rows(static_cast<std::size_t>(n)), p(static_cast<std::size_t>(n) + 1);
  GCLRWK(1, 1);
  GCLRWK(3, 1);
  SEGINIT();
  kdb::felder_leeren();
  const std::int64_t m = n + 1;
  KANTE_POLY(m, rows.data(), p.data(), x.data(), y.data());
  // As the plan redraw does: workstations cleared, segments reset, every
  // element drawn.
  for (auto _ : st) {
    GCLRWK(1, 1);
    GCLRWK(3, 1);
    SEGINIT();
    AELEM(0);
  }
  st.counters["edges"] = n;
}
BENCHMARK(BM_PlanNeuZeichnen)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// python3-ezdxf builds the same chain; its own timing of the build comes back.
void BM_Ezdxf(benchmark::State& st) {
  const int n = int(st.range(0));
  const std::string skript =
      "import sys, time, ezdxf\n"
      "n = int(sys.argv[1])\n"
      "xs = [0.01 * (k % 40000) for k in range(n + 1)]\n"
      "ys = [0.5 * (k // 40000) + (0.3 if k % 2 else 0.0) for k in range(n + 1)]\n"
      "t = time.perf_counter()\n"
      "doc = ezdxf.new()\n"
      "msp = doc.modelspace()\n"
      "for k in range(n):\n"
      "    msp.add_line((xs[k], ys[k]), (xs[k + 1], ys[k + 1]))\n"
      "print(time.perf_counter() - t)\n";
  const auto ordner = std::filesystem::temp_directory_path() / "kalmo_zeichnen_bench";
  for (auto _ : st) {
    double s = NAN;
    const std::string fehler = benchutil::python_sekunden(skript, {std::to_string(n)}, ordner, s);
    if (!fehler.empty()) {
      st.SkipWithError(fehler.c_str());
      break;
    }
    st.SetIterationTime(s);
  }
  st.counters["edges"] = n;
}
BENCHMARK(BM_Ezdxf)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
