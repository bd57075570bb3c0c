#include "graphics/kurven.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gkgeo.h"
#include "graphics/replay.h"

namespace {

struct Liste {
  gint n = 0;
  std::vector<double> x, y;
};

Liste bezier(std::vector<double> x, std::vector<double> y, gint zu, gint N) {
  x.resize(x.size() + 1), y.resize(y.size() + 1);
  Liste l;
  l.x.resize(std::size_t(std::max<gint>(N, 2))), l.y.resize(l.x.size());
  GKBZPT(gint(x.size()) - 1, x.data(), y.data(), zu, N, l.n, l.x.data(), l.y.data());
  return l;
}

Liste spline(std::vector<double>& x, std::vector<double>& y, gint zu, gint N) {
  const gint n = gint(x.size());
  x.resize(x.size() + 1), y.resize(y.size() + 1);
  Liste l;
  l.x.resize(std::size_t(std::max<gint>(N, 4 * n))), l.y.resize(l.x.size());
  GKSPPT(n, x.data(), y.data(), zu, N, l.n, l.x.data(), l.y.data());
  x.pop_back(), y.pop_back();
  return l;
}

Liste kubisch(std::vector<double>& x, std::vector<double>& y, gint N) {
  const gint n = gint(x.size());
  Liste l;
  l.x.resize(std::size_t(std::max<gint>(N, 4 * n))), l.y.resize(l.x.size());
  GKCUPT(n, x.data(), y.data(), 0, N, l.n, l.x.data(), l.y.data());
  return l;
}

class Kurven : public ::testing::Test {
 protected:
  void SetUp() override { gkgeo::einrichten(); }
  void TearDown() override { gkstest::aufraeumen(); }
};

TEST_F(Kurven, BezierPointLists) {
  auto l = bezier({0, 1, 2}, {0, 2, 0}, 0, 3);
  ASSERT_EQ(l.n, 3);
  EXPECT_DOUBLE_EQ(l.x[1], 1);
  EXPECT_DOUBLE_EQ(l.y[1], 1);
  EXPECT_DOUBLE_EQ(l.x[2], 2);
  // Two points: the straight segment.
  l = bezier({5, 6}, {7, 8}, 0, 50);
  ASSERT_EQ(l.n, 2);
  EXPECT_DOUBLE_EQ(l.y[1], 8);
  // Open with 12 points: ends at point 11, point 12 has no influence.
  std::vector<double> x(12), y(12);
  for (int i = 0; i < 12; ++i) x[std::size_t(i)] = i, y[std::size_t(i)] = i % 3;
  auto a = bezier(x, y, 0, 20);
  y[11] = 99;
  auto b = bezier(x, y, 0, 20);
  EXPECT_DOUBLE_EQ(a.x[19], 10);
  EXPECT_EQ(a.y, b.y);
  // Closed with 3 points and N = 50: starts and ends at point 1.
  l = bezier({0, 4, 2}, {0, 0, 3}, 1, 50);
  ASSERT_EQ(l.n, 50);
  EXPECT_DOUBLE_EQ(l.x[49], 0);
  EXPECT_DOUBLE_EQ(l.y[49], 0);
}

TEST_F(Kurven, ClosedBezierWritesItsClosingPointIntoTheCallersArrays) {
  std::vector<double> x(13), y(13);
  for (int i = 0; i < 12; ++i) x[std::size_t(i)] = i + 1, y[std::size_t(i)] = 2 * i;
  std::vector<double> ox(30), oy(30);
  gint c = 0;
  GKBZPT(12, x.data(), y.data(), 1, 30, c, ox.data(), oy.data());
  EXPECT_EQ(x[10], 1);  // point 11 now holds point 1
  EXPECT_EQ(y[10], 0);
  EXPECT_DOUBLE_EQ(ox[29], 1);
}

TEST_F(Kurven, CubicCountsAndTheCubicThroughFourPoints) {
  struct Fall {
    gint n, N, anzahl;
  };
  for (const Fall f : {Fall{10, 50, 37}, Fall{20, 50, 39}, Fall{4, 50, 34}, Fall{10, 5000, 4492}}) {
    std::vector<double> x, y;
    for (gint i = 0; i < f.n; ++i) x.push_back(double(f.n - i)), y.push_back(std::sin(double(i)));
    const auto l = kubisch(x, y, f.N);
    EXPECT_EQ(l.n, f.anzahl) << f.n << " " << f.N;
    for (gint i = 0; i + 1 < f.n; ++i) EXPECT_LT(x[std::size_t(i)], x[std::size_t(i + 1)]);
  }
  // Four points of p(x) = x^3 - 2x + 1: the curve is p itself.
  auto p = [](double v) { return v * v * v - 2 * v + 1; };
  std::vector<double> x = {3, -1, 0.5, 2}, y;
  for (double v : x) y.push_back(p(v));
  const auto l = kubisch(x, y, 50);
  ASSERT_EQ(l.n, 34);
  for (gint i = 0; i < l.n; ++i) EXPECT_NEAR(l.y[std::size_t(i)], p(l.x[std::size_t(i)]), 1e-9);
}

TEST_F(Kurven, CubicWithThreePointsSortsAndStops) {
  std::vector<double> x = {2, 2, 1}, y = {10, 20, 30};
  Liste l;
  l.n = -7;
  l.x.resize(20), l.y.resize(20);
  GKCUPT(3, x.data(), y.data(), 0, 50, l.n, l.x.data(), l.y.data());
  EXPECT_EQ(l.n, -7);
  // Not stable: 2 (first), 2 (second), 1 become 1, 2 (second), 2 (first).
  EXPECT_EQ(y, (std::vector<double>{30, 20, 10}));
  double d = 0;
  GKCUDI(3, x.data(), y.data(), 0, 50, 1, 1, d);
  EXPECT_EQ(d, kKeinAbstand);
}

TEST_F(Kurven, CubicWithRepeatedXStaysFinite) {
  std::vector<double> x = {0, 1, 1, 2, 3}, y = {0, 1, 5, 0, 1};
  const auto l = kubisch(x, y, 50);
  ASSERT_GT(l.n, 2);
  for (gint i = 0; i < l.n; ++i) EXPECT_TRUE(std::isfinite(l.y[std::size_t(i)]));
}

TEST_F(Kurven, SplineCountsAndShapes) {
  struct Fall {
    gint n, zu, anzahl;
  };
  for (const Fall f : {Fall{5, 0, 37}, Fall{5, 1, 46}, Fall{30, 0, 59}}) {
    std::vector<double> x, y;
    for (gint i = 0; i < f.n; ++i) {
      const double t = 6.283185307179587 * double(i) / double(f.n);
      x.push_back(std::cos(t) * 3), y.push_back(std::sin(t) * 2);
    }
    const auto l = spline(x, y, f.zu, 50);
    EXPECT_EQ(l.n, f.anzahl);
    EXPECT_DOUBLE_EQ(l.x[0], x[0]);
    if (f.zu == 1) {
      EXPECT_NEAR(l.x[std::size_t(l.n - 1)], x[0], 1e-9);
    }
  }
  // Three points: through all, symmetric, highest point (1, 1).
  std::vector<double> x = {0, 1, 2}, y = {0, 1, 0};
  auto l = spline(x, y, 0, 51);
  ASSERT_EQ(l.n, 33);
  double ymax = -1;
  for (gint i = 0; i < l.n; ++i) {
    ymax = std::max(ymax, l.y[std::size_t(i)]);
    EXPECT_NEAR(l.y[std::size_t(i)], l.y[std::size_t(l.n - 1 - i)], 1e-12);
  }
  EXPECT_NEAR(ymax, 1, 1e-12);
  EXPECT_NEAR(l.x[16], 1, 1e-12);
  // Points on a straight line give points on it.
  x = {0, 1, 2, 3}, y = {0, 2, 4, 6};
  l = spline(x, y, 0, 50);
  for (gint i = 0; i < l.n; ++i) EXPECT_NEAR(l.y[std::size_t(i)], 2 * l.x[std::size_t(i)], 1e-12);
  // Two points: no list.
  x = {0, 1}, y = {0, 1};
  l = spline(x, y, 0, 50);
  EXPECT_EQ(l.n, 0);
}

TEST_F(Kurven, ClosedSplineIsSmoothAtItsFirstPoint) {
  std::vector<double> x = {0, 4, 5, 1}, y = {0, -1, 3, 4};
  x.push_back(0), y.push_back(0);
  std::vector<double> Ax(5), Ay(5), Bx(5), By(5), Cx(5), Cy(5), Dx(5), Dy(5), t(5), h(5);
  ASSERT_EQ(GKSPKO(5, x.data(), y.data(), 1, Ax.data(), Ay.data(), Bx.data(), By.data(), Cx.data(),
                   Cy.data(), Dx.data(), Dy.data(), t.data(), h.data()),
            0);
  // Slope and curvature at the end of the last segment equal those at the start.
  const double s = h[3];
  EXPECT_NEAR(Bx[3] + 2 * Cx[3] * s + 3 * Dx[3] * s * s, Bx[0], 1e-9);
  EXPECT_NEAR(By[3] + 2 * Cy[3] * s + 3 * Dy[3] * s * s, By[0], 1e-9);
  EXPECT_NEAR(Cx[3] + 3 * Dx[3] * s, Cx[0], 1e-9);
  EXPECT_NEAR(((Dx[3] * s + Cx[3]) * s + Bx[3]) * s + Ax[3], 0, 1e-9);
}

TEST_F(Kurven, SignedDistancesAndMisses) {
  std::vector<double> x = {0, 1, 2}, y = {0, 1, 0};
  double d = 0;
  auto kx = x, ky = y;
  kx.push_back(0), ky.push_back(0);
  GKSPDI(3, kx.data(), ky.data(), 0, 50, 0.5, 1.5, d);
  EXPECT_GT(d, 0.5);  // left of a curve drawn from left to right
  GKSPDI(3, kx.data(), ky.data(), 0, 50, 1, 0.5, d);
  EXPECT_NEAR(d, -0.48, 0.01);
  // Straight above the apex (a vertex of the list) every foot falls
  // outside its segment: no distance.
  GKSPDI(3, kx.data(), ky.data(), 0, 49, 1, 2, d);
  EXPECT_EQ(d, kKeinAbstand);
  GKSPDI(3, kx.data(), ky.data(), 0, 50, 5, 0, d);
  EXPECT_EQ(d, kKeinAbstand);
  GKSPDI(2, kx.data(), ky.data(), 0, 50, 1, 2, d);
  EXPECT_EQ(d, kKeinAbstand);
  GKBZDI(3, kx.data(), ky.data(), 0, 50, 1, 2, d);
  EXPECT_NEAR(d, 1.5, 1e-3);
  GKBZDI(2, kx.data(), ky.data(), 0, 50, 1, 2, d);
  EXPECT_EQ(d, kKeinAbstand);
  // All defining points on one spot: distance 0 from everywhere.
  std::vector<double> p = {3, 3, 3, 3}, q = {1, 1, 1, 1};
  GKBZDI(3, p.data(), q.data(), 0, 10, 7, 9, d);
  EXPECT_EQ(d, 0);
}

TEST_F(Kurven, DrawingLimitsAndLongSplines) {
  // Drawing and distance use at most 1999 as N; the point list uses N.
  std::vector<double> x = {0, 1, 2, 3, 4}, y = {0, 1, 0, 1, 0};
  auto sx = x, sy = y;
  EXPECT_EQ(spline(sx, sy, 0, 5000).n, 4 * 999 + 1);
  sx.push_back(0), sy.push_back(0);
  GKSPAU(5, sx.data(), sy.data(), 0, 5000, 1, 1, 1.0);
  // The scratch arrays hold the drawn list: N 1999 gives 399 points a segment.
  EXPECT_NEAR(GKS_KURVENPUNKTE.x[399], 1, 1e-9);
  // A spline of 2500 points: 4999 points, more than the scratch arrays hold.
  std::vector<double> lx(2501), ly(2501);
  for (int i = 0; i < 2500; ++i) lx[std::size_t(i)] = 0.1 + 0.8 * i / 2499.0, ly[std::size_t(i)] = 0.2;
  GKSPAU(2500, lx.data(), ly.data(), 0, 50, 1, 1, 1.0);
  EXPECT_EQ(gkgeo::hell(22, 40, 178, 40), 157);
  double d = 0;
  GKSPDI(2500, lx.data(), ly.data(), 0, 50, 0.85, 0.21, d);
  EXPECT_NEAR(d, 0.01, 1e-9);
}

TEST_F(Kurven, SortByXOrY) {
  std::vector<double> x = {3, 1, 2}, y = {1, 3, 2};
  GKSORT(2, 3, x.data(), y.data());
  EXPECT_EQ(x, (std::vector<double>{3, 2, 1}));
  GKSORT(1, 3, x.data(), y.data());
  EXPECT_EQ(y, (std::vector<double>{3, 2, 1}));
}

}  // namespace

