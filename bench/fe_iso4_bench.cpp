// The isoparametric mesh of a rectangle by a 4-node macro element, side
// length 1 m: 200 × 100 elements against 100 × 100 on an empty plan, typed
// as the command reads it (every element stored through the point store,
// read back and drawn). The time should grow with the element count: the
// larger grid within 2.2 times the smaller.
//
//   bench_fe_iso4_bench              google-benchmark runs
//   bench_fe_iso4_bench --paired N   N rounds small / large in turn, medians
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/bench_main.h"
#include "bench/bildschirm_umgebung.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "core/system/fe_modell.h"
#include "dialogue/kommandozeile.h"
#include "drawing/anmeldung.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "fe/netz/iso4.h"
#include "graphics/segmente.h"
#include "plans/projekt.h"

namespace {

using I8 = std::int64_t;

void einrichten() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  benchbild::einrichten(benchutil::scratch_folder("bench_fe_iso4"), 220, 176);
  kzeichnen::anmelden();
  kfe::netzelemente_anmelden();
  benchbild::massstab_100();
  kdb::plan_name_setzen("EG");
  PROJEKTPFADE.projektdatei = "P:\\BAU.P64";
  kfe::fe_globals_startwerte();
}

// One mesh of nx × ny elements on an empty plan; the element count.
I8 lauf(int nx, int ny) {
  benchbild::plan_leeren();
  FE_MODELL.FE_MODELLART = 0;
  FE_GLOBALS.FE_SEITENLAENGE = 1.0;
  kfe::ISO4_KNOTENWAHL = 1;
  KOMMANDOZEILE.setzen("1 0 0 " + std::to_string(nx) + " 0 " + std::to_string(nx) + " " + std::to_string(ny) +
                       " 0 " + std::to_string(ny) + " ]");
  if (peiso4() != 0) std::fprintf(stderr, "peiso4\n");
  I8 n = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) n += E_FELD.typ(r) == 310 ? 1 : 0;
  return n;
}

void BM_Iso4(benchmark::State& st) {
  einrichten();
  I8 n = 0;
  for (auto _ : st) n = lauf(int(st.range(0)), 100);
  st.counters["elemente"] = double(n);
}
BENCHMARK(BM_Iso4)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

using benchutil::median;
using benchutil::ms;

void gepaart(int runden) {
  einrichten();
  std::vector<double> tk, tg, q;
  I8 nk = 0, ng = 0;
  for (int r = 0; r < runden; ++r) {
    auto a = std::chrono::steady_clock::now();
    nk = lauf(100, 100);
    auto b = std::chrono::steady_clock::now();
    ng = lauf(200, 100);
    auto c = std::chrono::steady_clock::now();
    tk.push_back(ms(a, b));
    tg.push_back(ms(b, c));
    q.push_back(ms(b, c) / ms(a, b));
  }
  std::printf("Iso4 100 x 100: %.1f ms (%lld Elemente), 200 x 100: %.1f ms (%lld Elemente), "
              "Verhaeltnis %.2f (Median der Runden), Median aus %d Runden\n",
              median(tk), static_cast<long long>(nk), median(tg), static_cast<long long>(ng), median(q), runden);
}

}  // namespace

int main(int argc, char** argv) { return benchutil::main_mit_runden(argc, argv, gepaart); }
