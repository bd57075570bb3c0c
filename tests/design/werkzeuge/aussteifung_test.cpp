// The bracing system: the analysis against hand statics, the tables in the
// plan, the command with typed elements and with wall edges, and the run
// through the "Statik:" menu of the running program.
#include "design/werkzeuge/aussteifung.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/fixtext.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/services.h"
#include "design/anmelden.h"
#include "design/werkzeuge/anmelden.h"
#include "design/werkzeuge/duennwandig_befehl.h"
#include "frame/planelemente.h"
#include "frame/rechenkern_anmelden.h"
#include "tests/drawing/zeichentest.h"

namespace {

// Two walls 4 m long along x at y 0 and 10, one along y at x 0, t = 0.2:
// Ix = 4·0.2³/12, Iy = 0.2·4³/12 for the first two, the reverse for the
// third.
constexpr double kDuenn = 4 * 0.008 / 12, kLang = 0.2 * 64 / 12;

void drei_waende() {
  ST_AUSSTEIFUNG_INIT();
  auto& z = AUSSTEIFUNG_ZUSTAND;
  z.n = 3;
  const double w[4][5] = {{}, {2, 0, kDuenn, kLang, 0}, {2, 10, kDuenn, kLang, 0}, {0, 5, kLang, kDuenn, 0}};
  for (std::size_t i = 1; i <= 3; ++i) {
    z.x[i] = w[i][0];
    z.y[i] = w[i][1];
    z.ix[i] = w[i][2];
    z.iy[i] = w[i][3];
  }
}

void last(std::int64_t art, std::int64_t lf, double wert, double lage) {
  auto& z = AUSSTEIFUNG_ZUSTAND;
  z.last[std::size_t(++z.nl)] = {art, lf, wert, lage};
}

TEST(AussteifungRechnen, ThreeWallsShareHxByStiffnessAndTorsionAboutTheShearCentre) {
  drei_waende();
  last(1, 1, 100.0, 8.0);
  ASSERT_EQ(ST_AUSSTEIFUNG_RECHNEN(), 0);
  const auto& z = AUSSTEIFUNG_ZUSTAND;
  // xs weighted with EIx, ys with EIy.
  const double sx = 2 * kDuenn + kLang, sy = 2 * kLang + kDuenn;
  EXPECT_NEAR(z.xs, 2 * 2 * kDuenn / sx, 1e-12);
  EXPECT_NEAR(z.ys, (10 * kLang + 5 * kDuenn) / sy, 1e-12);
  EXPECT_NEAR(z.xs, 0.00995, 1e-5);
  EXPECT_NEAR(z.ys, 5.0, 1e-12);
  EXPECT_NEAR(z.sum_eix, sx, 1e-12);
  EXPECT_NEAR(z.sum_eiy, sy, 1e-12);
  const double vx1[4] = {0, 0.49938, 0.49938, 0.00125};
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_NEAR(z.vx1[i], vx1[i], 5e-6) << i;
    EXPECT_EQ(z.vx2[i], 0.0);
    EXPECT_EQ(z.vy2[i], 0.0);
  }
  // Σ EIx ex² + EIy ey²: the two long walls 5 m off the centre dominate.
  EXPECT_NEAR(z.sum_eiomega, 53.355, 5e-4);
  ASSERT_EQ(ST_AUSSTEIFUNG_LASTEN(), 0);
  EXPECT_NEAR(z.px[1], 100.0, 1e-12);
  EXPECT_NEAR(z.m[1], -300.0, 1e-9);  // 100 kN acting 3 m above ys
  const double px[4] = {0, 19.95, 79.93, 0.12};
  double summe = 0, moment = 0;
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_NEAR(z.pxe[i][1], px[i], 5e-3) << i;
    summe += z.pxe[i][1];
    moment += -z.pxe[i][1] * z.ey[i] + z.pye[i][1] * z.ex[i];
    EXPECT_EQ(z.pqe[i][1], z.pxe[i][1]);  // Wink 0: element axes are x, y
    EXPECT_EQ(z.ple[i][1], z.pye[i][1]);
  }
  // Equilibrium: the forces give back Px and M about the centre.
  EXPECT_NEAR(summe, 100.0, 1e-9);
  EXPECT_NEAR(moment, -300.0, 1e-9);
  for (int lf = 2; lf <= 10; ++lf) EXPECT_FALSE(kaus::lastfall_aktiv(z, lf)) << lf;
}

