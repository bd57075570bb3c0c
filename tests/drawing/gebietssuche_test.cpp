// The closed-area search: rectangles, diagonals, islands, circles and arcs,
// open corners, the side tests, hidden layers, the capacity; and random
// plans against the plain rescanning loop and the plain nearest-part scan.
#include <cmath>
#include <random>
#include <vector>

#include "core/base/curves.h"
#include "core/base/geom2d.h"
#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/pointfield.h"
#include "drawing/gebietssuche.h"
#include "drawing/kanten.h"
#include "drawing/kreise.h"
#include "graphics/ellipsen.h"
#include "tests/drawing/zeichentest.h"

namespace {

class Gebiet : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    PLAN_MASSSTAEBE.folie = 1;
  }
  static std::int64_t kante(double x1, double y1, double x2, double y2) {
    std::int64_t p[2]{}, row = 0;
    double x[2]{x1, x2}, y[2]{y1, y2};
    EXPECT_EQ(KANTE(row, p, x, y), 0);
    return row;
  }
  static void rechteck(double x0, double y0, double x1, double y1) {
    kante(x0, y0, x1, y0);
    kante(x1, y0, x1, y1);
    kante(x1, y1, x0, y1);
    kante(x0, y1, x0, y0);
  }
  struct Ergebnis {
    int r = 0;
    std::int64_t n = 0;
    std::vector<std::int64_t> p;
    std::vector<double> x, y;
  };
  static Ergebnis suchen(bool innen, double x, double y, std::int64_t kap = 100, std::int64_t k = 36) {
    Ergebnis e;
    e.p.assign(std::size_t(kap + 1), -1);
    e.x.assign(std::size_t(kap + 1), 0);
    e.y.assign(std::size_t(kap + 1), 0);
    e.n = kap;
    e.r = innen ? INNERES_GEBIET(x, y, e.n, e.p.data(), e.x.data(), e.y.data(), k)
                : AEUSSERES_GEBIET(x, y, e.n, e.p.data(), e.x.data(), e.y.data(), k);
    return e;
  }
  static std::int64_t punkt(double x, double y) {
    std::int64_t n = 0;
    PKTSUCH(x, y, 1, n);
    return n;
  }
};

TEST_F(Gebiet, RectangleDiagonalAndIsland) {
  rechteck(0, 0, 4, 2);
  auto e = suchen(true, 1, 0.5);
  ASSERT_EQ(e.r, 0);
  ASSERT_EQ(e.n, 4);
  double f = 0;
  std::vector<double> x(e.x.begin(), e.x.begin() + 4), y(e.y.begin(), e.y.begin() + 4);
  x.push_back(x[0]);
  y.push_back(y[0]);
  V2FPOLY(5, x.data(), y.data(), f);
  EXPECT_NEAR(f, 8.0, 1e-12);  // counterclockwise
  for (int i = 0; i < 4; ++i) EXPECT_EQ(e.p[std::size_t(i)], punkt(e.x[std::size_t(i)], e.y[std::size_t(i)]));
  EXPECT_EQ(e.p[0], punkt(0, 0));  // the nearest edge is the bottom one

  // A diagonal from (0, 0) to (4, 2): each click finds its triangle.
  kante(0, 0, 4, 2);
  e = suchen(true, 3, 0.5);
  ASSERT_EQ(e.r, 0);
  ASSERT_EQ(e.n, 3);
  std::vector<std::int64_t> p(e.p.begin(), e.p.begin() + 3);
  std::sort(p.begin(), p.end());
  std::vector<std::int64_t> soll{punkt(0, 0), punkt(4, 0), punkt(4, 2)};
  std::sort(soll.begin(), soll.end());
  EXPECT_EQ(p, soll);
  e = suchen(true, 1, 1.2);
  ASSERT_EQ(e.r, 0);
  EXPECT_EQ(e.n, 3);

  // An island: inside the island, inside; between, from outside the island.
  rechteck(10, 0, 20, 10);
  rechteck(14, 4, 16, 6);
  e = suchen(true, 15, 5.5);
  ASSERT_EQ(e.r, 0);
  EXPECT_EQ(e.n, 4);
  EXPECT_NEAR(e.x[0] + e.x[1] + e.x[2] + e.x[3], 60, 1e-12);
  e = suchen(true, 15, 6.5);
  EXPECT_EQ(e.r, 1);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("Maus außerhalb der Fläche")));
  e = suchen(false, 15, 6.5);
  ASSERT_EQ(e.r, 0);
  EXPECT_NEAR(e.x[0] + e.x[1] + e.x[2] + e.x[3], 60, 1e-12);
  e = suchen(true, 11, 5);
  ASSERT_EQ(e.r, 0);
  EXPECT_NEAR(e.x[0] + e.x[1] + e.x[2] + e.x[3], 60, 1e-12);
  EXPECT_NEAR(e.y[0] + e.y[1] + e.y[2] + e.y[3], 20, 1e-12);
  e = suchen(false, 15, 5.5);
  EXPECT_EQ(e.r, 1);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("Maus innerhalb der Fläche")));
}

