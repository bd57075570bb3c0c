// Result commands of the evaluation that collect the groups to show, place
// the result picture and hand over to one plot: the system lines (2), the
// outline (29), the folded-plate axes, reinforcement directions and design
// results (44, 45, 46); the reset of the drawing state (33). The crack
// pattern (5) is in risse.h.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

int AW_SYSTEM();         // 2
int AWUMRISS();          // 29
int MUELL();             // 33
int AW_FAOBENUNTEN();    // 44
int AW_FABEWRICHTUNG();  // 45
int AW_FABEWEHRUNG();    // 46

namespace kausw {
// The shared steps of a result command: the group choice (when asked for)
// and the picture placement, each of which ends the command with 0 when
// cancelled; then the plot, whose failure appends `tag` to the error file
// (1).
int gruppen_bild_plot(bool gruppenwahl, std::string_view tag, const std::function<int()>& plot);
// Enters commands 2, 5, 29, 33, 44, 45 and 46 into the evaluation's table.
void ergebnisbefehle_anmelden();
}  // namespace kausw
