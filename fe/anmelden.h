// What the FE model input enters at start-up: its plan header words, the
// start values of the FE globals and the FE command group.
#pragma once

namespace kfe {
void anmelden();
}  // namespace kfe
