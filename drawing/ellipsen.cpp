#include "drawing/ellipsen.h"

#include <bit>
#include <cmath>

#include "core/base/curves.h"
#include "core/base/geom2d.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "drawing/kanten.h"
#include "drawing/kreise.h"
#include "drawing/marken.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "plans/check.h"

ELLIPSENDATEN_t ELLIPSENDATEN;

namespace kzeichnen {
EllipsenVorgaben ELLIPSEN_VORGABEN;
int ellipse_lesen(std::int64_t& row) { return ELLES(row); }
int ellipse_zeichnen(std::int64_t& row) { return ELAUS(row); }
int ellipse_loeschen(std::int64_t& row) { return ELLOE(row); }
int punktliste(std::int64_t art, double xm, double ym, double a, double b, const double par[3], std::int64_t n,
               bool kanten);

void ellipsenpunkt(const ELLIPSENDATEN_t& e, double t, double& x, double& y) {
  const double c = std::cos(t), s = std::sin(t);
  const double r = 1.0 / std::sqrt((c / e.rx) * (c / e.rx) + (s / e.ry) * (s / e.ry));
  V2ROTP(e.xm, e.ym, e.xm + r * c, e.ym + r * s, e.neigung, x, y);
}
}  // namespace kzeichnen

using namespace kzeichnen;

namespace {
std::int64_t bits(double v) { return std::bit_cast<std::int64_t>(v); }
double reell(std::int64_t row, int col) { return std::bit_cast<double>(E_FELD.I(row, col)); }

void werte_schreiben(std::int64_t row, const ELLIPSENDATEN_t& e) {
  E_FELD.I(row, 9) = bits(e.anfang);
  E_FELD.I(row, 10) = bits(e.ende);
  E_FELD.I(row, 11) = bits(e.neigung);
  E_FELD.R(row, 1) = e.rx;
  E_FELD.R(row, 2) = e.ry;
}

// A new arc of the given ellipse from a to b with an attribute word, drawn.
int bogen(const ELLIPSENDATEN_t& e, double a, double b, std::int64_t wort, std::int64_t& row) {
  ELLIPSENDATEN = e;
  ELLIPSENDATEN.art = 2;
  ELLIPSENDATEN.punkt = 0;
  ELLIPSENDATEN.anfang = a;
  ELLIPSENDATEN.ende = b;
  row = 0;
  if (ELEIN(row) != 0) return 1;
  E_FELD.I(row, 2) = wort;
  return ELAUS(row);
}
}  // namespace

int ELEIN(std::int64_t& row) {
  auto& e = ELLIPSENDATEN;
  if (row >= 1) {
    werte_schreiben(row, e);
    return 0;
  }
  if (PKTEIN(e.punkt, e.xm, e.ym) != 0) return 1;
  if (P_FELD.I(e.punkt, 4) < 2) {
    std::int64_t m = 0, p = e.punkt;
    double x = e.xm, y = e.ym;
    if (MAEIN(m, p, x, y) != 0 || MAAUS(m, x, y) != 0) return 1;
  }
  std::int64_t n = 0;
  if (ELEMPLATZ(n) != 0) return 1;
  zeile_stempeln(n, kdb::TYP_ELLIPSE);
  E_FELD.I(n, 7) = e.art;
  E_FELD.I(n, 8) = e.punkt;
  werte_schreiben(n, e);
  row = n;
  return 0;
}

int ELLES(const std::int64_t& row) {
  if (row <= 0) return 1;
  auto& e = ELLIPSENDATEN;
  e.art = E_FELD.I(row, 7);
  e.punkt = E_FELD.I(row, 8);
  if (PKTLES(e.punkt, e.xm, e.ym) != 0) return 1;
  e.anfang = reell(row, 9);
  e.ende = reell(row, 10);
  e.neigung = reell(row, 11);
  e.rx = E_FELD.R(row, 1);
  e.ry = E_FELD.R(row, 2);
  return 0;
}

void ELLIPSE_WERTE(std::int64_t& art, std::int64_t& punkt, double& xm, double& ym, double& anfang, double& ende,
                   double& neigung, double& rx, double& ry) {
  const auto& e = ELLIPSENDATEN;
  art = e.art;
  punkt = e.punkt;
  xm = e.xm;
  ym = e.ym;
  anfang = e.anfang;
  ende = e.ende;
  neigung = e.neigung;
  rx = e.rx;
  ry = e.ry;
}

