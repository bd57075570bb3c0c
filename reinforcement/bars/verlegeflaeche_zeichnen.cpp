// The drawing of a laying area (VFAUS): its bars, the search line with its
// ticks, the position circle, the label and the factor.
#include <algorithm>
#include <cmath>

#include "core/base/geom2d.h"
#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "drawing/marken.h"
#include "graphics/primitive.h"
#include "reinforcement/bars/verlegedaten.h"
#include "reinforcement/bars/verlegeflaeche.h"
#include "reinforcement/bars/verlegelinie.h"
#include "reinforcement/bars/verlegepos.h"
#include "reinforcement/bars/verlegetext.h"

namespace {

// Puts the factor on the rim of the position circle: an offset of 0.7071 r in both directions has
// the length r.
constexpr double kSinus45 = 0.7071;

// Draws a circle and passes the same points to the DXF writer when one is active. Kind 1 uses the
// centre and a point on the rim; kind 2 is an arc through the three points bx, by, and x, y and r
// are then ignored.
void kreis(std::int64_t row, double x, double y, double r, int art = 1, const double* bx = nullptr,
           const double* by = nullptr) {
  double cx[3] = {x, x + r, 0}, cy[3] = {y, y, 0};
  if (art == 2) {
    for (int k = 0; k < 3; ++k) cx[k] = bx[k], cy[k] = by[k];
    GKCIRC(3, cx, cy, 2, 0);
  } else {
    GKCIRC(2, cx, cy, 1, 0);
  }
  if (kzeichnen::dxf_aktiv() && kzeichnen::DXF_SCHREIBER.circle) {
    const auto a = kzeichnen::linienattribute(row);
    kzeichnen::DXF_SCHREIBER.circle(art, cx, cy, a.lt, a.farbe, E_FELD.I(row, 6), a.breite);
  }
}

}  // namespace

