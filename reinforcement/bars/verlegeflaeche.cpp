/*
 * Creates, reads, deletes and computes the laying area element; its drawing is done by VFAUS. The
 * functions share the single state VF_ZUSTAND: VFLES fills it from the three chained rows,
 * VF_LINIEN adds the four corners from the boundary lines, and VF_GEOMETRIE derives from them the
 * distribution, the search line, the label point and the representative bar. That order is
 * binding, because each step reads what the one before left in the state. vf_stab then gives the
 * ends of a single bar and can be called once VF_GEOMETRIE has returned 0.
 */
#include "reinforcement/bars/verlegeflaeche.h"

#include <algorithm>
#include <cmath>

#include "core/base/curves.h"
#include "core/base/geom2d.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "graphics/primitive.h"
#include "reinforcement/bars/linienschnitt.h"
#include "reinforcement/bars/verlegelinie.h"

VF_ZUSTAND_t VF_ZUSTAND;

namespace {

using kbew::real_spalte;
using kbew::real_spalte_setzen;

// First point of the line P1 P2 with the circle (M, r); false when none.
bool gerade_kreis(double x1, double y1, double x2, double y2, double mx, double my, double r, double& x,
                  double& y) {
  std::int64_t n = 0;
  double xs[2]{}, ys[2]{};
  if (V2SGEKR(x1, y1, x2, y2, mx, my, r, n, xs, ys) != 0 || n < 1) return false;
  x = xs[0];
  y = ys[0];
  return true;
}

// The line parameters t1 and t2 are dropped, so a caller does not learn whether the point lies
// between the given ends.
bool geraden(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& x,
             double& y) {
  double t1 = 0, t2 = 0;
  return V2SGEGE(x1, y1, x2, y2, x3, y3, x4, y4, x, y, t1, t2) == 0;
}

}  // namespace

// Follows the chain main row, second row, third row through column 4 and stops with 0 as soon as a
// link leaves the field. Text line and additional text are reset first, so a short chain does not
// keep the text of the element read before.
int VFLES(const std::int64_t& row) {
  if (row <= 0 || !E_FELD_t::in_field(row)) return 1;
  auto& z = VF_ZUSTAND;
  z.zeile = row;
  z.position = E_FELD.I(row, 7);
  z.durchmesser = real_spalte(row, 8);
  z.spalte9 = E_FELD.I(row, 9);
  z.verlegelaenge = E_FELD.R(row, 1);
  z.anzahl_abstand = E_FELD.R(row, 2);
  const std::int64_t r2 = E_FELD.I(row, 4);
  z.zeile2 = r2;
  z.zeile3 = 0;
  z.textzeile = 0;
  z.zusatztext.clear();
  if (!E_FELD_t::in_field(r2)) return 0;
  z.art = E_FELD.I(r2, 2);
  z.wendelzusatz = E_FELD.I(r2, 3);
  z.kreis_dx = real_spalte(r2, 5);
  z.kreis_dy = real_spalte(r2, 6);
  for (int j = 1; j <= 4; ++j) z.linie[j] = E_FELD.I(r2, 6 + j);
  z.suchlinie = E_FELD.I(r2, 11);
  z.stab_dx = real_spalte(r2, 12);
  z.stab_dy = real_spalte(r2, 13);
  z.anfangsabstand = E_FELD.R(r2, 1);
  z.endabstand = E_FELD.R(r2, 2);
  const std::int64_t r3 = E_FELD.I(r2, 4);
  z.zeile3 = r3;
  if (!E_FELD_t::in_field(r3)) return 0;
  z.textzeile = E_FELD.I(r3, 7);
  // The text line is passed by reference: if the text cannot be read, both the state and column 7
  // of the third row are set to 0.
  kbew::zusatztext_lesen(z.textzeile, r3, z.zusatztext);
  return 0;
}

