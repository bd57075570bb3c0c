// Load tributary areas: mean line loads on the first edge and the ordinates
// at the further corners, for a trapezoid entered either way round; typed
// corners close the polygon on corner 1 within the catch width.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modules/lasteinzug.h"
#include "tests/modules/modultest.h"

namespace {

class Lasteinzug : public mtest::ModulTest {
 protected:
  void SetUp() override {
    ModulTest::SetUp();
    GRPEND();
    kmodul::lasteinzug_zuruecksetzen();
    PLAN_MASSSTAEBE.fangweite = 0.05;
  }
  void TearDown() override {
    kmodul::lasteinzug_zuruecksetzen();
    ModulTest::TearDown();
  }
  // Texts drawn with their positions (x, y rounded to 1e-6).
  static std::vector<std::string> texte() {
    std::vector<std::string> t;
    for (const auto& e : ztest::dxf)
      if (e.art == "TEXT") t.push_back(std::string(kbase::trim_right(e.text)));
    return t;
  }
  static int lauf(const std::vector<std::pair<double, double>>& ecken) {
    dtest::antworten = {dtest::text("1"), dtest::text("2"), dtest::text("2"), dtest::text("6"),
                        dtest::text("2.75")};
    for (const auto& [x, y] : ecken) dtest::antworten.push_back(dtest::position(x, y));
    dtest::antworten.push_back(dtest::abbruch());  // the next polygon's load
    ztest::dxf.clear();
    return LASTEINZUGSFLAECHEN();
  }
};

TEST_F(Lasteinzug, TrapezoidGivesMeanLoadsAndOrdinatesEitherWayRound) {
  ASSERT_EQ(lauf({{0, 0}, {5, 0}, {4, 3}, {1, 3}, {0, 0}}), 0);
  EXPECT_EQ(texte(), (std::vector<std::string>{"18.00/8.25/26.25", "18.00/8.25/26.25", "14.40/6.60/21.00"}));
  // Clockwise: the same loads.
  ASSERT_EQ(lauf({{0, 0}, {0, 5}, {3, 4}, {3, 1}, {0, 0.01}}), 0);
  EXPECT_EQ(texte(), (std::vector<std::string>{"18.00/8.25/26.25", "18.00/8.25/26.25", "14.40/6.60/21.00"}));
  // All texts of a polygon form one group.
  std::vector<std::int64_t> gruppen;
  for (auto r : zeilen(kdb::TYP_TEXT)) gruppen.push_back(E_FELD.I(r, 13));
  ASSERT_EQ(gruppen.size(), 6u);
  EXPECT_GT(gruppen[0], 0);
  EXPECT_EQ(std::count(gruppen.begin(), gruppen.end(), gruppen[0]), 3);
}

TEST_F(Lasteinzug, BothChoicesWithoutStillGiveTheMeanLoads) {
  dtest::antworten = {dtest::text("1"), dtest::text("1"), dtest::text("1"), dtest::text("6"), dtest::text("2.75"),
                      dtest::position(0, 0), dtest::position(4, 0), dtest::position(4, 3), dtest::position(0, 3),
                      dtest::position(0, 0), dtest::abbruch()};
  ztest::dxf.clear();
  ASSERT_EQ(LASTEINZUGSFLAECHEN(), 0);
  EXPECT_EQ(texte(), std::vector<std::string>{"18.00/8.25/26.25"});
}

TEST_F(Lasteinzug, NoPlanFails) {
  kdb::plan_name_setzen("");
  dtest::antworten = {};
  EXPECT_EQ(LASTEINZUGSFLAECHEN(), 1);
}

}  // namespace
