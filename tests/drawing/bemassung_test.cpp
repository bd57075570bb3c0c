// Dimensions: the values and texts of the kinds, the geometry of markers
// and extension lines, the add command's chains, marks and errors, the
// change and preset commands, deleting and old rows.
#include <cmath>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/pointfield.h"
#include "drawing/bemassung.h"
#include "drawing/linien.h"
#include "tests/drawing/zeichentest.h"

using kzeichnen::BEMASSUNGS_BILD;

namespace {

class Bemassung : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    BEMASSUNG_ZUSTAND = {};
  }
  void TearDown() override {
    BEMASSUNG_ZUSTAND = {};
    ZeichenTest::TearDown();
  }
  // A two-point line through (x1, y1), (x2, y2).
  static std::int64_t linie(double x1, double y1, double x2, double y2) {
    std::int64_t p[3]{}, row = 0;
    double x[8]{0, x1, x2, 0}, y[8]{0, y1, y2, 0};
    EXPECT_EQ(LIEIN(2, row, p, x, y), 0);
    return row;
  }
  // A circular line about (xm, ym) of radius r.
  static std::int64_t kreislinie(double xm, double ym, double r) {
    std::int64_t p[3]{}, row = 0;
    double x[8]{0, xm, 0, r}, y[8]{0, ym, 0, 0};
    EXPECT_EQ(LIEIN(3, row, p, x, y), 0);
    return row;
  }
  static std::int64_t mass(std::int64_t art, std::int64_t linie, double x1, double y1, double x2, double y2,
                           double x3 = 0, double y3 = 0, double schraeg = 0, std::int64_t richtung = 0) {
    std::int64_t p[2]{}, row = 0, a = art, l = linie, r = richtung;
    double x[3]{x1, x2, x3}, y[3]{y1, y2, y3}, s = schraeg;
    EXPECT_EQ(BMEIN(a, row, p, l, x, y, s, r), 0);
    return row;
  }
  // Reads the dimension and computes it with character height h.
  static void rechnen(std::int64_t row, double h = 0.25) {
    ASSERT_EQ(BMLES(row), 0);
    ASSERT_EQ(kzeichnen::bemassung_rechnen(h), 0);
  }
};

TEST_F(Bemassung, ValuesAndTextsOfTheKinds) {
  const std::int64_t l = linie(0, 1, 10, 1);
  rechnen(mass(1, l, 0, 0, 2.45, 0));
  EXPECT_EQ(BEMASSUNGS_BILD.zahl, "2.45");
  EXPECT_EQ(BEMASSUNGS_BILD.hoch, "");
  rechnen(mass(1, l, 0, 0, 2.455, 0));
  EXPECT_EQ(BEMASSUNGS_BILD.zahl, "2.45");
  EXPECT_EQ(BEMASSUNGS_BILD.hoch, "5");
  // The projected ends lie on the line.
  EXPECT_NEAR(BEMASSUNGS_BILD.ay, 1.0, 1e-12);
  EXPECT_NEAR(BEMASSUNGS_BILD.cx, 2.455, 1e-12);

  // Level marks: 1.5 above the reference point with value 10; at its height with 0.
  rechnen(mass(4, 0, 3, 1.5, 0, 0, 0.5, 10.0));
  EXPECT_NEAR(BEMASSUNGS_BILD.wert, 11.5, 1e-12);
  EXPECT_EQ(BEMASSUNGS_BILD.zahl, "11.50");
  const std::int64_t null = mass(4, 0, 3, 0, 0, 0, 0.5, 0.0);
  rechnen(null);
  EXPECT_EQ(BEMASSUNGS_BILD.zahl, "0.00");
  // Station mark: x1 - x2 + value.
  rechnen(mass(7, 0, 5, 2, 1, 0, 0.5, 100.0));
  EXPECT_NEAR(BEMASSUNGS_BILD.wert, 104.0, 1e-12);

  // A quarter circle.
  const std::int64_t k = kreislinie(20, 0, 2);
  rechnen(mass(8, k, 23, 0, 20, 5));
  EXPECT_EQ(BEMASSUNGS_BILD.zahl, "90.00\xB0");
  EXPECT_NEAR(BEMASSUNGS_BILD.ax, 22, 1e-12);
  EXPECT_NEAR(BEMASSUNGS_BILD.cy, 2, 1e-12);
  // Clockwise the other way: 270 degrees.
  rechnen(mass(8, k, 20, 5, 23, 0));
  EXPECT_EQ(BEMASSUNGS_BILD.zahl, "270.00\xB0");
}

