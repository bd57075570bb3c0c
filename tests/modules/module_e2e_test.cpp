// The statics commands typed into the running WinKALMO64.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// A module this version does not hold says so, gives 1 and so drops the rest
// of the line: LINIE does not run (it would take "ende" as its point), no
// protocol is written.
TEST(Module, AModuleNotHeldDropsTheRestOfTheLine) {
  Lauf l = starten("st_fundament", "zeile ST_FUNDAMENT LINIE\nzeile ST_DLT\nzeile ende\n");
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(gezeigt(l, "Einzelfundament ist in dieser Version nicht verfügbar"));
  EXPECT_TRUE(gezeigt(l, "Durchlaufträger ist in dieser Version nicht verfügbar"));
  EXPECT_TRUE(enthaelt(l, "EINGABE: ende"));
  for (const auto& e : fs::recursive_directory_iterator(l.ordner))
    EXPECT_NE(e.path().extension(), ".erg") << e.path();
}

}  // namespace

namespace {

// "Blattkopf" "vorbelegen" typed on one line writes the user's SKOPF.CAD;
// the installation's file stays as shipped.
TEST(Module, SheetHeaderPresetsGoToTheUsersFile) {
  Lauf l = starten("st_blattkopf",
                   "zeile ST_BLATTKOPF 1 0.015 0.025 0.015 0.012 \"Statik Nord\" \"\" Halle W1 3 2\nzeile ende\n");
  EXPECT_EQ(l.code, 0);
  std::ifstream f(l.ordner / "winkalmo64" / "SKOPF.CAD", std::ios::binary);
  std::vector<std::string> z;
  for (std::string s; std::getline(f, s);) z.push_back(s);
  ASSERT_EQ(z.size(), 10u);
  EXPECT_EQ(z[0], "Statik Nord                     \r");
  EXPECT_EQ(z[2], "Halle                           \r");
  EXPECT_EQ(z[3], "W1                              \r");
  EXPECT_EQ(z[4], "3                               \r");
  EXPECT_EQ(z[5], "             0.0150             \r");
  EXPECT_EQ(z[8], "             0.0120             \r");
  EXPECT_EQ(z[9], "         2                      \r");
  std::ifstream g(l.ordner / "inst" / "SKOPF.CAD", std::ios::binary);
  std::string erste;
  std::getline(g, erste);
  EXPECT_EQ(erste.substr(0, 13), "Ingenieurb\xfcro");
}

}  // namespace

namespace {

// Statics 17 by typed lines: a new position (its own plan) fills the form,
// stores the record, draws the line and writes the protocol; in a plan
// without its record the command says it has no data.
TEST(Module, MomentCurvatureLineByTypedLines) {
  const fs::path ordner = testhilfe::tmpdir("mkappa_p");
  const fs::path bild = ordner / "mkappa.png";
  const std::string projekt = "datei 1 " + (ordner / "BAU").string();
  Lauf l = zeilen_auf_p("st_mkappa", ordner,
                        {"groesse 1000 800", projekt, "plneu 9 3 1 eg ]", "plspei",
                         "ST_MKAPPA MK1 W1 3 1 1.3 1.3 3 4 2 1 0.3 0.7 2 0.66 0.04 19.6 19.6 -1000 400 1 1 0 0",
                         "plmax", "foto " + bild.string(), "ende"});
  EXPECT_EQ(l.code, 0);
  std::ifstream f(ordner / "mkappa.erg");
  std::vector<std::string> z;
  for (std::string s; std::getline(f, s);) z.push_back(s);
  ASSERT_EQ(z.size(), 6u);
  EXPECT_EQ(z[0], " WinKALMO M-Kappa-Linie");
  EXPECT_EQ(z[3], " 20");
  EXPECT_EQ(z[5], " 1");
  EXPECT_TRUE(fs::exists(bild));
  Lauf k = zeilen_auf_p("st_mkappa_eg", ordner, {projekt, "plneu 9 3 1 og ]", "ST_MKAPPA", "ende"});
  EXPECT_EQ(k.code, 0);
  EXPECT_TRUE(gezeigt(k, "Keine Daten für M-Kappa-Linie vorhanden"));
}

}  // namespace
