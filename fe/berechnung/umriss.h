// The plate outline: FE command 25 draws every side that belongs to exactly
// one mesh element as an edge on layer 1000, so that the outer boundary and
// the boundaries of openings show and the inner sides do not.
#pragma once
#include <vector>

// Status 0 drawn (also when the plan holds no mesh element), 1 failed
// (the segments drawn before the failure stay).
int PE_UMRISS();

namespace kfe {
// Enters FE command 25; called at start-up.
void umriss_anmelden();
// The points of that outline: punkte[point row] is 1 for an end of a side
// that belongs to exactly one mesh element, else 0 (rows 0 to the point
// field's count). 1 when a mesh element cannot be read or the memory is
// short.
int umrisspunkte(std::vector<char>& punkte);
}  // namespace kfe
