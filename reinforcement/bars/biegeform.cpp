/*
 * Turns a chain of line elements into the geometry of a bent bar and keeps it in step with linked
 * rows of E_FELD. The steps share the global BF_ZUSTAND: BFLES fills it from the rows,
 * BF_GEOMETRIE has BF_POLYGON intersect the lines and add the end legs, then derives sweeps, leg
 * lengths and the total, and BF_UMGRENZUNG reads the result. BFLES must come before BF_GEOMETRIE
 * for the same row, because the geometry step takes legs and lines from the state and not from the
 * row. Functions returning int give 0 for success.
 */
#include "reinforcement/bars/biegeform.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/base/curves.h"
#include "core/base/geom2d.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/services.h"
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "reinforcement/bars/verlegedaten.h"
#include "reinforcement/bars/verlegelinie.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/bars/verlegeflaeche.h"

namespace kbew {

// There is one current shape only: reading another row overwrites it, so values needed across a
// second BFLES have to be copied out first.
BfZustand BF_ZUSTAND;
BewDienste BEW_DIENSTE;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kZweiPi = 2.0 * kPi;

// Some integer columns of E_FELD carry reals as raw bit patterns; a numeric cast in place of these
// two helpers would destroy the value.
double real_aus(std::int64_t w) { return std::bit_cast<double>(w); }
std::int64_t real_ein(double v) { return std::bit_cast<std::int64_t>(v); }

// One line of the shape as the polyline sees it.
struct Linie {
  std::int64_t art = 0;                  // 1, 2 straight; 3, 4 circular
  double ax = 0, ay = 0, bx = 0, by = 0;  // straight: drawn from A to B
  double r1 = 0;                          // first real of the line
  double cx = 0, cy = 0, r = 0, w2 = 0;   // circular: centre, radius, stored angle
  bool kreis() const { return art >= 3; }
};

// Vectors shorter than 1e-30 give (0, 0) instead of a division by zero, so an offset built on such
// a direction leaves its point where it was.
void einheit(double vx, double vy, double& ux, double& uy) {
  const double l = std::hypot(vx, vy);
  if (l < 1e-30) {
    ux = uy = 0.0;
    return;
  }
  ux = vx / l;
  uy = vy / l;
}

// Reads one line element and moves it sideways by h, half the bar diameter in metres or 0 for the
// plain line. A row that is unused, of another type or of a kind outside 1 to 4 is refused, which
// makes the whole polygon fail.
int linie_lesen(std::int64_t row, double h, Linie& l) {
  std::int64_t p[3]{};
  double x[8]{}, y[8]{};
  std::int64_t art = 0;
  if (row <= 0 || !E_FELD.in_use_range(row) || E_FELD.typ(row) != kdb::TYP_LINIE) return 1;
  if (LILES(row, p, x, y, art) != 0) return 1;
  if (art < 1 || art > 4) return 1;
  LIRECH(row, x, y);
  l.art = art;
  if (art <= 2) {
    l.ax = x[4], l.ay = y[4];
    l.bx = x[5], l.by = y[5];
    l.r1 = x[3];
    if (h != 0.0) {
      // The side follows where A lies against the line through the
      // reference points (a one-point line: its point and direction).
      double rx1 = x[1], ry1 = y[1], rx2 = 0, ry2 = 0;
      if (E_FELD.I(row, 8) > 0) {
        rx2 = x[2], ry2 = y[2];
      } else {
        rx2 = x[1] + std::cos(y[3]);
        ry2 = y[1] + std::sin(y[3]);
      }
      // The cross product is positive when A lies left of the reference direction. The shift then
      // goes to the left of A->B, otherwise to the right; the small tolerance lets a point lying
      // on the reference line count as left.
      const double seite = (rx2 - rx1) * (l.ay - ry1) - (ry2 - ry1) * (l.ax - rx1);
      double ux = 0, uy = 0;
      einheit(l.bx - l.ax, l.by - l.ay, ux, uy);
      const double s = seite >= -1e-12 ? h : -h;
      l.ax -= s * uy, l.ay += s * ux;
      l.bx -= s * uy, l.by += s * ux;
    }
  } else {
    l.cx = x[4], l.cy = y[4];
    // A circle is offset by shrinking its radius about the same centre: r = 0.200 with h = 0.010
    // becomes 0.190.
    l.r = x[6] - h;
    l.w2 = y[3];
  }
  return 0;
}

// Intersection of two consecutive lines.
int schnitt(const Linie& a, const Linie& b, double& xs, double& ys) {
  if (!a.kreis() && !b.kreis()) {
    double t1 = 0, t2 = 0;
    return V2SGEGE(a.ax, a.ay, a.bx, a.by, b.ax, b.ay, b.bx, b.by, xs, ys, t1, t2);
  }
  std::int64_t n = 0;
  double x[2]{}, y[2]{};
  if (a.kreis() && b.kreis()) {
    if (V2SKRKR(a.cx, a.cy, a.r, b.cx, b.cy, b.r, n, x, y) != 0 || n < 1) return 1;
    xs = x[0], ys = y[0];
    return 0;
  }
  const Linie& g = a.kreis() ? b : a;
  const Linie& k = a.kreis() ? a : b;
  if (V2SGEKR(g.ax, g.ay, g.bx, g.by, k.cx, k.cy, k.r, n, x, y) != 0 || n < 1) return 1;
  // A straight line may cut the circle twice; the sign of its first real picks the hit, negative
  // meaning the second. Two circles have no such switch and take their first intersection.
  const int i = (n >= 2 && g.r1 < 0.0) ? 1 : 0;
  xs = x[i], ys = y[i];
  return 0;
}

// Running direction of a line at a point: A->B, on a circle the radius
// turned by +90 degrees.
void richtung(const Linie& l, double px, double py, double& ux, double& uy) {
  // The vector being turned runs from the point to the centre: at (1, 0) on a circle about the
  // origin the result is (0, -1).
  if (l.kreis())
    einheit(-(l.cy - py), l.cx - px, ux, uy);
  else
    einheit(l.bx - l.ax, l.by - l.ay, ux, uy);
}

double hakenlaenge(double d, std::int64_t art, double wert) {
  double l = 0.0;
  if (BEW_DIENSTE.stb_lhak) BEW_DIENSTE.stb_lhak(d, hakenart(art), l);
  l = std::max(l, std::fabs(wert));
  return wert >= 0.0 ? l : -l;
}

// Points count from 1. Ten lines give nine intersections, and one added point at each end makes
// eleven, which stays within the arrays.
struct Polygon {
  std::int64_t n = 0;
  double x[kBfPunkte + 2]{}, y[kBfPunkte + 2]{};
  void vorne(double px, double py) {
    for (std::int64_t i = n; i >= 1; --i) x[i + 1] = x[i], y[i + 1] = y[i];
    x[1] = px, y[1] = py;
    ++n;
  }
  void hinten(double px, double py) {
    ++n;
    x[n] = px, y[n] = py;
  }
};

// Writes two parallel strokes, each 0.02 m off the segment P-Q, as four consecutive points
// starting at the given array position.
void stoss(double px, double py, double qx, double qy, double* sx, double* sy) {
  double ux = 0, uy = 0;
  einheit(qx - px, qy - py, ux, uy);
  const double nx = -uy * 0.02, ny = ux * 0.02;
  sx[0] = px + nx, sy[0] = py + ny, sx[1] = qx + nx, sy[1] = qy + ny;
  sx[2] = px - nx, sy[2] = py - ny, sx[3] = qx - nx, sy[3] = qy - ny;
}

}  // namespace

