// Recent files list: order, moves, limits, the file and a restart.
#include "shell/letzte_dateien.h"

#include "core/base/fixtext.h"
#include "core/system/dialog_haken.h"
#include "platform/dienste.h"
#include "platform/fensterprozedur.h"
#include "tests/shell/befehl_testhilfe.h"

namespace {

using namespace befehltest;

class LetzteDateien : public Installation {
 protected:
  fs::path datei() { return config / "winkalmo64" / "recent_files.ini"; }
  void SetUp() override {
    Installation::SetUp();
    LETZTE_DATEIEN.leeren();
  }
  static std::vector<std::string> tabelle() {
    std::vector<std::string> v;
    for (int i = 1; i <= LETZTE_DATEIEN.anzahl; ++i) v.emplace_back(kbase::trim_right(LETZTE_DATEIEN.von(i)));
    return v;
  }
};

TEST_F(LetzteDateien, NewestFirstAndReopenedMovesUp) {
  LETZTE_DATEIEN_LESEN();  // missing file: empty table
  EXPECT_EQ(LETZTE_DATEIEN.anzahl, 0);
  for (const char* p : {"C:\\P\\A", "C:\\P\\B", "C:\\P\\C"}) ASSERT_EQ(LETZTE_DATEI_MERKEN(p), 0);
  EXPECT_EQ(zeilen(datei()), (std::vector<std::string>{"C:\\P\\C", "C:\\P\\B", "C:\\P\\A"}));
  ASSERT_EQ(LETZTE_DATEI_MERKEN("C:\\P\\B"), 0);
  EXPECT_EQ(zeilen(datei()), (std::vector<std::string>{"C:\\P\\B", "C:\\P\\C", "C:\\P\\A"}));
  // A longer path beginning with the same characters is another entry.
  ASSERT_EQ(LETZTE_DATEI_MERKEN("C:\\P\\B2"), 0);
  ASSERT_EQ(LETZTE_DATEI_MERKEN("C:\\P\\B"), 0);
  EXPECT_EQ(tabelle(), (std::vector<std::string>{"C:\\P\\B", "C:\\P\\B2", "C:\\P\\C", "C:\\P\\A"}));
}

// A name that reads as the same file (the letter case, either separator)
// moves its entry up in the new spelling; it is not listed twice.
TEST_F(LetzteDateien, TheSameFileInAnotherSpellingIsListedOnce) {
  for (const char* p : {"P:\\MIT LEER", "P:\\A", "p:/mit leer", "P:\\a"}) ASSERT_EQ(LETZTE_DATEI_MERKEN(p), 0);
  EXPECT_EQ(tabelle(), (std::vector<std::string>{"P:\\a", "p:/mit leer"}));
  ASSERT_EQ(LETZTE_DATEI_MERKEN(kbase::L1("P:\\BÜRO")), 0);
  ASSERT_EQ(LETZTE_DATEI_MERKEN(kbase::L1("p:\\büro")), 0);
  ASSERT_EQ(LETZTE_DATEI_MERKEN("P:\\MIT LEERE"), 0);
  EXPECT_EQ(tabelle(), (std::vector<std::string>{"P:\\MIT LEERE", kbase::L1("p:\\büro"), "P:\\a", "p:/mit leer"}));
}

TEST_F(LetzteDateien, SurvivesARestart) {
  ASSERT_EQ(LETZTE_DATEI_MERKEN("P:\\HAUS"), 0);
  ASSERT_EQ(LETZTE_DATEI_MERKEN("P:\\BRUECKE"), 0);
  LETZTE_DATEIEN.leeren();
  LETZTE_DATEIEN_LESEN();
  EXPECT_EQ(tabelle(), (std::vector<std::string>{"P:\\BRUECKE", "P:\\HAUS"}));
}

TEST_F(LetzteDateien, TwentyEntriesDropTheLastOrMoveOne) {
  for (int i = 1; i <= 20; ++i) ASSERT_EQ(LETZTE_DATEI_MERKEN("X" + std::to_string(i)), 0);
  ASSERT_EQ(LETZTE_DATEI_MERKEN("X1"), 0);  // the 20th moves up, nothing dropped
  EXPECT_EQ(LETZTE_DATEIEN.anzahl, 20);
  EXPECT_EQ(tabelle().front(), "X1");
  EXPECT_EQ(tabelle().back(), "X2");
  ASSERT_EQ(LETZTE_DATEI_MERKEN("NEU"), 0);
  EXPECT_EQ(tabelle().front(), "NEU");
  EXPECT_EQ(tabelle().back(), "X3");
  EXPECT_EQ(zeilen(datei()).size(), 20u);
}

TEST_F(LetzteDateien, FileWithBlankLineOrMoreThan20Lines) {
  schreiben(datei(), "A\r\nB\r\n   \r\nC\r\n");
  LETZTE_DATEIEN_LESEN();
  EXPECT_EQ(tabelle(), (std::vector<std::string>{"A", "B"}));
  ASSERT_EQ(LETZTE_DATEI_MERKEN("N"), 0);
  EXPECT_EQ(zeilen(datei()), (std::vector<std::string>{"N", "A", "B"}));
  std::string t;
  for (int i = 1; i <= 25; ++i) t += "L" + std::to_string(i) + "\n";
  schreiben(datei(), t);
  LETZTE_DATEIEN_LESEN();
  EXPECT_EQ(LETZTE_DATEIEN.anzahl, 20);
  EXPECT_EQ(tabelle()[18], "L19");
  EXPECT_EQ(tabelle()[19], "L25");
}

TEST_F(LetzteDateien, LongLinesAndPaths) {
  schreiben(datei(), std::string(600, 'a') + "\n");
  LETZTE_DATEIEN_LESEN();
  EXPECT_EQ(tabelle().front(), std::string(512, 'a'));
  ASSERT_EQ(LETZTE_DATEI_MERKEN(std::string(513, 'b')), 0);  // too long: nothing changes
  EXPECT_EQ(LETZTE_DATEIEN.anzahl, 1);
  EXPECT_EQ(zeilen(datei()).front().size(), 600u);
  // Only the first 512 characters of a line count: blank there ends the list
  // even when the line goes on, so no blank entry is ever taken.
  schreiben(datei(), "A\n" + std::string(512, ' ') + "X\nB\n");
  LETZTE_DATEIEN_LESEN();
  EXPECT_EQ(tabelle(), (std::vector<std::string>{"A"}));
}

// A line that held a control character (a damaged file, random bytes) is
// left out as the menu bar says, and is not written back with '?'.
TEST_F(LetzteDateien, ALineWithAControlCharacterIsLeftOutAndNotWrittenBack) {
  struct Fall {
    const char* name;
    std::string datei;
    std::vector<std::string> bleibt;
  };
  const std::vector<Fall> faelle = {
      {"in line 1", "P:\\HA\x01US\nP:\\HALLE\n", {"P:\\HALLE"}},
      {"a NUL in the middle", "P:\\A\nP:\\B" + std::string(1, '\0') + "X\nP:\\C\n", {"P:\\A", "P:\\C"}},
      {"escape sequence", "\x1b[2J\nP:\\D\n", {"P:\\D"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    schreiben(datei(), f.datei);
    LETZTE_DATEIEN_LESEN();
    EXPECT_EQ(tabelle(), f.bleibt);
    ASSERT_EQ(LETZTE_DATEI_MERKEN("P:\\NEU"), 0);
    std::vector<std::string> erwartet = {"P:\\NEU"};
    erwartet.insert(erwartet.end(), f.bleibt.begin(), f.bleibt.end());
    EXPECT_EQ(zeilen(datei()), erwartet);
  }
}

TEST_F(LetzteDateien, FailedWriteIsReportedAndOldFileStays) {
  ASSERT_EQ(LETZTE_DATEI_MERKEN("ALT"), 0);
  static std::string meldung;
  static int art = -1, boxen = 0;
  const auto vorher = kshell::meldung_haken;
  const auto zeile_vorher = kshell::FA.statuszeile;
  kshell::meldung_haken = [](int, const std::string&) { ++boxen; };
  kshell::FA.statuszeile = [](const std::vector<kshell::Statuseintrag>& e, bool) {
    art = e.empty() ? -1 : e.back().art;
    meldung = e.empty() ? std::string() : e.back().text;
  };
  static std::vector<std::string> fehlerdatei;
  kshell::fehlerdatei_haken = [](const std::string& t) { fehlerdatei.push_back(t); };
  // The settings folder is replaced by a file: nothing can be made there.
  fs::remove_all(config);
  schreiben(config, "kein Ordner");
  EXPECT_EQ(LETZTE_DATEI_MERKEN("NEU"), 1);
  // In the status line, marked as a failure, with the file's name and the
  // system's reason; no box takes the keys typed meanwhile.
  EXPECT_EQ(boxen, 0);
  EXPECT_EQ(art, 1);
  const std::string fehler = "Fehler beim Schreiben der Datei (Ordner nicht vorhanden): " +
                             (config / "winkalmo64" / "recent_files.ini").string();
  EXPECT_EQ(meldung, fehler);
  // In the error file once, while it holds.
  EXPECT_EQ(LETZTE_DATEI_MERKEN("NOCH"), 1);
  EXPECT_EQ(fehlerdatei, std::vector<std::string>{fehler});
  EXPECT_EQ(tabelle().front(), "NOCH");  // the table is changed all the same
  // Written again: the failure ends, and that is said.
  fs::remove(config);
  EXPECT_EQ(LETZTE_DATEI_MERKEN("WIEDER"), 0);
  EXPECT_EQ(art, 0);
  EXPECT_EQ(meldung, "Datei wieder geschrieben: " + (config / "winkalmo64" / "recent_files.ini").string());
  EXPECT_TRUE(kshell::nebenbei_fehler_jetzt().empty());
  kshell::meldung_haken = vorher;
  kshell::FA.statuszeile = zeile_vorher;
  kshell::fehlerdatei_haken = nullptr;
}

}  // namespace
