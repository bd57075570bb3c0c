// Bending design of a rectangular, T, inverted-T or I section with up to four
// steel layers under an axial force and a moment (statics 2, group 104):
// strain plane forces, design for bending, symmetric design, equilibrium.
#pragma once
#include <array>
#include <cstdint>

struct BIEGEBEM_ZUSTAND_t {
  // Input (record rows in brackets).
  std::int64_t beton = 20, stahl = 500, modus = 1;                              // (1-3)
  double b = 0.3, h = 0.7, e_oben = -3.5, e_s1 = 25;                            // (4-7)
  std::array<double, 4> as{19.6, 10.1, 10.1, 10.1};                             // (8-11)
  std::array<double, 4> d{0.65, 0.05, 0.15, 0.3};                               // (12-15)
  double m_ed = 370, n_ed = 130;                                                // (16, 17)
  std::int64_t lagen = 1;                                                       // (18)
  double max_xi = 0.617;                                                        // (19)
  std::int64_t typ = 1;                                                         // (20)
  double bo = 0.8, ho = 0.18, gamma_c = 1.5, gamma_s = 1.15, relaxation = 1.0;  // (21-25)
  std::int64_t stahlgesetz = 1, betongesetz = 0;                                // (26, 27)
  double eps_vor_stahl = 0, eps_vor_beton = 0, phi = 1.0;                       // (28-30)
  std::int64_t betonzug = 1;                                                    // (31)
  double bu = 0.8, hu = 0.18;                                                   // (32, 33)
  std::int64_t iteration = 2;                                                   // (34)
  // Results.
  std::int64_t fehler = 0;
  bool ergebnis = false;  // values to show (no failure of the kernel)
  std::array<double, 4> as_c{}, fs{}, fc{}, zc{};
  double sum_h = 0, sum_m = 0, m_s1 = 0, xi = 0, x = 0, kappa = 0;
  double zs = 0, a = 0, ea_brutto = 0, ei_brutto = 0;
  double zs_ideell = 0, a_ideell = 0, ea_ideell = 0, ei_ideell = 0;
  double ea_gerissen = 0, ei_gerissen = 0, zs_gerissen = 0;
  double ec = 0, n_verh = 0;
};
extern BIEGEBEM_ZUSTAND_t BIEGEBEM_ZUSTAND;

int ST_BIEGEBEMESSUNG();
int ST_BIEGEBEMESSUNG_EINGABE();
void ST_BIEGEBEMESSUNG_VORBELEGEN();
int ST_BIEGEBEMESSUNG_RECHNEN();
int ST_BIEGEBEMESSUNG_AUSGABE();

namespace kmodul {
struct Modul;
const Modul& biegebemessung();
}  // namespace kmodul