TEST_F(Gebiet, OpenCornersCapacityLayersAndEmptyPlans) {
  auto e = suchen(true, 0, 0);
  EXPECT_EQ(e.r, 1);
  EXPECT_EQ(e.n, 0);
  EXPECT_TRUE(gezeigt("Kein Element gefunden"));
  // Corner (0, 2) of two point numbers at the same place.
  kante(0, 0, 4, 0);
  kante(4, 0, 4, 2);
  kante(4, 2, 0, 2);
  std::int64_t p[2] = {punkt(0, 0), -1}, row = 0;
  double x[2] = {0, 0}, y[2] = {0, 2};
  ASSERT_EQ(KANTE(row, p, x, y), 0);
  ASSERT_NE(p[1], punkt(0, 2));
  e = suchen(true, 1, 0.5);
  EXPECT_EQ(e.r, 1);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("Fläche ist nicht geschlossen")));
  // Mended; with capacity 3 the fourth vertex is too many.
  E_FELD.I(row, 8) = E_FELD.I(3, 8);  // the third edge's end at (0, 2)
  e = suchen(true, 1, 0.5);
  ASSERT_EQ(e.r, 0);
  e = suchen(true, 1, 0.5, 3);
  EXPECT_EQ(e.r, 1);
  EXPECT_EQ(e.n, 4);
  EXPECT_EQ(e.p[3], -1);  // nothing written behind the capacity
  EXPECT_TRUE(gezeigt("zu viele Schraffurpunkte"));
  // A nearer edge on layer 0 is ignored.
  const std::int64_t k = kante(-1, 0.4, 5, 0.4);
  E_FELD.I(k, 6) = 0;
  e = suchen(true, 1, 0.5);
  EXPECT_EQ(e.r, 0);
  EXPECT_EQ(e.n, 4);
}

TEST_F(Gebiet, CirclesAndArcs) {
  std::int64_t p[3]{}, row = 0;
  double x[4]{10, 12, 0, 0}, y[4]{0, 0, 0, 0};
  ASSERT_EQ(KREIS(row, p, x, y, 1), 0);
  auto e = suchen(true, 10.5, 0.2, 100, 36);
  ASSERT_EQ(e.r, 0);
  EXPECT_EQ(e.n, 36);
  for (int i = 0; i < 36; ++i) EXPECT_EQ(e.p[std::size_t(i)], 0);
  EXPECT_NEAR(e.x[0], e.x[35], 1e-9);
  // Two edges and a half circle arc from (4, 0) over the top to (0, 0).
  kante(0, 0, 2, -2);
  kante(2, -2, 4, 0);
  std::int64_t q[3]{};
  double ax[4]{4, 0, 0, 0}, ay[4]{0, 0, 0, 0};
  std::int64_t bogen = 0;
  ax[3] = 0.5;
  ASSERT_EQ(KREIS(bogen, q, ax, ay, 6), 0);  // arc by two points and a bulge
  e = suchen(true, 2, -1, 100, 36);
  ASSERT_EQ(e.r, 0);
  ASSERT_GT(e.n, 5);
  int ohne = 0;
  for (std::int64_t i = 0; i < e.n; ++i) ohne += e.p[std::size_t(i)] == 0 ? 1 : 0;
  EXPECT_EQ(ohne, e.n - 3);  // the arc's inner points; its ends carry their numbers
}

