// The construction commands in the running program: the steel girders,
// bolts, welds and typified connections of the construction group (28).
#pragma once

namespace kbau {
// Called once by the program's entry.
void anmelden();
}  // namespace kbau
