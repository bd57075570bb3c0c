// What the kernels for the several instruction sets share with the entry
// points that choose among them (skyline_kernel.h): the block size, the
// paths and the table of entry points each kernel exports. No inline code:
// the kernels include this header under their own instruction sets.
#pragma once
#include <cstddef>
#include <cstdint>

namespace skyline {

// Columns reduced together: the rows above the block are reduced for all of
// them at once, each value of the finished columns read once per block
// (register tiles of a few rows and columns).
inline constexpr std::int64_t kBlock = 16;

// The kernels by vector unit: SSE2 (every x86-64), AVX2 with FMA (the
// x86-64-v3 level), AVX-512 (x86-64-v4).
enum class Path { sse2, avx2, avx512 };
inline constexpr int kPaths = 3;

namespace detail {

// One kernel's entry points, as declared in skyline_kernel.h.
struct Kernel {
  Path path;
  const char* name;
  bool (*begin_block)(double* A, const std::int32_t* maxa, std::int64_t n0, std::int64_t n1);
  void (*finish_column)(std::int64_t j);
  void (*apply_row)(std::int64_t j);
  double (*dot)(const double* x, const double* y, std::int64_t n);
  bool (*begin_factor)(std::int64_t neq);
  void (*set_pivot)(std::int64_t n, double d);
  double (*divide_column)(double* g, const double* A, const std::int32_t* maxa, std::int64_t n, std::int64_t m);
  void (*limit_scratch)(std::size_t values);
};

}  // namespace detail
}  // namespace skyline
