// Start-up of WinKALMO64 headless up to "ende" against a bare Qt Widgets
// window offscreen of the same size (the same toolkit started and closed,
// nothing else), in paired runs: each iteration starts both programs one
// after the other, so that both see the same load of the machine. Run at
// the program's default window (1280 x 1024) and at 640 x 480. Reported:
// median wall time of each, their ratio, and the peak resident memory of
// each (the largest of the runs).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench_folder.h"

extern char** environ;

namespace {

// The peer: a main window of the size given ("--bare-window WxH") shown
// once and closed.
int bare_window(int argc, char** argv) {
  int breite = 640, hoehe = 480;
  if (argc > 2) std::sscanf(argv[2], "%dx%d", &breite, &hoehe);
  QApplication app(argc, argv);
  QWidget w;
  w.resize(breite, hoehe);
  w.show();
  QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}

struct Run {
  double seconds = 0;
  double peak_mib = 0;
  int status = -1;
};

Run run(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<char*> a, e;
  for (const auto& s : args) a.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  for (const auto& s : env) e.push_back(const_cast<char*>(s.c_str()));
  e.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  timespec t0{}, t1{};
  clock_gettime(CLOCK_MONOTONIC, &t0);
  pid_t pid = 0;
  Run r;
  if (posix_spawn(&pid, a[0], &fa, nullptr, a.data(), e.data()) == 0) {
    int st = 0;
    rusage ru{};
    wait4(pid, &st, 0, &ru);
    clock_gettime(CLOCK_MONOTONIC, &t1);
    r.seconds = double(t1.tv_sec - t0.tv_sec) + 1e-9 * double(t1.tv_nsec - t0.tv_nsec);
    r.peak_mib = double(ru.ru_maxrss) / 1024.0;
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  posix_spawn_file_actions_destroy(&fa);
  return r;
}

std::vector<std::string> base_env(const std::string& dir) {
  std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + dir, "XDG_DATA_HOME=" + dir,
                                  "XDG_RUNTIME_DIR=" + dir, "HOME=" + dir};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "PATH=", 5) == 0) env.emplace_back(*e);
  return env;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::string self;

void BM_StartPaired(benchmark::State& state) {
  const std::string dir = benchutil::scratch_folder("start_bench");
  std::ofstream(dir + "/skript.txt") << "zeile ende\n";
  std::vector<std::string> kalmo_env = base_env(dir);
  kalmo_env.push_back("KALMO_SKRIPT=" + dir + "/skript.txt");
  kalmo_env.push_back("KALMO_PROTOKOLL=" + dir + "/protokoll.txt");
  const std::string groesse = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
  kalmo_env.push_back("KALMO_FENSTER=" + groesse);
  kalmo_env.push_back(std::string("WINKALMO64_REG_INSTALLPATH=") + KALMO_INSTALLATION + "/");
  const std::vector<std::string> window_env = base_env(dir);
  std::vector<double> tk, tw;
  double mk = 0, mw = 0;
  // Another build of the program may be compared (WINKALMO64_BENCH_EXE).
  const char* anderes = std::getenv("WINKALMO64_BENCH_EXE");
  const std::string exe = anderes && *anderes ? anderes : WINKALMO64_EXE;
  for (auto _ : state) {
    const Run k = run({exe}, kalmo_env);
    const Run w = run({self, "--bare-window", groesse}, window_env);
    if (k.status != 0 || w.status != 0) {
      state.SkipWithError("a program did not end with 0");
      return;
    }
    tk.push_back(k.seconds);
    tw.push_back(w.seconds);
    mk = std::max(mk, k.peak_mib);
    mw = std::max(mw, w.peak_mib);
  }
  state.counters["winkalmo_ms"] = 1000 * median(tk);
  state.counters["window_ms"] = 1000 * median(tw);
  state.counters["ratio"] = median(tw) > 0 ? median(tk) / median(tw) : 0;
  state.counters["winkalmo_peak_MiB"] = mk;
  state.counters["window_peak_MiB"] = mw;
  double last = 0;
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &last) != 1) last = 0;
    std::fclose(f);
  }
  state.counters["load1"] = last;
}
BENCHMARK(BM_StartPaired)->Args({1280, 1024})->Args({640, 480})->Iterations(21)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0) return bare_window(argc, argv);
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  self = n > 0 ? std::string(buf, std::size_t(n)) : std::string(argv[0]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
