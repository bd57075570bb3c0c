// The deformation display: the deformed system lines of a load case, load
// step, eigenform or the superposition, or one displacement number per node.
#pragma once
#include <cstdint>

// Command 3.
int AWDISP();
// Displaced node co-ordinates of the step (nlstep + 1: the superposition)
// into dispx, dispy, dispz and the deformation scale; 1 after "<AUSW>
// PLDISP" in the error file.
int PLDISP(std::int64_t schritt);
// The displacement numbers of the step at the nodes' paper positions, the
// heading and the largest value on the message line.
int ZAHL_DISP(std::int64_t schritt);

namespace kausw {
// The factor of the displacement numbers, kept for the run (1000 = mm).
extern double ZAHL_DISP_FAKTOR;
// dispx, dispy, dispz (numnp) and uges (neq) allocated with their flags; 1
// when the memory is not there (nothing then held).
int verformungsfelder_anlegen(std::int64_t numnp, std::int64_t neq);
void verformungsfelder_freigeben();
// Enters command 3 into the evaluation's command table.
void verformung_anmelden();
}  // namespace kausw
