// Copies of one vector into another: A(i) = B(i), i = 1..n (n <= 0 copies
// nothing). Results 0.
#pragma once
#include <cstdint>

int DVECT_A_EQ_B(double* A, const double* B, std::int32_t n);
int RVECT_A_EQ_B(float* A, const float* B, std::int32_t n);
int IVECT_A_EQ_B(std::int32_t* A, const std::int32_t* B, std::int32_t n);
