// A plan of 100 000 elements (edges, circles and texts, a third each) and of
// twice as many written as an R2004 DXF file by the output command's writer
// (every section, the entity pass through the element classes, the
// temporary file renamed over the target), against python3-ezdxf creating
// the same entities and saving them (its saveas alone and creation plus
// saveas, timed in its own process). And the A1 plans of 42 000 and 84 000
// DXF lines, arcs and texts at 1:100 (70 000 and 140 000 element rows, far
// beyond the sheet and on it; bench/a1_plaene.h), written out alone and in
// turns: the time per doubling of the plan.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "drawing/anmeldung.h"
#include "dxf/ausgabe.h"
#include "dxf/gruppen.h"
#include "graphics/anmeldung.h"
#include "graphics/bildschirm.h"
#include "graphics/gks.h"
#include "graphics/segmente.h"
#include "platform/zeichnen.h"
#include "bench/a1_plaene.h"
#include "bench/dxf_umgebung.h"
#include "bench/bench_folder.h"
#include "bench/bench_main.h"


namespace {

const auto kOrdner = std::filesystem::temp_directory_path() / "kalmo_dxf_bench";

// Element k of the plan: edges, circles and texts on a grid of 1 m cells.
void ort(int k, double& x, double& y) {
  x = double(k % 300);
  y = double(k / 300);
}

// The plan in the fields ("" none yet).
std::string geladen;

void einrichten(int n) {
  if (geladen == "E" + std::to_string(n)) return;
  if (geladen.empty()) kdxfbench::umgebung(kOrdner, 300.0, 400.0, KALMO_INSTALLATION "/");
  geladen = "E" + std::to_string(n);
  kdb::felder_leeren();
  GKSGIN();
  for (int k = 0; k < n; ++k) {
    double x[4]{}, y[4]{};
    ort(k, x[0], y[0]);
    std::int64_t el = 0, p[3] = {0, 0, 0};
    switch (k % 3) {
      case 0:
        x[1] = x[0] + 0.8;
        y[1] = y[0] + 0.3;
        KANTE(el, p, x, y);
        break;
      case 1:
        x[3] = 0.4;
        KREIS(el, p, x, y, 3);
        break;
      default: {
        std::int64_t pkt = 0, ref = 0;
        double w = 0;
        TEXTE(el, pkt, x[0], y[0], w, ref, "Pos. " + std::to_string(k));
      }
    }
  }
}

// The output file on the disk (the scratch folder), or in memory
// (/dev/shm, where the writer's fsync costs nothing): the writer's own work
// apart from the disk's.
std::string ausgabedatei(bool im_speicher = false) {
  return im_speicher ? "/dev/shm/kalmo_dxf_bench_" + std::to_string(::getpid()) + ".DXF"
                     : (kOrdner / "PLAN.DXF").string();
}

bool schreiben(bool im_speicher = false) {
  DXF_AUSGABE_VERSION = 1018;
  return kdxf::datei_schreiben(ausgabedatei(im_speicher)) == 0;
}

void BM_DxfAusgabe(benchmark::State& st) {
  const int n = int(st.range(0));
  einrichten(n);
  for (auto _ : st)
    if (!schreiben()) st.SkipWithError("not written");
  st.counters["elements"] = n;
  st.counters["MB"] = double(std::filesystem::file_size(ausgabedatei())) / 1e6;
}
BENCHMARK(BM_DxfAusgabe)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The A1 plan of n entities (beyond the sheet or on it) in the fields.
bool a1_plan(int n, bool draussen) {
  const std::string name = "A" + std::to_string(n) + (draussen ? "b" : "s");
  if (geladen == name) return true;
  if (geladen.empty()) kdxfbench::umgebung(kOrdner, 300.0, 400.0, KALMO_INSTALLATION "/");
  geladen = name;
  return a1plan::lesen(kOrdner, n, draussen);
}

void BM_DxfAusgabePlan(benchmark::State& st) {
  const int n = int(st.range(0));
  if (!a1_plan(n, st.range(1) != 0)) {
    st.SkipWithError("plan not read");
    return;
  }
  for (auto _ : st)
    if (!schreiben()) st.SkipWithError("not written");
  st.counters["rows"] = double(E_FELD.anzahl);
  st.counters["MB"] = double(std::filesystem::file_size(ausgabedatei())) / 1e6;
}
BENCHMARK(BM_DxfAusgabePlan)
    ->ArgNames({"entities", "beyond"})
    ->ArgsProduct({{42000, 84000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The plan and twice the plan in turns (each read in before its output, not
// timed): the output's time per doubling, the file on the disk or in memory.
void BM_DxfAusgabePaar(benchmark::State& st) {
  const int n = int(st.range(0));
  const bool draussen = st.range(1) != 0, speicher = st.range(2) != 0;
  auto lauf = [draussen, speicher](int m) {
    return a1_plan(m, draussen) ? benchutil::sekunden([speicher] { return schreiben(speicher); }) : benchutil::Zeit{};
  };
  benchutil::paar(st, [&] { return lauf(n); }, [&] { return lauf(2 * n); });
  std::filesystem::remove(ausgabedatei(true));
}
BENCHMARK(BM_DxfAusgabePaar)
    ->ArgNames({"entities", "beyond", "memory"})
    ->ArgsProduct({{42000}, {1, 0}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

// python3-ezdxf: the same entities; it reports the time of saveas (arg 1)
// or of creating and saving (arg 0).
void BM_Ezdxf(benchmark::State& st) {
  const int n = 100000;
  const std::string skript =
      "import sys, time, ezdxf\n"
      "n, nur = int(sys.argv[1]), sys.argv[2] == '1'\n"
      "t = time.perf_counter()\n"
      "doc = ezdxf.new('R2004')\n"
      "msp = doc.modelspace()\n"
      "for k in range(n):\n"
      "    x, y = float(k % 300), float(k // 300)\n"
      "    if k % 3 == 0: msp.add_line((x, y), (x + 0.8, y + 0.3))\n"
      "    elif k % 3 == 1: msp.add_circle((x, y), 0.4)\n"
      "    else: msp.add_text('Pos. %d' % k, dxfattribs={'height': 0.25, 'insert': (x, y)})\n"
      "if nur: t = time.perf_counter()\n"
      "doc.saveas(sys.argv[3])\n"
      "print(time.perf_counter() - t)\n";
  for (auto _ : st) {
    double s = NAN;
    const std::string fehler = benchutil::python_sekunden(
        skript, {std::to_string(n), std::to_string(st.range(0)), (kOrdner / "EZDXF.DXF").string()}, kOrdner, s);
    if (!fehler.empty()) {
      st.SkipWithError(fehler.c_str());
      break;
    }
    st.SetIterationTime(s);
  }
  st.counters["elements"] = n;
}
BENCHMARK(BM_Ezdxf)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
