// Shear and torsion design of a rectangular, T, inverted-T, I or box section
// (statics 1, group 106): resistance without stirrups, strut angle, stirrups,
// spacings, and the torsion of the main rectangle as a closed thin wall.
#pragma once
#include <cstdint>

struct SCHUBBEM_ZUSTAND_t {
  // Input (record rows 1-19).
  std::int64_t beton = 20, stahl = 500;
  double gamma_c = 1.5, gamma_s = 1.15;
  std::int64_t typ = 1;
  double b = 0.3, h = 0.7, bo = 0.2, ho = 0.2, as1 = 19.6, as2 = 10.1;
  double n_ed = 130, v_ed = 150, t_ed = 50, theta = 30, alpha = 90, a1 = 0.04, bu = 0.2, hu = 0.2;
  double theta_unten = 18, theta_oben = 45;  // limits of the strut angle field, not stored
  // Results.
  std::int64_t fehler = 0, norm = 3, nur_mindest = 0;
  bool torsion_kern = true;  // the core is large enough for the torsion design
  double d = 0, z = 0, bw = 0;
  double vrdct = 0, vrdmax = 0, theta_min = 0, theta_ben = 0, asw = 0, asw_min = 0;
  double sl_max = 0, st_max = 0, sb_max = 0, t_lim = 0, v_t = 0;
  double tef = 0, bk = 0, hk = 0, uk = 0, ak = 0, trdc = 0, trdmax = 0, asw_t = 0, asl_t = 0, interaktion = 0;
};
extern SCHUBBEM_ZUSTAND_t SCHUBBEM_ZUSTAND;

int ST_SCHUBBEMESSUNG();
int ST_SCHUBBEMESSUNG_EINGABE();
void ST_SCHUBBEMESSUNG_VORBELEGEN();
int ST_SCHUBBEMESSUNG_RECHNEN();
int ST_SCHUBBEMESSUNG_AUSGABE();

namespace kmodul {
struct Modul;
const Modul& schubbemessung();
}  // namespace kmodul
