#include "reinforcement/bars/biegeform_zeichnen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/geom2d.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/services.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "drawing/marken.h"
#include "graphics/ellipsen.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "core/drawdb/setters.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/meshes/liste.h"

namespace kbew {

namespace {

constexpr double kPi = 3.14159265358979323846;

void einheit(double vx, double vy, double& ux, double& uy) {
  const double l = std::hypot(vx, vy);
  ux = l < 1e-30 ? 0.0 : vx / l;
  uy = l < 1e-30 ? 0.0 : vy / l;
}

std::string masstext(double wert) {
  std::string t(40, ' '), h(10, ' ');
  std::int64_t a = 0, b = 0, ha = 0, hb = 0;
  MASSTEXT(wert, 1, 2, t, a, b, 0, h, ha, hb);
  return (a >= 1 && b >= a) ? t.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1)) : "";
}

// Mandrel radius at the corner after leg i (hook corner: the code value
// only; elsewhere the larger of it and the mandrel factor).
double dornradius(std::int64_t i, std::int64_t n) {
  const auto& z = BF_ZUSTAND;
  const double d = z.dm;
  if (d > 50.0) return 0.042;
  double dbr = 0.0;
  if (BEW_DIENSTE.stb_dbr) BEW_DIENSTE.stb_dbr(0, d, 0.0, dbr);
  const bool haken = (i == 1 && ist_haken(z.anfang_art)) || (i + 1 == n - 1 && ist_haken(z.ende_art));
  if (!haken) dbr = std::max(dbr, z.dornfaktor * d * 0.001);
  return 0.5 * dbr;
}

bool leg_gerade(std::int64_t i, std::int64_t n) {
  const auto& z = BF_ZUSTAND;
  return z.art[static_cast<std::size_t>(i)] < 3 || (i == 1 && ist_haken(z.anfang_art)) ||
         (i == n - 1 && ist_haken(z.ende_art));
}

}  // namespace

void text_zeichnen(std::int64_t row, std::string_view text, double x, double y, std::int64_t h, std::int64_t v,
                   double ux, double uy, std::int64_t farbe) {
  if (text.empty()) return;
  GSTXCI(std::clamp<std::int64_t>(farbe, 1, 999));
  GSTXAL(h, v);
  GSCHUP(ux, uy);
  GTX(x, y, text);
  double w = 0.0;
  V2WINKEL(0.0, 0.0, ux, uy, w);
  kzeichnen::dxf_beschriftung(row, text, x, y, w / kzeichnen::kGradBogen - 90.0);
}

void strecke_zeichnen(const BfZeichnung& z, double x1, double y1, double x2, double y2) {
  const double px[2] = {x1, x2}, py[2] = {y1, y2};
  GPL(2, px, py);
  if (kzeichnen::dxf_aktiv() && kzeichnen::DXF_SCHREIBER.line)
    kzeichnen::DXF_SCHREIBER.line(x1, y1, x2, y2, z.lt, z.farbe, z.folie, z.breite);
}

void kreis_zeichnen(const BfZeichnung& z, std::int64_t art, const double* x, const double* y, std::int64_t fuellung) {
  GKCIRC(art == 1 ? 2 : 3, x, y, art == 1 ? 1 : 2, fuellung);
  if (!kzeichnen::dxf_aktiv()) return;
  if (fuellung != 1 && kzeichnen::DXF_SCHREIBER.circle)
    kzeichnen::DXF_SCHREIBER.circle(art, x, y, z.lt, z.farbe, z.folie, z.breite);
  if (fuellung >= 1 && art == 1 && kzeichnen::DXF_SCHREIBER.hatch) {
    double bx[73], by[73];
    gint n = 0;
    GKKRDR(1, 0.0, 2, x, y, 72, n, bx, by);
    if (n >= 3) kzeichnen::DXF_SCHREIBER.hatch(1, 0, 0, n, bx, by, z.lt, z.farbe, z.folie, z.breite);
  }
}

}  // namespace kbew

using namespace kbew;

