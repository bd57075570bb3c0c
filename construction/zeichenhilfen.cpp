#include "construction/zeichenhilfen.h"

#include <cmath>
#include <vector>

#include "construction/schrauben.h"
#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/einheiten.h"
#include "drawing/folienbefehle.h"
#include "drawing/gemeinsam.h"
#include "drawing/kanten.h"
#include "plans/check.h"

ZEICHENHILFEN_ZUSTAND_t ZEICHENHILFEN_ZUSTAND;

namespace {

auto& Z = ZEICHENHILFEN_ZUSTAND;
using kzeichnen::fehler;
using kzeichnen::kGradBogen;
using kzeichnen::txt;
using kzeichnen::wahl;

constexpr double kZweiPi = 6.283185307179586;

// Presets saved on entry, the object ended and the presets restored on
// every way out.
struct Voreinstellungen {
  bool objekt;
  explicit Voreinstellungen(bool mit_objekt) : objekt(mit_objekt) { SAVE_ATTRIBUTES(); }
  ~Voreinstellungen() {
    if (objekt) OBJEND();
    RESTORE_ATTRIBUTES();
  }
};

using kbau::kante;

// A text answer of at most n characters, the last one offered.
int text_fragen(std::int64_t nr, std::string_view eingebaut, std::string& wert, std::size_t n) {
  std::string puf = kbase::pad(wert, n);
  if (kdialog::bstext(txt(nr, eingebaut), puf, static_cast<std::int64_t>(n)) != 0) return 1;
  wert = std::string(kbase::trim_right(puf));
  return 0;
}

// Tip and tail of a mark or an arrow: the second point on the horizontal
// or vertical through the first when the direction asks for it; then its
// caught point is not used.
void richten(std::int64_t richtung, double x1, double y1, double& x2, double& y2, std::int64_t& p2) {
  if (richtung == 2) {
    y2 = y1;
    p2 = 0;
  } else if (richtung == 3) {
    x2 = x1;
    p2 = 0;
  }
}

// The two points of a section line or an arrow, the second with a rubber
// line from the first; richtung_wahl is the answer of the direction choice
// (horizontal, vertical, free). 1 when a prompt is cancelled.
int zwei_punkte(std::int64_t richtung_wahl, std::int64_t nr1, std::string_view t1, std::int64_t nr2, std::string_view t2,
                double* x, double* y, std::int64_t* p) {
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  if (BSPKT(txt(nr1, t1), x[0], y[0], p[0], x0, y0, 1) != 0) return 1;
  if (BSPKT(txt(nr2, t2), x[1], y[1], p[1], x[0], y[0], 4) != 0) return 1;
  richten(richtung_wahl == 1 ? 2 : richtung_wahl == 2 ? 3 : 1, x[0], y[0], x[1], y[1], p[1]);
  return 0;
}

void schnitt_text(std::int64_t ausrichtung) { SV_TXTATT(3, 0.0, 3, ausrichtung, 3, -1, 0, 0.8, 0.0, 3, 0, 0); }

// One arrow of a section mark at the line end (x, y) with its point number:
// shaft, head outline, filled head, designation at the tip.
int schnitt_pfeil(double x, double y, std::int64_t& p, double ax, double ay, double H, double psi) {
  double px[6], py[6];
  PFEIL_GEOMETRIE(ax, ay, x, y, 0.5 * H, 113.0 * kGradBogen, px, py);
  if (SV_KAATT(5, 3, 3) != 0) return 1;
  std::int64_t a = 0;
  if (kante(a, px[0], py[0], p, px[1], py[1]) != 0) return 1;
  if (SV_KAATT(1, 3, 3) != 0) return 1;
  for (int i = 2; i < 5; ++i)
    if (kante(px[i], py[i], px[i + 1], py[i + 1]) != 0) return 1;
  if (SV_SFATT(1, 0, 3) != 0) return 1;
  std::int64_t el = 0, hp[3] = {0, 0, 0};
  if (SCHRAFFUR(el, 3, hp, px + 2, py + 2) != 0) return 1;
  double tx = px[2], ty = py[2], w = psi;
  std::int64_t ref = 0;
  return TEXTE(el, hp[0], tx, ty, w, ref, Z.SP_TEXT);
}

}  // namespace

