// Load tributary areas: mean line loads on the first edge and the ordinates
// at the further corners, for polygons typed as a user types them and
// clicked on marks; a polygon closes only on corner 1 itself, whatever the
// catch width, and one left open is said.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/drawdb/creators.h"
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
  // Texts drawn, in their order.
  static std::vector<std::string> texte() {
    std::vector<std::string> t;
    for (const auto& e : ztest::dxf)
      if (e.art == "TEXT") t.push_back(std::string(kbase::trim_right(e.text)));
    return t;
  }
  // The command with a typed line: the choices, the loads g = 6, q = 2.75
  // and the corners; "]" at the next polygon's load ends it.
  static int getippt(const std::string& wahl, const std::string& ecken) {
    dtest::zeile(wahl + " 6 2.75 " + ecken + " ]");
    ztest::dxf.clear();
    return LASTEINZUGSFLAECHEN();
  }
  static int lauf(const std::vector<std::pair<double, double>>& ecken) {
    dtest::antworten = {dtest::text("1"), dtest::text("2"), dtest::text("2"), dtest::text("6"),
                        dtest::text("2.75")};
    for (const auto& [x, y] : ecken) dtest::antworten.push_back(dtest::position(x, y));
    dtest::antworten.push_back(dtest::abbruch());  // the next polygon's load
    ztest::dxf.clear();
    return LASTEINZUGSFLAECHEN();
  }
  static inline const std::string kOffen = kbase::L1("Fläche ist nicht geschlossen");
};

// Mean line load A/L x g, q, g+q of each polygon; a corner within the catch
// width of corner 1 (1.2 here, as a new 1:100 plan has about) is a corner
// of its own.
TEST_F(Lasteinzug, TypedPolygonsGiveTheHandValuesWhateverTheCatchWidth) {
  struct Fall {
    const char* was;
    std::string ecken, soll;
  };
  const std::vector<Fall> faelle = {
      {"balcony 5 x 1.0 on its 5 m edge", "0 0 5 0 5 1 0 1 0 0", "6.00/2.75/8.75"},
      {"the same clockwise", "0 0 0 5 -1 5 -1 0 0 0", "6.00/2.75/8.75"},
      {"strip 6 x 0.6", "0 0 6 0 6 0.6 0 0.6 0 0", "3.60/1.65/5.25"},
      {"45 degree triangle on a 1.2 m wall", "0 0 1.2 0 0.6 0.6 0 0", "1.80/0.83/2.63"},
      {"strip 6 x 1.2", "0 0 6 0 6 1.2 0 1.2 0 0", "7.20/3.30/10.50"},
      {"strip 6 x 0.19 (a 1:50 plan's catch width)", "0 0 6 0 6 0.19 0 0.19 0 0", "1.14/0.52/1.66"},
      {"away from the origin", "100 200 105 200 105 201 100 201 100 200", "6.00/2.75/8.75"},
  };
  PLAN_MASSSTAEBE.fangweite = 1.2;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    dtest::geschrieben.clear();
    ASSERT_EQ(getippt("1 1 2", f.ecken), 0);
    EXPECT_EQ(texte(), std::vector<std::string>{f.soll});
    EXPECT_FALSE(gezeigt(kOffen));
    EXPECT_FALSE(gezeigt("Grenzen"));  // nothing left over for the next load
  }
}

TEST_F(Lasteinzug, OrdinatesAtTheFurtherCornersButNotOnTheFirstEdge) {
  ASSERT_EQ(getippt("1 2 2", "0 0 1.2 0 0.6 0.6 0 0"), 0);
  EXPECT_EQ(texte(), (std::vector<std::string>{"3.60/1.65/5.25", "1.80/0.83/2.63"}));
}

// Clicked corners close on the point corner 1 caught; a mark nearer than
// the catch width to corner 1 is another corner.
TEST_F(Lasteinzug, ClickedPolygonClosesOnThePointOfCorner1) {
  PLAN_MASSSTAEBE.fangweite = 1.5;
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {5, 0}, {5, 1}, {0, 1}}) {
    std::int64_t r = 0, p = 0;
    double mx = x, my = y;
    ASSERT_EQ(MARKE(r, p, mx, my), 0);
  }
  ASSERT_EQ(lauf({{0.1, 0.1}, {4.9, 0.1}, {4.9, 0.9}, {0.1, 0.9}, {0.2, -0.1}}), 0);
  // The ordinates at corners 3 and 4 (1 m from the first edge), then the
  // mean load.
  EXPECT_EQ(texte(), std::vector<std::string>(3, "6.00/2.75/8.75"));
  EXPECT_FALSE(gezeigt(kOffen));
}

