// The expression evaluator and the calculator's tools.
#include <cmath>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "drawing/rechner.h"
#include "tests/drawing/zeichentest.h"

namespace {

TEST(Mathe, PrecedenceSignsGroupsAndFailures) {
  struct Fall {
    const char* text;
    int status;
    double wert;
  } faelle[] = {
      {"2+3*4", 0, 14},      {"(2+3)*4", 0, 20},   {"2^3^2", 0, 64},    {"-2^2", 0, 4},
      {"-(2+3)*4", 0, -20},  {"1,5*2", 0, 3},      {"2*-3", 0, 6},      {"(2)*(-3)", 0, -6},
      {"8/4/2", 0, 1},       {" 7 ", 0, 7},        {"+(4)", 0, 4},      {"2*((3+1)*2)", 0, 16},
      {"10-2-3", 0, 5},      {"( -1.5 )*2", 0, -3}, {"2 3", 1, 0},      {"2+a", 1, 0},
      {"((2)", 1, 0},        {")2(", 1, 0},         {")2", 1, 0},       {"1.2.3+1", 1, 0},
      {"*(2)", 1, 0},        {"", 1, 0},            {"()", 1, 0},
  };
  for (const auto& f : faelle) {
    double w = -99;
    EXPECT_EQ(MATHE(f.text, w), f.status) << f.text;
    if (f.status == 0) {
      EXPECT_DOUBLE_EQ(w, f.wert) << f.text;
    }
  }
  double w = 0;
  EXPECT_EQ(MATHE("1/0", w), 0);
  EXPECT_TRUE(std::isinf(w));
  // Forty numbers are the most, the fortieth last in the text.
  std::string t = "1";
  for (int k = 2; k <= 40; ++k) t += "+1";
  EXPECT_EQ(MATHE(t, w), 0);
  EXPECT_DOUBLE_EQ(w, 40);
  EXPECT_EQ(MATHE(t + "+1", w), 1);
  EXPECT_EQ(MATHE("(" + t + ")", w), 1);
  // The text is work space: the comma has become a point.
  char s[] = "1,5 ";
  EXPECT_EQ(MATHE(s, 4, w), 0);
  EXPECT_EQ(std::string(s).find(','), std::string::npos);
}

class Rechner : public ztest::ZeichenTest {};

TEST_F(Rechner, NumbersDistancesAnglesAndPolygon) {
  // Group 4, command 6; the tools by their number.
  ASSERT_EQ(befehl(4, 6, "1 \"(2+3)*4\""), 0);
  EXPECT_TRUE(gezeigt("Ergebnis = 20.0000"));
  EXPECT_EQ(befehl(4, 6, "1 2+a"), 1);
  EXPECT_TRUE(gezeigt("Synthaxfehler"));
  // Distances: two of 5, the sum grows; the same point twice refused.
  ASSERT_EQ(befehl(4, 6, "2 0 0 3 4 3 4 3 4 6 8 ]"), 0);
  EXPECT_TRUE(gezeigt("Abstand:5.00000m  dx:3.00000m  dy:4.00000m  Winkel:53.13010"));
  EXPECT_TRUE(gezeigt("Punkte identisch"));
  EXPECT_TRUE(gezeigt("Summe:10.00000m"));
  // Angles: an edge on the x axis and one on y = x.
  std::int64_t a = 0, b = 0, c = 0, p[2]{};
  double x1[2] = {-10, 10}, y1[2] = {0, 0}, x2[2] = {-10, 10}, y2[2] = {-10, 10}, x3[2] = {-10, 10},
         y3[2] = {3, 3};
  ASSERT_EQ(KANTE(a, p, x1, y1), 0);
  p[0] = p[1] = 0;
  ASSERT_EQ(KANTE(b, p, x2, y2), 0);
  p[0] = p[1] = 0;
  ASSERT_EQ(KANTE(c, p, x3, y3), 0);
  auto pick = [](std::int64_t row, double x, double y) {
    return std::to_string(row) + " 0 " + std::to_string(x) + " " + std::to_string(y) + " ";
  };
  struct Fall {
    std::string zeile;
    const char* wert;
  } faelle[] = {
      {pick(a, 5, 0) + pick(b, 5, 5), "Winkel(°) = 45.00000"},
      {pick(b, 5, 5) + pick(a, 5, 0), "Winkel(°) = 315.00000"},
      {pick(a, -5, 0) + pick(b, 5, 5), "Winkel(°) = 225.00000"},
      {pick(a, 5, 0) + pick(c, 5, 3), "Winkel(°) = 0.00000"},
  };
  for (const auto& f : faelle) {
    dtest::geschrieben.clear();
    ASSERT_EQ(befehl(4, 6, "3 " + f.zeile), 0);
    EXPECT_TRUE(gezeigt(kbase::L1(f.wert))) << f.wert;
  }
  // Polygon: area, perimeter, centroid and a mark there; each free corner
  // a mark as well.
  const auto marken = zeilen(10).size();
  ASSERT_EQ(befehl(4, 6, "4 0 0 4 0 4 3 0 3 ]"), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Fläche:12.0000  Umfang:14.000  sx:2.000  sy:1.500")));
  const auto z = zeilen(10);
  ASSERT_EQ(z.size(), marken + 5);
  EXPECT_DOUBLE_EQ(P_FELD.X(E_FELD.I(z.back(), 7)), 2.0);
  EXPECT_DOUBLE_EQ(P_FELD.Y(E_FELD.I(z.back(), 7)), 1.5);
  dtest::geschrieben.clear();
  ASSERT_EQ(befehl(4, 6, "4 0 0 4 0 ]"), 0);
  EXPECT_TRUE(gezeigt("zu wenig Punkte"));
}

}  // namespace
