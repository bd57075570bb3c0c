// The FE node table and the checks of mesh elements on small meshes stored
// through the mesh-element store.
#include "fe/modell/knoten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/pointfield.h"
#include "core/system/fe_modell.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "tests/fe/fetest.h"

namespace {

class FeKnoten : public fetest::FeTest {
 protected:
  std::vector<std::int64_t> tabelle = std::vector<std::int64_t>(kfe::kKnotentabelle + 1, 0);
  static std::int64_t balken(double x1, double y1, double x2, double y2) {
    std::int64_t r = 0, p1 = 0, p2 = 0;
    EXPECT_EQ(ELEMPLATZ(r), 0);
    double x = x1, y = y1;
    PKTEIN(p1, x, y);
    x = x2;
    y = y2;
    PKTEIN(p2, x, y);
    kzeichnen::zeile_stempeln(r, 340);
    E_FELD.I(r, 7) = p1;
    E_FELD.I(r, 8) = p2;
    return r;
  }
  static std::int64_t punkt(double x, double y) {
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p)
      if (std::fabs(P_FELD.X(p) - x) < 1e-9 && std::fabs(P_FELD.Y(p) - y) < 1e-9) return p;
    return 0;
  }
};

}  // namespace

// 2 x 2 quadrilaterals of 1 m and a beam from (2,2) to (3,2): nine mesh
// nodes in the order of rows and corners, the beam's far end the tenth.
TEST_F(FeKnoten, KnotentabelleNetzUndBalken) {
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) element({{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}});
  balken(2, 2, 3, 2);
  std::int64_t knoten = 0, elemente = 0, anzahl_balken = 0;
  ASSERT_EQ(FEKNOTEN(tabelle.data(), knoten, elemente, anzahl_balken), 0);
  EXPECT_EQ(knoten, 10);
  EXPECT_EQ(elemente, 4);
  EXPECT_EQ(anzahl_balken, 1);
  EXPECT_EQ(tabelle[std::size_t(punkt(0, 0))], 1);
  EXPECT_EQ(tabelle[std::size_t(punkt(1, 1))], 3);
  EXPECT_EQ(tabelle[std::size_t(punkt(3, 2))], 10);
  // Two triangles with a common side: four nodes.
  E_FELD.clear();
  P_FELD.clear();
  element({{0, 0}, {1, 0}, {1, 1}});
  element({{0, 0}, {1, 1}, {0, 1}});
  ASSERT_EQ(FEKNOTEN(tabelle.data(), knoten, elemente, anzahl_balken), 0);
  EXPECT_EQ(knoten, 4);
  EXPECT_EQ(tabelle[std::size_t(punkt(0, 1))], 4);
}

// A clockwise triangle is turned round; one of near-zero area fails
// unchanged, is pointed at and selected, and stops the node table.
TEST_F(FeKnoten, Dreiecke) {
  const std::int64_t r = element({{0, 0}, {0, 1}, {1, 0}});
  const std::int64_t c8 = E_FELD.I(r, 8), c9 = E_FELD.I(r, 9);
  ASSERT_EQ(FECHK_A3(r), 0);
  EXPECT_EQ(E_FELD.I(r, 8), c9);
  EXPECT_EQ(E_FELD.I(r, 9), c8);
  ASSERT_EQ(FECHK_A3(r), 0);  // now counter-clockwise: unchanged
  EXPECT_EQ(E_FELD.I(r, 8), c9);

  const std::int64_t d = element({{0, 0}, {1, 0}, {2, 0.00005}});
  const std::int64_t vorher[3] = {E_FELD.I(d, 7), E_FELD.I(d, 8), E_FELD.I(d, 9)};
  EXPECT_EQ(FECHK_A3(d), 1);
  EXPECT_EQ(E_FELD.I(d, 7), vorher[0]);
  EXPECT_EQ(E_FELD.I(d, 8), vorher[1]);
  EXPECT_EQ(E_FELD.I(d, 9), vorher[2]);
  EXPECT_TRUE(gezeigt(kbase::L1("Fläche eines Plattenelementes ist fast null")));
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), 7u);  // the arrow
  std::int64_t k = 0, e = 0, b = 0;
  EXPECT_EQ(FEKNOTEN(tabelle.data(), k, e, b), 1);
  EXPECT_TRUE(gezeigt("error in feknoten"));
}

