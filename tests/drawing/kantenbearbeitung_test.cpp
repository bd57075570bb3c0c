// Editing of edges: join, trim, fillet, chamfer, lengthen and split, worked
// out by hand; the edited edges keep their layer and attributes, other
// elements on their points stay.
#include <algorithm>
#include <cmath>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/pointfield.h"
#include "drawing/kanten.h"
#include "drawing/kantenbearbeitung.h"
#include "drawing/kreise.h"
#include "tests/drawing/zeichentest.h"

using dtest::abbruch;
using dtest::position;
using dtest::text;

namespace {

class KantenBearbeiten : public ztest::ZeichenTest {
 protected:
  void TearDown() override {
    kzeichnen::KANTEN_BEARBEITUNG = {};
    ZeichenTest::TearDown();
  }
  // The live edges as (x1, y1, x2, y2), rounded to 1e-9, in row order.
  static std::vector<std::vector<double>> kanten() {
    std::vector<std::vector<double>> k;  // sorted
    for (auto r : zeilen(kdb::TYP_KANTE)) {
      const std::int64_t a = E_FELD.I(r, 7), b = E_FELD.I(r, 8);
      std::vector<double> e = {P_FELD.X(a), P_FELD.Y(a), P_FELD.X(b), P_FELD.Y(b)};
      for (auto& v : e) v = std::round(v * 1e9) / 1e9 + 0.0;
      k.push_back(e);
    }
    return k;
  }
  using K = std::vector<std::vector<double>>;
};

TEST_F(KantenBearbeiten, JoinMeetsInOneSharedPointAndDropsWallValues) {
  const std::int64_t a = kante(0, 0, 2, 0);
  const std::int64_t b = kante(3, 1, 3, 5);
  E_FELD.I(a, 9) = 9;  // a wall edge
  E_FELD.R(a, 1) = 0.25;
  E_FELD.I(a, 6) = 7;
  // A circle about the dropped end (2,0) keeps its point.
  std::int64_t kr = 0, kp[3]{};
  double kx[4] = {2, 3, 0, 0}, ky[4] = {0, 0, 0, 0};
  ASSERT_EQ(KREIS(kr, kp, kx, ky, KR_MP), 0);
  dtest::antworten = {position(1, 0, a), position(3, 4, b), abbruch()};
  ASSERT_EQ(befehl(12, 2, "3"), 0);
  EXPECT_EQ(kanten(), (K{{0, 0, 3, 0}, {3, 5, 3, 0}}));
  const auto z = zeilen(kdb::TYP_KANTE);
  EXPECT_EQ(E_FELD.I(z[0], 8), E_FELD.I(z[1], 8));
  EXPECT_EQ(E_FELD.I(z[0], 9), 0);
  EXPECT_EQ(E_FELD.R(z[0], 1), 0.0);
  EXPECT_EQ(E_FELD.I(z[0], 6), 7);
  ASSERT_EQ(KR_RECHNE(kr), 0);
  EXPECT_EQ(KREISDATEN.x[0], 2.0);
  EXPECT_EQ(KREISDATEN.radius, 1.0);
  // Picked beyond the intersection: the far end is kept.
  E_FELD.clear();
  P_FELD.clear();
  const std::int64_t c = kante(0, 0, 4, 0), d = kante(2, -1, 2, 1);
  dtest::antworten = {position(3, 0, c), position(2, 0.5, d), abbruch()};
  ASSERT_EQ(befehl(12, 2, "3"), 0);
  EXPECT_EQ(kanten(), (K{{4, 0, 2, 0}, {2, 1, 2, 0}}));
  // Parallel edges: 1, nothing changed.
  const K vorher = kanten();
  const std::int64_t e = kante(0, 5, 4, 5);
  dtest::antworten = {position(1, 5, e), position(1, 0, zeilen(kdb::TYP_KANTE)[0])};
  EXPECT_EQ(befehl(12, 2, "3"), 1);
  K nachher = kanten();
  nachher.pop_back();
  EXPECT_EQ(nachher, vorher);
}

TEST_F(KantenBearbeiten, JoinWithoutDialogue) {
  std::int64_t a = kante(0, 0, 2, 0), b = kante(3, 1, 3, 5);
  ASSERT_EQ(KA_VERKNUEPFEN_AUTO(a, b, 1, 0, 3, 4), 0);
  EXPECT_EQ(kanten(), (K{{0, 0, 3, 0}, {3, 5, 3, 0}}));
  EXPECT_EQ(E_FELD.I(a, 8), E_FELD.I(b, 8));
  std::int64_t null = 0;
  EXPECT_EQ(KA_VERKNUEPFEN_AUTO(null, b, 0, 0, 0, 0), 1);
}

TEST_F(KantenBearbeiten, TrimAgainstCircleEdgeAndEllipse) {
  const std::int64_t a = kante(0, 0, 10, 0);
  std::int64_t kr = 0, kp[3]{};
  double kx[4] = {5, 0, 0, 1}, ky[4] = {0, 0, 0, 0};
  ASSERT_EQ(KREIS(kr, kp, kx, ky, KR_MR), 0);
  std::int64_t weit = 0, wp[3]{};
  double wx[4] = {5, 0, 0, 1}, wy[4] = {3, 0, 0, 0};
  ASSERT_EQ(KREIS(weit, wp, wx, wy, KR_MR), 0);
  // Nearest of the two intersections (4,0), (6,0) to the second pick; then a
  // circle the line misses: message, nothing changed, the loop goes on.
  dtest::antworten = {position(1, 0, a), position(4, 0.2, kr), position(1, 0, a), position(5, 2, weit), abbruch()};
  ASSERT_EQ(befehl(12, 2, "4"), 0);
  EXPECT_EQ(kanten(), (K{{0, 0, 4, 0}}));
  EXPECT_TRUE(gezeigt(kbase::from_utf8("kein Stoßpunkt vorhanden")));
  // Extended to an edge; an element of another type is refused.
  const std::int64_t r = zeilen(kdb::TYP_KANTE)[0];
  const std::int64_t w = kante(7, -1, 7, 1);
  std::int64_t m = 0, mp = 0;
  double mx = 9, my = 9;
  ASSERT_EQ(MARKE(m, mp, mx, my), 0);
  dtest::antworten = {position(1, 0, r), position(9, 9, m), position(7, 0, w), abbruch()};
  ASSERT_EQ(befehl(12, 2, "4"), 0);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("Zulässige Elementtypen: Kante, Kreis, Ellipse!")));
  EXPECT_EQ(kanten()[0], (std::vector<double>{0, 0, 7, 0}));
  // An ellipse of semi-axes 2 and 1 about (12,0): cut back to (10,0).
  std::int64_t el = 0;
  ASSERT_EQ(ELLIPSE(el, 1, 0, 2, 1, 12, 0, 0, 0), 0);
  dtest::antworten = {position(1, 0, zeilen(kdb::TYP_KANTE)[0]), position(10.1, 0.1, el), abbruch()};
  ASSERT_EQ(befehl(12, 2, "4"), 0);
  EXPECT_EQ(kanten()[0], (std::vector<double>{0, 0, 10, 0}));
}

