// 250 masonry wall positions (statics 7) typed into one project file by the
// running WinKALMO64 without a display: each position a new plan with its
// form, calculation, sketch, result block and protocol, then saved and
// closed. The file's directory of 2000 entries holds 198 such plans (ten
// entries each); the positions after them are refused with "Datei voll"
// and counted apart (voll, voll_mittel_ms). The time of a position is the
// gap between the transcript lines of its command and the next one, taken
// as the transcript grows (inotify); reported over the stored positions are
// the median, the 10th and the last one and the means of the first and the
// last ten (the project file grows by a plan each position), and the
// program's processor time per position typed.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <string>
#include <vector>

#include "bench/bench_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
const fs::path kOrdner = fs::temp_directory_path() / "kalmo_mauerwerk_bench";
constexpr int kPositionen = 250;

using Uhr = std::chrono::steady_clock;

struct Lauf {
  std::vector<Uhr::time_point> t;  // write times of the commands, in order
  std::vector<bool> voll;          // position i refused: the file is full
};

// One program run.
Lauf lauf() {
  fs::remove_all(kOrdner);
  fs::create_directories(kOrdner / "P");
  fs::permissions(kOrdner, fs::perms::owner_all);
  const fs::path skript = kOrdner / "skript.txt";
  {
    std::ofstream s(skript);
    s << "zeile datei 1 P:\\BAU\n";
    for (int i = 1; i <= kPositionen; ++i) {
      char z[160];
      std::snprintf(z, sizeof z, "zeile ST_MAUERWERK_T1 MW%03d W%d 5 2 2 2 1 0.24 2.5 %.2f 0.24 5.2 1 %d 14 10\n", i,
                    i % 100, 1.0 + 0.01 * (i % 50), 70 + i % 30);
      s << z << "zeile PLSPEI\n";
    }
    s << "zeile ende\n";
  }
  const fs::path prot = kOrdner / "prot.txt";
  std::ofstream(prot).close();
  std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "KALMO_SKRIPT=" + skript.string(),
                                  "KALMO_PROTOKOLL=" + prot.string(),
                                  "XDG_CONFIG_HOME=" + kOrdner.string(), "XDG_DATA_HOME=" + kOrdner.string(),
                                  "XDG_RUNTIME_DIR=" + kOrdner.string(), "HOME=" + kOrdner.string(),
                                  "KALMO_FENSTER=1280x1024", "WINKALMO64_DRIVE_P=" + (kOrdner / "P").string(),
                                  std::string("WINKALMO64_REG_INSTALLPATH=") + KALMO_INSTALLATION + "/"};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("PATH=", 0) == 0) env.push_back(*e);
  std::vector<char*> ev, av;
  for (auto& e : env) ev.push_back(e.data());
  ev.push_back(nullptr);
  std::string exe = WINKALMO64_EXE;
  av = {exe.data(), nullptr};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", 1, 0);
  posix_spawn_file_actions_addchdir_np(&fa, kOrdner.c_str());
  pid_t pid = -1;
  Lauf l;
  auto& t = l.t;
  if (posix_spawn(&pid, exe.c_str(), &fa, nullptr, av.data(), ev.data()) != 0) return l;
  posix_spawn_file_actions_destroy(&fa);
  // Every new line of a position's command (and the last "ende") stamped
  // when it is read.
  const bool beendet = benchutil::zeilen_verfolgen(pid, prot, std::chrono::seconds(600), [&](std::string_view z, Uhr::time_point jetzt) {
    if (z.rfind("EINGABE: ST_MAUERWERK_T1", 0) == 0 || z == "EINGABE: ende") {
      t.push_back(jetzt);
      l.voll.push_back(false);
    } else if (z == "TEXT 987: Datei voll" && !l.voll.empty()) {
      l.voll.back() = true;
    }
  });
  if (!beendet) t.clear();
  return l;
}

double ms(Uhr::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double kind_cpu_ms() {
  rusage r{};
  ::getrusage(RUSAGE_CHILDREN, &r);
  return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

void BM_MauerwerkPositionen(benchmark::State& st) {
  for (auto _ : st) {
    const double cpu0 = kind_cpu_ms();
    const auto l = lauf();
    const auto& t = l.t;
    // The program's processor time over the whole run (start and end
    // included) per position: less at the mercy of the machine's load.
    st.counters["cpu_je_position_ms"] = (kind_cpu_ms() - cpu0) / kPositionen;
    if (t.size() != std::size_t(kPositionen + 1)) {
      st.SkipWithError(("positions seen: " + std::to_string(t.size())).c_str());
      return;
    }
    // Position i: from its command to the next command; stored and refused
    // ones apart.
    std::vector<double> d;
    double voll = 0, voll_ms = 0;
    for (std::size_t i = 1; i < t.size(); ++i) {
      if (l.voll[i - 1]) {
        ++voll;
        voll_ms += ms(t[i] - t[i - 1]);
      } else {
        d.push_back(ms(t[i] - t[i - 1]));
      }
    }
    st.counters["gespeichert"] = double(d.size());
    st.counters["voll"] = voll;
    st.counters["voll_mittel_ms"] = voll > 0 ? voll_ms / voll : 0;
    if (d.size() < 20) {
      st.SkipWithError(("positions stored: " + std::to_string(d.size())).c_str());
      return;
    }
    auto mittel = [&](std::size_t a, std::size_t b) {
      double s = 0;
      for (std::size_t i = a; i < b; ++i) s += d[i];
      return s / double(b - a);
    };
    std::vector<double> sortiert = d;
    std::sort(sortiert.begin(), sortiert.end());
    st.counters["median_ms"] = sortiert[sortiert.size() / 2];
    st.counters["pos10_ms"] = d[9];
    st.counters["pos_letzte_ms"] = d.back();
    st.counters["mittel_erste10_ms"] = mittel(0, 10);
    st.counters["mittel_letzte10_ms"] = mittel(d.size() - 10, d.size());
    st.counters["verhaeltnis"] = mittel(d.size() - 10, d.size()) / mittel(0, 10);
  }
}
BENCHMARK(BM_MauerwerkPositionen)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
