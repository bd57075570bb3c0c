// "Kante_ändern": lengthening, splitting, joining, trimming, filleting and
// chamfering of edges.
#include "drawing/kantenbearbeitung.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "core/base/curves.h"
#include "core/base/geom2d.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "drawing/ellipsen.h"
#include "drawing/gemeinsam.h"
#include "drawing/kanten.h"
#include "drawing/kreise.h"
#include "drawing/marken.h"
#include "graphics/segmente.h"
#include "plans/check.h"

namespace kzeichnen {
KantenBearbeitung KANTEN_BEARBEITUNG;

namespace {

using Behalten = KantenSpalten;

// Frees the edge, its two points and its segment; what it kept comes back.
Behalten kante_entfernen(std::int64_t row) {
  const Behalten b = kanten_spalten(row);
  const std::int64_t p1 = E_FELD.I(row, 7), p2 = E_FELD.I(row, 8);
  ELEMFREI(row);
  if (p1 > 0) PKTLOE(p1);
  if (p2 > 0) PKTLOE(p2);
  GDSG(row);
  return b;
}

// A new edge with the edge preset, current layer and object, drawn.
int kante_neu(std::int64_t* p, double xa, double ya, double xb, double yb) {
  double x[2] = {xa, xb}, y[2] = {ya, yb};
  std::int64_t row = 0;
  if (KAEIN(row, p, x, y) != 0) return 1;
  return KAAUS(row, x, y);
}

// The edge's end points; 1 when they cannot be read.
int ende(std::int64_t row, double* x, double* y, std::int64_t* p = nullptr) {
  if (!E_FELD_t::in_field(row) || E_FELD.typ(row) != kdb::TYP_KANTE) return 1;
  std::int64_t q[2]{};
  if (KALES(row, q, x, y) != 0) return 1;
  if (p) p[0] = q[0], p[1] = q[1];
  return 0;
}

// Line parameter of (px, py) on P1 P2.
double parameter(const double* x, const double* y, double px, double py) {
  double fx = 0, fy = 0, a = 0, t = 0;
  V2LOTF(x[0], y[0], x[1], y[1], px, py, fx, fy, a, t);
  return t;
}

// The end kept when the edge gets the new end S, seen from the reference R.
int behaltenes_ende(const double* x, const double* y, double sx, double sy, double rx, double ry) {
  return parameter(x, y, sx, sy) > parameter(x, y, rx, ry) ? 0 : 1;
}

// An edge picked with the pick locator; 0 picked, 1 cancelled.
int kante_waehlen(std::int64_t nr, std::string_view prompt, std::int64_t fnr, std::int64_t& row, double& x,
                  double& y) {
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    INILOC_PICK(x, y);
    if (BSPICKLC(txt(nr, prompt), row, t, id, ob, gr, x, y, 1) != 0) return 1;
    if (t == kdb::TYP_KANTE) return 0;
    fehler(fnr, "Element ist keine Kante!");
  }
}

// A corner of two edges: their rows, kept ends and the intersection.
struct Ecke {
  std::int64_t row[2]{};
  double kx[2]{}, ky[2]{}, sx = 0, sy = 0;
};

// The corner of two edges with a reference point each; 1 unreadable or parallel.
int ecke(std::int64_t r1, double rx1, double ry1, std::int64_t r2, double rx2, double ry2, Ecke& e) {
  double x1[2]{}, y1[2]{}, x2[2]{}, y2[2]{};
  if (r1 < 1 || r2 < 1 || ende(r1, x1, y1) != 0 || ende(r2, x2, y2) != 0) return 1;
  double t1 = 0, t2 = 0;
  if (V2SGEGE(x1[0], y1[0], x1[1], y1[1], x2[0], y2[0], x2[1], y2[1], e.sx, e.sy, t1, t2) != 0) return 1;
  const int k1 = behaltenes_ende(x1, y1, e.sx, e.sy, rx1, ry1);
  const int k2 = behaltenes_ende(x2, y2, e.sx, e.sy, rx2, ry2);
  e.row[0] = r1;
  e.row[1] = r2;
  e.kx[0] = x1[k1], e.ky[0] = y1[k1];
  e.kx[1] = x2[k2], e.ky[1] = y2[k2];
  return 0;
}

// The two picks of the join, fillet and chamfer; 1 cancelled.
int zwei_kanten(std::int64_t& r1, double& x1, double& y1, std::int64_t& r2, double& x2, double& y2) {
  if (kante_waehlen(81, "1. Kante picken", 82, r1, x1, y1) != 0) return 1;
  return kante_waehlen(83, "2. Kante picken", 82, r2, x2, y2);
}

// Both edges of the corner rebuilt from their kept ends to (ax, ay) and (bx,
// by); the point numbers of the new ends come back.
int ecke_bauen(Ecke& e, double ax, double ay, double bx, double by, std::int64_t& pa, std::int64_t& pb) {
  std::int64_t p[2]{};
  if (kante_neu_bauen(e.row[0], e.kx[0], e.ky[0], ax, ay, p) != 0) return 1;
  pa = p[1];
  if (kante_neu_bauen(e.row[1], e.kx[1], e.ky[1], bx, by, p) != 0) return 1;
  pb = p[1];
  return 0;
}

// Point at distance d from S towards K.
void zum_punkt(double kx, double ky, double sx, double sy, double d, double& x, double& y) {
  V2EXTL2(kx, ky, sx, sy, -d, x, y);
}

}  // namespace

