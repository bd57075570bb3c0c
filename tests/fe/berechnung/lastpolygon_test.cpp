// The geometry of area loads over mesh elements: points in polygons, the
// vertices inserted on the other polygon's sides, segment crossings, and the
// common polygon of a load and an element against python3-shapely.
#include "fe/berechnung/lastpolygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "fe/modell/fe_globals.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/prozess_testhilfe.h"
#include "tests/testordner.h"

namespace {

using I8 = std::int64_t;
using Punkte = std::vector<std::pair<double, double>>;

// A polygon [1..n] closed by [0] and [n + 1], with room for `platz` more.
struct Poly {
  std::vector<double> x, y;
  I8 n = 0;
  Poly(const Punkte& p, I8 platz = 20) : x(p.size() + static_cast<std::size_t>(platz) + 2), y(x.size()) {
    for (auto [a, b] : p) {
      ++n;
      x[static_cast<std::size_t>(n)] = a;
      y[static_cast<std::size_t>(n)] = b;
    }
    schliessen();
  }
  void schliessen() {
    const auto m = static_cast<std::size_t>(n);
    x[m + 1] = x[1], y[m + 1] = y[1], x[0] = x[m], y[0] = y[m];
  }
  I8 kapazitaet() const { return static_cast<I8>(x.size()) - 2; }
};

bool gezeigt(const std::string& t) {
  for (const auto& s : dtest::gezeigt())
    if (s.find(kbase::L1(t)) != std::string::npos) return true;
  return false;
}

class FeLastpolygon : public ::testing::Test {
 protected:
  void SetUp() override { kfe::fe_globals_startwerte(); }
  void TearDown() override { kfe::fe_globals_startwerte(); }
  dtest::Umgebung umgebung;
};

const Punkte kQuadrat{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// Inside, on every side, at the corners and outside of a concave polygon
// (a U open at the top); rays through vertices count once or not at all.
TEST_F(FeLastpolygon, PointInPolygonCountsTheBoundaryAsInside) {
  const Poly u({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  struct Fall {
    double a, b;
    I8 erwartet;
  } faelle[] = {
      {0.5, 2, -1},    {2.5, 2, -1},   {1.5, 0.5, -1},  // both legs and the base
      {1.5, 2, 0},     {4, 2, 0},      {-1, 0.5, 0},    // the notch and beside it
      {3, 1.5, -1},    {0, 1.5, -1},   {2, 2, -1},      // on the right, left, notch sides
      {1.5, 0, -1},    {1.5, 1, -1},   {3, 3, -1},      // on the bottom and notch floor, a corner
      {2.5, 3, -1},    {3.0000005, 1, -1},              // on a top side, next to a side
      {1.5, 3, 0},     {3.5, 3, 0},    {-0.5, 1, 0},    // rays along the top and through notch corners
      {3.5, 1, 0},     {0.5, 1, -1},   {2.5, 1, -1},
  };
  for (const auto& f : faelle) {
    I8 e = 7;
    EXPECT_EQ(FGEMPKTE(f.a, f.b, u.x.data(), u.y.data(), u.n, e), 0);
    EXPECT_EQ(e, f.erwartet) << f.a << " " << f.b;
  }
  // A diamond: the ray from (0.5, 0) passes through the left corner, where
  // the sides lie on both sides of it; from (3, 1) it only touches the top.
  const Poly raute({{1, -1}, {2, 0}, {1, 1}, {0, 0}});
  I8 e = 0;
  ASSERT_EQ(FGEMPKTE(1.5, 0, raute.x.data(), raute.y.data(), raute.n, e), 0);
  EXPECT_EQ(e, -1);
  ASSERT_EQ(FGEMPKTE(3, 1, raute.x.data(), raute.y.data(), raute.n, e), 0);
  EXPECT_EQ(e, 0);
  ASSERT_EQ(FGEMPKTE(3, 0, raute.x.data(), raute.y.data(), raute.n, e), 0);
  EXPECT_EQ(e, 0);

  I8 marken[9];
  ASSERT_EQ(FGEMPKTA(u.x.data(), u.y.data(), u.n, raute.x.data(), raute.y.data(), raute.n, marken, 0.001), 0);
  EXPECT_EQ(std::vector<I8>(marken + 1, marken + 9), (std::vector<I8>{-1, 0, 0, 0, 0, -1, 0, 0}));
}

// All vertices on one horizontal line: no ray test possible.
TEST_F(FeLastpolygon, FlatReferencePolygonFails) {
  const Poly flach({{0, 1}, {1, 1}, {2, 1}});
  I8 e = 5;
  EXPECT_EQ(FGEMPKTE(0.5, 1, flach.x.data(), flach.y.data(), flach.n, e), 1);
  EXPECT_EQ(e, 0);
  EXPECT_TRUE(gezeigt("Fehler in fgempkta, Nr. 2"));
  EXPECT_TRUE(gezeigt("ERROR FGEMPKTE"));
  const Poly q(kQuadrat);
  I8 marken[5] = {9, 9, 9, 9, 9};
  EXPECT_EQ(FGEMPKTA(q.x.data(), q.y.data(), q.n, flach.x.data(), flach.y.data(), flach.n, marken, 0.001), 1);
  EXPECT_TRUE(gezeigt("ERROR FGEMPKTA"));
}

// Points marked in a convex polygon, within the tolerance of the cross
// product; marks not set stay.
TEST_F(FeLastpolygon, PointsInConvexPolygonAreMarked) {
  const Poly dreieck({{0, 0}, {4, 0}, {0, 4}});
  const double px[] = {0, 1, 2, 2.001, 5, -0.0001, 0, 3};
  const double py[] = {0, 1, 2, 2, 1, 1, 0, -0.01};
  I8 marken[8] = {0, 0, 0, 0, 0, 0, 0, 7};
  I8 zahl = 0;
  FL_BEREICH(px, py, 7, dreieck.x.data(), dreieck.y.data(), dreieck.n, marken, zahl, 0.001);
  // (1,1) inside, (2,2) on the slanted side, (2.001,2) outside by a cross
  // product of 0.004, (5,1) beside the box, (-0.0001,1) within the
  // tolerance, (0,0) a corner, (3,-0.01) below the box.
  EXPECT_EQ(std::vector<I8>(marken + 1, marken + 8), (std::vector<I8>{1, 1, 0, 0, 1, 1, 7}));
  EXPECT_EQ(zahl, 4);
}

// Proper crossings only: in side order, not at the segment's ends, not where
// a vertex of the polygon only touches the segment.
TEST_F(FeLastpolygon, SegmentCrossingsInSideOrder) {
  const Poly q(kQuadrat);
  kfe::Schnittliste l;
  I8 n = 0;
  ASSERT_EQ(STRECKEN_SCHNITTPUNKTE(2, -1, 0.5, 0.25, q.x.data(), q.y.data(), q.n, l, n), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(l.seite[1], 2);
  EXPECT_NEAR(l.x[1], 1, 1e-12);
  EXPECT_NEAR(l.y[1], 5.0 / 12, 1e-12);
  EXPECT_NEAR(l.t[1], 1.0 / 3, 1e-12);
  EXPECT_EQ(l.seite[2], 4);
  EXPECT_NEAR(l.t[2], 2.0 / 3, 1e-12);
  // Through two corners (the diagonal), along a side, ending on a side.
  ASSERT_EQ(STRECKEN_SCHNITTPUNKTE(-1, 2, -1, 2, q.x.data(), q.y.data(), q.n, l, n), 0);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(STRECKEN_SCHNITTPUNKTE(-1, 2, 0, 0, q.x.data(), q.y.data(), q.n, l, n), 0);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(STRECKEN_SCHNITTPUNKTE(0.5, 0.5, 0.5, 1, q.x.data(), q.y.data(), q.n, l, n), 0);
  EXPECT_EQ(n, 0);
}

// Vertices that lie on the other polygon's sides go into it, load vertices
// near an element corner onto the corner; boxes apart by more than 2 t are
// disjoint, by exactly 2 t not.
TEST_F(FeLastpolygon, VerticesOnSidesAreInserted) {
  FE_GLOBALS.FE_GENAUIGKEIT = 0.001;
  Poly last({{0.5, -1}, {1.0005, 0.5}, {2, 0.5}, {2, 1}, {-1, 1.0004}, {-1, -1}});
  Poly elem(kQuadrat);
  I8 getrennt = 7;
  ASSERT_EQ(FNOSCHNITT(last.x.data(), last.y.data(), last.n, elem.x.data(), elem.y.data(), elem.n, 0.001, getrennt,
                       last.kapazitaet(), elem.kapazitaet()),
            0);
  EXPECT_EQ(getrennt, 0);
  // Corners (1,1) and (0,1) lie within e of the load side (2,1)-(-1,1.0004),
  // the load vertex (1.0005,0.5) within e of the element side x = 1.
  Punkte l, e;
  for (I8 i = 1; i <= last.n; ++i) l.emplace_back(last.x[std::size_t(i)], last.y[std::size_t(i)]);
  for (I8 i = 1; i <= elem.n; ++i) e.emplace_back(elem.x[std::size_t(i)], elem.y[std::size_t(i)]);
  EXPECT_EQ(l, (Punkte{{0.5, -1}, {1.0005, 0.5}, {2, 0.5}, {2, 1}, {1, 1}, {0, 1}, {-1, 1.0004}, {-1, -1}}));
  EXPECT_EQ(e, (Punkte{{0, 0}, {1, 0}, {1.0005, 0.5}, {1, 1}, {0, 1}}));
  EXPECT_EQ(last.x[0], -1.0);
  EXPECT_EQ(last.x[std::size_t(last.n + 1)], 0.5);

  // With t = 0.25 (exact in binary): a gap of 0.5 touches, 0.5001 not.
  for (auto [abstand, erwartet] : {std::pair{0.5, 0}, std::pair{0.5001, 1}, std::pair{-0.5, 0}}) {
    Poly a({{1 + abstand, 0}, {2, 0}, {2, 1}}), b(kQuadrat);
    ASSERT_EQ(FNOSCHNITT(a.x.data(), a.y.data(), a.n, b.x.data(), b.y.data(), b.n, 0.25, getrennt, a.kapazitaet(),
                         b.kapazitaet()),
              0);
    EXPECT_EQ(getrennt, erwartet) << abstand;
  }
}

// Two load vertices moved onto one element corner leave a side of length 0;
// a polygon without room for an insertion overflows. Both list the vertices
// in the error file.
TEST_F(FeLastpolygon, InsertionFailures) {
  FE_GLOBALS.FE_GENAUIGKEIT = 0.001;
  I8 getrennt = 0;
  {
    Poly a({{1.0003, 1}, {1, 1.0003}, {-1, 2}, {-1, -1}}), e(kQuadrat);
    EXPECT_EQ(FNOSCHNITT(a.x.data(), a.y.data(), a.n, e.x.data(), e.y.data(), e.n, 0.001, getrennt, a.kapazitaet(),
                         e.kapazitaet()),
              1);
    EXPECT_TRUE(gezeigt("fnosch"));
    EXPECT_TRUE(gezeigt("Speicherüberlauf in FNOSCHNITT"));
  }
  dtest::geschrieben.clear();
  {
    // The load vertex (0.5, 0) on the element's bottom side, no room for it.
    Poly a({{0.5, 0}, {2, -1}, {2, 2}, {-1, 2}, {-1, -1}}, 0), e(kQuadrat, 0);
    EXPECT_EQ(FNOSCHNITT(a.x.data(), a.y.data(), a.n, e.x.data(), e.y.data(), e.n, 0.001, getrennt, a.n, e.n), 1);
    EXPECT_FALSE(gezeigt("fnosch"));
    EXPECT_TRUE(gezeigt("Speicherüberlauf in FNOSCHNITT"));
  }
}

struct Gemeinsam {
  I8 getrennt = 0, zustand = -1, n = 0;
  double flaeche = 0, sx = 0, sy = 0;
  kfe::GemeinsamesPolygon g;
};

// The common polygon as the area-load conversion finds it.
Gemeinsam gemeinsam(const Punkte& last, const Punkte& element) {
  Gemeinsam r;
  Poly a(last, 20), e(element, 20);
  const double t = FE_GLOBALS.FE_GENAUIGKEIT;
  EXPECT_EQ(FNOSCHNITT(a.x.data(), a.y.data(), a.n, e.x.data(), e.y.data(), e.n, t, r.getrennt, a.kapazitaet(),
                       e.kapazitaet()),
            0);
  if (r.getrennt == 1) return r;
  std::vector<I8> ma(a.x.size()), me(e.x.size());
  EXPECT_EQ(FGEMPKTA(a.x.data(), a.y.data(), a.n, e.x.data(), e.y.data(), e.n, ma.data(), t), 0);
  EXPECT_EQ(FGEMPKTA(e.x.data(), e.y.data(), e.n, a.x.data(), a.y.data(), a.n, me.data(), t), 0);
  EXPECT_EQ(GEMFL(a.x.data(), a.y.data(), a.n, e.x.data(), e.y.data(), e.n, r.g, r.n, r.zustand, ma.data(), me.data(),
                  r.flaeche, r.sx, r.sy),
            0);
  return r;
}

// The vertices of a polygon without repeated and collinear ones, rounded.
std::set<std::pair<long long, long long>> ecken(Punkte p) {
  bool geaendert = true;
  while (geaendert && p.size() > 3) {
    geaendert = false;
    for (std::size_t k = 0; k < p.size(); ++k) {
      const auto a = p[(k + p.size() - 1) % p.size()], b = p[k], c = p[(k + 1) % p.size()];
      const double kreuz = (b.first - a.first) * (c.second - b.second) - (b.second - a.second) * (c.first - b.first);
      if (std::fabs(kreuz) < 1e-12) {
        p.erase(p.begin() + static_cast<long>(k));
        geaendert = true;
        break;
      }
    }
  }
  std::set<std::pair<long long, long long>> s;
  for (auto [x, y] : p) s.emplace(std::llround(x * 1e8), std::llround(y * 1e8));
  return s;
}

struct Paar {
  const char* name;
  Punkte last, element;
  I8 zustand;  // expected cover state, -1 when the boxes lie apart
  bool umriss = true;  // false: the pieces of a fan are joined, compare area and centroid only
};

const Punkte kDreieck{{0, 0}, {2, 0}, {0, 2}};
const Punkte kPfeil{{0, 0}, {2, 1}, {4, 0}, {2, 3}};  // a quadrilateral with a reflex corner at (2, 1)
const Punkte kU{{-1, -1}, {0.3, -1}, {0.3, 0.8}, {0.7, 0.8}, {0.7, -1}, {2, -1}, {2, 2}, {-1, 2}};

const Paar kPaare[] = {
    {"load inside the element", {{0.2, 0.2}, {0.6, 0.3}, {0.4, 0.7}}, kQuadrat, 2},
    {"element inside the load", {{-1, -1}, {3, -1}, {3, 2}, {-1, 2}}, kQuadrat, 1},
    {"identical", kQuadrat, kQuadrat, 2},
    {"apart", {{3, 3}, {4, 3}, {4, 4}}, kQuadrat, -1},
    {"outside, boxes overlapping", {{1.2, -1}, {3, -1}, {3, 3}, {-1, 3}, {-1, 1.2}, {1.2, 1.2}}, kQuadrat, 0},
    {"strip through two opposite sides", {{-1, 0.25}, {2, 0.25}, {2, 0.75}, {-1, 0.75}}, kQuadrat, 0},
    {"over one corner", {{0.6, 0.5}, {2, 0.5}, {2, 2}, {0.6, 2}}, kQuadrat, 0},
    {"slanted across", {{-0.5, 0.2}, {1.5, -0.3}, {1.6, 0.9}, {-0.3, 1.4}}, kQuadrat, 0},
    {"sharing a side", {{1, 0}, {2, 0}, {2, 1}, {1, 1}}, kQuadrat, 0},
    {"sharing a corner", {{1, 1}, {2, 1}, {2, 2}}, kQuadrat, 0},
    {"half, sides along the element's", {{0.5, 0}, {1.5, 0}, {1.5, 1}, {0.5, 1}}, kQuadrat, 0},
    {"through two corners", {{0, 0}, {2, 0}, {2, 2}, {1, 1}}, kQuadrat, 0},
    {"triangle of the element's corners", {{0, 0}, {1, 0}, {1, 1}}, kQuadrat, 2},
    {"concave U, its notch ending in the element", kU, kQuadrat, 0},
    {"concave L over a corner", {{0.5, -1}, {2, -1}, {2, 2}, {-1, 2}, {-1, 0.5}, {0.5, 0.5}}, kQuadrat, 0},
    {"slit through the element, all corners covered",
     {{-1, -1}, {0.3, -1}, {0.3, 1.5}, {0.7, 1.5}, {0.7, -1}, {2, -1}, {2, 2}, {-1, 2}}, kQuadrat, 0},
    {"notch between the corners", {{-1, -1}, {0.4, -1}, {0.5, 0.6}, {0.6, -1}, {2, -1}, {2, 2}, {-1, 2}}, kQuadrat, 0},
    {"triangle element, crossing", {{0.5, -0.5}, {1.5, 1.5}, {-0.5, 0.5}}, kDreieck, 0},
    {"reflex element, crossing", {{1, -1}, {3, -1}, {3, 4}, {1, 4}}, kPfeil, 0, false},
    {"reflex element, load over its notch", {{1.5, 0.2}, {2.5, 0.2}, {2.5, 2}, {1.5, 2}}, kPfeil, 0, false},
};

// Every pair against python3-shapely: the common area and centroid, and
// the outline when the common part is one polygon.
TEST_F(FeLastpolygon, CommonPolygonAsShapelyIntersectsThem) {
  const std::string datei = testhilfe::prozessordner() + "lastpolygon_paare.txt";
  {
    std::ofstream f(datei);
    f << std::setprecision(17);
    for (const auto& p : kPaare) {
      f << "A";
      for (auto [x, y] : p.last) f << " " << x << " " << y;
      f << "\nE";
      for (auto [x, y] : p.element) f << " " << x << " " << y;
      f << "\n";
    }
  }
  const std::string aus = datei + ".aus";
  ASSERT_EQ(testprozess::ausfuehren({"/usr/bin/python3",
                                     std::string(KALMO_TEST_DATA) + "/fe/data/lastpolygon_shapely.py", datei},
                                    testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true),
            0);
  struct Soll {
    double flaeche = 0, sx = 0, sy = 0;
    int teile = 0;
    Punkte umriss;
  };
  std::map<std::size_t, Soll> soll;
  std::ifstream in(aus);
  for (std::string zeile; std::getline(in, zeile);) {
    std::istringstream z(zeile);
    std::size_t i = 0;
    std::string w;
    z >> i >> w;
    if (w == "V") {
      for (double x, y; z >> x >> y;) soll[i].umriss.emplace_back(x, y);
    } else {
      soll[i].flaeche = std::stod(w);
      z >> soll[i].sx >> soll[i].sy >> soll[i].teile;
    }
  }
  ASSERT_EQ(soll.size(), std::size(kPaare));
  for (std::size_t i = 0; i < std::size(kPaare); ++i) {
    const auto& p = kPaare[i];
    const auto& s = soll[i];
    SCOPED_TRACE(p.name);
    const Gemeinsam r = gemeinsam(p.last, p.element);
    if (p.zustand < 0) {
      EXPECT_EQ(r.getrennt, 1);
      EXPECT_EQ(s.flaeche, 0.0);
      continue;
    }
    EXPECT_EQ(r.getrennt, 0);
    EXPECT_EQ(r.zustand, p.zustand);
    EXPECT_NEAR(r.flaeche, s.flaeche, 1e-9);
    if (s.flaeche > 0) {
      EXPECT_NEAR(r.sx, s.sx, 1e-9);
      EXPECT_NEAR(r.sy, s.sy, 1e-9);
    }
    if (s.teile == 1 && p.umriss) {
      Punkte unser;
      for (I8 k = 1; k <= r.n; ++k) unser.emplace_back(r.g.x[std::size_t(k)], r.g.y[std::size_t(k)]);
      EXPECT_EQ(ecken(unser), ecken(s.umriss));
      EXPECT_EQ(r.g.x[std::size_t(r.n + 1)], r.g.x[1]);
    }
  }
}

// A clockwise load polygon inside an element keeps its negative area; two
// load vertices on one element corner fail.
TEST_F(FeLastpolygon, ClockwiseLoadAndDoubleLink) {
  const Gemeinsam r = gemeinsam({{0.2, 0.2}, {0.4, 0.7}, {0.6, 0.3}}, kQuadrat);
  EXPECT_EQ(r.zustand, 2);
  EXPECT_LT(r.flaeche, 0);
  EXPECT_NEAR(r.flaeche, -0.09, 1e-12);

  Poly a({{0, 0}, {0.00005, 0}, {0.5, 0.5}}), e(kQuadrat);
  I8 ma[4] = {0, -1, -1, -1}, me[5] = {0, -1, 0, 0, 0};
  kfe::GemeinsamesPolygon g;
  I8 n = 5, z = 5;
  double f = 1, x = 1, y = 1;
  EXPECT_EQ(GEMFL(a.x.data(), a.y.data(), a.n, e.x.data(), e.y.data(), e.n, g, n, z, ma, me, f, x, y), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(z, 0);
  EXPECT_TRUE(gezeigt("Fehler in gemfl"));
}

}  // namespace