// Reads the row only if the state holds another one, so values changed in the state take effect
// without being stored first. Until the segment is opened every failure returns 1 with nothing
// left open; after that there is no early return, so the segment is always closed.
int VFAUS(const std::int64_t& row) {
  if (row <= 0 || !E_FELD.in_use_range(row)) return 1;
  auto& z = VF_ZUSTAND;
  if (z.zeile != row && VFLES(row) != 0) return 1;
  if (VF_LINIEN() != 0) return 1;
  SETATT(row);
  std::int64_t massstab = 0;
  GETATTRIB(row, 9, massstab);
  const std::size_t mi = std::size_t(std::clamp<std::int64_t>(massstab, 1, 9));
  // The fallback to 1 keeps the division for the DXF width valid.
  const double nenner = PLAN_MASSSTAEBE.nenner[mi] > 0 ? PLAN_MASSSTAEBE.nenner[mi] : 1.0;
  const std::int64_t w = std::clamp<std::int64_t>(z.vor.stabbreite, 0, 9);
  // Unless the plan presets ask for a line colour of its own, the pen width number also serves as
  // the colour number.
  const std::int64_t stabfarbe = PLANVOREINSTELLUNG.linienfarbe == 1 ? z.vor.stabfarbe : w;
  gint fehler = 0;
  double H = 0;
  GQCHH(fehler, H);
  if (VF_GEOMETRIE() != 0) return 1;
  const double r = 1.5 * H;
  const std::int64_t n = z.anzahl;
  // A helix counts as one bar however many turns it has. Count and length are written before the
  // branch for picked elements, so they are up to date there too.
  E_FELD.I(row, 11) = z.art == 3 ? 1 : n;
  E_FELD.R(row, 1) = z.verlegelaenge;

  // Marks at the bar ends instead of the drawing.
  std::int64_t& status = E_FELD.I(row, 3);
  // A picked element gets marks at its bar ends and no segment, which is why this branch returns
  // before segment_auf. For kind 2 only the representative bar is marked.
  if (VBITFL(status, CBIT.gepickt) != 0) {
    auto marke = [](double x, double y) {
      std::int64_t m = 0, p = 0;
      return MAEIN(m, p, x, y) == 0 && MAAUS(m, x, y) == 0;
    };
    if (z.art == 2) {
      if (marke(z.r1x, z.r1y)) marke(z.r3x, z.r3y);
    } else {
      for (std::int64_t m = 1; m <= n; ++m) {
        double x1, y1, x3, y3;
        kbew::vf_stab(m, false, x1, y1, x3, y3);
        if (marke(x1, y1)) marke(x3, y3);
      }
    }
    return 0;
  }

  kzeichnen::segment_auf(row, 17);
  const bool selektiert = VBITF(status, CBIT.selektiert) != 0;
  double dxf_breite = 0;
  // In true thickness the diameter itself is the width, and the DXF width is reduced to the plan
  // scale: 20 mm at a denominator of 50 gives 0.4. Otherwise the pen width is a paper size, so it
  // is enlarged for the screen and passed on unchanged.
  if (z.vor.wahre_dicke != 0) {
    GSLWSC(z.durchmesser);
    dxf_breite = z.durchmesser / nenner;
  } else {
    GSLWSC(CIIVOR.WF[std::size_t(w)] * nenner);
    dxf_breite = CIIVOR.WF[std::size_t(w)];
  }
  // A selected element keeps the colour set by SETATT, and the DXF colour below follows the same
  // choice.
  if (!selektiert) GSPLCI(stabfarbe);
  const auto att = kzeichnen::linienattribute(row);
  const std::int64_t dxf_farbe = selektiert ? att.farbe : stabfarbe;
  auto stab = [&](double x1, double y1, double x2, double y2) {
    const double x[2] = {x1, x2}, y[2] = {y1, y2};
    GPL(2, x, y);
    if (kzeichnen::dxf_aktiv() && kzeichnen::DXF_SCHREIBER.line)
      kzeichnen::DXF_SCHREIBER.line(x1, y1, x2, y2, att.lt, dxf_farbe, E_FELD.I(row, 6), dxf_breite);
  };
  if (z.art == 1) {
    for (std::int64_t m = 1; m <= n; ++m) {
      double x1, y1, x3, y3;
      kbew::vf_stab(m, false, x1, y1, x3, y3);
      stab(x1, y1, x3, y3);
    }
  } else if (z.art == 3) {
    const bool versetzt = !z.kreisfoermig();
    if (z.wendelzusatz == 1 || z.wendelzusatz == 3) stab(z.s1x, z.s1y, z.s3x, z.s3y);
    double vx3 = 0, vy3 = 0;
    for (std::int64_t m = 1; m <= n; ++m) {
      double x1, y1, x3, y3;
      kbew::vf_stab(m, versetzt, x1, y1, x3, y3);
      if (m > 1) stab(vx3, vy3, x1, y1);
      if (m < n) stab(x1, y1, x3, y3);
      vx3 = x3, vy3 = y3;
    }
    if (z.wendelzusatz == 2 || z.wendelzusatz == 3) {
      double x1, y1, x3, y3;
      kbew::vf_stab(n, false, x1, y1, x3, y3);
      stab(x1, y1, x3, y3);
    }
  } else {
    stab(z.r1x, z.r1y, z.r3x, z.r3y);
  }
  // Bar colour and width must not carry over to the search line, circle and texts.
  SETATT(row);
  GSLN(1);

  if (z.art == 2) {
    double fx = 0, fy = 0, d = 0, t = 0;
    V2LOTF(z.r1x, z.r1y, z.r3x, z.r3y, z.rsx, z.rsy, fx, fy, d, t);
    // If the search line passes beside the representative bar, a dashed line joins the crossing
    // point to the nearer bar end.
    if (z.suchlinie == 1 && (t < 0 || t > 1)) {
      GSLN(2);
      if (t < 0)
        kbew::strich(row, z.rsx, z.rsy, z.r1x, z.r1y);
      else
        kbew::strich(row, z.rsx, z.rsy, z.r3x, z.r3y);
      GSLN(1);
    }
    kreis(row, z.rsx, z.rsy, 0.3 * H);
  }

  // Search line with its ticks.
  double x[11]{}, y[11]{};
  if (!z.kreisfoermig()) {
    LINIE_MIT_STRICHEN(10, z.ax, z.ay, z.bbx, z.bby, H, x, y);
    kbew::strich(row, x[8], y[8], x[9], y[9]);
  } else {
    // The arc goes from B to A because the bars run in the negative sense. It needs three points
    // from index 8, hence the arrays of 11.
    BOGEN_MIT_STRICHEN(11, z.kmx[1], z.kmy[1], z.bbx, z.bby, z.ax, z.ay, H, x, y);
    kreis(row, 0, 0, 0, 2, x + 8, y + 8);
  }
  kbew::strich(row, x[0], y[0], x[1], y[1]);
  kbew::strich(row, x[4], y[4], x[5], y[5]);
  if (n > 1) {
    kbew::strich(row, x[2], y[2], x[3], y[3]);
    kbew::strich(row, x[6], y[6], x[7], y[7]);
  }

  // Label placement.
  double tx = 0, ty = 0, ux = 0, uy = 1, fvx = 0, fvy = 0;
  double rx1 = 0, ry1 = 0, rx2 = 1, ry2 = 0;
  std::int64_t ha = kAlNormal, va = kAlHalb, fha = kAlNormal, gedreht = 0;
  if (z.an_kreis == 1) {
    const double da = std::hypot(z.ax - z.cx, z.ay - z.cy), db = std::hypot(z.bbx - z.cx, z.bby - z.cy);
    // The leader starts at the nearer end of the search line and stops at the rim of the circle, r
    // before its centre.
    const double ex = da < db ? z.ax : z.bbx, ey = da < db ? z.ay : z.bby;
    V2EXTL2(ex, ey, z.cx, z.cy, -r, tx, ty);
    kbew::strich(row, ex, ey, tx, ty);
    CUPVEK(tx, ty, ex, ey, 0.0, 1.0, ux, uy, gedreht);
    ha = gedreht ? kAlRechts : kAlNormal;
    va = kAlUnten;
    fvx = (gedreht ? kSinus45 : -kSinus45) * r;
    fvy = kSinus45 * r;
    fha = gedreht ? kAlNormal : kAlRechts;
    rx1 = tx, ry1 = ty, rx2 = ex, ry2 = ey;
  } else {
    tx = z.tx, ty = z.ty;
    if (!z.kreisfoermig()) {
      CUPVEK(z.ax, z.ay, z.bbx, z.bby, 0.0, 1.0, ux, uy, gedreht);
      fvx = fvy = kSinus45 * r;
      rx1 = z.ax, ry1 = z.ay, rx2 = z.bbx, ry2 = z.bby;
    } else {
      CUPVEK(z.kmx[1], z.kmy[1], z.cx, z.cy, -1.0, 0.0, ux, uy, gedreht);
      fvx = fvy = -kSinus45 * r;
      rx1 = z.kmx[1], ry1 = z.kmy[1], rx2 = z.cx, ry2 = z.cy;
    }
    ha = kAlNormal;
    va = kAlHalb;
    fha = kAlNormal;
  }
  double fx = 0, fy = 0;
  std::int64_t fg = 0;
  CUPVEK(rx1, ry1, rx2, ry2, fvx, fvy, fx, fy, fg);
  // CUPVEK decides afresh whether to turn the offset. If that differs from the decision for the
  // label, the sign is reversed so that factor and label follow the same reading direction.
  if (fg != gedreht) fx = -fx, fy = -fy;

  // Label, additional text and raised digits.
  const kbew::Stablabel label = kbew::stablabel(z.art == 3 ? 1 : n, z.durchmesser, E_FELD.R(row, 2));
  const std::string zusatz(kbase::trim_right(z.zusatztext));
  std::string text = label.text;
  // On the search line the additional text continues the label, with a second blank when raised
  // digits stand between them; at the circle it gets its own line under the leader. hoch_aus
  // receives the label without the addition, since the digits belong to the end of the label.
  if (!zusatz.empty() && z.an_kreis == 0) text += (label.hoch.empty() ? " " : "  ") + zusatz;
  kbew::text_aus(row, tx, ty, text, ux, uy, ha, va);
  if (!zusatz.empty() && z.an_kreis == 1) kbew::text_aus(row, tx, ty, zusatz, ux, uy, ha, kAlOben);
  kbew::hoch_aus(row, tx, ty, label.text, label.hoch, ux, uy, ha, va);

  // Position circle, number and factor.
  kreis(row, z.cx, z.cy, r);
  kbew::text_aus(row, z.cx, z.cy, kbew::ganz(E_FELD.I(row, 7)), ux, uy, kAlMitte, kAlHalb);
  const double groesse = kbew::faktor_texthoehe();
  // A factor size of 0.01 or less suppresses the factor. At the start-up value 0.4 its height is
  // 0.4 * 1.5 H = 0.6 H, so the height is set back afterwards.
  if (groesse > 0.01) {
    GSCHH(groesse * r);
    kbew::text_aus(row, z.cx + fx, z.cy + fy, kbew::ganz(E_FELD.I(row, 10)), ux, uy, fha, kAlUnten);
    GSCHH(H);
  }
  kzeichnen::segment_zu();
  return 0;
}
