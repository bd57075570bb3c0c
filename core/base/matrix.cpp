// Dense matrices held by the caller (see matrix.h for the storage rules).
#include "core/base/matrix.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

using kbase::kDetZero;
using kbase::kGaussTol;
using kbase::kGaussTol8;
using kbase::kMinvMaxOrder;

namespace {

using i64 = std::int64_t;

// Element (i, j) of a column-major array with leading dimension ld.
inline double& at(double* a, i64 ld, i64 i, i64 j) { return a[(i - 1) + ld * (j - 1)]; }
inline double at(const double* a, i64 ld, i64 i, i64 j) { return a[(i - 1) + ld * (j - 1)]; }

// True when the half-open ranges [a, a + na) and [b, b + nb) share a value; arrays that merely
// touch do not count. std::less orders pointers into unrelated arrays too, which the built-in <
// does not promise.
bool overlaps(const double* a, i64 na, const double* b, i64 nb) {
  std::less<const double*> lt;
  return lt(a, b + nb) && lt(b, a + na);
}

void fill(i64 l, i64 n, double* a, double v) {
  if (l < 1 || n < 1) return;
  const i64 count = l * n;
  for (i64 k = 0; k < count; ++k) a[k] = v;
}

void fill_int(i64 l, i64 n, i64* a, i64 v) {
  if (l < 1 || n < 1) return;
  const i64 count = l * n;
  for (i64 k = 0; k < count; ++k) a[k] = v;
}

void unit(i64 n, double* a) {
  if (n < 1) return;
  for (i64 j = 1; j <= n; ++j)
    for (i64 i = 1; i <= n; ++i) at(a, n, i, j) = (i == j) ? 1.0 : 0.0;
}

// Runs upward from the first value, so a and b may be the same array, but b must not begin further
// inside a: values would be overwritten before they are read.
void copy(i64 l, i64 n, const double* a, double* b) {
  if (l < 1 || n < 1) return;
  const i64 count = l * n;
  for (i64 k = 0; k < count; ++k) b[k] = a[k];
}

// Each c[k] depends only on a[k] and b[k], so c may be the same array as a or b. A sign of -1
// makes it a subtraction.
void add(i64 l, i64 n, const double* a, const double* b, double* c, double sign) {
  if (l < 1 || n < 1) return;
  const i64 count = l * n;
  for (i64 k = 0; k < count; ++k) c[k] = a[k] + sign * b[k];
}

// Only the row count n is needed to find column k. The caller must keep k within the columns of A,
// as no upper bound is tested here.
void add_column(const double* v, i64 k, i64 n, double* a) {
  if (n < 1 || k < 1) return;
  for (i64 i = 1; i <= n; ++i) at(a, n, i, k) += v[i - 1];
}

// Each element is summed in s and then stored once. With m < 1 the output stays as it was; it is
// not set to zero.
void product(i64 l, i64 m, const double* a, i64 m2, i64 n, const double* b, double* c) {
  if (m != m2 || l < 1 || m < 1 || n < 1) return;
  // C is cleared row by row before A and B are read; an output that shares
  // storage with an operand is therefore formed in a work copy first.
  std::vector<double> work;
  double* out = c;
  if (overlaps(c, l * n, a, l * m) || overlaps(c, l * n, b, m * n)) {
    work.assign(static_cast<std::size_t>(l * n), 0.0);
    out = work.data();
  }
  for (i64 i = 1; i <= l; ++i) {
    for (i64 k = 1; k <= n; ++k) {
      double s = 0.0;
      for (i64 j = 1; j <= m; ++j) s += at(a, l, i, j) * at(b, m, j, k);
      at(out, l, i, k) = s;
    }
  }
  if (out != c) copy(l, n, out, c);
}

// In place, a 2 x 2 matrix would lose a value without the work copy: storing a(2,1) into b(1,2)
// overwrites a(1,2) before column 2 is read.
void transpose(i64 l, i64 n, const double* a, double* b) {
  if (l < 1 || n < 1) return;
  std::vector<double> work;
  double* out = b;
  if (overlaps(a, l * n, b, l * n)) {
    work.assign(static_cast<std::size_t>(l * n), 0.0);
    out = work.data();
  }
  for (i64 j = 1; j <= n; ++j)
    for (i64 i = 1; i <= l; ++i) at(out, n, j, i) = at(a, l, i, j);
  if (out != b) copy(n, l, out, b);
}

// Gauss elimination with row pivoting. Rows stay where they are in memory; p[i] names the stored
// row that serves as row i, so an exchange swaps two indices only. On status 1 from a small pivot,
// A and B may already be partly eliminated.
int gauss(i64 ld, i64 m, double* a, i64 k, double* b, double* x, double tol) {
  if (m < 1 || m > ld) return 1;
  // One extra place, so that p can be indexed from 1 like the rows.
  std::vector<i64> p(static_cast<std::size_t>(m) + 1);
  for (i64 i = 1; i <= m; ++i) p[i] = i;
  for (i64 col = 1; col <= m - 1; ++col) {
    i64 best = col;
    double big = std::fabs(at(a, ld, p[col], col));
    for (i64 j = col + 1; j <= m; ++j) {
      const double v = std::fabs(at(a, ld, p[j], col));
      if (v > big) {
        big = v;
        best = j;
      }
    }
    // The threshold is absolute, not relative to the size of the values: 1e-11 times a unit matrix
    // counts as singular at 1e-10. Written as a negated >, the test also stops on a NaN pivot.
    if (!(big > tol)) return 1;
    std::swap(p[best], p[col]);
    const i64 piv = p[col];
    const double apk = at(a, ld, piv, col);
    for (i64 j = col + 1; j <= m; ++j) {
      const i64 r = p[j];
      const double f = at(a, ld, r, col) / apk;
      // Begins right of the pivot column: the elements below the pivot keep their old values, and
      // back substitution does not read them.
      for (i64 c = col + 1; c <= m; ++c) at(a, ld, r, c) -= f * at(a, ld, piv, c);
      for (i64 l = 1; l <= k; ++l) at(b, ld, r, l) -= f * at(b, ld, piv, l);
    }
  }
  // The last pivot has no elimination step and so is tested here; for m = 1 this is the only test.
  if (!(std::fabs(at(a, ld, p[m], m)) > tol)) return 1;
  for (i64 l = 1; l <= k; ++l) {
    // Back substitution from the last unknown up. X is stored in the order of the unknowns while B
    // is read through p, so X needs storage of its own: with p = (2, 1), writing x(2) into B would
    // destroy the value needed for x(1).
    at(x, ld, m, l) = at(b, ld, p[m], l) / at(a, ld, p[m], m);
    for (i64 i = m - 1; i >= 1; --i) {
      double s = at(b, ld, p[i], l);
      for (i64 j = i + 1; j <= m; ++j) s -= at(a, ld, p[i], j) * at(x, ld, j, l);
      at(x, ld, i, l) = s / at(a, ld, p[i], i);
    }
  }
  return 0;
}

// Solves A X = unit matrix, so X is the inverse. A receives it only on success, but after a
// failure A does not hold its old values reliably, since elimination works in it.
int invert_with(i64 n, double* a, double* e, double* x, double tol) {
  if (n < 1) return 1;
  unit(n, e);
  if (gauss(n, n, a, n, e, x, tol) != 0) return 1;
  copy(n, n, x, a);
  return 0;
}

int invert_local(i64 n, double* a, double tol) {
  // The work arrays hold 100 values each, an order of at most 10.
  if (n < 1 || n > kMinvMaxOrder) return 1;
  double e[kMinvMaxOrder * kMinvMaxOrder];
  double x[kMinvMaxOrder * kMinvMaxOrder];
  return invert_with(n, a, e, x, tol);
}

}  // namespace

