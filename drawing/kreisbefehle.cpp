// The circle commands of group 15: add a circle or arc of a kind or a
// parallel circle; change radius or angle, cut open, centre, marks, edges,
// direction.
#include <cmath>
#include <vector>

#include "core/base/curves.h"
#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "drawing/kanten.h"
#include "drawing/kreise.h"
#include "graphics/ellipsen.h"
#include "graphics/picking.h"
#include "graphics/segmente.h"
#include "plans/check.h"

namespace kzeichnen {
bool kollinear(double x1, double y1, double x2, double y2, double x3, double y3);

// Marks at n + 1 points of an ellipse or circle (all but the last), or the
// n edges joining them. count = points.
int punktliste(std::int64_t art, double xm, double ym, double a, double b, const double par[3], std::int64_t n,
               bool kanten) {
  std::vector<double> x(static_cast<std::size_t>(n) + 2), y(static_cast<std::size_t>(n) + 2);
  gint m = 0;
  GKELPT(art, xm, ym, a, b, par, std::min<std::int64_t>(n + 1, 77), m, x.data(), y.data());
  if (!kanten) {
    for (gint k = 0; k + 1 < m; ++k) {
      std::int64_t row = 0, p = 0;
      double px = x[std::size_t(k)], py = y[std::size_t(k)];
      if (MARKE(row, p, px, py) != 0) return 1;
    }
    return 0;
  }
  std::int64_t vorher = 0;
  for (gint k = 0; k + 1 < m; ++k) {
    std::int64_t p[2] = {vorher, 0}, row = 0;
    double kx[2] = {x[std::size_t(k)], x[std::size_t(k) + 1]}, ky[2] = {y[std::size_t(k)], y[std::size_t(k) + 1]};
    if (KANTE(row, p, kx, ky) != 0) return 1;
    vorher = p[1];
  }
  return 0;
}
}  // namespace kzeichnen

using namespace kzeichnen;

namespace {

int kreis(std::int64_t art, std::int64_t* p, double* x, double* y) {
  std::int64_t row = 0;
  if (KREIN(row, p, x, y, art) != 0) return 1;
  return KRAUS(row) != 0 ? 1 : 0;
}

// An arc stored with a given attribute word and drawn.
int bogen_mit_wort(std::int64_t art, double x1, double y1, double x2, double y2, double wert, std::int64_t wort,
                   std::int64_t& row) {
  std::int64_t p[3] = {0, 0, 0};
  double x[4] = {x1, x2, 0, wert}, y[4] = {y1, y2, 0, 0};
  row = 0;
  if (KREIN(row, p, x, y, art) != 0) return 1;
  E_FELD.I(row, 2) = wort;
  return KRAUS(row) != 0 ? 1 : 0;
}

// A point prompt that refuses places within 1e-5 of the given ones.
struct Verboten {
  double x, y;
  std::int64_t nr;
  const char* text;
};
int punkt_ohne(std::int64_t nr, std::string_view prompt, double& x, double& y, std::int64_t& p, double x0, double y0,
               std::int64_t echo, std::initializer_list<Verboten> verboten) {
  for (;;) {
    if (BSPKT(txt(nr, prompt), x, y, p, x0, y0, echo) != 0) return 1;
    bool gut = true;
    for (const auto& v : verboten)
      if (std::fabs(x - v.x) < kGleich && std::fabs(y - v.y) < kGleich) {
        fehler(v.nr, v.text);
        gut = false;
        break;
      }
    if (gut) return 0;
  }
}

// Start and end of an arc; exchanged when the side point lies left of
// start -> end (the counter-clockwise arc then bulges to the side).
int bogenseite(double* x, double* y, std::int64_t* p) {
  double sx = 0, sy = 0, fx = 0, fy = 0, d = 0, t = 0;
  if (BSLOC(txt(264, "Bogenseite"), sx, sy, (x[0] + x[1]) / 2, (y[0] + y[1]) / 2, 4) != 0) return 1;
  V2LOTF(x[0], y[0], x[1], y[1], sx, sy, fx, fy, d, t);
  if (d > 0) {
    std::swap(x[0], x[1]);
    std::swap(y[0], y[1]);
    std::swap(p[0], p[1]);
  }
  return 0;
}

int parallel() {
  auto& v = KREIS_VORGABEN;
  if (CHECK(1) != 0) return 1;
  if (zahl(271, "Abstand(m) außen: + innen: -", v.parallel, -1e10, 1e10, 3) != 0) return 1;
  if (std::fabs(v.parallel) < 1e-10) fehler(272, "Abstand zu klein");
  std::int64_t row = 0;
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(273, "Kreis picken"), row, t, id, ob, gr) != 0) return 1;
    if (t == kdb::TYP_KREIS) break;
    fehler(274, "Element ist kein Kreis");
  }
  if (KR_RECHNE(row) != 0) return 1;
  const auto d = KREISDATEN;
  const double a = v.parallel;
  auto weg = [&](double px, double py, double& nx, double& ny) { V2EXTL2(d.x[0], d.y[0], px, py, a, nx, ny); };
  std::int64_t p[3]{};
  double x[4]{}, y[4]{};
  switch (d.art) {
    case 1:
    case 3:
      if (a < 0 && std::fabs(a) >= d.radius) {
        fehler(275, "Abstand <= Radius");
        return 1;
      }
      p[0] = d.punkte[0];
      x[0] = d.px[0], y[0] = d.py[0];
      if (d.art == 1) {
        weg(d.px[1], d.py[1], x[1], y[1]);
      } else {
        x[3] = std::fabs(d.radius) + a;
      }
      break;
    case 2:
    case 5:
      for (int k = 0; k < 3; ++k) weg(d.px[k], d.py[k], x[k], y[k]);
      break;
    case 4:
    case 6:
      weg(d.px[0], d.py[0], x[0], y[0]);
      weg(d.px[1], d.py[1], x[1], y[1]);
      x[3] = d.art == 4 ? d.x[3] : d.x[3] + a;
      break;
    default:
      return 1;
  }
  return kreis(d.art, p, x, y);
}

}  // namespace