// This list, the cases of hakenart and the hook cases in BF_POLYGON cover the same five kinds. A
// new hook kind has to be added to all of them, or its leg would be measured as an arc when its
// line is circular.
bool ist_haken(std::int64_t art) { return (art >= 3 && art <= 6) || art == 8; }

std::int64_t hakenart(std::int64_t art) {
  switch (art) {
    case SA_BUEGELHAKEN_90: return 0;
    case SA_BUEGELHAKEN_45: return 1;
    case SA_HAKEN_90: return 3;
    case SA_HAKEN_30: return 4;
    case SA_STUETZENBUEGELHAKEN_90: return 2;
    default: return -1;
  }
}

}  // namespace kbew

using namespace kbew;

// Intersects each line with its successor to get the bends, then adds or shifts the end points by
// leg kind, and finally copies points and leg data into the state. All failures return before the
// stored points are replaced, though the bend angles may already be partly rewritten.
int BF_POLYGON(const std::int64_t& modus, const double& dm) {
  auto& z = BF_ZUSTAND;
  const std::int64_t m = z.linien;
  if (m < 2 || m > kBfLinien) return 1;
  // The diameter is in millimetres and the shape in metres, so half of it is 0.0005 * dm: a 20 mm
  // bar gives 0.010 m.
  const double h = modus == 1 ? 0.0005 * dm : 0.0;
  Linie lin[kBfLinien + 1];
  for (std::int64_t k = 1; k <= m; ++k)
    if (linie_lesen(z.linie[static_cast<std::size_t>(k)], h, lin[k]) != 0) return 1;

  Polygon p;
  p.n = m - 1;
  for (std::int64_t i = 1; i <= m - 1; ++i) {
    if (schnitt(lin[i], lin[i + 1], p.x[i], p.y[i]) != 0) return 1;
    double u1x = 0, u1y = 0, u2x = 0, u2y = 0, w = 0;
    richtung(lin[i], p.x[i], p.y[i], u1x, u1y);
    richtung(lin[i + 1], p.x[i], p.y[i], u2x, u2y);
    V2WGEGE(0.0, 0.0, u1x, u1y, 0.0, 0.0, u2x, u2y, w);
    z.knick[static_cast<std::size_t>(i)] = w;
  }
  // Only a butt joint writes marks, so those of an earlier shape or pass must be cleared here.
  for (auto& v : z.sx) v = 0.0;
  for (auto& v : z.sy) v = 0.0;

  // Start leg: leg k lies on line k + versatz.
  std::int64_t versatz = 1;
  const double d = dm;
  {
    const Linie& l1 = lin[1];
    const Linie& l2 = lin[2];
    const double R = z.anfang_wert;
    const double p1x = p.x[1], p1y = p.y[1];
    // The point the bar runs to from P1 (a second point on line 2 when
    // the shape has one point only).
    double p2x = 0, p2y = 0;
    if (p.n >= 2) {
      p2x = p.x[2], p2y = p.y[2];
    } else if (l2.kreis()) {
      V2ROTP(l2.cx, l2.cy, p1x, p1y, 0.1 / std::max(l2.r, 1e-30), p2x, p2y);
    } else {
      p2x = p1x + (l2.bx - l2.ax), p2y = p1y + (l2.by - l2.ay);
    }
    double ux = 0, uy = 0;
    einheit(p2x - p1x, p2y - p1y, ux, uy);
    switch (z.anfang_art) {
      case SA_FESTE_LAENGE:
        if (std::fabs(R) >= 0.001) {
          double nx = 0, ny = 0;
          if (l1.kreis()) {
            V2ROTP(l1.cx, l1.cy, p1x, p1y, -R / l1.r, nx, ny);
          } else {
            double vx = 0, vy = 0;
            einheit(l1.ax - l1.bx, l1.ay - l1.by, vx, vy);
            nx = p1x + R * vx, ny = p1y + R * vy;
          }
          p.vorne(nx, ny);
          versatz = 0;
        }
        break;
      case SA_GERADE:
        if (std::fabs(R) >= 0.001) {
          const double a = std::fabs(R);
          // The absolute value goes back into the state, so a later BFEIN stores the length
          // without its sign.
          z.anfang_wert = a;
          double nx = 0, ny = 0;
          if (p.n == 1) {
            double vx = 0, vy = 0;
            einheit(l2.bx - l2.ax, l2.by - l2.ay, vx, vy);
            p.vorne(p1x + a * vx, p1y + a * vy);
          } else if (l2.kreis()) {
            V2ROTP(l2.cx, l2.cy, p1x, p1y, -a / l2.r, nx, ny);
            p.x[1] = nx, p.y[1] = ny;
          } else {
            // No point is added here: the first one slides back along leg 1, which makes that leg
            // longer by a.
            p.x[1] = p1x - a * ux, p.y[1] = p1y - a * uy;
          }
        }
        break;
      case SA_BUEGELHAKEN_90:
      case SA_HAKEN_90:
      case SA_STUETZENBUEGELHAKEN_90: {
        const double L = hakenlaenge(d, z.anfang_art, R);
        if (l2.kreis()) {
          double vx = 0, vy = 0;
          einheit(l2.cx - p1x, l2.cy - p1y, vx, vy);
          p.vorne(p1x + L * vx, p1y + L * vy);
        } else {
          // (-uy, ux) is the left-hand normal of the bar direction, so a positive length turns the
          // hook to the left and a negative one to the right.
          p.vorne(p1x - L * uy, p1y + L * ux);
        }
        versatz = 0;
        break;
      }
      case SA_BUEGELHAKEN_45:
      case SA_HAKEN_30: {
        const double a = z.anfang_art == SA_BUEGELHAKEN_45 ? kPi / 4.0 : kPi / 6.0;
        const double L = hakenlaenge(d, z.anfang_art, R);
        const double s = L >= 0.0 ? 1.0 : -1.0, Lm = std::fabs(L);
        if (l2.kreis()) {
          double vx = 0, vy = 0;
          einheit(l2.cx - p1x, l2.cy - p1y, vx, vy);
          const double qx = p1x + s * Lm * std::sin(a) * vx, qy = p1y + s * Lm * std::sin(a) * vy;
          double wx = 0, wy = 0;
          einheit(p1x - qx, p1y - qy, wx, wy);
          p.vorne(qx - Lm * std::cos(a) * wy, qy + Lm * std::cos(a) * wx);
        } else {
          // The hook folds back over the bar at angle a, its tip staying Lm away from the bend.
          // For Lm = 0.10 at 45 degrees the tip lies 0.071 along the bar and 0.071 beside it; at
          // 30 degrees it is 0.087 and 0.050.
          const double qx = p1x + Lm * std::cos(a) * ux, qy = p1y + Lm * std::cos(a) * uy;
          p.vorne(qx - s * Lm * std::sin(a) * uy, qy + s * Lm * std::sin(a) * ux);
        }
        versatz = 0;
        break;
      }
      case SA_STUMPFSTOSS: {
        double qx = p1x + 0.1 * ux, qy = p1y + 0.1 * uy;
        if (l2.kreis()) V2ROTP(l2.cx, l2.cy, p1x, p1y, 0.1 / l2.r, qx, qy);
        stoss(p1x, p1y, qx, qy, &z.sx[1], &z.sy[1]);
        break;
      }
      default: break;
    }
  }
  // End leg, mirrored.
  {
    const Linie& lm = lin[m];
    const Linie& l1 = lin[1];
    const double R = z.ende_wert;
    const double pnx = p.x[p.n], pny = p.y[p.n];
    double vorx = 0, vory = 0;  // the point the bar comes from
    // The count already includes a point put in front by the start leg, so the start has to be
    // finished first. A shape with a single bend then takes its direction from that added leg.
    if (p.n >= 2) {
      vorx = p.x[p.n - 1], vory = p.y[p.n - 1];
    } else if (lm.kreis()) {
      V2ROTP(lm.cx, lm.cy, pnx, pny, -0.1 / std::max(lm.r, 1e-30), vorx, vory);
    } else {
      vorx = pnx - (lm.bx - lm.ax), vory = pny - (lm.by - lm.ay);
    }
    double ux = 0, uy = 0;
    einheit(pnx - vorx, pny - vory, ux, uy);
    switch (z.ende_art) {
      case SA_FESTE_LAENGE:
        if (std::fabs(R) >= 0.001) {
          double nx = 0, ny = 0;
          if (lm.kreis()) {
            V2ROTP(lm.cx, lm.cy, pnx, pny, R / lm.r, nx, ny);
          } else {
            double vx = 0, vy = 0;
            einheit(lm.bx - lm.ax, lm.by - lm.ay, vx, vy);
            nx = pnx + R * vx, ny = pny + R * vy;
          }
          p.hinten(nx, ny);
        }
        break;
      case SA_GERADE:
        if (std::fabs(R) >= 0.001) {
          const double a = std::fabs(R);
          z.ende_wert = a;
          if (p.n == 1) {
            double vx = 0, vy = 0;
            einheit(l1.ax - l1.bx, l1.ay - l1.by, vx, vy);
            p.hinten(pnx + a * vx, pny + a * vy);
          } else if (lm.kreis()) {
            V2ROTP(lm.cx, lm.cy, pnx, pny, a / lm.r, p.x[p.n], p.y[p.n]);
          } else {
            p.x[p.n] = pnx + a * ux, p.y[p.n] = pny + a * uy;
          }
        }
        break;
      case SA_BUEGELHAKEN_90:
      case SA_HAKEN_90:
      case SA_STUETZENBUEGELHAKEN_90: {
        const double L = hakenlaenge(d, z.ende_art, R);
        if (lm.kreis()) {
          double vx = 0, vy = 0;
          einheit(lm.cx - pnx, lm.cy - pny, vx, vy);
          p.hinten(pnx + L * vx, pny + L * vy);
        } else {
          p.hinten(pnx - L * uy, pny + L * ux);
        }
        break;
      }
      case SA_BUEGELHAKEN_45:
      case SA_HAKEN_30: {
        const double a = z.ende_art == SA_BUEGELHAKEN_45 ? kPi / 4.0 : kPi / 6.0;
        const double L = hakenlaenge(d, z.ende_art, R);
        const double s = L >= 0.0 ? 1.0 : -1.0, Lm = std::fabs(L);
        if (lm.kreis()) {
          double vx = 0, vy = 0;
          einheit(lm.cx - pnx, lm.cy - pny, vx, vy);
          const double qx = pnx + s * Lm * std::sin(a) * vx, qy = pny + s * Lm * std::sin(a) * vy;
          double wx = 0, wy = 0;
          einheit(pnx - qx, pny - qy, wx, wy);
          p.hinten(qx + Lm * std::cos(a) * wy, qy - Lm * std::cos(a) * wx);
        } else {
          // The direction u now points out of the bar, so folding back means subtracting it; the
          // sideways term keeps the same sign as at the start, and a positive hook again lies to
          // the left.
          const double qx = pnx - Lm * std::cos(a) * ux, qy = pny - Lm * std::cos(a) * uy;
          p.hinten(qx - s * Lm * std::sin(a) * uy, qy + s * Lm * std::sin(a) * ux);
        }
        break;
      }
      case SA_STUMPFSTOSS: {
        double qx = pnx - 0.1 * ux, qy = pny - 0.1 * uy;
        if (lm.kreis()) V2ROTP(lm.cx, lm.cy, pnx, pny, -0.1 / lm.r, qx, qy);
        // The end marks use slots 5 to 8, leaving those of the start in 1 to 4 intact.
        stoss(pnx, pny, qx, qy, &z.sx[5], &z.sy[5]);
        break;
      }
      default: break;
    }
  }

  z.n = p.n;
  for (std::int64_t i = 1; i <= p.n; ++i) {
    z.px[static_cast<std::size_t>(i)] = p.x[i];
    z.py[static_cast<std::size_t>(i)] = p.y[i];
  }
  for (std::int64_t k = 1; k <= kBfPunkte; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // The clamp keeps the line index inside the chain even for slots past the last leg; those
    // slots are then set to zero, so nothing of a longer earlier shape remains.
    const std::int64_t li = std::clamp<std::int64_t>(k + versatz, 1, m);
    const bool gueltig = k <= p.n - 1;
    const Linie& l = lin[li];
    z.art[i] = gueltig ? l.art : 0;
    z.mx[i] = gueltig ? l.cx : 0.0;
    z.my[i] = gueltig ? l.cy : 0.0;
    z.radius[i] = gueltig ? l.r : 0.0;
    z.winkel2[i] = gueltig ? l.w2 : 0.0;
  }
  z.bezug = versatz == 0 ? 2 : 1;
  return 0;
}

