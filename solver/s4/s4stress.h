// Stresses of an S4 element at its output points, the element result
// records (.mom), the listing lines and the element's nodal forces.
#pragma once
#include <cstdint>

namespace s4 {
// Output points of one element at most: 10 x 10 Gauss points and 4 corners.
inline constexpr int kMaxPoints = 104;
// Values of one point record (stresses xx, yy, xy, hoop, larger and smaller
// principal stress, angle; two spare).
inline constexpr int kPointValues = 9;
// The element result records that S4_2 writes are gathered in runs of
// consecutive records; the stress pass writes what is gathered at its end
// (0, or 1 after a failed write with its message on the protocol), or drops
// it after a failure of its own.
int flush_results();
void discard_results();
}  // namespace s4

// One element in the stress phases 3, 4 and 8 (mode 0): gathers u_e from U
// by the location vector lm, computes the stresses at the output points
// (into ptab when iprint is on) and the nodal forces F; writes listing
// lines and result records; adds F into Fint (phases 3, 8) and into the
// support reactions RS (phases 4, 8). npoint receives the point count.
int S4_2(const double* U, double* Fint, const double* prop, const std::int32_t* lm, const double* xy, double thick,
         int nd, int iprint, int nnode, const double* eps0, double* B, const double* R, double* RS,
         const std::int32_t* nodes, const std::int32_t* eltdisp, const std::int32_t* suppno, double* F, float* ptab,
         int mode, double* ue, int& npoint);
// Stress (xx, yy, xy) of the constant-strain triangle in global axes with
// the plane-stress law, from u_e (6) and the stored initial-strain values.
void SIG_CSTA(double* sig, const double* ue, double x1, double x2, double x3, double y1, double y2, double y3,
              double E, double nu, const double* eps0);
