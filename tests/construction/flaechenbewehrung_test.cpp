// Area reinforcement by typed answers: the fixed rectangle and the four
// corners with overhangs and distances, the bar, the extract and its text
// against hand values, and the ways out.
#include <bit>

#include "reinforcement/bars/auszug.h"
#include "tests/construction/fundamenttest.h"

namespace {

class Flaechenbewehrung : public ftest::FundamentTest {
 protected:
  // The one laying area, extract and bending shape of the plan.
  static std::int64_t einzig(std::int64_t typ) {
    const auto z = zeilen(typ);
    EXPECT_EQ(z.size(), 1u);
    return z.empty() ? 0 : z[0];
  }
  static double anzahl_abstand() {
    EXPECT_EQ(VFLES(einzig(kdb::TYP_VERLEGEFLAECHE)), 0);
    return VF_ZUSTAND.anzahl_abstand;
  }
  // The extract's displacement and its text offset and angle.
  struct Auszug {
    double dx, dy, tx, ty, winkel;
  };
  static Auszug auszug() {
    const std::int64_t az = einzig(kdb::TYP_AUSZUG);
    EXPECT_EQ(AZLES(az), 0);
    EXPECT_EQ(E_FELD.I(az, 7), 1);
    return {kbew::AZ_ZUSTAND.r1, kbew::AZ_ZUSTAND.r2, std::bit_cast<double>(E_FELD.I(az, 9)),
            std::bit_cast<double>(E_FELD.I(az, 10)), std::bit_cast<double>(E_FELD.I(az, 8))};
  }
};

TEST(Flaechenrechteck, CornersTurnOnlyAboveAThousandthOfADegree) {
  struct Fall {
    double beta;
    double x[4], y[4];
  };
  const Fall faelle[] = {
      {0.0, {10, 10, 14, 14}, {10, 8, 8, 10}},
      {0.0005, {10, 10, 14, 14}, {10, 8, 8, 10}},
      {90.0, {10, 12, 12, 10}, {10, 10, 14, 14}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.beta);
    double x[4], y[4];
    flaechenbewehrung_rechteck(4.0, 2.0, f.beta, 10.0, 10.0, x, y);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(x[i], f.x[i], 1e-9) << i;
      EXPECT_NEAR(y[i], f.y[i], 1e-9) << i;
    }
  }
}

// Rectangle 4 x 2 at (10, 10), 5 bars: the bar along y = 10 from x = 14 to
// 10, the extract moved onto the parallel through (12, 14), its text 2 s -
// 4 before and 1.3 s above the first point; all distances become 0.
TEST_F(Flaechenbewehrung, FixedRectangle) {
  FLAECHENBEWEHRUNG_ZUSTAND.ue_anfang = 0.7;
  ASSERT_EQ(lauf(11, "1 5 4 2 0 10 10 12 12 12 14"), 0);
  const std::vector<std::vector<double>> ecken = {{10, 10}, {10, 8}, {14, 8}, {14, 10}};
  EXPECT_EQ(marken(), ecken);
  EXPECT_EQ(zeilen(kdb::TYP_LINIE).size(), 4u);
  EXPECT_DOUBLE_EQ(anzahl_abstand(), -5.0);
  const auto p = formpunkte(einzig(kdb::TYP_BIEGEFORM));
  ASSERT_EQ(p.size(), 2u);
  EXPECT_NEAR(p[0].first, 14, 1e-9);
  EXPECT_NEAR(p[0].second, 10, 1e-9);
  EXPECT_NEAR(p[1].first, 10, 1e-9);
  EXPECT_NEAR(p[1].second, 10, 1e-9);
  const auto a = auszug();
  EXPECT_NEAR(a.dx, 0.0, 1e-9);
  EXPECT_NEAR(a.dy, 4.0, 1e-9);
  EXPECT_NEAR(a.tx, -3.5, 1e-9);
  EXPECT_NEAR(a.ty, 0.325, 1e-9);
  EXPECT_NEAR(a.winkel, 0.0, 1e-9);
  const auto& z = FLAECHENBEWEHRUNG_ZUSTAND;
  EXPECT_EQ(z.ue_anfang + z.ue_ende + z.a_anfang + z.a_ende, 0.0);
  EXPECT_EQ(COBJECT.objekt, 0);
}

