// Whether a plate or wall model can stand, judged on the plan's own
// coordinates when its solver input is written: a slab held by w along one
// edge and a wall held by one pin cannot, turned by any angle (the solver
// input rounds the turned nodes to the millimetre, off their line); the
// same models with a second support, a spring or bedding can; a hinge line
// between two supported edges makes a mechanism of a slab that a support on
// the hinge holds.
#include "fe/berechnung/kinematik.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/base/textutil.h"
#include "core/system/fe_modell.h"
#include "fe/berechnung/sulm_platte.h"
#include "fe/modell/fe_globals.h"
#include "tests/fe/plattenmodell.h"

namespace {

using I8 = std::int64_t;

class Kinematik : public fetest::PlattenModellTest {
 protected:
  // The plan turned by `grad` degrees about (20, -10), as "rotieren"
  // turns it.
  struct Drehung {
    double c, s;
    explicit Drehung(double grad) : c(std::cos(grad * M_PI / 180.0)), s(std::sin(grad * M_PI / 180.0)) {}
    std::pair<double, double> operator()(double x, double y) const {
      const double dx = x - 20.0, dy = y + 10.0;
      return {20.0 + c * dx - s * dy, -10.0 + s * dx + c * dy};
    }
  };
  // The 6 m x 4 m mesh of 0.5 m quadrilaterals, turned.
  static void netz_gedreht(const Drehung& d) {
    for (int j = 0; j < 8; ++j)
      for (int i = 0; i < 12; ++i) {
        const auto a = d(i * 0.5, j * 0.5), b = d((i + 1) * 0.5, j * 0.5), c = d((i + 1) * 0.5, (j + 1) * 0.5),
                   e = d(i * 0.5, (j + 1) * 0.5);
        element({a, b, c, e});
      }
  }
  // A support from p to q (a single one where they are equal) with the
  // three direction values, turned.
  static void lager(const Drehung& d, double x1, double y1, double x2, double y2, double w1, double w2 = 0.0,
                    double w3 = 0.0) {
    const auto p = d(x1, y1), q = d(x2, y2);
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = x1 == x2 && y1 == y2 ? 1 : 2;
    a.x1 = p.first, a.y1 = p.second, a.x2 = q.first, a.y2 = q.second;
    a.setzen(1, w1), a.setzen(2, w2), a.setzen(3, w3);
    a.real2 = 1.0;
    I8 n = 0;
    ASSERT_EQ(FELEIN(n), 0);
  }
  // The model written; the free movement found ("" when it stands).
  std::string frei() {
    EXPECT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0);
    return kfe::kinematik_text();
  }
  // The place of the node a free movement names.
  static bool ort(const std::string& t, double& x, double& y) {
    const auto a = t.find(" bei x=");
    return a != std::string::npos && std::sscanf(t.c_str() + a, " bei x=%lf y=%lf", &x, &y) == 2;
  }
};

class KinematikGedreht : public Kinematik, public ::testing::WithParamInterface<int> {};

const std::string kKinematisch = "Das System ist kinematisch (nicht ausreichend gelagert): Knoten ";

// Turned by every 5 degrees: the slab on one edge turns about it (the
// node named lies on its far edge, 4 m from the line, and moves in z); the
// slab on two edges stands.
TEST_P(KinematikGedreht, SlabOnOneEdgeIsFree) {
  const Drehung d(GetParam());
  netz_gedreht(d);
  lager(d, 0, 0, 6, 0, -1);
  const std::string t = frei();
  ASSERT_EQ(t.rfind(kKinematisch, 0), 0u) << t;
  EXPECT_NE(t.find(", Richtung 3 (Verschiebung z) bei "), std::string::npos) << t;
  double x = 0, y = 0;
  ASSERT_TRUE(ort(t, x, y)) << t;
  // its distance from the supported line, whose direction is (c, s)
  const auto p = d(0, 0);
  EXPECT_NEAR(-(x - p.first) * d.s + (y - p.second) * d.c, 4.0, 2e-3) << t;
  lager(d, 0, 0, 0, 4, -1);
  EXPECT_EQ(frei(), "");
}

// Turned by every 5 degrees: the wall on one pin turns about it (the node
// named is its far corner, (6, 4) turned, moving across its radius: in x
// where the radius lies nearer to y); on two pins it stands.
TEST_P(KinematikGedreht, WallOnOnePinIsFree) {
  FE_MODELL.FE_MODELLART = 1;
  const Drehung d(GetParam());
  netz_gedreht(d);
  lager(d, 0, 0, 0, 0, -1, -1);
  const std::string t = frei();
  ASSERT_EQ(t.rfind(kKinematisch, 0), 0u) << t;
  double x = 0, y = 0;
  ASSERT_TRUE(ort(t, x, y)) << t;
  const auto ecke = d(6, 4);
  EXPECT_NEAR(x, ecke.first, 1e-3) << t;
  EXPECT_NEAR(y, ecke.second, 1e-3) << t;
  const bool in_x = std::fabs(6 * d.s + 4 * d.c) >= std::fabs(6 * d.c - 4 * d.s);
  EXPECT_NE(t.find(in_x ? ", Richtung 1 (Verschiebung x)" : ", Richtung 2 (Verschiebung y)"), std::string::npos) << t;
  lager(d, 6, 0, 6, 0, -1, -1);
  EXPECT_EQ(frei(), "");
}

INSTANTIATE_TEST_SUITE_P(Winkel, KinematikGedreht, ::testing::Range(0, 95, 5),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "Grad"; });

// What else holds a slab on one edge: a spring at the far corner; bedding
// holds a slab without any support.
TEST_F(Kinematik, SpringsAndBeddingHoldWhatSupportsDoNot) {
  const Drehung d(30);
  netz_gedreht(d);
  lager(d, 0, 0, 6, 0, -1);
  EXPECT_EQ(frei().rfind(kKinematisch, 0), 0u);
  lager(d, 6, 4, 6, 4, 5000.0);
  EXPECT_EQ(frei(), "");
}

TEST_F(Kinematik, BeddingHoldsASlabWithoutSupports) {
  const Drehung d(30);
  netz_gedreht(d);
  EXPECT_EQ(frei().rfind(kKinematisch, 0), 0u);
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != 310) continue;
    ASSERT_EQ(FEDLES(r), 0);
    FED_AKTUELL.daten[kfe::D_BETTUNG] = 20000.0;
    I8 n = r;
    ASSERT_EQ(FEDEIN(n), 0);
  }
  EXPECT_EQ(frei(), "");
}

// A hinge line across a slab held at both ends: the two halves turn about
// their edges and meet at the hinge, which moves most; a support on the
// hinge holds it.
TEST_F(Kinematik, HingeLineBetweenTwoSupportsIsFree) {
  const Drehung d(30);
  netz_gedreht(d);
  lager(d, 0, 0, 0, 4, -1);
  lager(d, 6, 0, 6, 4, -1);
  EXPECT_EQ(frei(), "");
  lager(d, 3, 0, 3, 4, -2);
  const std::string t = frei();
  ASSERT_EQ(t.rfind(kKinematisch, 0), 0u) << t;
  double x = 0, y = 0;
  ASSERT_TRUE(ort(t, x, y)) << t;
  // on the hinge line, x = 3 before the turn
  const double u = (x - 20.0) * d.c + (y + 10.0) * d.s + 20.0;
  EXPECT_NEAR(u, 3.0, 2e-3) << t;
  lager(d, 3, 2, 3, 2, -1);
  EXPECT_EQ(frei(), "");
}

}  // namespace