TEST(AussteifungRechnen, EdgeCasesOfTheDistribution) {
  // One element alone: its own centre, all of each force, E·Cm against
  // torsion.
  ST_AUSSTEIFUNG_INIT();
  auto& z = AUSSTEIFUNG_ZUSTAND;
  z.n = 1;
  z.x[1] = 3;
  z.y[1] = -2;
  z.ix[1] = 2;
  z.iy[1] = 5;
  z.cm[1] = 0.5;
  z.e[1] = 3;
  ASSERT_EQ(ST_AUSSTEIFUNG_RECHNEN(), 0);
  EXPECT_NEAR(z.xs, 3, 1e-12);
  EXPECT_NEAR(z.ys, -2, 1e-12);
  EXPECT_NEAR(z.vx1[1], 1, 1e-12);
  EXPECT_NEAR(z.vy1[1], 1, 1e-12);
  EXPECT_NEAR(z.sum_eiomega, 1.5, 1e-12);

  // An element turned by 90 degrees: Pq = Fy, Pl = -Fx; two Hx loads add
  // up; load cases need not follow one another; a case whose resultants
  // lie between 1e-10 and 1e-5 is active but gives no forces.
  drei_waende();
  z.wink[3] = 90;
  last(1, 4, 10.0, 5.0);
  last(1, 4, 10.0, 5.0);
  last(2, 7, 30.0, 2.0);
  last(3, 9, 1e-7, 0.0);
  ASSERT_EQ(ST_AUSSTEIFUNG_RECHNEN(), 0);
  ASSERT_EQ(ST_AUSSTEIFUNG_LASTEN(), 0);
  EXPECT_NEAR(z.px[4], 20.0, 1e-12);
  EXPECT_NEAR(z.m[4], 0.0, 1e-12);  // through ys
  EXPECT_NEAR(z.m[7], 30.0 * (2.0 - z.xs), 1e-12);
  EXPECT_TRUE(kaus::lastfall_aktiv(z, 9));
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(z.pxe[i][9], 0.0);
    EXPECT_EQ(z.pye[i][9], 0.0);
    EXPECT_EQ(z.pxe[i][5], 0.0);
  }
  for (int lf : {4, 7}) {
    const auto c = std::size_t(lf);
    EXPECT_NEAR(z.pqe[3][c], z.pye[3][c], 1e-12) << lf;
    EXPECT_NEAR(z.ple[3][c], -z.pxe[3][c], 1e-9) << lf;
  }
  // Hy 30 at x 2: the wall along y takes nearly all, the torsion goes to
  // the long walls in x.
  EXPECT_NEAR(z.pye[3][7], 30.0 * kLang / (kLang + 2 * kDuenn) + z.dx[3] * z.m[7], 1e-9);
  EXPECT_NEAR(z.pxe[1][7] + z.pxe[2][7], 0.0, 1e-9);
}

