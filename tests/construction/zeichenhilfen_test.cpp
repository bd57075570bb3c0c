// The drawing aids of the construction group by typed answers: section
// marks, free arrows, parallel edges, arc chains, position marks and axis
// grids against hand values, and their ways out (cancels, wrong picks,
// repeated points, a full element field).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "construction/zeichenhilfen.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/setters.h"
#include "drawing/kreise.h"
#include "tests/construction/stahltest.h"

namespace {

using stahltest::StahlTest;
using ztest::Entitaet;

class Zeichenhilfen : public StahlTest {
 protected:
  void SetUp() override {
    StahlTest::SetUp();
    ZEICHENHILFEN_ZUSTAND = {};
  }
  void TearDown() override {
    ZEICHENHILFEN_ZUSTAND = {};
    StahlTest::TearDown();
  }
  // A command of the group by the typed line; the prompt after the line
  // is cancelled.
  static int lauf(int nr, const std::string& zeile) {
    dtest::antworten = {dtest::abbruch()};
    return befehl(28, nr, zeile);
  }
  // The plan height of text height number 3.
  static double H() {
    SAVE_ATTRIBUTES();
    SV_TXTATT(3, 0.0, 3, 1, 3, -1, 0, 0.8, 0.0, 3, 0, 0);
    double h = 0;
    Q_TXHGT(h);
    RESTORE_ATTRIBUTES();
    return h;
  }
  static std::vector<Entitaet> von(const std::string& art) {
    std::vector<Entitaet> r;
    for (const auto& e : ztest::dxf)
      if (e.art == art) r.push_back(e);
    return r;
  }
  static bool linie(double x1, double y1, double x2, double y2, double tol = 1e-9) {
    return std::any_of(ztest::dxf.begin(), ztest::dxf.end(), [&](const Entitaet& e) {
      if (e.art != "LINE") return false;
      const auto& w = e.werte;
      auto nah = [&](double a, double b, double c, double d) {
        return std::abs(w[0] - a) < tol && std::abs(w[1] - b) < tol && std::abs(w[2] - c) < tol &&
               std::abs(w[3] - d) < tol;
      };
      return nah(x1, y1, x2, y2) || nah(x2, y2, x1, y1);
    });
  }
  static const Entitaet* text(const std::string& t) {
    for (const auto& e : ztest::dxf)
      if (e.art == "TEXT" && e.text == t) return &e;
    return nullptr;
  }
};

TEST(Pfeilgeometrie, ShaftHeadAndShortOrMissingTail) {
  struct Fall {
    double bx, by, e, theta;
    double p2x, p2y, p4x, p4y, p5x, p5y;
  };
  const double w = 0.5 * std::tan(0.5 * 20 * 0.01745329251994);
  const Fall faelle[] = {
      // Tail far to the right: the head opens towards it.
      {3, 0, 0.5, 20, 3, 0, 0.5, -w, 0.5, w},
      // Tail closer than 1.1 head lengths: the shaft goes on to 1.1 e.
      {0.2, 0, 0.5, 20, 0.55, 0, 0.5, -w, 0.5, w},
      // Tail on the tip: the arrow points in +x.
      {0, 0, 0.5, 20, 0.55, 0, 0.5, -w, 0.5, w},
      // Tail straight above: turned by 90 degrees.
      {0, 2, 0.5, 20, 0, 2, w, 0.5, -w, 0.5},
  };
  for (const auto& f : faelle) {
    double x[6], y[6];
    PFEIL_GEOMETRIE(0, 0, f.bx, f.by, f.e, f.theta * 0.01745329251994, x, y);
    SCOPED_TRACE(f.bx);
    EXPECT_NEAR(x[1], f.p2x, 1e-9);
    EXPECT_NEAR(y[1], f.p2y, 1e-9);
    EXPECT_NEAR(x[3], f.p4x, 1e-9);
    EXPECT_NEAR(y[3], f.p4y, 1e-9);
    EXPECT_NEAR(x[4], f.p5x, 1e-9);
    EXPECT_NEAR(y[4], f.p5y, 1e-9);
    EXPECT_EQ(x[2], 0.0);
    EXPECT_EQ(x[5], 0.0);
  }
}

TEST_F(Zeichenhilfen, SectionMarksStandOnTheViewingSide) {
  const double h = H(), o = 1.5 * h, wb = 0.5 * h * 1.5108351936142896;
  // Two arrows, horizontal, "B": the caught-looking end (4, 1) moves onto
  // y = 0; the side above. Then a vertical line drawn upwards, seen from
  // the left: the arrows point in -x and the text is turned back.
  EXPECT_EQ(lauf(19, "2 1 B 0 0 4 1 2 3"), 0);
  EXPECT_TRUE(linie(0, 0, 4, 0));
  EXPECT_TRUE(linie(4, h, 4, 0));  // shaft of the arrow at P2, from the head base
  EXPECT_TRUE(linie(0, h, 0, 0));  // and at P1
  EXPECT_TRUE(linie(4, o, 4 - wb, o - 0.5 * h));  // head edge 3-4
  EXPECT_EQ(von("HATCH").size(), 2u);
  ASSERT_EQ(von("TEXT").size(), 2u);
  for (const auto& t : von("TEXT")) {
    EXPECT_EQ(t.text, "B");
    EXPECT_NEAR(t.werte[1], o, 1e-9);
    EXPECT_NEAR(t.werte[2], 90.0, 1e-9);
  }
  EXPECT_EQ(COBJECT.objekt, 0);

  EXPECT_EQ(lauf(19, "1 2 C 10 0 12 5 9 2"), 0);
  ASSERT_EQ(von("TEXT").size(), 1u);
  const auto t = von("TEXT")[0];
  EXPECT_NEAR(t.werte[0], 10 - o, 1e-9);  // x of P1 kept, tip to the left
  EXPECT_NEAR(t.werte[1], 5, 1e-9);
  EXPECT_NEAR(t.werte[2], 0.0, 1e-9);
  EXPECT_TRUE(linie(10, 0, 10, 5));

  // Side point on the line: the arrows go to the left of P1 -> P2 (up).
  EXPECT_EQ(lauf(19, "1 3 D 20 0 24 0 22 0"), 0);
  ASSERT_EQ(von("TEXT").size(), 1u);
  EXPECT_NEAR(von("TEXT")[0].werte[1], o, 1e-9);
}

TEST_F(Zeichenhilfen, FreeArrowsScaleTheirHeadWithThePlan) {
  // 0.005 m on paper at 1:100: a head 0.5 long, 20 degrees.
  EXPECT_EQ(lauf(22, "0.005 20 3 0 0 3 0 3 5 5 5.2 5"), 0);
  const double w = 0.5 * std::tan(10 * 0.01745329251994);
  EXPECT_TRUE(linie(0.5, 0, 3, 0));
  EXPECT_TRUE(linie(0, 0, 0.5, -w));
  EXPECT_TRUE(linie(0.5, -w, 0.5, w));
  // The tail closer than 1.1 head lengths: the shaft reaches 0.55.
  EXPECT_TRUE(linie(5.5, 5, 5.55, 5));
  EXPECT_EQ(von("HATCH").size(), 2u);
  EXPECT_EQ(COBJECT.objekt, 0);
}

TEST_F(Zeichenhilfen, ParallelEdgesCentredBetweenThePickedOnes) {
  const std::int64_t a = kante(0, 0, 4, 0), b = kante(0, 0.5, 4, 0.5), c = kante(0, 3, 4, 3);
  std::int64_t mp = 0, m = 0;
  double mx = 9, my = 9;
  ASSERT_EQ(MARKE(m, mp, mx, my), 0);
  const auto pick = [](std::int64_t r) { return std::to_string(r) + " 0 0 0 "; };
  // A mark is refused and asked for again; then the two edges, then one
  // edge twice.
  EXPECT_EQ(lauf(21, "0.24 " + pick(m) + pick(a) + pick(b) + pick(c) + pick(c)), 0);
  EXPECT_TRUE(gezeigt("Es sind nur Kanten erlaubt"));
  EXPECT_TRUE(linie(0, 0.13, 4, 0.13));
  EXPECT_TRUE(linie(0, 0.37, 4, 0.37));
  EXPECT_TRUE(linie(0, 3.12, 4, 3.12));
  EXPECT_TRUE(linie(0, 2.88, 4, 2.88));
  EXPECT_EQ(von("LINE").size(), 4u);
}

TEST_F(Zeichenhilfen, ArcChainKeepsItsAngleAndSkipsRepeatedPoints) {
  EXPECT_EQ(lauf(28, "150 0 0 2 0 2 0 2 2"), 0);
  EXPECT_TRUE(gezeigt("Punkte identisch"));
  const auto kreise = zeilen(kdb::TYP_KREIS);
  ASSERT_EQ(kreise.size(), 2u);
  for (const auto r : kreise) {
    std::int64_t art = 0, p[3];
    double radius = 0, x[4], y[4], a = 0, e = 0;
    ASSERT_EQ(KRRECH(r, art, radius, x, y, p, a, e), 0);
    EXPECT_NEAR(radius, 1.0353, 5e-5);
  }
  // The second arc starts on the first one's end point.
  EXPECT_EQ(E_FELD.I(kreise[0], 8), E_FELD.I(kreise[1], 7));
}

TEST(Positionsmarke, FrameRadiusStretchAndCorners) {
  struct Fall {
    std::int64_t n;
    double w, h, r, c;
  };
  const Fall faelle[] = {
      {1, 1.0, 0.25, 0.275, 0.0},          // a circle is never stretched
      {6, 1.0, 0.25, 0.3175426, 0.3074574},  // hexagon pulled apart
      {4, 0.2, 0.25, 0.3889087, 0.0},       // square, short text
      {8, 2.0, 0.25, 0.2976579, 0.8273421},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.n);
    const POSMARKE_MASS m = posmarke_mass(f.w, f.h, f.n);
    EXPECT_NEAR(m.r, f.r, 1e-6);
    EXPECT_NEAR(m.c, f.c, 1e-6);
  }
  // The hexagon spans (w + h) / 2 on each side of M.
  double x[7], y[7];
  posmarke_ecken(0, 0, 6, posmarke_mass(1.0, 0.25, 6), x, y);
  EXPECT_NEAR(x[1], -0.625, 1e-9);
  EXPECT_NEAR(x[4], 0.625, 1e-9);
  EXPECT_EQ(x[6], x[0]);
  // Two sides equally near: the lower-numbered one wins (the right side 3
  // before the top side 4).
  double sx = 0, sy = 0;
  posmarke_ecken(0, 0, 4, posmarke_mass(0.2, 0.25, 4), x, y);
  POSMARKE_ANSCHLUSS(5, 5, 0, 0, 0, 4, x, y, sx, sy);
  EXPECT_NEAR(sx, 0.275, 1e-9);
  EXPECT_NEAR(sy, 0, 1e-9);
}

