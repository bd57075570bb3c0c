// The plan redraw of bar elements: 20 000 bending shapes (a U of three
// lines each, 200 positions), 200 laying areas (one per position) and
// 10 000 position marks without reference, whose labels ask the laying
// value of their position. With the index that a redraw builds once, and
// with the plain pass per mark; against python3-ezdxf building the same
// primitives in its own process (it reports its build time).
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "bench/bench_folder.h"
#include "bench/bildschirm_umgebung.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/services.h"
#include "drawing/anmeldung.h"
#include "drawing/linien.h"
#include "graphics/gks.h"
#include "graphics/segmente.h"
#include "reinforcement/bars/anmeldung.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/positionszeichen.h"
#include "reinforcement/bars/stab_anmeldung.h"
#include "reinforcement/bars/verlegeflaeche.h"
#include "shell/verdrahtung.h"

namespace {

constexpr int kFormen = 20000, kMarken = 10000, kPositionen = 200;

std::int64_t linie(double x1, double y1, double x2, double y2) {
  std::int64_t p[3]{}, row = 0;
  double x[8]{0, x1, x2, 0}, y[8]{0, y1, y2, 0};
  LIEIN(2, row, p, x, y);
  return row;
}

// Shape k: a U 3.0 x 0.5 at (4 (k % 100), 1.5 (k / 100)); area of position
// p beside the shapes.
void plan_bauen() {
  using namespace kbew;
  kdb::felder_leeren();
  std::vector<std::int64_t> formen;
  for (int k = 0; k < kFormen; ++k) {
    const double x0 = 4.0 * (k % 100), y0 = 1.5 * (k / 100);
    auto& z = BF_ZUSTAND;
    z.linien = 3;
    z.linie[1] = linie(x0, y0 + 0.5, x0, y0);
    z.linie[2] = linie(x0, y0, x0 + 3, y0);
    z.linie[3] = linie(x0 + 3, y0, x0 + 3, y0 + 0.5);
    std::int64_t row = 0;
    BFEIN(row);
    E_FELD.I(row, 7) = 1 + k % kPositionen;
    E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(12.0);
    E_FELD.I(row, 10) = 1;
    formen.push_back(row);
  }
  for (int p = 1; p <= kPositionen; ++p) {
    const double x0 = 420.0, y0 = 2.5 * p;
    auto& v = VF_ZUSTAND;
    v.linie[1] = linie(x0 - 1, y0, x0 + 4, y0);
    v.linie[2] = linie(x0 + 3, y0 - 1, x0 + 3, y0 + 3);
    v.linie[3] = linie(x0 - 1, y0 + 2, x0 + 4, y0 + 2);
    v.linie[4] = linie(x0, y0 - 1, x0, y0 + 3);
    v.anzahl_abstand = 0.15;
    std::int64_t row = 0;
    VFEIN(row);
    E_FELD.I(row, 7) = p;
    E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(12.0);
    E_FELD.I(row, 10) = 1;
  }
  for (int k = 0; k < kMarken; ++k) {
    auto& m = PZ_ZUSTAND;
    m = PzZustand{};
    m.bf = formen[std::size_t(k)], m.t = 0.5, m.schenkel = 2, m.option = 2, m.odx = 0.5, m.ody = 0.6;
    std::int64_t row = 0;
    PZEIN(row);
  }
}

void einrichten() {
  static bool offen = false;
  if (offen) return;
  offen = true;
  const auto ordner = std::filesystem::temp_directory_path() / "kalmo_bewehrung_bench";
  benchbild::einrichten(ordner, 500, 400);
  kzeichnen::anmelden();
  kbew::verlegung_anmelden();
  kshell::bewehrung_verdrahten();
  BEW_INIT();
  plan_bauen();
}

void neu_zeichnen() {
  GCLRWK(1, 1);
  GCLRWK(3, 1);
  SEGINIT();
  AELEM(0);
}

void BM_NeuzeichnenMitIndex(benchmark::State& st) {
  einrichten();
  for (auto _ : st) neu_zeichnen();
  st.counters["rows"] = double(E_FELD.anzahl);
}
BENCHMARK(BM_NeuzeichnenMitIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same redraw with a pass over the field per mark.
void BM_NeuzeichnenOhneIndex(benchmark::State& st) {
  einrichten();
  const auto rahmen = kdb::svc.zeichnen_rahmen;
  kdb::svc.zeichnen_rahmen = nullptr;
  for (auto _ : st) neu_zeichnen();
  kdb::svc.zeichnen_rahmen = rahmen;
}
BENCHMARK(BM_NeuzeichnenOhneIndex)->Unit(benchmark::kMillisecond)->Iterations(1);

// ezdxf: per shape its three legs; per area its 21 bars and its label; per
// mark the connector, the dot, the circle, the number and the label.
void BM_Ezdxf(benchmark::State& st) {
  const std::string skript =
      "import sys, time, ezdxf\n"
      "t = time.perf_counter()\n"
      "doc = ezdxf.new()\n"
      "msp = doc.modelspace()\n"
      "for k in range(20000):\n"
      "    x0, y0 = 4.0 * (k % 100), 1.5 * (k // 100)\n"
      "    msp.add_line((x0, y0 + 0.5), (x0, y0))\n"
      "    msp.add_line((x0, y0), (x0 + 3, y0))\n"
      "    msp.add_line((x0 + 3, y0), (x0 + 3, y0 + 0.5))\n"
      "for p in range(1, 201):\n"
      "    x0, y0 = 420.0, 2.5 * p\n"
      "    for j in range(21):\n"
      "        msp.add_line((x0 + 0.15 * j, y0), (x0 + 0.15 * j, y0 + 2))\n"
      "    msp.add_text('21\\u00f812-15', dxfattribs={'height': 0.1, 'insert': (x0, y0)})\n"
      "for k in range(10000):\n"
      "    x0, y0 = 4.0 * (k % 100) + 1.5, 1.5 * (k // 100)\n"
      "    msp.add_line((x0, y0), (x0 + 0.4, y0 + 0.5))\n"
      "    msp.add_circle((x0, y0), 0.01)\n"
      "    msp.add_circle((x0 + 0.5, y0 + 0.6), 0.1)\n"
      "    msp.add_text(str(1 + k % 200), dxfattribs={'height': 0.1, 'insert': (x0 + 0.5, y0 + 0.6)})\n"
      "    msp.add_text('\\u00f812-15', dxfattribs={'height': 0.1, 'insert': (x0 + 0.4, y0 + 0.5), 'rotation': 51.3})\n"
      "print(time.perf_counter() - t)\n";
  const auto ordner = std::filesystem::temp_directory_path() / "kalmo_bewehrung_bench";
  for (auto _ : st) {
    double s = NAN;
    const std::string fehler = benchutil::python_sekunden(skript, {}, ordner, s);
    if (!fehler.empty()) {
      st.SkipWithError(fehler.c_str());
      break;
    }
    st.SetIterationTime(s);
  }
}
BENCHMARK(BM_Ezdxf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
