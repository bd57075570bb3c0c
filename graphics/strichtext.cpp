#include "graphics/strichtext.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "graphics/strichfont.h"

GKS_STRICHTEXT_t GKS_STRICHTEXT;

namespace {

GKS_STRICHTEXT_t& ST = GKS_STRICHTEXT;
constexpr int kZeichenpunkte = 4000, kZeichenpolygone = 40;

double fx[kZeichenpunkte], fy[kZeichenpunkte];
double nx[kZeichenpunkte + 1], ny[kZeichenpunkte + 1];
gint starts[kZeichenpolygone + 1];

struct Metrik {
  double D7 = 1, f = 0, m = 0, t = 1, b = 0, k = 0;
  gint D4 = 0;
};

Metrik metrik() {
  gint anzahl = 0, d[8], status = 0;
  GKFKAT(4, ST.font, 0, anzahl, d, status);
  GKFKAT(1, ST.font, 8, anzahl, d, status);
  Metrik r;
  // A damaged descriptor without a height unit is read with unit 1.
  r.D7 = d[6] != 0 ? double(d[6]) : 1.0;
  r.f = double(d[2]) / r.D7;
  r.m = double(d[4]) / r.D7;
  r.t = double(d[7]) / r.D7;
  r.b = double(d[5]) / r.D7;
  r.k = double(d[1]) / 1000.0;
  r.D4 = d[3];
  return r;
}

struct Layout {
  Metrik mt;
  bool horizontal = true;
  double L = 0, K = 0;
  double ul = 0, ur = 0, vl = 0, vh = 0;
  double uo = 0, vo = 0, h = 0, g = 0;
  double ku = 0, kv = 0;
};

Layout auslegen(gint n, std::string_view text) {
  Layout a;
  a.mt = metrik();
  const Metrik& M = a.mt;
  const bool fest = std::fabs(M.f) > 1e-6;
  const double c = fest ? M.f : M.m;
  if (ST.h_ausr == 0) ST.h_ausr = ST.pfad == 0 ? 1 : ST.pfad == 1 ? 3 : 2;
  if (ST.v_ausr == 0) ST.v_ausr = ST.pfad == 3 ? 1 : 4;
  double W = 0, w1 = 0;
  for (gint i = 0; i < n; ++i) {
    gint pg = 0, pk = 0;
    double b = 0;
    GKFZEI(ST.font, static_cast<unsigned char>(text[std::size_t(i)]), kZeichenpunkte,
           kZeichenpolygone, pg, starts, pk, fx, fy, b);
    const double w = fest ? M.f : b / M.D7;
    if (i == 0) w1 = w;
    W += w;
  }
  const double e = ST.expansion, s = ST.abstand;
  const gint H = ST.h_ausr, V = ST.v_ausr;
  if (ST.pfad == 0 || ST.pfad == 1) {
    a.L = double(n - 1) * s + e * W;
    a.ul = 0, a.ur = a.L, a.vl = M.b, a.vh = M.t;
    a.uo = ST.pfad == 0 ? 0 : a.L - e * w1;
    a.vo = 0;
    a.h = H == 1 ? 0 : H == 2 ? a.L / 2 : H == 3 ? a.L : 0;
    a.g = V == 1 ? M.t : V == 2 ? 1 : V == 3 ? 0.5 : V == 4 ? 0 : V == 5 ? M.b : 0;
    a.ku = H == 1 ? a.L + s : H == 3 ? -(a.L + s) : 0;
  } else {
    a.horizontal = false;
    a.K = double(n) * (M.t - M.b) + double(n - 1) * s;
    a.ul = -e * c / 2, a.ur = e * c / 2, a.vl = 0, a.vh = a.K;
    a.uo = -e * c / 2;
    a.vo = ST.pfad == 2 ? -M.b : a.K - M.t;
    a.h = H == 1 ? -e * c / 2 : H == 3 ? e * c / 2 : 0;
    a.g = V == 1   ? a.K
          : V == 2 ? a.K + 1 - M.t
          : V == 3 ? (a.K + 1 - M.t - M.b) / 2
          : V == 4 ? -M.b
                   : 0;
    a.kv = (V == 5 || V == 4) ? a.K + s : (V == 1 || V == 2) ? -(a.K + s) : 0;
  }
  return a;
}

void abbilden(double px, double py, double u, double v, double& x, double& y) {
  x = px + u * ST.bx + v * ST.ux;
  y = py + u * ST.by + v * ST.uy;
}

void ecken(const Layout& a, double x, double y, double* ex, double* ey) {
  abbilden(x, y, a.ul - a.h, a.vl - a.g, ex[0], ey[0]);
  abbilden(x, y, a.ur - a.h, a.vl - a.g, ex[1], ey[1]);
  abbilden(x, y, a.ur - a.h, a.vh - a.g, ex[2], ey[2]);
  abbilden(x, y, a.ul - a.h, a.vh - a.g, ex[3], ey[3]);
}

gint laenge(gint n, std::string_view text) {
  return std::clamp<gint>(n, 0, gint(text.size()));
}

}  // namespace