void BIEGEFORM_ZEICHNEN(const BfZeichnung& z) {
  const auto& bf = BF_ZUSTAND;
  const std::int64_t n = z.n;
  if (n < 2) return;
  // Corner arcs at points 2..n-1: tangent points, centre, and the shift of
  // a 45/30 degree hook that makes its bend hug the next leg.
  struct Ecke {
    bool bogen = false;
    double t1x = 0, t1y = 0, t2x = 0, t2y = 0, mx = 0, my = 0, vx = 0, vy = 0;
  };
  Ecke e[kBfPunkte + 2];
  if (z.ausrunden == 1) {
    for (std::int64_t c = 2; c <= n - 1; ++c) {
      if (!leg_gerade(c - 1, n) || !leg_gerade(c, n)) continue;
      const double r = dornradius(c - 1, n);
      double u1x = 0, u1y = 0, u2x = 0, u2y = 0;
      einheit(z.x[c - 1] - z.x[c], z.y[c - 1] - z.y[c], u1x, u1y);
      einheit(z.x[c + 1] - z.x[c], z.y[c + 1] - z.y[c], u2x, u2y);
      const double phi = std::acos(std::clamp(u1x * u2x + u1y * u2y, -1.0, 1.0));
      const double t = r * std::tan(std::fabs(kPi - phi) / 2.0);
      const double l1 = std::hypot(z.x[c - 1] - z.x[c], z.y[c - 1] - z.y[c]);
      const double l2 = std::hypot(z.x[c + 1] - z.x[c], z.y[c + 1] - z.y[c]);
      if (!(r > 0.0) || !(t > 1e-9) || !std::isfinite(t) || t > l1 || t > l2) continue;
      auto& k = e[c];
      k.bogen = true;
      k.t1x = z.x[c] + t * u1x, k.t1y = z.y[c] + t * u1y;
      k.t2x = z.x[c] + t * u2x, k.t2y = z.y[c] + t * u2y;
      // Centre: r from T1 perpendicular to leg c-1, on the side of T2.
      double nx = u1y, ny = -u1x;
      if ((k.t2x - k.t1x) * nx + (k.t2y - k.t1y) * ny < 0.0) nx = -nx, ny = -ny;
      k.mx = k.t1x + r * nx, k.my = k.t1y + r * ny;
      const bool start_haken = c == 2 && (bf.anfang_art == SA_BUEGELHAKEN_45 || bf.anfang_art == SA_HAKEN_30);
      const bool end_haken = c == n - 1 && (bf.ende_art == SA_BUEGELHAKEN_45 || bf.ende_art == SA_HAKEN_30);
      if (start_haken) k.vx = (r - t) * u2x, k.vy = (r - t) * u2y;
      if (end_haken) k.vx = (r - t) * u1x, k.vy = (r - t) * u1y;
    }
  }
  for (std::int64_t i = 1; i <= n - 1; ++i) {
    GSPKID(i);
    const auto k = static_cast<std::size_t>(i);
    if (leg_gerade(i, n)) {
      double sx = z.x[i], sy = z.y[i], ex = z.x[i + 1], ey = z.y[i + 1];
      if (e[i].bogen) sx = e[i].t2x + e[i].vx, sy = e[i].t2y + e[i].vy;
      if (i + 1 <= n - 1 && e[i + 1].bogen) ex = e[i + 1].t1x + e[i + 1].vx, ey = e[i + 1].t1y + e[i + 1].vy;
      if (i == 1 && e[2].bogen && n > 2) sx = z.x[1] + e[2].vx, sy = z.y[1] + e[2].vy;
      if (i == n - 1 && n > 2 && e[n - 1].bogen) ex = z.x[n] + e[n - 1].vx, ey = z.y[n] + e[n - 1].vy;
      strecke_zeichnen(z, sx, sy, ex, ey);
      if (i + 1 <= n - 1 && e[i + 1].bogen) {
        const auto& c = e[i + 1];
        double ax[3] = {c.mx + c.vx, c.t1x + c.vx, c.t2x + c.vx};
        double ay[3] = {c.my + c.vy, c.t1y + c.vy, c.t2y + c.vy};
        // Counter-clockwise from the first to the second tangent point.
        const double seite = (c.t1x - z.x[i]) * (c.t2y - z.y[i]) - (c.t1y - z.y[i]) * (c.t2x - z.x[i]);
        if (seite < 0.0) std::swap(ax[1], ax[2]), std::swap(ay[1], ay[2]);
        kreis_zeichnen(z, 2, ax, ay, 0);
      }
    } else {
      const double sw = bf.sweep[k];
      if (std::fabs(sw - 2.0 * kPi) < 1e-5 || sw >= 2.0 * kPi) {
        const double ax[2] = {z.mx[i], z.x[i]}, ay[2] = {z.my[i], z.y[i]};
        kreis_zeichnen(z, 1, ax, ay, 0);
      } else {
        const double ax[3] = {z.mx[i], z.x[i], z.x[i + 1]}, ay[3] = {z.my[i], z.y[i], z.y[i + 1]};
        kreis_zeichnen(z, 2, ax, ay, 0);
      }
    }
    if (z.textmodus != 1 || !z.tx) continue;
    // Leg texts of the extract: "x" and the variable leg, else the length;
    // an arc leg its radius.
    std::string t;
    const std::int64_t nv = std::llround(bf.x[1]);
    for (std::int64_t v = 1; v <= std::min<std::int64_t>(nv, 4); ++v)
      if (std::llround(bf.x[static_cast<std::size_t>(5 + v)]) == i) t = "x" + std::to_string(v);
    std::int64_t gedreht = 0;
    double ux = 0, uy = 0;
    if (leg_gerade(i, n)) {
      if (t.empty()) t = masstext(bf.schenkel[k]);
      CUPVEK(z.x[i], z.y[i], z.x[i + 1], z.y[i + 1], 0.0, 1.0, ux, uy, gedreht);
      text_zeichnen(z.zeile, t, z.tx[i], z.ty[i], kAlMitte, gedreht ? kAlUnten : kAlOben, ux, uy, z.textfarbe);
    } else {
      if (t.empty()) t = masstext(bf.radius[k] - 0.0005 * bf.dm);
      CUPVEK(z.mx[i], z.my[i], z.bx[i], z.by[i], 0.0, 1.0, ux, uy, gedreht);
      text_zeichnen(z.zeile, t, z.bx[i], z.by[i], gedreht ? kAlRechts : kAlLinks, kAlHalb, ux, uy, z.textfarbe);
    }
  }
  GSPKID(0);
  if (z.sx) {
    if (bf.anfang_art == SA_STUMPFSTOSS) {
      strecke_zeichnen(z, z.sx[1], z.sy[1], z.sx[2], z.sy[2]);
      strecke_zeichnen(z, z.sx[3], z.sy[3], z.sx[4], z.sy[4]);
    }
    if (bf.ende_art == SA_STUMPFSTOSS) {
      strecke_zeichnen(z, z.sx[5], z.sy[5], z.sx[6], z.sy[6]);
      strecke_zeichnen(z, z.sx[7], z.sy[7], z.sx[8], z.sy[8]);
    }
  }
  if (bf.typ == kdb::TYP_BIEGEMATTE)
    BF_QUERSTAEBE(z.nenner * z.breite, bf.matte12, bf.matte8, n, z.x + 1, z.y + 1, z, z.kreisdarstellung,
                  bf.querstaebe_vom_ende == 1);
}