TEST_F(KantenBearbeiten, FilletTangentPointsAndRadius) {
  // A right-angled corner, then a corner of 60 degrees.
  struct Fall {
    double x2, y2, r;
  };
  for (const Fall f : {Fall{5, 5, 1}, Fall{5 - 2.5, 5 * std::sqrt(3.0) / 2, 0.5}}) {
    E_FELD.clear();
    P_FELD.clear();
    const std::int64_t a = kante(0, 0, 5, 0), b = kante(5, 0, f.x2, f.y2);
    dtest::antworten = {position(2, 0, a), position((5 + f.x2) / 2, f.y2 / 2, b)};
    ASSERT_EQ(befehl(12, 2, "5 " + std::to_string(f.r)), 0);
    const auto z = zeilen(kdb::TYP_KANTE);
    const auto bogen = zeilen(kdb::TYP_KREIS);
    ASSERT_EQ(z.size(), 2u);
    ASSERT_EQ(bogen.size(), 1u);
    // Tangent points at r tan(c/2) from the corner, c the deflection.
    const double innen = std::acos(((0 - 5) * (f.x2 - 5) + 0 * f.y2) / (5 * std::hypot(f.x2 - 5, f.y2)));
    const double d = f.r / std::tan(innen / 2);
    const std::int64_t t1 = E_FELD.I(z[0], 8), t2 = E_FELD.I(z[1], 8);
    EXPECT_NEAR(P_FELD.X(t1), 5 - d, 1e-9);
    EXPECT_NEAR(P_FELD.Y(t1), 0, 1e-9);
    EXPECT_NEAR(std::hypot(P_FELD.X(t2) - 5, P_FELD.Y(t2)), d, 1e-9);
    // The arc shares the tangent points, has the radius and its centre lies
    // at r from both edges, on the inside.
    ASSERT_EQ(KR_RECHNE(bogen[0]), 0);
    EXPECT_EQ(E_FELD.I(bogen[0], 11), KB_PPR);
    EXPECT_TRUE((E_FELD.I(bogen[0], 7) == t1 && E_FELD.I(bogen[0], 8) == t2) ||
                (E_FELD.I(bogen[0], 7) == t2 && E_FELD.I(bogen[0], 8) == t1));
    EXPECT_NEAR(KREISDATEN.radius, f.r, 1e-9);
    EXPECT_NEAR(KREISDATEN.x[0], 5 - d, 1e-9);
    EXPECT_NEAR(KREISDATEN.y[0], f.r, 1e-9);
    if (f.r == 1) {
      EXPECT_EQ(kanten(), (K{{0, 0, 4, 0}, {5, 5, 5, 1}}));
      // Counter-clockwise from (4,0) to (5,1): bulging to the corner.
      EXPECT_EQ(E_FELD.I(bogen[0], 7), t1);
    }
  }
}

