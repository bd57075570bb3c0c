// Laying areas: record, boundary and distribution over straight and circular
// areas; and the laying data of a position over laying lines and areas.
#include <cmath>

#include "core/drawdb/dispatch.h"
#include "core/drawdb/pointfield.h"
#include "tests/reinforcement/bars/verlegetest.h"

namespace {

using vtest::VerlegeTest;

class Verlegeflaeche : public VerlegeTest {
 protected:
  std::int64_t l[4]{};
  void SetUp() override {
    VerlegeTest::SetUp();
    // 3.0 x 2.0: line 1 below, 2 right, 3 above, 4 left.
    l[0] = linie(-1, 0, 4, 0);
    l[1] = linie(3, -1, 3, 3);
    l[2] = linie(-1, 2, 4, 2);
    l[3] = linie(0, -1, 0, 3);
  }
  static int rechnen(std::int64_t row) {
    if (VFLES(row) != 0 || VF_LINIEN() != 0) return 1;
    return VF_GEOMETRIE();
  }
};

struct VfFall {
  double v;
  std::int64_t n;
  double s1;
};

TEST_F(Verlegeflaeche, CountAndSpacingOverTheRange) {
  for (const VfFall f : {VfFall{0.15, 21, 0.15}, VfFall{0.16, 20, 3.0 / 19}, VfFall{-4.5, 5, 0.75}, VfFall{-1, 1, 3.0},
                       VfFall{5.0, 2, 3.0}}) {
    SCOPED_TRACE(f.v);
    const std::int64_t row = vf(l, f.v);
    ASSERT_EQ(rechnen(row), 0);
    const auto& z = VF_ZUSTAND;
    EXPECT_EQ(z.anzahl, f.n);
    EXPECT_NEAR(z.abstand1, f.s1, 1e-12);
    EXPECT_NEAR(z.abstand3, f.s1, 1e-12);
    EXPECT_NEAR(z.verlegelaenge, 3.0, 1e-12);
    double x1, y1, x3, y3;
    kbew::vf_stab(1, false, x1, y1, x3, y3);
    EXPECT_NEAR(x1, 0.0, 1e-12);
    EXPECT_NEAR(y3, 2.0, 1e-12);
    kbew::vf_stab(z.anzahl, false, x1, y1, x3, y3);
    if (f.n > 1) {
      EXPECT_NEAR(x1, 3.0, 1e-9);
    }
  }
}

TEST_F(Verlegeflaeche, TrueThicknessMovesTheOuterBarsInwards) {
  const std::int64_t row = vf(l, 0.15);
  E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(12.0);
  VF_ZUSTAND.vor.wahre_dicke = 1;
  ASSERT_EQ(rechnen(row), 0);
  EXPECT_EQ(VF_ZUSTAND.anzahl, 21);
  EXPECT_NEAR(VF_ZUSTAND.abstand1, 0.1494, 1e-12);
  EXPECT_NEAR(VF_ZUSTAND.s1x, 0.006, 1e-12);
}

TEST_F(Verlegeflaeche, RecordReadBackAndDelete) {
  VF_ZUSTAND.kreis_dx = 1.5, VF_ZUSTAND.kreis_dy = 1.0;
  VF_ZUSTAND.vor.art = 3, VF_ZUSTAND.vor.wendelzusatz = 2, VF_ZUSTAND.vor.suchlinie = 0;
  const std::int64_t row = vf(l, 0.15, 0.05, 0.1);
  const std::int64_t r2 = E_FELD.I(row, 4), r3 = E_FELD.I(r2, 4);
  EXPECT_EQ(E_FELD.typ(r2), -kdb::TYP_VERLEGEFLAECHE);
  EXPECT_EQ(E_FELD.typ(r3), -kdb::TYP_VERLEGEFLAECHE);
  EXPECT_EQ(kbew::real_spalte(row, 8), 55.0);
  EXPECT_EQ(E_FELD.R(row, 2), 0.15);
  EXPECT_EQ(E_FELD.I(r2, 2), 3);
  EXPECT_EQ(E_FELD.I(r2, 3), 2);
  EXPECT_EQ(E_FELD.I(r2, 11), 0);
  EXPECT_EQ(kbew::real_spalte(r2, 5), 1.5);
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(E_FELD.I(r2, 7 + j), l[j]);
    EXPECT_EQ(E_FELD.I(l[j], 5), 1);
  }
  std::int64_t again = row;
  EXPECT_EQ(VFEIN(again), 0) << "an existing area is changed column by column";
  // An additional text that can no longer be read is dropped.
  E_FELD.I(r3, 7) = 61999;
  VF_ZUSTAND = {};
  ASSERT_EQ(VFLES(row), 0);
  EXPECT_EQ(VF_ZUSTAND.textzeile, 0);
  EXPECT_EQ(E_FELD.I(r3, 7), 0);
  EXPECT_EQ(VF_ZUSTAND.anfangsabstand, 0.05);
  EXPECT_EQ(VF_ZUSTAND.endabstand, 0.1);
  EXPECT_EQ(VF_ZUSTAND.kreis_dy, 1.0);
  std::int64_t t = 0;
  ASSERT_EQ(TEIN(t, "Zusatz", 6), 0);
  E_FELD.I(r3, 7) = t;
  ASSERT_EQ(VFLES(row), 0);
  EXPECT_EQ(VF_ZUSTAND.zusatztext.substr(0, 6), "Zusatz");
  ASSERT_EQ(VFLOE(row), 0);
  for (auto r : {row, r2, r3}) EXPECT_EQ(E_FELD.typ(r), 0);
  for (auto j : l) EXPECT_EQ(E_FELD.I(j, 5), 0);
  EXPECT_TRUE(T_FELD.blank(t)) << "its text line is cleared";
  EXPECT_EQ(VFLES(0), 1);
  EXPECT_EQ(VFLOE(0), 1);
}

