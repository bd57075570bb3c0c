// Positioning marks of laying lines and the drawing of laying areas: where
// the circle goes when the lines move, the kinds of marking, labels, marks,
// helices and the factor, as the DXF output records them.
#include <cmath>

#include "core/base/textutil.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/undo.h"
#include "tests/reinforcement/bars/verlegetest.h"

namespace {

using vtest::VerlegeTest;
using ztest::dxf;

int zaehle(const std::string& art, std::int64_t farbe = -1) {
  int n = 0;
  for (const auto& e : dxf) n += e.art == art && (farbe < 0 || e.farbe == farbe);
  return n;
}
std::vector<std::string> texte() {
  std::vector<std::string> t;
  for (const auto& e : dxf)
    if (e.art == "TEXT") t.push_back(e.text);
  return t;
}
bool hat_text(const std::string& s) {
  for (const auto& t : texte())
    if (t == s) return true;
  return false;
}

class Positionierung : public VerlegeTest {
 protected:
  std::int64_t grund = 0, anfang = 0, ende = 0, vlz = 0;
  void SetUp() override {
    VerlegeTest::SetUp();
    grund = linie(-1, 0, 10, 0);
    anfang = linie(0, -1, 0, 1);
    ende = linie(4, -1, 4, 1);
    vlz = vl(anfang, grund, ende, 0, 0, -5);
    positionieren(vlz, 7, 12.0, 2);
  }
  std::int64_t vp(std::int64_t art, std::int64_t seite, double r1, double r2) {
    auto& z = VP_ZUSTAND;
    z = {};
    z.art = art, z.seite = seite, z.verlegelinie = vlz, z.r1 = r1, z.r2 = r2;
    std::int64_t row = 0;
    EXPECT_EQ(VPEIN(row), 0);
    return row;
  }
  void zeichnen(std::int64_t row) {
    dxf.clear();
    VP_ZUSTAND.zeile = 0;
    ASSERT_EQ(VPAUS(row), 0);
  }
};

TEST_F(Positionierung, AMarkBeyondTheEndFollowsItAndOneBetweenKeepsItsDistanceFromTheStart) {
  const std::int64_t hinten = vp(1, 1, 1.0, 1.0), mitte = vp(1, -1, -0.5, 2.0);
  zeichnen(hinten);
  EXPECT_NEAR(VP_ZUSTAND.px, 5.0, 1e-12);
  EXPECT_NEAR(VP_ZUSTAND.py, 1.0, 1e-12);
  // The end line from (4, 0) to (6, 0).
  ASSERT_EQ(PKT_SETZEN(E_FELD.I(ende, 7), 6.0, -1.0), 0);
  ASSERT_EQ(PKT_SETZEN(E_FELD.I(ende, 8), 6.0, 1.0), 0);
  zeichnen(hinten);
  EXPECT_NEAR(VP_ZUSTAND.px, 7.0, 1e-12);
  EXPECT_NEAR(VP_ZUSTAND.py, 1.0, 1e-12);
  zeichnen(mitte);
  EXPECT_NEAR(VP_ZUSTAND.px, 2.0, 1e-12);
  EXPECT_NEAR(VP_ZUSTAND.py, -0.5, 1e-12);
}

TEST_F(Positionierung, TheMarkHoldsItsLayingLineUntilItIsDeleted) {
  const std::int64_t row = vp(2, -1, 1.0, 2.0);
  const std::int64_t f = E_FELD.I(vlz, 4);
  EXPECT_EQ(E_FELD.I(vlz, 5), 1);
  EXPECT_EQ(E_FELD.I(f, 10), row);
  ASSERT_EQ(LOEELEM(vlz, 1), 0);
  EXPECT_EQ(E_FELD.typ(vlz), kdb::TYP_VERLEGELINIE);
  std::int64_t t = 0;
  ASSERT_EQ(TEIN(t, "oben", 4), 0);
  E_FELD.I(E_FELD.I(row, 4), 7) = t;
  ASSERT_EQ(LOEELEM(row, 1), 0);
  EXPECT_EQ(E_FELD.typ(row), 0);
  EXPECT_TRUE(T_FELD.blank(t));
  EXPECT_EQ(E_FELD.I(vlz, 5), 0);
  EXPECT_EQ(E_FELD.I(f, 10), 0);
  ASSERT_EQ(LOEELEM(vlz, 1), 0);
  EXPECT_EQ(E_FELD.typ(vlz), 0);
}

TEST_F(Positionierung, KindsOfMarkingAndTheirLeaders) {
  struct Art {
    std::int64_t art;
    int linien;  // leaders and lines
  };
  for (const Art a : {Art{1, 5}, Art{2, 6}, Art{3, 6}, Art{5, 6}, Art{4, 5}}) {
    SCOPED_TRACE(a.art);
    const std::int64_t row = vp(a.art, -1, 1.5, 2.0);
    zeichnen(row);
    EXPECT_EQ(zaehle("LINE"), a.linien);
    EXPECT_EQ(zaehle("CIRCLE"), 1) << "the position circle";
    EXPECT_TRUE(hat_text("7")) << "the position number";
    EXPECT_TRUE(hat_text("2")) << "the factor";
    EXPECT_TRUE(hat_text("5\xF8" "12")) << "a count only: no spacing";
    ASSERT_EQ(VPLOE(row), 0);
  }
  // Kind 4 over one bar is drawn as "zentrisch".
  E_FELD.R(E_FELD.I(vlz, 4), 1) = -1;
  const std::int64_t row = vp(4, -1, 1.5, 2.0);
  zeichnen(row);
  EXPECT_EQ(VP_ZUSTAND.art, 1);
  EXPECT_EQ(zaehle("LINE"), 1);
}

TEST_F(Positionierung, LabelsWithSpacingRaisedDigitsAndWithoutCount) {
  struct Fall {
    double v;
    std::int64_t schalter;
    const char* text;
    const char* hoch;
  };
  for (const Fall f : {Fall{0.2, 0, "21\xF8" "12-20", ""}, Fall{0.2, 1, "\xF8" "12-20", ""},
                       Fall{0.125, 0, "33\xF8" "12-12", "5"}}) {
    SCOPED_TRACE(f.text);
    E_FELD.R(E_FELD.I(vlz, 4), 1) = f.v;
    const std::int64_t row = vp(1, -1, 1.5, 2.0);
    VP_ZUSTAND.zaehlschalter = f.schalter;
    std::int64_t r = row;
    ASSERT_EQ(VPEIN(r), 0);
    zeichnen(row);
    EXPECT_TRUE(hat_text(f.text)) << ::testing::PrintToString(texte());
    if (*f.hoch) {
      EXPECT_TRUE(hat_text(f.hoch));
    }
    ASSERT_EQ(VPLOE(row), 0);
  }
  // The factor's text size at 0 leaves the factor out.
  kbew::STAHLLISTE.faktor_texthoehe = [] { return 0.0; };
  const std::int64_t row = vp(1, -1, 1.5, 2.0);
  zeichnen(row);
  EXPECT_FALSE(hat_text("2"));
}

TEST_F(Positionierung, AMarkWithoutItsLayingLineDeletesItself) {
  const std::int64_t row = vp(1, -1, 1.5, 2.0);
  E_FELD.I(row, 11) = 0;
  VP_ZUSTAND.zeile = 0;
  EXPECT_EQ(VPAUS(row), 1);
  EXPECT_EQ(E_FELD.typ(row), 0);
}

// The rows of the laying elements and the lines' dependent counters.
std::vector<std::int64_t> abbild() {
  std::vector<std::int64_t> a;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = std::llabs(E_FELD.typ(r));
    if (t != 140 && t != 150 && t != 160 && t != 30) continue;
    for (int c = 1; c <= kdb::kElemIntCols; ++c) a.push_back(E_FELD.I(r, c));
    for (int c = 1; c <= kdb::kElemRealCols; ++c) a.push_back(std::bit_cast<std::int64_t>(E_FELD.R(r, c)));
  }
  return a;
}