// Works on the shape held in the state; the row serves only to receive the length and count. On
// failure geometrie_zeile becomes 0, so the state no longer claims to hold geometry for a row.
int BF_GEOMETRIE(const std::int64_t& row) {
  auto& z = BF_ZUSTAND;
  if (row <= 0 || !E_FELD.in_use_range(row)) {
    z.geometrie_zeile = 0;
    return 1;
  }
  // A shape without a position has no real diameter yet and is computed with 6 mm.
  const double d = z.position < 1 ? 6.0 : z.dm;
  // Both passes write to the same arrays, so the thick outline is built first and copied away. The
  // second pass then leaves the points on the lines themselves, and the lengths below are measured
  // from those.
  if (z.wahre_dicke != 0) {
    if (BF_POLYGON(1, d) != 0) {
      z.geometrie_zeile = 0;
      return 1;
    }
    z.n_dick = z.n;
    z.dx = z.px;
    z.dy = z.py;
    z.sx_dick = z.sx;
    z.sy_dick = z.sy;
  }
  if (BF_POLYGON(0, d) != 0) {
    z.geometrie_zeile = 0;
    return 1;
  }
  if (z.wahre_dicke == 0) {
    z.n_dick = z.n;
    z.dx = z.px;
    z.dy = z.py;
    z.sx_dick = z.sx;
    z.sy_dick = z.sy;
  }

  // Helix data of the position, asked once when an arc leg needs them.
  bool wendel_gefragt = false;
  std::int64_t w_art = 0, w_anzahl = 0, w_ende = 0;
  double w_hoehe = 0.0;
  double summe = 0.0;
  for (std::int64_t i = 1; i <= z.n - 1; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // A hook at either end is drawn straight even when the line its leg is assigned to is
    // circular, so its length is the distance between its points.
    const bool gerade = z.art[k] < 3 || (i == 1 && ist_haken(z.anfang_art)) || (i == z.n - 1 && ist_haken(z.ende_art));
    double len = 0.0, w = 0.0;
    if (gerade) {
      len = std::hypot(z.px[k + 1] - z.px[k], z.py[k + 1] - z.py[k]);
    } else {
      V2WGEGE(z.mx[k], z.my[k], z.px[k], z.py[k], z.mx[k], z.my[k], z.px[k + 1], z.py[k + 1], w);
      // Coinciding end points mean a full circle and not an empty arc.
      if (std::fabs(w) < 1e-5) w = kZweiPi;
      // The measured angle cannot show extra turns, so whole turns are taken from the angle stored
      // with the line: w = 1.0 with a stored 13.566 adds two turns and gives 13.566.
      if (z.winkel2[k] > w) w += std::trunc((z.winkel2[k] + 1e-6) / kZweiPi) * kZweiPi;
      // The length is measured on the bar axis, half a diameter inside the circle: radius 0.200
      // with a 20 mm bar gives 0.190.
      const double rm = z.radius[k] - 0.0005 * d;
      len = rm * w;
      if (!wendel_gefragt && z.position > 0 && VF_ZUSTAND.vor.wendellaenge == 1) {
        wendel_gefragt = true;
        VF_WENDEL(z.position, w_art, w_anzahl, w_hoehe, w_ende);
      }
      if (w_art == 3) {
        const double kw = static_cast<double>(std::max<std::int64_t>(w_anzahl - 1, 1));
        const double c = kZweiPi * rm;
        // Each turn is the hypotenuse of pitch and circumference. A height of 1.0 with w_anzahl =
        // 11 makes 10 turns of pitch 0.1; the end kind then adds one or two flat turns.
        len = kw * std::sqrt((w_hoehe / kw) * (w_hoehe / kw) + c * c);
        if (w_ende == 1 || w_ende == 2) len += c;
        if (w_ende == 3) len += 2.0 * c;
      }
    }
    z.sweep[k] = w;
    z.schenkel[k] = len;
    summe += len;
  }
  if (BEW_DIENSTE.stb_aufrunden_cm) BEW_DIENSTE.stb_aufrunden_cm(summe);
  z.gesamt = summe;

  // From here on legs may vary from bar to bar. With no variable leg the total is final and the
  // function ends early.
  std::int64_t nv = static_cast<std::int64_t>(std::llround(z.x[1]));
  if (nv < 1) {
    E_FELD.R(row, 1) = z.gesamt;
    z.geometrie_zeile = row;
    return 0;
  }
  if (nv > 4) nv = 1;
  double s = z.x[5], L = z.x[4];
  std::int64_t anzahl_verlegt = 0;
  if (z.position > 0) {
    double s2 = 0.0, L2 = 0.0;
    POS_VERLEGUNG(z.position, s2, L2, anzahl_verlegt);
    // Values from actual laying elements take precedence over the spacing and length stored with
    // the shape.
    if (anzahl_verlegt != 0) {
      s = s2;
      L = L2;
    }
  }
  if (!(L > 0.0) || !std::isfinite(L) || !std::isfinite(s)) {
    // No laying length, no bars to vary over: the shape keeps its length.
    kdb::gkserr("bf_geometrie: Verlegelaenge <= 0, keine X-Laengen, Zeile " + std::to_string(row));
    z.xn = 0;
    E_FELD.R(row, 1) = z.gesamt;
    z.geometrie_zeile = row;
    return 0;
  }
  std::int64_t N = z.xn;
  if (s > 0.0) {
    // Adding 1.7 before truncation counts the first bar and one more once the remainder reaches
    // 0.3 of a spacing. L = 3.00 at s = 0.15 gives 21.7, so 21 bars; L = 3.10 gives 22.37, so 22.
    // The cap keeps the conversion to an integer in range.
    const double q = L / s + 1.7;
    N = q > 9.0e15 ? std::int64_t(9.0e15) : static_cast<std::int64_t>(q);
  } else if (s < 0.0) {
    N = std::llround(std::min(-s, 9.0e15));
  }
  // At least two bars are needed, since the step divides by N - 1.
  N = std::max<std::int64_t>(N, 2);
  z.xn = N;
  const double schritt = L / static_cast<double>(N - 1);
  double basis = 0.0;
  for (std::int64_t i = 1; i <= z.n - 1; ++i) {
    bool variabel = false;
    for (std::int64_t k = 1; k <= nv; ++k)
      if (std::llround(z.x[static_cast<std::size_t>(5 + k)]) == i) variabel = true;
    if (!variabel) basis += z.schenkel[static_cast<std::size_t>(i)];
  }
  // Total of bar j: the fixed legs and every variable length whose leg
  // exists in the shape.
  auto gesamt_j = [&](double j, double* spalten) {
    double t = basis;
    for (std::int64_t k = 1; k <= nv; ++k) {
      const auto kk = static_cast<std::size_t>(k);
      const double v = z.x[9 + kk] + j * z.inkrement[kk];
      if (spalten) spalten[k] = v;
      const std::int64_t leg = std::llround(z.x[5 + kk]);
      if (leg >= 1 && leg <= z.n - 1) t += v;
    }
    return t;
  };
  for (std::int64_t k = 1; k <= 4; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    // The change from one bar to the next: 1.0 to 2.0 over 21 bars gives 0.05.
    z.inkrement[kk] = k <= nv ? (z.x[13 + kk] - z.x[9 + kk]) * schritt / L : 0.0;
  }
  // The table stops at 500 bars, but the mean below still uses the true last bar N - 1.
  const std::int64_t zeilen = std::min<std::int64_t>(N, kXZeilen);
  for (std::int64_t j = 0; j < zeilen; ++j) {
    auto& zeile = z.xtab[static_cast<std::size_t>(j + 1)];
    zeile.fill(0.0);
    zeile[static_cast<std::size_t>(nv + 1)] = gesamt_j(static_cast<double>(j), zeile.data());
  }
  // The totals grow linearly: their mean is the mean of the first and last.
  const double mittel = 0.5 * (gesamt_j(0.0, nullptr) + gesamt_j(static_cast<double>(N - 1), nullptr));
  E_FELD.R(row, 1) = mittel;
  // The count is written only while nothing has been laid for the position; otherwise the stored
  // count is left alone.
  if (z.position > 0 && anzahl_verlegt <= 0) E_FELD.I(row, 11) = N;
  z.geometrie_zeile = row;
  return 0;
}

