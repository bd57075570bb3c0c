// Section values of polygons and standard shapes, the outline generators and
// the section sketches (with recording element classes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/drawdb/creators.h"
#include "design/querschnittsgeneratoren.h"
#include "design/querschnittspolygon.h"
#include "design/querschnittswerte.h"
#include "tests/core/drawdb/drawdb_support.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

QS_WERTE werte(std::vector<double> x, std::vector<double> y, int* status = nullptr) {
  const std::int64_t n = static_cast<std::int64_t>(x.size());
  x.push_back(0.0);
  y.push_back(0.0);
  QS_WERTE w;
  const int r = QUERSCHNITTSWERTE_POLYGON(0, n, x.data(), y.data(), w);
  if (status) *status = r;
  return w;
}

TEST(PolygonWerte, RectangleBothWaysRoundAndTurned) {
  // Upright, counter-clockwise: the eta axis (smaller moment) runs along y.
  QS_WERTE w = werte({0, 0.3, 0.3, 0}, {0, 0, 0.6, 0.6});
  EXPECT_NEAR(w(1), 0.18, 1e-12);
  EXPECT_NEAR(w(2), 0.15, 1e-12);
  EXPECT_NEAR(w(3), 0.3, 1e-12);
  EXPECT_NEAR(w(6), 0.0054, 1e-12);
  EXPECT_NEAR(w(7), 0.00135, 1e-12);
  EXPECT_NEAR(w(8), 0.0, 1e-12);
  EXPECT_NEAR(w(9), 0.00135, 1e-12);
  EXPECT_NEAR(w(10), 0.0054, 1e-12);
  EXPECT_NEAR(std::fabs(w(11)), 90.0, 1e-6);
  EXPECT_NEAR(w(4), 0.6, 1e-9);
  EXPECT_NEAR(w(12), 0.00675, 1e-9);
  EXPECT_NEAR(w(5), 0.3, 1e-9);
  EXPECT_NEAR(w(13), 0.0135, 1e-9);
  // Lying: phi 0, the same principal values, widths and static moments.
  w = werte({0, 0.6, 0.6, 0}, {0, 0, 0.3, 0.3});
  EXPECT_NEAR(w(11), 0.0, 1e-9);
  EXPECT_NEAR(w(9), 0.00135, 1e-12);
  EXPECT_NEAR(w(4), 0.6, 1e-9);
  EXPECT_NEAR(w(12), 0.00675, 1e-9);
  EXPECT_NEAR(w(5), 0.3, 1e-9);
  EXPECT_NEAR(w(13), 0.0135, 1e-9);
  // Clockwise: every sum changes sign, the centroid stays.
  w = werte({0, 0, 0.3, 0.3}, {0, 0.6, 0.6, 0});
  EXPECT_NEAR(w(1), -0.18, 1e-12);
  EXPECT_NEAR(w(3), 0.3, 1e-12);
  EXPECT_NEAR(w(6), -0.0054, 1e-12);
  EXPECT_NEAR(w(9), -0.0054, 1e-12);
  EXPECT_NEAR(w(10), -0.00135, 1e-12);
  EXPECT_NEAR(w(11), 0.0, 1e-6);
  EXPECT_NEAR(w(4), -0.3, 1e-9);
  EXPECT_NEAR(w(12), -0.0135, 1e-9);
  EXPECT_NEAR(w(5), -0.6, 1e-9);
  EXPECT_NEAR(w(13), -0.00675, 1e-9);
}

TEST(PolygonWerte, StripLaidAtThirtyDegrees) {
  const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
  std::vector<double> x, y;
  for (auto [u, v] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 0.2}, {0.0, 0.2}}) {
    x.push_back(u * c - v * s);
    y.push_back(u * s + v * c);
  }
  const QS_WERTE w = werte(x, y);
  EXPECT_NEAR(w(11), 30.0, 1e-9);
  EXPECT_NEAR(w(9), 0.008 * 10 / 12, 1e-9);
  EXPECT_NEAR(w(10), 0.2 * 1000 / 12, 1e-9);
  EXPECT_NEAR(w(4), 10.0, 1e-9);   // cut along the strip
  EXPECT_NEAR(w(5), 0.2, 1e-9);    // cut across it
}

