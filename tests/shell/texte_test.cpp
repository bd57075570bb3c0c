// Message text files: both files in order from the language folder, a
// missing second file fails the load after the first was read.
#include "shell/texte.h"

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
