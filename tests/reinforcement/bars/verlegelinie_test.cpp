// Laying lines: count and spacing from the signed value, the straight and
// the circular base line, the full circle, marks, DXF, deletion, and the
// intersections of line elements.
#include <cmath>

#include "core/base/textutil.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "plans/altdaten.h"
#include "tests/reinforcement/bars/verlegetest.h"

namespace {

using vtest::VerlegeTest;
using ztest::dxf;

class Verlegelinie : public VerlegeTest {
 protected:
  std::int64_t grund = 0, anfang = 0, ende = 0;
  void SetUp() override {
    VerlegeTest::SetUp();
    // Base line along x, start line at 0, end line at 1.04.
    grund = linie(-1, 0, 10, 0);
    anfang = linie(0, -1, 0, 1);
    ende = linie(1.04, -1, 1.04, 1);
  }
  static std::vector<std::pair<double, double>> staebe() {
    std::vector<std::pair<double, double>> s;
    for (std::int64_t i = 1; i <= VL_ZUSTAND.anzahl; ++i) {
      double x = 0, y = 0;
      kbew::vl_stabmitte(i, x, y);
      s.emplace_back(x, y);
    }
    return s;
  }
};

struct VlFall {
  double v;
  std::int64_t n;
  double abstand;  // NaN: not asked
};

TEST_F(Verlegelinie, CountAndSpacingFromTheSignedValue) {
  const double kein = std::nan("");
  for (const VlFall f : {VlFall{-2.5, 3, 0.5}, VlFall{-0.4, 1, kein}, VlFall{0.2, 6, 0.2}, VlFall{0.15, 8, 1.0 / 7},
                       VlFall{2.0, 2, 1.0}, VlFall{-20000, 10000, kein}}) {
    SCOPED_TRACE(f.v);
    const std::int64_t row = vl(anfang, grund, ende, 0.02, 0.02, f.v);
    ASSERT_EQ(VLAUS(row), 0);
    EXPECT_EQ(E_FELD.I(row, 11), f.n);
    EXPECT_NEAR(VL_ZUSTAND.verlegelaenge, 1.0, 1e-12);
    if (!std::isnan(f.abstand)) {
      EXPECT_NEAR(VL_ZUSTAND.abstand, f.abstand, 1e-12);
    }
    const auto s = staebe();
    EXPECT_NEAR(s.front().first, 0.02, 1e-12) << "the first bar at the laid start";
    if (f.n > 1 && f.n < kVlMaxStaebe) {
      EXPECT_NEAR(s.back().first, 1.02, 1e-9) << "the last at the laid end";
    }
  }
}

TEST_F(Verlegelinie, TheCapOfTenThousandBarsIsShown) {
  const std::int64_t row = vl(anfang, grund, ende, 0.02, 0.02, -20000);
  ASSERT_EQ(VLAUS(row), 0);
  EXPECT_EQ(E_FELD.I(row, 11), kVlMaxStaebe);
  EXPECT_TRUE(gezeigt("10000")) << "the count is cut, and said so";
}

TEST_F(Verlegelinie, ZeroKeepsTheStoredCount) {
  const std::int64_t row = vl(anfang, grund, ende, 0.02, 0.02, 0.0);
  ASSERT_EQ(VLAUS(row), 0);
  EXPECT_EQ(E_FELD.I(row, 11), 0) << "a new element with value 0 lays nothing";
  E_FELD.I(row, 11) = 4;
  ASSERT_EQ(VLLES(row), 0);
  ASSERT_EQ(VLAUS(row), 0);
  EXPECT_EQ(E_FELD.I(row, 11), 4);
}

TEST_F(Verlegelinie, StoredRecordAndReadBack) {
  const std::int64_t row = vl(anfang, grund, ende, 0.02, 0.03, 0.2, 0.05);
  const std::int64_t f = E_FELD.I(row, 4);
  EXPECT_EQ(E_FELD.typ(row), kdb::TYP_VERLEGELINIE);
  EXPECT_EQ(E_FELD.typ(f), -kdb::TYP_VERLEGELINIE);
  EXPECT_EQ(kbew::real_spalte(row, 8), 55.0);
  EXPECT_EQ(E_FELD.I(row, 9), 1);
  EXPECT_EQ(E_FELD.I(row, 10), 0);
  EXPECT_EQ(E_FELD.R(row, 1), 0.02);
  EXPECT_EQ(E_FELD.R(row, 2), 0.03);
  EXPECT_EQ(E_FELD.I(f, 7), anfang);
  EXPECT_EQ(E_FELD.I(f, 8), grund);
  EXPECT_EQ(E_FELD.I(f, 9), ende);
  EXPECT_EQ(E_FELD.R(f, 1), 0.2);
  EXPECT_EQ(E_FELD.R(f, 2), 0.05);
  for (auto l : {anfang, grund, ende}) EXPECT_EQ(E_FELD.I(l, 5), 1) << "the lines are held";
  VL_ZUSTAND = {};
  ASSERT_EQ(VLLES(row), 0);
  EXPECT_EQ(VL_ZUSTAND.grundlinie, grund);
  EXPECT_EQ(VL_ZUSTAND.anzahl_abstand, 0.2);
  EXPECT_EQ(VL_ZUSTAND.grundabstand, 0.05);
  EXPECT_EQ(VLLES(0), 1);
  // A positive base-line distance lays the bars to the left of start -> end.
  ASSERT_EQ(VLAUS(row), 0);
  for (const auto& [x, y] : staebe()) EXPECT_NEAR(y, 0.05, 1e-12) << x;
}

TEST_F(Verlegelinie, FullCircleCountsEveryBarOnce) {
  const std::int64_t k = kreislinie(0, 0, 2);
  const std::int64_t s = linie(0, 0, 0, 5);
  std::int64_t row = vl(s, k, s, 0, 0, 0.5);
  EXPECT_EQ(E_FELD.I(s, 5), 2) << "start and end line are one line, held twice";
  ASSERT_EQ(VLAUS(row), 0);
  EXPECT_TRUE(VL_ZUSTAND.vollkreis);
  EXPECT_NEAR(VL_ZUSTAND.verlegelaenge, 4 * M_PI, 1e-12);
  EXPECT_EQ(E_FELD.I(row, 11), 25) << "as many bars as gaps";
  EXPECT_NEAR(VL_ZUSTAND.abstand, 4 * M_PI / 25, 1e-12);
  EXPECT_NEAR(VL_ZUSTAND.abstand, 0.50265, 5e-6);
  const auto b = staebe();
  EXPECT_GT(std::hypot(b.back().first - b.front().first, b.back().second - b.front().second), 0.5)
      << "the last bar does not fall on the first";
  // A count: 8 bars at an eighth of the circle.
  row = vl(s, k, s, 0, 0, -8);
  ASSERT_EQ(VLAUS(row), 0);
  EXPECT_EQ(E_FELD.I(row, 11), 8);
  EXPECT_NEAR(VL_ZUSTAND.abstand, 4 * M_PI / 8, 1e-12);
  // With start and end distances the range is open again.
  row = vl(s, k, s, 0.1, 0.1, 0.5);
  ASSERT_EQ(VLAUS(row), 0);
  EXPECT_EQ(E_FELD.I(row, 11), std::int64_t((4 * M_PI - 0.2) / 0.5 + 1.7));
}

TEST_F(Verlegelinie, ArcFromStartToEndWithTheOffsetTowardsTheCentre) {
  const std::int64_t k = kreislinie(0, 0, 2);
  const std::int64_t a = linie(5, 0, 0, 0);  // meets the circle at (2, 0)
  const std::int64_t e = linie(0, 5, 0, 0);  // at (0, 2)
  const std::int64_t row = vl(a, k, e, 0, 0, -3, 0.1);
  ASSERT_EQ(VLAUS(row), 0);
  EXPECT_NEAR(VL_ZUSTAND.bogenwinkel, M_PI / 2, 1e-12);
  EXPECT_NEAR(VL_ZUSTAND.verlegelaenge, M_PI, 1e-12) << "measured on the base circle";
  const auto b = staebe();
  ASSERT_EQ(b.size(), 3u);
  EXPECT_NEAR(b[0].first, 1.9, 1e-12);
  EXPECT_NEAR(b[0].second, 0.0, 1e-12);
  EXPECT_NEAR(b[1].first, 1.9 * std::cos(M_PI / 4), 1e-9);
  EXPECT_NEAR(b[2].second, 1.9, 1e-9);
}

TEST_F(Verlegelinie, LinesThatDoNotMeetLeaveTheElementUndrawn) {
  const std::int64_t row = vl(anfang, grund, ende, 0.02, 0.02, 0.2);
  ASSERT_EQ(VLAUS(row), 0);
  ASSERT_EQ(E_FELD.I(row, 11), 6);
  // The end line turned parallel to the base line.
  ASSERT_EQ(PKT_SETZEN(E_FELD.I(ende, 7), 1.04, 1.0), 0);
  ASSERT_EQ(PKT_SETZEN(E_FELD.I(ende, 8), 3.0, 1.0), 0);
  dxf.clear();
  VL_ZUSTAND.zeile = 0;
  EXPECT_EQ(VLAUS(row), 1);
  EXPECT_TRUE(gezeigt("kein Linienschnittpunkt vorhanden"));
  EXPECT_TRUE(dxf.empty()) << "nothing drawn";
  EXPECT_EQ(E_FELD.I(row, 11), 6) << "the element stays as stored";
  // Drawn by the display dispatch it is logged, and kept.
  static std::vector<std::int64_t> geloggt;
  geloggt.clear();
  const auto log = kdb::svc.gks3ierr;
  kdb::svc.gks3ierr = [](std::string_view, std::int64_t a, std::int64_t, std::int64_t) { geloggt.push_back(a); };
  kdb::element_zeichnen(row);
  kdb::svc.gks3ierr = log;
  EXPECT_EQ(geloggt, std::vector<std::int64_t>{row});
  EXPECT_EQ(E_FELD.typ(row), kdb::TYP_VERLEGELINIE);
  EXPECT_EQ(PARALLEL(ende, grund), 1);
  EXPECT_EQ(PARALLEL(anfang, grund), 0);
  // A straight line that misses a circle.
  const std::int64_t k = kreislinie(20, 20, 1);
  EXPECT_EQ(PARALLEL(anfang, k), 1);
  EXPECT_TRUE(gezeigt("kein Kreisschnittpunkt vorhanden"));
  // A row that is no line: failure without a message.
  EXPECT_EQ(PARALLEL(row, grund), 1);
}

TEST_F(Verlegelinie, IntersectionsOfLinesAndCircles) {
  std::int64_t n = 0;
  double x[2]{}, y[2]{};
  const std::int64_t k = kreislinie(0, 0, 1);
  // Touching within 1e-5: exactly one point.
  const std::int64_t t = linie(-3, 1.000004, 3, 1.000004);
  ASSERT_EQ(SPUNKTE_LINIEN(t, k, n, x, y), 0);
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(x[0], 0.0, 1e-12);
  // Through the circle: first the point on the side of the line's first point.
  ASSERT_EQ(SPUNKTE_LINIEN(grund, k, n, x, y), 0);
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(x[0], -1.0, 1e-12);
  EXPECT_NEAR(x[1], 1.0, 1e-12);
  // Two circles: the point left of M1 -> M2 first.
  const std::int64_t k2 = kreislinie(1, 0, 1);
  ASSERT_EQ(SPUNKTE_LINIEN(k, k2, n, x, y), 0);
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(x[0], 0.5, 1e-12);
  EXPECT_GT(y[0], 0.0);
  ASSERT_EQ(SPUNKTE_LINIEN(anfang, grund, n, x, y), 0);
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(x[0], 0.0, 1e-12);
}

TEST_F(Verlegelinie, MarkModeSetsAMarkPerBarAndClearsTheBit) {
  const std::int64_t row = vl(anfang, grund, ende, 0.02, 0.02, -3);
  E_FELD.I(row, 3) = VBITS(E_FELD.I(row, 3), CBIT.gepickt);
  const std::int64_t vor = E_FELD.anzahl;
  ASSERT_EQ(VLAUS(row), 0);
  const auto m = marken(vor);
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0], (std::vector<double>{0.02, 0.0}));
  EXPECT_EQ(m[2], (std::vector<double>{1.02, 0.0}));
  EXPECT_EQ(VBITF(E_FELD.I(row, 3), CBIT.gepickt), 0);
  dxf.clear();
  ASSERT_EQ(VLAUS(row), 0);
  EXPECT_EQ(marken(vor).size(), 3u) << "the next drawing draws circles again";
}

