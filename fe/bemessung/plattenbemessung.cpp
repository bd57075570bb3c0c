/*
 * Designs one plate result point for one combination. BEM_PLATTE turns the moments into principal
 * moments, those into design moments for the two reinforcement directions, and designs four
 * strips: two from the moments as given, two from their negatives. The steel areas are folded per
 * face and direction and raise as_max and as_moment in BEMESS_ZUSTAND, which must already hold the
 * point's layer distances and, if schief is set, psi and winkel2. as_resultierend is overwritten
 * in each successful run.
 */
#include "fe/bemessung/plattenbemessung.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "core/system/errorfile.h"
#include "fe/bemessung/tafeln.h"
#include "fe/bemessung/zustand.h"

namespace kfebem {
namespace {
constexpr double kGrad = 57.2957795;       // degrees per radian
constexpr double kHalbGrad = 28.64788976;  // half of it: the principal direction
// sin² of 30 degrees, less a little for the rounding of sin(30°).
constexpr double kSin2Grenze = 0.25 - 1e-9;
}  // namespace

Hauptmomente hauptmomente(double mx, double my, double mxy) {
  const double a = (mx + my) / 2.0, b = (mx - my) / 2.0;
  const double r = std::sqrt(b * b + mxy * mxy);
  // atan2 copes with b = 0, and for mx = my, mxy = 0 it yields 0 degrees.
  return {a + r, a - r, kHalbGrad * std::atan2(mxy, b)};
}

Bemessungsmomente bemessungsmomente(double mx, double my, double mxy, bool schief, double psi, double winkel2) {
  const Hauptmomente h = hauptmomente(mx, my, mxy);
  if (!schief) {
    const double s = std::sin(h.phi / kGrad), c = std::cos(h.phi / kGrad);
    // This product is |mxy| again: mx = 10, my = 0, mxy = 5 gives 22.5 degrees, t = 5 and design
    // moments 15 and 5.
    const double t = std::fabs((h.m1 - h.m2) * s * c);
    return {h.m1 * c * c + h.m2 * s * s + t, h.m2 * c * c + h.m1 * s * s + t};
  }
  // winkel2 and phi are degrees but psi is radians, so only the difference is converted.
  const double delta = (winkel2 - h.phi) / kGrad;
  const double s1 = std::sin(psi + delta), c1 = std::cos(psi + delta);
  const double s2 = std::sin(delta), c2 = std::cos(delta);
  const double t = std::fabs(h.m1 * s1 * s2 + h.m2 * c1 * c2);
  const double sp = std::sin(psi), n = sp * sp;
  return {(h.m1 * s2 * s2 + h.m2 * c2 * c2 + t) / n, (h.m1 * s1 * s1 + h.m2 * c1 * c1 + t) / n};
}

bool psi_fast_parallel(double psi) {
  const double s = std::sin(psi);
  // Squaring also catches angles near 180 degrees: 160 degrees gives 0.117 and is refused.
  return s * s < kSin2Grenze;
}

bool richtungen_fast_parallel(double winkel1, double winkel2) {
  return psi_fast_parallel((winkel2 - winkel1) / kGrad);
}

}  // namespace kfebem

int BEM_PLATTE(const double& mx, const double& my, const double& mxy) {
  auto& z = BEMESS_ZUSTAND;
  const bool schief = z.schief != 0;
  if (schief && kfebem::psi_fast_parallel(z.psi)) {
    GKSERR("Bewehrungsrichtungen fast parallel");
    GKSERR("Fehler in BEM_PLATTE_KUYT");
    return 1;
  }
  double a1 = 0, a2 = 0, b1 = 0, b2 = 0, c1 = 0, c2 = 0, d1 = 0, d2 = 0;
  const double null = 0.0;
  std::int64_t arbeit = 0;
  int fehler = 0;
  // A strip is designed unless skew reinforcement has nothing to carry in
  // that direction.
  auto streifen = [&](double m, double& ra, double& rb, double da, double db) {
    if (schief && !(m > 0.0)) return;
    if (BEM_TAFELBEMESSUNG(m, null, ra, rb, da, db, arbeit) == 1) fehler = 1;
  };
  const auto unten = kfebem::bemessungsmomente(mx, my, mxy, schief, z.psi, z.winkel2);
  streifen(unten.x, a1, a2, z.d2x, z.d1x);
  streifen(unten.y, b1, b2, z.d2y, z.d1y);
  const auto oben = kfebem::bemessungsmomente(-mx, -my, -mxy, schief, z.psi, z.winkel2);
  streifen(oben.x, c1, c2, z.d1x, z.d2x);
  streifen(oben.y, d1, d2, z.d1y, z.d2y);
  // Tested before the state is written, so a failed strip leaves the envelope as it was.
  if (fehler) {
    GKSERR("Fehler in BEM_PLATTE_KUYT");
    return 1;
  }
  // The layer distances swap between the two moment signs, so a1 belongs with c2 and a2 with c1.
  const double oben_x = std::max(std::fabs(a1), std::fabs(c2)), unten_x = std::max(std::fabs(a2), std::fabs(c1));
  const double oben_y = std::max(std::fabs(b1), std::fabs(d2)), unten_y = std::max(std::fabs(b2), std::fabs(d1));
  // BEM_SCHUB_VRD reads this as its longitudinal steel.
  z.as_resultierend = std::max(std::hypot(oben_x, oben_y), std::hypot(unten_x, unten_y));
  const std::array<double, 5> as = {0.0, oben_x, unten_x, oben_y, unten_y};
  const std::array<double, 5> mom = {0.0, oben.x, unten.x, oben.y, unten.y};
  // Slot 0 is unused; on a tie the earlier moment stays.
  for (std::size_t k = 1; k <= 4; ++k)
    if (as[k] > z.as_max[k]) {
      z.as_max[k] = as[k];
      z.as_moment[k] = mom[k];
    }
  return 0;
}
