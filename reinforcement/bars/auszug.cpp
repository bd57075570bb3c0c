#include "reinforcement/bars/auszug.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/base/geom2d.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "drawing/marken.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "reinforcement/bars/bew_texte.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/verlegelinie.h"
#include "reinforcement/bars/biegeform_zeichnen.h"

namespace kbew {
AzZustand AZ_ZUSTAND;
}

using namespace kbew;

namespace {

constexpr double kPi = 3.14159265358979323846;

double real_aus(std::int64_t w) { return std::bit_cast<double>(w); }
std::int64_t real_ein(double v) { return std::bit_cast<std::int64_t>(v); }

bool gueltig(std::int64_t row) { return row > 0 && E_FELD.in_use_range(row); }

}  // namespace

int AZEIN(std::int64_t& row) {
  auto& z = AZ_ZUSTAND;
  if (row <= 0) {
    std::int64_t r[3];
    if (kbew::zeilen_anlegen(kdb::TYP_AUSZUG, 3, r) != 0) return 1;
    const std::int64_t h = r[0], r3 = r[2];
    E_FELD.I(h, 7) = z.textflag;
    E_FELD.I(h, 11) = z.bf;
    E_FELD.R(h, 1) = z.r1;
    E_FELD.R(h, 2) = z.r2;
    if (gueltig(z.bf)) {
      const std::int64_t b2 = E_FELD.I(z.bf, 4);
      if (gueltig(b2)) E_FELD.I(b2, 2) = h;
      E_FELD.I(z.bf, 5) = std::min<std::int64_t>(E_FELD.I(z.bf, 5) + 1, 2);
    }
    E_FELD.I(r3, 2) = z.vor_modus;
    E_FELD.R(r3, 1) = z.vor_drehung;
    row = h;
    return 0;
  }
  if (!gueltig(row)) return 1;
  E_FELD.I(row, 7) = z.textflag;
  E_FELD.I(row, 8) = real_ein(z.textwinkel);
  E_FELD.I(row, 9) = real_ein(z.tdx);
  E_FELD.I(row, 10) = real_ein(z.tdy);
  E_FELD.R(row, 1) = z.r1;
  E_FELD.R(row, 2) = z.r2;
  const std::int64_t r2 = E_FELD.I(row, 4);
  const std::int64_t r3 = gueltig(r2) ? E_FELD.I(r2, 4) : 0;
  if (gueltig(r3)) {
    E_FELD.I(r3, 2) = z.modus;
    E_FELD.R(r3, 1) = z.drehung;
  }
  return 0;
}

int AZLES(const std::int64_t& row) {
  auto& z = AZ_ZUSTAND;
  if (!gueltig(row)) return 1;
  z.textflag = E_FELD.I(row, 7);
  z.textwinkel = real_aus(E_FELD.I(row, 8));
  z.tdx = real_aus(E_FELD.I(row, 9));
  z.tdy = real_aus(E_FELD.I(row, 10));
  z.bf = E_FELD.I(row, 11);
  z.r1 = E_FELD.R(row, 1);
  z.r2 = E_FELD.R(row, 2);
  z.ox.fill(0.0);
  z.oy.fill(0.0);
  z.modus = 0;
  z.zeile2 = E_FELD.I(row, 4);
  if (!gueltig(z.zeile2)) {
    z.zeile2 = z.zeile3 = z.textzeile = 0;
    return 0;
  }
  z.zeile3 = E_FELD.I(z.zeile2, 4);
  z.textzeile = E_FELD.I(z.zeile2, 2);
  z.textart = E_FELD.I(z.zeile2, 3);
  z.zusatz.assign(80, ' ');
  if (z.textzeile > 0 && TLES(z.textzeile, z.zusatz.data(), 80) != 0) z.textzeile = 0;
  if (gueltig(z.zeile3)) {
    z.modus = E_FELD.I(z.zeile3, 2);
    z.drehung = E_FELD.R(z.zeile3, 1);
    for (int k = 1; k <= kAzTexte; ++k) {
      z.ox[static_cast<std::size_t>(k)] = real_aus(E_FELD.I(z.zeile2, 4 + k));
      z.oy[static_cast<std::size_t>(k)] = real_aus(E_FELD.I(z.zeile3, 4 + k));
    }
  } else {
    z.zeile3 = 0;
  }
  return 0;
}

