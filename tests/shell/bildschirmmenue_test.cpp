// Screen menu files: blocks, comments, the back entry, the MENU macros, the
// entry check, the history ring and system command 24.
#include "shell/bildschirmmenue.h"

#include <algorithm>
#include <deque>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/system/dialog_haken.h"
#include "dialogue/meldezeile.h"
#include "platform/fensterprozedur.h"
#include "platform/menue.h"
#include "shell/dialog_zugang.h"
#include "shell/kommandodateien.h"
#include "tests/shell/befehl_testhilfe.h"

namespace {

using namespace befehltest;

// label (25), command (20), long text.
std::string z(const std::string& l, const std::string& b = "", const std::string& t = "") {
  return kbase::pad(l, 25) + kbase::pad(b, 20) + t + "\n";
}

std::deque<std::string> g_antworten;
std::vector<std::string> g_meldungen;
int g_gezeigt = 0;

class Bildschirmmenue : public Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    schreiben(deu / "KOMMANDO.CAD", kommando("LINIE", 3, 1) + "\n" + kommando("MENAUS", 1, 24) + "\n");
    ASSERT_EQ(KOMMANDO_LES(), 0);
    MAKROTABELLE.anzahl = 0;
    g_antworten.clear();
    g_meldungen.clear();
    g_gezeigt = 0;
    kshell::DIALOG.bstext = [](std::string_view, std::string& t, std::int64_t) {
      if (g_antworten.empty()) return 1;
      t = kbase::pad(g_antworten.front(), t.size());
      g_antworten.pop_front();
      return 0;
    };
    kshell::DIALOG.menuaus = [] { ++g_gezeigt; };
    kdialog::HAKEN.out24 = [](std::string_view t) { g_meldungen.emplace_back(t); };
  }
  void TearDown() override {
    kshell::DIALOG = {};
    kshell::etxt_haken = nullptr;
    kdialog::HAKEN.out24 = nullptr;
    Installation::TearDown();
  }
  static std::string label(int m, int r) {
    return std::string(kbase::trim_right({MENUETABELLE.label[m][r], kMenueLabel}));
  }
  static std::string befehl(int m, int r) {
    return std::string(kbase::trim_right({MENUETABELLE.befehl[m][r], kMenueBefehl}));
  }
};

TEST_F(Bildschirmmenue, BlocksBackEntryCommentsAndMacros) {
  schreiben(deu / "MENUE.CAD", z("HAUPT") + z("Linie", "linie", "eine Linie") + z("Weiter", ">ZWEI") + z("") +
                                   z("%kommentar") + z("ohne Namen", "linie") + z("") + z("ZWEI") +
                                   z("zurueck", "#LETZTES"));
  ASSERT_EQ(MENUE_LES(), 0);
  ASSERT_EQ(MENUETABELLE.anzahl, 3);
  EXPECT_EQ(label(1, 0), "HAUPT");
  EXPECT_EQ(label(1, 1), kbase::L1("LETZTES MENÜ"));
  EXPECT_EQ(befehl(1, 1), kbase::L1("#LETZTES MENÜ"));
  EXPECT_EQ(label(1, 2), "Linie");
  EXPECT_EQ(befehl(1, 2), "LINIE");
  EXPECT_EQ(std::string(kbase::trim_right({MENUETABELLE.langtext[1][2], kMenueLangtext})), "eine Linie");
  EXPECT_EQ(MENUETABELLE.zeilen[1], 4);
  // A comment as the first line: blank name, back entry still in row 1.
  EXPECT_EQ(label(2, 0), "");
  EXPECT_EQ(label(2, 1), kbase::L1("LETZTES MENÜ"));
  EXPECT_EQ(label(2, 2), "ohne Namen");
  // One macro per menu and one for the back entry.
  ASSERT_EQ(MAKROTABELLE.anzahl, 4);
  EXPECT_EQ(std::string(kbase::trim_right(MAKROTABELLE.name_von(1))), "MENU-1");
  EXPECT_EQ(std::string(kbase::trim_right(MAKROTABELLE.text_von(1))), "MENAUS \"HAUPT\"");
  EXPECT_EQ(std::string(kbase::trim_right(MAKROTABELLE.sprache_von(1))), "HAUPT");
  EXPECT_EQ(std::string(kbase::trim_right(MAKROTABELLE.text_von(4))), kbase::L1("MENAUS \"LETZTES MENÜ\""));
  EXPECT_TRUE(fehler_enthaelt("rmenue  Fehler beim Oeffnen"));  // no MENUEFEM.CAD
  EXPECT_FALSE(fehler_enthaelt("nicht gefunden"));
}

