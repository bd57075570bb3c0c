// The reinforced-concrete code values in the running program: the design
// code setter for plan headers, the bar program's header word and the
// commands of the detailing calculators.
#pragma once

namespace kgks {
struct Statuswerte;
}

namespace kstb {
// Called once by the program's entry, after the plans' services; the
// section tools (design/werkzeuge/anmelden.h) and the detailing room
// (detailing/anmelden.h) register themselves after it.
void anmelden();
// The status panel's values: the plans' ones, then the design code and the
// bar presets.
void statuswerte(kgks::Statuswerte& w);
}  // namespace kstb
