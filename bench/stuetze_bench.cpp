// RC columns detailed at routine level in one plan: the drawing with its
// members and dimensions, then the cross-section, the elevation's zones and
// bars, the angle stirrups and the S-hook of an inner column 0.30 x 0.30
// (4 ⌀16 a y face, one ⌀12 a z face), 100 and 200 of them side by side.
// Every schedule position asks the plan for its highest position, so the
// detailing walks the plan again and again. Against python3-ezdxf building
// the same numbers of lines, circles and arcs and texts (counted from the
// DXF writer's entities of one column) in its own process.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "bench/stab_umgebung.h"
#include "construction/stuetze.h"
#include "construction/stuetze_intern.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/services.h"
#include "core/drawdb/setters.h"
#include "drawing/gemeinsam.h"
#include "graphics/gks.h"
#include "graphics/segmente.h"

namespace {

constexpr int kSpalten = 20;
constexpr double kAbstandX = 6.0, kAbstandY = 8.0;

// Entities of one column as the DXF writer receives them.
struct Zaehler {
  long linien = 0, kreise = 0, texte = 0;
};
Zaehler Z1;

void einrichten() {
  static bool offen = false;
  if (offen) return;
  offen = true;
  benchstab::einrichten(std::filesystem::temp_directory_path() / "kalmo_stuetze_bench", 300, 200);
  PLANVOREINSTELLUNG.nlt = 10;
}

// The column's answers, as the dialogue leaves them.
void zustand(double x0, double y0) {
  auto& S = STUETZE_ZUSTAND;
  STUETZE_INIT();
  S.STUE_ART = 1, S.STUE_BREITE = S.STUE_DICKE = 0.3, S.STUE_HOEHE = 2.6, S.STUE_OBEN = 1;
  S.STUE_DECKE_OBEN = 0.18, S.STUE_UNTEN = 2, S.STUE_DECKE_UNTEN = 0.18, S.STUE_DARSTELLUNG = 1;
  S.STUE_X0 = x0, S.STUE_Y0 = y0, S.STUE_TEXTHOEHE = 0.175;
  QV_ATT(20, S.STUE_ATT_VOLL);
  S.STUE_ATT_STRICH = S.STUE_ATT_VOLL;
  S_LTYPE(2, S.STUE_ATT_STRICH);
  S.STUE_BETON = 30, S.STUE_STAHL = 1, S.STUE_DECKUNG = 0.03, S.STUE_MOMENT = 1;
  S.STUE_WSB_Y = 1, S.STUE_WSB_Z = 2, S.STUE_DM_Z_OBEN = 12, S.STUE_N_Z_OBEN = 5;
  S.STUE_SCHENKEL_H_Z = S.STUE_SCHENKEL_V_Z = 1.0, S.STUE_DM_UNTEN = 16, S.STUE_N_UNTEN = 4;
  S.STUE_Y_WAHL = 1, S.STUE_Y_ANZ[1] = 4, S.STUE_Y_DM[1] = 16, S.STUE_Y_BUEDM[1] = 6;
  S.STUE_Z_WAHL = 1, S.STUE_Z_ANZ[1] = 1, S.STUE_Z_DM[1] = 12, S.STUE_Z_BUEDM[1] = 6;
}

int stuetze(double x0, double y0) {
  zustand(x0, y0);
  if (STUETZE_ZEICHNEN() != 0 || STUETZE_BEMASSEN() != 0) return 1;
  kbau::StueDetail d;
  kbau::stue_auslegung(d);
  // The zone answers: s_bü 0.14, a_o 0.05, l_E 0.58, s_E 0.08, l_u 0.58,
  // s_u 0.08, concentrated stirrups at 0.08.
  d.s_zul = kbau::stue_s_zul(d);
  d.s_bue = 0.14, d.a_o = 0.05, d.l_e = 0.58, d.s_e = 0.08, d.l_u = 0.58, d.s_u = 0.08, d.konz = 1, d.s_k = 0.08;
  d.hE = 0.18, d.hD = 0.05, d.e = 0.15 + 0.18 - 0.05;
  if (kbau::stue_querschnitt(d) != 0 || kbau::stue_ansicht(d) != 0 || kbau::stue_anschluss(d) != 0) return 1;
  return kbau::stue_zulagen(d);
}

void zaehlen() {
  static bool gezaehlt = false;
  if (gezaehlt) return;
  gezaehlt = true;
  auto& w = kzeichnen::DXF_SCHREIBER;
  const auto alt = w;
  w = {};
  w.line = [](double, double, double, double, std::int64_t, std::int64_t, std::int64_t, double) { ++Z1.linien; };
  w.circle = [](std::int64_t, const double*, const double*, std::int64_t, std::int64_t, std::int64_t, double) {
    ++Z1.kreise;
  };
  w.polyline = [](std::int64_t n, const double*, const double*, std::int64_t, std::int64_t, std::int64_t, double) {
    Z1.linien += n > 1 ? n - 1 : 0;
  };
  w.text = [](std::string_view, double, double, double, double, double, double, std::int64_t, std::int64_t,
              std::int64_t, std::int64_t, std::int64_t, std::int64_t, double, std::int64_t, std::int64_t,
              std::int64_t, std::int64_t, double) { ++Z1.texte; };
  kdb::felder_leeren();
  DXF_AUSGABE_AKTIV = 1;
  stuetze(0, 0);
  DXF_AUSGABE_AKTIV = 0;
  w = alt;
}

void BM_Stuetzen(benchmark::State& st) {
  einrichten();
  zaehlen();
  const int n = int(st.range(0));
  for (auto _ : st) {
    st.PauseTiming();
    GCLRWK(1, 1);
    GCLRWK(3, 1);
    SEGINIT();
    kdb::felder_leeren();
    st.ResumeTiming();
    for (int i = 0; i < n; ++i) {
      if (stuetze(kAbstandX * (i % kSpalten), kAbstandY * (i / kSpalten)) != 0) {
        st.SkipWithError("STUETZE");
        return;
      }
    }
  }
  st.counters["columns"] = n;
  st.counters["rows"] = double(E_FELD.anzahl);
  st.counters["lines_per_column"] = double(Z1.linien);
  st.counters["circles_per_column"] = double(Z1.kreise);
  st.counters["texts_per_column"] = double(Z1.texte);
}
BENCHMARK(BM_Stuetzen)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

// python3-ezdxf: the counted lines, circles and texts per column.
void BM_Ezdxf(benchmark::State& st) {
  einrichten();
  zaehlen();
  const int n = int(st.range(0));
  const std::string skript =
      "import sys, time, ezdxf\n"
      "n, nl, nk, nt = (int(a) for a in sys.argv[1:5])\n"
      "t = time.perf_counter()\n"
      "doc = ezdxf.new('R2004')\n"
      "msp = doc.modelspace()\n"
      "for i in range(n):\n"
      "    x0, y0 = 6.0 * (i % 20), 8.0 * (i // 20)\n"
      "    for k in range(nl):\n"
      "        msp.add_line((x0 + 0.001 * k, y0), (x0 + 0.001 * k, y0 + 1.0))\n"
      "    for k in range(nk):\n"
      "        msp.add_arc((x0, y0 + 0.01 * k), 0.008, 0, 360)\n"
      "    for k in range(nt):\n"
      "        msp.add_text('4d16-2.73', dxfattribs={'height': 0.175, 'insert': (x0, y0 + 0.2 * k)})\n"
      "print(time.perf_counter() - t)\n";
  const auto ordner = std::filesystem::temp_directory_path() / "kalmo_stuetze_bench";
  std::filesystem::create_directories(ordner);
  for (auto _ : st) {
    double s = NAN;
    if (const auto warum = benchutil::python_sekunden(
            skript, {std::to_string(n), std::to_string(Z1.linien), std::to_string(Z1.kreise), std::to_string(Z1.texte)},
            ordner, s);
        !warum.empty()) {
      st.SkipWithError(warum.c_str());
      break;
    }
    st.SetIterationTime(s);
  }
  st.counters["columns"] = n;
}
BENCHMARK(BM_Ezdxf)->Arg(100)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
