// Stresses of a cross-section under a normal force N, moments Mx, My and
// shear forces Vx, Vy, for section values known already (from a hatch or
// typed): the normal stress at given points, the neutral line (intercepts on
// the principal axes and its angle) and the shear stresses at the centroid.
// The principal axes are those of QUERSCHNITTSWERTE_POLYGON: eta carries
// the smaller moment I1, zeta (eta turned by +90 degrees) the larger I2.
// Lengths m, forces kN, moments kNm, stresses kN/m², tension positive.
#pragma once
#include <cstdint>

// Neutral-line intercept that does not exist.
inline constexpr double kQsKeinSchnitt = 9999.0;

// x, y, sigma: arrays of n values (element 0 first). alpha in radians, beta
// in degrees. A width b_x or b_y of 0 leaves its shear stress 0: the caller
// shows it as not defined. 0 done; 1 when |A| < 1e-5, |Ix| < 1e-10 or
// |Iy| < 1e-10 (nothing written).
int QS_SPANNUNGEN(const double& a, const double& ix, const double& iy, const double& ixy, const double& sx,
                  const double& sy, const double& b_y, const double& b_x, const double& n_kraft,
                  const double& mx, const double& my, const double& vx, const double& vy, const double& xs,
                  const double& ys, const std::int64_t& n, const double* x, const double* y, double& i1,
                  double& i2, double& alpha, double& m1, double& m2, double* sigma, double& zeta0,
                  double& eta0, double& beta, double& tau_zx, double& tau_zy);
