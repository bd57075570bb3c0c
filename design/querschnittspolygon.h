// Section values of one closed polygon: area, centroid, second moments,
// principal axes, and the static moments and widths of the cuts along the
// principal axes through the centroid (what the shear stress at the centroid
// needs). Coordinates in one length unit (metres everywhere in the system);
// arrays are passed as pointers to their element 1 and must hold n + 1
// values: the routines write point 1 into position n + 1.
#pragma once
#include <array>
#include <cstdint>

// Result record of QUERSCHNITTSWERTE_POLYGON, values 1..13 (index 0 unused):
// A, xs, ys, b_eta, b_zeta, Ix, Iy, Ixy, I1 (smaller), I2 (larger), phi
// (degrees, eta axis), S_eta, S_zeta.
struct QS_WERTE {
  std::array<double, 14> w{};
  double& operator()(int i) { return w[static_cast<std::size_t>(i)]; }
  double operator()(int i) const { return w[static_cast<std::size_t>(i)]; }
};

// Principal values of (Ix, Iy, Ixy): angle of the axis of the smaller moment
// in degrees, the smaller and the larger moment.
void I_HAUPTACHSEN(const double& ix, const double& iy, const double& ixy, double& phi, double& i1, double& i2);

// 0 done; 1 when n < 3 (nothing written) or |A| < 1e-10 (only the area
// written). label 1 writes the portion numbers of the cuts into the plan.
int QUERSCHNITTSWERTE_POLYGON(const std::int64_t& label, const std::int64_t& n, double* x, double* y,
                              QS_WERTE& werte);

// Cuts along both principal axes (angle in radians) through the centroid:
// widths and static moments of the material on one side. Always 0.
int QS_SCHNITT_HAUPTACHSEN(const std::int64_t& label, const std::int64_t& n, double* x, double* y,
                           const double& phi_rad, double& b_eta, double& b_zeta, double& s_eta,
                           double& s_zeta);