TEST(PolygonWerte, ChannelWidthWhicheverVertexStarts) {
  // Open at the top, outer 1 x 1, legs and bottom 0.2: the horizontal axis
  // through the centroid cuts both legs, the vertical one the bottom.
  const double yc = (0.4 * 0.5 + 0.12 * 0.1) / 0.52;
  const std::vector<std::pair<double, double>> p = {{0, 0},   {1, 0},   {1, 1}, {0.8, 1},
                                                    {0.8, 0.2}, {0.2, 0.2}, {0.2, 1}, {0, 1}};
  for (std::size_t start = 0; start < p.size(); ++start) {
    std::vector<double> x, y;
    for (std::size_t k = 0; k < p.size(); ++k) {
      x.push_back(p[(start + k) % p.size()].first);
      y.push_back(p[(start + k) % p.size()].second);
    }
    const QS_WERTE w = werte(x, y);
    EXPECT_NEAR(w(3), yc, 1e-12) << start;
    EXPECT_NEAR(w(11), 0.0, 1e-9) << start;
    EXPECT_NEAR(w(4), 0.4, 1e-9) << "start " << start;
    EXPECT_NEAR(w(12), 0.4 * (1 - yc) * (1 - yc) / 2, 1e-9) << "start " << start;
    EXPECT_NEAR(w(5), 0.2, 1e-9) << "start " << start;
    EXPECT_NEAR(w(13), 0.2 * 0.4 + 0.06 * 0.15, 1e-9) << "start " << start;
  }
}

TEST(PolygonWerte, VertexOnTheAxisKeepsItsPortions) {
  // A rhombus with its corners on both axes: each half is a triangle of
  // area 1 with its centroid 1/3 off the axis.
  const QS_WERTE w = werte({1, 0, -1, 0}, {0, 1, 0, -1});
  EXPECT_NEAR(w(1), 2.0, 1e-12);
  EXPECT_NEAR(w(6), 1.0 / 3.0, 1e-12);
  EXPECT_NEAR(w(7), 1.0 / 3.0, 1e-12);
  EXPECT_NEAR(w(11), 0.0, 1e-12);
  EXPECT_NEAR(w(4), 2.0, 1e-12);
  EXPECT_NEAR(w(5), 2.0, 1e-12);
  EXPECT_NEAR(w(12), 1.0 / 3.0, 1e-12);
  EXPECT_NEAR(w(13), 1.0 / 3.0, 1e-12);
}

TEST(PolygonWerte, AngleSectionHundredByTen) {
  // L 100 x 100 x 10 in mm.
  const QS_WERTE w = werte({0, 100, 100, 10, 10, 0}, {0, 0, 10, 10, 100, 100});
  EXPECT_NEAR(w(1) / 100.0, 19.0, 1e-9);
  EXPECT_NEAR(w(2), 28.68, 5e-3);
  EXPECT_NEAR(w(3), 28.68, 5e-3);
  EXPECT_NEAR(w(6) / 1e4, 180.0, 0.05);
  EXPECT_NEAR(w(7) / 1e4, 180.0, 0.05);
  EXPECT_NEAR(w(8) / 1e4, -106.6, 0.05);
  EXPECT_NEAR(w(9) / 1e4, 73.43, 0.005);
  EXPECT_NEAR(w(10) / 1e4, 286.58, 0.005);
  EXPECT_NEAR(w(11), -45.0, 1e-9);
}