KantenSpalten kanten_spalten(std::int64_t row) {
  return {E_FELD.I(row, 2), E_FELD.I(row, 6), E_FELD.I(row, 12), E_FELD.I(row, 13)};
}

int kante_mit(const KantenSpalten& b, std::int64_t* p, double xa, double ya, double xb, double yb,
              std::int64_t& row) {
  double x[2] = {xa, xb}, y[2] = {ya, yb};
  row = 0;
  if (KAEIN(row, p, x, y) != 0) return 1;
  E_FELD.I(row, 2) = b.wort;
  E_FELD.I(row, 6) = b.folie;
  E_FELD.I(row, 12) = b.objekt;
  E_FELD.I(row, 13) = b.gruppe;
  return KAAUS(row, x, y);
}

int kante_neu_bauen(std::int64_t& row, double xa, double ya, double xb, double yb, std::int64_t* punkte) {
  const Behalten b = kante_entfernen(row);
  punkte[0] = punkte[1] = 0;
  return kante_mit(b, punkte, xa, ya, xb, yb, row);
}

}  // namespace kzeichnen

using namespace kzeichnen;

int KA_AENDERN() {
  if (CHECK(1) != 0) return 1;
  auto& v = KANTEN_BEARBEITUNG;
  if (wahl(88, "Kante_ändern",
           {{89, "verlängern"}, {90, "teilen"}, {91, "verknüpfen"}, {92, "stoßen"}, {93, "ausrunden"},
            {94, "abfasen"}},
           v.wahl) != 0)
    return 0;
  int r = 0;
  switch (v.wahl) {
    case 1: r = KA_VERLAENGERN(); break;
    case 2: r = KA_TEILEN(); break;
    case 3: r = KA_VERKNUEPFEN(); break;
    case 4: r = KA_STOSSEN(); break;
    case 5: r = KA_AUSRUNDEN(); break;
    case 6: r = KA_ABFASEN(); break;
    default: break;
  }
  return r == 1 ? 1 : 0;
}

int KA_VERKNUEPFEN_AUTO(std::int64_t& row1, std::int64_t& row2, const double& xs1, const double& ys1,
                        const double& xs2, const double& ys2) {
  Ecke e;
  if (ecke(row1, xs1, ys1, row2, xs2, ys2, e) != 0) return 1;
  std::int64_t pa = 0, pb = 0;
  const int r = ecke_bauen(e, e.sx, e.sy, e.sx, e.sy, pa, pb);
  row1 = e.row[0];
  row2 = e.row[1];
  return r;
}

