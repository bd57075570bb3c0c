// Special loads typed in: heavy vehicles and forklifts (wheel loads by the
// tables, turned about the reference point, the outline on layer 1000 in an
// object of its own), the rectangle load, the remembered answers, the
// load case "Eingabe", and a cancel after placements.
#include "fe/modell/sonderlasten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/setters.h"
#include "tests/fe/lagertest.h"

namespace {

struct Rad {
  double x, y, wert;
  std::int64_t lastfall, art, punkte;
};

class FeSonderlasten : public fetest::FeModellTest {
 protected:
  void SetUp() override {
    FeModellTest::SetUp();
    kfe::sonderlasten_anmelden();
    kfe::SONDERLAST_VORGABEN = {};
    FEP_AKTUELL = {};
  }
  // The loads in row order: first point, value, load case, kind, count.
  static std::vector<Rad> lasten() {
    std::vector<Rad> r;
    for (auto z : zeilen(330)) {
      EXPECT_EQ(FEPLES(z), 0);
      const auto& a = FEP_AKTUELL;
      EXPECT_EQ(a.richtung, 1);
      EXPECT_EQ(a.wert1, a.wert2);
      r.push_back({a.x[1], a.y[1], a.wert1, a.lastfall, a.art, a.anzahl});
    }
    return r;
  }
  // The end points of the outline edges.
  static std::vector<std::pair<double, double>> umriss() {
    std::vector<std::pair<double, double>> u;
    for (auto z : zeilen(20)) u.emplace_back(P_FELD.X(E_FELD.I(z, 7)), P_FELD.Y(E_FELD.I(z, 7)));
    return u;
  }
  static bool enthaelt(const std::vector<std::pair<double, double>>& u, double x, double y) {
    for (auto [a, b] : u)
      if (std::fabs(a - x) < 5e-5 && std::fabs(b - y) < 5e-5) return true;
    return false;
  }
};

}  // namespace

// SLW_60, φ 1.2, 30° at (5, 5): six wheel loads of 120 kN in their order,
// the wheel (1.5, 1.0) at (5.7990, 6.6160), the outline with the corner
// (3.0, 1.5) at (6.8481, 7.7990) as four edges of colour 961 on layer 1000
// in one object; the layer and the edge presets are the old ones after.
TEST_F(FeSonderlasten, SchwerlastwagenGedreht) {
  FOLIEVOR(0, 7);
  // Colours of three digits while this test runs.
  struct Farben {
    std::int64_t alt = PLANVOREINSTELLUNG.linienfarbe;
    ~Farben() { PLANVOREINSTELLUNG.linienfarbe = alt; }
  } farben;
  PLANVOREINSTELLUNG.linienfarbe = 1;
  std::int64_t farbe = 0;
  ASSERT_EQ(fe(28, "1 2 1.2 1 30 5 5 ]"), 0);
  const auto l = lasten();
  ASSERT_EQ(l.size(), 6u);
  const double c = std::cos(30 * 0.017453293), s = std::sin(30 * 0.017453293);
  const double rad[6][2] = {{-1.5, -1}, {0, -1}, {1.5, -1}, {-1.5, 1}, {0, 1}, {1.5, 1}};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(l[i].wert, 120.0, 1e-12);
    EXPECT_EQ(l[i].art, 1);
    EXPECT_EQ(l[i].punkte, 1);
    EXPECT_EQ(l[i].lastfall, 1);
    EXPECT_NEAR(l[i].x, 5 + rad[i][0] * c - rad[i][1] * s, 1e-12);
    EXPECT_NEAR(l[i].y, 5 + rad[i][0] * s + rad[i][1] * c, 1e-12);
  }
  EXPECT_NEAR(l[5].x, 5.7990, 5e-5);
  EXPECT_NEAR(l[5].y, 6.6160, 5e-5);
  const auto k = zeilen(20);
  ASSERT_EQ(k.size(), 4u);
  EXPECT_TRUE(enthaelt(umriss(), 6.8481, 7.7990));
  std::set<std::int64_t> objekte;
  for (auto z : k) {
    EXPECT_EQ(E_FELD.I(z, 6), 1000);
    GETATTRIB(z, 1, farbe);
    EXPECT_EQ(farbe, 961);
    objekte.insert(E_FELD.I(z, 12));
  }
  EXPECT_EQ(objekte.size(), 1u);
  EXPECT_GT(*objekte.begin(), 0);
  std::int64_t folie = 0;
  QV_FOLIE(folie);
  EXPECT_EQ(folie, 7);
}

namespace {
struct Fahrzeug {
  const char* name;
  const char* zeile;
  std::vector<double> werte;               // the wheel loads in order
  std::vector<std::pair<double, double>> rad;  // their points
  std::vector<std::pair<double, double>> ecken;  // outline corners
};
class FeFahrzeug : public FeSonderlasten, public ::testing::WithParamInterface<Fahrzeug> {};
}  // namespace

