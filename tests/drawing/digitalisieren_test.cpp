// Digitising a template: the set-up on a 0.4 x 0.3 m screen at 1:100, points
// and chains of edges taken from the locator (scripted positions and typed
// normalised coordinates), and the check request of a picked reinforcement
// element.
#include "core/base/fixtext.h"
#include "core/drawdb/elemfield.h"
#include "drawing/digitalisieren.h"
#include "graphics/gks.h"
#include "graphics/zoom.h"
#include "tests/drawing/zeichentest.h"

namespace {

class Digitalisieren : public ztest::ZeichenTest {
 protected:
  GksArbeitsplatz alt_{};
  kgks::Arbeitsplatzeintrag konfig_{};
  void SetUp() override {
    ZeichenTest::SetUp();
    alt_ = GKS_ARBEITSPLATZ.wk[1];
    konfig_ = kgks::KONFIG[1];
    bildschirm(0.4, 0.3);
  }
  void TearDown() override {
    GKS_ARBEITSPLATZ.wk[1] = alt_;
    kgks::KONFIG[1] = konfig_;
    DIGITALISIER_ZUSTAND = {};
    kzeichnen::DIGITALISIER_WAHL = 1;
    ZeichenTest::TearDown();
  }
  // The screen workstation's size in metres.
  static void bildschirm(double w, double h) {
    kgks::KONFIG[1].typ = 1;
    auto& a = GKS_ARBEITSPLATZ.wk[1];
    a.typ = 1;
    a.meter[0] = a.meter[2] = 0;
    a.meter[1] = w;
    a.meter[3] = h;
    a.geraet[0] = a.geraet[2] = 0;
    a.geraet[1] = w * 4000;
    a.geraet[3] = h * 4000;
  }
  static std::vector<std::vector<double>> kanten() {
    std::vector<std::vector<double>> k;
    for (auto r : zeilen(kdb::TYP_KANTE)) {
      std::vector<double> e;
      for (int c : {7, 8}) {
        const std::int64_t p = E_FELD.I(r, c);
        e.push_back(std::round(P_FELD.X(p) * 1e9) / 1e9 + 0.0);
        e.push_back(std::round(P_FELD.Y(p) * 1e9) / 1e9 + 0.0);
      }
      k.push_back(e);
    }
    return k;
  }
};

TEST_F(Digitalisieren, SetUpOnTheScreenSizeAndTheReferencePoints) {
  // Landscape 0.4 x 0.3 and portrait 0.3 x 0.4 at 1:100: both factors 40.
  struct Fall {
    double w, h, ex, ey;
  };
  for (const Fall& f : {Fall{0.4, 0.3, 1, 0.75}, Fall{0.3, 0.4, 0.75, 1}}) {
    bildschirm(f.w, f.h);
    ASSERT_EQ(befehl(11, 3, "9 0.1 0.1 5 5"), 0);
    const auto& d = DIGITALISIER_ZUSTAND;
    EXPECT_NEAR(d.ausdehnung_x, f.ex, 1e-12);
    EXPECT_NEAR(d.ausdehnung_y, f.ey, 1e-12);
    EXPECT_NEAR(d.faktor_x, 40, 1e-9);
    EXPECT_NEAR(d.faktor_y, 40, 1e-9);
    // Template (0.1, 0.1) is (4, 4); on the plan's (5, 5): offset (1, 1).
    EXPECT_NEAR(d.offset_x, 1, 1e-9);
    EXPECT_NEAR(d.offset_y, 1, 1e-9);
  }
  // A cancel at the plan's reference point keeps the offsets; the factors of
  // the new scale are in force.
  ASSERT_EQ(befehl(11, 3, "7 0.3 0.3 ]"), 0);
  EXPECT_NEAR(DIGITALISIER_ZUSTAND.faktor_x, 20, 1e-9);
  EXPECT_NEAR(DIGITALISIER_ZUSTAND.offset_x, 1, 1e-9);
  // The template's reference point was taken in normalised coordinates: the
  // plan's scale is in force again.
  EXPECT_EQ(kdb::current_scale(), 1);
}

TEST_F(Digitalisieren, PointsAndEdgesFromTheLocator) {
  // Before the set-up.
  ASSERT_EQ(befehl(11, 4, "1 0.2 0.1 ]"), 0);
  EXPECT_TRUE(gezeigt("Initialisierung fehlt"));
  EXPECT_EQ(E_FELD.anzahl, 0);
  ASSERT_EQ(befehl(11, 3, "9 0.1 0.1 5 5"), 0);
  // Points: (0.2, 0.1) is (9, 5).
  ASSERT_EQ(befehl(11, 4, "1 0.2 0.1 ]"), 0);
  EXPECT_EQ(marken(), (std::vector<std::vector<double>>{{9, 5}}));
  EXPECT_TRUE(kanten().empty());
  // Edges from positions of the scripted locator: n points, n - 1 edges on
  // shared points; the first position alone makes nothing.
  E_FELD.clear();
  P_FELD.clear();
  dtest::zeile("2");
  for (auto [u, v] : {std::pair{0.1, 0.1}, {0.2, 0.1}, {0.2, 0.2}, {0.1, 0.2}})
    dtest::antworten.push_back(dtest::position(u, v));
  dtest::antworten.push_back(dtest::abbruch());
  ztest::dxf.clear();
  ASSERT_EQ(BEFEHLSGRUPPEN.befehl[11][4](), 0);
  EXPECT_EQ(kanten(), (std::vector<std::vector<double>>{{5, 5, 9, 5}, {9, 5, 9, 9}, {9, 9, 5, 9}}));
  EXPECT_EQ(punkte(), 4);
  EXPECT_EQ(kzeichnen::DIGITALISIER_WAHL, 2);
  // Each edge is drawn (and written while DXF output runs).
  EXPECT_EQ(ztest::dxf.size(), 3u);
}

TEST_F(Digitalisieren, PickCheckTakesOnlyReinforcementElements) {
  const std::int64_t kante = ZeichenTest::kante(0, 0, 1, 0);
  std::int64_t biege = 0;
  ASSERT_EQ(ELEMPLATZ(biege), 0);
  E_FELD.I(biege, 1) = 110;
  std::int64_t linie = 0;
  ASSERT_EQ(ELEMPLATZ(linie), 0);
  E_FELD.I(linie, 1) = kdb::TYP_LINIE;
  // The edge and the line are refused and asked again; the bending shape is flagged.
  ASSERT_EQ(befehl(11, 2, std::to_string(kante) + " 1 0 0 " + std::to_string(linie) + " 1 0 0 " +
                              std::to_string(biege) + " 1 0 0"),
            0);
  EXPECT_TRUE(gezeigt(kbase::L1("Element unzulässig")));
  EXPECT_TRUE(kdb::bit_an(E_FELD.I(biege, 3), CBIT.gepickt));
  EXPECT_FALSE(kdb::bit_an(E_FELD.I(kante, 3), CBIT.gepickt));
  EXPECT_FALSE(kdb::bit_an(E_FELD.I(linie, 3), CBIT.gepickt));
  // A cancel ends with 0.
  ASSERT_EQ(befehl(11, 2, "]"), 0);
}

}  // namespace
