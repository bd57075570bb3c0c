#include "drawing/kreise.h"

#include <cmath>

#include "core/base/geom2d.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "drawing/gemeinsam.h"
#include "drawing/marken.h"
#include "graphics/eingabewarten.h"
#include "graphics/ellipsen.h"
#include "graphics/primitive.h"

KREISDATEN_t KREISDATEN;

namespace kzeichnen {
KreisVorgaben KREIS_VORGABEN;
int kreis_zeichnen(std::int64_t& row) { return KRAUS(row); }
int kreis_loeschen(std::int64_t& row) { return KRLOE(row); }

void vorschau_kreis(double a, double b, double neigung) {
  double x[36], y[36];
  const double par[3] = {0.0, 0.0, neigung};
  gint n = 0;
  GKELPT(1, 0.0, 0.0, a, b, par, 36, n, x, y);
  const gint gruppen = 1, punkte[1] = {n};
  LOC_DEF(gruppen, punkte, x, y);
}

void vorschau_aus() { LOC_DEF(0, nullptr, nullptr, nullptr); }
}  // namespace kzeichnen

using namespace kzeichnen;

namespace {

// Points of a kind, in the order of columns 7, 8, 9.
int punktzahl(std::int64_t art) { return art == 3 ? 1 : (art == 2 || art == 5) ? 3 : 2; }
// Whether a free point of the kind gets a mark (never the ends of an arc).
bool mit_marke(std::int64_t art, int k) { return art == 1 || art == 2 || (art == 3 && k == 0) || (art == 5 && k == 0); }

// Centre of the circle through three points; false when they are collinear.
bool mitte_3p(double x1, double y1, double x2, double y2, double x3, double y3, double& xm, double& ym) {
  double bx1 = 0, by1 = 0, ax1 = 0, ay1 = 0, bx2 = 0, by2 = 0, ax2 = 0, ay2 = 0, t1 = 0, t2 = 0;
  V2LOTAB(x1, y1, x2, y2, 100.0, 0.5, bx1, by1, ax1, ay1);
  V2LOTAB(x1, y1, x3, y3, 100.0, 0.5, bx2, by2, ax2, ay2);
  return V2SGEGE(ax1, ay1, bx1, by1, ax2, ay2, bx2, by2, xm, ym, t1, t2) == 0;
}

}  // namespace

namespace kzeichnen {
bool kollinear(double x1, double y1, double x2, double y2, double x3, double y3) {
  double xm = 0, ym = 0;
  return !mitte_3p(x1, y1, x2, y2, x3, y3, xm, ym);
}
}  // namespace kzeichnen

int KREIN(std::int64_t& row, std::int64_t* punkte, double* x, double* y, const std::int64_t& art) {
  if (row > 0) {
    E_FELD.R(row, 1) = x[3];
    return 0;
  }
  if (art < 1 || art > 6) return 1;
  for (int k = 0; k < punktzahl(art); ++k) {
    if (PKTEIN(punkte[k], x[k], y[k]) != 0) return 1;
    if (mit_marke(art, k) && P_FELD.I(punkte[k], 4) < 2) {
      std::int64_t m = 0, p = punkte[k];
      double mx = x[k], my = y[k];
      if (MAEIN(m, p, mx, my) != 0 || MAAUS(m, mx, my) != 0) return 1;
    }
  }
  for (int k = punktzahl(art); k < 3; ++k) punkte[k] = 0;
  std::int64_t n = 0;
  if (ELEMPLATZ(n) != 0) return 1;
  zeile_stempeln(n, kdb::TYP_KREIS);
  for (int k = 0; k < 3; ++k) E_FELD.I(n, 7 + k) = punkte[k];
  E_FELD.I(n, 11) = art;
  E_FELD.R(n, 1) = (art == 3 || art == 4 || art == 6) ? x[3] : 0.0;
  row = n;
  return 0;
}

