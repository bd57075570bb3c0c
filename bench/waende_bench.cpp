// A centred orthogonal polygon wall (thickness 0.3) along a square wave of
// 2000 and 4000 segments of 1 m, drawn by the wall command at routine level
// (its points answered by the locator wait), against python3-shapely
// buffering the same centre line with flat caps and mitre joins in its own
// process, which reports its time and area. The faces, closed at both ends,
// must enclose shapely's area to 1e-9 m2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/bildschirm_umgebung.h"
#include "construction/waende.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "dialogue/bild_haken.h"
#include "dialogue/kommandozeile.h"
#include "drawing/anmeldung.h"
#include "graphics/gks.h"
#include "graphics/segmente.h"
#include "plans/projekt.h"

namespace {

// The square wave: (0,0) (1,0) (1,1) (2,1) (2,0) (3,0) ...
std::vector<std::pair<double, double>> welle(int n) {
  std::vector<std::pair<double, double>> p{{0, 0}};
  double x = 0, y = 0;
  for (int i = 0; i < n; ++i) {
    if (i % 2 == 0)
      x += 1;
    else
      y = y == 0 ? 1 : 0;
    p.emplace_back(x, y);
  }
  return p;
}

// The locator answers of one run: Esc at the side question (centred), the
// points from the third on, then Esc.
std::vector<std::pair<double, double>> g_punkte;
std::size_t g_naechster = 0;
bool g_seite = true;

int loc(const gint&, std::string_view, const gint&, const gint&, const double&, const double&, const double&,
        const gint&, const gint&, double&, double&, gint& seg, gint& pickid, std::string_view, const gint&,
        const gint&, std::string_view, char* puf, const gint& kap, gint& laenge) {
  seg = 0;
  pickid = 0;
  laenge = 0;
  if (g_seite) {
    g_seite = false;
    return 1;
  }
  if (g_naechster >= g_punkte.size()) return 1;
  // Every answer is written into the type-ahead line, which a command of
  // thousands of points would fill: the line starts afresh when it is
  // nearly full.
  if (KOMMANDOZEILE.lesepos > 9000) KOMMANDOZEILE.setzen("");
  const auto [x, y] = g_punkte[g_naechster++];
  const std::string t = std::to_string(x) + " " + std::to_string(y);
  std::memset(puf, ' ', std::size_t(kap));
  std::memcpy(puf, t.data(), t.size());
  laenge = static_cast<gint>(t.size());
  return 0;
}

void einrichten() {
  static bool offen = false;
  if (offen) return;
  offen = true;
  const auto ordner = std::filesystem::temp_directory_path() / "kalmo_waende_bench";
  benchbild::einrichten(ordner, 4000, 3200);
  kzeichnen::anmelden();
  PROJEKTPFADE.projektdatei = "P:\\BAU.P64";
  kdb::plan_name_setzen("EG");
  PLAN_MASSSTAEBE.nenner[1] = 100.0;
  kdialog::BILD.loc_event = &loc;
}

// The area enclosed by the faces: the two chains of face edges (joined at
// shared points) closed by the two end caps.
double flaeche() {
  std::map<std::int64_t, std::vector<std::int64_t>> nachbarn;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_KANTE) continue;
    const std::int64_t a = E_FELD.I(r, 7), b = E_FELD.I(r, 8);
    nachbarn[a].push_back(b);
    nachbarn[b].push_back(a);
  }
  // Chain ends (one neighbour) are joined pairwise by the caps: the two
  // ends nearest each other.
  std::vector<std::int64_t> enden;
  for (const auto& [p, n] : nachbarn)
    if (n.size() == 1) enden.push_back(p);
  if (enden.size() != 4) return NAN;
  auto abst = [](std::int64_t a, std::int64_t b) {
    return std::hypot(P_FELD.X(a) - P_FELD.X(b), P_FELD.Y(a) - P_FELD.Y(b));
  };
  for (std::size_t i = 0; i < 4; ++i) {
    std::size_t best = i;
    double d = 1e300;
    for (std::size_t j = 0; j < 4; ++j)
      if (j != i && abst(enden[i], enden[j]) < d) d = abst(enden[i], enden[j]), best = j;
    if (std::find(nachbarn[enden[i]].begin(), nachbarn[enden[i]].end(), enden[best]) == nachbarn[enden[i]].end())
      nachbarn[enden[i]].push_back(enden[best]);
  }
  double a = 0;
  std::int64_t vorher = 0, p = enden[0];
  std::size_t schritte = 0;
  do {
    const auto& n = nachbarn[p];
    if (n.size() != 2) return NAN;
    const std::int64_t q = n[0] != vorher ? n[0] : n[1];
    a += P_FELD.X(p) * P_FELD.Y(q) - P_FELD.X(q) * P_FELD.Y(p);
    vorher = p;
    p = q;
  } while (p != enden[0] && ++schritte < nachbarn.size() + 1);
  return std::abs(a) / 2;
}

