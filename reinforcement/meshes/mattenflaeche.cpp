#include "reinforcement/meshes/mattenflaeche.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/base/textutil.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/plansets.h"
#include "core/drawdb/pointfield.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "drawing/marken.h"
#include "graphics/primitive.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/meshes/matte.h"
#include "reinforcement/meshes/mattenkatalog.h"

MF_ZUSTAND_t MF_ZUSTAND;

namespace {

constexpr std::int64_t kTyp = kdb::TYP_MATTENFLAECHE;
constexpr int kPrioritaet = 18;  // meshes in SEGMENT_PRIORITAETEN
constexpr double kHaken = 0.2;   // corner ticks of "angedeutet"

std::int64_t bits(double v) { return std::bit_cast<std::int64_t>(v); }
double reell(std::int64_t v) { return std::bit_cast<double>(v); }

bool folgezeile(std::int64_t r) { return E_FELD_t::in_field(r) && E_FELD.typ(r) == -kTyp; }

void zeile_leeren(std::int64_t r) {
  for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(r, c) = 0;
  E_FELD.R(r, 1) = E_FELD.R(r, 2) = 0.0;
}

std::string ziffern(std::int64_t n) {
  std::string t(20, ' ');
  std::int64_t a = 0, e = 0;
  ITEXT(n, t, a, e);
  if (a < 1 || e < a) return {};
  return t.substr(std::size_t(a - 1), std::size_t(e - a + 1));
}

// The drawn end points of a straight line element; false when unreadable.
bool linienpunkte(std::int64_t row, double& x1, double& y1, double& x2, double& y2) {
  if (!E_FELD_t::in_field(row) || E_FELD.typ(row) != kdb::TYP_LINIE) return false;
  std::int64_t punkte[8]{}, art = 0;
  double x[8]{}, y[8]{};
  if (LILES(row, punkte, x, y, art) != 0) return false;
  LIRECH(row, x, y);
  x1 = x[6], y1 = y[6], x2 = x[7], y2 = y[7];
  return std::hypot(x2 - x1, y2 - y1) > 1e-9;
}

// Unit vector of the base (corner 4 towards corner 1) and the unit normal
// towards the meshes.
void basisrichtung(const MF_ZUSTAND_t& z, double& bx, double& by, double& nx, double& ny) {
  const double l = std::max(z.basis, 1e-30);
  bx = (z.ex[1] - z.ex[4]) / l;
  by = (z.ey[1] - z.ey[4]) / l;
  const double s = z.d3 >= 0.0 ? 1.0 : -1.0;
  nx = -by * s;
  ny = bx * s;
}

void rahmen(MF_ZUSTAND_t& z) {
  MATTE_TEXTRAHMEN(z.dx, z.dy, z.textlage, z.zeichenhoehe, z.zahlbreite, z.bx, z.by, z.upx, z.upy);
}

void polyline(std::int64_t row, std::int64_t n, const double* x, const double* y) {
  GPL(n, x, y);
  if (kzeichnen::dxf_aktiv() && kzeichnen::DXF_SCHREIBER.polyline) {
    const auto la = kzeichnen::linienattribute(row);
    kzeichnen::DXF_SCHREIBER.polyline(n, x, y, la.lt, la.farbe, E_FELD.I(row, 6), la.breite);
  }
}

void text(std::int64_t row, double x, double y, std::string_view t, double upx, double upy, gint h) {
  GSCHUP(upx, upy);
  GSTXAL(h, kAlHalb);
  GTX(x, y, t);
  kzeichnen::dxf_beschriftung(row, t, x, y, std::atan2(upy, upx) / kzeichnen::kGradBogen - 90.0);
}

// Box, position number and (label switch 0) label on the diagonal of the
// state.
void beschriftung_zeichnen(std::int64_t row, const MF_ZUSTAND_t& z, const std::string& label) {
  polyline(row, 5, z.bx, z.by);
  text(row, z.bx[5], z.by[5], z.positionstext, z.upx, z.upy, kAlMitte);
  if (z.ohne_text == 0) text(row, z.bx[6], z.by[6], label, z.upx, z.upy, kAlLinks);
}

// Marks an area that cannot be covered and leaves it out of the list.
void nicht_verlegbar(std::int64_t row) {
  E_FELD.I(row, 11) = 0;
  kdb::markieren(row);
}

// Stand-in figure of an area whose lines no longer meet: the midpoints of
// its four lines, so that it stays visible and can be picked.
void ersatzfigur(std::int64_t row, const MF_ZUSTAND_t& z) {
  double x[5]{}, y[5]{};
  std::int64_t n = 0;
  for (int k = 1; k <= 4; ++k) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!linienpunkte(z.linie[k], x1, y1, x2, y2)) continue;
    x[n] = 0.5 * (x1 + x2), y[n] = 0.5 * (y1 + y2);
    ++n;
  }
  if (n < 2) return;
  x[n] = x[0], y[n] = y[0];
  polyline(row, n + 1, x, y);
}

}  // namespace