TEST_F(Bildschirmmenue, TrailingBlankLineAddsAnEmptyMenuAndShiftsTheNextFile) {
  schreiben(deu / "MENUE.CAD", z("A") + z("x", "linie") + z(""));
  schreiben(deu / "MENUEFEM.CAD", z("FEM") + z("y", "linie"));
  ASSERT_EQ(MENUE_LES(), 0);
  ASSERT_EQ(MENUETABELLE.anzahl, 3);
  EXPECT_EQ(MENUETABELLE.zeilen[2], 0);
  EXPECT_EQ(label(3, 0), "FEM");
  EXPECT_EQ(std::string(kbase::trim_right(MAKROTABELLE.text_von(3))), "MENAUS \"FEM\"");
}

TEST_F(Bildschirmmenue, EightyLinesKeepSeventyRows) {
  std::string t = z("VIEL");
  for (int i = 1; i <= 79; ++i) t += z("e" + std::to_string(i), "linie");
  schreiben(deu / "MENUE.CAD", t);
  ASSERT_EQ(MENUE_LES(), 0);
  EXPECT_EQ(MENUETABELLE.zeilen[1], 70);
  EXPECT_EQ(label(1, 69), "e68");
}

TEST_F(Bildschirmmenue, CheckReportsUnknownMenusAndCommands) {
  schreiben(deu / "MENUE.CAD", z("A") + z("gibtsnicht", ">NIRGENDS") + z("unbekannt", "quatsch 3") +
                                   z("gut", ">A") + z("auch gut", "lin"));
  ASSERT_EQ(MENUE_LES(), 0);
  EXPECT_TRUE(fehler_enthaelt("Menue nicht gefunden: >NIRGENDS"));
  EXPECT_TRUE(fehler_enthaelt("Kommando/Makro fehlt: QUATSCH 3"));
  EXPECT_FALSE(fehler_enthaelt("Menue nicht gefunden: >A"));
  EXPECT_FALSE(fehler_enthaelt("fehlt: LIN"));
}

TEST_F(Bildschirmmenue, MissingMainMenuFileFails) {
  EXPECT_EQ(MENUE_LES(), 1);
  EXPECT_EQ(MENUETABELLE.anzahl, 0);
  EXPECT_TRUE(fehler_enthaelt("Fehler beim Lesen der Datei MENUE.CAD"));
  EXPECT_EQ(MAKROTABELLE.anzahl, 0);
}

TEST_F(Bildschirmmenue, BackEntryFollowsTheTextTable) {
  kshell::etxt_haken = [](int n, std::string& t) {
    if (n != 1265) return false;
    t = "LAST MENU";
    return true;
  };
  schreiben(deu / "MENUE.CAD", z("A"));
  ASSERT_EQ(MENUE_LES(), 0);
  EXPECT_EQ(label(1, 1), "LAST MENU");
  EXPECT_EQ(std::string(kbase::trim_right(MAKROTABELLE.text_von(2))), "MENAUS \"LAST MENU\"");
}

TEST_F(Bildschirmmenue, HistoryRingWrapsAt20) {
  MENUETABELLE.leeren();
  for (int i = 1; i <= 21; ++i) kshell::menue_vor(100 + i);
  EXPECT_EQ(MENUETABELLE.verlauf_pos, 2);
  EXPECT_EQ(MENUETABELLE.aktuell, 121);
  kshell::menue_zurueck();
  EXPECT_EQ(MENUETABELLE.aktuell, 120);
  kshell::menue_zurueck();  // place 20
  EXPECT_EQ(MENUETABELLE.verlauf_pos, 20);
  EXPECT_EQ(MENUETABELLE.aktuell, 119);
}

