// Basement wall of unreinforced masonry under earth pressure after
// DIN 1053-100 (statics 22, form group 122), by eight methods: vertical
// one-way simplified (1), two-way simplified (2), vertical and two-way after
// Mann (3, 4), horizontally reinforced (5), horizontal arch (6), horizontal
// flexural tension (7) and the exact vertical method with degrees of
// fixity (8).
#pragma once
#include <array>
#include <cstdint>

struct KELLERWAND_t {
  // Input (record rows 1..25; row 26 is always 0).
  std::int64_t sfk = 12, mg = 2, steintyp = 1, steinart = 2, fuge = 1, situation = 0, vereinfacht = 0;
  std::int64_t verfahren = 1;
  double b = 3.75, h = 2.5, t = 0.3, he = 2.25, gamma_e = 19.0, kah = 0.333, reserve = 0.5, q = 5.0;
  double n_ekg = 39.0, n_ekq = 70.0, gamma_w = 14.0, d1 = 0.03, m_ekg = 0.0, m_ekq = 0.0;
  double f_min = -1.0, f_max = -1.0, a = 0.3;
  // Results. Sections [0] head, [1] at l/2, [2] foot; load cases [0] minN,
  // [1] maxN. Earth pressure [0] head, [1] l/2, [2] 0.5 m, [3] foot.
  using Drei = std::array<double, 3>;
  double fk = 0, fd = 0, k0 = 0, gamma_m = 0, phi_inf = 0, gamma_g = 1.35, gamma_ginf = 1.0, gamma_q = 1.5;
  std::array<Drei, 2> nk{}, ned{};
  std::array<double, 4> ek{}, ed{};
  double nrd = 0, nlim_kopf = 0, nlim_mitte = 0, reduktion = 1.0;
  double med = 0, ved = 0, vrd = 0, as_erf = 0, h_ed = 0, sigma_bogen = 0, fd_bogen = 0;
  double sigma_biege = 0, sigma_d = 0, fx2d = 0;
  // Method 8: simply supported [0] characteristic, [1] design.
  std::array<double, 2> a_kopf{}, a_fuss{}, m_feld{}, m_ein_kopf{}, m_ein_fuss{}, v_ein_kopf{}, v_ein_fuss{};
  double grad_min = 0, grad_max = 0;
  std::array<Drei, 2> e_k{}, e_d{}, m_ed{}, n_rd{};
  std::array<std::array<double, 2>, 2> v_ed{}, v_rd{};  // [case][head, foot]
  std::int64_t durchlaeufe = 0;  // passes of the moment step (method 8)
  std::int64_t flag_nachweis = 0, flag_fuge = 0, flag_nrd = 0;
};
extern KELLERWAND_t KELLERWAND_ZUSTAND;

int ST_KELLERWAND();
// The form (new or edit mode, by the frame's state), then store, calculation,
// drawing and protocol.
int ST_KELLERWAND_EINGABE();
void ST_KELLERWAND_VORBELEGEN();
int ST_KELLERWAND_RECHNEN();
int ST_KELLERWAND_AUSGABE();
void ST_KELLERWAND_PROTOKOLL(int einheit);

namespace kmodul {
struct Modul;
const Modul& kellerwand_modul();
}  // namespace kmodul