int MFEIN(std::int64_t& row) {
  MF_ZUSTAND_t& z = MF_ZUSTAND;
  if (row >= 1) {
    if (!E_FELD_t::in_field(row) || E_FELD.typ(row) != kTyp) return 1;
    const std::int64_t r2 = E_FELD.I(row, 4);
    E_FELD.I(row, 8) = bits(double(z.nummer));
    if (folgezeile(r2)) {
      E_FELD.I(r2, 3) = z.richtung;
      E_FELD.I(r2, 5) = bits(z.stoss);
      E_FELD.I(r2, 11) = z.stossart;
      const std::int64_t r3 = E_FELD.I(r2, 4);
      if (folgezeile(r3)) {
        E_FELD.I(r3, 7) = z.beton;
        E_FELD.I(r3, 8) = z.stahl;
        E_FELD.I(r3, 9) = z.verbund;
        E_FELD.R(r3, 1) = z.as_verhaeltnis;
      }
    }
    return 0;
  }
  std::int64_t h = 0;
  if (ELEMPLATZ(h) != 0) return 1;
  std::int64_t r2 = h + 1;
  if (ELEMPLATZ(r2) != 0) return 1;
  std::int64_t r3 = r2 + 1;
  if (ELEMPLATZ(r3) != 0) return 1;
  const auto& ml = ML_VORBELEGUNG;
  kzeichnen::zeile_stempeln(h, kTyp);
  E_FELD.I(h, 4) = r2;
  E_FELD.I(h, 8) = bits(double(ml.ML_MATTENART));
  E_FELD.I(h, 10) = 1;
  E_FELD.I(h, 11) = 1;
  zeile_leeren(r2);
  E_FELD.I(r2, 1) = -kTyp;
  E_FELD.I(r2, 3) = z.v_richtung;
  E_FELD.I(r2, 4) = r3;
  E_FELD.I(r2, 5) = bits(z.v_stoss);
  E_FELD.I(r2, 6) = z.v_darstellung;
  for (int k = 1; k <= 4; ++k) {
    E_FELD.I(r2, 6 + k) = z.linie[k];
    LIBEZZAHL(z.linie[k], 1);  // the lines stay while the area uses them
  }
  E_FELD.I(r2, 11) = z.v_stossart;
  E_FELD.I(r2, 12) = bits(z.v_textlage);
  E_FELD.I(r2, 13) = z.ohne_text;
  zeile_leeren(r3);
  E_FELD.I(r3, 1) = -kTyp;
  E_FELD.I(r3, 7) = ml.ML_BETON;
  E_FELD.I(r3, 8) = ml.ML_STAHL;
  E_FELD.I(r3, 9) = ml.ML_VERBUND;
  E_FELD.R(r3, 1) = ml.ML_AS_VERHAELTNIS;
  row = h;
  return MFLES(row);
}