void MZER(const i64& L, const i64& N, double* A) { fill(L, N, A, 0.0); }
void MZER8(const i64& L, const i64& N, double* A) { fill(L, N, A, 0.0); }
void MZERI(const i64& L, const i64& N, i64* IA) { fill_int(L, N, IA, 0); }
void MEIN(const i64& N, double* A) { unit(N, A); }
void MEIN8(const i64& N, double* A) { unit(N, A); }
void MCON(const double& C, const i64& L, const i64& N, double* A) { fill(L, N, A, C); }
void MCON8(const double& C, const i64& L, const i64& N, double* A) { fill(L, N, A, C); }
void MCONI(const i64& IC, const i64& L, const i64& N, i64* IA) { fill_int(L, N, IA, IC); }
void MGLEI(const i64& L, const i64& N, const double* A, double* B) { copy(L, N, A, B); }
void MGLEI8(const i64& L, const i64& N, const double* A, double* B) { copy(L, N, A, B); }
void MADDM(const i64& L, const i64& N, const double* A, const double* B, double* C) {
  add(L, N, A, B, C, 1.0);
}
void MADDM8(const i64& L, const i64& N, const double* A, const double* B, double* C) {
  add(L, N, A, B, C, 1.0);
}
void MSUBM(const i64& L, const i64& N, const double* A, const double* B, double* C) {
  add(L, N, A, B, C, -1.0);
}
void MSUBM8(const i64& L, const i64& N, const double* A, const double* B, double* C) {
  add(L, N, A, B, C, -1.0);
}
void MADDV(const double* V, const i64& K, const i64& N, const i64& M, double* A) {
  add_column(V, K, N, A);
}
void MADDV8(const double* V, const i64& K, const i64& N, const i64& M, double* A) {
  add_column(V, K, N, A);
}
void MMUL(const i64& L, const i64& M, const double* A, const i64& M2, const i64& N, const double* B,
          double* C) {
  product(L, M, A, M2, N, B, C);
}
void MMUL8(const i64& L, const i64& M, const double* A, const i64& M2, const i64& N,
           const double* B, double* C) {
  product(L, M, A, M2, N, B, C);
}
void MTRN(const i64& L, const i64& N, const double* A, double* B) { transpose(L, N, A, B); }
void MTRN8(const i64& L, const i64& N, const double* A, double* B) { transpose(L, N, A, B); }

