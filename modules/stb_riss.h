// Crack widths and crack-control reinforcement of a rectangular section with
// a bottom layer As1 and a top layer As2 (statics 9, group 108): the steel
// for a target crack width, the crack width of the given steel, and the
// minimum reinforcement under the cracking forces.
#pragma once
#include <cstdint>

struct RISSBREITE_ZUSTAND_t {
  // Input (record rows 1-22).
  std::int64_t beton = 25, stahl = 2;
  double ds = 12, wk = 0.3, b = 0.4, h = 0.6, as1 = 19.6, d1 = 0.06, n = 150, m = 75;
  std::int64_t zwang = 2;  // 1 full internal centric, 2 internal with forces, 3 external (loads)
  double f_eff = 1.0, k_in = 1.0, f_sc = 1.0;
  std::int64_t bauteil = 1, dauer = 1, rissmodus = 1;  // 1 slab / 2 beam; 1 long / 2 short; 1 N / 2 e kept
  double s = 0.1, c = 0.03, sr_in = 0, as2 = 0, d2 = 0.06;
  std::int64_t norm = 3;
  // Results.
  std::int64_t status = 0;  // 0 done, 2 section compressed, 3 no solution
  double fctm = 0, ecm = 0, es = 0, k = 0, fct_eff = 0, fct_eff_m = 0, f = 0, x1 = 0, x2 = 0;
  double ac_eff = 0, fcr_eff = 0, as_erf = 0, sigma_erf = 0, sigma_s = 0, rho_eff = 0, sr = 0, d_eps = 0, w = 0;
  double ac = 0, wmod = 0, ncr = 0, mcr = 0, e0cr = 0, sigma_c = 0, kc = 0, act = 0, fcr_min = 0, fmin = 0;
  double fs2 = 0, sigma_s2 = 0, ac_eff_m = 0, sigma_zul = 0, min_as1 = 0;
};
extern RISSBREITE_ZUSTAND_t RISSBREITE_ZUSTAND;

// Coefficient k for eigenstresses (design code, member kind, restraint kind).
void ST_RISSBREITE_BEIWERT_K(const std::int64_t& norm, const std::int64_t& bauteil, const std::int64_t& zwang,
                             const double& b, const double& h, double& k);
// Cracked rectangle under N, M (kN, kNm; tension and a stretched bottom face
// positive): steel force and stress of A1 and the compression depth. 0 done,
// 1 the section stays compressed, 2 no solution of the cubic.
int RISS_ZUSTAND_II(const double& b, const double& h, const double& d1, const double& d2, const double& a1,
                    const double& as2, const double& n, const double& m, const double& es, const double& ecm,
                    double& fs, double& sigma, double& x);

int ST_RISSBREITE();
int ST_RISSBREITE_EINGABE();
void ST_RISSBREITE_VORBELEGEN();
int ST_RISSBREITE_RECHNEN();
int ST_RISSBREITE_AUSGABE();

namespace kmodul {
struct Modul;
const Modul& rissbreite();
}  // namespace kmodul