namespace kgks {
double strichtext_grundlinie() { return std::hypot(ST.bx, ST.by); }
}  // namespace kgks

void GKTXST(const gint& quelle, const gint& farbe, const double& breite) {
  double winkel = 0;
  if (quelle <= 0) {
    GKS_ATTRIBUTE_t& A = GKS_ATTRIBUTE;
    if (A.expansion < 0.1) A.expansion = 1.0;
    ST.pfad = A.textpfad;
    ST.font = A.font;
    ST.h_ausr = A.h_ausrichtung;
    ST.v_ausr = A.v_ausrichtung;
    ST.unterstrichen = A.unterstrichen > 0 ? 1 : 0;
    ST.hoehe = A.zeichenhoehe;
    ST.expansion = A.expansion;
    ST.abstand = A.zeichenabstand;
    winkel = A.textwinkel;
  } else {
    const GKS_ELEMENTSPEICHER_t& EL = GKS_ELEMENTSPEICHER;
    if (quelle > kElementsaetze) return;
    const std::int32_t k = std::int32_t(quelle);
    ST.font = EL.i(k, 1);
    ST.expansion = EL.r(k, 2);
    if (ST.expansion < 0.1) ST.expansion = 1.0;
    winkel = EL.r(k, 3);
    ST.h_ausr = EL.i(k, 4);
    ST.v_ausr = EL.i(k, 5);
    ST.pfad = EL.i(k, 6);
    ST.hoehe = EL.r(k, 7);
    const std::int32_t b = EL.next[k];
    const std::int32_t c = b >= 1 && b <= kElementsaetze ? EL.next[b] : kEnde;
    if (c >= 1 && c <= kElementsaetze) {
      ST.abstand = EL.r(c, 8);
      ST.unterstrichen = EL.i(c, 6) >= 10 ? 1 : 0;
    } else {
      ST.abstand = 0;
      ST.unterstrichen = 0;
    }
  }
  ST.farbe = farbe;
  // The pen is at most a tenth of the character height (the width of
  // lettering strokes; a width unit is a thousandth of NDC): a wide pen of
  // the plan's width digits closes small letters into blots on paper.
  ST.linienbreite = std::min(breite, 100.0 * std::fabs(ST.hoehe));
  ST.bx = ST.hoehe * std::cos(winkel);
  ST.by = ST.hoehe * std::sin(winkel);
  ST.ux = ST.hoehe * std::cos(winkel + 1.5707963267948966);
  ST.uy = ST.hoehe * std::sin(winkel + 1.5707963267948966);
}