TEST_F(Positionierung, UndoBringsTheDeletedElementsBackWithTheirLinks) {
  const std::int64_t row = vp(3, -1, 1.5, 2.0);
  const std::int64_t l[4] = {linie(-1, 5, 4, 5), linie(3, 4, 3, 8), linie(-1, 7, 4, 7), linie(0, 4, 0, 8)};
  const std::int64_t f = vf(l, 0.15);
  zeichnen(row);
  VF_ZUSTAND.zeile = 0;
  ASSERT_EQ(VFAUS(f), 0);
  const auto vorher = abbild();
  const auto planaus = kdb::psvc.planaus;
  kdb::psvc.planaus = [] {};
  kdb::undo_leeren();
  PLZUSTAND();
  ASSERT_EQ(LOEELEM(row, 1), 0);
  ASSERT_EQ(LOEELEM(vlz, 1), 0);
  ASSERT_EQ(LOEELEM(f, 1), 0);
  EXPECT_EQ(E_FELD.typ(vlz), 0);
  ASSERT_EQ(PLZURUECK(), 0);
  kdb::psvc.planaus = planaus;
  EXPECT_EQ(abbild(), vorher);
  // Drawn again through the class dispatch: the same counts.
  E_FELD.I(vlz, 11) = E_FELD.I(f, 11) = 0;
  VL_ZUSTAND = {};
  VF_ZUSTAND = {};
  for (auto r : {vlz, row, f}) kdb::element_zeichnen(r);
  EXPECT_EQ(E_FELD.I(vlz, 11), 5);
  EXPECT_EQ(E_FELD.I(f, 11), 21);
}