int MFLES(const std::int64_t& row) {
  MF_ZUSTAND_t& z = MF_ZUSTAND;
  if (row < 1 || !E_FELD_t::in_field(row) || E_FELD.typ(row) != kTyp) return 1;
  const std::int64_t r2 = E_FELD.I(row, 4);
  if (!folgezeile(r2)) return 1;
  const std::int64_t r3 = E_FELD.I(r2, 4);
  z.zeile = row;
  z.zeile2 = r2;
  z.zeile3 = folgezeile(r3) ? r3 : 0;
  z.position = E_FELD.I(row, 7);
  z.nummer = kmatten::mattennummer(reell(E_FELD.I(row, 8)));
  z.richtung = E_FELD.I(r2, 3);
  z.stoss = reell(E_FELD.I(r2, 5));
  z.darstellung = E_FELD.I(r2, 6);
  for (int k = 1; k <= 4; ++k) z.linie[k] = E_FELD.I(r2, 6 + k);
  z.stossart = E_FELD.I(r2, 11);
  z.textlage = reell(E_FELD.I(r2, 12));
  z.ohne_text = E_FELD.I(r2, 13);
  z.textzeile = 0;
  z.text.clear();
  if (z.zeile3 > 0) {
    kmatten::zeile3_lesen(r3, z.beton, z.stahl, z.verbund, z.as_verhaeltnis, z.textzeile, z.text);
  }
  return 0;
}

int MF_GEOMETRIE(const std::int64_t& row) {
  MF_ZUSTAND_t& z = MF_ZUSTAND;
  z.fehler = 0;
  z.anzahl = 0;
  double lx1[5]{}, ly1[5]{}, lx2[5]{}, ly2[5]{};
  for (int k = 1; k <= 4; ++k)
    if (!linienpunkte(z.linie[k], lx1[k], ly1[k], lx2[k], ly2[k])) {
      z.fehler = 1;
      return 1;
    }
  for (int k = 1; k <= 4; ++k) {
    const int n = k == 4 ? 1 : k + 1;
    double t1 = 0, t2 = 0;
    if (V2SGEGE(lx1[k], ly1[k], lx2[k], ly2[k], lx1[n], ly1[n], lx2[n], ly2[n], z.ex[k], z.ey[k], t1, t2) != 0) {
      z.fehler = 1;
      return 1;
    }
  }
  double fx = 0, fy = 0, d2 = 0, t = 0;
  V2LOTF(z.ex[4], z.ey[4], z.ex[1], z.ey[1], z.ex[2], z.ey[2], fx, fy, d2, t);
  V2LOTF(z.ex[4], z.ey[4], z.ex[1], z.ey[1], z.ex[3], z.ey[3], fx, fy, z.d3, t);
  V2ABSTAND(z.ex[4], z.ey[4], z.ex[1], z.ey[1], z.basis);
  if (z.basis < 1e-9) {
    z.fehler = 1;
    return 1;
  }
  double b = 0.0, h = 0.0;
  MATTE_WERT(z.nummer, kmatten::BREITE, b);
  MATTE_WERT(z.nummer, kmatten::HOEHE, h);
  if (z.richtung <= 1) {
    h = std::min({h, std::fabs(d2), std::fabs(z.d3)});
    z.a = b, z.w = h;
  } else {
    b = std::min({b, std::fabs(d2), std::fabs(z.d3)});
    z.a = h, z.w = b;
  }
  z.breite = b, z.hoehe = h;
  double u = z.stoss;
  if (z.stossart != 1) {
    const std::int64_t regel = z.stossart == 3 ? 1 : 0, richtung = z.richtung <= 1 ? 1 : 0;
    MATTE_STOSS_RICHTUNG(richtung, regel, z.nummer, z.beton, z.stahl, z.verbund, z.as_verhaeltnis, u);
  }
  const std::int64_t modus = z.stossart == 0 ? 0 : 1;
  MATTEN_ANZAHL(modus, z.basis, z.a, u, z.anzahl);
  // A lap not below the mesh length lays no row: only the first mesh is
  // drawn, the area is marked and left out of the list.
  if (u >= z.a && z.a >= 0.001 && z.basis > z.a + 1e-9) z.fehler = 2;
  z.stoss = u;
  E_FELD.I(z.zeile2, 5) = bits(u);
  E_FELD.I(row, 11) = z.fehler == 0 ? z.anzahl : 0;
  E_FELD.R(z.zeile2, 1) = b;
  E_FELD.R(z.zeile2, 2) = h;
  if (E_FELD.I(row, 9) == 0) {
    E_FELD.R(row, 1) = b;
    E_FELD.R(row, 2) = h;
  }
  z.sx = z.ex[4], z.sy = z.ey[4];
  gint f = 0;
  GQCHH(f, z.zeichenhoehe);
  GQCHW(f, z.zeichenbreite);
  z.positionstext = ziffern(z.position);
  z.zahlbreite = double(z.positionstext.size()) * z.zeichenbreite;
  return 0;
}