TEST_F(Bemassung, MarkersAndExtensionLines) {
  const double h = 0.2;
  const std::int64_t l = linie(0, 1, 10, 1);
  struct Fall {
    std::int64_t typ;
    double x_anfang, x_ende;  // dimension line ends
  } faelle[] = {{1, -h, 4 + h}, {2, -h, 4 + h}, {3, 0.7 * h, 4 - 0.7 * h}};
  for (const auto& f : faelle) {
    BEMASSUNG_ZUSTAND.markertyp = f.typ;
    rechnen(mass(1, l, 0, 0, 4, 0.9), h);
    const auto& z = BEMASSUNGS_BILD.zuege;
    ASSERT_GE(z.size(), 5u);
    EXPECT_NEAR(z[0].x[0], f.x_anfang, 1e-12) << f.typ;
    EXPECT_NEAR(z[0].x[1], f.x_ende, 1e-12) << f.typ;
    // Point 1 lies 1 below the line (> 1.5 h): extension from f*h below A to 0.5 h above.
    EXPECT_NEAR(z[1].y[0], 1 - 0.5 * h, 1e-12);
    EXPECT_NEAR(z[1].y[1], 1 + 0.5 * h, 1e-12);
    // Point 2 lies 0.1 below (<= 1.5 h): a segment of length h centred on C.
    EXPECT_NEAR(std::hypot(z[3].x[1] - z[3].x[0], z[3].y[1] - z[3].y[0]), h, 1e-12);
    EXPECT_NEAR((z[3].y[0] + z[3].y[1]) / 2, 1, 1e-12);
    if (f.typ == 3) {
      EXPECT_EQ(z[2].x.size(), 4u);  // closed arrow triangle
      EXPECT_NEAR(z[2].x[1], 0.7 * h, 1e-12);
    }
    if (f.typ == 2) {
      EXPECT_EQ(z[2].art, 2);
    }
  }
  // Kind 2 runs the extension line from h off point 1; oblique 0.5 of 2 m shifts by 1 m.
  BEMASSUNG_ZUSTAND.markertyp = 1;
  rechnen(mass(2, l, 0, 0, 4, 0), h);
  EXPECT_NEAR(BEMASSUNGS_BILD.zuege[1].y[0], h, 1e-12);
  rechnen(mass(3, l, 0, 0, 2, 0, 0, 0, 0.5), h);
  EXPECT_NEAR(BEMASSUNGS_BILD.ax, 1.0, 1e-12);
  EXPECT_NEAR(BEMASSUNGS_BILD.cx, 3.0, 1e-12);
  EXPECT_NEAR(BEMASSUNGS_BILD.wert, 2.0, 1e-12);
  // A marker type outside 1..3 cannot be drawn.
  const std::int64_t r = mass(1, l, 0, 0, 4, 0);
  E_FELD.I(E_FELD.I(r, 4), 9) = 4;
  ASSERT_EQ(BMLES(r), 0);
  EXPECT_EQ(kzeichnen::bemassung_rechnen(h), 1);
  EXPECT_EQ(BMAUS(r), 1);
}

TEST_F(Bemassung, LevelMarkTriangleUnderlineAndFill) {
  const double h = 0.2;
  BEMASSUNG_ZUSTAND.unterstrich = 3;
  BEMASSUNG_ZUSTAND.fuellung = 1;
  rechnen(mass(4, 0, 3, 2, 0, 0, 1.0, 0.0, 0, 1), h);
  const auto& b = BEMASSUNGS_BILD;
  const double m = 0.5 * h;
  ASSERT_EQ(b.zuege.size(), 3u);
  // Tip at (4, 2), pointing up: base below.
  EXPECT_EQ(b.zuege[0].x, (std::vector<double>{4, 4 + m, 4 - m, 4}));
  EXPECT_NEAR(b.zuege[0].y[1], 2 - 2 * m, 1e-12);
  // Underline from the corner farther from x1 = 3 to x1 + m.
  EXPECT_NEAR(b.zuege[1].x[0], 4 + m, 1e-12);
  EXPECT_NEAR(b.zuege[1].x[1], 3 + m, 1e-12);
  EXPECT_EQ(b.zuege[2].art, 3);
  EXPECT_NEAR(b.ty, 2 - 2 * m, 1e-12);
}

