// Step load vector of the static and dynamic load-step analyses and the
// constants of the time integration: LOADV builds the right-hand side of the
// first solution of a step and the step's external load vector, INTCON the
// integration constants a0..a7 of `dycon`, DTDT the change of the step size,
// RAYLEIGH the damping matrix a M + b K. Vectors are passed as pointers to
// their first value (neq values unless stated); results 0 done, 1 failed.
#pragma once
#include <cstdint>

// maxa: column pointers; M, C: mass and damping (diagonal or in the storage
// of the stiffness); R: right-hand side (out); F: internal forces of the last
// stress pass; Fd: element damping forces; V, A: velocity and acceleration
// slots of the step (scratch here); T1, T2, T3: scratch vectors; FAC: factor
// table (leading dimension `ldfac`); TYPE: history types; a: work vector;
// Q: free area (the support part of one history, MAXNDF x supports); S:
// support-load vector; P: external load vector; iter: iteration counter.
int LOADV(const std::int32_t* maxa, const double* M, const double* C, double* R, const double* F,
          const double* Fd, double* V, double* A, double* T1, double* T2, double* T3, const double* FAC,
          const std::int32_t* TYPE, std::int32_t* a, double* Q, double* S, double* P, int iter);
// a0..a7 from the step size DT(step) (DT[step - 1]), alpha, dylta and int_meth.
int INTCON(const double* DT, int step);
// change = DT(step) - DT(step - 1); step 2 or more.
int DTDT(double& change, const double* DT, int step);
// C = rayl1 M + rayl2 K in the storage of isolver (see the notes in the source).
int RAYLEIGH(const std::int32_t* maxa, const double* K, const double* M, double* C);

namespace detail {
// r = r - X x for a matrix X in the storage of the stiffness matrix of the
// current isolver (1..5); used for consistent masses and dampings.
int matrix_product(const std::int32_t* maxa, const double* X, const double* x, double* r);
}  // namespace detail
