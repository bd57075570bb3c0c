// Uniaxial laws of the truss family: the multilinear curve given by points
// (also the modulus law of plane model 13) and the compression strut of a
// masonry infill with exponential softening.
#include <cmath>

#include "solver/root/protocol.h"
#include "solver/truss/truss.h"

namespace {
constexpr int kMaxPoints = 49;
}

int MULTILIN(double eps, double& sig, double& Et, const double* table, int& segment, int pos) {
  detail::trace("<TRUSS> MULTILIN");
  // 1.
  sig = 0.0;
  Et = 0.0;
  const double E = table[1];
  const double Emin = 0.01 * E;
  const int n = static_cast<int>(std::lround(table[0]));
  int secant = static_cast<int>(std::lround(table[2]));
  // 2.
  if (n > kMaxPoints) {
    detail::prot(detail::FreeLine("n_points > ") << kMaxPoints + 1);
    return detail::fail("<TRUSS> MULTULIN");
  }
  // 3. the points from the read position on, stress then strain
  double s[kMaxPoints + 1] = {}, e[kMaxPoints + 1] = {};
  for (int k = 0; k < n; ++k) {
    s[k] = table[pos - 1 + 2 * k];
    e[k] = table[pos + 2 * k];
  }
  // 4. the last point at or below the strain
  int k = 0;
  for (int i = 1; i <= n; ++i)
    if (e[i - 1] <= eps) k = i;
  segment = k;
  // 5. below the first point
  if (k == 0) {
    Et = Emin;
    return 0;
  }
  // 6. the segment from point k; at or beyond the last point the last
  // segment goes on (a single point gives a flat line)
  const int i = k < n ? k : n - 1;
  if (i >= 1) {
    const double d = e[i] - e[i - 1];
    if (std::fabs(d) >= 1e-30) Et = (s[i] - s[i - 1]) / d;
    else Et = d >= 0.0 ? 1e15 : Emin;
    sig = s[i - 1] + Et * (eps - e[i - 1]);
  } else {
    sig = s[0];
  }
  // 7. secant modulus
  if (Et < Emin && secant == -1) secant = 1;
  if (secant == 1) Et = std::fabs(eps) < 1e-30 ? E : sig / eps;
  // 8. lower bound of the tangent's magnitude
  if (std::fabs(Et) < Emin) Et = Emin;
  return 0;
}

int INFHYST(double& Et, double eps, double& sig, double& ep, double& sp, double& em, double& sm,
            std::int32_t& state, const double* set) {
  detail::trace("<TRUSS> INFHYST");
  const double E = set[0], f = set[1], g = set[4];
  int st = (state >= 1 && state <= 6) ? state : 1;
  // A stress below the envelope while unloading puts the point on the
  // envelope at once (state 2 without its test for a growing strain, which
  // would send it back to unloading without end).
  bool onto_envelope = false;
  for (;;) {
    switch (st) {
      case 1:
        if (eps >= 0.0) { st = 5; continue; }
        sig = E * eps;
        Et = E;
        if (sig < f) { st = 2; continue; }
        break;
      case 2:
        if (!onto_envelope && ep < eps) { st = 3; continue; }
        sig = f * std::exp(g * eps);
        Et = sig / eps;
        if (std::fabs(eps) > em) {
          em = std::fabs(eps);
          sm = sig;
        }
        break;
      case 3: {
        if (eps > 0.0) { st = 5; continue; }
        const double Eu = E * std::exp(-g * em);
        Et = Eu;
        sig = sp + Eu * (eps - ep);
        if (sig < sm) { st = 2; onto_envelope = true; continue; }
        if (sig > 0.0) { st = 4; continue; }
        break;
      }
      case 4:
        if (ep > eps) { st = 6; continue; }
        if (eps > 0.0) { st = 5; continue; }
        sig = 0.0;
        Et = 0.001;
        break;
      case 5:
        if (eps < 0.0) { st = 6; continue; }
        sig = 0.0;
        Et = 0.001;
        if (eps > em) em = eps;
        break;
      default:  // 6
        if (std::fabs(eps) > em) { st = 2; continue; }
        if (ep < eps) { st = 3; continue; }
        Et = em > 0.0 ? std::fabs(sm) / em : E;
        sig = Et * eps;
        break;
    }
    break;
  }
  state = st;
  ep = eps;
  sp = sig;
  return 0;
}
