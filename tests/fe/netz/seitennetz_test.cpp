// Rectangular regions meshed by the element side length from caught x and
// y values, and the construction marks at the crossings of caught values:
// the grid, the divisions by rounding, merged values, the catch limit, the
// side length asked when it is 0, the tiling checked with python3-shapely.
#include "fe/netz/seitennetz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "fe/modell/befehle.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/fe/fetest.h"

namespace {

using Ecken = std::vector<std::pair<double, double>>;

class FeSeitennetz : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::befehle_anmelden();
    kfe::netzelemente_anmelden();
    kfe::seitennetz_anmelden();
    kfe::SEITENNETZ_FANG = {};
    kfe::PUNKTE_FANG = {};
    FE_MODELL.FE_MODELLART = 0;
  }
  // Marks at the points the catches need.
  static void marken_setzen(const Ecken& p) {
    for (auto [x, y] : p) {
      std::int64_t e = 0, q = 0;
      double a = x, b = y;
      ASSERT_EQ(MARKE(e, q, a, b), 0);
    }
  }
  static int fe(std::int64_t k, const std::string& zeile) {
    dtest::zeile(zeile);
    return SUBPLAT(k);
  }
  static std::vector<Ecken> netz() {
    std::vector<Ecken> n;
    for (auto r : zeilen(310)) {
      EXPECT_EQ(FEDLES(r), 0);
      const auto& a = FED_AKTUELL;
      Ecken e;
      for (int i = 1; i <= (a.form == 2 ? 4 : 3); ++i) e.emplace_back(a.x[std::size_t(i)], a.y[std::size_t(i)]);
      n.push_back(e);
    }
    return n;
  }
  // How many elements use each side (by its two point numbers).
  static std::map<std::pair<std::int64_t, std::int64_t>, int> seiten() {
    std::map<std::pair<std::int64_t, std::int64_t>, int> s;
    for (auto r : zeilen(310)) {
      const int n = E_FELD.I(r, 10) == 0 ? 3 : 4;
      for (int i = 0; i < n; ++i) {
        std::int64_t a = E_FELD.I(r, 7 + i), b = E_FELD.I(r, 7 + (i + 1) % n);
        if (a > b) std::swap(a, b);
        ++s[{a, b}];
      }
    }
    return s;
  }
};

// Catches "x y" pairs into one list and ends it.
std::string liste(const Ecken& p) {
  std::ostringstream z;
  for (auto [x, y] : p) z << x << " " << y << " ";
  return z.str() + "] ";
}

}  // namespace

// x caught at 0, 3, 1.5 and 0 again, y at 0 and 2: two cells of 3 × 4,
// column by column within each cell; the counts of the last cell stay.
TEST_F(FeSeitennetz, ZweiZellenSpaltenweise) {
  marken_setzen({{0, 0}, {3, 0}, {1.5, 0}, {0, 2}});
  ASSERT_EQ(fe(40, liste({{0, 0}, {3, 0}, {1.5, 0}, {0, 0}}) + liste({{0, 0}, {0, 2}})), 0);
  const auto n = netz();
  ASSERT_EQ(n.size(), 24u);
  for (int l = 0; l < 4; ++l)
    EXPECT_EQ(n[std::size_t(l)], (Ecken{{0, 0.5 * l}, {0.5, 0.5 * l}, {0.5, 0.5 * (l + 1)}, {0, 0.5 * (l + 1)}}));
  EXPECT_EQ(n[12][0], (std::pair<double, double>{1.5, 0.0}));
  EXPECT_EQ(FE_GLOBALS.FE_TEILUNG1, 3);
  EXPECT_EQ(FE_GLOBALS.FE_TEILUNG2, 4);
  EXPECT_TRUE(gezeigt("Ende = rechte Maustaste"));
  // One connected mesh: 7 × 5 nodes (the 4 marks' points among them).
  EXPECT_EQ(punkte(), 35);
}

namespace {
struct Teilung {
  const char* name;
  std::vector<double> x, y;  // caught values
  double h;
  std::int64_t cx, cy;  // divisions of the single cell
};
class FeSeitennetzTeilung : public FeSeitennetz, public ::testing::WithParamInterface<Teilung> {};
}  // namespace

