// Static load steps and dynamic time steps (istady 1 and 2): the step loop
// with re-forming, factorising, the step's load vector, one solution or the
// equilibrium iteration, the converged-step update and the step output;
// the effective stiffness of a dynamic step; the equilibrium iteration and
// its helpers. Vectors are pointers to their first value (neq values).
#pragma once
#include <cstdint>

// The plastic-hinge analysis (istady 4). Result 0, or 1 after
// "<METH4> METHOD4".
int METHOD4(std::int32_t* a);
// Work-vector partition of the plastic-hinge analysis: the linear
// analysis's partition and its switch to the out-of-core solver (mm: mean
// column height); the previous displacements and the hinge moments are
// vectors of their own. Result 1 after "<METH4> DIMENS4".
int DIMENS4(std::int32_t& mm);
// R(i) += H(i), i = 1..neq: the hinge moments into the load vector.
void ADD_MOMPL(double* R, const double* H, std::int32_t neq);

// The whole step analysis. Result 0, or 1 after "<ROOT> STEPLOOP".
int STEPLOOP(std::int32_t* a);

// Effective stiffness K + a0 M + a1 C of a dynamic step (also completes M
// and C with the nodal and time-dependent values). Flags: 1 = update.
int KEFFEC(const std::int32_t* maxa, double* K, double* M, double* C, double* w, const double* FAC,
           const std::int32_t* TYPE, double* s, int kflag, int dflag, int mflag);

// One equilibrium iteration. action out: 1 iterate again, 2 re-form and
// iterate, 3 step done. iter, total in/out; reform: request of the
// quasi-Newton updates; kflag, dflag, mflag out.
int ITERAT(std::int32_t* a, int& action, int& iter, int& total, int& reform, int& kflag, int& dflag, int& mflag);

// Out-of-balance vector G (mode 1 start of an iteration, 0 after the
// stress pass); stored under restart key 19 or 20.
int UNBLD(const std::int32_t* maxa, const double* M, const double* C, const double* F, const double* Fd,
          const double* A, const double* V, double* T1, double* G, const double* U, double* w, int mode);
double SKALPRO(const double* a, const double* b, std::int32_t n);

// Quasi-Newton solutions (BFGS, Broyden): dU in R; reform set to 1 when
// the update asks for a new factorisation.
int BFGS(std::int32_t* a, double* R, int iter, int& reform);
int BROYDN(std::int32_t* a, double* R, int iter, int& reform);

// Steps of the run that ended without convergence (reported at the end).
int steploop_unconverged();
// Equilibrium iterations of the run, all steps together (the passes of a
// plastic-hinge run count here too).
std::int64_t steploop_iterations();
namespace detail::steps {
void set_iterations(std::int64_t total);
}
