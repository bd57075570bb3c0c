/*
 * Checks column-major matrix routines against small results worked out by hand, from filling and
 * adding up to solving, inverting and determinants. Expected matrices are written row by row and
 * turned into storage order by one helper, so whole vectors can be compared. The solvers and
 * inverters work in the arrays they are given and return 0 when done, 1 when they refuse. Tests
 * that need the original coefficients afterwards therefore keep or rebuild a copy.
 */
#include "core/base/matrix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using i64 = std::int64_t;

// Column-major storage of a matrix given row by row.
std::vector<double> rows(i64 l, i64 n, std::initializer_list<double> by_rows) {
  // The list must hold at least l * n values, as the iterator is not checked. Rows (1, 2, 3), (4,
  // 5, 6) are stored as 1, 4, 2, 5, 3, 6.
  std::vector<double> v(static_cast<std::size_t>(l * n));
  auto it = by_rows.begin();
  for (i64 i = 0; i < l; ++i)
    for (i64 j = 0; j < n; ++j) v[static_cast<std::size_t>(i + l * j)] = *it++;
  return v;
}

TEST(Matrices, FillCopyAddAndSubtract) {
  std::vector<double> a(6, 9.0);
  MZER(2, 3, a.data());
  EXPECT_EQ(a, std::vector<double>(6, 0.0));
  MCON8(2.5, 3, 2, a.data());
  EXPECT_EQ(a, std::vector<double>(6, 2.5));
  std::vector<i64> ia(4, 7);
  MZERI(2, 2, ia.data());
  EXPECT_EQ(ia, std::vector<i64>(4, 0));
  MCONI(-3, 2, 2, ia.data());
  EXPECT_EQ(ia, std::vector<i64>(4, -3));

  std::vector<double> e(9, 5.0);
  MEIN(3, e.data());
  EXPECT_EQ(e, rows(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}));
  // A zero or negative size in either direction must write nothing, so the 5.0 entries have to
  // survive all three calls.
  std::vector<double> untouched(4, 5.0);
  MEIN8(0, untouched.data());
  MZER8(0, 2, untouched.data());
  MCON(1.0, 2, -1, untouched.data());
  EXPECT_EQ(untouched, std::vector<double>(4, 5.0));

  const std::vector<double> x = {1, 2, 3, 4};
  std::vector<double> y = {10, 20, 30, 40};
  std::vector<double> c(4);
  MADDM(2, 2, x.data(), y.data(), c.data());
  EXPECT_EQ(c, (std::vector<double>{11, 22, 33, 44}));
  MSUBM8(2, 2, y.data(), x.data(), y.data());  // output = an input
  EXPECT_EQ(y, (std::vector<double>{9, 18, 27, 36}));
  MGLEI(2, 2, x.data(), c.data());
  EXPECT_EQ(c, x);
}

TEST(Matrices, AddVectorToOneColumn) {
  std::vector<double> a(9, 1.0);
  const double v[3] = {1, 2, 3};
  // The column number counts from 1: column 2 of three rows is a[3] to a[5], which become 1+1, 1+2
  // and 1+3.
  MADDV(v, 2, 3, 3, a.data());
  EXPECT_EQ(a, (std::vector<double>{1, 1, 1, 2, 3, 4, 1, 1, 1}));
  MADDV8(v, 0, 3, 3, a.data());  // no column 0
  EXPECT_EQ(a, (std::vector<double>{1, 1, 1, 2, 3, 4, 1, 1, 1}));
}

TEST(Matrices, ProductAndTranspose) {
  const auto a = rows(2, 3, {1, 2, 3, 4, 5, 6});
  const auto b = rows(3, 2, {7, 8, 9, 10, 11, 12});
  std::vector<double> c(4, -1);
  MMUL(2, 3, a.data(), 3, 2, b.data(), c.data());
  // Entry (1,1) is 1*7 + 2*9 + 3*11 = 58, entry (2,2) is 4*8 + 5*10 + 6*12 = 154.
  EXPECT_EQ(c, rows(2, 2, {58, 64, 139, 154}));

  std::vector<double> keep(4, -1);
  MMUL8(2, 3, a.data(), 2, 2, b.data(), keep.data());  // inner sizes differ
  EXPECT_EQ(keep, std::vector<double>(4, -1));

  std::vector<double> t(6);
  MTRN(2, 3, a.data(), t.data());
  EXPECT_EQ(t, rows(3, 2, {1, 4, 2, 5, 3, 6}));

  // An output sharing storage with an operand still gets the product.
  auto sq = rows(2, 2, {1, 2, 3, 4});
  const auto sq2 = rows(2, 2, {0, 1, 1, 0});
  // Multiplying by sq2 swaps the columns. Results stored straight into sq would overwrite entries
  // that later sums still read.
  MMUL(2, 2, sq.data(), 2, 2, sq2.data(), sq.data());
  EXPECT_EQ(sq, rows(2, 2, {2, 1, 4, 3}));
  auto s = rows(2, 2, {1, 2, 3, 4});
  MTRN8(2, 2, s.data(), s.data());
  EXPECT_EQ(s, rows(2, 2, {1, 3, 2, 4}));
}