TEST_F(Positionierung, ExtentMarksAlongALineAndAnArc) {
  double x[11]{}, y[11]{};
  LINIE_MIT_STRICHEN(10, 0, 0, 4, 0, 0.2, x, y);
  EXPECT_NEAR(y[0], 0.1, 1e-12);
  EXPECT_NEAR(y[1], -0.1, 1e-12);
  EXPECT_NEAR(x[2], 4.0, 1e-12);
  EXPECT_NEAR(x[4], 0.1 * std::sin(M_PI / 4), 1e-9) << "the tick turned by -45 degrees";
  EXPECT_NEAR(x[8], -0.2, 1e-12);
  EXPECT_NEAR(x[9], 4.2, 1e-12);
  BOGEN_MIT_STRICHEN(11, 0, 0, 2, 0, 0, 2, 0.2, x, y);
  EXPECT_NEAR(x[0], 1.9, 1e-12);
  EXPECT_NEAR(x[1], 2.1, 1e-12);
  EXPECT_NEAR(y[3], 2.1, 1e-12);
  EXPECT_EQ(x[8], 0.0);
  EXPECT_NEAR(std::atan2(y[9], x[9]), -0.05, 1e-12);
  EXPECT_NEAR(std::atan2(y[10], x[10]), M_PI / 2 + 0.05, 1e-12);
}

class Flaechenbild : public VerlegeTest {
 protected:
  std::int64_t l[4]{};
  void SetUp() override {
    VerlegeTest::SetUp();
    l[0] = linie(-1, 0, 4, 0);
    l[1] = linie(3, -1, 3, 3);
    l[2] = linie(-1, 2, 4, 2);
    l[3] = linie(0, -1, 0, 3);
    PLANVOREINSTELLUNG.linienfarbe = 1;
    VF_ZUSTAND.vor.stabfarbe = 77;
    VF_ZUSTAND.kreis_dx = 1.5, VF_ZUSTAND.kreis_dy = 1.0;
  }
  void TearDown() override {
    PLANVOREINSTELLUNG.linienfarbe = 0;
    VerlegeTest::TearDown();
  }
  std::int64_t flaeche(double v) {
    const std::int64_t row = vf(l, v);
    positionieren(row, 9, 12.0, 3);
    return row;
  }
  static void zeichnen(std::int64_t row) {
    dxf.clear();
    VF_ZUSTAND.zeile = 0;
    ASSERT_EQ(VFAUS(row), 0);
  }
};