// Elements with product moments (and one of another E): the slab is rigid,
// so every element's force answers one common floor movement, a shift
// (u, v) and a turn theta about the origin, through its own stiffness
// E·[[Iy, Ixy], [Ixy, Ix]]: the element's shift K^-1·F / E must be
// (u - theta·y, v + theta·x) for all of them. Together the forces give back
// the loads and their moment about the origin. A wrong centre, factor or
// torsion term breaks one of the three.
TEST(AussteifungRechnen, ProductMomentsKeepEquilibriumAndOneFloorMovement) {
  struct Element {
    double x, y, ix, iy, ixy, e;
  };
  const Element el[] = {{0, 0, 2, 1, 0.5, 1}, {10, 2, 1, 3, -1, 2}, {4, 9, 1.5, 0.5, 0.25, 1}};
  struct Last {
    std::int64_t art, lf;
    double wert, lage;
  };
  const Last lasten[] = {{1, 1, 10, 3}, {2, 2, 20, 7}, {3, 3, 50, 0}, {1, 4, -5, 1}, {2, 4, 8, 2}};
  ST_AUSSTEIFUNG_INIT();
  auto& z = AUSSTEIFUNG_ZUSTAND;
  z.n = 3;
  for (std::size_t i = 1; i <= 3; ++i) {
    const auto& e = el[i - 1];
    z.x[i] = e.x, z.y[i] = e.y, z.ix[i] = e.ix, z.iy[i] = e.iy, z.ixy[i] = e.ixy, z.e[i] = e.e;
  }
  for (const auto& l : lasten) last(l.art, l.lf, l.wert, l.lage);
  ASSERT_EQ(ST_AUSSTEIFUNG_RECHNEN(), 0);
  ASSERT_EQ(ST_AUSSTEIFUNG_LASTEN(), 0);
  for (std::size_t lf = 1; lf <= 4; ++lf) {
    SCOPED_TRACE(lf);
    // The loads: sums and moment about the origin (counter-clockwise).
    double px = 0, py = 0, m0 = 0;
    for (const auto& l : lasten) {
      if (std::size_t(l.lf) != lf) continue;
      if (l.art == 1) px += l.wert, m0 -= l.wert * l.lage;
      if (l.art == 2) py += l.wert, m0 += l.wert * l.lage;
      if (l.art == 3) m0 += l.wert;
    }
    double fx = 0, fy = 0, mf = 0;
    double d[4][2] = {};
    for (std::size_t i = 1; i <= 3; ++i) {
      const auto& e = el[i - 1];
      const double Fx = z.pxe[i][lf], Fy = z.pye[i][lf];
      fx += Fx, fy += Fy, mf += e.x * Fy - e.y * Fx;
      const double det = e.e * (e.ix * e.iy - e.ixy * e.ixy);
      d[i][0] = (e.ix * Fx - e.ixy * Fy) / det;
      d[i][1] = (-e.ixy * Fx + e.iy * Fy) / det;
    }
    EXPECT_NEAR(fx, px, 1e-9);
    EXPECT_NEAR(fy, py, 1e-9);
    EXPECT_NEAR(mf, m0, 1e-9);
    // The floor movement from elements 1 and 2, element 3 must follow it.
    const double theta = -(d[2][0] - d[1][0]) / (el[1].y - el[0].y);
    const double u = d[1][0] + theta * el[0].y, v = d[1][1] - theta * el[0].x;
    EXPECT_NEAR(d[2][1], v + theta * el[1].x, 1e-9);
    EXPECT_NEAR(d[3][0], u - theta * el[2].y, 1e-9);
    EXPECT_NEAR(d[3][1], v + theta * el[2].x, 1e-9);
  }
}

