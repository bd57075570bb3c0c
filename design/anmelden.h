// The reinforced-concrete code values in the running program: the design
// code setter for plan headers, the bar program's header word and the
// commands of the detailing calculators.
#pragma once

namespace kstb {
// Called once by the program's entry.
void anmelden();
}  // namespace kstb