void BF_SCHNITTE(const std::int64_t& n, double* x, double* y, const double& d) {
  for (std::int64_t i = 1; i <= n - 2; ++i) {
    for (std::int64_t j = i + 1; j <= n - 1; ++j) {
      double fx = 0, fy = 0, e1 = 0, e2 = 0, t1 = 0, t2 = 0;
      V2LOTF(x[j], y[j], x[j + 1], y[j + 1], x[i], y[i], fx, fy, e1, t1);
      V2LOTF(x[j], y[j], x[j + 1], y[j + 1], x[i + 1], y[i + 1], fx, fy, e2, t2);
      if (std::fabs(e1) > 0.001 || std::fabs(e2) > 0.001) continue;
      if ((t1 <= 0.0 && t2 <= 0.0) || (t1 >= 1.0 && t2 >= 1.0)) continue;
      double vx = x[i + 1] - x[i], vy = y[i + 1] - y[i];
      const double l = std::hypot(vx, vy);
      if (l < 1e-30) continue;
      vx /= l, vy /= l;
      const double s = 0.2 * std::fabs(d);
      for (std::int64_t k = j; k <= n; ++k) x[k] -= s * vy, y[k] += s * vx;
    }
  }
}

int AZ_GEOMETRIE(const std::int64_t& row, const std::int64_t& wahre_dicke) {
  auto& z = AZ_ZUSTAND;
  if (row <= 0) return 1;
  if (z.bf < 1) {
    LOEELEM(row, 1);
    return 1;
  }
  if (BFLES(z.bf) != 0 || BF_GEOMETRIE(z.bf) != 0) return 1;
  const auto& bf = BF_ZUSTAND;
  const bool dick = wahre_dicke == 1 && bf.wahre_dicke != 0;
  const std::int64_t n = dick ? bf.n_dick : bf.n;
  const double* qx = dick ? bf.dx.data() : bf.px.data();
  const double* qy = dick ? bf.dy.data() : bf.py.data();
  const double* qsx = dick ? bf.sx_dick.data() : bf.sx.data();
  const double* qsy = dick ? bf.sy_dick.data() : bf.sy.data();
  const std::int64_t r = std::clamp<std::int64_t>(bf.bezug, 1, std::max<std::int64_t>(n, 1));
  z.bezug = r;
  if (z.modus == 1) {
    z.dx = z.r1 - qx[r];
    z.dy = z.r2 - qy[r];
  } else {
    z.dx = z.r1;
    z.dy = z.r2;
  }
  z.n = n;
  for (std::int64_t k = 1; k <= n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    z.px[i] = qx[k] + z.dx;
    z.py[i] = qy[k] + z.dy;
  }
  for (int k = 1; k <= 8; ++k) {
    z.sx[static_cast<std::size_t>(k)] = qsx[k] + z.dx;
    z.sy[static_cast<std::size_t>(k)] = qsy[k] + z.dy;
  }
  z.tx = z.px[static_cast<std::size_t>(r)] + z.tdx;
  z.ty = z.py[static_cast<std::size_t>(r)] + z.tdy;
  if (z.versetzen == 1) BF_SCHNITTE(n, z.px.data(), z.py.data(), 1.5 * z.h);
  const double d0 = 0.0005 * kdb::massstab_nenner(z.massstab);
  const double d1 = 0.75 * z.h * z.textfaktor + d0;
  for (std::int64_t m = 1; m <= n - 1; ++m) {
    const auto i = static_cast<std::size_t>(m);
    const bool gerade = bf.art[i] < 3 || (m == 1 && ist_haken(bf.anfang_art)) || (m == n - 1 && ist_haken(bf.ende_art));
    z.e[i] = bf.mx[i] + z.dx;
    z.f[i] = bf.my[i] + z.dy;
    if (gerade) {
      double ux = z.px[i + 1] - z.px[i], uy = z.py[i + 1] - z.py[i];
      const double l = std::hypot(ux, uy);
      if (l > 1e-30) ux /= l, uy /= l;
      const double mx = 0.5 * (z.px[i] + z.px[i + 1]), my = 0.5 * (z.py[i] + z.py[i + 1]);
      z.a[i] = mx + d0 * uy, z.b[i] = my - d0 * ux;
      z.g[i] = mx + d1 * uy, z.hh[i] = my - d1 * ux;
      z.c[i] = z.a[i], z.d[i] = z.b[i];
    } else {
      const double phi = bf.sweep[i];
      const std::int64_t k = static_cast<std::int64_t>((phi + 0.00001) / (2.0 * kPi));
      const double w = (k >= 2 && k % 2 == 0) ? phi / 2.0 + kPi : phi / 2.0;
      double mx = 0, my = 0;
      V2ROTP(z.e[i], z.f[i], z.px[i], z.py[i], w, mx, my);
      double ux = mx - z.e[i], uy = my - z.f[i];
      const double cm = std::hypot(ux, uy);
      if (cm > 1e-30) ux /= cm, uy /= cm;
      z.c[i] = z.e[i] + (cm - d0) * ux, z.d[i] = z.f[i] + (cm - d0) * uy;
      z.a[i] = z.e[i] + (cm + d0) * ux, z.b[i] = z.f[i] + (cm + d0) * uy;
      z.g[i] = z.e[i] + (cm + d1) * ux, z.hh[i] = z.f[i] + (cm + d1) * uy;
    }
    z.a[i] += z.ox[i], z.b[i] += z.oy[i];
    z.g[i] += z.ox[i], z.hh[i] += z.oy[i];
  }
  if (std::fabs(z.drehung) > 0.0) {
    const double w = z.drehung * kzeichnen::kGradBogen;
    const double cx = z.px[static_cast<std::size_t>(r)], cy = z.py[static_cast<std::size_t>(r)];
    auto drehen = [&](double& x, double& y) { V2ROTP(cx, cy, x, y, w, x, y); };
    for (std::int64_t k = 1; k <= n; ++k) {
      const auto i = static_cast<std::size_t>(k);
      drehen(z.px[i], z.py[i]);
      drehen(z.a[i], z.b[i]);
      drehen(z.c[i], z.d[i]);
      drehen(z.g[i], z.hh[i]);
      drehen(z.e[i], z.f[i]);
    }
    for (int k = 1; k <= 8; ++k) drehen(z.sx[static_cast<std::size_t>(k)], z.sy[static_cast<std::size_t>(k)]);
  }
  return 0;
}