TEST(AussteifungRechnen, SystemsThatAreNotBracedSaySo) {
  // All walls parallel: no stiffness in y, R = 0. The centre and the
  // factors stay 0 instead of dividing by 0.
  ST_AUSSTEIFUNG_INIT();
  auto& z = AUSSTEIFUNG_ZUSTAND;
  z.n = 2;
  z.y[2] = 5;
  z.iy[1] = z.iy[2] = 1;
  EXPECT_EQ(ST_AUSSTEIFUNG_RECHNEN(), 1);
  EXPECT_EQ(z.xs, 0.0);
  EXPECT_EQ(z.vx1[1], 0.0);
  EXPECT_TRUE(std::isfinite(z.vy1[1]));
  // Three walls through one point: braced in x and y, but nothing holds a
  // torsional moment; an eccentric Hx must not be spread as if it were
  // held.
  ST_AUSSTEIFUNG_INIT();
  z.n = 2;
  z.ix[1] = 1;
  z.iy[2] = 1;
  ASSERT_EQ(ST_AUSSTEIFUNG_RECHNEN(), 0);
  EXPECT_EQ(z.sum_eiomega, 0.0);
  last(1, 1, 10.0, 0.0);
  EXPECT_EQ(ST_AUSSTEIFUNG_LASTEN(), 0);  // through the centre: fine
  EXPECT_NEAR(z.pxe[2][1], 10.0, 1e-12);
  last(1, 2, 10.0, 3.0);
  EXPECT_EQ(ST_AUSSTEIFUNG_LASTEN(), 1);
}

class AussteifungBefehl : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    PLAN_MASSSTAEBE.folie = 1;
    kstb::anmelden();
    kstb::werkzeuge_anmelden();
    // Text boxes: 2.5 mm high, 2 mm a character.
    kdb::psvc.gqtxx = [](std::string_view t, double x, double y, double* cx, double* cy) -> int {
      const double h = 0.0025, w = 0.002 * static_cast<double>(t.size());
      const double bx[4] = {x, x + w, x + w, x}, by[4] = {y, y, y + h, y + h};
      for (int k = 0; k < 4; ++k) cx[k] = bx[k], cy[k] = by[k];
      return 0;
    };
  }
  void TearDown() override {
    kdb::psvc.gqtxx = nullptr;
    ZeichenTest::TearDown();
  }
  static int laufen(const std::string& zeile) { return befehl(10, 20, "1 " + zeile); }
  static std::string text(std::int64_t row) { return std::string(kbase::trim_right(T_FELD.text(E_FELD.I(row, 8)))); }
  static std::vector<std::string> texte() {
    std::vector<std::string> t;
    for (auto r : zeilen(kdb::TYP_TEXT)) t.push_back(text(r));
    return t;
  }
  static std::int64_t text_zeile(const std::string& t) {
    for (auto r : zeilen(kdb::TYP_TEXT))
      if (text(r) == t) return r;
    return 0;
  }
  static std::pair<double, double> ort(std::int64_t row) {
    const std::int64_t p = E_FELD.I(row, 9);
    return {P_FELD.X(p), P_FELD.Y(p)};
  }
  static std::int64_t wand(double x1, double y1, double x2, double y2, double t = 0.2, double e = 1.0) {
    const std::int64_t r = kante(x1, y1, x2, y2);
    E_FELD.I(r, 9) = 9;
    E_FELD.R(r, 1) = t;
    E_FELD.R(r, 2) = e;
    return r;
  }
};

// The three walls typed: each element x, y, Ix, Iy, Ixy, It, Cm, E.
const std::string kGetippt =
    "2 2 3 2 0 .002667 1.066667 0 0 0 1 2 10 .002667 1.066667 0 0 0 1 0 5 1.066667 .002667 0 0 0 1 ";

