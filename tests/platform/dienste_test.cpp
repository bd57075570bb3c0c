// Shell services without a window: folders, version, language, registry,
// disk space, program folder, title, file-dialog rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dienste.h"
#include "platform/fensterprozedur.h"
#include "platform/skript.h"
#include "tests/platform/testhilfe.h"

namespace {
// Checks the shell services by calling them with fixed-length character fields and by putting
// lambdas in place of the window, the registry and the dialogs. Results come back either in a
// blank-padded field, which feld() turns into a string of exact length, or in variables that the
// hooks fill. Those variables are static or file-wide because the lambdas capture nothing. Program
// settings, failures and hooks are shared between tests, so the hooks are taken out again at the
// end. The last two tests follow failures and messages from their source to the status line and
// the error file.
std::string feld(const char* f, int n) { return std::string(f, std::size_t(n)); }
// Feeds the file dialog hook: the path it hands back, whether it reports a choice or a cancel, and
// the filter number it was last given.
std::string antwort;
bool antworten;
int erster_filter;
}  // namespace

TEST(Dienste, VersionLanguageAndInstallFolder) {
  char f[10];
  W_Q_VERSIONSTEXT(f, 10);
  EXPECT_EQ(feld(f, 10), "27.03     ");
  int v = 0;
  W_Q_VERSION(v);
  EXPECT_EQ(v, 2703);
  kshell::installordner_setzen("C:\\K\\");
  struct Fall {
    // Numbers without a language of their own, here 7 and 0, fall back to the German folder.
    int nr;
    const char* ordner;
  } faelle[] = {{1, "deu\\"}, {2, "eng\\"}, {3, "fra\\"}, {4, "ita\\"}, {5, "rus\\"}, {7, "deu\\"}, {0, "deu\\"}};
  for (const Fall& c : faelle) {
    W_S_SPRACHE(c.nr);
    EXPECT_EQ(kshell::P.sprachordner, std::string("C:\\K\\") + c.ordner);
  }
  W_S_SPRACHE(1);
  char pfad[20];
  int n = 0;
  W_Q_SYSPFAD(n, pfad, 20);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(feld(pfad, 20), "C:\\K\\" + std::string(15, ' '));
}

