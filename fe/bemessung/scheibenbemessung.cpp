/*
 * Designs one wall result point for one combination. BEM_SCHEIBE picks the material strengths by
 * design code, converts the membrane stresses into design stresses through the principal stresses,
 * and turns those into steel areas in x and y. Slots 1 and 3 of as_max and as_moment in
 * BEMESS_ZUSTAND keep the governing results, next to the extreme principal stresses. Element,
 * thickness and material classes must be set there beforehand.
 */
#include "fe/bemessung/scheibenbemessung.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/base/fixtext.h"
#include "core/system/errorfile.h"
#include "design/betonwerte.h"
#include "design/din1045.h"
#include "fe/bemessung/zustand.h"
#include "fe/modell/fe_globals.h"

namespace {
constexpr double kGrad = 57.2957795;
constexpr double kHalbGrad = 28.64788976;
constexpr double kFyd = 434782.6086956522;  // 500 / 1.15 MN/m² in kN/m²
}  // namespace

void BEM_HAUPTWERTE(const double& sx, const double& sy, const double& txy, double& s1, double& s2, double& phi) {
  const double a = (sx + sy) / 2.0, b = (sx - sy) / 2.0;
  const double r = std::sqrt(txy * txy + b * b);
  s1 = a + r;
  s2 = a - r;
  phi = kHalbGrad * std::atan2(txy, b);
}

namespace kfebem {

Bemessungsspannungen bemessungsspannungen(double sx, double sy, double txy) {
  double s1 = 0, s2 = 0, phi = 0;
  BEM_HAUPTWERTE(sx, sy, txy, s1, s2, phi);
  const double s = std::sin(phi / kGrad), c = std::cos(phi / kGrad);
  double k = 1.0;
  if (s1 * s2 < 0.0) {
    // Opposite signs imply s1 > 0, so the division is sound. q equals sx / s1, which makes k the
    // ratio |txy / sx|, capped at 1 below. For sx = 100, sy = -50, txy = 50, k is 0.5 and the
    // shear share 25, giving 125 and -25. The guard covers sx near 0.
    const double rho = s2 / s1, q = c * c + rho * s * s;
    k = std::fabs(q) < 1e-20 ? 1.0 : std::fabs((1.0 - rho) * s * c / q);
  }
  k = std::min(k, 1.0);
  const double t = k * std::fabs((s1 - s2) * s * c);
  return {s1 * c * c + s2 * s * s + t, s2 * c * c + s1 * s * s + t};
}

double scheibenbewehrung(double n, double h, double beton_festigkeit, double stahl_festigkeit, double r) {
  const double f = n * h;
  const double stahl = stahl_festigkeit * 1000.0;
  // Tension goes wholly to the steel: 1000 kN/m² on 0.2 m is 200 kN/m, or 4.6 cm²/m at 434.78
  // MN/m².
  if (f >= 0.0) return f / stahl * 10000.0;
  // Under compression f is negative, so g < 0 is the part beyond the concrete's capacity;
  // otherwise no steel is needed.
  const double g = h * r * beton_festigkeit * 1000.0 + f;
  return g < 0.0 ? g / stahl * 10000.0 : 0.0;
}

}  // namespace kfebem

int BEM_SCHEIBE(const double& sx, const double& sy, const double& txy) {
  auto& z = BEMESS_ZUSTAND;
  const std::int64_t norm = kfebem::FE_BEMESSUNGSNORM();
  double beton = 0.0, stahl = 0.0;
  // Under any other code the steel stays 0, yet the principal stresses are still enveloped.
  const bool bemessen = norm >= 1 && norm <= 3;
  if (norm == 2 || norm == 3) {
    if (z.beton < 1 || z.beton > 9) {
      GKS2IERR(kbase::L1(" Wert für Beton unzulässig, Klasse, Element = "), z.beton, z.element);
      GKSERR("<FEDLL>, BEM_SCHEIBE");
      return 1;
    }
    double fck = 0.0;
    STB_GET_FCK(-z.beton, fck);
    beton = 0.85 * fck / 1.5;
    stahl = kFyd / 1000.0;
  } else if (norm == 1) {
    if (z.beton < 1 || z.beton > 5 || z.stahl < 1 || z.stahl > 3) {
      GKS3IERR(kbase::L1(" Wert für Beton oder Betonstahl unzulässig, Bn, BSt, Element = "), z.beton, z.stahl,
               z.element);
      GKSERR("<FEDLL>, BEM_SCHEIBE");
      return 1;
    }
    DIN_BETAR(-z.beton, beton);
    double beta_s = 0.0;
    DIN_BETAS(-z.stahl, beta_s);
    stahl = beta_s / 1.75;
  }
  double s1 = 0, s2 = 0, phi = 0;
  BEM_HAUPTWERTE(sx, sy, txy, s1, s2, phi);
  const auto n = kfebem::bemessungsspannungen(sx, sy, txy);
  const double r = FE_GLOBALS.FE_SCHEIBENDRUCK_FAKTOR;
  const double ax = bemessen ? kfebem::scheibenbewehrung(n.x, z.h, beton, stahl, r) : 0.0;
  const double ay = bemessen ? kfebem::scheibenbewehrung(n.y, z.h, beton, stahl, r) : 0.0;
  // Compared by magnitude but stored with its sign, so compression steel can displace a smaller
  // tension value.
  if (std::fabs(ax) > std::fabs(z.as_max[1])) {
    z.as_max[1] = ax;
    z.as_moment[1] = n.x;
  }
  if (std::fabs(ay) > std::fabs(z.as_max[3])) {
    z.as_max[3] = ay;
    z.as_moment[3] = n.y;
  }
  z.sigma1_max = std::max(z.sigma1_max, s1);
  z.sigma2_min = std::min(z.sigma2_min, s2);
  return 0;
}
