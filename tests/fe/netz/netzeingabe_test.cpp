// Mesh input by points: single elements on shared points, divided areas and
// their counts, the end by cancelling and the failures.
#include "fe/netz/netzeingabe.h"

#include <gtest/gtest.h>

#include <string>

#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "tests/fe/fetest.h"

namespace {

// Each test types a whole input line ahead and runs the command on it, so no prompt waits; the
// results are then read from the element rows of type 310 and from the point count.
class FeNetzeingabe : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::netzelemente_anmelden();
    FE_MODELL.FE_MODELLART = 0;
  }
  // The line must be queued before the call, since the command takes its answers from it; a
  // closing "]" cancels the next prompt and so ends the input.
  static int dreiecke(std::int64_t modus, const std::string& z) {
    dtest::zeile(z);
    return NETZ_DREIECKE(modus);
  }
  static int vierecke(std::int64_t modus, const std::string& z) {
    dtest::zeile(z);
    return NETZ_VIERECKE(modus);
  }
  static std::size_t elemente() { return zeilen(310).size(); }
};

}  // namespace

// Two single triangles typed on the same corners share all three points.
TEST_F(FeNetzeingabe, EinzelneDreieckeTeilenPunkte) {
  // Six coordinate pairs give two triangles in one call: mode 1 goes on with the next element
  // until "]".
  EXPECT_EQ(dreiecke(1, "0 0 1 0 1 1 0 0 1 0 1 1 ]"), 0);
  EXPECT_EQ(elemente(), 2u);
  EXPECT_EQ(punkte(), 3);
  // Three corners of the square already exist, so only (0,1) adds a point: 3 becomes 4.
  EXPECT_EQ(vierecke(1, "0 0 1 0 1 1 0 1 ]"), 0);
  EXPECT_EQ(punkte(), 4);
  const auto z = zeilen(310);
  EXPECT_EQ(FED_FORM(z.back()), 2);
  // Column 9 holds the third corner, (1,1) in both the quadrilateral and the first triangle, so
  // both rows must name the same point.
  EXPECT_EQ(E_FELD.I(z.back(), 9), E_FELD.I(z.front(), 9));
}

namespace {

// One divided area: with side length 0 the line of modes 2 starts with the two counts, otherwise
// they follow from the sides; t2 = 0 leaves the second count unchecked.
struct Flaeche {
  const char* name;
  bool dreieck;
  std::int64_t modus;
  double seite;
  std::string zeile;
  std::size_t elemente;
  std::int64_t t1, t2;
};

class FeNetzFlaeche : public FeNetzeingabe, public ::testing::WithParamInterface<Flaeche> {};

}  // namespace

TEST_P(FeNetzFlaeche, AnzahlUndTeilung) {
  const Flaeche& f = GetParam();
  FE_GLOBALS.FE_SEITENLAENGE = f.seite;
  EXPECT_EQ(f.dreieck ? dreiecke(f.modus, f.zeile) : vierecke(f.modus, f.zeile), 0);
  EXPECT_EQ(elemente(), f.elemente);
  EXPECT_EQ(FE_GLOBALS.FE_TEILUNG1, f.t1);
  if (f.t2 > 0) {
    EXPECT_EQ(FE_GLOBALS.FE_TEILUNG2, f.t2);
  }
  // Every element runs counterclockwise as the area does.
  for (auto r : zeilen(310)) {
    ASSERT_EQ(FEDLES(r), 0);
    const auto& a = FED_AKTUELL;
    const int n = a.form == 2 ? 4 : 3;
    double f2 = 0;
    for (int i = 1; i <= n; ++i) {
      const auto k = static_cast<std::size_t>(i);
      // Sums twice the signed area, positive when counterclockwise. At k = n it reads entry n + 1,
      // which has to repeat corner 1 to close the outline.
      f2 += a.x[k] * a.y[k + 1] - a.x[k + 1] * a.y[k];
    }
    EXPECT_GT(f2, 0.0) << r;
  }
}

// With side length 1.0, a side of 2.4 gives 2 parts and one of 0.3 still gives 1. Triangles double
// the 4 x 3 cells to 24; a triangular area with 3 parts gives 3 x 3 = 9. Two corners before "]"
// mesh nothing.
INSTANTIATE_TEST_SUITE_P(
    Flaechen, FeNetzFlaeche,
    ::testing::Values(
        Flaeche{"SeitenlaengeViereck", false, 2, 1.0, "0 0 3 0 3 2.4 0 2.4 ]", 6, 3, 2},
        Flaeche{"SeitenlaengeKurz", false, 2, 1.0, "0 0 3 0 3 0.3 0 0.3 ]", 3, 3, 1},
        Flaeche{"TeilungViereck", false, 2, 0.0, "4 3 0 0 4 0 4 3 0 3 ]", 12, 4, 3},
        Flaeche{"TeilungDreieck", true, 2, 0.0, "4 3 0 0 4 0 4 3 0 3 ]", 24, 4, 3},
        Flaeche{"Dreiecksflaeche", true, 3, 1.0, "3 0 0 3 0 0 3 ]", 9, 3, 0},
        Flaeche{"AbbruchBeiPunkt3", false, 2, 1.0, "0 0 3 0 ]", 0, 6, 3}),
    [](const auto& i) { return std::string(i.param.name); });

// A divided triangle: rows of 5, 3 and 1 triangles sharing their corners.
TEST_F(FeNetzeingabe, DreiecksflaecheReihen) {
  ASSERT_EQ(dreiecke(3, "3 0 0 3 0 0 3 ]"), 0);
  // Rows of 4, 3, 2 and 1 points make 10; unshared corners would give more.
  EXPECT_EQ(punkte(), 10);
  int unten = 0;
  for (auto r : zeilen(310)) {
    ASSERT_EQ(FEDLES(r), 0);
    // Rows are 1 high, so only the bottom row has a corner below 0.5.
    if (std::min({FED_AKTUELL.y[1], FED_AKTUELL.y[2], FED_AKTUELL.y[3]}) < 0.5) ++unten;
  }
  EXPECT_EQ(unten, 5);
}

// Failures: dividing lines that do not meet, an unknown mode, no plan.
TEST_F(FeNetzeingabe, Fehler) {
  FE_GLOBALS.FE_SEITENLAENGE = 0.0;
  // After the counts 1 and 1, all four corners lie on one line.
  EXPECT_EQ(vierecke(2, "1 1 0 0 1 0 2 0 3 0 ]"), 1);
  EXPECT_EQ(elemente(), 0u);
  EXPECT_EQ(dreiecke(7, "]"), 1);
  // Mode 3 exists for triangles but not for quadrilaterals.
  EXPECT_EQ(vierecke(3, "]"), 1);
  kdb::plan_name_setzen("");
  EXPECT_EQ(dreiecke(1, "0 0 1 0 1 1 ]"), 1);
  EXPECT_EQ(elemente(), 0u);
}
