// Circles and arcs: geometry of the six kinds, the marks on free points, the
// commands' cases, collinear points.
#include <cmath>

#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/references.h"
#include "drawing/kanten.h"
#include "drawing/kreise.h"
#include "tests/drawing/zeichentest.h"

using dtest::abbruch;
using dtest::position;
using dtest::text;
using ztest::dxf;

namespace {

constexpr double kPi = 3.14159265358979323846;

class Kreise : public ztest::ZeichenTest {
 protected:
  void TearDown() override {
    kzeichnen::KREIS_VORGABEN = {};
    ZeichenTest::TearDown();
  }
  static std::int64_t kreis(std::int64_t art, std::initializer_list<std::pair<double, double>> pkte, double wert = 0) {
    std::int64_t p[3]{}, row = 0;
    double x[4]{}, y[4]{};
    int k = 0;
    for (auto [a, b] : pkte) {
      x[k] = a;
      y[k++] = b;
    }
    x[3] = wert;
    EXPECT_EQ(KREIS(row, p, x, y, art), 0);
    return row;
  }
};

TEST_F(Kreise, GeometryOfTheKinds) {
  const std::int64_t mr = kreis(3, {{0, 0}}, 2);
  ASSERT_EQ(KR_RECHNE(mr), 0);
  EXPECT_EQ(KREISDATEN.x[1], 2);
  EXPECT_EQ(KREISDATEN.y[1], 0);
  EXPECT_EQ(KREISDATEN.primitiv, 1);
  EXPECT_EQ(KREISDATEN.anzahl, 2);
  struct Fall {
    std::int64_t art;
    std::vector<std::pair<double, double>> p;
    double wert, xm, ym, r, a, e;
  } faelle[] = {
      {4, {{-1, 0}, {1, 0}}, kPi / 2, 0, 1, std::sqrt(2.0), 5 * kPi / 4, 7 * kPi / 4},
      {6, {{-1, 0}, {1, 0}}, 0.5, 0, 0, 1, kPi, 0},
      {5, {{0, -1}, {-1, 0}, {1, 0}}, 0, 0, 0, 1, kPi, 0},
  };
  for (const auto& f : faelle) {
    std::int64_t p[3]{}, row = 0;
    double x[4]{}, y[4]{};
    for (std::size_t k = 0; k < f.p.size(); ++k) {
      x[k] = f.p[k].first;
      y[k] = f.p[k].second;
    }
    x[3] = f.wert;
    ASSERT_EQ(KREIS(row, p, x, y, f.art), 0);
    std::int64_t art = 0, pn[3]{};
    double r = 0, a = 0, e = 0, kx[4]{}, ky[4]{};
    ASSERT_EQ(KRRECH(row, art, r, kx, ky, pn, a, e), 0);
    EXPECT_NEAR(kx[0], f.xm, 1e-12) << f.art;
    EXPECT_NEAR(ky[0], f.ym, 1e-12) << f.art;
    EXPECT_NEAR(r, f.r, 1e-12) << f.art;
    EXPECT_NEAR(a, f.a, 1e-12) << f.art;
    EXPECT_NEAR(std::fmod(e, 2 * kPi), f.e, 1e-9) << f.art;
    // Arc ends get no marks; the point on a three-point arc does.
    if (f.art == 6) {
      EXPECT_EQ(pn[0], 0);
    }
  }
  EXPECT_EQ(zeilen(10).size(), 2u);  // the centre of KR_MR, the point on the KB_3P arc
  ASSERT_FALSE(dxf.empty());
  EXPECT_EQ(dxf.back().art, "ARC");
}

TEST_F(Kreise, CirclePointSharedWithALineGetsNoMark) {
  std::int64_t a = -1, b = -1;
  double x = 0, y = 0;
  ASSERT_EQ(PKTEIN(a, x, y), 0);
  x = 3;
  ASSERT_EQ(PKTEIN(b, x, y), 0);
  std::int64_t l = 0, lp[2] = {a, b};
  ASSERT_EQ(LINIE(l, lp, 2, 0.0, 0.0), 0);
  std::int64_t p[3] = {a, 0, 0}, row = 0;
  double kx[4] = {0, 1, 0, 0}, ky[4] = {0, 0, 0, 0};
  ASSERT_EQ(KREIS(row, p, kx, ky, 1), 0);
  const auto m = zeilen(10);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(E_FELD.I(m[0], 7), p[1]);
  // Deleting a KR_MR circle releases its centre only; its mark stays.
  const std::int64_t mr = kreis(3, {{5, 5}}, 1);
  const std::int64_t vor = punkte();
  ASSERT_EQ(KRLOE(mr), 0);
  EXPECT_EQ(punkte(), vor);
  EXPECT_EQ(zeilen(10).size(), 2u);
  // KREIN on an existing row changes real column 1 only.
  double nx[4] = {9, 9, 9, 4.5}, ny[4]{};
  std::int64_t np[3]{};
  ASSERT_EQ(KREIN(row, np, nx, ny, 3), 0);
  EXPECT_EQ(E_FELD.R(row, 1), 4.5);
  EXPECT_EQ(E_FELD.I(row, 11), 1);
}

TEST_F(Kreise, CollinearElementSurvivesRedrawAndCompaction) {
  // An element with three collinear points (after a point move, or from a
  // file) cannot be drawn: it is kept and logged at every redraw.
  const std::int64_t row = kreis(2, {{0, 0}, {1, 1}, {2, 0}});
  ASSERT_GT(row, 0);
  PKT_SETZEN(E_FELD.I(row, 8), 1, 0);
  EXPECT_EQ(KRAUS(row), 1);
  ASSERT_EQ(AELEM(0), 0);
  EXPECT_EQ(E_FELD.typ(row), 50);
  EFELD_VERDICHTEN();
  PFELD_VERDICHTEN();
  EXPECT_EQ(zeilen(50).size(), 1u);
}

TEST_F(Kreise, AddCommandCases) {
  // KB_PPW 90 from (0,0) to (2,0): side below keeps the order (centre (1,1)),
  // side above exchanges (centre (1,-1)).
  ASSERT_EQ(befehl(15, 1, "4 90 0 0 2 0 1 -5"), 0);
  ASSERT_EQ(befehl(15, 1, "4 90 0 0 2 0 1 5"), 0);
  auto z = zeilen(50);
  ASSERT_EQ(z.size(), 2u);
  ASSERT_EQ(KR_RECHNE(z[0]), 0);
  EXPECT_NEAR(KREISDATEN.x[0], 1, 1e-9);
  EXPECT_NEAR(KREISDATEN.y[0], 1, 1e-9);
  ASSERT_EQ(KR_RECHNE(z[1]), 0);
  EXPECT_NEAR(KREISDATEN.y[0], -1, 1e-9);
  // KB_PPR radius 1: a chord of 2.000001 is refused, 2 accepted.
  dtest::antworten = {text("2 0"), text("1 -5")};
  ASSERT_EQ(befehl(15, 1, "6 1 0 0 2.000001 0"), 0);
  EXPECT_TRUE(gezeigt("Durchmesser < Punktabstand"));
  z = zeilen(50);
  ASSERT_EQ(z.size(), 3u);
  ASSERT_EQ(KR_RECHNE(z[2]), 0);
  EXPECT_NEAR(KREISDATEN.radius, 1, 1e-12);
  // KR_3P: a third point on the line of the first two is refused, asked again.
  dtest::antworten = {text("5 0"), text("6 1")};
  ASSERT_EQ(befehl(15, 1, "2 4 0 4.5 0 5 0"), 0);
  EXPECT_TRUE(gezeigt("Punkte liegen auf einer Geraden"));
  z = zeilen(50);
  ASSERT_EQ(z.size(), 4u);
  EXPECT_EQ(KR_RECHNE(z[3]), 0);
}

TEST_F(Kreise, ChangeCommandCutsMarksEdgesAndParallel) {
  const std::int64_t k = kreis(3, {{0, 0}}, 1);
  std::int64_t kp[2]{}, kante = 0;
  double kx[2] = {-2, 2}, ky[2] = {0, 0};
  ASSERT_EQ(KANTE(kante, kp, kx, ky), 0);
  // Cut open at the edge: two KB_PPW arcs of angle pi sharing their ends.
  auto pick = [](std::int64_t row, double x, double y) {
    return std::to_string(row) + " 0 " + std::to_string(x) + " " + std::to_string(y) + " ";
  };
  ASSERT_EQ(befehl(15, 2, pick(k, 0, 1) + "3 " + pick(kante, 0, 0)), 0);
  auto z = zeilen(50);
  ASSERT_EQ(z.size(), 2u);
  for (auto r : z) {
    EXPECT_EQ(E_FELD.I(r, 11), 4);
    EXPECT_NEAR(E_FELD.R(r, 1), kPi, 1e-9);
  }
  EXPECT_EQ(E_FELD.I(z[0], 7), E_FELD.I(z[1], 8));
  EXPECT_EQ(E_FELD.I(z[0], 8), E_FELD.I(z[1], 7));
  // Into 4 edges: a square whose first corner lies at angle 0.
  const std::int64_t q = kreis(3, {{10, 0}}, 1);
  const auto vorher = zeilen(20).size();
  ASSERT_EQ(befehl(15, 2, pick(q, 10, 1) + "6 4"), 0);
  const auto e = zeilen(20);
  ASSERT_EQ(e.size(), vorher + 4);
  EXPECT_NEAR(P_FELD.X(E_FELD.I(e[vorher], 7)), 11, 1e-12);
  EXPECT_EQ(E_FELD.I(e[vorher + 3], 8), E_FELD.I(e[vorher], 7));
  // Parallel -1 on radius 1: refused; -0.5 gives radius 0.5 on the same centre.
  const std::int64_t r1 = kreis(3, {{20, 0}}, 1);
  EXPECT_EQ(befehl(15, 1, "7 -1 " + pick(r1, 21, 0)), 1);
  EXPECT_TRUE(gezeigt("Abstand <= Radius"));
  ASSERT_EQ(befehl(15, 1, "7 -0.5 " + pick(r1, 21, 0)), 0);
  z = zeilen(50);
  EXPECT_EQ(E_FELD.R(z.back(), 1), 0.5);
  EXPECT_EQ(E_FELD.I(z.back(), 7), E_FELD.I(r1, 7));
}

TEST_F(Kreise, Kreis1KeepsThePresetAlsoWhenStoringFails) {
  const std::int64_t vorher = ATT_VOREINSTELLUNG.wort[5];
  std::int64_t p[3]{}, row = 0;
  double x[4] = {0, 0, 0, 1}, y[4]{};
  ASSERT_EQ(KREIS1(row, p, x, y, 3, 3, 2, 5), 0);
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[5], vorher);
  EXPECT_NE(E_FELD.I(row, 2), vorher);  // the element took the explicit attributes
  for (std::int64_t r = 1; r <= kdb::kElemRows; ++r)
    if (E_FELD.typ(r) == 0) E_FELD.I(r, 1) = 999;
  E_FELD.anzahl = kdb::kElemRows;
  x[0] = 50;
  EXPECT_EQ(KREIS1(row, p, x, y, 3, 3, 2, 5), 1);
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[5], vorher);
  E_FELD.clear();
}

}  // namespace

