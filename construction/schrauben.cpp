#include "construction/schrauben.h"

#include <cmath>
#include <string>

#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "plans/check.h"

SCHRAUBEN_ZUSTAND_t SCHRAUBEN_ZUSTAND;

namespace {

auto& S = SCHRAUBEN_ZUSTAND;
using kzeichnen::txt;
using kzeichnen::wahl;

// An edge from an existing point (p > 0) or a free one to a free point; p
// returns the first point's number.
int kante_von(std::int64_t& p, double x1, double y1, double x2, double y2) {
  std::int64_t el = 0, pp[2] = {p, 0};
  double x[2] = {x1, x2}, y[2] = {y1, y2};
  if (KANTE(el, pp, x, y) != 0) return 1;
  p = pp[0];
  return 0;
}

using kbau::Objekt;

}  // namespace

namespace kbau {

int Objekt::beginnen() {
  std::int64_t n = 0;
  offen = OBJBEG(n) == 0;
  return offen ? 0 : 1;
}

Objekt::~Objekt() {
  if (offen) OBJEND();
}

int kante(double x1, double y1, double x2, double y2) {
  std::int64_t p = 0;
  return kante_von(p, x1, y1, x2, y2);
}

int kante(std::int64_t& p1, double x1, double y1, std::int64_t& p2, double x2, double y2) {
  std::int64_t el = 0, p[2] = {p1, p2};
  double x[2] = {x1, x2}, y[2] = {y1, y2};
  if (KANTE(el, p, x, y) != 0) return 1;
  p1 = p[0];
  p2 = p[1];
  return 0;
}

int pfeilspitze(double x, double y, double xz, double yz) {
  if (x == xz && y == yz) return 0;
  const double phi = xz == x ? std::copysign(std::acos(0.0), yz - y) : std::atan((yz - y) / (xz - x));
  double c = 0.05 * std::cos(phi), n = 0.05 * std::sin(phi);
  if (xz < x) {
    c = -c;
    n = -n;
  }
  const double ax = x + c - 0.1 * n, ay = y + n + 0.1 * c, bx = x + c + 0.1 * n, by = y + n - 0.1 * c;
  if (kante(ax, ay, x, y) != 0 || kante(x, y, bx, by) != 0) return 1;
  return kante(bx, by, ax, ay);
}

}  // namespace kbau

int SCHRAUBE_ANSICHT(const double& t, const double& L, const double& x, const double& y, std::int64_t& p) {
  SV_KAATT(1, 2, 2);
  std::int64_t s = 0, e = 0;
  // The shank: its end point is shared by the fan at the far face.
  {
    std::int64_t el = 0, pp[2] = {0, 0};
    double xx[2] = {x, x + t}, yy[2] = {y, y};
    if (KANTE(el, pp, xx, yy) != 0) return 1;
    s = pp[0];
    e = pp[1];
  }
  p = s;
  const double xs[] = {x - 0.75 * L, x - 0.75 * L, x - L}, ys[] = {y + 0.5 * L, y - 0.5 * L, y};
  for (int i = 0; i < 3; ++i)
    if (kante_von(s, x, y, xs[i], ys[i]) != 0) return 1;
  const double xe = x + t;
  const double xf[] = {xe + 0.75 * L, xe + 0.75 * L, xe + L};
  for (int i = 0; i < 3; ++i)
    if (kante_von(e, xe, y, xf[i], ys[i]) != 0) return 1;
  return 0;
}

int SCHRAUBE_SCHNITT(const double& d, const double& x, const double& y, std::int64_t& p) {
  SV_KAATT(1, 2, 2);
  SV_KRATT(1, 3, 3);
  std::int64_t c = p;
  const double xs[] = {x, x, x - d, x + d}, ys[] = {y + d, y - d, y, y};
  for (int i = 0; i < 4; ++i)
    if (kante_von(c, x, y, xs[i], ys[i]) != 0) return 1;
  std::int64_t el = 0, pp[3] = {c, 0, 0};
  double xx[4] = {x, 0, 0, d / 2}, yy[4] = {y, 0, 0, 0};
  if (KREIS(el, pp, xx, yy, 3) != 0) return 1;
  p = c;
  return 0;
}

int SCHRAUBE() {
  if (CHECK(1) != 0) return 1;
  if (wahl(2491, "Schraube zeichnen", {{2492, "Ansicht"}, {2493, "Schnitt"}}, S.ansicht) != 0) return 0;
  if (S.ansicht == 1) {
    if (kzeichnen::zahl(2494, "Dicke der Platte (m)", S.t, 0.001, 1.0, 3) != 0) return 0;
    if (kzeichnen::zahl(2495, "Länge des Schraubensysmbols (m)", S.L, 0.001, 1.0, 3) != 0) return 0;
  } else if (kzeichnen::zahl(2496, "Durchmesser der Schraube (m)", S.d, 0.001, 1.0, 3) != 0) {
    return 0;
  }
  double x0 = 0, y0 = 0, x = 0, y = 0;
  std::int64_t p = 0;
  INILOC(x0, y0);
  if (BSPKT(txt(2497, "Mittelpunkt Symbol"), x, y, p, x0, y0, 4) != 0) return 0;
  Objekt o;
  if (o.beginnen() != 0) return 1;
  return S.ansicht == 1 ? SCHRAUBE_ANSICHT(S.t, S.L, x, y, p) : SCHRAUBE_SCHNITT(S.d, x, y, p);
}

