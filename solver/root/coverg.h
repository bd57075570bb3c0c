// Convergence control of the equilibrium iteration: CALCOVERG measures an
// iteration (energy product, force norm, displacement measure; the step's
// tolerances at iteration 0), COVERG judges the measures into `iter_on` of
// `equiter` and reports them on the console. Results 0 done, 1 failed.
#pragma once
#include <cstdint>

// dU: increment of the iteration; U: the vector in the total-displacement
// slot; G: the out-of-balance vector that produced dU; neq values each.
int CALCOVERG(const double* dU, const double* U, const double* G, std::int32_t neq, int iter);
int COVERG(int iter);