TEST_F(Lasteinzug, TrapezoidGivesMeanLoadsAndOrdinatesEitherWayRound) {
  ASSERT_EQ(lauf({{0, 0}, {5, 0}, {4, 3}, {1, 3}, {0, 0}}), 0);
  EXPECT_EQ(texte(), (std::vector<std::string>{"18.00/8.25/26.25", "18.00/8.25/26.25", "14.40/6.60/21.00"}));
  // Clockwise: the same loads.
  ASSERT_EQ(lauf({{0, 0}, {0, 5}, {3, 4}, {3, 1}, {0, 0}}), 0);
  EXPECT_EQ(texte(), (std::vector<std::string>{"18.00/8.25/26.25", "18.00/8.25/26.25", "14.40/6.60/21.00"}));
  // All texts of a polygon form one group.
  std::vector<std::int64_t> gruppen;
  for (auto r : zeilen(kdb::TYP_TEXT)) gruppen.push_back(E_FELD.I(r, 13));
  ASSERT_EQ(gruppen.size(), 6u);
  EXPECT_GT(gruppen[0], 0);
  EXPECT_EQ(std::count(gruppen.begin(), gruppen.end(), gruppen[0]), 3);
}

// Twenty corners that do not come back to corner 1: the polygon they
// outline (closed by the edge back to corner 1) is evaluated and the user
// told it is closed there, whatever more was typed; one broken off is
// dropped and told.
TEST_F(Lasteinzug, APolygonLeftOpenIsSaid) {
  // 4 x 3 with 17 corners up its right side, away from the origin; ten more
  // corners typed behind the twentieth are no loads of a next polygon.
  std::string ecken = "10 10 14 10";
  for (int k = 1; k <= 17; ++k) ecken += " 14 " + std::to_string(10.0 + 3.0 * k / 17.0);
  ecken += " 10 13";
  for (int k = 1; k <= 10; ++k) ecken += " 3 " + std::to_string(k);
  dtest::antworten = {dtest::abbruch()};  // the next polygon's load, asked
  ASSERT_EQ(getippt("1 1 2", ecken), 0);
  EXPECT_TRUE(dtest::antworten.empty());
  EXPECT_EQ(texte(), std::vector<std::string>{"18.00/8.25/26.25"});
  EXPECT_TRUE(gezeigt(kbase::L1("Höchstens 20 Eckpunkte: Fläche am 20. Eckpunkt geschlossen")));
  EXPECT_FALSE(gezeigt(kOffen));
  EXPECT_FALSE(gezeigt(kbase::L1("Eingabe außerhalb der zul. Grenzen")));

  dtest::geschrieben.clear();
  ASSERT_EQ(getippt("1 1 2", "0 0 5 0 5 1 ]"), 0);
  EXPECT_TRUE(texte().empty());
  EXPECT_TRUE(gezeigt(kOffen));
  // Broken off at its first corner: the user ends, nothing to say.
  dtest::geschrieben.clear();
  ASSERT_EQ(getippt("1 1 2", "]"), 0);
  EXPECT_FALSE(gezeigt(kOffen));
}

TEST_F(Lasteinzug, LoadsRoundHalvesAwayFromZero) {
  const std::vector<std::pair<double, const char*>> faelle = {
      {2.625, "2.63"}, {2.75 * 0.3, "0.83"}, {8.75 * 0.19, "1.66"}, {1.375, "1.38"}, {0.005, "0.01"},
      {0.00499, "0.00"}, {2.6249, "2.62"}, {0.0, "0.00"}, {12345.675, "12345.68"}, {-2.625, "-2.63"},
      // Large loads are rounded as they stand.
      {1234567.904, "1234567.90"}, {12000000.001, "12000000.00"}, {1234567.905, "1234567.91"}};
  for (const auto& [v, t] : faelle) EXPECT_EQ(kmodul::zwei_stellen(v), t) << v;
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
