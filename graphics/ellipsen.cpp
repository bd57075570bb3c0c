#include "graphics/ellipsen.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "core/base/geom2d.h"
#include "graphics/primitive.h"
#include "graphics/schraffur.h"

GKS_KREISPUNKTE_t GKS_KREISPUNKTE;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kZweiPi = 6.283185307179587;

// The marker symbols in table order: type, nominal size, then polylines
// separated by ';', each a list of points "dx,dy" (the first point with the
// pen up, the others down).
constexpr const char* kMarken[kMarkerdefinitionen] = {
    "4 14 -1,7 -4,6 -6,4 -7,1 -7,-1 -6,-4 -4,-6 -1,-7 1,-7 4,-6 6,-4 7,-1 7,1 6,4 4,6 1,7 -1,7",
    "6 12 -6,6 -6,-6 6,-6 6,6 -6,6",
    "7 16 0,8 -7,-4 7,-4 0,8",
    "8 20 0,10 -6,0 0,-10 6,0 0,10",
    "9 18 0,9 -2,3 -8,3 -3,-1 -5,-7 0,-3 5,-7 3,-1 8,3 2,3 0,9",
    "10 12 -2,6 -2,2 -6,2 -6,-2 -2,-2 -2,-6 2,-6 2,-2 6,-2 6,2 2,2 2,6 -2,6",
    "2 14 0,7 0,-7 ; -7,0 7,0",
    "5 10 -5,5 5,-5 ; 5,5 -5,-5",
    "3 12 0,6 0,-6 ; -5,3 5,-3 ; 5,3 -5,-3",
    "11 16 0,8 -7,-4 7,-4 0,8 ; 0,-8 7,4 -7,4 0,-8",
    "12 12 -1,4 -3,3 -4,1 -4,-1 -3,-3 -1,-4 1,-4 3,-3 4,-1 4,1 3,3 1,4 -1,4 ; -3,1 -3,-1 ; "
    "-2,2 -2,-2 ; -1,3 -1,-3 ; 0,3 0,-3 ; 1,3 1,-3 ; 2,2 2,-2 ; 3,1 3,-1",
    "13 8 -4,4 -4,-4 4,-4 4,4 -4,4 ; -3,3 -3,-3 ; -2,3 -2,-3 ; -1,3 -1,-3 ; 0,3 0,-3 ; "
    "1,3 1,-3 ; 2,3 2,-3 ; 3,3 3,-3",
    "14 10 0,6 -5,-3 5,-3 0,6 ; 0,3 -3,-2 ; 0,3 3,-2 ; 0,0 -1,-2 ; 0,0 1,-2",
    "15 12 -6,0 3,-5 3,5 -6,0 ; -3,0 2,-3 ; -3,0 2,3 ; 0,0 2,-1 ; 0,0 2,1",
    "16 12 0,-6 5,3 -5,3 0,-6 ; 0,-3 3,2 ; 0,-3 -3,2 ; 0,0 1,2 ; 0,0 -1,2",
    "17 12 6,0 -3,5 -3,-5 6,0 ; 3,0 -2,3 ; 3,0 -2,-3 ; 0,0 -2,1 ; 0,0 -2,-1",
    "18 14 0,6 -4,-5 6,2 -6,2 4,-5 0,6 ; 0,0 0,6 ; 0,0 -6,2 ; 0,0 -4,-5 ; 0,0 4,-5 ; 0,0 6,2",
    "1 2 0,1 -1,0 0,-1 1,0 0,1",
    "19 4 -1,2 -2,1 -2,-1 -1,-2 1,-2 2,-1 2,1 1,2 -1,2",
};

gint wort_fuer(int dx, int dy, bool unten) {
  gint w = std::abs(dy) & 63;
  if (dy < 0) w |= 1 << 6;
  w |= gint(std::abs(dx) & 63) << 7;
  if (dx < 0) w |= 1 << 13;
  if (unten) w |= 1 << 14;
  return w;
}

