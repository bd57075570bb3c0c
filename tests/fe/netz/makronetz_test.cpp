// Macro-quadrilateral, quarter-circle and ring-sector meshes typed in:
// counts, corners, the area they cover and, with python3-shapely, that the
// elements tile their outline without overlap; the refusals.
#include "fe/netz/makronetz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/fe/fetest.h"
#include "tests/prozess_testhilfe.h"

namespace {

using MakroEcken = std::vector<std::pair<double, double>>;

class FeMakronetz : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::netzelemente_anmelden();
    FE_MODELL.FE_MODELLART = 0;
    kfe::KREISBOGEN_VORGABEN = {};
  }
  // The corners of every mesh element in row order.
  static std::vector<MakroEcken> netz() {
    std::vector<MakroEcken> n;
    for (auto r : zeilen(310)) {
      EXPECT_EQ(FEDLES(r), 0);
      const auto& a = FED_AKTUELL;
      MakroEcken e;
      for (int i = 1; i <= (a.form == 2 ? 4 : 3); ++i) e.emplace_back(a.x[std::size_t(i)], a.y[std::size_t(i)]);
      n.push_back(e);
    }
    return n;
  }
  static double flaeche(const MakroEcken& e) {
    double f = 0;
    for (std::size_t i = 0; i < e.size(); ++i) {
      const auto [x1, y1] = e[i];
      const auto [x2, y2] = e[(i + 1) % e.size()];
      f += x1 * y2 - x2 * y1;
    }
    return f / 2;
  }
  static double summe(const std::vector<MakroEcken>& n) {
    double s = 0;
    for (const auto& e : n) s += flaeche(e);
    return s;
  }
  static std::size_t dreiecke(const std::vector<MakroEcken>& n) {
    std::size_t d = 0;
    for (const auto& e : n) d += e.size() == 3 ? 1 : 0;
    return d;
  }
  static std::pair<double, double> shapely(const MakroEcken& umriss, const std::vector<MakroEcken>& n) {
    return fetest::shapely(umriss, n);
  }
};

struct MakroFall {
  const char* name;
  MakroEcken punkte;
  std::size_t elemente, dreiecke;
  double flaeche;
};

class FeMakroviereck : public FeMakronetz, public ::testing::WithParamInterface<MakroFall> {};

std::string makro_eingabe(const MakroEcken& p) {
  std::ostringstream z;
  for (auto [x, y] : p) z << x << " " << y << " ";
  z << "]";
  return z.str();
}

}  // namespace

