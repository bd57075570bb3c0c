// WinKALMO64 as a program, without a display, driven by an input script.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

TEST(WinKALMO64, UnknownCommandIsReportedAndEndEndsTheRun) {
  Lauf l = starten("ende", "zeile zaubern\nzeile ende\n");
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(enthaelt(l, "EINGABE: zaubern"));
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
  // The file chooser's way "Name" (1) takes the name without extension and
  // gives it upper case with ".BEF".
  const auto dir = testhilfe::tmpdir("aufnahme_datei");
  const std::string name = (dir / "ablauf").string();
  const std::string bef = (dir / "ABLAUF.BEF").string();
  Lauf a = starten("aufnahme",
                   "zeile aufzeichnung 1 " + name + "\nzeile gruss\nzeile hmeldung Zweiter 0 plgenerieren\n"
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
  // The elapsed time comes from the injected monotonic clock: one
  // hundredth per reading, whatever the machine's load.
  Lauf b = starten("abspielen", "zeile ablauf 0 1 " + name + "\n", {}, false, makro,
                   {"WINKALMO64_MONOTONIC_STEP=1"});
  EXPECT_EQ(b.code, 3);
  const std::vector<std::string> zeilen = texte(b);
  ASSERT_FALSE(zeilen.empty());
  EXPECT_EQ(zeilen.back(), "KOMMANDO");
  EXPECT_TRUE(gezeigt(b, "Time(sec):       0.1"));  // two readings per record
  // The commands' own messages, in the same order in both runs.
  const std::vector<std::string> ohne = {"KOMMANDO", "ABLAUF.BEF", "Aufzeichnung", "Time(sec)", "Dateiname",
                                         "WinKALMO64 "};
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
    EXPECT_EQ(l.code, 1);
    EXPECT_TRUE(gezeigt(l, f.meldung));
    const fs::path fehlerdatei = l.ordner / "winkalmo64" / "temp" / "WinKALMO.err";
    EXPECT_TRUE(enthaelt(l, "FEHLER: Fehler beim Initialisieren von WinKALMO: siehe " + fehlerdatei.string() + " !"))
        << protokoll_ende(l);
    EXPECT_FALSE(gezeigt(l, "KOMMANDO"));
    EXPECT_FALSE(enthaelt(l, "EINGABE: ende"));
    const std::string log = datei(l.ordner / "winkalmo64" / "temp" / "WinKALMO.err");
    EXPECT_NE(log.find(f.meldung), std::string::npos);
    EXPECT_NE(log.find("Fehlernummer: " + std::to_string(f.status)), std::string::npos) << log;
  }
}

