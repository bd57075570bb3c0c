// Start-up of the bar elements: bending shapes (class 11), bar extracts (12)
// and position marks (13) enter the element class dispatch, their presets
// the plan header, and BEW_INIT gives the reinforcement presets their
// start-up values.
#pragma once

namespace kbew {
// Enters classes 11-13, their angle rules, the old-plan service of bending
// shapes and the header words of the bar-element presets.
void staebe_anmelden();
}  // namespace kbew

// The start-up values of every reinforcement preset; once per run, after
// the catalogues are read.
void BEW_INIT();
