// The isoparametric quadrilateral mesh typed in: grids of 4- and 8-node
// macro elements, the mapped nodes, and the refusals.
#include "fe/netz/iso4.h"

#include <gtest/gtest.h>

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

namespace {

class FeIso4 : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::netzelemente_anmelden();
    FE_MODELL.FE_MODELLART = 0;
    kfe::ISO4_KNOTENWAHL = 2;
  }
  // Corners of every element, row order.
  static std::vector<std::vector<std::pair<double, double>>> iso_netz() {
    std::vector<std::vector<std::pair<double, double>>> n;
    for (auto r : zeilen(310)) {
      EXPECT_EQ(FEDLES(r), 0);
      std::vector<std::pair<double, double>> e;
      for (std::size_t i = 1; i <= 4; ++i) e.emplace_back(FED_AKTUELL.x[i], FED_AKTUELL.y[i]);
      n.push_back(e);
    }
    return n;
  }
};

}  // namespace

// Eight nodes with a curved bottom, h = 1: 4 × 2 elements, row by row from
// node 1; the bottom nodes follow the parabola through (2, -0.5).
TEST_F(FeIso4, AchtKnotenGekruemmt) {
  FE_GLOBALS.FE_SEITENLAENGE = 1.0;
  dtest::zeile("2 0 0 2 -0.5 4 0 4 1 4 2 2 2 0 2 0 1 ]");
  ASSERT_EQ(peiso4(), 0);
  const auto n = iso_netz();
  ASSERT_EQ(n.size(), 8u);
  EXPECT_EQ(FE_GLOBALS.FE_TEILUNG1, 4);
  EXPECT_EQ(FE_GLOBALS.FE_TEILUNG2, 2);
  const std::pair<double, double> unten[] = {{0, 0}, {1, -0.375}, {2, -0.5}, {3, -0.375}, {4, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(n[i][0].first, unten[i].first, 1e-12) << i;
    EXPECT_NEAR(n[i][0].second, unten[i].second, 1e-12) << i;
    EXPECT_NEAR(n[i][1].second, unten[i + 1].second, 1e-12) << i;
  }
  EXPECT_NEAR(n[7][2].first, 4.0, 1e-12);
  EXPECT_NEAR(n[7][2].second, 2.0, 1e-12);
  EXPECT_EQ(punkte(), 15);
}

// Four nodes, 3 m × 2 m, h = 0.5: 6 × 4 squares; the same corners with
// mid-side points halfway give the same mesh. The choice is remembered.
TEST_F(FeIso4, VierKnotenUndGeradeAchtKnoten) {
  dtest::zeile("1 0 0 3 0 3 2 0 2 ]");
  kfe::ISO4_KNOTENWAHL = 1;
  ASSERT_EQ(peiso4(), 0);
  const auto vier = iso_netz();
  ASSERT_EQ(vier.size(), 24u);
  const std::pair<double, double> erstes[] = {{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}};
  for (std::size_t c = 0; c < 4; ++c) {
    EXPECT_NEAR(vier[0][c].first, erstes[c].first, 1e-12);
    EXPECT_NEAR(vier[0][c].second, erstes[c].second, 1e-12);
  }
  EXPECT_EQ(kfe::ISO4_KNOTENWAHL, 1);
  E_FELD.clear();
  P_FELD.clear();
  dtest::zeile("2 0 0 1.5 0 3 0 3 1 3 2 1.5 2 0 2 0 1 ]");
  ASSERT_EQ(peiso4(), 0);
  const auto acht = iso_netz();
  ASSERT_EQ(acht.size(), vier.size());
  for (std::size_t e = 0; e < acht.size(); ++e)
    for (std::size_t c = 0; c < 4; ++c) {
      EXPECT_NEAR(acht[e][c].first, vier[e][c].first, 1e-12);
      EXPECT_NEAR(acht[e][c].second, vier[e][c].second, 1e-12);
    }
}

// Side length 0 is refused at the prompt and asked again; a side shorter
// than h / 2 ends the command with the message; a cancelled choice fails.
TEST_F(FeIso4, Verweigert) {
  FE_GLOBALS.FE_SEITENLAENGE = 0.0;
  dtest::zeile("1 0");
  dtest::antworten.push_back(dtest::text("1 0 0 2 0 2 1 0 1 ]"));
  ASSERT_EQ(peiso4(), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Eingabe außerhalb der zul. Grenzen")));
  EXPECT_DOUBLE_EQ(FE_GLOBALS.FE_SEITENLAENGE, 1.0);
  EXPECT_EQ(zeilen(310).size(), 2u);
  dtest::zeile("1 0 0 0.2 0 0.2 1 0 1 ]");
  EXPECT_EQ(peiso4(), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Die Elementseitenlänge ist zu groß")));
  EXPECT_EQ(zeilen(310).size(), 2u);
  dtest::zeile("]");
  EXPECT_EQ(peiso4(), 1);
  EXPECT_TRUE(gezeigt("Fehler peiso4"));
}

// Four nodes of a general quadrilateral away from the origin, h = 1: the
// divisions are the nearest whole numbers of h in the sides (2.6 -> 3,
// 1.6 -> 2), and the nodes lie on the bilinear map of the unit square onto
// the corners: at the parameters (s, t) the point
// (1-s)(1-t) P1 + s(1-t) P2 + s t P3 + (1-s) t P4.
TEST_F(FeIso4, VierKnotenAllgemein) {
  FE_GLOBALS.FE_SEITENLAENGE = 1.0;
  kfe::ISO4_KNOTENWAHL = 1;
  dtest::zeile("1 1 1 3.6 1 3.6 2.6 1 3 ]");
  ASSERT_EQ(peiso4(), 0);
  EXPECT_EQ(FE_GLOBALS.FE_TEILUNG1, 3);
  EXPECT_EQ(FE_GLOBALS.FE_TEILUNG2, 2);
  const auto n = iso_netz();
  ASSERT_EQ(n.size(), 6u);
  const std::pair<double, double> P[4] = {{1, 1}, {3.6, 1}, {3.6, 2.6}, {1, 3}};
  auto bild = [&](double s, double t) {
    const double w[4] = {(1 - s) * (1 - t), s * (1 - t), s * t, (1 - s) * t};
    std::pair<double, double> p{0, 0};
    for (int k = 0; k < 4; ++k) p.first += w[k] * P[k].first, p.second += w[k] * P[k].second;
    return p;
  };
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) {
      const double s0 = i / 3.0, s1 = (i + 1) / 3.0, t0 = j / 2.0, t1 = (j + 1) / 2.0;
      const std::pair<double, double> soll[4] = {bild(s0, t0), bild(s1, t0), bild(s1, t1), bild(s0, t1)};
      const auto& e = n[std::size_t(3 * j + i)];
      for (std::size_t c = 0; c < 4; ++c) {
        EXPECT_NEAR(e[c].first, soll[c].first, 1e-12) << i << " " << j << " " << c;
        EXPECT_NEAR(e[c].second, soll[c].second, 1e-12) << i << " " << j << " " << c;
      }
    }
  // The first inner node by hand: a third along the bottom (1.8667, 1) and
  // the top (1.8667, 2.8667), halfway between.
  EXPECT_NEAR(n[0][2].first, 1.0 + 2.6 / 3.0, 1e-12);
  EXPECT_NEAR(n[0][2].second, (1.0 + 3.0 - 0.4 / 3.0) / 2.0, 1e-12);
}