int KR_RECHNE(const std::int64_t& row) {
  const E_FELD_t& E = E_FELD;  // read only: the row's change record stays as it is
  if (!E_FELD_t::in_field(row) || E.typ(row) != kdb::TYP_KREIS) return 1;
  KREISDATEN_t d = KREISDATEN;
  d.art = E.I(row, 11);
  if (d.art < 1 || d.art > 6) return 1;
  for (int k = 0; k < 3; ++k) d.punkte[k] = E.I(row, 7 + k);
  for (int k = 0; k < punktzahl(d.art); ++k)
    if (PKTLES(d.punkte[k], d.px[k], d.py[k]) != 0) return 1;
  const double wert = E.R(row, 1);
  d.primitiv = d.art <= 3 ? 1 : 2;
  d.anzahl = d.art <= 3 ? 2 : 3;
  double xm = 0, ym = 0;
  switch (d.art) {
    case 1:
      xm = d.px[0], ym = d.py[0];
      d.x[1] = d.px[1], d.y[1] = d.py[1];
      break;
    case 2:
      if (!mitte_3p(d.px[0], d.py[0], d.px[1], d.py[1], d.px[2], d.py[2], xm, ym)) return 1;
      d.x[1] = d.px[1], d.y[1] = d.py[1];
      break;
    case 3:
      xm = d.px[0], ym = d.py[0];
      d.x[1] = xm + wert, d.y[1] = ym;
      d.x[3] = wert;
      break;
    case 4: {
      double r = 0;
      KB_RECHNE_PARA_PPW(0, d.px[0], d.py[0], d.px[1], d.py[1], wert, d.anfang, d.ende, r, xm, ym);
      d.x[1] = d.px[0], d.y[1] = d.py[0], d.x[2] = d.px[1], d.y[2] = d.py[1];
      d.x[3] = wert;
      break;
    }
    case 5:
      if (!mitte_3p(d.px[0], d.py[0], d.px[1], d.py[1], d.px[2], d.py[2], xm, ym)) return 1;
      d.x[1] = d.px[1], d.y[1] = d.py[1], d.x[2] = d.px[2], d.y[2] = d.py[2];
      break;
    case 6: {
      double r = wert, dw = 0;
      KB_RECHNE_PARA_PPR(0, d.px[0], d.py[0], d.px[1], d.py[1], r, d.anfang, d.ende, dw, xm, ym);
      d.x[1] = d.px[0], d.y[1] = d.py[0], d.x[2] = d.px[1], d.y[2] = d.py[1];
      d.x[3] = r;
      break;
    }
    default:
      break;
  }
  d.x[0] = xm;
  d.y[0] = ym;
  d.radius = std::hypot(d.x[1] - xm, d.y[1] - ym);
  if (d.art == 3) d.radius = wert;
  if (d.art == 6) d.radius = d.x[3];
  if (d.primitiv == 2) {
    V2WINKEL(xm, ym, d.x[1], d.y[1], d.anfang);
    V2WINKEL(xm, ym, d.x[2], d.y[2], d.ende);
  }
  KREISDATEN = d;
  return 0;
}

int KRRECH(const std::int64_t& row, std::int64_t& art, double& radius, double* x, double* y, std::int64_t* punkte,
           double& anfang, double& ende) {
  if (row < 1 || row > E_FELD.anzahl) return 1;
  if (KR_RECHNE(row) != 0) return 1;
  const auto& d = KREISDATEN;
  art = d.art;
  radius = d.radius;
  for (int k = 0; k < 4; ++k) {
    x[k] = d.x[k];
    y[k] = d.y[k];
  }
  if (art == 4 || art == 6) {
    punkte[0] = 0;
    punkte[1] = d.punkte[0];
    punkte[2] = d.punkte[1];
  } else {
    for (int k = 0; k < 3; ++k) punkte[k] = d.punkte[k];
  }
  anfang = d.anfang;
  ende = d.ende;
  return 0;
}

int KRAUS(const std::int64_t& row) {
  if (row < 1 || row > E_FELD.anzahl || KR_RECHNE(row) != 0) return 1;
  const auto& d = KREISDATEN;
  segment_auf(row, 5);
  GKCIRC(d.anzahl, d.x, d.y, d.primitiv, 0);
  segment_zu();
  if (dxf_aktiv() && DXF_SCHREIBER.circle) {
    const auto a = linienattribute(row);
    DXF_SCHREIBER.circle(d.primitiv, d.x, d.y, a.lt, a.farbe, E_FELD.I(row, 6), a.breite);
  }
  return 0;
}

int KRLOE(const std::int64_t& row) {
  if (row <= 0) return 1;
  const std::int64_t p[3] = {E_FELD.I(row, 7), E_FELD.I(row, 8), E_FELD.I(row, 9)};
  ELEMFREI(row);
  PKTLOE(p[0]);
  if (p[1] > 0) PKTLOE(p[1]);
  if (p[2] > 0) PKTLOE(p[2]);
  return 0;
}
