// The section tools in the running program: the statics menu with the
// section values and the bracing system, thin-walled profiles, and the
// strut-and-tie models with their element classes and commands.
#pragma once

namespace kstb {
// Called once by the program's entry, after kstb::anmelden().
void werkzeuge_anmelden();
}  // namespace kstb
