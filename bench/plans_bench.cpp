// Plan commands: securing (PLSICH) and reading (PLANLES) a plan of 400 000
// element rows, 400 000 points and 62 000 text lines through the plan
// commands, against the plain record-database writes and reads of the same
// datasets. The commands add the rollback journal that keeps a failed save
// from touching the old plan, the reset of the fields and the drawing
// set-up. The "Kommando" cases run the same commands as the command
// loop does, through the group table (group 3 number 6 save, number 1
// read: the only plan of the file is read without a question).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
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
#include "plans/sicherung.h"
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

void roh_schreiben_als(const std::string& f, const std::string& n) {
  const std::int64_t m = 0;
  if (SPKTE(f, n, m) || SVAR(f, n) || SPE_TEXT(f, n, m) || SPE_FOLIEN(f, n) || SPE_MATTEN(f, n) ||
      SPLAN(m, f, n) || SELEM(f, n, m))
    std::abort();
}

void roh_schreiben(const std::string& f) { roh_schreiben_als(f, "PLAN"); }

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

// One small plan saved into project files that hold 1, 10, 100 and 248
// other plans of about 1 MB each (248 + 1 plans of 8 entries fill the
// directory's 2000 entries): the save's cost must follow the plan, not the
// file. "Roh" is the plain record-database writes of the same datasets into
// a copy of the same file.
constexpr std::int64_t kGrossElemente = 8000;  // 8000 x 120 bytes: ~1 MB

void klein_fuellen() {
  kplan::eingabe.freie_mb = [] { return std::int64_t{1000000}; };
  kplan::dienste_anmelden();
  PLFELDINIT();
  for (std::int64_t r = 1; r <= 20; ++r) {
    for (int c = 2; c <= 13; ++c) E_FELD.I(r, c) = r * 13 + c;
    E_FELD.I(r, 1) = 30;
    E_FELD.I(r, 4) = 0;
    E_FELD.R(r, 1) = r * 0.5;
  }
  E_FELD.anzahl = 20;
  for (std::int64_t p = 1; p <= 40; ++p) {
    P_FELD.I(p, 1) = 10;
    P_FELD.X(p) = p * 0.01;
  }
  P_FELD.anzahl = 40;
  T_FELD.line(1)[0] = 'A';
  T_FELD.anzahl = 1;
  PLAN_MASSSTAEBE.nenner[1] = 100.0;
  kdb::plan_name_setzen("KLEIN");
}

// The project file with n large plans and the small one, made once per n.
const std::string& projekt_mit(std::int64_t n) {
  static std::map<std::int64_t, std::string> fertig;
  auto it = fertig.find(n);
  if (it != fertig.end()) return it->second;
  const std::string f = folder() + "/GROSS" + std::to_string(n) + ".P64";
  kplan::eingabe.freie_mb = [] { return std::int64_t{1000000}; };
  kplan::dienste_anmelden();
  PLFELDINIT();
  for (std::int64_t r = 1; r <= kGrossElemente; ++r) {
    for (int c = 2; c <= 13; ++c) E_FELD.I(r, c) = r * 7 + c;
    E_FELD.I(r, 1) = 30;
    E_FELD.R(r, 1) = r * 0.25;
  }
  E_FELD.anzahl = kGrossElemente;
  for (std::int64_t p = 1; p <= 50; ++p) P_FELD.I(p, 1) = 10;
  P_FELD.anzahl = 50;
  T_FELD.line(1)[0] = 'B';
  T_FELD.anzahl = 1;
  PLAN_MASSSTAEBE.nenner[1] = 100.0;
  const std::int64_t m = 0;
  for (std::int64_t k = 1; k <= n; ++k) {
    const std::string name = "GROSS" + std::to_string(k);
    if (SPKTE(f, name, m) || SPE_TEXT(f, name, m) || SPE_FOLIEN(f, name) || SPLAN(m, f, name) || SELEM(f, name, m))
      std::abort();
  }
  klein_fuellen();
  roh_schreiben_als(f, "KLEIN");
  // On disk before the runs, so that no run pays for the set-up's writes.
  const int fd = ::open(f.c_str(), O_RDONLY);
  if (fd < 0 || ::fsync(fd) != 0) std::abort();
  ::close(fd);
  return fertig[n] = f;
}

