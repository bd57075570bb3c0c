// The detailing room in the running program: the bar schedule (positions,
// counts, presets, lists on paper and in the plan), the bar commands and
// their shape recognition, and the mesh commands and mesh list.
#pragma once

namespace kstb {
// Called once by the program's entry, after kstb::anmelden().
void bewehren_anmelden();
}  // namespace kstb