// The plain loop of the search for edges: every step rescans all rows.
struct Bezug {
  static int suchen(double px, double py, std::vector<std::int64_t>& P, std::vector<double>& X,
                    std::vector<double>& Y) {
    P.clear(), X.clear(), Y.clear();
    double best = 1e20;
    std::int64_t cur = 0;
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
      if (E_FELD.typ(r) != kdb::TYP_KANTE) continue;
      std::int64_t p[2]{};
      double x[2]{}, y[2]{};
      KALES(r, p, x, y);
      double fx, fy, a, t;
      V2LOTF(x[0], y[0], x[1], y[1], px, py, fx, fy, a, t);
      if (t > 0 && t < 1 && std::fabs(a) < std::fabs(best)) best = a, cur = r;
    }
    if (!cur) return 1;
    const double s = best >= 0 ? 1 : -1;
    std::int64_t p[2]{};
    double x[2]{}, y[2]{};
    KALES(cur, p, x, y);
    P = {p[0], p[1]}, X = {x[0], x[1]}, Y = {y[0], y[1]};
    for (;;) {
      const std::size_t n = P.size();
      const std::int64_t L = P[n - 1], M = P[n - 2];
      double w = s > 0 ? -1e20 : 1e20;
      std::int64_t sieg = 0;
      bool vor = true;
      for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
        if (E_FELD.typ(r) != kdb::TYP_KANTE || r == cur) continue;
        KALES(r, p, x, y);
        if ((p[0] == L || p[0] == M) && (p[1] == L || p[1] == M)) continue;
        const bool v = p[0] == L;
        if (!v && p[1] != L) continue;
        double a = 0;
        V2WGEGE(X[n - 1], Y[n - 1], X[n - 2], Y[n - 2], v ? x[0] : x[1], v ? y[0] : y[1], v ? x[1] : x[0],
                v ? y[1] : y[0], a);
        if ((s > 0 && a > w) || (s < 0 && a < w)) w = a, sieg = r, vor = v;
      }
      if (!sieg) {
        if (P.back() == P.front()) break;
        return 1;
      }
      KALES(sieg, p, x, y);
      P.push_back(vor ? p[1] : p[0]), X.push_back(vor ? x[1] : x[0]), Y.push_back(vor ? y[1] : y[0]);
      cur = sieg;
      if (P.back() == P.front()) break;
    }
    P.pop_back(), X.pop_back(), Y.pop_back();
    if (P.size() < 3) return 1;
    std::vector<double> xx = X, yy = Y;
    xx.push_back(X[0]), yy.push_back(Y[0]);
    double f = 0;
    V2FPOLY(std::int64_t(xx.size()), xx.data(), yy.data(), f);
    if (f < 0) {
      std::reverse(P.begin(), P.end()), std::reverse(X.begin(), X.end()), std::reverse(Y.begin(), Y.end());
    }
    xx = X, yy = Y;
    xx.push_back(0), yy.push_back(0);
    std::int64_t drin = 0;
    V2PINF(std::int64_t(X.size()), xx.data(), yy.data(), 1, &px, &py, &drin);
    return drin ? 0 : 1;
  }
};

TEST_F(Gebiet, RandomPlansGiveTheSameBoundaryAsThePlainLoop) {
  std::mt19937 zufall(4711);
  for (int plan = 0; plan < 12; ++plan) {
    E_FELD.clear();
    P_FELD.clear();
    kdb::punktfeld_geaendert();
    // A 6 x 6 grid of unit cells with about a fifth of its edges left out
    // and a few diagonals.
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i <= 6; ++i)
      for (int j = 0; j <= 6; ++j) {
        if (i < 6 && u(zufall) > 0.2) kante(i, j, i + 1, j);
        if (j < 6 && u(zufall) > 0.2) kante(i, j, i, j + 1);
        if (i < 6 && j < 6 && u(zufall) > 0.9) kante(i, j, i + 1, j + 1);
      }
    for (int klick = 0; klick < 20; ++klick) {
      const double px = 0.05 + 5.9 * u(zufall), py = 0.05 + 5.9 * u(zufall);
      std::vector<std::int64_t> P;
      std::vector<double> X, Y;
      const int soll = Bezug::suchen(px, py, P, X, Y);
      const auto e = suchen(true, px, py, 200);
      EXPECT_EQ(e.r, soll) << plan << " " << px << " " << py;
      if (soll != 0 || e.r != 0) continue;
      ASSERT_EQ(e.n, std::int64_t(P.size()));
      for (std::size_t i = 0; i < P.size(); ++i) {
        EXPECT_EQ(e.p[i], P[i]);
        EXPECT_EQ(e.x[i], X[i]);
        EXPECT_EQ(e.y[i], Y[i]);
      }
    }
  }
}

