// The frame calculation driver: frame command 15 runs the whole calculation
// from the frame elements of the plan to the stored and drawn results (model
// build, solver runs, envelopes, member design, stiffness passes); frame
// command 13 only checks that a plan is there.
#pragma once
#include <cstdint>

// Frame command 13: the plan check; 1 when it fails.
int RA_CHECK();
// Frame command 15: 0 done, cancelled or stopped after a solver message; 1
// when the model build, the envelopes, the design or the redraw failed.
int RA_RECHNEN();
// The sorted list of the plan's load-case numbers and its count (into the
// calculation parameters); its result is not used.
int RA_LASTFAELLE();

namespace krahmen {
// The driver's remembered answers back to their start (a new run).
void treiber_zuruecksetzen();
// Enters frame commands 13, 15, 16 and 18 and the result display of the
// member and bearing drawing (start-up).
void treiber_anmelden();
}  // namespace krahmen