TEST(Gauss, PivotsOnTheLargestEntryWithinALargerLeadingDimension) {
  // N = 3 rows allocated, a system of order 2: rows (0, 1), (1, 1).
  std::vector<double> a(9, 99.0), b(3, 99.0), x(3, -7.0);
  // With three rows allocated, A(1,2) is a[3], not a[2]. A(1,1) = 0 forces a row exchange, and the
  // 99s in the unused row would spoil the result if read.
  a[0] = 0; a[3] = 1;
  a[1] = 1; a[4] = 1;
  b[0] = 1; b[1] = 2;
  EXPECT_EQ(MGAUSS(3, 2, a.data(), 1, b.data(), x.data()), 0);
  EXPECT_DOUBLE_EQ(x[0], 1);
  EXPECT_DOUBLE_EQ(x[1], 1);
  EXPECT_EQ(x[2], -7.0);  // beyond the order nothing is written
}

TEST(Gauss, SolvesSeveralRightHandSides) {
  auto a = rows(3, 3, {2, 1, -1, -3, -1, 2, -2, 1, 2});
  auto b = rows(3, 2, {8, 1, -11, 0, -3, 0});
  std::vector<double> x(6);
  EXPECT_EQ(MGAUSS8(3, 3, a.data(), 2, b.data(), x.data()), 0);
  EXPECT_NEAR(x[0], 2, 1e-13);
  EXPECT_NEAR(x[1], 3, 1e-13);
  EXPECT_NEAR(x[2], -1, 1e-13);
  // Second column: A x = (1, 0, 0) is the first column of the inverse.
  const auto a0 = rows(3, 3, {2, 1, -1, -3, -1, 2, -2, 1, 2});
  for (int i = 0; i < 3; ++i) {
    double r = 0;
    // x[3 + j] is the second solution, stored after the three entries of the first. The product
    // uses a0 because the solver was given a as writable storage.
    for (int j = 0; j < 3; ++j) r += a0[i + 3 * j] * x[3 + j];
    EXPECT_NEAR(r, i == 0 ? 1.0 : 0.0, 1e-13);
  }
}

TEST(Gauss, TieKeepsTheEarlierRowAsPivot) {
  // Rows (1, 1) and (-1, 1): equal magnitude in column 1. With row 1 as the
  // pivot, row 2 becomes (0, 2); the solution is the same either way, so the
  // elimination left in A shows which row was used.
  auto a = rows(2, 2, {1, 1, -1, 1});
  auto b = rows(2, 1, {2, 0});
  std::vector<double> x(2);
  EXPECT_EQ(MGAUSS(2, 2, a.data(), 1, b.data(), x.data()), 0);
  EXPECT_DOUBLE_EQ(a[3], 2);  // A(2,2) eliminated against row 1
  EXPECT_DOUBLE_EQ(a[2], 1);  // A(1,2) untouched
  // The right side becomes (2, 2), so x2 = 2 / 2 = 1 and x1 = 2 - 1 = 1.
  EXPECT_DOUBLE_EQ(x[0], 1);
  EXPECT_DOUBLE_EQ(x[1], 1);
}

TEST(Gauss, SingularityThresholdsDifferBetweenTheTwins) {
  // Row 2 is twice row 1: after pivoting on the 2, the next pivot is 2 - 0.5 * 4 = 0.
  auto a = rows(2, 2, {1, 2, 2, 4});
  auto b = rows(2, 1, {1, 1});
  std::vector<double> x = {-5, -5};
  EXPECT_EQ(MGAUSS(2, 2, a.data(), 1, b.data(), x.data()), 1);
  EXPECT_EQ(x, (std::vector<double>{-5, -5}));  // X untouched

  // A pivot of 1e-12 lies between the two limits: MGAUSS8 divides by it, MGAUSS calls the same
  // system singular.
  auto small = rows(2, 2, {1e-12, 0, 0, 1});
  auto rhs = rows(2, 1, {1e-12, 3});
  EXPECT_EQ(MGAUSS8(2, 2, small.data(), 1, rhs.data(), x.data()), 0);
  EXPECT_DOUBLE_EQ(x[0], 1);
  EXPECT_DOUBLE_EQ(x[1], 3);
  small = rows(2, 2, {1e-12, 0, 0, 1});
  rhs = rows(2, 1, {1e-12, 3});
  EXPECT_EQ(MGAUSS(2, 2, small.data(), 1, rhs.data(), x.data()), 1);

  // Order 1: a plain division unless the coefficient is too small.
  double a1 = 4, b1 = 2, x1 = 0;
  EXPECT_EQ(MGAUSS(1, 1, &a1, 1, &b1, &x1), 0);
  EXPECT_EQ(x1, 0.5);
  a1 = 1e-10;
  EXPECT_EQ(MGAUSS(1, 1, &a1, 1, &b1, &x1), 1);
}