// The areas of the last runs by segment count: the wall's and shapely's.
std::map<int, std::pair<double, double>> g_flaechen;

// A cleared plan and the answers of one drawing of the wall.
void wand_vorbereiten(const std::vector<std::pair<double, double>>& p) {
  GCLRWK(1, 1);
  GCLRWK(3, 1);
  SEGINIT();
  kdb::felder_leeren();
  WAND_INIT();
  WAND_ZUSTAND = {};
  g_punkte.assign(p.begin() + 2, p.end());
  g_naechster = 0;
  g_seite = true;
  KOMMANDOZEILE.setzen("0.3 5 0 0 1 0");
}

void BM_WandPolygon(benchmark::State& st) {
  einrichten();
  const int n = int(st.range(0));
  const auto p = welle(n);
  // A running program has drawn plans before: the first drawing of this
  // process, which brings the fields' pages into memory, is not timed (it
  // is reported apart as the cold time).
  const auto kalt_start = std::chrono::steady_clock::now();
  wand_vorbereiten(p);
  if (WAND() != 0) {
    st.SkipWithError("WAND");
    return;
  }
  st.counters["cold_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kalt_start).count();
  for (auto _ : st) {
    st.PauseTiming();
    wand_vorbereiten(p);
    st.ResumeTiming();
    if (WAND() != 0) {
      st.SkipWithError("WAND");
      return;
    }
  }
  st.counters["segments"] = n;
  st.counters["rows"] = double(E_FELD.anzahl);
  g_flaechen[n].first = flaeche();
}
BENCHMARK(BM_WandPolygon)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(3);

// python3-shapely: the centre line buffered by 0.15, flat caps, mitre joins.
void BM_Shapely(benchmark::State& st) {
  const int n = int(st.range(0));
  const std::string skript =
      "import sys, time\n"
      "from shapely.geometry import LineString\n"
      "n = int(sys.argv[1])\n"
      "p = [(0.0, 0.0)]\n"
      "x = y = 0.0\n"
      "for i in range(n):\n"
      "    if i % 2 == 0:\n"
      "        x += 1\n"
      "    else:\n"
      "        y = 1.0 if y == 0 else 0.0\n"
      "    p.append((x, y))\n"
      "t = time.perf_counter()\n"
      "g = LineString(p).buffer(0.15, cap_style=2, join_style=2, mitre_limit=10.0)\n"
      "a = g.area\n"
      "print(time.perf_counter() - t, repr(a))\n";
  const auto ordner = std::filesystem::temp_directory_path() / "kalmo_waende_bench";
  std::filesystem::create_directories(ordner);
  double flaeche = NAN;
  for (auto _ : st) {
    const auto aus = benchutil::python_output(skript, {std::to_string(n)}, ordner);
    double s = NAN;
    if (aus) std::istringstream(*aus) >> s >> flaeche;
    if (!(s >= 0)) {
      st.SkipWithError("python3-shapely missing");
      break;
    }
    st.SetIterationTime(s);
  }
  st.counters["segments"] = n;
  g_flaechen[n].second = flaeche;
}
BENCHMARK(BM_Shapely)->Arg(2000)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  int r = 0;
  for (const auto& [n, a] : g_flaechen) {
    const bool gleich = std::abs(a.first - a.second) <= 1e-9;
    std::printf("area %d segments: faces %.12f, shapely %.12f, %s\n", n, a.first, a.second,
                gleich ? "equal to 1e-9" : "DIFFERENT");
    if (!gleich) r = 1;
  }
  return r;
}
