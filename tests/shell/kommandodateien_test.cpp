// Command list and macro files: layout, limits, replacement macros, the
// macro definition dialogue and the saved macro file.
#include "shell/kommandodateien.h"

#include <cstring>
#include <deque>
#include <optional>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/system/dialog_haken.h"
#include "platform/fensterprozedur.h"
#include "shell/dialog_zugang.h"
#include "tests/shell/befehl_testhilfe.h"

namespace {

using namespace befehltest;

std::deque<std::optional<std::string>> g_antworten;
std::vector<std::string> g_prompts, g_vorgaben, g_meldungen;

// The text prompt (the answer blank-padded to the field) and the name
// prompt (the answer as it is) answered from g_antworten; nullopt cancels.
int antworten(std::string_view prompt, std::string& text, bool feld) {
  g_prompts.emplace_back(prompt);
  g_vorgaben.emplace_back(kbase::trim_right(text));
  if (g_antworten.empty() || !g_antworten.front()) {
    if (!g_antworten.empty()) g_antworten.pop_front();
    return 1;
  }
  text = feld ? kbase::pad(*g_antworten.front(), text.size()) : *g_antworten.front();
  g_antworten.pop_front();
  return 0;
}
int antwort(std::string_view prompt, std::string& text, std::int64_t) { return antworten(prompt, text, true); }
int name_antwort(std::string_view prompt, std::string& text, std::int64_t) { return antworten(prompt, text, false); }

class Kommandodateien : public Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    g_antworten.clear();
    g_prompts.clear();
    g_vorgaben.clear();
    g_meldungen.clear();
    kshell::DIALOG.bstext = &antwort;
    kshell::DIALOG.bsname = &name_antwort;
    kdialog::HAKEN.out24 = [](std::string_view t) { g_meldungen.emplace_back(t); };
    kshell::makro_name_vorgabe = std::string(20, ' ');
    KOMMANDOTABELLE.anzahl = 0;
    MAKROTABELLE.anzahl = 0;
  }
  void TearDown() override {
    kshell::DIALOG = {};
    kdialog::HAKEN.out24 = nullptr;
    Installation::TearDown();
  }
  std::string kname(int i) { return std::string(kbase::trim_right(KOMMANDOTABELLE.name_von(i))); }
  std::string mname(int i) { return std::string(kbase::trim_right(MAKROTABELLE.name_von(i))); }
  std::string mtext(int i) { return std::string(kbase::trim_right(MAKROTABELLE.text_von(i))); }
  std::string msprache(int i) { return std::string(kbase::trim_right(MAKROTABELLE.sprache_von(i))); }
};

TEST_F(Kommandodateien, CommandRecordsInFixedColumnsCommentsAndEnd) {
  schreiben(deu / "KOMMANDO.CAD",
            "%% Kommandoliste\r\n" + kommando("linie", 3, 1, "Linie zeichnen") + "\r\n" +
                kommando("%intern", 1, 5) + "\n" + "leer                                \n" +
                kommando("ende", 1, 1, "Programm beenden und noch viel mehr Text dahinter") + "\n\n" +
                kommando("NACHDEMENDE", 9, 9) + "\n");
  ASSERT_EQ(KOMMANDO_LES(), 0);
  ASSERT_EQ(KOMMANDOTABELLE.anzahl, 4);
  EXPECT_EQ(kname(1), "LINIE");
  EXPECT_EQ(KOMMANDOTABELLE.gruppe[1], 3);
  EXPECT_EQ(KOMMANDOTABELLE.nummer[1], 1);
  EXPECT_EQ(std::string(kbase::trim_right(KOMMANDOTABELLE.beschreibung_von(1))), "Linie zeichnen");
  EXPECT_EQ(kname(2), "%INTERN");  // one "%" is no comment: a hidden command
  EXPECT_EQ(kname(3), "LEER");     // blank group and number fields give 0
  EXPECT_EQ(KOMMANDOTABELLE.gruppe[3], 0);
  EXPECT_EQ(KOMMANDOTABELLE.nummer[3], 0);
  // The description is cut at 40 characters (columns 39-78).
  EXPECT_EQ(std::string(KOMMANDOTABELLE.beschreibung_von(4)), "Programm beenden und noch viel mehr Text");
}

