// The bar schedule table: rows by position, built and checked from plans
// of real bending shapes, extracts, marks, laying lines and areas.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "design/stahlliste.h"

namespace {

// Rows are found or opened in position order; past its start room the
// table grows and keeps every row and the columns of the moved rows.
TEST(StahllisteTabelle, RowsSortedAndGrowing) {
  STAHLLISTE_t t;
  t.leeren();
  std::mt19937 zufall(7);
  std::set<int> gesehen;
  std::vector<int> reihe;
  for (int p = 1; p <= 1300; ++p) reihe.push_back(p);
  std::shuffle(reihe.begin(), reihe.end(), zufall);
  for (int p : reihe) {
    const std::int64_t i = t.zeile_von(p);
    t.T(i, SL_ZEILE) = 10 * p;
    gesehen.insert(p);
    ASSERT_EQ(t.n, std::int64_t(gesehen.size()));
    // the same position again: the same row, no new one
    ASSERT_EQ(t.zeile_von(p), i);
  }
  EXPECT_GE(t.kapazitaet(), 1300);
  for (std::int64_t i = 1; i <= t.n; ++i) {
    ASSERT_EQ(t.T(i, SL_POS), double(i));
    ASSERT_EQ(t.T(i, SL_ZEILE), 10.0 * double(i));
  }
  t.leeren();
  EXPECT_EQ(t.n, 0);
  EXPECT_EQ(t.T(1, SL_POS), 0.0);
  EXPECT_EQ(t.faktor, 1.0);
}

}  // namespace