void PFEIL_GEOMETRIE(double ax, double ay, double bx, double by, double e, double theta, double* x, double* y) {
  const double L = std::hypot(bx - ax, by - ay), w = e * std::tan(theta / 2);
  double phi = 0;
  if (L >= 1e-30) V2WINKEL(ax, ay, bx, by, phi);
  const double lx[6] = {e, std::max(L, 1.1 * e), 0, e, e, 0}, ly[6] = {0, 0, 0, -w, w, 0};
  const double c = std::cos(phi), s = std::sin(phi);
  for (int i = 0; i < 6; ++i) {
    x[i] = ax + c * lx[i] - s * ly[i];
    y[i] = ay + s * lx[i] + c * ly[i];
  }
}

int SCHNITTPFEIL() {
  if (CHECK(1) != 0) return 1;
  Voreinstellungen v(true);
  if (wahl(0, "Anzahl Pfeile", {{0, "1 Pfeil"}, {0, "2 Pfeile"}}, Z.SP_ANZAHL) != 0) return 0;
  for (;;) {
    if (wahl(2380, "Schnittrichtung", {{2381, "horizontal"}, {2382, "vertikal"}, {2383, "beliebig"}},
             Z.SP_RICHTUNG) != 0)
      return 0;
    if (text_fragen(2384, "Schnittbezeichnung", Z.SP_TEXT, 5) != 0) return 0;
    double px[2], py[2];
    std::int64_t pp[2] = {0, 0};
    if (zwei_punkte(Z.SP_RICHTUNG, 2385, "Anfangspunkt", 2386, "Eckpunkt", px, py, pp) != 0) return 0;
    const double x1 = px[0], y1 = py[0], x2 = px[1], y2 = py[1];
    std::int64_t p1 = pp[0], p2 = pp[1];
    schnitt_text(1);
    double H = 0;
    if (Q_TXHGT(H) != 0 || SV_KAATT(5, 3, 3) != 0) return 1;
    std::int64_t objekt = 0;
    if (OBJBEG(objekt) != 0) return 1;
    if (kante(p1, x1, y1, p2, x2, y2) != 0) return 1;
    double sx = 0, sy = 0;
    if (BSLOC(txt(2387, "Seite"), sx, sy, x2, y2, 4) != 0) return 0;
    double xf = 0, yf = 0, d = 0, t = 0, xt = 0, yt = 0;
    V2LOTF(x1, y1, x2, y2, sx, sy, xf, yf, d, t);
    const double o = d >= 0 ? 1.5 * H : -1.5 * H;
    double ax = 0, ay = 0;
    V2LOTAB(x1, y1, x2, y2, o, 1.0, ax, ay, xt, yt);
    double phi = 0, ux = 0, uy = 0;
    std::int64_t gedreht = 0;
    V2WINKEL(x2, y2, ax, ay, phi);
    double psi = phi / kGradBogen;
    CUPVEK(x2, y2, ax, ay, 0.0, 1.0, ux, uy, gedreht);
    if (gedreht != 0) {
      psi -= 180.0;
      schnitt_text(3);
    }
    if (schnitt_pfeil(x2, y2, p2, ax, ay, H, psi) != 0) return 1;
    if (Z.SP_ANZAHL != 2) continue;
    V2LOTAB(x1, y1, x2, y2, o, 0.0, ax, ay, xt, yt);
    if (schnitt_pfeil(x1, y1, p1, ax, ay, H, psi) != 0) return 1;
  }
}

