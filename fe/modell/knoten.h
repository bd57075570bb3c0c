// The FE node table and the checks of mesh elements: which plan points are
// FE nodes, FE nodes on a segment, element edges, the checks (with repairs)
// of triangles and quadrilaterals, the corner angle, and the strength and
// grade numbers of the material indices. Results 0 done, 1 failed (the
// message has been shown).
#pragma once
#include <cstdint>

#include "core/drawdb/fields.h"

namespace kfe {
// Entries of a node table: one per point row, [1..kPointRows].
constexpr std::int64_t kKnotentabelle = kdb::kPointRows;
// The test of MEHRFACHPUNKT for one point: inside the segment's bounding
// box widened by t and within t of the line through it.
struct Strecke {
  double x1, y1, sx, sy, e, t, xmin, xmax, ymin, ymax;
  Strecke(double xa, double ya, double xb, double yb, double tol)
      : x1(xa), y1(ya), sx(xb - xa), sy(yb - ya), e(sx * sx + sy * sy), t(tol),
        xmin((xa < xb ? xa : xb) - tol), xmax((xa < xb ? xb : xa) + tol),
        ymin((ya < yb ? ya : yb) - tol), ymax((ya < yb ? yb : ya) + tol) {}
  bool trifft(double x, double y) const {
    if (x < xmin || x > xmax || y < ymin || y > ymax) return false;
    const double gx = x - x1, gy = y - y1, gs = gx * sx + gy * sy;
    return gx * gx + gy * gy - gs * gs / e <= t * t;
  }
};
}  // namespace kfe

// tabelle[1..500000]: FE node number of each point (0: none), numbered in
// the order of the mesh elements' rows and corners, then the beam ends.
int FEKNOTEN(std::int64_t* tabelle, std::int64_t& knoten, std::int64_t& elemente, std::int64_t& balken);
// The FE nodes (of the node table) on the segment (x1, y1)-(x2, y2) within
// tolerance t, in point-row order into gefunden[1..anzahl].
int MEHRFACHPUNKT(const double* px, const double* py, const double& x1, const double& x2, const double& y1,
                  const double& y2, const std::int64_t* tabelle, std::int64_t* gefunden, std::int64_t& anzahl,
                  const double& t);
// ergebnis 1 when points a and b are joined by a mesh element or an FE beam.
void IST_ELEMENTKANTE(const std::int64_t& a, const std::int64_t& b, std::int64_t& ergebnis);
int FECHK_A3(const std::int64_t& n);
// warnung: set to -1 when a corner angle lies outside 20..160 degrees.
int FECHK_A4(const std::int64_t& n, std::int64_t& warnung);
// Angle at M = (x[1], y[1]) from the direction to B = (x[2], y[2])
// counter-clockwise to the direction to A = (x[0], y[0]), 0 to 2 pi.
int WINKEL_ATAN2(const double* x, const double* y, double& winkel);
std::int64_t FE_BETON_WERT(const std::int64_t& index);
std::int64_t FE_STAHL_WERT(const std::int64_t& index);
