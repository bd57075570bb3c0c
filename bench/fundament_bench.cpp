// An axis grid of 100 x 100 axes with its 10 000 crossing marks, and 200
// and 400 pad foundations with every option in one plan, each typed as the
// user types it (the whole dialogue, the drawing and the bar schedule's
// numbering), beside python3-ezdxf building the same numbers of lines,
// circles, texts and points in its own process, which reports its build
// time. The foundations' counter "ratio" is the time per foundation of
// the run over that of 200: it stays near 1 while numbering a new
// foundation does not grow with the plan.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "bench/stab_umgebung.h"
#include "construction/fundament.h"
#include "construction/zeichenhilfen.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "design/stbq.h"
#include "dialogue/kommandozeile.h"
#include "drawing/gemeinsam.h"
#include "graphics/gks.h"
#include "graphics/segmente.h"

namespace {

const std::filesystem::path& ordner() {
  static const auto o = std::filesystem::temp_directory_path() / "kalmo_fundament_bench";
  return o;
}

void einrichten() {
  static bool offen = false;
  if (offen) return;
  offen = true;
  benchstab::einrichten(ordner(), 400, 320);
  *kdb::planval.current_scale = 1;
  PLAN_MASSSTAEBE.nenner[1] = 50.0;
  PLAN_MASSSTAEBE.folie = 1;
}

void leeren() {
  GCLRWK(1, 1);
  GCLRWK(3, 1);
  SEGINIT();
  kdb::felder_leeren();
}

// What the DXF writer would write: lines (polylines by their segments),
// circles and arcs, texts, points.
struct Zaehler {
  double linien = 0, kreise = 0, texte = 0, punkte = 0;
};
Zaehler Z;
void zaehlen_an() {
  Z = {};
  auto& s = kzeichnen::DXF_SCHREIBER;
  s = {};
  s.line = [](double, double, double, double, std::int64_t, std::int64_t, std::int64_t, double) { ++Z.linien; };
  s.point = [](double, double, std::int64_t, std::int64_t) { ++Z.punkte; };
  s.circle = [](std::int64_t, const double*, const double*, std::int64_t, std::int64_t, std::int64_t, double) {
    ++Z.kreise;
  };
  s.polyline = [](std::int64_t n, const double*, const double*, std::int64_t, std::int64_t, std::int64_t, double) {
    Z.linien += double(n - 1);
  };
  s.text = [](std::string_view, double, double, double, double, double, double, std::int64_t, std::int64_t,
              std::int64_t, std::int64_t, std::int64_t, std::int64_t, double, std::int64_t, std::int64_t,
              std::int64_t, std::int64_t, double) { ++Z.texte; };
  DXF_AUSGABE_AKTIV = 1;
}
void zaehlen_aus() {
  DXF_AUSGABE_AKTIV = 0;
  kzeichnen::DXF_SCHREIBER = {};
}

int achsen() {
  ZEICHENHILFEN_ZUSTAND = {};
  KOMMANDOZEILE.setzen("2 50 100 100 1 1 0 0 2");
  return ACHSEN();
}

// Square 2.5 m, centred column, closed cage, bent-up bars, starter bars
// with stirrups and additional bars on all sides, at (x, y).
int fundament(double x, double y) {
  kstb::abfragen_zuruecksetzen();
  KOMMANDOZEILE.setzen("1 2.5 2.5 0.8 0.4 0.4 0 0 Fundament 1 4 1 9 5 2 1 10 3 4 1 1 10 3 4 1 3 2 60 3 3 3 3 2 6 2 "
                       "2 4 6 2 5 2 " +
                       std::to_string(x) + " " + std::to_string(y));
  return FUNDAMENT();
}
int fundamente(int n) {
  FUNDAMENT_INIT();
  for (int i = 0; i < n; ++i)
    if (fundament(16.0 * (i % 20), 24.0 * (i / 20)) != 0) return 1;
  return 0;
}

// The entity counts of one grid and of one foundation, drawn once.
const Zaehler& zaehlung(bool fundament_) {
  static Zaehler a, f;
  static bool da = false;
  if (!da) {
    da = true;
    leeren();
    zaehlen_an();
    achsen();
    a = Z;
    leeren();
    zaehlen_an();
    fundamente(1);
    f = Z;
    zaehlen_aus();
  }
  return fundament_ ? f : a;
}

void BM_Achsen100(benchmark::State& st) {
  einrichten();
  const Zaehler z = zaehlung(false);
  for (auto _ : st) {
    st.PauseTiming();
    leeren();
    st.ResumeTiming();
    if (achsen() != 0) {
      st.SkipWithError("ACHSEN");
      return;
    }
  }
  st.counters["lines"] = z.linien;
  st.counters["circles"] = z.kreise;
  st.counters["texts"] = z.texte;
  st.counters["points"] = z.punkte;
}
BENCHMARK(BM_Achsen100)->Unit(benchmark::kMillisecond)->Iterations(5);

double je_200 = 0;
void BM_Fundamente(benchmark::State& st) {
  einrichten();
  const int n = int(st.range(0));
  zaehlung(true);
  double summe = 0;
  for (auto _ : st) {
    st.PauseTiming();
    leeren();
    st.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    if (fundamente(n) != 0) {
      st.SkipWithError("FUNDAMENT");
      return;
    }
    summe += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  const double je = summe / double(st.iterations()) / n;
  if (n == 200) je_200 = je;
  st.counters["foundations"] = n;
  st.counters["rows"] = double(E_FELD.anzahl);
  st.counters["ratio"] = je_200 > 0 ? je / je_200 : NAN;
}
BENCHMARK(BM_Fundamente)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(3);

// python3-ezdxf: n copies of the given numbers of lines, circles, texts and
// points.
std::string ezdxf_skript() {
  return "import sys, time, ezdxf\n"
         "n, L, K, T, P = [int(float(a)) for a in sys.argv[1:6]]\n"
         "t = time.perf_counter()\n"
         "doc = ezdxf.new('R2004')\n"
         "msp = doc.modelspace()\n"
         "for i in range(n):\n"
         "    x0, y0 = 16.0 * (i % 20), 24.0 * (i // 20)\n"
         "    for k in range(L):\n"
         "        msp.add_line((x0 + 0.01 * k, y0), (x0 + 0.01 * k, y0 + 1.0))\n"
         "    for k in range(K):\n"
         "        msp.add_circle((x0 + 0.01 * k, y0 + 2.0), 0.3)\n"
         "    for k in range(T):\n"
         "        msp.add_text('12', dxfattribs={'height': 0.25}).set_placement((x0 + 0.01 * k, y0 + 3.0))\n"
         "    for k in range(P):\n"
         "        msp.add_point((x0 + 0.01 * k, y0 + 4.0))\n"
         "print(time.perf_counter() - t)\n";
}

void ezdxf(benchmark::State& st, int n, const Zaehler& z) {
  std::filesystem::create_directories(ordner());
  for (auto _ : st) {
    double s = NAN;
    const std::vector<std::string> args = {std::to_string(n), std::to_string(z.linien), std::to_string(z.kreise),
                                           std::to_string(z.texte), std::to_string(z.punkte)};
    if (const auto warum = benchutil::python_sekunden(ezdxf_skript(), args, ordner(), s); !warum.empty()) {
      st.SkipWithError(warum.c_str());
      break;
    }
    st.SetIterationTime(s);
  }
  st.counters["lines"] = n * z.linien;
  st.counters["circles"] = n * z.kreise;
  st.counters["texts"] = n * z.texte;
  st.counters["points"] = n * z.punkte;
}

void BM_EzdxfAchsen100(benchmark::State& st) {
  einrichten();
  ezdxf(st, 1, zaehlung(false));
}
BENCHMARK(BM_EzdxfAchsen100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EzdxfFundamente(benchmark::State& st) {
  einrichten();
  ezdxf(st, int(st.range(0)), zaehlung(true));
}
BENCHMARK(BM_EzdxfFundamente)->Arg(200)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
