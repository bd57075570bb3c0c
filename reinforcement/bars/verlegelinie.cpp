/*
 * Handles the laying line, which shows the bars of a position as circles along a base line between
 * a start and an end line, and supplies the row and rounding helpers that the laying area uses
 * too. VLLES fills the shared state VL_ZUSTAND, VL_GEOMETRIE computes end points, length and count
 * from it, and VLAUS draws the circles that vl_stabmitte places. VLEIN stores the state and VLLOE
 * frees the rows. The geometry is computed anew at each drawing, so moved lines take effect then.
 */
#include "reinforcement/bars/verlegelinie.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/base/curves.h"
#include "core/base/geom2d.h"
#include "core/base/textutil.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/pointfield.h"
#include "dialogue/meldezeile.h"
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "drawing/marken.h"
#include "graphics/ellipsen.h"
#include "graphics/primitive.h"
#include "reinforcement/bars/linienschnitt.h"

VL_ZUSTAND_t VL_ZUSTAND;

namespace kbew {

// Some integer columns hold the bit pattern of a double. They must be read and written through
// this pair; a plain integer access would give a meaningless number.
double real_spalte(std::int64_t row, int col) { return std::bit_cast<double>(E_FELD.I(row, col)); }
void real_spalte_setzen(std::int64_t row, int col, double v) { E_FELD.I(row, col) = std::bit_cast<std::int64_t>(v); }
bool dxf_an() { return kzeichnen::dxf_aktiv(); }

// Clears the link in column 4 as well, so rows have to be chained after this call.
void folgezeile_leeren(std::int64_t row, std::int64_t typ) {
  for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(row, c) = 0;
  E_FELD.R(row, 1) = E_FELD.R(row, 2) = 0.0;
  E_FELD.I(row, 1) = typ;
}

// The text keeps its full length with trailing blanks. If the line cannot be read, the reference
// is cleared in the caller's variable and in column 7 of the following row, so it is not tried
// again.
void zusatztext_lesen(std::int64_t& zeile, std::int64_t folge, std::string& text) {
  text.clear();
  if (zeile <= 0) return;
  char t[kdb::kTextLen];
  if (TLES(zeile, t, kdb::kTextLen) != 0) {
    zeile = 0;
    E_FELD.I(folge, 7) = 0;
    return;
  }
  text.assign(t, kdb::kTextLen);
}

// Finds all n rows before writing to any. Each search starts behind the previous row, because the
// rows found so far are not yet stamped and could be found again. On a later failure the field
// counters go back to their old state. The links are set last, and the final row keeps 0 in column
// 4.
int zeilen_anlegen(std::int64_t typ, int n, std::int64_t* rows) {
  const Feldstand vorher;
  for (int k = 0; k < n; ++k) {
    rows[k] = k == 0 ? 1 : rows[k - 1] + 1;
    if (ELEMPLATZ(rows[k]) != 0) return k == 0 ? 1 : vorher.zurueck();
  }
  kzeichnen::zeile_stempeln(rows[0], typ);
  for (int k = 1; k < n; ++k) folgezeile_leeren(rows[k], -typ);
  for (int k = 0; k + 1 < n; ++k) E_FELD.I(rows[k], 4) = rows[k + 1];
  return 0;
}

// Remembers only the two counters of the element field, not the contents of rows.
Feldstand::Feldstand() : anzahl(E_FELD.anzahl), frei(E_FELD.frei) {}
int Feldstand::zurueck() const {
  E_FELD.anzahl = anzahl;
  E_FELD.frei = frei;
  // The fixed 1 is the error code, so a caller can undo and fail in one return.
  return 1;
}

// The sign is dropped, so -5 gives 5. Values below 0.5 give 0, which is why callers raise the
// result to at least 1.
std::int64_t anzahl_aus_wert(double v) {
  // |v| rounded half away from zero; far beyond any count it is capped
  // before the conversion.
  const double a = std::min(std::floor(std::fabs(v) + 0.5), 1e15);
  return static_cast<std::int64_t>(a);
}

// Cuts towards zero. The limits matter for a tiny spacing, where the quotient could exceed the
// integer range and the conversion would be undefined.
std::int64_t ganzteil(double v) { return static_cast<std::int64_t>(std::clamp(std::trunc(v), -1e15, 1e15)); }

// Bar i counts from 1, so bar 1 lies on the start point. On a circle the spacing becomes an angle
// with the radius of the base line, even when the bars are offset from it; the laying length is
// measured the same way.
void vl_stabmitte(std::int64_t i, double& x, double& y) {
  const auto& z = VL_ZUSTAND;
  const double d = double(i - 1) * z.abstand;
  if (z.grundart <= 2)
    V2EXTL1(z.lsx, z.lsy, z.lex, z.ley, d, x, y);
  else
    V2ROTP(z.mx, z.my, z.lsx, z.lsy, z.radius > 0 ? d / z.radius : 0.0, x, y);
}

}  // namespace kbew

