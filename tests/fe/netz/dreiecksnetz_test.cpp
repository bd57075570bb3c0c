// The triangle mesher on fronts of boundary nodes: small fronts, fronts it
// cannot start, the quadrilateral paving, full tables, smoothing and
// merging, and the grid-indexed front scans against the plain scans on
// random polygons.
#include "fe/netz/dreiecksnetz.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fe/netz/netzrand.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/fe/fetest.h"

namespace {

using I8 = std::int64_t;

// A front from its nodes, counter-clockwise.
I8 front_setzen(kfe::NetzFront& f, const std::vector<std::pair<double, double>>& p) {
  I8 k = 0;
  for (auto [x, y] : p) {
    ++k;
    f.x[std::size_t(k)] = x;
    f.y[std::size_t(k)] = y;
    f.marke[std::size_t(k)] = 0;
    f.knoten[std::size_t(k)] = 0;
    f.rand[std::size_t(k)] = 1;
  }
  return k;
}

// The nodes of a polygon whose sides are divided evenly into pieces of
// about h.
std::vector<std::pair<double, double>> geteilt(const std::vector<std::pair<double, double>>& ecken, double h) {
  std::vector<std::pair<double, double>> p;
  for (std::size_t i = 0; i < ecken.size(); ++i) {
    const auto [ax, ay] = ecken[i];
    const auto [bx, by] = ecken[(i + 1) % ecken.size()];
    const I8 m = std::max<I8>(1, std::llround(std::hypot(bx - ax, by - ay) / h));
    for (I8 j = 0; j < m; ++j) p.emplace_back(ax + (bx - ax) * double(j) / double(m), ay + (by - ay) * double(j) / double(m));
  }
  return p;
}

std::vector<std::pair<double, double>> regelmaessig(int n, double seite) {
  std::vector<std::pair<double, double>> p;
  const double r = seite / (2 * std::sin(std::numbers::pi / n));
  for (int i = 0; i < n; ++i) p.emplace_back(r * std::cos(2 * std::numbers::pi * i / n), r * std::sin(2 * std::numbers::pi * i / n));
  return p;
}

kfe::NetzParameter parameter(double h, I8 vierecke) {
  kfe::NetzParameter p;
  p.h = p.smin = p.smax = h;
  p.vierecke = vierecke;
  return p;
}

// Signed area of an element of the table.
double flaeche(const kfe::NetzTabellen& n, I8 e) {
  const auto& c = n.ecken[std::size_t(e)];
  const int m = c[4] > 0 ? 4 : 3;
  double f = 0;
  for (int i = 1; i <= m; ++i) {
    const auto a = std::size_t(c[std::size_t(i)]), b = std::size_t(c[std::size_t(i == m ? 1 : i + 1)]);
    f += n.x[a] * n.y[b] - n.x[b] * n.y[a];
  }
  return f / 2;
}

// Every side of the mesh in one element or two; the sides used once, as
// node pairs.
std::map<std::pair<I8, I8>, int> seiten(const kfe::NetzTabellen& n) {
  std::map<std::pair<I8, I8>, int> s;
  for (I8 e = 1; e <= n.elemente; ++e) {
    const auto& c = n.ecken[std::size_t(e)];
    if (c[1] == 0) continue;
    const int m = c[4] > 0 ? 4 : 3;
    for (int i = 1; i <= m; ++i) {
      I8 a = c[std::size_t(i)], b = c[std::size_t(i == m ? 1 : i + 1)];
      ++s[{std::min(a, b), std::max(a, b)}];
    }
  }
  return s;
}

class FeDreiecksnetz : public fetest::FeTest {
 protected:
  void TearDown() override {
    kfe::FRONT_SUCHE = kfe::FrontSuche::Gitter;
    FeTest::TearDown();
  }
  kfe::NetzFront front;
  kfe::NetzTabellen netz;
  I8 k = 0;
  int vernetzen(const std::vector<std::pair<double, double>>& knoten, double h, I8 vierecke) {
    k = front_setzen(front, knoten);
    return GMASCH3(front, k, parameter(h, vierecke), netz);
  }
};

}  // namespace

