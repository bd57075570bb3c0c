// Wall and pier of unreinforced masonry after DIN 1053-100 (statics 10,
// form group 117): normal force with buckling and slab support, wall shear
// and edge strain at the top, middle and bottom of the storey.
#pragma once
#include <array>
#include <cstdint>

struct MAUERWERK100_t {
  // Input (record rows 1..31).
  std::int64_t sfk = 12, mg = 2;
  double t = 0.24, a_o = 0.24, b = 1.0, l_o = 5.2, h_s = 2.5;
  std::int64_t halterung = 1;  // 1/2 two-sided, 3, 4, 5 cantilever
  double n_ed = 70.0;
  std::int64_t auflager_o = 1;  // 1 intermediate, 2 end, 3 end of a roof slab
  double m_ed = 0.0, v_ed = 0.0;
  std::int64_t fuge = 1, steinart = 2;
  double n_ek = 50.0, m_ek = 0.0, v_ek = 0.0, hoehe = 2.5;
  std::int64_t situation = 0, vereinfacht = 0;
  double gewicht = 12.0, gamma_g = 1.35;
  std::int64_t wind = 0;
  double d = 0.2;
  std::int64_t auflager_u = 1;
  double s_o = 0.0, a_u = 0.24, l_u = 5.2, s_u = 0.0;
  std::int64_t steintyp = 1;
  double b_aussteifung = 3.0;
  // Results; sections 0 top, 1 middle, 2 bottom.
  double flaeche = 0, fk = 0, k0 = 0, gamma_m = 0, fd = 0, alpha = 0, hk = 0, e_modul = 0, eps_lim = 0.1;
  std::int64_t flaeche_klein = 0, zu_schlank = 0, hoehe_code = 0;
  using Drei = std::array<double, 3>;
  Drei n{}, m{}, v{}, nk{}, mk{}, ti{}, phi{}, nrd{}, sigma_m{}, lc{}, fvk{}, fvk_ohne{}, vrd{}, vrd_ohne{};
  Drei ek{}, lck{}, eps{};
  std::array<bool, 3> klaffend{};  // compressed length 0: no edge strain
};
extern MAUERWERK100_t MAUERWERK100_ZUSTAND;

int ST_MAUERWERK_DIN1053_100();
void ST_MAUERWERK_DIN1053_100_VORBELEGEN();
int ST_MAUERWERK_DIN1053_100_RECHNEN();
int ST_MAUERWERK_DIN1053_100_AUSGABE();
void ST_MAUERWERK_DIN1053_100_PROTOKOLL(int einheit);

namespace kmodul {
// The frame's description of the module.
struct Modul;
const Modul& mauerwerk100_modul();
}  // namespace kmodul
