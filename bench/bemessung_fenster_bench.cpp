// The FE design of a typed slab in the window on a real display (Xvfb, with
// openbox as its window manager when it is installed) against the same
// design without a display (Qt's offscreen platform). Slabs of 0.5 m
// quadrilaterals, 10 kN/m², held by w on their edges and along a line
// across them every 6 m: 30 x 20 m (2 400 elements), 40 x 30 m (4 800) and
// 60 x 40 m (9 600); typed into WinKALMO64, calculated by WinSULM and
// designed (FE command 6, the report answered). The design's time runs from
// the transcript line that says the results were read ("Die
// Berechnungsergebnisse wurden erfolgreich eingelesen.") to the one that
// ends the design ("Die Bemessung wurde ..."), each stamped as the
// transcript grows (inotify); beside it the processor time the program and
// Xvfb used meanwhile (what the display costs is Xvfb's work and the
// program's waiting for it, which the program's instructions do not show).
//
//   bench_bemessung_fenster_bench               google-benchmark runs
//   bench_bemessung_fenster_bench --paired N    N rounds window / offscreen
//                                               in turns on each slab, medians
//   bench_bemessung_fenster_bench --callgrind   the instructions of the design
//                                               (BEMESS_FE and what it calls)
//                                               on the 30 x 20 m slab, window
//                                               and offscreen
//
// WINKALMO64_BENCH_EXE names another build of the program to measure (which
// finds the WinSULM of its build tree), with the installation of this
// source tree.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Uhr = std::chrono::steady_clock;

struct Platte {
  int a, b;  // m
};
constexpr Platte kPlatten[] = {{30, 20}, {40, 30}, {60, 40}};

const fs::path& ordner() {
  static const fs::path o = benchutil::scratch_folder("bench_bemessung_fenster");
  return o;
}

std::string programm() {
  const char* anderes = std::getenv("WINKALMO64_BENCH_EXE");
  return anderes && *anderes ? anderes : WINKALMO64_EXE;
}

bool im_pfad(const std::string& name) {
  const char* pfad = std::getenv("PATH");
  if (!pfad) return false;
  std::string p = pfad;
  for (std::size_t a = 0; a <= p.size();) {
    const std::size_t e = std::min(p.find(':', a), p.size());
    if (::access((p.substr(a, e - a) + "/" + name).c_str(), X_OK) == 0) return true;
    a = e + 1;
  }
  return false;
}

