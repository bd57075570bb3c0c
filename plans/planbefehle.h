// The plan commands as the command interpreter reaches them: group 3 (plans
// and scales) and the field listings of group 10.
#pragma once

namespace kplan {
// Enters the plan commands into the command groups' tables.
void befehle_anmelden();
}  // namespace kplan
