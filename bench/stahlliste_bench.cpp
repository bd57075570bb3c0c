// The bar schedule: check plus build (with the bending-shape recognition of
// every bar) of 5 000 positions (a U of three lines
// per position, a laying area of 21 bars on every fifth), beside sqlite3
// ingesting the same rows and grouping them by position; and the recount of
// every position that follows a moved line, in one pass over the field and
// as a recount per element, at 1e4 and 1e5 elements.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <bit>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/stab_umgebung.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "design/stb_zustand.h"
#include "detailing/biegeform_erkennung.h"
#include "detailing/sl_positionen.h"
#include "detailing/stahlliste.h"
#include "drawing/anmeldung.h"
#include "drawing/linien.h"
#include "plans/projekt.h"
#include "reinforcement/bars/anmeldung.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/stab_anmeldung.h"
#include "reinforcement/bars/verlegeflaeche.h"
#include "reinforcement/stahlkatalog.h"
#include "shell/verdrahtung.h"

namespace {

constexpr int kPositionen = 5000;

using benchstab::linie;

void einrichten() {
  static bool offen = false;
  if (offen) return;
  offen = true;
  benchstab::einrichten(std::filesystem::temp_directory_path() / "kalmo_stahlliste_bench", 500, 400);
  kstb::SL_NACHBARN.biegeform_erkennen = &BIEGEFORM_ERKENNEN;  // as the program's start fills it
  STB_ZUSTAND.norm = 3;
}

// Shape k: a U 3.0 x 0.5 of ⌀12, position k + 1, own count 4; every fifth
// position also laid by an area 3.0 x 2.0 at 0.15 (21 bars).
void schedule_plan() {
  kdb::felder_leeren();
  for (int k = 0; k < kPositionen; ++k) {
    const double x0 = 5.0 * (k % 100), y0 = 4.0 * (k / 100);
    auto& z = kbew::BF_ZUSTAND;
    z.linien = 3;
    z.linie[1] = linie(x0, y0 + 0.5, x0, y0);
    z.linie[2] = linie(x0, y0, x0 + 3, y0);
    z.linie[3] = linie(x0 + 3, y0, x0 + 3, y0 + 0.5);
    z.vor_anfang_art = z.vor_ende_art = kbew::SA_FESTE_LAENGE;
    z.vor_anfang_wert = z.vor_ende_wert = 0.5;
    std::int64_t row = 0;
    BFEIN(row);
    E_FELD.I(row, 7) = k + 1;
    E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(12.0);
    E_FELD.I(row, 10) = 1;
    E_FELD.I(E_FELD.I(E_FELD.I(row, 4), 4), 3) = 4;
    if (k % 5 != 0) continue;
    auto& v = VF_ZUSTAND;
    v.linie[1] = linie(x0 - 1, y0 + 1, x0 + 4, y0 + 1);
    v.linie[2] = linie(x0 + 3, y0, x0 + 3, y0 + 3.5);
    v.linie[3] = linie(x0 - 1, y0 + 3, x0 + 4, y0 + 3);
    v.linie[4] = linie(x0, y0, x0, y0 + 3.5);
    v.anzahl_abstand = 0.15;
    v.anfangsabstand = v.endabstand = 0.0;
    VFEIN(row);
    E_FELD.I(row, 7) = k + 1;
    E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(12.0);
    E_FELD.I(row, 10) = 1;
    kdb::element_zeichnen(row);
  }
  SL_ANZAHLEN_AKTUALISIEREN(0);
}

void BM_PruefenUndErstellen(benchmark::State& st) {
  einrichten();
  schedule_plan();
  for (auto _ : st) {
    if (SL_ERSTELLEN(1) != 0) st.SkipWithError("build failed");
  }
  st.counters["rows"] = double(STAHLLISTE.n);
  st.counters["kg"] = STAHLLISTE.gesamtgewicht;
}
BENCHMARK(BM_PruefenUndErstellen)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly();

// The check alone (it is part of the build above).
void BM_Pruefen(benchmark::State& st) {
  einrichten();
  schedule_plan();
  for (auto _ : st) {
    if (SL_PRUEFEN() != 0) st.SkipWithError("check failed");
  }
}
BENCHMARK(BM_Pruefen)->Unit(benchmark::kMillisecond)->Iterations(5);

// sqlite3 (in memory): the same element rows inserted in one transaction,
// then grouped by position in position order, as the build does.
void BM_Sqlite3Gruppieren(benchmark::State& st) {
  einrichten();
  schedule_plan();
  struct Reihe {
    std::int64_t row, typ, pos, anzahl, faktor;
    double dm, laenge;
  };
  std::vector<Reihe> reihen;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = E_FELD.typ(r);
    if (t != kdb::TYP_BIEGEFORM && t != kdb::TYP_VERLEGEFLAECHE) continue;
    reihen.push_back({r, t, E_FELD.I(r, 7), E_FELD.I(r, 11), E_FELD.I(r, 10),
                      std::bit_cast<double>(E_FELD.I(r, 8)), E_FELD.R(r, 1)});
  }
  std::int64_t gruppen = 0;
  for (auto _ : st) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE e(row INTEGER, typ INTEGER, pos INTEGER, anzahl INTEGER, faktor INTEGER, dm REAL, laenge REAL)",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ein = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO e VALUES(?,?,?,?,?,?,?)", -1, &ein, nullptr);
    for (const auto& r : reihen) {
      sqlite3_bind_int64(ein, 1, r.row);
      sqlite3_bind_int64(ein, 2, r.typ);
      sqlite3_bind_int64(ein, 3, r.pos);
      sqlite3_bind_int64(ein, 4, r.anzahl);
      sqlite3_bind_int64(ein, 5, r.faktor);
      sqlite3_bind_double(ein, 6, r.dm);
      sqlite3_bind_double(ein, 7, r.laenge);
      sqlite3_step(ein);
      sqlite3_reset(ein);
    }
    sqlite3_finalize(ein);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT pos, max(anzahl * faktor), max(dm), max(laenge), max(row), "
                       "sum(anzahl * faktor * laenge) FROM e WHERE typ = 110 AND pos > 0 AND faktor > 0 "
                       "GROUP BY pos ORDER BY pos",
                       -1, &q, nullptr);
    gruppen = 0;
    while (sqlite3_step(q) == SQLITE_ROW) ++gruppen;
    sqlite3_finalize(q);
    sqlite3_close(db);
  }
  st.counters["rows"] = double(gruppen);
}
BENCHMARK(BM_Sqlite3Gruppieren)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly();

