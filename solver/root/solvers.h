// Equation solvers of the solver: one dispatch by the solver option and the
// factorisation / reduction routines of the five storage schemes, plus two
// small dense Gauss routines. Arrays from element 1 on (a pointer to the first
// value), index arrays 4-byte integers, results 0 done / 1 failed.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Factorises (ktr 1) or reduces and back-substitutes V (ktr 2) by isolver.
int SOLVER(double* A, double* V, const std::int32_t* maxa, int ktr);

// Option 1: skyline LDLt, diagonal first in each column.
int COLSOL(double* A, double* V, const std::int32_t* maxa, std::int32_t neq, int ktr);
// Option 2: banded square root in blocks of p rows, rows on unit 21 when the
// block switch is 2.
int CHTRO2(double* A, const std::int32_t* maxa, std::int64_t p, std::int32_t nband, std::int32_t neq,
           int block_switch);
int CHBSO2(double* A, double* V, const std::int32_t* maxa, std::int64_t p, std::int32_t nband,
           std::int32_t neq, int unit, int block_switch);
// Option 3: skyline square root, diagonal last in each column.
int CHOLVB(double* A, double* V, const std::int32_t* maxa, std::int32_t neq, std::int64_t nwk, int ktr);
// Options 4 and 5: active-column profile solver with separate diagonal.
int SOLK(double* AU, double* AD, double* AL, double* V, const std::int32_t* JP, std::int32_t neq,
         int factorise, int solve, int unsym);
// Dense Gauss elimination with row pivoting; A column by column (n x n).
int DGAUS(double* A, double* B, std::int32_t n);
int INVGAUS(double* A, double* B, std::int32_t n);

namespace numsolve {
// A pivot lost to rounding: no number, or at most eps max(n, h^2) of the
// diagonal value it was reduced from (eps = 2^-52, n the equation, h the
// largest column height up to it). The quick test of every pivot, as it is
// formed; it catches a free movement whose rounding stays small (one along
// the axes of a small model), not every one: see pivot_rounding.
bool lost_pivot(double pivot, double original, std::int64_t n, std::int64_t height);
// A pivot below kSmallPivot of its diagonal value is judged again once the
// factorisation is complete, by the rounding it can carry.
inline constexpr double kSmallPivot = 1e-6;
// The rounding that the pivot of equation k can carry: a pivot not above
// it is taken for rounding. The pivot is the strain energy of w, the
// displacements of the equations 1..k under a force at k alone with the
// later equations held, scaled to w_k = 1 (L^T w = e_k). The factorisation
// is exact for the matrix plus an error E with |E| <= g |L| |D| |L^T|,
// g = (h + 8) u (u = 2^-53, h the largest column height: the eliminations,
// and the sums of element values the matrix was assembled from), which
// changes that energy by w^T E w: by at most B = g sum_m s_m, s_m =
// |d_m| (sum_i |l_im| |w_i|)^2, when every rounding takes the same sign,
// and by about P = sqrt(h + 8) u sqrt(sum_m s_m^2) when they fall either
// way, as they do. A free movement (a mechanism, missing supports) has no
// energy: its pivot is rounding, within 0.34 P (and 1/27 B) in every
// mechanism tried (a wall on one pin meshed with 1 to 96 elements, turned
// by every 5 degrees); a sound structure's pivot is the energy of a real
// deflection (a cantilever strip of 200 x 1 plane elements 1 m x 0.05 m:
// 20 P, though only 0.56 B, its real rounding 0.002 P). The limit is the
// smaller of B and kProbable P. `column(j, f)` calls f(i, l_ji) for the
// values of the unit factor above the diagonal in column j; `pivot(m)`
// gives d_m.
inline constexpr double kProbable = 5.0;
using FactorColumn = std::function<void(std::int64_t, const std::function<void(std::int64_t, double)>&)>;
double pivot_rounding(std::int64_t k, std::int64_t height, const FactorColumn& column,
                      const std::function<double(std::int64_t)>& pivot);
// The first equation whose pivot came out negative in the last LDLt
// factorisation (options 1 and 4; 0 when none): the matrix is not positive
// definite. Options 2 and 3 stop at such a pivot themselves.
std::int64_t first_negative_pivot();
// Unit of the stiffness file.
inline constexpr int kStmUnit = 21;
// The run's equation numbers (`directions` per node, node after node, as
// the input numbered them), so that a stop at an equation names its node:
// set by the run driver once the input is read, taken back (nullptr) when
// the run lets its work vector go.
void set_equation_numbers(const std::int32_t* id, std::int64_t nodes, int directions);
// The line after a stop at equation n: " Gleichung n: Knoten k, Richtung j"
// (the first node of a double-node group); empty when no run numbered it.
std::string equation_place(std::int64_t n);
}  // namespace numsolve