void GKTXEX(const double& x, const double& y, const gint& n_ein, std::string_view text,
            double& sx, double& sy, double& kx, double& ky, double* ex, double* ey) {
  const gint n = laenge(n_ein, text);
  const Layout a = auslegen(n, text);
  ecken(a, x, y, ex, ey);
  abbilden(x, y, a.uo - a.h, a.vo - a.g, sx, sy);
  abbilden(x, y, a.ku, a.kv, kx, ky);
}

void GKTXAU(const gint&, const gint& n_ein, std::string_view text, const double& x,
            const double& y) {
  const gint n = laenge(n_ein, text);
  const Layout a = auslegen(n, text);
  double ex[4], ey[4];
  ecken(a, x, y, ex, ey);
  const GksArbeitsplatz& wk =
      GKS_ARBEITSPLATZ.wk[std::clamp<gint>(GKS_ARBEITSPLATZ.aktuell, 0, kArbeitsplaetze)];
  const double seite = std::hypot(ex[2] - ex[1], ey[2] - ey[1]);
  if (wk.typ == 8 && wk.fenster[3] - wk.fenster[2] > 200 * seite) {
    const double bx[6] = {ex[0], ex[1], ex[2], ex[3], ex[0], ex[2]};
    const double by[6] = {ey[0], ey[1], ey[2], ey[3], ey[0], ey[2]};
    kgks::linie_zeichnen(6, bx, by, ST.farbe, 1, ST.linienbreite);
    return;
  }
  const Metrik M = metrik();
  const bool fest = std::fabs(M.f) > 1e-5;
  const double e = ST.expansion, s = ST.abstand;
  double px, py;
  abbilden(x, y, a.uo - a.h, a.vo - a.g, px, py);
  for (gint i = 1; i <= n; ++i) {
    gint pg = 0, pk = 0;
    double b = 0;
    GKFZEI(ST.font, static_cast<unsigned char>(text[std::size_t(i - 1)]), kZeichenpunkte,
           kZeichenpolygone, pg, starts, pk, fx, fy, b);
    if (pk == 0 && b <= 0) continue;
    const double w = b / M.D7;
    const double w2 = fest ? M.f : w;
    if (ST.pfad == 1 && i > 1) px -= (e * w2 + s) * ST.bx, py -= (e * w2 + s) * ST.by;
    double q = 1 / M.D7, o = 0;
    if (fest) {
      if (M.f < w)
        q = (M.f / w) / M.D7;
      else
        o = (M.f - w) / 2;
    } else if (ST.pfad == 2 || ST.pfad == 3) {
      o += (M.m - w) / 2;
    }
    for (gint k = 0; k < pk; ++k) {
      const double u = q * fx[k] + o + (M.k / M.D7) * fy[k], v = fy[k] / M.D7;
      nx[k] = px + u * e * ST.bx + v * ST.ux;
      ny[k] = py + u * e * ST.by + v * ST.uy;
    }
    starts[pg] = pk + 1;
    for (gint j = 0; j < pg; ++j) {
      const gint von = starts[j], bis = starts[j + 1] - 1;
      if (bis - von + 1 >= 1)
        kgks::linie_zeichnen(bis - von + 1, nx + von - 1, ny + von - 1, ST.farbe, 1,
                             ST.linienbreite);
    }
    if (ST.pfad == 0) px += (e * w2 + s) * ST.bx, py += (e * w2 + s) * ST.by;
    if (ST.pfad == 2) px += ((M.t - M.b) + s) * ST.ux, py += ((M.t - M.b) + s) * ST.uy;
    if (ST.pfad == 3) px -= ((M.t - M.b) + s) * ST.ux, py -= ((M.t - M.b) + s) * ST.uy;
  }
  if (ST.unterstrichen == 1) {
    const double lx[2] = {ex[0], ex[1]}, ly[2] = {ey[0], ey[1]};
    kgks::linie_zeichnen(2, lx, ly, ST.farbe, 1, ST.linienbreite);
  }
}
