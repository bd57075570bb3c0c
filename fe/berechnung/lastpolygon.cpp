/*
 * Finds the part of a load polygon that lies over a mesh element, with its area and centroid, and
 * provides the point and segment tests that go with it. The steps build on each other: FNOSCHNITT
 * gives both polygons the vertices where they touch, FGEMPKTA marks the vertices of one against
 * the other, and GEMFL reads the marks of both to tell containment from partial cover, clipping
 * where neither polygon contains the other. Polygons count from 1 and must be closed at 0 and n +
 * 1, which schliessen restores after a change. The thread-local rings are scratch space that is
 * refilled on each use.
 */
#include "fe/berechnung/lastpolygon.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/base/fixtext.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "fe/modell/fe_globals.h"

namespace {

using I8 = std::int64_t;

// Shown on the message line and written to the error file.
void melden(std::string_view utf8) {
  const std::string t = kbase::L1(utf8);
  OUT24(t);
  GKSERR(t);
}

// The last vertex, going back from n, whose y differs from that of vertex 1
// by more than 1e-6; 0 when all lie on one horizontal line.
I8 bezugsecke(const double* y, I8 n) {
  // Going back from n finds the nearest such vertex before vertex 1 along the outline; innen needs
  // its height as the starting value of s.
  for (I8 k = n; k >= 1; --k)
    if (std::fabs(y[k] - y[1]) > 1e-6) return k;
  return 0;
}

// The ray test from (a, b) to the left, with the reference vertex r of the
// polygon: -1 inside or on the boundary, 0 outside.
I8 innen(double a, double b, const double* x, const double* y, I8 n, I8 r) {
  constexpr double e = 1e-6;
  // s is the height above b from which the outline last came onto the ray. Vertex 1 may itself lie
  // on the ray, so s starts with the reference vertex before it.
  double s = y[r] - b;
  I8 m = 0;
  for (I8 k = 1; k <= n; ++k) {
    const double xs = x[k], ys = y[k] - b, xe = x[k + 1], ye = y[k + 1] - b;
    if ((std::fabs(xs - a) < e && std::fabs(ys) < e) || (std::fabs(xe - a) < e && std::fabs(ye) < e)) return -1;
    const bool links = xs <= xe;
    const double xl = links ? xs : xe, hl = links ? ys : ye, xr = links ? xe : xs, hr = links ? ye : ys;
    const double xl1 = xl - e, xr1 = xr + e;
    // A horizontal side would divide by almost zero below. It decides the result only when the
    // point lies on it; otherwise it is passed over and s keeps its value.
    if (std::fabs(hr - hl) < e) {
      if (std::fabs(hl) < e && xl1 < a && a < xr1) return -1;
      continue;
    }
    const double xc = (xl * hr - hl * xr) / (hr - hl);
    // The crossing must fall within the side's x range. A vertical side passes this test even when
    // it lies wholly above or below the ray, so the heights are tested as well further down.
    if (!(xl1 < xc && xc < xr1)) continue;
    // The side passes through the point itself: on the boundary.
    if (std::fabs(xc - a) <= e && std::min(hl, hr) <= e && std::max(hl, hr) >= -e) return -1;
    // Crossings to the right do not count. For the square (0,0), (2,0), (2,2), (0,2) and the point
    // (1,1), the side at x = 2 is skipped and the one at x = 0 counted: m = 1, inside.
    if (xc > a + e) continue;
    // A vertex on the ray belongs to two sides but may count only once. The side arriving there
    // just stores its height in s; the side leaving counts when it goes to the opposite side of
    // the ray. For the diamond (-1,0), (0,-1), (1,0), (0,1) and the point (0,0), s starts at 1 and
    // side 1 ends at height -1, so m becomes 1.
    if (std::fabs(ys) >= e) {
      if (std::fabs(ye) >= e) {
        if (hl * hr < 0.0) ++m;
      } else {
        s = ys;
      }
    } else if (ye * s < 0.0) {
      ++m;
    }
  }
  return (m % 2 == 1) ? -1 : 0;
}

// Repeats vertex 1 behind the last vertex and the last one at index 0, so that loops can read k +
// 1 and k - 1 without wrapping. It has to run again whenever n, vertex 1 or vertex n changes.
void schliessen(double* x, double* y, I8 n) {
  x[n + 1] = x[1], y[n + 1] = y[1];
  x[0] = x[n], y[0] = y[n];
}

// Lists both polygons in the error file, one vertex per line, the first marked xp and the second
// xv.
void polygone_auflisten(const double* xa, const double* ya, I8 na, const double* xe, const double* ye, I8 ne) {
  auto zeile = [](const char* marke, I8 i, double x, double y) {
    GKSERR(std::string(marke) + kdialog::feld_i(i, 6) + kdialog::feld_f(x, 15, 5) + kdialog::feld_f(y, 15, 5));
  };
  for (I8 i = 1; i <= na; ++i) zeile("xp", i, xa[i], ya[i]);
  for (I8 i = 1; i <= ne; ++i) zeile("xv", i, xe[i], ye[i]);
}

// Inserts into polygon a the vertices of b that lie on its sides (within
// e, strictly between the side's ends), starting the sides again after
// each insertion. 1 at a load side shorter than 1e-6 (laengen_pruefen), 2
// when the capacity would be exceeded.
int auf_seiten_einfuegen(double* xa, double* ya, I8& na, const double* xb, const double* yb, I8 nb, I8 kap, double e,
                         bool laengen_pruefen) {
  I8 k = 1;
  while (k <= na) {
    const double xs = xa[k], ys = ya[k], xz = xa[k + 1], yz = ya[k + 1];
    const double l = std::hypot(xz - xs, yz - ys);
    if (laengen_pruefen && l < 1e-6) return 1;
    // A side without length has no direction to divide out, so it is stepped over.
    if (l <= 0.0) {
      ++k;
      continue;
    }
    const double ux = (xz - xs) / l, uy = (yz - ys) / l;
    const double xmin = std::min(xs, xz) - e, xmax = std::max(xs, xz) + e;
    const double ymin = std::min(ys, yz) - e, ymax = std::max(ys, yz) + e;
    I8 gefunden = 0;
    for (I8 j = 1; j <= nb; ++j) {
      const double qx = xb[j], qy = yb[j];
      if (!(qx > xmin && qx < xmax && qy > ymin && qy < ymax)) continue;
      // Vertices shared already are recognised by exact equality. That works because FNOSCHNITT
      // and the insertion below copy coordinates instead of computing them.
      if ((qx == xs && qy == ys) || (qx == xz && qy == yz)) continue;
      const double p = ux * (qx - xs) + uy * (qy - ys);
      if (!(p > 0.0 && p < l)) continue;
      // (ux, uy) has length 1, so this cross product is the distance of the vertex from the side's
      // line.
      if (std::fabs(ux * (qy - ys) - uy * (qx - xs)) > e) continue;
      gefunden = j;
      break;
    }
    if (gefunden == 0) {
      ++k;
      continue;
    }
    if (na >= kap) return 2;
    // Moves from the top down so that no vertex is overwritten: with na = 4 and k = 2, 4 goes to
    // 5, 3 to 4, and the new vertex takes 3. On the closing side, k = na, nothing moves; the new
    // vertex replaces the closing copy, which schliessen then writes anew.
    for (I8 i = na; i >= k + 1; --i) xa[i + 1] = xa[i], ya[i + 1] = ya[i];
    xa[k + 1] = xb[gefunden], ya[k + 1] = yb[gefunden];
    ++na;
    schliessen(xa, ya, na);
    // The first hit need not be the one nearest the side's start, so both halves are searched
    // again. On a side from 0 to 10 with candidates at 7 and 3 in that order, 7 goes in first and
    // 3 is then found between 0 and 7.
    k = 1;
  }
  return 0;
}

// A polygon under construction for the clipping: vertices [0..n).
struct Ring {
  double x[kfe::GemeinsamesPolygon::kPlatz];
  double y[kfe::GemeinsamesPolygon::kPlatz];
  I8 n = 0;
  bool dazu(double a, double b) {
    if (n >= kfe::GemeinsamesPolygon::kPlatz) return false;
    x[n] = a, y[n] = b, ++n;
    return true;
  }
};

// Clips ring r by the half-plane left of P->Q (boundary inside). false when
// the result does not fit.
bool halbebene(Ring& r, double px, double py, double qx, double qy, Ring& aus) {
  aus.n = 0;
  const double dx = qx - px, dy = qy - py, l = std::hypot(dx, dy);
  // Two coinciding corners define no line to cut by, so the ring passes unchanged.
  if (l < 1e-12) {
    aus = r;
    return true;
  }
  // abstand returns the distance times l, so the tolerance is scaled by l too and amounts to a
  // distance of 1e-9.
  const double tol = 1e-9 * l;
  auto abstand = [&](double x, double y) { return dx * (y - py) - dy * (x - px); };
  for (I8 i = 0; i < r.n; ++i) {
    const I8 v = (i + r.n - 1) % r.n;
    const double cv = abstand(r.x[v], r.y[v]), ci = abstand(r.x[i], r.y[i]);
    const bool iv = cv >= -tol, ii = ci >= -tol;
    // The edge from v to i crosses the line. The crossing goes in before vertex i, which keeps the
    // outline in order. With cv = 2 and ci = -1 it lies at t = 2/3 of the way from v. Since one
    // value is below -tol and the other is not, the divisor cannot be zero.
    if (ii != iv) {
      const double t = cv / (cv - ci);
      if (!aus.dazu(r.x[v] + t * (r.x[i] - r.x[v]), r.y[v] + t * (r.y[i] - r.y[v]))) return false;
    }
    if (ii && !aus.dazu(r.x[i], r.y[i])) return false;
  }
  return true;
}

// Load polygon a clipped by the convex counter-clockwise polygon given by
// the vertex numbers ecken[0..m) of e.
bool beschneiden(const double* xa, const double* ya, I8 na, const double* xe, const double* ye, const I8* ecken, I8 m,
                 Ring& ergebnis) {
  static thread_local Ring puffer;
  Ring* ein = &ergebnis;
  Ring* aus = &puffer;
  ein->n = 0;
  for (I8 i = 1; i <= na; ++i)
    if (!ein->dazu(xa[i], ya[i])) return false;
  // Each side cuts what the sides before it have left. The two rings swap roles after each cut
  // because halbebene clears its output before it reads its input; an empty ring ends the loop.
  for (I8 k = 0; k < m && ein->n > 0; ++k) {
    const I8 p = ecken[k], q = ecken[(k + 1) % m];
    if (!halbebene(*ein, xe[p], ye[p], xe[q], ye[q], *aus)) return false;
    std::swap(ein, aus);
  }
  // After an odd number of cuts, as with the three sides of a triangle, the result stands in
  // puffer and has to be copied out.
  if (ein != &ergebnis) ergebnis = *ein;
  return true;
}

// The first reflex corner of the counter-clockwise polygon, 0 when convex.
I8 einspringende_ecke(const double* x, const double* y, I8 n) {
  for (I8 k = 1; k <= n; ++k) {
    const double ax = x[k] - x[k - 1], ay = y[k] - y[k - 1], bx = x[k + 1] - x[k], by = y[k + 1] - y[k];
    // Divided by both lengths, the cross product is the sine of the turn, so the limit does not
    // depend on the polygon's size. For k = 1 the side before it starts at x[0], so the closing at
    // index 0 is needed.
    if (ax * by - ay * bx < -1e-9 * std::hypot(ax, ay) * std::hypot(bx, by)) return k;
  }
  return 0;
}

// The part of load polygon a over element polygon e: the load polygon
// clipped by the element's sides; an element with a reflex corner is cut
// into the triangles of a fan from that corner and the pieces are joined,
// each closed on itself, so that area and centroid stay exact. false when
// the result does not fit.
bool ueberdeckung(const double* xa, const double* ya, I8 na, const double* xe, const double* ye, I8 ne,
                  kfe::GemeinsamesPolygon& g, I8& ng) {
  static thread_local Ring stueck;
  ng = 0;
  I8 ecken[kfe::GemeinsamesPolygon::kPlatz];
  const I8 r = einspringende_ecke(xe, ye, ne);
  auto anhaengen = [&](bool zurueck) {
    for (I8 i = 0; i < stueck.n; ++i) {
      if (ng >= kfe::GemeinsamesPolygon::kPlatz) return false;
      ++ng;
      g.x[ng] = stueck.x[i], g.y[ng] = stueck.y[i];
    }
    // Returns to the piece's first vertex. With two pieces, the step from the first start to the
    // second and the closing step back run along the same line and cancel in the area sum.
    if (zurueck && stueck.n > 0) {
      if (ng >= kfe::GemeinsamesPolygon::kPlatz) return false;
      ++ng;
      g.x[ng] = stueck.x[0], g.y[ng] = stueck.y[0];
    }
    return true;
  };
  if (r == 0 || ne > kfe::GemeinsamesPolygon::kPlatz) {
    for (I8 k = 0; k < ne; ++k) ecken[k] = k + 1;
    return beschneiden(xa, ya, na, xe, ye, ecken, ne, stueck) && anhaengen(false);
  }
  for (I8 k = 1; k + 1 < ne; ++k) {
    ecken[0] = r;
    // Counts on cyclically from r: with r = 2 and ne = 4 the triangles are 2-3-4 and 2-4-1.
    ecken[1] = (r + k - 1) % ne + 1;
    ecken[2] = (r + k) % ne + 1;
    if (!beschneiden(xa, ya, na, xe, ye, ecken, 3, stueck) || !anhaengen(true)) return false;
  }
  return true;
}

// Drops vertices that repeat the one before (also across the closing).
void doppelte_entfernen(kfe::GemeinsamesPolygon& g, I8& ng) {
  auto gleich = [&](I8 i, I8 j) { return std::fabs(g.x[i] - g.x[j]) < 1e-9 && std::fabs(g.y[i] - g.y[j]) < 1e-9; };
  // Compacts in place: m never overtakes i, so no vertex is overwritten before it has been read.
  I8 m = 0;
  for (I8 i = 1; i <= ng; ++i) {
    if (m > 0 && gleich(i, m)) continue;
    ++m;
    g.x[m] = g.x[i], g.y[m] = g.y[i];
  }
  while (m > 1 && gleich(m, 1)) --m;
  ng = m;
}

// Sums the cross products of neighbouring vertices; half the sum is the signed area. It wraps from
// n to 1 by itself, because GEMFL writes the closing vertex only after this call. The square
// (0,0), (2,0), (2,2), (0,2) gives c = 8, f = 4, mx = 24 and sx = 24 / 6 / 4 = 1.
void flaeche_schwerpunkt(const double* x, const double* y, I8 n, double& f, double& sx, double& sy) {
  double c = 0, mx = 0, my = 0;
  for (I8 i = 1; i <= n; ++i) {
    const I8 j = i == n ? 1 : i + 1;
    const double ci = x[i] * y[j] - x[j] * y[i];
    c += ci;
    mx += (x[i] + x[j]) * ci;
    my += (y[i] + y[j]) * ci;
  }
  f = c / 2.0;
  // Without area, as for n = 0, there is no centroid and the origin is returned. For a clockwise
  // polygon the moments and f both change sign, so the centroid stays the same.
  if (f == 0.0) {
    sx = sy = 0.0;
  } else {
    sx = mx / 6.0 / f;
    sy = my / 6.0 / f;
  }
}

}  // namespace