TEST_F(Zeichenhilfen, PositionMarkWithHookedConnectors) {
  // Hexagon, with hooks, "rechtwinklig", text "12", M (0, 0); E 3 up and 1
  // across: vertical; E 1 up and 3 across: horizontal.
  EXPECT_EQ(lauf(10, "3 2 4 12 0 0 1 3 3 1"), 0);
  double bx[5], by[5];
  ASSERT_EQ(Q_TXBOX("12", 0, 0, bx, by), 0);
  const POSMARKE_MASS m = posmarke_mass(std::abs(bx[1] - bx[0]), std::abs(by[2] - by[1]), 6);
  double x[7], y[7];
  posmarke_ecken(0, 0, 6, m, x, y);
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(linie(x[k], y[k], x[k + 1], y[k + 1])) << k;
  // Up to (0, 3) from the top side's middle; across to (3, 0) from the
  // lower of the two sides beside the right corner, equally near.
  const double s60 = std::sin(1.0471975511965976);
  EXPECT_TRUE(linie(0, 3, 0, m.r * s60));
  EXPECT_TRUE(linie(3, 0, 0.75 * m.r + m.c, -0.5 * m.r * s60));
  // The hook: r long, 45 degrees turned from E -> M.
  const double d = m.r / std::sqrt(2.0);
  EXPECT_TRUE(linie(0, 3, d, 3 - d, 1e-9));
  ASSERT_NE(text("12"), nullptr);
  EXPECT_EQ(COBJECT.objekt, 0);
  // A circle keeps 1.1 h with a long text.
  EXPECT_EQ(lauf(10, "1 1 1 LANGERTEXT 10 10"), 0);
  ASSERT_EQ(von("CIRCLE").size(), 1u);
  const auto k = von("CIRCLE")[0].werte;
  EXPECT_NEAR(std::hypot(k[2] - k[0], k[3] - k[1]), 1.1 * std::abs(by[2] - by[1]), 1e-9);
}

