// Shear checks of the FE design: the envelope of the shear results of the
// current result point, by the shear stress limits of the old code (design
// code 1) or by V_Rd,ct, the strut angle, V_Rd,max and stirrups (codes 2
// and 3). Forces kN/m, lengths m, stresses MN/m², reinforcement cm²/m,
// angles degrees.
#pragma once
#include <cstdint>

namespace kfebem {
// Status words of SCHUB_TAU0.
inline constexpr std::int64_t kSchubFertig = 0;
inline constexpr std::int64_t kSchubStahlUnbekannt = 1;
inline constexpr std::int64_t kSchubTauUeberschritten = 2;  // tau02 (plates) or tau03 (beams)
inline constexpr std::int64_t kSchubTau02Duenn = 3;         // beams of h <= 0.3 m beyond tau02
inline constexpr std::int64_t kSchubBetonUnbekannt = 4;
}  // namespace kfebem

// Design code 1: 0, or 1 when the element's steel or concrete is not in the
// tables (logged; the design of the element fails).
int BEM_SCHUB_TAU(const double& p, const double& vx, const double& vy);
// Design codes 2 and 3; d the effective depth, c the mean axis distance of
// the four layers. 0, or 1 when the element's concrete index is outside
// 1..9 (logged; the design fails instead of running on a strength of 0).
int BEM_SCHUB_VRD(const double& d, const double& c, const double& p, const double& vx, const double& vy);
// Required shear reinforcement a (cm²/m, -1 beyond the limit) by tau0 for
// kind 1 (plates), 2 or 3 (beams).
void SCHUB_TAU0(const double& v, const double& b, const double& d, const double& h, const std::int64_t& beton,
                const std::int64_t& stahl, const std::int64_t& art, double& a, std::int64_t& status);
// Stirrups a_sw (cm²/m), or -V_Rd,max when V_Rd,max < V_Ed even at the
// steepest strut tried; V_Rd,max and the strut angle. A lever arm z_b of 0
// (no bending design yet) leaves z to the effective depth and the covers.
void SCHUB_BUEGEL(const std::int64_t& norm, const double& ved, const double& sigma_cp, const double& b,
                  const double& d, const double& zb, const double& c, const double& fck, const double& alpha,
                  double& asw, double& vrdmax, double& theta);