void FL_BEREICH(const double* px, const double* py, const std::int64_t& anzahl, const double* x, const double* y,
                const std::int64_t& n, std::int64_t* marke, std::int64_t& zahl, const double& f) {
  zahl = 0;
  if (n < 1) return;
  double xmin = x[1], xmax = x[1], ymin = y[1], ymax = y[1];
  for (I8 k = 2; k <= n; ++k) {
    xmin = std::min(xmin, x[k]), xmax = std::max(xmax, x[k]);
    ymin = std::min(ymin, y[k]), ymax = std::max(ymax, y[k]);
  }
  for (I8 i = 1; i <= anzahl; ++i) {
    const double a = px[i], b = py[i];
    if (a < xmin - f || a > xmax + f || b < ymin - f || b > ymax + f) continue;
    bool drin = true;
    // The cross product is the distance from the side times the side's length, so f is no plain
    // distance: f = 0.01 lets a point lie 0.005 outside a side of length 2.
    for (I8 k = 1; k <= n && drin; ++k)
      drin = (x[k + 1] - x[k]) * (b - y[k]) - (a - x[k]) * (y[k + 1] - y[k]) >= -f;
    if (drin) {
      marke[i] = 1;
      ++zahl;
    }
  }
}

int FGEMPKTE(const double& a, const double& b, const double* x, const double* y, const std::int64_t& n,
             std::int64_t& ergebnis) {
  ergebnis = 0;
  // An outline on one horizontal line offers innen no starting height.
  const I8 r = bezugsecke(y, n);
  if (r == 0) {
    melden("Fehler in fgempkta, Nr. 2");
    melden("ERROR FGEMPKTE");
    return 1;
  }
  ergebnis = innen(a, b, x, y, n, r);
  return 0;
}