// Follows column 4 from the main row to row 2 and on to row 3. A broken chain returns 1 after
// position, type, diameter and length have already been replaced, so the state is then a mixture
// and must not be used.
int BFLES(const std::int64_t& row) {
  auto& z = BF_ZUSTAND;
  if (row <= 0 || !E_FELD.in_use_range(row)) return 1;
  z.position = E_FELD.I(row, 7);
  z.typ = E_FELD.I(row, 1);
  if (z.typ == kdb::TYP_BIEGEMATTE) {
    const double mw = real_aus(E_FELD.I(row, 8));
    // The mesh number is stored as a real; rounding a NaN or a huge value would be undefined, so
    // these become mesh 0.
    z.matte = std::isfinite(mw) && std::fabs(mw) < 9.0e15 ? std::llround(mw) : 0;
    if (z.position < 1) {
      z.dm = 10.0;
      z.matte12 = 10.0;
      z.matte8 = 0.15;
    } else {
      MATTE_WERT(z.matte, 12, z.matte12);
      MATTE_WERT(z.matte, 13, z.dm);
      MATTE_WERT(z.matte, 8, z.matte8);
    }
  } else {
    z.dm = real_aus(E_FELD.I(row, 8));
  }
  z.laenge = E_FELD.R(row, 1);
  const std::int64_t r2 = E_FELD.I(row, 4);
  if (r2 <= 0 || !E_FELD.in_use_range(r2)) return 1;
  const std::int64_t r3 = E_FELD.I(r2, 4);
  if (r3 <= 0 || !E_FELD.in_use_range(r3)) return 1;
  z.zeile2 = r2;
  z.zeile3 = r3;
  z.auszug = E_FELD.I(r2, 2);
  z.marke = E_FELD.I(r2, 3);
  z.anfang_art = E_FELD.I(r2, 5);
  z.ende_art = E_FELD.I(r2, 6);
  z.dornfaktor = real_aus(E_FELD.I(r2, 13));
  z.querstaebe_vom_ende = E_FELD.I(r2, 12) == 1 ? 1 : 0;
  z.anfang_wert = E_FELD.R(r2, 1);
  z.ende_wert = E_FELD.R(r2, 2);
  z.linien = std::clamp<std::int64_t>(E_FELD.I(r3, 2), 0, kBfLinien);
  for (int k = 1; k <= kBfLinien; ++k) {
    const std::int64_t v = k <= 5 ? E_FELD.I(r2, 6 + k) : E_FELD.I(r3, 1 + k);
    z.linie[static_cast<std::size_t>(k)] = (k <= z.linien && v > 0) ? v : 0;
  }
  z.eigene_anzahl = E_FELD.I(r3, 3);
  z.ml_stahl = E_FELD.I(r3, 5);
  z.ml_beton = E_FELD.I(r3, 6);
  z.ml_r1 = E_FELD.R(r3, 1);
  z.ml_r2 = E_FELD.R(r3, 2);

  // Only the count is reset; the other X-values may still belong to an earlier shape and mean
  // nothing while it is 0.
  z.x[1] = 0.0;
  const std::int64_t xk = E_FELD.I(row, 9);
  if (xk > 0) {
    double a[kXWerte]{};
    std::int64_t id1 = 0, id2 = 0, mm = 0, nn = 0;
    const bool gelesen = RDATLES(xk, id1, id2, kXWerte, mm, nn, a) == 0;
    const std::int64_t n = gelesen ? std::bit_cast<std::int64_t>(a[0]) : 0;
    if (!gelesen || n < 1 || n > 4) {
      // A bad link is dropped; a data element behind it goes with it.
      if (E_FELD.in_use_range(xk) && E_FELD.typ(xk) == kdb::TYP_DATEN) ELEMFREI(xk);
      E_FELD.I(row, 9) = 0;
    } else {
      for (int i = 1; i <= kXWerte; ++i) {
        const double v = a[i - 1];
        // Value 1 and values 6 to 9 are integers stored as bit patterns; xwerte_packen is the
        // exact reverse and must change together with this.
        const bool ganz = i == 1 || (i >= 6 && i <= 9);
        z.x[static_cast<std::size_t>(i)] = ganz ? static_cast<double>(std::bit_cast<std::int64_t>(v)) : v;
      }
    }
  }
  return 0;
}

