// The bending-shape sketch of the lists: the bar read last, centred and
// scaled into a box, with leg lengths, arc radii, x-length names and the bend
// angles the plan preset asks for. Drawn through the list primitives, so the
// same sketch goes onto a printer page or into the plan.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/geom2d.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/setters.h"
#include "design/verankerung.h"
#include "detailing/sl_listen.h"
#include "drawing/einheiten.h"
#include "graphics/primitive.h"
#include "graphics/zoom.h"
#include "reinforcement/bars/auszug.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/meshes/liste.h"

using namespace kbew;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGrad = 180.0 / kPi;
// Plan header word of "Winkelbemaßung bei Biegeliste" (0..4).
constexpr int kWinkelWort = 183;

struct Punkt {
  double x = 0, y = 0;
};

Punkt einheit(double vx, double vy) {
  const double l = std::hypot(vx, vy);
  return l < 1e-30 ? Punkt{} : Punkt{vx / l, vy / l};
}

using kstb::imperial;
using kstb::listenschrift;

bool haken_leg(std::int64_t l, std::int64_t n) {
  const auto& z = BF_ZUSTAND;
  return (l == 1 && ist_haken(z.anfang_art)) || (l == n - 1 && ist_haken(z.ende_art));
}
bool gerade(std::int64_t l, std::int64_t n) {
  return BF_ZUSTAND.art[std::size_t(l)] < 3 || haken_leg(l, n);
}

// Whether the angle mode writes a bend of this angle (degrees, 0..180).
bool winkel_schreiben(std::int64_t modus, double w) {
  auto nahe_vielfachem = [&](double teiler) {
    const double r = std::fmod(w, teiler);
    return r <= 1.0 || teiler - r <= 1.0;
  };
  switch (modus) {
    case 1: return true;
    case 2: return !nahe_vielfachem(90.0);
    case 3: return !nahe_vielfachem(45.0);
    case 4: return w > 90.001 || !nahe_vielfachem(45.0);
    default: return false;
  }
}

// A dimension text (style 1, one decimal) with its raised millimetre digit.
struct Masstext {
  std::string text, hoch;
};
Masstext masstext(double wert) {
  std::string t(40, ' '), h(10, ' ');
  std::int64_t a = 0, b = 0, ha = 0, hb = 0;
  MASSTEXT(wert, 1, 1, t, a, b, 1, h, ha, hb);
  Masstext m;
  if (a >= 1 && b >= a) m.text = t.substr(std::size_t(a - 1), std::size_t(b - a + 1));
  if (ha >= 1 && hb >= ha) m.hoch = h.substr(std::size_t(ha - 1), std::size_t(hb - ha + 1));
  return m;
}

// The sketch's text preset (height on paper, colour 1) with an alignment;
// the plan's text elements take it from the preset, a page from GKS.
struct Schrift {
  double hoehe = 0.0;
  void setzen(gint h, gint v) const {
    SV_TXTATT(0, hoehe, 1, h, v, listenschrift(), 0, imperial() ? 0.5 : 0.7, 0.0, 1, 0, 0);
  }
};

// Writes a text at (x, y) with the up vector (ux, uy) and, when it has one,
// its raised part at the middle of the text's end edge.
void text_mit_hoch(const Schrift& sch, const Masstext& m, double x, double y, double ux, double uy, gint h,
                   gint v) {
  double w = 0.0;
  V2WINKEL(0.0, 0.0, ux, uy, w);
  const double winkel = w * kGrad - 90.0;
  sch.setzen(h, v);
  GSCHUP(ux, uy);
  LISTE_TEXT(x, y, winkel, m.text);
  if (m.hoch.empty()) return;
  gint fehler = 0;
  double sx = 0, sy = 0, ex[5], ey[5];
  GSCHUP(ux, uy);
  GQTXX(kgks::KONFIG[1].wkid, x, y, m.text, fehler, sx, sy, ex, ey);
  sch.setzen(kAlLinks, kAlUnten);
  LISTE_TEXT((ex[1] + ex[2]) / 2.0, (ey[1] + ey[2]) / 2.0, winkel, m.hoch);
}

}  // namespace

