/*
 * Checks how rows of the element field are found, chained, freed, marked and selected, and how
 * marks are taken off points. The tests compare the global tables E_FELD and P_FELD with row
 * numbers worked out by hand. ELEMPLATZ searches from its argument or the free-row hint; ELEMFREI
 * lowers that hint, and also the count when the last used rows go. Column 3 holds the state bits,
 * 1 for selected and 2 for marked, so 3 means both.
 */
#include "core/drawdb/elemfield.h"

#include "core/drawdb/konstvek.h"
#include "drawdb_support.h"

using namespace dbtest;

namespace {

class ElementField : public DrawdbTest {};

TEST_F(ElementField, AllocationStartsAtTheLargerOfArgumentAndHint) {
  // The argument takes the start row in and brings the found row out. In an emptied field the
  // start row is itself free, so hint 5 with argument 9 gives 9, and hint 0 with argument -4 is
  // raised to row 1.
  struct Case {
    std::int64_t hint, arg, expect;
  } cases[] = {{0, 0, 1}, {5, 0, 5}, {5, 9, 9}, {9, 5, 9}, {0, 1, 1}, {0, -4, 1}};
  for (const Case& c : cases) {
    kdb::felder_leeren();
    E_FELD.frei = c.hint;
    std::int64_t n = c.arg;
    ASSERT_EQ(ELEMPLATZ(n), 0);
    EXPECT_EQ(n, c.expect) << "hint " << c.hint << " arg " << c.arg;
    EXPECT_EQ(E_FELD.frei, c.expect);
    EXPECT_EQ(E_FELD.anzahl, c.expect);
  }
}

TEST_F(ElementField, FreeingAChainFreesEveryRowAndLowersCountAndHint) {
  const std::int64_t a = element(30, {{7, 1}});
  const std::int64_t head = element(110, {{7, 5}});
  const std::int64_t r1 = continuation(head, 110, {{7, 9}});
  const std::int64_t r2 = continuation(r1, 110, {{8, 9}});
  // A real column is filled too, so the loop below shows that freeing clears both kinds of column.
  E_FELD.R(r2, 1) = 3.5;
  ASSERT_EQ(E_FELD.anzahl, 4);
  ELEMFREI(head);
  for (std::int64_t r : {head, r1, r2}) {
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(E_FELD.I(r, c), 0);
    EXPECT_EQ(E_FELD.R(r, 1), 0.0);
  }
  // Rows 2 to 4 go, so the count drops from 4 to 1, which is also the row number of a.
  EXPECT_EQ(E_FELD.anzahl, a);
  EXPECT_LE(E_FELD.frei, E_FELD.anzahl);
  ELEMFREI(a);
  EXPECT_EQ(E_FELD.anzahl, 0);
  EXPECT_EQ(E_FELD.frei, 0);
}

TEST_F(ElementField, FreeingAHoleLetsTheNextAllocationReuseIt) {
  for (int i = 0; i < 5; ++i) element(10, {});
  ELEMFREI(2);
  // The count is the highest used row, not the number of used rows, so a hole at row 2 leaves it
  // at 5.
  EXPECT_EQ(E_FELD.anzahl, 5);
  std::int64_t n = 0;
  ASSERT_EQ(ELEMPLATZ(n), 0);
  EXPECT_EQ(n, 2);
}

TEST_F(ElementField, ALinkLoopOrLinkOutsideTheFieldEndsTheChain) {
  const std::int64_t a = element(30, {});
  const std::int64_t b = continuation(a, 30, {});
  E_FELD.I(b, 4) = a;  // damaged: loops back
  const std::int64_t c = element(20, {{4, 999999}});  // damaged: beyond capacity
  // The links run from row 1 to row 2 and back to 1; the walk has to end there instead of
  // circling.
  ELEMFREI(a);
  EXPECT_EQ(E_FELD.typ(a), 0);
  EXPECT_EQ(E_FELD.typ(b), 0);
  ELEMFREI(c);
  EXPECT_EQ(E_FELD.anzahl, 0);
  const std::int64_t out = 400001, neg = -3;
  ELEMFREI(out);
  ELEMFREI(neg);
}

TEST_F(ElementField, FullFieldRefusesWithMessageAndChangesNothing) {
  for (std::int64_t r = 1; r <= kdb::kElemRows; ++r) E_FELD.I(r, 1) = 10;
  E_FELD.anzahl = kdb::kElemRows;
  // The rows were filled without ELEMPLATZ, so count and hint are set by hand; hint 1 puts the
  // whole field ahead of the search.
  E_FELD.frei = 1;
  std::int64_t n = 0;
  EXPECT_EQ(ELEMPLATZ(n), 1);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0], "Elementfeld ist voll");
  EXPECT_EQ(E_FELD.frei, 1);
  EXPECT_EQ(E_FELD.anzahl, kdb::kElemRows);
  // The last row freed is found again; the count stays at the capacity.
  const std::int64_t last = kdb::kElemRows;
  ELEMFREI(last);
  EXPECT_EQ(E_FELD.anzahl, kdb::kElemRows - 1);
  n = 0;
  EXPECT_EQ(ELEMPLATZ(n), 0);
  EXPECT_EQ(n, kdb::kElemRows);
  EXPECT_EQ(E_FELD.anzahl, kdb::kElemRows);
}