TEST(PolygonWerte, TooFewPointsOrNoAreaFail) {
  int st = 0;
  QS_WERTE w = werte({0, 1}, {0, 1}, &st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(w(1), 0.0);
  std::vector<double> x = {0, 1, 2, 0}, y = {0, 1, 2, 0};
  w(2) = 7.0;
  EXPECT_EQ(QUERSCHNITTSWERTE_POLYGON(0, 3, x.data(), y.data(), w), 1);
  EXPECT_EQ(w(1), 0.0);
  EXPECT_EQ(w(2), 7.0);  // the rest keeps its former contents
}

TEST(PolygonWerte, PrincipalAxesOfGivenMoments) {
  double phi = 0, i1 = 0, i2 = 0;
  I_HAUPTACHSEN(2, 10, 0, phi, i1, i2);
  EXPECT_EQ(phi, 0.0);
  EXPECT_EQ(i1, 2.0);
  EXPECT_EQ(i2, 10.0);
  I_HAUPTACHSEN(10, 2, 0, phi, i1, i2);
  EXPECT_NEAR(phi, 90.0, 1e-12);
  EXPECT_EQ(i1, 2.0);
  EXPECT_EQ(i2, 10.0);
  I_HAUPTACHSEN(4, 4, 0, phi, i1, i2);
  EXPECT_EQ(phi, 0.0);
  EXPECT_EQ(i1, i2);
}

// Outline of QS_GEN1 as (x, y) pairs.
std::vector<std::pair<double, double>> umriss(std::int64_t kind, double b, double h, double bf, double hf) {
  std::int64_t n = 0;
  double x[10], y[10];
  QS_GEN1(1.0, 2.0, kind, b, h, bf, hf, n, x, y);
  std::vector<std::pair<double, double>> p;
  for (std::int64_t k = 0; k < n; ++k) p.push_back({std::round((x[k] - 1.0) * 1e9) / 1e9, std::round((y[k] - 2.0) * 1e9) / 1e9});
  return p;
}

TEST(Generatoren, DefaultsAndOverhangs) {
  using P = std::vector<std::pair<double, double>>;
  // A flange no wider than the web widens to web + 0.1.
  EXPECT_EQ(umriss(2, 0.3, 0.6, 0.3, 0.15),
            (P{{0, 0}, {0.3, 0}, {0.3, 0.45}, {0.35, 0.45}, {0.35, 0.6}, {-0.05, 0.6}, {-0.05, 0.45}, {0, 0.45}, {0, 0}}));
  // Overhangs are at least 0.05: a flange of 0.35 is drawn 0.4 wide.
  P t = umriss(2, 0.3, 0.6, 0.35, 0.15);
  EXPECT_DOUBLE_EQ(t[4].first - t[5].first, 0.4);
  // A flange as deep as the section becomes half as deep.
  EXPECT_EQ(umriss(4, 0.3, 0.6, 0.9, 0.6)[2], (std::pair<double, double>{0.9, 0.3}));
  EXPECT_EQ(umriss(1, 0, 0, 0, 0), (P{{0, 0}, {0.4, 0}, {0.4, 0.7}, {0, 0.7}, {0, 0}}));
  EXPECT_EQ(umriss(3, 0.3, 0.6, 0.8, 0.2).size(), 7u);
  EXPECT_EQ(umriss(5, 0.3, 0.6, 0.8, 0.2)[4], (std::pair<double, double>{0.3, 0.6}));
  // Any other kind only closes the caller's outline.
  std::int64_t n = 3;
  double x[3] = {5, 6, 9}, y[3] = {7, 8, 9};
  QS_GEN1(0, 0, 9, 1, 1, 1, 1, n, x, y);
  EXPECT_EQ(x[2], 5.0);
  EXPECT_EQ(y[2], 7.0);
  // I section with a top flange as wide as the web: overhangs of 0.01 on
  // each side, taken from the web.
  double xi[13], yi[13];
  QS_GEN3(0, 0, 0.2, 1.0, 0.2, 0.1, 0.4, 0.2, n, xi, yi);
  ASSERT_EQ(n, 13);
  EXPECT_NEAR(xi[6] - xi[7], 0.2, 1e-12);
  EXPECT_NEAR(xi[5] - xi[4], 0.01, 1e-12);
  EXPECT_NEAR(xi[9] - xi[8], 0.01, 1e-12);
  EXPECT_NEAR(xi[3] - xi[0], 0.3, 1e-12);  // right face of the web centred: bb - ob
}

TEST(Generatoren, BoxAsOnePolygonWithItsOpening) {
  std::int64_t n = 0;
  double x[12], y[12];
  QS_GEN2(0, 0, 1.0, 0.8, 0.2, 0.2, 0.15, 0.15, n, x, y);
  ASSERT_EQ(n, 11);
  QS_WERTE w;
  ASSERT_EQ(QUERSCHNITTSWERTE_POLYGON(0, n, x, y, w), 0);
  EXPECT_NEAR(w(1), 0.5, 1e-9);
  EXPECT_NEAR(w(6), 0.036417, 1e-6);
  EXPECT_NEAR(w(6), 0.8 * 0.8 * 0.8 / 12 - 0.6 * 0.5 * 0.5 * 0.5 / 12, 1e-12);
  // The cuts see the walls only: two webs on the horizontal axis.
  EXPECT_NEAR(w(4), 0.4, 1e-9);
  EXPECT_NEAR(w(5), 0.3, 1e-9);
}

TEST(Querschnittswerte, StandardShapes) {
  double zs = 0, a = 0, i = 0, s = 0;
  STB_I_QUERSCHNITT(1, 0.3, 0.5, 0, 0, 0, 0, zs, a, i, s);
  EXPECT_NEAR(a, 0.15, 1e-12);
  EXPECT_NEAR(zs, 0.25, 1e-12);
  EXPECT_NEAR(i, 0.003125, 1e-12);
  EXPECT_NEAR(s, 0.009375, 1e-12);
  EXPECT_NEAR(STB_KERNWERTE.w_oben, 0.0125, 1e-12);
  // The T of the cracking-moment case, also as a polygon.
  STB_I_QUERSCHNITT(2, 0.3, 0.6, 1.0, 0.15, 0, 0, zs, a, i, s);
  EXPECT_NEAR(zs, 0.2171, 5e-5);
  EXPECT_NEAR(i, 8.954e-3, 5e-7);
  std::int64_t n = 0;
  double x[10], y[10];
  QS_GEN1(0, 0, 2, 0.3, 0.6, 1.0, 0.15, n, x, y);
  QS_WERTE w;
  ASSERT_EQ(QUERSCHNITTSWERTE_POLYGON(0, n - 1, x, y, w), 0);
  EXPECT_NEAR(0.6 - w(3), zs, 1e-12);
  EXPECT_NEAR(w(6), i, 1e-12);
  // Flange deeper than the centroid: S of the flange part above it.
  STB_I_QUERSCHNITT(2, 0.3, 0.6, 1.0, 0.3, 0, 0, zs, a, i, s);
  EXPECT_LE(zs, 0.3);
  EXPECT_NEAR(s, 1.0 * zs * zs / 2, 1e-12);
  // Box: the middle part is as wide as both webs.
  STB_I_QUERSCHNITT(5, 1.0, 1.0, 0.1, 0.2, 0.1, 0.2, zs, a, i, s);
  EXPECT_NEAR(a, 0.2 + 0.2 + 0.2 * 0.6, 1e-12);
  EXPECT_NEAR(zs, 0.5, 1e-12);
  EXPECT_NEAR(i, (1.0 - 0.8 * 0.6 * 0.6 * 0.6) / 12, 1e-12);
}

// The values of a section asked again (as the force evaluations do) are
// those of the section itself, also in the shared record after another
// section's, and a change of the type alone is seen.
TEST(Querschnittswerte, SameSectionAskedAgain) {
  double zs = 0, a = 0, i = 0, s = 0;
  STB_I_QUERSCHNITT(2, 0.3, 0.6, 1.0, 0.15, 0, 0, zs, a, i, s);
  const STB_KERNWERTE_t t = STB_KERNWERTE;
  // The same measures as a rectangle: the flange is not part of it.
  STB_I_QUERSCHNITT(1, 0.3, 0.6, 1.0, 0.15, 0, 0, zs, a, i, s);
  EXPECT_NEAR(a, 0.18, 1e-12);
  EXPECT_EQ(STB_KERNWERTE.typ, 1);
  STB_I_QUERSCHNITT(2, 0.3, 0.6, 1.0, 0.15, 0, 0, zs, a, i, s);
  STB_KERNWERTE.w_unten = STB_KERNWERTE.zs = STB_KERNWERTE.bo = -1;
  STB_I_QUERSCHNITT(2, 0.3, 0.6, 1.0, 0.15, 0, 0, zs, a, i, s);
  EXPECT_EQ(std::memcmp(&STB_KERNWERTE, &t, sizeof t), 0);
  EXPECT_EQ(zs, t.zs);
  EXPECT_EQ(a, t.a);
  EXPECT_EQ(i, t.i);
  EXPECT_EQ(s, t.s);
}

TEST(Querschnittswerte, TransformedValues) {
  // alpha_e 1 adds nothing.
  const double as[2] = {10, 5}, d[2] = {0.45, 0.05};
  double zi = 0, ai = 0, ii = 0;
  STB_I_IDEELL_LAGEN(2, as, d, 1.0, 0.25, 0.15, 0.003125, zi, ai, ii);
  EXPECT_EQ(zi, 0.25);
  EXPECT_EQ(ai, 0.15);
  EXPECT_EQ(ii, 0.003125);
  // Uncracked by layers and by the polygon agree.
  STB_I_IDEELL_LAGEN(1, as, d, 200000.0 / 33000.0, 0.25, 0.15, 0.003125, zi, ai, ii);
  double z2 = 0, a2 = 0, i2 = 0, s = 9;
  I_QUER_IDEELL(1, 1, 0.3, 0.5, 0, 0, 0, 0, 1, d, as, 200000.0 / 33000.0, 0, z2, a2, i2, s);
  EXPECT_NEAR(z2, zi, 1e-12);
  EXPECT_NEAR(a2, ai, 1e-12);
  EXPECT_NEAR(i2, ii, 1e-12);
  EXPECT_EQ(s, 0.0);
  // Cracked at x = 0.11614 (the neutral axis of 0.3 x 0.5, As 10 at 0.45,
  // alpha_e 200000/33000): zi = x, Ii = b x^3/3 + alpha_e As (d - x)^2.
  const double ae = 200000.0 / 33000.0, x = 0.11614;
  I_QUER_IDEELL(2, 1, 0.3, 0.5, 0, 0, 0, 0, 1, d, as, ae, x, z2, a2, i2, s);
  EXPECT_NEAR(z2, x, 1e-5);
  EXPECT_NEAR(i2, 8.3219e-4, 1e-8);
  // Nothing cut off with x >= h; with x < 0 only the bars remain.
  I_QUER_IDEELL(2, 1, 0.3, 0.5, 0, 0, 0, 0, 1, d, as, ae, 0.6, z2, a2, i2, s);
  EXPECT_NEAR(a2, 0.15 + (ae - 1) * 10e-4, 1e-12);
  I_QUER_IDEELL(2, 1, 0.3, 0.5, 0, 0, 0, 0, 1, d, as, ae, -0.1, z2, a2, i2, s);
  EXPECT_NEAR(a2, ae * 10e-4, 1e-12);
  EXPECT_NEAR(z2, 0.45, 1e-12);
}

TEST(Querschnittswerte, OutlineAloneEqualsTheGrossValues) {
  // Mode 0 sees the section as given, also with flanges narrower than the
  // generators' least overhang.
  struct Fall {
    std::int64_t typ;
    double bw, h, bo, ho, bu, hu;
  };
  for (const Fall& f : {Fall{1, 0.3, 0.5, 0, 0, 0, 0}, Fall{2, 0.3, 0.6, 0.34, 0.15, 0, 0},
                        Fall{3, 0.3, 0.6, 0, 0, 0.5, 0.2}, Fall{4, 0.2, 1.0, 0.6, 0.15, 0.24, 0.2},
                        Fall{5, 1.0, 0.8, 0.2, 0.15, 0.25, 0.12}}) {
    double zs = 0, a = 0, i = 0, s = 0, zi = 0, ai = 0, ii = 0, si = 0;
    STB_I_QUERSCHNITT(f.typ, f.bw, f.h, f.bo, f.ho, f.bu, f.hu, zs, a, i, s);
    I_QUER_IDEELL(0, f.typ, f.bw, f.h, f.bo, f.ho, f.bu, f.hu, 0, nullptr, nullptr, 6.0, 0, zi, ai, ii, si);
    EXPECT_NEAR(ai, a, 1e-12) << f.typ;
    EXPECT_NEAR(zi, zs, 1e-12) << f.typ;
    EXPECT_NEAR(ii, i, 1e-12) << f.typ;
  }
}

TEST(Querschnittswerte, PolygonWithBarsCutAlongALine) {
  // Square 1 x 1 with one bar; the cut keeps the upper half (left of +x).
  const double x[4] = {0, 1, 1, 0}, y[4] = {0, 0, 1, 1};
  const double xb[1] = {0.5}, yb[1] = {0.1}, ab[1] = {10};
  const double lx[2] = {0, 1}, ly[2] = {0.5, 0.5};
  double w[11] = {};
  STB_I_POLYGON_IDEELL(1, 4, x, y, 1, xb, yb, ab, 11.0, lx, ly, w);
  EXPECT_NEAR(w[0], 1.0 + 10e-4 * 10, 1e-12);
  EXPECT_NEAR(w[10], 90.0, 1e-9);  // the bar stiffens the horizontal axis
  STB_I_POLYGON_IDEELL(2, 4, x, y, 1, xb, yb, ab, 11.0, lx, ly, w);
  const double a = 0.5 + 11 * 10e-4;
  EXPECT_NEAR(w[0], a, 1e-12);
  const double yc = (0.5 * 0.75 + 11e-3 * 0.1) / a;
  EXPECT_NEAR(w[2], yc, 1e-12);
  EXPECT_NEAR(w[5], 0.5 * 0.25 / 12 + 0.5 * (0.75 - yc) * (0.75 - yc) + 11e-3 * (0.1 - yc) * (0.1 - yc), 1e-12);
  double leer[11] = {};
  leer[1] = 3;
  STB_I_POLYGON_IDEELL(1, 2, x, y, 0, xb, yb, ab, 11.0, lx, ly, leer);
  EXPECT_EQ(leer[0], 0.0);
  EXPECT_EQ(leer[1], 3.0);
}

// Recording element classes: every store routine takes a new row of its
// type and new points for point numbers 0.
struct Aufzeichnung {
  std::string art;
  std::vector<std::int64_t> punkte;
  std::vector<double> werte;
  std::string text;
};
std::vector<Aufzeichnung> g_elemente;
int g_fehlschlag_ab = 0;

bool versagen() {
  return g_fehlschlag_ab > 0 && static_cast<int>(g_elemente.size()) + 1 >= g_fehlschlag_ab;
}

void punkte_anlegen(std::int64_t* p, const double* x, const double* y, int n) {
  for (int k = 0; k < n; ++k)
    if (p[k] <= 0) p[k] = dbtest::point(x[k], y[k]);
}

class Skizzen : public dbtest::DrawdbTest {
 protected:
  void SetUp() override {
    DrawdbTest::SetUp();
    g_elemente.clear();
    g_fehlschlag_ab = 0;
    auto& e = kdb::EINSPEICHERN;
    e.KAEIN = [](std::int64_t& row, std::int64_t* p, double* x, double* y) {
      if (versagen()) return 1;
      punkte_anlegen(p, x, y, 2);
      g_elemente.push_back({"KA", {p[0], p[1]}, {}, ""});
      row = dbtest::element(20, {});
      return 0;
    };
    e.LIEIN = [](std::int64_t& kind, std::int64_t& row, std::int64_t* p, double* x, double* y) {
      if (versagen()) return 1;
      g_elemente.push_back({"LI", {p[0], p[1]}, {double(kind), x[2], y[2]}, ""});
      row = dbtest::element(30, {});
      return 0;
    };
    e.SCHEIN = [](std::int64_t& row) {
      if (versagen()) return 1;
      g_elemente.push_back({"SF", {}, {}, ""});
      row = dbtest::element(60, {});
      return 0;
    };
    e.BMEIN = [](std::int64_t& kind, std::int64_t& row, std::int64_t* p, std::int64_t& line, double*, double*,
                 double& value, std::int64_t&) {
      if (versagen()) return 1;
      g_elemente.push_back({"BM", {p[0], p[1], line}, {double(kind), value}, ""});
      row = dbtest::element(40, {});
      return 0;
    };
    e.TXEIN = [](std::int64_t& row, std::int64_t&, std::int64_t&, double& x, double& y, double&,
                 std::string_view t, std::int64_t) {
      if (versagen()) return 1;
      g_elemente.push_back({"TX", {}, {x, y}, std::string(t)});
      row = dbtest::element(70, {});
      return 0;
    };
    for (int k : {2, 3, 4, 6, 7}) kdb::KLASSEN[static_cast<std::size_t>(k)].aus = [](std::int64_t&) { return 0; };
  }
  void TearDown() override {
    kdb::EINSPEICHERN = {};
    DrawdbTest::TearDown();
  }
  static std::string arten() {
    std::string s;
    for (const auto& e : g_elemente) s += e.art + " ";
    return s;
  }
};

TEST_F(Skizzen, CutLabelsAtTheChordEnds) {
  // Upright rectangle (phi -90 or 90): the eta cut runs vertically through
  // the centroid (0.15, 0.3), the zeta cut horizontally.
  std::vector<double> x = {0, 0.3, 0.3, 0, 0}, y = {0, 0, 0.6, 0.6, 0};
  QS_WERTE w;
  ASSERT_EQ(QUERSCHNITTSWERTE_POLYGON(1, 4, x.data(), y.data(), w), 0);
  ASSERT_EQ(g_elemente.size(), 4u);
  std::vector<std::pair<double, double>> orte;
  for (const auto& e : g_elemente) {
    EXPECT_EQ(e.art, "TX");
    EXPECT_EQ(e.text, "1");
    orte.push_back({std::round(e.werte[0] * 1e6) / 1e6, std::round(e.werte[1] * 1e6) / 1e6});
  }
  std::sort(orte.begin(), orte.end());
  const std::vector<std::pair<double, double>> soll = {{0, 0.3}, {0.15, 0}, {0.15, 0.6}, {0.3, 0.3}};
  EXPECT_EQ(orte, soll);
  // A label that cannot be made stops the labels, not the values.
  g_elemente.clear();
  g_fehlschlag_ab = 2;
  QS_WERTE v;
  ASSERT_EQ(QUERSCHNITTSWERTE_POLYGON(1, 4, x.data(), y.data(), v), 0);
  EXPECT_EQ(g_elemente.size(), 1u);
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(v(i), w(i)) << i;
}

TEST_F(Skizzen, SectionSketchOfEachKind) {
  // T with the flange on top: chain of 8 edges closing on its first point,
  // hatch, lines A and B, dimensions 1-2, 3-4, 7-8 on B and 2-3, 4-5 on A.
  ASSERT_EQ(QS_ZEICHNEN(0, 0, 2, 0.3, 0.6, 1.0, 0.15, 0.25), 0);
  EXPECT_EQ(arten(), "KA KA KA KA KA KA KA KA SF LI LI BM BM BM BM BM ");
  EXPECT_EQ(g_elemente[7].punkte[1], g_elemente[0].punkte[0]);
  EXPECT_DOUBLE_EQ(g_elemente[9].werte[1], 2 * 0.25 + 0.35);  // line A at 2 s + overhang
  EXPECT_DOUBLE_EQ(g_elemente[10].werte[1], 0.5);
  // Rectangle: dimensions 1-2 on B and 2-3 on A.
  g_elemente.clear();
  ASSERT_EQ(QS_ZEICHNEN(0, 0, 1, 0.3, 0.5, 0, 0, 0.25), 0);
  EXPECT_EQ(arten(), "KA KA KA KA SF LI LI BM BM ");
  // Box and I section.
  g_elemente.clear();
  ASSERT_EQ(QS_ZEICHNEN2(0, 0, 1.0, 0.8, 0.2, 0.2, 0.15, 0.15, 0.25), 0);
  EXPECT_EQ(arten(), "KA KA KA KA KA KA KA KA LI LI BM BM BM BM BM BM SF ");
  g_elemente.clear();
  ASSERT_EQ(QS_ZEICHNEN3(0, 0, 0.2, 1.0, 0.6, 0.15, 0.4, 0.2, 0.25), 0);
  EXPECT_EQ(arten(), "KA KA KA KA KA KA KA KA KA KA KA KA LI LI LI BM BM BM BM BM BM BM BM BM SF ");
  EXPECT_DOUBLE_EQ(g_elemente[12].werte[1], 0.5 + 0.2);  // line A at 2 s + the larger overhang
  // The first element that fails ends the sketch; what was made stays.
  g_elemente.clear();
  g_fehlschlag_ab = 3;
  EXPECT_EQ(QS_ZEICHNEN(0, 0, 1, 0.3, 0.5, 0, 0, 0.25), 1);
  EXPECT_EQ(g_elemente.size(), 2u);
}

}  // namespace