// Rounded divisions, at least one; values closer than 0.01 m merge.
TEST_P(FeSeitennetzTeilung, Zelle) {
  const Teilung& t = GetParam();
  FE_GLOBALS.FE_SEITENLAENGE = t.h;
  Ecken xs, ys;
  for (double x : t.x) xs.emplace_back(x, 0.0);
  for (double y : t.y) ys.emplace_back(0.0, y);
  marken_setzen(xs);
  marken_setzen(ys);
  ASSERT_EQ(fe(40, liste(xs) + liste(ys)), 0);
  EXPECT_EQ(netz().size(), std::size_t(t.cx * t.cy));
  EXPECT_EQ(FE_GLOBALS.FE_TEILUNG1, t.cx);
  EXPECT_EQ(FE_GLOBALS.FE_TEILUNG2, t.cy);
}

INSTANTIATE_TEST_SUITE_P(Faelle, FeSeitennetzTeilung,
                         ::testing::Values(Teilung{"Rund074und076", {0, 0.74}, {0, 0.76}, 0.5, 1, 2},
                                           Teilung{"KuerzerAlsHalbeSeite", {0, 0.2}, {0, 1.25}, 0.5, 1, 3},
                                           Teilung{"NaheWerteVerschmolzen", {0, 0.008, 1}, {0, 1, 1.01}, 0.25, 4, 4}),
                         [](const auto& i) { return std::string(i.param.name); });

// Fewer than two distinct values in a list: no cell; a membrane mesh in a
// plate model is refused.
TEST_F(FeSeitennetz, KeineZelleUndFalschesModell) {
  marken_setzen({{0, 0}, {2, 0}, {0, 1}});
  EXPECT_EQ(fe(40, liste({{0, 0}, {0.005, 0}}) + liste({{0, 0}, {0, 1}})), 0);
  EXPECT_EQ(fe(40, liste({{0, 0}, {2, 0}}) + liste({{0, 1}})), 0);
  EXPECT_TRUE(netz().empty());
  EXPECT_EQ(fe(44, liste({{0, 0}, {2, 0}}) + liste({{0, 0}, {0, 1}})), 1);
  EXPECT_TRUE(netz().empty());
}

// Each list ends by itself after 100 catches: the 101st point typed is the
// first of the second list.
TEST_F(FeSeitennetz, HundertFaengeJeListe) {
  marken_setzen({{0, 0}, {3, 0}, {0, 2}});
  std::string z;
  for (int i = 0; i < 99; ++i) z += "0 0 ";
  z += "3 0 0 2 0 0 ]";
  ASSERT_EQ(fe(40, z), 0);
  EXPECT_EQ(netz().size(), 24u);
}