TEST_F(Bemassung, DeletingLowersTheLineCounterAndKeepsSharedPoints) {
  const std::int64_t l = linie(0, 1, 10, 1);
  const std::int64_t a = mass(1, l, 0, 0, 2, 0), b = mass(1, l, 2, 0, 4, 0);
  EXPECT_EQ(E_FELD.I(l, 5), 2);
  EXPECT_EQ(E_FELD.I(a, 8), E_FELD.I(b, 7));  // shared point
  const std::int64_t p = E_FELD.I(a, 8);
  std::int64_t r = a;
  ASSERT_EQ(kdb::KLASSEN[4].loe(r), 0);
  EXPECT_EQ(E_FELD.I(l, 5), 1);
  EXPECT_EQ(P_FELD.typ(p), kdb::PT_PUNKT);
  EXPECT_EQ(E_FELD.typ(a), 0);
  E_FELD.I(l, 5) = 0;  // a counter already at 0 stays there
  r = b;
  ASSERT_EQ(BMLOE(r), 0);
  EXPECT_EQ(E_FELD.I(l, 5), 0);
}

TEST_F(Bemassung, OldRowGetsItsContinuationRowOnFirstReading) {
  const std::int64_t l = linie(0, 1, 10, 1);
  const std::int64_t r = mass(1, l, 0, 0, 3, 0);
  const std::int64_t f = E_FELD.I(r, 4);
  ELEMFREI(f);
  E_FELD.I(r, 1) = kdb::TYP_BEMASSUNG;
  E_FELD.I(r, 4) = 0;
  E_FELD.I(r, 10) = 331;  // decimals 1, kind 3, arrows 3
  rechnen(r);
  const std::int64_t neu = E_FELD.I(r, 4);
  ASSERT_GT(neu, 0);
  EXPECT_EQ(E_FELD.I(neu, 1), -kdb::TYP_BEMASSUNG);
  EXPECT_EQ(E_FELD.I(neu, 7), 1);
  EXPECT_EQ(E_FELD.I(neu, 8), 3);
  EXPECT_EQ(E_FELD.I(neu, 9), 3);
  EXPECT_EQ(E_FELD.I(neu, 5), 1);
  EXPECT_EQ(E_FELD.I(neu, 10), 1);
  EXPECT_EQ(E_FELD.R(neu, 1), 0.5);
  EXPECT_EQ(BEMASSUNG_ZUSTAND.marker, 3);
}

TEST_F(Bemassung, GeneratedChainRunsAgainstTheLineAndSecondMeasure) {
  const std::int64_t l = linie(0, 1, 10, 1);
  // Points in the field order B, C, A; A < B < C along the line.
  std::int64_t pb = 0, pc = 0, pa = 0;
  double x = 2, y = 0;
  PKTEIN(pb, x, y);
  x = 5;
  PKTEIN(pc, x, y);
  x = 0.5;
  PKTEIN(pa, x, y);
  for (auto p : {pa, pb, pc}) P_FELD.I(p, 3) = kdb::bit_gesetzt(P_FELD.I(p, 3), CBIT.selektiert);
  ASSERT_EQ(befehl(14, 1, "2 1 " + std::to_string(l) + " 0 1 1"), 0);
  const auto z = zeilen(40);
  ASSERT_EQ(z.size(), 2u);
  EXPECT_EQ(E_FELD.I(z[0], 7), pc);
  EXPECT_EQ(E_FELD.I(z[0], 8), pb);
  EXPECT_EQ(E_FELD.I(z[1], 7), pb);
  EXPECT_EQ(E_FELD.I(z[1], 8), pa);
  EXPECT_EQ(E_FELD.I(l, 5), 2);
  // A second measure on the first, then removed again with 0.
  ASSERT_EQ(befehl(14, 1, "1 5 " + std::to_string(z[0]) + " 0 3 1 2.455 ]"), 0);
  rechnen(z[0]);
  EXPECT_EQ(BEMASSUNG_ZUSTAND.zweit_an, 1);
  EXPECT_EQ(BEMASSUNGS_BILD.zahl2, "2.45");
  EXPECT_EQ(BEMASSUNGS_BILD.hoch2, "5");
  ASSERT_EQ(befehl(14, 1, "1 5 " + std::to_string(z[0]) + " 0 3 1 0 ]"), 0);
  rechnen(z[0]);
  EXPECT_EQ(BEMASSUNG_ZUSTAND.zweit_an, 0);
}

