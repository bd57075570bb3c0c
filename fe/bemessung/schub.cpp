/*
 * Envelopes the shear results of one result point over its combinations. BEM_SCHUB_TAU and
 * BEM_SCHUB_VRD both lower p_min, go on only if the resultant shear force exceeds the largest so
 * far, and then compute the reinforcement through SCHUB_TAU0 or SCHUB_BUEGEL. The results widen
 * schub_min and schub_max in BEMESS_ZUSTAND. BEM_SCHUB_VRD also reads the steel area and lever arm
 * found there, so the bending design of the combination belongs before it.
 */
#include "fe/bemessung/schub.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/base/fixtext.h"
#include "core/system/errorfile.h"
#include "design/schub.h"
#include "fe/bemessung/zustand.h"
#include "fe/modell/fe_globals.h"

namespace {
using I8 = std::int64_t;
constexpr double kGrad = 57.2957795;

// Shear stress limits of the old code (MN/m²) by concrete B 15 .. B 55:
// tau011 plates, tau011 beams, tau012, tau02, tau03.
constexpr std::array<std::array<double, 5>, 5> kTau = {{
    {0.25, 0.35, 0.50, 1.20, 2.00},
    {0.35, 0.50, 0.75, 1.80, 3.00},
    {0.40, 0.60, 1.00, 2.40, 4.00},
    {0.50, 0.70, 1.10, 2.70, 4.50},
    {0.55, 0.80, 1.25, 3.00, 5.00},
}};
// Permissible steel stress of the old code by steel code 1..3.
constexpr std::array<double, 3> kSigma = {286.0, 240.0, 126.0};
// Characteristic concrete strength by the FE concrete class index 1..9.
constexpr std::array<double, 9> kFck = {12, 16, 20, 25, 30, 35, 40, 45, 50};

// The largest resultant shear force of the point: false when v does not
// exceed it (the combination then changes nothing but the smallest p).
bool neues_maximum(double p, double vx, double vy, double& v) {
  auto& z = BEMESS_ZUSTAND;
  // Lowered before the comparison, so combinations with a smaller shear force count too.
  z.p_min = std::min(p, z.p_min);
  v = std::sqrt(vx * vx + vy * vy);
  return v > z.v_max;
}

void halten(double v, double vx, double vy) {
  auto& z = BEMESS_ZUSTAND;
  z.v_max = v;
  z.v_max_vx = vx;
  z.v_max_vy = vy;
}

void einhuellen(double a) {
  auto& z = BEMESS_ZUSTAND;
  // Exceeded limits arrive as negative values and so show up in schub_min, while schub_max keeps
  // the largest reinforcement.
  z.schub_max = std::max(a, z.schub_max);
  z.schub_min = std::min(a, z.schub_min);
}
}  // namespace

void SCHUB_TAU0(const double& v, const double& b, const double& d, const double& h, const std::int64_t& beton,
                const std::int64_t& stahl, const std::int64_t& art, double& a, std::int64_t& status) {
  // On an unknown steel or concrete a is left unset, so the caller must look at status first. art
  // must be 1 to 3.
  if (stahl < 1 || stahl > 3) {
    status = kfebem::kSchubStahlUnbekannt;
    GKSIERR(kbase::L1(" Wert für Betonstahl unzulässig, BSt = "), stahl);
    return;
  }
  if (beton < 1 || beton > 5) {
    status = kfebem::kSchubBetonUnbekannt;
    GKSIERR(kbase::L1(" Wert für Beton unzulässig, Bn = "), 10 * beton + 5);
    return;
  }
  const auto& t = kTau[static_cast<std::size_t>(beton - 1)];
  const double sigma = kSigma[static_cast<std::size_t>(stahl - 1)];
  const double tau02 = t[3], tau03 = t[4];
  // The lever arm is taken as 0.85 d, and 1000 turns kN into MN: v = 100, b = 1, d = 0.2 gives
  // 0.588 MN/m².
  const double tau0 = std::fabs(v) / (0.85 * b * d) / 1000.0;
  const auto bewehrung = [&](double tau) { return tau * b / sigma * 10000.0; };
  if (art <= 2) {
    // Thick sections get a lower limit: h = 0.2 gives 1.0, h = 0.5 gives 0.73, and from about 1.18
    // m on it stays at 0.5.
    const double kappa = std::clamp(0.2 / h + 0.33, 0.5, 1.0);
    if (tau0 > tau02) {
      a = -1.0;
      status = kfebem::kSchubTauUeberschritten;
      return;
    }
    status = kfebem::kSchubFertig;
    // The quadratic term governs once tau0 exceeds 0.4 tau02; below that 0.4 tau0 is the floor.
    // With tau0 = 0.588, beton = 2, stahl = 1, art = 1 and h = 0.25 the limit 0.35 is passed,
    // 0.235 governs and a is 8.23 cm²/m.
    a = tau0 > kappa * t[static_cast<std::size_t>(art - 1)] ? bewehrung(std::max(0.4 * tau0, tau0 * tau0 / tau02))
                                                             : 0.0;
    return;
  }
  if (tau0 > tau03) {
    a = -1.0;
    status = kfebem::kSchubTauUeberschritten;
    return;
  }
  if (tau0 > tau02) {
    if (h > 0.3) {
      // Between tau02 and tau03 the full tau0 is covered, without reduction.
      a = bewehrung(tau0);
      status = kfebem::kSchubFertig;
    } else {
      a = -1.0;
      status = kfebem::kSchubTau02Duenn;
    }
    return;
  }
  status = kfebem::kSchubFertig;
  // Unlike kinds 1 and 2, kind 3 gets the 0.4 tau0 reinforcement even below its limit.
  a = tau0 > t[2] ? bewehrung(std::max(0.4 * tau0, tau0 * tau0 / tau02)) : bewehrung(0.4 * tau0);
}