int MF_MATTE_GEOMETRIE(const std::int64_t& modus) {
  MF_ZUSTAND_t& z = MF_ZUSTAND;
  double bx = 0, by = 0, nx = 0, ny = 0;
  basisrichtung(z, bx, by, nx, ny);
  // The mesh reaches at most to corner 1: the last mesh of a fixed lap is
  // cut there (it is listed whole).
  const double schon = (z.sx - z.ex[4]) * bx + (z.sy - z.ey[4]) * by;
  const double l = std::max(0.0, std::min(z.a, z.basis - schon));
  z.px[1] = z.sx, z.py[1] = z.sy;
  z.px[2] = z.sx + l * bx, z.py[2] = z.sy + l * by;
  z.px[3] = z.px[2] + z.w * nx, z.py[3] = z.py[2] + z.w * ny;
  z.px[4] = z.px[1] + z.w * nx, z.py[4] = z.py[1] + z.w * ny;
  // Consecutive meshes overlap by the lap.
  V2EXTL2(z.ex[4], z.ey[4], z.px[2], z.py[2], -z.stoss, z.sx, z.sy);
  if (z.darstellung == 1 || z.darstellung == 2) {
    for (int k = 0; k < 4; ++k) z.ux[k] = z.px[k + 1], z.uy[k] = z.py[k + 1];
    z.ux[4] = z.px[1], z.uy[4] = z.py[1];
    z.ux[5] = z.px[3], z.uy[5] = z.py[3];
    z.umriss = z.darstellung == 1 ? 6 : 5;
  } else {
    const double hw = std::min(kHaken, z.w);
    z.tx[1] = z.px[1] + hw * nx, z.ty[1] = z.py[1] + hw * ny;
    z.tx[2] = z.px[2] + hw * nx, z.ty[2] = z.py[2] + hw * ny;
    z.tx[3] = z.px[3] - hw * nx, z.ty[3] = z.py[3] - hw * ny;
    z.tx[4] = z.px[4] - hw * nx, z.ty[4] = z.py[4] - hw * ny;
  }
  if (z.darstellung == 1) {
    z.dx[0] = z.px[1], z.dy[0] = z.py[1], z.dx[1] = z.px[3], z.dy[1] = z.py[3];
    rahmen(z);
  }
  if (modus == 1) {
    // The far corner of the whole laid strip.
    const double n = double(std::max<std::int64_t>(z.anzahl, 1));
    const double r = std::min(z.basis, n * z.a - (n - 1.0) * z.stoss);
    z.dx[0] = z.ex[4], z.dy[0] = z.ey[4];
    z.dx[1] = z.ex[4] + r * bx + z.w * nx, z.dy[1] = z.ey[4] + r * by + z.w * ny;
    rahmen(z);
  }
  return 0;
}

