#include "core/base/curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using i64 = std::int64_t;
const double kPi = 3.141592653589793;

TEST(Quadratic, RootsCountsAndUntouchedOutputs) {
  double x1 = 7, x2 = 7;
  i64 n = -1;
  V2QUADGL(1, -2, 1, x1, x2, n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(x1, 1);
  EXPECT_EQ(x2, 1);
  x1 = x2 = 7;
  V2QUADGL(1, 0, 1, x1, x2, n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(x1, 7);
  EXPECT_EQ(x2, 7);
  V2QUADGL(2, -2, -4, x1, x2, n);  // 2 (x - 2)(x + 1)
  EXPECT_EQ(n, 2);
  EXPECT_EQ(x1, 2);
  EXPECT_EQ(x2, -1);
  // Not a quadratic at all: the linear root, or none.
  V2QUADGL(0, 2, -3, x1, x2, n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(x1, 1.5);
  V2QUADGL(0, 0, 1, x1, x2, n);
  EXPECT_EQ(n, 0);
}

TEST(LineAndCircle, TangentWithinTheToleranceAndMisses) {
  double xs[2] = {9, 9}, ys[2] = {9, 9};
  i64 n = -1;
  EXPECT_EQ(V2SGEKR(-2, 0, 2, 0, 0, 0.999995, 1, n, xs, ys), 0);
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(xs[0], 0, 1e-15);
  EXPECT_NEAR(ys[0], 0, 1e-15);
  EXPECT_EQ(xs[1], 0);
  EXPECT_EQ(ys[1], 0);

  xs[0] = xs[1] = ys[0] = ys[1] = 9;
  EXPECT_EQ(V2SGEKR(-2, 0, 2, 0, 0, 1.00002, 1, n, xs, ys), 0);
  EXPECT_EQ(n, 0);
  for (double v : {xs[0], xs[1], ys[0], ys[1]}) EXPECT_EQ(v, 0);

  EXPECT_EQ(V2SGEKR(-2, 0, 2, 0, 0, 0, 1, n, xs, ys), 0);
  EXPECT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(xs[0], -1);  // on the side of P1
  EXPECT_DOUBLE_EQ(xs[1], 1);
  EXPECT_EQ(V2SGEKR(2, 0, -2, 0, 0, 0, 1, n, xs, ys), 0);
  EXPECT_DOUBLE_EQ(xs[0], 1);

  xs[0] = 9;
  EXPECT_EQ(V2SGEKR(1, 1, 1, 1, 0, 0, 1, n, xs, ys), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(xs[0], 9);
  EXPECT_EQ(V2SGEKR(0, 0, 1, 0, 0, 0, -1, n, xs, ys), 1);
}

TEST(TwoCircles, TouchingConcentricAndZeroRadius) {
  double xs[2] = {9, 9}, ys[2] = {9, 9};
  i64 n = -1;
  EXPECT_EQ(V2SKRKR(0, 0, 1, 2, 0, 1, n, xs, ys), 0);
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(xs[0], 1, 1e-15);
  EXPECT_NEAR(ys[0], 0, 1e-15);
  EXPECT_EQ(V2SKRKR(0, 0, 2, 1, 0, 1, n, xs, ys), 0);  // inner touching
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(std::isnan(xs[0]));
  EXPECT_NEAR(xs[0], 2, 1e-15);
  EXPECT_EQ(xs[0], xs[1]);
  EXPECT_EQ(ys[0], ys[1]);
  EXPECT_EQ(V2SKRKR(1, 1, 1, 1, 1, 2, n, xs, ys), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(V2SKRKR(0, 0, 0, 1, 0, 1, n, xs, ys), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(V2SKRKR(0, 0, 1, 5, 0, 1, n, xs, ys), 0);  // apart
  EXPECT_EQ(n, 0);
  EXPECT_EQ(V2SKRKR(0, 0, 1, 1, 0, 1, n, xs, ys), 0);
  EXPECT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(xs[0], 0.5);
  EXPECT_NEAR(ys[0], std::sqrt(0.75), 1e-15);
  EXPECT_NEAR(ys[1], -std::sqrt(0.75), 1e-15);
  // Touching where the cosine rounds past 1: a point, never NaN.
  const double x2 = -3.66 + 2.56 + 2.31;  // touching, quotient 1 + 2e-16
  EXPECT_EQ(V2SKRKR(-3.66, -2.45, 2.56, x2, -2.45, 2.31, n, xs, ys), 0);
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(xs[0], -3.66 + 2.56, 1e-12);
  EXPECT_NEAR(ys[0], -2.45, 1e-12);
  EXPECT_EQ(KREIS_SCHNITT(-3.66, -2.45, 2.56, x2, -2.45, 2.31, xs, ys, n), 0);
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(xs[0], -3.66 + 2.56, 1e-12);
}

TEST(TwoCircles, CountLastVariantRejectsInnerTouching) {
  double xs[2] = {9, 9}, ys[2] = {9, 9};
  i64 n = -1;
  EXPECT_EQ(KREIS_SCHNITT(0, 0, 1, 2, 0, 1, xs, ys, n), 0);
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(xs[0], 1, 1e-15);
  struct Case { double x2, y2, r1, r2; };
  const Case none[] = {{1, 0, 2, 1}, {0, 1, 3, 1}, {0, 0, 1, 2}, {5, 0, 1, 1}};
  for (const Case& c : none) {
    xs[0] = xs[1] = ys[0] = ys[1] = 9;
    n = -1;
    EXPECT_EQ(KREIS_SCHNITT(0, 0, c.r1, c.x2, c.y2, c.r2, xs, ys, n), 0);
    EXPECT_EQ(n, 0);
    for (double v : {xs[0], xs[1], ys[0], ys[1]}) EXPECT_EQ(v, 0);
  }
  xs[0] = 9;
  n = 5;
  EXPECT_EQ(KREIS_SCHNITT(0, 0, 1e-11, 1, 0, 1, xs, ys, n), 1);
  EXPECT_EQ(xs[0], 9);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(KREIS_SCHNITT(0, 0, 1, 1, 0, 1, xs, ys, n), 0);
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(ys[0], std::sqrt(0.75), 1e-15);
}

TEST(LineAndEllipse, FullCurvesAndVerticalLines) {
  const double win[3] = {0, 0, 0};
  double xs[2] = {9, 9}, ys[2] = {9, 9};
  i64 n = -1;
  V2SGEEL(1, -5, 0, 5, 0, 0, 0, win, 2, 1, xs, ys, n);  // x axis and ellipse 2 x 1
  EXPECT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(xs[0], 2);  // larger local x first
  EXPECT_DOUBLE_EQ(xs[1], -2);
  V2SGEEL(3, 0, -5, 0, 5, 0, 0, win, 2, 99, xs, ys, n);  // circle: B ignored
  EXPECT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(ys[0], 2);
  EXPECT_DOUBLE_EQ(ys[1], -2);
  V2SGEEL(1, 2, -5, 2, 5, 0, 0, win, 2, 1, xs, ys, n);  // vertical at x = A
  EXPECT_EQ(n, 1);
  EXPECT_DOUBLE_EQ(xs[0], 2);
  EXPECT_DOUBLE_EQ(ys[0], 0);
  xs[0] = 9;
  V2SGEEL(1, 3, -5, 3, 5, 0, 0, win, 2, 1, xs, ys, n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(xs[0], 9);
  V2SGEEL(1, -5, 2, 5, 2, 0, 0, win, 2, 1, xs, ys, n);  // passes above
  EXPECT_EQ(n, 0);

  // A turned ellipse: centre (1, 1), turned by 90 degrees, A = 2 along +y.
  const double turned[3] = {kPi / 2, 0, 0};
  V2SGEEL(1, 1, -9, 1, 9, 1, 1, turned, 2, 1, xs, ys, n);
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(xs[0], 1, 1e-12);
  EXPECT_NEAR(ys[0], 3, 1e-12);
  EXPECT_NEAR(ys[1], -1, 1e-12);

  V2SGEEL(1, -5, 0, 5, 0, 0, 0, win, 0, 1, xs, ys, n);  // no extent
  EXPECT_EQ(n, 0);
}

TEST(LineAndEllipse, ArcLimitsIncludeEndsOnlyWhenNotWrapping) {
  // Unit circle arcs cut by lines through the centre at a chosen angle.
  auto cut = [](double start, double end, double angle, i64& n, double* xs, double* ys) {
    const double win[3] = {0, start, end};
    V2SGEEL(4, 0, 0, std::cos(angle), std::sin(angle), 0, 0, win, 1, 1, xs, ys, n);
  };
  double xs[2], ys[2];
  i64 n;
  cut(5.5, 0.5, 0.2, n, xs, ys);  // wraps through the x axis
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(xs[0], std::cos(0.2), 1e-12);
  EXPECT_NEAR(ys[0], std::sin(0.2), 1e-12);
  // Line along the x axis: points at angle 0 (on the wrapped arc) and pi.
  cut(5.5, 0.5, 0.0, n, xs, ys);
  EXPECT_EQ(n, 1);
  EXPECT_DOUBLE_EQ(xs[0], 1);
  cut(0.5, 2.0, 0.0, n, xs, ys);  // neither 0 nor pi on it
  EXPECT_EQ(n, 0);
  cut(0.5, 4.0, 0.0, n, xs, ys);  // only pi; it moves to the first place
  EXPECT_EQ(n, 1);
  EXPECT_DOUBLE_EQ(xs[0], -1);

  // An end exactly on the arc: a vertical line through the arc's end point
  // (local x axis turned so that the end lies at angle exactly 0.5 is hard to
  // hit in floating point; instead the arc ends are placed on the exact
  // angles of the points found).
  const double win[3] = {0, 0, 0};
  double px[2], py[2];
  i64 m;
  V2SGEEL(3, 0.6, -5, 0.6, 5, 0, 0, win, 1, 1, px, py, m);
  ASSERT_EQ(m, 2);
  const double a_up = std::atan(py[0] / px[0]);
  const double win_closed[3] = {0, a_up, 2.0};
  V2SGEEL(4, 0.6, -5, 0.6, 5, 0, 0, win_closed, 1, 1, xs, ys, n);
  EXPECT_EQ(n, 1);  // end included when the arc does not wrap
  const double win_wrap[3] = {0, 5.0, a_up};
  V2SGEEL(4, 0.6, -5, 0.6, 5, 0, 0, win_wrap, 1, 1, xs, ys, n);
  EXPECT_EQ(n, 1);  // the lower point only: the end itself is excluded
  EXPECT_LT(ys[0], 0);
}

TEST(Tangents, CircleFromAPoint) {
  double xt[2] = {9, 9}, yt[2] = {9, 9};
  EXPECT_EQ(V2TKR(1, 0, 0, 0, 1, xt, yt), 1);  // on the circle
  EXPECT_EQ(V2TKR(0.5, 0, 0, 0, 1, xt, yt), 1);
  EXPECT_EQ(xt[0], 9);
  EXPECT_EQ(V2TKR(2, 0, 0, 0, 1, xt, yt), 0);
  EXPECT_NEAR(xt[0], 0.5, 1e-15);
  EXPECT_NEAR(yt[0], std::sqrt(0.75), 1e-15);
  EXPECT_NEAR(yt[1], -std::sqrt(0.75), 1e-15);
  double kx[2], ky[2];
  EXPECT_EQ(KREIS_TANGENTEN(0, 0, 1, 2, 0, kx, ky), 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(kx[i], xt[i], 1e-15);
    EXPECT_NEAR(ky[i], yt[i], 1e-15);
  }
  kx[0] = 9;
  EXPECT_EQ(KREIS_TANGENTEN(0, 0, 1e-8, 2, 0, kx, ky), 1);
  EXPECT_EQ(KREIS_TANGENTEN(0, 0, 1, 0.5, 0, kx, ky), 1);
  EXPECT_EQ(kx[0], 9);
}

TEST(Tangents, EllipseFromAPoint) {
  double xt[2], yt[2];
  EXPECT_EQ(V2_TAN_EL(2, 1, 0, 0, 1, 1, 0, xt, yt), 0);
  EXPECT_NEAR(xt[0], 0.8, 1e-15);
  EXPECT_NEAR(yt[0], -0.6, 1e-15);
  EXPECT_NEAR(xt[1], 0, 1e-15);
  EXPECT_NEAR(yt[1], 1, 1e-15);
  EXPECT_EQ(V2_TAN_EL(2, 0, 0, 0, 1, 1, 0, xt, yt), 0);
  EXPECT_NEAR(xt[0], 0.5, 1e-15);
  EXPECT_NEAR(yt[0], -std::sqrt(0.75), 1e-15);
  EXPECT_NEAR(xt[1], 0.5, 1e-15);
  EXPECT_NEAR(yt[1], std::sqrt(0.75), 1e-15);

  // Ellipse 2 x 1 turned by 90 degrees about (1, 1); P on its long axis.
  EXPECT_EQ(V2_TAN_EL(1, 5, 1, 1, 2, 1, kPi / 2, xt, yt), 0);
  // Local: u = 4, tangent x = A^2 / u = 1, y = +-sqrt(3)/2.
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(yt[i], 2, 1e-12);
  EXPECT_NEAR(std::fabs(xt[0] - 1), std::sqrt(0.75), 1e-12);
  EXPECT_NEAR(xt[0] + xt[1], 2, 1e-12);

  xt[0] = 9;
  EXPECT_EQ(V2_TAN_EL(0.3, 0.2, 0, 0, 2, 1, 0, xt, yt), 1);  // inside
  EXPECT_EQ(V2_TAN_EL(0, 0, 0, 0, 2, 1, 0, xt, yt), 1);      // centre
  EXPECT_EQ(V2_TAN_EL(3, 3, 0, 0, 0, 1, 0, xt, yt), 1);      // no extent
  EXPECT_EQ(xt[0], 9);
}

TEST(LineAndPolygon, HitsInEdgeOrderWithVerticesTwice) {
  const double x[5] = {0, 2, 2, 0, 0}, y[5] = {0, 0, 2, 2, 0};
  i64 ns = -1, is[4];
  double xs[4], ys[4];
  V2SGEPOLY(5, x, y, -1, 1, 0, 1, ns, is, xs, ys);  // horizontal through the middle
  EXPECT_EQ(ns, 2);
  EXPECT_EQ(is[0], 3);
  EXPECT_DOUBLE_EQ(xs[0], 2);
  EXPECT_EQ(is[1], 5);
  EXPECT_DOUBLE_EQ(xs[1], 0);
  V2SGEPOLY(5, x, y, 0, 0, 1, 1, ns, is, xs, ys);  // diagonal through two vertices
  ASSERT_EQ(ns, 4);
  EXPECT_EQ(is[0], 2);  // (0,0) on edge 1
  EXPECT_EQ(is[1], 3);  // (2,2) on edge 2
  EXPECT_EQ(is[2], 4);  // (2,2) on edge 3
  EXPECT_EQ(is[3], 5);  // (0,0) on edge 4
  EXPECT_DOUBLE_EQ(xs[1], 2);
  EXPECT_DOUBLE_EQ(ys[2], 2);
  V2SGEPOLY(1, x, y, 0, 0, 1, 1, ns, is, xs, ys);
  EXPECT_EQ(ns, 0);
  V2SGEPOLY(5, x, y, 0, 5, 1, 5, ns, is, xs, ys);  // parallel to two edges, misses
  EXPECT_EQ(ns, 0);
}

struct PinfCase {
  double x, y;
  bool inside;
  const char* name;
};

void check_pinf(std::vector<double> px, std::vector<double> py, const std::vector<PinfCase>& cases) {
  const i64 n = static_cast<i64>(px.size());
  px.push_back(-99);
  py.push_back(-99);
  std::vector<double> tx, ty;
  for (const auto& c : cases) {
    tx.push_back(c.x);
    ty.push_back(c.y);
  }
  std::vector<i64> innen(cases.size(), 5);
  EXPECT_EQ(V2PINF(n, px.data(), py.data(), static_cast<i64>(cases.size()), tx.data(), ty.data(),
                   innen.data()),
            0);
  EXPECT_EQ(px[n], px[0]);  // closing vertex written
  EXPECT_EQ(py[n], py[0]);
  for (std::size_t k = 0; k < cases.size(); ++k)
    EXPECT_EQ(innen[k], cases[k].inside ? -1 : 0) << cases[k].name;
}

TEST(PointInPolygon, SquareWithItsBoundary) {
  check_pinf({0, 1, 1, 0}, {0, 0, 1, 1},
             {{0.5, 0.5, true, "centre"},
              {0, 0.5, true, "left edge"},
              {1, 0.5, false, "right edge"},
              {0.5, 0, true, "bottom edge"},
              {0.5, 1, true, "top edge"},
              {1, 1, true, "vertex"},
              {1.0005, 0.5, false, "right by counting"},
              {1.002, 0.5, false, "right by the box"},
              {-0.5, 0.5, false, "left outside"},
              {0.5, 1.5, false, "above"}});
}

TEST(PointInPolygon, RunsAtTheTestHeightCountOnceOrNotAtAll) {
  check_pinf({1, 2, 1, 0}, {0, 1, 2, 1}, {{1.5, 1, true, "diamond through a vertex"},
                                          {0.5, 1.5, true, "diamond edge counts as its right side"},
                                          {0.4, 1.5, false, "diamond corner outside"},
                                          {2.5, 1, false, "diamond right of it"}});
  check_pinf({0, 4, 4, 2, 0}, {0, 0, 2, 1, 2}, {{3, 1, true, "touching vertex"},
                                                {1, 1, true, "left of the notch"},
                                                {2, 1.5, false, "in the notch"}});
  // Concave L shape.
  check_pinf({0, 3, 3, 1, 1, 0}, {0, 0, 1, 1, 3, 3},
             {{0.5, 2, true, "upper arm"}, {2, 2, false, "cut-out"}, {2, 0.5, true, "lower arm"}});
}

TEST(PointInPolygon, DegeneratePolygonsFail) {
  double x[4] = {0, 1, 2, -9}, y[4] = {1, 1, 1, -9};
  const double px[2] = {1, 5}, py[2] = {1, 5};
  i64 innen[2] = {5, 5};
  EXPECT_EQ(V2PINF(3, x, y, 2, px, py, innen), 1);
  EXPECT_EQ(innen[0], 0);
  EXPECT_EQ(innen[1], 0);
  EXPECT_EQ(x[3], 0);
  innen[0] = 5;
  EXPECT_EQ(V2PINF(0, x, y, 2, px, py, innen), 1);
  EXPECT_EQ(innen[0], 0);
}

TEST(Polygons, AreaCentroidPerimeter) {
  const double x[5] = {0, 1, 1, 0, 0}, y[5] = {0, 0, 1, 1, 0};
  const double xc[5] = {0, 0, 1, 1, 0}, yc[5] = {0, 1, 1, 0, 0};
  double f, sx, sy, u;
  V2FPOLY(5, x, y, f);
  EXPECT_EQ(f, 1);
  V2FPOLY(5, xc, yc, f);
  EXPECT_EQ(f, -1);
  V2SPOLY(5, x, y, sx, sy);
  EXPECT_DOUBLE_EQ(sx, 0.5);
  EXPECT_DOUBLE_EQ(sy, 0.5);
  V2SPOLY(5, xc, yc, sx, sy);
  EXPECT_DOUBLE_EQ(sx, 0.5);
  EXPECT_DOUBLE_EQ(sy, 0.5);
  V2UPOLY(5, x, y, u);
  EXPECT_EQ(u, 4);
  // Triangle (0,0) (3,0) (0,3): centroid (1, 1).
  const double tx[4] = {0, 3, 0, 0}, ty[4] = {0, 0, 3, 0};
  V2SPOLY(4, tx, ty, sx, sy);
  EXPECT_DOUBLE_EQ(sx, 1);
  EXPECT_DOUBLE_EQ(sy, 1);
  // Degenerate lists.
  V2FPOLY(1, x, y, f);
  EXPECT_EQ(f, 0);
  V2UPOLY(1, x, y, u);
  EXPECT_EQ(u, 0);
  V2SPOLY(2, x, y, sx, sy);
  EXPECT_EQ(sx, 0);
  const double lx[4] = {0, 1, 2, 0}, ly[4] = {0, 1, 2, 0};  // no area
  V2SPOLY(4, lx, ly, sx, sy);
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, 0);
}

TEST(Polygons, RegularPolygonClosesItself) {
  double x[5], y[5];
  V2NECK(4, 1, 0, 0, x, y);
  const double wx[5] = {1, 0, -1, 0, 1}, wy[5] = {0, 1, 0, -1, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(x[i], wx[i], 1e-15) << i;
    EXPECT_NEAR(y[i], wy[i], 1e-15) << i;
  }
  double keep[2] = {7, 7};
  V2NECK(0, 1, 0, 0, keep, keep);
  EXPECT_EQ(keep[0], 7);
}

TEST(BoundingValues, AxisParallelAndTurned) {
  const double x[4] = {1, 3, 2, -1}, y[4] = {0, 2, 5, 1};
  double xmin, ymin, xmax, ymax;
  V2_GET_MINMAX(4, x, y, xmin, ymin, xmax, ymax);
  EXPECT_EQ(xmin, -1);
  EXPECT_EQ(ymin, 0);
  EXPECT_EQ(xmax, 3);
  EXPECT_EQ(ymax, 5);
  V2_GET_MINMAX(1, x, y, xmin, ymin, xmax, ymax);
  EXPECT_EQ(xmin, 1);
  EXPECT_EQ(xmax, 1);
  EXPECT_EQ(ymax, 0);

  double xe[4], ye[4];
  V2_GET_MINMAX_WINK(4, x, y, 0, xe, ye);
  const double wx[4] = {-1, 3, 3, -1}, wy[4] = {0, 0, 5, 5};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(xe[i], wx[i], 1e-14) << i;
    EXPECT_NEAR(ye[i], wy[i], 1e-14) << i;
  }
  // A unit square enclosed along 45 degrees: the square's box turned by 45
  // degrees, corners counterclockwise from (umin, nmin).
  const double sx[4] = {0, 1, 1, 0}, sy[4] = {0, 0, 1, 1};
  V2_GET_MINMAX_WINK(4, sx, sy, 45, xe, ye);
  const double dx[4] = {0.5, 1.5, 0.5, -0.5}, dy[4] = {-0.5, 0.5, 1.5, 0.5};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(xe[i], dx[i], 1e-9) << i;  // the degree constant has 13 digits
    EXPECT_NEAR(ye[i], dy[i], 1e-9) << i;
  }
  // Points on one line along the direction keep their length.
  const double lx[2] = {0, 4}, ly[2] = {1, 1};
  V2_GET_MINMAX_WINK(2, lx, ly, 0, xe, ye);
  EXPECT_NEAR(xe[0], 0, 1e-14);
  EXPECT_NEAR(xe[1], 4, 1e-14);
  EXPECT_NEAR(xe[2], 4, 1e-14);
  EXPECT_NEAR(xe[3], 0, 1e-14);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(ye[i], 1, 1e-14);
  V2_GET_MINMAX_WINK(0, lx, ly, 30, xe, ye);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(xe[i] + ye[i], 0);
}

TEST(Reversal, RealsAndIntegers) {
  double a[5] = {1, 2, 3, 4, 5};
  V2_R4_TAUSCHEN(5, a);
  EXPECT_EQ(a[0], 5);
  EXPECT_EQ(a[2], 3);
  EXPECT_EQ(a[4], 1);
  i64 ia[4] = {1, 2, 3, 4};
  V2_I_TAUSCHEN(4, ia);
  EXPECT_EQ(ia[0], 4);
  EXPECT_EQ(ia[1], 3);
  EXPECT_EQ(ia[3], 1);
  V2_I_TAUSCHEN(1, ia);
  EXPECT_EQ(ia[0], 4);
}

}  // namespace
