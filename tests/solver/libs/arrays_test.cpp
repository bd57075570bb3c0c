// Array helpers: clearing with its refusal of empty counts, the dense
// products and the rounding to the nearest integer.
#include <gtest/gtest.h>

#include <vector>

#include "solver/libs/arrays.h"
#include "solver/root/numio.h"
#include "tests/solver/root/numcap.h"

namespace {

TEST(ArraysTest, ClearingRefusesEmptyCounts) {
  numcap::Output out_;
  out_.clear();
  std::vector<double> d(3, 5.0);
  EXPECT_EQ(DZERO(d.data(), std::int32_t{3}), 0);
  EXPECT_EQ(d, std::vector<double>(3, 0.0));
  d[0] = 1;
  EXPECT_EQ(DZERO(d.data(), std::int32_t{0}), 1);
  EXPECT_EQ(d[0], 1.0);
  EXPECT_EQ(out_.protocol(), " dzero : a(n), n <= 0 0\n DZERO\n");
  out_.clear();
  std::vector<std::int32_t> i(2, 4);
  EXPECT_EQ(IZERO(i.data(), -1), 1);
  EXPECT_EQ(i[0], 4);
  EXPECT_EQ(IZERO(i.data(), 2), 0);
  EXPECT_EQ(i, std::vector<std::int32_t>(2, 0));
  std::vector<float> r(2, 4.0f);
  EXPECT_EQ(RZERO(r.data(), 0), 1);
  EXPECT_NE(out_.protocol().find(" rzero : a(n), n <= 0 0\n RZERO\n"), std::string::npos);
}

TEST(ArraysTest, NearestIntegerRoundsHalvesAwayFromZero) {
  const struct {
    double x;
    std::int32_t want;
  } cases[] = {{2.5, 3}, {-2.5, -3}, {0.49, 0}, {-0.5, -1}, {0.5, 1}, {-0.49, 0}, {7.0, 7}, {1e12, 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(NEAREST_INTD(c.x), c.want) << c.x;
}

TEST(ArraysTest, DenseProducts) {
  // A 2 x 3, B 3 x 2, column by column.
  const double A[6] = {1, 4, 2, 5, 3, 6};
  const double B[6] = {1, 0, 2, 0, 1, 1};
  double C[4];
  DMULT(A, B, C, 2, 3, 2);
  EXPECT_EQ(std::vector<double>(C, C + 4), (std::vector<double>{7, 16, 5, 11}));
  double T[6];
  DTRN(A, T, 2, 3);
  EXPECT_EQ(std::vector<double>(T, T + 6), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  // y is overwritten completely, also where a column of A is zero.
  const double Z[4] = {0, 0, 1, 2};
  const double x[2] = {3, 1};
  double y[2] = {99, 99};
  DMULTV(Z, x, y, 2, 2);
  EXPECT_EQ(y[0], 1.0);
  EXPECT_EQ(y[1], 2.0);
  DMULTV(Z, x, y, 2, 0);  // nothing
  EXPECT_EQ(y[0], 1.0);
}

}  // namespace