TEST_F(Verlegelinie, DisplayModesWriteCirclesAndHatchesToDxf) {
  const std::int64_t row = vl(anfang, grund, ende, 0.02, 0.02, -3);
  positionieren(row, 5, 12.0, 1);
  for (std::int64_t modus : {0, 1, 2}) {
    SCOPED_TRACE(modus);
    VL_ZUSTAND.darstellung = modus;
    dxf.clear();
    ASSERT_EQ(VLLES(row), 0);
    ASSERT_EQ(VLAUS(row), 0);
    int kreise = 0, schraffuren = 0;
    for (const auto& e : dxf) {
      if (e.art == "CIRCLE") {
        ++kreise;
        EXPECT_NEAR(std::hypot(e.werte[2] - e.werte[0], e.werte[3] - e.werte[1]), 0.006, 1e-12);
      } else if (e.art == "HATCH") {
        ++schraffuren;
        EXPECT_EQ(e.werte[0], 1.0) << "solid";
        const std::size_t punkte = (e.werte.size() - 3) / 2;
        EXPECT_GE(punkte, 29u);
        const double x0 = e.werte[3], y0 = e.werte[4];
        EXPECT_FALSE(x0 == e.werte[e.werte.size() - 2] && y0 == e.werte.back()) << "without the closing point";
      }
    }
    EXPECT_EQ(kreise, modus == 1 ? 0 : 3);
    EXPECT_EQ(schraffuren, modus == 0 ? 0 : 3);
  }
}

