// FE wall lines: the typed command, the store and delete routines and the
// shared current record.
#include "fe/modell/wandlinien.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "tests/fe/lagertest.h"

namespace {

class FeWandlinien : public fetest::FeModellTest {};

}  // namespace

// Levels, width and group typed; an end point on the start point is asked
// again; any point is accepted, also one of no mesh element. The row takes
// the supports' preset attribute word.
TEST_F(FeWandlinien, Eingabe) {
  kante(5, 5, 6, 5);
  const auto pkte = punkte();
  ASSERT_EQ(fe(34, "2 1 2 0.3 5 0 0 0 0 2 0 5 5 6 5 ]"), 0);
  const auto z = zeilen(400);
  ASSERT_EQ(z.size(), 2u);
  for (auto r : z) {
    EXPECT_EQ(std::bit_cast<double>(E_FELD.I(r, 9)), -1.0);
    EXPECT_EQ(std::bit_cast<double>(E_FELD.I(r, 10)), 0.0);
    EXPECT_EQ(std::bit_cast<double>(E_FELD.I(r, 11)), -1.0);
    EXPECT_EQ(E_FELD.R(r, 1), 5.0);
    EXPECT_EQ(E_FELD.R(r, 2), 0.3);
    EXPECT_EQ(E_FELD.I(r, 2), ATT_VOREINSTELLUNG.wort[static_cast<std::size_t>(kdb::preset_slot(32))]);
  }
  EXPECT_EQ(punkte(), pkte);
  // The level answers are the support answers A, B, C.
  EXPECT_EQ(FE_GLOBALS.lager_verschiebung, 2);
  EXPECT_EQ(FE_GLOBALS.lager_drehung_x, 1);
  EXPECT_EQ(FE_GLOBALS.lager_drehung_y, 2);
  // Read back: the kind and the reals of the record stay as they were.
  FEL_AKTUELL.real1 = 77.0;
  ASSERT_EQ(FSLES(z[1]), 0);
  EXPECT_EQ(FEL_AKTUELL.x1, 5.0);
  EXPECT_EQ(FEL_AKTUELL.x2, 6.0);
  EXPECT_EQ(FEL_AKTUELL.real1, 77.0);
  ASSERT_EQ(FSLOE(z[1]), 0);
  EXPECT_EQ(punkte(), pkte);
}

// FSEIN of an existing row and the failures of the routines.
TEST_F(FeWandlinien, Routinen) {
  auto& a = FEL_AKTUELL;
  a = {};
  a.art = 2;
  a.x2 = 1;
  std::int64_t n = 0;
  ASSERT_EQ(FSEIN(n), 0);
  ASSERT_GT(n, 0);
  const auto zeilen_vorher = zeilen(400);
  std::int64_t m = n;
  a.setzen(1, -1.0);
  EXPECT_EQ(FSEIN(m), 0);
  EXPECT_EQ(E_FELD.I(n, 9), 0);
  EXPECT_EQ(zeilen(400), zeilen_vorher);
  EXPECT_EQ(FSLOE(0), 1);
  EXPECT_TRUE(gezeigt("fsloe"));
  EXPECT_EQ(FSLES(0), 1);
  EXPECT_EQ(FSAUS(0), 1);
  // Drawn in every model kind without DXF entities.
  for (std::int64_t modell : {0, 1, 2}) {
    FE_MODELL.FE_MODELLART = modell;
    ztest::dxf.clear();
    ASSERT_EQ(FSLES(n), 0);
    EXPECT_EQ(FSAUS(n), 0);
    EXPECT_TRUE(ztest::dxf.empty());
  }
}