namespace {

using kbew::anzahl_aus_wert;
using kbew::ganzteil;

// The bar count over the laying length from the count or spacing value.
// A closed circle (the whole circle with start and end distance 0) has as
// many gaps as bars: its last bar would lie on the first.
void zaehlen(VL_ZUSTAND_t& z) {
  // With L = 3.0 and v = 0.15 an open line gets 20 + 1.7, cut to 21 bars, and a closed circle 20 +
  // 0.7, cut to 20; both have 20 gaps of 0.15. A value of 0 keeps the stored count and spacing.
  const double v = z.anzahl_abstand, L = z.verlegelaenge;
  const bool geschlossen = z.vollkreis && z.anfangsabstand == 0.0 && z.endabstand == 0.0;
  std::int64_t n = z.anzahl;
  if (v < 0) {
    n = std::max<std::int64_t>(anzahl_aus_wert(v), 1);
    if (geschlossen)
      z.abstand = L / double(n);
    else if (n >= 2)
      z.abstand = L / double(n - 1);
  } else if (v > 0) {
    if (geschlossen) {
      n = std::max<std::int64_t>(ganzteil(L / v + 0.7), 1);
      z.abstand = L / double(n);
    } else {
      n = std::max<std::int64_t>(ganzteil(L / v + 1.7), 2);
      z.abstand = L / double(n - 1);
    }
  }
  // The limit comes after the spacing is set, so the remaining bars keep their distance and end
  // before the end of the line.
  if (n > kVlMaxStaebe) {
    n = kVlMaxStaebe;
    kzeichnen::info(kzeichnen::txt(0, "Verlegelinie: Anzahl der Stäbe auf 10000 begrenzt"));
  }
  z.anzahl = n;
}

}  // namespace

// With row < 1 two rows are created and the three lines are entered and counted as used. For an
// existing row only the distances, the count and the spacing-or-count value are rewritten; its
// lines stay as they were.
int VLEIN(std::int64_t& row) {
  auto& z = VL_ZUSTAND;
  if (row < 1) {
    std::int64_t r[2]{};
    if (kbew::zeilen_anlegen(kdb::TYP_VERLEGELINIE, 2, r) != 0) return 1;
    const std::int64_t h = r[0], f = r[1];
    kbew::real_spalte_setzen(h, 8, 55.0);
    E_FELD.I(h, 9) = 1;
    E_FELD.I(f, 7) = z.anfangslinie;
    E_FELD.I(f, 8) = z.grundlinie;
    E_FELD.I(f, 9) = z.endlinie;
    LIBEZZAHL(z.anfangslinie, 1);
    LIBEZZAHL(z.grundlinie, 1);
    LIBEZZAHL(z.endlinie, 1);
    row = h;
  }
  z.folgezeile = E_FELD.I(row, 4);
  const std::int64_t f = z.folgezeile;
  E_FELD.R(row, 1) = z.anfangsabstand;
  E_FELD.R(row, 2) = z.endabstand;
  if (f >= 1) {
    E_FELD.I(f, 11) = z.anzahl;
    E_FELD.R(f, 1) = z.anzahl_abstand;
    E_FELD.R(f, 2) = z.grundabstand;
  }
  z.zeile = row;
  return 0;
}

