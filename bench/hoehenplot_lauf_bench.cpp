// Command 26 (contour lines) through the program on plates of 122 x 122
// (14 884 quadrilaterals, 15 129 nodes) and 173 x 173 quadrilaterals
// (29 929 elements, 30 276 nodes, within the evaluation's 32 000): the model
// held as the evaluation holds it after opening, the element result file
// "<base>.mom" written in the solver's record layout, then the command run
// through the evaluation's dispatcher with its answers typed ahead (the
// placement point, "Teilung", 10 divisions, the title point). The time runs
// from the command's start to its end: the file opened and read, the node
// averages, the picture placed, every segment traced and stored as a plan
// element, the title. The peer is cat of the same file to /dev/null (the
// command reads no other file), its process's start included, and cat's
// read loop alone in this process; all as MB/s of the file.
//
//   bench_hoehenplot_lauf_bench              google-benchmark runs (ours)
//   bench_hoehenplot_lauf_bench --paired N   N rounds ours / cat in turn, medians;
//                                            then command 55 (element values) alone
//   bench_hoehenplot_lauf_bench --dump N F   one run on the N x N plate, the
//                                            element and point fields to F
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/bench_main.h"
#include "bench/bildschirm_umgebung.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "dialogue/kommandozeile.h"
#include "drawing/anmeldung.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/hoehenplot.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/zustand.h"
#include "fe/modell/fe_globals.h"
#include "plans/projekt.h"
#include "tests/fe/auswertung/ergebnismodell.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;
constexpr double kH = 0.1;  // element side, m

const std::string& ordner() { return benchutil::scratch_folder("bench_hoehenplot_lauf"); }
std::string basis(int n) { return ordner() + "/platte" + std::to_string(n); }
std::string mom_datei(int n) { return basis(n) + ".mom"; }

// The screen and the plan once (scale 1:100), then emptied for each run.
void leerer_plan() {
  static bool angemeldet = false;
  if (!angemeldet) {
    angemeldet = true;
    benchbild::einrichten(ordner(), 200.0, 200.0);
    kzeichnen::anmelden();
    benchbild::massstab_100();
    kdb::plan_name_setzen("EG");
    PROJEKTPFADE.projektdatei = "P:\\BAU.P64";
    kfe::fe_globals_startwerte();
    kausw::kommandos_anmelden();
    kausw::hoehen_anmelden();
  }
  benchbild::plan_leeren();
  kausw::BEZUGSMARKE = {};
}

// The n x n plate of one group of plate quadrilaterals (order 2): a
// slab-like m_x with two waves across and one along, so that every level
// runs through many elements. The file is written once per size.
awhtest::ErgebnisModell platte(int n) {
  awhtest::ErgebnisModell m;
  m.gruppen.push_back({13, m.netz(n, n, kH)});
  return m;
}

void modell(int n) {
  static int geschrieben = 0;
  const auto m = platte(n);
  m.uebernehmen(basis(n), std::sqrt(2.0) * n * kH);
  if (geschrieben != n && !fs::exists(mom_datei(n))) {
    const double l = n * kH;
    m.mom(mom_datei(n), [&m, l](I8, I8 k, int c) {
      const double x = m.x[std::size_t(k)] / l, y = m.y[std::size_t(k)] / l;
      const double mx = 20.0 * std::sin(2.0 * std::numbers::pi * x) * std::sin(std::numbers::pi * y) + 3.0 * x * y;
      return c == 1 ? mx : c == 2 ? 0.7 * mx : 0.1 * c * mx;
    });
  }
  geschrieben = n;
  HOEHENLINIEN_ZUSTAND = {1, 1, 1, 0.0};
}

// Command 26 with its answers: the placement point (the picture's centre),
// "Teilung", 10 divisions, the title point; command 55 (the element values,
// every element outline an object) with the placement and title points.
void befehl(int n, I8 nr = 26) {
  KOMMANDOZEILE.setzen((nr == 26 ? "50 20 1 10 50 " : "50 20 50 ") + std::to_string(20.0 + n * kH));
  if (AUSW_KOMMANDO(nr) != 0) {
    std::fprintf(stderr, "Befehl %lld gescheitert\n", static_cast<long long>(nr));
    std::abort();
  }
}

double lauf(int n, I8 nr = 26) {
  leerer_plan();
  modell(n);
  const auto a = std::chrono::steady_clock::now();
  befehl(n, nr);
  const auto b = std::chrono::steady_clock::now();
  return benchutil::ms(a, b);
}

I8 segmente() {
  I8 s = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) == kdb::TYP_KANTE && E_FELD.I(r, 13) == kausw::kHoehenGruppe) ++s;
  return s;
}

