// What the FE evaluation enters at start-up: its commands (group 33) and
// the routines the FE model input calls through kfe::AUSWERTUNG.
#pragma once

namespace kausw {
void anmelden();
}  // namespace kausw
