// Ellipses and elliptic arcs: the creator, the points by polar angle, the
// end marks made once, splitting, marks and the DXF entity.
#include <bit>
#include <cmath>

#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "drawing/ellipsen.h"
#include "tests/drawing/zeichentest.h"

using ztest::dxf;

namespace {

constexpr double kGrad = 0.01745329251994;

class Ellipsen : public ztest::ZeichenTest {
 protected:
  void TearDown() override {
    kzeichnen::ELLIPSEN_VORGABEN = {};
    ZeichenTest::TearDown();
  }
};

TEST_F(Ellipsen, MarksAtPolarAnglesOnTheInclinedAxes) {
  std::int64_t row = 0;
  ASSERT_EQ(ELLIPSE(row, 1, 90 * kGrad, 2, 1, 0, 0, 5, 5), 0);
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(row, 9)), 0.0);  // a full ellipse has no angles
  ASSERT_EQ(dxf.size(), 2u);  // the centre mark, the ellipse
  EXPECT_EQ(dxf[1].art, "ELLIPSE");
  const auto vorher = zeilen(10).size();
  ASSERT_EQ(befehl(15, 4, std::to_string(row) + " 0 0 2 8 4"), 0);
  const auto m = zeilen(10);
  ASSERT_EQ(m.size(), vorher + 4);
  const std::int64_t p = E_FELD.I(m[vorher], 7);
  EXPECT_NEAR(P_FELD.X(p), 0, 1e-9);
  EXPECT_NEAR(P_FELD.Y(p), 2, 1e-9);
}

TEST_F(Ellipsen, ArcThroughZeroSplitsAndMarksItsEndsOnce) {
  std::int64_t row = 0;
  ASSERT_EQ(ELLIPSE(row, 2, 0, 2, 1, 0, 0, 350 * kGrad, 10 * kGrad), 0);
  const auto marken = zeilen(10).size();
  EXPECT_EQ(marken, 3u);  // centre and both ends
  ASSERT_EQ(ELAUS(row), 0);
  EXPECT_EQ(zeilen(10).size(), marken);
  std::int64_t neu[2]{};
  kzeichnen::ELLIPSEN_VORGABEN = {};
  double x = 0, y = 0;
  ASSERT_EQ(ELLES(row), 0);
  kzeichnen::ellipsenpunkt(ELLIPSENDATEN, 5 * kGrad, x, y);
  ASSERT_EQ(EB_TEILEN(row, neu, x, y), 0);
  ASSERT_GT(neu[0], 0);
  ASSERT_GT(neu[1], 0);
  ASSERT_EQ(ELLES(neu[0]), 0);
  EXPECT_NEAR(ELLIPSENDATEN.anfang, 350 * kGrad, 1e-9);
  EXPECT_NEAR(ELLIPSENDATEN.ende, 5 * kGrad, 1e-9);
  ASSERT_EQ(ELLES(neu[1]), 0);
  EXPECT_NEAR(ELLIPSENDATEN.anfang, 5 * kGrad, 1e-9);
  EXPECT_NEAR(ELLIPSENDATEN.ende, 10 * kGrad, 1e-9);
  // The two parts share the centre; the cut point got one new mark.
  EXPECT_EQ(E_FELD.I(neu[0], 8), E_FELD.I(neu[1], 8));
  EXPECT_EQ(zeilen(10).size(), marken + 1);
  // A point off the arc leaves it.
  std::int64_t n2[2]{};
  ASSERT_EQ(EB_TEILEN(neu[1], n2, 0.0, 1.0), 0);
  EXPECT_EQ(n2[0], 0);
}

// The values handed out are those of the ellipse read last, not of the one
// made last.
TEST_F(Ellipsen, ValuesOfTheEllipseReadLast) {
  std::int64_t a = 0, b = 0;
  ASSERT_EQ(ELLIPSE(a, 2, 30 * kGrad, 3, 1.5, 4, 5, 20 * kGrad, 200 * kGrad), 0);
  ASSERT_EQ(ELLIPSE(b, 1, 0, 2, 1, -1, -2, 0, 0), 0);
  ASSERT_EQ(ELLES(a), 0);
  std::int64_t art = 0, punkt = 0;
  double xm = 0, ym = 0, anfang = 0, ende = 0, neigung = 0, rx = 0, ry = 0;
  ELLIPSE_WERTE(art, punkt, xm, ym, anfang, ende, neigung, rx, ry);
  EXPECT_EQ(art, 2);
  EXPECT_EQ(punkt, E_FELD.I(a, 8));
  EXPECT_EQ(xm, 4.0);
  EXPECT_EQ(ym, 5.0);
  EXPECT_NEAR(anfang, 20 * kGrad, 1e-12);
  EXPECT_NEAR(ende, 200 * kGrad, 1e-12);
  EXPECT_NEAR(neigung, 30 * kGrad, 1e-12);
  EXPECT_EQ(rx, 3.0);
  EXPECT_EQ(ry, 1.5);
}

TEST_F(Ellipsen, AddCommandAndStartAngleOfAFullEllipse) {
  ASSERT_EQ(befehl(15, 3, "1 0 3 1.5 4 4"), 0);
  auto z = zeilen(90);
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(E_FELD.R(z[0], 1), 3);
  EXPECT_EQ(E_FELD.R(z[0], 2), 1.5);
  // "Anfangswinkel" on a full ellipse asks nothing and changes nothing.
  const std::int64_t wort9 = E_FELD.I(z[0], 9);
  ASSERT_EQ(befehl(15, 4, std::to_string(z[0]) + " 0 7 4 5"), 0);
  EXPECT_EQ(E_FELD.I(z[0], 9), wort9);
  EXPECT_EQ(E_FELD.R(z[0], 1), 3);
}

}  // namespace

namespace {

TEST_F(Ellipsen, ChangedEndAngleKeepsTheOldMarkAndSetsANewOne) {
  std::int64_t row = 0;
  ASSERT_EQ(ELLIPSE(row, 2, 0, 2, 1, 0, 0, 0, 90 * kGrad), 0);
  const auto vorher = zeilen(10).size();
  ASSERT_EQ(befehl(15, 4, std::to_string(row) + " 0 0 1 6 45"), 0);
  EXPECT_EQ(zeilen(10).size(), vorher + 1);
  ASSERT_EQ(ELLES(row), 0);
  EXPECT_NEAR(ELLIPSENDATEN.ende, 45 * kGrad, 1e-12);
}

}  // namespace
