// Eigenvalue analysis (istady 3): work partition, stiffness and mass
// assembly, the two eigen-solvers (simultaneous vector iteration and
// subspace iteration) with their skyline kernels, the minimum-mass rule and
// the modal masses with the response-spectrum combination. Arrays from
// element 1 on (a pointer to the first value); skyline matrices with the
// diagonal addresses maxa (1-based, maxa(neq+1) = nwk + 1).
#pragma once
#include <cstdint>

int EIGWERT(std::int32_t* a);
int DIMENS3(std::int32_t& mm, std::int32_t& neigv, std::int32_t& nc, std::int32_t& ncp, std::int32_t& neq1);
int MINMASS(double* M, const std::int32_t* maxa, std::int32_t neq, std::int64_t nwmass);
int MINEIG(std::int32_t* a, const std::int32_t* ID, double* K, const std::int32_t* maxa, double* eig, double* W,
           double* M, double* X, double* y, double* nm, std::int64_t nwk, std::int32_t neq, std::int32_t numnp);
int KMULT1(const std::int32_t* maxa, double* y, const double* K, const double* x, std::int64_t nwk, std::int32_t n);
int SSPACE(const std::int32_t* ID, double* K, double* M, const std::int32_t* maxa, double* X, double* eig, double* T,
           double* W, double* ar, double* br, double* Q, double* err, double* rel, double* up, double* low,
           double* cluster, std::int32_t neq, std::int32_t neq1, std::int64_t nwk, std::int64_t nwmass,
           std::int32_t neigv, std::int32_t nc, std::int32_t ncp, int& unit, std::int32_t numnp);
int JACOBI(double* ar, double* br, double* Q, double* eig, double* d, std::int32_t n, std::int32_t ncp, double rtol,
           int nsmax, int ifpr);
int DECOMP(double* A, const std::int32_t* maxa, std::int32_t nn, int isturm);
int REDBAK(const double* A, double* V, const std::int32_t* maxa, std::int32_t nn);
int MLT(double* t, const double* B, const double* x, const std::int32_t* maxa, std::int32_t n, std::int64_t length);
int SCHECK(const double* eig, const double* rel, double* up, double* low, double* cluster, std::int32_t* count,
           std::int32_t nc, std::int32_t& nei, double rtol, double& shift);
// Modal masses, participation factors, effective masses and the spectrum
// accelerations with their SRSS and CQC combinations (listing). M is the
// mass of length nwmass (diagonal when nwmass = neq, else skyline by maxa).
int MODALMASS(const std::int32_t* ID, const double* M, const std::int32_t* maxa, std::int64_t nwmass,
              const double* phi, const double* omega, const std::int32_t* iddisp, std::int32_t neq,
              std::int32_t numnp);

namespace modal {
// CQC correlation coefficient of two modes (omega_j, omega_l) at the
// damping ratio xi in percent; damping 0 gives 1 for equal, 0 for distinct
// frequencies.
double rho(double wj, double wl, double xi);
}  // namespace modal
