// The undo ring: the last four states of the current plan, each a copy of
// the used rows of the element, point and text fields, the layer list, the
// variant parameter names, the plan name and the packed plan header. The
// command loop takes a copy before a command (PLZUSTAND); undo restores the
// newest one and redraws (PLZURUECK).
#pragma once
#include <cstdint>

namespace kdb {
inline constexpr int kUndoSlots = 4;
// Empties the ring (new plan, plan fields reset for reading).
void undo_leeren();
// Number of valid copies.
int undo_anzahl();
}  // namespace kdb

void PLZUSTAND();
int PLZURUECK();