TEST_F(Kommandodateien, At500CommandsTheRestIsIgnored) {
  std::string t;
  for (int i = 1; i <= 510; ++i) t += kommando("K" + std::to_string(i), 1, i) + "\n";
  schreiben(deu / "KOMMANDO.CAD", t);
  ASSERT_EQ(KOMMANDO_LES(), 0);
  EXPECT_EQ(KOMMANDOTABELLE.anzahl, 500);
  EXPECT_EQ(kname(500), "K500");
}

TEST_F(Kommandodateien, RecordWithUnreadableNumberIsSkippedAndNoted) {
  schreiben(deu / "KOMMANDO.CAD", kommando("A", 1, 1) + "\n" + "B                       x1       2\n" +
                                      kommando("C", 1, 3) + "\n");
  ASSERT_EQ(KOMMANDO_LES(), 0);
  ASSERT_EQ(KOMMANDOTABELLE.anzahl, 2);
  EXPECT_EQ(kname(2), "C");
  EXPECT_TRUE(fehler_enthaelt("KOMMANDO.CAD: Gruppe/Nummer unlesbar in Zeile"));
}

TEST_F(Kommandodateien, MissingOrUnreadableCommandFile) {
  KOMMANDOTABELLE.anzahl = 7;
  EXPECT_EQ(KOMMANDO_LES(), 1);
  EXPECT_EQ(KOMMANDOTABELLE.anzahl, 0);
  EXPECT_EQ(fehler(), std::vector<std::string>{"Fehler beim Lesen der Datei KOMMANDO.CAD"});
}

TEST_F(Kommandodateien, FilePlantedInTheCurrentFolderIsNotTaken) {
  schreiben(deu / "KOMMANDO.CAD", kommando("ECHT", 1, 1) + "\n");
  const fs::path projekt = wurzel / "projekt";
  schreiben(projekt / "KOMMANDO.CAD", kommando("FALSCH", 1, 1) + "\n");
  const fs::path alt = fs::current_path();
  fs::current_path(projekt);
  const int r = KOMMANDO_LES();
  fs::current_path(alt);
  ASSERT_EQ(r, 0);
  EXPECT_EQ(kname(1), "ECHT");
}

TEST_F(Kommandodateien, MacroGroupsCommentsAndEndOfFile) {
  schreiben(deu / "MAKRO.CAD",
            "linksdreh\ndrehen 90\nLinks drehen\n"
            "%kommentar\nwird\nuebersprungen\n"
            "einnamemitmehrals15zeichen\nx\ny\n"
            "halb\nnur zwei\n");
  ASSERT_EQ(MAKRO_LES(), 0);
  ASSERT_EQ(MAKROTABELLE.anzahl, 2);
  EXPECT_EQ(mname(1), "LINKSDREH");
  EXPECT_EQ(mtext(1), "DREHEN 90");
  EXPECT_EQ(msprache(1), "Links drehen");  // case as written
  EXPECT_EQ(mname(2), "EINNAMEMITMEHRA");  // 15 columns of the name record
  // MAKROFEM.CAD and MAKROUSR.CAD are missing: noted, not fatal.
  EXPECT_TRUE(fehler_enthaelt("rmakro  Fehler beim Oeffnen"));
}

TEST_F(Kommandodateien, BlankMacroNameEndsTheFile) {
  schreiben(deu / "MAKRO.CAD", "a\nt\ns\n\nx\ny\nb\nt2\ns2\n");
  ASSERT_EQ(MAKRO_LES(), 0);
  EXPECT_EQ(MAKROTABELLE.anzahl, 1);
}

TEST_F(Kommandodateien, DollarMacroReplacesEarlierFilesOnly) {
  schreiben(deu / "MAKRO.CAD", "zoom\nalt\nalt sprechen\n");
  schreiben(deu / "MAKROFEM.CAD", "zoom\neigen\ne\n$zoom\nneu\nneu sprechen\n");
  ASSERT_EQ(MAKRO_LES(), 0);
  ASSERT_EQ(MAKROTABELLE.anzahl, 3);
  EXPECT_EQ(mtext(1), "NEU");  // from an earlier file: replaced
  EXPECT_EQ(msprache(1), "neu sprechen");
  EXPECT_EQ(mtext(2), "EIGEN");  // its own file: kept
  EXPECT_EQ(mname(3), "ZOOM");   // added under the name without "$"
  EXPECT_EQ(mtext(3), "NEU");
}

