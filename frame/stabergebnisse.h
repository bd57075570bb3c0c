// The results a frame member shows in its own segment after a calculation:
// by the item code of the evaluation state (RA_AUSW_ZUSTAND) a linear
// diagram between the values at its two ends with the values written at the
// ends, or the deformed member line. The values come from the member's
// result record, so the labels can be redrawn at any time.
#pragma once
#include <cstdint>
#include <string>

// One linear diagram along the member of RS_AKTUELL into the open segment:
// fa, fe alignment flags of the start and end value, ha, he highlight
// flags, va, ve the values, massstab the scale length, bezug the reference
// value (an ordinate is value x massstab / bezug). A reference that is not
// above 0 draws nothing.
void RS_ZUSTANDSLINIE(const std::int64_t& fa, const std::int64_t& fe, const std::int64_t& ha,
                      const std::int64_t& he, const double& va, const double& ve, const double& massstab,
                      const double& bezug);

namespace krahmen {
// The result labels of the member of row `zeile` (loaded in RS_AKTUELL) by
// the evaluation state, into the open segment; massstab is the scale length
// (15 x the character height). Nothing for an item code of 1 or less, for
// the reactions, and for a design kind whose material the member lacks.
void stab_ergebnisse(std::int64_t zeile, double massstab);
// A value as the result labels write it: 3 decimals below 10 in magnitude,
// 2 below 100, else 1.
std::string ergebniszahl(double v);
}  // namespace krahmen