int ELAUS(const std::int64_t& row) {
  if (row <= 0) return 1;
  SETATT(row);
  if (ELLES(row) != 0) return 1;
  auto& e = ELLIPSENDATEN;
  segment_auf(row, 10);
  const double par[3] = {e.anfang, e.ende, e.neigung};
  GKELLI(e.art, e.xm, e.ym, e.rx, e.ry, par);
  segment_zu();
  if (dxf_aktiv() && DXF_SCHREIBER.ellipse) {
    const auto a = linienattribute(row);
    DXF_SCHREIBER.ellipse(e.art, e.xm, e.ym, e.rx, e.ry, e.neigung, e.anfang, e.ende, a.lt, a.farbe,
                          E_FELD.I(row, 6), a.breite);
  }
  if (e.art != 2) return 0;
  ellipsenpunkt(e, e.anfang, e.xa, e.ya);
  ellipsenpunkt(e, e.ende, e.xe, e.ye);
  std::int64_t massstab = 0;
  GETATTRIB(row, 9, massstab);
  const ELLIPSENDATEN_t kopie = e;
  for (int k = 0; k < 2; ++k) {
    double x = k == 0 ? kopie.xa : kopie.xe, y = k == 0 ? kopie.ya : kopie.ye;
    std::int64_t p = 0;
    PKTSUCH(x, y, massstab, p);
    if (p > 0) continue;
    std::int64_t m = 0;
    if (MARKE(m, p, x, y) != 0) return 1;
  }
  e = kopie;
  return 0;
}

int ELLOE(const std::int64_t& row) {
  if (row <= 0) return 1;
  const std::int64_t p = E_FELD.I(row, 8);
  ELEMFREI(row);
  PKTLOE(p);
  return 0;
}

int EB_TEILEN(const std::int64_t& row, std::int64_t* neu, const double& x, const double& y) {
  neu[0] = neu[1] = 0;
  if (row < 1 || row > E_FELD.anzahl || E_FELD.typ(row) != kdb::TYP_ELLIPSE || ELLES(row) != 0 ||
      ELLIPSENDATEN.art != 2)
    return 1;
  const ELLIPSENDATEN_t e = ELLIPSENDATEN;
  double u = 0, v = 0, c = 0;
  V2TRANS(2, x, y, e.neigung, e.xm, e.ym, u, v);
  V2WINKEL(0.0, 0.0, u, v, c);
  const double a = e.anfang, b = e.ende;
  const bool drauf = a <= b ? (a <= c && c <= b) : (c < b || c > a);
  if (!drauf) return 0;
  const std::int64_t wort = E_FELD.I(row, 2);
  LOEELEM(row, 1);
  if (bogen(e, a, c, wort, neu[0]) != 0) return 1;
  return bogen(e, c, b, wort, neu[1]);
}

int EL_TEILEN(const std::int64_t& row, std::int64_t* neu, const double* x, const double* y) {
  neu[0] = neu[1] = 0;
  if (row < 1 || row > E_FELD.anzahl || E_FELD.typ(row) != kdb::TYP_ELLIPSE || ELLES(row) != 0 ||
      ELLIPSENDATEN.art != 1)
    return 1;
  const ELLIPSENDATEN_t e = ELLIPSENDATEN;
  double a = 0, b = 0;
  V2WINKEL(e.xm, e.ym, x[0], y[0], a);
  V2WINKEL(e.xm, e.ym, x[1], y[1], b);
  a -= e.neigung;
  b -= e.neigung;
  V2_WI_POSITIV(a);
  V2_WI_POSITIV(b);
  const std::int64_t wort = E_FELD.I(row, 2);
  LOEELEM(row, 1);
  if (bogen(e, a, b, wort, neu[0]) != 0) return 1;
  return bogen(e, b, a, wort, neu[1]);
}

int EL_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  auto& v = ELLIPSEN_VORGABEN;
  if (wahl(382, "Ellipse addieren", {{383, "Ellipse"}, {384, "Ellipsenbogen"}}, v.wahl) != 0) return 0;
  const bool b = v.wahl == 2;
  if (zahl(b ? 389 : 385, "Ellipsenneigung", v.neigung, -360, 360, 3) != 0) return 0;
  if (zahl(b ? 390 : 386, "Ellipsenradius_x(m)", v.rx, 1e-5, 1e10, 3) != 0) return 0;
  if (zahl(b ? 391 : 387, "Ellipsenradius_y(m)", v.ry, 1e-5, 1e10, 3) != 0) return 0;
  if (b) {
    if (zahl(392, "Ellipsenanfangswinkel(°)", v.anfang, 0, 360, 3) != 0) return 0;
    if (zahl(393, "Ellipsenendwinkel(°)", v.ende, 0, 360, 3) != 0) return 0;
  }
  vorschau_kreis(v.rx, v.ry, v.neigung * kGradBogen);
  double x0 = 0, y0 = 0, x = 0, y = 0;
  std::int64_t p = 0;
  INILOC(x0, y0);
  const int r = BSPKT(txt(394, "Ellipsenmittelpunkt"), x, y, p, x0, y0, 1);
  vorschau_aus();
  if (r != 0) return 0;
  auto& e = ELLIPSENDATEN;
  e = {};
  e.art = b ? 2 : 1;
  e.punkt = p;
  e.xm = x;
  e.ym = y;
  e.rx = v.rx;
  e.ry = v.ry;
  e.neigung = v.neigung * kGradBogen;
  e.anfang = b ? v.anfang * kGradBogen : 0.0;
  e.ende = b ? v.ende * kGradBogen : 0.0;
  std::int64_t row = 0;
  if (ELEIN(row) != 0 || ELAUS(row) != 0) return 1;
  return 0;
}