TEST_F(Bildschirmmenue, ChooseMenuByNamePrefixBackAndUnknown) {
  schreiben(deu / "MENUE.CAD", z("HAUPT") + z("x", "linie") + z("") + z("ZEICHNEN") + z("y", "linie"));
  ASSERT_EQ(MENUE_LES(), 0);
  g_antworten = {"zei"};
  EXPECT_EQ(MENUE_WAEHLEN(), 0);
  EXPECT_EQ(MENUETABELLE.aktuell, 2);
  EXPECT_EQ(g_gezeigt, 1);
  g_antworten = {kbase::L1("letztes menü")};
  EXPECT_EQ(MENUE_WAEHLEN(), 0);
  EXPECT_EQ(MENUETABELLE.aktuell, 1);
  g_antworten = {"nix"};
  EXPECT_EQ(MENUE_WAEHLEN(), 0);
  EXPECT_EQ(MENUETABELLE.aktuell, 1);
  EXPECT_EQ(g_meldungen, std::vector<std::string>{kbase::L1("Menü wurde nicht gefunden")});
  S_ZEIGERPOSITION(10.0, 20.0);
  EXPECT_EQ(MENUETABELLE.zeiger_x, 10.0);
  EXPECT_EQ(MENUETABELLE.zeiger_y, 20.0);
}

// A block ends after 1070 lines (comments count); the next line heads a new
// menu. The table stops at 350 menus over all files, and a further file adds
// nothing.
TEST_F(Bildschirmmenue, LongBlocksSplitAndTheTableStopsAt350) {
  std::string t = z("LANG") + z("%kommentar");
  for (int i = 3; i <= 1070; ++i) t += z("e" + std::to_string(i), "linie");
  t += z("NEU") + z("x", "linie");
  schreiben(deu / "MENUE.CAD", t);
  std::string viele;
  for (int m = 1; m <= 360; ++m) viele += z("M" + std::to_string(m)) + z("");
  schreiben(deu / "MENUEFEM.CAD", viele);
  schreiben(deu / "MENUEUSR.CAD", z("USR"));
  ASSERT_EQ(MENUE_LES(), 0);
  EXPECT_EQ(MENUETABELLE.zeilen[1], 70);
  EXPECT_EQ(label(2, 0), "NEU");
  EXPECT_EQ(label(2, 2), "x");
  ASSERT_EQ(MENUETABELLE.anzahl, 350);
  EXPECT_EQ(label(3, 0), "M1");
  EXPECT_EQ(label(350, 0), "M348");
  EXPECT_EQ(MENUETABELLE.aktuell, 1);
  EXPECT_EQ(std::string(kbase::trim_right(MAKROTABELLE.name_von(351))), "MENU-351");
}

// System command 24 compares at most 25 characters of the answer, upper-cased.
TEST_F(Bildschirmmenue, ChooseMenuComparesTheFirst25Characters) {
  schreiben(deu / "MENUE.CAD", z("A") + z("") + z("ABCDEFGHIJKLMNOPQRSTUVWXY") + z("") + z("ABCDEF"));
  ASSERT_EQ(MENUE_LES(), 0);
  struct Fall {
    const char* antwort;
    std::int64_t menue;
  };
  const Fall faelle[] = {
      {"abcdefghijklmnopqrstuvwxyz und mehr", 2},
      {"abcdef", 2},  // the first menu whose name begins with it, not the equal one
      {"a", 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.antwort);
    MENUETABELLE.aktuell = 3;
    g_antworten = {f.antwort};
    EXPECT_EQ(MENUE_WAEHLEN(), 0);
    EXPECT_EQ(MENUETABELLE.aktuell, f.menue);
  }
  EXPECT_TRUE(g_meldungen.empty());
}

// The answer to system command 24 is kept in the first entry of the dialogue
// buffer: its content is offered as the default, and the answer (upper-cased
// over its used length) stays there.
TEST_F(Bildschirmmenue, ChooseMenuTakesItsDefaultFromTheDialogueBuffer) {
  schreiben(deu / "MENUE.CAD", z("HAUPT") + z("") + z("ZEICHNEN"));
  ASSERT_EQ(MENUE_LES(), 0);
  kshell::DIALOG.bstext = [](std::string_view, std::string&, std::int64_t) { return 0; };  // default taken
  CSTRING.eintrag_setzen(1, "ZEICH");
  EXPECT_EQ(MENUE_WAEHLEN(), 0);
  EXPECT_EQ(MENUETABELLE.aktuell, 2);
  kshell::DIALOG.bstext = [](std::string_view, std::string& t, std::int64_t) {
    t = kbase::pad("haupt", t.size());
    return 0;
  };
  EXPECT_EQ(MENUE_WAEHLEN(), 0);
  EXPECT_EQ(MENUETABELLE.aktuell, 1);
  EXPECT_EQ(std::string(CSTRING.eintrag[0], kCstringEintrag), kbase::pad("HAUPT", kCstringEintrag));
}

