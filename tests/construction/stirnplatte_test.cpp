// The typified connection command on fixture tables: a shear end plate with
// its bolt rows and columns, plate place, width menu and label block; the
// notch outline at a picked corner, straight and mirrored; the notches the
// tables have no answer for; a missing table.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "construction/anschlusstabellen.h"
#include "construction/stirnplatte.h"
#include "core/system/system_blocks.h"
#include "tests/construction/stahltest.h"

namespace {

using stahltest::StahlTest;

class Stirnplatte : public StahlTest {
 protected:
  void SetUp() override {
    StahlTest::SetUp();
    alt = std::string(kbase::trim_right(std::string_view(CSYSCH.installordner, kCsyschPfad)));
    kshell::ordner_setzen(std::string(KALMO_TEST_DATA) + "/construction/data/stirnplatte/");
  }
  void TearDown() override {
    kshell::ordner_setzen(alt);
    STP_ZUSTAND = {};
    StahlTest::TearDown();
  }
  std::string alt;
  static double r(double v) { return std::round(v * 1e9) / 1e9 + 0.0; }
  // Centres of the circles (kind 3) and the points of kind 5 circles.
  static std::vector<std::vector<double>> kreise(std::int64_t art) {
    std::vector<std::vector<double>> k;
    for (auto row : zeilen(kdb::TYP_KREIS)) {
      if (E_FELD.I(row, 11) != art) continue;
      std::vector<double> v;
      for (int c = 7; c <= (art == 3 ? 7 : 9); ++c) {
        const auto p = punkt(E_FELD.I(row, c));
        v.push_back(r(p.first));
        v.push_back(r(p.second));
      }
      if (art == 3) v.push_back(r(E_FELD.R(row, 1)));
      k.push_back(v);
    }
    std::sort(k.begin(), k.end());
    return k;
  }
  static bool kante_da(double x1, double y1, double x2, double y2) {
    for (auto row : zeilen(kdb::TYP_KANTE)) {
      const auto a = punkt(E_FELD.I(row, 7)), b = punkt(E_FELD.I(row, 8));
      auto gleich = [](std::pair<double, double> p, double x, double y) {
        return std::abs(p.first - x) < 1e-9 && std::abs(p.second - y) < 1e-9;
      };
      if ((gleich(a, x1, y1) && gleich(b, x2, y2)) || (gleich(a, x2, y2) && gleich(b, x1, y1))) return true;
    }
    return false;
  }
  static void marken_setzen() {
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{1.0, 0.0}}) {
      std::int64_t el = 0, p = 0;
      double xx = x, yy = y;
      ASSERT_EQ(MARKE(el, p, xx, yy), 0);
    }
  }
};

