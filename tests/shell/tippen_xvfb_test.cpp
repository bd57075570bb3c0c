// Keys a user types into the real window, no script between: an X server of
// the test's own (Xvfb) with a window manager, the lines typed by xdotool
// at a typist's pace. What fails beside the command's work (here the
// automatic backup, whose file is a folder) must take none of the keys typed
// for the next command, and neither does a menu of the menu bar once it is
// closed. Skipped without Xvfb and xdotool.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/base/recfile_typed.h"
#include "core/drawdb/plansets.h"
#include "tests/dateigrenze.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

bool da(const std::string& programm) {
  return std::system(("command -v " + programm + " >/dev/null 2>&1").c_str()) == 0;
}

std::string pfad_variable() {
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

void beenden(pid_t& pid) {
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

std::vector<std::string> zeilen(const fs::path& datei) {
  std::vector<std::string> z;
  std::ifstream in(datei);
  for (std::string s; std::getline(in, s);) z.push_back(s);
  return z;
}

bool steht_in(const fs::path& datei, const std::string& text) {
  for (const auto& z : zeilen(datei))
    if (z.find(text) != std::string::npos) return true;
  return false;
}

// The transcript without the echo of each key on the command line and the
// status panel's fields.
std::string ohne_echo(const fs::path& protokoll) {
  std::string t;
  for (const auto& z : zeilen(protokoll))
    if (z.rfind("TEXT ", 0) != 0 || z.rfind("TEXT 968: ", 0) == 0 || z.rfind("TEXT 984: ", 0) == 0) t += z + "\n";
  return t;
}

// The program in the test's window on the project BAU of drive P: (the
// folder "P" of `dir`), its transcript in `dir`; ended with the object.
struct ImFenster {
  fs::path dir, projekt, protokoll;
  pid_t programm = -1;
  ImFenster(const Bildschirm& b, const std::string& name) : dir(testhilfe::tmpdir(name)), projekt(dir / "P") {
    fs::create_directories(projekt);
    fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", projekt / "BAU.P64");
    const fs::path inst = installation(dir);
    protokoll = dir / "protokoll.txt";
    std::vector<std::string> env = {pfad_variable(), "DISPLAY=" + b.anzeige,
                                    "WINKALMO64_REG_INSTALLPATH=" + inst.string() + "/",
                                    "KALMO_PROTOKOLL=" + protokoll.string(), "XDG_CONFIG_HOME=" + dir.string(),
                                    "XDG_DATA_HOME=" + dir.string(), "XDG_RUNTIME_DIR=" + dir.string(),
                                    "HOME=" + dir.string(), "WINKALMO64_DRIVE_P=" + projekt.string(),
                                    // every reading of the clock more than the backup interval
                                    // (5 minutes) on: a backup after each command
                                    "WINKALMO64_MONOTONIC_STEP=40000"};
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("ASAN_", 0) == 0 || v.rfind("LSAN_", 0) == 0 || v.rfind("UBSAN_", 0) == 0) env.push_back(v);
    }
    programm = testprozess::starten({WINKALMO64_EXE}, env, {"", "/dev/null", "/dev/null"});
  }
  ~ImFenster() { beenden(programm); }
  // The window has the focus and the plan EG of BAU is read.
  void plan_eg(const Bildschirm& b) const {
    ASSERT_GT(programm, 0);
    ASSERT_EQ(b.xdotool({"search", "--sync", "--onlyvisible", "--name", "WinKALMO", "windowactivate", "--sync"}), 0);
    ASSERT_TRUE(bis([&] { return steht_in(protokoll, "TEXT"); }, 60));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    b.tippen("datei 1 P:\\BAU");
    b.tippen("plles");
    ASSERT_TRUE(bis([&] { return steht_in(protokoll, "EG"); }, 30));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
};

// The windows on the display whose title is `titel` (a regular expression).
std::size_t fenster_mit_titel(const Bildschirm& b, const fs::path& dir, const std::string& titel) {
  const fs::path liste = dir / "fenster.txt";
  testprozess::ausfuehren({"xdotool", "search", "--onlyvisible", "--name", titel},
                          {pfad_variable(), "DISPLAY=" + b.anzeige}, {"", liste.string(), "/dev/null"}, true);
  return zeilen(liste).size();
}

// The element rows of plan EG in the project file.
std::int64_t elementzeilen_eg(const fs::path& projekt) {
  std::int64_t typ = 0, z = 0, s = 0, x = 0;
  if (DB_EINTRAG_INFO((projekt / "BAU.P64").string(), kdb::plan_key("ER_", "EG"), typ, z, s, x) != 0) return -1;
  return z;
}

TEST(TippenImFenster, TheNextCommandTypedRightAfterAFailingBackupRunsWhole) {
  if (!da("Xvfb") || !da("xdotool")) GTEST_SKIP() << "Xvfb oder xdotool fehlt";
  const Bildschirm b;
  ASSERT_FALSE(b.anzeige.empty()) << "kein X-Server";
  ImFenster f(b, "tippen_fenster");
  const fs::path &dir = f.dir, &projekt = f.projekt, &protokoll = f.protokoll;
  pid_t& programm = f.programm;
  f.plan_eg(b);
  if (HasFatalFailure()) return;
  // From now on the backup cannot be written: its name is taken by a folder.
  fs::remove(projekt / "BAU.S64");
  fs::create_directories(projekt / "BAU.S64");
  // The first edge, and the next command right behind it, as a user types
  // on while the first one ends and the backup fails.
  b.tippen("kante 1 0 1 5 1");
  b.tippen("kante 1 0 2 5 2");
  ASSERT_TRUE(bis([&] { return steht_in(protokoll, "Fehler beim Sichern in S64-Datei"); }, 30))
      << "the backup did not fail\n" << ohne_echo(protokoll);
  b.tippen("elemdeb 1");
  const fs::path elem = dir / "winkalmo64" / "temp" / "ELEM.DEB";
  ASSERT_TRUE(bis([&] { return fs::exists(elem); }, 30))
      << "the listing after the two edges did not run\n" << ohne_echo(protokoll);
  b.tippen("abbruch 2");
  EXPECT_EQ(testprozess::warten_hoechstens(programm, 30), 0);
  programm = -1;

  const std::vector<std::string> p = zeilen(protokoll);
  const std::string ende_text = ohne_echo(protokoll);
  // Said beside the work, in the status line: no box took a key.
  EXPECT_TRUE(steht_in(protokoll, "STATUS: Fehler beim Sichern in S64-Datei (ist ein Ordner): P:\\BAU.S64"))
      << ende_text;
  EXPECT_FALSE(steht_in(protokoll, "FEHLER: ")) << ende_text;
  EXPECT_FALSE(steht_in(protokoll, "nicht eindeutig")) << ende_text;
  std::ifstream in(elem);
  const std::string liste((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Both edges are in the plan: the plan's own polyline and two more.
  EXPECT_EQ(elementreihen(liste, 20).size(), 3u) << liste;
}

// The print dialog itself, typed into as a user does: its output file
// named "P:\PLAN.pdf", a file that is there, is asked about before it is
// overwritten (the dialog's own question, which sees the drive's folder);
// answered no, the file stays. A name with a lower-case drive letter,
// "p:\zz.pdf", is written into the drive's folder too.
TEST(TippenImFenster, ThePrintDialogTakesTheDriveLettersOfEveryPrompt) {
  if (!da("Xvfb") || !da("xdotool")) GTEST_SKIP() << "Xvfb oder xdotool fehlt";
  const Bildschirm b;
  ASSERT_FALSE(b.anzeige.empty()) << "kein X-Server";
  ImFenster f(b, "druckdialog_fenster");
  std::ofstream(f.projekt / "PLAN.pdf", std::ios::binary) << "ALT\n";
  f.plan_eg(b);
  if (HasFatalFailure()) return;
  // The windows named as the print dialog and its questions are ("Drucken").
  const auto fenster = [&] { return fenster_mit_titel(b, f.dir, "^Drucken$"); };
  const auto ausgabedatei = [&](const std::string& name) {
    b.tippen("plotten 1 1 1 2");
    ASSERT_TRUE(bis([&] { return fenster() == 1; }, 30)) << "no print dialog\n" << ohne_echo(f.protokoll);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    b.xdotool({"key", "alt+d", "ctrl+a"});
    b.tippen(name);
  };

  ausgabedatei("P:\\PLAN.pdf");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(bis([&] { return fenster() == 2; }, 15)) << "no question before the file is overwritten";
  b.xdotool({"key", "alt+n"});
  ASSERT_TRUE(bis([&] { return fenster() == 1; }, 15));
  b.xdotool({"key", "Escape"});
  ASSERT_TRUE(bis([&] { return fenster() == 0; }, 15));
  EXPECT_EQ(datei(f.projekt / "PLAN.pdf"), "ALT\n");

  ausgabedatei("p:\\zz.pdf");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(bis([&] { return datei(f.projekt / "zz.pdf").rfind("%PDF-", 0) == 0; }, 30));
  b.tippen("abbruch 2");
  EXPECT_EQ(testprozess::warten_hoechstens(f.programm, 30), 0);
  f.programm = -1;
  EXPECT_EQ(datei(f.projekt / "PLAN.pdf"), "ALT\n");
  EXPECT_TRUE(testhilfe::temporaere_reste(f.projekt).empty());
}

// The window closed as a user closes it (Alt+F4, which the window manager
// turns into the close request) while a command waits for its input: the
// question comes up in a box of its own, and its answer reaches the
// program, not the command. "Abbrechen" (Escape) leaves the edge waiting
// for its end point, which is then typed; "Ja" ends the edge command and
// the program with the plan saved, the edge in it and nothing else. "Nein"
// at a text waiting for its characters ends the program without saving,
// no text "abbruch" placed.
TEST(TippenImFenster, TheCloseBoxAtAWaitingPromptEndsTheCommandThenTheProgram) {
  if (!da("Xvfb") || !da("xdotool")) GTEST_SKIP() << "Xvfb oder xdotool fehlt";
  const Bildschirm b;
  ASSERT_FALSE(b.anzeige.empty()) << "kein X-Server";
  const auto frage = [&](const fs::path& dir) { return fenster_mit_titel(b, dir, "^WinKALMO - Question$"); };
  {
    ImFenster f(b, "schliessfeld_ja_fenster");
    f.plan_eg(b);
    if (HasFatalFailure()) return;
    const std::int64_t vorher = elementzeilen_eg(f.projekt);
    b.tippen("kante 1 0 0");
    ASSERT_TRUE(bis([&] { return steht_in(f.protokoll, "Endpunkt"); }, 30)) << ohne_echo(f.protokoll);
    b.xdotool({"key", "alt+F4"});
    ASSERT_TRUE(bis([&] { return frage(f.dir) == 1; }, 30)) << "no question\n" << ohne_echo(f.protokoll);
    b.xdotool({"key", "Escape"});
    ASSERT_TRUE(bis([&] { return frage(f.dir) == 0; }, 15));
    b.tippen("5 5");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    b.xdotool({"key", "alt+F4"});
    ASSERT_TRUE(bis([&] { return frage(f.dir) == 1; }, 30)) << "no question\n" << ohne_echo(f.protokoll);
    b.xdotool({"key", "alt+j"});
    EXPECT_EQ(testprozess::warten_hoechstens(f.programm, 30), 0) << ohne_echo(f.protokoll);
    f.programm = -1;
    EXPECT_TRUE(steht_in(f.protokoll, "EINGABE: ende")) << ohne_echo(f.protokoll);
    EXPECT_FALSE(steht_in(f.protokoll, "falsche Eingabe")) << ohne_echo(f.protokoll);
    EXPECT_GT(elementzeilen_eg(f.projekt), vorher);
  }
  {
    ImFenster f(b, "schliessfeld_nein_fenster");
    f.plan_eg(b);
    if (HasFatalFailure()) return;
    const std::string vorher = datei(f.projekt / "BAU.P64");
    b.tippen("text 2 0");
    ASSERT_TRUE(bis([&] { return steht_in(f.protokoll, "Text (in Hochkommas"); }, 30)) << ohne_echo(f.protokoll);
    b.xdotool({"key", "alt+F4"});
    ASSERT_TRUE(bis([&] { return frage(f.dir) == 1; }, 30)) << "no question\n" << ohne_echo(f.protokoll);
    b.xdotool({"key", "alt+n"});
    EXPECT_EQ(testprozess::warten_hoechstens(f.programm, 30), 0) << ohne_echo(f.protokoll);
    f.programm = -1;
    EXPECT_TRUE(steht_in(f.protokoll, "EINGABE: abbruch 2")) << ohne_echo(f.protokoll);
    EXPECT_FALSE(steht_in(f.protokoll, "Koordinate")) << ohne_echo(f.protokoll);
    EXPECT_EQ(datei(f.projekt / "BAU.P64"), vorher);
  }
}

// A project chosen in the file dialog itself, as a user chooses it (its
// name typed into the dialog's name field): the window's title and the
// recent files name it by the user's drive path, "P:\MIT LEER", not by the
// path the system gives, and the project opened before under that name is
// listed once.
TEST(TippenImFenster, AProjectChosenInTheFileDialogIsNamedByItsDrivePath) {
  if (!da("Xvfb") || !da("xdotool")) GTEST_SKIP() << "Xvfb oder xdotool fehlt";
  const Bildschirm b;
  ASSERT_FALSE(b.anzeige.empty()) << "kein X-Server";
  ImFenster f(b, "dateidialog_fenster");
  fs::copy_file(f.projekt / "BAU.P64", f.projekt / "MIT LEER.P64");
  ASSERT_GT(f.programm, 0);
  ASSERT_EQ(b.xdotool({"search", "--sync", "--onlyvisible", "--name", "WinKALMO", "windowactivate", "--sync"}), 0);
  ASSERT_TRUE(bis([&] { return steht_in(f.protokoll, "TEXT"); }, 60));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  b.tippen("datei 1 \"P:\\MIT LEER\"");
  const auto titel = [&](const std::string& t) { return fenster_mit_titel(b, f.dir, t); };
  ASSERT_TRUE(bis([&] { return titel("^WinKALMO64-w64 P:.MIT LEER.P64$") == 1; }, 30)) << ohne_echo(f.protokoll);
  b.tippen("datei 3");
  ASSERT_TRUE(bis([&] { return titel("Projektatei festlegen") == 1; }, 30)) << "no file dialog\n"
                                                                              << ohne_echo(f.protokoll);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  b.xdotool({"type", "--delay", "80", "MIT LEER.P64"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  b.xdotool({"key", "Return"});
  ASSERT_TRUE(bis([&] { return titel("Projektatei festlegen") == 0; }, 15)) << ohne_echo(f.protokoll);
  ASSERT_TRUE(bis([&] { return steht_in(f.protokoll, "EINGABE: datei 3"); }, 15));
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  EXPECT_EQ(titel("^WinKALMO64-w64 P:.MIT LEER.P64$"), 1u);
  EXPECT_EQ(titel("TMP"), 0u);
  b.tippen("abbruch 2");
  EXPECT_EQ(testprozess::warten_hoechstens(f.programm, 30), 0) << ohne_echo(f.protokoll);
  f.programm = -1;
  EXPECT_EQ(zeilen(f.dir / "winkalmo64" / "recent_files.ini"), std::vector<std::string>{"P:\\MIT LEER"});
  EXPECT_FALSE(steht_in(f.protokoll, "/TMP")) << ohne_echo(f.protokoll);
  EXPECT_TRUE(steht_in(f.protokoll, "P:\\MIT LEER.P64")) << ohne_echo(f.protokoll);
}

// Where the transcript last placed something ("MENUELEISTE: Datei 25 9":
// the title and the point's coordinates), in the order of its first mention.
struct Stelle {
  std::string text;
  int x = 0, y = 0;
};
std::vector<Stelle> stellen(const fs::path& protokoll, const std::string& art) {
  std::vector<Stelle> v;
  for (const auto& z : zeilen(protokoll)) {
    if (z.rfind(art + ": ", 0) != 0) continue;
    const std::string rest = z.substr(art.size() + 2);
    const std::size_t b2 = rest.rfind(' '), b1 = rest.rfind(' ', b2 - 1);
    if (b1 == std::string::npos || b2 == std::string::npos) continue;
    Stelle s{rest.substr(0, b1), std::atoi(rest.c_str() + b1 + 1), std::atoi(rest.c_str() + b2 + 1)};
    auto alt = std::find_if(v.begin(), v.end(), [&](const Stelle& a) { return a.text == s.text; });
    if (alt != v.end())
      *alt = s;
    else
      v.push_back(s);
  }
  return v;
}

std::size_t zeilen_mit(const fs::path& protokoll, const std::string& anfang) {
  std::size_t n = 0;
  for (const auto& z : zeilen(protokoll)) n += z.rfind(anfang, 0) == 0;
  return n;
}

// Each menu of the menu bar opened with a click, as a user opens it, and
// closed again with Escape, with a click elsewhere or by choosing one of its
// entries; right behind it the next command is typed at a typist's pace and
// must reach the command line whole, not the menu bar (where Return would
// open a menu and run its first entry).
TEST(TippenImFenster, KeysTypedAfterAMenuIsClosedReachTheCommandLine) {
  if (!da("Xvfb") || !da("xdotool")) GTEST_SKIP() << "Xvfb oder xdotool fehlt";
  const Bildschirm b;
  ASSERT_FALSE(b.anzeige.empty()) << "kein X-Server";
  ImFenster f(b, "menue_fenster");
  f.plan_eg(b);
  if (HasFatalFailure()) return;
  const fs::path& protokoll = f.protokoll;
  const std::vector<Stelle> titel = stellen(protokoll, "MENUELEISTE");
  ASSERT_GE(titel.size(), 9u) << ohne_echo(protokoll);
  // A click in the window at (x, y) of its client area.
  auto klicken = [&](int x, int y) {
    b.xdotool({"search", "--onlyvisible", "--name", "WinKALMO", "mousemove", "--window", "%1", std::to_string(x),
               std::to_string(y), "click", "1"});
  };
  auto oeffnen = [&](const Stelle& t) {
    const std::size_t vorher = zeilen_mit(protokoll, "MENUE AUF: " + t.text + " ");
    klicken(t.x, t.y);
    return bis([&] { return zeilen_mit(protokoll, "MENUE AUF: " + t.text + " ") > vorher; }, 20);
  };
  // Types the next command and gives the line the command loop read.
  auto naechster_befehl = [&]() {
    const std::size_t vorher = zeilen_mit(protokoll, "EINGABE: ");
    b.tippen("plg");
    bis([&] { return zeilen_mit(protokoll, "EINGABE: ") > vorher; }, 10);
    std::vector<std::string> e;
    for (const auto& z : zeilen(protokoll))
      if (z.rfind("EINGABE: ", 0) == 0) e.push_back(z);
    return e.size() > vorher ? e[vorher] : std::string("(nichts)");
  };
  for (std::size_t i = 0; i < titel.size(); ++i) {
    SCOPED_TRACE(titel[i].text);
    ASSERT_TRUE(oeffnen(titel[i])) << ohne_echo(protokoll);
    if (i == 2 || i == 6)
      klicken(600, 500);  // in the drawing area
    else
      b.xdotool({"key", "Escape"});
    EXPECT_EQ(naechster_befehl(), "EINGABE: plg") << ohne_echo(protokoll);
  }
  // An entry chosen with the mouse (speech output on, then off again).
  const auto sprache = std::find_if(titel.begin(), titel.end(), [](const Stelle& t) { return t.text == "Sprache"; });
  ASSERT_NE(sprache, titel.end());
  for (int mal = 0; mal < 2; ++mal) {
    ASSERT_TRUE(oeffnen(*sprache));
    const auto punkte = stellen(protokoll, "MENUEPUNKT");
    const auto ausgabe =
        std::find_if(punkte.begin(), punkte.end(), [](const Stelle& p) { return p.text == "Sprachausgabe"; });
    ASSERT_NE(ausgabe, punkte.end()) << ohne_echo(protokoll);
    b.xdotool({"mousemove", std::to_string(ausgabe->x), std::to_string(ausgabe->y), "click", "1"});
    EXPECT_EQ(naechster_befehl(), "EINGABE: plg") << ohne_echo(protokoll);
  }
  EXPECT_FALSE(steht_in(protokoll, "nicht eindeutig")) << ohne_echo(protokoll);
}

}  // namespace
