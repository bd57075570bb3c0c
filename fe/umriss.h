// The plate outline: FE command 25 draws every side that belongs to exactly
// one mesh element as an edge on layer 1000, so that the outer boundary and
// the boundaries of openings show and the inner sides do not.
#pragma once

// Status 0 drawn (also when the plan holds no mesh element), 1 failed
// (the segments drawn before the failure stay).
int PE_UMRISS();

namespace kfe {
// Enters FE command 25; called at start-up.
void umriss_anmelden();
}  // namespace kfe
