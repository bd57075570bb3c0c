// Section diagrams through value edges laid in the plan as the contour
// plot lays them (edges carrying a value at each end, first extra value 1):
// the wall under an end couple with sigma_x contours at -360, -120, 120,
// 360 kN/m², sides and scale, the zero of an interval, long sections, and
// the sorting of the crossings.
#include "fe/auswertung/schnitt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "fe/auswertung/zustand.h"
#include "tests/drawing/zeichentest.h"

namespace {

using I8 = std::int64_t;

class AwBalkenSchnitt : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    AUSW_ZUSTAND = {};
    kausw::SCHNITT_MASSSTAB = 0.0;
    // The sheet 40 x 30: diagonal 50.
    PLAN_MASSSTAEBE.fenster[1] = {0, 40, 0, 30, 0, 0};
  }
  void TearDown() override {
    AUSW_ZUSTAND = {};
    ZeichenTest::TearDown();
  }
  // A value edge from (x1, y1) to (x2, y2) carrying w1, w2.
  static void wertkante(double x1, double y1, double x2, double y2, double w1, double w2) {
    I8 p[2]{}, n = 0;
    double x[2] = {x1, x2}, y[2] = {y1, y2};
    const I8 iw[3] = {1, 0, 0};
    const double rw[2] = {w1, w2};
    ASSERT_EQ(KANTEW(n, p, x, y, iw, rw), 0);
  }
  // The sigma_x contours of the wall (4 x 1 m, end couple 12 kNm, t 0.2):
  // levels at y 0, 1/3, 2/3, 1 across the wall.
  static void wandkonturen() {
    const double w[4] = {-360, -120, 120, 360};
    for (int i = 0; i < 4; ++i) wertkante(0, i / 3.0, 4, i / 3.0, w[i], w[i]);
  }
  struct Flaeche {
    I8 farbe;
    std::vector<double> xy;
  };
  static std::vector<Flaeche> flaechen() {
    std::vector<Flaeche> f;
    for (const auto& e : ztest::dxf)
      if (e.art == "HATCH") f.push_back({e.farbe, std::vector<double>(e.werte.begin() + 3, e.werte.end())});
    return f;
  }
  static int schnitt(const std::string& zeile) {
    dtest::zeile(zeile);
    ztest::dxf.clear();
    return PESCHNITT();
  }
};

}  // namespace

// The crossings of the section x = 2.1 from y -0.5 to 1.5, in order.
TEST_F(AwBalkenSchnitt, WallCrossingsAndValues) {
  wandkonturen();
  kausw::Schnittpunkte s;
  ASSERT_EQ(kausw::schnitt_sammeln(2.1, -0.5, 2.1, 1.5, s), 0);
  kausw::schnitt_ordnen(s, false);
  ASSERT_EQ(s.x.size(), 4u);
  const double y[4] = {0, 1 / 3.0, 2 / 3.0, 1}, w[4] = {-360, -120, 120, 360};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(s.x[i], 2.1, 1e-12);
    EXPECT_NEAR(s.y[i], y[i], 1e-12);
    EXPECT_NEAR(s.wert[i], w[i], 1e-9);
  }
  EXPECT_EQ(s.maximum, 360.0);
}

// The diagram: height = value x window diagonal / 7200, positive values to
// the left of the direction from Punkt 1 to Punkt 2 (drawn the other way
// round, the diagram changes side); the interval from -120 to 120 in two
// triangles meeting at the zero, each in its sign's colour.
TEST_F(AwBalkenSchnitt, WallDiagramSidesHeightsAndColours) {
  wandkonturen();
  const double s = 50.0 / 7200.0;
  for (int richtung : {1, -1}) {
    SCOPED_TRACE(richtung);
    AUSW_ZUSTAND.hl_neu = -1;
    const std::string punkte = richtung == 1 ? "2.1 -0.5 2.1 1.5" : "2.1 1.5 2.1 -0.5";
    ASSERT_EQ(schnitt(punkte + " ]"), 0);
    EXPECT_EQ(AUSW_ZUSTAND.hl_neu, 0);
    EXPECT_NEAR(kausw::SCHNITT_MASSSTAB, s, 1e-15);
    const auto f = flaechen();
    ASSERT_EQ(f.size(), 4u);
    // Left of the direction: -x going up, +x going down.
    const double links = -richtung;
    auto x = [&](double w) { return 2.1 + links * w * s; };
    struct Soll {
      I8 farbe;
      std::vector<double> xy;
    } soll[] = {
        {962, {2.1, 0, 2.1, 1 / 3.0, x(-120), 1 / 3.0, x(-360), 0}},
        {962, {2.1, 1 / 3.0, 2.1, 0.5, x(-120), 1 / 3.0}},
        {964, {2.1, 0.5, 2.1, 2 / 3.0, x(120), 2 / 3.0}},
        {964, {2.1, 2 / 3.0, 2.1, 1, x(360), 1, x(120), 2 / 3.0}},
    };
    for (std::size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(f[i].farbe, soll[i].farbe);
      ASSERT_GE(f[i].xy.size(), soll[i].xy.size());
      for (std::size_t k = 0; k < soll[i].xy.size(); ++k) EXPECT_NEAR(f[i].xy[k], soll[i].xy[k], 1e-9) << k;
    }
    // The largest value: 2.5 (a twentieth of the diagonal).
    EXPECT_NEAR(std::fabs(x(360) - 2.1), 2.5, 1e-12);
  }
}

