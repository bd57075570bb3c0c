// Point selection by catching, rectangle and polygon; the grid and catch
// width commands.
#include "core/drawdb/pointfield.h"
#include "drawing/punktwahl.h"
#include "tests/drawing/zeichentest.h"

using dtest::abbruch;
using dtest::position;
using dtest::text;

namespace {

class Punktwahl : public ztest::ZeichenTest {
 protected:
  void TearDown() override {
    kzeichnen::PUNKTWAHL_VORGABEN = {};
    ZeichenTest::TearDown();
  }
  static std::int64_t punkt(double x, double y, std::int64_t massstab = 1) {
    *kdb::planval.current_scale = massstab;
    std::int64_t n = -1;
    EXPECT_EQ(PKTEIN(n, x, y), 0);
    *kdb::planval.current_scale = 1;
    return n;
  }
  static bool gewaehlt(std::int64_t p) { return kdb::bit_an(P_FELD.I(p, 3), CBIT.selektiert); }
};

TEST_F(Punktwahl, RectangleStrictPolygonInclusiveOtherScalesUntouched) {
  const std::int64_t innen = punkt(1, 1), rand = punkt(2, 1), fremd = punkt(1.5, 1.5, 2), aussen = punkt(5, 5);
  dtest::antworten = {position(0, 0), position(2, 2)};
  ASSERT_EQ(befehl(2, 6, "2"), 0);
  EXPECT_TRUE(gewaehlt(innen));
  EXPECT_FALSE(gewaehlt(rand));
  EXPECT_FALSE(gewaehlt(fremd));
  EXPECT_FALSE(gewaehlt(aussen));
  // A polygon with the point on its edge selects it.
  dtest::antworten = {position(2, 0), position(3, 0), position(3, 2), position(2, 2), abbruch()};
  ASSERT_EQ(befehl(2, 6, "3"), 0);
  EXPECT_TRUE(gewaehlt(rand));
  // Two points then a cancel: fewer than three, nothing changes.
  std::int64_t n = 9;
  double x[51]{}, y[51]{};
  dtest::antworten = {position(0, 0), position(9, 9), abbruch()};
  dtest::zeile("");
  EXPECT_EQ(POLYGON_EINGABE(50, n, x, y), 1);
  EXPECT_EQ(n, 2);
  // Unselect by rectangle leaves the other scale alone; "alle" clears all.
  P_FELD.I(fremd, 3) = kdb::bit_gesetzt(0, CBIT.selektiert);
  dtest::antworten = {position(0, 0), position(4, 4)};
  ASSERT_EQ(befehl(2, 10, "3"), 0);
  EXPECT_FALSE(gewaehlt(innen));
  EXPECT_TRUE(gewaehlt(fremd));
  ASSERT_EQ(befehl(2, 10, "1"), 0);
  EXPECT_FALSE(gewaehlt(fremd));
}

TEST_F(Punktwahl, SingleCatchSwitchesTheBit) {
  const std::int64_t p = punkt(1, 1);
  dtest::antworten = {position(1, 1), position(1.01, 1), abbruch()};
  ASSERT_EQ(befehl(2, 6, "1"), 0);
  EXPECT_FALSE(gewaehlt(p));
  dtest::antworten = {position(1, 1), abbruch()};
  ASSERT_EQ(befehl(2, 6, "1"), 0);
  EXPECT_TRUE(gewaehlt(p));
}

TEST_F(Punktwahl, CatchWidthOffersAsTheKindSays) {
  struct Fall {
    double vorher;
    const char* wahl;
    const char* angebot;
    double nachher;
  } faelle[] = {{-0.004, "1", "0.00400", -0.003}, {0.5, "1", "0.00200", -0.003}, {-0.004, "2", "0.10000", 0.003}};
  for (const auto& f : faelle) {
    PLAN_MASSSTAEBE.fangweite = f.vorher;
    dtest::vorgaben.clear();
    dtest::antworten = {text("0.003")};
    ASSERT_EQ(befehl(5, 4, f.wahl), 0);
    ASSERT_EQ(dtest::vorgaben.size(), 1u);
    EXPECT_EQ(dtest::vorgaben[0].substr(0, 7), f.angebot) << f.vorher;
    EXPECT_DOUBLE_EQ(PLAN_MASSSTAEBE.fangweite, f.nachher);
  }
  // An origin shift beyond the new width is refused by the prompt.
  dtest::antworten = {text("0.3"), text("0.1"), text("0")};
  ASSERT_EQ(befehl(5, 1, "0.2 0.2"), 0);
  EXPECT_DOUBLE_EQ(PLAN_MASSSTAEBE.raster_x, 0.2);
  EXPECT_DOUBLE_EQ(PLAN_MASSSTAEBE.raster_dx, 0.1);
  // Width 0: the grid is switched on with nothing to draw, no refusal.
  PLAN_MASSSTAEBE.raster_x = 0;
  ASSERT_EQ(befehl(5, 3, ""), 0);
  EXPECT_EQ(PLAN_MASSSTAEBE.raster_an, 1.0);
  ASSERT_EQ(befehl(5, 2, ""), 0);
  EXPECT_EQ(PLAN_MASSSTAEBE.raster_an, 0.0);
}

}  // namespace
