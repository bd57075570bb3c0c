// The general polygon generator typed in: an L outline meshed with
// triangles only and with quadrilaterals, checked with python3-shapely and
// by its sides; boundary nodes kept by the smoothing; the nodes of an
// existing mesh taken over; the refusals.
#include "fe/netz/polygonnetz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "fe/netz/makronetz.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/fe/fetest.h"

namespace {

using fetest::Ecken;
using I8 = std::int64_t;

const Ecken kL{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};

std::string eingabe(const Ecken& p) {
  std::ostringstream z;
  for (auto [x, y] : p) z << x << " " << y << " ";
  z << "]";
  return z.str();
}

// Distance of (x, y) from the outline.
double abstand(const Ecken& u, double x, double y) {
  double d = 1e30;
  for (std::size_t i = 0; i < u.size(); ++i) {
    const auto [ax, ay] = u[i];
    const auto [bx, by] = u[(i + 1) % u.size()];
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    d = std::min(d, std::hypot(x - ax - t * dx, y - ay - t * dy));
  }
  return d;
}

class FePolygonnetz : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::netzelemente_anmelden();
    FE_MODELL.FE_MODELLART = 0;
  }
  // Every mesh element: its corner points and coordinates.
  struct Element {
    std::vector<I8> p;
    Ecken e;
    I8 form;
  };
  static std::vector<Element> elemente() {
    std::vector<Element> n;
    for (auto r : zeilen(310)) {
      EXPECT_EQ(FEDLES(r), 0);
      const auto& a = FED_AKTUELL;
      Element el{{}, {}, a.form};
      for (std::size_t i = 1; i <= (a.form == 2 ? 4u : 3u); ++i) {
        el.p.push_back(a.p[i]);
        el.e.emplace_back(a.x[i], a.y[i]);
      }
      n.push_back(el);
    }
    return n;
  }
  static double flaeche(const Ecken& e) {
    double f = 0;
    for (std::size_t i = 0; i < e.size(); ++i)
      f += e[i].first * e[(i + 1) % e.size()].second - e[(i + 1) % e.size()].first * e[i].second;
    return f / 2;
  }
  // The mesh tiles the outline: counter-clockwise elements, shapely's
  // union and overlap, each side inside the outline in two elements and
  // each side on it in one.
  static void deckt(const Ecken& umriss, const std::vector<Element>& n) {
    std::vector<Ecken> ecken;
    std::map<std::pair<I8, I8>, int> seiten;
    for (const auto& el : n) {
      EXPECT_GT(flaeche(el.e), 0.0);
      ecken.push_back(el.e);
      for (std::size_t i = 0; i < el.p.size(); ++i) {
        const I8 a = el.p[i], b = el.p[(i + 1) % el.p.size()];
        ++seiten[{std::min(a, b), std::max(a, b)}];
      }
    }
    const auto [diff, ueber] = fetest::shapely(umriss, ecken);
    EXPECT_LT(diff, 1e-9);
    EXPECT_LT(ueber, 1e-9);
    for (const auto& [s, anzahl] : seiten) {
      const double mx = (P_FELD.X(s.first) + P_FELD.X(s.second)) / 2, my = (P_FELD.Y(s.first) + P_FELD.Y(s.second)) / 2;
      const bool aussen = abstand(umriss, mx, my) < 1e-9 && abstand(umriss, P_FELD.X(s.first), P_FELD.Y(s.first)) < 1e-9;
      EXPECT_EQ(anzahl, aussen ? 1 : 2) << mx << " " << my;
    }
  }
};

}  // namespace