int PARALLELKANTEN() {
  if (CHECK(1) != 0) return 1;
  OUT24I(1, txt(2388, "Erzeugen von 2 Kanten parallel zu 2 anderen Kanten"));
  if (kzeichnen::zahl(2389, "Abstand der 2 neuen Kanten (m)", Z.PK_ABSTAND, 0.0, 100000.0, 3) != 0) return 0;
  const double D = Z.PK_ABSTAND;
  auto picken = [](std::int64_t nr, std::string_view text, std::int64_t& zeile) {
    for (;;) {
      std::int64_t typ = 0, id = 0, obj = 0, gr = 0;
      if (BSPICK(txt(nr, text), zeile, typ, id, obj, gr) != 0) return 1;
      if (typ == kdb::TYP_KANTE) return 0;
      fehler(2391, "Es sind nur Kanten erlaubt");
    }
  };
  auto versatz = [D](double d) { return d > 0 ? (d - D) / 2 : (d + D) / 2; };
  for (;;) {
    std::int64_t k1 = 0, k2 = 0;
    if (picken(2390, "1. Kante picken", k1) != 0 || picken(2392, "2. Kante picken", k2) != 0) return 0;
    std::int64_t pq[2], pr[2];
    double qx[2], qy[2], rx[2], ry[2];
    if (KALES(k1, pq, qx, qy) != 0 || KALES(k2, pr, rx, ry) != 0) return 1;
    double xf = 0, yf = 0, d1 = 0, d2 = 0, t = 0;
    V2LOTF(qx[0], qy[0], qx[1], qy[1], rx[0], ry[0], xf, yf, d1, t);
    V2LOTF(rx[0], ry[0], rx[1], ry[1], qx[0], qy[0], xf, yf, d2, t);
    const double s1 = versatz(d1), s2 = k1 == k2 ? -versatz(d2) : versatz(d2);
    double x[4], y[4];
    V2LOTA2(qx[0], qy[0], qx[1], qy[1], s1, s1, x[0], y[0], x[1], y[1]);
    V2LOTA2(rx[0], ry[0], rx[1], ry[1], s2, s2, x[2], y[2], x[3], y[3]);
    if (kante(x[0], y[0], x[1], y[1]) != 0 || kante(x[2], y[2], x[3], y[3]) != 0) return 1;
  }
}

int PFEIL() {
  if (CHECK(1) != 0) return 1;
  Voreinstellungen v(true);
  double s = 0;
  if (Q_ACTMAS(s) != 0) return 1;
  if (kzeichnen::zahl(2393, "Pfeillänge maßstabsunbahängig in echten m", Z.PF_LAENGE, 0.001, 100.0, 3) != 0)
    return 0;
  const double e = Z.PF_LAENGE * s;
  if (kzeichnen::zahl(2394, "Gesamtwinkel der Pfeilspitze(°)", Z.PF_WINKEL, 2.0, 150.0, 3) != 0) return 0;
  const double theta = Z.PF_WINKEL * kGradBogen;
  for (;;) {
    if (wahl(2395, "Pfeilrichtung:", {{2396, "horizontal"}, {2397, "vertikal"}, {2398, "beliebig"}},
             Z.PF_RICHTUNG) != 0)
      return 0;
    double qx[2], qy[2];
    std::int64_t qp[2] = {0, 0};
    if (zwei_punkte(Z.PF_RICHTUNG, 2399, "Anfangspunkt (Pfeilpunkt)", 2400, "Endpunkt", qx, qy, qp) != 0) return 0;
    const double ax = qx[0], ay = qy[0], bx = qx[1], by = qy[1];
    const std::int64_t pb = qp[1];
    double px[6], py[6];
    PFEIL_GEOMETRIE(ax, ay, bx, by, e, theta, px, py);
    std::int64_t objekt = 0;
    if (OBJBEG(objekt) != 0) return 1;
    std::int64_t schaft = 0, pp[2] = {0, pb};
    double sx[2] = {px[0], px[1]}, sy[2] = {py[0], py[1]};
    if (KANTE(schaft, pp, sx, sy) != 0) return 1;
    std::int64_t el[3], kp[4];
    if (KANTE_POLY(4, el, kp, px + 2, py + 2) != 0) return 1;
    std::int64_t farbe = 0;
    GETATTRIB(schaft, 1, farbe);
    if (SV_SFATT(1, 0, farbe) != 0) return 1;
    std::int64_t h = 0, hp[3] = {0, 0, 0};
    if (SCHRAFFUR(h, 3, hp, px + 2, py + 2) != 0) return 1;
    OBJEND();
  }
}

