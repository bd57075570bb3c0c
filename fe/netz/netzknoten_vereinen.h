// Merging mesh nodes: FE command 3 ("Netzknoten vereinen") joins two caught
// points ("einzeln") or every pair of plain points closer than a catch
// distance ("automatisch"); the solver input writers call the automatic mode
// without prompts before they make the double nodes of hinges.
#pragma once
#include <cstdint>

// modus 0: asks for the mode (the FE command); 1: single mode; 2: automatic
// mode without prompts. In mode 2 the pairs closer than `fangweite` (0 or
// less: 0.001) in x and in y are joined; the command's automatic mode joins
// those closer than half the catch distance it asks for. The distance used
// comes back in `fangweite`. Status 0 done or cancelled, 1 failed.
int NETZKNOTEN_VEREINEN(const std::int64_t& modus, double& fangweite);
// Every FE element (mesh element, support or hinge, beam) that uses point p
// uses point q afterwards: a triangle or beam that would use q twice is
// deleted, a quadrilateral becomes a triangle, a line support or hinge line
// whose ends meet becomes a single one. Changed rows are marked for the
// redraw.
void PUNKT_ERSETZEN(const std::int64_t& p, const std::int64_t& q);

namespace kfe {
// The remembered mode and catch distance back to their start values.
void netzknoten_vereinen_zuruecksetzen();
// Enters FE command 3; called at start-up.
void netzknoten_vereinen_anmelden();
}  // namespace kfe
