// The frame solver core in the running program: the load-combination rules
// behind the plan header, the design code and the action texts of the code
// value queries; the calculation parameters in the plan header and their
// command (frame command 17). The shell enters RA_INIT as the frame's
// start-up routine.
#pragma once

namespace krahmen {
// Called once by the program's entry, after the code values.
void rechenkern_anmelden();
}  // namespace krahmen
