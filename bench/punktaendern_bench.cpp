// The point edit of a window round n U bars side by side, each with its
// bending shape, extract and position mark (Ø12, its own position): every
// point of the plan "rotiert" by 90 degrees about a mark, "gespiegelt" at an
// edge, or "verschoben" by (0.1, 0). One iteration is one command: the
// points moved, the elements on them found and marked, their angle rules
// applied, redrawn and the schedule recounted. At 200 and 400 bars; the
// time per bar should stay level.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/stab_umgebung.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/system/dialog_haken.h"
#include "dialogue/punkte.h"
#include "dialogue/kommandozeile.h"
#include "drawing/kanten.h"
#include "drawing/punktaendern.h"
#include "graphics/gks.h"
#include "graphics/segmente.h"
#include "reinforcement/bars/auszug.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/positionszeichen.h"

namespace {

using benchstab::linie;

// The window round the whole plan, whatever the edits did to it.
constexpr const char* kFenster = " -10000 -10000 10000 10000";

void einrichten() {
  static bool offen = false;
  if (offen) return;
  offen = true;
  benchstab::einrichten(std::filesystem::temp_directory_path() / "kalmo_punktaendern_bench", 2000, 1600);
  *kdb::planval.current_scale = 1;
  PLAN_MASSSTAEBE.nenner[1] = 50.0;
  // The window of points is asked through the dialogue's locator.
  kdialog::HAKEN.bsloc = [](std::string_view prompt, std::int64_t echo, double x0, double y0, double& x,
                            double& y) { return BSLOC(prompt, x, y, x0, y0, echo); };
  kdialog::HAKEN.iniloc = [](double& x, double& y) { INILOC(x, y); };
}

// Bar k: the U (0,0.5)-(0,0)-(3,0)-(3,0.5) moved by 5 k along x, its
// extract 2 m below with its texts, its mark on leg 1. The mark about which
// the plan turns and the edge at which it is mirrored (the plan's middle);
// their rows.
struct Plan {
  std::int64_t mitte = 0, achse = 0;
  double mx = 0;
};

bool plan_bauen(int n, Plan& plan) {
  GCLRWK(1, 1);
  GCLRWK(3, 1);
  SEGINIT();
  kdb::felder_leeren();
  for (int k = 0; k < n; ++k) {
    const double x0 = 5.0 * k;
    auto& f = kbew::BF_ZUSTAND;
    f.linien = 3;
    f.linie[1] = linie(x0, 0.5, x0, 0);
    f.linie[2] = linie(x0, 0, x0 + 3, 0);
    f.linie[3] = linie(x0 + 3, 0, x0 + 3, 0.5);
    f.vor_anfang_art = f.vor_ende_art = 1;
    f.vor_anfang_wert = f.vor_ende_wert = 0.0;
    std::int64_t bf = 0;
    if (BFEIN(bf) != 0) return false;
    E_FELD.I(bf, 7) = k + 1;
    E_FELD.I(bf, 8) = std::bit_cast<std::int64_t>(12.0);
    E_FELD.I(bf, 10) = 1;
    auto& a = kbew::AZ_ZUSTAND;
    a = kbew::AzZustand{};
    a.bf = bf;
    a.textflag = 1;
    a.r1 = 0.0, a.r2 = -2.0;
    std::int64_t az = 0;
    if (AZEIN(az) != 0) return false;
    auto& p = kbew::PZ_ZUSTAND;
    p.bf = bf;
    p.schenkel = 1;
    p.t = 0.4;
    p.option = 2;
    std::int64_t pz = 0;
    if (PZEIN(pz) != 0) return false;
  }
  plan.mx = 2.5 * (n - 1) + 1.5;
  std::int64_t pkt = 0;
  double x = plan.mx, y = -1.0;
  if (MARKE(plan.mitte, pkt, x, y) != 0) return false;
  std::int64_t ep[2]{};
  double ex[2] = {plan.mx, plan.mx}, ey[2] = {-20000, 20000};
  return KAEIN(plan.achse, ep, ex, ey) == 0;
}

void punkt_aendern(benchmark::State& st, int op) {
  einrichten();
  const int n = int(st.range(0));
  Plan plan;
  if (!plan_bauen(n, plan)) {
    st.SkipWithError("plan");
    return;
  }
  std::string zeile;
  if (op == 1) zeile = "1 1 4 0.1 0" + std::string(kFenster);
  if (op == 3) zeile = "3 1 90 " + std::to_string(plan.mx) + " -1" + kFenster;
  if (op == 4) zeile = "4 1 " + std::to_string(plan.achse) + " 1 " + std::to_string(plan.mx) + " 0" + kFenster;
  // A point of the last bar's leg, off every axis and centre: it must move.
  const std::int64_t zeuge = P_FELD.anzahl - 4;
  for (auto _ : st) {
    const double x = P_FELD.X(zeuge), y = P_FELD.Y(zeuge);
    KOMMANDOZEILE.setzen(zeile);
    if (PUNKT_AENDERN() != 0 || (P_FELD.X(zeuge) == x && P_FELD.Y(zeuge) == y)) {
      st.SkipWithError("PUNKT_AENDERN");
      return;
    }
  }
  std::int64_t markiert = 0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) markiert += E_FELD.typ(r) > 0 && kdb::markiert(r);
  st.counters["bars"] = n;
  st.counters["rows"] = double(E_FELD.anzahl);
  st.counters["left_marked"] = double(markiert);
  st.SetItemsProcessed(st.iterations() * n);
}

void BM_PunktRotieren(benchmark::State& st) { punkt_aendern(st, 3); }
void BM_PunktSpiegeln(benchmark::State& st) { punkt_aendern(st, 4); }
void BM_PunktVerschieben(benchmark::State& st) { punkt_aendern(st, 1); }
BENCHMARK(BM_PunktRotieren)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PunktSpiegeln)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PunktVerschieben)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
