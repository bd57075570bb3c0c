// Commands on the schedule data of the elements rather than their geometry:
// the information line of a picked element (25/3) and the change command
// (25/8: factor, own count, diameter or number of a position, selection of
// positions, renumbering of all positions).
#pragma once
#include <cstdint>

// 0 done or cancelled, 1 refused (no plan) or failed.
int SL_INFO();
int SL_AENDERN();

namespace kstb {
// Renumbers every position of the bending shapes, laying lines and areas
// from `beginn` on, in the order of the old numbers and without gaps, and
// recounts them. 1 (nothing changed) when the new numbers would pass 9999
// or the list of numbers cannot be had.
int neu_nummerieren(std::int64_t beginn);
}  // namespace kstb
