// A strut-and-tie model typed into the running program, designed through the
// frame solver: the protocol in the user's temp folder, the messages and the
// picture of the plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

namespace fwe2e {

std::vector<std::string> datei(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::vector<std::string> z;
  for (std::string s; std::getline(f, s);) z.push_back(s);
  return z;
}

// A (0,0) two-way, B (4,0) one-way, C (2,2); plates 0.30 on edges through
// the nodes; 1.0 MN x 1.4 down at C; t 0.30, C25/30, B500A, code 3.
std::vector<std::string> dreieck(const std::string& bild) {
  return {"groesse 1280 1024", "datei 1 P:\\FW", "plneu 6 6 1 eg ]",
          // Edges 1-3: the bearings' and the load's reference edges.
          "kante 1 -0.5 0 0.5 0", "kante 1 3.5 0 4.5 0", "kante 1 1.5 2 2.5 2",
          // Bars 4-6 with standard widths.
          "fw_stab 2 1 0 0 2 2 2 2 4 0 0 0 4 0 ]",
          "fw_lager 2 0.3 0 0 1 0 0 0", "fw_lager 1 0.3 4 0 2 0 4 0", "fw_last 0 0.3 1 1.4 2 2 3 0 2 2",
          "fw_bemessen", "foto " + bild, "ende"};
}

TEST(FachwerkImProgramm, TriangleDesignedWithProtocolAndPicture) {
  const auto ordner = testhilfe::tmpdir("fachwerk_p");
  const std::string bild = (ordner / "fachwerk.png").string();
  const winkalmo::Lauf l = winkalmo::zeilen_auf_p("fachwerk", ordner, dreieck(bild));
  ASSERT_EQ(l.code, 0) << ::testing::PrintToString(l.protokoll);
  auto gezeigt = [&](const std::string& t) {
    return std::any_of(l.protokoll.begin(), l.protokoll.end(),
                       [&](const std::string& z) { return z.find(t) != std::string::npos; });
  };
  EXPECT_TRUE(gezeigt("Bemessung des Fachwerks ist beendet")) << ::testing::PrintToString(l.protokoll);
  const auto z = datei(ordner / "fw_ergebnis.erg");
  ASSERT_FALSE(z.empty());
  // The last block: bearings with R1 (the solver's axis points down), the
  // load, the tie, the iteration count.
  const std::size_t letzter = std::size_t(std::find(z.rbegin(), z.rend(),
                                                    " NR PKT KEN  LGKSEN  LGKPAR  LGZEAS  LGDVSI  LGDZSI  LGSIVH  LAGWKL LAGBR")
                                              .base() - z.begin());
  ASSERT_GT(letzter, 0u);
  auto ab = [&](const std::string& s) { return std::find(z.begin() + long(letzter), z.end(), s) != z.end(); };
  EXPECT_TRUE(ab("  1  7     2     7   -0.700   0.000  16.100   7.778  10.625   1.366   0.000  30.000"));
  EXPECT_TRUE(ab("  2  9     1     8   -0.700   0.000  16.100   7.778  10.625   1.366   0.000  30.000"));
  EXPECT_TRUE(ab("  1  8  9     0.000  1.400  32.200 15.556 15.583  1.002  0.000 30.000"));
  EXPECT_TRUE(ab(" ENDE ITERATION     7"));
  int druck = 0;
  for (auto i = letzter; i < z.size(); ++i) druck += z[i].rfind("    1    -0.990", 0) == 0 || z[i].rfind("    2    -0.990", 0) == 0;
  EXPECT_EQ(druck, 2);
  EXPECT_TRUE(ab("    3     0.700   322.000    16.100    16.100     1.000  10.625   7.778   7.778   1.366   1.366"));
  EXPECT_TRUE(std::filesystem::file_size(bild) > 0);
}

// The triangle with a bar hanging from its loaded node, its far end free
// and unloaded, as the user types it: the load is carried, the model
// designed, and that bar prints no force (0.000, never -0.000) and the
// ratios' cap; no field of the protocol shows asterisks. Then two bars in
// line from the loaded node to a new bearing, 1e-4 MN across them at their
// joint and 1000 MN more at the loaded node: the small load is refused
// whatever the large one, and the protocol of the first run stays.
TEST(FachwerkImProgramm, BarWithoutForceAndASmallLoadOnAMechanismPoint) {
  const auto ordner = testhilfe::tmpdir("fachwerk_h");
  auto zeilen = dreieck("");
  zeilen[6] = "fw_stab 2 1 0 0 2 2 2 2 4 0 0 0 4 0 2 2 2 4 ]";
  zeilen.erase(zeilen.end() - 2);  // no picture
  // Rows: edges 1-3, bars 4-7, bearings 8 and 9, the load 10; then the
  // edges 11 and 12 and the bars 13 and 14.
  zeilen.insert(zeilen.end() - 1, {"kante 1 3.5 2 4.5 2", "kante 1 2.5 2 3.5 2", "fw_stab 2 1 2 2 3 2 3 2 4 2 ]",
                                   "fw_lager 2 0.3 4 2 11 0 4 2", "fw_last 0 0.3 0.0001 1 3 2 12 0 3 2",
                                   "fw_last 0 0.3 1000 1 2 2 3 0 2 2", "fw_bemessen"});
  const winkalmo::Lauf l = winkalmo::zeilen_auf_p("fachwerk_h", ordner, zeilen);
  ASSERT_EQ(l.code, 0) << ::testing::PrintToString(l.protokoll);
  EXPECT_TRUE(winkalmo::gezeigt(l, "Bemessung des Fachwerks ist beendet")) << ::testing::PrintToString(l.protokoll);
  EXPECT_TRUE(winkalmo::gezeigt(l, "System kinematisch")) << ::testing::PrintToString(l.protokoll);
  const auto z = datei(ordner / "fw_ergebnis.erg");
  ASSERT_FALSE(z.empty());
  const std::string sterne = " " + std::string(45, '*');
  for (const auto& s : z)
    if (s != sterne) {
      EXPECT_EQ(s.find('*'), std::string::npos) << s;
    }
  int ohne_kraft = 0;
  for (const auto& s : z) {
    ohne_kraft += s.rfind("    4     0.000", 0) == 0 && s.find("    99.990") == 25 && s.ends_with("  99.990  99.990");
    EXPECT_EQ(s.find("-0.000"), std::string::npos) << s;
  }
  EXPECT_GE(ohne_kraft, 2);  // the first block and the last
}

// Models the run refuses as a user types them: the portal without its
// diagonal (the load at the middle of the top chord, between two bars in
// line), then the same with a bar from the loaded node to itself. Nothing
// is designed: no end message, no results in the protocol.
TEST(FachwerkImProgramm, MechanismAndBarOfNoLengthAreRefused) {
  const auto ordner = testhilfe::tmpdir("fachwerk_k");
  auto zeilen = dreieck("");
  zeilen[6] = "fw_stab 2 1 0 0 0 2 0 2 2 2 2 2 4 2 4 2 4 0 ]";
  zeilen.erase(zeilen.end() - 2);  // no picture
  zeilen.insert(zeilen.end() - 1, {"fw_stab 2 1 2 2 2 2 ]", "fw_bemessen"});
  const winkalmo::Lauf l = winkalmo::zeilen_auf_p("fachwerk_k", ordner, zeilen);
  ASSERT_EQ(l.code, 0) << ::testing::PrintToString(l.protokoll);
  EXPECT_TRUE(winkalmo::gezeigt(l, "System kinematisch")) << ::testing::PrintToString(l.protokoll);
  EXPECT_TRUE(winkalmo::gezeigt(l, "Punkte identisch")) << ::testing::PrintToString(l.protokoll);
  EXPECT_FALSE(winkalmo::gezeigt(l, "Bemessung des Fachwerks ist beendet"));
  EXPECT_TRUE(datei(ordner / "fw_ergebnis.erg").empty());
}

// The member thickness travels with the plan: saved with it, taken back when
// it is read, and undone with it. The bearing plate pressure shows which
// thickness the run used (0.7 MN on 0.30 m x t).
TEST(FachwerkImProgramm, PresetsSavedReadAndUndoneWithThePlan) {
  const auto ordner = testhilfe::tmpdir("fachwerk_v");
  auto zeilen = dreieck("");
  zeilen.resize(zeilen.size() - 3);  // up to the load
  for (const char* z : {"fw_vorbelegen 2 0.45", "plspei", "fw_vorbelegen 2 0.6", "plles", "fw_vorbelegen 2 0.9",
                        "zurueck", "fw_bemessen", "ende"})
    zeilen.push_back(z);
  const winkalmo::Lauf l = winkalmo::zeilen_auf_p("fachwerk_v", ordner, zeilen);
  ASSERT_EQ(l.code, 0);
  const auto z = datei(ordner / "fw_ergebnis.erg");
  ASSERT_GT(z.size(), 3u);
  EXPECT_EQ(z[2], "  1  7     2     7   -0.700   0.000  16.100   5.185  10.625   2.049   0.000  30.000");
}

}  // namespace fwe2e
