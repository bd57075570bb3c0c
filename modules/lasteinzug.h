// "Lasteinzugsflächen": the mean line loads on the first edge of a picked
// tributary area and the load ordinates at its further corners, written as
// texts into the plan (one group per polygon).
#pragma once
#include <string>

int LASTEINZUGSFLAECHEN();

namespace kmodul {
// The remembered choices and loads back to their start values.
void lasteinzug_zuruecksetzen();
// A load written with two decimals as an engineer rounds it by hand: halves
// away from zero, also the half that a product of decimal inputs only nearly
// reaches in binary (2.75 x 0.3 = 0.825 gives "0.83").
std::string zwei_stellen(double v);
}  // namespace kmodul