TEST_F(Verlegelinie, DeleteReleasesTheLinesAndAPositioningMarkHoldsIt) {
  const std::int64_t row = vl(anfang, grund, ende, 0.02, 0.02, -3);
  const std::int64_t f = E_FELD.I(row, 4);
  E_FELD.I(row, 5) = 1;  // a positioning mark is attached
  ASSERT_EQ(LOEELEM(row, 1), 0);
  EXPECT_EQ(E_FELD.typ(row), kdb::TYP_VERLEGELINIE) << "refused while the mark holds it";
  E_FELD.I(row, 5) = 0;
  ASSERT_EQ(LOEELEM(row, 1), 0);
  EXPECT_EQ(E_FELD.typ(row), 0);
  EXPECT_EQ(E_FELD.typ(f), 0);
  for (auto l : {anfang, grund, ende}) EXPECT_EQ(E_FELD.I(l, 5), 0);
  EXPECT_EQ(VLLOE(0), 1);
}

TEST_F(Verlegelinie, AFullFieldStoresNothingHalf) {
  // Only one free row left: the continuation row cannot be had.
  const std::int64_t vor = E_FELD.anzahl;
  for (std::int64_t r = vor + 2; r <= kdb::kElemRows; ++r) E_FELD.I(r, 1) = 1;
  E_FELD.anzahl = kdb::kElemRows;
  const std::int64_t frei = vor + 1;
  auto& z = VL_ZUSTAND;
  z.anfangslinie = anfang, z.grundlinie = grund, z.endlinie = ende;
  std::int64_t row = 0;
  EXPECT_EQ(VLEIN(row), 1);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(E_FELD.typ(frei), 0);
  for (auto l : {anfang, grund, ende}) EXPECT_EQ(E_FELD.I(l, 5), 0);
  for (std::int64_t r = vor + 2; r <= kdb::kElemRows; ++r) E_FELD.I(r, 1) = 0;
  E_FELD.anzahl = vor;
}

TEST_F(Verlegelinie, DrawnThroughTheClassDispatchAndOldPlans) {
  const std::int64_t row = vl(anfang, grund, ende, 0.02, 0.02, 0.2);
  VL_ZUSTAND = {};
  kdb::element_zeichnen(row);
  EXPECT_EQ(E_FELD.I(row, 11), 6);
  double faktor = 0;
  ASSERT_NE(kplan::ALTDATEN.verlegelinie, nullptr);
  ASSERT_EQ(kplan::ALTDATEN.verlegelinie(row, faktor), 0);
  EXPECT_NEAR(faktor, 1.04, 1e-12);
}

}  // namespace
