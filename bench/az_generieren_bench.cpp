// Generated extracts: 5 000 U shapes (3.0 x 0.5, Ø12, each its own
// position) made at routine level, then their extracts generated in a
// column downwards (the U outline, its leg lengths, the position circle and
// text, drawn), beside python3-ezdxf building the same polylines, leg texts
// and circles with position texts in its own process, which reports its
// build time.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "bench/stab_umgebung.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "detailing/bewehrung_export.h"
#include "detailing/sl_positionen.h"
#include "detailing/stabbefehle.h"
#include "detailing/stahlliste.h"
#include "dialogue/kommandozeile.h"
#include "drawing/anmeldung.h"
#include "drawing/linien.h"
#include "graphics/gks.h"
#include "graphics/segmente.h"
#include "plans/projekt.h"
#include "reinforcement/bars/anmeldung.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/stab_anmeldung.h"
#include "reinforcement/stahlkatalog.h"
#include "shell/verdrahtung.h"

namespace {

constexpr int kFormen = 5000;

using benchstab::linie;

void einrichten() {
  static bool offen = false;
  if (offen) return;
  offen = true;
  benchstab::einrichten(std::filesystem::temp_directory_path() / "kalmo_az_generieren_bench", 600, 3000);
  kstb::stabbefehle_anmelden();
  *kdb::planval.current_scale = 1;
  PLAN_MASSSTAEBE.nenner[1] = 50.0;
}

// Shape k: a U of three lines, no hooks, position k + 1, Ø12.
bool formen_bauen() {
  kdb::felder_leeren();
  for (int k = 0; k < kFormen; ++k) {
    const double x0 = 5.0 * (k % 100) + 100.0, y0 = 4.0 * (k / 100);
    const std::int64_t l[3] = {linie(x0, y0 + 0.5, x0, y0), linie(x0, y0, x0 + 3, y0),
                               linie(x0 + 3, y0, x0 + 3, y0 + 0.5)};
    std::int64_t row = 0;
    if (BFORM(row, 3, l, 1, 1, 0.0, 0.0) != 0) return false;
    E_FELD.I(row, 7) = k + 1;
    E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(12.0);
    E_FELD.I(row, 10) = 1;
  }
  return true;
}

std::int64_t auszuege() {
  std::int64_t n = 0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) n += E_FELD.typ(r) == kdb::TYP_AUSZUG ? 1 : 0;
  return n;
}

void BM_AzGenerieren(benchmark::State& st) {
  einrichten();
  for (auto _ : st) {
    st.PauseTiming();
    GCLRWK(1, 1);
    GCLRWK(3, 1);
    SEGINIT();
    if (!formen_bauen()) {
      st.SkipWithError("BFORM");
      return;
    }
    // All shapes, downwards, turning allowed, list corner (0, 0).
    KOMMANDOZEILE.setzen("1 1 1 0 0");
    st.ResumeTiming();
    if (AZ_GENERIEREN() != 0) {
      st.SkipWithError("AZ_GENERIEREN");
      return;
    }
  }
  st.counters["shapes"] = kFormen;
  st.counters["extracts"] = double(auszuege());
}
BENCHMARK(BM_AzGenerieren)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly();

// python3-ezdxf: per shape the U as a polyline, its three leg lengths as
// texts, the position circle and the position text, in a column downwards.
void BM_Ezdxf(benchmark::State& st) {
  const std::string skript =
      "import sys, time, ezdxf\n"
      "n = int(sys.argv[1])\n"
      "t = time.perf_counter()\n"
      "doc = ezdxf.new('R2004')\n"
      "msp = doc.modelspace()\n"
      "y = 0.0\n"
      "for i in range(n):\n"
      "    y0 = y - 0.5\n"
      "    msp.add_lwpolyline([(0, y0 + 0.5), (0, y0), (3, y0), (3, y0 + 0.5)])\n"
      "    msp.add_text('50', height=0.0625).set_placement((0.05, y0 + 0.25))\n"
      "    msp.add_text('300', height=0.0625).set_placement((1.5, y0 + 0.05))\n"
      "    msp.add_text('50', height=0.0625).set_placement((3.05, y0 + 0.25))\n"
      "    msp.add_circle((3.55, y0 + 0.25), 0.125)\n"
      "    msp.add_text('%d' % (i + 1), height=0.125).set_placement((3.55, y0 + 0.25))\n"
      "    y = y0 - 0.55\n"
      "print(time.perf_counter() - t)\n";
  const auto ordner = std::filesystem::temp_directory_path() / "kalmo_az_generieren_bench";
  std::filesystem::create_directories(ordner);
  for (auto _ : st) {
    double s = NAN;
    if (const auto warum = benchutil::python_sekunden(skript, {std::to_string(kFormen)}, ordner, s);
        !warum.empty()) {
      st.SkipWithError(warum.c_str());
      break;
    }
    st.SetIterationTime(s);
  }
  st.counters["shapes"] = kFormen;
}
BENCHMARK(BM_Ezdxf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
