// Result texts: the cross geometry, the edge-value rules, the number rule of
// the displacement numbers, and the text writer with its presets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "fe/auswertung/texte.h"
#include "tests/drawing/zeichentest.h"

namespace {

// Arrow length 0.01 on a plan at 1:100: a = 1, c = 0.125. The tips and
// labels of the three arrows lie where the cross's reader expects them.
TEST(Koordinatenkreuz, ArrowsOfLengthOneOnTheirAxes) {
  const auto p = kausw::kreuz_pfeile(0.01 * 100.0);
  ASSERT_EQ(p[0].name, 'Y');
  ASSERT_EQ(p[1].name, 'X');
  ASSERT_EQ(p[2].name, 'Z');
  // Y: the tip 1.25 above the origin, the label 1.5; the shaft 2c wide.
  EXPECT_DOUBLE_EQ(p[0].x[3], 0.0);
  EXPECT_DOUBLE_EQ(p[0].y[3], 1.25);
  EXPECT_DOUBLE_EQ(p[0].y[7], 1.5);
  EXPECT_DOUBLE_EQ(p[0].x[0] - p[0].x[6], 0.25);
  // X: the tip at (a, 2c) and the label 2c behind it.
  EXPECT_DOUBLE_EQ(p[1].x[3], 1.0);
  EXPECT_DOUBLE_EQ(p[1].y[3], 0.25);
  EXPECT_DOUBLE_EQ(p[1].x[7], 1.25);
  // Z stands in the y-z plane: x stays 0, the tip at z = a + c.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p[2].x[i], 0.0);
  EXPECT_DOUBLE_EQ(p[2].z[3], 1.125);
  EXPECT_DOUBLE_EQ(p[2].z[7], 1.375);
  // X and Y lie in the plan (z = 0).
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p[k].z[i], 0.0);
}

// Which end's value a pick shows: the middle belongs to the first end.
TEST(Kantenwert, PickUpToTheMiddleShowsTheFirstEnd) {
  struct Fall {
    double px, py;
    int ende;
  };
  // Edge (0, 0)-(4, 0).
  for (const Fall& f : {Fall{2.0, 0.0, 1}, Fall{2.0, 3.0, 1}, Fall{2.0 + 1e-9, 0.0, 2}, Fall{-1.0, 0.0, 1},
                        Fall{9.0, 0.0, 2}, Fall{0.1, -5.0, 1}, Fall{3.9, 7.0, 2}})
    EXPECT_EQ(kausw::kantenende(f.px, f.py, 0, 0, 4, 0), f.ende) << f.px << " " << f.py;
  // Reversed edge: the first end is (4, 0) now.
  EXPECT_EQ(kausw::kantenende(3.0, 0.0, 4, 0, 0, 0), 1);
  EXPECT_EQ(kausw::kantenende(1.0, 0.0, 4, 0, 0, 0), 2);
  // An edge of no length shows its first end instead of dividing by zero.
  EXPECT_EQ(kausw::kantenende(5.0, 5.0, 1, 1, 1, 1), 1);
}

TEST(Kantenwert, ValueTextWithTwoDecimalsAndTheUnitFlag) {
  struct Fall {
    double wert;
    std::int64_t einheit;
    const char* text;
  };
  for (const Fall& f : {Fall{0.0123, 1, "12.30"}, Fall{0.0123, 0, "0.01"}, Fall{-2.5, 0, "-2.50"},
                        Fall{-0.0004, 1, "-0.40"}, Fall{1234.567, 0, "1234.57"}, Fall{0.0, 1, "0.00"}})
    EXPECT_EQ(kausw::kantenwert_text(f.wert, f.einheit), f.text) << f.wert;
}

// Numbers of the deformation display: nothing up to 0.9 after the factor,
// else the nearest whole number, halves away from zero.
TEST(Verformungszahlen, SuppressedUpToPointNineElseRounded) {
  struct Fall {
    double wert, faktor;
    const char* text;  // nullptr: nothing written
  };
  for (const Fall& f : {Fall{0.0004, 1000, nullptr}, Fall{0.0009, 1000, nullptr}, Fall{-0.0009, 1000, nullptr},
                        Fall{0.0016, 1000, "2"}, Fall{0.0025271, 1000, "3"}, Fall{-0.0025271, 1000, "-3"},
                        Fall{0.0025, 1000, "3"}, Fall{-0.0015, 1000, "-2"}, Fall{0.00091, 1000, "1"},
                        Fall{0.0, 1000, nullptr}, Fall{0.0025, 1, nullptr}})
  {
    std::string t = "alt";
    const bool geschrieben = kausw::zahl_text(f.wert, f.faktor, t);
    EXPECT_EQ(geschrieben, f.text != nullptr) << f.wert;
    if (f.text) {
      EXPECT_EQ(t, f.text) << f.wert;
    }
  }
  // The largest factor on a metre: a long whole number, not an overflow.
  std::string t;
  ASSERT_TRUE(kausw::zahl_text(1.0, 1e20, t));
  EXPECT_EQ(t, "100000000000000000000");
}

class ErgebnisText : public ztest::ZeichenTest {};

// The presets reach the text element; a blank text makes no element.
TEST_F(ErgebnisText, PresetsReachTheElementAndABlankTextMakesNone) {
  ASSERT_EQ(AW_TEXTATT(0, 0.004, 7, 2, CTXAL.ausrichtung[1], CTXAL.ausrichtung[5], 0, 0.8, -0.1), 0);
  EXPECT_EQ(AW_TEXTE(1.5, 2.5, "17", 0.0), 0);
  EXPECT_EQ(AW_TEXTE(3.0, 3.0, "    ", 0.0), 0);
  ASSERT_EQ(zeilen(kdb::TYP_TEXT).size(), 1u);
  std::vector<ztest::Entitaet> t;
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT") t.push_back(e);
  ASSERT_EQ(t.size(), 1u);
  const auto& e = t[0];
  EXPECT_EQ(e.text.substr(0, 2), "17");
  EXPECT_DOUBLE_EQ(e.werte[0], 1.5);
  EXPECT_DOUBLE_EQ(e.werte[1], 2.5);
  EXPECT_EQ(e.farbe, 7);
}

}  // namespace