// Corners without a fillet: edges meeting at an angle too small to tell from
// zero, and radii whose tangent points lie beyond an edge's kept end. The
// command refuses with a message and leaves the edges as they were.
TEST_F(KantenBearbeiten, FilletRefusesFoldedCornersAndTooLargeRadii) {
  struct Fall {
    double x2, y2, r;  // the second edge (5,0)-(x2,y2), the radius
    const char* meldung;
  } faelle[] = {
      {0, -5e-5, 0.05, "Winkel zwischen den Kanten zu klein!"},
      {0, -5e-5, 1e-6, "Winkel zwischen den Kanten zu klein!"},
      {5, 5, 6, "Radius zu groß für die Kanten!"},
      {5, 1, 2, "Radius zu groß für die Kanten!"},
      // 11.3 degrees: tangent points 0.505 from the corner, beyond the 0.255 of the second edge.
      {4.75, -0.05, 0.05, "Radius zu groß für die Kanten!"},
  };
  for (const auto& f : faelle) {
    E_FELD.clear();
    P_FELD.clear();
    dtest::geschrieben.clear();
    const std::int64_t a = kante(0, 0, 5, 0), b = kante(5, 0, f.x2, f.y2);
    const K vorher = kanten();
    dtest::antworten = {position(2, 0, a), position((5 + f.x2) / 2, f.y2 / 2, b)};
    EXPECT_EQ(befehl(12, 2, "5 " + std::to_string(f.r)), 1) << f.x2 << " " << f.r;
    EXPECT_TRUE(gezeigt(kbase::L1(f.meldung))) << f.meldung;
    EXPECT_EQ(kanten(), vorher);
    EXPECT_EQ(zeilen(kdb::TYP_KANTE), (std::vector<std::int64_t>{a, b}));
    EXPECT_TRUE(zeilen(kdb::TYP_KREIS).empty());
  }
  // A sharp corner that has room: 0.05 on edges 5 long.
  E_FELD.clear();
  P_FELD.clear();
  const std::int64_t a = kante(0, 0, 5, 0), b = kante(5, 0, 0, -1);
  dtest::antworten = {position(2, 0, a), position(2.5, -0.5, b)};
  ASSERT_EQ(befehl(12, 2, "5 0.05"), 0);
  const double d = 0.05 / std::tan(std::atan(0.2) / 2);
  const auto z = zeilen(kdb::TYP_KANTE);
  ASSERT_EQ(z.size(), 2u);
  EXPECT_NEAR(P_FELD.X(E_FELD.I(z[0], 8)), 5 - d, 1e-9);
  EXPECT_EQ(zeilen(kdb::TYP_KREIS).size(), 1u);
}

TEST_F(KantenBearbeiten, ChamferCutsTheCorner) {
  const std::int64_t a = kante(0, 0, 5, 0), b = kante(5, 0, 5, 5);
  dtest::antworten = {position(2, 0, a), position(5, 3, b)};
  ASSERT_EQ(befehl(12, 2, "6 0.5"), 0);
  EXPECT_EQ(kanten(), (K{{0, 0, 4.5, 0}, {5, 5, 5, 0.5}, {4.5, 0, 5, 0.5}}));
  const auto z = zeilen(kdb::TYP_KANTE);
  EXPECT_EQ(E_FELD.I(z[2], 7), E_FELD.I(z[0], 8));
  EXPECT_EQ(E_FELD.I(z[2], 8), E_FELD.I(z[1], 8));
  // The corner point (5,0) is gone with the edges that used it.
  std::int64_t p = 0;
  PKTSUCH(5, 0, 1, p);
  EXPECT_EQ(p, 0);
}

