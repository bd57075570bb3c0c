// System lines of walls: the line at 1/2 or 1/3 of the distance between two
// picked edges, chained from pair to pair into the wall's axis, drawn as
// edges on layer 997.
#pragma once
#include <cstdint>

// FE command 32. 0 done or cancelled, 1 perpendicular edges, parallel
// consecutive system lines or a failing read or store (no message; the
// edges drawn before stay).
int SYSTEMLINIE();

namespace kfe {
// The system line of edge 1 (p) and edge 2 (q), each from point [0] to [1],
// at the fraction a: each end of edge 1 moved perpendicular to it towards
// the line of edge 2 by a of the way, into s. 1 when the edges are
// perpendicular.
int systemlinie_rechnen(const double* px, const double* py, const double* qx, const double* qy, double a,
                        double* sx, double* sy);
// The answer word remembered for the run: the preselected fraction (1
// "1/2", 2 "1/3") and the default of the closing question.
extern std::int64_t SYSTEMLINIE_ANTWORT;
}  // namespace kfe