void BF_QUERSTAEBE(const double& w, const double& d_quer, const double& s, const std::int64_t& n, const double* x,
                   const double* y, const BfZeichnung& attr, const std::int64_t& modus, bool vom_ende) {
  if (!(s > 0.0) || n < 2) return;  // no spacing, no cross wires
  const double e = w * 0.001, r = d_quer * 0.0005, o = (e + d_quer * 0.001) / 2.0;
  // Laid from the last point, the wires go back along the bar and stay on
  // its left: the mirror image of the wires of the bar that ran the other
  // way.
  const double seite = vom_ende ? -1.0 : 1.0;
  auto punkt = [&](std::int64_t k) { return vom_ende ? n - 1 - k : k; };
  double pos = 0.2 * s;
  for (std::int64_t k = 0; k + 1 < n; ++k) {
    const std::int64_t a = punkt(k), b = punkt(k + 1);
    const double L = std::max(0.0, std::hypot(x[b] - x[a], y[b] - y[a]) - e);
    pos = std::max(pos, e);
    GSPKID(std::min(a, b) + 1);
    while (pos <= L) {
      double ux = 0, uy = 0;
      einheit(x[b] - x[a], y[b] - y[a], ux, uy);
      const double t = L > 0.0 ? pos / L : 0.0;
      const double lx = std::hypot(x[b] - x[a], y[b] - y[a]);
      // The point at parameter pos/L on P(a)->P(b), moved o to the side.
      const double cx = x[a] + t * lx * ux - seite * o * uy, cy = y[a] + t * lx * uy + seite * o * ux;
      const double px[2] = {cx, cx + r}, py[2] = {cy, cy};
      kreis_zeichnen(attr, 1, px, py, std::clamp<std::int64_t>(modus, 0, 2));
      pos += s;
    }
    pos -= L;
  }
}