int KR_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  auto& v = KREIS_VORGABEN;
  if (wahl(240, "Kreis",
           {{241, "KR_MP"}, {242, "KR_3P"}, {243, "KR_MR"}, {244, "KB_PPW"}, {245, "KB_3P"}, {246, "KB_PPR"},
            {247, "parallel"}, {248, "nicht_belegt"}},
           v.wahl) != 0)
    return 0;
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  std::int64_t p[3]{};
  double x[4]{}, y[4]{};
  switch (v.wahl) {
    case 1:
      if (BSPKT(txt(249, "Kreismittelpunkt"), x[0], y[0], p[0], x0, y0, 1) != 0) return 0;
      if (punkt_ohne(250, "Kreispunkt", x[1], y[1], p[1], x[0], y[0], 4, {{x[0], y[0], 251, "Punkte identisch"}}))
        return 0;
      return kreis(1, p, x, y);
    case 2:
    case 5: {
      const bool bogen = v.wahl == 5;
      // KR_3P: the points on the circle; KB_3P: start, end, then the point on the arc (stored first).
      double& ax = bogen ? x[1] : x[0];
      double& ay = bogen ? y[1] : y[0];
      std::int64_t& ap = bogen ? p[1] : p[0];
      double& bx = bogen ? x[2] : x[1];
      double& by = bogen ? y[2] : y[1];
      std::int64_t& bp = bogen ? p[2] : p[1];
      double& cx = bogen ? x[0] : x[2];
      double& cy = bogen ? y[0] : y[2];
      std::int64_t& cp = bogen ? p[0] : p[2];
      if (BSPKT(bogen ? txt(261, "Kreisbogenanfangspunkt") : txt(252, "1.Kreispunkt"), ax, ay, ap, x0, y0, 1) != 0)
        return 0;
      if (bogen ? punkt_ohne(262, "Kreisbogenendpunkt", bx, by, bp, ax, ay, 4,
                             {{ax, ay, 263, "Anfangspunkt = Endpunkt"}})
                : punkt_ohne(253, "2.Kreispunkt", bx, by, bp, ax, ay, 4, {{ax, ay, 254, "Punkt_1 = Punkt_2"}}))
        return 0;
      for (;;) {
        const double mx = (ax + bx) / 2, my = (ay + by) / 2;
        const int r = bogen ? punkt_ohne(265, "Bogenpunkt", cx, cy, cp, mx, my, 4,
                                         {{ax, ay, 266, "Anfangspunkt = Bogenpunkt"},
                                          {bx, by, 267, "Endpunkt = Bogenpunkt"}})
                            : punkt_ohne(255, "3.Kreispunkt", cx, cy, cp, bx, by, 4,
                                         {{bx, by, 256, "Punkt_3 = Punkt_2"}, {ax, ay, 257, "Punkt_3 = Punkt_1"}});
        if (r != 0) return 0;
        // Three points on one line give no circle: refused, asked again.
        if (!kollinear(ax, ay, bx, by, cx, cy)) break;
        fehler(0, "Punkte liegen auf einer Geraden");
      }
      if (bogen) {
        double fx = 0, fy = 0, d = 0, t = 0;
        V2LOTF(ax, ay, bx, by, cx, cy, fx, fy, d, t);
        if (d > 0) {
          std::swap(x[1], x[2]);
          std::swap(y[1], y[2]);
          std::swap(p[1], p[2]);
        }
      }
      return kreis(v.wahl, p, x, y);
    }
    case 3: {
      if (zahl(258, "Radius", v.radius_mr, 1e-5, 1e20, 3) != 0) return 0;
      vorschau_kreis(v.radius_mr, v.radius_mr, 0.0);
      const int r = BSPKT(txt(259, "Kreismittelpunkt"), x[0], y[0], p[0], x0, y0, 1);
      vorschau_aus();
      if (r != 0) return 0;
      x[3] = v.radius_mr;
      return kreis(3, p, x, y);
    }
    case 4:
    case 6: {
      const bool ppw = v.wahl == 4;
      if (ppw ? zahl(260, "Winkel(°)", v.winkel_ppw, 1, 359, 1) : zahl(268, "Radius", v.radius_ppr, 1e-5, 1e10, 3))
        return 0;
      if (BSPKT(txt(261, "Kreisbogenanfangspunkt"), x[0], y[0], p[0], x0, y0, 1) != 0) return 0;
      for (;;) {
        if (punkt_ohne(262, "Kreisbogenendpunkt", x[1], y[1], p[1], x[0], y[0], 4,
                       {{x[0], y[0], 263, "Anfangspunkt = Endpunkt"}}))
          return 0;
        if (ppw || std::hypot(x[1] - x[0], y[1] - y[0]) <= 2 * v.radius_ppr) break;
        fehler(269, "Durchmesser < Punktabstand");
      }
      if (bogenseite(x, y, p) != 0) return 0;
      x[3] = ppw ? v.winkel_ppw * kGradBogen : v.radius_ppr;
      return kreis(v.wahl, p, x, y);
    }
    case 7:
      return parallel();
    default:
      return 0;
  }
}

