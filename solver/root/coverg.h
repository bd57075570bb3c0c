// Convergence control of the equilibrium iteration: the energy, force and
// displacement measures of an iteration and the decision to go on.
#pragma once
#include <cstdint>

// Measures of the iteration (fields of `equiter`); at iteration 0 also the
// step's energy and force tolerances.
int CALCOVERG(const double* dU, const double* U, const double* G, std::int32_t neq, int iter);
// Sets `iter_on` (1 iterate on, 0 end the step) and reports the measures
// on the console.
int COVERG(int iter);
