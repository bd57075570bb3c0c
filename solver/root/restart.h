// State of the solution between solves and between runs: the displacement
// update of a step, the store of a converged step and the save and reload
// of a run's state for a continuation run (restart store, handle 2).
#pragma once
#include <cstdint>

// U = U + f dU (from the converged state when iterating or at step 1);
// velocities and accelerations of a dynamic analysis.
int DISPL(const double* dU, double* U, double* V, double* A, double* Uo, double* Vo, double* Ao, double f,
          std::int32_t neq, std::int32_t step);
// Stores a converged step (dynamic history c = 1, static state c = 0) and
// writes its output when the output flag is set.
int ISTORE(const std::int32_t* ID, double* R, double* U, double* V, double* A, const std::int32_t* NC,
           const double* FC, int output, int method, int iterations, int c);
// mode 1 saves, mode 0 reloads: header, force tolerance, Q, U, the
// controlled values and (dynamic) V, A.
int RESTART(double* FC, double* Q, double* U, double* V, double* A, int mode);
