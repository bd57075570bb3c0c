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