// The second measure stands at the midpoint plus the text shift; with a
// raised digit it moves (0.75 + distance factor) character heights against
// the up-vector, for lengths and angles alike.
TEST_F(Bemassung, SecondMeasurePlaceAgainstTheUpVector) {
  const std::int64_t l = linie(0, 1, 10, 1);
  const std::int64_t k = kreislinie(20, 0, 2);
  struct Fall {
    std::int64_t linie;
    double x1, y1, x2, y2;
    double zweit, abstand, h;
    double mx, my;  // the midpoint of the dimension
    bool hoch;
  } faelle[] = {
      {l, 0, 0, 2, 0, 2.455, 0.0, 0.25, 1, 1, true},
      {l, 0, 0, 2, 0, 2.455, 0.5, 0.25, 1, 1, true},
      {l, 0, 0, 2, 0, 2.455, 0.0, 0.5, 1, 1, true},
      {l, 0, 0, 2, 0, 2.45, 0.5, 0.25, 1, 1, false},
      // A quarter circle: the place is the arc's midpoint, the up-vector the chord's normal.
      {k, 23, 0, 20, 5, 2.455, 0.0, 0.25, 20 + std::sqrt(2.0), std::sqrt(2.0), true},
  };
  // Adds the second measure w to the dimension (operation 5).
  const auto zweitmass = [](std::int64_t row, double w) {
    BEMASSUNG_ZUSTAND.zweitmass = w;
    BEMASSUNG_ZUSTAND.zweitmass_an = 1;
    std::int64_t p[2]{}, op = 5, linie = 0, r = 0;
    double x[3]{}, y[3]{}, s = 0;
    EXPECT_EQ(BMEIN(op, row, p, linie, x, y, s, r), 0);
  };
  for (const auto& f : faelle) {
    const std::int64_t row = mass(f.linie == l ? 1 : 8, f.linie, f.x1, f.y1, f.x2, f.y2);
    zweitmass(row, f.zweit);
    BEMASSUNG_ZUSTAND.textabstand = f.abstand;
    rechnen(row, f.h);
    const auto& b = BEMASSUNGS_BILD;
    EXPECT_EQ(b.hoch2.empty(), !f.hoch) << f.zweit;
    const double d = f.hoch ? (0.75 + f.abstand) * f.h : 0.0;
    EXPECT_NEAR(std::hypot(b.upx, b.upy), 1.0, 1e-12);
    EXPECT_NEAR(b.t2x, f.mx - d * b.upx, 1e-12) << f.abstand << " " << f.h;
    EXPECT_NEAR(b.t2y, f.my - d * b.upy, 1e-12) << f.abstand << " " << f.h;
  }
  // The horizontal line at y = 1 with h = 0.25, in figures: 1 - 0.75 * 0.25.
  BEMASSUNG_ZUSTAND.textabstand = 0;
  const std::int64_t row = mass(1, l, 0, 0, 2, 0);
  zweitmass(row, 2.455);
  rechnen(row, 0.25);
  EXPECT_NEAR(BEMASSUNGS_BILD.t2x, 1.0, 1e-12);
  EXPECT_NEAR(BEMASSUNGS_BILD.t2y, 0.8125, 1e-12);
  EXPECT_NEAR(BEMASSUNGS_BILD.upy, 1.0, 1e-12);
}

TEST_F(Bemassung, AddCommandErrorsAndSingleDimensions) {
  // Level marks need the reference point.
  EXPECT_EQ(befehl(14, 1, "1 4"), 1);
  EXPECT_TRUE(gezeigt("Referenzpunkt fehlt"));
  // One selected point makes no chain and no message.
  const std::int64_t l = linie(0, 1, 10, 1);
  std::int64_t p = 0;
  double x = 2, y = 0;
  PKTEIN(p, x, y);
  EXPECT_EQ(befehl(14, 1, "2 1 " + std::to_string(l) + " 0 1 1"), 1);
  EXPECT_TRUE(gezeigt("keine Punkte selektiert"));
  P_FELD.I(p, 3) = kdb::bit_gesetzt(P_FELD.I(p, 3), CBIT.selektiert);
  EXPECT_EQ(befehl(14, 1, "2 1 " + std::to_string(l) + " 0 1 1"), 0);
  EXPECT_TRUE(zeilen(40).empty());
  // Single dimensions; the same point twice is refused; cancel keeps what was made.
  const std::int64_t k = kreislinie(20, 0, 2);
  for (double mx : {0.0, 3.0, 6.0}) {
    std::int64_t m = 0, q = 0;
    double my = 0;
    ASSERT_EQ(MARKE(m, q, mx, my), 0);
  }
  ASSERT_EQ(befehl(14, 1, "1 1 " + std::to_string(k) + " 0 21 0 " + std::to_string(l) +
                              " 0 1 1 0 0 0 0 3 0 3 0 6 0 ]"),
            0);
  EXPECT_TRUE(gezeigt("Punkte identisch"));
  EXPECT_TRUE(gezeigt("falsche Linienart"));
  EXPECT_EQ(zeilen(40).size(), 2u);
  EXPECT_EQ(E_FELD.I(l, 5), 2);
}

