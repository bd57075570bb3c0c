#include "solver/root/principal.h"

#include <cmath>

#include "solver/root/protocol.h"

int MAXMIN(const double* s, double& larger, double& smaller, double& angle) {
  detail::trace("<MEMBRANE> MAXMIN");
  const double m = (s[0] + s[1]) / 2.0;
  const double d = (s[0] - s[1]) / 2.0;
  const double r = std::sqrt(d * d + s[2] * s[2]);
  larger = m + r;
  smaller = m - r;
  if (std::fabs(d) < 1e-20 && std::fabs(s[2]) < 1e-20)
    angle = 45.0;
  else
    angle = 28.64788976 * std::atan2(s[2], d);
  return 0;
}

int TRGTOP(double& a1, double& a2, double& a12, double x, double y, double xy, double phi) {
  detail::trace("<MEMBRANE> TRGTOP");
  const double c = std::cos(phi), s = std::sin(phi);
  a1 = c * c * x + s * s * y + 2.0 * s * c * xy;
  a2 = s * s * x + c * c * y - 2.0 * s * c * xy;
  a12 = (y - x) * s * c + (c * c - s * s) * xy;
  return 0;
}

int TRPTOG(double a1, double a2, double a12, double& x, double& y, double& xy, double phi) {
  detail::trace("<MEMBRANE> TRPTOG");
  const double c = std::cos(phi), s = std::sin(phi);
  x = c * c * a1 + s * s * a2 - 2.0 * s * c * a12;
  y = s * s * a1 + c * c * a2 + 2.0 * s * c * a12;
  xy = (a1 - a2) * s * c + (c * c - s * s) * a12;
  return 0;
}

int TRELAS(double* D, double E1, double E2, double G, double phi, int n) {
  detail::trace("<MEMBRANE> TRELAS");
  const double c = std::cos(phi), s = std::sin(phi);
  const double c2 = c * c, s2 = s * s, sc2 = s2 * c2;
  auto d = [&](int i, int j) -> double& { return D[(i - 1) + (j - 1) * n]; };
  d(1, 1) = E1 * c2 * c2 + E2 * s2 * s2 + 4.0 * G * sc2;
  d(2, 2) = E1 * s2 * s2 + E2 * c2 * c2 + 4.0 * G * sc2;
  d(1, 2) = d(2, 1) = (E1 + E2 - 4.0 * G) * sc2;
  d(1, 3) = d(3, 1) = s * c * (E1 * c2 - E2 * s2 - 2.0 * G * (c2 - s2));
  d(2, 3) = d(3, 2) = s * c * (E1 * s2 - E2 * c2 + 2.0 * G * (c2 - s2));
  d(3, 3) = sc2 * (E1 + E2) + G * (c2 - s2) * (c2 - s2);
  return 0;
}