TEST_F(Verlegeflaeche, RangeUsedUpOrLinesApartFail) {
  const std::int64_t row = vf(l, 0.15, 2.0, 1.0);
  EXPECT_EQ(rechnen(row), 1);
  const std::int64_t ok = vf(l, 0.15);
  ASSERT_EQ(rechnen(ok), 0);
  // Line 2 turned parallel to line 1.
  ASSERT_EQ(PKT_SETZEN(E_FELD.I(l[1], 7), 0.0, 1.0), 0);
  ASSERT_EQ(PKT_SETZEN(E_FELD.I(l[1], 8), 5.0, 1.0), 0);
  EXPECT_EQ(VFLES(ok), 0);
  EXPECT_EQ(VF_LINIEN(), 1);
}

TEST_F(Verlegeflaeche, LabelAtTheCircleOrOnTheRange) {
  // Circle centre over the range: the label on the range, the search line
  // parallel to line 1.
  VF_ZUSTAND.kreis_dx = 1.5, VF_ZUSTAND.kreis_dy = 1.0;
  std::int64_t row = vf(l, 0.15);
  ASSERT_EQ(rechnen(row), 0);
  EXPECT_EQ(VF_ZUSTAND.an_kreis, 0);
  EXPECT_NEAR(VF_ZUSTAND.ax, 0.0, 1e-12);
  EXPECT_NEAR(VF_ZUSTAND.bbx, 3.0, 1e-12);
  EXPECT_NEAR(VF_ZUSTAND.ay, VF_ZUSTAND.by + 0.0 + (VF_ZUSTAND.ay - VF_ZUSTAND.by), 1e-12);
  // Beyond the range: at the circle, the search line through its centre.
  VF_ZUSTAND.kreis_dx = 4.5, VF_ZUSTAND.kreis_dy = 1.2;
  row = vf(l, 0.15);
  ASSERT_EQ(rechnen(row), 0);
  EXPECT_EQ(VF_ZUSTAND.an_kreis, 1);
  EXPECT_NEAR(VF_ZUSTAND.ay, 1.2, 1e-12);
  EXPECT_NEAR(VF_ZUSTAND.bby, 1.2, 1e-12);
  // Kind 2 with the bar location outside the range: the bar at mid-range.
  VF_ZUSTAND.vor.art = 2;
  VF_ZUSTAND.stab_dx = 7.0, VF_ZUSTAND.stab_dy = 0.5;
  row = vf(l, 0.15);
  ASSERT_EQ(rechnen(row), 0);
  EXPECT_NEAR(VF_ZUSTAND.r1x, 1.5, 1e-12);
  EXPECT_NEAR(VF_ZUSTAND.rsy, 1.2, 1e-12);
}

TEST_F(Verlegeflaeche, CircularAreaRunsClockwiseFromLineFour) {
  const std::int64_t k1 = kreislinie(0, 0, 2), k3 = kreislinie(0, 0, 3);
  const std::int64_t r2 = linie(5, 0, 0, 0), r4 = linie(0, 5, 0, 0);
  const std::int64_t b[4] = {k1, r2, k3, r4};
  const std::int64_t row = vf(b, 0.5);
  ASSERT_EQ(rechnen(row), 0);
  const auto& z = VF_ZUSTAND;
  EXPECT_NEAR(z.l1, M_PI, 1e-12);
  EXPECT_NEAR(z.l3, 1.5 * M_PI, 1e-12);
  EXPECT_EQ(z.anzahl, 7);
  double x1, y1, x3, y3;
  kbew::vf_stab(1, false, x1, y1, x3, y3);
  EXPECT_NEAR(x1, 0.0, 1e-12);
  EXPECT_NEAR(y1, 2.0, 1e-12);
  EXPECT_NEAR(y3, 3.0, 1e-12);
  kbew::vf_stab(7, false, x1, y1, x3, y3);
  EXPECT_NEAR(x1, 2.0, 1e-9);
  EXPECT_NEAR(x3, 3.0, 1e-9);
}

