// Reinforcement plans of a slab area of 25 and of 50 precast elements, typed
// as the user types the plan command (one slab area picked, one placement
// point): every plan with its turned outline, an opening, the reinforcement
// fields of both directions, girders and additional girders with labels,
// bars with positions and bending shapes, dimension chains and the form.
// The counter "ratio" is the time of the run over that of 25 elements: a
// plan that does not grow with the plan before it keeps it near 2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/stab_umgebung.h"
#include "construction/fertigteil.h"
#include "construction/filigran_plan.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "dialogue/kommandozeile.h"
#include "graphics/gks.h"
#include "graphics/segmente.h"

namespace {

const std::filesystem::path& ordner() {
  static const auto o = std::filesystem::temp_directory_path() / "kalmo_filigran_plaene_bench";
  return o;
}

void einrichten() {
  static bool offen = false;
  if (offen) return;
  offen = true;
  benchstab::einrichten(ordner(), 400, 320);
  benchbild::massstab_100();
  // Text extents: the preset height, 0.8 of it a character wide (the
  // kernel's own measure needs the font tables, which these surroundings
  // do not read; without it boxes and dimension texts get no place).
  kdb::psvc.gqtxx = [](std::string_view t, double x, double y, double* cx, double* cy) -> int {
    const double h = ATT_VOREINSTELLUNG.hoehe * 100.0, w = 0.8 * h * static_cast<double>(t.size());
    const double bx[4] = {x, x + w, x + w, x}, by[4] = {y, y, y + h, y + h};
    for (int k = 0; k < 4; ++k) cx[k] = bx[k], cy[k] = by[k];
    return 0;
  };
}

// n configured elements 2.5 x 4.0 side by side, main direction x (turned
// in the plans), each with an opening 0.5 x 0.5 and additional girders at
// both supports; one slab area. The first row of the first element.
std::int64_t flaeche(int n) {
  GCLRWK(1, 1);
  GCLRWK(3, 1);
  SEGINIT();
  kdb::felder_leeren();
  FILIGRAN_INIT();
  auto& E = FILIGRAN_ELEMENT;
  std::vector<std::int64_t> objekte;
  std::int64_t g = kFiligranGruppe;
  GRPBEG(g);
  for (int k = 0; k < n; ++k) {
    E = {};
    const double y0 = 2.5 * k;
    const double x[5] = {0, 4, 4, 0, 0}, y[5] = {y0, y0, y0 + 2.5, y0 + 2.5, y0};
    E.i(platte_i::N_UMRISS) = 5;
    for (int i = 1; i <= 5; ++i) E.x(i) = x[i - 1], E.y(i) = y[i - 1];
    E.r(platte_r::AUFLAGER + 2) = E.r(platte_r::AUFLAGER + 4) = 0.04;
    E.i(platte_i::N_DURCHBRUCH) = 1;
    E.i(platte_i::N_DB_PUNKTE + 1) = 5;
    const double dx[5] = {1.5, 2.0, 2.0, 1.5, 1.5}, dy[5] = {1, 1, 1.5, 1.5, 1};
    for (int i = 1; i <= 5; ++i) E.dbx(1, i) = dx[i - 1], E.dby(1, i) = y0 + dy[i - 1];
    E.r(platte_r::WINKEL) = 0;
    E.r(platte_r::BREITE) = 2.5;
    E.r(platte_r::LAENGE) = 4.0;
    E.r(platte_r::FLAECHE) = 9.75;
    E.r(platte_r::X_SCHWERPUNKT) = 2, E.r(platte_r::Y_SCHWERPUNKT) = y0 + 1.25;
    E.r(platte_r::HEBELARM_Z) = 0.135;
    E.r(platte_r::BETONDECKUNG_UNTEN) = 0.015, E.r(platte_r::ELEMENT_DICKE) = 5, E.r(platte_r::FCK) = 30;
    E.r(platte_r::FYK) = 500, E.r(platte_r::FYK_DIAGONALE) = 420;
    E.i(platte_i::KONFIGURIERT) = 1;
    E.i(platte_i::POSNR) = k + 1;
    E.i(platte_i::DM_LAENGS_GEW) = 8, E.r(platte_r::ABSTAND_LAENGS_GEW) = 10;
    E.i(platte_i::DM_QUER_GEW) = 6, E.r(platte_r::ABSTAND_QUER_GEW) = 25;
    E.i(platte_i::GTR_HOEHE) = 14, E.i(platte_i::GTR_DM_OBERGURT) = 8;
    E.i(platte_i::GTR_DM_UNTERGURT) = 5, E.i(platte_i::GTR_DM_DIAGONALE) = 5;
    E.i(platte_i::GTR_PARALLEL) = 1;
    const auto l = kfiligran::gitter_lage(2.5, 2.5, 5, 0.2);
    E.i(platte_i::GTR_ANZAHL_ELEMENT) = static_cast<std::int64_t>(l.gtr.size());
    for (std::size_t i = 0; i < l.gtr.size(); ++i) E.r(platte_r::GTR_LAGE + int(i) + 1) = l.gtr[i];
    // Additional girders 1.0 long at both supports on the six lines.
    E.i(platte_i::ZULAGE_TYP) = 2;
    E.i(platte_i::N_ZULAGEN) = 12;
    for (int i = 1; i <= 6; ++i) {
      const double yl = y0 + 2.5 - l.linie[std::size_t(i - 1)];
      E.r(platte_r::ZULAGE_X1 + i) = 0, E.r(platte_r::ZULAGE_X2 + i) = 1, E.r(platte_r::ZULAGE_Y1 + i) = yl;
      E.r(platte_r::ZULAGE_Y2 + i) = yl;
      E.r(platte_r::ZULAGE_X1 + 6 + i) = 4, E.r(platte_r::ZULAGE_X2 + 6 + i) = 3;
      E.r(platte_r::ZULAGE_Y1 + 6 + i) = E.r(platte_r::ZULAGE_Y2 + 6 + i) = yl;
    }
    std::int64_t o = 0;
    OBJBEG(o);
    FILIGRAN_ELEMENT_ZEICHNEN();
    FILIGRAN_ELEMENT_SCHREIBEN();
    OBJEND();
    objekte.push_back(o);
  }
  // The slab area's list written into every element (within the group).
  kfiligran::liste_eintragen(objekte);
  GRPEND();
  std::int64_t z[1] = {0}, m = 1;
  OBJFIND(kFiligranGruppe, objekte[0], z, m);
  return z[0];
}

double je_25 = 0;
void BM_Plaene(benchmark::State& st) {
  einrichten();
  const int n = int(st.range(0));
  double summe = 0;
  std::int64_t zeilen = 0;
  for (auto _ : st) {
    st.PauseTiming();
    const std::int64_t z = flaeche(n);
    KOMMANDOZEILE.setzen("2 " + std::to_string(z) + " 0 0 0 100 100");
    st.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    if (FILIGRAN_BEWEHREN() != 0) {
      st.SkipWithError("FILIGRAN_BEWEHREN");
      return;
    }
    summe += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    zeilen = E_FELD.anzahl;
  }
  const double t = summe / double(st.iterations());
  if (n == 25) je_25 = t;
  st.counters["plans"] = n;
  st.counters["rows"] = double(zeilen);
  st.counters["ratio"] = je_25 > 0 ? t / je_25 : NAN;
}
BENCHMARK(BM_Plaene)->Arg(25)->Arg(50)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