void BFLES_MATTE(const std::int64_t& row, std::int64_t& punkte) {
  // Set first so that the caller has a usable count on either failure.
  punkte = 2;
  if (BFLES(row) != 0 || BF_GEOMETRIE(row) != 0) return;
  punkte = BF_ZUSTAND.n;
}

namespace {

// The 17 values as stored: the count and the leg numbers as integers.
void xwerte_packen(double* a) {
  const auto& z = BF_ZUSTAND;
  for (int i = 1; i <= kXWerte; ++i) {
    const double v = z.x[static_cast<std::size_t>(i)];
    const bool ganz = i == 1 || (i >= 6 && i <= 9);
    a[i - 1] = ganz ? std::bit_cast<double>(static_cast<std::int64_t>(std::llround(v))) : v;
  }
}

void linien_schreiben(std::int64_t r2, std::int64_t r3) {
  const auto& z = BF_ZUSTAND;
  for (int k = 1; k <= kBfLinien; ++k) {
    const std::int64_t v = k <= z.linien ? z.linie[static_cast<std::size_t>(k)] : 0;
    if (k <= 5)
      E_FELD.I(r2, 6 + k) = v;
    else
      E_FELD.I(r3, 1 + k) = v;
  }
}

}  // namespace

// A new element takes its end legs from the presets, not from the current legs, and stores no
// X-lengths. An existing one takes the current legs, lines and X-values. The new row number is
// handed back only once the element is complete.
int BFEIN(std::int64_t& row) {
  auto& z = BF_ZUSTAND;
  if (row <= 0) {
    std::int64_t r[3];
    if (kbew::zeilen_anlegen(kdb::TYP_BIEGEFORM, 3, r) != 0) return 1;
    const std::int64_t h = r[0], r2 = r[1], r3 = r[2];
    E_FELD.I(h, 8) = real_ein(kPlatzhalterDm);
    E_FELD.I(h, 10) = 1;
    E_FELD.R(h, 1) = z.gesamt;
    E_FELD.I(r2, 5) = z.vor_anfang_art;
    E_FELD.I(r2, 6) = z.vor_ende_art;
    E_FELD.R(r2, 1) = z.vor_anfang_wert;
    E_FELD.R(r2, 2) = z.vor_ende_wert;
    E_FELD.I(r3, 2) = z.linien;
    E_FELD.I(r3, 5) = 1;
    E_FELD.I(r3, 6) = 25;
    E_FELD.I(r3, 12) = 2;
    E_FELD.R(r3, 1) = 1.0;
    E_FELD.R(r3, 2) = 1.0;
    linien_schreiben(r2, r3);
    // Enters one use for each line of the new shape; BFLOE takes it back with -1.
    for (int k = 1; k <= z.linien; ++k) LIBEZZAHL(z.linie[static_cast<std::size_t>(k)], 1);
    row = h;
    return 0;
  }
  if (!E_FELD.in_use_range(row)) return 1;
  const std::int64_t r2 = E_FELD.I(row, 4);
  if (r2 <= 0 || !E_FELD.in_use_range(r2)) return 1;
  const std::int64_t r3 = E_FELD.I(r2, 4);
  if (r3 <= 0 || !E_FELD.in_use_range(r3)) return 1;
  // The X-length data element first: a missing one is created before the
  // shape is touched, so a full field leaves the shape as it was.
  const std::int64_t nv = std::llround(z.x[1]);
  std::int64_t xk = E_FELD.I(row, 9);
  const bool vorhanden = xk > 0 && E_FELD.in_use_range(xk) && E_FELD.typ(xk) == kdb::TYP_DATEN;
  if (nv >= 1) {
    double a[kXWerte]{};
    xwerte_packen(a);
    std::int64_t ziel = vorhanden ? xk : 0;
    if (RDATEIN(ziel, 0, 0, kXWerte, kXWerte, 1, a) != 0) return 1;
    E_FELD.I(row, 9) = ziel;
  } else {
    // With no variable legs left, the data element has no further use and is freed before its link
    // is cleared.
    if (vorhanden) ELEMFREI(xk);
    E_FELD.I(row, 9) = 0;
  }
  E_FELD.I(r2, 5) = z.anfang_art;
  E_FELD.I(r2, 6) = z.ende_art;
  E_FELD.R(r2, 1) = z.anfang_wert;
  E_FELD.R(r2, 2) = z.ende_wert;
  linien_schreiben(r2, r3);
  return 0;
}

