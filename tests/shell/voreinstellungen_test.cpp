// General presets file: start values, the layout of each line, short and
// damaged files, a restart, and a failed write.
#include "shell/voreinstellungen.h"

#include "core/base/fixtext.h"
#include "core/drawdb/plansets.h"
#include "core/system/dialog_haken.h"
#include "dialogue/bild_haken.h"
#include "graphics/bild_haken.h"
#include "tests/shell/befehl_testhilfe.h"

namespace {

using namespace befehltest;

class Voreinstellungen : public Installation {
 protected:
  fs::path datei() { return config / "winkalmo64" / "VOREIN_A.CAD"; }
  void TearDown() override {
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

// A control character in a line the user typed becomes '?' and is said in
// the error file with its line and the file; the lines around it are read.
TEST_F(Voreinstellungen, AControlCharacterInThePresetsIsSaid) {
  kshell::voreinstellungen_start();
  VOREIN_A.projekttext = kbase::pad("Haus\x01Sonne", kProjekttext);
  kbase::put_fixed(CSYSCH.vortext_dateiname, sizeof CSYSCH.vortext_dateiname, "AB_");
  ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
  kshell::voreinstellungen_start();
  VOREIN_A_LESEN();
  EXPECT_EQ(std::string(kbase::trim_right(VOREIN_A.projekttext)), "Haus?Sonne");
  EXPECT_EQ(std::string(kbase::trim_right(std::string_view(CSYSCH.vortext_dateiname, 3))), "AB_");
  EXPECT_TRUE(fehler_enthaelt("Steuerzeichen durch ? ersetzt in Zeile 13 der Datei "));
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

TEST_F(Voreinstellungen, UnreadableValueStopsTheReading) {
  schreiben(datei(), "T\n-\n 9\n abc\n 0\n");
  kdialog::WERTE.auswahlmodus = 2;
  MATTEN_VERLEGEART = 1;
  VOREIN_A_LESEN();  // what is not read is the start value everywhere
  EXPECT_EQ(CSYSI4.sicherungszeit, 9);
  EXPECT_EQ(CSYSI4.auswahl_anzeige, 1);
  EXPECT_EQ(VOREIN_A.auswahl_pickmodus, 1);
  EXPECT_EQ(kdialog::WERTE.auswahlmodus, 1);
  EXPECT_EQ(MATTEN_VERLEGEART, 0);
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

TEST_F(Voreinstellungen, FailedWriteIsReportedNotShownAsSaved) {
  static std::string meldung;
  kdialog::HAKEN.out24 = [](std::string_view t) { meldung = std::string(t); };
  ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
  CSYSI4.sicherungszeit = 33;
  // Make the rename impossible: a folder stands where the temporary file's
  // target is.
  fs::remove(datei());
  fs::create_directories(datei() / "x");
  EXPECT_EQ(VOREIN_A_SCHREIBEN(), 1);
  EXPECT_EQ(meldung, "Fehler beim Speichern");
  EXPECT_TRUE(fehler_enthaelt("VOREIN_A.CAD  Fehler beim Schreiben"));
  kdialog::HAKEN.out24 = nullptr;
}

}  // namespace