int FGEMPKTA(const double* xt, const double* yt, const std::int64_t& nt, const double* xr, const double* yr,
             const std::int64_t& nr, std::int64_t* marke, const double& tol) {
  // Points skipped by the box test below keep this 0.
  for (I8 i = 1; i <= nt; ++i) marke[i] = 0;
  // The reference vertex depends on the reference polygon alone, so one search serves all points.
  const I8 r = bezugsecke(yr, nr);
  if (r == 0) {
    melden("Fehler in fgempkta, Nr. 2");
    melden("ERROR FGEMPKTA");
    return 1;
  }
  double xmin = xr[1], xmax = xr[1], ymin = yr[1], ymax = yr[1];
  for (I8 k = 2; k <= nr; ++k) {
    xmin = std::min(xmin, xr[k]), xmax = std::max(xmax, xr[k]);
    ymin = std::min(ymin, yr[k]), ymax = std::max(ymax, yr[k]);
  }
  for (I8 i = 1; i <= nt; ++i) {
    if (xt[i] < xmin - tol || xt[i] > xmax + tol || yt[i] < ymin - tol || yt[i] > ymax + tol) continue;
    marke[i] = innen(xt[i], yt[i], xr, yr, nr, r);
  }
  return 0;
}

int FNOSCHNITT(double* xa, double* ya, std::int64_t& na, double* xe, double* ye, std::int64_t& ne, const double& t,
               std::int64_t& getrennt, const std::int64_t& kap_a, const std::int64_t& kap_e) {
  const double e = FE_GLOBALS.FE_GENAUIGKEIT;
  auto kasten = [](const double* x, const double* y, I8 n, double k[4]) {
    k[0] = k[1] = x[1], k[2] = k[3] = y[1];
    for (I8 i = 2; i <= n; ++i) {
      k[0] = std::min(k[0], x[i]), k[1] = std::max(k[1], x[i]);
      k[2] = std::min(k[2], y[i]), k[3] = std::max(k[3], y[i]);
    }
  };
  double ka[4], ke[4];
  kasten(xa, ya, na, ka);
  kasten(xe, ye, ne, ke);
  // Both boxes grow by t, so they count as apart from a gap of more than 2t, with t = 0.01 more
  // than 0.02. This returns before any vertex is changed.
  if (ke[1] + t < ka[0] - t || ka[1] + t < ke[0] - t || ke[3] + t < ka[2] - t || ka[3] + t < ke[2] - t) {
    getrennt = 1;
    return 0;
  }
  getrennt = 0;
  // Load vertices within e of an element vertex take over its exact coordinates; the element's
  // corners stay where the mesh has them.
  for (I8 j = 1; j <= ne; ++j)
    for (I8 i = 1; i <= na; ++i)
      if (std::hypot(xa[i] - xe[j], ya[i] - ye[j]) <= e) xa[i] = xe[j], ya[i] = ye[j];
  // Vertex 1 or na may just have moved, so the closing copies are renewed before the sides are
  // read.
  schliessen(xa, ya, na);
  int s = auf_seiten_einfuegen(xa, ya, na, xe, ye, ne, kap_a, e, true);
  if (s == 0) s = auf_seiten_einfuegen(xe, ye, ne, xa, ya, na, kap_e, e, false);
  if (s == 0) return 0;
  if (s == 1) {
    melden("fnosch");
    polygone_auflisten(xa, ya, na, xe, ye, ne);
  }
  melden("Speicherüberlauf in FNOSCHNITT");
  polygone_auflisten(xa, ya, na, xe, ye, ne);
  return 1;
}

