// The whole bar chain typed in the running WinKALMO64 on a 1:50 plan: a U
// from picked lines, a laying area of it, both given position 1 as Ø12,
// the position mark, then the compact bar list drawn into the plan; its
// row read back from the text field.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// Rows: marks at every line end 1-12 (the lines catch their points), the
// U's lines 13-15, the shape 16-18, the area's lines 19-22, the area 23-25.
const std::vector<std::string> kKette = {
    "datei 1 P:\\BAU",
    "plneu 7 6 1 eg ]",
    "marke 1 0 0.5 0 0 3 0 3 0.5 ]",
    "marke 1 -1 3 4 3 3 2 3 6 ]",
    "marke 1 -1 5 4 5 0 2 0 6 ]",
    "linie 2 0 0 0 0.5 0 0",
    "linie 2 0 0 0 0 3 0",
    "linie 2 0 0 3 0 3 0.5",
    "BF_VORBELEGEN 1 2 0.5",
    "BF_VORBELEGEN 2 2 0.5",
    "BF_ADDIEREN 13 0 0 0.25 14 0 1.5 0 15 0 3 0.25 ]",
    "linie 2 0 0 -1 3 4 3",
    "linie 2 0 0 3 2 3 6",
    "linie 2 0 0 -1 5 4 5",
    "linie 2 0 0 0 2 0 6",
    "VF_ADDIEREN 0 0 0.15 19 0 0 0 20 0 0 0 21 0 0 0 22 0 0 0 1.5 4",
    // Ø12 (row 4 of the catalogue), number 1: the shape, the area once.
    "SL_POSITIONIEREN 4 1 16 0 0 0",
    "SL_POSITIONIEREN 4 1 23 0 0 0 1",
    "PZ_ADDIEREN 2 1.5 1.5 16 2 1.5 0",
    // The compact list (form 1), factor 1, its corner.
    "SL_AUSGEBEN 1 1 4 14",
};

TEST(StabketteImProgramm, CompactListOfTypedBars) {
  const fs::path ordner = testhilfe::tmpdir("stabkette_e2e");
  std::string skript;
  for (const auto& z : kKette) skript += "zeile " + z + "\n";
  skript += "zeile txtdeb\nzeile elemdeb 1\nzeile abbruch 2\n";
  Lauf l = starten("stabkette", skript, {}, false, {},
                   {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-14 10:00:00",
                    "WINKALMO64_CLOCK_STEP=0"});
  std::string protokoll;
  for (const auto& z : l.protokoll) protokoll += z + "\n";
  ASSERT_EQ(l.code, 0) << protokoll;
  // The texts of the plan in field order, each trimmed, runs of blanks one.
  const std::string txt = datei(l.ordner / "winkalmo64" / "temp" / "TXT.DEB");
  std::istringstream in(txt);
  std::string alle;
  for (std::string z; std::getline(in, z);) {
    std::istringstream w(z);
    std::string ind, s;
    if (!(w >> ind) || ind.find_first_not_of("0123456789") != std::string::npos) continue;
    for (std::string t; w >> t;) s += (s.empty() ? "" : " ") + t;
    if (!s.empty()) alle += " " + s;
  }
  alle += " ";
  const std::string elem = datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  EXPECT_NE(alle.find(" 1 21 12 4.000 84.000 74.632 "), std::string::npos) << alle << "\n" << elem;
  // The position mark on the shape (row 16).
  std::istringstream e(elem);
  bool marke = false;
  for (std::string z; std::getline(e, z);) {
    std::istringstream w(z);
    std::vector<std::string> t;
    for (std::string s; w >> s;) t.push_back(s);
    marke = marke || (t.size() >= 15 && t[1] == "130" && t[11] == "16");
  }
  EXPECT_TRUE(marke) << elem;
}

}  // namespace