// Stores a new element from the state and the presets; a row > 0 is left untouched. The caller
// must have set the boundary lines, distances, offsets and the spacing-or-count value in the
// state, while kind, helix turn and search line display come from vor. The row number is handed
// back only after all three rows exist.
int VFEIN(std::int64_t& row) {
  if (row > 0) return 0;
  auto& z = VF_ZUSTAND;
  std::int64_t r[3]{};
  if (kbew::zeilen_anlegen(kdb::TYP_VERLEGEFLAECHE, 3, r) != 0) return 1;
  const std::int64_t h = r[0], r2 = r[1], r3 = r[2];
  real_spalte_setzen(h, 8, 55.0);
  E_FELD.I(h, 9) = 1;
  E_FELD.R(h, 1) = 0.0;
  E_FELD.R(h, 2) = z.anzahl_abstand;
  z.art = z.vor.art;
  z.wendelzusatz = z.vor.wendelzusatz;
  z.suchlinie = z.vor.suchlinie;
  E_FELD.I(r2, 2) = z.art;
  E_FELD.I(r2, 3) = z.wendelzusatz;
  real_spalte_setzen(r2, 5, z.kreis_dx);
  real_spalte_setzen(r2, 6, z.kreis_dy);
  for (int j = 1; j <= 4; ++j) E_FELD.I(r2, 6 + j) = z.linie[j];
  E_FELD.I(r2, 11) = z.suchlinie;
  real_spalte_setzen(r2, 12, z.stab_dx);
  real_spalte_setzen(r2, 13, z.stab_dy);
  E_FELD.R(r2, 1) = z.anfangsabstand;
  E_FELD.R(r2, 2) = z.endabstand;
  // Each boundary line counts its users. VFLOE takes the same four counts back, so both loops must
  // cover the same columns 7 to 10.
  for (int j = 1; j <= 4; ++j) LIBEZZAHL(z.linie[j], 1);
  z.textzeile = 0;
  z.zusatztext.clear();
  z.zeile = h;
  z.zeile2 = r2;
  z.zeile3 = r3;
  z.position = 0;
  z.durchmesser = 55.0;
  z.spalte9 = 1;
  z.verlegelaenge = 0.0;
  row = h;
  return 0;
}

// The counts and the text line are released before ELEMFREI, while the columns that name them can
// still be read. The type check on the following rows keeps a wrong link from changing counts or
// texts that belong to another element.
int VFLOE(const std::int64_t& row) {
  if (row <= 0 || !E_FELD_t::in_field(row)) return 1;
  const std::int64_t r2 = E_FELD.I(row, 4);
  if (E_FELD_t::in_field(r2) && E_FELD.I(r2, 1) == -kdb::TYP_VERLEGEFLAECHE) {
    for (int j = 1; j <= 4; ++j) LIBEZZAHL(E_FELD.I(r2, 6 + j), -1);
    const std::int64_t r3 = E_FELD.I(r2, 4);
    if (E_FELD_t::in_field(r3) && E_FELD.I(r3, 1) == -kdb::TYP_VERLEGEFLAECHE && E_FELD.I(r3, 7) > 0)
      TLOE(E_FELD.I(r3, 7));
  }
  ELEMFREI(row);
  // The state must not pass for a copy of a deleted row: VFAUS skips reading when zeile equals its
  // row.
  if (VF_ZUSTAND.zeile == row) VF_ZUSTAND.zeile = 0;
  return 0;
}