// Meshes of whole fronts: element and node counts, every element
// counter-clockwise, the area of the outline covered, each side inside in
// two elements and each boundary segment in one.
TEST_F(FeDreiecksnetz, GanzeFronten) {
  const double l_flaeche = 4 * 4 - 2 * 2;
  struct Fall {
    const char* name;
    std::vector<std::pair<double, double>> knoten;
    double h;
    I8 vierecke;
    I8 elemente;  // -1: not fixed
    I8 vierecke_erwartet;
    double flaeche;
  } faelle[] = {
      {"Dreieck", {{0, 0}, {1, 0}, {0, 1}}, 1, 0, 1, 0, 0.5},
      {"QuadratViereck", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1, 1, 1, 1.0},
      {"QuadratDreiecke", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 0, 2, 0, 1.0},
      {"LDreiecke", geteilt({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}, 0.5), 0.5, 0, -1, 0, l_flaeche},
      {"LVierecke", geteilt({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}, 0.5), 0.5, 1, -1, -1, l_flaeche},
      {"Schief", geteilt({{0, 0}, {3, 0.4}, {2.2, 2.5}, {0.7, 1.1}, {-0.5, 2}}, 0.3), 0.3, 0, -1, 0, -1},
      // A regular polygon of side h with corners of 108 degrees.
      {"Fuenfeck", regelmaessig(5, 1), 1, 1, -1, -1, -1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    netz = kfe::NetzTabellen();
    const I8 rand = I8(f.knoten.size());
    ASSERT_EQ(vernetzen(f.knoten, f.h, f.vierecke), 0);
    EXPECT_LT(k, 3);
    if (f.elemente >= 0) {
      EXPECT_EQ(netz.elemente, f.elemente);
    }
    I8 vier = 0;
    double summe = 0;
    for (I8 e = 1; e <= netz.elemente; ++e) {
      EXPECT_GT(flaeche(netz, e), 0.0) << e;
      summe += flaeche(netz, e);
      vier += netz.ecken[std::size_t(e)][4] > 0 ? 1 : 0;
    }
    if (f.vierecke_erwartet >= 0) {
      EXPECT_EQ(vier, f.vierecke_erwartet);
    }
    if (f.flaeche > 0) {
      EXPECT_NEAR(summe, f.flaeche, 1e-9);
    }
    I8 aussen = 0;
    for (const auto& [s, n] : seiten(netz)) {
      EXPECT_LE(n, 2) << s.first << "-" << s.second;
      aussen += n == 1 ? 1 : 0;
    }
    EXPECT_EQ(aussen, rand);
    // The boundary nodes are the first made of each front node, flagged.
    I8 randknoten = 0;
    for (I8 i = 1; i <= netz.knoten; ++i) randknoten += netz.rand[std::size_t(i)];
    EXPECT_EQ(randknoten, rand);
  }
}

// Corners all wider than 170 degrees: the triangle cuts cannot start ("ERROR
// GMASCH3"); the squares on the straight front edges start the mesh.
TEST_F(FeDreiecksnetz, FlacheEckenNurMitVierecken) {
  const auto kreis = regelmaessig(40, 0.25);
  EXPECT_EQ(vernetzen(kreis, 0.25, 0), 1);
  EXPECT_TRUE(gezeigt("ERROR GMASCH3"));
  netz = kfe::NetzTabellen();
  EXPECT_EQ(vernetzen(kreis, 0.25, 1), 0);
  EXPECT_GT(netz.elemente, 0);
}

// The quadrilateral paving on a regular pentagon of side h: every
// parallelogram is blocked and there is no straight edge; the paving gives
// up and leaves the front to the triangles.
TEST_F(FeDreiecksnetz, FuenfeckPflasterungEndet) {
  k = front_setzen(front, regelmaessig(5, 1.0));
  const auto p = parameter(1.0, 1);
  ASSERT_EQ(GMASCH4(front, k, p, netz, 0), 0);
  EXPECT_EQ(k, 5);
  EXPECT_EQ(netz.elemente, 0);
}

// Tables too small for the mesh: "ERROR GMASCH3" and failure, nothing
// written beyond them.
TEST_F(FeDreiecksnetz, VolleTabellen) {
  const auto l = geteilt({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}, 0.5);
  struct {
    I8 knoten, elemente, vierecke;
  } faelle[] = {{60, 10000, 0}, {10000, 40, 0}, {60, 10000, 1}, {10000, 20, 1}, {24, 10000, 0}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.knoten) + " " + std::to_string(f.elemente) + " " + std::to_string(f.vierecke));
    dtest::geschrieben.clear();
    netz = kfe::NetzTabellen(f.knoten, f.elemente);
    EXPECT_EQ(vernetzen(l, 0.5, f.vierecke), 1);
    EXPECT_TRUE(gezeigt("ERROR GMASCH3"));
    EXPECT_LE(netz.knoten, f.knoten);
    EXPECT_LE(netz.elemente, f.elemente);
  }
}

