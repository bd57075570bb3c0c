#include "core/base/sorted.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using i64 = std::int64_t;

// A numeric table of LD rows and two columns: key column 1, payload column 2.
template <class T>
struct Tab {
  i64 ld;
  std::vector<T> a;
  Tab(i64 ld_, std::vector<T> keys, std::vector<T> payload) : ld(ld_), a(2 * ld_, T{}) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      a[i] = keys[i];
      a[ld + i] = payload[i];
    }
  }
  T key(i64 i) const { return a[i - 1]; }
  T pay(i64 i) const { return a[ld + i - 1]; }
  std::vector<T> keys() const { return {a.begin(), a.begin() + ld}; }
  std::vector<T> pays() const { return {a.begin() + ld, a.end()}; }
};

TEST(OrderedInsert, IntegersGoInOrderWithoutDuplicates) {
  Tab<i64> t(4, {2, 7}, {20, 70});
  i64 n = 2, pos = -1;
  MIZINS(1, 5, t.ld, 2, t.a.data(), pos, n);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(t.keys(), (std::vector<i64>{2, 5, 7, 0}));
  EXPECT_EQ(t.pays(), (std::vector<i64>{20, 0, 70, 0}));  // new row zero in every column
  const auto before = t.a;
  MIZINS(1, 7, t.ld, 2, t.a.data(), pos, n);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(t.a, before);
  MIZINS(1, 9, t.ld, 2, t.a.data(), pos, n);  // larger than all: appended
  EXPECT_EQ(pos, 4);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(t.key(4), 9);
  i64 empty_n = 0;
  Tab<i64> e(2, {}, {});
  MIZINS(1, -3, e.ld, 2, e.a.data(), pos, empty_n);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(empty_n, 1);
  EXPECT_EQ(e.key(1), -3);
}

TEST(OrderedInsert, FullTableTakesNoNewKeyAndLosesNothing) {
  // A full table: neither a key inside the range nor one above all may
  // displace a stored row.
  struct Case { i64 value; i64 want_pos; };
  const Case cases[] = {{4, 0}, {9, 0}, {1, 0}, {5, 2}};
  for (const Case& c : cases) {
    Tab<i64> t(3, {2, 5, 7}, {20, 50, 70});
    const auto before = t.a;
    i64 n = 3, pos = -1;
    MIZINS(1, c.value, t.ld, 2, t.a.data(), pos, n);
    EXPECT_EQ(pos, c.want_pos) << c.value;
    EXPECT_EQ(n, 3) << c.value;
    EXPECT_EQ(t.a, before) << c.value;
  }
  for (double v : {3.0, 8.0}) {
    Tab<double> r(2, {2.0, 5.0}, {1.0, 2.0});
    const auto before = r.a;
    i64 n = 2, pos = -1;
    MRZINS8(1, v, r.ld, 2, r.a.data(), pos, n);
    EXPECT_EQ(pos, 0) << v;
    EXPECT_EQ(r.a, before) << v;
  }
}

