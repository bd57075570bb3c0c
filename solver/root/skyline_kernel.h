// The column reduction of the in-core skyline factorisation (COLSOL), in
// blocks of columns. A source file of its own, so that a build may compile
// it alone for the machine's vector units (KALMO_SKYLINE_ARCH, see
// docs/DESIGN.md); everything else keeps the default flags.
#pragma once
#include <cstddef>
#include <cstdint>

namespace skyline {

// Columns reduced together: the rows above the block are reduced for all of
// them at once, each value of the finished columns read once per block
// (register tiles of a few rows and columns).
inline constexpr std::int64_t kBlock = 16;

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

// Which kernel this build carries (for the benchmark's report).
const char* kernel_name();

}  // namespace skyline
