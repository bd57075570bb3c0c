// Mesh editing: splitting at the centroid and at a side with the element
// across it, the diagonal split, points pulled onto a line and an arc, and
// the radial reinforcement directions of layered plates.
#include "fe/netz/netzbearbeiten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "fe/modell/befehle.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "fe/modell/schichtplatte.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/fe/fetest.h"

namespace {

using NetzEcken = std::vector<std::pair<double, double>>;

class FeNetzBearbeiten : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::befehle_anmelden();
    kfe::netzelemente_anmelden();
    kfe::netzbearbeiten_anmelden();
    kfe::NETZ_BEARBEITEN_WAHL = {};
    FE_MODELL.FE_MODELLART = 0;
  }
  void TearDown() override {
    kfe::NETZ_BEARBEITEN_WAHL = {};
    FeTest::TearDown();
  }
  static int fe(std::int64_t k, const std::string& zeile) {
    dtest::zeile(zeile);
    return SUBPLAT(k);
  }
  // An element with thickness hx.
  static std::int64_t element_h(std::initializer_list<std::pair<double, double>> e, double hx) {
    ecken(e);
    FED_AKTUELL.daten[kfe::D_HX] = hx;
    std::int64_t n = 0;
    EXPECT_EQ(FEDEIN(n), 0);
    return n;
  }
  // The corners of row r and its area (absolute).
  static NetzEcken ecken_von(std::int64_t r, double* flaeche = nullptr) {
    EXPECT_EQ(FEDLES(r), 0);
    const auto& a = FED_AKTUELL;
    NetzEcken e;
    const int n = a.form == 2 ? 4 : 3;
    double f = 0;
    for (int i = 1; i <= n; ++i) {
      e.emplace_back(a.x[std::size_t(i)], a.y[std::size_t(i)]);
      const int j = i % n + 1;
      f += a.x[std::size_t(i)] * a.y[std::size_t(j)] - a.x[std::size_t(j)] * a.y[std::size_t(i)];
    }
    if (flaeche) *flaeche = std::fabs(f) / 2;
    return e;
  }
  static std::string pick(std::int64_t r, std::int64_t id) {
    return std::to_string(r) + " " + std::to_string(id) + " 0 0";
  }
};