int MGAUSS(const i64& N, const i64& M, double* A, const i64& K, double* B, double* X) {
  return gauss(N, M, A, K, B, X, kGaussTol);
}
int MGAUSS8(const i64& N, const i64& M, double* A, const i64& K, double* B, double* X) {
  return gauss(N, M, A, K, B, X, kGaussTol8);
}
int MINV(const i64& N, double* A) { return invert_local(N, A, kGaussTol); }
int MINV8(const i64& N, double* A) { return invert_local(N, A, kGaussTol8); }
int MINVW(const i64& N, double* A, double* E, double* X) {
  return invert_with(N, A, E, X, kGaussTol);
}
int MINVW8(const i64& N, double* A, double* E, double* X) {
  return invert_with(N, A, E, X, kGaussTol8);
}

// Eliminates in a copy and multiplies the diagonal. Unlike gauss, it exchanges rows only when the
// pivot is nearly zero, and takes the first usable row, not the largest. For rows (0, 2) and (3,
// 4) the exchange sets sign to -1, the diagonal becomes 3 and 2, and the result is -6.
double MDET8(const double* A, const i64& N) {
  const i64 n = N;
  if (n <= 0) return 1.0;
  std::vector<double> w(A, A + n * n);
  double* wm = w.data();
  double sign = 1.0;
  for (i64 k = 1; k <= n - 1; ++k) {
    if (std::fabs(at(wm, n, k, k)) <= kDetZero) {
      i64 row = 0;
      for (i64 i = k + 1; i <= n; ++i) {
        if (std::fabs(at(wm, n, i, k)) > kDetZero) {
          row = i;
          break;
        }
      }
      // No usable pivot is left in this column, so the determinant is taken as exactly 0.
      if (row == 0) return 0.0;
      for (i64 j = 1; j <= n; ++j) std::swap(at(wm, n, k, j), at(wm, n, row, j));
      sign = -sign;
    }
    for (i64 i = k + 1; i <= n; ++i) {
      const double f = at(wm, n, i, k) / at(wm, n, k, k);
      for (i64 j = k + 1; j <= n; ++j) at(wm, n, i, j) -= f * at(wm, n, k, j);
    }
  }
  double det = sign;
  for (i64 k = 1; k <= n; ++k) det *= at(wm, n, k, k);
  return det;
}