namespace {

using fetest::Zug;

// ist and soll hold the same polylines (in any order, each one either way
// round); the ones missing and the ones too many are listed.
void gleiche_zuege(std::vector<Zug> ist, const std::vector<Zug>& soll, double tol) {
  auto gleich = [&](const Zug& a, Zug b) {
    if (a.size() != b.size()) return false;
    for (int dreh = 0; dreh < 2; ++dreh, std::reverse(b.begin(), b.end())) {
      bool ok = true;
      for (std::size_t i = 0; i < a.size() && ok; ++i)
        ok = std::fabs(a[i].first - b[i].first) < tol && std::fabs(a[i].second - b[i].second) < tol;
      if (ok) return true;
    }
    return false;
  };
  auto text = [](const Zug& z) {
    std::string t;
    for (auto [x, y] : z) t += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    return t;
  };
  for (const Zug& s : soll) {
    auto it = std::find_if(ist.begin(), ist.end(), [&](const Zug& z) { return gleich(z, s); });
    if (it == ist.end()) {
      ADD_FAILURE() << "fehlt: " << text(s);
      continue;
    }
    ist.erase(it);
  }
  for (const Zug& z : ist) ADD_FAILURE() << "zu viel: " << text(z);
}

}  // namespace

// The drawn wall line by coordinates, in the plate model. The line runs
// from P1 in the direction (0.6, 0.8) with a length given in units of the
// symbol size a; the band is a wide on either side, divided into u equal parts (twice the nearest whole
// number of 4a in the length), each part with its cross line; the level
// marks sit at the odd division points Q:
//  level 1: the diagonals of the band part before Q;
//  level 2 "vorhanden": the closed triangle right of Q, point towards +x;
//          a positive value: the open wedge from the band edges to the
//          middle of the next part;
//  level 3 "vorhanden": the closed triangle above R, the middle of the part
//          before Q on the left band edge; a positive value: the open
//          polyline from the part's start on that edge, half the part
//          along and half across to the left, back to Q on the edge.
// Symbol size a = 25 c F / 100 at 1:100 with c = F * the character height
// in force, and 12.5 c / 100 for a factor below 0.5.
TEST_F(FeWandlinien, PlattenmodellLinienNachKoordinaten) {
  struct Fall {
    double faktor, laenge;  // length in units of a
    int teile;
    double w1, w2, w3;
  };
  const Fall faelle[] = {
      {1.0, 12.0, 6, 0.0, 0.0, 0.0},    // bare band with division ticks
      {1.0, 12.0, 6, -1.0, 0.0, 0.0},   // level 1
      {2.0, 12.0, 6, 0.0, -1.0, 0.0},   // level 2
      {1.0, 12.0, 6, 0.0, 1.0, 0.0},    // level 2 as a positive value
      {0.3, 12.0, 6, 0.0, 0.0, -1.0},   // level 3
      {1.0, 12.0, 6, 0.0, 0.0, 1.0},    // level 3 as a positive value
      {1.0, 5.0, 2, -1.0, -1.0, -1.0},  // short line: one set of marks
      {1.0, 19.0, 10, -1.0, 0.0, 0.0},  // 4.75 rounds to 5
  };
  FE_MODELL.FE_MODELLART = 0;
  double m = 0;
  ASSERT_EQ(Q_ACTMAS(m), 0);
  ASSERT_EQ(m, 100.0);
  auto& r = FEL_AKTUELL;
  // The character height in force when the line is drawn (the attribute
  // word of a wall line sets none).
  const double h = 0.4;
  for (const Fall& f : faelle) {
    SCOPED_TRACE("Laenge " + std::to_string(f.laenge) + " Stufen " + std::to_string(f.w1) + " " +
                 std::to_string(f.w2) + " " + std::to_string(f.w3) + " Faktor " + std::to_string(f.faktor));
    FE_GLOBALS.zf_lager = f.faktor;
    const double c = f.faktor * h;
    const double a = f.faktor < 0.5 ? 12.5 * c / m : 25.0 * c * f.faktor / m;
    const double x0 = 1.0, y0 = 2.0;
    // The point `laengs` along the line and `quer` to its left, both in units of a.
    auto pt = [&](double laengs, double quer) {
      return std::pair{x0 + a * (0.6 * laengs - 0.8 * quer), y0 + a * (0.8 * laengs + 0.6 * quer)};
    };
    r = {};
    r.art = 2;
    std::tie(r.x1, r.y1) = pt(0, 0);
    std::tie(r.x2, r.y2) = pt(f.laenge, 0);
    r.setzen(1, f.w1), r.setzen(2, f.w2), r.setzen(3, f.w3);
    std::int64_t n = 0;
    ASSERT_EQ(FSEIN(n), 0);
    r = {};
    ASSERT_EQ(FSLES(n), 0);
    GSCHH(h);
    ASSERT_EQ(FSAUS(n), 0);

    const double t = f.laenge / f.teile;  // part length in units of a
    std::vector<Zug> soll = {{pt(0, -1), pt(f.laenge, -1), pt(f.laenge, 1), pt(0, 1), pt(0, -1)}};
    for (int j = 1; j <= f.teile; ++j) {
      const double q = j * t;
      soll.push_back({pt(q, -1), pt(q, 1)});
      if (j % 2 == 0) continue;
      if (f.w1 != 0.0) {
        soll.push_back({pt(q - t, -1), pt(q, 1)});
        soll.push_back({pt(q - t, 1), pt(q, -1)});
      }
      const auto [qx, qy] = pt(q, 0);
      if (f.w2 == -1.0) soll.push_back({{qx, qy - a}, {qx + a, qy}, {qx, qy + a}, {qx, qy - a}});
      if (f.w2 > 0.0) soll.push_back({pt(q, -1), pt(q + t / 2, 0), pt(q, 1)});
      const auto [rx, ry] = pt(q - t / 2, 1);
      if (f.w3 == -1.0) soll.push_back({{rx - a, ry}, {rx, ry + a}, {rx + a, ry}, {rx - a, ry}});
      if (f.w3 > 0.0) soll.push_back({pt(q - t, 1), pt(q - t / 2, 1 + t / 2), pt(q, 1)});
    }
    gleiche_zuege(segment_zuege(n), soll, 1e-7);
  }
}

