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
#include <vector>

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
    double grad, c, s;
    explicit Drehung(double g) : grad(g), c(std::cos(g * M_PI / 180.0)), s(std::sin(g * M_PI / 180.0)) {}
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
  // three direction values, turned; a single spring at `winkel` degrees to
  // the x axis before the turn. Its row.
  static I8 lager(const Drehung& d, double x1, double y1, double x2, double y2, double w1, double w2 = 0.0,
                    double w3 = 0.0, double winkel = 0.0) {
    const auto p = d(x1, y1), q = d(x2, y2);
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = x1 == x2 && y1 == y2 ? 1 : 2;
    a.x1 = p.first, a.y1 = p.second, a.x2 = q.first, a.y2 = q.second;
    a.setzen(1, w1), a.setzen(2, w2), a.setzen(3, w3);
    a.real1 = a.art == 1 ? winkel + d.grad : 0.0;
    a.real2 = 1.0;
    I8 n = 0;
    EXPECT_EQ(FELEIN(n), 0);
    return n;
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

// A floor of precast planks of 1 m x 2 m side by side, a hinge line with
// M = 0 between neighbours: each on line supports at both ends, it stands.
// So it does with only the middle plank on its ends and each other plank
// on one point at its centre: the hinge to a held neighbour and the point
// hold it, plank by plank outwards. The last plank without its point
// hangs on its hinge and turns about it: its far edge moves most.
TEST_F(Kinematik, FloorOfPrecastPlanks) {
  const Drehung d(0);
  const int n = 9;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 2; ++k) {
        const double x = i + 0.5 * k, y = 0.5 * j;
        element({{x, y}, {x + 0.5, y}, {x + 0.5, y + 0.5}, {x, y + 0.5}});
      }
  for (int i = 1; i < n; ++i) lager(d, i, 0, i, 2, -2);
  std::vector<I8> enden;
  for (int i = 0; i < n; ++i) {
    enden.push_back(lager(d, i, 0, i + 1, 0, -1));
    enden.push_back(lager(d, i, 2, i + 1, 2, -1));
  }
  EXPECT_EQ(frei(), "");
  I8 letzter = 0;
  for (int i = 0; i < n; ++i) {
    if (i == n / 2) continue;
    ASSERT_EQ(FELLOE(enden[static_cast<std::size_t>(2 * i)]), 0);
    ASSERT_EQ(FELLOE(enden[static_cast<std::size_t>(2 * i + 1)]), 0);
    letzter = lager(d, i + 0.5, 1, i + 0.5, 1, -1);
  }
  EXPECT_EQ(frei(), "");
  ASSERT_EQ(FELLOE(letzter), 0);
  const std::string t = frei();
  ASSERT_EQ(t.rfind(kKinematisch, 0), 0u) << t;
  EXPECT_NE(t.find(", Richtung 3 (Verschiebung z) bei x=" + std::to_string(n) + ".000 y="), std::string::npos) << t;
}

class KinematikQuer : public Kinematik, public ::testing::WithParamInterface<int> {};