TEST_F(AussteifungBefehl, TypedElementsAndLoadsGiveTheTablesInOneNewGroup) {
  // Hx 100 at y 8 in case 1, a moment 50 in case 3, Ende; factor 1, the
  // text point (0, 20).
  ASSERT_EQ(laufen(kGetippt + "1 1 100 8 3 3 50 4 1 0 20"), 0) << ::testing::PrintToString(dtest::gezeigt());
  const auto& z = AUSSTEIFUNG_ZUSTAND;
  EXPECT_EQ(z.n, 3);
  EXPECT_EQ(z.nl, 2);
  const std::vector<std::string> zeilen_soll = {
      // The first heading is cut at 80 characters.
      "Qnr.   x(m)    y(m)    Ix(m4)    Iy(m4)   Ixy(m4)  Wink   It(m4)  C_M(m6)  E(MN/",
      "  1   2.000   0.000   0.00267   1.06667   0.00000   0.0  0.0000  0.0000      1.0",
      "  3   0.000   5.000   1.06667   0.00267   0.00000   0.0  0.0000  0.0000      1.0",
      "Qnr.  ex(m)   ey(m)    vx1(-)    vx2(-)    vy1(-)    vy2(-)   dx(1/m)   dy(1/m)",
      "  1   1.990  -5.000   0.49938   0.00000   0.00249   0.00000   0.00010   0.09996",
      "  3  -0.010   0.000   0.00125   0.00000   0.99502   0.00000  -0.00020  -0.00000",
      "Schubmp_x(m): 0.010  Schubmp_y(m): 5.000",
      "Summe EIx: 1.072  Summe EIy: 2.136  Summe EIomega: 53.355",
      "LFnr   Px(kN)    Py(kN)    M(kNm)",
      "  1    100.00      0.00   -300.00",
      "  3      0.00      0.00     50.00",
      "Qnr Px(kN) 1 Py(kN) 1",
      // Fy of wall 1: dx·M = 0.002667·1.990/53.355·(−300).
      "  1    19.95    -0.03",
      "  3     0.12     0.06",
      " Px(kN) 3 Py(kN) 3",
      "     5.00     0.00",  // dy·M = 0.09996·50
      "    -5.00     0.00",
      "Qnr Pl(kN) 1 Pq(kN) 1",
      " Pl(kN) 3 Pq(kN) 3",
  };
  const auto t = texte();
  for (const auto& s : zeilen_soll)
    EXPECT_NE(std::find(t.begin(), t.end(), s), t.end()) << s << "\n" << ::testing::PrintToString(t);
  // All in one new group; the first line at the text point, the rows one
  // box height apart, the heading 1.5 above the first row.
  const auto kopf = text_zeile(zeilen_soll[0]);
  ASSERT_NE(kopf, 0);
  const std::int64_t gruppe = E_FELD.I(kopf, 13);
  EXPECT_GT(gruppe, 0);
  for (auto r : zeilen(kdb::TYP_TEXT)) EXPECT_EQ(E_FELD.I(r, 13), gruppe) << text(r);
  EXPECT_NEAR(ort(kopf).first, 0.0, 1e-12);
  EXPECT_NEAR(ort(kopf).second, 20.0, 1e-12);
  const double h = 0.0025;
  EXPECT_NEAR(ort(text_zeile(zeilen_soll[1])).second, 20.0 - 1.5 * h, 1e-12);
  EXPECT_NEAR(ort(text_zeile(zeilen_soll[2])).second, 20.0 - 3.5 * h, 1e-12);
  // The second load block beside the first, by the width of its last line.
  const auto b1 = text_zeile("Qnr Px(kN) 1 Py(kN) 1"), b3 = text_zeile(" Px(kN) 3 Py(kN) 3");
  EXPECT_NEAR(ort(b3).second, ort(b1).second, 1e-12);
  EXPECT_NEAR(ort(b3).first, 0.002 * 21, 1e-12);
  // The element-axis blocks below the longer force block.
  EXPECT_NEAR(ort(text_zeile("Qnr Pl(kN) 1 Pq(kN) 1")).second, ort(b1).second - 1.5 * h - 3 * h - h, 1e-12);
}