int KA_VERKNUEPFEN() {
  if (CHECK(1) != 0) return 1;
  for (;;) {
    std::int64_t r1 = 0, r2 = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (zwei_kanten(r1, x1, y1, r2, x2, y2) != 0) return 0;
    if (KA_VERKNUEPFEN_AUTO(r1, r2, x1, y1, x2, y2) != 0) return 1;
  }
}

int KA_STOSSEN() {
  if (CHECK(1) != 0) return 1;
  double x1 = 0, y1 = 0;
  INILOC_PICK(x1, y1);
  for (;;) {
    std::int64_t row = 0, rand = 0, t = 0, id = 0, ob = 0, gr = 0;
    if (kante_waehlen(86, "zu stoßende Kante picken", 76, row, x1, y1) != 0) return 0;
    double x2 = x1, y2 = y1;
    for (;;) {
      if (BSPICKLC(txt(87, "Stoßkante/-kreis/-ellipse picken"), rand, t, id, ob, gr, x2, y2, 1) != 0) return 0;
      if (t == kdb::TYP_KANTE || t == kdb::TYP_KREIS || t == kdb::TYP_ELLIPSE) break;
      fehler(82, "Zulässige Elementtypen: Kante, Kreis, Ellipse!");
    }
    double kx[2]{}, ky[2]{};
    if (ende(row, kx, ky) != 0) return 1;
    double sx[2]{}, sy[2]{};
    std::int64_t n = 0;
    if (t == kdb::TYP_KANTE) {
      double bx[2]{}, by[2]{}, t1 = 0, t2 = 0;
      if (ende(rand, bx, by) != 0) return 1;
      if (V2SGEGE(kx[0], ky[0], kx[1], ky[1], bx[0], by[0], bx[1], by[1], sx[0], sy[0], t1, t2) != 0) return 1;
      n = 1;
    } else if (t == kdb::TYP_KREIS) {
      if (KR_RECHNE(rand) != 0) return 1;
      const auto& d = KREISDATEN;
      if (V2SGEKR(kx[0], ky[0], kx[1], ky[1], d.x[0], d.y[0], d.radius, n, sx, sy) != 0) return 1;
    } else {
      if (ELLES(rand) != 0) return 1;
      const auto& e = ELLIPSENDATEN;
      const double win[3] = {e.neigung, e.anfang, e.ende};
      V2SGEEL(e.art, kx[0], ky[0], kx[1], ky[1], e.xm, e.ym, win, e.rx, e.ry, sx, sy, n);
    }
    if (n < 1) {
      fehler(0, "kein Stoßpunkt vorhanden");
      x1 = x2, y1 = y2;
      continue;
    }
    int k = 0;
    if (n >= 2 && std::hypot(sx[1] - x2, sy[1] - y2) < std::hypot(sx[0] - x2, sy[0] - y2)) k = 1;
    const int b = behaltenes_ende(kx, ky, sx[k], sy[k], x1, y1);
    std::int64_t p[2]{};
    if (kante_neu_bauen(row, kx[b], ky[b], sx[k], sy[k], p) != 0) return 1;
    x1 = x2, y1 = y2;
  }
}