// Each outline is tiled by its elements (counter-clockwise, no overlap).
TEST_P(FeMakroviereck, ZahlFlaecheUndDeckung) {
  const MakroFall& m = GetParam();
  dtest::zeile(makro_eingabe(m.punkte));
  ASSERT_EQ(NETZ_MAKROVIERECK(), 0);
  const auto n = netz();
  EXPECT_EQ(n.size(), m.elemente);
  EXPECT_EQ(dreiecke(n), m.dreiecke);
  EXPECT_NEAR(summe(n), m.flaeche, 1e-9);
  for (const auto& e : n) EXPECT_GT(flaeche(e), 0.0);
  const auto [diff, ueber] = shapely(m.punkte, n);
  EXPECT_LT(diff, 1e-9);
  EXPECT_LT(ueber, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Vierecke, FeMakroviereck,
    ::testing::Values(MakroFall{"Rechteck", {{0, 0}, {2, 0}, {2, 1}, {0, 1}}, 8, 0, 2.0},
                      MakroFall{"Trapez", {{0, 0}, {1, 0}, {2, 2}, {-1, 2}}, 18, 4, 4.0},
                      MakroFall{"SeitenUngleich", {{0, 0}, {1, 0}, {1, 2}, {-2, 2}}, 20, 6, 4.0},
                      MakroFall{"KurzeSeiteOben", {{0, 0}, {4, 0}, {3, 1}, {1, 1}}, 20, 4, 3.0},
                      // Convex, but the second row line is shorter than the
                      // first: 2, 1, 2, ... divisions by the side length.
                      MakroFall{"Einschnuerung",
                                {{-1.392, 3.892}, {-2.623, 1.811}, {3.475, 1.432}, {2.844, 1.843}},
                                30,
                                6,
                                6.802282}),
    [](const auto& i) { return std::string(i.param.name); });

// The rectangle: rows from the first side, the first element at point 1,
// the divisions left in the record.
TEST_F(FeMakronetz, RechteckReihen) {
  dtest::zeile("0 0 2 0 2 1 0 1 ]");
  ASSERT_EQ(NETZ_MAKROVIERECK(), 0);
  const auto n = netz();
  ASSERT_EQ(n.size(), 8u);
  EXPECT_EQ(n[0], (MakroEcken{{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}}));
  EXPECT_EQ(FE_GLOBALS.FE_TEILUNG1, 4);
  EXPECT_EQ(FE_GLOBALS.FE_TEILUNG2, 2);
  EXPECT_EQ(punkte(), 15);
}

// The trapezoid: rows of 2 to 5 quadrilaterals, each closed by a triangle
// on the right.
TEST_F(FeMakronetz, TrapezUebergangRechts) {
  dtest::zeile("0 0 1 0 2 2 -1 2 ]");
  ASSERT_EQ(NETZ_MAKROVIERECK(), 0);
  std::vector<int> vier(4), drei(4);
  std::vector<double> rechts(4, -1e9), dreieck_x(4);
  for (const auto& e : netz()) {
    double ymin = 9, xs = 0;
    for (auto [x, y] : e) {
      ymin = std::min(ymin, y);
      xs += x / double(e.size());
    }
    const auto r = std::size_t(std::lround(ymin / 0.5));
    ASSERT_LT(r, 4u);
    (e.size() == 4 ? vier : drei)[r]++;
    if (e.size() == 4) rechts[r] = std::max(rechts[r], xs);
    else dreieck_x[r] = xs;
  }
  EXPECT_EQ(vier, (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(drei, (std::vector<int>{1, 1, 1, 1}));
  for (std::size_t r = 0; r < 4; ++r) EXPECT_GT(dreieck_x[r], rechts[r]) << r;
}

// Side length 0 at the prompt: one quadrilateral per macro element, the
// prompt asked again for the next.
TEST_F(FeMakronetz, SeitenlaengeNull) {
  FE_GLOBALS.FE_SEITENLAENGE = 0.0;
  dtest::zeile("0 0 0 3 0 3 2 0 2 0 0 3 3 3 3 4 0 4 ]");
  ASSERT_EQ(NETZ_MAKROVIERECK(), 0);
  EXPECT_EQ(netz().size(), 2u);
  EXPECT_EQ(FE_GLOBALS.FE_SEITENLAENGE, 0.0);
}

// Refusals: a side shorter than 1 mm, a re-entrant or crossed outline;
// nothing is stored, the elements of earlier passes stay.
TEST_F(FeMakronetz, Verweigert) {
  struct {
    const char* zeile;
    const char* meldung;
  } faelle[] = {{"0 0 2 0 2 0.0005 0 1 ]", "Die Makrokantenlänge ist zu kurz!"},
                {"0 0 2 0 1 0.5 0 2 ]", "Das ist keine konvexe Fläche!"},
                {"0 0 2 0 0 1 2 1 ]", "Das ist keine konvexe Fläche!"}};
  dtest::zeile("0 0 1 0 1 1 0 1 ]");
  ASSERT_EQ(NETZ_MAKROVIERECK(), 0);
  const auto vorher = netz().size();
  for (const auto& f : faelle) {
    dtest::geschrieben.clear();
    dtest::zeile(f.zeile);
    EXPECT_EQ(NETZ_MAKROVIERECK(), 1) << f.zeile;
    EXPECT_TRUE(gezeigt(kbase::L1(f.meldung))) << f.zeile;
    EXPECT_EQ(netz().size(), vorher) << f.zeile;
  }
}

namespace {
struct KreisFall {
  const char* name;
  double seite;
  std::string zeile;
  std::size_t elemente;
  double flaeche;
  std::size_t knoten;
};
class FeViertelkreis : public FeMakronetz, public ::testing::WithParamInterface<KreisFall> {};
}  // namespace

// A core and two sectors sharing their nodes; the arc made of chords.
TEST_P(FeViertelkreis, ZahlFlaecheKnoten) {
  const KreisFall& k = GetParam();
  FE_GLOBALS.FE_SEITENLAENGE = k.seite;
  dtest::zeile(k.zeile);
  ASSERT_EQ(NETZ_VIERTELKREIS(), 0);
  const auto n = netz();
  EXPECT_EQ(n.size(), k.elemente);
  EXPECT_NEAR(summe(n), k.flaeche, 1e-5);
  EXPECT_EQ(std::size_t(punkte()), k.knoten);
  for (const auto& e : n) EXPECT_GT(flaeche(e), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Kreise, FeViertelkreis,
    ::testing::Values(KreisFall{"R2", 0.5, "0 0 2 0 ]", 12, 3.06147, 19},
                      KreisFall{"R3", 0.5, "1 1 1 4 ]", 27, 6.98811, 37},
                      KreisFall{"Teilung4", 0.0, "4 0 0 0 2 ]", 12, 3.06147, 19}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(FeMakronetz, ViertelkreisErstesElementUndZuKlein) {
  dtest::zeile("0 0 2 0 ]");
  ASSERT_EQ(NETZ_VIERTELKREIS(), 0);
  const auto e = netz().front();
  const MakroEcken soll{{0, 0}, {0.5, 0}, {0.4268, 0.4268}, {0, 0.5}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(e[i].first, soll[i].first, 5e-5);
    EXPECT_NEAR(e[i].second, soll[i].second, 5e-5);
  }
  // Radius 0.4 with h = 0.5: no division.
  const auto vorher = netz().size();
  dtest::zeile("5 5 5.4 5 ]");
  EXPECT_EQ(NETZ_VIERTELKREIS(), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Die Elementseitenlänge ist zu groß")));
  EXPECT_EQ(netz().size(), vorher);
  // Side length 0, "Teilung 1" = 4 on (0,0)-(0,2): 2 × 2 per part.
  FE_GLOBALS.FE_SEITENLAENGE = 0.0;
  dtest::zeile("4 10 0 10 2 ]");
  ASSERT_EQ(NETZ_VIERTELKREIS(), 0);
  EXPECT_EQ(FE_GLOBALS.FE_TEILUNG2, 4);
  EXPECT_EQ(FE_GLOBALS.FE_TEILUNG1, 2);
  EXPECT_EQ(netz().size(), vorher + 12);
}

// Ring sector with the defaults: 24 elements of the chord area; turned
// clockwise by a negative angle; from the centre the inner corners
// coincide.
TEST_F(FeMakronetz, Kreisbogen) {
  dtest::zeile("0 0 1 0 3 0 90 4 6 ]");
  ASSERT_EQ(NETZ_KREISBOGEN(), 0);
  auto n = netz();
  ASSERT_EQ(n.size(), 24u);
  EXPECT_NEAR(summe(n), 6.21166, 1e-5);
  for (const auto& e : n) EXPECT_GT(flaeche(e), 0.0);
  MakroEcken umriss;
  for (int i = 0; i <= 6; ++i) umriss.emplace_back(3 * std::cos(i * 15 * 0.017453293), 3 * std::sin(i * 15 * 0.017453293));
  for (int i = 6; i >= 0; --i) umriss.emplace_back(std::cos(i * 15 * 0.017453293), std::sin(i * 15 * 0.017453293));
  const auto [diff, ueber] = shapely(umriss, n);
  EXPECT_LT(diff, 1e-7);
  EXPECT_LT(ueber, 1e-9);
  E_FELD.clear();
  P_FELD.clear();
  dtest::zeile("0 0 1 0 3 0 -90 2 3 ]");
  ASSERT_EQ(NETZ_KREISBOGEN(), 0);
  n = netz();
  ASSERT_EQ(n.size(), 6u);
  for (const auto& e : n) EXPECT_LT(flaeche(e), 0.0);
  EXPECT_NEAR(summe(n), -0.5 * 8 * std::sin(M_PI / 6) * 3, 1e-6);
  EXPECT_EQ(kfe::KREISBOGEN_VORGABEN.winkel, -90.0);
  E_FELD.clear();
  P_FELD.clear();
  dtest::zeile("0 0 0 0 2 0 90 2 3 ]");
  ASSERT_EQ(NETZ_KREISBOGEN(), 0);
  const auto z = zeilen(310);
  ASSERT_EQ(z.size(), 6u);
  EXPECT_EQ(E_FELD.I(z[0], 7), E_FELD.I(z[0], 10));
  EXPECT_EQ(FED_FORM(z[0]), 2);
}