TEST_F(AussteifungBefehl, WallEdgesBecomeSectionsByTheCalculationKind) {
  // The three walls drawn, E 1; an L of two walls elsewhere and two
  // collinear edges forming one wall.
  wand(0, 0, 4, 0);
  wand(0, 10, 4, 10);
  wand(0, 3, 0, 7);
  // nur_Wände, aus_Zeichnung, factor 1, text point.
  ASSERT_EQ(laufen("1 1 1 0 20"), 0) << ::testing::PrintToString(dtest::gezeigt());
  const auto& z = AUSSTEIFUNG_ZUSTAND;
  ASSERT_EQ(z.n, 3);
  EXPECT_NEAR(z.x[1], 2.0, 1e-9);
  EXPECT_NEAR(z.iy[1], kLang, 1e-9);
  EXPECT_NEAR(z.ix[1], kDuenn, 1e-9);
  EXPECT_NEAR(z.xs, 2 * 2 * kDuenn / (2 * kDuenn + kLang), 1e-9);
  EXPECT_NEAR(z.ys, 5.0, 1e-9);
  EXPECT_NE(text_zeile("Schubmp_x(m): 0.010  Schubmp_y(m): 5.000"), 0);
  const auto sm = text_zeile("SM");
  ASSERT_NE(sm, 0);
  EXPECT_NEAR(ort(sm).second, 5.0, 1e-9);
  // The numbers at the shear centres; the edges are taken.
  EXPECT_NEAR(ort(text_zeile("3")).second, 5.0, 1e-9);
  for (auto r : zeilen(kdb::TYP_KANTE)) EXPECT_FALSE(kdb::selektiert(r)) << r;

  // The calculation kind decides how edges at an angle go together.
  struct Fall {
    const char* art;
    std::int64_t n;
  };
  for (const Fall& f : {Fall{"1", 3}, Fall{"2", 2}}) {
    for (auto r : zeilen(kdb::TYP_KANTE)) E_FELD.I(r, 9) = 0;
    wand(20, 0, 24, 0);
    wand(24, 0, 24, 4);  // an L with the first
    wand(30, 0, 32, 0);
    wand(32, 0, 35, 0);  // collinear: one wall in either kind
    ASSERT_EQ(laufen(std::string(f.art) + " 1 1 0 40"), 0) << f.art;
    EXPECT_EQ(z.n, f.n) << f.art;
    EXPECT_EQ(AUSSTEIFUNG_ZUSTAND.e[1], 1.0);
  }
}

TEST_F(AussteifungBefehl, NodeLoadsOfTheFrameBecomeTheLoads) {
  krahmen::planelemente_anmelden();
  krahmen::rechenkern_anmelden();  // the section tools read the loads through the frame
  wand(0, 0, 4, 0);
  wand(0, 10, 4, 10);
  wand(0, 3, 0, 7);
  auto knotenlast = [](std::int64_t art, std::int64_t lf, double x, double y, double p, double winkel) {
    RP_AKTUELL = {};
    RP_AKTUELL.art = art, RP_AKTUELL.lastfall = lf, RP_AKTUELL.kategorie = 1;
    RP_AKTUELL.x = x, RP_AKTUELL.y = y;
    RP_NEU = {0, p, winkel, 0, 0, 0, 0, 0, 1.0, 0, 0, 0};
    std::int64_t n = 0;
    EXPECT_EQ(RPEIN(n), 0);
  };
  knotenlast(101, 1, 1, 8, 100, 0);    // Hx 100 at y 8
  knotenlast(101, 12, 3, 1, 10, 90);   // only Hy, case 12 counted in 10
  knotenlast(101, 0, 2, 4, 10, 45);    // Hx and Hy, case 0 counted in 1
  knotenlast(102, 3, 2, 2, 50, 0);     // a node moment
  ASSERT_EQ(laufen("1 1 1 0 20"), 0) << ::testing::PrintToString(dtest::gezeigt());
  const auto& z = AUSSTEIFUNG_ZUSTAND;
  ASSERT_EQ(z.nl, 5);
  const double r = 10 / std::sqrt(2.0);
  const kaus::Last soll[6] = {{}, {1, 1, 100, 8}, {2, 10, 10, 3}, {1, 1, r, 4}, {2, 1, r, 2}, {3, 3, 50, 0}};
  for (std::size_t k = 1; k <= 5; ++k) {
    EXPECT_EQ(z.last[k].art, soll[k].art) << k;
    EXPECT_EQ(z.last[k].lastfall, soll[k].lastfall) << k;
    EXPECT_NEAR(z.last[k].wert, soll[k].wert, 1e-9) << k;
    EXPECT_NEAR(z.last[k].lage, soll[k].lage, 1e-9) << k;
  }
  EXPECT_NEAR(z.px[1], 100 + r, 1e-9);
  EXPECT_NEAR(z.py[10], 10, 1e-9);
  EXPECT_NEAR(z.m[3], 50, 1e-9);
  EXPECT_NE(text_zeile(" Px(kN) 10 Py(kN) 10"), 0);
  // More loads than the table holds: refused.
  for (int i = 0; i < 30; ++i) knotenlast(102, 1, 1, 1, 1, 0);
  EXPECT_EQ(laufen("1 1 1 0 40"), 1);
  EXPECT_TRUE(gezeigt("zu viele Lasten, max = 30"));
}