TEST(OrderedInsert, RealsEqualWithinTheTolerance) {
  Tab<double> t(4, {2.0, 5.0}, {1.0, 2.0});
  i64 n = 2, pos = -1;
  MRZINS(1, 5.0000000000001, t.ld, 2, t.a.data(), pos, n);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(t.key(2), 5.0);
  MRZINS(1, 3.5, t.ld, 2, t.a.data(), pos, n);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(t.keys(), (std::vector<double>{2.0, 3.5, 5.0, 0.0}));
  EXPECT_EQ(t.pays(), (std::vector<double>{1.0, 0.0, 2.0, 0.0}));
  // Inserting into the second column keeps that column's order.
  Tab<double> s(3, {9.0, 8.0}, {1.0, 3.0});
  n = 2;
  MRZINS(2, 2.0, s.ld, 2, s.a.data(), pos, n);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(s.pays(), (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_EQ(s.keys(), (std::vector<double>{9.0, 0.0, 8.0}));
}

TEST(Rows, InsertAndDeleteEmptyRows) {
  Tab<i64> t(4, {2, 5, 7}, {20, 50, 70});
  i64 n = 3;
  const auto before = t.a;
  MIZIN(4, t.ld, 2, t.a.data(), n);  // pos = n + 1: no append
  EXPECT_EQ(t.a, before);
  EXPECT_EQ(n, 3);
  MIZDE(2, t.ld, 2, t.a.data(), n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(t.keys(), (std::vector<i64>{2, 7, 0, 0}));
  EXPECT_EQ(t.pays(), (std::vector<i64>{20, 70, 0, 0}));
  MIZIN(1, t.ld, 2, t.a.data(), n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(t.keys(), (std::vector<i64>{0, 2, 7, 0}));
  EXPECT_EQ(t.pays(), (std::vector<i64>{0, 20, 70, 0}));
  MIZDE(5, t.ld, 2, t.a.data(), n);  // beyond n
  MIZDE(0, t.ld, 2, t.a.data(), n);
  EXPECT_EQ(n, 3);

  Tab<double> r(2, {1.0, 2.0}, {3.0, 4.0});
  n = 2;
  MRZIN8(1, r.ld, 2, r.a.data(), n);  // full
  EXPECT_EQ(n, 2);
  EXPECT_EQ(r.keys(), (std::vector<double>{1.0, 2.0}));
  MRZDE(1, r.ld, 2, r.a.data(), n);
  MRZDE8(1, r.ld, 2, r.a.data(), n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(r.a, std::vector<double>(4, 0.0));
  MRZDE(1, r.ld, 2, r.a.data(), n);  // empty table
  EXPECT_EQ(n, 0);
  MRZIN(1, r.ld, 2, r.a.data(), n);
  EXPECT_EQ(n, 0);
}

TEST(Columns, DeleteAColumn) {
  // 3 x 3 with room for 3 rows; 2 rows in use.
  std::vector<double> a = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  i64 ncols = 3;
  MRSDE(1, 3, ncols, a.data(), 2);
  EXPECT_EQ(ncols, 2);
  EXPECT_EQ(a, (std::vector<double>{4, 5, 3, 7, 8, 6, 7, 8, 9}));  // last column kept
  std::vector<double> b = {1, 2, 3, 4};
  ncols = 2;
  MRSDE8(2, 2, ncols, b.data(), 2);  // the last column: only the count
  EXPECT_EQ(ncols, 1);
  EXPECT_EQ(b, (std::vector<double>{1, 2, 3, 4}));
  ncols = 2;
  MRSDE(1, 2, ncols, b.data(), 0);  // no rows: only the count
  EXPECT_EQ(ncols, 1);
  EXPECT_EQ(b, (std::vector<double>{1, 2, 3, 4}));
}

TEST(Search, FirstMatchInTheRangeWithoutOrder) {
  const std::vector<i64> a = {4, 9, 4, 1, 11, 12, 13, 14};  // LD 4, two columns
  i64 pos = -1;
  EXPECT_TRUE(MISUCH(1, 4, 1, 4, 4, a.data(), pos));
  EXPECT_EQ(pos, 1);
  EXPECT_TRUE(MISUCH(2, 4, 1, 4, 4, a.data(), pos));
  EXPECT_EQ(pos, 3);
  EXPECT_TRUE(MISUCH(1, 4, 2, 13, 4, a.data(), pos));
  EXPECT_EQ(pos, 3);
  EXPECT_FALSE(MISUCH(3, 2, 1, 4, 4, a.data(), pos));
  EXPECT_EQ(pos, 0);
  pos = 7;
  EXPECT_FALSE(MISUCH(1, 4, 1, 5, 4, a.data(), pos));
  EXPECT_EQ(pos, 0);
  EXPECT_TRUE(MISUCH(-5, 99, 1, 1, 4, a.data(), pos));  // range held to the table
  EXPECT_EQ(pos, 4);

  const std::vector<double> r = {1.0, 2.0, 2.05, 3.0};
  EXPECT_TRUE(MRSUCH(1, 4, 1, 2.04, 4, r.data(), 0.02, pos));
  EXPECT_EQ(pos, 3);
  EXPECT_FALSE(MRSUCH8(1, 4, 1, 1.5, 4, r.data(), 0.5, pos));  // strictly less
  EXPECT_EQ(pos, 0);
  EXPECT_TRUE(MRSUCH8(1, 4, 1, 1.5, 4, r.data(), 0.5000001, pos));
  EXPECT_EQ(pos, 1);
}

// A text table of LD rows, ncols columns, elements of len characters.
struct TextTab {
  i64 ld, ncols, len;
  std::string a;
  TextTab(i64 ld_, i64 ncols_, i64 len_, const std::vector<std::string>& col1)
      : ld(ld_), ncols(ncols_), len(len_), a(static_cast<std::size_t>(ld_ * ncols_ * len_), ' ') {
    for (std::size_t i = 0; i < col1.size(); ++i) set(static_cast<i64>(i) + 1, 1, col1[i]);
  }
  void set(i64 i, i64 c, const std::string& s) {
    a.replace(static_cast<std::size_t>(((i - 1) + ld * (c - 1)) * len), static_cast<std::size_t>(len),
              (s + std::string(static_cast<std::size_t>(len), ' ')).substr(0, static_cast<std::size_t>(len)));
  }
  std::string get(i64 i, i64 c) const {
    return a.substr(static_cast<std::size_t>(((i - 1) + ld * (c - 1)) * len), static_cast<std::size_t>(len));
  }
};

TEST(TextTables, SearchComparesTheShortestOfTheLengths) {
  TextTab t(3, 1, 6, {"BETON", "BEWEHR", "BE"});
  i64 pos = -1;
  EXPECT_TRUE(MCSUCH(1, 3, 1, "BEWXYZ", 3, t.ld, t.a.data(), t.len, 6, pos));
  EXPECT_EQ(pos, 2);
  EXPECT_TRUE(MCSUCH(1, 3, 1, "BEW", 6, t.ld, t.a.data(), t.len, 6, pos));  // key shorter
  EXPECT_EQ(pos, 2);
  EXPECT_TRUE(MCSUCH(1, 3, 1, "BEXXX", 5, t.ld, t.a.data(), t.len, 2, pos));  // L = 2
  EXPECT_EQ(pos, 1);
  EXPECT_TRUE(MCSUCH(2, 3, 1, "ZZZ", 0, t.ld, t.a.data(), t.len, 6, pos));  // nkey 0
  EXPECT_EQ(pos, 2);
  EXPECT_FALSE(MCSUCH(1, 3, 1, "STAHL", 5, t.ld, t.a.data(), t.len, 6, pos));
  EXPECT_EQ(pos, 0);
}

TEST(TextTables, OrderedInsertBlankPadsAndFindsEqualTexts) {
  TextTab t(4, 2, 8, {"ALPHA", "GAMMA"});
  t.set(1, 2, "first");
  t.set(2, 2, "second");
  i64 n = 2, pos = -1;
  MCZINS(1, "BETA-LONGER", 4, t.ld, t.ncols, t.a.data(), t.len, 6, pos, n);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(t.get(2, 1), "BETA    ");
  EXPECT_EQ(t.get(2, 2), "        ");
  EXPECT_EQ(t.get(3, 1), "GAMMA   ");
  EXPECT_EQ(t.get(3, 2), "second  ");
  // Equal once blank-padded: found, not doubled.
  MCZINS(1, "GAMMA  ", 7, t.ld, t.ncols, t.a.data(), t.len, 6, pos, n);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(n, 3);
  // Character codes decide: an umlaut (0xC4) sorts behind Z.
  MCZINS(1, "\xC4RGER", 5, t.ld, t.ncols, t.a.data(), t.len, 6, pos, n);
  EXPECT_EQ(pos, 4);
  EXPECT_EQ(n, 4);
  // Full: a new text is refused and nothing is overwritten.
  const auto before = t.a;
  MCZINS(1, "DELTA", 5, t.ld, t.ncols, t.a.data(), t.len, 6, pos, n);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(t.a, before);
  // An empty table takes its first text in row 1.
  TextTab e(2, 1, 4, {});
  n = 0;
  MCZINS(1, "X", 1, e.ld, 1, e.a.data(), e.len, 4, pos, n);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(e.get(1, 1), "X   ");
}

TEST(TextTables, RowsMoveOnlyTheirLeadingCharacters) {
  TextTab t(3, 1, 6, {"AAAAaa", "BBBBbb"});
  i64 n = 2;
  MCZIN(1, t.ld, 1, t.a.data(), t.len, 4, n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(t.get(1, 1), "    aa");
  EXPECT_EQ(t.get(2, 1), "AAAAbb");
  EXPECT_EQ(t.get(3, 1), "BBBB  ");
  MCZDE(1, t.ld, 1, t.a.data(), t.len, 4, n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(t.get(1, 1), "AAAAaa");
  EXPECT_EQ(t.get(2, 1), "BBBBbb");
  EXPECT_EQ(t.get(3, 1), "      ");
}

TEST(RowShifting, ClosesGapsOfFreeRows) {
  // Rows 3 and 4 free, n = 5: row 5 moves to row 3.
  Tab<i64> t(6, {1, 2, 0, 0, 5}, {10, 20, 0, 0, 50});
  i64 n = 5;
  ZEILEN_SCHIEBEN_I8(3, t.ld, 2, t.a.data(), n, -2);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(t.keys(), (std::vector<i64>{1, 2, 5, 0, 0, 0}));
  EXPECT_EQ(t.pays(), (std::vector<i64>{10, 20, 50, 0, 0, 0}));

  // A gap of one row in the middle of several rows.
  Tab<double> r(5, {1, 0, 3, 4}, {1, 0, 3, 4});
  n = 4;
  ZEILEN_SCHIEBEN_R8(2, r.ld, 2, r.a.data(), n, -1);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(r.keys(), (std::vector<double>{1, 3, 4, 0, 0}));

  // Gaps reaching past the rows in use, a start outside them, or no offset:
  // nothing moves and no row drops out of the count.
  struct Bad { i64 from, offset; };
  for (const Bad& b : {Bad{2, -3}, Bad{0, -1}, Bad{5, -1}, Bad{2, 0}}) {
    Tab<i64> u(6, {1, 0, 3}, {1, 0, 3});
    const auto before = u.a;
    i64 m = 3;
    ZEILEN_SCHIEBEN_I8(b.from, u.ld, 2, u.a.data(), m, b.offset);
    EXPECT_EQ(m, 3) << b.from << " " << b.offset;
    EXPECT_EQ(u.a, before) << b.from << " " << b.offset;
  }
}

TEST(RowShifting, OpensGapsWithinTheRoom) {
  Tab<i64> t(6, {1, 2, 3}, {10, 20, 30});
  i64 n = 3;
  ZEILEN_SCHIEBEN_I8(2, t.ld, 2, t.a.data(), n, 2);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(t.keys(), (std::vector<i64>{1, 0, 0, 2, 3, 0}));
  EXPECT_EQ(t.pays(), (std::vector<i64>{10, 0, 0, 20, 30, 0}));
  const auto before = t.a;
  ZEILEN_SCHIEBEN_I8(2, t.ld, 2, t.a.data(), n, 2);  // would run past LD
  EXPECT_EQ(n, 5);
  EXPECT_EQ(t.a, before);

  TextTab c(4, 1, 3, {"ab", "", "cd"});
  n = 3;
  ZEILEN_SCHIEBEN_CH(2, c.ld, 1, c.a.data(), c.len, 3, n, -1, '*');
  EXPECT_EQ(n, 2);
  EXPECT_EQ(c.get(1, 1), "ab ");
  EXPECT_EQ(c.get(2, 1), "cd ");
  EXPECT_EQ(c.get(3, 1), "***");  // cleared with the fill character
}

}  // namespace
