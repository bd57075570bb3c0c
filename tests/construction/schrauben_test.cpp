// Bolt symbols in view and section and weld symbols: where their lines end,
// the arrowhead, the reference line's length, supplements and seam symbols,
// and the cases without a direction.
#include <algorithm>
#include <cmath>
#include <vector>

#include "construction/schrauben.h"
#include "tests/construction/stahltest.h"

namespace {

using stahltest::StahlTest;

class Schrauben : public StahlTest {
 protected:
  void TearDown() override {
    SCHRAUBEN_ZUSTAND = {};
    StahlTest::TearDown();
  }
  // Every edge as (x1, y1, x2, y2), rounded to 1e-9, in row order.
  static std::vector<std::vector<double>> kanten() {
    std::vector<std::vector<double>> k;
    for (auto r : zeilen(kdb::TYP_KANTE)) {
      const auto a = punkt(E_FELD.I(r, 7)), b = punkt(E_FELD.I(r, 8));
      k.push_back({rund(a.first), rund(a.second), rund(b.first), rund(b.second)});
    }
    return k;
  }
  static double rund(double v) { return std::round(v * 1e9) / 1e9 + 0.0; }
  static bool hat(const std::vector<std::vector<double>>& k, std::vector<double> v) {
    for (auto& x : v) x = rund(x);
    return std::find(k.begin(), k.end(), v) != k.end();
  }
};

TEST_F(Schrauben, BoltInSectionAndInView) {
  // "Schnitt", d 0.02 at (1, 1): a cross reaching d beyond the centre and a
  // circle of radius d/2, all on one centre point.
  ASSERT_EQ(befehl(28, 42, "2 0.02 1 1"), 0);
  const auto k = kanten();
  ASSERT_EQ(k.size(), 4u);
  for (const auto& e : std::vector<std::vector<double>>{{1, 1, 1, 1.02}, {1, 1, 1, 0.98}, {1, 1, 0.98, 1},
                                                        {1, 1, 1.02, 1}})
    EXPECT_TRUE(hat(k, e)) << e[2] << " " << e[3];
  const auto kr = zeilen(kdb::TYP_KREIS);
  ASSERT_EQ(kr.size(), 1u);
  EXPECT_EQ(E_FELD.I(kr[0], 11), 3);
  EXPECT_DOUBLE_EQ(E_FELD.R(kr[0], 1), 0.01);
  EXPECT_EQ(E_FELD.I(kr[0], 7), E_FELD.I(zeilen(kdb::TYP_KANTE)[0], 7));
  EXPECT_EQ(COBJECT.objekt, 0);
  // The view with negative t and L lies left of its start point.
  E_FELD.clear();
  P_FELD.clear();
  std::int64_t p = 0;
  ASSERT_EQ(SCHRAUBE_ANSICHT(-0.01, -0.03, 0.0, 0.0, p), 0);
  const std::vector<std::vector<double>> soll = {{0, 0, -0.01, 0},         {0, 0, 0.0225, -0.015},
                                                 {0, 0, 0.0225, 0.015},    {0, 0, 0.03, 0},
                                                 {-0.01, 0, -0.0325, -0.015}, {-0.01, 0, -0.0325, 0.015},
                                                 {-0.01, 0, -0.04, 0}};
  EXPECT_EQ(kanten(), soll);
  EXPECT_EQ(punkt(p), std::make_pair(0.0, 0.0));
  // Cancels draw nothing and count as done.
  const std::int64_t n = E_FELD.anzahl;
  for (const char* z : {"", "1", "1 0.01 0.05"}) {
    dtest::antworten = {dtest::abbruch()};
    EXPECT_EQ(befehl(28, 42, z), 0) << z;
    EXPECT_EQ(E_FELD.anzahl, n) << z;
  }
}

TEST_F(Schrauben, WeldSymbolArrowLinesAndSeam) {
  // Kehlnaht, normal, keins, a 5, l 0 from (0,0) with the bend at (1,1).
  ASSERT_EQ(befehl(28, 41, "1 1 1 5 0 0 0 1 1"), 0);
  auto k = kanten();
  // Arrow, head (3), reference, identification, triangle (3).
  ASSERT_EQ(k.size(), 9u);
  EXPECT_EQ(k[0], (std::vector<double>{0, 0, 1, 1}));
  EXPECT_TRUE(hat(k, {0.0318198052, 0.0388908730, 0, 0}));
  EXPECT_TRUE(hat(k, {0, 0, 0.0388908730, 0.0318198052}));
  // The reference line runs from (1 + 3u, 1) back to the bend; the
  // identification line lies h/4 below it.
  const double h = 4 * (1.0 - k[5][1]);
  EXPECT_GT(h, 0.0);
  EXPECT_NEAR(k[4][0], 1 + 3 * h, 1e-9);
  EXPECT_EQ(k[4][2], 1.0);
  EXPECT_NEAR(k[5][2], 1 + 3 * h, 1e-9);
  // The seam thickness alone on the reference line.
  ASSERT_EQ(zeilen(kdb::TYP_TEXT).size(), 1u);
  // With a length, mirrored to the left and both supplements: 3.5u, a circle
  // about the bend and the flag with its filling.
  E_FELD.clear();
  P_FELD.clear();
  ASSERT_EQ(SCHWEISSNAHT_SYMBOL(2, 0, 1, 1, 4, 1, 4, 5, 100), 0);
  k = kanten();
  EXPECT_NEAR(k[4][0], 1 - 3.5 * h, 1e-9);
  EXPECT_EQ(zeilen(kdb::TYP_KREIS).size(), 1u);
  EXPECT_EQ(zeilen(kdb::TYP_SCHRAFFUR).size(), 1u);
  EXPECT_EQ(zeilen(kdb::TYP_TEXT).size(), 2u);
  // Arrow, head, reference, identification, flag (3), DV seam (4).
  EXPECT_EQ(k.size(), 1u + 3 + 1 + 1 + 3 + 4);
  // The flag points along the reference line (to the left).
  EXPECT_TRUE(hat(k, {1, 1 + 2 * h, 1 - h, 1 + 1.5 * h}));
  // A vertical arrow: the head along the vertical.
  E_FELD.clear();
  P_FELD.clear();
  ASSERT_EQ(SCHWEISSNAHT_SYMBOL(0, 0, 0, 1, 7, 1, 1, 5, 0), 0);
  EXPECT_TRUE(hat(kanten(), {-0.005, 0.05, 0, 0}));
  // Connection and bend point the same: no direction, no arrowhead.
  E_FELD.clear();
  P_FELD.clear();
  ASSERT_EQ(SCHWEISSNAHT_SYMBOL(1, 1, 1, 1, 7, 1, 1, 5, 0), 0);
  EXPECT_EQ(kanten().size(), 3u);
  EXPECT_EQ(COBJECT.objekt, 0);
}

}  // namespace
