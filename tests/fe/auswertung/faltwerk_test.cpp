// Facet axes and reinforcement directions at the element centres, the
// node symbols, and the force arrow's head, drawn into a plan.
#include "fe/auswertung/faltwerk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "fe/auswertung/formfunktionen.h"
#include "fe/auswertung/systemlinien.h"
#include "fe/auswertung/zustand.h"
#include "solver/libs/recfile.h"
#include "tests/drawing/zeichentest.h"
#include "tests/testordner.h"

namespace {

using I8 = std::int64_t;
using Linie = std::tuple<double, double, double, double>;

class FaltwerkBild : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    // The plots set the edge and text presets; the next test finds them as they were.
    SAVE_ATTRIBUTES();
    AUSW_ZUSTAND = {};
    AUSW_MODELL = {};
    AUSW_GRUPPEN = {};
    auto& s = AUSW_ZUSTAND;
    s.diagonale = 20.0;
    // Group 1: a square facet 0..2 counter-clockwise seen from above and a
    // triangle; group 2 a plate.
    auto& m = AUSW_MODELL;
    m.x = {0, 0, 2, 2, 0, 4, 3};
    m.y = {0, 0, 0, 2, 2, 0, 3};
    m.z = {0, 0, 0, 0, 0, 0, 0};
    m.inz = {0, 1, 2, 3, 4, 2, 5, 6, 1, 2, 3, 4};
    m.ipoint = {0, 1, 5, 8, 12};
    m.gpoint = {0, 1, 3, 4};
    m.groups_to_plot = {0, 1, 2};
    s.db_kopf[1] = 6;
    s.db_kopf[9] = 2;
    s.ngroups_to_plot = 2;
    AUSW_GRUPPEN.npar[1][1] = 18;
    AUSW_GRUPPEN.npar[2][1] = 13;
  }
  void TearDown() override {
    RESTORE_ATTRIBUTES();
    AUSW_ZUSTAND = {};
    AUSW_MODELL = {};
    AUSW_GRUPPEN = {};
    ZeichenTest::TearDown();
  }
  static int oben_unten() {
    const auto& m = AUSW_MODELL;
    return FA_OBENUNTEN(m.x.data(), m.y.data(), m.z.data(), m.gpoint.data(), m.ipoint.data(), m.inz.data(),
                        m.groups_to_plot.data());
  }
  static std::vector<Linie> linien() {
    std::vector<Linie> l;
    auto r = [](double v) { return std::round(v * 1e6) / 1e6 + 0.0; };
    for (I8 z : zeilen(kdb::TYP_KANTE)) {
      const I8 a = E_FELD.I(z, 7), b = E_FELD.I(z, 8);
      l.emplace_back(r(P_FELD.X(a)), r(P_FELD.Y(a)), r(P_FELD.X(b)), r(P_FELD.Y(b)));
    }
    return l;
  }
  static std::vector<std::tuple<std::string, double, double>> texte() {
    std::vector<std::tuple<std::string, double, double>> t;
    for (const auto& d : ztest::dxf)
      if (d.art == "TEXT") t.emplace_back(d.text.substr(0, d.text.find(' ')), d.werte[0], d.werte[1]);
    return t;
  }
  static std::string fehlerdatei() {
    std::ifstream f(kdialog::fehlerdatei_pfad());
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
};

TEST_F(FaltwerkBild, AxesAndDiamondAtTheCentreOfEveryFacet) {
  ASSERT_EQ(oben_unten(), 0);
  const auto l = linien();
  // Square: x axis from its centre (1, 1) 0.5 long, y axis, z axis of no
  // length in the plan; triangle: centre (3, 1). Diamond half size 0.04.
  EXPECT_NE(std::find(l.begin(), l.end(), Linie{1, 1, 1.5, 1}), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), Linie{1, 1, 1, 1.5}), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), Linie{1, 1, 1, 1}), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), Linie{1, 0.96, 1.04, 1}), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), Linie{3, 1, 3.5, 1}), l.end());
  EXPECT_EQ(l.size(), 2u * (3 + 4));
  const auto t = texte();
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(std::get<0>(t[0]), "x");
  EXPECT_NEAR(std::get<1>(t[0]), 1.5 + 0.00075, 1e-12);
  EXPECT_EQ(std::get<0>(t[2]), "z");
  EXPECT_NEAR(std::get<1>(t[2]), 1.0, 1e-12);
  EXPECT_NEAR(std::get<2>(t[2]), 1.0, 1e-12);
  // One object for all of it.
  for (I8 z : zeilen(kdb::TYP_KANTE)) EXPECT_EQ(E_FELD.I(z, 12), E_FELD.I(zeilen(kdb::TYP_KANTE)[0], 12));
}