// Wall lines drawn one after another with a symbol factor keep their size:
// the factor scales the height in force for the symbols of one line only.
TEST_F(FeWandlinien, WiederholtGezeichnetGleichGross) {
  FE_MODELL.FE_MODELLART = 0;
  FE_GLOBALS.zf_lager = 2.0;
  auto& r = FEL_AKTUELL;
  r = {};
  r.art = 2;
  r.x1 = 1.0, r.y1 = 2.0, r.x2 = 3.0, r.y2 = 2.0;
  r.setzen(1, -1.0), r.setzen(2, 0.0), r.setzen(3, 0.0);
  std::int64_t n = 0;
  ASSERT_EQ(FSEIN(n), 0);
  GSCHH(0.4);
  ASSERT_EQ(FSAUS(n), 0);
  const auto erstes = segment_zuege(n);
  for (int mal = 0; mal < 2; ++mal) {
    ASSERT_EQ(FSAUS(n), 0);
    gleiche_zuege(segment_zuege(n), erstes, 1e-9);
  }
  gint fehler = 0;
  double h = 0;
  GQCHH(fehler, h);
  EXPECT_DOUBLE_EQ(h, 0.4);
}

// A wall line on a single point (P2 = 0) in the plate model: the square of
// half side a, its diagonals for level 1, a wedge to the right for level 2
// and one upwards for level 3. In the membrane model the symbols stand at
// P1 (a point) or at k + 1 equal steps along the line (k the nearest whole
// number of 4a in the length; a = 25 c F / 100, 25 c / 100 for F < 0.5):
// level 1 alone a triangle with its point at the place and its base to the
// left, a bar beyond the base; level 2 alone the same with the base below;
// both levels the latter without the bar; neither nothing.
TEST_F(FeWandlinien, PunktUndScheibeNachKoordinaten) {
  double m = 0;
  ASSERT_EQ(Q_ACTMAS(m), 0);
  auto& r = FEL_AKTUELL;
  const double h = 0.4;  // the character height in force
  auto zeichnen = [&](std::int64_t modell, double x1, double y1, double x2, double y2, double w1, double w2,
                      double w3) {
    FE_MODELL.FE_MODELLART = modell;
    r = {};
    r.art = x2 == x1 && y2 == y1 ? 1 : 2;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    r.setzen(1, w1), r.setzen(2, w2), r.setzen(3, w3);
    std::int64_t n = 0;
    EXPECT_EQ(FSEIN(n), 0);
    r = {};
    EXPECT_EQ(FSLES(n), 0);
    GSCHH(h);
    EXPECT_EQ(FSAUS(n), 0);
    return segment_zuege(n);
  };
  FE_GLOBALS.zf_lager = 1.0;
  {
    SCOPED_TRACE("Punkt");
    const double a = 25.0 * h / m, x = 3.0, y = 4.0;
    gleiche_zuege(zeichnen(0, x, y, x, y, -1.0, -1.0, -1.0),
                  {{{x - a, y - a}, {x + a, y - a}, {x + a, y + a}, {x - a, y + a}, {x - a, y - a}},
                   {{x - a, y - a}, {x + a, y + a}},
                   {{x + a, y - a}, {x - a, y + a}},
                   {{x + a, y - a}, {x + 2 * a, y}, {x + a, y + a}},
                   {{x + a, y + a}, {x, y + 2 * a}, {x - a, y + a}}},
                  1e-7);
    gleiche_zuege(zeichnen(0, x, y, x, y, 0.0, 0.0, 0.0),
                  {{{x - a, y - a}, {x + a, y - a}, {x + a, y + a}, {x - a, y + a}, {x - a, y - a}}}, 1e-7);
  }
  struct Fall {
    double faktor;
    double w1, w2;
    double laenge;  // along x in units of a; 0: a point
    int schritte;
  };
  const Fall faelle[] = {
      {1.0, 0.0, -1.0, 0.0, 0},  {1.0, -1.0, 0.0, 0.0, 0}, {1.0, -1.0, -1.0, 0.0, 0}, {1.0, 0.0, 0.0, 0.0, 0},
      {2.0, 0.0, -1.0, 8.0, 2},  {0.3, -1.0, 0.0, 10.5, 3}, {1.0, -1.0, -1.0, 3.0, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE("Scheibe " + std::to_string(f.w1) + " " + std::to_string(f.w2) + " Laenge " +
                 std::to_string(f.laenge) + " Faktor " + std::to_string(f.faktor));
    FE_GLOBALS.zf_lager = f.faktor;
    const double c = f.faktor * h;
    const double a = f.faktor < 0.5 ? 25.0 * c / m : 50.0 * c * f.faktor / m;
    const double x0 = 1.0, y0 = 2.0;
    std::vector<Zug> soll;
    for (int j = 0; j <= f.schritte; ++j) {
      const double x = x0 + (f.schritte > 0 ? f.laenge * a * j / f.schritte : 0.0), y = y0;
      if (f.w1 == 0.0 && f.w2 == -1.0) {
        soll.push_back({{x, y}, {x - a, y - a}, {x + a, y - a}, {x, y}});
        soll.push_back({{x - a, y - 1.5 * a}, {x + a, y - 1.5 * a}});
      } else if (f.w1 == -1.0 && f.w2 == 0.0) {
        soll.push_back({{x, y}, {x - a, y + a}, {x - a, y - a}, {x, y}});
        soll.push_back({{x - 1.5 * a, y + a}, {x - 1.5 * a, y - a}});
      } else if (f.w1 == -1.0 && f.w2 == -1.0) {
        soll.push_back({{x, y}, {x - a, y - a}, {x + a, y - a}, {x, y}});
      }
    }
    gleiche_zuege(zeichnen(1, x0, y0, x0 + f.laenge * a, y0, f.w1, f.w2, 0.0), soll, 1e-7);
  }
}
