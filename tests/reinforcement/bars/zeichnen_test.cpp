// Drawing of bending shapes, read back from the DXF entities they write:
// rounded bends, arcs, butt joints, point marks and the X-length table.
#include <gtest/gtest.h>

#include "tests/reinforcement/bars/stabtest.h"

namespace {

using namespace kbew;
using stest::Zeichnen;

TEST_F(Zeichnen, RoundedBendsTakeTheMandrel) {
  const auto l = u_linien();
  BF_ZUSTAND.ausrunden = 1;
  struct Fall {
    std::int64_t art;
    double dm, faktor, r;
  } faelle[] = {
      {SA_FESTE_LAENGE, 16, 0, 0.032},   // 4 phi / 2
      {SA_FESTE_LAENGE, 16, 10, 0.080},  // mandrel factor 10
      {SA_HAKEN_90, 16, 10, 0.032},      // hook corners keep the code value
      {SA_FESTE_LAENGE, 0, 0, 0.042},    // the 55 mm placeholder
  };
  for (const auto& f : faelle) {
    const std::int64_t row = form({l[0], l[1], l[2]}, f.art, 0.5, f.art, 0.5);
    if (f.dm > 0) positionieren(row, 1, f.dm);
    E_FELD.I(E_FELD.I(row, 4), 13) = std::bit_cast<std::int64_t>(f.faktor);
    zeichnen(row);
    const auto arcs = entitaeten("ARC");
    ASSERT_EQ(arcs.size(), 2u) << f.dm << " " << f.faktor;
    for (const auto& a : arcs) EXPECT_NEAR(radius(a), f.r, 1e-9) << f.dm << " " << f.faktor;
    // The arc at (0, 0) is tangent to both legs: centre (r, r).
    EXPECT_NEAR(arcs[0].werte[0], f.r, 1e-9);
    EXPECT_NEAR(arcs[0].werte[1], f.r, 1e-9);
    // The straight legs stop at the tangent points.
    const auto lines = entitaeten("LINE");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[1].werte[0], f.r, 1e-9);
    EXPECT_NEAR(lines[1].werte[2], 3.0 - f.r, 1e-9);
  }
  BF_ZUSTAND.ausrunden = 0;
  const std::int64_t row = form({l[0], l[1], l[2]}, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.5);
  zeichnen(row);
  EXPECT_TRUE(entitaeten("ARC").empty());
  EXPECT_EQ(entitaeten("LINE").size(), 3u);
}

TEST_F(Zeichnen, ButtJointsArcsAndPointMarks) {
  const std::int64_t g = linie(-1, -0.25, 1, -0.25), k = kreislinie(0, 0, 0.25);
  const std::int64_t row = form({g, k, g}, SA_STUMPFSTOSS, 0, SA_FESTE_LAENGE, 0.2);
  positionieren(row, 3, 10.0);
  zeichnen(row);
  EXPECT_EQ(entitaeten("CIRCLE").size(), 1u);  // the full turn
  EXPECT_EQ(entitaeten("LINE").size(), 3u);    // end leg and two butt strokes
  // Status bit 2: marks at the shape's points instead of the shape, once.
  E_FELD.I(row, 3) |= std::int64_t{1} << CBIT.gepickt;
  const auto vorher = zeilen(kdb::TYP_MARKE).size();
  zeichnen(row);
  EXPECT_EQ(zeilen(kdb::TYP_MARKE).size(), vorher + 3);
  EXPECT_FALSE((E_FELD.I(row, 3) >> CBIT.gepickt) & 1);
}

TEST_F(Zeichnen, XLengthTable) {
  const auto l = u_linien();
  std::int64_t row = form({l[0], l[1], l[2]}, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.5);
  positionieren(row, 7, 12.0);
  ASSERT_EQ(BFLES(row), 0);
  auto& z = BF_ZUSTAND;
  z.x = {0, 1, 5.0, 3.0, 3.0, 0.3, 2, 0, 0, 0, 1.0, 0, 0, 0, 2.0, 0, 0, 0};
  ASSERT_EQ(BFEIN(row), 0);
  zeichnen(row);
  const auto t = texte();
  EXPECT_TRUE(hat(t, "X-Liste Pos. 7"));
  EXPECT_TRUE(hat(t, "Nr."));
  EXPECT_TRUE(hat(t, "x1"));
  EXPECT_TRUE(hat(t, "L(m)"));
  EXPECT_TRUE(hat(t, "11"));
  EXPECT_TRUE(hat(t, "2.00"));
  EXPECT_TRUE(hat(t, "3.00"));
  EXPECT_EQ(t.size(), 4u + 11u * 3u);
  // Absolute placement: the title at the stored corner.
  for (const auto& e : ztest::dxf)
    if (e.text == "X-Liste Pos. 7") {
      EXPECT_NEAR(e.werte[0], 5.0, 1e-9);
      EXPECT_NEAR(e.werte[1], 3.0, 1e-9);
    }
  // Into a list: text elements, 2 + 11 lines, in two columns of 8 lines.
  const auto vorher = zeilen(kdb::TYP_TEXT).size();
  std::int64_t zeile = 0, spalte = 0;
  XLISTE_AUSGABE(1, 1.0, 20.0, 7, 3, 0.2, 8, 5.0, 20.0, zeile, spalte);
  EXPECT_EQ(zeilen(kdb::TYP_TEXT).size() - vorher, 4u + 11u * 3u);
  EXPECT_EQ(spalte, 1);
  EXPECT_EQ(zeile, 13 + 1 + 1);
}

}  // namespace