int KA_AUSRUNDEN() {
  if (CHECK(1) != 0) return 1;
  auto& v = KANTEN_BEARBEITUNG;
  if (zahl(84, "Radius(m)", v.radius, 1e-6, 1e10, 3) != 0) return 0;
  std::int64_t r1 = 0, r2 = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (zwei_kanten(r1, x1, y1, r2, x2, y2) != 0) return 0;
  Ecke e;
  if (ecke(r1, x1, y1, r2, x2, y2, e) != 0) return 1;
  double theta = 0;
  V2WGEGE(e.kx[0], e.ky[0], e.sx, e.sy, e.kx[1], e.ky[1], e.sx, e.sy, theta);
  // Edges that fold back onto each other have no fillet: the tangent points
  // would run off to infinity.
  if (theta == 0) {
    fehler(0, "Winkel zwischen den Kanten zu klein!");
    return 1;
  }
  const double c = std::fabs(std::numbers::pi - theta);
  const double d = v.radius * std::tan(c / 2);
  // A tangent point beyond the kept end would turn the edge round.
  for (int k = 0; k < 2; ++k) {
    if (!(d <= std::hypot(e.sx - e.kx[k], e.sy - e.ky[k]) + kdb::kPointTol)) {
      fehler(0, "Radius zu groß für die Kanten!");
      return 1;
    }
  }
  double tx[2]{}, ty[2]{};
  for (int k = 0; k < 2; ++k) zum_punkt(e.kx[k], e.ky[k], e.sx, e.sy, d, tx[k], ty[k]);
  std::int64_t pa = 0, pb = 0;
  if (ecke_bauen(e, tx[0], ty[0], tx[1], ty[1], pa, pb) != 0) return 1;
  // The arc's centre lies on the side of the kept ends: it bulges to the corner.
  double fx = 0, fy = 0, a = 0, t = 0;
  V2LOTF(tx[0], ty[0], tx[1], ty[1], e.kx[0], e.ky[0], fx, fy, a, t);
  const int i = a >= 0 ? 0 : 1;
  std::int64_t p[3] = {i == 0 ? pa : pb, i == 0 ? pb : pa, 0};
  double x[4] = {tx[i], tx[1 - i], 0, v.radius}, y[4] = {ty[i], ty[1 - i], 0, 0};
  std::int64_t bogen = 0;
  return KREIS(bogen, p, x, y, KB_PPR) != 0 ? 1 : 0;
}

int KA_ABFASEN() {
  if (CHECK(1) != 0) return 1;
  auto& v = KANTEN_BEARBEITUNG;
  if (zahl(85, "Abstand vom Eck(m)", v.fase, -1e10, 1e10, 3) != 0) return 0;
  std::int64_t r1 = 0, r2 = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (zwei_kanten(r1, x1, y1, r2, x2, y2) != 0) return 0;
  Ecke e;
  if (ecke(r1, x1, y1, r2, x2, y2, e) != 0) return 1;
  double cx[2]{}, cy[2]{};
  for (int k = 0; k < 2; ++k) zum_punkt(e.kx[k], e.ky[k], e.sx, e.sy, v.fase, cx[k], cy[k]);
  std::int64_t p[2]{};
  if (ecke_bauen(e, cx[0], cy[0], cx[1], cy[1], p[0], p[1]) != 0) return 1;
  return kante_neu(p, cx[0], cy[0], cx[1], cy[1]);
}

namespace {

// An edge picked with the plain pick; 0 picked, 1 cancelled.
int kante_picken(std::int64_t nr, std::string_view prompt, std::int64_t fnr, std::int64_t& row) {
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(nr, prompt), row, t, id, ob, gr) != 0) return 1;
    if (t == kdb::TYP_KANTE) return 0;
    fehler(fnr, "Element ist keine Kante!");
  }
}

// A point caught with the catch prompt; 1 cancelled.
int fangen(std::int64_t nr, std::string_view prompt, double& x, double& y, std::int64_t& p) {
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  p = 0;
  return BSFANG(txt(nr, prompt), x, y, p, x0, y0, 1);
}

// Catches one of the edge's two points; its index, or -1 when cancelled.
int ende_fangen(std::int64_t nr, std::string_view prompt, std::int64_t fnr, const std::int64_t* ep) {
  for (;;) {
    double x = 0, y = 0;
    std::int64_t p = 0;
    if (fangen(nr, prompt, x, y, p) != 0) return -1;
    if (p > 0 && p == ep[0]) return 0;
    if (p > 0 && p == ep[1]) return 1;
    fehler(fnr, "Punkt gehört nicht zur Kante!");
  }
}