void SCHUB_BUEGEL(const std::int64_t& norm, const double& ved, const double& sigma_cp, const double& b,
                  const double& d, const double& zb, const double& c, const double& fck, const double& alpha,
                  double& asw, double& vrdmax, double& theta) {
  const double fcd = 0.85 * fck / 1.5;
  // Equals d - c less the smaller of 0.03 and c: d = 0.2, c = 0.04 gives 0.13.
  const double grenze = std::max(d - 0.03 - c, d - 2.0 * c);
  const double z = zb > 0.0 ? std::min(zb, grenze) : grenze;
  const double v = std::fabs(ved);
  STB_CALC_MINTETA(norm, fck, fcd, v, sigma_cp, alpha, b, z, theta);
  STB_CALC_VRDMAX(norm, fck, b, z, fcd, theta, alpha, vrdmax);
  // Starts from the angle of STB_CALC_MINTETA and steepens the strut by one degree at a time until
  // it carries v. V_Rd,max is recomputed after each step, so the returned pair belongs together.
  while (vrdmax < v && theta <= 45.0) {
    theta += 1.0;
    STB_CALC_VRDMAX(norm, fck, b, z, fcd, theta, alpha, vrdmax);
  }
  if (v > vrdmax) {
    asw = -vrdmax;
    return;
  }
  // kN over MN/m gives 0.001 m²/m, hence the factor 10: v = 200, z = 0.2, theta = 45, alpha = 90
  // gives 23 cm²/m.
  asw = v / (434.7826086956522 * z * (std::sin(alpha / kGrad) / std::tan(theta / kGrad) + std::cos(alpha / kGrad))) *
        10.0;
}

int BEM_SCHUB_TAU(const double& p, const double& vx, const double& vy) {
  double v = 0.0;
  if (!neues_maximum(p, vx, vy, v)) return 0;
  // The shear force is kept under every design code; the reinforcement follows for code 1 alone.
  halten(v, vx, vy);
  if (kfebem::FE_BEMESSUNGSNORM() != 1) return 0;
  const auto& z = BEMESS_ZUSTAND;
  double a = 0.0;
  std::int64_t status = 0;
  SCHUB_TAU0(v, z.b, z.d, z.h, z.beton, z.stahl, 1, a, status);
  // An exceeded stress limit is no error here: its -1 goes into the envelope.
  if (status == kfebem::kSchubStahlUnbekannt || status == kfebem::kSchubBetonUnbekannt) {
    GKSIERR("<FEDLL>, BEM_SCHUB_TAU, Element", z.element);
    return 1;
  }
  einhuellen(a);
  return 0;
}

int BEM_SCHUB_VRD(const double& d, const double& c, const double& p, const double& vx, const double& vy) {
  double v = 0.0;
  if (!neues_maximum(p, vx, vy, v)) return 0;
  auto& z = BEMESS_ZUSTAND;
  if (z.beton < 1 || z.beton > static_cast<I8>(kFck.size())) {
    GKS2IERR(kbase::L1(" Wert für Beton unzulässig, Klasse, Element = "), z.beton, z.element);
    GKSERR("<FEDLL>, BEM_SCHUB_VRD");
    return 1;
  }
  const double fck = kFck[static_cast<std::size_t>(z.beton - 1)];
  const double fcd = 0.85 * fck / 1.5;
  // Held only after the class check, so a refused element leaves the maximum unchanged.
  halten(v, vx, vy);
  // The basic reinforcement is the lower bound of the longitudinal steel, and the raised value is
  // written back to the state.
  const double asl = std::max(z.as_resultierend, FE_GLOBALS.FE_GRUNDBEWEHRUNG);
  z.as_resultierend = asl;
  const I8 norm = kfebem::FE_BEMESSUNGSNORM();
  const double gamma_c = 1.5, sigma_cp = 0.0, alpha = 90.0;
  double vrdct = 0.0;
  STB_CALC_VRDCT(norm, fck, fcd, gamma_c, asl, sigma_cp, z.b, d, vrdct);
  double a = 0.0;
  // If the concrete alone carries v, a stays 0 and still enters the envelope.
  if (vrdct < v) {
    double vrdmax = 0.0, theta = 0.0;
    // The kd design leaves its lever arm in cm.
    SCHUB_BUEGEL(norm, v, sigma_cp, z.b, d, z.z / 100.0, c, fck, alpha, a, vrdmax, theta);
  }
  einhuellen(a);
  return 0;
}
