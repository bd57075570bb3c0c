/*
 * Drives dialog 515 through scripted answers and checks what one run of DialogGVoreinstellungen
 * leaves behind: the files sulmtap.def and fe_init.cad, the design code in FE_MODELL.FE_NORM, the
 * message boxes and the protocol lines. The fixture points XDG_DATA_HOME at a fresh folder, so
 * files are written and read back there. A script has to be loaded before the call that uses it,
 * because the dialog takes its answers from there. A return of 0 means accepted, 1 means
 * cancelled, refused or not shown.
 */
#include "fe/modell/voreinstellungen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "fe/modell/dialogvorlagen.h"
#include "platform/dialogbox.h"
#include "platform/dienste.h"
#include "platform/skript.h"
#include "tests/fe/fetest.h"

namespace {

namespace fs = std::filesystem;
// Texts of the message boxes in the order shown. It stands outside the fixture because the hook
// set in SetUp captures nothing.
std::vector<std::string> boxen_voreinstellung;

// Gives the raw bytes of each line without its newline. A file that is absent gives an empty
// vector, so two absent files compare equal; check the size before relying on a comparison.
std::vector<std::string> dateizeilen(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::vector<std::string> z;
  for (std::string s; std::getline(f, s);) z.push_back(s);
  return z;
}

// The user's data folder in a temporary folder of its own.
class Voreinstellungen : public fetest::FeTest {
 protected:
  fs::path wurzel;
  // XDG_DATA_HOME as it was before the test. Empty stands for unset as well, and TearDown then
  // removes the variable.
  std::string alt;
  void SetUp() override {
    FeTest::SetUp();
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char muster[] = "/tmp/fevorXXXXXX";
    wurzel = mkdtemp(muster);
    if (const char* a = std::getenv("XDG_DATA_HOME")) alt = a;
    setenv("XDG_DATA_HOME", wurzel.c_str(), 1);
    kdlg::LAEUFER = nullptr;
    kfe::dialogvorlagen_eintragen();
    boxen_voreinstellung.clear();
    kshell::meldung_haken = [](int, const std::string& t) { boxen_voreinstellung.push_back(t); };
    // A fixed stamp makes the CODE line of fe_init.cad predictable: 5 3 2025, then 14 7 9 42.
    FE_GLOBALS.FE_STEMPEL = {5, 3, 2025, 14, 7, 9, 42};
  }
  void TearDown() override {
    kshell::meldung_haken = nullptr;
    kshell::skript_aus_text("");
    if (alt.empty())
      unsetenv("XDG_DATA_HOME");
    else
      setenv("XDG_DATA_HOME", alt.c_str(), 1);
    fs::remove_all(wurzel);
    // CancelWritesNothingAndAMissingTemplateFails removes template 515; registering again gives it
    // back to the tests that follow.
    kfe::dialogvorlagen_eintragen();
    FeTest::TearDown();
  }
  fs::path fem() const { return wurzel / "winkalmo64" / "fem"; }
  // Files of the FE folder other than the two written.
  std::vector<std::string> fremde() const {
    std::vector<std::string> f;
    // Iterating over a folder that does not exist would throw; here it counts as holding nothing
    // foreign.
    if (fs::exists(fem()))
      for (const auto& e : fs::directory_iterator(fem()))
        if (e.path().filename() != "sulmtap.def" && e.path().filename() != "fe_init.cad")
          f.push_back(e.path().filename());
    return f;
  }
  static bool im_protokoll(const std::string& z) {
    const auto& p = kshell::protokoll_zeilen();
    // Whole lines are compared, so "feld: 80" does not match "feld: 800".
    return std::find(p.begin(), p.end(), kbase::L1(z)) != p.end();
  }
};

TEST_F(Voreinstellungen, WritesTheTapeFileAndThePresetsAndReadsTheSizeBack) {
  const fs::path temp = wurzel / "arbeit";
  fs::create_directories(temp);
  // A file of the user's in the folder, of a name a check might use.
  std::ofstream(temp / "test.xxx") << "meins";
  kshell::skript_aus_text("antwort 515 text 1072 " + temp.string() + "\nantwort 515 text 1073 80\n"
                          "antwort 515 wahl 1070 2\nantwort 515 ok\n");
  ASSERT_EQ(DialogGVoreinstellungen(), 0);
  EXPECT_TRUE(boxen_voreinstellung.empty());
  const auto tape = dateizeilen(fem() / "sulmtap.def");
  ASSERT_EQ(tape.size(), 22u);
  // 80 MB typed in field 1073 are 80 * 1000000 / 4 = 20000000 words of 4 bytes.
  EXPECT_EQ(tape[1], kbase::L1(" 20000000    ; Länge des Arbeitsvektors in 4 bytes"));
  EXPECT_EQ(tape[5], kbase::L1(" \"" + temp.string() + "/fileldat.da1\"    ; Datei für allgemeine Elementdaten"));
  EXPECT_EQ(tape[7], kbase::L1(" \"default\"                 ; Datei für Verformungen, nur PATH angeben"));
  EXPECT_EQ(tape[17], kbase::L1(" \"" + temp.string() + "/fillagkr.da1\"    ; Datei für Lagerkräfte"));
  EXPECT_EQ(tape[21], " \"default\"                 ; noch nicht benutzt");
  const auto init = dateizeilen(fem() / "fe_init.cad");
  ASSERT_EQ(init.size(), 5u);
  EXPECT_EQ(init[1], " ; CODE  5  3  2025   14  7  9 42");
  EXPECT_EQ(init[4], " ; 3 = EC 2 1/2011   2 = DIN 1045 8/2008   : 2");
  EXPECT_EQ(FE_MODELL.FE_NORM, 3);  // the box was not ticked
  EXPECT_TRUE(fremde().empty());
  // The write test left nothing and took nothing of the user's.
  ASSERT_EQ(std::distance(fs::directory_iterator(temp), fs::directory_iterator()), 1);
  EXPECT_EQ(dateizeilen(temp / "test.xxx"), std::vector<std::string>{"meins"});

  // The next run shows what the file holds.
  kshell::skript_aus_text("antwort 515 haken 1071 1\nantwort 515 ok\n");
  // Box 1071 is ticked this time but no code is chosen. The plan keeps 3, although the first run
  // wrote 2 to fe_init.cad.
  ASSERT_EQ(DialogGVoreinstellungen(), 0);
  EXPECT_TRUE(im_protokoll("  1073 feld: 80"));
  EXPECT_TRUE(im_protokoll("  1072 feld: " + temp.string() + "/"));
  EXPECT_EQ(FE_MODELL.FE_NORM, 3);
}

TEST_F(Voreinstellungen, WithoutATapeFileTheUsersTempFolderAnd40MB) {
  kshell::skript_aus_text("antwort 515 wahl 1070 1\nantwort 515 haken 1071 1\nantwort 515 text 1073 1\nantwort 515 ok\n");
  ASSERT_EQ(DialogGVoreinstellungen(), 0);
  // The protocol holds the field as first shown, 40, not the 1 the script types into it.
  EXPECT_TRUE(im_protokoll("  1073 feld: 40"));
  EXPECT_TRUE(im_protokoll("  1072 feld: " + (wurzel / "winkalmo64" / "temp").string() + "/"));
  // 1 MB gives 1000000 / 4 = 250000. The blank after the number is part of the comparison, so a
  // longer number fails.
  EXPECT_EQ(dateizeilen(fem() / "sulmtap.def")[1].substr(0, 8), " 250000 ");
  EXPECT_EQ(FE_MODELL.FE_NORM, 1);
}

// Folders and sizes the solver could not use are refused; the tape file,
// the presets file and the plan's design code written before stay as they
// were, though another code was chosen for both.
TEST_F(Voreinstellungen, BadFoldersAndSizesAreRefused) {
  kshell::skript_aus_text("antwort 515 ok\n");
  ASSERT_EQ(DialogGVoreinstellungen(), 0);
  const auto vorher = dateizeilen(fem() / "sulmtap.def");
  const auto init_vorher = dateizeilen(fem() / "fe_init.cad");
  // Guards the comparisons below, which would also pass if the presets file had never been
  // written.
  ASSERT_EQ(init_vorher.size(), 5u);
  const std::int64_t norm = FE_MODELL.FE_NORM;
  // Every case below chooses code 1 and ticks the box, so an unchanged code proves something only
  // if it was not 1 before.
  ASSERT_NE(norm, 1);
  const std::string fehlt = (wurzel / "gibtsnicht").string();
  // Blanks alone are reported like an empty folder, without the slash that other paths get. A
  // quote would end the quoted path in the tape file early. 2148 MB are 2148000000 bytes, just
  // above 2147483647, the largest signed 32-bit number; 2147 MB would stay below it.
  const struct {
    std::string ordner, groesse, meldung;
  } faelle[] = {
      {"", "40", "Pfad ist unzulässig: "},
      {"   ", "40", "Pfad ist unzulässig: "},
      {(wurzel / "a\"b").string(), "40", "Pfad ist unzulässig: " + (wurzel / "a\"b").string() + "/"},
      {fehlt, "40", "Pfad ist unzulässig: " + fehlt + "/"},
      {wurzel.string(), "0", "Fehler DialogGVoreinstellungen"},
      {wurzel.string(), "2148", "Fehler DialogGVoreinstellungen"},
      {wurzel.string(), "viel", "Fehler DialogGVoreinstellungen"},
  };
  for (const auto& f : faelle) {
    // Emptied for each case, so the comparison below demands exactly one box with this case's
    // text.
    boxen_voreinstellung.clear();
    kshell::skript_aus_text("antwort 515 text 1072 " + f.ordner + "\nantwort 515 text 1073 " + f.groesse +
                            "\nantwort 515 wahl 1070 1\nantwort 515 haken 1071 1\nantwort 515 ok\n");
    EXPECT_EQ(DialogGVoreinstellungen(), 1) << f.ordner << " " << f.groesse;
    EXPECT_EQ(boxen_voreinstellung, std::vector<std::string>{kbase::L1(f.meldung)}) << f.ordner << " " << f.groesse;
    EXPECT_EQ(dateizeilen(fem() / "sulmtap.def"), vorher);
    EXPECT_EQ(dateizeilen(fem() / "fe_init.cad"), init_vorher) << f.ordner << " " << f.groesse;
    EXPECT_EQ(FE_MODELL.FE_NORM, norm) << f.ordner << " " << f.groesse;
    EXPECT_TRUE(fremde().empty());
  }
  // A refused folder must not be created on the way either.
  EXPECT_FALSE(fs::exists(fehlt));
}

TEST_F(Voreinstellungen, CancelWritesNothingAndAMissingTemplateFails) {
  kshell::skript_aus_text("antwort 515 abbrechen\n");
  EXPECT_EQ(DialogGVoreinstellungen(), 1);
  EXPECT_FALSE(fs::exists(fem() / "fe_init.cad"));
  kdlg::vorlage_entfernen(515);
  EXPECT_EQ(DialogGVoreinstellungen(), 1);
  // The list is not cleared after the cancelled run, so a single entry also shows that cancelling
  // raised no box.
  EXPECT_EQ(boxen_voreinstellung, std::vector<std::string>{"Dialog kann nicht angezeigt werden: 515"});
}

}  // namespace