TEST_F(ElementField, MarkingSingleElementsByMode) {
  const std::int64_t e = element(20, {});
  const std::int64_t cont = continuation(e, 20, {});
  ELEM_EINZELN_MARKIEREN(2, e);
  EXPECT_TRUE(kdb::markiert(e));
  EXPECT_TRUE(kdb::selektiert(e));
  ELEM_EINZELN_MARKIEREN(3, e);
  EXPECT_FALSE(kdb::selektiert(e));
  ELEM_ENTMARKIEREN(2, e);
  EXPECT_FALSE(kdb::markiert(e));
  // Mode 0, a continuation row and rows outside the count change nothing.
  ELEM_EINZELN_MARKIEREN(0, e);
  ELEM_EINZELN_MARKIEREN(1, cont);
  // Row 77 exists in storage but lies beyond the count of 2, so it must stay untouched.
  ELEM_EINZELN_MARKIEREN(1, 77);
  ELEM_EINZELN_MARKIEREN(1, -1);
  EXPECT_EQ(E_FELD.I(e, 3), 0);
  EXPECT_EQ(E_FELD.I(cont, 3), 0);
  EXPECT_EQ(E_FELD.I(77, 3), 0);
}

TEST_F(ElementField, ClearingAllMarksAndSelectionsSkipsDataElements) {
  const std::int64_t a = element(30, {{3, 3}});
  const std::int64_t d = element(999, {{3, 3}});
  ELEM_ALLE_ABWAEHLEN();
  EXPECT_EQ(E_FELD.I(a, 3), 2);
  EXPECT_EQ(E_FELD.I(d, 3), 3);
  ELEM_ALLE_ENTMARKIEREN();
  EXPECT_EQ(E_FELD.I(a, 3), 0);
  EXPECT_EQ(E_FELD.I(d, 3), 3);
}

TEST_F(ElementField, UnmarkingPointsOfTheCurrentScaleOnly) {
  const std::int64_t p1 = point(0, 0);
  *kdb::planval.current_scale = 2;
  const std::int64_t p2 = point(1, 1);
  const std::int64_t c = 1;
  const double v = 5;
  ASSERT_EQ(KONST_SETZEN(c, v), 0);
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) P_FELD.I(p, 3) = 3;
  // Argument 1 limits the call to the current scale, 2: p2 goes from 3 to 1, losing its mark but
  // staying selected. Argument 0 below reaches p1 in scale 1 as well.
  PKTE_ENTMARKIEREN(1);
  EXPECT_EQ(P_FELD.I(p1, 3), 3);
  EXPECT_EQ(P_FELD.I(p2, 3), 1);
  PKTE_ENTMARKIEREN(0);
  EXPECT_EQ(P_FELD.I(p1, 3), 1);
  EXPECT_EQ(P_FELD.I(3, 3), 3);  // a constant keeps its bits
}

}  // namespace

namespace {

TEST_F(ElementField, ChainsSelectionAndMarksAcrossTheWholeField) {
  // Every row used except three scattered holes; a head with two
  // continuation rows takes the holes in ascending order.
  for (std::int64_t r = 1; r <= kdb::kElemRows; ++r) {
    E_FELD.I(r, 1) = 20;
    E_FELD.I(r, 3) = 3;  // selected and marked
  }
  E_FELD.anzahl = kdb::kElemRows;
  // These rows have no link in column 4, so each call frees a single row.
  for (std::int64_t r : {std::int64_t{1234}, std::int64_t{200000}, kdb::kElemRows}) ELEMFREI(r);
  const std::int64_t head = element(30, {});
  const std::int64_t c1 = continuation(head, 30, {});
  const std::int64_t c2 = continuation(c1, 30, {});
  EXPECT_EQ(head, 1234);
  EXPECT_EQ(c1, 200000);
  EXPECT_EQ(c2, kdb::kElemRows);
  EXPECT_EQ(E_FELD.anzahl, kdb::kElemRows);
  std::int64_t n = 0;
  EXPECT_EQ(ELEMPLATZ(n), 1);
  ELEM_ALLE_ABWAEHLEN();
  // This row still carries the 3 from the fill, while the last row was allocated anew with column
  // 3 at zero.
  EXPECT_EQ(E_FELD.I(kdb::kElemRows - 1, 3), 2);
  ELEM_ALLE_ENTMARKIEREN();
  EXPECT_EQ(E_FELD.I(kdb::kElemRows - 1, 3), 0);
  ELEM_EINZELN_MARKIEREN(2, kdb::kElemRows - 1);
  EXPECT_EQ(E_FELD.I(kdb::kElemRows - 1, 3), 3);
  ELEMFREI(head);
  EXPECT_EQ(E_FELD.typ(c2), 0);
  EXPECT_EQ(E_FELD.anzahl, kdb::kElemRows - 1);
  // The hint falls to the lowest row of the freed chain.
  EXPECT_EQ(E_FELD.frei, 1234);
}

}  // namespace
