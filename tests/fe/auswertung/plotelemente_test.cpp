// The plot primitives on a plan: edges of a polyline share their joints and
// reuse points, edges carrying values, the hatch's own points, mark and
// circle, and the local axes of members.
#include "fe/auswertung/plotelemente.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/drawdb/fields.h"
#include "drawing/kreise.h"
#include "tests/drawing/zeichentest.h"

namespace {

using I8 = std::int64_t;

class PlotElemente : public ztest::ZeichenTest {
 protected:
  static std::vector<I8> kanten() { return zeilen(kdb::TYP_KANTE); }
};

TEST_F(PlotElemente, PolylineEdgesShareTheirJointsAndReusePoints) {
  const double x1[1] = {5}, y1[1] = {5};
  POLYLINIE(1, x1, y1);
  EXPECT_TRUE(kanten().empty());

  const double x[3] = {0, 1, 1}, y[3] = {0, 0, 1};
  POLYLINIE(3, x, y);
  auto k = kanten();
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(E_FELD.I(k[0], 8), E_FELD.I(k[1], 7));
  EXPECT_EQ(punkte(), 3);
  // The same coordinates again (and within 1e-5): no new point.
  double xp[2] = {1 + 4e-6, 0}, yp[2] = {1, 0};
  POLYLINIE_P(2, xp, yp);
  EXPECT_EQ(kanten().size(), 3u);
  EXPECT_EQ(punkte(), 3);
  // Consecutive points within 1e-5: both ends the same point.
  const double xs[2] = {3, 3 + 5e-6}, ys[2] = {3, 3};
  POLYLINIE(2, xs, ys);
  k = kanten();
  EXPECT_EQ(E_FELD.I(k.back(), 7), E_FELD.I(k.back(), 8));
}

TEST_F(PlotElemente, EdgesCarryTheValuesAtTheirEnds) {
  const double x[3] = {0, 1, 2}, y[3] = {0, 0, 0}, r[3] = {1, 2, 3};
  const I8 w[3] = {7, 8, 9};
  POLYLINIE_W(3, x, y, w, r);
  const auto k = kanten();
  ASSERT_EQ(k.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(E_FELD.I(k[i], 9), 7);
    EXPECT_EQ(E_FELD.I(k[i], 10), 8);
    EXPECT_EQ(E_FELD.I(k[i], 11), 9);
    EXPECT_EQ(E_FELD.R(k[i], 1), r[i]);
    EXPECT_EQ(E_FELD.R(k[i], 2), r[i + 1]);
  }
  EXPECT_EQ(E_FELD.I(k[0], 8), E_FELD.I(k[1], 7));
}

TEST_F(PlotElemente, AHatchTakesPointsOfItsOwn) {
  const double x[4] = {0, 2, 2, 0}, y[4] = {0, 0, 2, 2};
  POLYLINIE(4, x, y);
  EXPECT_EQ(punkte(), 4);
  SCHRAFFUR_POLYGON(4, x, y);
  EXPECT_EQ(zeilen(kdb::TYP_SCHRAFFUR).size(), 1u);
  EXPECT_EQ(punkte(), 8);
  EXPECT_EQ(x[1], 2.0);
  SCHRAFFUR_POLYGON(2, x, y);
  EXPECT_EQ(zeilen(kdb::TYP_SCHRAFFUR).size(), 1u);
}

TEST_F(PlotElemente, MarkAndFullCircle) {
  EXPECT_EQ(MARKE_XY(1.5, 2.5), 0);
  EXPECT_EQ(marken(), (std::vector<std::vector<double>>{{1.5, 2.5}}));
  EXPECT_EQ(KREIS_XYR(3.0, 4.0, 0.25), 0);
  const auto k = zeilen(kdb::TYP_KREIS);
  ASSERT_EQ(k.size(), 1u);
  EXPECT_EQ(E_FELD.I(k[0], 11), KR_MR);
  EXPECT_EQ(E_FELD.R(k[0], 1), 0.25);
  const I8 m = E_FELD.I(k[0], 7);
  EXPECT_EQ(P_FELD.X(m), 3.0);
  EXPECT_EQ(P_FELD.Y(m), 4.0);
}

TEST(LokaleAchsen, MembersInEveryDirection) {
  struct Fall {
    std::array<double, 6> p;
    double winkel;
    std::array<std::array<double, 3>, 3> zeilen;
  };
  const double s = std::sqrt(0.5);
  const Fall faelle[] = {
      {{0, 0, 0, 2, 0, 0}, 0, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
      {{0, 0, 0, 0, 0, 3}, 0, {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}},
      // Turned a quarter about +x: local y up, local z towards -y.
      {{1, 1, 1, 4, 1, 1}, M_PI / 2, {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}}},
      // Along +y in plan: local y to the left (-x), local z up.
      {{0, 0, 0, 0, 5, 0}, 0, {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}},
      {{0, 0, 0, 1, 1, 0}, 0, {{{s, s, 0}, {-s, s, 0}, {0, 0, 1}}}},
  };
  for (const auto& f : faelle) {
    double T[9];
    ASSERT_EQ(LOKALE_ACHSEN(f.p.data(), f.winkel, T), 0);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(T[j * 3 + i], f.zeilen[i][j], 1e-12) << "row " << i + 1;
  }
  const double null[6] = {1, 2, 3, 1, 2, 3 + 1e-6};
  double T[9];
  EXPECT_EQ(LOKALE_ACHSEN(null, 0.0, T), 1);
}

}  // namespace
