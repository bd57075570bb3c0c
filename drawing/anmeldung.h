// The drawing subsystem enters its element classes, store routines, commands
// and services into the tables of the lower layers; WinKALMO64's entry calls
// it at start-up.
#pragma once

namespace kzeichnen {
void anmelden();
}  // namespace kzeichnen
