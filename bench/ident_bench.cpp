// The search for identical points over 100 000 points with planted
// near-duplicates, against python3-scipy's cKDTree.query_pairs in the
// maximum norm on the same points (its own timing of tree and query).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "drawing/identisch.h"
#include "bench/bench_folder.h"


namespace {

constexpr double kBreite = 0.01;

// n points on a 60 m square, every tenth one planted within 4 mm of an
// earlier one; written to a file for the comparison as well.
const std::filesystem::path& punkte(int n) {
  static const auto datei = std::filesystem::temp_directory_path() / "kalmo_ident_punkte.txt";
  static int gemacht = 0;
  if (gemacht == n) return datei;
  gemacht = n;
  std::mt19937_64 g(7);
  std::uniform_real_distribution<double> ort(0, 60), nah(-0.004, 0.004);
  P_FELD.clear();
  std::ofstream f(datei);
  f.precision(17);
  for (int k = 1; k <= n; ++k) {
    double x = ort(g), y = ort(g);
    if (k > 1 && k % 10 == 0) {
      const auto v = static_cast<std::int64_t>(g() % static_cast<std::uint64_t>(k - 1)) + 1;
      x = P_FELD.X(v) + nah(g);
      y = P_FELD.Y(v) + nah(g);
    }
    P_FELD.I(k, 1) = kdb::PT_PUNKT;
    P_FELD.I(k, 2) = 1;
    P_FELD.I(k, 4) = P_FELD.I(k, 5) = 1;
    P_FELD.X(k) = x;
    P_FELD.Y(k) = y;
    f << x << ' ' << y << '\n';
  }
  P_FELD.anzahl = n;
  kdb::punktfeld_geaendert();
  return datei;
}

void BM_IdentPunkte(benchmark::State& st) {
  const int n = int(st.range(0));
  punkte(n);
  std::int64_t gefunden = 0;
  for (auto _ : st) {
    st.PauseTiming();
    for (int k = 1; k <= n; ++k) P_FELD.I(k, 3) = 0;
    st.ResumeTiming();
    gefunden = kzeichnen::identische_punkte_waehlen(kBreite, 1);
  }
  st.counters["points"] = n;
  st.counters["selected"] = double(gefunden);
}
BENCHMARK(BM_IdentPunkte)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CKDTree(benchmark::State& st) {
  const int n = int(st.range(0));
  const auto datei = punkte(n);
  const std::string skript =
      "import sys, time, numpy\n"
      "from scipy.spatial import cKDTree\n"
      "p = numpy.loadtxt(sys.argv[1])\n"
      "t = time.perf_counter()\n"
      "pairs = cKDTree(p).query_pairs(float(sys.argv[2]) / 2, p=numpy.inf, output_type='ndarray')\n"
      "sel = numpy.unique(pairs.max(axis=1)).size\n"
      "print(time.perf_counter() - t, sel)\n";
  const auto ordner = std::filesystem::temp_directory_path() / "kalmo_ident_bench";
  double gewaehlt = 0;
  for (auto _ : st) {
    const auto aus = benchutil::python_output(skript, {datei, std::to_string(kBreite)}, ordner);
    if (!aus) {
      st.SkipWithError("python3 not started");
      break;
    }
    double s = NAN;
    std::istringstream(*aus) >> s >> gewaehlt;
    if (!(s >= 0)) {
      st.SkipWithError("python3-scipy missing");
      break;
    }
    st.SetIterationTime(s);
  }
  st.counters["points"] = n;
  st.counters["selected"] = gewaehlt;
}
BENCHMARK(BM_CKDTree)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
