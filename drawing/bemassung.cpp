#include "drawing/bemassung.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/pointfield.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "graphics/primitive.h"

namespace kzeichnen {
BemassungsBild BEMASSUNGS_BILD;
}  // namespace kzeichnen

using namespace kzeichnen;

namespace {

constexpr std::size_t kTextLaenge = 50;
constexpr double kPi = 3.14159265358979323846;

bool hat_linie(std::int64_t art) { return art != 4 && art != 7; }

std::string ausschnitt(const std::string& t, std::int64_t a, std::int64_t b) {
  if (a < 1 || b < a) return {};
  return t.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
}

// A length as the dimension shows it: number and raised digit.
void laenge(double wert, std::int64_t code, std::int64_t dez, std::string& zahl, std::string& hoch) {
  std::string t(40, ' '), h(30, ' ');
  std::int64_t a = 0, b = 0, ha = 0, hb = 0;
  MASSTEXT(wert, code, dez, t, a, b, BEMASSUNG_ZUSTAND.hochstellen, h, ha, hb);
  zahl = ausschnitt(t, a, b);
  hoch = ausschnitt(h, ha, hb);
}

using Zug = BemassungsBild::Zug;
void strecke(double x1, double y1, double x2, double y2) {
  BEMASSUNGS_BILD.zuege.push_back({4, {x1, x2}, {y1, y2}});
}

// A marker at (x, y) of a line in direction (ex, ey); (nx, ny) its normal;
// inward 1 points into the dimension, -1 out of it.
int marker(std::int64_t typ, double x, double y, double ex, double ey, double h, bool quer, double innen) {
  auto& b = BEMASSUNGS_BILD;
  switch (typ) {
    case 1: {
      const double c = quer ? 0.0 : std::sqrt(0.5), s = quer ? 1.0 : std::sqrt(0.5);
      const double dx = (c * ex - s * ey) * h / 2, dy = (s * ex + c * ey) * h / 2;
      b.zuege.push_back({1, {x - dx, x + dx}, {y - dy, y + dy}});
      return 0;
    }
    case 2:
      b.zuege.push_back({2, {x, x + 0.2 * h}, {y, y}});
      return 0;
    case 3: {
      const double bx = x + innen * 0.7 * h * ex, by = y + innen * 0.7 * h * ey;
      const double nx = -ey * 0.2 * h, ny = ex * 0.2 * h;
      b.zuege.push_back({1, {x, bx + nx, bx - nx, x}, {y, by + ny, by - ny, y}});
      return 0;
    }
    default:
      return 1;
  }
}

// The text place: the midpoint plus the offset (0, s) turned into the
// direction 1 -> 2 with the flip test, plus the text shift; the up-vector.
// A second measure with a raised digit stands (0.75 + distance factor)
// character heights h below its place, against the up-vector.
void textort(double x1, double y1, double x2, double y2, double mx, double my, double h) {
  auto& b = BEMASSUNGS_BILD;
  const auto& z = BEMASSUNG_ZUSTAND;
  std::int64_t gedreht = 0;
  CUPVEK(x1, y1, x2, y2, 0.0, 1.0, b.upx, b.upy, gedreht);
  const double s = z.textabstand * h;
  b.tx = mx + s * b.upx + z.r1;
  b.ty = my + s * b.upy + z.r2;
  if (z.zweit_an == 1) {
    laenge(z.wert2, z.code, z.dez, b.zahl2, b.hoch2);
    b.t2x = mx + z.r1;
    b.t2y = my + z.r2;
    if (!b.hoch2.empty()) {
      const double d = (0.75 + z.textabstand) * h;
      b.t2x -= d * b.upx;
      b.t2y -= d * b.upy;
    }
  }
}

int linear(double h) {
  auto& b = BEMASSUNGS_BILD;
  const auto& z = BEMASSUNG_ZUSTAND;
  std::int64_t p[3]{}, art = 0;
  double lx[8]{}, ly[8]{};
  if (LILES(z.linie, p, lx, ly, art) != 0 || art > 2) return 1;
  LIRECH(z.linie, lx, ly);
  const double L = std::hypot(lx[7] - lx[6], ly[7] - ly[6]);
  if (L < 1e-30) return 1;
  const double ex = (lx[7] - lx[6]) / L, ey = (ly[7] - ly[6]) / L, nx = -ey, ny = ex;
  double fx[2], fy[2], d[2];
  for (int k = 0; k < 2; ++k) {
    const double u = (z.px[k] - lx[6]) * ex + (z.py[k] - ly[6]) * ey;
    d[k] = (z.px[k] - lx[6]) * nx + (z.py[k] - ly[6]) * ny;
    fx[k] = lx[6] + u * ex;
    fy[k] = ly[6] + u * ey;
  }
  if (std::fabs(z.schraeg) > 1e-5) {
    const double sx = z.schraeg * (fx[1] - fx[0]), sy = z.schraeg * (fy[1] - fy[0]);
    for (int k = 0; k < 2; ++k) fx[k] += sx, fy[k] += sy;
  }
  const double ac = std::hypot(fx[1] - fx[0], fy[1] - fy[0]);
  const double dx = ac > 1e-12 ? (fx[1] - fx[0]) / ac : ex, dy = ac > 1e-12 ? (fy[1] - fy[0]) / ac : ey;
  const double f = z.faktor;
  const bool pfeil = z.marker == 3;
  if (z.marker < 1 || z.marker > 3) return 1;
  // The dimension line first, then per end its extension line and marker.
  const double ueber = pfeil ? -0.7 * h : h;
  strecke(fx[0] - ueber * dx, fy[0] - ueber * dy, fx[1] + ueber * dx, fy[1] + ueber * dy);
  for (int k = 0; k < 2; ++k) {
    if (std::fabs(d[k]) > 1.5 * h) {
      const double l = std::hypot(fx[k] - z.px[k], fy[k] - z.py[k]);
      const double ux = (fx[k] - z.px[k]) / l, uy = (fy[k] - z.py[k]) / l;
      const double a = z.kind == 1 ? -f * h : -(l - h);
      strecke(fx[k] + a * ux, fy[k] + a * uy, fx[k] + 0.5 * h * ux, fy[k] + 0.5 * h * uy);
    } else {
      strecke(fx[k] - 0.5 * h * dy, fy[k] + 0.5 * h * dx, fx[k] + 0.5 * h * dy, fy[k] - 0.5 * h * dx);
    }
    if (marker(z.marker, fx[k], fy[k], dx, dy, h, z.kind == 3, k == 0 ? 1.0 : -1.0) != 0) return 1;
  }
  b.ax = fx[0], b.ay = fy[0], b.cx = fx[1], b.cy = fy[1];
  b.wert = ac;
  laenge(ac, z.code, z.dez, b.zahl, b.hoch);
  textort(fx[0], fy[0], fx[1], fy[1], (fx[0] + fx[1]) / 2, (fy[0] + fy[1]) / 2, h);
  return 0;
}

int winkel(double h) {
  auto& b = BEMASSUNGS_BILD;
  const auto& z = BEMASSUNG_ZUSTAND;
  std::int64_t p[3]{}, art = 0;
  double lx[8]{}, ly[8]{};
  if (LILES(z.linie, p, lx, ly, art) != 0 || art < 3) return 1;
  LIRECH(z.linie, lx, ly);
  const double mx = lx[4], my = ly[4], R = std::fabs(lx[6]);
  if (R < 1e-12 || z.marker < 1 || z.marker > 3) return 1;
  double w[2];
  for (int k = 0; k < 2; ++k) {
    if (std::hypot(z.px[k] - mx, z.py[k] - my) < 1e-12) return 1;
    w[k] = std::atan2(z.py[k] - my, z.px[k] - mx);
  }
  double delta = w[1] - w[0];
  while (delta < 0) delta += 2 * kPi;
  while (delta >= 2 * kPi) delta -= 2 * kPi;
  const double phi = 0.7 * h / R, f = z.faktor;
  const bool pfeil = z.marker == 3;
  const double w0 = pfeil ? w[0] + phi : w[0] - phi, w1 = pfeil ? w[0] + delta - phi : w[0] + delta + phi;
  Zug bogen{5, {}, {}, mx, my};
  const int n = std::max(8, static_cast<int>(std::ceil(std::fabs(w1 - w0) / (2 * kPi / 180))));
  for (int i = 0; i <= n; ++i) {
    const double t = w0 + (w1 - w0) * i / n;
    bogen.x.push_back(mx + R * std::cos(t));
    bogen.y.push_back(my + R * std::sin(t));
  }
  // Counter-clockwise from its first point to its last (arrows on a very
  // small angle run the other way).
  if (w1 < w0) {
    std::reverse(bogen.x.begin(), bogen.x.end());
    std::reverse(bogen.y.begin(), bogen.y.end());
  }
  b.zuege.push_back(bogen);
  const double ax = mx + R * std::cos(w[0]), ay = my + R * std::sin(w[0]);
  const double bx = mx + R * std::cos(w[0] + delta), by = my + R * std::sin(w[0] + delta);
  const double ende[2][2] = {{w0, w1}, {w1, w0}};
  for (int k = 0; k < 2; ++k) {
    const double t = k == 0 ? w[0] : w[0] + delta;
    const double rx = std::cos(t), ry = std::sin(t), qx = mx + R * rx, qy = my + R * ry;
    strecke(qx - f * h * rx, qy - f * h * ry, qx + 0.5 * h * rx, qy + 0.5 * h * ry);
    if (z.marker == 3) {
      const double e = ende[k][0];
      const double sx = mx + R * std::cos(e), sy = my + R * std::sin(e);
      b.zuege.push_back({1, {qx, sx - 0.2 * h * rx, sx + 0.2 * h * rx, qx}, {qy, sy - 0.2 * h * ry, sy + 0.2 * h * ry, qy}});
    } else {
      // Tangent direction at the end; the stroke stands at 45 degrees to the radius.
      marker(z.marker, qx, qy, -ry, rx, h, false, 1.0);
    }
  }
  b.ax = ax, b.ay = ay, b.cx = bx, b.cy = by;
  b.wert = delta / kzeichnen::kGradBogen;
  b.zahl = zahltext(b.wert, z.dez) + "\xB0";
  b.hoch.clear();
  const double hm = w[0] + delta / 2;
  textort(ax, ay, bx, by, mx + R * std::cos(hm), my + R * std::sin(hm), h);
  return 0;
}

// Level (4) and station marks (7).
int kote(double h) {
  auto& b = BEMASSUNGS_BILD;
  const auto& z = BEMASSUNG_ZUSTAND;
  const double m = z.faktor * h;
  const double x1 = z.px[0], y1 = z.py[0];
  const bool hoehe = z.kind == 4;
  b.wert = hoehe ? y1 - z.py[1] + z.r2 : x1 - z.px[1] + z.r2;
  laenge(b.wert, z.code == 1 ? -1 : 0, z.dez, b.zahl, b.hoch);
  b.upx = 0, b.upy = 1;
  b.h_ausrichtung = kAlMitte;
  b.v_ausrichtung = kAlUnten;
  Zug dreieck{1, {}, {}};
  double fernx = 0, ferny = 0;
  if (hoehe) {
    const double tx = x1 + z.r1, ty = y1, s = z.richtung == 1 ? -1.0 : 1.0;
    dreieck.x = {tx, tx + m, tx - m, tx};
    dreieck.y = {ty, ty + 2 * m * s, ty + 2 * m * s, ty};
    b.ax = tx, b.ay = ty;
    b.tx = tx;
    b.ty = ty + 2 * m * s;
    if (z.richtung == 1) {
      b.v_ausrichtung = kAlOben;
      if (!b.hoch.empty()) b.ty -= 0.75 * h;
    }
    if (z.strich == 2) strecke(tx - m, ty, tx + m, ty);
    if (z.strich == 3) {
      fernx = std::fabs(tx + m - x1) >= std::fabs(tx - m - x1) ? tx + m : tx - m;
      strecke(fernx, ty, z.r1 < 0 ? x1 - m : x1 + m, ty);
    }
  } else {
    const double tx = x1, ty = y1 + z.r1, bx = z.richtung == 1 ? tx - 2 * m : tx + 2 * m;
    dreieck.x = {tx, bx, bx, tx};
    dreieck.y = {ty, ty + m, ty - m, ty};
    b.ax = tx, b.ay = ty;
    b.tx = bx;
    b.ty = ty + m;
    if (z.strich == 2) strecke(tx, ty - m, tx, ty + m);
    if (z.strich == 3) {
      ferny = std::fabs(ty + m - y1) >= std::fabs(ty - m - y1) ? ty + m : ty - m;
      strecke(tx, ferny, tx, z.r1 < 0 ? y1 - m : y1 + m);
    }
  }
  // The triangle first, then the underline, then the fill.
  b.zuege.insert(b.zuege.begin(), dreieck);
  if (z.fuell == 1) b.zuege.push_back({3, dreieck.x, dreieck.y});
  b.cx = b.ax, b.cy = b.ay;
  return 0;
}

// The rotation of the dimension's texts in degrees: the up-vector's angle
// minus 90 (exact degrees, so that a horizontal text gets 0).
double textwinkel() {
  const auto& b = BEMASSUNGS_BILD;
  return std::atan2(b.upy, b.upx) * (180.0 / kPi) - 90.0;
}

void dxf_zug(std::int64_t row, std::int64_t n, const double* x, const double* y) {
  if (!dxf_aktiv() || !DXF_SCHREIBER.polyline) return;
  const auto a = linienattribute(row);
  DXF_SCHREIBER.polyline(n, x, y, a.lt, a.farbe, E_FELD.I(row, 6), a.breite);
}

// Text at (x, y) with the alignment; symbolic display draws its outline.
void text_aus(std::int64_t row, double x, double y, const std::string& t, std::int64_t ha, std::int64_t va) {
  if (t.empty()) return;
  GSTXAL(ha, va);
  if (BEMASSUNG_ZUSTAND.darstellung == 2) {
    gint f = 0;
    double sx = 0, sy = 0, ex[5]{}, ey[5]{};
    GQTXX(1, x, y, t, f, sx, sy, ex, ey);
    const double px[7] = {ex[0], ex[1], ex[2], ex[3], ex[0], (ex[1] + ex[2]) / 2, ex[3]};
    const double py[7] = {ey[0], ey[1], ey[2], ey[3], ey[0], (ey[1] + ey[2]) / 2, ey[3]};
    GPL(7, px, py);
    dxf_zug(row, 7, px, py);
    return;
  }
  GTX(x, y, t);
  dxf_beschriftung(row, t, x, y, textwinkel());
}

// The raised digit after the number text drawn at (x, y).
void hoch_aus(std::int64_t row, double x, double y, const std::string& zahl, const std::string& hoch,
              std::int64_t ha, std::int64_t va) {
  if (hoch.empty() || BEMASSUNG_ZUSTAND.darstellung == 2) return;
  gint f = 0;
  double sx = 0, sy = 0, ex[5]{}, ey[5]{};
  GSTXAL(ha, va);
  GQTXX(1, x, y, zahl, f, sx, sy, ex, ey);
  // Raised: from the middle of the number's right edge (its extent runs
  // lower left, lower right, upper right, upper left), in any text direction.
  GSTXAL(kAlNormal, kAlUnten);
  const double hx = (ex[1] + ex[2]) / 2, hy = (ey[1] + ey[2]) / 2;
  GTX(hx, hy, hoch);
  dxf_beschriftung(row, hoch, hx, hy, textwinkel());
}

// The lines of the dimension as DXF entities: straight lines as LINE,
// markers and triangles as polylines, circles as CIRCLE, the angle's arc as
// ARC, the fill as a solid HATCH.
void dxf_zuege(std::int64_t row) {
  const auto& s = DXF_SCHREIBER;
  const auto a = linienattribute(row);
  const std::int64_t folie = E_FELD.I(row, 6);
  for (const auto& zug : BEMASSUNGS_BILD.zuege) {
    const std::int64_t n = static_cast<std::int64_t>(zug.x.size());
    if (n < 2) continue;
    switch (zug.art) {
      case 1:
        dxf_zug(row, n, zug.x.data(), zug.y.data());
        break;
      case 2:
        if (s.circle) s.circle(1, zug.x.data(), zug.y.data(), a.lt, a.farbe, folie, a.breite);
        break;
      case 3:
        // The polygon without its closing copy.
        if (s.hatch) s.hatch(1, 0, 0, n - 1, zug.x.data(), zug.y.data(), a.lt, a.farbe, folie, a.breite);
        break;
      case 4:
        if (s.line) s.line(zug.x[0], zug.y[0], zug.x[1], zug.y[1], a.lt, a.farbe, folie, a.breite);
        break;
      case 5: {
        const double x[3] = {zug.mx, zug.x.front(), zug.x.back()}, y[3] = {zug.my, zug.y.front(), zug.y.back()};
        if (s.circle) s.circle(2, x, y, a.lt, a.farbe, folie, a.breite);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace

namespace kzeichnen {

int bemassung_rechnen(double h) {
  auto& b = BEMASSUNGS_BILD;
  b = {};
  const auto& z = BEMASSUNG_ZUSTAND;
  switch (z.kind) {
    case 4:
    case 7:
      return kote(h);
    case 8:
      return winkel(h);
    default:
      return linear(h);
  }
}

int bemassung_lesen(std::int64_t& row) { return BMLES(row); }
int bemassung_zeichnen(std::int64_t& row) { return BMAUS(row); }
int bemassung_loeschen(std::int64_t& row) { return BMLOE(row); }

void bemassung_anmelden() {
  auto& z = BEMASSUNG_ZUSTAND;
  kdb::kopf_binden(126, &z.unterstrich);
  kdb::kopf_binden(127, &z.darstellung);
  kdb::kopf_binden(128, &z.dezimalen);
  kdb::kopf_binden(129, &z.markertyp);
  kdb::kopf_binden(130, &z.einheit);
  kdb::kopf_binden(131, &z.referenzpunkt);
  kdb::kopf_binden(132, &z.referenzwert);
  kdb::kopf_binden(133, &z.markierung);
  kdb::kopf_binden(172, &z.textrichtung);
  kdb::kopf_binden(173, &z.textabstand);
  kdb::kopf_binden(175, &z.hochstellen);
}

}  // namespace kzeichnen

int BMEIN(std::int64_t& art, std::int64_t& row, std::int64_t* punkte, std::int64_t& linie, double* x, double* y,
          double& schraeg, std::int64_t& richtung) {
  auto& z = BEMASSUNG_ZUSTAND;
  if (row > 0) {
    if (!E_FELD.in_use_range(row) || E_FELD.typ(row) != kdb::TYP_BEMASSUNG) return 1;
    const std::int64_t f = E_FELD.I(row, 4);
    if (art == 5) {
      if (f < 1) return 1;
      E_FELD.I(f, 12) = std::bit_cast<std::int64_t>(z.zweitmass);
      E_FELD.I(f, 13) = z.zweitmass_an;
    } else if (art == 6) {
      std::int64_t t = E_FELD.I(row, 11);
      const std::string neu = z.text.substr(0, std::min(z.text.size(), kTextLaenge));
      if (kbase::trim_right(neu).empty()) {
        if (t > 0) TLOE(t);
        E_FELD.I(row, 11) = 0;
      } else if (t > 0) {
        if (TLOE(t) != 0) return 1;
        t = 0;
        if (TEIN(t, neu, static_cast<std::int64_t>(neu.size())) != 0) return 1;
        E_FELD.I(row, 11) = t;
      } else {
        if (TEIN(t, neu, static_cast<std::int64_t>(neu.size())) != 0) return 1;
        E_FELD.I(row, 11) = t;
      }
    }
    return 0;
  }
  if (PKTEIN(punkte[0], x[0], y[0]) != 0) return 1;
  if (PKTEIN(punkte[1], x[1], y[1]) != 0) {
    PKTLOE(punkte[0]);
    return 1;
  }
  auto zurueck = [&] {
    PKTLOE(punkte[0]);
    PKTLOE(punkte[1]);
  };
  std::int64_t n = 0;
  if (ELEMPLATZ(n) != 0) {
    zurueck();
    return 1;
  }
  E_FELD.I(n, 1) = kdb::TYP_BEMASSUNG;
  std::int64_t f = n + 1;
  if (ELEMPLATZ(f) != 0) {
    E_FELD.I(n, 1) = 0;
    zurueck();
    return 1;
  }
  zeile_stempeln(n, kdb::TYP_BEMASSUNG);
  E_FELD.I(n, 4) = f;
  E_FELD.I(n, 7) = punkte[0];
  E_FELD.I(n, 8) = punkte[1];
  E_FELD.I(n, 9) = hat_linie(art) ? linie : 0;
  if (hat_linie(art) && linie > 0) LIBEZZAHL(linie, 1);
  if (art >= 4 && art <= 7) {
    E_FELD.R(n, 1) = x[2];
    E_FELD.R(n, 2) = y[2];
  }
  for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(f, c) = 0;
  E_FELD.I(f, 1) = -kdb::TYP_BEMASSUNG;
  E_FELD.I(f, 5) = z.unterstrich;
  E_FELD.I(f, 6) = z.fuellung;
  E_FELD.I(f, 7) = z.dezimalen;
  E_FELD.I(f, 8) = art;
  E_FELD.I(f, 9) = z.markertyp;
  E_FELD.I(f, 10) = z.einheit;
  E_FELD.I(f, 11) = richtung;
  E_FELD.R(f, 1) = z.markierung;
  E_FELD.R(f, 2) = schraeg;
  row = n;
  return 0;
}

int BMLES(const std::int64_t& row) {
  if (row <= 0 || !E_FELD.in_use_range(row)) return 1;
  auto& z = BEMASSUNG_ZUSTAND;
  std::int64_t f = E_FELD.I(row, 4);
  if (f < 1) {
    // An element of an older plan keeps its codes in digits of column 10.
    std::int64_t dez = 0, art = 0, typ = 0;
    const std::int64_t w = E_FELD.I(row, 10);
    INTGET(w, 1, dez);
    INTGET(w, 2, art);
    INTGET(w, 3, typ);
    f = row + 1;
    if (ELEMPLATZ(f) != 0) return 1;
    for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(f, c) = 0;
    E_FELD.I(f, 1) = -kdb::TYP_BEMASSUNG;
    E_FELD.I(f, 5) = 1;
    E_FELD.I(f, 7) = dez;
    E_FELD.I(f, 8) = art;
    E_FELD.I(f, 9) = typ;
    E_FELD.I(f, 10) = 1;
    E_FELD.R(f, 1) = 0.5;
    E_FELD.R(f, 2) = 0.0;
    E_FELD.I(row, 4) = f;
    E_FELD.I(row, 10) = 0;
  }
  z.pkt[0] = E_FELD.I(row, 7);
  z.pkt[1] = E_FELD.I(row, 8);
  z.linie = E_FELD.I(row, 9);
  z.textzeile = E_FELD.I(row, 11);
  z.r1 = E_FELD.R(row, 1);
  z.r2 = E_FELD.R(row, 2);
  z.strich = E_FELD.I(f, 5);
  z.fuell = E_FELD.I(f, 6);
  z.dez = E_FELD.I(f, 7);
  z.kind = E_FELD.I(f, 8);
  z.marker = E_FELD.I(f, 9);
  z.code = E_FELD.I(f, 10);
  z.richtung = E_FELD.I(f, 11);
  z.wert2 = std::bit_cast<double>(E_FELD.I(f, 12));
  z.zweit_an = E_FELD.I(f, 13);
  z.faktor = E_FELD.R(f, 1);
  z.schraeg = E_FELD.R(f, 2);
  for (int k = 0; k < 2; ++k)
    if (PKTLES(z.pkt[k], z.px[k], z.py[k]) != 0) return 1;
  z.text.assign(kTextLaenge, ' ');
  if (z.textzeile > 0) {
    char t[kdb::kTextLen];
    if (TLES(z.textzeile, t, kdb::kTextLen) != 0) return 1;
    z.text.assign(t, kTextLaenge);
  }
  return 0;
}

int BMAUS(const std::int64_t& row) {
  if (row <= 0) return 1;
  const auto& z = BEMASSUNG_ZUSTAND;
  SETATT(row);
  gint fehler = 0;
  double h = 0;
  GQCHH(fehler, h);
  if (bemassung_rechnen(h) != 0) return 1;
  auto& b = BEMASSUNGS_BILD;
  segment_auf(row, 4);
  GSCHUP(b.upx, b.upy);
  for (const auto& zug : b.zuege) {
    const gint n = static_cast<gint>(zug.x.size());
    if (zug.art == 1 || zug.art == 4 || zug.art == 5) {
      GPL(n, zug.x.data(), zug.y.data());
    } else if (zug.art == 2) {
      GKCIRC(2, zug.x.data(), zug.y.data(), 1, 0);
    } else {
      const gint stil = GKS_ATTRIBUTE.fuellstil;
      GSFAIS(2);
      GFA(n, zug.x.data(), zug.y.data());
      GSFAIS(stil);
    }
  }
  if (dxf_aktiv()) dxf_zuege(row);
  std::string zahl = b.zahl, hoch = b.hoch;
  const std::string_view ersatz = kbase::trim_right(z.text);
  if (!ersatz.empty()) {
    zahl = std::string(ersatz);
    hoch.clear();
  } else if (z.kind == 4 || z.kind == 7) {
    if (std::fabs(b.wert) < 1e-6)
      zahl = "+/-" + zahl;
    else if (b.wert > 0)
      zahl = "+" + zahl;
  }
  const std::int64_t ha = kAlMitte, va = (z.kind == 4 && z.richtung == 1) ? kAlOben : kAlUnten;
  text_aus(row, b.tx, b.ty, zahl, ha, va);
  hoch_aus(row, b.tx, b.ty, zahl, hoch, ha, va);
  if (z.zweit_an == 1) {
    text_aus(row, b.t2x, b.t2y, b.zahl2, kAlMitte, kAlOben);
    hoch_aus(row, b.t2x, b.t2y, b.zahl2, b.hoch2, kAlMitte, kAlOben);
  }
  segment_zu();
  return 0;
}

int BMLOE(const std::int64_t& row) {
  if (row <= 0 || !E_FELD.in_use_range(row)) return 1;
  const std::int64_t linie = E_FELD.I(row, 9), p1 = E_FELD.I(row, 7), p2 = E_FELD.I(row, 8),
                     t = E_FELD.I(row, 11);
  if (linie > 0) LIBEZZAHL(linie, -1);
  ELEMFREI(row);
  if (p1 > 0) PKTLOE(p1);
  if (p2 > 0) PKTLOE(p2);
  if (t > 0) TLOE(t);
  return 0;
}
