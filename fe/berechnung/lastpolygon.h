// The plane geometry of area loads over the mesh: which points lie in a
// convex polygon, point in polygon, the vertices of one polygon that lie on
// the other's sides, the crossings of a segment with a polygon, and the
// common polygon of a load polygon and a mesh element with its area and
// centroid. Plain coordinate arrays in metres, no state between calls.
//
// A polygon is x[1..n], y[1..n], closed by x[n + 1] = x[1] and x[0] = x[n]
// (the caller fills both); a polygon of capacity k needs arrays of k + 2
// entries. Element polygons run counter-clockwise. Vertex marks: 0 outside
// the other polygon, -1 inside or on its boundary; GEMFL turns the mark of a
// vertex that coincides with a vertex of the other polygon into that
// vertex's number. Results 0 done, 1 failed (the message has been shown).
#pragma once
#include <array>
#include <cstdint>

namespace kfe {
// Crossings of one segment, [1..130], more than a load polygon has sides
// (the segment parameter t from 0 at its start to 1 at its end, the
// polygon side k from vertex k to k + 1).
struct Schnittliste {
  static constexpr std::int64_t kPlatz = 130;
  std::array<double, kPlatz + 1> x{}, y{}, t{};
  std::array<std::int64_t, kPlatz + 1> seite{};
};
// The common polygon [1..anzahl] with vertex anzahl + 1 repeating vertex 1.
// Room for the pieces of a concave load polygon over one element.
struct GemeinsamesPolygon {
  static constexpr std::int64_t kPlatz = 1000;
  std::array<double, kPlatz + 2> x{}, y{};
};
}  // namespace kfe

// Sets the mark of every point j = 1..anzahl (px[j], py[j]) that lies in the
// counter-clockwise convex polygon to 1 (tolerance f on the cross product of
// each side), leaving the others alone; zahl = the points marked.
void FL_BEREICH(const double* px, const double* py, const std::int64_t& anzahl, const double* x, const double* y,
                const std::int64_t& n, std::int64_t* marke, std::int64_t& zahl, const double& f);
// ergebnis = -1 when (a, b) lies inside the polygon or on its boundary, 0
// otherwise; 1 when all vertices have the y of vertex 1.
int FGEMPKTE(const double& a, const double& b, const double* x, const double* y, const std::int64_t& n,
             std::int64_t& ergebnis);
// The marks [1..nt] of the tested polygon's vertices with respect to the
// reference polygon (vertices outside its bounding box widened by tol: 0).
int FGEMPKTA(const double* xt, const double* yt, const std::int64_t& nt, const double* xr, const double* yr,
             const std::int64_t& nr, std::int64_t* marke, const double& tol);
// Inserts into each polygon the vertices of the other that lie on its sides
// (load polygon a up to kap_a vertices, element polygon e up to kap_e);
// getrennt = 1 when their bounding boxes, widened by t, lie apart.
int FNOSCHNITT(double* xa, double* ya, std::int64_t& na, double* xe, double* ye, std::int64_t& ne, const double& t,
               std::int64_t& getrennt, const std::int64_t& kap_a, const std::int64_t& kap_e);
// The proper crossings of the segment (x0, y0)-(x1, y1) with the polygon's
// sides 1..seiten, in side order.
int STRECKEN_SCHNITTPUNKTE(const double& x0, const double& x1, const double& y0, const double& y1, const double* x,
                           const double* y, const std::int64_t& seiten, kfe::Schnittliste& liste,
                           std::int64_t& anzahl);
// The common polygon of load polygon a and element polygon e (both after
// FNOSCHNITT, their marks from FGEMPKTA): zustand 1 the element lies in the
// load polygon, 2 the load polygon lies in the element, 0 partly; the signed
// area (positive counter-clockwise) and the centroid.
int GEMFL(const double* xa, const double* ya, const std::int64_t& na, const double* xe, const double* ye,
          const std::int64_t& ne, kfe::GemeinsamesPolygon& g, std::int64_t& ng, std::int64_t& zustand,
          std::int64_t* marke_a, std::int64_t* marke_e, double& flaeche, double& sx, double& sy);