int EL_AENDERN() {
  if (CHECK(1) != 0) return 1;
  auto& v = ELLIPSEN_VORGABEN;
  std::int64_t row = 0;
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(375, "welche Ellipse ändern ?"), row, t, id, ob, gr) != 0) return 0;
    if (t == kdb::TYP_ELLIPSE) break;
    fehler(376, "Element ist keine Ellipse");
  }
  if (ELLES(row) != 0) return 1;
  ELLIPSENDATEN_t e = ELLIPSENDATEN;
  if (wahl(368, "Ellipse_ändern",
           {{369, "alles"}, {370, "Neigung"}, {371, "Radius_x"}, {372, "Radius_y"}, {373, "Anfangswinkel"},
            {374, "Endwinkel"}, {812, "teilen"}, {2976, "MA_setzen"}, {2977, "in_Kanten_auflösen"}},
           v.aendern_wahl) != 0)
    return 0;
  const std::int64_t w = v.aendern_wahl;
  if (w <= 6) {
    double neig = e.neigung / kGradBogen, a = e.anfang / kGradBogen, b = e.ende / kGradBogen;
    if ((w == 1 || w == 2) && zahl(377, "Ellipsenneigung", neig, -360, 360, 3) != 0) return 0;
    if ((w == 1 || w == 3) && zahl(378, "Ellipsenradius_x(m)", e.rx, 1e-5, 1e10, 3) != 0) return 0;
    if ((w == 1 || w == 4) && zahl(379, "Ellipsenradius_y(m)", e.ry, 1e-5, 1e10, 3) != 0) return 0;
    if (e.art == 2) {
      if ((w == 1 || w == 5) && zahl(380, "Ellipsenanfangswinkel(°)", a, 0, 360, 3) != 0) return 0;
      if ((w == 1 || w == 6) && zahl(381, "Ellipsenendwinkel(°)", b, 0, 360, 3) != 0) return 0;
    }
    e.neigung = neig * kGradBogen;
    e.anfang = e.art == 2 ? a * kGradBogen : 0.0;
    e.ende = e.art == 2 ? b * kGradBogen : 0.0;
    GDSG(row);
    ELLIPSENDATEN = e;
    ELEIN(row);
    return ELAUS(row);
  }
  if (w == 7) {
    double kx[2]{}, ky[2]{};
    for (;;) {
      std::int64_t k = 0, t = 0, id = 0, ob = 0, gr = 0;
      if (BSPICK(txt(236, "Schnittkante picken"), k, t, id, ob, gr) != 0) return 0;
      if (t != kdb::TYP_KANTE) {
        fehler(237, "Element ist keine Kante");
        continue;
      }
      std::int64_t kp[2]{};
      if (KALES(k, kp, kx, ky) != 0) return 1;
      break;
    }
    const double win[3] = {e.neigung, e.anfang, e.ende};
    double sx[2]{}, sy[2]{};
    std::int64_t n = 0;
    V2SGEEL(e.art, kx[0], ky[0], kx[1], ky[1], e.xm, e.ym, win, e.rx, e.ry, sx, sy, n);
    if (n == 0) {
      fehler(0, "keine Schnittpunkte vorhanden");
      return 0;
    }
    for (std::int64_t k = 0; k < n; ++k) {
      std::int64_t m = 0, p = 0;
      double mx = sx[k], my = sy[k];
      if (MARKE(m, p, mx, my) != 0) return 1;
    }
    std::int64_t neu[2]{};
    if (e.art == 1) {
      if (n == 1) {
        sx[1] = sx[0];
        sy[1] = sy[0];
      }
      return EL_TEILEN(row, neu, sx, sy);
    }
    if (EB_TEILEN(row, neu, sx[0], sy[0]) != 0) return 1;
    if (n == 2 && neu[0] > 0) {
      std::int64_t neu2[2]{};
      if (EB_TEILEN(neu[0], neu2, sx[1], sy[1]) != 0) return 1;
      if (neu2[0] == 0 && EB_TEILEN(neu[1], neu2, sx[1], sy[1]) != 0) return 1;
    }
    return 0;
  }
  if (ganzzahl(270, "Kreis/Ellipsenauflösung (3-76)", v.aufloesung, 3, 76) != 0) return 0;
  const double par[3] = {e.anfang, e.ende, e.neigung};
  if (w == 9) {
    GDSG(row);
    ELLOE(row);
  }
  return punktliste(e.art, e.xm, e.ym, e.rx, e.ry, par, v.aufloesung, w == 9);
}