// Quadrilaterals: clockwise turned, zero area deleted, two coinciding
// corners make a triangle, a 170-degree corner warns.
TEST_F(FeKnoten, Vierecke) {
  std::int64_t warnung = 0;
  // A rectangle 1 m x 0.1 m entered clockwise: corners 2 and 4 exchanged.
  const std::int64_t r = element({{0, 0}, {0, 0.1}, {1, 0.1}, {1, 0}});
  const std::int64_t c8 = E_FELD.I(r, 8), c10 = E_FELD.I(r, 10);
  ASSERT_EQ(FECHK_A4(r, warnung), 0);
  EXPECT_EQ(warnung, 0);
  EXPECT_EQ(E_FELD.I(r, 8), c10);
  EXPECT_EQ(E_FELD.I(r, 10), c8);

  // Corners 3 and 4 on the same place: a triangle of corners 1, 2, 3.
  const std::int64_t t = element({{2, 0}, {3, 0}, {3, 1}, {3, 1.00001}});
  const std::int64_t p1 = E_FELD.I(t, 7), p2 = E_FELD.I(t, 8), p3 = E_FELD.I(t, 9);
  ASSERT_EQ(FECHK_A4(t, warnung), 0);
  EXPECT_TRUE(gezeigt("aus 4EL wurde 3EL"));
  EXPECT_EQ(FED_FORM(t), 1);
  EXPECT_EQ(E_FELD.I(t, 10), 0);
  EXPECT_EQ(E_FELD.I(t, 7), p1);
  EXPECT_EQ(E_FELD.I(t, 8), p2);
  EXPECT_EQ(E_FELD.I(t, 9), p3);
  ASSERT_EQ(FEDLES(t), 0);
  EXPECT_EQ(FED_AKTUELL.form, 1);
  EXPECT_EQ(FED_AKTUELL.p[4], FED_AKTUELL.p[1]);

  // One corner of 170 degrees: warning, still status 0.
  const double h = std::tan(5.0 * std::numbers::pi / 180.0);
  const std::int64_t w = element({{10, 0}, {11, -h}, {12, 0}, {11, 2}});
  warnung = 0;
  ASSERT_EQ(FECHK_A4(w, warnung), 0);
  EXPECT_EQ(warnung, -1);
  EXPECT_TRUE(gezeigt(kbase::L1("unzulässiger Winkel")));

  // Zero area: deleted with its points.
  const std::int64_t z = element({{20, 0}, {21, 0}, {22, 0}, {23, 0}});
  EXPECT_EQ(FECHK_A4(z, warnung), 1);
  EXPECT_NE(E_FELD.I(z, 1), 310);
  EXPECT_TRUE(gezeigt(kbase::L1("Fläche eines 4Kn-Plattenelementes = 0, gelöscht")));
}

// Nodes on a segment: inside the segment's box within the tolerance, not on
// its extension; a segment of zero length fails with an arrow.
TEST_F(FeKnoten, Mehrfachpunkt) {
  element({{0, 0}, {1, 0.009}, {0.5, 1}});
  element({{1.02, 0}, {2, 0.5}, {1.5, 1}});
  std::int64_t k = 0, e = 0, b = 0;
  ASSERT_EQ(FEKNOTEN(tabelle.data(), k, e, b), 0);
  std::vector<std::int64_t> gefunden(kfe::kKnotentabelle + 1, 0);
  std::vector<double> x(std::size_t(P_FELD.anzahl) + 1), y(x.size());
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) {
    x[std::size_t(p)] = P_FELD.X(p);
    y[std::size_t(p)] = P_FELD.Y(p);
  }
  std::int64_t n = 0;
  ASSERT_EQ(MEHRFACHPUNKT(x.data(), y.data(), 0.0, 1.0, 0.0, 0.0, tabelle.data(), gefunden.data(), n, 0.01), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(gefunden[1], punkt(0, 0));
  EXPECT_EQ(gefunden[2], punkt(1, 0.009));
  EXPECT_EQ(MEHRFACHPUNKT(x.data(), y.data(), 1.0, 1.0, 0.0, 0.0, tabelle.data(), gefunden.data(), n, 0.01), 1);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(gezeigt("Mehrfach-Punkt gefunden, Zoom Pfeil"));
}

TEST_F(FeKnoten, Elementkante) {
  element({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  balken(1, 1, 2, 1);
  std::int64_t e = -1;
  IST_ELEMENTKANTE(punkt(0, 0), punkt(1, 0), e);
  EXPECT_EQ(e, 1);
  IST_ELEMENTKANTE(punkt(0, 0), punkt(1, 1), e);  // the diagonal counts too
  EXPECT_EQ(e, 1);
  IST_ELEMENTKANTE(punkt(2, 1), punkt(1, 1), e);
  EXPECT_EQ(e, 1);
  IST_ELEMENTKANTE(punkt(0, 0), punkt(2, 1), e);
  EXPECT_EQ(e, 0);
}

TEST(FeWinkel, Atan2UndMaterial) {
  double w = 0;
  const double x[3] = {0, 0, 1}, y[3] = {1, 0, 0};
  ASSERT_EQ(WINKEL_ATAN2(x, y, w), 0);
  EXPECT_NEAR(w, std::numbers::pi / 2, 1e-12);
  const double x2[3] = {1, 0, 0}, y2[3] = {0, 0, 1};
  ASSERT_EQ(WINKEL_ATAN2(x2, y2, w), 0);
  EXPECT_NEAR(w, 1.5 * std::numbers::pi, 1e-12);
  const double x3[3] = {-1, 0, 1}, y3[3] = {-1e-9, 0, 0};  // just past pi
  ASSERT_EQ(WINKEL_ATAN2(x3, y3, w), 0);
  EXPECT_NEAR(w, std::numbers::pi, 1e-6);
  const double x4[3] = {0, 0, 0.000001}, y4[3] = {1, 0, 0};
  EXPECT_EQ(WINKEL_ATAN2(x4, y4, w), 1);

  FE_MODELL.FE_NORM = 1;
  EXPECT_EQ(FE_BETON_WERT(4), 45);
  EXPECT_EQ(FE_BETON_WERT(6), 0);
  EXPECT_EQ(FE_STAHL_WERT(2), 420);
  FE_MODELL.FE_NORM = 3;
  EXPECT_EQ(FE_BETON_WERT(4), 25);
  EXPECT_EQ(FE_BETON_WERT(9), 50);
  EXPECT_EQ(FE_BETON_WERT(10), 0);
  EXPECT_EQ(FE_STAHL_WERT(1), 500);
  EXPECT_EQ(FE_STAHL_WERT(2), 0);
}