TEST_F(Zeichenhilfen, AxisGridWithLabelsAndCrossings) {
  // Layer number 50 typed, 4 x 3 axes, 6 and 5 apart, from (10, 20),
  // crossings: JA.
  EXPECT_EQ(lauf(9, "2 50 4 3 6 5 10 20 2"), 0);
  const double r = 1.4 * H();
  for (int m = 0; m < 4; ++m) EXPECT_TRUE(linie(10 + 6 * m, 15, 10 + 6 * m, 35)) << m;
  for (int m = 0; m < 3; ++m) EXPECT_TRUE(linie(4, 20 + 5 * m, 34, 20 + 5 * m)) << m;
  EXPECT_EQ(von("LINE").size(), 7u);
  EXPECT_EQ(von("TEXT").size(), 14u);
  EXPECT_EQ(von("CIRCLE").size(), 14u);
  EXPECT_EQ(von("POINT").size(), 14u + 12u);
  for (const auto& e : ztest::dxf) EXPECT_EQ(e.folie, 50) << e.art;
  const Entitaet* c = text("C");
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->werte[2], 90, 1e-9);
  EXPECT_TRUE(std::abs(c->werte[0] - (4 - r)) < 1e-9 || std::abs(c->werte[0] - (34 + r)) < 1e-9);
  EXPECT_EQ(PLAN_MASSSTAEBE.folie, 1);  // the layer before the command

  // Negative spacing: the label circles lie beyond the axis ends, outside
  // the grid.
  EXPECT_EQ(lauf(9, "2 50 2 2 5 -4 0 0 1"), 0);
  EXPECT_TRUE(linie(0, 4, 0, -8));
  for (const auto& k : von("CIRCLE")) {
    const double cy = k.werte[1];
    if (std::abs(k.werte[0]) > 1e-9 && std::abs(k.werte[0] - 5) > 1e-9) continue;
    EXPECT_TRUE(std::abs(cy - (4 + r)) < 1e-9 || std::abs(cy - (-8 - r)) < 1e-9) << cy;
  }
  EXPECT_EQ(von("POINT").size(), 8u);  // label marks only: NEIN
}