// Frees the X-length element and releases the lines before the main row goes, because the links to
// both are read from the shape's own rows.
int BFLOE(const std::int64_t& row) {
  if (row <= 0 || !E_FELD.in_use_range(row)) return 1;
  const std::int64_t xk = E_FELD.I(row, 9);
  if (xk > 0 && E_FELD.in_use_range(xk) && E_FELD.typ(xk) == kdb::TYP_DATEN) ELEMFREI(xk);
  const std::int64_t r2 = E_FELD.I(row, 4);
  if (r2 > 0 && E_FELD.in_use_range(r2)) {
    for (int c = 7; c <= 11; ++c) LIBEZZAHL(E_FELD.I(r2, c), -1);
    const std::int64_t r3 = E_FELD.I(r2, 4);
    if (r3 > 0 && E_FELD.in_use_range(r3))
      for (int c = 7; c <= 11; ++c) LIBEZZAHL(E_FELD.I(r3, c), -1);
  }
  ELEMFREI(row);
  BF_ZUSTAND.geometrie_zeile = 0;
  return 0;
}

void BEW_MARKIEREN(const std::int64_t& row, const std::int64_t& mit_bezug) {
  if (!E_FELD.in_use_range(row)) return;
  const std::int64_t bits = (std::int64_t{1} << CBIT.selektiert) | (std::int64_t{1} << CBIT.markiert);
  // The bits are added to column 3 without disturbing others there; links that are empty or point
  // to unused rows are skipped.
  auto setzen = [&](std::int64_t r) {
    if (r > 0 && E_FELD.in_use_range(r) && E_FELD.typ(r) > 0) E_FELD.I(r, 3) |= bits;
  };
  const std::int64_t t = E_FELD.typ(row);
  if (t == kdb::TYP_BIEGEFORM || t == kdb::TYP_BIEGEMATTE || t == kdb::TYP_VERLEGELINIE) {
    setzen(row);
    if (mit_bezug != 1) return;
    const std::int64_t r2 = E_FELD.I(row, 4);
    if (r2 <= 0 || !E_FELD.in_use_range(r2)) return;
    if (t == kdb::TYP_VERLEGELINIE) {
      setzen(E_FELD.I(r2, 10));
    } else {
      setzen(E_FELD.I(r2, 2));
      setzen(E_FELD.I(r2, 3));
    }
  } else if (t == kdb::TYP_VERLEGEFLAECHE || t == kdb::TYP_MATTE || t == kdb::TYP_MATTENFLAECHE) {
    setzen(row);
  }
}

