// Wall panels of a plane frame (type 540): frame commands 11 (add a panel)
// and 12 (the panel presets), and the panel drawing (class 54). No
// calculation reads the panels; they are stored, drawn and edited with the
// plan.
#pragma once
#include <array>
#include <cstdint>

int WS_ADDIEREN();
int WS_vorbelegen();
// Draws panel n from the corners in RS_AKTUELL (the caller has read them
// with WSLES); 1 for n <= 0.
int WSAUS(std::int64_t& n);

namespace krahmen {
// The order of the corners entered: the corner farthest from the lower left
// of their box first (the first of equals; the first entered when none is
// away from it), then the others in input order, cyclically. Indices 0..3
// of the entered corners.
std::array<int, 4> ecken_reihenfolge(const double x[4], const double y[4]);
// Enters commands 11 and 12 (group 30) and the drawing of class 54; called
// at start-up.
void wandscheiben_anmelden();
}  // namespace krahmen
