// Stress-strain laws of concrete and reinforcing steel for the current
// material of the code state, the same laws with explicit parameters, and the
// block coefficients of the compression zone. Strains per mille and stresses
// MN/m², compression negative.
#pragma once
#include <cstdint>

// Mode: 1 compression only, 2 tension stiffening only, 3 tension up to fctm
// only, 4 compression and 2, 5 compression and 3, other compression only.
void STB_SIGBETON(const std::int64_t& modus, const double& eps, double& sigma);
void STB_SIGSTAHL(const double& eps, double& eps_sr1, double& sigma_sr, double& sigma);
void STB_CALC_SIGSTAHL(const std::int64_t& verfestigung, const double& eps, const double& eps_y, const double& eps_u,
                       const double& fy, const double& fu, double& sigma);
void STB_TENSION_STIFF(const double& sigma_sr, const double& eps_sr1, const double& fy, const double& ft,
                       const double& es, const double& eps_u, const double& eps, double& sigma);
void STB_CALC_SIG_NLIN(const double& eps, const double& eps_c1, const double& eps_cu1, const double& e,
                       const double& fc, double& sigma);
void STB_CALC_SIG_NLIN_ABL(const double& eps, const double& eps_c1, const double& eps_cu1, const double& e,
                           const double& fc, double& ableitung);
void STB_CALC_SIG_PRECK(const double& eps, const double& eps_c2, const double& eps_cu2, const double& fc,
                        double& sigma);
void STB_CALC_SIG_PRECK_ABL(const double& eps, const double& eps_c2, const double& eps_cu2, const double& fc,
                            double& ableitung);
void STB_PRBEIWERTE(const std::int64_t& gesetz, const double& eps_rand, double& alfa_r, double& k_a);
