#include "core/base/blockrot.h"

#include <cmath>

namespace kbase::rot {

namespace {
inline int block(int i) { return 3 * ((i - 1) / 3); }
}  // namespace

void cross_rows(double* T, int out, int a, int b) {
  const double x = t(T, a, 2) * t(T, b, 3) - t(T, a, 3) * t(T, b, 2);
  const double y = t(T, a, 3) * t(T, b, 1) - t(T, a, 1) * t(T, b, 3);
  const double z = t(T, a, 1) * t(T, b, 2) - t(T, a, 2) * t(T, b, 1);
  t(T, out, 1) = x;
  t(T, out, 2) = y;
  t(T, out, 3) = z;
}

double row_length(const double* T, int i) {
  return std::sqrt(t(T, i, 1) * t(T, i, 1) + t(T, i, 2) * t(T, i, 2) + t(T, i, 3) * t(T, i, 3));
}

void normalise(double* T, const double* len) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) t(T, i, j) /= len[i - 1];
}

void member_axes(const double* p1, const double* p2, const double* pd, double* T, double* len) {
  for (int j = 1; j <= 3; ++j) {
    t(T, 1, j) = p2[j - 1] - p1[j - 1];
    t(T, 2, j) = pd[j - 1] - p1[j - 1];
  }
  cross_rows(T, 3, 1, 2);
  cross_rows(T, 2, 3, 1);
  for (int i = 1; i <= 3; ++i) len[i - 1] = row_length(T, i);
}

void to_global_packed(int nedof, int ndofmax, const double* K, double* work, const double* T, double* Kp) {
  auto k = [&](int i, int j) { return K[(j - 1) * ndofmax + i - 1]; };
  for (int i = 1; i <= nedof; ++i) {
    const int bi = block(i), l = i - bi;
    for (int j = 1; j <= nedof; ++j)
      work[j - 1] = k(j, bi + 1) * t(T, 1, l) + k(j, bi + 2) * t(T, 2, l) + k(j, bi + 3) * t(T, 3, l);
    int pos = i;
    for (int j = 1; j <= i; ++j) {
      const int bj = block(j), lj = j - bj;
      Kp[pos - 1] = t(T, 1, lj) * work[bj] + t(T, 2, lj) * work[bj + 1] + t(T, 3, lj) * work[bj + 2];
      pos += nedof - j;
    }
  }
}

void to_local(int nedof, int ndofmax, double* K, double* work, const double* T) {
  auto k = [&](int i, int j) -> double& { return K[(j - 1) * ndofmax + i - 1]; };
  auto b = [&](int i, int j) -> double& { return work[(j - 1) * ndofmax + i - 1]; };
  for (int i = 0; i < nedof * ndofmax; ++i) work[i] = 0.0;
  for (int i = 1; i <= nedof; ++i)
    for (int j = 1; j <= nedof; ++j) {
      const int bi = block(i);
      double s = 0.0;
      for (int q = 1; q <= 3; ++q) s += t(T, i - bi, q) * k(bi + q, j);
      b(i, j) = s;
    }
  for (int i = 0; i < nedof * ndofmax; ++i) K[i] = 0.0;
  for (int i = 1; i <= nedof; ++i)
    for (int j = i; j <= nedof; ++j) {
      const int bj = block(j);
      double s = 0.0;
      for (int q = 1; q <= 3; ++q) s += b(i, bj + q) * t(T, j - bj, q);
      k(i, j) = s;
    }
}

void to_global_vector(int n, double* v, double* work, const double* T) {
  for (int b = 0; b < n; b += 3)
    for (int j = 1; j <= 3; ++j) work[b + j - 1] = t(T, 1, j) * v[b] + t(T, 2, j) * v[b + 1] + t(T, 3, j) * v[b + 2];
  for (int i = 0; i < n; ++i) v[i] = work[i];
}

void to_local_vector(int n, double* v, double* work, const double* T) {
  for (int b = 0; b < n; b += 3)
    for (int j = 1; j <= 3; ++j) work[b + j - 1] = t(T, j, 1) * v[b] + t(T, j, 2) * v[b + 1] + t(T, j, 3) * v[b + 2];
  for (int i = 0; i < n; ++i) v[i] = work[i];
}

}  // namespace kbase::rot
