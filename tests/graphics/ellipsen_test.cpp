#include "graphics/ellipsen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gkgeo.h"

namespace {

using gkstest::kSchwarz;
using gkstest::pixel;
constexpr double kPi = 3.141592653589793;
constexpr double kGrad = kPi / 180;

class Ellipsen : public ::testing::Test {
 protected:
  void SetUp() override { gkgeo::einrichten(); }
  void TearDown() override { gkstest::aufraeumen(); }
};

double polar(double xm, double ym, double x, double y) {
  double w = std::atan2(y - ym, x - xm);
  return w < -1e-12 ? w + 2 * kPi : w;
}

TEST_F(Ellipsen, EllipsePointsByPolarAngle) {
  double x[8], y[8], par[3] = {0, 0, 0};
  gint c = 0;
  GKELPT(1, 1, 2, 3, 1, par, 5, c, x, y);
  ASSERT_EQ(c, 5);
  const double ex[5] = {4, 1, -2, 1, 4}, ey[5] = {2, 3, 2, 1, 2};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(x[i], ex[i], 1e-12);
    EXPECT_NEAR(y[i], ey[i], 1e-12);
  }
  // Requested counts of 0 and 1 give the start and the end.
  for (gint g : {0, 1}) {
    GKELPT(1, 0, 0, 1, 1, par, g, c, x, y);
    EXPECT_EQ(c, 2);
  }
  // a = b: a circle; turned by phi.
  par[2] = 30 * kGrad;
  GKELPT(1, 0, 0, 2, 2, par, 7, c, x, y);
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(std::hypot(x[i], y[i]), 2, 1e-12);
}

TEST_F(Ellipsen, ArcsAcrossZeroCounterClockwiseAndClockwise) {
  double x[21], y[21], par[3] = {350 * kGrad, 10 * kGrad, 0};
  gint c = 0;
  GKELPT(2, 0, 0, 1, 1, par, 21, c, x, y);
  EXPECT_NEAR(polar(0, 0, x[0], y[0]), 350 * kGrad, 1e-12);
  EXPECT_NEAR(polar(0, 0, x[10], y[10]), 0, 1e-12);  // through 0 after 10 degrees
  EXPECT_NEAR(polar(0, 0, x[20], y[20]), 10 * kGrad, 1e-12);
  GKELPT(3, 0, 0, 1, 1, par, 21, c, x, y);
  EXPECT_NEAR(polar(0, 0, x[1], y[1]), (350 - 17) * kGrad, 1e-12);  // 340 degrees clockwise
  EXPECT_NEAR(polar(0, 0, x[20], y[20]), 10 * kGrad, 1e-12);
  GKELP2(3, 5, 5, 2, 1.0, 1.0, 5, c, x, y);  // equal angles, clockwise: a full turn
  EXPECT_NEAR(x[2], 5 + 2 * std::cos(1.0 - kPi), 1e-12);
  GKELP2(2, 5, 5, 2, 1.0, 1.0, 5, c, x, y);  // counter-clockwise: no sweep
  EXPECT_NEAR(x[4], x[0], 1e-12);
  EXPECT_NEAR(x[2], x[0], 1e-12);
}

TEST_F(Ellipsen, CirclePolygonsCountsAndDirection) {
  struct Fall {
    double r;
    gint anzahl;
  };
  double xo[100], yo[100];
  for (const Fall f : {Fall{0.01, 30}, Fall{1.0, 40}, Fall{2.5, 100}, Fall{7, 100}}) {
    const double x[2] = {0, f.r}, y[2] = {0, 0};
    gint c = 0;
    GKKRDR(1, 10.0, 2, x, y, 100, c, xo, yo);
    EXPECT_EQ(c, f.anzahl) << f.r;
    EXPECT_EQ(xo[c - 1], f.r);  // closed exactly
    EXPECT_NEAR(std::hypot(xo[c / 2], yo[c / 2]), f.r, 1e-12);
  }
  // A ceiling below 31 or a point on the centre: the two-point line.
  const double x[4] = {0, 1, 0, 0}, y[4] = {0, 0, 1, 0};
  gint c = 0;
  GKKRDR(1, 10.0, 2, x, y, 30, c, xo, yo);
  EXPECT_EQ(c, 2);
  GKKRDR(2, 10.0, 4, x, y, 100, c, xo, yo);
  EXPECT_EQ(c, 2);
  // Direction point outside the counter-clockwise way from start to end:
  // the arc runs from the end counter-clockwise to the start.
  const double ax[4] = {0, 1, 0, 0}, ay[4] = {0, 0, -1, 1};
  GKKRDR(2, 10.0, 4, ax, ay, 100, c, xo, yo);
  EXPECT_NEAR(xo[0], 0, 1e-12);
  EXPECT_NEAR(yo[0], 1, 1e-12);
  EXPECT_EQ(xo[c - 1], 1);
  EXPECT_LT(xo[c / 2], 0);  // through the left half
  const double bx[4] = {0, 1, 0, 0}, by[4] = {0, 0, 1, 2};  // end moved onto the radius
  GKKRDR(2, 10.0, 4, bx, by, 100, c, xo, yo);
  EXPECT_NEAR(yo[c - 1], 1, 1e-12);
  EXPECT_GT(xo[c / 2], 0);
}

