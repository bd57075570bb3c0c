// The FE node numbering (FEKNOTEN, with the check of every element) and the
// FE nodes on the 600 boundary sides of a 150 x 150 mesh of 1 m
// quadrilaterals (22 801 nodes), through the node index and through the
// scan. bench/fe_knoten_shapely.py asks python3-shapely's STRtree the same
// 600 questions on the same nodes.
//
//   bench_fe_knoten_bench              google-benchmark runs
//   bench_fe_knoten_bench --paired N   N rounds index / scan in turn, medians
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/bench_main.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "drawing/anmeldung.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/knoten.h"
#include "fe/modell/knotenindex.h"
#include "fe/modell/netzelement.h"

namespace {

using I8 = std::int64_t;
constexpr int kSeiten = 150;

struct Seite {
  double x1, y1, x2, y2;
};

std::vector<Seite> rand_seiten() {
  std::vector<Seite> s;
  for (int i = 0; i < kSeiten; ++i) {
    const double a = i, b = i + 1, k = kSeiten;
    s.push_back({a, 0, b, 0});
    s.push_back({k, a, k, b});
    s.push_back({b, k, a, k});
    s.push_back({0, b, 0, a});
  }
  return s;
}

void netz() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  kzeichnen::anmelden();
  E_FELD.clear();
  P_FELD.clear();
  kdb::punktfeld_geaendert();
  *kdb::planval.current_scale = 1;
  PLAN_MASSSTAEBE.folie = 1;
  kfe::fe_globals_startwerte();
  for (int i = 0; i < kSeiten; ++i)
    for (int j = 0; j < kSeiten; ++j) {
      auto& a = FED_AKTUELL;
      a = {};
      FED_VORBELEGEN();
      a.form = 2;
      const double x = i, y = j;
      a.x = {0, x, x + 1, x + 1, x, 0};
      a.y = {0, y, y, y + 1, y + 1, 0};
      I8 n = 0;
      if (FEDEIN(n) != 0) std::fprintf(stderr, "FEDEIN\n");
    }
}

struct Ergebnis {
  I8 knoten = 0, treffer = 0;
};

// FEKNOTEN, then the nodes of every boundary side.
Ergebnis lauf(bool mit_index, std::vector<I8>& tabelle, std::vector<I8>& liste) {
  Ergebnis e;
  I8 el = 0, ba = 0;
  if (FEKNOTEN(tabelle.data(), e.knoten, el, ba) != 0) std::fprintf(stderr, "FEKNOTEN\n");
  const double* px = &P_FELD.r[0] - 1;
  const double* py = &P_FELD.r[std::size_t(kdb::kPointRows)] - 1;
  const double t = 10.0 * FE_GLOBALS.FE_GENAUIGKEIT;
  static const std::vector<Seite> seiten = rand_seiten();
  if (mit_index) {
    const kfe::KnotenIndex idx(px, py, tabelle.data(), std::min<I8>(P_FELD.anzahl, kfe::kKnotentabelle));
    for (const Seite& s : seiten) {
      I8 n = 0;
      MEHRFACHPUNKT(idx, s.x1, s.x2, s.y1, s.y2, liste.data(), n, t);
      e.treffer += n;
    }
  } else {
    for (const Seite& s : seiten) {
      I8 n = 0;
      MEHRFACHPUNKT(px, py, s.x1, s.x2, s.y1, s.y2, tabelle.data(), liste.data(), n, t);
      e.treffer += n;
    }
  }
  return e;
}

void laufen(benchmark::State& st, bool mit_index) {
  netz();
  std::vector<I8> tabelle(std::size_t(kfe::kKnotentabelle + 1)), liste(std::size_t(kfe::kKnotentabelle + 1));
  Ergebnis e;
  for (auto _ : st) e = lauf(mit_index, tabelle, liste);
  st.counters["knoten"] = double(e.knoten);
  st.counters["treffer"] = double(e.treffer);
}

void BM_FeknotenRandIndex(benchmark::State& st) { laufen(st, true); }
void BM_FeknotenRandScan(benchmark::State& st) { laufen(st, false); }
BENCHMARK(BM_FeknotenRandIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FeknotenRandScan)->Unit(benchmark::kMillisecond);

using benchutil::median;
using benchutil::ms;

void gepaart(int runden) {
  netz();
  std::vector<I8> tabelle(std::size_t(kfe::kKnotentabelle + 1)), liste(std::size_t(kfe::kKnotentabelle + 1));
  std::vector<double> ti, ts;
  Ergebnis ei, es;
  for (int r = 0; r < runden; ++r) {
    auto a = std::chrono::steady_clock::now();
    ei = lauf(true, tabelle, liste);
    auto b = std::chrono::steady_clock::now();
    es = lauf(false, tabelle, liste);
    auto c = std::chrono::steady_clock::now();
    ti.push_back(ms(a, b));
    ts.push_back(ms(b, c));
  }
  std::printf("FEKNOTEN + 600 Randseiten, %lld Knoten: Index %.2f ms (%lld Treffer), Scan %.2f ms (%lld Treffer), "
              "Median aus %d Runden\n",
              static_cast<long long>(ei.knoten), median(ti), static_cast<long long>(ei.treffer), median(ts),
              static_cast<long long>(es.treffer), runden);
}

}  // namespace

int main(int argc, char** argv) { return benchutil::main_mit_runden(argc, argv, gepaart); }