TEST_F(Bemassung, ChangeAndPresetCommands) {
  const std::int64_t l = linie(0, 1, 10, 1);
  std::int64_t rp = 0;
  double x = 0, y = 0;
  PKTEIN(rp, x, y);
  const std::int64_t kote = mass(4, 0, 3, 2, 0, 0, 0.5, 0.0);
  const std::int64_t lin = mass(1, l, 0, 0, 4, 0);
  const auto pick = [](std::int64_t r) { return std::to_string(r) + " 0 0 0 "; };
  // "Art" on a level mark keeps it a level mark.
  ASSERT_EQ(befehl(14, 2, "1 " + pick(kote) + "3 1"), 0);
  EXPECT_EQ(E_FELD.I(E_FELD.I(kote, 4), 8), 4);
  // "Textort" adds up on a linear dimension; on a station mark only y counts.
  ASSERT_EQ(befehl(14, 2, "1 " + pick(lin) + "5 0 0 1 2"), 0);
  ASSERT_EQ(befehl(14, 2, "1 " + pick(lin) + "5 0 0 1 2"), 0);
  EXPECT_EQ(E_FELD.R(lin, 1), 2.0);
  EXPECT_EQ(E_FELD.R(lin, 2), 4.0);
  // Replacement text, then blank again: the line is freed.
  ASSERT_EQ(befehl(14, 2, "1 " + pick(lin) + "9 \"ca. 4 m\""), 0);
  const std::int64_t t = E_FELD.I(lin, 11);
  ASSERT_GT(t, 0);
  ASSERT_EQ(BMLES(lin), 0);
  EXPECT_EQ(std::string(kbase::trim_right(BEMASSUNG_ZUSTAND.text)), "ca. 4 m");
  ASSERT_EQ(befehl(14, 2, "1 " + pick(lin) + "9 \" \""), 0);
  EXPECT_EQ(E_FELD.I(lin, 11), 0);
  EXPECT_TRUE(T_FELD.blank(t));
  // Selected dimensions get the decimals.
  kdb::selektieren(lin);
  kdb::selektieren(kote);
  ASSERT_EQ(befehl(14, 2, "2 2 4"), 0);
  EXPECT_EQ(E_FELD.I(E_FELD.I(lin, 4), 7), 3);
  EXPECT_EQ(E_FELD.I(E_FELD.I(kote, 4), 7), 3);
  EXPECT_FALSE(kdb::markiert(lin));
  // Presets: decimals, reference point and value.
  ASSERT_EQ(befehl(14, 3, "2 1"), 0);
  EXPECT_EQ(BEMASSUNG_ZUSTAND.dezimalen, 0);
  ASSERT_EQ(befehl(14, 3, "6 10 0 0"), 0);
  EXPECT_EQ(BEMASSUNG_ZUSTAND.referenzwert, 10.0);
  EXPECT_EQ(BEMASSUNG_ZUSTAND.referenzpunkt, rp);
}

}  // namespace

