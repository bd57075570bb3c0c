// The general polygon's mesher on an L outline (12 x 12 m less 6 x 6 m,
// h 0.2 m, triangles only, about 6 200 elements): boundary division, the
// front meshed, 19 Bremer smoothing passes. The front scans through their
// grid and by walking the front; the radius-ratio histogram of the result
// (circumradius / inradius, 2 for an equilateral triangle).
// bench/allg_poly_gmsh.py meshes the same boundary nodes with gmsh -2.
//
//   bench_allg_poly_bench               google-benchmark runs
//   bench_allg_poly_bench --paired N    N rounds grid / walk in turn, medians,
//                                       histogram; the boundary nodes to
//                                       $TMPDIR/allg_poly_rand.txt
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "drawing/anmeldung.h"
#include "fe/modell/fe_globals.h"
#include "fe/netz/dreiecksnetz.h"
#include "fe/netz/netzrand.h"

namespace {

using I8 = std::int64_t;

// The L outline, points 1..6 counter-clockwise.
constexpr double kPx[] = {0, 0, 12, 12, 6, 6, 0}, kPy[] = {0, 0, 0, 6, 6, 12, 12};

void plan() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  kzeichnen::anmelden();
  E_FELD.clear();
  P_FELD.clear();
  *kdb::planval.current_scale = 1;
  PLAN_MASSSTAEBE.folie = 1;
  kfe::fe_globals_startwerte();
}

struct Lauf {
  int status = 1;
  I8 knoten = 0, elemente = 0;
};

// Boundary, front and smoothing on fresh tables; the tables back.
Lauf vernetzen(kfe::NetzFront& front, kfe::NetzTabellen& netz) {
  kfe::NetzParameter p;
  p.h = 0.2;
  p.vierecke = 0;
  I8 k = 0, code = 0;
  GRAND(kPx, kPy, 6, front, k, p.h, p.smin, p.smax, code);
  Lauf l;
  if (code != 0) return l;
  if (GMASCH3(front, k, p, netz) != 0 || GNACHBAR(netz, 1, 0) != 0) return l;
  l.status = 0;
  l.knoten = netz.knoten;
  l.elemente = netz.elemente;
  return l;
}

void BM_AllgPoly(benchmark::State& s) {
  plan();
  kfe::FRONT_SUCHE = s.range(0) ? kfe::FrontSuche::Gitter : kfe::FrontSuche::Linear;
  Lauf l;
  for (auto _ : s) {
    kfe::NetzFront front;
    kfe::NetzTabellen netz;
    l = vernetzen(front, netz);
    benchmark::DoNotOptimize(l);
  }
  s.counters["elemente"] = double(l.elemente);
  s.counters["knoten"] = double(l.knoten);
  kfe::FRONT_SUCHE = kfe::FrontSuche::Gitter;
}
BENCHMARK(BM_AllgPoly)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

int gepaart(int runden) {
  plan();
  std::vector<double> zeit[2];
  Lauf l[2];
  kfe::NetzFront front;
  kfe::NetzTabellen netz;
  for (int r = 0; r < runden; ++r)
    for (int art = 0; art < 2; ++art) {
      kfe::FRONT_SUCHE = art == 0 ? kfe::FrontSuche::Gitter : kfe::FrontSuche::Linear;
      kfe::NetzFront f;
      kfe::NetzTabellen n;
      const auto t0 = std::chrono::steady_clock::now();
      l[art] = vernetzen(f, n);
      zeit[art].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      if (r == 0 && art == 0) {
        front = f;
        netz = n;
      }
    }
  kfe::FRONT_SUCHE = kfe::FrontSuche::Gitter;
  if (l[0].status != 0 || l[1].status != 0) {
    std::fprintf(stderr, "Vernetzung fehlgeschlagen\n");
    return 1;
  }
  std::printf("L 12x12-6x6 h 0.2 Dreiecke: %lld Elemente, %lld Knoten\n", (long long)l[0].elemente,
              (long long)l[0].knoten);
  std::printf("Gitter %.1f ms, Durchlauf %.1f ms (Median von %d)\n", median(zeit[0]), median(zeit[1]), runden);
  const double grenzen[] = {2.1, 2.25, 2.5, 3.0, 4.0, 1e300};
  I8 zahl[6] = {};
  double schlechteste = 0;
  for (I8 e = 1; e <= netz.elemente; ++e) {
    const auto& c = netz.ecken[std::size_t(e)];
    const double x[3] = {netz.x[std::size_t(c[1])], netz.x[std::size_t(c[2])], netz.x[std::size_t(c[3])]};
    const double y[3] = {netz.y[std::size_t(c[1])], netz.y[std::size_t(c[2])], netz.y[std::size_t(c[3])]};
    double ri = 0, ru = 0, v = 0, a = 0;
    DREIECKSGUETE(x, y, ri, ru, v, a);
    schlechteste = std::max(schlechteste, v);
    for (int b = 0; b < 6; ++b)
      if (v < grenzen[b]) {
        ++zahl[b];
        break;
      }
  }
  const char* namen[] = {"<2.1", "2.1-2.25", "2.25-2.5", "2.5-3", "3-4", ">=4"};
  std::printf("R/r:");
  for (int b = 0; b < 6; ++b) std::printf(" %s %lld", namen[b], (long long)zahl[b]);
  std::printf("; schlechteste %.3f\n", schlechteste);
  // The boundary nodes for the peer, in front order.
  const char* tmp = std::getenv("TMPDIR");
  const std::string datei = std::string(tmp && *tmp ? tmp : "/tmp") + "/allg_poly_rand.txt";
  std::ofstream aus(datei);
  aus.precision(17);
  kfe::NetzFront f;
  double h = 0.2, smin = 0, smax = 0;
  I8 k = 0, code = 0;
  GRAND(kPx, kPy, 6, f, k, h, smin, smax, code);
  for (I8 i = 1; i <= k; ++i) aus << f.x[std::size_t(i)] << " " << f.y[std::size_t(i)] << "\n";
  std::printf("%lld Randknoten nach %s\n", (long long)k, datei.c_str());
  return code == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--paired") == 0) return gepaart(std::atoi(argv[2]));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
