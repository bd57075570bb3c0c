// Element loads of the S4 wall family: initial strains (kind 1), an in-plane
// area load in one element direction (kind 2) and self weight (kind 3).
#pragma once
#include <cstdint>

// Element load vector pe (2 x node count values; for an initial strain on a
// quadrilateral also the four internal-mode entries 9-12) of one load for a
// factor of 1. Sets the element-load flag that ADDELO reads: 1 external
// load (kinds 2, 3), 0 initial strain.
int CALCEL16(int ltype, const double* val, double* pe, double thick, const double* prop, int nd, int nnode,
             const double* xy, double* N, double* B, const std::int32_t* eltdisp);