TEST_F(Stirnplatte, ShearPlateBoltsPlateAndLabelBlock) {
  marken_setzen();
  // Querkraft, IPE 300, M20, 10.9, Vz 120; then at the waits: the second of
  // the widths offered, the side view's corner and direction (right), the
  // section's corner and direction (right), bolts only, support 10 mm, the
  // label's place.
  dtest::antworten = {dtest::text("2"),       dtest::position(0, 0), dtest::position(0.5, 0),
                      dtest::position(1, 0),  dtest::position(2, 0), dtest::text("1"),
                      dtest::text("10"),      dtest::position(3, 0)};
  ASSERT_EQ(befehl(28, 40, "2 1 3 2 2 120"), 0) << ::testing::PrintToString(dtest::gezeigt());
  // 4 bolts, 2 a row: three plate widths offered.
  EXPECT_TRUE(gezeigt("b = 170"));
  EXPECT_FALSE(gezeigt("b = 200"));
  // The plate 0.035 above the beam's lower edge (hp 230 of 300), rows 0.04
  // and 0.19 below its top, columns 0.035 and 0.115 from its edge.
  EXPECT_TRUE(kante_da(1, 0.035, 1.15, 0.035));
  EXPECT_TRUE(kante_da(1.15, 0.265, 1, 0.265));
  const std::vector<std::vector<double>> soll = {
      {1.035, 0.075, 0.01}, {1.035, 0.225, 0.01}, {1.115, 0.075, 0.01}, {1.115, 0.225, 0.01}};
  EXPECT_EQ(kreise(3), soll);
  // The side view: the contact face at x 0, the plate to its right, the
  // shanks through plate and support (10 + 10 mm).
  EXPECT_TRUE(kante_da(0, 0.035, 0, 0.265));
  EXPECT_TRUE(kante_da(0.01, 0.265, 0.01, 0.035));
  EXPECT_TRUE(kante_da(0, 0.225, 0.02, 0.225));
  EXPECT_TRUE(kante_da(0, 0.075, 0.02, 0.075));
  EXPECT_GE(zeilen(kdb::TYP_BEMASSUNG).size(), 8u);
  EXPECT_FALSE(gezeigt("Bemaßungsfehler"));
  // The label block: lines 1, 2, 4, 7, 8, 9, 11 at 0, 1, 3, 4, 6, 7, 9 line
  // heights below its place.
  std::vector<std::pair<double, std::string>> texte;
  for (const auto& e : ztest::dxf)  // the block's texts stand at its place x = 3
    if (e.art == "TEXT" && std::abs(e.werte[0] - 3) < 1e-9) texte.push_back({e.werte[1], e.text});
  ASSERT_EQ(texte.size(), 7u);
  const double hz = STP_ZUSTAND.hz;
  ASSERT_GT(hz, 0.0);
  const double stufen[] = {0, 1, 3, 4, 6, 7, 9};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(texte[i].first, -stufen[i] * hz, 1e-9) << texte[i].second;
  EXPECT_EQ(texte[0].second, "TYPISIERTER STIRNPLATTENANSCHLUSS");
  EXPECT_EQ(texte[1].second, "IPE300 querkraftbeansprucht");
  EXPECT_EQ(texte[4].second, "Schraube  M20 R");
  EXPECT_EQ(texte[6].second, kbase::from_utf8("Maßstab  1:100"));
  EXPECT_EQ(COBJECT.objekt, 0);
}

TEST_F(Stirnplatte, MomentPlateWithBoltsAndWeldLabels) {
  marken_setzen();
  // IH1, IPE 300, My -40 (the last row holding 40 by magnitude), Vz 100;
  // bolts and welds, support 20 mm; the four labels, the last one picked on
  // its weld point; the block.
  dtest::antworten = {dtest::position(0, 0),      dtest::position(-0.5, 0),   dtest::position(1, 0),
                      dtest::position(2, 0),      dtest::text("2"),           dtest::text("20"),
                      dtest::position(1.5, 0.2),  dtest::position(1.3, 0.5),  dtest::position(1.2, -0.3),
                      dtest::position(0, 0.15),   dtest::position(3, 0)};
  ASSERT_EQ(befehl(28, 40, "1 1 1 3 -40 100"), 0) << ::testing::PrintToString(dtest::gezeigt());
  // The weaker row: its plate 16 mm, bolts M20; the plate on the left of the
  // contact face in the side view.
  EXPECT_EQ(STP_ZUSTAND.flaggen[1], 1);
  EXPECT_TRUE(kante_da(0, 0.3, -0.016, 0.3));
  // Rows 60 and 180 mm below the top, columns 30 and 30 + 90 mm.
  const std::vector<std::vector<double>> soll = {
      {1.03, 0.06, 0.01}, {1.03, 0.24, 0.01}, {1.12, 0.06, 0.01}, {1.12, 0.24, 0.01}};
  EXPECT_EQ(kreise(3), soll);
  // The leaders from the weld points: web, upper and lower flange in the
  // section, web in the side view.
  EXPECT_TRUE(kante_da(1 + (0.15 + 0.0071) / 2, 0.15, 1.5, 0.2));
  EXPECT_TRUE(kante_da(1.1125, 0.3, 1.3, 0.5));
  EXPECT_TRUE(kante_da(1.0375, 0, 1.2, -0.3));
  // Arrowheads on the first three, none where label and weld coincide.
  std::vector<std::pair<double, std::string>> texte;
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT" && std::abs(e.werte[0] - 3) < 1e-9) texte.push_back({e.werte[1], e.text});
  ASSERT_EQ(texte.size(), 10u);
  EXPECT_EQ(texte[1].second, "IPE300 biegesteif");
  EXPECT_NE(texte[2].second.find("-40.00"), std::string::npos) << texte[2].second;
  EXPECT_NE(texte[4].second.find("-60.00"), std::string::npos) << texte[4].second;
  // The weld sizes on the labels: flanges 5, web 4.
  int groessen = 0;
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT" && (kbase::trim_right(e.text) == "   5" || kbase::trim_right(e.text) == "   4")) ++groessen;
  EXPECT_GE(groessen, 4);
}