TEST_F(Kommandodateien, UserMacroFileIsTakenFromTheUsersFolderFirst) {
  schreiben(deu / "MAKRO.CAD", "a\nb\nc\n");
  schreiben(deu / "MAKROUSR.CAD", "install\nx\ny\n");
  schreiben(daten / "winkalmo64" / "deu" / "MAKROUSR.CAD", "eigen\nx\ny\n");
  ASSERT_EQ(MAKRO_LES(), 0);
  ASSERT_EQ(MAKROTABELLE.anzahl, 2);
  EXPECT_EQ(mname(2), "EIGEN");
}

TEST_F(Kommandodateien, MissingMacroFileFailsTheLoad) {
  EXPECT_EQ(MAKRO_LES(), 1);
  EXPECT_EQ(MAKROTABELLE.anzahl, 0);
  EXPECT_TRUE(fehler_enthaelt("Fehler beim Lesen der Datei MAKRO.CAD"));
  EXPECT_EQ(MAKRODATEI_LESEN((wurzel / "fehlt.cad").string()), 1);
}

// A macro file chosen by name holding a control character (a binary file)
// is refused whole, its line named; the macros read before stay, none of
// it is added. The installation's files are read at start-up as far as they
// go.
TEST_F(Kommandodateien, MacroFileWithAControlCharacterIsRefusedWhole) {
  schreiben(deu / "MAKRO.CAD", "a\nt\ns\n");
  ASSERT_EQ(MAKRO_LES(), 0);
  std::string zufall = "x\ny\nz\n";
  for (int i = 0; i < 3000; ++i) zufall += char((i * 7919) % 256);
  schreiben(wurzel / "ZUFALL.CAD", zufall);
  std::string meldung;
  EXPECT_EQ(kshell::makrodatei_lesen((wurzel / "ZUFALL.CAD").string(), &meldung), 1);
  EXPECT_EQ(meldung,
            "Makrodatei nicht gelesen, Fehler in Zeile 4, Spalte 1 (Steuerzeichen): " +
                (wurzel / "ZUFALL.CAD").string());
  EXPECT_TRUE(fehler_enthaelt(meldung));
  EXPECT_EQ(MAKROTABELLE.anzahl, 1);
  EXPECT_EQ(MAKRODATEI_LESEN((wurzel / "ZUFALL.CAD").string()), 0);
  EXPECT_GT(MAKROTABELLE.anzahl, 1);
}