// A field of n elements without geometry (the recount reads only the
// schedule columns): four fifths bending shapes of three rows, one fifth
// laying areas, twenty elements per position.
void recount_field(std::int64_t n) {
  kdb::felder_leeren();
  std::int64_t r = 0;
  for (std::int64_t k = 0; k < n; ++k) {
    const std::int64_t p = 1 + k / 20;
    if (k % 5 == 4) {
      ++r;
      E_FELD.I(r, 1) = kdb::TYP_VERLEGEFLAECHE;
      E_FELD.I(r, 7) = p, E_FELD.I(r, 10) = 1, E_FELD.I(r, 11) = 21;
      continue;
    }
    const std::int64_t a = r + 1, b = r + 2, c = r + 3;
    r += 3;
    E_FELD.I(a, 1) = kdb::TYP_BIEGEFORM, E_FELD.I(a, 4) = b;
    E_FELD.I(b, 1) = -kdb::TYP_BIEGEFORM, E_FELD.I(b, 4) = c;
    E_FELD.I(c, 1) = -kdb::TYP_BIEGEFORM, E_FELD.I(c, 3) = 4;
    E_FELD.I(a, 7) = p, E_FELD.I(a, 10) = 1 + k % 3;
  }
  E_FELD.anzahl = r;
}

void BM_NachLinieVerschobenEinDurchgang(benchmark::State& st) {
  einrichten();
  recount_field(st.range(0));
  for (auto _ : st) SL_ANZAHLEN_AKTUALISIEREN(1);
  st.counters["rows"] = double(E_FELD.anzahl);
}
BENCHMARK(BM_NachLinieVerschobenEinDurchgang)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same recount, one position's recount per element as before.
void BM_NachLinieVerschobenJeElement(benchmark::State& st) {
  einrichten();
  recount_field(st.range(0));
  for (auto _ : st) {
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
      const std::int64_t t = E_FELD.typ(r);
      if ((t == kdb::TYP_BIEGEFORM || t == kdb::TYP_VERLEGEFLAECHE) && E_FELD.I(r, 7) > 0)
        SL_POS_PFLEGE(1, E_FELD.I(r, 7), CBIT.neuzeichnen);
    }
  }
}
BENCHMARK(BM_NachLinieVerschobenJeElement)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