int MFAUS(const std::int64_t& row) {
  MF_ZUSTAND_t& z = MF_ZUSTAND;
  if (row < 1 || MFLES(row) != 0) return 1;
  SETATT(row);
  std::int64_t& status = E_FELD.I(row, 3);
  const bool marken = (status >> CBIT.gepickt) & 1;
  if (MF_GEOMETRIE(row) != 0) {
    // Lines that no longer bound a region: the area stays, marked and out
    // of the list, until its lines are mended or it is deleted.
    nicht_verlegbar(row);
    if (marken) {
      status &= ~(std::int64_t{1} << CBIT.gepickt);
      return 0;
    }
    kzeichnen::segment_auf(row, kPrioritaet);
    ersatzfigur(row, z);
    kzeichnen::segment_zu();
    return 0;
  }
  if (z.fehler != 0) nicht_verlegbar(row);
  if (!marken) kzeichnen::segment_auf(row, kPrioritaet);
  // The lap as a dimension text (metres for meshes, millimetres for sheets)
  // and its raised part.
  const std::int64_t einheit = MATTEN_VERLEGEART == 1 ? 3 : 2;
  std::string stoss(20, ' '), hoch(8, ' ');
  {
    std::int64_t a = 0, e = 0, ha = 0, he = 0;
    MASSTEXT(z.stoss, MATTEN_VERLEGEART == 1 ? 3 : 1, 2, stoss, a, e, 1, hoch, ha, he);
    stoss = a >= 1 && e >= a ? stoss.substr(std::size_t(a - 1), std::size_t(e - a + 1)) : std::string();
    hoch = ha >= 1 && he >= ha ? hoch.substr(std::size_t(ha - 1), std::size_t(he - ha + 1)) : std::string();
  }
  std::string label;
  if (z.ohne_text == 0) {
    bool gebogen = false;
    double b = z.breite, h = z.hoehe;
    const std::int64_t form = E_FELD.I(row, 9);
    if (form > 0) {
      std::int64_t punkte = 0;
      BFLES_MATTE(form, punkte);
      b = E_FELD.R(row, 1);
      h = E_FELD.R(row, 2);
      gebogen = punkte > 2 && (std::fabs(b - z.breite) > 0.01 || std::fabs(h - z.hoehe) > 0.01);
    }
    std::string t(256, ' ');
    std::int64_t ende = 0;
    const std::int64_t anzahl = z.darstellung == 1 ? 0 : E_FELD.I(row, 11);
    MATTE_BESCHRIFTUNG(gebogen ? 1 : 0, einheit, 1, z.nummer, anzahl, E_FELD.I(row, 10), h, b, t, ende);
    label = t.substr(0, std::size_t(std::max<std::int64_t>(ende, 0)));
    if (z.textzeile > 0) label += " " + std::string(kbase::trim_right(z.text));
  }
  double bx = 0, by = 0, nx = 0, ny = 0;
  basisrichtung(z, bx, by, nx, ny);
  double lupx = 0, lupy = 1;
  std::int64_t gedreht = 0;
  CUPVEK(z.ex[4], z.ey[4], z.ex[1], z.ey[1], 0.0, 1.0, lupx, lupy, gedreht);
  // A lap not below the mesh length: only the first mesh.
  const std::int64_t n = z.fehler == 2 ? 1 : std::max<std::int64_t>(z.anzahl, 1);
  for (std::int64_t m = 1; m <= n; ++m) {
    MF_MATTE_GEOMETRIE(0);
    if (marken) {
      for (int k = 1; k <= 4; ++k) {
        std::int64_t e = 0, p = 0;
        double x = z.px[k], y = z.py[k];
        if (MAEIN(e, p, x, y) != 0 || MAAUS(e, x, y) != 0) return 1;
      }
      continue;
    }
    if (z.darstellung == 1 || z.darstellung == 2) {
      polyline(row, z.umriss, z.ux, z.uy);
      if (z.darstellung == 1) beschriftung_zeichnen(row, z, label);
    } else {
      const double x1[4] = {z.tx[1], z.px[1], z.px[2], z.tx[2]}, y1[4] = {z.ty[1], z.py[1], z.py[2], z.ty[2]};
      const double x2[4] = {z.tx[3], z.px[3], z.px[4], z.tx[4]}, y2[4] = {z.ty[3], z.py[3], z.py[4], z.ty[4]};
      polyline(row, 4, x1, y1);
      polyline(row, 4, x2, y2);
      if (m == 1) {
        const double x[2] = {z.tx[1], z.tx[4]}, y[2] = {z.ty[1], z.ty[4]};
        polyline(row, 2, x, y);
      }
      if (m == n) {
        const double x[2] = {z.tx[2], z.tx[3]}, y[2] = {z.ty[2], z.ty[3]};
        polyline(row, 2, x, y);
      }
      if (m > 1 && !stoss.empty()) {
        text(row, z.tx[1], z.ty[1], stoss, lupx, lupy, kAlLinks);
        if (!hoch.empty()) {
          // At the right end of the lap text, raised.
          const double s = double(stoss.size()) * z.zeichenbreite;
          text(row, z.tx[1] + lupy * s, z.ty[1] - lupx * s, hoch, lupx, lupy, kAlNormal);
        }
      }
    }
  }
  if (marken) {
    status &= ~(std::int64_t{1} << CBIT.gepickt);
    return 0;
  }
  if (z.darstellung == 0 || z.darstellung == 2) {
    z.dx[0] = z.ex[4], z.dy[0] = z.ey[4], z.dx[1] = z.px[3], z.dy[1] = z.py[3];
    const double x[2] = {z.dx[0], z.dx[1]}, y[2] = {z.dy[0], z.dy[1]};
    polyline(row, 2, x, y);
    rahmen(z);
    beschriftung_zeichnen(row, z, label);
  }
  kzeichnen::segment_zu();
  return 0;
}

