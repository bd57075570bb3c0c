// Sums of the external load of the current step per nodal direction.
#pragma once
#include <cstdint>

// Fetches the step's external load vector into W (under displacement
// control the one with the controlled forces) and lists its sums per
// direction. Result 0, or 1 after "<ROOT> PRRESF".
int PRRESF(const std::int32_t* ID, double* W);