void wort_lesen(gint w, int& dx, int& dy, bool& unten) {
  dy = int(w & 63);
  if (w & (1 << 6)) dy = -dy;
  dx = int((w >> 7) & 63);
  if (w & (1 << 13)) dx = -dx;
  unten = (w & (1 << 14)) != 0;
}

// The angle range of a kind: start, end and signed sweep.
void winkelbereich(gint art, double s, double e, double& start, double& ende, double& sweep) {
  if (art == 1) {
    start = 0;
    ende = kZweiPi;
    sweep = kZweiPi;
    return;
  }
  V2_WI_POSITIV(s);
  V2_WI_POSITIV(e);
  if (s > e) e += kZweiPi;
  start = s;
  ende = e;
  sweep = e - s;
  if (art == 3) sweep -= kZweiPi;
}

void ellipsenpunkte(gint art, double xm, double ym, double a, double b, const double* par,
                    gint n, double* x, double* y) {
  double start, ende, sweep;
  winkelbereich(art, par[0], par[1], start, ende, sweep);
  const double d = sweep / double(n - 1);
  const double cp = std::cos(par[2]), sp = std::sin(par[2]);
  for (gint i = 0; i < n; ++i) {
    // A clockwise arc ends at the end angle less a full turn's worth of sweep.
    const double t = i == n - 1 ? start + sweep : start + double(i) * d;
    const double ct = std::cos(t), st = std::sin(t);
    const double r = 1.0 / std::sqrt((ct / a) * (ct / a) + (st / b) * (st / b));
    const double u = r * ct, v = r * st;
    x[i] = xm + u * cp - v * sp;
    y[i] = ym + u * sp + v * cp;
  }
}

double richtung(double dx, double dy) {
  if (std::fabs(dx) < 1e-30) dx = 0;
  if (std::fabs(dy) < 1e-30) dy = 0;
  if (dy == 0) return dx > 0 ? 0.0 : kPi;
  if (dx == 0) return dy > 0 ? 1.5707963267948966 : 4.71238898038469;
  double a = std::atan(dy / dx);
  if (dx < 0) a += kPi;
  if (dy < 0 && dx > 0) a += kZweiPi;
  return a;
}

// The common circle construction; false gives the two-point line.
// nmax <= 0: the drawing rule with workstation window width w.
bool kreis(gint art, gint n, const double* x, const double* y, double w, double bezug, gint nmax,
           gint& m, double* xo, double* yo) {
  const double cx = x[0], cy = y[0];
  if (!((art == 1 && n == 2) || (art == 2 && n == 4))) return false;
  const double R = std::hypot(x[1] - cx, y[1] - cy);
  double sx = x[1], sy = y[1], ex = x[1], ey = y[1], sweep = kZweiPi, mass = kZweiPi * R;
  if (art == 2) {
    const double dx4 = x[3] - cx, dy4 = y[3] - cy, l4 = std::hypot(dx4, dy4);
    auto auf_mitte = [](double dx, double dy) {
      return std::fabs(dx) < 1e-30 && std::fabs(dy) < 1e-30;
    };
    if (auf_mitte(x[1] - cx, y[1] - cy) || auf_mitte(x[2] - cx, y[2] - cy) || auf_mitte(dx4, dy4))
      return false;
    const double Ex = cx + R * dx4 / l4, Ey = cy + R * dy4 / l4;
    const double a2 = richtung(x[1] - cx, y[1] - cy), a3 = richtung(x[2] - cx, y[2] - cy),
                 a4 = richtung(dx4, dy4);
    double d3 = a3 - a2, d4 = a4 - a2;
    if (d3 < 0) d3 += kZweiPi;
    if (d4 < 0) d4 += kZweiPi;
    double as, ae;
    if (d3 > d4) {
      sx = Ex, sy = Ey, ex = x[1], ey = y[1];
      as = a4, ae = a2;
    } else {
      ex = Ex, ey = Ey;
      as = a2, ae = a4;
    }
    sweep = ae - as;
    if (sweep < 0) sweep += kZweiPi;
    mass = 2 * sweep * R;
  }
  gint k;
  if (nmax <= 0) {
    k = mass > 1e-20 && w > 0 ? kgks::nint(600 * R / w) : 0;
    k = std::max<gint>(std::min<gint>(k, 150), 30);
  } else {
    k = mass > 1e-20 && bezug != 0 ? kgks::nint(double(nmax) * 4 * R / bezug) : 0;
    k = std::max<gint>(std::min<gint>(k, nmax), 30);
  }
  const double d = sweep / double(k - 1), c = std::cos(d), s = std::sin(d);
  xo[0] = sx, yo[0] = sy;
  for (gint i = 1; i + 1 < k; ++i) {
    const double px = xo[i - 1] - cx, py = yo[i - 1] - cy;
    xo[i] = cx + c * px - s * py;
    yo[i] = cy + s * px + c * py;
  }
  xo[k - 1] = ex, yo[k - 1] = ey;
  m = k;
  return true;
}

