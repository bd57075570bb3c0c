// The drawing primitives of the result plots: polylines of edges (plain or
// carrying values), a hatched polygon, a mark, a full circle, all in plan
// coordinates with the current presets, layer, object and group; and the
// local axes of a member in model coordinates. Arrays hold entry 1 at
// index 0.
#pragma once
#include <cstdint>
#include <vector>

// n - 1 edges through the n points; consecutive edges share their joint
// point, and every end reuses a live point within 1e-5. Stops at the first
// edge the element store refuses; n < 2 draws nothing.
void POLYLINIE(const std::int64_t& n, const double* x, const double* y);
// The same, the element store working on the caller's arrays directly.
void POLYLINIE_P(const std::int64_t& n, double* x, double* y);
// The same with edges carrying values: edge i the integers w(1..3) and the
// reals r(i), r(i+1).
void POLYLINIE_W(const std::int64_t& n, const double* x, const double* y, const std::int64_t* w, const double* r);
// One hatch over the polygon; its points are new, never shared. Fewer than
// three points: nothing.
void SCHRAFFUR_POLYGON(const std::int64_t& n, const double* x, const double* y);
// One mark at (x, y); the status of MARKE.
int MARKE_XY(const double& x, const double& y);
// One full circle about (x, y); the status of KREIS.
int KREIS_XYR(const double& x, const double& y, const double& radius);
// Local axes of the member from (x1, y1, z1) to (x2, y2, z2) (P holds the
// six values), turned about the member by `winkel` (radians). T is 3 x 3
// column by column: row i the unit vector of local axis i (1 member axis,
// 2 local y, 3 local z) in global components. 1 for a member shorter than
// 1e-5 (T is then not to be used).
int LOKALE_ACHSEN(const double* P, const double& winkel, double* T);

namespace kausw {
// The one object of a plot: `beginnen` opens it with a new number (OBJBEG
// with 0), and it is ended on every way out.
class PlotObjekt {
 public:
  PlotObjekt() = default;
  ~PlotObjekt();
  PlotObjekt(const PlotObjekt&) = delete;
  PlotObjekt& operator=(const PlotObjekt&) = delete;
  int beginnen();

 private:
  std::int64_t nummer_ = 0;
  bool offen_ = false;
};

// POLYLINIE_W as one object of its own (opened and ended here). 1 when the
// object cannot be opened.
int objekt_polylinie(const std::int64_t& n, const double* x, const double* y, const std::int64_t* w,
                     const double* r);
}  // namespace kausw
