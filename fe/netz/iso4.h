// The isoparametric quadrilateral mesh: a region given by a macro element
// of 4 corners or 8 corner and mid-side points, mapped onto the square
// -1..1 × -1..1 and meshed as a regular grid of quadrilaterals.
#pragma once
#include <cstdint>

// Status 0 ended by a cancelled prompt or a side too short for the side
// length, 1 refused at the start, node-count choice cancelled, or an
// element not stored (elements stored before stay).
int peiso4();
// The n (4 or 8) shape values at (xi, eta) into nform[1..n] and the mapped
// point of the macro nodes x, y [1..n].
void ISO_ABBILDUNG(double* nform, const double& xi, const double& eta, const std::int64_t& n, const double* x,
                   const double* y, double& xa, double& ya);

namespace kfe {
// The node-count entry chosen last (1: 4 nodes, 2: 8 nodes), for the run.
extern std::int64_t ISO4_KNOTENWAHL;
}  // namespace kfe
