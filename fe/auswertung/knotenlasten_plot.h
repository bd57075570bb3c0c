// Node loads of one load history as arrows in the placed result picture,
// in one plan object; the loads come from loadtape.dat.
#pragma once
#include <cstdint>

// x, y, z the model's node co-ordinates (entry k at [k]); `richtung` a
// direction code or -1 for all. 0 drawn (also when nothing matches), 1
// failed or all matching loads practically zero.
int PLNODF(const double* x, const double* y, const double* z, const std::int64_t& geschichte,
           const std::int64_t& richtung);

namespace kausw {
// The axis (0 x, 1 y, 2 z) and the signed shaft length of the arrow of a
// load value v of direction code `richtung` on a model of kind `isys`, at
// scale s; false when that kind draws no arrow for the direction.
bool knotenlast_achse(std::int64_t isys, std::int64_t richtung, double v, double s, int& achse, double& laenge);
}  // namespace kausw