int VF_LINIEN() {
  auto& z = VF_ZUSTAND;
  kbew::LinienGeometrie g[5];
  for (int j = 1; j <= 4; ++j) {
    if (kbew::linie_geometrie(z.linie[j], g[j]) != 0) return 1;
    z.linienart[j] = g[j].art;
    z.kmx[j] = g[j].x[4];
    z.kmy[j] = g[j].y[4];
    z.kr[j] = g[j].kreis() ? g[j].x[6] : 0.0;
  }
  if (!z.kreisfoermig()) {
    // The straight lines through the drawn end points.
    auto schnitt = [&](int i, int j, double& x, double& y) {
      return geraden(g[i].x[6], g[i].y[6], g[i].x[7], g[i].y[7], g[j].x[6], g[j].y[6], g[j].x[7], g[j].y[7], x, y);
    };
    if (!schnitt(1, 2, z.c12x, z.c12y) || !schnitt(2, 3, z.c23x, z.c23y) || !schnitt(3, 4, z.c34x, z.c34y) ||
        !schnitt(4, 1, z.c41x, z.c41y))
      return 1;
    return 0;
  }
  // Lines 1 and 3 circles, lines 2 and 4 radial lines.
  auto schnitt = [&](int l, int k, double& x, double& y) {
    return gerade_kreis(g[l].x[4], g[l].y[4], g[l].x[5], g[l].y[5], z.kmx[k], z.kmy[k], z.kr[k], x, y);
  };
  if (!schnitt(2, 1, z.c12x, z.c12y) || !schnitt(2, 3, z.c23x, z.c23y) || !schnitt(4, 3, z.c34x, z.c34y) ||
      !schnitt(4, 1, z.c41x, z.c41y))
    return 1;
  return 0;
}