namespace {

// The X-length table's columns: the variable legs and the total, each w
// wide after the bar number's 1.5 h, the values right aligned at their
// column's right edge; a line is 1.4 h below the one before.
std::int64_t xspalten() { return std::clamp<std::int64_t>(std::llround(BF_ZUSTAND.x[1]), 1, 4) + 1; }
double xspaltenbreite(double h) { return (CEINHEIT.system == 2 || CEINHEIT.system == 3) ? 9.0 * h : 4.5 * h; }
constexpr double kXZeilenschritt = 1.4;

// The X-length table: title, headers, one line per bar; (x0, y0) its upper
// left corner, h the character height. Each line goes to zeile_aus.
template <class Aus>
void xliste(std::int64_t position, double h, std::int64_t erste, std::int64_t letzte, Aus&& zeile_aus) {
  const auto& z = BF_ZUSTAND;
  const std::int64_t nv = xspalten() - 1;
  const double w = xspaltenbreite(h);
  struct Zelle {
    std::string text;
    double dx;
    std::int64_t h;
  };
  std::vector<Zelle> zellen;
  zellen.push_back({kzeichnen::txt(1391, "X-Liste Pos.") + " " + std::to_string(position), 0.0, kAlLinks});
  zeile_aus(zellen, true);
  zellen.clear();
  zellen.push_back({kzeichnen::txt(1392, "Nr."), 0.0, kAlLinks});
  for (std::int64_t k = 1; k <= nv + 1; ++k) {
    const double dx = 1.5 * h + w + static_cast<double>(k - 1) * w;
    std::string t = k <= nv ? "x" + std::to_string(k)
                            : ((CEINHEIT.system == 2 || CEINHEIT.system == 3) ? kzeichnen::txt(3610, "L(in)")
                                                                               : kzeichnen::txt(1393, "L(m)"));
    zellen.push_back({t, dx, kAlRechts});
  }
  zeile_aus(zellen, true);
  std::int64_t zeilen = std::min<std::int64_t>(z.xn, kXZeilen);
  if (letzte >= 1) zeilen = std::min(zeilen, letzte);
  for (std::int64_t j = std::max<std::int64_t>(erste, 1); j <= zeilen; ++j) {
    zellen.clear();
    zellen.push_back({std::to_string(j), 0.0, kAlLinks});
    for (std::int64_t k = 1; k <= nv + 1; ++k)
      zellen.push_back({masstext(z.xtab[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)]),
                        1.5 * h + w + static_cast<double>(k - 1) * w, kAlRechts});
    zeile_aus(zellen, false);
  }
}

}  // namespace

bool kbew::xtabelle_da() { return std::llround(BF_ZUSTAND.x[1]) >= 1 && BF_ZUSTAND.xn >= 2; }

void kbew::xtabelle_kasten(std::int64_t row, double& breite, double& hoehe) {
  SETATT(row);
  gint f = 0;
  double h = 0.0;
  GQCHH(f, h);
  const double zeilen = double(2 + std::min<std::int64_t>(BF_ZUSTAND.xn, kXZeilen));
  breite = 1.5 * h + double(xspalten()) * xspaltenbreite(h);
  hoehe = (zeilen - 1.0) * kXZeilenschritt * h + h;
}

