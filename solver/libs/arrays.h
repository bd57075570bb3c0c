// Array helpers of the solver library: clearing, small dense products,
// transpose and rounding to the nearest integer. Arrays from element 1 on;
// matrices column by column with the leading dimension given.
#pragma once
#include <cstdint>

int RZERO(float* a, std::int32_t n);
int IZERO(std::int32_t* a, std::int32_t n);
int DZERO(double* a, std::int32_t n);
// 64-bit counts for the big work-vector areas (matrix area, history copies).
int DZERO(double* a, std::int64_t n);
// Clears an area of the work vector that is cleared once and then filled
// (a matrix before its first assembly): the whole pages inside it are
// handed back to the system, which gives them zeroed when they are next
// touched, so that pages the run never touches cost nothing and no page is
// written twice. Small areas and the parts of pages at its ends are
// cleared in place. The work vector must be private memory of the process.
void clear_area(double* a, std::int64_t n);
// Asks the system to back an area with large pages where it can (fewer
// page faults when a big matrix is first touched).
void advise_large_pages(void* a, std::int64_t bytes);

// C = A B, A l x m, B m x n, C l x n.
void DMULT(const double* A, const double* B, double* C, std::int32_t l, std::int32_t m, std::int32_t n);
// B = transpose of A, A r x c.
void DTRN(const double* A, double* B, std::int32_t r, std::int32_t c);
// y = A x, A m x n.
void DMULTV(const double* A, const double* x, double* y, std::int32_t m, std::int32_t n);
// Nearest integer, halves away from zero.
std::int32_t NEAREST_INTD(double x);