int MFLOE(const std::int64_t& row) {
  if (row < 1 || !E_FELD_t::in_field(row)) return 1;
  const std::int64_t r2 = E_FELD.I(row, 4);
  if (folgezeile(r2)) {
    for (int k = 1; k <= 4; ++k) LIBEZZAHL(E_FELD.I(r2, 6 + k), -1);
    const std::int64_t r3 = E_FELD.I(r2, 4);
    if (folgezeile(r3) && E_FELD.I(r3, 11) > 0) TLOE(E_FELD.I(r3, 11));
  }
  ELEMFREI(row);
  if (MF_ZUSTAND.zeile == row) MF_ZUSTAND.zeile = 0;
  return 0;
}

namespace kmatten {

void mattenflaeche_vorgaben() {
  auto& z = MF_ZUSTAND;
  z.v_position = 0;
  z.v_darstellung = 0;
  z.v_stossart = 1;
  z.v_richtung = 1;
  // The fixed lap of new areas is the computed lap across of the current
  // type (MATTE_STOSS has run): the catalogue's least lap may be shorter.
  z.v_stoss = ML_VORBELEGUNG.ML_MATTENART >= 1 ? ML_VORBELEGUNG.ML_STOSS_QUER : 0.0;
  z.v_textlage = 0.3;
  z.textlage = 0.3;
}

void mattenvorgaben_folgen() {
  MATTE_STOSS();
  const auto& ml = ML_VORBELEGUNG;
  auto& mt = MT_ZUSTAND;
  mt.v_breite = mt.v_hoehe = 0.0;
  if (ml.ML_MATTENART >= 1) {
    MATTE_WERT(ml.ML_MATTENART, BREITE, mt.v_breite);
    MATTE_WERT(ml.ML_MATTENART, HOEHE, mt.v_hoehe);
  }
  mt.stoss_quer = ml.ML_STOSS_QUER;
  mt.stoss_laengs = ml.ML_STOSS_LAENGS;
  MF_ZUSTAND.v_stoss = ml.ML_STOSS_QUER;
}

void mattenflaeche_anmelden() {
  kdb::kopf_binden(152, &MF_ZUSTAND.v_position);
  kdb::kopf_binden(153, &MF_ZUSTAND.v_darstellung);
  kdb::kopf_binden(154, &MF_ZUSTAND.v_stossart);
  kdb::kopf_binden(155, &MF_ZUSTAND.v_richtung);
  kdb::kopf_binden(156, &MF_ZUSTAND.v_textlage);
  kdb::klasse_eintragen(18, {[](std::int64_t& r) { return MFLES(r); }, [](std::int64_t& r) { return MFAUS(r); },
                             [](std::int64_t& r) { return MFLOE(r); }, nullptr});
}

}  // namespace kmatten
