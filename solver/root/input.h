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


namespace detail {
// The input file opened again and read up to its `modex`, the element
// stores rewound: INPUT then reads the model afresh. Result 0, or 1 after
// the reader's messages and "<ROOT> INPUT".
int input_from_start();
}  // namespace detail
