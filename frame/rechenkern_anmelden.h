// The frame solver core in the running program: the load-combination rules
// behind the plan header, the design code and the action texts of the code
// value queries.
#pragma once

namespace krahmen {
// Called once by the program's entry, after the code values.
void rechenkern_anmelden();
}  // namespace krahmen