// The element quality: 2 for an equilateral triangle, larger for others,
// the worst for a degenerate one.
TEST(DreiecksGuete, Verhaeltnis) {
  struct {
    double x[3], y[3], verhaeltnis, flaeche;
  } faelle[] = {{{0, 1, 0.5}, {0, 0, std::sqrt(3.0) / 2}, 2.0, std::sqrt(3.0) / 4},
                {{0, 1, 0}, {0, 0, 1}, 1 + std::sqrt(2.0), 0.5},
                {{0, 1, 2}, {0, 0, 0}, HUGE_VAL, 0.0}};
  for (const auto& f : faelle) {
    double ri = 0, ru = 0, v = 0, a = 0;
    DREIECKSGUETE(f.x, f.y, ri, ru, v, a);
    if (std::isinf(f.verhaeltnis)) {
      EXPECT_TRUE(std::isinf(v));
    } else {
      EXPECT_NEAR(v, f.verhaeltnis, 1e-12);
    }
    EXPECT_NEAR(a, f.flaeche, 1e-12);
  }
}

// A node inside a fan of 20 triangles: its 20 neighbours all count, so the
// smoothing puts it at their centre (only 14 of them would leave it off).
TEST_F(FeDreiecksnetz, FaecherMitZwanzigNachbarn) {
  const int n = 20;
  for (int glaettung : {0, 1}) {
    SCOPED_TRACE(glaettung);
    netz = kfe::NetzTabellen();
    netz.knoten = n + 1;
    netz.x[1] = 0.3;
    netz.y[1] = -0.2;
    for (int i = 0; i < n; ++i) {
      netz.x[std::size_t(i + 2)] = std::cos(2 * std::numbers::pi * i / n);
      netz.y[std::size_t(i + 2)] = std::sin(2 * std::numbers::pi * i / n);
      netz.rand[std::size_t(i + 2)] = 1;
      netz.ecken[std::size_t(i + 1)] = {0, 1, i + 2, (i + 1) % n + 2, 0};
    }
    netz.elemente = n;
    kfe::KnotenNachbarn nb;
    kfe::nachbarn_sammeln(netz, nb);
    EXPECT_EQ(nb.knoten[1].size(), std::size_t(n));
    EXPECT_EQ(nb.elemente[1].size(), std::size_t(n));
    ASSERT_EQ(GNACHBAR(netz, glaettung, 0), 0);
    EXPECT_NEAR(netz.x[1], 0.0, 1e-12);
    EXPECT_NEAR(netz.y[1], 0.0, 1e-12);
    for (int i = 0; i < n; ++i) EXPECT_EQ(netz.x[std::size_t(i + 2)], std::cos(2 * std::numbers::pi * i / n));
  }
}

