// The boundary division of polygons to be meshed, alone and beside existing
// mesh elements, its refusals, and the ordering routines.
#include "fe/netz/netzrand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/fe/fetest.h"

namespace {

struct RandPolygon {
  std::vector<double> x{0.0}, y{0.0};  // [1..n]
  RandPolygon(std::initializer_list<std::pair<double, double>> p) {
    for (auto [a, b] : p) {
      x.push_back(a);
      y.push_back(b);
    }
  }
  std::int64_t n() const { return static_cast<std::int64_t>(x.size()) - 1; }
};

struct RandErgebnis {
  std::int64_t code = -1, k = 0;
  double h = 0, kurz = 0, lang = 0;
};

RandErgebnis rand_teilen(const RandPolygon& p, double h, kfe::NetzFront& f) {
  RandErgebnis e;
  e.h = h;
  GRAND(p.x.data(), p.y.data(), p.n(), f, e.k, e.h, e.kurz, e.lang, e.code);
  return e;
}

class FeNetzrand : public fetest::FeTest {
 protected:
  kfe::NetzFront front;
};

// A polygon below the line (0,0)-(1,0), which may be the edge of existing
// elements, divided with h = 0.25.
struct RandFall {
  const char* name;
  std::vector<std::vector<std::pair<double, double>>> netz;  // elements stored before
  RandPolygon polygon;
  double h;
  std::int64_t k;
  double kurz, lang;
};

class FeNetzrandFall : public FeNetzrand, public ::testing::WithParamInterface<RandFall> {};

const RandPolygon kRandUnter{{0, -1}, {1, -1}, {1, 0}, {0, 0}};

}  // namespace

