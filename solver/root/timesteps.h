// Time values of the steps: read from the solver input file or a step file,
// printed into the listing.
#pragma once
#include <string>

// t: the time-value array (t[0] is step 1). mode 0 reads, 1 prints the
// values as increments, 2 as absolute times; other modes do nothing.
// Result 0, or 1 after "<ROOT> INDELTAT" in the protocol.
int INDELTAT(double* t, int nlstep, int mode);
// Reads the step file named next in the input and its first nlstep values.
// Result 0, or 1 after "<ROOT> RSTEPFIL".
int RSTEPFIL(double* t, int nlstep);

namespace detail {
// Unit and reader slot of step and factor files.
constexpr int kStepFileUnit = 59;
constexpr int kStepFileSlot = 3;
// Length of a formula or file-name text of the input.
constexpr int kInputText = 132;
// Evaluates the formula at x through the formula routine of the solver
// (x is replaced by the value). Without that routine: a protocol message,
// x = 0 and false.
bool calc_formula(double& x, const std::string& formula);
}  // namespace detail
