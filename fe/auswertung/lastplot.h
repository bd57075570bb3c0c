// Loads of the loaded model drawn into the placed result picture: the
// vertical plate loads of a load case from <base>.str (point, line and area
// loads as arrows, one object per load) and the distributed element loads
// of the 3-D beams (a trapezoid of ordinates beside each loaded beam, one
// object per beam group).
#pragma once
#include <cstdint>

// 0 done, 1 failed (objects drawn before stay).
int PLATLAST(const std::int64_t& lastfall);

// The element loads of kind `art` (only 2 is drawn) of the load case in
// direction 2 (local y) or 3 (local z) of every beam group. 0 drawn or
// nothing to draw ("Es gibt keine Balken-Elementlasten"), 1 failed.
int BTHLAST(const std::int64_t& lastfall, const std::int64_t& richtung, const std::int64_t& art);
// The loads of one beam group: the model's vectors (entry k at [k]), the
// group's n loads in el, lhist, ltype (entry k at [k]) and `werte` reals
// per load in `last` (value j of load k at [(k - 1) * werte + j]), p the
// largest load magnitude. 0 drawn, 1 failed ("ERROR subroutine BTHLAST2").
int BTHLAST2(const double* x, const double* y, const double* z, const std::int64_t* gpoint,
             const std::int64_t* ipoint, const std::int64_t* inz, const std::int64_t& gruppe,
             const std::int64_t& lastfall, const std::int64_t& richtung, const std::int64_t* el,
             const std::int64_t* lhist, const std::int64_t* ltype, const double* last, const std::int64_t& n,
             const std::int64_t& werte, const double& p, const std::int64_t& art);

namespace kausw {
// Arrows of a side from (x1, y1, z1) with load q1 to (x2, y2, z2) with q2
// for a model diagonal L: k = max(1, nint(30 |P2 - P1| / L)) parts, k + 1
// arrows.
std::int64_t pfeilteile(double laenge, double L);
}  // namespace kausw