namespace {

// The entities a dimension writes while the DXF output runs, by kind.
TEST_F(Bemassung, DxfEntitiesOfTheKinds) {
  using ztest::dxf;
  auto zeichnen = [](std::int64_t row) {
    dxf.clear();
    EXPECT_EQ(BMLES(row), 0);
    EXPECT_EQ(BMAUS(row), 0);
    std::string arten;
    for (const auto& e : dxf) arten += e.art + " ";
    return arten;
  };
  const std::int64_t l = linie(0, 1, 10, 1);
  // Strokes: every line a LINE, the strokes polylines, the number a TEXT at 0 degrees.
  const std::int64_t a = mass(1, l, 0, 0, 4, 0.9);
  EXPECT_EQ(zeichnen(a), "LINE LINE POLYLINE LINE POLYLINE TEXT ");
  const auto& b = BEMASSUNGS_BILD;
  EXPECT_EQ(dxf[0].werte, (std::vector<double>{b.zuege[0].x[0], 1, b.zuege[0].x[1], 1}));
  EXPECT_EQ(dxf[2].werte.size(), 4u);
  EXPECT_EQ(dxf[5].text, b.zahl);
  EXPECT_NEAR(dxf[5].werte[0], b.tx, 1e-12);
  EXPECT_NEAR(dxf[5].werte[2], 0.0, 1e-9);
  EXPECT_EQ(dxf[5].folie, E_FELD.I(a, 6));
  // Circles and arrows.
  E_FELD.I(E_FELD.I(a, 4), 9) = 2;
  EXPECT_EQ(zeichnen(a), "LINE LINE CIRCLE LINE CIRCLE TEXT ");
  E_FELD.I(E_FELD.I(a, 4), 9) = 3;
  EXPECT_EQ(zeichnen(a), "LINE LINE POLYLINE LINE POLYLINE TEXT ");
  EXPECT_EQ(dxf[2].werte.size(), 8u);
  // A dimension on a vertical line: its text turned by 90 degrees.
  const std::int64_t v = mass(1, linie(1, 0, 1, 10), 0, 0, 0, 4);
  zeichnen(v);
  ASSERT_EQ(dxf.back().art, "TEXT");
  EXPECT_NEAR(std::fabs(dxf.back().werte[2]), 90.0, 1e-9);
  // The angle on a quarter circle: its arc as an ARC about the centre,
  // counter-clockwise from before A to beyond B, the extension lines as LINE.
  const std::int64_t w = mass(8, kreislinie(20, 0, 2), 22, 0, 20, 5);
  EXPECT_EQ(zeichnen(w), "ARC LINE POLYLINE LINE POLYLINE TEXT ");
  ASSERT_EQ(dxf[0].werte.size(), 6u);
  EXPECT_EQ(dxf[0].werte[0], 20);
  EXPECT_EQ(dxf[0].werte[1], 0);
  EXPECT_NEAR(std::hypot(dxf[0].werte[2] - 20, dxf[0].werte[3]), 2, 1e-12);
  EXPECT_NEAR(std::hypot(dxf[0].werte[4] - 20, dxf[0].werte[5]), 2, 1e-12);
  EXPECT_LT(dxf[0].werte[3], 0.0);   // starts before A = (22, 0)
  EXPECT_LT(dxf[0].werte[4], 20.0);  // ends beyond B = (20, 2)
  // The radial extension line through A.
  EXPECT_EQ(dxf[1].werte[1], 0);
  EXPECT_EQ(dxf[1].werte[3], 0);
  EXPECT_LT(dxf[1].werte[0], 22);
  EXPECT_GT(dxf[1].werte[2], 22);
  EXPECT_EQ(dxf[5].text, "90.00\xB0");
  // A filled level mark with the long underline: triangle, LINE, solid HATCH of three corners.
  BEMASSUNG_ZUSTAND.unterstrich = 3;
  BEMASSUNG_ZUSTAND.fuellung = 1;
  BEMASSUNG_ZUSTAND.referenzwert = 10.0;
  const std::int64_t k = mass(4, 0, 3, 2, 0, 0.5, 1.0, 10.0, 0, 0);
  EXPECT_EQ(zeichnen(k), "POLYLINE LINE HATCH TEXT ");
  EXPECT_EQ(dxf[0].werte.size(), 8u);
  ASSERT_EQ(dxf[2].werte.size(), 9u);
  EXPECT_EQ(dxf[2].werte[0], 1.0);  // solid
  EXPECT_EQ(std::vector<double>(dxf[2].werte.begin() + 3, dxf[2].werte.end()),
            (std::vector<double>{4, 2, b.zuege[0].x[1], b.zuege[0].y[1], b.zuege[0].x[2], b.zuege[0].y[2]}));
  EXPECT_EQ(dxf[3].text, "+11.50");
  // Symbolic display: the text's outline as a polyline of seven points, no TEXT.
  BEMASSUNG_ZUSTAND.darstellung = 2;
  EXPECT_EQ(zeichnen(a), "LINE LINE POLYLINE LINE POLYLINE POLYLINE ");
  EXPECT_EQ(dxf.back().werte.size(), 14u);
  // Not while the DXF output is off.
  DXF_AUSGABE_AKTIV = 0;
  EXPECT_EQ(zeichnen(a), "");
}

}  // namespace