TEST(Achsenbeschriftung, LettersOfTheAxesAlongY) {
  const std::pair<std::int64_t, const char*> faelle[] = {{1, "A"},   {26, "Z"},  {27, "AA"}, {52, "AZ"},
                                                         {53, "BA"}, {78, "BZ"}, {79, "CA"}, {100, "CV"}};
  for (const auto& [m, t] : faelle) EXPECT_EQ(achsen_buchstaben(m), t) << m;
}

// Cancelling the first or a later question draws nothing more than what was
// complete; a full element field stops with 1 and keeps what was drawn.
TEST_F(Zeichenhilfen, CancelsAndAFullFieldKeepThePlan) {
  struct Fall {
    int nr;
    const char* zeile;
  };
  const Fall abbrueche[] = {{19, ""}, {19, "2 1 B 0 0"}, {22, "0.005 20 1 0 0"}, {28, "150"},
                            {10, "1 1 1 X"},  {9, "2 50 4 3 6 5"}, {21, "0.2"}};
  for (const auto& f : abbrueche) {
    SCOPED_TRACE(f.zeile);
    E_FELD.clear();
    P_FELD.clear();
    kdb::punktfeld_geaendert();
    EXPECT_EQ(lauf(f.nr, f.zeile), 0);
    EXPECT_EQ(E_FELD.anzahl, 0);
    EXPECT_EQ(COBJECT.objekt, 0);
  }
  const Fall voll[] = {{19, "2 1 B 0 0 4 0 2 3"}, {22, "0.005 20 3 0 0 3 0"}, {28, "150 0 0 2 0 4 0 6 0 8 0 10 0"},
                       {10, "3 1 1 7 0 0 2 0"},  {9, "2 50 4 3 6 5 10 20 2"}};
  for (const std::int64_t frei : {0, 2, 4}) {
    for (const auto& f : voll) {
      SCOPED_TRACE(std::string(f.zeile) + " frei " + std::to_string(frei));
      E_FELD.clear();
      P_FELD.clear();
      kdb::punktfeld_geaendert();
      const std::int64_t vorher = kante(-5, -5, -4, -5);
      const std::int64_t belegt = kdb::kElemRows - frei;
      for (std::int64_t r = vorher + 1; r <= belegt; ++r) E_FELD.I(r, 1) = 999;
      E_FELD.anzahl = belegt;
      EXPECT_EQ(lauf(f.nr, f.zeile), 1);
      EXPECT_EQ(E_FELD.typ(vorher), kdb::TYP_KANTE);
      EXPECT_EQ(punkt(E_FELD.I(vorher, 7)), std::make_pair(-5.0, -5.0));
      EXPECT_EQ(COBJECT.objekt, 0);
      EXPECT_EQ(PLAN_MASSSTAEBE.folie, 1);
    }
  }
  E_FELD.clear();
  P_FELD.clear();
  kdb::punktfeld_geaendert();
}

}  // namespace