// Splits edge row (deleted first) into P1 -> D and P2 -> D with a mark on D.
int teilen_bei(std::int64_t row, const double* x, const double* y, double dx, double dy) {
  const Behalten b = kante_entfernen(row);
  std::int64_t p[2] = {0, 0}, n = 0;
  if (kante_mit(b, p, x[0], y[0], dx, dy, n) != 0) return 1;
  const std::int64_t d = p[1];
  std::int64_t q[2] = {0, d};
  if (kante_mit(b, q, x[1], y[1], dx, dy, n) != 0) return 1;
  return marke_setzen(d, dx, dy);
}

}  // namespace

int KA_VERLAENGERN() {
  auto& v = KANTEN_BEARBEITUNG;
  if (wahl(54, "Kante verlängern/verkürzen", {{55, "um_Strecke"}, {56, "auf_Gesamtlänge"}, {57, "auf_Punkt"}},
           v.verlaengern) != 0)
    return 0;
  const std::int64_t m = v.verlaengern;
  double px = 0, py = 0;
  std::int64_t pp = 0;
  if (m == 1 && zahl(58, "Strecke", v.zuwachs, -1e20, 1e20, 3) != 0) return 0;
  if (m == 2 && zahl(58, "Gesamtlänge", v.gesamt, -1e20, 1e20, 3) != 0) return 0;
  if (m == 3 && fangen(59, "Punkt", px, py, pp) != 0) return 0;
  std::int64_t row = 0;
  if (kante_picken(60, "Kante picken", 61, row) != 0) return 0;
  double x[2]{}, y[2]{};
  std::int64_t ep[2]{};
  if (ende(row, x, y, ep) != 0) return 1;
  if (m == 3 && pp > 0 && (pp == ep[0] || pp == ep[1])) {
    fehler(62, "Punkt gehört zur Kante!");
    return 0;
  }
  const int i = ende_fangen(63, "zu verschiebender Punkt", 64, ep);
  if (i < 0) return 0;
  const double fx = x[1 - i], fy = y[1 - i], mx = x[i], my = y[i];
  double ux = 0, uy = 0;
  V2VNORM(mx - fx, my - fy, ux, uy);
  double nx = 0, ny = 0;
  if (m == 1) {
    nx = mx + v.zuwachs * ux, ny = my + v.zuwachs * uy;
  } else if (m == 2) {
    nx = fx + v.gesamt * ux, ny = fy + v.gesamt * uy;
  } else {
    double a = 0, t = 0;
    V2LOTF(fx, fy, mx, my, px, py, nx, ny, a, t);
  }
  if (std::hypot(nx - fx, ny - fy) < 1e-20) {
    fehler(65, "Gesamtlänge = 0!");
    return 1;
  }
  std::int64_t p[2]{};
  return kante_neu_bauen(row, fx, fy, nx, ny, p);
}

