// The real WinKALMO64 in a window a user types into, no script between: an
// X server of the test's own (Xvfb) with a window manager (openbox where it
// is installed), xdotool for the keys and clicks, and the program's
// transcript. Tests skip themselves without Xvfb and xdotool (da()).
#pragma once
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/prozess_testhilfe.h"
#include "tests/shell/winkalmo_lauf.h"

extern char** environ;

namespace xfenster {

namespace fs = std::filesystem;

inline bool da(const std::string& programm) {
  return std::system(("command -v " + programm + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string pfad_variable() {
  const char* p = std::getenv("PATH");
  return std::string("PATH=") + (p ? p : "/usr/bin:/bin");
}

template <class F>
bool bis(F test, int sekunden) {
  const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(sekunden);
  while (!test()) {
    if (std::chrono::steady_clock::now() > ende) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

inline void beenden(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  if (testprozess::warten_hoechstens(pid, 5) == testprozess::kZeitUeberschritten) ::kill(pid, SIGKILL);
  pid = -1;
}

// An X server of the test's own, with a window manager where one is
// installed (openbox): the window gets the focus as on a desktop, and so
// does a box that comes up over it.
struct Bildschirm {
  std::string anzeige;
  pid_t server = -1, fenstermanager = -1;
  Bildschirm() {
    for (int n = 300 + (::getpid() % 2000) * 3, versuch = 0; versuch < 20 && server < 0; ++n, ++versuch) {
      const std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
      if (fs::exists(sock) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      const pid_t p = testprozess::starten({"Xvfb", ":" + std::to_string(n), "-screen", "0", "1280x1024x24",
                                            "-nolisten", "tcp"},
                                           {pfad_variable()}, {"", "/dev/null", "/dev/null"}, true);
      if (p < 0) continue;
      if (bis([&] { return fs::exists(sock) || ::waitpid(p, nullptr, WNOHANG) == p; }, 10) && fs::exists(sock)) {
        server = p;
        anzeige = ":" + std::to_string(n);
      } else {
        pid_t q = p;
        beenden(q);
      }
    }
    if (server > 0 && da("openbox"))
      fenstermanager = testprozess::starten({"openbox"}, {pfad_variable(), "DISPLAY=" + anzeige, "HOME=/tmp"},
                                            {"", "/dev/null", "/dev/null"}, true);
  }
  ~Bildschirm() {
    beenden(fenstermanager);
    beenden(server);
  }
  Bildschirm(const Bildschirm&) = delete;
  Bildschirm& operator=(const Bildschirm&) = delete;
  // xdotool on this display; its exit code.
  int xdotool(std::vector<std::string> args) const {
    args.insert(args.begin(), "xdotool");
    return testprozess::ausfuehren(args, {pfad_variable(), "DISPLAY=" + anzeige}, {"", "/dev/null", "/dev/null"},
                                   true);
  }
  // Types the text into the window with the focus, a key every 80 ms, and
  // Enter behind it.
  void tippen(const std::string& text) const {
    xdotool({"type", "--delay", "80", text});
    xdotool({"key", "Return"});
  }
};

inline std::vector<std::string> zeilen(const fs::path& datei) {
  std::vector<std::string> z;
  std::ifstream in(datei);
  for (std::string s; std::getline(in, s);) z.push_back(s);
  return z;
}

inline bool steht_in(const fs::path& datei, const std::string& text) {
  for (const auto& z : zeilen(datei))
    if (z.find(text) != std::string::npos) return true;
  return false;
}

// The transcript without the echo of each key on the command line and the
// status panel's fields.
inline std::string ohne_echo(const fs::path& protokoll) {
  std::string t;
  for (const auto& z : zeilen(protokoll))
    if (z.rfind("TEXT ", 0) != 0 || z.rfind("TEXT 968: ", 0) == 0 || z.rfind("TEXT 984: ", 0) == 0) t += z + "\n";
  return t;
}

// The windows on the display whose title is `titel` (a regular expression).
inline std::size_t fenster_mit_titel(const Bildschirm& b, const fs::path& dir, const std::string& titel) {
  const fs::path liste = dir / "fenster.txt";
  testprozess::ausfuehren({"xdotool", "search", "--onlyvisible", "--name", titel},
                          {pfad_variable(), "DISPLAY=" + b.anzeige}, {"", liste.string(), "/dev/null"}, true);
  return zeilen(liste).size();
}

// The program in the test's window, drive P: its folder "P" of `dir`
// (filled by `vorbereiten` before the start), its transcript in `dir`, the
// variables `mehr` added to its environment; ended with the object.
struct ImFenster {
  fs::path dir, projekt, protokoll;
  pid_t programm = -1;
  ImFenster(const Bildschirm& b, const std::string& name, const std::function<void(const fs::path&)>& vorbereiten,
            const std::vector<std::string>& mehr = {})
      : dir(testhilfe::tmpdir(name)), projekt(dir / "P") {
    fs::create_directories(projekt);
    if (vorbereiten) vorbereiten(projekt);
    const fs::path inst = winkalmo::installation(dir);
    protokoll = dir / "protokoll.txt";
    std::vector<std::string> env = {pfad_variable(), "DISPLAY=" + b.anzeige,
                                    "WINKALMO64_REG_INSTALLPATH=" + inst.string() + "/",
                                    "KALMO_PROTOKOLL=" + protokoll.string(), "XDG_CONFIG_HOME=" + dir.string(),
                                    "XDG_DATA_HOME=" + dir.string(), "XDG_RUNTIME_DIR=" + dir.string(),
                                    "HOME=" + dir.string(), "WINKALMO64_DRIVE_P=" + projekt.string()};
    env.insert(env.end(), mehr.begin(), mehr.end());
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("ASAN_", 0) == 0 || v.rfind("LSAN_", 0) == 0 || v.rfind("UBSAN_", 0) == 0) env.push_back(v);
    }
    programm = testprozess::starten({WINKALMO64_EXE}, env, {"", "/dev/null", "/dev/null"});
  }
  ~ImFenster() { beenden(programm); }
  ImFenster(const ImFenster&) = delete;
  ImFenster& operator=(const ImFenster&) = delete;
  // The window is up and has the focus, and the command line waits.
  void bereit(const Bildschirm& b) const {
    ASSERT_GT(programm, 0);
    ASSERT_EQ(b.xdotool({"search", "--sync", "--onlyvisible", "--name", "WinKALMO", "windowactivate", "--sync"}), 0);
    ASSERT_TRUE(bis([&] { return steht_in(protokoll, "TEXT"); }, 60));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  // The program's end, at most `sekunden` later: its exit code.
  int ende(int sekunden) {
    const int code = testprozess::warten_hoechstens(programm, sekunden);
    if (code == testprozess::kZeitUeberschritten) beenden(programm);
    programm = -1;
    return code;
  }
};

}  // namespace xfenster