TEST_F(AussteifungBefehl, WaysOut) {
  // Cancelled at the first choice: nothing written, 0.
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(befehl(10, 20, "1"), 0);
  EXPECT_TRUE(zeilen(kdb::TYP_TEXT).empty());
  // No wall edges: the message and 1.
  EXPECT_EQ(laufen("1 1 1 0 0"), 1);
  EXPECT_TRUE(gezeigt("Keine selekt. Kanten vorhanden"));
  // Thin walls all parallel: not braced, no tables.
  wand(0, 0, 4, 0, 0.01);
  wand(0, 10, 4, 10, 0.01);
  EXPECT_EQ(laufen("1 1 1 0 0"), 1);
  EXPECT_TRUE(gezeigt("System nicht ausgesteift"));
  // Typed, "Ende" at once: the element tables only; cancelled at the text
  // point: 0 and nothing more.
  ASSERT_EQ(laufen(kGetippt + "4 1 0 20"), 0);
  EXPECT_NE(text_zeile("Schubmp_x(m): 0.010  Schubmp_y(m): 5.000"), 0);
  EXPECT_EQ(text_zeile("LFnr   Px(kN)    Py(kN)    M(kNm)"), 0);
}

}  // namespace

#include <filesystem>
#include <fstream>

#include "tests/shell/winkalmo_lauf.h"

namespace {

// In the running program: three walls drawn and marked through the menu,
// the bracing command on them, the plan's picture and the thin-walled
// protocol of the last section.
TEST(AussteifungImProgramm, WallsMarkedAnalysedAndTablesWritten) {
  const auto ordner = testhilfe::tmpdir("aussteifung_p");
  // The picture stays in the test's working folder to be looked at.
  const std::string bild = (std::filesystem::current_path() / "aussteifung.png").string();
  const winkalmo::Lauf l = winkalmo::zeilen_auf_p(
      "aussteifung", ordner,
      {"datei 1 P:\\AS", "plneu 3 6 1 eg ]", "kante 1 .3 -.6 1.1 -.6", "kante 1 .3 .6 1.1 .6", "kante 1 -.6 -.3 -.6 .3",
       "st_statik_menue 4 1 0 0 0 .1 3e4 2 0 0 0 .1 3e4 3 0 0 0 .1 3e4 ]",
       // nur_Wände, aus_Zeichnung, factor 1, the tables from (-1.1, .8).
       "st_statik_menue 1 1 1 1 -1.1 .8", "foto " + bild, "ende"});
  ASSERT_EQ(l.code, 0);
  std::ifstream f(ordner / "schubmpq.erg", std::ios::binary);
  EXPECT_TRUE(f.good());
  EXPECT_FALSE(winkalmo::gezeigt(l, "Keine selekt. Kanten vorhanden"));
  EXPECT_FALSE(winkalmo::gezeigt(l, "System nicht ausgesteift"));
  EXPECT_TRUE(std::filesystem::file_size(bild) > 0);
}

}  // namespace
