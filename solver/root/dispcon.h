// Displacement control and the input of arc-length control: the controlled
// degrees of freedom and their patterns, and the prescribed increments and
// right-hand side of a step.
#pragma once
#include <cstdint>

// Reads the ncondisp controlled degrees of freedom (node, direction,
// history, value) from reader slot 1 and stores one pattern per history of
// type 3. Result 0, or 1 after "<ROOT> DISPCONI".
int DISPCONI(std::int32_t* EQ, std::int32_t* HIST, double* VAL, double* FC, double* DL, double* D,
             std::int32_t* TYPE, std::int32_t* ID, std::int32_t* NODE, std::int32_t* DIR);
// Prescribed increments D of the step; R = control forces at the
// controlled equations, U = D there (U cleared at step 1).
int DISPCONV(const std::int32_t* EQ, double* VAL, const double* FC, double* D, const double* FAC,
             const std::int32_t* TYPE, double* R, double* U);
// Reference loads and control records of arc-length control.
int ARCLOADS(std::int32_t* ID, double* load_vector, std::int32_t* NODE, std::int32_t* DIR, double* VAL,
             double* suppload, std::int32_t* SUPNUM);