// Side 2 of (0,0)-(2,0)-(2,1)-(0,1), a neighbour to the right with its own
// thickness: six triangles meeting at (2, 0.5), areas 0.5, 0.5, 1.0 on each
// side; the neighbour's triangles keep its thickness (before, they took the
// picked element's).
TEST_F(FeNetzBearbeiten, SeiteTeilenMitNachbar) {
  const auto links = element_h({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, 0.2);
  element_h({{2, 0}, {4, 0}, {4, 1}, {2, 1}}, 0.3);
  EXPECT_EQ(fe(10, pick(links, 2) + " ]"), 0);
  const auto z = zeilen(310);
  ASSERT_EQ(z.size(), 6u);
  std::vector<double> f_links, f_rechts;
  std::int64_t m = 0;
  for (auto r : z) {
    double f = 0;
    const NetzEcken e = ecken_von(r, &f);
    EXPECT_EQ(FED_AKTUELL.form, 1);
    EXPECT_EQ(E_FELD.R(r, 1), 1.0);
    ASSERT_EQ(e[2], std::make_pair(2.0, 0.5));
    // One node for the midpoint.
    if (m == 0) m = E_FELD.I(r, 9);
    EXPECT_EQ(E_FELD.I(r, 9), m);
    const bool rechts = e[0].first + e[1].first > 4.0 - 1e-9;
    (rechts ? f_rechts : f_links).push_back(f);
    EXPECT_EQ(FED_AKTUELL.daten[kfe::D_HX], rechts ? 0.3 : 0.2);
  }
  std::sort(f_links.begin(), f_links.end());
  std::sort(f_rechts.begin(), f_rechts.end());
  EXPECT_EQ(f_links, (std::vector<double>{0.5, 0.5, 1.0}));
  EXPECT_EQ(f_rechts, (std::vector<double>{0.5, 0.5, 1.0}));
  // Every point is still used: 6 corners of the two rectangles and M.
  EXPECT_EQ(punkte(), 7);
}

// Inside: 4 triangles at the centroid of a quadrilateral, 3 of a triangle;
// a side on the boundary splits the picked element alone; a side picked on
// a triangle (side 3, turned by two places).
TEST_F(FeNetzBearbeiten, InnenUndRandseite) {
  struct Fall {
    NetzEcken ecken;
    int kennung;
    std::size_t anzahl;
    std::pair<double, double> knoten;
  } faelle[] = {{{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 5, 4, {1, 1}},
                {{{0, 0}, {3, 0}, {0, 3}}, 5, 3, {1, 1}},
                {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, 1, 3, {1, 0}},
                {{{0, 0}, {2, 0}, {0, 2}}, 3, 2, {0, 1}}};
  for (const Fall& f : faelle) {
    E_FELD.clear();
    P_FELD.clear();
    ecken({});
    auto& a = FED_AKTUELL;
    a.form = f.ecken.size() == 4 ? 2 : 1;
    for (std::size_t i = 0; i < f.ecken.size(); ++i) a.x[i + 1] = f.ecken[i].first, a.y[i + 1] = f.ecken[i].second;
    std::int64_t r = 0;
    ASSERT_EQ(FEDEIN(r), 0);
    EXPECT_EQ(fe(10, pick(r, f.kennung) + " ]"), 0);
    const auto z = zeilen(310);
    ASSERT_EQ(z.size(), f.anzahl) << f.kennung;
    double summe = 0, gesamt = 0;
    for (std::size_t i = 0; i < f.ecken.size(); ++i) {
      const auto& p = f.ecken[i];
      const auto& q = f.ecken[(i + 1) % f.ecken.size()];
      gesamt += (p.first * q.second - q.first * p.second) / 2;
    }
    for (auto n : z) {
      double fl = 0;
      const NetzEcken e = ecken_von(n, &fl);
      EXPECT_NEAR(e[2].first, f.knoten.first, 1e-12);
      EXPECT_NEAR(e[2].second, f.knoten.second, 1e-12);
      summe += fl;
    }
    EXPECT_NEAR(summe, gesamt, 1e-12);
  }
}

// The diagonal of a quadrilateral: adjacent corners and a node shared by
// two quadrilaterals are refused with their messages, node 2 asked again.
TEST_F(FeNetzBearbeiten, Diagonale) {
  element({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  element({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
  EXPECT_EQ(fe(18, "0 0 0 0 1 0 1 1 ]"), 0);
  EXPECT_TRUE(gezeigt("PUNKTE IDENTISCH"));
  EXPECT_TRUE(gezeigt("keine Elementdiagonale gepickt"));
  EXPECT_FALSE(gezeigt("Mehr als ein Element gefunden"));
  auto z = zeilen(310);
  ASSERT_EQ(z.size(), 3u);
  std::vector<NetzEcken> e;
  for (auto r : z) e.push_back(ecken_von(r));
  std::sort(e.begin(), e.end());
  EXPECT_EQ(e[0], (NetzEcken{{0, 0}, {1, 0}, {1, 1}}));
  EXPECT_EQ(e[1], (NetzEcken{{0, 0}, {1, 1}, {0, 1}}));
  // (1,0) and (1,1) lie on the triangle and on the other quadrilateral.
  EXPECT_EQ(fe(18, "1 0 1 1 0 1 ]"), 0);
  EXPECT_TRUE(gezeigt("Mehr als ein Element gefunden"));
  EXPECT_TRUE(gezeigt("Kein Element gefunden"));
  EXPECT_EQ(zeilen(310).size(), 3u);
}

// Points within the catch width of the line through two nodes move onto
// it; farther ones and the nodes themselves stay.
TEST_F(FeNetzBearbeiten, PunkteAufLinie) {
  element({{0, 0}, {1, 0.01}, {2, 0}, {1, 1}});
  element({{0, 0}, {1, 1}, {1, -0.05}});
  kante(5, 5, 6, 6);
  EXPECT_EQ(fe(17, "0 0 2 0 0.02 ]"), 0);
  std::vector<std::pair<double, double>> p;
  for (std::int64_t i = 1; i <= P_FELD.anzahl; ++i)
    if (P_FELD.typ(i) == kdb::PT_PUNKT) p.emplace_back(P_FELD.X(i), P_FELD.Y(i));
  EXPECT_NE(std::find(p.begin(), p.end(), std::make_pair(1.0, 0.0)), p.end());
  EXPECT_NE(std::find(p.begin(), p.end(), std::make_pair(1.0, -0.05)), p.end());
  EXPECT_EQ(std::find(p.begin(), p.end(), std::make_pair(1.0, 0.01)), p.end());
  EXPECT_EQ(kfe::NETZ_BEARBEITEN_WAHL.schnitt_fangweite, 0.02);
  // Identical nodes: the message, node 1 again.
  EXPECT_EQ(fe(17, "0 0 0 0 ]"), 0);
  EXPECT_TRUE(gezeigt("Die Knoten sind identisch!"));
}

// The arc from 300 degrees through 0 to 30: points at 10 and 310 degrees
// move onto the circle, one at 200 degrees and one beyond the catch width
// stay; equal angles are refused.
TEST_F(FeNetzBearbeiten, PunkteAufKreisbogen) {
  const double r = 1.01;
  auto bei = [&](double grad, double rad) {
    const double w = grad * std::numbers::pi / 180;
    return std::make_pair(5 + rad * std::cos(w), 5 + rad * std::sin(w));
  };
  kante(5, 5, 30, 30);
  for (auto [g, rad] : {std::pair{10.0, r}, {310.0, r}, {200.0, r}, {20.0, 1.05}}) {
    const auto p = bei(g, rad);
    kante(p.first, p.second, 40, 40);
  }
  EXPECT_EQ(fe(19, "1 5 5 1 300 300 30 0.02 ]"), 0);
  EXPECT_TRUE(gezeigt("alpha 1 darf nicht gleich alpha 2 sein!"));
  std::vector<double> radien;
  for (std::int64_t i = 1; i <= P_FELD.anzahl; ++i) {
    if (P_FELD.typ(i) != kdb::PT_PUNKT || P_FELD.X(i) > 20) continue;
    const double d = std::hypot(P_FELD.X(i) - 5, P_FELD.Y(i) - 5);
    if (d > 0.5) radien.push_back(std::round(d * 1e9) / 1e9);
  }
  std::sort(radien.begin(), radien.end());
  EXPECT_EQ(radien, (std::vector<double>{1.0, 1.0, 1.01, 1.05}));
  const auto& w = kfe::NETZ_BEARBEITEN_WAHL;
  EXPECT_EQ(w.kreis_alpha1, 300.0);
  EXPECT_EQ(w.kreis_alpha2, 30.0);
  // The construction arc stores nothing.
  const auto vorher = E_FELD.anzahl;
  EXPECT_EQ(fe(20, "5 5 2 10 80 ]"), 0);
  EXPECT_EQ(E_FELD.anzahl, vorher);
  EXPECT_EQ(w.bogen_alpha2, 80.0);
}

TEST_F(FeNetzBearbeiten, Quadrantenwinkel) {
  const double pi = std::numbers::pi;
  const struct {
    double dx, dy, w;
  } faelle[] = {{1, 0, 0},      {1, 1, pi / 4},       {0, 1, pi / 2},          {-1, 1, 3 * pi / 4},
                {-1, 0, pi},    {-1, -1, 5 * pi / 4}, {0, -1, 3 * pi / 2},     {1, -1, 7 * pi / 4}};
  for (const auto& f : faelle) EXPECT_NEAR(kfe::quadrantenwinkel(f.dx, f.dy), f.w, 1e-12) << f.dx << " " << f.dy;
}

// Radial directions only for selected layered plates; an element centred
// on the centre gets 45 and 135; none with a layered row: "Nichts
// geändert"; the element rows keep their real columns.
TEST_F(FeNetzBearbeiten, KreismitteNurSchichtplatten) {
  const auto a = element({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
  const auto b = element({{2, -1}, {4, -1}, {4, 1}, {2, 1}});
  const auto c = element({{0, 2}, {1, 2}, {0, 3}});
  for (auto r : {a, b, c}) kdb::selektieren(r);
  kante(0, 0, 9, 9);
  EXPECT_EQ(fe(36, "0 0"), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Nichts geändert")));
  ASSERT_EQ(kfe::schichtzeile_anlegen(a, {}), 0);
  ASSERT_EQ(kfe::schichtzeile_anlegen(b, {}), 0);
  EXPECT_EQ(fe(36, "0 0"), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Selektierte Elemente geändert")));
  kfe::SchichtSatz s;
  ASSERT_EQ(kfe::schichtsatz_lesen(a, s), 0);
  EXPECT_EQ(s.richtung1, 45.0);
  EXPECT_EQ(s.richtung2, 135.0);
  ASSERT_EQ(kfe::schichtsatz_lesen(b, s), 0);
  EXPECT_NEAR(s.richtung1, 0.0, 1e-12);
  EXPECT_NEAR(s.richtung2, 90.0, 1e-12);
  for (auto r : {a, b}) EXPECT_EQ(E_FELD.R(r, 1), 2.0);
  EXPECT_EQ(kfe::schichtzeile(c), 0);
}

}  // namespace