int POLYGON_WINKEL() {
  if (CHECK(1) != 0) return 1;
  if (kzeichnen::zahl(260, "Winkel(°)", Z.PW_WINKEL, 1.0, 359.0, 1) != 0) return 0;
  double px = 0, py = 0, x0 = 0, y0 = 0;
  std::int64_t pp = 0;
  INILOC(x0, y0);
  if (BSPKT(txt(37, "Anfangspunkt"), px, py, pp, x0, y0, 1) != 0) return 0;
  for (;;) {
    double qx = 0, qy = 0;
    std::int64_t qp = 0;
    if (BSPKT(txt(38, "Polygonpunkt"), qx, qy, qp, px, py, 4) != 0) return 0;
    if ((pp > 0 && pp == qp) || std::hypot(qx - px, qy - py) < 1e-5) {
      fehler(39, "Punkte identisch");
      continue;
    }
    std::int64_t el = 0, p[3] = {pp, qp, 0};
    double x[4] = {px, qx, 0.0, Z.PW_WINKEL * kGradBogen}, y[4] = {py, qy, 0.0, 0.0};
    if (KREIS(el, p, x, y, 4) != 0) return 1;
    px = qx;
    py = qy;
    pp = p[1];
  }
}

POSMARKE_MASS posmarke_mass(double w, double h, std::int64_t n) {
  const double a = kZweiPi / static_cast<double>(n);
  POSMARKE_MASS m;
  m.r = 1.1 * h / std::abs(std::cos(a / 2));
  // A circle is never stretched.
  m.c = n >= 4 && w > 2 * m.r ? (w + h) / 2 - m.r : 0.0;
  return m;
}

void posmarke_ecken(double mx, double my, std::int64_t n, const POSMARKE_MASS& m, double* x, double* y) {
  const double a = kZweiPi / static_cast<double>(n);
  for (std::int64_t k = 0; k < n; ++k) {
    const double t = 1.5707963267948966 + a / 2 + static_cast<double>(k) * a;
    const double c = 2 * (k + 1) <= n ? -m.c : m.c;
    x[k] = mx + m.r * std::cos(t) + c;
    y[k] = my + m.r * std::sin(t);
  }
  x[n] = x[0];
  y[n] = y[0];
}

int POSMARKE_SYMBOL(double mx, double my, const std::string& text, std::int64_t n, POSMARKE_MASS& m,
                    std::vector<double>& x, std::vector<double>& y) {
  double bx[5], by[5];
  if (Q_TXBOX(text, 0.0, 0.0, bx, by) != 0) return 1;
  m = posmarke_mass(std::abs(bx[1] - bx[0]), std::abs(by[2] - by[1]), n);
  x.assign(static_cast<std::size_t>(n) + 1, 0.0);
  y.assign(x.size(), 0.0);
  std::int64_t el = 0;
  if (n < 4) {
    std::int64_t p[3] = {0, 0, 0};
    double kx[4] = {mx, 0, 0, 1.1 * std::abs(by[2] - by[1])}, ky[4] = {my, 0, 0, 0};
    return KREIS(el, p, kx, ky, 3) != 0 ? 1 : 0;
  }
  posmarke_ecken(mx, my, n, m, x.data(), y.data());
  std::vector<std::int64_t> els(x.size()), pn(x.size());
  return KANTE_POLY(n + 1, els.data(), pn.data(), x.data(), y.data()) != 0 ? 1 : 0;
}

void POSMARKE_ANSCHLUSS(double ex, double ey, double mx, double my, double r, std::int64_t n, const double* x,
                        const double* y, double& sx, double& sy) {
  if (n < 4) {
    sx = mx;
    sy = my;
    if (std::hypot(ex - mx, ey - my) >= 1e-30) V2EXTL2(ex, ey, mx, my, -r, sx, sy);
    return;
  }
  double best = 1e30;
  for (std::int64_t k = 1; k <= n; ++k) {
    const double hx = (x[k - 1] + x[k]) / 2, hy = (y[k - 1] + y[k]) / 2;
    const double d = (hx - ex) * (hx - ex) + (hy - ey) * (hy - ey);
    if (d < best) {
      best = d;
      sx = hx;
      sy = hy;
    }
  }
}