void kbew::polylinie_umgrenzung(std::int64_t n, const double* px, const double* py, const double* cx,
                                 const double* cy, const double* sweep, double& xmin, double& ymin, double& xmax,
                                 double& ymax) {
  // The box starts inside out so that the first point sets all four sides; with n = 0 it stays
  // that way.
  xmin = ymin = 1e30;
  xmax = ymax = -1e30;
  auto dazu = [&](double x, double y) {
    xmin = std::min(xmin, x), xmax = std::max(xmax, x);
    ymin = std::min(ymin, y), ymax = std::max(ymax, y);
  };
  for (std::int64_t k = 1; k <= n; ++k) dazu(px[k], py[k]);
  for (std::int64_t k = 1; k <= n - 1; ++k) {
    if (sweep[k] == 0.0) continue;
    // Sampling can miss the true extreme slightly: a full circle is taken every 18 degrees, so the
    // box may fall short by up to about 1.2 percent of the radius, and more for several turns.
    for (int j = 1; j <= 20; ++j) {
      double x = 0, y = 0;
      V2ROTP(cx[k], cy[k], px[k], py[k], sweep[k] * j / 20.0, x, y);
      dazu(x, y);
    }
  }
}

// Needs the sweeps from BF_GEOMETRIE; BF_POLYGON alone renews the points but leaves the sweeps of
// the earlier shape.
void BF_UMGRENZUNG(double& xmin, double& ymin, double& xmax, double& ymax) {
  const auto& z = BF_ZUSTAND;
  kbew::polylinie_umgrenzung(z.n, z.px.data(), z.py.data(), z.mx.data(), z.my.data(), z.sweep.data(), xmin, ymin,
                             xmax, ymax);
}
