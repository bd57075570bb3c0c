// "Lasteinzugsflächen": the mean line loads on the first edge of a picked
// tributary area and the load ordinates at its further corners, written as
// texts into the plan (one group per polygon).
#pragma once

int LASTEINZUGSFLAECHEN();

namespace kmodul {
// The remembered choices and loads back to their start values.
void lasteinzug_zuruecksetzen();
}  // namespace kmodul
