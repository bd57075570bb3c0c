// Element selection: toggling an object by pick, the strict frame, layers
// and scales, unselecting.
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "drawing/folienbefehle.h"
#include "drawing/selektion.h"
#include "tests/drawing/zeichentest.h"

namespace {

class Selektion : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    PLAN_MASSSTAEBE.folie = 1;
  }
  static std::int64_t kante(double x1, double y1, double x2, double y2) {
    std::int64_t r = 0, p[2]{};
    double x[2] = {x1, x2}, y[2] = {y1, y2};
    EXPECT_EQ(KANTE(r, p, x, y), 0);
    return r;
  }
  static bool gewaehlt(std::int64_t r) { return E_FELD.I(r, 3) & 1; }
};

TEST_F(Selektion, PickFrameLayerAndUnselect) {
  std::int64_t obj = 0;
  ASSERT_EQ(OBJBEG(obj), 0);
  const auto a = kante(0, 0, 1, 0), b = kante(1, 0, 1, 1);
  OBJEND();
  const auto c = kante(5, 5, 6, 5);
  PLAN_MASSSTAEBE.folie = 3;
  const auto d = kante(10, 0, 11, 0);
  PLAN_MASSSTAEBE.folie = 1;
  double x[51]{}, y[51]{};
  // A pick toggles the whole object.
  ASSERT_EQ(ESELEKT(1, a, 0, x, y), 0);
  EXPECT_TRUE(gewaehlt(a));
  EXPECT_TRUE(gewaehlt(b));
  EXPECT_FALSE(gewaehlt(c));
  ASSERT_EQ(ESELEKT(1, b, 0, x, y), 0);
  EXPECT_FALSE(gewaehlt(a));
  EXPECT_FALSE(gewaehlt(b));
  // Frame: strictly inside. (5,5)-(6,5) with the window's edge at x = 5 and
  // x = 6 is not caught; a wider one catches it. No point keeps its mark.
  x[0] = 5; x[1] = 6; y[0] = 4; y[1] = 6;
  ASSERT_EQ(ESELEKT(4, 0, 0, x, y), 0);
  EXPECT_FALSE(gewaehlt(c));
  x[0] = 4.5; x[1] = 5.5;
  ASSERT_EQ(ESELEKT(4, 0, 0, x, y), 0);
  EXPECT_TRUE(gewaehlt(c));
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) EXPECT_EQ(P_FELD.I(p, 3) & 2, 0);
  // Polygon around (10.5, 0).
  double px[5] = {9.5, 10.8, 10.8, 9.5}, py[5] = {-1, -1, 1, 1};
  ASSERT_EQ(ESELEKT(5, 0, 4, px, py), 0);
  EXPECT_TRUE(gewaehlt(d));
  ASSERT_EQ(UNSEL(0, 0, x, y), 0);
  // By layer: a hidden layer is not reached; by scale it is.
  std::int64_t n = 0;
  ASSERT_EQ(FOLIEUN(2, 3, 0, n), 0);
  ASSERT_EQ(ESELEKT(3, 3, 0, x, y), 0);
  EXPECT_FALSE(gewaehlt(d));
  ASSERT_EQ(ESELEKT(9, 1, 0, x, y), 0);
  EXPECT_TRUE(gewaehlt(d));
  EXPECT_TRUE(gewaehlt(a));
  // Unselect by layer keeps the hidden ones; by type takes all edges.
  ASSERT_EQ(UNSEL(3, 3, x, y), 0);
  EXPECT_TRUE(gewaehlt(d));
  EXPECT_EQ(UNSEL(1, E_FELD.anzahl + 1, x, y), 1);
  ASSERT_EQ(UNSEL(2, 20, x, y), 0);
  EXPECT_FALSE(gewaehlt(d));
  EXPECT_FALSE(gewaehlt(a));
  // By colour: the attribute colour, whatever the type.
  std::int64_t w = E_FELD.I(c, 2);
  INTSET(w, 2, 5);
  E_FELD.I(c, 2) = w;
  std::int64_t f = 0;
  GETATTRIB(c, 1, f);
  ASSERT_EQ(ESELEKT(7, 0, f, x, y), 0);
  EXPECT_TRUE(gewaehlt(c));
}

TEST_F(Selektion, CommandsByTyping) {
  const auto a = kante(0, 0, 1, 0);
  ASSERT_EQ(befehl(2, 3, "1 " + std::to_string(a) + " 0 0 0 ]"), 0);
  EXPECT_TRUE(gewaehlt(a));
  ASSERT_EQ(befehl(2, 3, "1 ]"), 0);
  EXPECT_TRUE(gezeigt("Achtung: Schon selektierte Elemente vorhanden!"));
  ASSERT_EQ(befehl(2, 4, "1"), 0);
  EXPECT_FALSE(gewaehlt(a));
}

}  // namespace