// At start-up the user's MAKROUSR.CAD is checked as a file chosen by name:
// a control character or a tab where a record is read refuses it whole,
// said in the status line and the error file with its line and column;
// the installation's macros stay. A macro text beyond its 60 columns is no
// damage: it is cut; nor is a comment group of any length.
TEST_F(Kommandodateien, TheUsersDamagedMacroFileIsRefusedAtStartTheInstallationsStay) {
  static std::vector<std::string> status;
  kshell::FA.statuszeile = [](const std::vector<kshell::Statuseintrag>& e, bool) {
    if (!e.empty()) status.push_back(e.back().text);
  };
  schreiben(deu / "MAKRO.CAD", "a\nt\ns\n");
  schreiben(deu / "MAKROFEM.CAD", "f\nt\ns\n");
  const fs::path eigene = daten / "winkalmo64" / "deu" / "MAKROUSR.CAD";
  struct Fall {
    const char* was;
    std::string inhalt;
    std::string zeile;  // the message's "Zeile n, Spalte s (why)"
  };
  for (const Fall& f : std::vector<Fall>{
           {"a NUL byte", "kn\ntext kn" + std::string("\0", 1) + "l\nx\n", "Zeile 2, Spalte 8 (Steuerzeichen)"},
           {"a tab behind a comment of 5000 characters",
            "eigen\nt\ns\n%" + std::string(4999, 'y') + "\nt\ns\nzwei\tx\nt\ns\n", "Zeile 7, Spalte 5 (Tabulator)"},
           {"a tab in a macro's name", "eigen\nt\ns\nzwei\tx\nt\ns\n", "Zeile 4, Spalte 5 (Tabulator)"},
           {"a tab in a macro's text", "eigen\nlinie\t1\ns\n", "Zeile 2, Spalte 6 (Tabulator)"}}) {
    SCOPED_TRACE(f.was);
    status.clear();
    schreiben(eigene, f.inhalt);
    ASSERT_EQ(MAKRO_LES(), 0);
    ASSERT_EQ(MAKROTABELLE.anzahl, 2);
    EXPECT_EQ(mname(1), "A");
    EXPECT_EQ(mname(2), "F");
    const std::string meldung =
        "Makrodatei nicht gelesen, Fehler in " + f.zeile + ": " + kbase::windows_path(eigene.string());
    EXPECT_EQ(status, std::vector<std::string>{meldung});
    EXPECT_TRUE(fehler_enthaelt(meldung));
  }
  status.clear();
  schreiben(eigene, "%" + std::string(9999, 'k') + "\n" + std::string(10000, 't') + "\n\n" + "eigen" +
                        std::string(30, ' ') + "x\n" + std::string(70, 't') + "\n" + std::string(120, 's') + "\n" +
                        std::string(5000, 'z') + "\nt\ns\n");
  ASSERT_EQ(MAKRO_LES(), 0);
  ASSERT_EQ(MAKROTABELLE.anzahl, 4);
  EXPECT_EQ(mname(3), "EIGEN");
  EXPECT_EQ(mtext(3), std::string(60, 'T'));
  EXPECT_EQ(msprache(3), std::string(50, 's'));
  EXPECT_EQ(mname(4), std::string(15, 'Z'));
  EXPECT_TRUE(status.empty());
  // A lone CR in a comment group's line of a file whose lines end in LF
  // ends that line, as in every file read: the groups behind it shift,
  // and the status line says where.
  status.clear();
  schreiben(eigene, "% Kommentar\rRest\nt\ns\neigen\nt\ns\n");
  ASSERT_EQ(MAKRO_LES(), 0);
  ASSERT_EQ(MAKROTABELLE.anzahl, 3);
  EXPECT_EQ(mname(3), "S");
  EXPECT_EQ(mtext(3), "EIGEN");
  const std::string hinweis =
      "Einzelnes CR als Zeilenende gelesen in Zeile 1 der Datei " + kbase::windows_path(eigene.string());
  EXPECT_EQ(status, std::vector<std::string>{hinweis});
  EXPECT_TRUE(fehler_enthaelt(hinweis));
  kshell::FA.statuszeile = nullptr;
}

