#include "core/drawdb/dataelem.h"

#include <bit>
#include <vector>

#include "drawdb_support.h"

using namespace dbtest;

namespace {

class DataElement : public DrawdbTest {};

TEST_F(DataElement, NineValuesPerRowInColumnOrder) {
  std::vector<std::int64_t> a(10);
  for (int i = 0; i < 10; ++i) a[static_cast<std::size_t>(i)] = 101 + i;
  std::int64_t row = 0;
  ASSERT_EQ(IDATEIN(row, 4, 5, 3, 3, 3, a.data()), 0);
  const std::int64_t d1 = E_FELD.I(row, 4);
  ASSERT_GT(d1, 0);
  EXPECT_EQ(E_FELD.I(d1, 4), 0);
  for (int c = 5; c <= 13; ++c) EXPECT_EQ(E_FELD.I(d1, c), 101 + (c - 5));
  EXPECT_EQ(E_FELD.typ(d1), -999);
  // Ten values: two data rows, the second with one value and eight zeros.
  std::int64_t row2 = 0;
  ASSERT_EQ(IDATEIN(row2, 0, 0, 10, 10, 1, a.data()), 0);
  const std::int64_t r1 = E_FELD.I(row2, 4), r2 = E_FELD.I(r1, 4);
  EXPECT_GT(r2, r1);
  EXPECT_GT(r1, row2);
  EXPECT_EQ(E_FELD.I(r2, 5), 110);
  for (int c = 6; c <= 13; ++c) EXPECT_EQ(E_FELD.I(r2, c), 0);
  EXPECT_EQ(E_FELD.I(r2, 4), 0);
  // Head layout.
  EXPECT_EQ(E_FELD.typ(row), 999);
  EXPECT_EQ(E_FELD.I(row, 7), 4);
  EXPECT_EQ(E_FELD.I(row, 8), 5);
  EXPECT_EQ(E_FELD.I(row, 9), 3);
  EXPECT_EQ(E_FELD.I(row, 10), 3);
  EXPECT_EQ(E_FELD.I(row, 11), 3);
}

TEST_F(DataElement, LeadingDimensionDoesNotEnterTheStoredSequence) {
  // A(5, 3), 2 x 3 used.
  std::vector<std::int64_t> a(15, -1);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 2; ++i) a[static_cast<std::size_t>(j * 5 + i)] = 10 * (i + 1) + (j + 1);
  const std::vector<std::int64_t> before = a;
  std::int64_t row = 0;
  ASSERT_EQ(IDATEIN(row, 0, 0, 5, 2, 3, a.data()), 0);
  EXPECT_EQ(a, before);  // the caller's array is left as it was
  const std::int64_t d = E_FELD.I(row, 4);
  const std::int64_t expect[] = {11, 21, 12, 22, 13, 23, 0, 0, 0};
  for (int c = 5; c <= 13; ++c) EXPECT_EQ(E_FELD.I(d, c), expect[c - 5]);
  std::vector<std::int64_t> b(15, 7);
  std::int64_t id1 = 9, id2 = 9, m = 0, n = 0;
  ASSERT_EQ(IDATLES(row, id1, id2, 5, m, n, b.data()), 0);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(id1, 0);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(b[static_cast<std::size_t>(j * 5 + i)], a[static_cast<std::size_t>(j * 5 + i)]);
}

TEST_F(DataElement, RealsComeBackBitIdentical) {
  const std::vector<double> a = {-0.5, 1e-300, -0.0, 3.141592653589793};
  std::int64_t row = 0;
  ASSERT_EQ(RDATEIN(row, 1, 2, 4, 4, 1, a.data()), 0);
  std::vector<double> b(4, 0.0);
  std::int64_t id1, id2, m, n;
  ASSERT_EQ(RDATLES(row, id1, id2, 4, m, n, b.data()), 0);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a[static_cast<std::size_t>(i)]),
              std::bit_cast<std::uint64_t>(b[static_cast<std::size_t>(i)]));
}

TEST_F(DataElement, ObjectIdentifier99GivesNoObjectOnceAndResets) {
  COBJECT.objekt = 4;
  COBJECT.gruppe = 1001;
  const std::int64_t v[] = {1};
  std::int64_t a = 0, b = 0;
  COBJECT.kennung = 99;
  ASSERT_EQ(IDATEIN(a, 0, 0, 1, 1, 1, v), 0);
  EXPECT_EQ(E_FELD.I(a, 12), 0);
  EXPECT_EQ(E_FELD.I(a, 13), 0);
  EXPECT_EQ(COBJECT.kennung, 0);
  ASSERT_EQ(IDATEIN(b, 0, 0, 1, 1, 1, v), 0);
  EXPECT_EQ(E_FELD.I(b, 12), 4);
  EXPECT_EQ(E_FELD.I(b, 13), 1001);
}