// The L outline with h 0.5, both smoothings: the boundary nodes stay where
// the sides were divided (multiples of 0.5), triangles only or with
// quadrilaterals.
TEST_F(FePolygonnetz, LUmriss) {
  struct {
    const char* name;
    I8 vierecke, verschmelzen;
    const char* glaettung;
  } faelle[] = {{"DreieckeLaplace", 0, 0, "1"}, {"DreieckeBremer", 0, 0, "2"}, {"Vierecke", 1, 1, "2"},
                {"Verschmolzen", 0, 1, "1"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    FE_GLOBALS.FE_POLY_VIERECKE = f.vierecke;
    FE_GLOBALS.FE_POLY_VERSCHMELZEN = f.verschmelzen;
    dtest::zeile(eingabe(kL) + " " + f.glaettung);
    ASSERT_EQ(ALLG_POLY(), 0);
    const auto n = elemente();
    ASSERT_GT(n.size(), 40u);
    std::size_t vier = 0;
    for (const auto& el : n) vier += el.form == 2 ? 1 : 0;
    if (f.vierecke == 0 && f.verschmelzen == 0) {
      EXPECT_EQ(vier, 0u);
    } else {
      EXPECT_GT(vier, 0u);
    }
    deckt(kL, n);
    std::set<I8> rand;
    for (const auto& el : n)
      for (std::size_t i = 0; i < el.p.size(); ++i) {
        const auto [x, y] = el.e[i];
        if (abstand(kL, x, y) > 1e-9) continue;
        rand.insert(el.p[i]);
        EXPECT_EQ(x * 2, std::round(x * 2)) << x << " " << y;
        EXPECT_EQ(y * 2, std::round(y * 2)) << x << " " << y;
      }
    EXPECT_EQ(rand.size(), 32u);  // 16 m of outline / 0.5
  }
  // Triangles only: the fourth corner repeats the first.
  FE_GLOBALS.FE_POLY_VIERECKE = 0;
  FE_GLOBALS.FE_POLY_VERSCHMELZEN = 0;
  E_FELD.clear();
  P_FELD.clear();
  dtest::zeile(eingabe(kL) + " 2");
  ASSERT_EQ(ALLG_POLY(), 0);
  for (auto r : zeilen(310)) {
    ASSERT_EQ(FEDLES(r), 0);
    EXPECT_EQ(FED_FORM(r), 1);
    EXPECT_EQ(FED_AKTUELL.x[4], FED_AKTUELL.x[1]);
    EXPECT_EQ(FED_AKTUELL.y[4], FED_AKTUELL.y[1]);
  }
}

// A macro mesh (1 m squares cut in thirds) on the left; the polygon to its
// right takes over the four nodes of the shared side: the union of both
// meshes is conforming and no second point lies on that side.
TEST_F(FePolygonnetz, NachbarnetzKnotenUebernommen) {
  FE_GLOBALS.FE_SEITENLAENGE = 1.0 / 3.0;
  dtest::zeile("0 0 1 0 1 1 0 1 ]");
  ASSERT_EQ(NETZ_MAKROVIERECK(), 0);
  const std::size_t vorher = zeilen(310).size();
  ASSERT_EQ(vorher, 9u);
  FE_GLOBALS.FE_SEITENLAENGE = 0.5;
  FE_GLOBALS.FE_POLY_VIERECKE = 0;
  FE_GLOBALS.FE_POLY_VERSCHMELZEN = 0;
  dtest::zeile("1 0 3 0 3 1 1 1 ] 2");
  ASSERT_EQ(ALLG_POLY(), 0);
  const auto n = elemente();
  EXPECT_GT(n.size(), vorher);
  std::set<I8> auf_der_seite;
  for (I8 p = 1; p <= P_FELD.anzahl; ++p)
    if (P_FELD.typ(p) == kdb::PT_PUNKT && std::fabs(P_FELD.X(p) - 1.0) < 1e-9) auf_der_seite.insert(p);
  EXPECT_EQ(auf_der_seite.size(), 4u);
  deckt({{0, 0}, {3, 0}, {3, 1}, {0, 1}}, n);
}

// Refused input: nothing is stored, the elements stored before stay.
TEST_F(FePolygonnetz, Verweigert) {
  dtest::zeile(eingabe({{5, 5}, {6, 5}, {6, 6}}) + " 1");
  ASSERT_EQ(ALLG_POLY(), 0);
  const std::size_t vorher = zeilen(310).size();
  ASSERT_GT(vorher, 0u);
  struct {
    const char* zeile;
    std::vector<const char*> meldungen;
  } faelle[] = {
      {"0 0 1 0 1 1 0.005 0.005 ]", {"erster und letzter Punkt sind gleich"}},
      {"0 0 0 1 1 1 1 0 ]", {"Umfahrungssinn gegen den Uhrzeiger"}},
      {"0 0 1 0 2 0 ]", {"Umfahrungssinn gegen den Uhrzeiger"}},
      {"0 0 1 0 ]", {"Umfahrungssinn gegen den Uhrzeiger", "Zu wenige Punkte"}},
      {"]", {"Umfahrungssinn gegen den Uhrzeiger", "Zu wenige Punkte"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.zeile);
    dtest::geschrieben.clear();
    dtest::zeile(f.zeile);
    EXPECT_EQ(ALLG_POLY(), 1);
    for (const char* m : f.meldungen) EXPECT_TRUE(gezeigt(kbase::L1(m))) << m;
    EXPECT_EQ(zeilen(310).size(), vorher);
  }
}

// Side length 0: asked, and the answer stays; a cancelled smoothing menu
// meshes nothing and is no failure.
TEST_F(FePolygonnetz, SeitenlaengeUndAbbruch) {
  FE_GLOBALS.FE_SEITENLAENGE = 0.0;
  dtest::zeile("0 0 2 0 2 1 0 1 ] 0.25 1");
  ASSERT_EQ(ALLG_POLY(), 0);
  EXPECT_EQ(FE_GLOBALS.FE_SEITENLAENGE, 0.25);
  const std::size_t n = zeilen(310).size();
  EXPECT_GT(n, 16u);
  dtest::zeile("0 0 2 0 2 1 0 1 ] ]");
  EXPECT_EQ(ALLG_POLY(), 0);
  EXPECT_EQ(zeilen(310).size(), n);
}

// A polygon giving more elements than the tables hold (10 x 10 m with
// h 0.05 m, about 46 000 triangles): refused with "ERROR GMASCH3" and
// "Fehler in GMASCH3", nothing stored.
TEST_F(FePolygonnetz, ZuVieleElemente) {
  FE_GLOBALS.FE_SEITENLAENGE = 0.05;
  FE_GLOBALS.FE_POLY_VIERECKE = 0;
  dtest::zeile("0 0 10 0 10 10 0 10 ] 1");
  EXPECT_EQ(ALLG_POLY(), 1);
  EXPECT_TRUE(gezeigt("ERROR GMASCH3"));
  EXPECT_TRUE(gezeigt("Fehler in GMASCH3"));
  EXPECT_TRUE(zeilen(310).empty());
}
