// The required reinforcement read back from the design results file
// "<base>.lfu" into the data records of the plan's mesh elements (values 15
// to 21): as FE command 13 with prompts for the result set and the file, and
// as the last step of the calculation without prompts.
#pragma once
#include <cstdint>

// name: a text buffer of laenge characters. ohne_frage 1: it holds the base
// name of the calculation and result set 1 is read; 0: the user chooses the
// result set and types the base name (it comes back in the buffer). A file
// that cannot be opened or a result set the file does not hold is asked
// again with prompts; without prompts it ends with status 1 after its
// message. Status 0 read (or cancelled), 1 failed.
int FEBEWLES(char* name, const std::int64_t& laenge, const std::int64_t& ohne_frage);

namespace kfe {
// The design results file, record length 104 bytes.
inline constexpr std::size_t kLfuSatz = 104;
// Enters FE command 13; called at start-up.
void bewehrung_lesen_anmelden();
}  // namespace kfe
