// The command for thin-walled profiles: the walls drawn as edges become the
// thin-walled model, the kernel runs, and the plan gets the model's point
// and element numbers, the centroid "SP", the shear centre "SM" and a block
// of results (group 119, object 9998, replaced at every run). The menu of
// the section tools ("Statik:", tools group item 20) offers it.
#pragma once
#include <array>
#include <cstdint>

// 0 done or cancelled, 1 failed.
int ST_DUENNWANDIGE_PROFILE();
// The start-up values of the parameter record.
void ST_SCHUBMITTELPUNKT_VORBELEGEN();
// The menu of the section tools. 0 cancelled or the command's 0; 1 the
// chosen command failed.
int ST_STATIK_MENUE();

namespace kdw {
// The parameter record as the 150 words the plan keeps (integer words as
// their 8-byte patterns), and back.
std::array<double, 150> satz_worte();
void satz_aus_worten(const std::array<double, 150>& w);
// Menu items of the section tools built elsewhere (the bracing system and
// the section values command); empty: the item says it is not available.
// A frame load of the plan as the bracing system reads it (kind 101 node
// force: value and angle in degrees; 102 node moment: value), through the
// frame's element routines.
struct RahmenLast {
  std::int64_t art = 0, lastfall = 0;
  double wert = 0, winkel = 0, x = 0, y = 0;
};
struct StatikBefehle {
  int (*aussteifung)() = nullptr;
  int (*querschnittswerte)() = nullptr;
  int (*rahmenlast)(std::int64_t row, RahmenLast& last) = nullptr;
};
extern StatikBefehle STATIK_BEFEHLE;
}  // namespace kdw