TEST_F(DataElement, ReplacingInPlaceKeepsTheHeadRow) {
  std::vector<std::int64_t> big(30, 5), small = {8, 9};
  std::int64_t row = 0;
  ASSERT_EQ(IDATEIN(row, 1, 1, 30, 30, 1, big.data()), 0);
  const std::int64_t head = row;
  ASSERT_EQ(IDATEIN(row, 2, 2, 2, 2, 1, small.data()), 0);
  EXPECT_EQ(row, head);
  std::vector<std::int64_t> out(2);
  std::int64_t id1, id2, m, n;
  ASSERT_EQ(IDATLES(row, id1, id2, 2, m, n, out.data()), 0);
  EXPECT_EQ(out, small);
  EXPECT_EQ(id1, 2);
  // Only one data row remains: the old rows were freed.
  std::int64_t used = 0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) used += E_FELD.typ(r) != 0;
  EXPECT_EQ(used, 2);
}

TEST_F(DataElement, RefusedStoresChangeNothing) {
  const std::int64_t v[] = {1, 2, 3};
  const std::int64_t line = element(30, {{7, 1}});
  COBJECT.kennung = 99;
  struct Case {
    std::int64_t row, ld, m, n;
  } cases[] = {{0, 3, 0, 1}, {0, 3, 3, 0}, {0, 2, 3, 1}, {line, 3, 3, 1}, {400001, 3, 3, 1}};
  for (const Case& c : cases) {
    std::int64_t row = c.row;
    EXPECT_EQ(IDATEIN(row, 0, 0, c.ld, c.m, c.n, v), 1);
    EXPECT_EQ(row, c.row);
  }
  EXPECT_EQ(E_FELD.anzahl, line);
  EXPECT_EQ(E_FELD.typ(line), 30);
  EXPECT_EQ(COBJECT.kennung, 99);
}

TEST_F(DataElement, FullFieldWhileWritingDataRowsFreesWhatWasWritten) {
  // Leave exactly two free rows: the head and one data row fit, not two.
  for (std::int64_t r = 1; r <= kdb::kElemRows; ++r) E_FELD.I(r, 1) = 10;
  E_FELD.anzahl = kdb::kElemRows;
  const std::int64_t h1 = 1000, h2 = 2000;
  ELEMFREI(h1);
  ELEMFREI(h2);
  std::vector<std::int64_t> v(18, 3);
  std::int64_t row = 0;
  EXPECT_EQ(IDATEIN(row, 0, 0, 18, 18, 1, v.data()), 1);
  EXPECT_EQ(row, h1);
  EXPECT_EQ(E_FELD.typ(h1), 0);
  EXPECT_EQ(E_FELD.typ(h2), 0);
  EXPECT_EQ(log.messages, (std::vector<std::string>{"Elementfeld ist voll"}));
}

TEST_F(DataElement, ReadingARowThatIsNoDataElementSetsNothing) {
  const std::int64_t line = element(30, {});
  std::int64_t id1 = 7, id2 = 7, m = 7, n = 7, a[1] = {7};
  for (std::int64_t row : {line, std::int64_t{0}, std::int64_t{5}, std::int64_t{-1}}) {
    EXPECT_EQ(IDATLES(row, id1, id2, 1, m, n, a), 1);
    EXPECT_EQ(m, 7);
  }
}

TEST_F(DataElement, FindWalksMatchesInRowOrder) {
  const std::int64_t v[] = {1};
  std::int64_t a = 0, b = 0, c = 0;
  COBJECT.gruppe = 121;
  IDATEIN(a, 5, 1, 1, 1, 1, v);
  COBJECT.gruppe = 0;
  IDATEIN(b, -3, 2, 1, 1, 1, v);
  element(30, {});
  IDATEIN(c, 5, 2, 1, 1, 1, v);
  std::vector<std::int64_t> found;
  std::int64_t start = 0, ld, m, n;
  while (true) {
    ASSERT_EQ(DATFIND(start, 0, 0, 0, 0, ld, m, n), 0);
    if (start == -1) break;
    found.push_back(start);
  }
  EXPECT_EQ(found, (std::vector<std::int64_t>{a, b, c}));
  start = 0;
  DATFIND(start, 0, 0, -3, 0, ld, m, n);
  EXPECT_EQ(start, b);
  start = 0;
  DATFIND(start, 121, 0, 5, 0, ld, m, n);
  EXPECT_EQ(start, a);
  EXPECT_EQ(ld, 1);
  DATFIND(start, 121, 0, 5, 0, ld, m, n);
  EXPECT_EQ(start, -1);
  EXPECT_EQ(DATFIND(start, 0, 0, 0, 0, ld, m, n), 1);
  EXPECT_EQ(ld, 0);
}

TEST_F(DataElement, ABrokenChainReadsZerosInsteadOfForeignRows) {
  std::vector<std::int64_t> v(20, 4);
  std::int64_t row = 0;
  ASSERT_EQ(IDATEIN(row, 0, 0, 20, 20, 1, v.data()), 0);
  const std::int64_t d1 = E_FELD.I(row, 4);
  const std::int64_t line = element(30, {{7, 77}});
  E_FELD.I(d1, 4) = line;  // damaged link
  std::vector<std::int64_t> out(20, -1);
  std::int64_t id1, id2, m, n;
  ASSERT_EQ(IDATLES(row, id1, id2, 20, m, n, out.data()), 0);
  EXPECT_EQ(out[8], 4);
  EXPECT_EQ(out[9], 0);
  EXPECT_EQ(out[19], 0);
}

}  // namespace
