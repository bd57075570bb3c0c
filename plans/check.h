// The precondition check at the start of a command: project file set, plan
// in memory or not, and warnings when a field is nearly full or the disk
// may not hold the plan. The warnings never stop the command.
#pragma once
#include <cstdint>

// 0 the command may run; 1 it must stop (the message was shown).
int CHECK(const std::int64_t& mode);
