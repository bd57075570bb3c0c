// The moment-curvature module "M-Kappa-Linie 1.0" (statics 17): the
// moment-curvature line of a beam section with up to four steel layers under
// a fixed normal force and, on request, its trilinear idealisation through
// the cracking, yield and failure points; diagram and table in the plan,
// protocol "mkappa.erg".
#pragma once
#include <array>
#include <cstdint>

struct ST_MKAPPA_t {
  std::int64_t beton = 20, stahl = 500, ausgabe = 2;
  double b = 0.3, h = 0.7;
  double frei6 = -3.5, frei7 = 25.0;
  std::array<double, 4> as{19.6, 19.6, 10.1, 10.1};  // cm²
  std::array<double, 4> d{0.65, 0.05, 0.1, 0.2};     // m from the top edge
  double m_ed = 400.0, n_ed = -1000.0;
  std::int64_t lagen = 2;
  double alfa = 0.617;
  std::int64_t art = 1;  // 1 rectangle, 2 slab on top, 3 slab at the bottom, 4 I
  double bo = 0.8, ho = 0.18;
  double gamma_c = 1.3, gamma_s = 1.3;
  std::int64_t stahlgesetz = 3, betongesetz = 3;
  double bu = 0.8, hu = 0.18;
  double kriechen = 1.0, vor_beton = 0.0, vor_stahl = 0.0;
  std::int64_t betonzug = 1;
  // Results.
  std::array<std::array<double, 100>, 4> linie{};  // moment, curvature 10⁻³/m, ε1, ε2
  std::int64_t punkte = 0;
  std::array<std::array<double, 4>, 4> trilinear{};  // [point][moment, curvature, ε1, ε2]
  double kappa_ed = 0.0;
  std::int64_t status = 0;
};
extern ST_MKAPPA_t ST_MKAPPA_DATEN;

// The command: 0 done, 1 cancelled or failed.
int ST_MKAPPA();
void ST_MKAPPA_VORBELEGEN();
// The diagram and table into object 9999; 1 when a plan operation fails.
int ST_MKAPPA_ZEICHNEN();

namespace kmodul {
struct Modul;
// The module as the frame runs it.
const Modul& mkappa_modul();
// The calculation of the module (status word and results in the block);
// 0 when the line was found.
int mkappa_rechnen();
}  // namespace kmodul