TEST_F(Stirnplatte, WeldLabelOnItsWeldPointHasNoArrowhead) {
  dtest::antworten = {dtest::position(1, 1)};
  const std::size_t vorher = zeilen(kdb::TYP_KANTE).size();
  ASSERT_EQ(SCHWEISSNAHT_BESCHRIFTEN("Stegschweissnaht", 1, 1, 5, 1), 0);
  // Leader, reference line, two triangles of two edges: no head.
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size() - vorher, 1u + 1 + 4);
  dtest::antworten = {dtest::position(2, 1)};
  ASSERT_EQ(SCHWEISSNAHT_BESCHRIFTEN("Stegschweissnaht", 1, 1, 5, 1), 0);
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size() - vorher, 2u * 6 + 3);
  EXPECT_TRUE(kante_da(1, 1, 1.05, 1.005));
}

// The weld labels by their edges: leader, arrowhead, reference line and the
// weld symbol, for every figure kind with the label on either side of the
// weld at (1, 1).
TEST_F(Stirnplatte, WeldLabelFiguresByTheirEdges) {
  using Kante = std::vector<double>;
  auto kante = [](double x1, double y1, double x2, double y2) {
    Kante a = {r(x1), r(y1)}, b = {r(x2), r(y2)};
    if (b < a) std::swap(a, b);
    return Kante{a[0], a[1], b[0], b[1]};
  };
  // The fixture's text box is the class-1 height 0.0025 of the sheet at
  // 1:100, 0.25 high: E = 0.75 * 0.25.
  const double E = 0.1875, xw = 1, yw = 1;
  // The arrowhead at the weld: 0.05 long towards the label, 0.01 wide.
  auto kopf = [&](double xp, double yp) {
    const double al = std::atan((yp - yw) / (xp - xw)), sg = xp < xw ? -1.0 : 1.0;
    const double f = sg * 0.05 * std::cos(al), g = sg * 0.05 * std::sin(al);
    const double ax = xw + f - 0.1 * g, ay = yw + g + 0.1 * f, bx = xw + f + 0.1 * g, by = yw + g - 0.1 * f;
    return std::vector<Kante>{kante(xw, yw, ax, ay), kante(xw, yw, bx, by), kante(ax, ay, bx, by)};
  };
  struct Fall {
    const char* name;
    std::int64_t art;
    double xp, yp;
    // The figure's edges as (x1, y1, x2, y2) in units of E from the label
    // point.
    std::vector<std::vector<double>> figur;
  };
  const Fall faelle[] = {
      {"horizontal, label right of the weld", 1, 2.0, 1.5,
       {{0, 0, 5.5, 0}, {2.8, 0, 2.8, 1}, {2.8, 1, 1.8, 0}, {3.5, 0, 3.5, 1}, {3.5, 1, 4.5, 0}}},
      {"horizontal, label left of the weld", 1, 0.2, 0.6,
       {{0, 0, -5.5, 0}, {-2.2, 0, -2.2, 1}, {-2.2, 1, -1.2, 0}, {-2.9, 0, -2.9, 1}, {-2.9, 1, -3.9, 0}}},
      {"horizontal, label straight above the weld: drawn to the left", 1, 1.0, 1.6,
       {{0, 0, -5.5, 0}, {-2.2, 0, -2.2, 1}, {-2.2, 1, -1.2, 0}, {-2.9, 0, -2.9, 1}, {-2.9, 1, -3.9, 0}}},
      {"vertical, label above the weld", 2, 1.3, 1.8,
       {{0, 0, 0, 5.5}, {0, 2.8, -1, 2.8}, {-1, 2.8, 0, 1.8}, {0, 3.5, -1, 3.5}, {-1, 3.5, 0, 4.5}}},
      {"vertical, label below the weld", 2, 0.7, 0.2,
       {{0, 0, 0, -5.5}, {0, -2.2, -1, -2.2}, {-1, -2.2, 0, -1.2}, {0, -2.9, -1, -2.9}, {-1, -2.9, 0, -3.9}}},
      {"double-sided, label right of the weld", 3, 2.0, 1.5,
       {{0, 0, 4, 0}, {2, 0, 2, 1}, {2, 1, 3, 0}, {3, 0, 2, 0}, {2, 0, 2, -1}, {2, -1, 3, 0}, {3, 0, 2, 0}}},
      {"double-sided, label left of the weld", 3, 0.2, 0.6,
       {{0, 0, -4, 0}, {-2, 0, -2, -1}, {-2, -1, -3, 0}, {-3, 0, -2, 0}, {-2, 0, -2, 1}, {-2, 1, -3, 0},
        {-3, 0, -2, 0}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    dtest::antworten = {dtest::position(f.xp, f.yp)};
    ASSERT_EQ(SCHWEISSNAHT_BESCHRIFTEN("Stegschweissnaht", xw, yw, 5, f.art), 0);
    std::vector<Kante> soll = kopf(f.xp, f.yp);
    soll.push_back(kante(xw, yw, f.xp, f.yp));
    for (const auto& k : f.figur)
      soll.push_back(kante(f.xp + k[0] * E, f.yp + k[1] * E, f.xp + k[2] * E, f.yp + k[3] * E));
    std::vector<Kante> ist;
    for (auto row : zeilen(kdb::TYP_KANTE)) {
      const auto a = punkt(E_FELD.I(row, 7)), b = punkt(E_FELD.I(row, 8));
      ist.push_back(kante(a.first, a.second, b.first, b.second));
    }
    std::sort(soll.begin(), soll.end());
    std::sort(ist.begin(), ist.end());
    EXPECT_EQ(ist, soll);
    // The size text, one blank, three places and one blank: twice on the
    // single figures (once for either alignment), once on the double one.
    std::size_t texte = 0;
    for (auto row : zeilen(kdb::TYP_TEXT)) texte += kbase::trim_right(T_FELD.text(E_FELD.I(row, 8))) == "   5";
    EXPECT_EQ(texte, f.art == 3 ? 1u : 2u);
  }
}

TEST_F(Stirnplatte, NotchOutlineStraightAndMirrored) {
  // HEB 300 main girder, IPE 200 (flange 8.5 mm), top notch 50 deep and 150
  // long, drilled, at the corner (0, 0), beam to the right.
  ASSERT_EQ(STP_KLINKE_ZEICHNEN(0.3, 0.3, 0.011, 0.0085, 1, 50, 150, 150, 0, 0, 1, true), 0);
  // The hole about (0.0155, -0.05), radius 0.0085, through three points.
  EXPECT_EQ(kreise(5), (std::vector<std::vector<double>>{{0.024, -0.05, 0.007, -0.05, 0.0155, -0.0415}}));
  EXPECT_TRUE(kante_da(-0.1345, -0.05, 0.007, -0.05));
  EXPECT_TRUE(kante_da(0.0155, -0.0415, 0.0155, 0));
  EXPECT_TRUE(kante_da(-0.1345, -0.2, -0.1345, -0.05));  // the end face
  EXPECT_TRUE(kante_da(-0.1345, -0.2, 0.3155, -0.2));    // the lower edge
  EXPECT_NEAR(STP_ZUSTAND.anker_x, -0.1345, 1e-12);
  EXPECT_NEAR(STP_ZUSTAND.anker_y, -0.2, 1e-12);
  EXPECT_FALSE(STP_ZUSTAND.gespiegelt);
  EXPECT_EQ(zeilen(kdb::TYP_BEMASSUNG).size(), 3u);
  // Mirrored: the direction point left of the corner, the beam on the left;
  // the outline is built from the far flange tip (x + b_m) and mirrored
  // about the web axis: the end face 10 mm left of the web.
  E_FELD.clear();
  P_FELD.clear();
  ASSERT_EQ(STP_KLINKE_ZEICHNEN(0.3, 0.3, 0.011, 0.0085, 1, 50, 150, 150, 0, 0, -1, false), 0);
  EXPECT_TRUE(STP_ZUSTAND.gespiegelt);
  EXPECT_NEAR(STP_ZUSTAND.anker_x, 0.1345, 1e-12);
  EXPECT_TRUE(kante_da(0.1345, -0.05, -0.007, -0.05));
  EXPECT_TRUE(kante_da(0.1345, -0.2, -0.3155, -0.2));
  // The rounding: an arc from the bottom's end to the edge's end about the
  // notch's inner side.
  ASSERT_EQ(zeilen(kdb::TYP_KREIS).size(), 1u);
  EXPECT_EQ(E_FELD.I(zeilen(kdb::TYP_KREIS)[0], 11), 6);
}

TEST_F(Stirnplatte, NotchesWithoutATypifiedAnswerAndMissingTables) {
  marken_setzen();
  // IPE 200 into HEB 200: equal heights, both flanges notched (kind 2), 100
  // long for the 200 mm flange: the resistance of column 8 (48 kN) is
  // offered; no shear plate row holds 48 kN: refused, the notch stays.
  dtest::antworten = {dtest::text("\n"), dtest::position(0, 0), dtest::position(1, 0), dtest::text("2")};
  ASSERT_EQ(befehl(28, 40, "3 1 2 3 1 1"), 0) << ::testing::PrintToString(dtest::gezeigt());
  EXPECT_EQ(STP_ZUSTAND.klinke, 2);
  ASSERT_FALSE(dtest::vorgaben.empty());
  EXPECT_NE(dtest::vorgaben.front().find("48"), std::string::npos) << dtest::vorgaben.front();
  EXPECT_TRUE(gezeigt("Anschluss nicht typisiert!"));
  const std::size_t kanten = zeilen(kdb::TYP_KANTE).size();
  EXPECT_EQ(kanten, 9u);  // both notches (4 edges each) and the end face
  // HEA 300 into HEB 300: notched at the top only, its bottom flange would
  // stay below the main girder's clear web (290 > 254 mm): refused before
  // anything is drawn.
  dtest::geschrieben.clear();
  ASSERT_EQ(befehl(28, 40, "3 2 1 3 2 1"), 0);
  EXPECT_TRUE(gezeigt("Anschluss nicht typisiert!"));
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), kanten);
  // A clearance of 105 mm needs a notch deeper than the deepest (80 mm).
  dtest::geschrieben.clear();
  ASSERT_EQ(befehl(28, 40, "3 1 2 4 1 1"), 0);
  EXPECT_TRUE(gezeigt("Anschluss nicht typisiert!"));
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), kanten);
  // M24 4.6 with two bolts: one plate width offered; what was drawn stays
  // when the picks are cancelled.
  dtest::geschrieben.clear();
  dtest::antworten = {dtest::text("1"), dtest::abbruch(), dtest::abbruch(), dtest::abbruch()};
  ASSERT_EQ(befehl(28, 40, "2 1 3 3 1 60"), 0);
  EXPECT_TRUE(gezeigt("b = 160"));
  EXPECT_FALSE(gezeigt("b = 180"));
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), kanten);
  // A missing table ends the command with 1.
  dtest::geschrieben.clear();
  EXPECT_EQ(befehl(28, 40, "1 2 1 3"), 1);
  EXPECT_TRUE(gezeigt("Datei nicht gefunden !"));
}

}  // namespace