int STRECKEN_SCHNITTPUNKTE(const double& x0, const double& x1, const double& y0, const double& y1, const double* x,
                           const double* y, const std::int64_t& seiten, kfe::Schnittliste& liste,
                           std::int64_t& anzahl) {
  anzahl = 0;
  const double l = std::hypot(x1 - x0, y1 - y0);
  if (l <= 0.0) return 0;
  const double ux = (x1 - x0) / l, uy = (y1 - y0) / l;
  for (I8 k = 1; k <= seiten; ++k) {
    // Signed distances of the side's two ends from the segment's line; ps and pe below are their
    // positions along it.
    const double ds = ux * (y[k] - y0) - uy * (x[k] - x0), de = ux * (y[k + 1] - y0) - uy * (x[k + 1] - x0);
    if (std::fabs(de - ds) < 1e-6) continue;
    const double ps = ux * (x[k] - x0) + uy * (y[k] - y0), pe = ux * (x[k + 1] - x0) + uy * (y[k + 1] - y0);
    // Interpolates to the point at distance 0. For the segment (0,0)-(4,0) and the side
    // (1,-1)-(3,1), ds = -1, de = 1, ps = 1 and pe = 3 give p = (1 + 3) / 2 = 2, so t = 0.5.
    const double p = (ps * de - pe * ds) / (de - ds);
    // The ends of the side must lie strictly on opposite sides, so merely touching a vertex is no
    // crossing; neither is a hit within 1e-5 of the segment's ends.
    if (!(p > 1e-5 && p < l - 1e-5 && ds * de < 0.0)) continue;
    if (anzahl >= kfe::Schnittliste::kPlatz) {
      melden("Zu viele Schnittpunkte in STRECKEN_SCHNITTPUNKTE");
      return 1;
    }
    ++anzahl;
    const auto i = static_cast<std::size_t>(anzahl);
    liste.x[i] = x0 + ux * p, liste.y[i] = y0 + uy * p;
    liste.t[i] = p / l;
    liste.seite[i] = k;
  }
  return 0;
}

