// The drawing of mesh elements: sides, the value of each display mode at the
// centroid, and what the DXF output receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "tests/fe/fetest.h"

namespace {

using ztest::dxf;

// Draws single mesh elements and compares what reaches the recorded DXF output, ztest::dxf, with
// the expected outlines, texts and marks. Most tests go through zeichnen, which stores an element,
// reads it back and draws it in a given display mode. The model, the limits and the display mode
// are global state, so a test sets the model and limits before it calls zeichnen. The last test
// takes the other way in, through the element creator and the class table.
class FeNetzZeichnen : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::netzelemente_anmelden();
  }
  // Texts the DXF output received.
  static std::vector<std::string> texte() {
    std::vector<std::string> t;
    for (const auto& e : dxf)
      if (e.art == "TEXT") t.push_back(e.text);
    return t;
  }
  // Stores a 2 m × 1 m quadrilateral, sets the result values, reads it and
  // draws it; the DXF output of the drawing only.
  static std::int64_t zeichnen(std::int64_t modus, std::vector<std::pair<int, double>> werte = {}) {
    // ecken fills the record first; the given values then replace single entries, and the rest
    // keep their presets.
    ecken({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    for (auto [i, v] : werte) FED_AKTUELL.daten[static_cast<std::size_t>(i)] = v;
    std::int64_t n = 0;
    // EXPECT, not ASSERT: a fatal gtest assertion can't stand in a function that returns a value.
    EXPECT_EQ(FEDEIN(n), 0);
    FE_GLOBALS.netz_darstellung = modus;
    // Cleared after storing, so that only entries of the drawing below are compared.
    dxf.clear();
    EXPECT_EQ(FEDLES(n), 0);
    EXPECT_EQ(FEDAUS(n), 0);
    return n;
  }
};

// One row of the table: model 0 is the plate and 1 the membrane, werte pairs an index into the
// data record with its value, and texte lists the expected texts in drawing order.
struct Fall {
  const char* name;
  std::int64_t modell, modus;
  std::vector<std::pair<int, double>> werte;
  std::vector<std::string> texte;
};

class FeNetzModus : public FeNetzZeichnen, public ::testing::WithParamInterface<Fall> {};

TEST_P(FeNetzModus, TexteAmSchwerpunkt) {
  const Fall& f = GetParam();
  FE_MODELL.FE_MODELLART = f.modell;
  // The minimum is taken off the size of the reinforcement before it is shown: 5.0 gives 3.12,
  // drawn as "3.1", and -4.0 gives "-2.1". Values not above it, such as -1.88 or 1.0, draw no
  // text.
  FE_GLOBALS.FE_MIN_ASX = 1.88;
  FE_GLOBALS.FE_MIN_ASY = 1.88;
  // This limit holds back small negative values only: -3.0 draws nothing and -6.0 is shown, but so
  // is 0.5.
  FE_GLOBALS.FE_MIN_BODENPRESSUNG = 5.0;
  zeichnen(f.modus, f.werte);
  EXPECT_EQ(texte(), f.texte);
  for (const auto& e : dxf) {
    if (e.art != "TEXT") continue;
    EXPECT_NEAR(e.werte[0], 1.0, 1e-12);  // centroid of the quadrilateral
    EXPECT_NEAR(e.werte[1], 0.5, 1e-12);
    EXPECT_EQ(e.werte[3], 0.0025);
  }
}

// The rows hold the edge cases of each mode. A y thickness of 0 shows the x thickness again, and
// the membrane shows one thickness only. In the reinforcement modes -9998 is drawn as "***" and
// -9999 not at all. Mode 110 divides by 1000, so -12345 becomes "-12.35"; mode 111 gives a
// positive value two decimals and a negative one a single decimal.
INSTANTIATE_TEST_SUITE_P(
    Modi, FeNetzModus,
    ::testing::Values(
        Fall{"Aus", 0, 0, {}, {}},
        Fall{"DickePlatte", 0, 101, {{kfe::D_HX, 0.25}, {kfe::D_HY, 0.0}}, {"25.0", "25.0"}},
        Fall{"DickePlatteHy", 0, 101, {{kfe::D_HX, 0.25}, {kfe::D_HY, 0.18}}, {"25.0", "18.0"}},
        Fall{"DickeScheibe", 1, 101, {{kfe::D_HX, 0.25}, {kfe::D_HY, 0.18}}, {"25.0"}},
        Fall{"HyAnzeige", 0, 109, {{kfe::D_HX, 0.3}, {kfe::D_HY, -1.0}}, {"30.0"}},
        Fall{"Bettung", 0, 102, {{kfe::D_BETTUNG, 25000.0}}, {"25.0"}},
        Fall{"EModul", 0, 103, {{kfe::D_EMODUL, 31000000.0}}, {"31.0"}},
        Fall{"Querdehnung", 0, 104, {{kfe::D_QUERDEHNUNG, 0.2}}, {"0.20"}},
        Fall{"BewehrungOben", 0, 105, {{15, 5.0}, {17, -9998.0}}, {"3.1", "***"}},
        Fall{"BewehrungObenUnterMinimum", 0, 105, {{15, -1.88}, {17, 1.0}}, {}},
        Fall{"BewehrungObenNegativ", 0, 105, {{15, -4.0}, {17, 0.0}}, {"-2.1"}},
        Fall{"BewehrungUnten", 0, 106, {{16, 2.88}, {18, -9999.0}}, {"1.0"}},
        Fall{"BewehrungUntenScheibe", 1, 106, {{16, 9.0}, {18, 9.0}}, {}},
        Fall{"BodenpressungKlein", 0, 107, {{19, -3.0}}, {}},
        Fall{"BodenpressungGross", 0, 107, {{19, -6.0}}, {"-6.0"}},
        Fall{"BodenpressungZug", 0, 107, {{19, 0.5}}, {"0.5"}},
        Fall{"Nichts", 0, 108, {{19, 7.0}}, {}},
        Fall{"Druckspannung", 0, 110, {{20, -12345.0}}, {"-12.35"}},
        Fall{"Schub", 0, 111, {{21, 1.234}}, {"1.23"}},
        Fall{"SchubNegativ", 0, 111, {{21, -1.234}}, {"-1.2"}},
        Fall{"SchubNull", 0, 111, {{21, 1e-7}}, {}},
        Fall{"AbstandOben", 0, 112, {{kfe::D_D2X, 0.035}, {kfe::D_D2Y, 0.045}}, {"3.5", "4.5"}},
        Fall{"AbstandUnten", 0, 113, {{kfe::D_D1X, 0.03}, {kfe::D_D1Y, 0.04}}, {"3.0", "4.0"}},
        Fall{"Beton", 0, 114, {}, {"25"}},
        Fall{"Stahl", 0, 115, {}, {"500"}},
        Fall{"Eigengewicht", 0, 116, {{kfe::D_EIGENGEWICHT, 25.0}}, {"25.0"}},
        Fall{"Unbekannt", 0, 117, {{19, 7.0}}, {}}),
    [](const auto& i) { return std::string(i.param.name); });

// The outline goes to DXF as one closed polyline; texts along the
// reinforcement directions carry their angle.
TEST_F(FeNetzZeichnen, UmrissUndRichtungen) {
  FE_MODELL.FE_MODELLART = 0;
  const std::int64_t n = zeichnen(101, {{kfe::D_RICHTUNG_X, 30.0}, {kfe::D_RICHTUNG_Y, 120.0}});
  ASSERT_FALSE(dxf.empty());
  EXPECT_EQ(dxf[0].art, "POLYLINE");
  // Five x, y pairs: the first corner comes again at the end and closes the outline.
  EXPECT_EQ(dxf[0].werte, (std::vector<double>{0, 0, 2, 0, 2, 1, 0, 1, 0, 0}));
  EXPECT_EQ(dxf[0].folie, E_FELD.I(n, 6));
  std::vector<double> winkel;
  for (const auto& e : dxf)
    if (e.art == "TEXT") winkel.push_back(e.werte[2]);
  EXPECT_EQ(winkel, (std::vector<double>{30.0, 120.0}));

  // A triangle: four points; edges switched off: no outline.
  ecken({{0, 0}, {1, 0}, {0, 1}});
  std::int64_t t = 0;
  ASSERT_EQ(FEDEIN(t), 0);
  FE_GLOBALS.netz_darstellung = 0;
  dxf.clear();
  ASSERT_EQ(FEDLES(t), 0);
  ASSERT_EQ(FEDAUS(t), 0);
  // Mode 0 draws the outline alone: four points of two values, the first repeated, make 8.
  ASSERT_EQ(dxf.size(), 1u);
  EXPECT_EQ(dxf[0].werte.size(), 8u);
  FE_GLOBALS.darstellungsschalter = 0;
  dxf.clear();
  ASSERT_EQ(FEDAUS(t), 0);
  EXPECT_TRUE(dxf.empty());
  EXPECT_EQ(FEDAUS(0), 1);
}

// Direction marks of mode 1: two lines through the centroid.
TEST_F(FeNetzZeichnen, Richtungsmarken) {
  zeichnen(1, {{kfe::D_RICHTUNG_X, 0.0}, {kfe::D_RICHTUNG_Y, 90.0}});
  // The outline comes first, then the mark along 0 degrees, level at y = 0.5, and the one along 90
  // degrees, upright at x = 1.
  ASSERT_EQ(dxf.size(), 3u);
  EXPECT_NEAR(dxf[1].werte[1], 0.5, 1e-12);
  EXPECT_NEAR(dxf[1].werte[0] + dxf[1].werte[2], 2.0, 1e-12);  // symmetric about x = 1
  EXPECT_NEAR(dxf[2].werte[0], 1.0, 1e-9);
  EXPECT_NEAR(dxf[2].werte[2], 1.0, 1e-9);
}

// The element creator stores through the mesh-element store with the
// presets and draws the element through class 31; the class deletes it.
TEST_F(FeNetzZeichnen, ErzeugerUndKlasse) {
  // Mode 2 is the one fenum sets to show element positions; a new element that has not been
  // numbered shows 0.
  FE_GLOBALS.netz_darstellung = 2;
  std::int64_t iel = 0, p[4] = {0, 0, 0, 0};
  const double x[4] = {0, 1, 1, 0}, y[4] = {0, 0, 1, 1};
  // With iel and the points at 0 the creator makes the row and its corner points and hands both
  // back. It also draws: FEDAUS is not called here, yet the text is there.
  ASSERT_EQ(PELEMENT(iel, 4, p, x, y), 0);
  EXPECT_EQ(E_FELD.I(iel, 1), 310);
  EXPECT_EQ(FED_FORM(iel), 2);
  EXPECT_EQ(E_FELD.I(iel, 10), p[3]);
  EXPECT_GT(p[3], 0);
  ASSERT_EQ(FEDLES(iel), 0);
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_HX], FE_GLOBALS.vorgabe[kfe::V_HX]);
  EXPECT_EQ(texte(), std::vector<std::string>{"0"});
  // The class gets a copy of the row, so iel still names the row whose type must be 0 after
  // deleting.
  std::int64_t r = iel;
  ASSERT_EQ(kdb::KLASSEN[31].loe(r), 0);
  EXPECT_EQ(E_FELD.typ(iel), 0);
}

}  // namespace
