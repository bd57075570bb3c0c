// The status panel as the drawing and plan commands refresh it after a
// change of the plan, its scales, grid or capture width, and the values of
// the panel that the plans know.
#pragma once
#include <cstdint>

namespace kgks {
struct Statuswerte;
}

// Redraws the status panel (through the drawing database's status entry,
// which the graphics kernel fills with its panel output). Always 0.
int STATUS_NEU();

namespace kplan {
// The panel values the plans own: project and variant file, the working
// folder, and with a plan in memory its layer and sheet format.
void statuswerte(kgks::Statuswerte& w);
// 1 while a new plan has not been named yet (the panel shows no name).
std::int64_t& neuer_plan();
}  // namespace kplan