int BFAUS(const std::int64_t& row) {
  if (row <= 0 || !E_FELD.in_use_range(row)) return 1;
  auto& z = BF_ZUSTAND;
  SETATT(row);
  std::int64_t massstab = 1, farbe = 1, font = 1;
  GETATTRIB(row, 9, massstab);
  GETATTRIB(row, 4, farbe);
  z.massstab = massstab;
  if (BF_GEOMETRIE(row) != 0) return 1;
  if ((E_FELD.I(row, 3) >> CBIT.gepickt) & 1) {
    E_FELD.I(row, 3) &= ~(std::int64_t{1} << CBIT.gepickt);
    for (std::int64_t i = 1; i <= z.n; ++i) {
      std::int64_t m = 0, p = 0;
      double x = z.px[static_cast<std::size_t>(i)], y = z.py[static_cast<std::size_t>(i)];
      if (MAEIN(m, p, x, y) != 0 || MAAUS(m, x, y) != 0) return 1;
    }
    return 0;
  }
  kzeichnen::segment_auf(row, 11);
  const auto a = kzeichnen::linienattribute(row);
  const double nenner = kdb::massstab_nenner(massstab);
  BfZeichnung d;
  d.zeile = row;
  d.ausrunden = z.ausrunden;
  d.lt = a.lt, d.farbe = a.farbe, d.folie = E_FELD.I(row, 6), d.breite = a.breite;
  d.textfarbe = farbe, d.font = font;
  d.kreisdarstellung = z.kreisdarstellung;
  d.nenner = nenner;
  d.mx = z.mx.data(), d.my = z.my.data();
  if (z.wahre_dicke != 0) {
    const double b = z.dm / std::max(nenner, 1e-30);
    GSLWSC(b);
    d.breite = b;
    d.n = z.n_dick, d.x = z.dx.data(), d.y = z.dy.data(), d.sx = z.sx_dick.data(), d.sy = z.sy_dick.data();
  } else {
    d.n = z.n, d.x = z.px.data(), d.y = z.py.data(), d.sx = z.sx.data(), d.sy = z.sy.data();
  }
  BIEGEFORM_ZEICHNEN(d);
  if (xtabelle_da()) {
    double x0 = z.x[2], y0 = z.x[3];
    if (z.xtab_lage == 0) x0 += z.px[1], y0 += z.py[1];
    gint f = 0;
    double h = 0.0;
    GQCHH(f, h);
    double y = y0;
    const std::int64_t kopf = std::min<std::int64_t>(farbe + 2, 960);
    xliste(z.position, h, 1, 0, [&](const auto& zellen, bool ueberschrift) {
      for (const auto& c : zellen)
        text_zeichnen(row, c.text, x0 + c.dx, y, c.h, kAlOben, 0.0, 1.0, ueberschrift ? kopf : farbe);
      y -= kXZeilenschritt * h;
    });
  }
  kzeichnen::segment_zu();
  return 0;
}

void XLISTE_AUSGABE(const std::int64_t& modus, const double& x0, const double& y0, const std::int64_t& position,
                    const std::int64_t& farbe, const double& h, const std::int64_t& zeilen_je_spalte,
                    const double& spaltenbreite, const double& oben, std::int64_t& zeile, std::int64_t& spalte,
                    std::int64_t erste, std::int64_t letzte) {
  double x = x0 + static_cast<double>(spalte) * spaltenbreite, y = y0;
  // Lines already used in the current column (the table may start inside it).
  std::int64_t in_spalte = std::max<std::int64_t>(0, zeile - spalte * zeilen_je_spalte);
  const std::int64_t kopf = std::min<std::int64_t>(farbe + 2, 960);
  // Mode 1: text elements of the plan with the text presets of each group;
  // else straight to the open output.
  const std::int64_t modus_vorher = LISTEN_LAYOUT.LISTE_MODUS;
  LISTEN_LAYOUT.LISTE_MODUS = modus == 1 ? 1 : 0;
  GSCHH(h);
  const double papier = modus == 1 ? h / std::max(LISTEN_LAYOUT.LISTE_MASSSTAB, 1.0) : h;
  xliste(position, h, erste, letzte, [&](const auto& zellen, bool ueberschrift) {
    ++zeile;
    ++in_spalte;
    if (in_spalte > zeilen_je_spalte) {
      ++spalte;
      in_spalte = 1;
      x = x0 + static_cast<double>(spalte) * spaltenbreite;
      y = oben;
    }
    const std::int64_t c = ueberschrift ? kopf : farbe;
    for (const auto& z : zellen) {
      if (modus == 1) {
        SV_TXTATT(0, papier, c, z.h, kAlOben, 1, 0, 1.0, 0.0, 1, 0, 0);
      } else {
        GSTXCI(c);
        GSTXAL(z.h, kAlOben);
      }
      LISTE_TEXT(x + z.dx, y, 0.0, z.text);
    }
    y -= kXZeilenschritt * h;
  });
  LISTEN_LAYOUT.LISTE_MODUS = modus_vorher;
  if (in_spalte < zeilen_je_spalte) ++zeile;
  if (in_spalte < zeilen_je_spalte - 1) ++zeile;
}