// Turns corners and distances into bar positions. The current character height H sets the gaps
// around circle and label, so the text attributes of the element must be active before the call,
// as VFAUS ensures with SETATT. Returns 1 for distributions shorter than 1e-5 and for missing
// intersections; the state is then only partly updated.
int VF_GEOMETRIE() {
  auto& z = VF_ZUSTAND;
  gint fehler = 0;
  double H = 0.0;
  GQCHH(fehler, H);
  z.cx = z.c41x + z.kreis_dx;
  z.cy = z.c41y + z.kreis_dy;
  z.bx = z.c41x + z.stab_dx;
  z.by = z.c41y + z.stab_dy;
  double a = z.anfangsabstand, b = z.endabstand;
  if (z.vor.wahre_dicke != 0) {
    // Half the diameter, converted from mm: 20 mm adds 0.01. The bar axis moves inwards so that
    // the distance counts to the bar's edge.
    a += z.durchmesser * 0.0005;
    b += z.durchmesser * 0.0005;
  }
  const bool rund = z.kreisfoermig();
  const double R1 = z.kr[1], R3 = z.kr[3];
  if (!rund) {
    V2EXTL1(z.c41x, z.c41y, z.c12x, z.c12y, a, z.s1x, z.s1y);
    V2EXTL2(z.c41x, z.c41y, z.c12x, z.c12y, -b, z.e1x, z.e1y);
    V2EXTL1(z.c34x, z.c34y, z.c23x, z.c23y, a, z.s3x, z.s3y);
    V2EXTL2(z.c34x, z.c34y, z.c23x, z.c23y, -b, z.e3x, z.e3y);
    V2ABSTAND(z.s1x, z.s1y, z.e1x, z.e1y, z.l1);
    V2ABSTAND(z.s3x, z.s3y, z.e3x, z.e3y, z.l3);
  } else {
    if (R1 < 1e-30) return 1;
    V2ROTP(z.kmx[1], z.kmy[1], z.c41x, z.c41y, -a / R1, z.s1x, z.s1y);
    V2ROTP(z.kmx[3], z.kmy[3], z.c34x, z.c34y, -a / R1, z.s3x, z.s3y);
    V2ROTP(z.kmx[1], z.kmy[1], z.c12x, z.c12y, b / R1, z.e1x, z.e1y);
    V2ROTP(z.kmx[3], z.kmy[3], z.c23x, z.c23y, b / R1, z.e3x, z.e3y);
    double w = 0;
    V2WGEGE(z.kmx[1], z.kmy[1], z.e1x, z.e1y, z.kmx[1], z.kmy[1], z.s1x, z.s1y, w);
    z.l1 = R1 * w;
    V2WGEGE(z.kmx[3], z.kmy[3], z.e3x, z.e3y, z.kmx[3], z.kmy[3], z.s3x, z.s3y, w);
    z.l3 = R3 * w;
  }
  if (z.l1 < 1e-5 || z.l3 < 1e-5) return 1;
  const double v = z.anzahl_abstand;
  std::int64_t n = 0;
  if (v <= 0) {
    // A number of bars: -5 on a length of 2.0 gives 5 bars 0.5 apart. The value 0 gives one bar,
    // and the special case n == 1 avoids dividing by zero.
    n = std::max<std::int64_t>(kbew::anzahl_aus_wert(v), 1);
    z.abstand1 = n == 1 ? z.l1 : z.l1 / double(n - 1);
    z.abstand3 = n == 1 ? z.l3 : z.l3 / double(n - 1);
  } else {
    n = std::max<std::int64_t>(kbew::ganzteil(z.l1 / v + 1.7), 2);
    z.abstand1 = z.l1 / double(n - 1);
    z.abstand3 = z.l3 / double(n - 1);
  }
  z.anzahl = n;
  z.verlegelaenge = z.l1;

  // Label point and search line.
  if (!rund) {
    double fx = 0, fy = 0, d = 0, t = 0;
    V2LOTF(z.s1x, z.s1y, z.e1x, z.e1y, z.cx, z.cy, fx, fy, d, t);
    double p1x = 0, p1y = 0, p2x = 0, p2y = 0;
    // The foot of the circle centre lies outside the distribution, or there is only one bar: the
    // search line then runs through the circle centre itself and the label goes to the circle.
    if (t < 0 || t > 1 || n < 2) {
      z.an_kreis = 1;
      p1x = z.cx;
      p1y = z.cy;
      p2x = z.cx + (z.e1x - z.s1x);
      p2y = z.cy + (z.e1y - z.s1y);
    } else {
      z.an_kreis = 0;
      double ux = 0, uy = 0;
      std::int64_t gedreht = 0;
      CUPVEK(z.c41x, z.c41y, z.c12x, z.c12y, 0.0, 1.0, ux, uy, gedreht);
      // The label point sits 2 H beside the circle centre, along the distribution. If the text
      // direction was turned to stay readable, the label goes to the other side, so the text still
      // leads away from the circle.
      const double t2 = (t * z.l1 + (gedreht ? -2.0 * H : 2.0 * H)) / z.l1;
      double qx = 0, qy = 0;
      V2LOTAB(z.s1x, z.s1y, z.e1x, z.e1y, d, t2, z.tx, z.ty, qx, qy);
      const double d2 = d - 2.0 * H * (d >= 0 ? 1.0 : -1.0);
      V2LOTA2(z.s1x, z.s1y, z.e1x, z.e1y, d2, d2, p1x, p1y, p2x, p2y);
    }
    if (!geraden(p1x, p1y, p2x, p2y, z.s3x, z.s3y, z.s1x, z.s1y, z.ax, z.ay) ||
        !geraden(p1x, p1y, p2x, p2y, z.e3x, z.e3y, z.e1x, z.e1y, z.bbx, z.bby))
      return 1;
  } else {
    double wc = 0, ws = 0, we = 0;
    V2WINKEL(z.kmx[1], z.kmy[1], z.cx, z.cy, wc);
    V2WINKEL(z.kmx[1], z.kmy[1], z.s1x, z.s1y, ws);
    V2WINKEL(z.kmx[1], z.kmy[1], z.e1x, z.e1y, we);
    double dc = wc - ws, de = we - ws;
    V2_WI_POSITIV(dc);
    V2_WI_POSITIV(de);
    double rc = 0;
    V2ABSTAND(z.kmx[1], z.kmy[1], z.cx, z.cy, rc);
    // Both angles count positively from the first bar, but the bars run negatively, so the area is
    // the part beyond de. First bar at 90 degrees, last at 30: de = 300. A centre at 60 gives dc =
    // 330 and lies inside, one at 120 gives 30 and lies outside.
    if (dc <= 0 || dc <= de || n < 2) {
      z.an_kreis = 1;
      z.suchradius = rc;
    } else {
      z.an_kreis = 0;
      double ux = 0, uy = 0;
      std::int64_t gedreht = 0;
      CUPVEK(z.kmx[1], z.kmy[1], z.cx, z.cy, -1.0, 0.0, ux, uy, gedreht);
      double qx = 0, qy = 0;
      V2LOTAB(z.kmx[1], z.kmy[1], z.cx, z.cy, gedreht ? -2.0 * H : 2.0 * H, 1.0, z.tx, z.ty, qx, qy);
      z.suchradius = rc - 2.0 * H;
    }
    if (!gerade_kreis(z.s3x, z.s3y, z.s1x, z.s1y, z.kmx[1], z.kmy[1], z.suchradius, z.ax, z.ay) ||
        !gerade_kreis(z.e3x, z.e3y, z.e1x, z.e1y, z.kmx[1], z.kmy[1], z.suchradius, z.bbx, z.bby))
      return 1;
  }

  // The representative bar.
  if (z.art != 2) {
    z.r1x = 0.5 * (z.s1x + z.e1x);
    z.r1y = 0.5 * (z.s1y + z.e1y);
    z.r3x = 0.5 * (z.s3x + z.e3x);
    z.r3y = 0.5 * (z.s3y + z.e3y);
  } else if (!rund) {
    double fx = 0, fy = 0, d = 0, tb = 0;
    V2LOTF(z.s1x, z.s1y, z.e1x, z.e1y, z.bx, z.by, fx, fy, d, tb);
    if (tb <= 0 || tb >= 1) tb = 0.5;
    if (n < 2) tb = 0.0;
    z.r1x = z.s1x + tb * (z.e1x - z.s1x);
    z.r1y = z.s1y + tb * (z.e1y - z.s1y);
    z.r3x = z.s3x + tb * (z.e3x - z.s3x);
    z.r3y = z.s3y + tb * (z.e3y - z.s3y);
    if (!geraden(z.r1x, z.r1y, z.r3x, z.r3y, z.ax, z.ay, z.bbx, z.bby, z.rsx, z.rsy)) return 1;
  } else {
    const double mx = z.kmx[1], my = z.kmy[1];
    if (!gerade_kreis(z.bx, z.by, mx, my, mx, my, z.suchradius, z.rsx, z.rsy) ||
        !gerade_kreis(z.bx, z.by, mx, my, mx, my, R1, z.r1x, z.r1y) ||
        !gerade_kreis(z.bx, z.by, mx, my, z.kmx[3], z.kmy[3], R3, z.r3x, z.r3y))
      return 1;
  }
  return 0;
}

namespace kbew {

// Measures from the first bar, m = 1 giving S1 and S3. In the circular case the arc spacing
// becomes an angle with each line's own radius, negative like the direction of the area, and
// versetzt has no effect there.
void vf_stab(std::int64_t m, bool versetzt, double& x1, double& y1, double& x3, double& y3) {
  const auto& z = VF_ZUSTAND;
  const double k = double(m - 1);
  if (!z.kreisfoermig()) {
    V2EXTL1(z.s1x, z.s1y, z.e1x, z.e1y, k * z.abstand1, x1, y1);
    V2EXTL1(z.s3x, z.s3y, z.e3x, z.e3y, (versetzt ? k + 0.5 : k) * z.abstand3, x3, y3);
    return;
  }
  V2ROTP(z.kmx[1], z.kmy[1], z.s1x, z.s1y, z.kr[1] > 0 ? -k * z.abstand1 / z.kr[1] : 0.0, x1, y1);
  V2ROTP(z.kmx[3], z.kmy[3], z.s3x, z.s3y, z.kr[3] > 0 ? -k * z.abstand3 / z.kr[3] : 0.0, x3, y3);
}

}  // namespace kbew
