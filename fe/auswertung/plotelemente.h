// The drawing primitives of the result plots: polylines of edges (plain or
// carrying values), a hatched polygon, a mark, a full circle, all in plan
// coordinates with the current presets, layer, object and group; and the
// local axes of a member in model coordinates. Arrays hold entry 1 at
// index 0.
#pragma once
#include <cstdint>
#include <unordered_map>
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

// The distance within which the element store shares a point.
inline constexpr double kGleicherPunkt = 1e-5;

// The value edges one picture has drawn, so that no edge is drawn twice on
// top of itself: two edges are the same when they join the same two points
// (either way round, each end within the 1e-5 in which the element store
// shares a point) and carry the same values at them.
class Kantenregister {
 public:
  // True, and the edge taken in, when no edge of the picture is the same.
  bool neu(double x1, double y1, double x2, double y2, double r1, double r2);

 private:
  struct Kante {
    double x1, y1, x2, y2, r1, r2;
  };
  struct Zelle {
    std::int64_t x, y;
    bool operator==(const Zelle&) const = default;
  };
  struct Streuung {
    std::size_t operator()(const Zelle& z) const {
      return std::hash<std::int64_t>()(z.x * 73856093 ^ z.y * 19349663);
    }
  };
  // The edges by the cell of their midpoint.
  std::unordered_map<Zelle, std::vector<Kante>, Streuung> zellen_;
};

// The register of the picture being drawn whose value edges SYLIN draws
// once (null: SYLIN draws every element's outline whole, as the system
// lines are drawn).
extern Kantenregister* SYLIN_KANTENREGISTER;

// POLYLINIE_W without the edges `register_` has seen (every edge when it is
// null): each run of new edges one chain.
void polylinie_w_einmal(const std::int64_t& n, const double* x, const double* y, const std::int64_t* w,
                        const double* r, Kantenregister* register_);

// POLYLINIE_W as one object of its own (opened and ended here). With a
// register only the edges new to the picture are drawn, and no object is
// opened when there is none. 1 when the object cannot be opened.
int objekt_polylinie(const std::int64_t& n, const double* x, const double* y, const std::int64_t* w,
                     const double* r, Kantenregister* register_ = nullptr);
}  // namespace kausw