TEST_F(KantenBearbeiten, Lengthen) {
  // "um_Strecke" -1 at P2, "auf_Gesamtlänge" 6 at P1, "auf_Punkt" (2,1) at P2.
  std::int64_t a = kante(0, 0, 4, 0);
  dtest::antworten = {position(2, 0, a), position(4, 0)};
  ASSERT_EQ(befehl(12, 2, "1 1 -1"), 0);
  EXPECT_EQ(kanten(), (K{{0, 0, 3, 0}}));
  E_FELD.clear();
  P_FELD.clear();
  a = kante(0, 0, 4, 0);
  dtest::antworten = {position(2, 0, a), position(0, 0)};
  ASSERT_EQ(befehl(12, 2, "1 2 6"), 0);
  EXPECT_EQ(kanten(), (K{{4, 0, -2, 0}}));
  E_FELD.clear();
  P_FELD.clear();
  a = kante(0, 0, 4, 0);
  std::int64_t m = 0, mp = 0;
  double mx = 2, my = 1;
  ASSERT_EQ(MARKE(m, mp, mx, my), 0);
  // A point not of the edge is refused and asked again.
  dtest::antworten = {position(2, 1), position(2, 0, a), position(2, 1), position(4, 0)};
  ASSERT_EQ(befehl(12, 2, "1 3"), 0);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("Punkt gehört nicht zur Kante!")));
  EXPECT_EQ(kanten(), (K{{0, 0, 2, 0}}));
  // Total length 0: 1, unchanged; a caught point of the edge itself: 0.
  a = zeilen(kdb::TYP_KANTE)[0];
  dtest::antworten = {position(1, 0, a), position(2, 0)};
  EXPECT_EQ(befehl(12, 2, "1 2 0"), 1);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("Gesamtlänge = 0!")));
  dtest::antworten = {position(2, 0), position(1, 0, a)};
  EXPECT_EQ(befehl(12, 2, "1 3"), 0);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("Punkt gehört zur Kante!")));
  EXPECT_EQ(kanten(), (K{{0, 0, 2, 0}}));
}

TEST_F(KantenBearbeiten, SplitKeepsTheEdgesProperties) {
  struct Fall {
    std::string zeile;
    std::vector<dtest::Antwort> weiter;
    K kanten;
    K marken;
  };
  const std::vector<Fall> faelle = {
      {"2 1 0.5", {}, {{0, 0, 2, 0}, {4, 0, 2, 0}}, {{2, 0}}},
      {"2 1 0.25", {position(4, 0)}, {{0, 0, 3, 0}, {4, 0, 3, 0}}, {{3, 0}}},
      {"2 2 5", {text("2"), position(2, 0)}, {{0, 0, 2, 0}, {4, 0, 2, 0}}, {{2, 0}}},
      {"2 4 4", {}, {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 3, 0}, {3, 0, 4, 0}}, {{1, 0}, {2, 0}, {3, 0}}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.zeile);
    E_FELD.clear();
    P_FELD.clear();
    const std::int64_t a = kante(0, 0, 4, 0);
    E_FELD.I(a, 6) = 7;
    E_FELD.I(a, 12) = 3;
    const std::int64_t wort = E_FELD.I(a, 2) + 5;  // colour digit changed
    E_FELD.I(a, 2) = wort;
    dtest::antworten = {position(2, 0, a)};
    for (auto w : f.weiter) {
      if (w.art == dtest::Antwort::Position && w.x == 2) w.segment = a;  // the edge once more
      dtest::antworten.push_back(w);
    }
    ASSERT_EQ(befehl(12, 2, f.zeile), 0);
    EXPECT_EQ(kanten(), f.kanten);
    EXPECT_EQ(marken(), f.marken);
    for (auto r : zeilen(kdb::TYP_KANTE)) {
      EXPECT_EQ(E_FELD.I(r, 6), 7);
      EXPECT_EQ(E_FELD.I(r, 12), 3);
      EXPECT_EQ(E_FELD.I(r, 2), wort);
    }
    if (f.zeile == "2 2 5") {
      EXPECT_TRUE(gezeigt(kbase::from_utf8("Strecke >= Kantenlänge")));
    }
  }
}

TEST_F(KantenBearbeiten, SplitWithAnEdge) {
  const std::int64_t a = kante(0, 0, 10, 0);
  kante(2, -1, 2, 1);      // crossed
  kante(5, -1, 5, 1);      // crossed
  kante(10, 0, 10, 3);     // touches at the end only
  kante(12, -1, 12, 1);    // crosses the extension
  *kdb::planval.current_scale = 2;
  kante(7, -1, 7, 1);      // another scale
  *kdb::planval.current_scale = 1;
  dtest::antworten = {position(1, 0, a)};
  ASSERT_EQ(befehl(12, 2, "2 5"), 0);
  auto k = kanten();
  std::sort(k.begin(), k.end());
  EXPECT_EQ(k, (K{{0, 0, 10, 0},
                         {2, -1, 2, 0},
                         {2, 1, 2, 0},
                         {5, -1, 5, 0},
                         {5, 1, 5, 0},
                         {7, -1, 7, 1},
                         {10, 0, 10, 3},
                         {12, -1, 12, 1}}));
  EXPECT_EQ(marken(), (K{{2, 0}, {5, 0}}));
  EXPECT_TRUE(gezeigt("Anzahl geteilte Kanten:       2"));
}

}  // namespace