double fensterbreite() {
  const GksArbeitsplatz& a = GKS_ARBEITSPLATZ.wk[std::clamp<gint>(GKS_ARBEITSPLATZ.aktuell, 0,
                                                                  kArbeitsplaetze)];
  return a.fenster[1] - a.fenster[0];
}

}  // namespace

namespace kgks {
gint nint(double v) { return gint(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }
}  // namespace kgks

GKS_MARKENTABELLE_t::GKS_MARKENTABELLE_t() {
  gint w = 0;
  for (int d = 0; d < kMarkerdefinitionen; ++d) {
    std::istringstream in(kMarken[d]);
    in >> typ[d + 1] >> groesse[d + 1];
    erstes[d + 1] = w + 1;
    bool neu = true;
    for (std::string t; in >> t;) {
      if (t == ";") {
        neu = true;
        continue;
      }
      const auto k = t.find(',');
      wort[++w] = wort_fuer(std::stoi(t.substr(0, k)), std::stoi(t.substr(k + 1)), !neu);
      neu = false;
    }
    anzahl[d + 1] = w + 1 - erstes[d + 1];
  }
}
const GKS_MARKENTABELLE_t GKS_MARKENTABELLE;

void GKELPT(const gint& art, const double& xm, const double& ym, const double& a, const double& b,
            const double par[3], const gint& gewuenscht, gint& anzahl, double* x, double* y) {
  const gint n = std::max<gint>(2, gewuenscht);
  ellipsenpunkte(art, xm, ym, a, b, par, n, x, y);
  anzahl = n;
}

void GKELP2(const gint& art, const double& xm, const double& ym, const double& r,
            const double& start, const double& ende, const gint& gewuenscht, gint& anzahl,
            double* x, double* y) {
  const gint n = std::max<gint>(2, gewuenscht);
  double s, e, sweep;
  winkelbereich(art, start, ende, s, e, sweep);
  const double d = sweep / double(n - 1);
  for (gint i = 0; i < n; ++i) {
    const double t = i == n - 1 ? s + sweep : s + double(i) * d;
    x[i] = xm + r * std::cos(t);
    y[i] = ym + r * std::sin(t);
  }
  anzahl = n;
}

void GKKRDR(const gint& art, const double& bezug, const gint& n, const double* x, const double* y,
            const gint& nmax, gint& anzahl, double* xo, double* yo) {
  if (nmax < 31 || !kreis(art, n, x, y, 0, bezug, nmax, anzahl, xo, yo)) {
    xo[0] = x[0], yo[0] = y[0], xo[1] = x[1], yo[1] = y[1];
    anzahl = 2;
  }
}

void GKELAU(const gint& art, const double& xm, const double& ym, const double& a, const double& b,
            const double par[3], const gint& farbe, const gint& linientyp, const double& breite) {
  // The count follows the circle rule with the larger semi-axis.
  const double w = fensterbreite();
  gint n = w > 0 ? kgks::nint(600 * std::max(std::fabs(a), std::fabs(b)) / w) : 0;
  n = std::max<gint>(std::min<gint>(n, 150), 30);
  ellipsenpunkte(art, xm, ym, a, b, par, n, GKS_KREISPUNKTE.x + 1, GKS_KREISPUNKTE.y + 1);
  kgks::linie_zeichnen(n, GKS_KREISPUNKTE.x + 1, GKS_KREISPUNKTE.y + 1, farbe, linientyp, breite);
}

void GKKRAU(const gint& fuellung, const gint& art, const gint& n, const double* x,
            const double* y, const gint& farbe, const gint& linientyp, const double& breite) {
  double* bx = GKS_KREISPUNKTE.x + 1;
  double* by = GKS_KREISPUNKTE.y + 1;
  gint m = 0;
  if (!kreis(art, n, x, y, fensterbreite(), 0, 0, m, bx, by)) {
    bx[0] = x[0], by[0] = y[0], bx[1] = x[1], by[1] = y[1];
    m = 2;
  }
  if (fuellung != 1) kgks::linie_zeichnen(m, bx, by, farbe, linientyp, breite);
  if (fuellung == 1 || fuellung == 2) GKHATC(m, bx, by, farbe, 2, 0, breite);
}

void GKMKAU(const gint& typ, const double& gx, const double& gy, const double& x,
            const double& y, const gint& farbe, const double& breite) {
  const GKS_MARKENTABELLE_t& T = GKS_MARKENTABELLE;
  int d = 0;
  for (int k = 1; k <= kMarkerdefinitionen; ++k)
    if (T.typ[k] == typ) d = k;
  if (d == 0)
    for (int k = 1; k <= kMarkerdefinitionen; ++k)
      if (T.typ[k] == 3) d = k;
  const GksArbeitsplatz& a = GKS_ARBEITSPLATZ.wk[std::clamp<gint>(GKS_ARBEITSPLATZ.aktuell, 0,
                                                                  kArbeitsplaetze)];
  const double F = 0.5 * a.marker_faktor * double(T.groesse[d]);
  if (F == 0) return;  // a workstation without markers (segment storage)
  double px[101], py[101];
  int np = 0, linien = 0;
  auto ausgeben = [&]() {
    for (int k = 0; k + 1 < np; ++k) {
      const double lx[2] = {px[k], px[k + 1]}, ly[2] = {py[k], py[k + 1]};
      kgks::linie_zeichnen(2, lx, ly, farbe, 1, breite);
    }
    np = 0;
  };
  for (gint i = 0; i < T.anzahl[d] && i < 100; ++i) {
    int dx, dy;
    bool unten;
    wort_lesen(T.wort[T.erstes[d] + i], dx, dy, unten);
    if (!unten) {
      ausgeben();
      if (++linien > 10) return;
    }
    px[np] = x + dx * gx / F;
    py[np] = y + dy * gy / F;
    ++np;
  }
  ausgeben();
}

void GKMKTB(const gint& modus, const gint& typ, const gint& kapazitaet, gint& anzahl,
            gint* starts, gint& striche, double* dx, double* dy, double& breite) {
  anzahl = 0;
  striche = 0;
  if (modus != 2) return;
  const GKS_MARKENTABELLE_t& T = GKS_MARKENTABELLE;
  int d = 9;
  for (int k = 1; k <= kMarkerdefinitionen; ++k)
    if (T.typ[k] == typ) {
      d = k;
      break;
    }
  breite = double(T.groesse[d]);
  for (gint i = 0; i < T.anzahl[d] && anzahl < kapazitaet; ++i) {
    int x, y;
    bool unten;
    wort_lesen(T.wort[T.erstes[d] + i], x, y, unten);
    if (!unten) starts[striche++] = anzahl + 1;
    dx[anzahl] = x;
    dy[anzahl] = y;
    ++anzahl;
  }
}