void BIEGEFORM_SKIZZE(const double& breite, const double& hoehe, const double& bx, const double& by,
                      const double& texthoehe, const double& luecke) {
  auto& z = BF_ZUSTAND;
  const std::int64_t n = std::clamp<std::int64_t>(z.n, 0, kBfPunkte);
  if (n < 2) return;
  const Schrift schrift{texthoehe};
  schrift.setzen(kAlMitte, kAlUnten);
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  BF_UMGRENZUNG(xmin, ymin, xmax, ymax);
  double W = xmax - xmin, H = ymax - ymin;
  const double cx = (xmin + xmax) / 2.0, cy = (ymin + ymax) / 2.0;

  // Bend angles before the points change: the outward directions of the two
  // legs at each bend (an arc leg by its tangent there).
  double winkel[kBfPunkte + 2]{}, richtung[kBfPunkte + 2]{};
  auto aussen = [&](std::int64_t leg, std::int64_t p, bool endet_hier) {
    const auto k = std::size_t(leg);
    if (!gerade(leg, n)) {
      const double s = endet_hier ? -1e-3 : 1e-3;
      double qx = 0, qy = 0;
      V2ROTP(z.mx[k], z.my[k], z.px[std::size_t(p)], z.py[std::size_t(p)], s, qx, qy);
      return einheit(qx - z.px[std::size_t(p)], qy - z.py[std::size_t(p)]);
    }
    const std::int64_t q = endet_hier ? leg : leg + 1;
    return einheit(z.px[std::size_t(q)] - z.px[std::size_t(p)], z.py[std::size_t(q)] - z.py[std::size_t(p)]);
  };
  for (std::int64_t l = 1; l <= n - 2; ++l) {
    const Punkt a = aussen(l, l + 1, true), b = aussen(l + 1, l + 1, false);
    winkel[l] = std::acos(std::clamp(a.x * b.x + a.y * b.y, -1.0, 1.0)) * kGrad;
    double r = std::atan2(b.y, b.x) * kGrad;
    if (r < 0.0) r += 360.0;
    richtung[l] = r;
  }

  // Centre, lay flat, scale into the box.
  const bool drehen = H > 1.1 * W;
  auto umformen = [&](double& x, double& y, double s, double ox, double oy) {
    double u = x - cx, v = y - cy;
    if (drehen) {
      const double t = u;
      u = v;
      v = -t;
    }
    x = u * s + ox;
    y = v * s + oy;
  };
  if (drehen) {
    std::swap(W, H);
    for (std::int64_t l = 1; l <= n - 2; ++l) richtung[l] -= 90.0;
  }
  const double s = std::min(W > 0.0 ? breite / W : 10000.0, H > 0.0 ? hoehe / H : 10000.0);
  const double ox = bx + breite / 2.0, oy = by + hoehe / 2.0;
  for (std::int64_t i = 1; i <= n; ++i) umformen(z.px[std::size_t(i)], z.py[std::size_t(i)], s, ox, oy);
  for (std::int64_t i = 1; i <= n - 1; ++i) umformen(z.mx[std::size_t(i)], z.my[std::size_t(i)], s, ox, oy);
  for (std::size_t i = 1; i <= 8; ++i) umformen(z.sx[i], z.sy[i], s, ox, oy);

  auto linie = [](double x1, double y1, double x2, double y2) {
    const double x[2] = {x1, x2}, y[2] = {y1, y2};
    LISTE_LINIE(2, x, y, 3, 1, 2);
  };
  if (z.anfang_art == SA_STUMPFSTOSS) {
    linie(z.sx[1], z.sy[1], z.sx[2], z.sy[2]);
    linie(z.sx[3], z.sy[3], z.sx[4], z.sy[4]);
  }
  if (z.ende_art == SA_STUMPFSTOSS) {
    linie(z.sx[5], z.sy[5], z.sx[6], z.sy[6]);
    linie(z.sx[7], z.sy[7], z.sx[8], z.sy[8]);
  }
  if (AZ_ZUSTAND.versetzen == 1) BF_SCHNITTE(n, z.px.data(), z.py.data(), luecke);

  // The mandrel radius drawn at the bend after leg l (scaled).
  auto biegeradius = [&](std::int64_t l) {
    const double d = z.dm;
    if (d > 50.0) return 0.042;
    double dbr = 0.0;
    STB_DBR(0, d, 0.05, dbr);
    const bool haken = (l == 1 && ist_haken(z.anfang_art)) || (l == n - 2 && ist_haken(z.ende_art));
    if (!haken) dbr = std::max(dbr, z.dornfaktor * d / 1000.0);
    return 0.5 * s * dbr;
  };

  const std::int64_t modus = kdb::kopf_wert_i8(kWinkelWort);
  const std::int64_t nv = std::clamp<std::int64_t>(std::llround(z.x[1]), 0, 4);
  Punkt S{z.px[1], z.py[1]};
  Punkt verschub{};  // shift of a 45/30 degree hook's bend at the end
  for (std::int64_t l = 1; l <= n - 1; ++l) {
    const auto k = std::size_t(l);
    Punkt P{z.px[k], z.py[k]}, Q{z.px[k + 1], z.py[k + 1]};
    Punkt M, naechster_start = Q;
    bool kreis = false;
    if (gerade(l, n)) {
      Punkt E = Q;
      E.x += verschub.x, E.y += verschub.y;
      if (z.ausrunden == 1 && l < n - 1 && gerade(l + 1, n)) {
        const double r = biegeradius(l);
        const Punkt u1 = einheit(P.x - Q.x, P.y - Q.y);
        const Punkt u2 = einheit(z.px[k + 2] - Q.x, z.py[k + 2] - Q.y);
        const double phi = std::acos(std::clamp(u1.x * u2.x + u1.y * u2.y, -1.0, 1.0));
        const double t = r * std::tan(std::fabs(kPi - phi) / 2.0);
        const double l1 = std::hypot(P.x - Q.x, P.y - Q.y), l2 = std::hypot(z.px[k + 2] - Q.x, z.py[k + 2] - Q.y);
        if (r > 0.0 && t > 1e-12 && std::isfinite(t) && t <= l1 && t <= l2) {
          Punkt T1{Q.x + t * u1.x, Q.y + t * u1.y}, T2{Q.x + t * u2.x, Q.y + t * u2.y};
          Punkt nrm{u1.y, -u1.x};
          if ((T2.x - T1.x) * nrm.x + (T2.y - T1.y) * nrm.y < 0.0) nrm = {-nrm.x, -nrm.y};
          Punkt C{T1.x + r * nrm.x, T1.y + r * nrm.y};
          // A 45 or 30 degree hook: its bend hugs the next leg.
          Punkt v{};
          const bool start_haken = l == 1 && (z.anfang_art == SA_BUEGELHAKEN_45 || z.anfang_art == SA_HAKEN_30);
          const bool end_haken = l == n - 2 && (z.ende_art == SA_BUEGELHAKEN_45 || z.ende_art == SA_HAKEN_30);
          if (start_haken) v = {(r - t) * u2.x, (r - t) * u2.y};
          if (end_haken) v = {(r - t) * u1.x, (r - t) * u1.y};
          if (start_haken) S = {S.x + v.x, S.y + v.y};
          E = {T1.x + v.x, T1.y + v.y};
          T1 = E;
          T2 = {T2.x + v.x, T2.y + v.y};
          C = {C.x + v.x, C.y + v.y};
          // Counter-clockwise from the first tangent point to the second.
          const double seite = (T1.x - C.x) * (T2.y - C.y) - (T1.y - C.y) * (T2.x - C.x);
          double ax[4] = {C.x, T1.x, T2.x, 0.0}, ay[4] = {C.y, T1.y, T2.y, 0.0};
          if (seite < 0.0) std::swap(ax[1], ax[2]), std::swap(ay[1], ay[2]);
          double w = 0.0;
          V2WGEGE(C.x, C.y, ax[1], ay[1], C.x, C.y, ax[2], ay[2], w);
          if (w < 0.0) w += 2.0 * kPi;
          ax[3] = w;
          LISTE_KREIS(3, ax, ay, 2, 3, 1, 2);
          naechster_start = T2;
          if (end_haken) verschub = v;
        }
      }
      linie(S.x, S.y, E.x, E.y);
      M = {(S.x + E.x) / 2.0, (S.y + E.y) / 2.0};
    } else {
      const double sw = z.sweep[k];
      const double c[2] = {z.mx[k], z.my[k]};
      if (sw >= 2.0 * kPi - 1e-5) {
        kreis = true;
        double ax[4] = {c[0], P.x, 0, 0}, ay[4] = {c[1], P.y, 0, 0};
        LISTE_KREIS(2, ax, ay, 1, 3, 1, 2);
      } else {
        double ax[4] = {c[0], P.x, Q.x, sw}, ay[4] = {c[1], P.y, Q.y, 0};
        LISTE_KREIS(3, ax, ay, 2, 3, 1, 2);
      }
      V2ROTP(c[0], c[1], P.x, P.y, sw / 2.0, M.x, M.y);
      // The radius on the bar axis, along the line from M to the centre.
      double ux = 0, uy = 0;
      std::int64_t gedreht = 0;
      CUPVEK(M.x, M.y, c[0], c[1], 0.0, 1.0, ux, uy, gedreht);
      text_mit_hoch(schrift, masstext(z.radius[k] - 0.0005 * z.dm), M.x, M.y, ux, uy, gedreht ? kAlRechts : kAlLinks,
                    kAlHalb);
    }
    // The leg's text: its x-length name or its length.
    Masstext t;
    for (std::int64_t v = 1; v <= nv; ++v)
      if (std::llround(z.x[std::size_t(5 + v)]) == l) t.text = "x" + std::to_string(v);
    if (t.text.empty()) t = masstext(z.schenkel[k]);
    double ux = 0, uy = 0;
    std::int64_t gedreht = 0;
    if (kreis)
      CUPVEK(z.mx[k], z.my[k], M.x, M.y, 0.0, 1.0, ux, uy, gedreht);
    else
      CUPVEK(P.x, P.y, Q.x, Q.y, 0.0, 1.0, ux, uy, gedreht);
    text_mit_hoch(schrift, t, M.x, M.y, ux, uy, kAlMitte, gedreht ? kAlUnten : kAlOben);
    // The bend angle at the leg's end.
    if (modus > 0 && n > 2 && l < n - 1 && winkel_schreiben(modus, winkel[l])) {
      schrift.setzen(kAlLinks, kAlUnten);
      LISTE_TEXT(z.px[k + 1], z.py[k + 1], richtung[l], std::to_string(std::llround(winkel[l])) + "\xB0");
    }
    S = naechster_start;
  }
  GSCHUP(0.0, 1.0);
}
