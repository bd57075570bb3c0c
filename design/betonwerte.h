// Strength, stiffness and strain values of concrete for the design codes of
// the code state. Current values come from the state; class codes are fck
// (12..100) or the negated position in the class list (-2 C16/20 ..
// -15 C100/115). Stresses MN/m², strains per mille (compression negative).
#pragma once
#include <cstdint>

void STB_FCK(double& fck);
void STB_GET_FCK(const std::int64_t& klasse, double& fck);
void STB_FCM(double& fcm);
void STB_GET_FCM(const std::int64_t& klasse, double& fcm);
void STB_FCTM(double& fctm);
void STB_FCTK5(double& fctk);
void STB_FCTD(double& fctd);
void STB_FCD(double& fcd);
void STB_FCR(double& fcr);
void STB_CALC_GAMMA_STRICH(const double& fck, double& g);
void STB_GET_ECM(const std::int64_t& norm, const std::int64_t& klasse, double& e);
void STB_GET_EC0M(const std::int64_t& norm, const std::int64_t& klasse, double& e);
void STB_ECM(double& e);
void STB_EC0M(double& e);
void STB_ECM_NL(double& e);
void STB_ECM_GAMMA(double& g);
void STB_GMOD(double& g);
void STB_CALC_GMOD(const double& e, const double& nu, double& g);
void STB_ALFA_T(double& a);
void STB_EPSC(double& eps_c, double& eps_cu);
void STB_GET_EPSC2(double& eps_c2, double& eps_cu2);
void STB_GET_EPSC3(double& eps_c3, double& eps_cu3);
void STB_GET_EPSC1(double& eps_c1, double& eps_cu1);
void STB_GET_N_PARABEL(double& n);
void STB_GET_SPANNUNGSBLOCK(const std::int64_t& reduzieren, double& eta, double& lambda);
// Design bond strength; bond flag 1 good conditions, ds in mm.
void STB_FBD(const std::int64_t& verbund, const double& ds, double& fbd);

namespace kstb {
// Row 0..14 of the class list (C12/15 .. C100/115), -1 for no class.
int klassen_zeile(std::int64_t klasse);
}  // namespace kstb