TEST(Gauss, RefusesAnOrderOutsideTheStorage) {
  double a[4] = {1, 0, 0, 1}, b[2] = {1, 1}, x[2] = {0, 0};
  EXPECT_EQ(MGAUSS(2, 0, a, 1, b, x), 1);
  // Order 3 exceeds the leading dimension 2 and would reach past the four entries of a.
  EXPECT_EQ(MGAUSS(2, 3, a, 1, b, x), 1);
  EXPECT_EQ(MGAUSS8(2, -1, a, 1, b, x), 1);
}

TEST(Inverse, SmallMatricesInPlace) {
  auto a = rows(2, 2, {4, 7, 2, 6});
  EXPECT_EQ(MINV(2, a.data()), 0);
  // The determinant is 4*6 - 7*2 = 10, so the inverse is (6, -7, -2, 4) / 10.
  const auto want = rows(2, 2, {0.6, -0.7, -0.2, 0.4});
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], want[i], 1e-15);

  // Order 10 must still succeed without work arrays from the caller.
  std::vector<double> e(100);
  MEIN(10, e.data());
  auto u = e;
  EXPECT_EQ(MINV8(10, u.data()), 0);
  EXPECT_EQ(u, e);

  auto s = rows(2, 2, {1, 2, 2, 4});
  EXPECT_EQ(MINV(2, s.data()), 1);
  EXPECT_EQ(MINV(0, s.data()), 1);
}

TEST(Inverse, OrderAboveTenNeedsTheCallersWorkArrays) {
  const i64 n = 12;
  std::vector<double> a(static_cast<std::size_t>(n * n));
  // The diagonal outweighs the rest of each row (about 2.1 at most against 4), so the matrix is
  // well away from singular.
  for (i64 i = 0; i < n; ++i)
    for (i64 j = 0; j < n; ++j) a[i + n * j] = (i == j) ? 4.0 : 1.0 / (1.0 + i + j);
  const auto a0 = a;
  auto b = a;
  EXPECT_EQ(MINV8(n, b.data()), 1);  // no room in its own work arrays
  EXPECT_EQ(b, a0);                  // and nothing touched
  std::vector<double> e(a.size()), x(a.size());
  EXPECT_EQ(MINVW8(n, a.data(), e.data(), x.data()), 0);
  for (i64 i = 0; i < n; ++i)
    for (i64 k = 0; k < n; ++k) {
      double s = 0;
      // a now holds the inverse, so s is entry (i, k) of a0 times a and must match the identity.
      for (i64 j = 0; j < n; ++j) s += a0[i + n * j] * a[j + n * k];
      EXPECT_NEAR(s, i == k ? 1.0 : 0.0, 1e-13);
    }
  auto sing = rows(2, 2, {1, 1, 1, 1});
  EXPECT_EQ(MINVW(2, sing.data(), e.data(), x.data()), 1);
}

TEST(Determinant, ExchangesRowsOnlyForZeroPivots) {
  struct Case { i64 n; std::vector<double> a; double want; const char* name; };
  const Case cases[] = {
      {2, rows(2, 2, {0, 1, 1, 0}), -1, "one exchange"},
      {3, rows(3, 3, {0, 1, 2, 0, 3, 4, 0, 5, 6}), 0, "first column zero"},
      {1, {-3.5}, -3.5, "order one"},
      {3, rows(3, 3, {2, 0, 1, 1, 3, 2, 1, 1, 2}), 6, "full"},
      {3, rows(3, 3, {1, 2, 3, 2, 4, 6, 1, 0, 1}), 0, "dependent rows"},
  };
  for (const Case& c : cases) {
    auto a = c.a;
    // One row exchange flips the sign, hence -1 for the first case; "full" is 2*(3*2 - 2*1) +
    // 1*(1*1 - 3*1) = 6.
    EXPECT_NEAR(MDET8(a.data(), c.n), c.want, 1e-14) << c.name;
    // The determinant must leave its input matrix unchanged.
    EXPECT_EQ(a, c.a) << c.name;
  }
  double none = 0;
  // Order 0 gives the empty product, 1.
  EXPECT_EQ(MDET8(&none, 0), 1.0);
}

}  // namespace
