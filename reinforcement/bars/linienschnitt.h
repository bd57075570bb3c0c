// Line elements (type 30) as the reinforcement sees them: a straight line is
// the infinite line through its two defining points, a circular line the
// full circle about its first reference point (its arc limits are ignored).
#pragma once
#include <cstdint>

namespace kbew {

// A line element after LILES and LIRECH (arrays 1-based as there).
struct LinienGeometrie {
  std::int64_t art = 0;
  double x[8]{}, y[8]{};
  bool kreis() const { return art >= 3; }
};
// 0 read; 1 when the row is no live line element or a point cannot be read.
int linie_geometrie(std::int64_t row, LinienGeometrie& g);

}  // namespace kbew