// Merging: two right isosceles triangles become a square (the second one
// taken out), two halves of a rhombus of 60 degrees stay; a clockwise
// triangle is turned.
TEST_F(FeDreiecksnetz, Verschmelzen) {
  struct Fall {
    const char* name;
    std::vector<std::pair<double, double>> knoten;
    std::array<I8, 5> e1, e2;
    bool verschmolzen;
  } faelle[] = {
      {"Quadrat", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 3, 0}, {0, 1, 3, 4, 0}, true},
      {"QuadratUhrzeiger", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 3, 2, 0}, {0, 1, 3, 4, 0}, true},
      {"Raute60", {{0, 0}, {1, 0}, {1.5, std::sqrt(0.75)}, {0.5, std::sqrt(0.75)}}, {0, 1, 2, 4, 0}, {0, 2, 3, 4, 0}, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    netz = kfe::NetzTabellen();
    netz.knoten = I8(f.knoten.size());
    for (std::size_t i = 0; i < f.knoten.size(); ++i) {
      netz.x[i + 1] = f.knoten[i].first;
      netz.y[i + 1] = f.knoten[i].second;
      netz.rand[i + 1] = 1;
    }
    netz.ecken[1] = f.e1;
    netz.ecken[2] = f.e2;
    netz.elemente = 2;
    ASSERT_EQ(GNACHBAR(netz, 1, 1), 0);
    EXPECT_GT(flaeche(netz, 1), 0.0);
    EXPECT_EQ(netz.ecken[1][4] > 0, f.verschmolzen);
    EXPECT_EQ(netz.ecken[2][1] == 0, f.verschmolzen);
    if (f.verschmolzen) {
      EXPECT_DOUBLE_EQ(flaeche(netz, 1), 1.0);
    }
  }
}

// The grid scans against the plain scans: 200 random star-shaped polygons,
// their sides divided evenly, meshed both ways with triangles only and with
// quadrilaterals; the status, the node and the element tables are the same
// bit for bit.
TEST_F(FeDreiecksnetz, GitterWieLineareSuche) {
  std::mt19937_64 zufall(20261214);
  std::uniform_real_distribution<double> eins(0.0, 1.0);
  I8 gelungen = 0;
  for (int fall = 0; fall < 200; ++fall) {
    SCOPED_TRACE(fall);
    const int n = 3 + int(eins(zufall) * 9);
    const double r = 1.0 + 3.0 * eins(zufall);
    std::vector<double> winkel;
    for (int i = 0; i < n; ++i) winkel.push_back(2 * std::numbers::pi * eins(zufall));
    std::sort(winkel.begin(), winkel.end());
    std::vector<std::pair<double, double>> ecken;
    for (double w : winkel) {
      const double ri = r * (0.4 + 0.6 * eins(zufall));
      ecken.emplace_back(std::round(ri * std::cos(w) * 1000) / 1000, std::round(ri * std::sin(w) * 1000) / 1000);
    }
    const double h = r * (0.15 + 0.15 * eins(zufall));
    const auto knoten = geteilt(ecken, h);
    kfe::NetzFront f0;
    const I8 k0 = front_setzen(f0, knoten);
    double smin = 1e30, smax = 0;
    for (I8 i = 1; i <= k0; ++i) {
      const auto a = std::size_t(i), b = std::size_t(i == k0 ? 1 : i + 1);
      const double d = std::hypot(f0.x[b] - f0.x[a], f0.y[b] - f0.y[a]);
      smin = std::min(smin, d);
      smax = std::max(smax, d);
    }
    if (smin < 0.01) continue;
    const I8 vierecke = fall % 2;
    kfe::NetzParameter p;
    p.h = smax;
    p.smin = smin;
    p.smax = smax;
    p.vierecke = vierecke;
    kfe::NetzTabellen tab[2];
    int rc[2];
    I8 kk[2];
    for (int art = 0; art < 2; ++art) {
      kfe::FRONT_SUCHE = art == 0 ? kfe::FrontSuche::Linear : kfe::FrontSuche::Gitter;
      kfe::NetzFront f = f0;
      kk[art] = k0;
      rc[art] = GMASCH3(f, kk[art], p, tab[art]);
    }
    ASSERT_EQ(rc[0], rc[1]);
    ASSERT_EQ(kk[0], kk[1]);
    ASSERT_EQ(tab[0].knoten, tab[1].knoten);
    ASSERT_EQ(tab[0].elemente, tab[1].elemente);
    EXPECT_TRUE(tab[0].x == tab[1].x && tab[0].y == tab[1].y && tab[0].rand == tab[1].rand);
    EXPECT_TRUE(tab[0].ecken == tab[1].ecken);
    gelungen += rc[0] == 0 ? 1 : 0;
  }
  // Most of them are meshed; the comparison is not about failures alone.
  EXPECT_GT(gelungen, 150);
}
