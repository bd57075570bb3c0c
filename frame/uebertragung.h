// The transfer-matrix method of one straight member: the end forces of a
// member fixed at both ends (unless V or M hinges release them) under
// transverse loads, in first or second order. The member is a chain of
// segments of constant properties; each segment's 5 x 5 transfer matrix
// carries the state (w, phi, M, V, 1) from its start to its end.
//
// Used by the member loads of the frame solver and directly by the
// basement-wall calculation.
#pragma once
#include <cstdint>

namespace krahmen {
// One segment record: 17 reals (slot k at [k - 1]).
inline constexpr int kSegmentWerte = 17;
enum Segment : int {
  SEG_LAENGE = 1,   // length (m)
  SEG_EI = 2,       // EI (kNm^2)
  SEG_EA = 3,       // EA (kN), carried along
  SEG_N = 5,        // axial force N (kN, tension positive)
  SEG_QA = 6,       // transverse line load at the start (kN/m, +w)
  SEG_QB = 7,       // ... at the end
  SEG_M = 8,        // distributed moment (kNm/m)
  SEG_P = 9,        // point load P (kN)
  SEG_P_A = 10,     // its distance from the segment start
  SEG_M0 = 11,      // point moment (kNm)
  SEG_M0_A = 12,    // its distance
  SEG_KAPPA = 13,   // imposed curvature (1/m)
  SEG_PSI = 14,     // transverse displacement jump (m)
  SEG_PSI_A = 15,   // its distance
  SEG_THETA = 16,   // kink (rad)
  SEG_THETA_A = 17  // its distance
};
// The largest power series the basic functions sum (a bound that no
// convergent case reaches).
inline constexpr int kReiheMax = 2000;
}  // namespace krahmen

// n! as an 8-byte integer (1 for n <= 0).
std::int64_t FAKULTAET(const std::int64_t& n);
// r = x^n / n! (1 for n = 0, 0 for n < 0).
void POTENZ_DURCH_FAKULTAET(const std::int64_t& n, const double& x, double& r);
// Basic functions F(0..n) of length x and a = N/EI: theory 1 the plain
// powers x^k/k!, otherwise the series sum over j of a^j x^(k+2j)/(k+2j)!.
void GRUNDFUNKTIONEN(const std::int64_t& theorie, const double& a, const double& x, const std::int64_t& n,
                     double* F);
// The 5 x 5 transfer matrix of one segment record, column by column. In
// first order the axial force takes no part.
void UEBERTR_MATRIX(const std::int64_t& theorie, const double* seg, double* U);
// p (6): (0, V1, M1, 0, V2, M2), the local equivalent nodal loads of the
// nseg segments (17 reals each) with hinge codes m1, m2 (3 each; entries 2
// and 3 count). A singular system (both ends free to move sideways) leaves
// p as passed.
void UEBERTR_VERFAHREN(const std::int64_t& theorie, const std::int64_t& nseg, const std::int64_t* m1,
                       const std::int64_t* m2, const double* seg, double* p);