int KB_TEILEN(const std::int64_t& row, std::int64_t* neu, const double& x, const double& y) {
  neu[0] = neu[1] = 0;
  if (row < 1 || row > E_FELD.anzahl || KR_RECHNE(row) != 0) return 1;
  const auto d = KREISDATEN;
  if (d.art < 4) return 1;
  double q = 0, s = 0, e = 0;
  GKWINK(d.x[0], d.y[0], x, y, q);
  GKWINK(d.x[0], d.y[0], d.x[1], d.y[1], s);
  GKWINK(d.x[0], d.y[0], d.x[2], d.y[2], e);
  const bool drauf = s <= e ? (s <= q && q <= e) : (q >= s || q <= e);
  if (!drauf) return 0;
  const std::int64_t wort = E_FELD.I(row, 2);
  double w1 = 0, w2 = 0;
  V2WGEGE(d.x[0], d.y[0], d.x[1], d.y[1], d.x[0], d.y[0], x, y, w1);
  V2WGEGE(d.x[0], d.y[0], x, y, d.x[0], d.y[0], d.x[2], d.y[2], w2);
  LOEELEM(row, 1);
  const double pi = 3.14159265358979323846;
  auto teil = [&](double ax, double ay, double bx, double by, double w, std::int64_t& r) {
    return w >= pi ? bogen_mit_wort(4, ax, ay, bx, by, w, wort, r) : bogen_mit_wort(6, ax, ay, bx, by, d.radius, wort, r);
  };
  if (teil(d.x[1], d.y[1], x, y, w1, neu[0]) != 0) return 1;
  return teil(x, y, d.x[2], d.y[2], w2, neu[1]);
}