// Starts a program without waiting: its standard error into `fehler`
// (none: nowhere), and fd_drei as its descriptor 3.
pid_t starten(const std::vector<std::string>& args, const std::vector<std::string>& env, int fd_drei = -1,
              const std::string& fehler = "/dev/null") {
  std::vector<char*> av, ev;
  for (const auto& a : args) av.push_back(const_cast<char*>(a.c_str()));
  av.push_back(nullptr);
  for (const auto& e : env) ev.push_back(const_cast<char*>(e.c_str()));
  ev.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd_drei >= 0) posix_spawn_file_actions_adddup2(&fa, fd_drei, 3);
  pid_t pid = -1;
  if (posix_spawnp(&pid, av[0], &fa, nullptr, av.data(), ev.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

std::vector<std::string> eigene_umgebung(const std::vector<std::string>& namen) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    for (const auto& n : namen)
      if (std::strncmp(*e, (n + "=").c_str(), n.size() + 1) == 0) env.emplace_back(*e);
  return env;
}

// The display: one Xvfb of 1280 x 1024 for the whole program (the number
// it chose itself), openbox on it when installed; both ended at exit.
struct Bildschirm {
  std::string display;
  pid_t xvfb = -1, wm = -1;
  bool mit_wm = false;
  ~Bildschirm() {
    for (pid_t p : {wm, xvfb})
      if (p > 0) {
        ::kill(p, SIGTERM);
        ::waitpid(p, nullptr, 0);
      }
  }
};

// Whether a client can connect to the X server of display ":n" through its
// socket.
bool erreichbar(const std::string& display) {
  const std::string pfad = "/tmp/.X11-unix/X" + display.substr(1);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  if (pfad.size() >= sizeof a.sun_path) return false;
  std::memcpy(a.sun_path, pfad.c_str(), pfad.size() + 1);
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool ok = s >= 0 && ::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
  if (s >= 0) ::close(s);
  return ok;
}

const Bildschirm& bildschirm() {
  static Bildschirm b = [] {
    Bildschirm s;
    // Another program may take the display it picked at the same moment:
    // then it ends, and the next start picks another.
    for (int versuch = 0; versuch < 5 && s.display.empty(); ++versuch) {
      int rohr[2];
      if (::pipe(rohr) != 0) return s;
      s.xvfb = starten({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                       eigene_umgebung({"PATH"}), rohr[1]);
      ::close(rohr[1]);
      char puffer[32]{};
      pollfd p{rohr[0], POLLIN, 0};
      if (s.xvfb > 0 && ::poll(&p, 1, 10000) > 0 && ::read(rohr[0], puffer, sizeof puffer - 1) > 0)
        s.display = ":" + std::to_string(std::atoi(puffer));
      ::close(rohr[0]);
      for (int i = 0; i < 100 && !s.display.empty() && !erreichbar(s.display); ++i) ::usleep(20000);
      if (!s.display.empty() && erreichbar(s.display)) break;
      if (s.xvfb > 0) {
        ::kill(s.xvfb, SIGTERM);
        ::waitpid(s.xvfb, nullptr, 0);
      }
      s.xvfb = -1;
      s.display.clear();
    }
    if (!s.display.empty() && im_pfad("openbox")) {
      std::vector<std::string> env = eigene_umgebung({"PATH", "HOME"});
      env.push_back("DISPLAY=" + s.display);
      s.wm = starten({"openbox"}, env);
      s.mit_wm = s.wm > 0;
      ::sleep(1);  // until it manages the windows
    }
    return s;
  }();
  return b;
}

// The typed lines of slab p: mesh, line supports, load, calculation with
// the design, the report answered, then the end.
std::string skript(const Platte& p) {
  const auto z = [](int v) { return std::to_string(v); };
  // The line supports held by w, a typed line of its own each (a line has
  // room for about 150 characters).
  std::string lager;
  const auto linie = [&](int x1, int y1, int x2, int y2) {
    lager += "zeile fel_addieren_platte 2 2 1 1 " + z(x1) + " " + z(y1) + " " + z(x2) + " " + z(y2) + " ]\n";
  };
  linie(0, 0, p.a, 0);
  linie(p.a, 0, p.a, p.b);
  linie(p.a, p.b, 0, p.b);
  linie(0, p.b, 0, 0);
  for (int x = 6; x < p.a; x += 6) linie(x, 0, x, p.b);
  const std::string umriss = "0 0 " + z(p.a) + " 0 " + z(p.a) + " " + z(p.b) + " 0 " + z(p.b);
  return "zeile datei 1 P:\\PLATTE\n"
         "zeile plneu 4 3 1 eg ]\n"
         "zeile fe_was_rechnen 1\n"
         "zeile netz_addieren_platte 3 4 " + umriss + " ]\n"
         + lager +
         "zeile last_addieren_platte 4 1 10 " + umriss + " ] ]\n"
         "zeile fe_berechnung\n"
         "antwort 502 ok\n"
         "antwort 510 ok\n"
         "antwort 508 ok\n"
         "zeile abbruch 2\n";
}

struct Ergebnis {
  double sekunden = -1;  // the design
  double cpu = 0, xvfb_cpu = 0;  // the processor time of the program and of Xvfb meanwhile
  bool erfolgreich = false;
  std::string grund;
};

// The processor time (user and system) process pid has used, in seconds
// (0 when it cannot be read).
double cpu_sekunden(pid_t pid) {
  if (pid <= 0) return 0;
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string s;
  std::getline(in, s);
  const auto klammer = s.rfind(')');
  if (klammer == std::string::npos) return 0;
  std::istringstream w(s.substr(klammer + 1));
  std::string feld;
  for (int i = 3; i <= 13; ++i) w >> feld;  // state .. cmajflt
  long long u = 0, k = 0;
  w >> u >> k;
  return double(u + k) / double(::sysconf(_SC_CLK_TCK));
}

// One run of the program on slab p, in the window or offscreen, optionally
// behind a starter (valgrind). The design's seconds from the transcript.
Ergebnis lauf(const Platte& p, bool fenster, const std::vector<std::string>& vorsatz = {}) {
  Ergebnis r;
  const fs::path dir = ordner() / (std::to_string(p.a) + "x" + std::to_string(p.b) + (fenster ? "_fenster" : "_aus"));
  fs::remove_all(dir);
  fs::create_directories(dir / "P");
  const fs::path s = dir / "skript.txt", prot = dir / "protokoll.txt";
  std::ofstream(s) << skript(p);
  std::ofstream(prot).close();
  std::vector<std::string> env = eigene_umgebung({"PATH"});
  for (const std::string& e :
       {"KALMO_SKRIPT=" + s.string(), "KALMO_PROTOKOLL=" + prot.string(), "XDG_CONFIG_HOME=" + dir.string(),
        "XDG_DATA_HOME=" + dir.string(), "XDG_RUNTIME_DIR=" + dir.string(), "HOME=" + dir.string(),
        std::string("KALMO_FENSTER=1280x1024"), "WINKALMO64_DRIVE_P=" + (dir / "P").string(),
        std::string("WINKALMO64_REG_INSTALLPATH=") + KALMO_INSTALLATION + "/"})
    env.push_back(e);
  if (fenster) {
    if (bildschirm().display.empty()) {
      r.grund = "no Xvfb";
      return r;
    }
    env.push_back("DISPLAY=" + bildschirm().display);
  } else {
    env.push_back("QT_QPA_PLATFORM=offscreen");
  }
  std::vector<std::string> args = vorsatz;
  args.push_back(programm());
  const pid_t pid = starten(args, env, -1, (dir / "fehler.txt").string());
  if (pid < 0) {
    r.grund = "not started";
    return r;
  }
  std::optional<Uhr::time_point> anfang, ende;
  const pid_t xvfb = fenster ? bildschirm().xvfb : -1;
  const bool beendet = benchutil::zeilen_verfolgen(
      pid, prot, std::chrono::minutes(vorsatz.empty() ? 10 : 60), [&](std::string_view zeile, Uhr::time_point jetzt) {
        if (zeile.find("Die Berechnungsergebnisse wurden erfolgreich eingelesen.") != std::string_view::npos) {
          anfang = jetzt;
          r.cpu = -cpu_sekunden(pid);
          r.xvfb_cpu = -cpu_sekunden(xvfb);
        }
        if (zeile.find("Die Bemessung wurde ") != std::string_view::npos && anfang && !ende) {
          ende = jetzt;
          r.cpu += cpu_sekunden(pid);
          r.xvfb_cpu += cpu_sekunden(xvfb);
          r.erfolgreich = zeile.find("Die Bemessung wurde erfolgreich beendet.") != std::string_view::npos;
        }
      });
  if (!beendet) r.grund = "timed out";
  if (anfang && ende) r.sekunden = std::chrono::duration<double>(*ende - *anfang).count();
  if (r.grund.empty() && !r.erfolgreich) {
    // The folder goes with the program: the transcript's end is said.
    std::ifstream in(prot);
    std::vector<std::string> zeilen;
    for (std::string z; std::getline(in, z);) zeilen.push_back(z);
    std::ifstream f(dir / "fehler.txt");
    r.grund = "the design did not end as a success; standard error:";
    for (std::string z; std::getline(f, z);) r.grund += "\n    " + z;
    r.grund += "\n  the transcript:";
    for (const auto& z : zeilen)
      if (z.rfind("EINGABE", 0) == 0 || z.rfind("DIALOG", 0) == 0 || z.rfind("FEHLER", 0) == 0 ||
          z.rfind("SKRIPT", 0) == 0 || z.find(": Die ") != std::string::npos)
        r.grund += "\n    " + z;
  }
  return r;
}

void BM_Bemessung(benchmark::State& st) {
  const Platte& p = kPlatten[st.range(0)];
  const bool fenster = st.range(1) != 0;
  for (auto _ : st) {
    const Ergebnis e = lauf(p, fenster);
    if (e.sekunden < 0 || !e.erfolgreich) {
      st.SkipWithError(e.grund.c_str());
      return;
    }
    st.SetIterationTime(e.sekunden);
    st.counters["cpu_s"] = e.cpu;
    st.counters["xvfb_cpu_s"] = e.xvfb_cpu;
  }
  st.SetLabel(std::to_string(p.a) + " x " + std::to_string(p.b) + " m, " + std::to_string(p.a * p.b * 4) +
              " elements, " + (fenster ? (bildschirm().mit_wm ? "window (Xvfb, openbox)" : "window (Xvfb)") : "offscreen"));
}
BENCHMARK(BM_Bemessung)
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void gepaart(int runden) {
  std::printf("FE design in the window (%s) against offscreen, %s, median of %d rounds in turns:\n",
              bildschirm().mit_wm ? "Xvfb, openbox" : "Xvfb", programm().c_str(), runden);
  for (const Platte& p : kPlatten) {
    std::vector<double> f, o, q, fc, oc, xc;
    for (int k = 0; k < runden; ++k) {
      Ergebnis e[2];
      for (int i = 0; i < 2; ++i) {
        const bool fenster = (k % 2 == 0) == (i == 0);
        e[fenster ? 0 : 1] = lauf(p, fenster);
      }
      if (e[0].sekunden < 0 || e[1].sekunden < 0) {
        std::printf("  %d x %d m: failed (%s%s)\n", p.a, p.b, e[0].grund.c_str(), e[1].grund.c_str());
        return;
      }
      f.push_back(e[0].sekunden);
      o.push_back(e[1].sekunden);
      fc.push_back(e[0].cpu);
      oc.push_back(e[1].cpu);
      xc.push_back(e[0].xvfb_cpu);
      q.push_back(e[0].sekunden / e[1].sekunden);
    }
    std::sort(q.begin(), q.end());
    std::printf("  %2d x %2d m, %5d elements: window %6.2f s, offscreen %6.2f s, window / offscreen %.2f (%.2f .. %.2f)\n",
                p.a, p.b, p.a * p.b * 4, benchutil::median(f), benchutil::median(o), benchutil::median(q), q.front(),
                q.back());
    std::printf("  %21s processor time: window %6.2f s (Xvfb %5.2f s), offscreen %6.2f s\n", "",
                benchutil::median(fc), benchutil::median(xc), benchutil::median(oc));
  }
}

// The instructions of BEMESS_FE and what it calls, from callgrind's totals.
void instruktionen() {
  const Platte& p = kPlatten[0];
  std::printf("FE design of the %d x %d m slab under callgrind (instructions of BEMESS_FE), %s:\n", p.a, p.b,
              programm().c_str());
  for (const bool fenster : {true, false}) {
    const fs::path aus = ordner() / (fenster ? "callgrind_fenster.out" : "callgrind_aus.out");
    const Ergebnis e = lauf(p, fenster,
                            {"valgrind", "--tool=callgrind", "--toggle-collect=BEMESS_FE*",
                             "--callgrind-out-file=" + aus.string()});
    std::ifstream in(aus);
    std::string z;
    long long ir = -1;
    while (std::getline(in, z))
      if (z.rfind("totals:", 0) == 0 || z.rfind("summary:", 0) == 0) ir = std::atoll(z.c_str() + z.find(':') + 1);
    std::printf("  %-9s %8.1f M instructions%s\n", fenster ? "window" : "offscreen", double(ir) / 1e6,
                e.erfolgreich ? "" : "  (the design did not end as a success)");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--paired") == 0) {
    gepaart(std::max(1, std::atoi(argv[2])));
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--callgrind") == 0) {
    instruktionen();
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