// The search looks near the point first and widens: tiny cells beside a
// large square (its nearest part far off) and a long strip of many short
// edges (its boundary far beyond the first look) give the plain loop's
// boundary; a point beside everything finds nothing, and says so once.
TEST_F(Gebiet, SmallPartsBesideLargeAndLongAreasGiveTheSameBoundaryAsThePlainLoop) {
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j) rechteck(200 + 0.05 * i, 0.05 * j, 200.01 + 0.05 * i, 0.01 + 0.05 * j);
  rechteck(0, 0, 100, 100);
  for (int i = 0; i < 150; ++i) kante(110 + i, 50, 111 + i, 50);
  kante(260, 50, 260, 50.5);
  for (int i = 150; i > 0; --i) kante(110 + i, 50.5, 109 + i, 50.5);
  kante(110, 50.5, 110, 50);
  std::mt19937 zufall(31);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<std::pair<double, double>> punkte = {{50, 50},    {1, 99},         {99.5, 0.5},       {111.2, 50.2},
                                                   {259.9, 50.4}, {185, 50.25}, {200.005, 0.005}, {200.955, 0.955}};
  for (int i = 0; i < 30; ++i) punkte.emplace_back(100 * u(zufall), 100 * u(zufall));
  for (const auto& [px, py] : punkte) {
    std::vector<std::int64_t> P;
    std::vector<double> X, Y;
    const int soll = Bezug::suchen(px, py, P, X, Y);
    const auto e = suchen(true, px, py, 400);
    ASSERT_EQ(e.r, soll) << px << " " << py;
    ASSERT_EQ(soll, 0) << px << " " << py;
    ASSERT_EQ(e.n, std::int64_t(P.size())) << px << " " << py;
    for (std::size_t i = 0; i < P.size(); ++i) {
      EXPECT_EQ(e.p[i], P[i]);
      EXPECT_EQ(e.x[i], X[i]);
      EXPECT_EQ(e.y[i], Y[i]);
    }
  }
  dtest::geschrieben.clear();
  const auto e = suchen(true, 150, 300);
  EXPECT_EQ(e.r, 1);
  int meldungen = 0;
  for (const auto& t : dtest::gezeigt()) meldungen += t.find("Kein Element gefunden") != std::string::npos ? 1 : 0;
  EXPECT_EQ(meldungen, 1);
}

// Rounded rectangles of edges and arcs side by side: each point inside one
// finds just that outline, however far the others reach.
TEST_F(Gebiet, RoundedSectionsSideBySide) {
  constexpr double b = 0.15, h = 0.3, r = 0.015;
  auto bogen = [](double x1, double y1, double x2, double y2, double rad) {
    std::int64_t p[3]{}, row = 0;
    double x[4]{x1, x2, 0, rad}, y[4]{y1, y2, 0, 0};
    EXPECT_EQ(KREIS(row, p, x, y, 6), 0);
  };
  for (int i = 0; i < 40; ++i) {
    const double x0 = 0.4 * (i % 8), y0 = 0.4 * (i / 8);
    kante(x0 + r, y0, x0 + b - r, y0);
    bogen(x0 + b - r, y0, x0 + b, y0 + r, r);
    kante(x0 + b, y0 + r, x0 + b, y0 + h - r);
    bogen(x0 + b, y0 + h - r, x0 + b - r, y0 + h, r);
    kante(x0 + b - r, y0 + h, x0 + r, y0 + h);
    bogen(x0 + r, y0 + h, x0, y0 + h - r, r);
    kante(x0, y0 + h - r, x0, y0 + r);
    bogen(x0, y0 + r, x0 + r, y0, r);
  }
  const double soll = b * h - (4 - 3.141592653589793) * r * r;
  for (int i = 0; i < 40; i += 3) {
    const double x0 = 0.4 * (i % 8), y0 = 0.4 * (i / 8);
    const auto e = suchen(true, x0 + 0.03, y0 + 0.2, 400, 72);
    ASSERT_EQ(e.r, 0) << i;
    std::vector<double> x(e.x.begin(), e.x.begin() + e.n), y(e.y.begin(), e.y.begin() + e.n);
    for (std::size_t k = 0; k < x.size(); ++k) {
      EXPECT_GE(x[k], x0 - 1e-12);
      EXPECT_LE(x[k], x0 + b + 1e-12);
      EXPECT_GE(y[k], y0 - 1e-12);
      EXPECT_LE(y[k], y0 + h + 1e-12);
    }
    x.push_back(x[0]);
    y.push_back(y[0]);
    double f = 0;
    V2FPOLY(std::int64_t(x.size()), x.data(), y.data(), f);
    EXPECT_NEAR(f, soll, 2e-5) << i;  // the arcs as chords
  }
}