// A tab or a control character refuses a macro file only where the reader
// reads it: a name's 15 columns, a text's 60, a language's 50. A comment
// group ("%") is read no further than its "%", and nothing is read from a
// blank name on or of a group cut short at the file's end: what stands
// there costs nothing, and the file's macros are taken.
TEST_F(Kommandodateien, ATabOrControlCharacterCostsTheFileOnlyWhereTheRecordReadsIt) {
  // The line with `was` in column `spalte`, text behind it.
  const auto bei = [](const std::string& zeile, std::size_t spalte, const std::string& was) {
    return kbase::pad(zeile, spalte - 1) + was + "ende\n";
  };
  struct Fall {
    const char* was;
    std::string inhalt;
    std::string fehler;  // "" taken, else the message's "Zeile n, Spalte s (why)"
  };
  const std::string eigen = "eigen\nlinie 1\ns\n";
  const std::vector<Fall> faelle = {
      {"a tab in column 61 of a text", "eigen\n" + bei("linie 1", 61, "\t") + "s\n", ""},
      {"a tab in column 16 of a name", bei("eigen", 16, "\t") + "linie 1\ns\n", ""},
      {"a tab in column 51 of a language", "eigen\nlinie 1\n" + bei("s", 51, "\t"), ""},
      {"a control character in column 61 of a text", "eigen\n" + bei("linie 1", 61, "\x02") + "s\n", ""},
      {"a tab in a comment group", eigen + "%\tKommentar\ntext\tmit Tab\n\x01\n", ""},
      {"a comment group of 10 000 characters and a tab behind them",
       eigen + "%" + std::string(9999, 'k') + "\t\n" + std::string(10000, 't') + "\n\n", ""},
      {"a tab behind the blank name that ends the file", eigen + "\nt\ts\nx\ty\n", ""},
      {"a tab in a group cut short", eigen + "zwei\nt\tx\n", ""},
      {"a tab in column 60 of a text", "eigen\n" + bei("linie 1", 60, "\t") + "s\n", "Zeile 2, Spalte 60 (Tabulator)"},
      {"a tab in column 15 of a name", bei("eigen", 15, "\t") + "linie 1\ns\n", "Zeile 1, Spalte 15 (Tabulator)"},
      {"a control character in a language", eigen + "zwei\nt\ns\x01\n", "Zeile 6, Spalte 2 (Steuerzeichen)"},
      {"a tab behind the comment group", eigen + "%\nt\ns\nzwei\nt\ts\nx\n", "Zeile 8, Spalte 2 (Tabulator)"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    MAKROTABELLE.anzahl = 0;
    schreiben(wurzel / "MAKRO1.CAD", f.inhalt);
    std::string meldung;
    const int st = kshell::makrodatei_lesen((wurzel / "MAKRO1.CAD").string(), &meldung);
    if (f.fehler.empty()) {
      EXPECT_EQ(st, 0);
      EXPECT_EQ(meldung, "");
      EXPECT_GE(MAKROTABELLE.anzahl, 1);
      if (MAKROTABELLE.anzahl < 1) continue;
      EXPECT_EQ(mname(1), "EIGEN");
      EXPECT_EQ(mtext(1), "LINIE 1");
    } else {
      EXPECT_EQ(st, 1);
      EXPECT_EQ(meldung.rfind("Makrodatei nicht gelesen, Fehler in " + f.fehler + ": ", 0), 0u) << meldung;
      EXPECT_EQ(MAKROTABELLE.anzahl, 0);
    }
  }
}

TEST_F(Kommandodateien, FullMacroTableStopsReading) {
  std::string t;
  for (int i = 1; i <= 2005; ++i) t += "M" + std::to_string(i) + "\nT\nS\n";
  schreiben(deu / "MAKRO.CAD", t);
  ASSERT_EQ(MAKRO_LES(), 0);
  EXPECT_EQ(MAKROTABELLE.anzahl, kMakrosMax);
  EXPECT_EQ(mname(2000), "M2000");
}

TEST_F(Kommandodateien, SavedMacroFileReadsBackWithNamesCutTo15) {
  MAKROTABELLE.anhaengen("KURZ", "LINIE 1", "kurz sprechen");
  MAKROTABELLE.anhaengen("SEHRLANGERNAME12345", "ZOOM", "");
  const std::string name = (wurzel / "gesichert").string();
  ASSERT_EQ(MAKROS_SICHERN(name), 0);
  const auto z = zeilen(wurzel / "gesichert.CAD");
  ASSERT_EQ(z.size(), 6u);
  EXPECT_EQ(z[0].size(), 20u);  // full widths with trailing blanks
  EXPECT_EQ(z[1].size(), 60u);
  EXPECT_EQ(z[2].size(), 50u);
  MAKROTABELLE.anzahl = 0;
  ASSERT_EQ(MAKRODATEI_LESEN(name + ".CAD"), 0);
  ASSERT_EQ(MAKROTABELLE.anzahl, 2);
  EXPECT_EQ(mname(2), "SEHRLANGERNAME1");
  EXPECT_EQ(msprache(1), "kurz sprechen");
}

TEST_F(Kommandodateien, SavingIntoAnImpossiblePlaceReportsIt) {
  schreiben(wurzel / "datei", "x");
  MAKROTABELLE.anhaengen("A", "B", "C");
  g_antworten = {(wurzel / "datei" / "unter").string()};
  EXPECT_EQ(MAKROS_SPEICHERN(), 1);
  EXPECT_EQ(g_meldungen, std::vector<std::string>{"Fehler beim Speichern"});
  EXPECT_EQ(MAKROS_SICHERN((wurzel / "datei" / "unter").string()), 1);
}

TEST_F(Kommandodateien, DefineMacroRefusesCommandPrefixAndEditsMacroPrefix) {
  schreiben(deu / "KOMMANDO.CAD", kommando("LINIE", 3, 1) + "\n");
  ASSERT_EQ(KOMMANDO_LES(), 0);
  MAKROTABELLE.anhaengen("LINKS", "DREHEN 90", "links");
  g_antworten = {"lin"};
  EXPECT_EQ(MAKRO_DEFINIEREN(), 1);
  EXPECT_EQ(g_meldungen, std::vector<std::string>{"Name ist schon Kommandoname"});
  // "LINK" begins the macro LINKS: that one is edited, its text offered in quotes.
  g_antworten = {"link", "drehen 45", "nach links"};
  EXPECT_EQ(MAKRO_DEFINIEREN(), 0);
  ASSERT_EQ(MAKROTABELLE.anzahl, 1);
  EXPECT_EQ(g_vorgaben[2], "\"DREHEN 90\"");
  EXPECT_EQ(g_vorgaben[1], "lin");  // the remembered name is the default
  EXPECT_EQ(mtext(1), "DREHEN 45");
  EXPECT_EQ(msprache(1), "nach links");
}

TEST_F(Kommandodateien, DefineMacroAbortsCreateNothing) {
  g_antworten = {"neu", std::nullopt};
  EXPECT_EQ(MAKRO_DEFINIEREN(), 0);
  EXPECT_EQ(MAKROTABELLE.anzahl, 0);
  // Aborting only the speech text creates the macro with a blank speech text.
  g_antworten = {"neu", "zoom 2", std::nullopt};
  EXPECT_EQ(MAKRO_DEFINIEREN(), 0);
  ASSERT_EQ(MAKROTABELLE.anzahl, 1);
  EXPECT_EQ(mname(1), "NEU");
  EXPECT_EQ(mtext(1), "ZOOM 2");
  EXPECT_EQ(msprache(1), "");
  // A blank name does nothing.
  g_antworten = {" x"};
  EXPECT_EQ(MAKRO_DEFINIEREN(), 0);
  EXPECT_EQ(MAKROTABELLE.anzahl, 1);
}

TEST_F(Kommandodateien, DefineMacroInFullTable) {
  for (int i = 1; i <= kMakrosMax; ++i) MAKROTABELLE.anhaengen("M" + std::to_string(i), "T", "");
  g_antworten = {"neu"};
  EXPECT_EQ(MAKRO_DEFINIEREN(), 1);
  EXPECT_EQ(g_meldungen, std::vector<std::string>{kbase::L1("kein Platz mehr für neue Makros")});
}

TEST_F(Kommandodateien, NameDescriptionAndGermanNumberLookups) {
  schreiben(deu / "KOMMANDO.CAD", kommando("LINIE", 3, 1, "Linie") + "\n" + kommando("ZO", 2, 7) + "\n" +
                                      kommando("ZOOM", 2, 8, "Zoom") + "\n");
  ASSERT_EQ(KOMMANDO_LES(), 0);
  MAKROTABELLE.anhaengen("MAK", "X", "Makro sprechen");
  char name[24];
  Q_KOMMANDONAME(2, 8, name, 24);
  EXPECT_EQ(std::string(name, 24), "ZOOM                    ");
  Q_KOMMANDONAME(9, 9, name, 24);
  EXPECT_EQ(std::string(name, 24), std::string(24, ' '));

  char b[45];
  std::memset(b, 'x', sizeof b);
  Q_KOMMANDOBESCHREIBUNG("LINIE", b, 45);
  EXPECT_EQ(std::string(kbase::trim_right(std::string_view(b, 45))), "Linie");
  Q_KOMMANDOBESCHREIBUNG("MAK", b, 45);
  EXPECT_EQ(std::string(kbase::trim_right(std::string_view(b, 45))), "Makro sprechen");
  std::memset(b, 'x', sizeof b);
  Q_KOMMANDOBESCHREIBUNG("LIN", b, 45);  // equal only over the longer length
  EXPECT_EQ(b[0], 'x');

  std::int64_t g = -1, n = -1;
  char eingabe[] = "zoom";
  Q_KOMMANDONUMMER(eingabe, 4, g, n);
  EXPECT_EQ(std::string(eingabe), "ZOOM");
  // "ZO" lowers the compared length to 2: its numbers are taken.
  EXPECT_EQ(g, 2);
  EXPECT_EQ(n, 7);
}

}  // namespace
