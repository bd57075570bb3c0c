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
#include "tests/shell/bildschirm.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// The program in the test's window on the project BAU of drive P: (the
// folder "P" of `dir`), its transcript in `dir`; ended with the object.
// Every reading of the clock is more than the backup interval (5 minutes)
// on: a backup after each command.
struct ImFenster : xfenster::ImFenster {
  ImFenster(const xfenster::Bildschirm& b, const std::string& name)
      : xfenster::ImFenster(
            b, name,
            [](const fs::path& p) {
              fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", p / "BAU.P64");
            },
            {"WINKALMO64_MONOTONIC_STEP=40000"}) {}
  // The window has the focus and the plan EG of BAU is read.
  void plan_eg(const xfenster::Bildschirm& b) const {
    bereit(b);
    if (::testing::Test::HasFatalFailure()) return;
    b.tippen("datei 1 P:\\BAU");
    b.tippen("plles");
    ASSERT_TRUE(xfenster::bis([&] { return xfenster::steht_in(protokoll, "EG"); }, 30));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
};

// The element rows of plan EG in the project file.
std::int64_t elementzeilen_eg(const fs::path& projekt) {
  std::int64_t typ = 0, z = 0, s = 0, x = 0;
  if (DB_EINTRAG_INFO((projekt / "BAU.P64").string(), kdb::plan_key("ER_", "EG"), typ, z, s, x) != 0) return -1;
  return z;
}

TEST(TippenImFenster, TheNextCommandTypedRightAfterAFailingBackupRunsWhole) {
  if (!xfenster::da("Xvfb") || !xfenster::da("xdotool")) GTEST_SKIP() << "Xvfb oder xdotool fehlt";
  const xfenster::Bildschirm b;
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
  ASSERT_TRUE(xfenster::bis([&] { return xfenster::steht_in(protokoll, "Fehler beim Sichern in S64-Datei"); }, 30))
      << "the backup did not fail\n" << xfenster::ohne_echo(protokoll);
  b.tippen("elemdeb 1");
  const fs::path elem = dir / "winkalmo64" / "temp" / "ELEM.DEB";
  ASSERT_TRUE(xfenster::bis([&] { return fs::exists(elem); }, 30))
      << "the listing after the two edges did not run\n" << xfenster::ohne_echo(protokoll);
  b.tippen("abbruch 2");
  EXPECT_EQ(testprozess::warten_hoechstens(programm, 30), 0);
  programm = -1;

  const std::vector<std::string> p = xfenster::zeilen(protokoll);
  const std::string ende_text = xfenster::ohne_echo(protokoll);
  // Said beside the work, in the status line: no box took a key.
  EXPECT_TRUE(xfenster::steht_in(protokoll, "STATUS: Fehler beim Sichern in S64-Datei (ist ein Ordner): P:\\BAU.S64"))
      << ende_text;
  EXPECT_FALSE(xfenster::steht_in(protokoll, "FEHLER: ")) << ende_text;
  EXPECT_FALSE(xfenster::steht_in(protokoll, "nicht eindeutig")) << ende_text;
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
  if (!xfenster::da("Xvfb") || !xfenster::da("xdotool")) GTEST_SKIP() << "Xvfb oder xdotool fehlt";
  const xfenster::Bildschirm b;
  ASSERT_FALSE(b.anzeige.empty()) << "kein X-Server";
  ImFenster f(b, "druckdialog_fenster");
  std::ofstream(f.projekt / "PLAN.pdf", std::ios::binary) << "ALT\n";
  f.plan_eg(b);
  if (HasFatalFailure()) return;
  // The windows named as the print dialog and its questions are ("Drucken").
  const auto fenster = [&] { return xfenster::fenster_mit_titel(b, f.dir, "^Drucken$"); };
  const auto ausgabedatei = [&](const std::string& name) {
    b.tippen("plotten 1 1 1 2");
    ASSERT_TRUE(xfenster::bis([&] { return fenster() == 1; }, 30))
        << "no print dialog\n" << xfenster::ohne_echo(f.protokoll);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    b.xdotool({"key", "alt+d", "ctrl+a"});
    b.tippen(name);
  };

  ausgabedatei("P:\\PLAN.pdf");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(xfenster::bis([&] { return fenster() == 2; }, 15)) << "no question before the file is overwritten";
  b.xdotool({"key", "alt+n"});
  ASSERT_TRUE(xfenster::bis([&] { return fenster() == 1; }, 15));
  b.xdotool({"key", "Escape"});
  ASSERT_TRUE(xfenster::bis([&] { return fenster() == 0; }, 15));
  EXPECT_EQ(datei(f.projekt / "PLAN.pdf"), "ALT\n");

  ausgabedatei("p:\\zz.pdf");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(xfenster::bis([&] { return datei(f.projekt / "zz.pdf").rfind("%PDF-", 0) == 0; }, 30));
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
  if (!xfenster::da("Xvfb") || !xfenster::da("xdotool")) GTEST_SKIP() << "Xvfb oder xdotool fehlt";
  const xfenster::Bildschirm b;
  ASSERT_FALSE(b.anzeige.empty()) << "kein X-Server";
  const auto frage = [&](const fs::path& dir) { return xfenster::fenster_mit_titel(b, dir, "^WinKALMO - Question$"); };
  {
    ImFenster f(b, "schliessfeld_ja_fenster");
    f.plan_eg(b);
    if (HasFatalFailure()) return;
    const std::int64_t vorher = elementzeilen_eg(f.projekt);
    b.tippen("kante 1 0 0");
    ASSERT_TRUE(xfenster::bis([&] { return xfenster::steht_in(f.protokoll, "Endpunkt"); }, 30))
        << xfenster::ohne_echo(f.protokoll);
    b.xdotool({"key", "alt+F4"});
    ASSERT_TRUE(xfenster::bis([&] { return frage(f.dir) == 1; }, 30))
        << "no question\n" << xfenster::ohne_echo(f.protokoll);
    b.xdotool({"key", "Escape"});
    ASSERT_TRUE(xfenster::bis([&] { return frage(f.dir) == 0; }, 15));
    b.tippen("5 5");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    b.xdotool({"key", "alt+F4"});
    ASSERT_TRUE(xfenster::bis([&] { return frage(f.dir) == 1; }, 30))
        << "no question\n" << xfenster::ohne_echo(f.protokoll);
    b.xdotool({"key", "alt+j"});
    EXPECT_EQ(testprozess::warten_hoechstens(f.programm, 30), 0) << xfenster::ohne_echo(f.protokoll);
    f.programm = -1;
    EXPECT_TRUE(xfenster::steht_in(f.protokoll, "EINGABE: ende")) << xfenster::ohne_echo(f.protokoll);
    EXPECT_FALSE(xfenster::steht_in(f.protokoll, "falsche Eingabe")) << xfenster::ohne_echo(f.protokoll);
    EXPECT_GT(elementzeilen_eg(f.projekt), vorher);
  }
  {
    ImFenster f(b, "schliessfeld_nein_fenster");
    f.plan_eg(b);
    if (HasFatalFailure()) return;
    const std::string vorher = datei(f.projekt / "BAU.P64");
    b.tippen("text 2 0");
    ASSERT_TRUE(xfenster::bis([&] { return xfenster::steht_in(f.protokoll, "Text (in Hochkommas"); }, 30))
        << xfenster::ohne_echo(f.protokoll);
    b.xdotool({"key", "alt+F4"});
    ASSERT_TRUE(xfenster::bis([&] { return frage(f.dir) == 1; }, 30))
        << "no question\n" << xfenster::ohne_echo(f.protokoll);
    b.xdotool({"key", "alt+n"});
    EXPECT_EQ(testprozess::warten_hoechstens(f.programm, 30), 0) << xfenster::ohne_echo(f.protokoll);
    f.programm = -1;
    EXPECT_TRUE(xfenster::steht_in(f.protokoll, "EINGABE: abbruch 2")) << xfenster::ohne_echo(f.protokoll);
    EXPECT_FALSE(xfenster::steht_in(f.protokoll, "Koordinate")) << xfenster::ohne_echo(f.protokoll);
    EXPECT_EQ(datei(f.projekt / "BAU.P64"), vorher);
  }
}

// A project chosen in the file dialog itself, as a user chooses it (its
// name typed into the dialog's name field): the window's title and the
// recent files name it by the user's drive path, "P:\MIT LEER", not by the
// path the system gives, and the project opened before under that name is
// listed once.
TEST(TippenImFenster, AProjectChosenInTheFileDialogIsNamedByItsDrivePath) {
  if (!xfenster::da("Xvfb") || !xfenster::da("xdotool")) GTEST_SKIP() << "Xvfb oder xdotool fehlt";
  const xfenster::Bildschirm b;
  ASSERT_FALSE(b.anzeige.empty()) << "kein X-Server";
  ImFenster f(b, "dateidialog_fenster");
  fs::copy_file(f.projekt / "BAU.P64", f.projekt / "MIT LEER.P64");
  ASSERT_GT(f.programm, 0);
  ASSERT_EQ(b.xdotool({"search", "--sync", "--onlyvisible", "--name", "WinKALMO", "windowactivate", "--sync"}), 0);
  ASSERT_TRUE(xfenster::bis([&] { return xfenster::steht_in(f.protokoll, "TEXT"); }, 60));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  b.tippen("datei 1 \"P:\\MIT LEER\"");
  const auto titel = [&](const std::string& t) { return xfenster::fenster_mit_titel(b, f.dir, t); };
  ASSERT_TRUE(xfenster::bis([&] { return titel("^WinKALMO64-w64 P:.MIT LEER.P64$") == 1; }, 30)) << xfenster::ohne_echo(f.protokoll);
  b.tippen("datei 3");
  ASSERT_TRUE(xfenster::bis([&] { return titel("Projektatei festlegen") == 1; }, 30)) << "no file dialog\n"
                                                                              << xfenster::ohne_echo(f.protokoll);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  b.xdotool({"type", "--delay", "80", "MIT LEER.P64"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  b.xdotool({"key", "Return"});
  ASSERT_TRUE(xfenster::bis([&] { return titel("Projektatei festlegen") == 0; }, 15)) << xfenster::ohne_echo(f.protokoll);
  ASSERT_TRUE(xfenster::bis([&] { return xfenster::steht_in(f.protokoll, "EINGABE: datei 3"); }, 15));
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  EXPECT_EQ(titel("^WinKALMO64-w64 P:.MIT LEER.P64$"), 1u);
  EXPECT_EQ(titel("TMP"), 0u);
  b.tippen("abbruch 2");
  EXPECT_EQ(testprozess::warten_hoechstens(f.programm, 30), 0) << xfenster::ohne_echo(f.protokoll);
  f.programm = -1;
  EXPECT_EQ(zeilen(f.dir / "winkalmo64" / "recent_files.ini"), std::vector<std::string>{"P:\\MIT LEER"});
  EXPECT_FALSE(xfenster::steht_in(f.protokoll, "/TMP")) << xfenster::ohne_echo(f.protokoll);
  EXPECT_TRUE(xfenster::steht_in(f.protokoll, "P:\\MIT LEER.P64")) << xfenster::ohne_echo(f.protokoll);
}

// Where the transcript last placed something ("MENUELEISTE: Datei 25 9":
// the title and the point's coordinates), in the order of its first mention.
struct Stelle {
  std::string text;
  int x = 0, y = 0;
};
std::vector<Stelle> stellen(const fs::path& protokoll, const std::string& art) {
  std::vector<Stelle> v;
  for (const auto& z : xfenster::zeilen(protokoll)) {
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
  for (const auto& z : xfenster::zeilen(protokoll)) n += z.rfind(anfang, 0) == 0;
  return n;
}

// Each menu of the menu bar opened with a click, as a user opens it, and
// closed again with Escape, with a click elsewhere or by choosing one of its
// entries; right behind it the next command is typed at a typist's pace and
// must reach the command line whole, not the menu bar (where Return would
// open a menu and run its first entry).
TEST(TippenImFenster, KeysTypedAfterAMenuIsClosedReachTheCommandLine) {
  if (!xfenster::da("Xvfb") || !xfenster::da("xdotool")) GTEST_SKIP() << "Xvfb oder xdotool fehlt";
  const xfenster::Bildschirm b;
  ASSERT_FALSE(b.anzeige.empty()) << "kein X-Server";
  ImFenster f(b, "menue_fenster");
  f.plan_eg(b);
  if (HasFatalFailure()) return;
  const fs::path& protokoll = f.protokoll;
  const std::vector<Stelle> titel = stellen(protokoll, "MENUELEISTE");
  ASSERT_GE(titel.size(), 9u) << xfenster::ohne_echo(protokoll);
  // A click in the window at (x, y) of its client area.
  auto klicken = [&](int x, int y) {
    b.xdotool({"search", "--onlyvisible", "--name", "WinKALMO", "mousemove", "--window", "%1", std::to_string(x),
               std::to_string(y), "click", "1"});
  };
  auto oeffnen = [&](const Stelle& t) {
    const std::size_t vorher = zeilen_mit(protokoll, "MENUE AUF: " + t.text + " ");
    klicken(t.x, t.y);
    return xfenster::bis([&] { return zeilen_mit(protokoll, "MENUE AUF: " + t.text + " ") > vorher; }, 20);
  };
  // Types the next command and gives the line the command loop read.
  auto naechster_befehl = [&]() {
    const std::size_t vorher = zeilen_mit(protokoll, "EINGABE: ");
    b.tippen("plg");
    xfenster::bis([&] { return zeilen_mit(protokoll, "EINGABE: ") > vorher; }, 10);
    std::vector<std::string> e;
    for (const auto& z : xfenster::zeilen(protokoll))
      if (z.rfind("EINGABE: ", 0) == 0) e.push_back(z);
    return e.size() > vorher ? e[vorher] : std::string("(nichts)");
  };
  for (std::size_t i = 0; i < titel.size(); ++i) {
    SCOPED_TRACE(titel[i].text);
    ASSERT_TRUE(oeffnen(titel[i])) << xfenster::ohne_echo(protokoll);
    if (i == 2 || i == 6)
      klicken(600, 500);  // in the drawing area
    else
      b.xdotool({"key", "Escape"});
    EXPECT_EQ(naechster_befehl(), "EINGABE: plg") << xfenster::ohne_echo(protokoll);
  }
  // An entry chosen with the mouse (speech output on, then off again).
  const auto sprache = std::find_if(titel.begin(), titel.end(), [](const Stelle& t) { return t.text == "Sprache"; });
  ASSERT_NE(sprache, titel.end());
  for (int mal = 0; mal < 2; ++mal) {
    ASSERT_TRUE(oeffnen(*sprache));
    const auto punkte = stellen(protokoll, "MENUEPUNKT");
    const auto ausgabe =
        std::find_if(punkte.begin(), punkte.end(), [](const Stelle& p) { return p.text == "Sprachausgabe"; });
    ASSERT_NE(ausgabe, punkte.end()) << xfenster::ohne_echo(protokoll);
    b.xdotool({"mousemove", std::to_string(ausgabe->x), std::to_string(ausgabe->y), "click", "1"});
    EXPECT_EQ(naechster_befehl(), "EINGABE: plg") << xfenster::ohne_echo(protokoll);
  }
  EXPECT_FALSE(xfenster::steht_in(protokoll, "nicht eindeutig")) << xfenster::ohne_echo(protokoll);
}

}  // namespace
