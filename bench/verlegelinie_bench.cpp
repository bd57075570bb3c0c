// The redraw of a plan of 20 000 laying lines (AELEM 0: every laying line
// read, its geometry computed from its three lines and its bars drawn as
// circles), against python3-ezdxf building the same circles (msp.add_circle)
// in its own process, which reports its build time.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/bildschirm_umgebung.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "drawing/anmeldung.h"
#include "drawing/linien.h"
#include "graphics/gks.h"
#include "graphics/gks_geometrie.h"
#include "graphics/segmente.h"
#include "reinforcement/bars/anmeldung.h"
#include "reinforcement/bars/verlegelinie.h"

namespace {

constexpr int kBasis = 200, kQuer = 101, kStaebe = 5;

std::int64_t linie(double x1, double y1, double x2, double y2) {
  std::int64_t p[3]{}, row = 0;
  double x[8]{}, y[8]{};
  x[1] = x1, y[1] = y1, x[2] = x2, y[2] = y2;
  LIEIN(2, row, p, x, y);
  return row;
}

// Laying line k: on base line k % 200 (y = 0.5 (k % 200)), between the
// cross lines j and j + 1 (x = 2 j), j = (k / 200) % 100; five bars each.
void plan(int n) {
  kdb::felder_leeren();
  ATT_VOREINST_INIT();
  *kdb::planval.current_scale = 1;
  std::vector<std::int64_t> basis(kBasis), quer(kQuer);
  for (int b = 0; b < kBasis; ++b) basis[std::size_t(b)] = linie(-1, 0.5 * b, 205, 0.5 * b);
  for (int q = 0; q < kQuer; ++q) quer[std::size_t(q)] = linie(2.0 * q, -1, 2.0 * q, 101);
  auto& z = VL_ZUSTAND;
  for (int k = 0; k < n; ++k) {
    const int j = (k / kBasis) % (kQuer - 1);
    z.anfangslinie = quer[std::size_t(j)];
    z.grundlinie = basis[std::size_t(k % kBasis)];
    z.endlinie = quer[std::size_t(j + 1)];
    z.anfangsabstand = z.endabstand = 0.05;
    z.grundabstand = 0.03;
    z.anzahl_abstand = -kStaebe;
    z.anzahl = 0;
    std::int64_t row = 0;
    VLEIN(row);
    E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(12.0);
  }
}

void einrichten() {
  static bool offen = false;
  if (offen) return;
  offen = true;
  // The kernel's geometry routines draw the circles into the back buffer.
  kgks::geometrie_eintragen();
  benchbild::einrichten(std::filesystem::temp_directory_path() / "kalmo_verlegelinie_bench", 205, 164);
  kzeichnen::anmelden();
  kbew::verlegung_anmelden();
}

void BM_VerlegelinienNeuZeichnen(benchmark::State& st) {
  einrichten();
  const int n = int(st.range(0));
  GCLRWK(1, 1);
  GCLRWK(3, 1);
  SEGINIT();
  plan(n);
  for (auto _ : st) {
    GCLRWK(1, 1);
    GCLRWK(3, 1);
    SEGINIT();
    AELEM(0);
  }
  std::int64_t staebe = 0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) == kdb::TYP_VERLEGELINIE) staebe += E_FELD.I(r, 11);
  st.counters["laying_lines"] = n;
  st.counters["bars"] = double(staebe);
}
BENCHMARK(BM_VerlegelinienNeuZeichnen)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// python3-ezdxf builds the same bar circles; its own timing comes back.
void BM_Ezdxf(benchmark::State& st) {
  const int n = int(st.range(0));
  const std::string skript =
      "import sys, time, ezdxf\n"
      "n = int(sys.argv[1])\n"
      "t = time.perf_counter()\n"
      "doc = ezdxf.new()\n"
      "msp = doc.modelspace()\n"
      "for k in range(n):\n"
      "    j = (k // 200) % 100\n"
      "    y = 0.5 * (k % 200) + 0.03\n"
      "    x0 = 2.0 * j + 0.05\n"
      "    s = (2.0 - 0.1) / 4\n"
      "    for i in range(5):\n"
      "        msp.add_circle((x0 + i * s, y), 0.006)\n"
      "print(time.perf_counter() - t)\n";
  const auto ordner = std::filesystem::temp_directory_path() / "kalmo_verlegelinie_bench";
  for (auto _ : st) {
    const auto aus = benchutil::python_output(skript, {std::to_string(n)}, ordner);
    if (!aus) {
      st.SkipWithError("python3 not started");
      break;
    }
    double s = NAN;
    std::istringstream(*aus) >> s;
    if (!(s >= 0)) {
      st.SkipWithError("python3-ezdxf missing");
      break;
    }
    st.SetIterationTime(s);
  }
  st.counters["laying_lines"] = n;
}
BENCHMARK(BM_Ezdxf)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
