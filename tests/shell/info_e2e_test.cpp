// The information command and the repair menu's tools typed into the running
// WinKALMO64 without a display: table fill, a picked element and a caught
// point of a 1:50 plan, the address file conversion through the two file
// dialogs, and the scale repair on a sound plan.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

Lauf lauf(const fs::path& ordner, const std::string& name, const std::vector<std::string>& zeilen) {
  std::string skript;
  for (const auto& z : zeilen) skript += (z.rfind("antwort ", 0) == 0 ? "" : "zeile ") + z + "\n";
  return starten(name, skript, {}, false, {}, {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_REG_EDITOR=true"});
}

// A message shown whose visible part (the 640-pixel line cuts it) begins so.
bool beginnt(const Lauf& l, const std::string& anfang) {
  for (const auto& z : l.protokoll)
    if (z.rfind("TEXT ", 0) == 0 && z.find(": " + anfang) != std::string::npos &&
        z.find(": " + anfang) == z.find(": "))
      return true;
  return false;
}

std::string alles(const Lauf& l) {
  std::string a;
  for (const auto& z : l.protokoll) a += z + "\n";
  return a;
}

// An edge (0,0)-(10,0) in a 1:50 plan: two points, one element.
TEST(InfoImProgramm, TablesElementAndPoint) {
  const fs::path ordner = testhilfe::tmpdir("info_e2e");
  Lauf l = lauf(ordner, "info", {"datei 1 P:\\BAU", "plneu 7 3 1 eg ]", "kante 1 0 0 10 0", "info 1 1",
                                 "info 1 2", "info 2 1 1 0 0 ]", "info 5 10 0 ]", "abbruch 2"});
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(gezeigt(l, "Anzahl Punkte: max.500000 vorh.      2")) << alles(l);
  EXPECT_TRUE(gezeigt(l, "Anzahl Elemente: max.400000 vorh.      1")) << alles(l);
  // Text 917 of the installation's table is "Ele".
  EXPECT_TRUE(beginnt(l, "Maßstab 1:50.0  Ele Kante  Folie Folie_1  Objekt 0")) << alles(l);
  EXPECT_TRUE(gezeigt(l, "alle abhängigen Elemente werden selektiert"));
  EXPECT_TRUE(beginnt(l, "Maßstab 1:50.0  Punktbezüge 1  abh.Elemente 1  x 10.0000m")) << alles(l);
}

// Repair menu item 8: an address file into "name,address" lines, both files
// chosen in the file dialog; item 4 on a sound plan changes nothing.
TEST(InfoImProgramm, RepairMenuConvertsTheAddressFileAndRepairsScales) {
  const fs::path ordner = testhilfe::tmpdir("wartung8_e2e");
  const fs::path ein = ordner / "adressen.txt", aus = ordner / "liste.csv";
  std::ofstream(ein) << "\nHerr Max Muster\nStrasse 1\n  max@muster.de\n\nFrau Eva Beispiel\neva@b.de\n";
  Lauf l = lauf(ordner, "wartung8",
                {"datei 1 P:\\BAU", "plneu 7 3 1 eg ]", "kante 1 0 0 10 0", "programmierer 2 4 ]",
                 "info 2 1 1 0 0 ]", "programmierer 2 8", "antwort " + ein.string(), "antwort " + aus.string(),
                 "abbruch 2"});
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(gezeigt(l, "Maßstab überarbeitet")) << alles(l);
  EXPECT_FALSE(gezeigt(l, "nicht vorhanden"));
  EXPECT_TRUE(beginnt(l, "Maßstab 1:50.0  Ele Kante")) << alles(l);
  EXPECT_EQ(datei(aus), "Max Muster,max@muster.de\nEva Beispiel,eva@b.de\n") << alles(l);
}

}  // namespace