// Random circles and arcs: the search starts from the part whose chords come
// nearest, over all parts in row order (circles or arcs far off are passed
// over by their boxes, which must never change the choice).
TEST_F(Gebiet, RandomCirclesAndArcsStartFromTheNearestOfAll) {
  std::mt19937 zufall(815);
  std::uniform_real_distribution<double> u(0, 1);
  constexpr std::int64_t k = 36;
  int kreise = 0, boegen = 0;
  for (int plan = 0; plan < 10; ++plan) {
    E_FELD.clear();
    P_FELD.clear();
    kdb::punktfeld_geaendert();
    for (int i = 0; i < 14; ++i) {
      std::int64_t p[3]{}, row = 0;
      const double xm = 10 * u(zufall), ym = 10 * u(zufall), r = 0.2 + 3 * u(zufall);
      if (u(zufall) < 0.7) {
        double x[4]{xm - r, xm + r, 0, 0}, y[4]{ym, ym, 0, 0};
        ASSERT_EQ(KREIS(row, p, x, y, 1), 0);
      } else {
        double x[4]{xm - r, xm + r, 0, 0.2 + 0.6 * u(zufall)}, y[4]{ym, ym + r * (u(zufall) - 0.5), 0, 0};
        ASSERT_EQ(KREIS(row, p, x, y, 6), 0);
      }
    }
    for (int klick = 0; klick < 25; ++klick) {
      const double px = 12 * u(zufall) - 1, py = 12 * u(zufall) - 1;
      // The plain scan: every circle and arc as k chords.
      double best = 1e20, xm = 0, ym = 0, rm = 0;
      bool ist_kreis = false, gefunden = false;
      for (std::int64_t row = 1; row <= E_FELD.anzahl; ++row) {
        if (E_FELD.typ(row) != kdb::TYP_KREIS) continue;
        std::int64_t art = 0, p[3]{};
        double r0 = 0, x[4]{}, y[4]{}, a = 0, b = 0;
        ASSERT_EQ(KRRECH(row, art, r0, x, y, p, a, b), 0);
        std::vector<double> cx(k), cy(k);
        gint m = 0;
        GKELP2(art <= 3 ? 1 : 2, x[0], y[0], std::fabs(r0), a, b, k, m, cx.data(), cy.data());
        for (gint i = 0; i + 1 < m; ++i) {
          double fx = 0, fy = 0, d = 0, t = 0;
          V2LOTF(cx[std::size_t(i)], cy[std::size_t(i)], cx[std::size_t(i) + 1], cy[std::size_t(i) + 1], px, py, fx,
                 fy, d, t);
          if (t > 0 && t < 1 && std::fabs(d) < std::fabs(best)) {
            best = d, xm = x[0], ym = y[0], rm = std::fabs(r0), ist_kreis = art <= 3, gefunden = true;
          }
        }
      }
      const auto e = suchen(true, px, py, 100, k);
      if (!gefunden) {
        EXPECT_NE(e.r, 0);
        continue;
      }
      if (!ist_kreis) {
        ++boegen;
        EXPECT_NE(e.r, 0) << plan << " " << px << " " << py;  // an arc with open ends
        continue;
      }
      // The circle found is the nearest one; inside its chords the search
      // succeeds.
      const bool drin = std::hypot(px - xm, py - ym) < rm * std::cos(3.141592653589793 / double(k)) - 1e-9;
      if (!drin) continue;
      ++kreise;
      ASSERT_EQ(e.r, 0) << plan << " " << px << " " << py;
      ASSERT_EQ(e.n, k);
      for (std::int64_t i = 0; i < e.n; ++i)
        EXPECT_NEAR(std::hypot(e.x[std::size_t(i)] - xm, e.y[std::size_t(i)] - ym), rm, 1e-9);
    }
  }
  EXPECT_GT(kreise, 20);
  EXPECT_GT(boegen, 5);
}

}  // namespace
