/*
 * Stores, reads, deletes and draws the mark that ties a position number to a row of bars. VPEIN
 * and VPLES carry the mark between its two element rows and VP_ZUSTAND. VPAUS draws from that
 * state and first has VLLES and VL_GEOMETRIE refill VL_ZUSTAND, so the mark follows what its
 * laying line has become. Mark and laying line refer to each other: VPEIN links a new mark, and
 * VPLOE undoes the link before it frees the rows.
 */
#include "reinforcement/bars/verlegepos.h"

#include <cmath>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "graphics/primitive.h"
#include "reinforcement/bars/verlegedaten.h"
#include "reinforcement/bars/verlegelinie.h"
#include "reinforcement/bars/verlegetext.h"

VP_ZUSTAND_t VP_ZUSTAND;

namespace {

constexpr double kViertel = 0.7853981633974483;  // 45 degrees

bool ist_verlegelinie(std::int64_t row) {
  return E_FELD.in_use_range(row) && E_FELD.typ(row) == kdb::TYP_VERLEGELINIE;
}

double abstand(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

void fuss(double x1, double y1, double x2, double y2, double px, double py, double& fx, double& fy) {
  double a = 0, t = 0;
  V2LOTF(x1, y1, x2, y2, px, py, fx, fy, a, t);
}

// A circle about (x, y) through (x + r, y) and its DXF circle.
void kreis(std::int64_t row, double x, double y, double r) {
  const double cx[2] = {x, x + r}, cy[2] = {y, y};
  GKCIRC(2, cx, cy, 1, 0);
  if (kzeichnen::dxf_aktiv() && kzeichnen::DXF_SCHREIBER.circle) {
    const auto a = kzeichnen::linienattribute(row);
    kzeichnen::DXF_SCHREIBER.circle(1, cx, cy, a.lt, a.farbe, E_FELD.I(row, 6), a.breite);
  }
}

}  // namespace

// Points 0/1 and 2/3 lie d/2 to either side of the two ends, 4/5 and 6/7 are these pairs turned by
// 45 degrees about their end, and 8/9 carry the line on by d past both ends. VPAUS draws by these
// index pairs, so their order must stay.
void LINIE_MIT_STRICHEN(const std::int64_t&, const double& x1, const double& y1, const double& x2,
                        const double& y2, const double& d, double* x, double* y) {
  V2LOTA2(x1, y1, x2, y2, d / 2, d / 2, x[0], y[0], x[2], y[2]);
  V2LOTA2(x1, y1, x2, y2, -d / 2, -d / 2, x[1], y[1], x[3], y[3]);
  V2ROTPI(x1, y1, -kViertel, 2, x, y, x + 4, y + 4);
  V2ROTPI(x2, y2, -kViertel, 2, x + 2, y + 2, x + 6, y + 6);
  V2EXTL1(x1, y1, x2, y2, -d, x[8], y[8]);
  V2EXTL2(x1, y1, x2, y2, d, x[9], y[9]);
}

void BOGEN_MIT_STRICHEN(const std::int64_t&, const double& zx, const double& zy, const double& sx,
                        const double& sy, const double& ex, const double& ey, const double& d, double* x,
                        double* y) {
  V2EXTL2(zx, zy, sx, sy, -d / 2, x[0], y[0]);
  V2EXTL2(zx, zy, sx, sy, d / 2, x[1], y[1]);
  V2EXTL2(zx, zy, ex, ey, -d / 2, x[2], y[2]);
  V2EXTL2(zx, zy, ex, ey, d / 2, x[3], y[3]);
  V2ROTPI(sx, sy, kViertel, 2, x, y, x + 4, y + 4);
  V2ROTPI(ex, ey, kViertel, 2, x + 2, y + 2, x + 6, y + 6);
  x[8] = zx;
  y[8] = zy;
  // The arc runs on by d/2 at both ends, as an angle of length over radius: d = 0.2 on radius 2
  // gives w = 0.05. A radius of 0 gives no turn instead of a division by zero.
  const double rs = abstand(zx, zy, sx, sy), w = rs > 0 ? (d / 2) / rs : 0.0;
  V2ROTP(zx, zy, sx, sy, -w, x[9], y[9]);
  V2ROTP(zx, zy, ex, ey, w, x[10], y[10]);
}

// A row below 1 asks for a new mark and receives its main row; otherwise the given row is
// overwritten from the state. If no rows can be had, it returns 1 and leaves row and state as they
// were.
int VPEIN(std::int64_t& row) {
  auto& z = VP_ZUSTAND;
  if (row < 1) {
    std::int64_t r[2]{};
    if (kbew::zeilen_anlegen(kdb::TYP_VERLEGEPOS, 2, r) != 0) return 1;
    const std::int64_t h = r[0];
    z.textzeile = 0;
    // The laying line learns of its mark here, in its column 5 and in column 10 of its
    // continuation row; VPLOE takes back these two entries.
    if (ist_verlegelinie(z.verlegelinie)) {
      E_FELD.I(z.verlegelinie, 5) = 1;
      const std::int64_t vf = E_FELD.I(z.verlegelinie, 4);
      if (E_FELD_t::in_field(vf)) E_FELD.I(vf, 10) = h;
    }
    row = h;
  } else {
    E_FELD.I(row, 8) = z.zaehlschalter;
    const std::int64_t f = E_FELD.I(row, 4);
    z.folgezeile = f;
    if (E_FELD_t::in_field(f)) {
      E_FELD.I(f, 7) = z.textzeile;
      E_FELD.R(f, 1) = z.text_dx;
      E_FELD.R(f, 2) = z.text_dy;
    }
  }
  z.folgezeile = E_FELD.I(row, 4);
  E_FELD.I(row, 7) = z.art;
  E_FELD.I(row, 9) = 0;
  E_FELD.I(row, 10) = z.seite;
  E_FELD.I(row, 11) = z.verlegelinie;
  E_FELD.R(row, 1) = z.r1;
  E_FELD.R(row, 2) = z.r2;
  z.zeile = row;
  return 0;
}

int VPLES(const std::int64_t& row) {
  if (row < 1 || !E_FELD_t::in_field(row)) return 1;
  auto& z = VP_ZUSTAND;
  z.zeile = row;
  z.art = E_FELD.I(row, 7);
  z.zaehlschalter = E_FELD.I(row, 8);
  z.seite = E_FELD.I(row, 10);
  z.verlegelinie = E_FELD.I(row, 11);
  z.r1 = E_FELD.R(row, 1);
  z.r2 = E_FELD.R(row, 2);
  const std::int64_t f = E_FELD.I(row, 4);
  z.folgezeile = f;
  // Cleared before the early return, so that a mark without a continuation row does not keep the
  // text of the one read before.
  z.textzeile = 0;
  z.text_dx = z.text_dy = 0.0;
  z.zusatztext.clear();
  if (!E_FELD_t::in_field(f)) return 0;
  z.textzeile = E_FELD.I(f, 7);
  z.text_dx = E_FELD.R(f, 1);
  z.text_dy = E_FELD.R(f, 2);
  kbew::zusatztext_lesen(z.textzeile, f, z.zusatztext);
  return 0;
}

// ELEMFREI comes last because the columns naming the laying line and the text line must still be
// readable when those two are dealt with.
int VPLOE(const std::int64_t& row) {
  if (row <= 0 || !E_FELD_t::in_field(row)) return 1;
  const std::int64_t vl = E_FELD.I(row, 11);
  if (vl > 0 && ist_verlegelinie(vl)) {
    if (E_FELD.I(vl, 5) > 0) --E_FELD.I(vl, 5);
    const std::int64_t vf = E_FELD.I(vl, 4);
    if (E_FELD_t::in_field(vf)) E_FELD.I(vf, 10) = 0;
  }
  const std::int64_t f = E_FELD.I(row, 4);
  if (E_FELD_t::in_field(f) && E_FELD.I(f, 1) == -kdb::TYP_VERLEGEPOS && E_FELD.I(f, 7) > 0) TLOE(E_FELD.I(f, 7));
  ELEMFREI(row);
  // VPAUS skips reading when the state already holds the row, so a freed row number must not stay
  // in it.
  if (VP_ZUSTAND.zeile == row) VP_ZUSTAND.zeile = 0;
  return 0;
}

int VPAUS(const std::int64_t& row) {
  if (row < 1 || !E_FELD.in_use_range(row)) return 1;
  auto& z = VP_ZUSTAND;
  if (row != z.zeile && VPLES(row) != 0) return 1;
  if (z.verlegelinie < 1) {
    LOEELEM(row, 1);
    return 1;
  }
  if (VLLES(z.verlegelinie) != 0 || VL_GEOMETRIE() != 0) return 1;
  const auto& v = VL_ZUSTAND;
  const bool gerade = v.grundart <= 2;
  // t is the foot of the circle along start to end point, 0 at the start and 1 at the end, while
  // r2 is a distance. With D = 4, r2 = 1 gives 0.25 for side -1 and 1.25 for side +1; r2 = -1 on
  // side +1 gives -0.25, before the start.
  if (gerade) {
    const double D = v.schnittabstand;
    if (D < 1e-5)
      z.t = 0.0;
    else if (z.seite == -1)
      z.t = std::fabs(z.r2) / D;
    else if (z.r2 > 0)
      z.t = z.r2 / D + 1.0;
    else
      z.t = z.r2 / D;
    double fx = 0, fy = 0;
    V2LOTAB(v.sx, v.sy, v.ex, v.ey, z.r1, z.t, z.px, z.py, fx, fy);
    z.a = z.r1;
  } else {
    // On a circular base line r1 and r2 are offsets from its centre; a and t are worked back from
    // the resulting point.
    z.px = v.mx + z.r1;
    z.py = v.my + z.r2;
    double fx = 0, fy = 0;
    V2LOTF(v.sx, v.sy, v.ex, v.ey, z.px, z.py, fx, fy, z.a, z.t);
  }
  const double P[2] = {z.px, z.py};

  SETATT(row);
  gint fehler = 0;
  double h = 0;
  GQCHH(fehler, h);
  // The circle is three character heights across. (fvx, fvy) has length s/2 at 45 degrees, so the
  // factor is anchored on the rim.
  const double s = 3.0 * h;
  double fvx = -0.35355339059327356 * s, fvy = 0.35355339059327395 * s;
  kzeichnen::segment_auf(row, 16);
  std::int64_t art = z.art;
  // An extent mark needs two bars to span. The fallback also enters the state, so a later VPEIN
  // would store kind 1.
  if (art == 4 && v.anzahl < 2) art = z.art = 1;

  // Label text and its direction.
  const kbew::Stablabel label =
      kbew::stablabel(z.zaehlschalter == 0 ? v.anzahl : -1, v.durchmesser, v.anzahl_abstand);
  const std::string zusatz(kbase::trim_right(z.zusatztext));
  double ux = 0, uy = 1, tx = 0, ty = 0;
  std::int64_t ha = kAlMitte, va = kAlHalb, gedreht = 0;
  bool zusatz_anhaengen = true;
  // Frame of the label's direction (for the factor vector).
  double rx1 = 0, ry1 = 0, rx2 = 1, ry2 = 0;

  if (art == 1) {
    const double mx = 0.5 * (v.sx + v.ex), my = 0.5 * (v.sy + v.ey);
    double kx = 0, ky = 0;
    V2EXTL1(P[0], P[1], mx, my, s / 2, kx, ky);
    for (std::int64_t i = 1; i <= v.anzahl; ++i) {
      double bx = 0, by = 0;
      kbew::vl_stabmitte(i, bx, by);
      kbew::strich(row, bx, by, kx, ky);
    }
    tx = P[0];
    ty = P[1] - 2.5 * h;
  } else if (art == 2 || art == 3 || art == 5) {
    double g1x = 0, g1y = 0, g2x = 0, g2y = 0;
    // The guide line passes through the circle centre, parallel to start and end point. q is the
    // foot of the first or last bar, whichever is farther from the circle, and k the rim point
    // towards it.
    V2LOTA2(v.sx, v.sy, v.ex, v.ey, z.a, z.a, g1x, g1y, g2x, g2y);
    double fsx = 0, fsy = 0, fex = 0, fey = 0;
    fuss(g1x, g1y, g2x, g2y, v.lsx, v.lsy, fsx, fsy);
    fuss(g1x, g1y, g2x, g2y, v.lex, v.ley, fex, fey);
    double qx = fsx, qy = fsy;
    if (v.anzahl >= 2 && abstand(P[0], P[1], fex, fey) > abstand(P[0], P[1], fsx, fsy)) qx = fex, qy = fey;
    double kx = 0, ky = 0;
    V2EXTL1(P[0], P[1], qx, qy, s / 2, kx, ky);
    if (art == 3) {
      // Moving the feet along the guide line makes the strokes slant: a = 1.0 and grundabstand =
      // 0.2 move them by 0.9.
      const double g = std::fabs(z.a - v.grundabstand / 2);
      V2EXTL1(qx, qy, kx, ky, g, qx, qy);
      V2EXTL1(fsx, fsy, P[0], P[1], g, fsx, fsy);
      V2EXTL1(fex, fey, P[0], P[1], g, fex, fey);
    }
    double l = abstand(P[0], P[1], qx, qy);
    // Taken after the shift above, this one direction serves every bar, which keeps the strokes
    // parallel.
    const double dx = fsx - v.lsx, dy = fsy - v.lsy;
    const double lfe = abstand(P[0], P[1], fex, fey);
    // The side of P -> Fe on which the laid start lies.
    double seite = 1.0;
    {
      double ffx = 0, ffy = 0, d = 0, t = 0;
      V2LOTF(P[0], P[1], fex, fey, v.lsx, v.lsy, ffx, ffy, d, t);
      seite = d >= 0 ? 1.0 : -1.0;
    }
    for (std::int64_t i = 1; i <= v.anzahl; ++i) {
      double bx = 0, by = 0;
      kbew::vl_stabmitte(i, bx, by);
      double cx = 0, cy = 0, t1 = 0, t2 = 0;
      if (V2SGEGE(g1x, g1y, g2x, g2y, bx, by, bx + dx, by + dy, cx, cy, t1, t2) != 0) {
        // The segment is already open, so this exit has to close it too.
        kzeichnen::segment_zu();
        return 1;
      }
      const double pc = abstand(P[0], P[1], cx, cy);
      if (pc > l) l = pc, qx = cx, qy = cy;
      double ax = bx, ay = by;
      if (art == 5) {
        double ffx = 0, ffy = 0;
        // Kind 5 does not start at the bar but s/2 off the guide line, on the side of the laid
        // start, which leaves a short tick.
        V2LOTAB(P[0], P[1], fex, fey, seite * s / 2, lfe > 0 ? pc / lfe : 0.0, ax, ay, ffx, ffy);
      }
      kbew::strich(row, ax, ay, cx, cy);
    }
    kbew::strich(row, qx, qy, kx, ky);
    CUPVEK(qx, qy, kx, ky, 0.0, 1.0, ux, uy, gedreht);
    // The label's near end sits at k on the rim: in the direction q to k the text ends there,
    // turned round it begins there. The label stands on the line and the additional text hangs
    // below it.
    ha = gedreht ? kAlNormal : kAlRechts;
    va = kAlUnten;
    tx = kx;
    ty = ky;
    zusatz_anhaengen = false;
    rx1 = qx, ry1 = qy, rx2 = kx, ry2 = ky;
    if (!gedreht) fvx = 0.3535533905932739 * s, fvy = 0.3535533905932736 * s;
  } else {
    double x[11]{}, y[11]{};
    if (gerade) {
      // The extent line lies 2s/3 nearer to the bars than the circle centre, the text s nearer,
      // and copysign keeps both on the circle's side: a = -1.0 and s = 0.3 give g = -0.8 and tt =
      // -0.7.
      const double g = std::copysign(std::fabs(std::fabs(z.a) - 2.0 * s / 3.0), z.a);
      double g1x = 0, g1y = 0, g2x = 0, g2y = 0;
      V2LOTA2(v.sx, v.sy, v.ex, v.ey, g, g, g1x, g1y, g2x, g2y);
      double fsx = 0, fsy = 0, fex = 0, fey = 0;
      fuss(g1x, g1y, g2x, g2y, v.lsx, v.lsy, fsx, fsy);
      fuss(g1x, g1y, g2x, g2y, v.lex, v.ley, fex, fey);
      LINIE_MIT_STRICHEN(10, fsx, fsy, fex, fey, h, x, y);
      kbew::strich(row, x[8], y[8], x[9], y[9]);
      const double tt = std::copysign(std::fabs(std::fabs(z.a) - s), z.a);
      double fx = 0, fy = 0;
      V2LOTAB(v.sx, v.sy, v.ex, v.ey, tt, z.t, tx, ty, fx, fy);
      CUPVEK(g1x, g1y, g2x, g2y, 0.0, 1.0, ux, uy, gedreht);
      rx1 = g1x, ry1 = g1y, rx2 = g2x, ry2 = g2y;
    } else {
      // Outward shift from the base circle to the near rim of the position circle: centre distance
      // 3, radius 2 and s = 0.3 give 0.85.
      const double rho = abstand(v.mx, v.my, P[0], P[1]) - v.radius - s / 2;
      double fsx = 0, fsy = 0, fex = 0, fey = 0;
      V2EXTL2(v.mx, v.my, v.lsx, v.lsy, rho, fsx, fsy);
      V2EXTL2(v.mx, v.my, v.lex, v.ley, rho, fex, fey);
      BOGEN_MIT_STRICHEN(11, v.mx, v.my, fsx, fsy, fex, fey, h, x, y);
      GKCIRC(3, x + 8, y + 8, 2, 0);
      if (kzeichnen::dxf_aktiv() && kzeichnen::DXF_SCHREIBER.circle) {
        const auto a = kzeichnen::linienattribute(row);
        kzeichnen::DXF_SCHREIBER.circle(2, x + 8, y + 8, a.lt, a.farbe, E_FELD.I(row, 6), a.breite);
      }
      V2EXTL2(v.mx, v.my, P[0], P[1], -s, tx, ty);
      CUPVEK(v.mx, v.my, P[0], P[1], 1.0, 0.0, ux, uy, gedreht);
      rx1 = v.mx, ry1 = v.my, rx2 = P[0], ry2 = P[1];
    }
    for (int k : {0, 4, 2, 6}) kbew::strich(row, x[k], y[k], x[k + 1], y[k + 1]);
  }

  // The label with the additional text, and its raised digits.
  tx += z.text_dx;
  ty += z.text_dy;
  std::string text = label.text;
  if (!zusatz.empty() && zusatz_anhaengen) text += (label.hoch.empty() ? " " : "  ") + zusatz;
  kbew::text_aus(row, tx, ty, text, ux, uy, ha, va);
  kbew::hoch_aus(row, tx, ty, label.text, label.hoch, ux, uy, ha, va);
  if (!zusatz.empty() && !zusatz_anhaengen) kbew::text_aus(row, tx, ty, zusatz, ux, uy, ha, kAlOben);

  // Position circle and number.
  kreis(row, P[0], P[1], s / 2);
  kbew::text_aus(row, P[0], P[1], kbew::ganz(v.position), ux, uy, kAlMitte, kAlHalb);

  // Factor.
  const double groesse = kbew::faktor_texthoehe();
  if (groesse > 0.01) {
    double fx = 0, fy = 0;
    std::int64_t fg = 0;
    CUPVEK(rx1, ry1, rx2, ry2, fvx, fvy, fx, fy, fg);
    // CUPVEK reports a turn for each call separately; where it differs from the label's, negating
    // brings the factor vector back into the label's frame.
    if (art != 1 && fg != gedreht) fx = -fx, fy = -fy;
    std::int64_t fha = kAlRechts;
    if ((art == 2 || art == 3 || art == 5) && !gedreht) fha = kAlLinks;
    GSCHH(1.5 * h * groesse);
    kbew::text_aus(row, P[0] + fx, P[1] + fy, kbew::ganz(E_FELD.I(z.verlegelinie, 10)), ux, uy, fha, kAlUnten);
    GSCHH(h);
  }
  kzeichnen::segment_zu();
  return 0;
}