// One scale for all sections of the contour quantity: a second section
// with larger values in the same run, and a later run, keep the first
// scale; a new contour choice (hl_neu) takes a new one.
TEST_F(AwBalkenSchnitt, ScaleKeptUntilANewContourChoice) {
  wandkonturen();
  wertkante(10, 0, 10, 1, 720, 720);
  wertkante(10.5, 0, 10.5, 1, 720, 720);
  ASSERT_EQ(schnitt("2.1 -0.5 2.1 1.5 9 0.5 11 0.5 ]"), 0);
  auto f = flaechen();
  ASSERT_EQ(f.size(), 5u);
  // The quadrilateral of 720 at 50 / 7200 per unit: 5 high.
  EXPECT_NEAR(f[4].xy[5] - 0.5, 5.0, 1e-9);
  ASSERT_EQ(schnitt("9 0.5 11 0.5 ]"), 0);
  f = flaechen();
  ASSERT_EQ(f.size(), 1u);
  EXPECT_NEAR(f[0].xy[5] - 0.5, 5.0, 1e-9);
  AUSW_ZUSTAND.hl_neu = -1;
  ASSERT_EQ(schnitt("9 0.5 11 0.5 ]"), 0);
  f = flaechen();
  ASSERT_EQ(f.size(), 1u);
  EXPECT_NEAR(f[0].xy[5] - 0.5, 2.5, 1e-9);
}

// No value edge crossed (or Punkt 2 on Punkt 1): nothing drawn, no
// message, status 0, the scale not taken.
TEST_F(AwBalkenSchnitt, NoCrossingDrawsNothing) {
  wandkonturen();
  for (const char* z : {"20 20 25 25", "2 0.5 2 0.5", "]"}) {
    SCOPED_TRACE(z);
    EXPECT_EQ(schnitt(z), 0);
    EXPECT_TRUE(flaechen().empty());
    EXPECT_EQ(AUSW_ZUSTAND.hl_neu, -1);
  }
}

// A section through 2500 contour edges keeps every crossing: 2499 areas,
// the last ones as well as the first.
TEST_F(AwBalkenSchnitt, LongSectionKeepsEveryCrossing) {
  for (int i = 0; i < 2500; ++i) wertkante(0.01 * i, 0, 0.01 * i, 1, i + 1, i + 1);
  ASSERT_EQ(schnitt("-1 0.5 30 0.5 ]"), 0);
  const auto f = flaechen();
  ASSERT_EQ(f.size(), 2499u);
  EXPECT_NEAR(f.back().xy[0], 24.98, 1e-9);
  EXPECT_NEAR(f.back().xy[2], 24.99, 1e-9);
}

// Sorting by x and dropping crossings closer than 0.001 to their
// predecessor; an entry that moved up is not compared again.
TEST(AwBalkenSchnittSort, SortedAndNearDuplicatesDropped) {
  struct Fall {
    std::vector<double> x, w;
    std::vector<double> x_soll, w_soll;
  };
  const Fall faelle[] = {
      {{3, 1, 2}, {30, 10, 20}, {1, 2, 3}, {10, 20, 30}},
      {{1, 1.0005, 2}, {1, 2, 3}, {1, 2}, {1, 3}},
      {{0, 0.0005, 0.0008, 1}, {1, 2, 3, 4}, {0, 0.0008, 1}, {1, 3, 4}},
      {{2, 2, 2}, {1, 2, 3}, {2, 2}, {1, 3}},
      {{5}, {7}, {5}, {7}},
  };
  for (const Fall& f : faelle) {
    std::vector<double> x = f.x, y(f.x.size(), 0.0), w = f.w;
    I8 n = static_cast<I8>(x.size());
    EXPECT_EQ(SCHNITT_SORT(x.data(), y.data(), w.data(), n), static_cast<I8>(f.x_soll.size()));
    x.resize(std::size_t(n));
    w.resize(std::size_t(n));
    EXPECT_EQ(x, f.x_soll);
    EXPECT_EQ(w, f.w_soll);
  }
}