// The README's line for a headless run by hand, run as it stands from a
// folder of its own (the program's path aside: this build's), with no other
// setting than the drive mapping in the user's winkalmo64.ini, as the
// README says: the program finds its installation beside itself, opens the
// project on P:, makes a plan and saves it. The program without an
// installation beside it fails to start: the message names the error file
// with its path, and the program ends with code 1.
TEST(WinKALMO64, ReadmeHeadlessLineRunsAsWritten) {
  ASSERT_NE(readme_aufruf(WINKALMO64_EXE), "");
  struct Fall {
    const char* name;
    std::string programm;
    int code;
  };
  const Fall faelle[] = {{"laeuft", WINKALMO64_EXE, 0}, {"ohne_installation", programm_ohne_installation(), 1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const fs::path dir = testhilfe::tmpdir(std::string("readme_") + f.name);
    const fs::path home = dir / "home", projekte = dir / "projekte";
    fs::create_directories(home / ".config" / "winkalmo64");
    fs::create_directories(projekte);
    std::ofstream(home / ".config" / "winkalmo64" / "winkalmo64.ini") << "[Drives]\nP=" << projekte.string() << "\n";
    std::ofstream(dir / "script.txt") << "zeile datei 1 P:\\BAU\nzeile plneu 9 3 1 eg ]\nzeile ende\n";
    const Lauf l =
        in_der_shell(readme_aufruf(f.programm), dir, {"HOME=" + home.string(), "XDG_RUNTIME_DIR=" + dir.string()});
    EXPECT_EQ(l.code, f.code);
    const fs::path fehlerdatei = home / ".local" / "share" / "winkalmo64" / "temp" / "WinKALMO.err";
    if (f.code == 0) {
      EXPECT_TRUE(enthaelt(l, "EINGABE: ende")) << protokoll_ende(l);
      EXPECT_TRUE(fs::exists(projekte / "BAU.P64"));
      for (const auto& z : l.protokoll) EXPECT_EQ(z.find("Fehler beim Initialisieren"), std::string::npos) << z;
    } else {
      EXPECT_TRUE(gezeigt(l, "Datei CONFIG.CAD fehlt")) << protokoll_ende(l);
      EXPECT_TRUE(enthaelt(l, "FEHLER: Fehler beim Initialisieren von WinKALMO: siehe " + fehlerdatei.string() + " !"))
          << protokoll_ende(l);
      EXPECT_NE(datei(fehlerdatei).find("Datei CONFIG.CAD fehlt"), std::string::npos);
      EXPECT_FALSE(enthaelt(l, "EINGABE: ende"));
    }
  }
}

// Damaged (not missing) menu-bar, toolbar and screen-menu files: lines far
// too long, bytes that are no text, more menus, entries and buttons than the
// tables hold, unknown commands and menus, a file cut off inside an entry.
// The readers take what they can: the start goes on, what does not fit is
// reported in the error log, and the command loop runs.
TEST(WinKALMO64, DamagedMenuAndToolbarFilesAreReadAsFarAsTheyGo) {
  const std::string lang(300, 'x');
  const std::string binaer("\xff\xfe\x01\x02\x7f\x80\x00\x1b", 8);
  std::string menueleiste = "Menueleiste\r\n#menu\r\nDatei\r\n#menuitem\r\n" + lang + "\r\nxyzzy\r\n" + binaer + "\r\n";
  for (int m = 0; m < 12; ++m) {
    menueleiste += "#menu\r\nM" + std::to_string(m) + "\r\n";
    for (int k = 0; k < 12; ++k) menueleiste += "#menuitem\r\nPunkt\r\nende\r\n#separator\r\n";
  }
  menueleiste += "#menuitem\r\nHalb\r\n";  // cut off before the command
  auto toolbars = [&](int anzahl, int knoepfe) {
    std::string t = "Toolbars\r\n#toolbar\r\n" + lang + "\r\n#button\r\n" + binaer + "\r\nxyzzy\r\n" + lang + "\r\n";
    for (int b = 0; b < anzahl; ++b) {
      t += "#toolbar\r\nT" + std::to_string(b) + "\r\n";
      for (int k = 0; k < knoepfe; ++k) t += "#button\r\nKnopf\r\nende\r\nende.bmp\r\n#separator\r\n";
    }
    return t + "#button\r\nHalb\r\nende\r\n";  // cut off before the icon
  };
  std::string bildschirm = "HAUPTMENUE\r\n" + lang + "\r\n" + binaer + "\r\n";
  bildschirm += "Weiter                   >NIRGENDS           ein Menue, das es nicht gibt\r\n";
  bildschirm += "Unbekannt                XYZZY               kein Befehl\r\n";
  for (int k = 0; k < 80; ++k) bildschirm += "Ende                     ENDE                Zeile " + std::to_string(k) + "\r\n";
  bildschirm += "\r\n";
  for (int m = 0; m < 360; ++m) bildschirm += "MENUE" + std::to_string(m) + "\r\n\r\n";
  bildschirm += "LETZTES\r\nHalb                     ENDE";  // no line end

  struct Fall {
    const char* datei;
    std::string inhalt;
    std::vector<std::string> im_protokoll;  // lines of the error log
  };
  const Fall faelle[] = {
      {"deu/menue-sys.cad", menueleiste, {"Kommando/Makro fehlt: XYZZY"}},
      {"deu/toolbar-hor.cad", toolbars(9, 110), {"Kommando/Makro fehlt: XYZZY"}},
      {"deu/toolbar-ver.cad", toolbars(11, 60), {"Kommando/Makro fehlt: XYZZY"}},
      {"deu/MENUE.CAD", bildschirm, {"Menue nicht gefunden: >NIRGENDS", "Kommando/Makro fehlt: XYZZY"}},
  };
  int k = 0;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    Lauf l = starten("beschaedigt" + std::to_string(++k), "zeile hmeldung Weiter 0\nzeile ende\n", {}, false,
                     [&](const fs::path& inst) {
                       std::ofstream(inst / f.datei, std::ios::binary | std::ios::trunc) << f.inhalt;
                     });
    EXPECT_EQ(l.code, 0);
    for (const auto& z : l.protokoll) EXPECT_EQ(z.find("Fehler beim Initialisieren"), std::string::npos) << z;
    EXPECT_TRUE(gezeigt(l, "Weiter"));
    EXPECT_TRUE(enthaelt(l, "EINGABE: ende"));
    const std::string log = datei(l.ordner / "winkalmo64" / "temp" / "WinKALMO.err");
    for (const std::string& z : f.im_protokoll) EXPECT_NE(log.find(z), std::string::npos) << z << "\n" << log;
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

// The file given on the command line is opened as the project file, also in
// a folder whose name has a dot.
TEST(WinKALMO64, FileOnTheCommandLineIsTypedFirstAndOpened) {
  const auto dir = testhilfe::tmpdir("datei_ordner");
  fs::create_directories(dir / "Bau.v2");
  const std::string pfad = (dir / "Bau.v2" / "Halle").string();
  Lauf l = starten("datei", "zeile ende\n", {pfad + ".P64"});
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(enthaelt(l, "EINGABE: datei 1 \"" + pfad + "\""));
  EXPECT_TRUE(fs::exists(dir / "Bau.v2" / "HALLE.P64"));
  EXPECT_FALSE(gezeigt(l, "eingestellter Pfad existiert nicht"));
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
