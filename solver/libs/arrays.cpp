/*
 * Clears arrays, multiplies and transposes small dense matrices and rounds doubles to 4-byte
 * integers, all on storage the caller owns. Matrices lie column by column without gaps, so the
 * zero-based element (i, j) of a matrix with l rows is at i + j * l. The ZERO routines report a
 * count of zero or less through refuse, while clear_area, the products and the transpose return
 * silently and leave their output untouched.
 */
#include "solver/libs/arrays.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "solver/root/numio.h"

namespace {

int refuse(const char* name, const char* tag, std::int64_t n) {
  numio::proto(std::string(" ") + name + " : a(n), n <= 0 " + numio::ld(n));
  return numio::fail(tag);
}

}  // namespace

int RZERO(float* a, std::int32_t n) {
  if (n <= 0) return refuse("rzero", "RZERO", n);
  for (std::int32_t i = 0; i < n; ++i) a[i] = 0.0f;
  return 0;
}

int IZERO(std::int32_t* a, std::int32_t n) {
  if (n <= 0) return refuse("izero", "IZERO", n);
  for (std::int32_t i = 0; i < n; ++i) a[i] = 0;
  return 0;
}

// The cast selects the 64-bit overload; without it this function would call itself endlessly.
int DZERO(double* a, std::int32_t n) { return DZERO(a, static_cast<std::int64_t>(n)); }

int DZERO(double* a, std::int64_t n) {
  if (n <= 0) return refuse("dzero", "DZERO", n);
  for (std::int64_t i = 0; i < n; ++i) a[i] = 0.0;
  return 0;
}

void clear_area(double* a, std::int64_t n) {
  if (n <= 0) return;
  const auto bytes = static_cast<std::uintptr_t>(n) * sizeof(double);
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(a);
  const std::uintptr_t end = begin + bytes;
  // The start is rounded up and the end down to a page boundary, so that no byte of a neighbouring
  // area is given back. With 4096-byte pages, an area from 10000 to 18000 has the whole page 12288
  // to 16384 inside it.
  const std::uintptr_t inner_begin = (begin + page - 1) / page * page;
  const std::uintptr_t inner_end = end / page * page;
  // below 256 pages the call costs more than it saves
  if (page == 0 || inner_end <= inner_begin || inner_end - inner_begin < 256 * page ||
      ::madvise(reinterpret_cast<void*>(inner_begin), inner_end - inner_begin, MADV_DONTNEED) != 0) {
    std::memset(a, 0, bytes);
    return;
  }
  std::memset(a, 0, inner_begin - begin);
  std::memset(reinterpret_cast<void*>(inner_end), 0, end - inner_end);
}

void advise_large_pages(void* a, std::int64_t bytes) {
#ifdef MADV_HUGEPAGE
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(a);
  if (page == 0 || bytes <= 0) return;
  const std::uintptr_t inner_begin = (begin + page - 1) / page * page;
  const std::uintptr_t inner_end = (begin + static_cast<std::uintptr_t>(bytes)) / page * page;
  if (inner_end > inner_begin)
    (void)::madvise(reinterpret_cast<void*>(inner_begin), inner_end - inner_begin, MADV_HUGEPAGE);
#else
  (void)a;
  (void)bytes;
#endif
}

void DMULT(const double* A, const double* B, double* C, std::int32_t l, std::int32_t m, std::int32_t n) {
  if (l <= 0 || m <= 0 || n <= 0) return;
  for (std::int64_t j = 0; j < n; ++j)
    for (std::int64_t i = 0; i < l; ++i) {
      // C must not overlap A or B, because elements of C are stored while both factors are still
      // being read.
      double s = 0.0;
      for (std::int64_t k = 0; k < m; ++k) s += A[i + k * l] * B[k + j * m];
      C[i + j * l] = s;
    }
}

void DTRN(const double* A, double* B, std::int32_t r, std::int32_t c) {
  if (r <= 0 || c <= 0) return;
  // B must be separate storage. For r = 2 and c = 3, row 0, column 1 moves from A[2] to B[1].
  for (std::int64_t j = 0; j < c; ++j)
    for (std::int64_t i = 0; i < r; ++i) B[j + i * c] = A[i + j * r];
}

void DMULTV(const double* A, const double* x, double* y, std::int32_t m, std::int32_t n) {
  if (m <= 0 || n <= 0) return;
  for (std::int64_t i = 0; i < m; ++i) {
    double s = 0.0;
    for (std::int64_t j = 0; j < n; ++j) s += A[i + j * m] * x[j];
    y[i] = s;
  }
}

// 2.5 gives 3, -2.5 gives -3, 3e9 gives 2147483647, and NaN gives 0.
std::int32_t NEAREST_INTD(double x) {
  // Values outside the 4-byte range (and NaN) are held at the range ends
  // instead of producing an undefined conversion.
  if (std::isnan(x)) return 0;
  double r = std::round(x);  // halves away from zero
  if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}
