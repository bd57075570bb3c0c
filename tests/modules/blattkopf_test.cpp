// The sheet header: the box and its separators where the settings put them
// on an A4 sheet at 1:100, the file read from the user's folder first and
// written there, the texts with the caller's position and page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/system/system_blocks.h"
#include "modules/blattkopf.h"
#include "tests/modules/modultest.h"
#include "tests/testordner.h"

namespace fs = std::filesystem;

namespace {

class Blattkopf : public mtest::ModulTest {
 protected:
  fs::path ordner;
  std::string alt_config;
  void SetUp() override {
    ModulTest::SetUp();
    GRPEND();
    ordner = fs::path(testhilfe::prozessordner()) / ("skopf_" + std::to_string(::getpid()));
    fs::remove_all(ordner);
    fs::create_directories(ordner / "inst");
    fs::create_directories(ordner / "config");
    if (const char* c = std::getenv("XDG_CONFIG_HOME")) alt_config = c;
    ::setenv("XDG_CONFIG_HOME", (ordner / "config").c_str(), 1);
    const std::string inst = (ordner / "inst").string() + "/";
    std::fill(std::begin(CSYSCH.installordner), std::end(CSYSCH.installordner), ' ');
    std::copy(inst.begin(), inst.end(), CSYSCH.installordner);
    PLAN_MASSSTAEBE.fenster[1] = {0.0, 21.0, 0.0, 29.7, 0, 0};
    kmodul::BLATTKOPF_VORGABEN.projekttext = [] { return std::string("Neubau Halle"); };
  }
  void TearDown() override {
    kmodul::BLATTKOPF_VORGABEN = {};
    if (alt_config.empty())
      ::unsetenv("XDG_CONFIG_HOME");
    else
      ::setenv("XDG_CONFIG_HOME", alt_config.c_str(), 1);
    std::fill(std::begin(CSYSCH.installordner), std::end(CSYSCH.installordner), ' ');
    fs::remove_all(ordner);
    ModulTest::TearDown();
  }
  static void datei(const fs::path& p, const std::vector<std::string>& zeilen) {
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    for (const auto& z : zeilen) f << z << "\r\n";
  }
  // The edges drawn, each rounded to 1e-6: x1, y1, x2, y2.
  static std::vector<std::vector<double>> kanten() {
    std::vector<std::vector<double>> k;
    for (const auto& e : ztest::dxf)
      if (e.art == "LINE") {
        std::vector<double> w;
        for (double v : e.werte) w.push_back(std::round(v * 1e6) / 1e6 + 0.0);
        k.push_back(w);
      }
    return k;
  }
  static std::vector<std::string> texte() {
    std::vector<std::string> t;
    for (const auto& e : ztest::dxf)
      if (e.art == "TEXT") t.push_back(std::string(kbase::trim_right(e.text)));
    return t;
  }
};

TEST_F(Blattkopf, HorizontalAndVerticalBoxesOnAnA4SheetAt1To100) {
  struct Fall {
    std::vector<std::string> datei;
    std::vector<std::vector<double>> kanten;
  };
  const Fall faelle[] = {
      // Defaults (no file): 2.0-20.0 x 27.8-28.7, separators 9, 14, 17.
      {{},
       {{2, 27.8, 20, 27.8}, {20, 27.8, 20, 28.7}, {20, 28.7, 2, 28.7}, {2, 28.7, 2, 27.8},
        {9, 27.8, 9, 28.7}, {14, 27.8, 14, 28.7}, {17, 27.8, 17, 28.7}}},
      // Margins 0.015/0.025/0.015, height 0.012: 2.5-19.5 x 27.0-28.2.
      {{"", "", "", "", "", "0.015", "0.025", "0.015", "0.012", "1"},
       {{2.5, 27, 19.5, 27}, {19.5, 27, 19.5, 28.2}, {19.5, 28.2, 2.5, 28.2}, {2.5, 28.2, 2.5, 27},
        {8.5, 27, 8.5, 28.2}, {13.5, 27, 13.5, 28.2}, {16.5, 27, 16.5, 28.2}}},
      // Vertical: x 19.1-20.0, y 1.0-27.7, separators at y 12, 7, 4.
      {{"", "", "", "", "", "", "", "", "", "2"},
       {{19.1, 27.7, 19.1, 1}, {19.1, 1, 20, 1}, {20, 1, 20, 27.7}, {20, 27.7, 19.1, 27.7},
        {19.1, 12, 20, 12}, {19.1, 7, 20, 7}, {19.1, 4, 20, 4}}},
  };
  for (const Fall& f : faelle) {
    fs::remove(ordner / "inst" / "SKOPF.CAD");
    if (!f.datei.empty()) datei(ordner / "inst" / "SKOPF.CAD", f.datei);
    ztest::dxf.clear();
    ASSERT_EQ(ST_BLATTKOPF_AUS("", ""), 0);
    EXPECT_EQ(kanten(), f.kanten);
  }
}

TEST_F(Blattkopf, TextsTakeTheCallersPositionAndPageAndTheProjectPreset) {
  datei(ordner / "inst" / "SKOPF.CAD", {"Ingenieurb\xfcro Muster", "Statik", "", "Pos. alt", "7"});
  ztest::dxf.clear();
  ASSERT_EQ(ST_BLATTKOPF_AUS("W1", ""), 0);
  const auto t = texte();
  for (const char* s : {" Ingenieurb\xfcro Muster", " Statik", " Projekt", " Position", " Seite", "Neubau Halle",
                        "W1", "7"})
    EXPECT_NE(std::find(t.begin(), t.end(), std::string(s)), t.end()) << s;
  EXPECT_EQ(std::find(t.begin(), t.end(), std::string("Pos. alt")), t.end());
}

TEST_F(Blattkopf, TheUsersFileIsReadFirstAndWrittenThere) {
  datei(ordner / "inst" / "SKOPF.CAD", {"Installation"});
  datei(ordner / "config" / "winkalmo64" / "SKOPF.CAD", {"Benutzer"});
  ASSERT_EQ(ST_BLATTKOPF_LESEN(), 0);
  EXPECT_EQ(ST_BLATTKOPF_WERTE.name1, kbase::pad("Benutzer", 32));
  ST_BLATTKOPF_WERTE.rand_oben = 0.02;
  ST_BLATTKOPF_WERTE.orientierung = 2;
  ASSERT_EQ(ST_BLATTKOPF_SPEICHERN(), 0);
  std::ifstream f(ordner / "config" / "winkalmo64" / "SKOPF.CAD", std::ios::binary);
  std::vector<std::string> z;
  for (std::string l; std::getline(f, l);) z.push_back(l);
  ASSERT_EQ(z.size(), 10u);
  EXPECT_EQ(z[0], kbase::pad("Benutzer", 32) + "\r");
  EXPECT_EQ(z[5], "             0.0200             \r");
  EXPECT_EQ(z[9], "         2                      \r");
  // The installation's file stays as it was.
  std::ifstream g(ordner / "inst" / "SKOPF.CAD");
  std::string l;
  std::getline(g, l);
  EXPECT_EQ(l, "Installation\r");
}

TEST_F(Blattkopf, AFailedWriteIsNamedAndGivesOne) {
  // A file where the settings folder should be.
  fs::remove_all(ordner / "config");
  datei(ordner / "config", {});
  EXPECT_EQ(ST_BLATTKOPF_SPEICHERN(), 1);
  EXPECT_TRUE(gezeigt("SKOPF.CAD kann nicht geschrieben werden"));
}

TEST_F(Blattkopf, NoPlanNoHeader) {
  kdb::plan_name_setzen("");
  EXPECT_EQ(ST_BLATTKOPF_AUS("W1", "1"), 1);
  EXPECT_EQ(E_FELD.anzahl, 0);
}

}  // namespace