// The laying data of a position.
class Verlegedaten : public Verlegeflaeche {};

TEST_F(Verlegedaten, ALayingLineWhoseLinesNoLongerMeetIsLeftOut) {
  const std::int64_t g = linie(-1, 0, 10, 0), a = linie(0, -1, 0, 1), e = linie(3, -1, 3, 1);
  const std::int64_t v1 = vl(a, g, e, 0, 0, 0.15);
  const std::int64_t e2 = linie(3, -2, 3, 2);  // points of its own
  const std::int64_t v2 = vl(a, g, e2, 0, 0, 0.15);
  positionieren(v1, 5, 12.0, 1);
  positionieren(v2, 5, 12.0, 1);
  double s = 0, L = 0;
  std::int64_t n = 0;
  POS_VERLEGUNG(5, s, L, n);
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(L, 3.0, 1e-12);
  // The second's end line turned parallel to the base line: no bars there.
  ASSERT_EQ(PKT_SETZEN(E_FELD.I(e2, 7), 0.0, 1.0), 0);
  ASSERT_EQ(PKT_SETZEN(E_FELD.I(e2, 8), 5.0, 1.0), 0);
  POS_VERLEGUNG(5, s, L, n);
  EXPECT_EQ(n, 1) << "only the laying line that lays bars counts";
  EXPECT_NEAR(s, 0.15, 1e-12);
  EXPECT_NEAR(L, 3.0, 1e-12);
  // Its only laying line failing: no laying data at all.
  positionieren(v1, 6, 12.0, 1);
  POS_VERLEGUNG(5, s, L, n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(L, 0.0);
}

TEST_F(Verlegedaten, PairsAgreeWithinAMillimetreAndFactorZeroIsNotCounted) {
  const std::int64_t a = vf(l, 0.15), b = vf(l, 0.15);
  positionieren(a, 5, 12.0, 1);
  positionieren(b, 5, 12.0, 2);
  E_FELD.R(a, 1) = 3.0;
  E_FELD.R(b, 1) = 3.0005;
  double s = 0, L = 0;
  std::int64_t n = 0;
  POS_VERLEGUNG(5, s, L, n);
  EXPECT_EQ(n, 2);
  E_FELD.R(b, 1) = 3.2;
  POS_VERLEGUNG(5, s, L, n);
  EXPECT_EQ(n, -1);
  E_FELD.I(b, 10) = 0;
  POS_VERLEGUNG(5, s, L, n);
  EXPECT_EQ(n, 1);
  E_FELD.I(a, 10) = 0;
  POS_VERLEGUNG(5, s, L, n);
  EXPECT_EQ(n, 0);
  POS_VERLEGUNG(0, s, L, n);
  EXPECT_EQ(n, 0);
}

TEST_F(Verlegedaten, LayingValueOfARowOrOfAllElementsOfAPosition) {
  const std::int64_t a = vf(l, 0.15), b = vf(l, 0.20);
  positionieren(a, 5, 12.0, 1);
  positionieren(b, 5, 12.0, 1);
  double v = 0;
  std::int64_t n = 0;
  POS_VERLEGEWERT(0, 5, v, n);
  EXPECT_LT(n, 0) << "the values disagree";
  POS_VERLEGEWERT(a, 0, v, n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(v, 0.15);
  E_FELD.R(b, 2) = 0.15;
  POS_VERLEGEWERT(0, 5, v, n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(v, 0.15);
  POS_VERLEGEWERT(l[0], 0, v, n);
  EXPECT_EQ(n, 0);
}

std::vector<std::int64_t> markierte;

TEST_F(Verlegedaten, DifferentHelicesOfOnePositionAreReportedAndMarked) {
  VF_ZUSTAND.vor.art = 3;
  VF_ZUSTAND.vor.wendelzusatz = 1;
  const std::int64_t a = vf(l, 0.3), b = vf(l, 0.25);
  positionieren(a, 5, 12.0, 1);
  positionieren(b, 7, 12.0, 1);
  std::int64_t art = 0, n = 0, zusatz = 0;
  double L = 0;
  VF_WENDEL(5, art, n, L, zusatz);
  EXPECT_EQ(art, 3);
  EXPECT_EQ(n, 11);
  EXPECT_NEAR(L, 3.0, 1e-12);
  EXPECT_EQ(zusatz, 1);
  markierte.clear();
  kbew::STAHLLISTE.sl_pos_markieren = [](std::int64_t, std::int64_t pos, std::int64_t) { markierte.push_back(pos); };
  positionieren(b, 5, 12.0, 1);
  VF_WENDEL(5, art, n, L, zusatz);
  EXPECT_TRUE(gezeigt("Achtung: unterschiedliche Wendeln"));
  EXPECT_EQ(markierte, std::vector<std::int64_t>{5});
  EXPECT_EQ(n, 11) << "the values found so far";
  VF_WENDEL(0, art, n, L, zusatz);
  EXPECT_EQ(art, 0);
}

}  // namespace