int POSMARKE() {
  if (CHECK(1) != 0) return 1;
  Voreinstellungen v(true);
  std::int64_t tw = 0, kw = 0, ew = 0;
  if (QV_ATT(kdb::TYP_TEXT, tw) != 0 || S_TXAL(2, 3, tw) != 0 || SV_ATT(kdb::TYP_TEXT, tw) != 0) return 1;
  if (QV_ATT(kdb::TYP_KREIS, kw) != 0 || QV_ATT(kdb::TYP_KANTE, ew) != 0) return 1;
  std::int64_t kfarbe = 0, kbreite = 0, efarbe = 0, ebreite = 0;
  Q_LCOLOR(kfarbe, kw);
  Q_LWIDTH(kbreite, kw);
  Q_LCOLOR(efarbe, ew);
  Q_LWIDTH(ebreite, ew);
  if (wahl(2405, "Zeichenart:", {{2406, "Kreis"}, {2407, "Viereck"}, {2408, "Sechseck"}, {2409, "Achteck"}},
           Z.PM_SYMBOL) != 0)
    return 0;
  if (wahl(2410, "Positionierungsart:", {{2411, "einfach"}, {2412, "mit_Haken"}}, Z.PM_ART) != 0) return 0;
  if (wahl(2413, "Richtung Verbindungsstrich:",
           {{2414, "beliebig"}, {2415, "horizontal"}, {2416, "vertikal"}, {2417, "rechtwinklig"}},
           Z.PM_RICHTUNG) != 0)
    return 0;
  if (text_fragen(2418, "Positionstext", Z.PM_TEXT, 20) != 0) return 0;
  double mx = 0, my = 0, x0 = 0, y0 = 0;
  std::int64_t mp = 0;
  INILOC(x0, y0);
  if (BSPKT(txt(2419, "Kreismittelpunkt"), mx, my, mp, x0, y0, 1) != 0) return 0;
  const std::int64_t n = Z.PM_SYMBOL == 1 ? 1 : 2 * Z.PM_SYMBOL;
  std::int64_t objekt = 0, el = 0, ref = 0;
  if (OBJBEG(objekt) != 0) return 1;
  double tx = mx, ty = my, winkel = 0;
  if (TEXTE(el, mp, tx, ty, winkel, ref, Z.PM_TEXT) != 0) return 1;
  if (SV_KAATT(1, kfarbe, kbreite) != 0) return 1;
  // The frame.
  POSMARKE_MASS m;
  std::vector<double> x, y;
  if (POSMARKE_SYMBOL(mx, my, Z.PM_TEXT, n, m, x, y) != 0) return 1;
  // The connectors.
  for (;;) {
    double ex = 0, ey = 0, sx = 0, sy = 0;
    std::int64_t ep = 0;
    if (BSPKT(txt(2420, "Endpunkt_Markierungsstrich"), ex, ey, ep, mx, my, 1) != 0) return 0;
    std::int64_t richtung = Z.PM_RICHTUNG;
    if (richtung == 4) richtung = std::abs(ey - my) > std::abs(ex - mx) ? 3 : 2;
    richten(richtung, mx, my, ex, ey, ep);
    POSMARKE_ANSCHLUSS(ex, ey, mx, my, m.r, n, x.data(), y.data(), sx, sy);
    if (SV_KAATT(1, efarbe, ebreite) != 0) return 1;
    std::int64_t sp = 0;
    if (kante(ep, ex, ey, sp, sx, sy) != 0) return 1;
    if (Z.PM_ART != 2) continue;
    double h0x = 0, h0y = 0, hx = 0, hy = 0;
    V2EXTL2(mx, my, ex, ey, -m.r, h0x, h0y);
    V2ROTP(ex, ey, h0x, h0y, 0.7853981633973, hx, hy);
    std::int64_t hp = 0;
    if (kante(ep, ex, ey, hp, hx, hy) != 0) return 1;
  }
}

std::string achsen_buchstaben(std::int64_t m) {
  if (m <= 26) return std::string(1, static_cast<char>(64 + m));
  // Past "BZ" the labels go on with "CA", not with the characters after "Z".
  const char erster = m <= 52 ? 'A' : m <= 78 ? 'B' : 'C';
  return std::string(1, erster) + static_cast<char>(65 + (m - 1) % 26);
}

