// Checking tools that select duplicates: elements repeating another element
// of their type on the same points, and points within a capture width of an
// earlier point. They only select; nothing is deleted.
#pragma once
#include <cstdint>

int IDENT_ELEMENTE();
int IDENT_PUNKTE();

namespace kzeichnen {
// The capture width of IDENT_PUNKTE for the run.
extern double IDENT_FANGWEITE;
// Selects every candidate point (a point of the scale with visible users)
// that lies closer than w/2 in x and in y to an earlier candidate; the
// number selected. abbruch is asked now and then (true: stop, keeping the
// selections made).
std::int64_t identische_punkte_waehlen(double w, std::int64_t massstab, bool (*abbruch)() = nullptr);
// Selects and marks every visible element identical to an earlier one.
std::int64_t identische_elemente_waehlen(bool (*abbruch)() = nullptr);
}  // namespace kzeichnen