double mb(int n) { return double(fs::file_size(mom_datei(n))) / 1e6; }

void BM_HoehenplotLauf(benchmark::State& st) {
  const int n = int(st.range(0));
  for (auto _ : st) {
    st.PauseTiming();
    leerer_plan();
    modell(n);
    st.ResumeTiming();
    befehl(n);
  }
  st.counters["elemente"] = double(n) * n;
  st.counters["segmente"] = double(segmente());
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations()) * static_cast<std::int64_t>(mb(n) * 1e6));
}
BENCHMARK(BM_HoehenplotLauf)->Arg(122)->Arg(173)->Unit(benchmark::kMillisecond);

// cat of the file to /dev/null, started without a shell; the process's
// start included.
double cat(int n) {
  const std::string datei = mom_datei(n);
  char* argv[] = {const_cast<char*>("cat"), const_cast<char*>(datei.c_str()), nullptr};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  const auto a = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = 0;
  if (posix_spawnp(&pid, "cat", &fa, nullptr, argv, ::environ) != 0 || waitpid(pid, &status, 0) != pid ||
      !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::abort();
  const auto b = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&fa);
  return benchutil::ms(a, b);
}

// cat's own loop without the process: the file read in blocks of 128 KiB.
double blockweise(int n) {
  static std::vector<char> puffer(128 * 1024);
  const auto a = std::chrono::steady_clock::now();
  const int fd = ::open(mom_datei(n).c_str(), O_RDONLY);
  if (fd < 0) std::abort();
  while (::read(fd, puffer.data(), puffer.size()) > 0) {
  }
  ::close(fd);
  return benchutil::ms(a, std::chrono::steady_clock::now());
}

void gepaart(int runden) {
  for (int n : {122, 173}) {
    std::vector<double> wir, peer, lesen;
    for (int r = 0; r < runden; ++r) {
      wir.push_back(lauf(n));
      peer.push_back(cat(n));
      lesen.push_back(blockweise(n));
    }
    const double a = benchutil::median(wir), b = benchutil::median(peer), c = benchutil::median(lesen), m = mb(n);
    std::printf("AWPLHOEH, %d x %d Vierecke, %.2f MB .mom, %lld Segmente, Median aus %d Runden (abwechselnd):\n", n, n,
                m, static_cast<long long>(segmente()), runden);
    std::printf("  Befehl (Anfang .. Ende):       %8.2f ms = %8.1f MB/s\n", a, m / a * 1e3);
    std::printf("  cat > /dev/null:               %8.2f ms = %8.1f MB/s\n", b, m / b * 1e3);
    std::printf("  read() in 128 KiB, kein Start: %8.2f ms = %8.1f MB/s\n", c, m / c * 1e3);
    std::printf("  Durchsatz Befehl / cat %.2f, Befehl / read() %.2f\n", b / a, c / a);
  }
  for (int n : {122, 173}) {
    std::vector<double> wir;
    for (int r = 0; r < runden; ++r) wir.push_back(lauf(n, 55));
    std::printf("AWPLHOEHU (Elementwerte), %d x %d Vierecke: %.2f ms (Median aus %d Runden)\n", n, n,
                benchutil::median(wir), runden);
  }
}

// The element and point fields in use, column by column, to a file (the
// comparison of two builds).
void abzug(int n, const std::string& datei) {
  lauf(n);
  std::ofstream f(datei, std::ios::binary);
  auto schreiben = [&f](const auto& v) { f.write(reinterpret_cast<const char*>(&v), sizeof v); };
  schreiben(E_FELD.anzahl);
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    for (int c = 1; c <= kdb::kElemIntCols; ++c) schreiben(std::as_const(E_FELD).I(r, c));
    for (int c = 1; c <= kdb::kElemRealCols; ++c) schreiben(std::as_const(E_FELD).R(r, c));
  }
  schreiben(P_FELD.anzahl);
  for (I8 p = 1; p <= P_FELD.anzahl; ++p) {
    for (int c = 1; c <= kdb::kPointIntCols; ++c) schreiben(std::as_const(P_FELD).I(p, c));
    schreiben(std::as_const(P_FELD).X(p));
    schreiben(std::as_const(P_FELD).Y(p));
  }
  std::printf("%lld Elementzeilen, %lld Punkte, %lld Segmente\n", static_cast<long long>(E_FELD.anzahl),
              static_cast<long long>(P_FELD.anzahl), static_cast<long long>(segmente()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--dump") == 0) {
    abzug(std::max(1, std::atoi(argv[2])), argv[3]);
    return 0;
  }
  return benchutil::main_mit_runden(argc, argv, gepaart);
}
