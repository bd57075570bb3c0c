// Simply supported reinforced-concrete beams and one-metre slab strips
// (construction group, command 13): elevation with supports, dimensions,
// title and one cross-section; bending and shear design for one design
// load; stirrup areas, bottom and top bar and the section's bars.
#pragma once
#include <array>
#include <cstdint>

#include "construction/balken_hilfen.h"

struct BALKEN_ZUSTAND_t {
  double dmL = 0.0, dmW = 0.0, sL = 0.0, sW = 0.0;
  double l = 0.0, aL = 0.0, aR = 0.0;
  std::int64_t art = 1;  // 1 beam, 2 slab strip
  double typ = 1.0, bw = 0.0, h = 0.0, b = 0.0, hf = 0.0;
  double beton = 0.0, stahl = 0.0, c = 0.0, p = 0.0;
  double xP = 0.0, yP = 0.0, u = 0.0;
  // Design: effective span and the support lines' distances from the
  // faces, moment, depths and lever arm; steel and shear per zone.
  double L = 0.0, aiL = 0.0, aiR = 0.0, M = 0.0, d = 0.0, z = 0.0;
  double lq = 0.0, bwq = 0.0, hq = 0.0, bt = 0.0, hfq = 0.0;
  double AsB = 0.0, AsT = 0.0, aswL = 0.0, aswR = 0.0, aswM = 0.0;
  double VL = 0.0, VR = 0.0, VM = 0.0, VRmL = 0.0, VRmR = 0.0, VRmM = 0.0;
  std::int64_t stag = 0;
  double st = 0.0, stR = 0.0;
  // Elevation points E1..E10 and section points P1..P10.
  std::array<kbalken::Punkt, 11> E{}, P{};
  // Bar data: top, bottom, stirrups.
  std::int64_t posT = 0, posF = 0, posW = 0;
  double dT = 0.0, dF = 0.0, dW = 0.0, cntT = 0.0, cntF = 0.0;
  std::array<double, 3> sBuegel{};  // spacings of the left, right and middle zone
};
extern BALKEN_ZUSTAND_t BALKEN_ZUSTAND;

int BALKEN();
int BALKEN_BEMESSUNG();
int BALKEN_BEWEHRUNG();
void BALKEN_INIT();

namespace kbalken {
// Distance of the support line from the support face: a third of the
// support length, under the Eurocodes (codes 3 and 4) min(h/2, t/2) where
// that is larger.
double auflagerabstand(std::int64_t norm, double t, double h);
}  // namespace kbalken
