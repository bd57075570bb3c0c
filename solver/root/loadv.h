// Step load vector of the static and dynamic step analyses and the
// constants of the time integration.
#pragma once
#include <cstdint>

// Right-hand side R and external load P of the current step (S the support
// part of the loads, F and Fd the internal and damping forces of the last
// converged state, T1..T3 scratch, FAC the factor table, TYPE the history
// types); iter the step's iteration counter.
int LOADV(const std::int32_t* maxa, const double* M, const double* C, double* R, const double* F, const double* Fd,
          double* V, double* A, double* T1, double* T2, double* T3, const double* FAC, const std::int32_t* TYPE,
          std::int32_t* a, double* freearea, double* S, double* P, int iter);
// Integration constants a0..a7 of `dycon` for the step size DT(step).
int INTCON(const double* DT, int step);
// change = DT(step) - DT(step - 1).
int DTDT(double& change, const double* DT, int step);
// Rayleigh damping C = rayl1 M + rayl2 K in the storage of the solver.
int RAYLEIGH(const std::int32_t* maxa, const double* K, const double* M, double* C);
