// Partial-area pressure on masonry after DIN 1053-100 (statics 20, form
// group 120): bearing stress under a concentrated load, with or without a
// sill of masonry, reinforced or plain concrete, and the splitting and edge
// tension reinforcement of a reinforced-concrete sill.
#pragma once
#include <cstdint>

struct TEILFLAECHEN_t {
  // Input (record rows 1..22).
  std::int64_t sfk = 20, mg = 2;
  double t = 0.24, l = 3.0, a = 0.2, b_a = 0.2, a_l = 0.15, theta = 60.0, f = 100.0, e_q = 0.02;
  std::int64_t situation = 0, genauer = 0, schwelle = 0;  // sill 0 none, 1 masonry, 2 RC, 3 plain concrete
  std::int64_t sfk_s = 20, mg_s = 4, beton = 25, stahl = 1;
  double u = 0.4, b_s = 0.2, h_b = 0.5, e_s = 0.02, n = 30.0;
  // Results.
  double a_w = 0, a_1 = 0, fk = 0, k0 = 0, gamma_m = 0, fd = 0, beta = 0, sigma_1 = 0, r_1 = 0;
  std::int64_t lage = 0, pressung = 0, zu_kurz = 0;  // lage 1 area off the wall, 2 sill, 3 area off the sill
  double u_l = 0, u_r = 0, l_b = 0, s_l = 0, s_r = 0, l_2 = 0;
  double fk_s = 0, gamma_s = 0, fd_s = 0, beta_2 = 0, a_2 = 0, sigma_2 = 0, r_2 = 0;
  double w = 0, z_s = 0, as_s = 0, z_r = 0, as_r = 0, z_s2 = 0, as_2 = 0, gamma_c = 0, gamma_st = 0;
};
extern TEILFLAECHEN_t TEILFLAECHEN_ZUSTAND;

int ST_TEILFLAECHENPRESSUNG();
void ST_TEILFLAECHENPRESSUNG_VORBELEGEN();
int ST_TEILFLAECHENPRESSUNG_RECHNEN();
int ST_TEILFLAECHENPRESSUNG_AUSGABE();
void ST_TEILFLAECHENPRESSUNG_PROTOKOLL(int einheit);

namespace kmodul {
struct Modul;
const Modul& teilflaeche_modul();
}  // namespace kmodul
