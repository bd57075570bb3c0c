// The solver settings of the FE model (FE command 23): model kind, plate
// torsion, equation solver, load-case mode, tolerances, membrane
// compression, basic plate reinforcement and the design code.
#pragma once
#include <cstdint>

// Always 0, also when the engineer cancels; values confirmed before a
// cancel stay changed.
int SULM_EINSTELLUNG();

namespace kfe {
// The main-menu entry chosen last (1 "alles" at program start).
extern std::int64_t SULM_WAHL;
// Enters command 23.
void sulmeinstellung_anmelden();
}  // namespace kfe