void BM_KleinerPlanSichern(benchmark::State& state) {
  const std::string& f = projekt_mit(state.range(0));
  klein_fuellen();
  PROJEKTPFADE.projektdatei = f;
  for (auto _ : state)
    if (PLSICH() != 0) std::abort();
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(f)) / 1e6;
}
BENCHMARK(BM_KleinerPlanSichern)->Arg(1)->Arg(10)->Arg(100)->Arg(248)->Unit(benchmark::kMillisecond);

// The same with one element value changed before each save: every save then
// has something to write (above, a save within the same second as the one
// before finds the plan unchanged on disk and writes and syncs nothing).
void BM_KleinerPlanGeaendertSichern(benchmark::State& state) {
  const std::string& f = projekt_mit(state.range(0));
  klein_fuellen();
  PROJEKTPFADE.projektdatei = f;
  for (auto _ : state) {
    E_FELD.R(1, 1) += 1.0;
    if (PLSICH() != 0) std::abort();
  }
}
BENCHMARK(BM_KleinerPlanGeaendertSichern)->Arg(1)->Arg(10)->Arg(100)->Arg(248)->Unit(benchmark::kMillisecond);

void BM_KleinerPlanSichernS64(benchmark::State& state) {
  const std::string& f = projekt_mit(state.range(0));
  const std::string s = f.substr(0, f.size() - 4) + ".S64";
  if (!std::filesystem::exists(s)) std::filesystem::copy_file(f, s);
  klein_fuellen();
  PROJEKTPFADE.sicherungsdatei = s;
  for (auto _ : state)
    if (PLSICH_S64() != 0) std::abort();
}
BENCHMARK(BM_KleinerPlanSichernS64)->Arg(1)->Arg(248)->Unit(benchmark::kMillisecond);

void BM_KleinerPlanRoh(benchmark::State& state) {
  const std::string& f = projekt_mit(state.range(0));
  const std::string kopie = f.substr(0, f.size() - 4) + "-ROH.P64";
  if (!std::filesystem::exists(kopie)) std::filesystem::copy_file(f, kopie);
  klein_fuellen();
  for (auto _ : state) roh_schreiben_als(kopie, "KLEIN");
}
BENCHMARK(BM_KleinerPlanRoh)->Arg(1)->Arg(10)->Arg(100)->Arg(248)->Unit(benchmark::kMillisecond);

// The plain writes do not sync; the save syncs three times (the journal,
// its folder, the file) and removes the journal. The fair reference: the
// plain writes followed by the same syncs of a small journal-like file,
// the folder and the project file, and its removal.
void BM_KleinerPlanRohSync(benchmark::State& state) {
  const std::string& f = projekt_mit(state.range(0));
  const std::filesystem::path kopie = f.substr(0, f.size() - 4) + "-ROHSYNC.P64";
  if (!std::filesystem::exists(kopie)) std::filesystem::copy_file(f, kopie);
  const std::string neben = kopie.string() + "-journal";
  klein_fuellen();
  static const std::string seite(4096, 'J');
  for (auto _ : state) {
    const int j = ::open(neben.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (j < 0 || ::write(j, seite.data(), seite.size()) != static_cast<ssize_t>(seite.size()) || ::fsync(j) != 0)
      std::abort();
    ::close(j);
    const int d = ::open(kopie.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (d < 0 || ::fsync(d) != 0) std::abort();
    ::close(d);
    roh_schreiben_als(kopie.string(), "KLEIN");
    const int fd = ::open(kopie.c_str(), O_RDWR);
    if (fd < 0 || ::fdatasync(fd) != 0) std::abort();
    ::close(fd);
    ::unlink(neben.c_str());
  }
}
BENCHMARK(BM_KleinerPlanRohSync)->Arg(1)->Arg(10)->Arg(100)->Arg(248)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
