/*
 * Computes the elastic stresses of a cross-section under axial force, biaxial bending and shear.
 * Inertias and moments are first turned to the principal axes, in which the normal stress at each
 * point and the neutral axis follow without a mixed term; the shear stresses use the unturned
 * axes.
 */
#include "design/werkzeuge/querschnittsspannungen.h"

#include <cmath>

namespace {
constexpr double kQsNull = 1e-5;             // forces and moments taken as zero
constexpr double kQsGradZuRad = 0.01745329251994;
constexpr double kWinkelfaktor = 0.4999999999999056;  // atan2 -> principal angle in radians
}  // namespace

int QS_SPANNUNGEN(const double& a, const double& ix, const double& iy, const double& ixy, const double& sx,
                  const double& sy, const double& b_y, const double& b_x, const double& n_kraft,
                  const double& mx, const double& my, const double& vx, const double& vy, const double& xs,
                  const double& ys, const std::int64_t& n, const double* x, const double* y, double& i1,
                  double& i2, double& alpha, double& m1, double& m2, double* sigma, double& zeta0,
                  double& eta0, double& beta, double& tau_zx, double& tau_zy) {
  if (std::fabs(a) < 1e-5 || std::fabs(ix) < 1e-10 || std::fabs(iy) < 1e-10) return 1;
  const double d = (iy - ix) / 2.0, m = (ix + iy) / 2.0;
  const double r = std::sqrt(d * d + ixy * ixy);
  i1 = m - r;
  i2 = m + r;
  // i1 is the smaller inertia. For ix = 4, iy = 2, ixy = 0, d is -1 and the axes turn by about
  // 90°, giving i1 = 2, i2 = 4.
  alpha = std::atan2(ixy, d) * kWinkelfaktor;
  const double c = std::cos(alpha), s = std::sin(alpha);
  m1 = mx * c + my * s;
  m2 = my * c - mx * s;
  beta = std::atan2(m2 * i1, m1 * i2) / kQsGradZuRad;
  if (std::fabs(n_kraft) > kQsNull) {
    // The intercepts solve the stress formula below for sigma = 0 on each axis; without axial
    // force the line passes through the centroid.
    zeta0 = std::fabs(m1) > kQsNull ? -n_kraft * i1 / (m1 * a) : kQsKeinSchnitt;
    eta0 = std::fabs(m2) > kQsNull ? n_kraft * i2 / (m2 * a) : kQsKeinSchnitt;
  } else {
    zeta0 = std::fabs(m1) > kQsNull ? 0.0 : kQsKeinSchnitt;
    eta0 = std::fabs(m2) > kQsNull ? 0.0 : kQsKeinSchnitt;
  }
  for (std::int64_t j = 0; j < n; ++j) {
    const double dx = x[j] - xs, dy = y[j] - ys;
    const double eta = c * dx + s * dy, zeta = c * dy - s * dx;
    sigma[j] = n_kraft / a + (m1 / i1) * zeta - (m2 / i2) * eta;
  }
  // A cut that found no material (a vertex exactly on the axis) has no
  // width: the stress there is not defined, it stays 0.
  tau_zx = b_x != 0.0 ? vx * sy / (iy * b_x) : 0.0;
  tau_zy = b_y != 0.0 ? vy * sx / (ix * b_y) : 0.0;
  return 0;
}
