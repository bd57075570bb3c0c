// Plan commands: securing (PLSICH) and reading (PLANLES) a plan of 400 000
// element rows, 400 000 points and 62 000 text lines through the plan
// commands, against the plain record-database writes and reads of the same
// datasets. The commands add the copy of the project file that keeps a
// failed save from touching the old plan, the reset of the fields and the
// drawing set-up. The "Kommando" cases run the same commands as the command
// loop does, through the group table (group 3 number 6 save, number 1
// read: the only plan of the file is read without a question).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/plansets.h"
#include "plans/folien.h"
#include "plans/planbefehle.h"
#include "plans/plandienste.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "plans/projekt.h"
#include "plans/variante.h"
#include "shell/befehlsgruppen.h"

namespace {

constexpr std::int64_t kElemente = 400000;
constexpr std::int64_t kPunkte = 400000;
constexpr std::int64_t kZeilen = 62000;

std::string folder() { return benchutil::scratch_folder("kalmo-plansbench"); }

void plan_fuellen() {
  kplan::eingabe.freie_mb = [] { return std::int64_t{1000000}; };
  kplan::dienste_anmelden();
  PLFELDINIT();
  for (std::int64_t r = 1; r <= kElemente; ++r) {
    for (int c = 2; c <= 13; ++c) E_FELD.I(r, c) = r * 13 + c;
    E_FELD.I(r, 1) = 30;
    E_FELD.I(r, 4) = 0;
    E_FELD.I(r, 5) = 0;
    E_FELD.I(r, 6) = 1;
    E_FELD.R(r, 1) = r * 0.5;
    E_FELD.R(r, 2) = -r * 0.25;
  }
  E_FELD.anzahl = kElemente;
  for (std::int64_t p = 1; p <= kPunkte; ++p) {
    P_FELD.I(p, 1) = 10;
    P_FELD.I(p, 2) = 1;
    P_FELD.I(p, 4) = 1;
    P_FELD.X(p) = p * 0.01;
    P_FELD.Y(p) = p * 0.02;
  }
  P_FELD.anzahl = kPunkte;
  for (std::int64_t t = 1; t <= kZeilen; ++t) T_FELD.line(t)[0] = 'A';
  T_FELD.anzahl = kZeilen;
  PLAN_MASSSTAEBE.nenner[1] = 100.0;
  PLAN_MASSSTAEBE.fenster[1] = {-42.05, 42.05, -29.7, 29.7, -42.05, -29.7};
  kdb::plan_name_setzen("PLAN");
}

void roh_schreiben(const std::string& f) {
  const std::int64_t m = 0;
  if (SPKTE(f, "PLAN", m) || SVAR(f, "PLAN") || SPE_TEXT(f, "PLAN", m) || SPE_FOLIEN(f, "PLAN") ||
      SPE_MATTEN(f, "PLAN") || SPLAN(m, f, "PLAN") || SELEM(f, "PLAN", m))
    std::abort();
}

void BM_PlanSichernBefehl(benchmark::State& state) {
  plan_fuellen();
  PROJEKTPFADE.projektdatei = folder() + "/SICHERN.P64";
  for (auto _ : state)
    if (PLSICH() != 0) std::abort();
}
BENCHMARK(BM_PlanSichernBefehl)->Unit(benchmark::kMillisecond);

void BM_PlanSichernKommando(benchmark::State& state) {
  plan_fuellen();
  kplan::befehle_anmelden();
  PROJEKTPFADE.projektdatei = folder() + "/KOMMANDO.P64";
  for (auto _ : state) {
    std::int64_t nummer = 6;
    if (befehlsgruppe_ausfuehren(3, nummer) != 0) std::abort();
  }
}
BENCHMARK(BM_PlanSichernKommando)->Unit(benchmark::kMillisecond);

void BM_PlanSchreibenRoh(benchmark::State& state) {
  plan_fuellen();
  const std::string f = folder() + "/ROH.P64";
  for (auto _ : state) roh_schreiben(f);
}
BENCHMARK(BM_PlanSchreibenRoh)->Unit(benchmark::kMillisecond);

void BM_PlanLesenBefehl(benchmark::State& state) {
  plan_fuellen();
  const std::string f = folder() + "/LESEN.P64";
  roh_schreiben(f);
  for (auto _ : state)
    if (PLANLES(f, "PLAN") != 0) std::abort();
}
BENCHMARK(BM_PlanLesenBefehl)->Unit(benchmark::kMillisecond);

void BM_PlanLesenKommando(benchmark::State& state) {
  plan_fuellen();
  kplan::befehle_anmelden();
  const std::string f = folder() + "/LESENKOMMANDO.P64";
  roh_schreiben(f);
  PROJEKTPFADE.projektdatei = f;
  for (auto _ : state) {
    kdb::plan_name_setzen("");  // the read needs a closed plan
    std::int64_t nummer = 1;
    if (befehlsgruppe_ausfuehren(3, nummer) != 0 || kdb::plan_name().substr(0, 4) != "PLAN") std::abort();
  }
}
BENCHMARK(BM_PlanLesenKommando)->Unit(benchmark::kMillisecond);

void BM_PlanLesenRoh(benchmark::State& state) {
  plan_fuellen();
  const std::string f = folder() + "/LESENROH.P64";
  roh_schreiben(f);
  for (auto _ : state) {
    if (LPLAN(f, "PLAN") || LELEM(f, "PLAN") || LPKTE(f, "PLAN") || LVAR(f, "PLAN") || LES_TEXT(f, "PLAN") ||
        LES_FOLIEN(f, "PLAN") || LES_MATTEN(f, "PLAN"))
      std::abort();
  }
}
BENCHMARK(BM_PlanLesenRoh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