// Without a valid following row its fields are set to 0, so nothing of the element read before
// remains in the state.
int VLLES(const std::int64_t& row) {
  if (row < 1 || !E_FELD_t::in_field(row)) return 1;
  auto& z = VL_ZUSTAND;
  const std::int64_t f = E_FELD.I(row, 4);
  z.zeile = row;
  z.position = E_FELD.I(row, 7);
  z.durchmesser = kbew::real_spalte(row, 8);
  z.spalte9 = E_FELD.I(row, 9);
  z.anzahl = E_FELD.I(row, 11);
  z.anfangsabstand = E_FELD.R(row, 1);
  z.endabstand = E_FELD.R(row, 2);
  z.folgezeile = f;
  if (E_FELD_t::in_field(f)) {
    z.anfangslinie = E_FELD.I(f, 7);
    z.grundlinie = E_FELD.I(f, 8);
    z.endlinie = E_FELD.I(f, 9);
    z.positionierung = E_FELD.I(f, 10);
    z.anzahl_abstand = E_FELD.R(f, 1);
    z.grundabstand = E_FELD.R(f, 2);
  } else {
    z.anfangslinie = z.grundlinie = z.endlinie = z.positionierung = 0;
    z.anzahl_abstand = z.grundabstand = 0.0;
  }
  return 0;
}

// Intersects start and end line with the base line, moves both points inwards by the start and end
// distance, then sideways by grundabstand, and finally counts the bars. Returns 1 if the base line
// cannot be read or an intersection is missing; the count then stays unchanged.
int VL_GEOMETRIE() {
  auto& z = VL_ZUSTAND;
  kbew::LinienGeometrie g;
  if (kbew::linie_geometrie(z.grundlinie, g) != 0) return 1;
  z.grundart = g.art;
  z.mx = g.x[1];
  z.my = g.y[1];
  z.radius = g.kreis() ? g.x[6] : 0.0;
  std::int64_t n = 0;
  double xs[2]{}, ys[2]{};
  if (SPUNKTE_LINIEN(z.anfangslinie, z.grundlinie, n, xs, ys) != 0) return 1;
  // Where a line meets the base line twice, the first point is used.
  z.sx = xs[0];
  z.sy = ys[0];
  if (SPUNKTE_LINIEN(z.endlinie, z.grundlinie, n, xs, ys) != 0) return 1;
  z.ex = xs[0];
  z.ey = ys[0];
  V2ABSTAND(z.sx, z.sy, z.ex, z.ey, z.schnittabstand);
  z.vollkreis = false;
  if (!g.kreis()) {
    V2EXTL1(z.sx, z.sy, z.ex, z.ey, z.anfangsabstand, z.vsx, z.vsy);
    V2EXTL2(z.sx, z.sy, z.ex, z.ey, -z.endabstand, z.vex, z.vey);
    V2LOTA2(z.vsx, z.vsy, z.vex, z.vey, z.grundabstand, z.grundabstand, z.lsx, z.lsy, z.lex, z.ley);
    V2ABSTAND(z.lsx, z.lsy, z.lex, z.ley, z.verlegelaenge);
    z.bogenwinkel = z.anfangswinkel = z.endwinkel = 0.0;
  } else {
    const double r = z.radius;
    // On a circle the distances become angles. The start turns forwards and the end backwards, so
    // both shorten the arc.
    z.anfangswinkel = r > 0 ? z.anfangsabstand / r : 0.0;
    z.endwinkel = r > 0 ? z.endabstand / r : 0.0;
    V2ROTP(z.mx, z.my, z.sx, z.sy, z.anfangswinkel, z.vsx, z.vsy);
    V2ROTP(z.mx, z.my, z.ex, z.ey, -z.endwinkel, z.vex, z.vey);
    // Start and end coincide, so the angle between them would say nothing and is set to a full
    // turn. The laying points were computed above from the true intersections and are not affected
    // by the step.
    if (z.schnittabstand < 1e-5) {
      // The whole circle: the stored start and end point step off the
      // circle to either side, so that the line between them has a direction.
      double nx = 0, ny = 0;
      V2VNORM(z.sx - z.mx, z.sy - z.my, nx, ny);
      z.sx -= ny;
      z.sy += nx;
      V2VNORM(z.ex - z.mx, z.ey - z.my, nx, ny);
      z.ex += ny;
      z.ey -= nx;
      z.bogenwinkel = 2.0 * kbase::kPi;
      z.vollkreis = true;
    } else {
      V2WGEGE(z.mx, z.my, z.sx, z.sy, z.mx, z.my, z.ex, z.ey, z.bogenwinkel);
    }
    // A positive grundabstand moves the bars towards the centre.
    V2EXTL2(z.mx, z.my, z.vsx, z.vsy, -z.grundabstand, z.lsx, z.lsy);
    V2EXTL2(z.mx, z.my, z.vex, z.vey, -z.grundabstand, z.lex, z.ley);
    // The length is measured on the base circle, not on the offset one. A quarter circle of radius
    // 2 with distances of 0.1 at both ends gives 3.142 - 0.2 = 2.942.
    z.verlegelaenge = (z.bogenwinkel - z.anfangswinkel - z.endwinkel) * r;
  }
  zaehlen(z);
  return 0;
}