TEST_F(Ellipsen, DrawnCircleRingAndFilledDisc) {
  // Radius 0.1 NDC (20 pixels) round (0.5, 0.25) = pixel (100, 50).
  const double x[2] = {0.5, 0.6}, y[2] = {0.25, 0.25};
  GKKRAU(0, 1, 2, x, y, 1, 1, 1.0);
  EXPECT_NE(pixel(120, 50), kSchwarz);
  EXPECT_NE(pixel(100, 70), kSchwarz);
  EXPECT_NE(pixel(86, 64), kSchwarz);  // 45 degrees: (100 - 14.1, 50 + 14.1)
  EXPECT_EQ(pixel(100, 50), kSchwarz);
  GKKRAU(1, 1, 2, x, y, 2, 1, 1.0);
  EXPECT_EQ(pixel(100, 50), gkstest::kGruen);
  EXPECT_EQ(pixel(110, 55), gkstest::kGruen);
  EXPECT_EQ(pixel(125, 50), kSchwarz);
}

TEST_F(Ellipsen, DrawnEllipseStaysOnItsCurve) {
  const double par[3] = {0, 0, 0};
  GKELAU(1, 0.5, 0.25, 0.3, 0.1, par, 1, 1, 1.0);
  EXPECT_NE(pixel(160, 50), kSchwarz);
  EXPECT_NE(pixel(100, 70), kSchwarz);
  EXPECT_EQ(pixel(100, 50), kSchwarz);
  EXPECT_EQ(pixel(150, 70), kSchwarz);
}

TEST_F(Ellipsen, MarkerTableAndSymbols) {
  const auto& T = GKS_MARKENTABELLE;
  EXPECT_EQ(T.erstes[kMarkerdefinitionen] + T.anzahl[kMarkerdefinitionen] - 1, 201);
  EXPECT_EQ(T.typ[1], 4);
  EXPECT_EQ(T.typ[18], 1);
  // Plus: first word (0, 7) pen up, second (0, -7) pen down.
  EXPECT_EQ(T.wort[T.erstes[7]], 7);
  EXPECT_EQ(T.wort[T.erstes[7] + 1], (1 << 14) | (1 << 6) | 7);
  // The inquiry decodes the same words.
  gint n = 0, st[10], striche = 0;
  double dx[20], dy[20], b = 0;
  GKMKTB(2, 5, 20, n, st, striche, dx, dy, b);
  EXPECT_EQ(b, 10);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(striche, 2);
  EXPECT_EQ(st[1], 3);
  EXPECT_EQ(dx[2], 5);
  EXPECT_EQ(dy[3], -5);
  GKMKTB(2, 77, 3, n, st, striche, dx, dy, b);  // unknown: the asterisk, cut at 3
  EXPECT_EQ(b, 12);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(dy[1], -6);
  GKMKTB(1, 5, 20, n, st, striche, dx, dy, b);
  EXPECT_EQ(n, 0);
  // Unknown types draw the asterisk.
  // Half-size of every symbol: 0.05 NDC (10 pixels).
  const double s = 0.05 * GKS_ARBEITSPLATZ.wk[1].marker_faktor;
  GKMKAU(3, s, s, 0.5, 0.25, 1, 1.0);
  EXPECT_NE(pixel(100, 60), kSchwarz);  // the vertical stroke reaches 10 pixels up
  EXPECT_EQ(pixel(100, 62), kSchwarz);
  const auto stern = kshell::Z.rueckpuffer.pixel();
  for (gint typ : {0, 42}) {
    gkgeo::einrichten();
    GKMKAU(typ, s, s, 0.5, 0.25, 1, 1.0);
    EXPECT_EQ(kshell::Z.rueckpuffer.pixel(), stern) << typ;
  }
  gkgeo::einrichten();
  GKMKAU(2, s, s, 0.5, 0.25, 1, 1.0);
  EXPECT_NE(kshell::Z.rueckpuffer.pixel(), stern);
  EXPECT_NE(pixel(100, 50), kSchwarz);
}

}  // namespace

namespace {

std::vector<gint> g_anzahlen;

TEST_F(Ellipsen, DrawnCircleCountsFollowTheWindowWidth) {
  g_anzahlen.clear();
  kgks::KERN.gkltpl = [](const gint& n, const double*, const double*, const gint&, const gint&,
                         const double&) {
    g_anzahlen.push_back(n);
    return 0;
  };
  // Workstation window width 1: radius 0.1 gives 60 points, 0.5 gives 150,
  // a tiny one 30; an arc by the same rule.
  for (double r : {0.1, 0.5, 0.001}) {
    const double x[2] = {0.5, 0.5 + r}, y[2] = {0.25, 0.25};
    GKKRAU(0, 1, 2, x, y, 1, 1, 1.0);
  }
  const double ax[4] = {0.5, 0.6, 0.5, 0.5}, ay[4] = {0.25, 0.25, 0.35, 0.35};
  GKKRAU(0, 2, 4, ax, ay, 1, 1, 1.0);
  EXPECT_EQ(g_anzahlen, (std::vector<gint>{60, 150, 30, 60}));
}

}  // namespace
