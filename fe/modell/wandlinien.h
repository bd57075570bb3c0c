// FE wall lines (type 400, class 40): a wall along the line between two
// points of a plate model at up to three levels of a folded-plate model,
// with a wall width (real 2) and an element group (real 1). Columns 9..11
// hold the levels as 8-byte reals (0.0 "nein", -1.0 "vorhanden"). They use
// the current support record FEL_AKTUELL.
#pragma once
#include <cstdint>

// n > 0: nothing; n <= 0: a new wall line from FEL_AKTUELL (row back in n).
int FSEIN(std::int64_t& n);
// Points and levels into FEL_AKTUELL (kind and reals stay as they were).
int FSLES(const std::int64_t& n);
int FSAUS(const std::int64_t& n);
int FSLOE(const std::int64_t& n);
// FE command 34.
int FS_ADDIEREN();

namespace kfe {
// Class 40 and FE command 34.
void wandlinien_anmelden();
}  // namespace kfe