int KR_AENDERN() {
  if (CHECK(1) != 0) return 1;
  auto& v = KREIS_VORGABEN;
  std::int64_t row = 0;
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(232, "Kreis picken"), row, t, id, ob, gr) != 0) return 0;
    if (t == kdb::TYP_KREIS) break;
    fehler(233, "Element ist kein Kreis");
  }
  if (KR_RECHNE(row) != 0) return 1;
  const auto d = KREISDATEN;
  if (wahl(227, "Kreis ändern",
           {{228, "Radius"}, {229, "Winkel"}, {230, "aufschneiden"}, {231, "MP_anzeigen"}, {2976, "MA_setzen"},
            {2977, "in_Kanten_auflösen"}, {3773, "Richtung"}},
           v.aendern_wahl) != 0)
    return 0;
  auto unmoeglich = [] {
    fehler(239, "nicht möglich bei diesem Kreistyp");
    return 0;
  };
  std::int64_t p[3]{};
  double x[4]{}, y[4]{};
  switch (v.aendern_wahl) {
    case 1: {
      if (d.art != 3 && d.art != 6) return unmoeglich();
      info(txt(234, "Kreisradius(m)") + " " + zahltext(d.radius, 5));
      const double unten = d.art == 6 ? std::hypot(d.x[2] - d.x[1], d.y[2] - d.y[1]) / 2 : 1e-6;
      v.radius = d.radius;
      if (zahl(234, "Kreisradius(m)", v.radius, unten, 1e6, 3) != 0) return 0;
      GDSG(row);
      x[3] = v.radius;
      KREIN(row, p, x, y, d.art);
      return KRAUS(row);
    }
    case 2: {
      if (d.art != 4) return unmoeglich();
      info(txt(235, "Kreisbogenwinkel(°)") + " " + zahltext(d.x[3] / kGradBogen, 2));
      if (zahl(235, "Kreisbogenwinkel(°)", v.winkel, -360, 360, 1) != 0) return 0;
      GDSG(row);
      x[3] = v.winkel * kGradBogen;
      KREIN(row, p, x, y, d.art);
      return KRAUS(row);
    }
    case 3: {
      double kx[2]{}, ky[2]{};
      std::int64_t n = 0;
      double sx[2]{}, sy[2]{};
      for (;;) {
        std::int64_t k = 0, t = 0, id = 0, ob = 0, gr = 0;
        if (BSPICK(txt(236, "Schnittkante picken"), k, t, id, ob, gr) != 0) return 0;
        if (t != kdb::TYP_KANTE) {
          fehler(237, "Element ist keine Kante");
          continue;
        }
        std::int64_t kp[2]{};
        if (KALES(k, kp, kx, ky) != 0) return 1;
        if (V2SGEKR(kx[0], ky[0], kx[1], ky[1], d.x[0], d.y[0], d.radius, n, sx, sy) == 0 && n >= 2) break;
        fehler(238, "Keine 2 Schnittpunkte vorhanden");
      }
      if (d.art <= 3) {
        double a = 0;
        V2WGEGE(d.x[0], d.y[0], sx[0], sy[0], d.x[0], d.y[0], sx[1], sy[1], a);
        const std::int64_t wort = E_FELD.I(row, 2);
        LOEELEM(row, 1);
        std::int64_t r1 = 0, r2 = 0;
        if (bogen_mit_wort(4, sx[0], sy[0], sx[1], sy[1], a, wort, r1) != 0) return 1;
        return bogen_mit_wort(4, sx[1], sy[1], sx[0], sy[0], 2 * 3.14159265358979323846 - a, wort, r2);
      }
      std::int64_t neu[2]{};
      if (KB_TEILEN(row, neu, sx[0], sy[0]) != 0) return 1;
      if (neu[0] > 0) {
        std::int64_t neu2[2]{};
        if (KB_TEILEN(neu[0], neu2, sx[1], sy[1]) != 0) return 1;
        if (neu2[0] == 0 && KB_TEILEN(neu[1], neu2, sx[1], sy[1]) != 0) return 1;
        return 0;
      }
      return KB_TEILEN(row, neu, sx[1], sy[1]);
    }
    case 4: {
      std::int64_t m = 0, mp = 0;
      double mx = d.x[0], my = d.y[0];
      return MARKE(m, mp, mx, my);
    }
    case 5:
    case 6: {
      if (ganzzahl(270, "Kreis/Ellipsenauflösung (3-76)", v.aufloesung, 3, 76) != 0) return 0;
      const double par[3] = {d.anfang, d.ende, 0.0};
      const std::int64_t art = d.primitiv == 1 ? 1 : 2;
      if (v.aendern_wahl == 6) {
        GDSG(row);
        KRLOE(row);
      }
      return punktliste(art, d.x[0], d.y[0], d.radius, d.radius, par, v.aufloesung, v.aendern_wahl == 6);
    }
    case 7:
      if (d.art != 4 && d.art != 6) return unmoeglich();
      std::swap(E_FELD.I(row, 7), E_FELD.I(row, 8));
      GDSG(row);
      return KRAUS(row);
    default:
      return 0;
  }
}