int AZAUS(const std::int64_t& row) {
  auto& z = AZ_ZUSTAND;
  if (!gueltig(row)) return 1;
  SETATT(row);
  gint fehler = 0;
  GQCHH(fehler, z.h);
  GETATTRIB(row, 9, z.massstab);
  if ((E_FELD.I(row, 3) >> CBIT.gepickt) & 1) {
    E_FELD.I(row, 3) &= ~(std::int64_t{1} << CBIT.gepickt);
    if (AZ_GEOMETRIE(row, 0) != 0) return 1;
    for (std::int64_t i = 1; i <= z.n; ++i) {
      std::int64_t m = 0, p = 0;
      double x = z.px[static_cast<std::size_t>(i)], y = z.py[static_cast<std::size_t>(i)];
      if (MAEIN(m, p, x, y) != 0 || MAAUS(m, x, y) != 0) return 1;
    }
    return 0;
  }
  if (AZ_GEOMETRIE(row, 1) != 0) return 1;
  const auto& bf = BF_ZUSTAND;
  kzeichnen::segment_auf(row, 12);
  GSPKID(0);
  std::int64_t farbe = 1;
  GETATTRIB(row, 4, farbe);
  const bool selektiert = (E_FELD.I(row, 3) >> CBIT.selektiert) & 1;
  const auto la = kzeichnen::linienattribute(row);
  BfZeichnung d;
  d.zeile = row;
  d.lt = la.lt, d.farbe = la.farbe, d.folie = E_FELD.I(row, 6), d.breite = la.breite;
  const double nenner = kdb::massstab_nenner(z.massstab);
  d.nenner = nenner;
  if (E_FELD.I(row, 7) > 0) {
    const double h = z.h;
    std::string beschreibung;
    if (bf.typ == kdb::TYP_BIEGEMATTE) {
      const double qx[5] = {z.tx - 2 * h, z.tx + 2 * h, z.tx + 2 * h, z.tx - 2 * h, z.tx - 2 * h};
      const double qy[5] = {z.ty - 2 * h, z.ty - 2 * h, z.ty + 2 * h, z.ty + 2 * h, z.ty - 2 * h};
      GPL(5, qx, qy);
      if (kzeichnen::dxf_aktiv() && kzeichnen::DXF_SCHREIBER.polyline)
        kzeichnen::DXF_SCHREIBER.polyline(5, qx, qy, d.lt, d.farbe, d.folie, d.breite);
      beschreibung = mattenname(bf.matte);
    } else {
      const double kx[2] = {z.tx, z.tx + 2 * h}, ky[2] = {z.ty, z.ty};
      kreis_zeichnen(d, 1, kx, ky, 0);
      beschreibung = stab_beschreibung(z.bf);
    }
    const bool mit_zusatz = z.textzeile > 0;
    if (mit_zusatz && z.textart < 2) {
      std::string t = z.zusatz;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      beschreibung += " " + t;
    }
    if (beschreibung.size() > 200) beschreibung.resize(200);
    const double a = z.textwinkel * kzeichnen::kGradBogen;
    const double ux = std::cos(a + kPi / 2), uy = std::sin(a + kPi / 2);
    text_zeichnen(row, std::to_string(E_FELD.I(z.bf, 7)), z.tx, z.ty, kAlMitte, kAlHalb, ux, uy, farbe);
    std::int64_t bfarbe = (mit_zusatz && z.textart >= 1) ? z.markierfarbe : farbe;
    if (selektiert) bfarbe = farbe;
    text_zeichnen(row, beschreibung, z.tx + 2.5 * h * std::cos(a), z.ty + 2.5 * h * std::sin(a), kAlLinks, kAlHalb, ux,
                  uy, bfarbe);
  }
  if (z.wahre_dicke != 0) {
    const double b = bf.dm / std::max(nenner, 1e-30);
    GSLWSC(b);
    d.breite = b;
  }
  GSCHH(z.h * z.textfaktor);
  d.textmodus = 1;
  d.ausrunden = bf.ausrunden;
  d.n = z.n;
  d.x = z.px.data(), d.y = z.py.data();
  d.mx = z.e.data(), d.my = z.f.data();
  d.sx = z.sx.data(), d.sy = z.sy.data();
  d.tx = z.a.data(), d.ty = z.b.data();
  d.bx = z.c.data(), d.by = z.d.data();
  d.textfarbe = farbe;
  d.kreisdarstellung = z.kreisdarstellung;
  BIEGEFORM_ZEICHNEN(d);
  kzeichnen::segment_zu();
  return 0;
}

int AZLOE(const std::int64_t& row) {
  if (!gueltig(row)) return 1;
  const std::int64_t bf = E_FELD.I(row, 11);
  if (gueltig(bf)) {
    E_FELD.I(bf, 5) = std::max<std::int64_t>(E_FELD.I(bf, 5) - 1, 0);
    const std::int64_t b2 = E_FELD.I(bf, 4);
    if (gueltig(b2) && E_FELD.I(b2, 2) == row) E_FELD.I(b2, 2) = 0;
  }
  const std::int64_t r2 = E_FELD.I(row, 4);
  if (gueltig(r2) && E_FELD.I(r2, 2) > 0) TLOE(E_FELD.I(r2, 2));
  ELEMFREI(row);
  return 0;
}

void AZ_UMGRENZUNG(double& xmin, double& ymin, double& xmax, double& ymax) {
  const auto& z = AZ_ZUSTAND;
  // The extract's arcs sweep as its bending shape's legs do.
  kbew::polylinie_umgrenzung(z.n, z.px.data(), z.py.data(), z.e.data(), z.f.data(), BF_ZUSTAND.sweep.data(), xmin,
                             ymin, xmax, ymax);
}
