// Result texts: the cross geometry, the edge-value rules, the number rule of
// the displacement numbers, and the text writer with its presets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/base/fixtext.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"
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

// The cross at 1:100 with arrows of 0.01 on the plan: in the plan view the
// labels X and Y at their tips, no Z (its outline drawn all the same); seen
// from -y the Z label stands above the origin. The cross sets the
// picture-placed flag, so that a heading can follow it.
TEST_F(ErgebnisText, CrossInThePlanViewAndFromTheSide) {
  const auto alt = AUSW_ZUSTAND;
  AUSW_ZUSTAND = AUSW_ZUSTAND_t{};
  auto beschriftung = [] {
    std::vector<std::string> t;
    for (const auto& e : ztest::dxf)
      if (e.art == "TEXT") {
        char b[64];
        std::snprintf(b, sizeof b, "%s@%.3f,%.3f", std::string(kbase::trim_right(e.text)).c_str(), e.werte[0],
                      e.werte[1]);
        t.push_back(b);
      }
    return t;
  };
  ztest::dxf.clear();
  dtest::zeile("0.01 2 3");
  EXPECT_EQ(AW_KOORDINATENKREUZ(0), 0);
  EXPECT_EQ(beschriftung(), (std::vector<std::string>{"Y@2.000,4.500", "X@3.250,3.250"}));
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), 18u);
  EXPECT_EQ(AUSW_ZUSTAND.bild_gesetzt, 1);
  // The Y tip 1.25 above the origin.
  bool spitze = false;
  for (const auto& e : ztest::dxf)
    if (e.art == "LINE" && std::fabs(e.werte[2] - 2.0) < 1e-12 && std::fabs(e.werte[3] - 4.25) < 1e-12) spitze = true;
  EXPECT_TRUE(spitze);
  // Seen from -y: x stays x, z becomes the paper's y; the kept arrow length
  // and origin are offered again.
  AUSW_ZUSTAND.yb = -0.01745329251994;
  ztest::dxf.clear();
  dtest::zeile("");
  dtest::antworten = {dtest::text("\n"), dtest::position(2, 3)};
  EXPECT_EQ(AW_KOORDINATENKREUZ(0), 0);
  const auto t = beschriftung();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[2], "Z@2.000,4.375");
  EXPECT_EQ(std::string(kbase::trim_right(dtest::vorgaben.back())), "0.010");
  // A cancel at the length is no failure and draws nothing.
  ztest::dxf.clear();
  dtest::zeile("]");
  EXPECT_EQ(AW_KOORDINATENKREUZ(0), 0);
  EXPECT_TRUE(ztest::dxf.empty());
  AUSW_ZUSTAND = alt;
}

// Picks on a plain edge are asked again; a value edge shows the value of
// the end whose half was picked (the middle: the first end), times 1000
// with the unit flag, on the message line and as a text with a leader line
// from that end, each in a plan object of its own.
TEST_F(ErgebnisText, EdgeValueOfThePickedHalf) {
  const auto alt = AUSW_WEITERE;
  const std::int64_t blank = kante(0, 5, 4, 5);
  std::int64_t p[2]{}, wert = 0;
  double x[2] = {0, 4}, y[2] = {0, 0};
  const std::int64_t iw[3] = {1, 1, 0};
  const double rw[2] = {0.0123, 0.5};
  ASSERT_EQ(KANTEW(wert, p, x, y, iw, rw), 0);
  const std::string b = std::to_string(blank), w = std::to_string(wert);
  AUSW_WEITERE.ergebnis_objekt = 1;
  ztest::dxf.clear();
  dtest::zeile(b + " 1 2 5 " + w + " 1 2 0 6 6 " + w + " 1 3 0 7 1 ]");
  EXPECT_EQ(AW_KANTENWERT(), 0);
  EXPECT_TRUE(gezeigt("Wert = 12.30"));
  EXPECT_TRUE(gezeigt("Wert = 500.00"));
  std::vector<std::string> texte, linien;
  for (const auto& e : ztest::dxf) {
    if (e.art == "TEXT")
      texte.push_back(std::string(kbase::trim_right(e.text)) + "@" + std::to_string(int(e.werte[0])) + "," +
                      std::to_string(int(e.werte[1])));
    if (e.art == "LINE")
      linien.push_back(std::to_string(int(e.werte[0])) + "," + std::to_string(int(e.werte[1])) + "-" +
                       std::to_string(int(e.werte[2])) + "," + std::to_string(int(e.werte[3])));
  }
  EXPECT_EQ(texte, (std::vector<std::string>{"12.30@6,6", "500.00@7,1"}));
  EXPECT_EQ(linien, (std::vector<std::string>{"0,0-6,6", "4,0-7,1"}));
  std::vector<std::int64_t> objekte;
  for (auto r : zeilen(kdb::TYP_TEXT)) objekte.push_back(E_FELD.I(r, 12));
  ASSERT_EQ(objekte.size(), 2u);
  EXPECT_NE(objekte[0], 0);
  EXPECT_NE(objekte[0], objekte[1]);
  EXPECT_EQ(AUSW_WEITERE.ergebnis_objekt, 3);
  AUSW_WEITERE = alt;
}

}  // namespace
