/*
 * Drives the load case dialog 510 with scripted answers and checks the .lvg file that comes out of
 * it. A script is set first, then DialogLFDEF or LVG_SCHREIBEN uses up its answers, and the
 * results are read back from the file, the protocol and the caught message boxes. LVG_SCHREIBEN
 * opens the dialog itself when definitions are incomplete, so a script may have to be ready for it
 * too. The number of load cases comes from a hook that the tests steer through a variable. The
 * list parser is tested at the end without the fixture.
 */
#include "fe/modell/lastfaelle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/dataelem.h"
#include "fe/modell/dialogvorlagen.h"
#include "platform/dialogbox.h"
#include "platform/dienste.h"
#include "platform/skript.h"
#include "tests/fe/fetest.h"

namespace {

namespace fs = std::filesystem;
std::vector<std::string> boxen_lastfall;
std::int64_t lastfaelle_anzahl = 1;

class Lastfaelle : public fetest::FeTest {
 protected:
  fs::path ordner;
  void SetUp() override {
    FeTest::SetUp();
    // mkdtemp overwrites the X's in place, so the pattern has to be a writable array and not a
    // string literal.
    char muster[] = "/tmp/felvgXXXXXX";
    ordner = mkdtemp(muster);
    kdlg::LAEUFER = nullptr;
    kfe::dialogvorlagen_eintragen();
    boxen_lastfall.clear();
    kshell::meldung_haken = [](int, const std::string& t) { boxen_lastfall.push_back(t); };
    lastfaelle_anzahl = 4;
    // The hook reads the variable at each call, so a test can change the number of load cases
    // between two dialog runs.
    kfe::MAX_LASTFALL = [] { return lastfaelle_anzahl; };
  }
  // The hooks and the dialog templates are global and outlive the fixture: they are reset here so
  // that no later test runs with this one's hooks or without template 510.
  void TearDown() override {
    kshell::meldung_haken = nullptr;
    kfe::MAX_LASTFALL = nullptr;
    kshell::skript_aus_text("");
    fs::remove_all(ordner);
    kfe::dialogvorlagen_eintragen();
    FeTest::TearDown();
  }
  std::string basis() const { return (ordner / "BAU%EG").string(); }
  // A missing file gives an empty list. Leading blanks and a carriage return stay in the lines, so
  // the comparisons cover the exact layout.
  std::vector<std::string> lvg() const {
    std::ifstream f(basis() + ".lvg", std::ios::binary);
    std::vector<std::string> z;
    for (std::string s; std::getline(f, s);) z.push_back(s);
    return z;
  }
  // Compares whole lines, not parts of them: an expected text that ends after a bar means that
  // nothing follows the bar.
  static bool im_protokoll(const std::string& z) {
    const auto& p = kshell::protokoll_zeilen();
    return std::find(p.begin(), p.end(), kbase::L1(z)) != p.end();
  }
  // Load cases 2-4 as categories 2, 10, 12; the exclusion "3 4".
  static std::string definitionen() {
    // List 1055 picks the load case, 1056 its category, and button 1057 takes the pair over. The
    // exclusion is typed into 1030 on page 2 and stored by 1059.
    return "antwort 510 wahl 1055 2\nantwort 510 wahl 1056 2\nantwort 510 knopf 1057\n"
           "antwort 510 wahl 1055 3\nantwort 510 wahl 1056 10\nantwort 510 knopf 1057\n"
           "antwort 510 wahl 1055 4\nantwort 510 wahl 1056 12\nantwort 510 knopf 1057\n"
           "antwort 510 reiter 1058 2\nantwort 510 text 1030 3 4\nantwort 510 knopf 1059\n"
           "antwort 510 ok\n";
  }
};

TEST_F(Lastfaelle, CategoriesLeadingActionsAndExclusionsReachTheFile) {
  kshell::skript_aus_text(definitionen());
  ASSERT_EQ(DialogLFDEF(), 0);
  ASSERT_EQ(LVG_SCHREIBEN(basis()), 0);
  EXPECT_EQ(lvg(), (std::vector<std::string>{" 1 2 10 12", " 0 1 3 4", " 1", " 2 3 4"}));
  EXPECT_TRUE(boxen_lastfall.empty());
  // The next run shows what the plan holds.
  kshell::skript_aus_text("antwort 510 abbrechen\n");
  EXPECT_EQ(DialogLFDEF(), 1);
  EXPECT_TRUE(im_protokoll("    1      1 |     0 | ständig"));
  EXPECT_TRUE(im_protokoll("    3      3 |     3 | Schnee/Eislasten,h<=1000m"));
  EXPECT_TRUE(im_protokoll("    1   3 4"));
  for (const char* f : {"lvg", "lvg.tmp"})
    EXPECT_EQ(fs::exists(basis() + "." + f), std::string(f) == "lvg");
}

TEST_F(Lastfaelle, OnlyThePermanentLoadCase) {
  lastfaelle_anzahl = 1;
  kshell::skript_aus_text("antwort 510 ok\n");
  ASSERT_EQ(LVG_SCHREIBEN(basis()), 0);  // no definitions yet: the dialog first
  EXPECT_TRUE(im_protokoll("    1      1 |   0   | ständige Last"));
  EXPECT_EQ(lvg(), (std::vector<std::string>{" 1", " 0", " 0"}));
}

TEST_F(Lastfaelle, MoreLoadCasesThanDefinedOpenTheDialogAgain) {
  kshell::skript_aus_text(definitionen());
  ASSERT_EQ(DialogLFDEF(), 0);
  lastfaelle_anzahl = 5;
  // Load case 5 stays undefined, then is defined.
  kshell::skript_aus_text("antwort 510 ok\nantwort 510 wahl 1055 5\nantwort 510 wahl 1056 19\n"
                          "antwort 510 knopf 1057\nantwort 510 ok\n");
  // This single call uses up both "ok" answers: the first leaves load case 5 without a category,
  // which brings the message and the dialog again, and the second closes it complete.
  ASSERT_EQ(LVG_SCHREIBEN(basis()), 0);
  EXPECT_EQ(boxen_lastfall, std::vector<std::string>{kbase::L1("Arten der Einwirkungen noch nicht vollständig definiert")});
  EXPECT_EQ(lvg(), (std::vector<std::string>{" 1 2 10 12 19", " 0 1 3 4 7", " 1", " 2 3 4"}));
}

// The writer ends when the dialog cannot run (before, it asked again for
// ever).
TEST_F(Lastfaelle, WriterEndsWhenTheDialogCannotRun) {
  kdlg::vorlage_entfernen(510);
  EXPECT_EQ(LVG_SCHREIBEN(basis()), 1);
  // Exactly one box: a second attempt at the dialog would add another.
  EXPECT_EQ(boxen_lastfall, std::vector<std::string>{"Dialog kann nicht angezeigt werden: 510"});
  EXPECT_FALSE(fs::exists(basis() + ".lvg"));
  boxen_lastfall.clear();
  kfe::dialogvorlagen_eintragen();
  kshell::skript_aus_text("");  // the script has no answer: cancelled
  EXPECT_EQ(LVG_SCHREIBEN(basis()), 1);
  EXPECT_TRUE(boxen_lastfall.empty());
}

// With four load cases an exclusion may name 2 to 4, and a leading action must lie between 1 and
// 3. The last row, a category for load case 1, is ignored without a message.
TEST_F(Lastfaelle, RefusedEntriesChangeNothing) {
  const struct {
    std::string skript, meldung;
  } faelle[] = {
      {"antwort 510 text 1030 1 3\nantwort 510 knopf 1059\n", "Mind. eine der Lastfallnummern ist unzulässig"},
      {"antwort 510 text 1030 2 5\nantwort 510 knopf 1059\n", "Mind. eine der Lastfallnummern ist unzulässig"},
      {"antwort 510 text 1030 2 x\nantwort 510 knopf 1059\n", "Mind. eine der Lastfallnummern ist unzulässig"},
      {"antwort 510 wahl 1055 2\nantwort 510 text 1067 0\nantwort 510 knopf 1068\n",
       "Leiteinwirkung muß größer null\nund kleiner Anzahl Lastfälle sein !"},
      {"antwort 510 wahl 1055 2\nantwort 510 text 1067 4\nantwort 510 knopf 1068\n",
       "Leiteinwirkung muß größer null\nund kleiner Anzahl Lastfälle sein !"},
      {"antwort 510 wahl 1055 1\nantwort 510 knopf 1068\n", "Es wurde kein Lastfall selektiert!"},
      {"antwort 510 wahl 1055 1\nantwort 510 wahl 1056 12\nantwort 510 knopf 1057\n", ""},
  };
  // All rows work on the same plan, so an entry wrongly stored by one row would also show up in
  // the rows after it.
  for (const auto& f : faelle) {
    boxen_lastfall.clear();
    kshell::skript_aus_text(f.skript + "antwort 510 ok\n");
    ASSERT_EQ(DialogLFDEF(), 0) << f.skript;
    EXPECT_EQ(boxen_lastfall, f.meldung.empty() ? std::vector<std::string>{} : std::vector<std::string>{kbase::L1(f.meldung)})
        << f.skript;
    std::int64_t start = 0, ld = 0, m = 0, n = 0;
    EXPECT_EQ(DATFIND(start, 507, 1, 0, 0, ld, m, n), 0);
    EXPECT_LE(start, 0) << f.skript;  // no exclusion stored
    kshell::skript_aus_text("antwort 510 abbrechen\n");
    DialogLFDEF();
    EXPECT_TRUE(im_protokoll("    1      1 |   0   | ständige Last")) << f.skript;
    EXPECT_TRUE(im_protokoll("    2      2 | ")) << f.skript;
  }
}

TEST_F(Lastfaelle, ExclusionsAreEditedAndDeleted) {
  std::string kategorien = definitionen();
  // Cuts off everything from the page change on, including the closing "ok", so that the answers
  // appended below continue in the same dialog run.
  kategorien.resize(kategorien.find("antwort 510 reiter"));
  kshell::skript_aus_text(kategorien +
                          "antwort 510 text 1030 2 3 4\nantwort 510 knopf 1059\n"
                          "antwort 510 text 1030 3 4\nantwort 510 knopf 1059\n"
                          "antwort 510 wahl 1033 1\nantwort 510 knopf 1037\n"
                          "antwort 510 text 1030 2 4\nantwort 510 knopf 1059\nantwort 510 ok\n");
  ASSERT_EQ(DialogLFDEF(), 0);
  ASSERT_EQ(LVG_SCHREIBEN(basis()), 0);
  // Button 1037 takes up the selected first exclusion "2 3 4" and the next 1059 puts "2 4" in its
  // place: two exclusions remain, not three.
  EXPECT_EQ(lvg(), (std::vector<std::string>{" 1 2 10 12", " 0 1 3 4", " 2", " 2 2 4", " 2 3 4"}));
  // Entry 1 is deleted twice because the second exclusion moves up once the first is gone.
  kshell::skript_aus_text("antwort 510 wahl 1033 1\nantwort 510 knopf 1036\n"
                          "antwort 510 wahl 1033 1\nantwort 510 knopf 1036\nantwort 510 ok\n");
  ASSERT_EQ(DialogLFDEF(), 0);
  ASSERT_EQ(LVG_SCHREIBEN(basis()), 0);
  EXPECT_EQ(lvg(), (std::vector<std::string>{" 1 2 10 12", " 0 1 3 4", " 0"}));
}

// Status 1 stands for a token that is no integer, which is not stored; status 2 for a number
// outside 2 to 1000, which is still stored as the last value. Text from a semicolon to the next
// colon is skipped, so "2;x:3" gives 2 and 3.
TEST(ListeLesen, TokensAndIntegers) {
  const struct {
    std::string text;
    int status;
    std::vector<std::int64_t> werte;
  } faelle[] = {
      {"", 0, {}},
      {"   ", 0, {}},
      {" 2 3  4", 0, {2, 3, 4}},
      {"; Ausschluss Gruppe 1: 12 13", 0, {12, 13}},
      {"2;x:3", 0, {2, 3}},
      {"2 x", 1, {2}},
      {"2 1.5", 1, {2}},
      {"1 3", 2, {1}},
      {"3 1001", 2, {3, 1001}},
      {"-4", 2, {-4}},
  };
  for (const auto& f : faelle) {
    std::vector<std::int64_t> w;
    EXPECT_EQ(LISTE_LESEN(f.text, w, 2, 1000), f.status) << f.text;
    EXPECT_EQ(w, f.werte) << f.text;
  }
  std::string token;
  std::int64_t pos = 1;
  bool gefunden = false;
  const std::string lang = "1234567890123456789012345 7";
  // Positions count from 1 and carry over from call to call. The 25 digits are cut to 20, yet the
  // position moves past all of them to the blank at 26; shorter tokens are padded to 20
  // characters.
  LISTE_TOKEN(token, lang, std::int64_t(lang.size()), pos, gefunden);
  EXPECT_TRUE(gefunden);
  EXPECT_EQ(token, "12345678901234567890");
  EXPECT_EQ(pos, 26);
  LISTE_TOKEN(token, lang, std::int64_t(lang.size()), pos, gefunden);
  EXPECT_EQ(token, "7" + std::string(19, ' '));
  LISTE_TOKEN(token, lang, std::int64_t(lang.size()), pos, gefunden);
  EXPECT_FALSE(gefunden);
  EXPECT_EQ(pos, std::int64_t(lang.size()) + 1);
  std::vector<std::int64_t> w;
  EXPECT_EQ(LISTE_LESEN("2 3 4", w, 2, 1000, 2), 1);  // more numbers than room
}

}  // namespace