TEST_P(FeNetzrandFall, KnotenUndSegmente) {
  const RandFall& f = GetParam();
  for (const auto& e : f.netz) {
    auto& a = FED_AKTUELL;
    a = {};
    FED_VORBELEGEN();
    a.form = e.size() == 4 ? 2 : 1;
    for (std::size_t i = 0; i < e.size(); ++i) {
      a.x[i + 1] = e[i].first;
      a.y[i + 1] = e[i].second;
    }
    std::int64_t r = 0;
    ASSERT_EQ(FEDEIN(r), 0);
  }
  const RandErgebnis e = rand_teilen(f.polygon, f.h, front);
  ASSERT_EQ(e.code, 0);
  EXPECT_EQ(e.k, f.k);
  EXPECT_NEAR(e.kurz, f.kurz, 1e-4);
  EXPECT_NEAR(e.lang, f.lang, 1e-4);
  EXPECT_DOUBLE_EQ(e.h, e.lang);
  // The front starts at point 1; every node a boundary node, unmarked.
  EXPECT_DOUBLE_EQ(front.x[1], f.polygon.x[1]);
  EXPECT_DOUBLE_EQ(front.y[1], f.polygon.y[1]);
  for (std::int64_t i = 1; i <= e.k; ++i) {
    EXPECT_EQ(front.rand[std::size_t(i)], 1);
    EXPECT_EQ(front.knoten[std::size_t(i)], 0);
    EXPECT_EQ(front.marke[std::size_t(i)], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Polygone, FeNetzrandFall,
    ::testing::Values(
        RandFall{"Rechteck3x1_3", {}, {{0, 0}, {3, 0}, {3, 1.3}, {0, 1.3}}, 0.5, 18, 1.3 / 3, 0.5},
        RandFall{"Quadrat2", {}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 0.5, 16, 0.5, 0.5},
        // 1.2 / 0.5 = 2.4 gives 2 pieces, 0.2 / 0.5 none: the side stays whole.
        RandFall{"Seite1_2", {}, {{0, 0}, {1.2, 0}, {1.2, 0.2}, {0, 0.2}}, 0.5, 6, 0.2, 0.6},
        // 1.25 / 0.5 = 2.5 gives 3 pieces (halves away from zero).
        RandFall{"Seite1_25", {}, {{0, 0}, {1.25, 0}, {1.25, 0.2}, {0, 0.2}}, 0.5, 8, 0.2, 1.25 / 3},
        // Both ends of the side are corners of one element: taken over.
        RandFall{"Elementkante", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, kRandUnter, 0.25,
             13, 0.25, 1.0},
        // Two nodes of unrelated elements: the side is divided.
        RandFall{"FremdeKnoten",
             {{{0, 0}, {-1, 1}, {-1, 0}}, {{1, 0}, {2, 0}, {2, 1}}},
             kRandUnter, 0.25, 16, 0.25, 0.25},
        // Three nodes on the side are taken over whatever h is; h becomes
        // the longest segment.
        RandFall{"DreiKnoten",
             {{{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}}, {{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}}},
             kRandUnter, 0.1, 32, 0.1, 0.5}),
    [](const auto& i) { return std::string(i.param.name); });

// The side taken over runs from (1,0) to (0,0): its nodes in that order.
TEST_F(FeNetzrand, UebernommeneKnotenEntlangDerSeite) {
  element({{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}});
  element({{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}});
  const RandErgebnis e = rand_teilen(kRandUnter, 0.25, front);
  ASSERT_EQ(e.code, 0);
  ASSERT_EQ(e.k, 14);
  EXPECT_DOUBLE_EQ(front.x[9], 1.0);
  EXPECT_DOUBLE_EQ(front.y[9], 0.0);
  EXPECT_DOUBLE_EQ(front.x[10], 0.5);
  EXPECT_DOUBLE_EQ(front.x[11], 0.0);
  EXPECT_DOUBLE_EQ(front.y[11], 0.0);
}

// More boundary nodes than the front holds are refused; nothing is written
// beyond it.
TEST_F(FeNetzrand, ZuVielePunkte) {
  const RandPolygon r{{0, 0}, {3, 0}, {3, 1.3}, {0, 1.3}};
  kfe::NetzFront knapp(18), zu_klein(17);
  EXPECT_EQ(rand_teilen(r, 0.5, knapp).k, 18);
  const RandErgebnis e = rand_teilen(r, 0.5, zu_klein);
  EXPECT_EQ(e.code, 1);
  EXPECT_LE(e.k, 17);
  EXPECT_TRUE(gezeigt("Zu viele Punkte"));
  // 40000 nodes on a square of 10 m with h = 1 mm.
  const RandErgebnis g = rand_teilen({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0.001, front);
  EXPECT_EQ(g.code, 1);
  EXPECT_EQ(g.k, kfe::kFrontKapazitaet);
}

// Refusals: h too small (1), a point entered twice in a row, two boundary
// nodes closer than 0.01 m (2, arrow and message).
TEST_F(FeNetzrand, Mehrfachpunkte) {
  const RandPolygon q{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  EXPECT_EQ(rand_teilen(q, 1e-6, front).code, 1);
  EXPECT_TRUE(gezeigt("error in grand"));
  EXPECT_EQ(rand_teilen({{0, 0}, {1, 0}, {1, 0}, {0, 1}}, 0.5, front).code, 2);
  EXPECT_TRUE(gezeigt("Mehrfach-Punkt gefunden, Zoom Pfeil"));
  dtest::geschrieben.clear();
  EXPECT_EQ(rand_teilen({{0, 0}, {1, 0}, {1.005, 0}, {0, 1}}, 0.5, front).code, 2);
  EXPECT_TRUE(gezeigt("Mehrfach-Punkt gefunden, Zoom Pfeil"));
  EXPECT_EQ(rand_teilen({{0, 0}, {1, 0}, {1.02, 0}, {0, 1}}, 0.5, front).code, 0);
}

// The first smallest value wins: a, b, c with 2, 1, 1 give b, c, a; the
// descending sort takes the first largest.
TEST(FeOrdnung, IndexSort) {
  const double werte[] = {0, 2, 1, 1};
  std::int64_t index[] = {0, 1, 2, 3};
  INDEX_SORT(werte, index, 3);
  EXPECT_EQ(std::vector<std::int64_t>(index + 1, index + 4), (std::vector<std::int64_t>{2, 3, 1}));
  const double w2[] = {0, 1, 2, 2};
  std::int64_t i2[] = {0, 1, 2, 3};
  INDEX_SORT_ABSTEIGEND(w2, i2, 3);
  EXPECT_EQ(std::vector<std::int64_t>(i2 + 1, i2 + 4), (std::vector<std::int64_t>{2, 3, 1}));
}

// 3.0, 1.0, 1.005, 2.0 keep 1.0, 2.0, 3.0: 1.005 lies within 0.01 of 1.0.
TEST(FeOrdnung, WerteFangen) {
  kfe::fe_globals_startwerte();
  double w[] = {0, 3.0, 1.0, 1.005, 2.0};
  std::int64_t n = 0;
  WERTE_FANGEN(w, 4, n);
  ASSERT_EQ(n, 3);
  EXPECT_DOUBLE_EQ(w[1], 1.0);
  EXPECT_DOUBLE_EQ(w[2], 2.0);
  EXPECT_DOUBLE_EQ(w[3], 3.0);
}

// Points ordered along a direction by the coordinate that changes more.
TEST_F(FeNetzrand, KnotenEntlangSortieren) {
  element({{0, 0}, {2, 1}, {1, 3}});  // points 1, 2, 3
  const double x[] = {0, 0, 2, 1}, y[] = {0, 0, 1, 3};
  struct {
    std::int64_t a, b;
    std::vector<std::int64_t> folge;
  } faelle[] = {{1, 2, {1, 3, 2}}, {2, 1, {2, 3, 1}}, {1, 3, {1, 2, 3}}, {3, 1, {3, 2, 1}}};
  for (const auto& f : faelle) {
    std::int64_t p[] = {0, 2, 3, 1};
    KNOTEN_ENTLANG_SORTIEREN(x, y, f.a, f.b, p, 3);
    EXPECT_EQ(std::vector<std::int64_t>(p + 1, p + 4), f.folge) << f.a << " " << f.b;
  }
}

namespace {

// A beam row between two new or shared points (the edge test reads only
// its end points).
void balken(double x1, double y1, double x2, double y2) {
  std::int64_t r = 0, p1 = 0, p2 = 0;
  ASSERT_EQ(ELEMPLATZ(r), 0);
  double x = x1, y = y1;
  PKTEIN(p1, x, y);
  x = x2, y = y2;
  PKTEIN(p2, x, y);
  kzeichnen::zeile_stempeln(r, 340);
  E_FELD.I(r, 7) = p1;
  E_FELD.I(r, 8) = p2;
}

}  // namespace

// 200 random plans and polygons: a lattice mesh of quadrilaterals and
// triangles with some beams, a star-shaped polygon through lattice points
// (its sides run along element edges, across diagonals and past beams) or
// beside them, a repeated point now and then. The indexed search gives the
// front of the scans bit for bit, with the same results.
TEST_F(FeNetzrand, IndexGleichScan) {
  std::mt19937_64 g(20261214);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::uniform_int_distribution<int> gitter(0, 12);
  const double hs[] = {0.2, 0.25, 0.3, 0.5, 0.7};
  kfe::NetzFront a, b;
  std::int64_t uebernommen = 0, mehrfach = 0;
  for (int fall = 0; fall < 200; ++fall) {
    SCOPED_TRACE(fall);
    E_FELD.clear();
    P_FELD.clear();
    // Two points joined by a beam or by an element's side or diagonal, in
    // either order.
    std::vector<std::array<double, 4>> paare;
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 12; ++j) {
        const double x = 0.5 * i, y = 0.5 * j, w = u(g);
        if (w < 0.25) {
          element({{x, y}, {x + 0.5, y}, {x + 0.5, y + 0.5}, {x, y + 0.5}});
          paare.push_back(u(g) < 0.5 ? std::array{x, y, x + 0.5, y + 0.5} : std::array{x + 0.5, y, x, y});
        }
        else if (w < 0.35) element({{x, y}, {x + 0.5, y}, {x + 0.5, y + 0.5}});
        else if (w < 0.4) element({{x, y}, {x + 0.5, y + 0.5}, {x, y + 0.5}});
        else if (w < 0.45) {
          // Beams in every direction: their ends in either point order.
          const int r = int(u(g) * 4);
          const double dx = r == 0 ? 0.5 : r == 1 ? -0.5 : 0, dy = r == 2 ? 0.5 : r == 3 ? -0.5 : 0;
          balken(x + 0.5 + dx, y + 0.5 + dy, x + 0.5, y + 0.5);
          paare.push_back(u(g) < 0.5 ? std::array{x + 0.5 + dx, y + 0.5 + dy, x + 0.5, y + 0.5}
                                     : std::array{x + 0.5, y + 0.5, x + 0.5 + dx, y + 0.5 + dy});
        }
      }
    // Vertices by angle around the middle: counter-clockwise.
    // Every other polygon small: its sides meet two nodes more often.
    const int n = 3 + int(u(g) * 8), weit = fall % 2 == 0 ? 12 : 3;
    const int ox = fall % 2 == 0 ? 0 : gitter(g) % 9, oy = fall % 2 == 0 ? 0 : gitter(g) % 9;
    std::vector<std::pair<double, double>> ecken;
    for (int i = 0; i < n; ++i) {
      double x = 0.5 * (ox + gitter(g) % (weit + 1)), y = 0.5 * (oy + gitter(g) % (weit + 1));
      if (u(g) < 0.2) x += 0.3 * u(g), y -= 0.3 * u(g);
      ecken.emplace_back(x, y);
    }
    const double mx = 0.5 * ox + 0.25 * weit + 0.01, my = 0.5 * oy + 0.25 * weit + 0.02;
    auto winkel = [&](std::pair<double, double> p) { return std::atan2(p.second - my, p.first - mx); };
    std::sort(ecken.begin(), ecken.end(), [&](auto p, auto q) { return winkel(p) < winkel(q); });
    if (fall % 10 == 0) ecken.insert(ecken.begin() + 1, ecken[1]);
    // Every third polygon a triangle on such a pair, the apex to the left.
    if (fall % 3 == 1 && !paare.empty()) {
      const auto q = paare[std::size_t(gitter(g)) % paare.size()];
      const double nx = -(q[3] - q[1]), ny = q[2] - q[0];
      ecken = {{q[0], q[1]}, {q[2], q[3]}, {0.5 * (q[0] + q[2]) + 1.3 * nx, 0.5 * (q[1] + q[3]) + 1.3 * ny}};
    }
    RandPolygon poly{};
    for (auto [x, y] : ecken) {
      poly.x.push_back(x);
      poly.y.push_back(y);
    }
    const double h = hs[fall % 5];
    RandErgebnis e1, e2;
    e1.h = e2.h = h;
    kfe::rand_teilen(poly.x.data(), poly.y.data(), poly.n(), a, e1.k, e1.h, e1.kurz, e1.lang, e1.code,
                     kfe::RandSuche::Scan);
    kfe::rand_teilen(poly.x.data(), poly.y.data(), poly.n(), b, e2.k, e2.h, e2.kurz, e2.lang, e2.code,
                     kfe::RandSuche::Index);
    ASSERT_EQ(e1.code, e2.code);
    ASSERT_EQ(e1.k, e2.k);
    EXPECT_EQ(e1.h, e2.h);
    EXPECT_EQ(e1.kurz, e2.kurz);
    EXPECT_EQ(e1.lang, e2.lang);
    for (std::int64_t i = 1; i <= e1.k; ++i) {
      const auto k = std::size_t(i);
      ASSERT_EQ(a.x[k], b.x[k]) << i;
      ASSERT_EQ(a.y[k], b.y[k]) << i;
      ASSERT_EQ(a.rand[k], b.rand[k]) << i;
    }
    mehrfach += e1.code == 2 ? 1 : 0;
    // Without the mesh every side would be divided evenly: another node
    // count shows that nodes were taken over.
    if (e1.code == 0) {
      std::int64_t gleichmaessig = 0;
      for (std::int64_t s = 1; s <= poly.n(); ++s) {
        const std::int64_t t = s == poly.n() ? 1 : s + 1;
        const double l = std::hypot(poly.x[std::size_t(t)] - poly.x[std::size_t(s)],
                                    poly.y[std::size_t(t)] - poly.y[std::size_t(s)]);
        gleichmaessig += std::max<std::int64_t>(1, std::llround(l / h));
      }
      uebernommen += gleichmaessig != e1.k ? 1 : 0;
    }
  }
  EXPECT_GT(uebernommen, 20);
  EXPECT_GT(mehrfach, 10);
}