namespace {

TEST_F(Kreise, DirectionTwiceRestoresTheArcAndFitsOnlyArcsOfTwoPoints) {
  const std::int64_t row = kreis(6, {{0, 0}, {2, 0}}, 1.5);
  const std::int64_t a = E_FELD.I(row, 7), b = E_FELD.I(row, 8);
  const std::string pick = std::to_string(row) + " 0 1 0 ";
  ASSERT_EQ(befehl(15, 2, pick + "7"), 0);
  EXPECT_EQ(E_FELD.I(row, 7), b);
  ASSERT_EQ(KR_RECHNE(row), 0);
  const double ym = KREISDATEN.y[0];
  ASSERT_EQ(befehl(15, 2, pick + "7"), 0);
  EXPECT_EQ(E_FELD.I(row, 7), a);
  ASSERT_EQ(KR_RECHNE(row), 0);
  EXPECT_NEAR(KREISDATEN.y[0], -ym, 1e-12);  // mirrored at the chord and back
  const std::int64_t voll = kreis(3, {{9, 9}}, 1);
  ASSERT_EQ(befehl(15, 2, std::to_string(voll) + " 0 10 9 7"), 0);
  EXPECT_TRUE(gezeigt("glich bei diesem Kreistyp"));
}

}  // namespace