int SCHWEISSNAHT_SYMBOL(const double& x1, const double& y1, const double& x2, const double& y2,
                        const std::int64_t& typ, const std::int64_t& /*oberflaeche*/,
                        const std::int64_t& ergaenzung, const std::int64_t& a, const std::int64_t& l) {
  const bool links = x1 > x2;
  SV_KAATT(1, 1, 1);
  SV_KRATT(1, 3, 2);
  SV_TXTATT(1, 0.0, 2, links ? 3 : 1, 5, -1, 0, 0.8, 0.0, 2, 0, 0);
  const double s = links ? -1.0 : 1.0;
  double xb[5], yb[5];
  if (Q_TXBOX("B", 0.0, 0.0, xb, yb) != 0) return 0;
  const double h = std::abs(yb[2] - yb[1]);
  if (!(h > 0.0) || !std::isfinite(h)) return 0;  // no measurable text: nothing to size the symbol by
  const double u = s * h, laenge = l > 0 ? 3.5 * u : 3.0 * u;
  Objekt o;
  if (o.beginnen() != 0) return 1;
  using kbau::kante;
  if (kante(x1, y1, x2, y2) != 0 || kbau::pfeilspitze(x1, y1, x2, y2) != 0) return 1;
  if (kante(x2 + laenge, y2, x2, y2) != 0) return 1;
  SV_KAATT(6, 1, 1);
  const int kennlinie = kante(x2, y2 - 0.25 * h, x2 + laenge, y2 - 0.25 * h);
  SV_KAATT(1, 1, 1);
  if (kennlinie != 0) return 1;
  if (ergaenzung == 2 || ergaenzung == 4) {
    std::int64_t el = 0, pp[3] = {0, 0, 0};
    double xx[4] = {x2, 0, 0, 0.2 * h}, yy[4] = {y2, 0, 0, 0};
    if (KREIS(el, pp, xx, yy, 3) != 0) return 1;
  }
  if (ergaenzung == 3 || ergaenzung == 4) {
    SV_KAATT(1, 2, 2);
    const double fx = x2, fy = y2 + 2 * h, tx = x2 + u, ty = y2 + 1.5 * h, mx = x2, my = y2 + h;
    if (kante(x2, y2, fx, fy) != 0 || kante(fx, fy, tx, ty) != 0 || kante(tx, ty, mx, my) != 0) return 1;
    SV_SFATT(4, 3, 1);
    std::int64_t el = 0, pp[3] = {0, 0, 0};
    const double xx[3] = {mx, fx, tx}, yy[3] = {my, fy, ty};
    if (SCHRAFFUR(el, 3, pp, xx, yy) != 0) return 1;
  }
  SV_KAATT(1, 3, 3);
  auto strich = [&](double ax, double ay, double bx, double by) {
    return kante(x2 + ax * u, y2 + ay * h, x2 + bx * u, y2 + by * h);
  };
  int f = 0;
  switch (typ) {
    case 1:
    case 2:
      f = strich(1.5, 0, 2.5, 0) | strich(2.5, 0, 1.5, 1) | strich(1.5, 1, 1.5, 0);
      if (typ == 2 && f == 0) f = strich(2.5, 0, 1.5, -1) | strich(1.5, -1, 1.5, 0);
      break;
    case 3:
    case 4:
      f = strich(2, 0, 1.5, 1) | strich(2, 0, 2.5, 1);
      if (typ == 4 && f == 0) f = strich(2, 0, 1.5, -1) | strich(2, 0, 2.5, -1);
      break;
    case 5:
    case 6:
      f = strich(1.5, 0, 2.5, 1) | strich(1.5, 0, 1.5, 1);
      if (typ == 6 && f == 0) f = strich(1.5, 0, 2.5, -1) | strich(1.5, 0, 1.5, -1);
      break;
    default:
      break;
  }
  if (f != 0) return 1;
  auto text = [](double x, double y, const std::string& t) {
    std::int64_t el = 0, p = 0, ref = 0;
    double w = 0.0;
    return TEXTE(el, p, x, y, w, ref, t);
  };
  if (text(x2 + 0.2 * s * h, y2, std::to_string(a)) != 0) return 1;
  if (l > 0 && text(x2 + 2.5 * u, y2, std::to_string(l)) != 0) return 1;
  return 0;
}

int SCHWEISSNAHT() {
  auto& Z = S;
  if (wahl(2465, "Schweißnahttyp",
           {{2466, "Kehlnaht"}, {2467, "Doppelkehlnaht"}, {2468, "V-Naht"}, {2469, "DV-Naht"}, {2470, "HV-Naht"},
            {2471, "DHV-Naht"}, {2472, "Y-Naht"}, {2473, "DY-Naht"}, {2474, "HY-Naht"}, {2475, "DHY-Naht"},
            {2476, "I-Naht"}},
           Z.nahttyp) != 0)
    return 0;
  if (wahl(2477, "Oberflächenform", {{2478, "normal"}, {2479, "hohl"}, {2480, "flach"}, {2481, "gewölbt"}},
           Z.oberflaeche) != 0)
    return 0;
  if (wahl(2482, "Ergänzungssymbol",
           {{2483, "keins"}, {2484, "umlaufend"}, {2485, "Baustelle"}, {2486, "umlaufend+Baustelle"}},
           Z.ergaenzung) != 0)
    return 0;
  if (kzeichnen::ganzzahl(2487, "Nahtdicke (mm)", Z.a, 1, 50) != 0) return 0;
  if (kzeichnen::ganzzahl(2488, "Nahtlänge (mm)", Z.l, 0, 5000) != 0) return 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  INILOC(x0, y0);
  if (BSLOC(txt(2489, "Anschlusspunkt"), x1, y1, x0, y0, 1) != 0) return 0;
  if (BSLOC(txt(2490, "Knickpunkt"), x2, y2, x1, y1, 4) != 0) return 0;
  return SCHWEISSNAHT_SYMBOL(x1, y1, x2, y2, Z.nahttyp, Z.oberflaeche, Z.ergaenzung, Z.a, Z.l);
}
