// Message text files: both files in order from the language folder, a
// missing second file fails the load after the first was read.
#include "shell/texte.h"

#include "core/base/fixtext.h"
#include "tests/shell/befehl_testhilfe.h"

namespace {

using namespace befehltest;

std::vector<std::string> g_gelesen;
int g_geleert = 0;

class Texte : public Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    g_gelesen.clear();
    g_geleert = 0;
    TEXTDATEIEN.leeren = [] { ++g_geleert; };
    TEXTDATEIEN.datei_lesen = [](const std::string& p) {
      g_gelesen.push_back(fs::path(p).filename().string());
      return 0;
    };
  }
  void TearDown() override {
    TEXTDATEIEN = {};
    Installation::TearDown();
  }
};

TEST_F(Texte, BothFilesInOrder) {
  schreiben(deu / "TEXTE.CAD", "  728 Makroname\n");
  schreiben(deu / "TEXTEFEM.CAD", " 5000 FEM\n");
  EXPECT_EQ(TEXTE_LES(), 0);
  EXPECT_EQ(g_geleert, 1);
  EXPECT_EQ(g_gelesen, (std::vector<std::string>{"TEXTE.CAD", "TEXTEFEM.CAD"}));
}

TEST_F(Texte, MissingFilesFail) {
  EXPECT_EQ(TEXTE_LES(), 1);
  EXPECT_EQ(g_geleert, 0);
  schreiben(deu / "TEXTE.CAD", "  728 Makroname\n");
  EXPECT_EQ(TEXTE_LES(), 1);  // no TEXTEFEM.CAD: the first file's texts stay
  EXPECT_EQ(g_gelesen, std::vector<std::string>{"TEXTE.CAD"});
  TEXTDATEIEN = {};
  schreiben(deu / "TEXTEFEM.CAD", " 5000 FEM\n");
  EXPECT_EQ(TEXTE_LES(), 1);  // no text table connected
}

}  // namespace

#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "platform/menue.h"
#include "shell/befehlssystem.h"
#include "shell/dialog_zugang.h"
#include "shell/kommandodateien.h"

namespace {

using namespace befehltest;

class MitDialog : public Installation {
 protected:
  void TearDown() override {
    kshell::DIALOG = {};
    TEXTDATEIEN = {};
    kshell::etxt_haken = nullptr;
    kdialog::texte_leeren();
    KOMMANDOZEILE.setzen("");
    Installation::TearDown();
  }
};

TEST_F(MitDialog, TextsReachTheTextTableAndMacroIsDefinedFromTheTypeAheadLine) {
  kshell::befehlssystem_anschliessen();
  schreiben(deu / "TEXTE.CAD", "  728 Name des Makros\n 3675 Wahl\n");
  schreiben(deu / "TEXTEFEM.CAD", "  728 nicht genommen\n");
  ASSERT_EQ(TEXTE_LES(), 0);
  EXPECT_EQ(TEXTTABELLE_ETXT.anzahl, 3);
  EXPECT_EQ(kshell::text_nr(728, "Makroname"), "Name des Makros");  // the first occurrence counts
  EXPECT_EQ(kshell::text_nr(729, "Makro"), "Makro");                // not in the table

  KOMMANDOTABELLE.anzahl = 0;
  MAKROTABELLE.anzahl = 0;
  KOMMANDOZEILE.setzen("neu \"zoom 2\" \"zwei mal\"");
  ASSERT_EQ(MAKRO_DEFINIEREN(), 0);
  ASSERT_EQ(MAKROTABELLE.anzahl, 1);
  EXPECT_EQ(std::string(kbase::trim_right(MAKROTABELLE.name_von(1))), "NEU");
  EXPECT_EQ(std::string(kbase::trim_right(MAKROTABELLE.text_von(1))), "ZOOM 2");
  EXPECT_EQ(std::string(kbase::trim_right(MAKROTABELLE.sprache_von(1))), "zwei mal");
}

}  // namespace
