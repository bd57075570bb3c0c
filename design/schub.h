// Shear and torsion design of the standard sections by the current design
// code: resistance without shear reinforcement, strut angle and strut
// resistance, required and minimum stirrups, stirrup spacings and the
// torsion cell. Lengths m, forces kN, moments kNm, stresses MN/m²,
// longitudinal steel cm², stirrups cm²/m, angles degrees; compression
// negative.
#pragma once
#include <cstdint>

namespace kstb {
inline constexpr std::int64_t kDruckstrebe = 456;  // V_Ed above V_Rd,max
}

void STB_HEBELARM_Z(const double& d, const double& c, double& z);
void STB_CALC_VRDCT(const std::int64_t& norm, const double& fck, const double& fcd, const double& gamma_c,
                    const double& asl, const double& sigma_cp, const double& bw, const double& d, double& vrdct);
void STB_CALC_VRDMAX(const std::int64_t& norm, const double& fck, const double& bw, const double& z, const double& fcd,
                     const double& theta, const double& alpha, double& vrdmax);
void STB_CALC_MINTETA(const std::int64_t& norm, const double& fck, const double& fcd, const double& ved,
                      const double& sigma_cd, const double& alpha, const double& bw, const double& z, double& theta_min);
void STB_GET_NUE1_SCHUB(const std::int64_t& norm, const double& fck, double& alpha_c, double& nue1);
void STB_GET_NUE_TORSION(const std::int64_t& norm, const std::int64_t& typ, const double& fck, double& alpha_c,
                         double& nue);
void STB_MINRHO(double& rho);
void STB_SCHUB1(const std::int64_t& typ, const double& asl, const double& ned, const double& bw, const double& h,
                const double& bo, const double& ho, const double& bu, const double& hu, const double& z_grenze,
                const double& d, double& vrdct, double& vrdmax45);
void STB_MINTETA(const std::int64_t& typ, const double& ved, const double& ted, const double& ned, const double& bw,
                 const double& h, const double& bo, const double& ho, const double& bu, const double& hu,
                 const double& z, const double& d1, const double& alpha, double& theta_min);
void STB_SCHUB(const std::int64_t& typ, const double& ved, const double& ned, const double& asl, const double& alpha,
               double& theta, const double& bw, const double& h, const double& bo, const double& ho, const double& bu,
               const double& hu, const double& z, const double& d, double& asw, double& asw_min, double& vrdct,
               double& vrdmax, std::int64_t& ierr);
void STB_SCHUB_TORSION(const std::int64_t& typ, const double& ved, const double& ted, const double& ned,
                       const double& alpha, double& theta, const double& bw, const double& h, const double& bo,
                       const double& ho, const double& bu, const double& hu, const double& z, const double& d1,
                       double& theta_min, double& vrdmax, double& asw);
void STB_MINASBUE(const std::int64_t& bauteil, const double& bw, const double& h, const double& d, const double& alpha,
                  const double& ved, const double& vrdmax, double& sl_max, double& st_max, double& asw_min);
void STB_QWERTET(const std::int64_t& norm, const std::int64_t& typ, const double& bw, const double& h, const double& bo,
                 const double& ho, const double& bu, const double& hu, const double& d1, double& teff, double& uk,
                 double& ak, double& bk, double& hk);
void STB_CALC_TRDSY(const double& ak, const double& theta, const double& fyd, const double& asw, const double& asl,
                    double& trdsy);
void STB_CALC_TRDMAX(const std::int64_t& typ, const double& theta, const double& ak, const double& teff,
                     const double& ted, double& trdmax, double& asw, double& asl);

// Elastic stresses of sections and contact pressures (consistent units).
void RECHNE_SIGMA(const double& n, const double& m, const double& a, const double& i, const double& z1,
                  const double& z2, double& sigma1, double& sigma2);
void RECHNE_TAU(const double& v, const double& s, const double& i, const double& b, double& tau);
// Rectangle without tensile strength: 0 done; 1 a position or dimension
// outside, or the resultant outside the base (all outputs 0 then).
int STNZ_SPANNUNG(const double& b, const double& d, const double& n, const double& m, const double& x,
                  double& sigma_links, double& sigma_rechts, double& sigma_x, double& laenge);
int STZ_SPANNUNG(const double& b, const double& d, const double& n, const double& m, const double& x, double& sigma_x,
                 double& nulllinie);
void ST_RESSPANNUNG(const double& sa, const double& sb, const double& l, double& r, double& lage);
