/*
 * Finds what lies under a point by walking the stored segments from the last one backwards and
 * testing their element records geometrically. GKPICK filters segments and elements and hands each
 * candidate to treffer, which reads the records in the word layout the output primitives store and
 * relies on seite, winkel and innen for the geometry. Point lists are first gathered by
 * punkte_lesen into one pair of shared buffers, so each such test overwrites the points of the one
 * before. GKWINK and GKLOTP expose the angle and the perpendicular foot as plain calculations.
 */
#include "graphics/picking.h"

#include <algorithm>
#include <cmath>

#include "graphics/gks_haken.h"
#include "graphics/primitive.h"
#include "graphics/replay.h"
#include "graphics/segmente.h"

namespace {

GKS_ELEMENTSPEICHER_t& EL = GKS_ELEMENTSPEICHER;
GKS_SEGMENTTABELLE_t& SG = GKS_SEGMENTTABELLE;

bool gueltig(gint s) { return s >= 1 && s <= kElementsaetze; }
// The link is read only for numbers from 1 to kElementsaetze, so a damaged chain yields kEnde
// instead of an index outside the table.
gint folge(gint s) { return gueltig(s) ? EL.next[s] : kEnde; }

double px_buf[kPunktpuffer + 2], py_buf[kPunktpuffer + 2];

// Foot and distance of P on the side A-B; false for sides below 1e-9.
bool seite(double ax, double ay, double bx, double by, double px, double py, double& t,
           double& d) {
  const double dx = bx - ax, dy = by - ay;
  const double l2 = dx * dx + dy * dy;
  const double l = std::sqrt(l2);
  if (l < 1e-9) return false;
  // t runs from 0 at A to 1 at B and is not limited to that range; callers check it. For A (0,0),
  // B (2,0), P (1,1) it is 2/4 = 0.5, and d is 2/2 = 1, positive because P lies left of A-B.
  t = ((px - ax) * dx + (py - ay) * dy) / l2;
  d = (dx * (py - ay) - dy * (px - ax)) / l;
  return true;
}

double winkel(double cx, double cy, double x, double y) {
  if (std::fabs(x - cx) < 1e-5 && std::fabs(y - cy) < 1e-5) return 0;
  return std::atan2(y - cy, x - cx);
}

// Starts behind the record satz, which itself is not read, and fills the buffers from index ab
// with four points per record. The result is the last record reached; with n of 0 that is satz
// itself.
gint punkte_lesen(gint satz, gint n, gint ab) {
  gint e = satz;
  for (gint k = 0; k < n; k += 4) {
    e = folge(e);
    if (!gueltig(e)) break;
    for (gint j = 0; j < 4 && k + j < n; ++j) {
      px_buf[ab + k + j] = EL.r(std::int32_t(e), int(2 * j + 1));
      py_buf[ab + k + j] = EL.r(std::int32_t(e), int(2 * j + 2));
    }
  }
  return e;
}

// Point in polygon: odd number of crossings, or on a vertex or edge.
bool innen(gint n, const double* x, const double* y, double px, double py) {
  if (n < 1) return false;
  bool drin = false;
  for (gint i = 0, j = n - 1; i < n; j = i++) {
    const double xi = x[i], yi = y[i], xj = x[j], yj = y[j];
    double t, d;
    if (seite(xj, yj, xi, yi, px, py, t, d) && std::fabs(d) <= 1e-10 && t >= 0 && t <= 1)
      return true;
    if (std::fabs(xi - px) <= 1e-10 && std::fabs(yi - py) <= 1e-10) return true;
    // The half-open comparison counts a vertex at the height of P for just one of its two sides,
    // and it guarantees yi != yj for the division below.
    if ((yi > py) != (yj > py)) {
      const double xs = xj + (py - yj) * (xi - xj) / (yi - yj);
      if (px < xs) drin = !drin;
    }
  }
  return drin;
}

bool treffer(std::int32_t e, double px, double py, double a) {
  switch (EL.opcode[e]) {
    case kOpMarker:
      // A marker is tested as a point, with twice the tolerance of the line elements.
      return std::hypot(px - EL.r(e, 1), py - EL.r(e, 2)) <= 2 * a;
    case kOpPolylinie: {
      const gint n = std::clamp<gint>(EL.i(e, 5), 0, kGplMax);
      if (n < 2) return false;
      px_buf[1] = EL.r(e, 1);
      py_buf[1] = EL.r(e, 2);
      px_buf[2] = EL.r(e, 3);
      py_buf[2] = EL.r(e, 4);
      // The header holds the first two points, so the following records are read from point 3 on.
      punkte_lesen(e, n - 2, 3);
      for (gint i = 1; i <= n; ++i) {
        const gint j = i < n ? i + 1 : 1;
        double t, d;
        if (seite(px_buf[i], py_buf[i], px_buf[j], py_buf[j], px, py, t, d) && t >= 0 &&
            t <= 1 && std::fabs(d) <= a)
          return true;
      }
      return false;
    }
    case kOpKreis: {
      const double r = std::hypot(EL.r(e, 3) - EL.r(e, 1), EL.r(e, 4) - EL.r(e, 2));
      return std::fabs(r - std::hypot(px - EL.r(e, 1), py - EL.r(e, 2))) <= a;
    }
    case kOpBogen: {
      const gint c = folge(e);
      if (!gueltig(c)) return false;
      const std::int32_t k = std::int32_t(c);
      const double cx = EL.r(k, 1), cy = EL.r(k, 2);
      const double r = std::hypot(EL.r(k, 3) - cx, EL.r(k, 4) - cy);
      if (std::fabs(r - std::hypot(px - cx, py - cy)) > a) return false;
      const double s = winkel(cx, cy, EL.r(k, 3), EL.r(k, 4));
      const double en = winkel(cx, cy, EL.r(k, 5), EL.r(k, 6));
      const double p = winkel(cx, cy, px, py);
      // Angles lie in [-pi, pi], so an arc across the cut has s > en. With s = 3 and en = -3 the
      // angle 3.1 is a hit and 0 is not.
      return s <= en ? (s <= p && p <= en) : (p >= s || p <= en);
    }
    case kOpEllipse:
    case kOpEllipsenbogen: {
      const double cx = EL.r(e, 1), cy = EL.r(e, 2), a1 = EL.r(e, 3), a2 = EL.r(e, 4);
      const double rot = EL.r(e, 5);
      if (a1 == 0 || a2 == 0) return false;
      // Into the ellipse's own axes: moved by the centre, turned back.
      const double dx = px - cx, dy = py - cy;
      double qx = dx, qy = dy;
      if (std::fabs(rot) >= 1e-10) {
        qx = dx * std::cos(rot) + dy * std::sin(rot);
        qy = -dx * std::sin(rot) + dy * std::cos(rot);
      }
      double t = (std::fabs(qx) < 1e-30 && std::fabs(qy) < 1e-30) ? 0 : std::atan2(qy, qx);
      // Brings the angle from atan2 into 0 to 2 pi, the range in which the arc limits are compared
      // below.
      if (t < 0) t += 2 * M_PI;
      const double ct = std::cos(t), st = std::sin(t);
      // Radius of the ellipse in direction t; with half axes 2 and 1 and t = pi/2 it is 1. The
      // tolerance is thus measured along the ray from the centre, not along the perpendicular to
      // the curve.
      const double r = std::sqrt(1.0 / ((ct / a1) * (ct / a1) + (st / a2) * (st / a2)));
      if (std::hypot(qx - r * ct, qy - r * st) > a) return false;
      if (EL.opcode[e] == kOpEllipse) return true;
      const gint c = folge(e);
      if (!gueltig(c)) return false;
      const double s = EL.r(std::int32_t(c), 1), en = EL.r(std::int32_t(c), 2);
      return s <= en ? (s <= t && t <= en) : (t < en || t > s);
    }
    case kOpKurve: {
      const gint n = std::clamp<gint>(EL.i(e, 1), 0, kGplMax);
      punkte_lesen(e, n, 1);
      const gint art = EL.i(e, 3);
      const auto& K = kgks::KERN;
      auto di = art == 1 ? K.gkbzdi : art == 2 ? K.gkcudi : art == 3 ? K.gkspdi : nullptr;
      if (!di) return false;
      // Start value far beyond any tolerance: if the distance routine leaves d alone, there is no
      // hit.
      double d = 1e99;
      di(n, px_buf + 1, py_buf + 1, EL.i(e, 4), EL.i(e, 5), px, py, d);
      return std::fabs(d) <= a;
    }
    case kOpFlaeche: {
      const gint n = std::clamp<gint>(EL.i(e, 1), 0, kPunktpuffer - 1);
      // An area has an attribute record between its header and its points, hence the start one
      // record further on.
      punkte_lesen(folge(e), n, 1);
      return innen(n, px_buf + 1, py_buf + 1, px, py);
    }
    case kOpText: {
      const gint b = folge(e);
      if (!gueltig(b)) return false;
      const std::int32_t k = std::int32_t(b);
      double x[4], y[4];
      for (int j = 0; j < 4; ++j) {
        x[j] = EL.r(k, 2 * j + 1);
        y[j] = EL.r(k, 2 * j + 2);
      }
      bool links1 = false;
      for (int j = 0; j < 4; ++j) {
        const int q = (j + 1) % 4;
        double t, d;
        if (!seite(x[j], y[j], x[q], y[q], px, py, t, d)) continue;
        if (t < 0 || t > 1) return false;
        if (j == 0)
          links1 = d >= 0;
        else if (links1 && d < 0)
          return false;
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void GKPICK(const double& x, const double& y, gint& name, gint& pickid) {
  const double* f = GKS_ARBEITSPLATZ.wk[GKS_ARBEITSPLATZ.aktuell >= 1 &&
                                                GKS_ARBEITSPLATZ.aktuell <= kArbeitsplaetze
                                            ? GKS_ARBEITSPLATZ.aktuell
                                            : 0]
                        .fenster;
  // The aperture is a fraction of the window width: a window from 0 to 0.5 with aperture 0.01
  // gives a tolerance of 0.005 NDC.
  const double a = std::fabs(f[1] - f[0]) * GKS_ARBEITSPLATZ.pickapertur;
  gint bester = 0, beste_id = 0;
  double beste_prio = 0;
  std::int32_t s = SG.kopf.letzter;
  for (std::int32_t k = 0; k < SG.kopf.anzahl && s >= 1 && s <= kSegmentsaetze;
       ++k, s = SG.prev[s]) {
    if ((SG.flags[s] & (kSichtbar | kErkennbar)) != (kSichtbar | kErkennbar)) continue;
    std::int32_t e = SG.erstes[s];
    // The stored element count bounds the walk as well as the chain, so a chain that loops back
    // still ends.
    for (std::int32_t j = 0; j < SG.anzahl[s] && gueltig(e); ++j, e = EL.next[e]) {
      // Continuation records carry the negated opcode and are skipped here; treffer reaches them
      // from their header.
      if (EL.opcode[e] <= 0 || !treffer(e, x, y, a)) continue;
      // Because of >=, a later visited segment of equal priority replaces the earlier hit. The
      // first element hit settles a segment, hence the break.
      if (SG.prioritaet[s] >= beste_prio) {
        bester = SG.name[s];
        beste_id = EL.pickid[e];
        beste_prio = SG.prioritaet[s];
        break;
      }
    }
  }
  name = bester;
  pickid = beste_id;
}

void GKWINK(const double& x1, const double& y1, const double& x2, const double& y2,
            double& w) {
  const double dx = x2 - x1, dy = y2 - y1;
  if (std::fabs(dx) < 1e-5 && std::fabs(dy) < 1e-5) {
    w = 0;
    return;
  }
  w = std::atan2(dy, dx);
}

gint GKLOTP(const double& x1, const double& y1, const double& x2, const double& y2,
            const double& px, const double& py, double& abstand, double& parameter) {
  double t, d;
  // The parameter is passed on unlimited: for the line (0,0)-(4,0) and P (6,-1) it is 1.5 and the
  // distance is -1.
  if (!seite(x1, y1, x2, y2, px, py, t, d)) return 1;
  abstand = d;
  parameter = t;
  return 0;
}
