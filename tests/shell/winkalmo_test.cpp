// WinKALMO64 as a program, without a display, driven by an input script.
#include <gtest/gtest.h>

#include <QImage>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell/platform/testhilfe.h"

extern char** environ;

namespace {

struct Lauf {
  int code = -1;
  std::vector<std::string> protokoll;
};

// Runs the program with the script; the transcript comes back line by line.
Lauf starten(const std::string& name, const std::string& skript, const std::vector<std::string>& argumente = {},
             bool xvfb = false) {
  const auto dir = testhilfe::tmpdir("prog_" + name);
  const auto s = dir / "skript.txt";
  const auto p = dir / "protokoll.txt";
  std::ofstream(s) << skript;
  std::vector<std::string> env = {xvfb ? "KALMO_XVFB=1" : "QT_QPA_PLATFORM=offscreen", "KALMO_SKRIPT=" + s.string(),
                                  "KALMO_PROTOKOLL=" + p.string(), "XDG_CONFIG_HOME=" + dir.string(),
                                  "XDG_DATA_HOME=" + dir.string(), "XDG_RUNTIME_DIR=" + dir.string(),
                                  "HOME=" + dir.string(), "KALMO_FENSTER=640x480"};
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("ASAN_", 0) == 0 || v.rfind("LSAN_", 0) == 0 || v.rfind("UBSAN_", 0) == 0 ||
        v.rfind("PATH=", 0) == 0)
      env.push_back(v);
  }
  std::vector<std::string> args;
  if (xvfb) args = {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"};
  args.push_back(WINKALMO64_EXE);
  args.insert(args.end(), argumente.begin(), argumente.end());
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  Lauf l;
  if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) return l;
  posix_spawn_file_actions_destroy(&fa);
  int st = 0;
  waitpid(pid, &st, 0);
  l.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::ifstream in(p);
  for (std::string z; std::getline(in, z);) l.protokoll.push_back(z);
  return l;
}

bool enthaelt(const Lauf& l, const std::string& zeile) {
  for (const auto& z : l.protokoll)
    if (z == zeile) return true;
  return false;
}

}  // namespace

TEST(WinKALMO64, EndCommandEndsTheRunWithoutCommandSystem) {
  Lauf l = starten("ende", "zeile linie\nzeile ende\n");
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(enthaelt(l, "STATUS: Kein Befehlssystem geladen – nur „ende“ beendet das Programm."));
  EXPECT_TRUE(enthaelt(l, "STATUS: Kein Befehlssystem geladen: „linie“ wird nicht ausgeführt."));
}

TEST(WinKALMO64, ScriptThatRunsOutEndsWithItsOwnCode) {
  Lauf l = starten("leer", "zeile linie\n");
  EXPECT_EQ(l.code, 3);
  ASSERT_FALSE(l.protokoll.empty());
  EXPECT_EQ(l.protokoll.back(), "SKRIPT: Ende des Skripts");
}

TEST(WinKALMO64, CloseBoxAsksTheExitQuery) {
  Lauf l = starten("schliessen", "schliessen\n");
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(enthaelt(l, "EINGABE: abbruch 2"));
}

TEST(WinKALMO64, FileOnTheCommandLineIsTypedFirst) {
  Lauf l = starten("datei", "zeile ende\n", {"/tmp/Bau.v2/Halle.P64"});
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(enthaelt(l, "EINGABE: datei 1 \"/tmp/Bau.v2/Halle\""));
}

TEST(WinKALMO64, WindowLayoutMenuBarDrawingAreaStatusLine) {
  const auto dir = testhilfe::tmpdir("foto");
  const std::string bild = (dir / "fenster.png").string();
  Lauf l = starten("foto", "foto " + bild + "\nzeile ende\n");
  EXPECT_EQ(l.code, 0);
  QImage img(QString::fromStdString(bild));
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.width(), 640);
  EXPECT_EQ(img.height(), 480);
  auto schwarz = [&](int x, int y) { return (img.pixel(x, y) & 0xffffff) == 0; };
  // Menu bar along the top, the drawing area (background black) filling the
  // middle, the status line along the bottom.
  EXPECT_FALSE(schwarz(320, 5));
  EXPECT_TRUE(schwarz(320, 240));
  EXPECT_TRUE(schwarz(5, 60));
  EXPECT_TRUE(schwarz(634, 420));
  EXPECT_FALSE(schwarz(320, 476));
  int oben = 0;
  while (oben < 480 && !schwarz(320, oben)) ++oben;
  EXPECT_GT(oben, 10);  // the drawing area starts below the menu bar
  EXPECT_LT(oben, 60);
}

TEST(WinKALMO64, WindowOnAnXServer) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run fehlt";
  const auto dir = testhilfe::tmpdir("xvfb");
  const std::string bild = (dir / "fenster.png").string();
  Lauf l = starten("xvfb", "foto " + bild + "\nzeile ende\n", {}, true);
  EXPECT_EQ(l.code, 0);
  QImage img(QString::fromStdString(bild));
  ASSERT_FALSE(img.isNull());
  auto schwarz = [&](int x, int y) { return (img.pixel(x, y) & 0xffffff) == 0; };
  const int w = img.width(), h = img.height();
  EXPECT_GE(w, 640);
  EXPECT_FALSE(schwarz(w / 2, 5));       // menu bar
  EXPECT_TRUE(schwarz(w / 2, h / 2));    // drawing area in the background colour
  EXPECT_FALSE(schwarz(w / 2, h - 4));   // status line
}