int GEMFL(const double* xa, const double* ya, const std::int64_t& na, const double* xe, const double* ye,
          const std::int64_t& ne, kfe::GemeinsamesPolygon& g, std::int64_t& ng, std::int64_t& zustand,
          std::int64_t* marke_a, std::int64_t* marke_e, double& flaeche, double& sx, double& sy) {
  ng = 0;
  zustand = 0;
  flaeche = sx = sy = 0.0;
  auto fehler = [] {
    melden("Fehler in gemfl");
    return 1;
  };
  // Pairs coinciding vertices by storing each one's number in the other's mark. Both marks must
  // still be -1: a 0 would contradict the coincidence, and a number means that the vertex already
  // has a partner.
  for (I8 i = 1; i <= na; ++i)
    for (I8 j = 1; j <= ne; ++j) {
      if (!(std::fabs(xa[i] - xe[j]) < 1e-4 && std::fabs(ya[i] - ye[j]) < 1e-4)) continue;
      if (marke_a[i] != -1 || marke_e[j] != -1) return fehler();
      marke_a[i] = j;
      marke_e[j] = i;
    }
  auto hat = [](const I8* m, I8 n, bool innen_gesucht) {
    for (I8 i = 1; i <= n; ++i)
      if (innen_gesucht ? m[i] == -1 : m[i] == 0) return true;
    return false;
  };
  auto kopieren = [&](const double* x, const double* y, I8 n) {
    ng = std::min<I8>(n, kfe::GemeinsamesPolygon::kPlatz);
    for (I8 i = 1; i <= ng; ++i) g.x[i] = x[i], g.y[i] = y[i];
  };
  // After the pairing, a remaining -1 is a vertex inside or on the other polygon without a partner
  // there, and 0 is one outside.
  const bool last_aussen = hat(marke_a, na, false), last_innen = hat(marke_a, na, true);
  const bool elem_aussen = hat(marke_e, ne, false), elem_innen = hat(marke_e, ne, true);
  // The load polygon lies in the element when none of its vertices is outside and no unpaired
  // element vertex is inside it. For two equal polygons all vertices are paired and this branch is
  // taken, giving zustand 2.
  if (!last_aussen && !elem_innen) {
    zustand = 2;
    kopieren(xa, ya, na);
  } else if (!elem_aussen && !last_innen) {
    zustand = 1;
    kopieren(xe, ye, ne);
  } else {
    if (!ueberdeckung(xa, ya, na, xe, ye, ne, g, ng)) return fehler();
    doppelte_entfernen(g, ng);
  }
  flaeche_schwerpunkt(g.x.data(), g.y.data(), ng, flaeche, sx, sy);
  if (zustand == 1) {
    // All corners within the load polygon: a concave load polygon may still
    // cut into the element between them.
    double f = 0, x = 0, y = 0;
    I8 n = 0;
    kfe::GemeinsamesPolygon teil;
    if (!ueberdeckung(xa, ya, na, xe, ye, ne, teil, n)) return fehler();
    doppelte_entfernen(teil, n);
    flaeche_schwerpunkt(teil.x.data(), teil.y.data(), n, f, x, y);
    // Compares magnitudes, relative to the area but with at least 1e-9 absolute. On a real
    // difference the clipped part replaces the element and the case becomes partial cover.
    if (std::fabs(std::fabs(f) - std::fabs(flaeche)) > 1e-9 * std::max(1.0, std::fabs(flaeche))) {
      zustand = 0;
      g = teil;
      ng = n;
      flaeche = f, sx = x, sy = y;
    }
  }
  if (ng >= 1) g.x[static_cast<std::size_t>(ng + 1)] = g.x[1], g.y[static_cast<std::size_t>(ng + 1)] = g.y[1];
  if (zustand != 0) {
    I8 drin = 0;
    // The centroid is tested against the containing polygon, which is e for zustand 2 and a for
    // zustand 1.
    const bool in_e = zustand == 2;
    if (FGEMPKTE(sx, sy, in_e ? xe : xa, in_e ? ye : ya, in_e ? ne : na, drin) != 0) return fehler();
    if (drin == 0) {
      flaeche = -flaeche;
      zustand = 0;
    }
  }
  return 0;
}
