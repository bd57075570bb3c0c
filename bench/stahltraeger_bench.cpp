// Hatched IPE 300 sections with rounded corners drawn at routine level (the
// outline placed, 12 edges, 4 arcs, a mark, the boundary search and the
// hatch), 1000 and 2000 of them side by side in rows, against python3-ezdxf
// building the same lines, arcs and hatches (the hatch over the boundary the
// search finds: arcs as 7 chords a quarter) in its own process, which
// reports its build time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "bench/bench_folder.h"
#include "bench/bildschirm_umgebung.h"
#include "construction/profiltabellen.h"
#include "construction/stahltraeger.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "drawing/anmeldung.h"
#include "graphics/bildschirm.h"
#include "graphics/gks.h"
#include "graphics/segmente.h"
#include "platform/zeichnen.h"

namespace {

constexpr int kSpalten = 50;
constexpr double kAbstand = 0.4;

void einrichten() {
  static bool offen = false;
  if (offen) return;
  offen = true;
  const auto ordner = std::filesystem::temp_directory_path() / "kalmo_stahltraeger_bench";
  benchbild::einrichten(ordner, 20, 16);
  kzeichnen::anmelden();
  PLAN_MASSSTAEBE.folie = 1;
  // IPE 300: h, b, tw, tf, r, d.
  const double werte[] = {300, 150, 7.1, 10.7, 15, 248.6};
  for (int k = 0; k < 6; ++k) PROFIL_ZUSTAND.PROFIL_WERTE[k + 1] = werte[k];
}

void BM_IpeSchnitte(benchmark::State& st) {
  einrichten();
  const int n = int(st.range(0));
  auto& Z = STAHLTRAEGER_ZUSTAND;
  const TRAEGER_WERTE w = traeger_werte(2);
  for (auto _ : st) {
    st.PauseTiming();
    GCLRWK(1, 1);
    GCLRWK(3, 1);
    SEGINIT();
    kdb::felder_leeren();
    st.ResumeTiming();
    Z.STT_DARSTELLUNG = 2;
    Z.STT_SCHRAFFUR = 2;
    for (int i = 0; i < n; ++i) {
      TRAEGER_UMRISS_I2(w, 1, 0.0);
      const double x = kAbstand * (i % kSpalten), y = kAbstand * (i / kSpalten);
      for (int k = 0; k < 18; ++k) {
        Z.STT_X[k] += x;
        Z.STT_Y[k] += y;
      }
      if (TRAEGER_SCHNITT_I2(Z.STT_X, Z.STT_Y, w.r1) != 0) {
        st.SkipWithError("TRAEGER_SCHNITT_I2");
        return;
      }
    }
  }
  st.counters["sections"] = n;
  st.counters["rows"] = double(E_FELD.anzahl);
}
BENCHMARK(BM_IpeSchnitte)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

// python3-ezdxf: the same 12 lines, 4 arcs, point and hatch per section.
void BM_Ezdxf(benchmark::State& st) {
  const int n = int(st.range(0));
  const std::string skript =
      "import sys, time, math, ezdxf\n"
      "n = int(sys.argv[1])\n"
      "b, h, tw, tf, r = 0.15, 0.3, 0.0071, 0.0107, 0.015\n"
      "d = h - 2 * tf - 2 * r\n"
      "P = [(-b/2, -h/2), (b/2, -h/2), (b/2, -h/2 + tf), (tw/2 + r, -h/2 + tf), (tw/2, -d/2), (tw/2, d/2),\n"
      "     (tw/2 + r, d/2 + r), (b/2, d/2 + r), (b/2, h/2)]\n"
      "P += [(-x, y) for (x, y) in reversed(P[1:])]\n"
      "gerade = [(0,1),(1,2),(2,3),(4,5),(6,7),(7,8),(8,9),(9,10),(10,11),(12,13),(14,15),(15,16)]\n"
      "# arc centres and angles (degrees) of the four fillets\n"
      "boegen = [((tw/2 + r, -d/2), 180, 270), ((tw/2 + r, d/2), 90, 180), ((-tw/2 - r, d/2), 0, 90),\n"
      "          ((-tw/2 - r, -d/2), 270, 360)]\n"
      "def bogen(c, a0, a1):\n"
      "    # a fillet as 7 chords, without its start point\n"
      "    return [(c[0] + r * math.cos(math.radians(a0 + (a1 - a0) * k / 7)),\n"
      "             c[1] + r * math.sin(math.radians(a0 + (a1 - a0) * k / 7))) for k in range(1, 8)]\n"
      "c = [z[0] for z in boegen]\n"
      "R = (P[0:4] + bogen(c[0], 270, 180) + [P[5]] + bogen(c[1], 180, 90) + P[7:12] + bogen(c[2], 90, 0)\n"
      "     + [P[13]] + bogen(c[3], 360, 270) + [P[15]])\n"
      "t = time.perf_counter()\n"
      "doc = ezdxf.new('R2004')\n"
      "msp = doc.modelspace()\n"
      "for i in range(n):\n"
      "    x0, y0 = 0.4 * (i % 50), 0.4 * (i // 50)\n"
      "    msp.add_point((x0, y0))\n"
      "    for a, e in gerade:\n"
      "        msp.add_line((x0 + P[a][0], y0 + P[a][1]), (x0 + P[e][0], y0 + P[e][1]))\n"
      "    for c, a0, a1 in boegen:\n"
      "        msp.add_arc((x0 + c[0], y0 + c[1]), r, a0, a1)\n"
      "    hatch = msp.add_hatch()\n"
      "    hatch.paths.add_polyline_path([(x0 + x, y0 + y) for (x, y) in R], is_closed=True)\n"
      "print(time.perf_counter() - t)\n";
  const auto ordner = std::filesystem::temp_directory_path() / "kalmo_stahltraeger_bench";
  std::filesystem::create_directories(ordner);
  for (auto _ : st) {
    double s = NAN;
    if (const auto warum = benchutil::python_sekunden(skript, {std::to_string(n)}, ordner, s); !warum.empty()) {
      st.SkipWithError(warum.c_str());
      break;
    }
    st.SetIterationTime(s);
  }
  st.counters["sections"] = n;
}
BENCHMARK(BM_Ezdxf)->Arg(1000)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