// Four corners with overhangs 0.5 and distances 0.1, counter-clockwise and
// clockwise: the first bar on L4 between L3 and L1, the last one on L2.
TEST_F(Flaechenbewehrung, FourCornersBothWaysRound) {
  struct Fall {
    const char* zeile;
    double s1x, s1y, s2x, s2y;  // the bar
    double l2x, l2y;            // where L2 meets L1
    double tx, ty;              // text offset
  };
  const Fall faelle[] = {
      // Counter-clockwise: distances inside, overhangs outside.
      {"2 0.5 0.5 0.1 0.1 16 0 0 0 -3 5 -3 5 0 2 -1 2 2", 5.5, -0.1, -0.5, -0.1, -0.5, -2.9, -5.5, 0.325},
      // Clockwise: distances outside, overhangs inside; the text offset
      // (2 s - 2, 1.3 s) turned by -90 degrees.
      {"2 0.5 0.5 0.1 0.1 16 0 0 5 0 5 -3 0 -3 2 -1 2 2", -0.1, -2.5, -0.1, -0.5, 5.1, -0.5, 0.325, 1.5},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.zeile);
    E_FELD.clear();
    P_FELD.clear();
    kdb::punktfeld_geaendert();
    ASSERT_EQ(lauf(11, f.zeile), 0);
    EXPECT_EQ(marken().size(), 4u);
    EXPECT_DOUBLE_EQ(anzahl_abstand(), -16.0);
    const auto p = formpunkte(einzig(kdb::TYP_BIEGEFORM));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NEAR(p[0].first, f.s1x, 1e-9);
    EXPECT_NEAR(p[0].second, f.s1y, 1e-9);
    EXPECT_NEAR(p[1].first, f.s2x, 1e-9);
    EXPECT_NEAR(p[1].second, f.s2y, 1e-9);
    const auto l = zeilen(kdb::TYP_LINIE);
    ASSERT_EQ(l.size(), 4u);
    const auto q = schnitt(l[1], l[0]);
    EXPECT_NEAR(q.first, f.l2x, 1e-9);
    EXPECT_NEAR(q.second, f.l2y, 1e-9);
    EXPECT_NEAR(auszug().tx, f.tx, 1e-9);
    EXPECT_NEAR(auszug().ty, f.ty, 1e-9);
  }
}

// A corner caught on an existing point gets no mark; one bar is the count
// -1.
TEST_F(Flaechenbewehrung, CaughtCornerAndOneBar) {
  const std::int64_t k = kante(0, 0, -1, 0);
  const std::int64_t vorher = zeilen(kdb::TYP_MARKE).size();
  dtest::zeile("2 0.5 0.5 0.1 0.1 1");
  dtest::antworten = {dtest::position(0.01, 0.01), dtest::text("0 -3 5 -3 5 0 2 -1 2 2")};
  ztest::dxf.clear();
  ASSERT_EQ(BEFEHLSGRUPPEN.befehl[28][11](), 0);
  EXPECT_EQ(zeilen(kdb::TYP_MARKE).size() - vorher, 3u);
  EXPECT_DOUBLE_EQ(anzahl_abstand(), -1.0);
  const auto p = formpunkte(einzig(kdb::TYP_BIEGEFORM));
  ASSERT_EQ(p.size(), 2u);
  EXPECT_NEAR(p[1].first, -0.5, 1e-9);
  EXPECT_EQ(E_FELD.typ(k), kdb::TYP_KANTE);
}

// Cancelling the first choice is 1; a later cancel is 0 and keeps what was
// made; a full element field stops with 1 and keeps the plan.
TEST_F(Flaechenbewehrung, CancelsAndAFullField) {
  EXPECT_EQ(lauf(11, ""), 1);
  EXPECT_EQ(E_FELD.anzahl, 0);
  EXPECT_EQ(lauf(11, "2 0.5 0.5 0.1 0.1 4 0 0 0 -3"), 0);
  EXPECT_EQ(marken().size(), 2u);
  EXPECT_EQ(zeilen(kdb::TYP_LINIE).size(), 0u);
  E_FELD.clear();
  P_FELD.clear();
  kdb::punktfeld_geaendert();
  // Before the laying area's circle: marks and lines stay, nothing else.
  EXPECT_EQ(lauf(11, "1 5 4 2 0 10 10"), 0);
  EXPECT_EQ(marken().size(), 4u);
  EXPECT_EQ(zeilen(kdb::TYP_LINIE).size(), 4u);
  EXPECT_EQ(zeilen(kdb::TYP_VERLEGEFLAECHE).size(), 0u);
  EXPECT_EQ(COBJECT.objekt, 0);
  for (const std::int64_t frei : {0, 5, 8}) {
    SCOPED_TRACE(frei);
    E_FELD.clear();
    P_FELD.clear();
    kdb::punktfeld_geaendert();
    const std::int64_t vorher = kante(-5, -5, -4, -5);
    const std::int64_t belegt = kdb::kElemRows - frei;
    for (std::int64_t r = vorher + 1; r <= belegt; ++r) E_FELD.I(r, 1) = 999;
    E_FELD.anzahl = belegt;
    EXPECT_EQ(lauf(11, "1 5 4 2 0 10 10 12 12 12 14"), 1);
    EXPECT_EQ(E_FELD.typ(vorher), kdb::TYP_KANTE);
    EXPECT_EQ(COBJECT.objekt, 0);
  }
  E_FELD.clear();
  P_FELD.clear();
  kdb::punktfeld_geaendert();
}

}  // namespace