namespace {

// One axis with its labels at both ends: the edge from (x1, y1) to (x2, y2),
// label circles of radius r beyond each end along (ux, uy), the unit vector
// from the first end to the second.
int achse(double x1, double y1, double x2, double y2, double ux, double uy, double r, const std::string& label,
          double winkel) {
  std::int64_t p[2] = {0, 0};
  if (kante(p[0], x1, y1, p[1], x2, y2) != 0) return 1;
  const double ex[2] = {x1, x2}, ey[2] = {y1, y2}, seite[2] = {-1.0, 1.0};
  for (int i = 0; i < 2; ++i) {
    double tx = ex[i] + seite[i] * r * ux, ty = ey[i] + seite[i] * r * uy, w = winkel;
    std::int64_t el = 0, tp = 0, ref = 0;
    if (TEXTE(el, tp, tx, ty, w, ref, label) != 0) return 1;
    std::int64_t kp[3] = {tp, p[i], 0};
    double kx[4] = {tx, ex[i], 0, 0}, ky[4] = {ty, ey[i], 0, 0};
    if (KREIS(el, kp, kx, ky, 1) != 0) return 1;
  }
  return 0;
}

}  // namespace

int ACHSEN() {
  if (CHECK(1) != 0) return 1;
  if (QFOLIE(0, txt(2170, "Auf welche FOLIE sollen die Achsen gelegt werden?"), Z.AX_FOLIE) != 0) return 0;
  if (kzeichnen::ganzzahl(2171, "Anzahl der Achsen in X-Richtung", Z.AX_NX, 2, 100) != 0) return 0;
  if (kzeichnen::ganzzahl(2172, "Anzahl der Achsen in Y-Richtung", Z.AX_NY, 2, 100) != 0) return 0;
  if (kzeichnen::zahl(2173, "Achsenabstand in X-Richtung (-links +rechts) [m]", Z.AX_DX, -1e10, 1e10, 3) != 0)
    return 0;
  if (kzeichnen::zahl(2174, "Achsenabstand in Y-Richtung (-runter +hoch) [m]", Z.AX_DY, -1e10, 1e10, 3) != 0)
    return 0;
  double X0 = 0, Y0 = 0, x0 = 0, y0 = 0;
  std::int64_t p0 = 0;
  INILOC(x0, y0);
  if (BSPKT(txt(2175, "1. Achsenschnittpunkt"), X0, Y0, p0, x0, y0, 1) != 0) return 0;
  const std::int64_t nx = Z.AX_NX, ny = Z.AX_NY, folie = Z.AX_FOLIE;
  const double dx = Z.AX_DX, dy = Z.AX_DY;
  const double X1 = X0 + static_cast<double>(nx - 1) * dx, Y1 = Y0 + static_cast<double>(ny - 1) * dy;
  Voreinstellungen v(false);
  if (FOLIEVOR(0, folie) != 0 || SV_KAATT(4, 1, 1) != 0 || SV_KRATT(1, 4, 4) != 0 ||
      SV_TXTATT(3, 0.0, 3, 2, 3, 1, 0, 0.9, 0.0, 3, 0, 0) != 0)
    return 1;
  double H = 0;
  if (Q_TXHGT(H) != 0) return 1;
  const double r = 1.4 * H;
  // The label circles lie beyond the axis ends whichever way the axes run.
  const double sx = dx < 0 ? -1.0 : 1.0, sy = dy < 0 ? -1.0 : 1.0;
  for (std::int64_t m = 1; m <= nx; ++m) {
    const double x = X0 + static_cast<double>(m - 1) * dx;
    if (achse(x, Y0 - dy, x, Y1 + dy, 0.0, sy, r, std::to_string(m), 0.0) != 0)
      return 1;
  }
  for (std::int64_t m = 1; m <= ny; ++m) {
    const double y = Y0 + static_cast<double>(m - 1) * dy;
    if (achse(X0 - dx, y, X1 + dx, y, sx, 0.0, r, achsen_buchstaben(m), 90.0) != 0) return 1;
  }
  std::int64_t ja = 0;
  if (Q_JN(txt(2176, "Kreuzungspunkte der Achsen erzeugen?"), ja) != 0 || ja != 1) return 0;
  OUT22(0, txt(2177, "Kreuzungspunkte werden erzeugt ..."));
  for (std::int64_t i = 0; i < nx; ++i)
    for (std::int64_t j = 0; j < ny; ++j) {
      std::int64_t el = 0, p = 0;
      double x = X0 + static_cast<double>(i) * dx, y = Y0 + static_cast<double>(j) * dy;
      if (MARKE(el, p, x, y) != 0 || S_FOLIE(el, folie) != 0) return 1;
    }
  return 0;
}