TEST_F(Flaechenbild, AllBarsWithTheirLabelCountAndLength) {
  const std::int64_t row = flaeche(0.15);
  zeichnen(row);
  EXPECT_EQ(E_FELD.I(row, 11), 21);
  EXPECT_NEAR(E_FELD.R(row, 1), 3.0, 1e-12);
  EXPECT_EQ(zaehle("LINE", 77), 21) << "the bars in the bar colour";
  EXPECT_TRUE(hat_text("21\xF8" "12-15")) << ::testing::PrintToString(texte());
  EXPECT_TRUE(hat_text("9"));
  EXPECT_TRUE(hat_text("3"));
  EXPECT_EQ(zaehle("CIRCLE"), 1);
  // Through the class dispatch, after a read.
  E_FELD.I(row, 11) = 0;
  VF_ZUSTAND = {};
  kdb::element_zeichnen(row);
  EXPECT_EQ(E_FELD.I(row, 11), 21);
}

TEST_F(Flaechenbild, OneBarAtTheStartHasTheTickAtAOnly) {
  const std::int64_t row = flaeche(-1);
  zeichnen(row);
  EXPECT_EQ(zaehle("LINE", 77), 1);
  EXPECT_TRUE(hat_text("1\xF8" "12"));
  // Search line, two tick lines at A; no label on the range (fewer than two bars).
  EXPECT_EQ(VF_ZUSTAND.an_kreis, 1);
}

TEST_F(Flaechenbild, HelixWithItsExtraTurns) {
  for (std::int64_t zusatz : {0, 1, 2, 3}) {
    SCOPED_TRACE(zusatz);
    VF_ZUSTAND.vor.art = 3;
    VF_ZUSTAND.vor.wendelzusatz = zusatz;
    const std::int64_t row = flaeche(0.3);
    zeichnen(row);
    EXPECT_EQ(E_FELD.I(row, 11), 1) << "a helix counts as one bar";
    const int quer = zusatz == 3 ? 2 : zusatz == 0 ? 0 : 1;
    EXPECT_EQ(zaehle("LINE", 77), 2 * 11 - 2 + quer);
    EXPECT_TRUE(hat_text("1\xF8" "12-30"));
  }
  // One bar: only the extra turns.
  VF_ZUSTAND.vor.wendelzusatz = 3;
  const std::int64_t row = flaeche(-1);
  zeichnen(row);
  EXPECT_EQ(zaehle("LINE", 77), 2);
}

TEST_F(Flaechenbild, MarkModeLeavesNoSegmentAndClearsTheBit) {
  const std::int64_t row = flaeche(-4);
  E_FELD.I(row, 3) = VBITS(E_FELD.I(row, 3), CBIT.gepickt);
  const std::int64_t vor = E_FELD.anzahl;
  zeichnen(row);
  EXPECT_EQ(marken(vor).size(), 8u) << "both ends of every bar";
  EXPECT_EQ(zaehle("LINE"), 0) << "no bars, only the marks";
  EXPECT_EQ(VBITF(E_FELD.I(row, 3), CBIT.gepickt), 0);
  EXPECT_EQ(E_FELD.I(row, 11), 4);
  zeichnen(row);
  EXPECT_EQ(zaehle("LINE", 77), 4);
}

TEST_F(Flaechenbild, RepresentativeBarAndTheFactorSwitchedOff) {
  VF_ZUSTAND.vor.art = 2;
  VF_ZUSTAND.stab_dx = 1.0, VF_ZUSTAND.stab_dy = 3.0;
  const std::int64_t row = flaeche(0.15);
  kbew::STAHLLISTE.faktor_texthoehe = [] { return 0.0; };
  zeichnen(row);
  EXPECT_EQ(zaehle("LINE", 77), 1);
  EXPECT_NEAR(VF_ZUSTAND.r1x, 1.0, 1e-12);
  EXPECT_EQ(zaehle("CIRCLE"), 2) << "the search-line point and the position circle";
  EXPECT_FALSE(hat_text("3")) << "no factor";
  // Boundary lines moved apart: nothing drawn, count kept.
  ASSERT_EQ(PKT_SETZEN(E_FELD.I(l[1], 7), 0.0, 1.0), 0);
  ASSERT_EQ(PKT_SETZEN(E_FELD.I(l[1], 8), 5.0, 1.0), 0);
  dxf.clear();
  VF_ZUSTAND.zeile = 0;
  EXPECT_EQ(VFAUS(row), 1);
  EXPECT_TRUE(dxf.empty());
  EXPECT_EQ(E_FELD.I(row, 11), 21);
}

}  // namespace