#include "graphics/picking.h"
#include "graphics/segmente.h"

namespace {

TEST_F(Kurven, CurvesArePickedThroughTheirDistances) {
  // Three curves in segments 1..3 (world 0..20 x 0..10; NDC = world / 20).
  const double x[4] = {2, 6, 10, 14}, y[4] = {2, 6, 3, 7};
  GCRSG(1);
  GBEZIER(4, x, y, 0, 50);
  GCLSG();
  const double y2[4] = {4, 8, 5, 9};
  GCRSG(2);
  GCUBICC(4, x, y2, 0, 50);
  GCLSG();
  const double y3[3] = {1, 0.5, 1.5};
  GCRSG(3);
  GSPLINE(3, x, y3, 1, 50);
  GCLSG();
  // A point halfway along a segment of the cubic's own list.
  std::vector<double> cx(x, x + 4), cy(y2, y2 + 4);
  const auto l = kubisch(cx, cy, 50);
  const double mx = (l.x[20] + l.x[21]) / 2, my = (l.y[20] + l.y[21]) / 2;
  struct Fall {
    double px, py;
    gint name;
  };
  for (const Fall f : {Fall{2, 2, 1}, Fall{mx, my, 2}, Fall{6, 0.5, 3}, Fall{10, 9.5, 0}}) {
    gint name = -1, pickid = -1;
    GKPICK(f.px / 20, f.py / 20 + 0.0005, name, pickid);
    EXPECT_EQ(name, f.name) << f.px << " " << f.py;
  }
}

}  // namespace
