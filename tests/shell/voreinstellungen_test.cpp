// General presets file: start values, the layout of each line, short and
// damaged files, a restart, and a failed write.
#include "shell/voreinstellungen.h"

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/drawdb/plansets.h"
#include "core/system/dialog_haken.h"
#include "dialogue/bild_haken.h"
#include "graphics/bild_haken.h"
#include "tests/shell/befehl_testhilfe.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <sstream>

#include "platform/dienste.h"

namespace {

using namespace befehltest;

class Voreinstellungen : public Installation {
 protected:
  fs::path datei() { return config / "winkalmo64" / "VOREIN_A.CAD"; }
  // The failures said beside the work end (the tests share the status line).
  static void nebenbei_beenden() {
    for (const auto& f : std::vector<kshell::Nebenbeifehler>(kshell::nebenbei_fehler_jetzt()))
      kshell::nebenbei_behoben(f.quelle);
  }
  void SetUp() override {
    Installation::SetUp();
    nebenbei_beenden();
    // The standard folders the tests' files name, which the user may write.
    for (const char* o : {"P:\\PROJ\\", "P:\\OHNE\\"})
      fs::create_directories(kbase::native_path(o, kbase::PathUse::write));
  }
  void TearDown() override {
    nebenbei_beenden();
    kshell::voreinstellungen_start();
    kshell::vorgaben_weitergeben();
    MATTEN_VERLEGEART = 0;
    Installation::TearDown();
  }
  static std::string pfad(const char* f, std::int64_t l) { return std::string(f, std::size_t(l)); }
};

TEST_F(Voreinstellungen, MissingFileGivesStartValues) {
  CSYSI4.sicherungszeit = 77;
  VOREIN_A_LESEN();
  EXPECT_EQ(CSYSI4.sicherungszeit, 5);
  EXPECT_EQ(VOREIN_A.mattenkopf, "mlkopf.kop");
  EXPECT_EQ(CSYSI4.auswahl_font, 1003);
  EXPECT_EQ(pfad(CSYSCH.bitmappfad, CSYSCH.bitmappfad_laenge), inst.string() + "/bitmap\\");
  EXPECT_EQ(CSYSI4.sprache, 1);
}

TEST_F(Voreinstellungen, WrittenFileHasTheFixedLayoutAndReadsBack) {
  kshell::voreinstellungen_start();
  VOREIN_A.panfaktor = 0.25;
  CSYSI4.sicherungszeit = 12;
  kbase::put_fixed(CSYSCH.projektpfad_std, kCsyschPfad, "P:\\PROJ\\");
  CSYSCH.projektpfad_std_laenge = 8;
  VOREIN_A.projekttext = kbase::pad("Haus Meier", kProjekttext);
  ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
  const auto z = zeilen(datei());
  ASSERT_EQ(z.size(), 30u);
  EXPECT_EQ(z[0], kbase::L1("Datei für allgemeine Voreinstellungen von WinKALMO"));
  EXPECT_EQ(z[1], std::string(50, '-'));
  EXPECT_EQ(z[2], kbase::L1("      12  Anzahl Minuten für automatische Sicherung in *.S64 Datei"));
  EXPECT_EQ(z[6], "P:\\PROJ\\");
  EXPECT_EQ(z[7], "");
  EXPECT_EQ(z[12], "Haus Meier");
  EXPECT_EQ(z[17], kbase::L1("   0.2500  faktor für die vergrößerung beim dynamischen pan"));
  EXPECT_EQ(z[29], "");

  kshell::voreinstellungen_start();
  VOREIN_A_LESEN();
  EXPECT_EQ(CSYSI4.sicherungszeit, 12);
  EXPECT_DOUBLE_EQ(VOREIN_A.panfaktor, 0.25);
  EXPECT_EQ(pfad(CSYSCH.projektpfad_std, CSYSCH.projektpfad_std_laenge), "P:\\PROJ\\");
  EXPECT_EQ(CSYSCH.variantenpfad_std_laenge, 0);
  EXPECT_EQ(std::string(kbase::trim_right(VOREIN_A.projekttext)), "Haus Meier");
}

// The user's presets as an editor saved them: LF, CR LF or a lone CR
// (an old Mac editor) between the lines, Latin-1 or UTF-8 (with or
// without a byte-order mark). Each is read line for line, and after one
// change the file is written with every other value the user had.
TEST_F(Voreinstellungen, PresetsAsAnEditorSavedThemAreReadAndWrittenBackWhole) {
  kshell::voreinstellungen_start();
  CSYSI4.sicherungszeit = 12;
  VOREIN_A.zoomfaktor = 0.4;
  VOREIN_A.projekttext = kbase::pad(kbase::L1("Projekt Haus Sonne, Bauherr Müller"), kProjekttext);
  kbase::put_fixed(CSYSCH.vortext_dateiname, sizeof CSYSCH.vortext_dateiname, "AB_");
  ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
  const std::string latin1 = inhalt(datei());  // as the program writes it: Latin-1, LF
  CSYSI4.doppelklick_ms = 30;
  ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
  const std::string geaendert = inhalt(datei());
  ASSERT_NE(geaendert, latin1);

  const auto zeilenenden = [](std::string t, const char* ende) {
    std::string r;
    for (char c : t) r += c == '\n' ? std::string(ende) : std::string(1, c);
    return r;
  };
  const std::string utf8 = kbase::to_utf8(latin1);
  struct Fall {
    const char* was;
    std::string datei;
  };
  for (const Fall& f : std::vector<Fall>{{"Latin-1, LF", latin1},
                                         {"Latin-1, CR LF", zeilenenden(latin1, "\r\n")},
                                         {"Latin-1, CR", zeilenenden(latin1, "\r")},
                                         {"UTF-8, LF", utf8},
                                         {"UTF-8, CR", zeilenenden(utf8, "\r")},
                                         {"UTF-8 with a byte-order mark, CR LF", "\xEF\xBB\xBF" + zeilenenden(utf8, "\r\n")}}) {
    SCOPED_TRACE(f.was);
    schreiben(datei(), f.datei);
    kshell::voreinstellungen_start();
    VOREIN_A_LESEN();
    EXPECT_EQ(CSYSI4.sicherungszeit, 12);
    EXPECT_DOUBLE_EQ(VOREIN_A.zoomfaktor, 0.4);
    EXPECT_EQ(std::string(kbase::trim_right(VOREIN_A.projekttext)), kbase::L1("Projekt Haus Sonne, Bauherr Müller"));
    EXPECT_EQ(std::string(kbase::trim_right(std::string_view(CSYSCH.vortext_dateiname, 3))), "AB_");
    CSYSI4.doppelklick_ms = 30;  // one change in the presets
    ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
    EXPECT_EQ(inhalt(datei()), geaendert);
  }
  EXPECT_FALSE(fehler_enthaelt("VOREIN_A.CAD"));
}

// A control character in a line the user typed is said in the error file
// with its line and the file; that line's text keeps its start value (not
// the '?' the reader made of it), the lines around it are read.
TEST_F(Voreinstellungen, AControlCharacterInThePresetsIsSaid) {
  kshell::voreinstellungen_start();
  VOREIN_A.projekttext = kbase::pad("Haus\x01Sonne", kProjekttext);
  kbase::put_fixed(CSYSCH.vortext_dateiname, sizeof CSYSCH.vortext_dateiname, "AB_");
  ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
  kshell::voreinstellungen_start();
  VOREIN_A_LESEN();
  EXPECT_EQ(std::string(kbase::trim_right(VOREIN_A.projekttext)), "");
  EXPECT_EQ(std::string(kbase::trim_right(std::string_view(CSYSCH.vortext_dateiname, 3))), "AB_");
  EXPECT_TRUE(fehler_enthaelt("Steuerzeichen durch ? ersetzt in Zeile 13 der Datei "));
  ASSERT_EQ(kshell::nebenbei_fehler_jetzt().size(), 1u);
  EXPECT_NE(kshell::nebenbei_fehler_jetzt().front().text.find("Zeile 13 (Steuerzeichen)"), std::string::npos);
}

// The choice panel takes its font and text factor from the file read at
// the start, and a click during a choice picks its entries.
TEST_F(Voreinstellungen, ChoicePanelFontAndTextFactorFromTheFile) {
  kshell::voreinstellungen_start();
  CSYSI4.auswahl_font = 1002;
  CSYSI4.auswahl_textfaktor = 1.5;
  ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
  kshell::voreinstellungen_start();
  kshell::vorgaben_weitergeben();
  EXPECT_EQ(kdialog::WERTE.font_auswahltext, 1003);
  VOREIN_A_LESEN();
  EXPECT_EQ(kdialog::WERTE.font_auswahltext, 1002);
  EXPECT_DOUBLE_EQ(kdialog::WERTE.faktor_texthoehe_auswahl, 1.5);
  EXPECT_EQ(kgks::VORGABEN.wahl_pick, 1);  // the panel's entries are clicked
}

TEST_F(Voreinstellungen, ValuesAfterTheFirstIgnoredPathsGetBackslashLanguageFolder) {
  for (const char* f : {"KOMMANDO.CAD", "MAKRO.CAD", "MENUE.CAD", "menue-sys.cad", "toolbar-hor.cad", "toolbar-ver.cad"})
    schreiben(inst / "fra" / f, "\n");
  std::string t = "Titel\n---\n 12 und Text dahinter\n 0\n 2\n 1\nP:\\OHNE\n\n 1\n 1\n\n\nProjekt\n 3\n 4\n 5\n"
                  " 0.3\n 0.15\n 3\n";
  schreiben(datei(), t);  // ends after line 19
  VOREIN_A_LESEN();
  EXPECT_EQ(CSYSI4.sicherungszeit, 12);
  EXPECT_EQ(CSYSI4.auswahl_anzeige, 0);
  EXPECT_EQ(VOREIN_A.auswahl_pickmodus, 2);
  EXPECT_EQ(kdialog::WERTE.auswahlmodus, 2);  // the choices are picked so
  EXPECT_EQ(MATTEN_VERLEGEART, 1);            // meshes labelled in mm
  EXPECT_EQ(pfad(CSYSCH.projektpfad_std, CSYSCH.projektpfad_std_laenge), "P:\\OHNE\\");
  EXPECT_EQ(CSYSCH.projektpfad_std_laenge, 8);
  EXPECT_EQ(CSYSI4.plaene_je_datei, 1);
  EXPECT_EQ(VOREIN_A.mattenkopf, "mlkopf.kop");  // a blank line keeps the start value
  EXPECT_EQ(VOREIN_A.font_blattkopf, 5);
  EXPECT_DOUBLE_EQ(VOREIN_A.zoomfaktor, 0.3);
  EXPECT_EQ(CSYSI4.sprache, 3);
  EXPECT_EQ(kshell::sprachordner(), inst.string() + "/fra\\");
  EXPECT_EQ(CSYSI4.fehler_beep, 1);  // not in the file: start value
  EXPECT_TRUE(fehler_enthaelt("Speech directory:"));
  // The kernel's waits and zoom take the values read; the double-click time
  // not in the file keeps its start value.
  EXPECT_DOUBLE_EQ(kgks::VORGABEN.zoomfaktor, 0.3);
  EXPECT_DOUBLE_EQ(kgks::VORGABEN.panfaktor, 0.15);
  EXPECT_EQ(kgks::VORGABEN.auswahl_anzeige, 0);
  EXPECT_EQ(kgks::VORGABEN.wahl_pick, 0);  // the choice line is hit by columns
  EXPECT_EQ(kgks::VORGABEN.doppelklick, 20);
  CSYSI4.doppelklick_ms = 0;
  CSYSI4.cursortext = 0;
  kshell::vorgaben_weitergeben();
  EXPECT_EQ(kgks::VORGABEN.doppelklick, 0);
  EXPECT_EQ(kgks::VORGABEN.cursortext, 0);
}

// A language whose folder lacks the command list (a file of an older
// version may name one) is not taken: German stays, with its folder, and
// the error file says why.
TEST_F(Voreinstellungen, ALanguageWithoutItsCommandListIsNotTakenAtTheStart) {
  fs::create_directories(inst / "eng");
  schreiben(inst / "eng" / "TEXTE.CAD", "\n");
  std::string t = "T\n-\n";
  for (int i = 3; i <= 18; ++i) t += (i == 7 || i == 8 || i == 11 || i == 12 || i == 13) ? "\n" : " 1\n";
  schreiben(datei(), t + " 2\n");
  VOREIN_A_LESEN();
  EXPECT_EQ(CSYSI4.sprache, 1);
  EXPECT_EQ(kshell::sprachordner(), inst.string() + "/deu\\");
  EXPECT_TRUE(fehler_enthaelt("Sprache 2 nicht benutzt, Deutsch:  Datei fehlt: " + inst.string() + "/eng/KOMMANDO.CAD"))
      << (fehler().empty() ? "" : fehler().back());
}

// A line that does not fit costs its own setting only: the settings
// after it are read.
TEST_F(Voreinstellungen, UnreadableValueCostsItsOwnSettingOnly) {
  schreiben(datei(), "T\n-\n 9\n abc\n 2\n");
  kdialog::WERTE.auswahlmodus = 1;
  MATTEN_VERLEGEART = 1;
  VOREIN_A_LESEN();
  EXPECT_EQ(CSYSI4.sicherungszeit, 9);
  EXPECT_EQ(CSYSI4.auswahl_anzeige, 1);  // start value
  EXPECT_EQ(VOREIN_A.auswahl_pickmodus, 2);
  EXPECT_EQ(kdialog::WERTE.auswahlmodus, 2);
  EXPECT_EQ(MATTEN_VERLEGEART, 0);  // not in the file: start value
}

// Line 24: blank means the project's folder; a folder without drive or
// root lies in the installation folder; any other is taken as it stands.
TEST_F(Voreinstellungen, BitmapFolderLine) {
  std::string t;
  for (int i = 1; i <= 23; ++i) t += (i >= 3 && i != 7 && i != 8 && i != 11 && i != 12 && i != 13 && i != 22) ? " 1\n" : "\n";
  for (const auto& [zeile, ordner] : std::vector<std::pair<std::string, std::string>>{
           {"", ""},
           {"bitmap\\", inst.string() + "/bitmap\\"},
           {"bilder\\eigene", inst.string() + "/bilder\\eigene\\"},
           {"D:\\BILDER", "D:\\BILDER\\"},
           {"/srv/bilder/", "/srv/bilder/"}}) {
    schreiben(datei(), t + zeile + "\n");
    VOREIN_A_LESEN();
    EXPECT_EQ(pfad(CSYSCH.bitmappfad, CSYSCH.bitmappfad_laenge), ordner) << zeile;
    EXPECT_TRUE(fehler_enthaelt("Bitmap path:"));
  }
}

// A failed write is said beside the work with the file and the system's
// reason, as every settings file's, and holds until the file is written
// again; the old file stays.
TEST_F(Voreinstellungen, FailedWriteNamesTheFileAndTheReason) {
  static std::vector<std::string> gesagt;
  gesagt.clear();
  kshell::fehlerdatei_haken = [](const std::string& t) { gesagt.push_back(t); };
  ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
  CSYSI4.sicherungszeit = 33;
  // A folder stands where the file should be.
  fs::remove(datei());
  fs::create_directories(datei() / "x");
  EXPECT_EQ(VOREIN_A_SCHREIBEN(), 1);
  const std::string fehler = "Fehler beim Schreiben der Datei (ist ein Ordner): " + datei().string();
  ASSERT_EQ(kshell::nebenbei_fehler_jetzt().size(), 1u);
  EXPECT_EQ(kshell::nebenbei_fehler_jetzt().front().text, fehler);
  EXPECT_EQ(VOREIN_A_SCHREIBEN(), 1);
  EXPECT_EQ(gesagt, std::vector<std::string>{fehler});  // once while it holds
  EXPECT_TRUE(fs::exists(datei() / "x"));
  fs::remove_all(datei());
  EXPECT_EQ(VOREIN_A_SCHREIBEN(), 0);
  EXPECT_TRUE(kshell::nebenbei_fehler_jetzt().empty());
  EXPECT_EQ(gesagt.back(), "Datei wieder geschrieben: " + datei().string());
  kshell::fehlerdatei_haken = nullptr;
}

// The user's presets, each setting apart from its start value.
struct Eigene {
  int zeile;
  std::function<bool()> eigen, start;
};

class VoreinBeschaedigt : public Voreinstellungen {
 protected:
  static inline std::vector<std::string> gesagt;
  void SetUp() override {
    Voreinstellungen::SetUp();
    gesagt.clear();
    kshell::fehlerdatei_haken = [](const std::string& t) { gesagt.push_back(t); };
    kshell::voreinstellungen_start();
    CSYSI4.sicherungszeit = 12;
    kbase::put_fixed(CSYSCH.projektpfad_std, kCsyschPfad, "P:\\PROJ\\");
    CSYSCH.projektpfad_std_laenge = 8;
    VOREIN_A.mattenkopf = "eigen_ml.kop";
    VOREIN_A.stahlkopf = "eigen_sl.kop";
    VOREIN_A.projekttext = kbase::pad("Projekt Haus Sonne", kProjekttext);
    VOREIN_A.font_blattkopf = 1002;
    VOREIN_A.zoomfaktor = 0.3;
    CSYSI4.doppelklick_ms = 30;
    VOREIN_A.pickweite = 0.005;
    kbase::put_fixed(CSYSCH.vortext_dateiname, sizeof CSYSCH.vortext_dateiname, "AB_");
    ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
    eigen = zeilen(datei());
  }
  void TearDown() override {
    kshell::fehlerdatei_haken = nullptr;
    Voreinstellungen::TearDown();
  }
  std::vector<std::string> eigen;  // the user's file, line by line
  static std::string vortext() {
    return std::string(kbase::trim_right(std::string_view(CSYSCH.vortext_dateiname, sizeof CSYSCH.vortext_dateiname)));
  }
  const std::vector<Eigene> werte = {
      {3, [] { return CSYSI4.sicherungszeit == 12; }, [] { return CSYSI4.sicherungszeit == 5; }},
      {7, [] { return pfad(CSYSCH.projektpfad_std, CSYSCH.projektpfad_std_laenge) == "P:\\PROJ\\"; },
       [] { return CSYSCH.projektpfad_std_laenge == 0; }},
      {11, [] { return VOREIN_A.mattenkopf == "eigen_ml.kop"; }, [] { return VOREIN_A.mattenkopf == "mlkopf.kop"; }},
      {12, [] { return VOREIN_A.stahlkopf == "eigen_sl.kop"; }, [] { return VOREIN_A.stahlkopf == "slkopf.kop"; }},
      {13, [] { return kbase::trim_right(VOREIN_A.projekttext) == "Projekt Haus Sonne"; },
       [] { return kbase::trim_right(VOREIN_A.projekttext).empty(); }},
      {16, [] { return VOREIN_A.font_blattkopf == 1002; }, [] { return VOREIN_A.font_blattkopf == -1; }},
      {17, [] { return VOREIN_A.zoomfaktor == 0.3; }, [] { return VOREIN_A.zoomfaktor == 0.2; }},
      {27, [] { return CSYSI4.doppelklick_ms == 30; }, [] { return CSYSI4.doppelklick_ms == 20; }},
      {29, [] { return VOREIN_A.pickweite == 0.005; }, [] { return VOREIN_A.pickweite == 0.003; }},
      {30, [] { return vortext() == "AB_"; }, [] { return vortext().empty(); }},
  };
};

// The file as the program writes it, and the installation's, read without
// a word.
TEST_F(VoreinBeschaedigt, TheFileAsWrittenReadsWhole) {
  VOREIN_A_LESEN();
  for (const Eigene& w : werte) EXPECT_TRUE(w.eigen()) << w.zeile;
  EXPECT_TRUE(kshell::nebenbei_fehler_jetzt().empty());
  fs::remove(datei());
  fs::copy_file(fs::path(KALMO_TEST_DATA) / ".." / "installation" / "VOREIN_A.CAD", inst / "VOREIN_A.CAD");
  VOREIN_A_LESEN();
  EXPECT_TRUE(kshell::nebenbei_fehler_jetzt().empty()) << kshell::nebenbei_fehler_jetzt().front().text;
  EXPECT_TRUE(gesagt.empty());
}

// Each damaged line is said once with the file and the line; its setting
// takes its start value, every other keeps the user's; the file stays as
// it is until a change writes it, which ends the message.
TEST_F(VoreinBeschaedigt, ADamagedLineCostsItsOwnSettingAndIsSaidWithFileAndLine) {
  struct Fall {
    const char* name;
    std::function<void(std::vector<std::string>&)> beschaedigen;
    std::vector<int> startwerte;  // the settings that take their start values
    std::string gesagt;           // what is said before "genommen" and the file's name
  };
  const auto ersetzen = [](int zeile, std::string text) {
    return [zeile, text](std::vector<std::string>& z) { z[std::size_t(zeile - 1)] = text; };
  };
  // The user's line with another value in front of its comment.
  const auto wert = [this](int zeile, const std::string& w) {
    std::string z = eigen[std::size_t(zeile - 1)];
    return z.replace(0, z.find(' ', z.find_first_not_of(' ')), " " + w);
  };
  const std::vector<Fall> faelle = {
      {"nan", ersetzen(17, wert(17, "nan")), {17}, "Zeile 17 (keine Zahl); Startwert"},
      {"inf", ersetzen(17, wert(17, "inf")), {17}, "Zeile 17 (keine Zahl); Startwert"},
      {"hexadecimal", ersetzen(17, wert(17, "0x1p-2")), {17}, "Zeile 17 (keine Zahl); Startwert"},
      {"beyond the reals", ersetzen(29, wert(29, "1e999")), {29}, "Zeile 29 (Zahl zu groß); Startwert"},
      {"beyond the range", ersetzen(29, wert(29, "0.5")), {29}, "Zeile 29 (nicht zwischen 0.001 und 0.009); Startwert"},
      {"beyond the words", ersetzen(27, wert(27, "99999999999999999999")), {27}, "Zeile 27 (Zahl zu groß); Startwert"},
      {"beyond the range of whole numbers", ersetzen(27, wert(27, "101")), {27}, "Zeile 27 (nicht zwischen 0 und 100); Startwert"},
      {"a real for a whole number", ersetzen(3, wert(3, "12.5")), {3}, "Zeile 3 (keine ganze Zahl); Startwert"},
      {"no number", ersetzen(16, "Arial"), {16}, "Zeile 16 (keine ganze Zahl); Startwert"},
      {"an empty number line", ersetzen(3, ""), {3}, "Zeile 3 (keine ganze Zahl); Startwert"},
      {"control character in the prefix", ersetzen(30, std::string("AB\x01_")), {30}, "Zeile 30 (Steuerzeichen); Startwert"},
      {"control character in the project text", ersetzen(13, std::string("Projekt\x1b[2J")), {13},
       "Zeile 13 (Steuerzeichen); Startwert"},
      {"tab in a folder", ersetzen(7, "P:\\PR\tOJ\\"), {7}, "Zeile 7 (Steuerzeichen); Startwert"},
      // The lines after a missing one are found by the comments of the
      // number lines: only the texts between two of them, which cannot be
      // placed, take their start values.
      {"line 11 missing", [](std::vector<std::string>& z) { z.erase(z.begin() + 10); }, {11, 12, 13},
       "Zeile 11 (Zeile fehlt, betrifft Datei_ML_Kopf, Datei_SL_Kopf und Projekttext); Startwerte"},
      {"lines 12 and 13 missing", [](std::vector<std::string>& z) { z.erase(z.begin() + 11, z.begin() + 13); },
       {11, 12, 13},
       "Zeile 11 (2 Zeilen fehlen, betrifft Datei_ML_Kopf, Datei_SL_Kopf und Projekttext); Startwerte"},
      {"a line too many", [](std::vector<std::string>& z) { z.insert(z.begin() + 6, "P:\\ANDERS\\"); }, {7},
       "Zeile 7 (Zeile zu viel, betrifft Standard-Projektpfad und Standard-Variantenpfad); Startwerte"},
      {"a number line missing", [](std::vector<std::string>& z) { z.erase(z.begin() + 15); }, {16},
       "Zeile 16 (Zeile fehlt); Startwert"},
      {"cut after line 20", [](std::vector<std::string>& z) { z.resize(20); }, {27, 29, 30},
       "Zeile 21 (Datei endet davor); Startwerte"},
      {"cut in line 29", [](std::vector<std::string>& z) { z.resize(29); z[28] = "   0.00"; }, {29, 30},
       "Zeile 29 (nicht zwischen 0.001 und 0.009), Zeile 30 (Datei endet davor); Startwerte"},
      {"empty", [](std::vector<std::string>& z) { z.clear(); }, {3, 7, 11, 12, 13, 16, 17, 27, 29, 30},
       "Zeile 1 (Datei leer); Startwerte"},
      {"only the head lines", [](std::vector<std::string>& z) { z.resize(2); }, {3, 7, 11, 12, 13, 16, 17, 27, 29, 30},
       "Zeile 3 (Datei endet davor); Startwerte"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::vector<std::string> z = eigen;
    f.beschaedigen(z);
    std::string text;
    for (const std::string& l : z) text += l + "\n";
    schreiben(datei(), text);
    gesagt.clear();
    VOREIN_A_LESEN();
    for (const Eigene& w : werte) {
      const bool start = std::find(f.startwerte.begin(), f.startwerte.end(), w.zeile) != f.startwerte.end();
      EXPECT_TRUE(start ? w.start() : w.eigen()) << "line " << w.zeile;
    }
    const std::string erwartet =
        kbase::L1("Voreinstellungen nicht gelesen in " + f.gesagt) + " genommen: " + datei().string();
    ASSERT_EQ(kshell::nebenbei_fehler_jetzt().size(), 1u);
    EXPECT_EQ(kshell::nebenbei_fehler_jetzt().front().text, erwartet);
    EXPECT_EQ(gesagt, std::vector<std::string>{erwartet});
    // Read again (a second start of the same run's settings): not said
    // again; the file is not touched by reading.
    VOREIN_A_LESEN();
    EXPECT_EQ(gesagt.size(), 1u);
    EXPECT_EQ(inhalt(datei()), text);
    // A change writes the file: the start values of the damaged settings
    // and the user's others; the message ends.
    ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
    EXPECT_TRUE(kshell::nebenbei_fehler_jetzt().empty());
    VOREIN_A_LESEN();
    EXPECT_TRUE(kshell::nebenbei_fehler_jetzt().empty());
    for (const Eigene& w : werte) {
      const bool start = std::find(f.startwerte.begin(), f.startwerte.end(), w.zeile) != f.startwerte.end();
      EXPECT_TRUE(start ? w.start() : w.eigen()) << "line " << w.zeile << " written back";
    }
  }
}

// A standard folder that is not there (a network folder not yet
// connected) or that this user may not write is no damage of the file: it
// is taken as written, and the next write of the presets for any other
// change keeps it. What the program says of it and when it uses it is the
// project folders' (plans/standardordner).
TEST_F(VoreinBeschaedigt, AStandardFolderThatIsNotThereIsKeptAsWritten) {
  std::vector<std::string> z = eigen;
  z[6] = "P:\\NETZ\\PROJEKTE\\";
  z[7] = "P:\\NETZ\\VARIANTEN";
  std::string text;
  for (const std::string& l : z) text += l + "\n";
  schreiben(datei(), text);
  VOREIN_A_LESEN();
  EXPECT_TRUE(kshell::nebenbei_fehler_jetzt().empty()) << kshell::nebenbei_fehler_jetzt().front().text;
  EXPECT_TRUE(gesagt.empty());
  EXPECT_EQ(pfad(CSYSCH.projektpfad_std, CSYSCH.projektpfad_std_laenge), "P:\\NETZ\\PROJEKTE\\");
  EXPECT_EQ(pfad(CSYSCH.variantenpfad_std, CSYSCH.variantenpfad_std_laenge), "P:\\NETZ\\VARIANTEN\\");
  CSYSI4.sicherungszeit = 7;  // another setting changed
  ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
  const auto geschrieben = zeilen(datei());
  ASSERT_EQ(geschrieben.size(), 30u);
  EXPECT_EQ(geschrieben[2].substr(0, 8), "       7");
  EXPECT_EQ(geschrieben[6], "P:\\NETZ\\PROJEKTE\\");
  EXPECT_EQ(geschrieben[7], "P:\\NETZ\\VARIANTEN\\");
}

// Every number line's range at its bounds: the lowest and the highest
// value are taken (and written back), one below and one above are said and
// take the start value. The lines walked are those the reader's table
// ranges; the ranges expected are the file's own (a font is any number).
TEST_F(VoreinBeschaedigt, EveryNumberLineIsHeldAtTheBoundsOfItsRange) {
  struct Bereich {
    int zeile;
    double unten, oben;
  };
  const std::vector<Bereich> bereiche = {
      {3, 0, 99},  {4, 0, 1},       {5, 1, 2},       {6, 0, 1},      {9, 0, 1},    {10, 0, 1},
      {17, 0.01, 0.5}, {18, 0.01, 0.5}, {19, 1, 5},  {20, 0, 1},     {21, 0, 2},   {23, 0, 1},
      {25, 0, 1},  {26, 0.1, 5.0},  {27, 0, 100},    {29, 0.001, 0.009},
  };
  // The reader's table ranges these lines and no other: a font is any
  // whole number.
  const auto& tabelle = kshell::voreinstellungszeilen();
  std::vector<int> gewalkt;
  for (int z = 1; z <= kshell::kVoreinZeilen; ++z) {
    const auto& f = tabelle[std::size_t(z)];
    const bool ganz = f.g_unten == std::numeric_limits<std::int64_t>::min() &&
                      f.g_oben == std::numeric_limits<std::int64_t>::max();
    if (f.art == 'r' || (f.art == 'g' && !ganz)) gewalkt.push_back(z);
  }
  std::vector<int> erwartet;
  for (const Bereich& b : bereiche) erwartet.push_back(b.zeile);
  EXPECT_EQ(gewalkt, erwartet);
  // Language 5 is taken only with its folder's command files.
  for (const char* f : {"KOMMANDO.CAD", "MAKRO.CAD", "MENUE.CAD", "menue-sys.cad", "toolbar-hor.cad", "toolbar-ver.cad"})
    schreiben(inst / "rus" / f, "\n");
  // The file as the start values write it.
  kshell::voreinstellungen_start();
  ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
  const std::vector<std::string> start = zeilen(datei());
  const auto erster = [](const std::string& z) {
    std::istringstream w(z);
    std::string t;
    w >> t;
    return t;
  };
  for (const Bereich& b : bereiche) {
    const bool reell = tabelle[std::size_t(b.zeile)].art == 'r';
    // One step: a whole number, or the last of the four decimals written.
    const double schritt = reell ? 0.0001 : 1;
    const auto text = [reell](double v) {
      char t[32];
      std::snprintf(t, sizeof t, reell ? "%.4f" : "%.0f", v);
      return std::string(t);
    };
    const auto zahl = [reell](double v) {
      char t[32];
      std::snprintf(t, sizeof t, reell ? "%g" : "%.0f", v);
      return std::string(t);
    };
    for (const double v : {b.unten - schritt, b.unten, b.oben, b.oben + schritt}) {
      SCOPED_TRACE("line " + std::to_string(b.zeile) + ": " + text(v));
      const bool passt = v >= b.unten && v <= b.oben;
      std::vector<std::string> z = eigen;
      std::string& l = z[std::size_t(b.zeile - 1)];
      l.replace(0, l.find(' ', l.find_first_not_of(' ')), " " + text(v));
      std::string t;
      for (const std::string& s : z) t += s + "\n";
      schreiben(datei(), t);
      nebenbei_beenden();
      VOREIN_A_LESEN();
      if (passt) {
        EXPECT_TRUE(kshell::nebenbei_fehler_jetzt().empty()) << kshell::nebenbei_fehler_jetzt().front().text;
      } else {
        ASSERT_EQ(kshell::nebenbei_fehler_jetzt().size(), 1u);
        EXPECT_EQ(kshell::nebenbei_fehler_jetzt().front().text,
                  "Voreinstellungen nicht gelesen in Zeile " + std::to_string(b.zeile) + " (nicht zwischen " +
                      zahl(b.unten) + " und " + zahl(b.oben) + "); Startwert genommen: " + datei().string());
      }
      ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
      EXPECT_EQ(erster(zeilen(datei()).at(std::size_t(b.zeile - 1))),
                passt ? text(v) : erster(start[std::size_t(b.zeile - 1)]));
    }
  }
}

// A file of random bytes: every setting keeps its start value, the first
// lines that do not fit are named and the others counted.
TEST_F(VoreinBeschaedigt, RandomBytesGiveStartValuesAndOneMessage) {
  std::string t;
  std::uint32_t x = 12345;
  for (int i = 0; i < 3000; ++i) {
    x = x * 1103515245u + 12345u;
    t += char(x >> 24);
  }
  schreiben(datei(), t);
  VOREIN_A_LESEN();
  for (const Eigene& w : werte) EXPECT_FALSE(w.eigen()) << w.zeile;
  ASSERT_EQ(kshell::nebenbei_fehler_jetzt().size(), 1u);
  const std::string& m = kshell::nebenbei_fehler_jetzt().front().text;
  EXPECT_EQ(m.rfind("Voreinstellungen nicht gelesen in Zeile ", 0), 0u) << m;
  EXPECT_NE(m.find(" weiteren; Startwerte genommen: " + datei().string()), std::string::npos) << m;
  EXPECT_EQ(gesagt.size(), 1u);
}

// The relative bitmap folder of the shipped file stays relative when
// another setting is written; a folder chosen is written as it is; a
// folder line gets its final separator.
TEST_F(Voreinstellungen, ARelativeBitmapFolderStaysRelative) {
  std::string t;
  for (int i = 1; i <= 23; ++i) t += (i >= 3 && i != 7 && i != 8 && i != 11 && i != 12 && i != 13 && i != 22) ? " 1\n" : "\n";
  schreiben(datei(), t + "bitmap\\\n");
  VOREIN_A_LESEN();
  EXPECT_EQ(pfad(CSYSCH.bitmappfad, CSYSCH.bitmappfad_laenge), inst.string() + "/bitmap\\");
  CSYSI4.sicherungszeit = 9;
  ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
  EXPECT_EQ(zeilen(datei()).at(23), "bitmap\\");
  kshell::pfad_setzen(CSYSCH.bitmappfad, CSYSCH.bitmappfad_laenge, "/srv/bilder/");
  ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
  EXPECT_EQ(zeilen(datei()).at(23), "/srv/bilder/");
  // A folder line without its final separator is written back with it,
  // as every folder line is written, relative or not.
  for (const auto& [zeile, geschrieben] : {std::pair<std::string, std::string>{"bilder", "bilder\\"},
                                           {"P:\\BILDER", "P:\\BILDER\\"}}) {
    schreiben(datei(), t + zeile + "\n");
    VOREIN_A_LESEN();
    ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
    EXPECT_EQ(zeilen(datei()).at(23), geschrieben);
  }
  // Without a file the start value is written in the same form.
  fs::remove(datei());
  VOREIN_A_LESEN();
  ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
  EXPECT_EQ(zeilen(datei()).at(23), "bitmap\\");
}

}  // namespace
