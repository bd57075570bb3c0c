#include "solver/libs/arrays.h"

#include <cmath>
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

int DZERO(double* a, std::int32_t n) { return DZERO(a, static_cast<std::int64_t>(n)); }

int DZERO(double* a, std::int64_t n) {
  if (n <= 0) return refuse("dzero", "DZERO", n);
  for (std::int64_t i = 0; i < n; ++i) a[i] = 0.0;
  return 0;
}

void DMULT(const double* A, const double* B, double* C, std::int32_t l, std::int32_t m, std::int32_t n) {
  if (l <= 0 || m <= 0 || n <= 0) return;
  for (std::int64_t j = 0; j < n; ++j)
    for (std::int64_t i = 0; i < l; ++i) {
      double s = 0.0;
      for (std::int64_t k = 0; k < m; ++k) s += A[i + k * l] * B[k + j * m];
      C[i + j * l] = s;
    }
}

void DTRN(const double* A, double* B, std::int32_t r, std::int32_t c) {
  if (r <= 0 || c <= 0) return;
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

std::int32_t NEAREST_INTD(double x) {
  // Values outside the 4-byte range (and NaN) are held at the range ends
  // instead of producing an undefined conversion.
  if (std::isnan(x)) return 0;
  double r = std::round(x);  // halves away from zero
  if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}
