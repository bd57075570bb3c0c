// Special loads on a plate: the wheel loads of a heavy vehicle (SLW) or of
// a forklift with the vehicle's outline, or a rectangular area load, placed
// again and again at a point under an angle until the engineer cancels.
#pragma once
#include <cstdint>

// FE command 28 and its three placement loops: 0 done or cancelled, 1
// refused or failed (loads and outlines placed before stay).
int SONDERLASTEN();
int PESLW();
int PESTAPLER();
int PESLW4();

namespace kfe {
// The answers kept for the run (start values).
struct SonderlastVorgaben {
  std::int64_t art = 1, slw = 1, stapler = 1;
  double slw_last = 10.0, stapler_last = 10.0;
  double stapler_laenge = 1.0, stapler_breite = 1.0, spur = 1.0;
  double p = 5.0, rechteck_laenge = 1.0, rechteck_breite = 1.0;
  double stapler_winkel = 0.0, rechteck_winkel = 0.0;
};
extern SonderlastVorgaben SONDERLAST_VORGABEN;
// Enters command 28.
void sonderlasten_anmelden();
}  // namespace kfe