// A hinge line across a slab held at both ends: the two halves turn about
// their edges and meet at the hinge, which moves most; a support on the
// hinge holds it (the hinge ties the halves' deflection there). Turned so
// that the hinge runs along y, at 30 degrees and along x: a hinge that
// tied a turn instead would leave a half free along one of the axes.
TEST_P(KinematikQuer, HingeLineBetweenTwoSupportsIsFree) {
  const Drehung d(GetParam());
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

// The left half held on its own (its edge and a point); the right half
// hangs on the hinge, whose deflection it shares along the whole line: it
// swings about the hinge (its far edge moves most) until a spring that
// holds only the turn about its own line, parallel to the hinge, holds it.
// A hinge tying the turns would leave the right half free to move up and
// down with the spring there.
TEST_P(KinematikQuer, HingeTiesTheDeflection) {
  const Drehung d(GetParam());
  netz_gedreht(d);
  lager(d, 0, 0, 0, 4, -1);
  lager(d, 1.5, 2, 1.5, 2, -1);
  EXPECT_EQ(frei(), "");
  lager(d, 3, 0, 3, 4, -2);
  const std::string t = frei();
  ASSERT_EQ(t.rfind(kKinematisch, 0), 0u) << t;
  EXPECT_NE(t.find(", Richtung 3 (Verschiebung z) bei "), std::string::npos) << t;
  double x = 0, y = 0;
  ASSERT_TRUE(ort(t, x, y)) << t;
  EXPECT_NEAR((x - 20.0) * d.c + (y + 10.0) * d.s + 20.0, 6.0, 2e-3) << t;
  lager(d, 4.5, 0, 4.5, 4, 0.0, 5000.0);
  EXPECT_EQ(frei(), "") << "Drehfeder parallel zum Gelenk";
}

// Springs that hold only a turn, on the slab held by w along x = 0, which
// turns about that line (an axis along y): a line spring holds the turn
// about its own line (direction 2) or across it (3); a single spring the
// turn about the axis at its angle (2) or square to it (3). Each holds the
// slab unless its axis lies square to the support line.
struct Drehfeder {
  double x1, y1, x2, y2;  // a single spring where both ends are equal
  int richtung;           // 2 or 3
  double winkel;          // of a single spring, degrees
  bool steht;
};

TEST_P(KinematikQuer, SpringsHoldTheTurnAboutTheirAxis) {
  const Drehfeder faelle[] = {
      {6, 0, 6, 4, 2, 0, true},    {0, 4, 6, 4, 2, 0, false},   {0, 4, 6, 4, 3, 0, true},
      {6, 0, 6, 4, 3, 0, false},   {6, 4, 6, 4, 2, 90, true},   {6, 4, 6, 4, 2, 0, false},
      {6, 4, 6, 4, 2, 180, false}, {6, 4, 6, 4, 3, 0, true},    {6, 4, 6, 4, 3, 90, false},
      {6, 4, 6, 4, 2, 270, true},  {6, 4, 6, 4, 2, -45, true},
  };
  const Drehung d(GetParam());
  netz_gedreht(d);
  lager(d, 0, 0, 0, 4, -1);
  for (const Drehfeder& f : faelle) {
    SCOPED_TRACE(::testing::Message() << "(" << f.x1 << ", " << f.y1 << ") - (" << f.x2 << ", " << f.y2
                                      << "), Richtung " << f.richtung << ", " << f.winkel << " Grad");
    const I8 r = lager(d, f.x1, f.y1, f.x2, f.y2, 0.0, f.richtung == 2 ? 5000.0 : 0.0,
                       f.richtung == 3 ? 5000.0 : 0.0, f.winkel);
    const std::string t = frei();
    EXPECT_EQ(t.empty(), f.steht) << t;
    ASSERT_EQ(FELLOE(r), 0);
  }
}

// A wall on one pin at (0, 0) turns about it: a single spring holds it
// where its direction (1: at its angle, 2: square to it) does not run
// through the pin.
TEST_P(KinematikQuer, WallSpringActsAtItsAngle) {
  FE_MODELL.FE_MODELLART = 1;
  struct Fall {
    int richtung;
    double winkel;
    bool steht;
  };
  const Fall faelle[] = {{1, 90, false}, {1, 0, true}, {2, 0, false}, {2, 90, true}, {1, 270, false}, {1, 60, true}};
  const Drehung d(GetParam());
  netz_gedreht(d);
  lager(d, 0, 0, 0, 0, -1, -1);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << "Richtung " << f.richtung << ", " << f.winkel << " Grad");
    const I8 r = lager(d, 0, 4, 0, 4, f.richtung == 1 ? 5000.0 : 0.0, f.richtung == 2 ? 5000.0 : 0.0, 0.0, f.winkel);
    const std::string t = frei();
    EXPECT_EQ(t.empty(), f.steht) << t;
    ASSERT_EQ(FELLOE(r), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Winkel, KinematikQuer, ::testing::Values(0, 30, 90),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "Grad"; });

}  // namespace
