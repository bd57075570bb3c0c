// Displacement control of a nonlinear static analysis: the input of the
// controlled degrees of freedom with one stored pattern per history of
// type 3 (DISPCONI), the prescribed increments of a step and the start of
// its right-hand side (DISPCONV), and the correction of a solution so that
// the controlled equations take their increments (DISPCONT). Stores: the
// displacement-control store (handle 4) and the load store (handle 3).
// Lists are passed as pointers to their first value; results 0 / 1.
#pragma once
#include <cstdint>

// Most keys the displacement-control store holds.
inline constexpr int kDispconKeys = 500;

// EQ, HIST (ncondisp integers), VAL, FC, DL, D (ncondisp reals), TYPE
// (history types), ID (MAXNDF x numnp), NODE, DIR (ncondisp integers).
int DISPCONI(std::int32_t* EQ, std::int32_t* HIST, double* VAL, double* FC, double* DL, double* D,
             const std::int32_t* TYPE, const std::int32_t* ID, std::int32_t* NODE, std::int32_t* DIR);
// EQ, VAL (scratch of one pattern), FC, D (out), FAC (factor table), TYPE,
// R (right-hand side, out), U (total displacements).
int DISPCONV(const std::int32_t* EQ, double* VAL, const double* FC, double* D, const double* FAC,
             const std::int32_t* TYPE, double* R, double* U);
// EQ, FC (in/out), DL (out), FLEX (ncondisp x ncondisp scratch), D, the
// skyline column pointers, the factorised stiffness K, dU (neq, corrected in
// place), W (neq scratch), the iteration counter of the step.
int DISPCONT(const std::int32_t* EQ, double* FC, double* DL, double* FLEX, const double* D,
             const std::int32_t* maxa, double* K, double* dU, double* W, int iter);