// The vehicle tables with their dynamic factor and angle.
TEST_P(FeFahrzeug, RadlastenUndUmriss) {
  const Fahrzeug& f = GetParam();
  ASSERT_EQ(fe(28, f.zeile), 0);
  const auto l = lasten();
  ASSERT_EQ(l.size(), f.werte.size());
  for (std::size_t i = 0; i < l.size(); ++i) {
    EXPECT_NEAR(l[i].wert, f.werte[i], 1e-12) << i;
    if (i < f.rad.size()) {
      EXPECT_NEAR(l[i].x, f.rad[i].first, 1e-6) << i;
      EXPECT_NEAR(l[i].y, f.rad[i].second, 1e-6) << i;
    }
  }
  const auto u = umriss();
  EXPECT_EQ(u.size(), 4u);
  for (auto [x, y] : f.ecken) EXPECT_TRUE(enthaelt(u, x, y)) << x << " " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Tabellen, FeFahrzeug,
    ::testing::Values(
        Fahrzeug{"SLW30", "1 1 1.4 1 0 0 0 ]", std::vector<double>(6, 70.0), {{-1.5, -1}, {0, -1}}, {{-3, -1.5}, {3, 1.5}}},
        Fahrzeug{"SLW90", "1 3 1 1 0 0 0 ]", std::vector<double>(6, 150.0), {}, {{3, -1.5}, {-3, 1.5}}},
        Fahrzeug{"Stapler25t", "2 1 1 1 0 0 0 ]", {10, 10}, {{0, -0.4}, {0, 0.4}}, {{-1.2, -0.5}, {1.2, 0.5}}},
        Fahrzeug{"Stapler13tPhi", "2 4 1.3 1 0 0 0 ]", {78, 78}, {{0, -0.6}, {0, 0.6}}, {{-1.8, -0.75}, {1.8, 0.75}}},
        // Turned by 90°: the two wheels on a line parallel to x.
        Fahrzeug{"Stapler35tQuer", "2 2 1 1 90 2 2 ]", {15, 15}, {{2.4, 2}, {1.6, 2}}, {{2.5, 0.6}, {1.5, 3.4}}},
        Fahrzeug{"StaplerBeliebig", "2 5 40 3 2 1 1 1 0 0 0 ]", {20, 20}, {{0, -0.5}, {0, 0.5}}, {{-1.5, -1}, {1.5, 1}}}),
    [](const auto& i) { return std::string(i.param.name); });

// A rectangle 2.0 × 1.0 with p = 5.0: one area load over the four corners
// in their order, no outline.
TEST_F(FeSonderlasten, Rechtecklast) {
  ASSERT_EQ(fe(28, "3 5 2 1 3 0 4 4 ]"), 0);
  const auto z = zeilen(330);
  ASSERT_EQ(z.size(), 1u);
  ASSERT_EQ(FEPLES(z[0]), 0);
  const auto& a = FEP_AKTUELL;
  EXPECT_EQ(a.art, 3);
  EXPECT_EQ(a.anzahl, 4);
  EXPECT_EQ(a.wert1, 5.0);
  EXPECT_EQ(a.lastfall, 3);
  const double soll[4][2] = {{3, 3.5}, {5, 3.5}, {5, 4.5}, {3, 4.5}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(a.x[i + 1], soll[i][0]);
    EXPECT_EQ(a.y[i + 1], soll[i][1]);
  }
  EXPECT_TRUE(zeilen(20).empty());
}

// The rectangle's length and width offer the values of the last rectangle,
// 1.0 at the start of the run: Enter takes them.
TEST_F(FeSonderlasten, RechteckMasseGemerkt) {
  for (double l : {1.0, 2.5}) {
    dtest::vorgaben.clear();
    dtest::antworten = {dtest::text("\n"), dtest::text("\n"), dtest::abbruch()};
    ASSERT_EQ(fe(28, "3 5"), 0);
    ASSERT_GE(dtest::vorgaben.size(), 2u);
    const auto m = kfe::SONDERLAST_VORGABEN;
    EXPECT_EQ(m.rechteck_laenge, l);
    EXPECT_EQ(m.rechteck_breite, l);
    dtest::zeile("3 5 2.5 2.5 1 0 0 0 ]");
    std::int64_t k = 28;
    ASSERT_EQ(SUBPLAT(k), 0);
  }
  const auto z = zeilen(330);
  ASSERT_EQ(z.size(), 2u);
  ASSERT_EQ(FEPLES(z[1]), 0);
  EXPECT_EQ(FEP_AKTUELL.x[1], -1.25);
}

// "SLW_60" writes its total, so "SLW_xx" offers 600; the menu entry
// "Eingabe" with 12 stores load case 12; a cancel at "Knoten" after two
// placements keeps both.
TEST_F(FeSonderlasten, GemerktEingabeUndAbbruch) {
  ASSERT_EQ(fe(28, "1 2 1 ]"), 0);
  EXPECT_EQ(kfe::SONDERLAST_VORGABEN.slw_last, 600.0);
  dtest::vorgaben.clear();
  dtest::antworten = {dtest::text("\n"), dtest::abbruch()};
  ASSERT_EQ(fe(28, "1 4"), 0);
  ASSERT_FALSE(dtest::vorgaben.empty());
  EXPECT_NE(dtest::vorgaben.front().find("600.00"), std::string::npos) << dtest::vorgaben.front();
  ASSERT_EQ(fe(28, "2 1 1 11 12 0 0 0 2 0 10 10 ]"), 0);
  const auto l = lasten();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].lastfall, 12);
  EXPECT_EQ(l[2].lastfall, 2);
  EXPECT_EQ(zeilen(20).size(), 8u);
}

// Only for plates, and only while the FE input is shown.
TEST_F(FeSonderlasten, NurPlatte) {
  FE_MODELL.FE_MODELLART = 1;
  EXPECT_EQ(fe(28, "1 1 1 1 0 0 0 ]"), 1);
  EXPECT_TRUE(zeilen(330).empty());
}