// Draws one circle per bar, or one mark per bar for a picked element, which then gets no segment.
// The count from the geometry is written back to column 11 in both cases.
int VLAUS(const std::int64_t& row) {
  if (row <= 0 || !E_FELD.in_use_range(row)) return 1;
  SETATT(row);
  auto& z = VL_ZUSTAND;
  if (row != z.zeile) VLLES(row);
  // Lines that no longer meet: the message is shown, the element stays as
  // stored and undrawn (the display dispatch logs it).
  if (VL_GEOMETRIE() != 0) return 1;
  E_FELD.I(row, 11) = z.anzahl;
  const bool marken = VBITF(E_FELD.I(row, 3), CBIT.gepickt) != 0;
  const bool dxf = kbew::dxf_an();
  kzeichnen::Linienattribute a;
  if (!marken) {
    if (dxf) a = kzeichnen::linienattribute(row);
    kzeichnen::segment_auf(row, 15);
  }
  // Half the diameter, converted from mm: 20 mm gives 0.01.
  const double r = z.durchmesser / 2000.0;
  const std::int64_t folie = E_FELD.I(row, 6);
  for (std::int64_t i = 1; i <= z.anzahl; ++i) {
    double x[2]{}, y[2]{};
    kbew::vl_stabmitte(i, x[0], y[0]);
    if (marken) {
      std::int64_t m = 0, p = 0;
      if (MAEIN(m, p, x[0], y[0]) != 0 || MAAUS(m, x[0], y[0]) != 0) return 1;
      continue;
    }
    x[1] = x[0] + r;
    y[1] = y[0];
    GKCIRC(2, x, y, 1, z.darstellung);
    if (!dxf) continue;
    const auto& S = kzeichnen::DXF_SCHREIBER;
    // For the DXF output darstellung 0 gives the outline, 1 the filling and 2 both.
    if ((z.darstellung == 0 || z.darstellung == 2) && S.circle) S.circle(1, x, y, a.lt, a.farbe, folie, a.breite);
    if ((z.darstellung == 1 || z.darstellung == 2) && S.hatch) {
      double px[101], py[101];
      gint m = 0;
      // The filling is written as a polygon, so the circle is first resolved into points.
      GKKRDR(1, 0.0, 2, x, y, 100, m, px, py);
      // The polygon closes on its first point; the hatch closes itself.
      if (m > 2) S.hatch(1, 0, 0, m - 1, px, py, a.lt, a.farbe, folie, a.breite);
    }
  }
  std::int64_t& status = E_FELD.I(row, 3);
  if (VBITFL(status, CBIT.gepickt) == 0) kzeichnen::segment_zu();
  return 0;
}

// Takes back the three use counts that VLEIN added, before ELEMFREI gives up the rows that name
// the lines. The state is detached from the row so that VLAUS does not take it for a current copy.
int VLLOE(const std::int64_t& row) {
  if (row <= 0 || !E_FELD_t::in_field(row)) return 1;
  const std::int64_t f = E_FELD.I(row, 4);
  if (E_FELD_t::in_field(f) && E_FELD.I(f, 1) == -kdb::TYP_VERLEGELINIE)
    for (int c = 7; c <= 9; ++c) LIBEZZAHL(E_FELD.I(f, c), -1);
  ELEMFREI(row);
  if (VL_ZUSTAND.zeile == row) VL_ZUSTAND.zeile = 0;
  return 0;
}
