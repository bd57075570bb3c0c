// The column reduction of the in-core skyline factorisation (COLSOL), in
// blocks of columns. The kernel source is compiled once per instruction set
// (skyline_paths.h); the functions here pass each call to the kernel chosen
// at first use for the processor (see docs/DESIGN.md), everything else
// keeps the default flags.
#pragma once
#include <cstddef>
#include <cstdint>

#include "solver/root/skyline_paths.h"

namespace skyline {

// The columns n0 .. n1 (1-based, n1 - n0 < kBlock) of A (layout A, 1-based
// maxa) reduced as one block, step 2 of the column reduction:
//   A(i, j) -= sum over r from max(top(i), top(j)) to i - 1 of U(r, i) A(r, j).
// begin_block takes the block's rows into a scratch panel (kBlock x the
// band, kept between calls) and reduces the rows above n0 for all its
// columns; false (nothing done) when the panel cannot be had. Then for each
// column j in turn: finish_column(j) writes its reduced rows back (those
// above the block may be back already), the caller divides them by the
// pivots and forms column j's own pivot (step 3), and apply_row(j) takes
// row j off the later columns of the block.
bool begin_block(double* A, const std::int32_t* maxa, std::int64_t n0, std::int64_t n1);
void finish_column(std::int64_t j);
void apply_row(std::int64_t j);

// Sum of x[l] * y[l] for l = 0 .. n-1 (the inner products of the rows
// inside a block and of the solution).
double dot(const double* x, const double* y, std::int64_t n);

// A factorisation of neq equations begins: room for the reciprocals of its
// pivots (false when it cannot be had; the divisions then divide).
bool begin_factor(std::int64_t neq);
// The pivot of equation n, once formed.
void set_pivot(std::int64_t n, double d);
// Step 3 of the column reduction for column n: its m values above the
// diagonal, g[t] = A(n - 1 - t, n), become g / d of their row's pivot (g
// times its reciprocal); returns the sum of the new values times the old
// ones, which the caller takes off the diagonal.
double divide_column(double* g, const double* A, const std::int32_t* maxa, std::int64_t n, std::int64_t m);

// Scratch arrays larger than that many values are refused (as when the
// memory cannot be had); for tests. Unlimited by default.
void limit_scratch(std::size_t values);

// The kernel in use (for the benchmark's report).
const char* kernel_name();

// Whether this build carries the kernel of path p and the processor runs
// it; if not, `why` (when given) says which of the two is missing.
bool path_available(Path p, const char** why = nullptr);
// The path in use. At first use it is the widest one available, unless the
// environment variable KALMO_SKYLINE_PATH names another available one
// ("sse2", "avx2", "avx512").
Path current_path();
// Forces path p for the factorisations that follow (tests, benchmarks);
// false, nothing changed, when it is not available. Not during a
// factorisation: each kernel keeps its own scratch state.
bool use_path(Path p);
// Makes the choice of first use again (the environment, else the widest).
void choose_path();
// "sse2", "avx2", "avx512".
const char* path_label(Path p);

}  // namespace skyline