TEST_F(FaltwerkBild, WithoutFacetsAnEmptyPlotAndADegenerateFacetFails) {
  AUSW_MODELL.groups_to_plot = {0, 2};
  AUSW_ZUSTAND.ngroups_to_plot = 1;
  EXPECT_EQ(oben_unten(), 0);
  EXPECT_TRUE(linien().empty());
  AUSW_MODELL.groups_to_plot = {0, 1};
  AUSW_MODELL.x[2] = 0.0;  // the square's first two nodes coincide
  FEHLERDATEI_START();
  EXPECT_EQ(oben_unten(), 1);
  const std::string f = fehlerdatei();
  EXPECT_NE(f.find("RTRANS"), std::string::npos);
  EXPECT_NE(f.find("<AUSW> FA_OBENUNTEN"), std::string::npos);
}

TEST_F(FaltwerkBild, ReinforcementDirectionsFromTheModelStore) {
  const std::string datei = testhilfe::prozessordner() + "faltwerk.sul";
  std::filesystem::remove(datei);
  ASSERT_EQ(FMOPEN(datei, 1, 180, 512, "UNKNOWN"), 0);
  ASSERT_EQ(FMINIT(1, 1), 0);
  // Group 1 starts at key 3: directions 1 of both elements, then 2.
  const float w[4] = {0, 30, 90, 120};
  ASSERT_EQ(FMPUTR(w, 4, 3 + 8, 1), 0);
  AUSW_ZUSTAND.fm_datei = 1;
  AUSW_MODELL.gruppen_schluessel = {0, 3, 20};
  const auto& m = AUSW_MODELL;
  EXPECT_EQ(FA_BEWRICHTUNG(m.x.data(), m.y.data(), m.z.data(), m.gpoint.data(), m.ipoint.data(), m.inz.data(),
                           m.groups_to_plot.data()),
            0);
  FMCLOS(1);
  const auto l = linien();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], (Linie{1, 1, 1.5, 1}));
  EXPECT_EQ(l[1], (Linie{1, 1, 1, 1.5}));
  const auto t = texte();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(std::get<0>(t[0]), "1");
  EXPECT_NEAR(std::get<1>(t[0]), 1.50075, 1e-12);
  EXPECT_EQ(std::get<0>(t[1]), "2");
  EXPECT_NEAR(std::get<2>(t[1]), 1.50075, 1e-12);
}

TEST_F(FaltwerkBild, NodeSymbolsOfEveryKind) {
  const double x[1] = {5}, y[1] = {5};
  struct Fall {
    I8 art;
    std::size_t kanten;
  };
  for (const Fall f : {Fall{1, 4}, Fall{2, 3}, Fall{3, 4}, Fall{4, 4}, Fall{5, 0}}) {
    E_FELD.clear();
    P_FELD.clear();
    EXPECT_EQ(KNOTEN_QUADRATE(x, y, 1, f.art, 1.0), 0);
    EXPECT_EQ(linien().size(), f.kanten) << f.art;
  }
  // Half size 20 * 1 / 100: the square's first side.
  E_FELD.clear();
  P_FELD.clear();
  KNOTEN_QUADRATE(x, y, 1, 1, 1.0);
  EXPECT_EQ(linien()[0], (Linie{4.8, 4.8, 5.2, 4.8}));
}

TEST_F(FaltwerkBild, ForceArrowHeadLiesByTheSignOfItsValue) {
  // Tip at (0, 0), shaft to (0, 3), head length 1 along the shaft.
  const double x[3] = {0, 0, 0}, y[3] = {0, 3, 1}, z[3] = {0, 0, 0}, plan[3] = {0, 0, 0};
  for (double wert : {5.0, 0.0}) {
    E_FELD.clear();
    P_FELD.clear();
    ASSERT_EQ(NODFV(x, y, z, plan, wert), 0);
    const auto l = linien();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], (Linie{0, 0, 0, 3}));
    // Base centre P1 - d for a positive value, P1 + d otherwise; a third to each side.
    const double c = wert > 0 ? -1.0 : 1.0;
    const double q = std::round(1.0 / 3.0 * 1e6) / 1e6;
    EXPECT_EQ(l[1], (Linie{0, 0, -q, c}));
    EXPECT_EQ(l[2], (Linie{-q, c, q, c}));
  }
}

}  // namespace