// A menu file holding what no record can (a control character or a tab
// where a record is read) is refused whole, its first bad line and column
// named on the error file: the table, its count, the menu shown and the
// history stay as they were. Of every other line its first 104 columns
// are read, whatever follows them and however long it is.
TEST_F(Bildschirmmenue, DamagedMenuFileIsRefusedWithItsLineAndNothingTaken) {
  schreiben(deu / "MENUE.CAD", z("HAUPT") + z("x", "linie") + z("") + z("ZWEI") + z("y", "linie"));
  ASSERT_EQ(MENUE_LES(), 0);
  ASSERT_EQ(MENUETABELLE.anzahl, 2);
  // 3000 bytes of a fixed pseudo-random sequence.
  std::string zufall;
  std::uint32_t r = 12345;
  for (int i = 0; i < 3000; ++i) {
    r = r * 1103515245u + 12345u;
    zufall += char(r >> 24);
  }
  struct Fall {
    const char* was;
    std::string inhalt;
    std::string zeile;  // the message's "Zeile n, Spalte s (why)"
  };
  const std::vector<Fall> faelle = {
      {"random bytes", zufall, "Zeile "},
      {"a control character", z("NEU") + z("x", "linie") + z("y\x01", "linie"), "Zeile 3, Spalte 2 (Steuerzeichen)"},
      {"a NUL byte", z("NEU") + std::string("x\0", 2) + "\n", "Zeile 2, Spalte 2 (Steuerzeichen)"},
      {"a tab between the columns", z("NEU") + "Linie\t\tLINIE\n", "Zeile 2, Spalte 6 (Tabulator)"},
      {"a tab in the long text behind a long comment",
       z("NEU") + "%" + std::string(10000, 'k') + "\n" + z("y", "linie", std::string(58, 't') + "\t"),
       "Zeile 3, Spalte 104 (Tabulator)"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    schreiben(wurzel / "KAPUTT.CAD", f.inhalt);
    MENUETABELLE.aktuell = 2;
    const std::string vorher(MENUETABELLE.label[3][0], kMenueLabel);
    std::string meldung;
    EXPECT_EQ(kshell::menuedatei_lesen((wurzel / "KAPUTT.CAD").string(), &meldung), 1);
    EXPECT_EQ(MENUETABELLE.anzahl, 2);
    EXPECT_EQ(MENUETABELLE.aktuell, 2);
    EXPECT_EQ(std::string(MENUETABELLE.label[3][0], kMenueLabel), vorher);
    const std::string name = (wurzel / "KAPUTT.CAD").string();
    EXPECT_EQ(meldung.rfind(kbase::L1("Menüdatei nicht gelesen, Fehler in ") + f.zeile, 0), 0u) << meldung;
    EXPECT_EQ(meldung.substr(meldung.size() - name.size() - 2), ": " + name) << meldung;
    EXPECT_TRUE(fehler_enthaelt(meldung.substr(0, 60)));
  }
  // A comment line of 10 000 characters, blanks beyond column 104, a long
  // text running past it and a line of 300 entries (5000 characters): the
  // first 104 columns of each line are read, by a file chosen by name as
  // by the start-up.
  std::string lang;
  for (int i = 0; i < 300; ++i) lang += kbase::pad("Linie" + std::to_string(i), 16);
  lang = kbase::pad(lang, 5000);
  const std::string gut = z("NEU") + "%" + std::string(9999, 'k') + "\n" +
                          kbase::pad(z("x", "linie", std::string(59, 't')).substr(0, 104), 300) + "\n" +
                          z("y", "linie", std::string(59, 'u') + "hinter der Spalte 104") + lang + "\n";
  schreiben(wurzel / "GUT.CAD", gut);
  std::string meldung;
  EXPECT_EQ(kshell::menuedatei_lesen((wurzel / "GUT.CAD").string(), &meldung), 0);
  EXPECT_EQ(meldung, "");
  EXPECT_EQ(MENUEDATEI_LESEN((wurzel / "GUT.CAD").string()), 0);
  EXPECT_EQ(MENUETABELLE.anzahl, 4);
  for (std::int64_t m : {3, 4}) {
    SCOPED_TRACE(m);
    EXPECT_EQ(label(m, 0), "NEU");
    EXPECT_EQ(MENUETABELLE.zeilen[m], 5);
    EXPECT_EQ(std::string(kbase::trim_right({MENUETABELLE.langtext[m][2], kMenueLangtext})), std::string(59, 't'));
    EXPECT_EQ(label(m, 3), "y");
    EXPECT_EQ(std::string(MENUETABELLE.langtext[m][3], kMenueLangtext), std::string(59, 'u'));
    EXPECT_EQ(std::string(MENUETABELLE.label[m][4], kMenueLabel), lang.substr(0, 25));
    EXPECT_EQ(std::string(MENUETABELLE.langtext[m][4], kMenueLangtext), lang.substr(45, 59));
  }
}

// A tab or a control character refuses a menu file only where the reader
// reads it: in a record's 104 columns, or in the label of a menu's end.
// A comment is read no further than its "%", a menu's end (a blank label)
// no further than its label, a record no further than column 104: what
// stands there costs nothing, and the file's menus are taken.
TEST_F(Bildschirmmenue, ATabOrControlCharacterCostsTheFileOnlyWhereTheRecordReadsIt) {
  const std::string eintrag = kbase::pad("x", 25) + kbase::pad("linie", 20) + "eine Linie";
  // The line with `was` in column `spalte`, text behind it.
  const auto bei = [](const std::string& zeile, std::size_t spalte, const std::string& was) {
    return kbase::pad(zeile, spalte - 1) + was + "ende\n";
  };
  struct Fall {
    const char* was;
    std::string zeile2;  // the file's second line, between the label and an entry
    std::string fehler;  // "" taken, else the message's "Zeile 2, Spalte s (why)"
  };
  const std::vector<Fall> faelle = {
      {"a tab in a comment", "%\tnur ein Kommentar\n", ""},
      {"a comment of 10 000 characters", "%" + std::string(9999, 'k') + "\n", ""},
      {"a tab behind a comment's 4096th character", "%" + std::string(4095, 'k') + "\t\n", ""},
      {"a control character in a comment", "% Kommentar \x01 mit Steuerzeichen\n", ""},
      {"a tab in column 200 of an entry", bei(eintrag, 200, "\t"), ""},
      {"a tab in column 105 of an entry", bei(eintrag, 105, "\t"), ""},
      {"a control character in column 105 of an entry", bei(eintrag, 105, "\x02"), ""},
      {"a tab behind the blank label of a menu's end", bei("", 30, "\t"), ""},
      {"a tab in column 104 of an entry", bei(eintrag, 104, "\t"), "Zeile 2, Spalte 104 (Tabulator)"},
      {"a control character in column 104 of an entry", bei(eintrag, 104, "\x02"),
       "Zeile 2, Spalte 104 (Steuerzeichen)"},
      {"a tab in the command", z("x", "linie\t1"), "Zeile 2, Spalte 31 (Tabulator)"},
      {"a tab in a blank label", "\t\n", "Zeile 2, Spalte 1 (Tabulator)"},
      {"a control character in the label", z("x\x1b", "linie"), "Zeile 2, Spalte 2 (Steuerzeichen)"},
      {"a tab before a control character", z("xy\t\x1b", "linie"), "Zeile 2, Spalte 3 (Tabulator)"},
      {"a control character before a tab", z("xy\x1b\t", "linie"), "Zeile 2, Spalte 3 (Steuerzeichen)"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    MENUETABELLE.leeren();
    schreiben(wurzel / "MENUE1.CAD", z("NEU") + f.zeile2 + z("y", "linie"));
    std::string meldung;
    const int st = kshell::menuedatei_lesen((wurzel / "MENUE1.CAD").string(), &meldung);
    if (f.fehler.empty()) {
      EXPECT_EQ(st, 0);
      EXPECT_EQ(meldung, "");
      EXPECT_GE(MENUETABELLE.anzahl, 1);
      EXPECT_EQ(label(1, 0), "NEU");
    } else {
      EXPECT_EQ(st, 1);
      EXPECT_EQ(meldung.rfind(kbase::L1("Menüdatei nicht gelesen, Fehler in ") + f.fehler + ": ", 0), 0u) << meldung;
      EXPECT_EQ(MENUETABELLE.anzahl, 0);
    }
  }
}

std::vector<std::string> g_status;

// At start-up the installation's menu files are read as far as they go
// (the program starts with what they hold: a long line is cut at column
// 104, a control character noted); the user's own MENUEUSR.CAD is checked
// as a file chosen by name: a damaged one is refused whole, its line said
// in the status line and the error file, and the installation's menus
// stay.
TEST_F(Bildschirmmenue, TheUsersDamagedMenuFileIsRefusedAtStartTheInstallationsStay) {
  kshell::FA.statuszeile = [](const std::vector<kshell::Statuseintrag>& e, bool) {
    if (!e.empty()) g_status.push_back(e.back().text);
  };
  schreiben(deu / "MENUE.CAD", z("HAUPT") + z("x\x01", "linie", std::string(80, 't')));
  const fs::path eigene = daten / "winkalmo64" / "deu" / "MENUEUSR.CAD";
  struct Fall {
    const char* was;
    std::string inhalt;
    std::string zeile;  // the message's "Zeile n, Spalte s (why)"
  };
  for (const Fall& f : std::vector<Fall>{
           {"a NUL byte", z("MEINS") + z("y", "linie") + std::string("z\0", 2) + "\n",
            "Zeile 3, Spalte 2 (Steuerzeichen)"},
           {"a tab behind a comment of 5000 characters", z("MEINS") + "%" + std::string(4999, 'y') + "\nLinie\tLINIE\n",
            "Zeile 3, Spalte 6 (Tabulator)"},
           {"a tab", z("MEINS") + "Linie\tLINIE\n", "Zeile 2, Spalte 6 (Tabulator)"},
           {"bytes of another program", z("MEINS") + "\x93\x01\xfe\x7f" + "\n", "Zeile 2, Spalte 2 (Steuerzeichen)"}}) {
    SCOPED_TRACE(f.was);
    g_status.clear();
    schreiben(eigene, f.inhalt);
    ASSERT_EQ(MENUE_LES(), 0);
    ASSERT_EQ(MENUETABELLE.anzahl, 1);
    EXPECT_EQ(label(1, 0), "HAUPT");
    EXPECT_EQ(label(1, 2), "x?");
    bool vermerkt = false;  // the installation's control character
    for (const std::string& e : fehler())
      vermerkt = vermerkt || (e.find("Steuerzeichen durch ? ersetzt in Zeile 2 der Datei ") != std::string::npos &&
                              e.ends_with("MENUE.CAD"));
    EXPECT_TRUE(vermerkt);
    const std::string meldung =
        kbase::L1("Menüdatei nicht gelesen, Fehler in ") + f.zeile + ": " + kbase::windows_path(eigene.string());
    EXPECT_EQ(g_status, std::vector<std::string>{meldung});
    EXPECT_TRUE(fehler_enthaelt(meldung));
    // The MENU macros are those of the installation's menus.
    EXPECT_EQ(MAKROTABELLE.anzahl, 2);
    MAKROTABELLE.anzahl = 0;
  }
  // A sound file of the user's is read with the installation's.
  g_status.clear();
  schreiben(eigene, z("MEINS") + z("y", "linie"));
  ASSERT_EQ(MENUE_LES(), 0);
  EXPECT_EQ(MENUETABELLE.anzahl, 2);
  EXPECT_EQ(label(2, 0), "MEINS");
  EXPECT_TRUE(g_status.empty());
  // A lone CR in a comment of a file whose lines end in LF ends its line,
  // as it does in every file read: what follows it is an entry, and the
  // status line says so. (A file of lone CRs alone says nothing.)
  for (const char* ende : {"\n", "\r"}) {
    SCOPED_TRACE(ende == std::string("\n") ? "LF" : "CR");
    g_status.clear();
    std::string inhalt = z("MEINS") + "% Kommentar\rRest des Kommentars\n" + z("y", "linie");
    std::replace(inhalt.begin(), inhalt.end(), '\n', *ende);
    schreiben(eigene, inhalt);
    ASSERT_EQ(MENUE_LES(), 0);
    ASSERT_EQ(MENUETABELLE.anzahl, 2);
    EXPECT_EQ(MENUETABELLE.zeilen[2], 4);
    EXPECT_EQ(label(2, 2), "Rest des Kommentars");
    EXPECT_EQ(label(2, 3), "y");
    if (*ende == '\n') {
      const std::string hinweis =
          "Einzelnes CR als Zeilenende gelesen in Zeile 2 der Datei " + kbase::windows_path(eigene.string());
      EXPECT_EQ(g_status, std::vector<std::string>{hinweis});
      EXPECT_TRUE(fehler_enthaelt(hinweis));
    } else {
      EXPECT_TRUE(g_status.empty());
    }
    MAKROTABELLE.anzahl = 0;
  }
  kshell::FA.statuszeile = nullptr;
}

}  // namespace
