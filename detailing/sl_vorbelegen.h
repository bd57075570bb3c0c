// The schedule presets command (25/6): concrete, steel, diameter, bond
// condition, bundles, the values of the anchorage and lap rules, bar stress
// and bar program; shows the resulting anchorage, lap and hook lengths.
#pragma once
#include <string>

int SL_VORBELEGEN();

namespace kstb {
// Recomputes the anchorage coefficient alpha1 and the lap coefficient
// alpha6 of the presets.
void sl_beiwerte();
// The preset diameter (mm) stored and the coefficients recomputed.
void sl_durchmesser_setzen(double d);
// The line of the lengths the presets give (As, lb,rqd, lb,eq, l0, hooks),
// the coefficients recomputed.
std::string sl_laengenzeile();
}  // namespace kstb