TEST(Dienste, InstallFolderFromTheRegistryStandIn) {
  // The hook in place before is kept and put back at the end, as later tests may read the registry
  // through it.
  const auto vorher = kshell::registry_haken;
  kshell::registry_haken = nullptr;
  EXPECT_EQ(kshell::installordner_bestimmen(), "C:\\WinKALMO64\\");
  static std::string wert;
  kshell::registry_haken = [](const std::string& k, const std::string& n, std::string& w) {
    if (k != "WinKALMO64\\27.03\\" || n != "InstallPath") return false;
    w = wert;
    return true;
  };
  wert = "/opt/kalmo";
  // The folder must end in a backslash, since language folders are simply appended. It is added
  // when missing, even after a path written with forward slashes, and not doubled in the next
  // case.
  EXPECT_EQ(kshell::installordner_bestimmen(), "/opt/kalmo\\");
  wert = "D:\\K\\";
  EXPECT_EQ(kshell::installordner_bestimmen(), "D:\\K\\");
  wert = "";
  EXPECT_EQ(kshell::installordner_bestimmen(), "C:\\WinKALMO64\\");
  char f[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  int n = -1;
  wert = "abc";
  EXPECT_EQ(W_REGISTRY_LESEN("WinKALMO64\\27.03\\", 17, "InstallPath", 11, f, 8, n), 0);
  EXPECT_EQ(feld(f, 8), "abc     ");
  EXPECT_EQ(n, 3);
  // A value that is not found gives a return other than 0 and length 0 but leaves the field alone,
  // so a caller must look at the return value before using the text.
  EXPECT_NE(W_REGISTRY_LESEN("Fehlt", 5, "X", 1, f, 8, n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(feld(f, 8), "abc     ");  // unchanged
  kshell::registry_haken = vorher;
}

TEST(Dienste, RegistryValuesFromTheEnvironmentAndSettings) {
  // This environment variable supplies the install path, and the backslash is added to it in the
  // same way. It is removed at once, as it would otherwise reach later tests.
  setenv("WINKALMO64_REG_INSTALLPATH", "/opt/kalmo/installation", 1);
  EXPECT_EQ(kshell::installordner_bestimmen(), "/opt/kalmo/installation\\");
  unsetenv("WINKALMO64_REG_INSTALLPATH");
  char f[8];
  int n = -1;
  EXPECT_EQ(W_REGISTRY_LESEN("Nirgends\\", 10, "Nichts", 6, f, 8, n), 2);
  EXPECT_EQ(n, 0);
}

TEST(Dienste, TitleFromProjectAndPlan) {
  static std::string gezeigt;
  kshell::titel_haken = [](const std::string& t) { gezeigt = t; };
  W_S_PLANNAME("EG   ", 5);
  // Holds only while no project file is set, so any test that sets one has to clear it again.
  // Trailing blanks of the field do not enter the title, and the parts are joined by single
  // blanks.
  EXPECT_EQ(kshell::P.titel, "WinKALMO64-w64 EG");
  W_S_PROJEKTDATEI("P:\\Haus.P64  ", 13);
  EXPECT_EQ(gezeigt, "WinKALMO64-w64 P:\\Haus.P64 EG");
  W_S_PLANNAME("", 0);
  W_S_PROJEKTDATEI("", 0);
  EXPECT_EQ(gezeigt, "WinKALMO64-w64");
  kshell::titel_haken = nullptr;
}

TEST(Dienste, ProgramFolderUpToTheLastSeparator) {
  char f[30];
  // The marks make visible how far the call writes: 12 characters up to the last backslash, with
  // no padding, unlike the other fields here.
  std::fill(f, f + 30, '#');
  kshell::P.programmdatei = "C:\\Prog\\x64\\main.exe";
  W_Q_PROGRAMMPFAD(f, 30);
  EXPECT_EQ(feld(f, 12), "C:\\Prog\\x64\\");
  EXPECT_EQ(f[12], '#');  // the rest of the field is untouched
  kshell::P.programmdatei.clear();
  W_Q_PROGRAMMPFAD(f, 30);
  // Without a program file set, the folder is found some other way and is an absolute path.
  EXPECT_EQ(f[0], '/');
}

TEST(Dienste, DiskSpaceAndUnknownPaths) {
  int gesamt = 0, frei = 0;
  W_PLATTENPLATZ("/tmp", 4, gesamt, frei);
  EXPECT_GT(gesamt, 0);
  // 999 is what an unknown path gives below, so this tells a real answer from that one.
  EXPECT_NE(gesamt, 999);
  W_PLATTENPLATZ("/gibt/es/nicht", 14, gesamt, frei);
  EXPECT_EQ(frei, 111);
  EXPECT_EQ(gesamt, 999);
}

TEST(Dienste, FileDialogFiltersAndExtensionCut) {
  kshell::dateiwahl_haken = [](const std::string& ordner, const std::string& titel, int erster,
                               const std::string& endung, std::string& g) {
    // Records the filter number, then answers as a user would: the path in g, and false for a
    // cancelled dialog.
    erster_filter = erster;
    g = antwort;
    return antworten;
  };
  struct Fall {
    int typ;
    const char* gewaehlt;
    const char* ergebnis;
    int filter;
  } faelle[] = {
      {1, "C:\\P\\Haus.P64", "C:\\P\\Haus", 0},
      {10, "C:\\P\\Bild.bmp", "C:\\P\\Bild.bmp", 9},
      {11, "C:\\P\\a.b\\Plot.emf", "C:\\P\\a.b\\Plot", 10},
      {3, "C:\\P.v2\\ohne", "C:\\P.v2\\ohne", 2},
      {0, "x.y", "x.y", 13},
      {99, "x.y", "x.y", 13},
  };
  antworten = true;
  for (const Fall& c : faelle) {
    antwort = c.gewaehlt;
    char f[40];
    kshell::feld_fuellen(f, 40, "C:\\P\\");
    W_DATEIWAHL(f, 40, c.typ, "Datei", 5);
    EXPECT_EQ(kshell::feld_text(f, 40), c.ergebnis) << c.typ;
    EXPECT_EQ(erster_filter, c.filter);
  }
  EXPECT_STREQ(kshell::dateityp(0).filter, "Alle Dateien (*.*)");
  antworten = false;
  char f[12];
  kshell::feld_fuellen(f, 12, "C:\\P\\");
  W_DATEIWAHL(f, 12, 1, "x", 1);
  // A cancel blanks the whole field, including the folder it held before the call, so an empty
  // field is how the caller recognises it.
  EXPECT_EQ(feld(f, 12), std::string(12, ' '));
  kshell::dateiwahl_haken = nullptr;
}

TEST(Dienste, MessageBoxesCutAt256Characters) {
  static std::string text;
  static int art = -1;
  kshell::meldung_haken = [](int a, const std::string& t) {
    art = a;
    text = t;
  };
  std::string lang(300, 'x');
  // The error box passes 1 as kind and the information box 0; 300 characters arrive as 256.
  W_FEHLER_BOX(lang.c_str(), 300);
  EXPECT_EQ(art, 1);
  EXPECT_EQ(text.size(), 256u);
  W_INFO_BOX("Hallo  ", 7);
  EXPECT_EQ(art, 0);
  EXPECT_EQ(text, "Hallo  ");  // trailing blanks are kept
  kshell::meldung_haken = nullptr;
}

// Failures beside the work, each under its source: the status line shows
// every one that holds, in the order they began, and the last information
// behind them; each goes into the error file once as it begins (and again
// only when its text changes), with a sound; it ends when its source goes
// through again, which is said once, and the others stay.
TEST(Dienste, FailuresBesideTheWorkHoldUntilTheirSourceGoesThrough) {
  static std::vector<std::vector<kshell::Statuseintrag>> zeilen;
  static std::vector<bool> toene;
  static std::vector<std::string> fehlerdatei;
  zeilen.clear();
  toene.clear();
  fehlerdatei.clear();
  kshell::FA.statuszeile = [](const std::vector<kshell::Statuseintrag>& e, bool piepsen) {
    zeilen.push_back(e);
    toene.push_back(piepsen);
  };
  kshell::fehlerdatei_haken = [](const std::string& t) { fehlerdatei.push_back(t); };
  // Turns the last status line into pairs that can be compared. It needs at least one call of the
  // hook before it.
  const auto zuletzt = [] {
    std::vector<std::pair<int, std::string>> t;
    for (const kshell::Statuseintrag& e : zeilen.back()) t.emplace_back(e.art, e.text);
    return t;
  };
  using Zeile = std::vector<std::pair<int, std::string>>;
  const std::string ini = "Fehler beim Schreiben der Datei (keine Schreibberechtigung): drucker.ini";
  const std::string s64 = "Fehler beim Sichern in S64-Datei (ist ein Ordner): P:\\BAU.S64";
  const std::string s64_voll = "Fehler beim Sichern in S64-Datei (Datenträger voll): P:\\BAU.S64";

  EXPECT_TRUE(kshell::nebenbei_fehler("/u/drucker.ini", ini));
  // The added blanks are cut before the text is kept, so a blank-padded field does not count as a
  // changed message.
  EXPECT_TRUE(kshell::nebenbei_fehler("S64", s64 + "   "));
  EXPECT_EQ(zuletzt(), (Zeile{{1, ini}, {1, s64}}));
  // The next try failing alike: nothing more.
  EXPECT_FALSE(kshell::nebenbei_fehler("/u/drucker.ini", ini));
  EXPECT_EQ(zeilen.size(), 2u);
  // An information goes behind them, and is replaced by the next.
  kshell::nebenbei_melden(0, "Laufwerk P: ist /tmp/p");
  EXPECT_EQ(zuletzt(), (Zeile{{1, ini}, {1, s64}, {0, "Laufwerk P: ist /tmp/p"}}));
  // Another reason: in its place, said anew.
  EXPECT_TRUE(kshell::nebenbei_fehler("S64", s64_voll));
  EXPECT_EQ(zuletzt(), (Zeile{{1, ini}, {1, s64_voll}}));
  // A source that was never failing ends nothing.
  EXPECT_FALSE(kshell::nebenbei_behoben("/u/toolbars.ini", "Datei wieder geschrieben: toolbars.ini"));
  EXPECT_TRUE(kshell::nebenbei_behoben("S64", "S64-Sicherung wieder geschrieben: P:\\BAU.S64"));
  EXPECT_EQ(zuletzt(), (Zeile{{1, ini}, {0, "S64-Sicherung wieder geschrieben: P:\\BAU.S64"}}));
  EXPECT_FALSE(kshell::nebenbei_behoben("S64", "S64-Sicherung wieder geschrieben: P:\\BAU.S64"));
  // Ending a failure without a text says nothing new, so the information from the S64 recovery
  // stays on the line.
  EXPECT_TRUE(kshell::nebenbei_behoben("/u/drucker.ini"));
  EXPECT_EQ(zuletzt(), (Zeile{{0, "S64-Sicherung wieder geschrieben: P:\\BAU.S64"}}));
  EXPECT_TRUE(kshell::nebenbei_fehler_jetzt().empty());

  // The recovery of S64 is written to the error file too, but neither the drive information nor
  // the silent end of the first failure. The sounds, one per redraw, come only with the three new
  // or changed failures.
  EXPECT_EQ(fehlerdatei, (std::vector<std::string>{ini, s64, s64_voll, "S64-Sicherung wieder geschrieben: P:\\BAU.S64"}));
  EXPECT_EQ(toene, (std::vector<bool>{true, true, false, true, false, false}));
  const auto& p = kshell::protokoll_zeilen();
  EXPECT_EQ(std::count(p.begin(), p.end(), "STATUS: " + ini), 1);
  EXPECT_EQ(std::count(p.begin(), p.end(), "STATUS: " + s64), 1);
  kshell::FA.statuszeile = nullptr;
  kshell::fehlerdatei_haken = nullptr;
}

// What the start-up's readers say before the window shows its status line
// is kept: once the window connects it, the failures that hold stand there
// with every message said before, one after the other (each once), with a
// sound; the next message replaces those said before, the failures hold.
TEST(Dienste, WhatIsSaidBeforeTheWindowStandsInItsStatusLineOnceItIsThere) {
  static std::vector<std::vector<kshell::Statuseintrag>> zeilen;
  static std::vector<bool> toene;
  const auto zeigen = [](const std::vector<kshell::Statuseintrag>& e, bool piepsen) {
    zeilen.push_back(e);
    toene.push_back(piepsen);
  };
  // Whatever earlier tests said without a window is gone with a message.
  kshell::statuszeile_anschliessen(zeigen);
  kshell::nebenbei_melden(0, "vorher");
  // No status line connected stands for the time before the window is there; what is said from
  // here on has to be kept.
  kshell::FA.statuszeile = nullptr;
  zeilen.clear();
  toene.clear();
  using Zeile = std::vector<std::pair<int, std::string>>;
  const auto zuletzt = [] {
    std::vector<std::pair<int, std::string>> t;
    for (const kshell::Statuseintrag& e : zeilen.back()) t.emplace_back(e.art, e.text);
    return t;
  };
  const std::string vorein =
      "Voreinstellungen nicht gelesen in Zeile 3 (keine ganze Zahl); Startwert genommen: C:\\VOREIN_A.CAD";
  const std::string menue = "Menüdatei nicht gelesen, Fehler in Zeile 2 (Tabulator): C:\\MENUEUSR.CAD";
  const std::string makro = "Makrodatei nicht gelesen, Fehler in Zeile 4 (Tabulator): C:\\MAKROUSR.CAD";
  EXPECT_TRUE(kshell::nebenbei_fehler("/u/VOREIN_A.CAD", vorein));
  kshell::nebenbei_melden(1, menue);
  kshell::nebenbei_melden(1, makro);
  kshell::nebenbei_melden(1, menue);
  kshell::nebenbei_melden(0, "Zeichen als Latin-1 gelesen in Zeile 2 der Datei C:\\TEXTE.CAD");
  EXPECT_TRUE(zeilen.empty());
  // Connecting must show everything in a single call: first the failure that still holds, then the
  // kept messages in the order they were said. The menu message was given twice but stands once.
  kshell::statuszeile_anschliessen(zeigen);
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(zuletzt(), (Zeile{{1, vorein},
                              {1, menue},
                              {1, makro},
                              {0, "Zeichen als Latin-1 gelesen in Zeile 2 der Datei C:\\TEXTE.CAD"}}));
  // One sound for the whole batch, because there are failures among the entries; informations
  // alone make none, as the last part shows.
  EXPECT_TRUE(toene.back());
  kshell::nebenbei_melden(0, "Laufwerk P: ist /tmp/p");
  EXPECT_EQ(zuletzt(), (Zeile{{1, vorein}, {0, "Laufwerk P: ist /tmp/p"}}));
  // A failure said before the window can be ended afterwards like any other, and the information
  // behind it stays.
  EXPECT_TRUE(kshell::nebenbei_behoben("/u/VOREIN_A.CAD"));
  EXPECT_EQ(zuletzt(), (Zeile{{0, "Laufwerk P: ist /tmp/p"}}));
  // Only informations before the window: no sound.
  kshell::FA.statuszeile = nullptr;
  kshell::nebenbei_melden(0, "Hinweis");
  kshell::statuszeile_anschliessen(zeigen);
  EXPECT_EQ(zuletzt(), (Zeile{{0, "Hinweis"}}));
  EXPECT_FALSE(toene.back());
  // Disconnects the line so that later tests do not go on filling these lists.
  kshell::FA.statuszeile = nullptr;
}
