// WinKALMO64 as a program, without a display, driven by an input script.
#include <gtest/gtest.h>

#include <QImage>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell/platform/testhilfe.h"

extern char** environ;

namespace {

struct Lauf {
  int code = -1;
  std::vector<std::string> protokoll;
  std::filesystem::path ordner;  // the run's folder (installation in "inst/")
};

namespace fs = std::filesystem;

// A copy of the installation for a run, so that a test can change it.
fs::path installation(const fs::path& dir) {
  const fs::path inst = dir / "inst";
  if (!fs::exists(inst))
    fs::copy(fs::path(KALMO_TEST_DATA) / ".." / "installation", inst, fs::copy_options::recursive);
  return inst;
}

// Runs the program with the script; the transcript comes back line by line.
// vorbereiten may change the run's installation copy first.
Lauf starten(const std::string& name, const std::string& skript, const std::vector<std::string>& argumente = {},
             bool xvfb = false, const std::function<void(const fs::path&)>& vorbereiten = {}) {
  const auto dir = testhilfe::tmpdir("prog_" + name);
  const auto s = dir / "skript.txt";
  const auto p = dir / "protokoll.txt";
  const fs::path inst = installation(dir);
  if (vorbereiten) vorbereiten(inst);
  std::ofstream(s) << skript;
  std::vector<std::string> env = {xvfb ? "KALMO_XVFB=1" : "QT_QPA_PLATFORM=offscreen", "KALMO_SKRIPT=" + s.string(),
                                  "WINKALMO64_REG_INSTALLPATH=" + inst.string() + "/",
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
  l.ordner = dir;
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

// A text shown on the prompt or message line (any row): "TEXT n: text".
bool gezeigt(const Lauf& l, const std::string& text) {
  for (const auto& z : l.protokoll)
    if (z.rfind("TEXT ", 0) == 0 && z.size() > text.size() + 2 &&
        z.compare(z.size() - text.size(), text.size(), text) == 0 &&
        z.compare(z.size() - text.size() - 2, 2, ": ") == 0)
      return true;
  return false;
}

// The texts shown on the prompt and message lines of the screen build
// (rows 392 and 424 of the 640 x 480 window; the status panel's texts and
// the title are left out), in order, without those that contain one of
// `ohne`.
std::vector<std::string> texte(const Lauf& l, const std::vector<std::string>& ohne = {}) {
  std::vector<std::string> t;
  for (const auto& z : l.protokoll) {
    if (z.rfind("TEXT 392: ", 0) != 0 && z.rfind("TEXT 424: ", 0) != 0) continue;
    const std::string v = z.substr(z.find(": ") + 2);
    bool weg = false;
    for (const auto& o : ohne) weg = weg || v.find(o) != std::string::npos;
    if (!weg) t.push_back(v);
  }
  return t;
}

std::string datei(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(WinKALMO64, UnknownCommandIsReportedAndEndEndsTheRun) {
  Lauf l = starten("ende", "zeile linie\nzeile ende\n");
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(enthaelt(l, "EINGABE: linie"));
  EXPECT_TRUE(gezeigt(l, "Kommando/Makro ist nicht eindeutig oder nicht vorhanden!"));
  EXPECT_TRUE(enthaelt(l, "EINGABE: ende"));
  EXPECT_FALSE(enthaelt(l, "SKRIPT: Ende des Skripts"));
  // The start command wrote the list of installed fonts before the loop.
  EXPECT_TRUE(fs::exists(l.ordner / "winkalmo64" / "fonts" / "ttfonts.cad"));
}

// A user macro that shows a message; the lines are recorded to a "*.BEF"
// file, and a fresh run that plays the file back shows the same messages.
TEST(WinKALMO64, MacroRunsAndRecordedLinesPlayBackInAFreshRun) {
  auto makro = [](const fs::path& inst) {
    std::ofstream(inst / "deu" / "MAKROUSR.CAD", std::ios::binary)
        << "GRUSS\r\nHMELDUNG \"Guten Tag\" 0\r\n\r\n";
  };
  const auto dir = testhilfe::tmpdir("aufnahme_datei");
  const std::string bef = (dir / "ablauf.bef").string();
  Lauf a = starten("aufnahme",
                   "zeile aufzeichnung " + bef + "\nzeile gruss\nzeile hmeldung Zweiter 0 plgenerieren\n"
                   "zeile aufzeichnungende\nzeile ende\n",
                   {}, false, makro);
  EXPECT_EQ(a.code, 0);
  // One record per command, as it stood in the line (the macro expanded).
  EXPECT_EQ(datei(bef),
            "HMELDUNG \"Start der Aufzeichnung\" 0\r\nHMELDUNG \"GUTEN TAG\" 0\r\nhmeldung Zweiter 0 \r\n"
            "plgenerieren \r\nPLGENERIEREN\r\n");
  EXPECT_TRUE(gezeigt(a, "Aufzeichnung wurde beendet"));

  // Keys typed during a playback are taken by its pause and stop test, so
  // the playback is the script's last line: the run ends at the next prompt.
  Lauf b = starten("abspielen", "zeile ablauf 0 " + bef + "\n", {}, false, makro);
  EXPECT_EQ(b.code, 3);
  const std::vector<std::string> zeilen = texte(b);
  ASSERT_FALSE(zeilen.empty());
  EXPECT_EQ(zeilen.back(), "KOMMANDO");
  EXPECT_TRUE(gezeigt(b, "Time(sec):       0.0"));
  // The commands' own messages, in the same order in both runs.
  const std::vector<std::string> ohne = {"KOMMANDO", "ablauf.bef", "Aufzeichnung", "Time(sec)", "WinKALMO64 "};
  const std::vector<std::string> erwartet = {"GUTEN TAG", "Zweiter"};
  EXPECT_EQ(texte(a, ohne), erwartet);
  EXPECT_EQ(texte(b, ohne), erwartet);
}

// Each start-up file missing in turn: the error box, the file named on the
// message line, the status number in the error log, and no command loop.
TEST(WinKALMO64, MissingStartupFileStopsTheStartWithItsStatus) {
  struct Fall {
    const char* datei;
    const char* meldung;
    int status;
  };
  const Fall faelle[] = {
      {"wconfig.cad", "Datei CONFIG.CAD fehlt", 12},   {"ATTRIBUT.CAD", "Datei ATTRIBUT.CAD fehlt", 15},
      {"LINETYPE.CAD", "Datei LINETYPE.CAD fehlt", 2}, {"HATCHES.CAD", "Datei HATCHES.CAD fehlt", 1},
      {"BFARBEN.CAD", "Datei BFARBEN.CAD fehlt", 5},   {"PFARBEN.CAD", "Datei PFARBEN.CAD fehlt", 4},
      {"TEXTE.CAD", "Datei TEXTE.CAD fehlt", 14},      {"deu/KOMMANDO.CAD", "Datei KOMMANDO.CAD fehlt", 6},
      {"deu/MAKRO.CAD", "Datei MAKRO.CAD fehlt", 7},   {"deu/MENUE.CAD", "Datei MENUE.CAD fehlt", 8},
      {"deu/menue-sys.cad", "Datei MENUE-SYS.CAD fehlt", 1},
      {"deu/toolbar-hor.cad", "Datei toolbar-hor.cad fehlt", 1},
      {"deu/toolbar-ver.cad", "Datei toolbar-ver.cad fehlt", 1},
  };
  int k = 0;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    Lauf l = starten("fehlt" + std::to_string(++k), "zeile ende\n", {}, false,
                     [&](const fs::path& inst) { fs::remove(inst / f.datei); });
    EXPECT_EQ(l.code, 0);
    EXPECT_TRUE(gezeigt(l, f.meldung));
    EXPECT_TRUE(enthaelt(l, "FEHLER: Fehler beim Initialisieren von WinKALMO: siehe WinKALMO64.err !"));
    EXPECT_FALSE(gezeigt(l, "KOMMANDO"));
    EXPECT_FALSE(enthaelt(l, "EINGABE: ende"));
    const std::string log = datei(l.ordner / "winkalmo64" / "temp" / "WinKALMO.err");
    EXPECT_NE(log.find(f.meldung), std::string::npos);
    EXPECT_NE(log.find("Fehlernummer: " + std::to_string(f.status)), std::string::npos) << log;
  }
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
  // Menu bar along the top, the horizontal toolbar below it and the vertical
  // one on the left (both loaded from the installation's toolbar files); in
  // the rest the screen build: the status panel at the top, the menu column
  // on the right, the dialogue lines at the bottom and the graphics area
  // (background black) between them; the status line along the bottom.
  EXPECT_FALSE(schwarz(320, 5));
  EXPECT_TRUE(schwarz(250, 280));
  EXPECT_FALSE(schwarz(320, 100));  // status panel
  EXPECT_FALSE(schwarz(570, 280));  // menu column
  EXPECT_FALSE(schwarz(320, 430));  // dialogue lines
  EXPECT_FALSE(schwarz(320, 476));
  int oben = 0;
  while (oben < 480 && !schwarz(250, oben)) ++oben;
  EXPECT_GT(oben, 110);  // below the menu bar, the horizontal toolbar and the status panel
  EXPECT_LT(oben, 200);
  int links = 0;
  while (links < 640 && !schwarz(links, 280)) ++links;
  EXPECT_GT(links, 10);  // right of the vertical toolbar
  EXPECT_LT(links, 60);
  int rechts = links;
  while (rechts < 640 && schwarz(rechts, 280)) ++rechts;
  EXPECT_GT(rechts, 400);  // left of the menu column
  EXPECT_LT(rechts, 600);
  int unten = oben;
  while (unten < 480 && schwarz(250, unten)) ++unten;
  EXPECT_GT(unten, 350);  // above the dialogue lines
  EXPECT_LT(unten, 440);
  EXPECT_TRUE(schwarz(links + 2, oben + 2));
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