int KA_TEILEN() {
  auto& v = KANTEN_BEARBEITUNG;
  if (wahl(66, "Kante_teilen",
           {{67, "Faktor(0<x<1)"}, {68, "feste_Strecke"}, {69, "auf_Punkt"}, {70, "Anzahl"}, {899, "mit_Kante"}},
           v.teilen) != 0)
    return 0;
  const std::int64_t m = v.teilen;
  double faktor = 0.5;
  std::int64_t teile = 2;
  for (;;) {
    double px = 0, py = 0;
    std::int64_t pp = 0;
    if (m == 1 && zahl(71, "Faktor(0<x<1)", faktor, 1e-5, 0.9999, 2) != 0) return 0;
    if (m == 2 && zahl(72, "Strecke", v.strecke, 1e-5, 1e30, 3) != 0) return 0;
    if (m == 3 && fangen(73, "Punkt", px, py, pp) != 0) return 0;
    if (m == 4 && ganzzahl(74, "Anzahl Teilstücke", teile, 2, 10000) != 0) return 0;
    std::int64_t row = 0;
    if (kante_picken(75, "Kante picken", 76, row) != 0) return 0;
    double x[2]{}, y[2]{};
    std::int64_t ep[2]{};
    if (ende(row, x, y, ep) != 0) return 1;
    const double l = std::hypot(x[1] - x[0], y[1] - y[0]);
    if (m == 1 || m == 2) {
      const double s = m == 1 ? faktor * l : v.strecke;
      if (m == 2 && s >= l + 1e-5) {
        fehler(77, "Strecke >= Kantenlänge");
        continue;
      }
      int f = 0;
      if (m == 1 ? std::fabs(faktor - 0.5) >= 1e-5 : std::fabs(l / 2 - s) >= 1e-5) {
        f = ende_fangen(78, "Festpunkt", 79, ep);
        if (f < 0) return 0;
      }
      double dx = 0, dy = 0;
      V2EXTL2(x[1 - f], y[1 - f], x[f], y[f], -s, dx, dy);
      return teilen_bei(row, x, y, dx, dy);
    }
    if (m == 3) {
      double dx = 0, dy = 0, a = 0, t = 0;
      V2LOTF(x[0], y[0], x[1], y[1], px, py, dx, dy, a, t);
      if (t <= 1e-5 || t >= 0.9999) {
        fehler(80, "Teilung zu klein");
        continue;
      }
      return teilen_bei(row, x, y, dx, dy);
    }
    if (m == 4) {
      const Behalten b = kante_entfernen(row);
      std::int64_t vorher = 0;
      double xa = x[0], ya = y[0];
      for (std::int64_t j = 1; j <= teile; ++j) {
        const double f = double(j) / double(teile);
        const double xb = j == teile ? x[1] : x[0] + f * (x[1] - x[0]);
        const double yb = j == teile ? y[1] : y[0] + f * (y[1] - y[0]);
        std::int64_t p[2] = {vorher, 0}, n = 0;
        if (kante_mit(b, p, xa, ya, xb, yb, n) != 0) return 1;
        if (j < teile && marke_setzen(p[1], xb, yb) != 0) return 1;
        vorher = p[1];
        xa = xb, ya = yb;
      }
      return 0;
    }
    // With an edge: every edge of the picked edge's scale that it crosses.
    std::int64_t massstab = 0, zahl_geteilt = 0;
    INTGET(E_FELD.I(row, 2), 6, massstab);
    std::vector<std::int64_t> kandidaten;
    std::vector<std::pair<double, double>> schnitte;
    for (std::int64_t k = 1; k <= E_FELD.anzahl; ++k) {
      if (k == row || E_FELD.typ(k) != kdb::TYP_KANTE) continue;
      std::int64_t s = 0;
      INTGET(E_FELD.I(k, 2), 6, s);
      if (s != massstab) continue;
      double kx[2]{}, ky[2]{}, sx = 0, sy = 0, t1 = 0, t2 = 0;
      if (ende(k, kx, ky) != 0) continue;
      if (V2SGEGE(x[0], y[0], x[1], y[1], kx[0], ky[0], kx[1], ky[1], sx, sy, t1, t2) != 0) continue;
      if (t1 <= 0 || t1 >= 1 || t2 <= 0 || t2 >= 1) continue;
      kandidaten.push_back(k);
      schnitte.emplace_back(sx, sy);
    }
    for (std::size_t i = 0; i < kandidaten.size(); ++i) {
      double kx[2]{}, ky[2]{};
      if (ende(kandidaten[i], kx, ky) != 0) continue;
      if (teilen_bei(kandidaten[i], kx, ky, schnitte[i].first, schnitte[i].second) != 0) return 1;
      ++zahl_geteilt;
    }
    char zahltext_[24];
    std::snprintf(zahltext_, sizeof zahltext_, "%7lld", static_cast<long long>(zahl_geteilt));
    OUT24I(1, txt(0, "Anzahl geteilte Kanten: ") + " " + zahltext_);
    return 0;
  }
}
