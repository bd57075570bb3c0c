// The input driver: reads the control part of the solver input file, lays
// the model arrays out in the work vector and reads the whole model (nodes,
// double nodes, loads, displacement control, masses and initial values, time
// steps, element groups), with a second reading pass after a renumbering.
#pragma once
#include <cstdint>

// a: the work vector (word w at a[w], words 1..mtot); bound: the common
// upper bound of the counts (65536). Result 0 = model read; 1 = failure
// (after "<ROOT> INPUT", except when `update` is below 1).
int INPUT(std::int32_t* a, int bound);