// Side length 0: asked with the limits 0.01 and 10 and kept; a cancel
// stores nothing.
TEST_F(FeSeitennetz, SeitenlaengeGefragt) {
  marken_setzen({{0, 0}, {1, 0}, {0, 1}});
  FE_GLOBALS.FE_SEITENLAENGE = 0.0;
  EXPECT_EQ(fe(40, "]"), 0);
  EXPECT_TRUE(netz().empty());
  // 0.005 refused; the prompt asks again.
  dtest::antworten = {dtest::text("0.25 " + liste({{0, 0}, {1, 0}}) + liste({{0, 0}, {0, 1}}))};
  ASSERT_EQ(fe(40, "0.005"), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Eingabe außerhalb der zul. Grenzen")));
  EXPECT_EQ(FE_GLOBALS.FE_SEITENLAENGE, 0.25);
  EXPECT_EQ(netz().size(), 16u);
  // A refused entry and then a cancel leave the side length unasked.
  FE_GLOBALS.FE_SEITENLAENGE = 0.0;
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(fe(40, "20"), 0);
  EXPECT_EQ(FE_GLOBALS.FE_SEITENLAENGE, 0.0);
  EXPECT_EQ(netz().size(), 16u);
}

// An L outline of three cells beside an existing element: the elements
// tile the outline without overlap (python3-shapely), every side is used
// by one element on the outline and by two inside, and the existing
// element shares its corners with the grid.
TEST_F(FeSeitennetz, DeckungUndNachbarschaft) {
  FE_GLOBALS.FE_SEITENLAENGE = 0.4;
  const auto alt = element({{-0.4, 0}, {0, 0}, {0, 0.45}, {-0.4, 0.45}});
  marken_setzen({{0, 0}, {1.3, 0}, {2.1, 0}, {0, 0.9}, {0, 2}});
  ASSERT_EQ(fe(40, liste({{0, 0}, {1.3, 0}, {2.1, 0}}) + liste({{0, 0}, {0, 0.9}, {0, 2}})), 0);
  // The upper right cell is taken away again: an L outline.
  const auto n0 = netz();
  const auto reihen = zeilen(310);
  std::vector<Ecken> n;
  for (std::size_t i = 0; i < n0.size(); ++i) {
    const auto r = reihen[i];
    if (r != alt && n0[i][0].first >= 1.3 - 1e-9 && n0[i][0].second >= 0.9 - 1e-9) {
      ASSERT_EQ(FEDLOE(r), 0);
      continue;
    }
    if (r != alt) n.push_back(n0[i]);
  }
  EXPECT_EQ(n.size(), 3u * 2 + 2u * 2 + 3u * 3);
  const Ecken umriss{{0, 0}, {2.1, 0}, {2.1, 0.9}, {1.3, 0.9}, {1.3, 2}, {0, 2}};
  const auto [diff, ueber] = fetest::shapely(umriss, n);
  EXPECT_LT(diff, 1e-9);
  EXPECT_LT(ueber, 1e-9);
  // Sides: on the outline of the L and of the old element once, else twice.
  auto auf_rand = [&](double x1, double y1, double x2, double y2) {
    auto auf = [](double a, double b, double c) { return std::fabs(a - c) < 1e-9 && std::fabs(b - c) < 1e-9; };
    const bool unten = auf(y1, y2, 0.0), links = auf(x1, x2, 0.0), oben = auf(y1, y2, 2.0);
    const bool rechts = auf(x1, x2, 2.1) || (auf(x1, x2, 1.3) && y1 >= 0.9 - 1e-9 && y2 >= 0.9 - 1e-9);
    const bool stufe = auf(y1, y2, 0.9) && x1 >= 1.3 - 1e-9 && x2 >= 1.3 - 1e-9;
    const bool am_alten = x1 <= 1e-9 && x2 <= 1e-9 && y1 <= 0.45 + 1e-9 && y2 <= 0.45 + 1e-9;
    return unten || oben || rechts || stufe || (links && !am_alten) || (x1 < 0 || x2 < 0);
  };
  for (const auto& [s, zahl] : seiten()) {
    const double x1 = P_FELD.X(s.first), y1 = P_FELD.Y(s.first), x2 = P_FELD.X(s.second), y2 = P_FELD.Y(s.second);
    EXPECT_EQ(zahl, auf_rand(x1, y1, x2, y2) ? 1 : 2) << x1 << " " << y1 << " - " << x2 << " " << y2;
  }
}

// Command 39: marks at the crossings in catching order (a point caught
// twice gives two marks on one point); an empty second list sets none.
TEST_F(FeSeitennetz, PunkteFangen) {
  marken_setzen({{0, 0}, {1, 0}, {2, 0}, {0, 3}});
  const auto vorher = std::int64_t(zeilen(kdb::TYP_MARKE).back());
  ASSERT_EQ(fe(39, liste({{0, 0}, {1, 0}, {2, 0}}) + liste({{0, 0}, {0, 3}})), 0);
  EXPECT_EQ(marken(vorher),
            (std::vector<std::vector<double>>{{0, 0}, {1, 0}, {2, 0}, {0, 3}, {1, 3}, {2, 3}}));
  const auto n = marken().size();
  ASSERT_EQ(fe(39, liste({{1, 0}, {1, 0}}) + liste({{0, 3}})), 0);
  const auto m = zeilen(kdb::TYP_MARKE);
  ASSERT_EQ(marken().size(), n + 2);
  EXPECT_EQ(E_FELD.I(m[m.size() - 1], 7), E_FELD.I(m[m.size() - 2], 7));
  EXPECT_EQ(fe(39, liste({{1, 0}}) + "]"), 0);
  EXPECT_EQ(marken().size(), n + 2);
  EXPECT_EQ(kfe::PUNKTE_FANG.x, 1.0);
}
