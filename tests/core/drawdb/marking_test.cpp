/*
 * Checks how marks, selections and visibility counts spread from one element to those connected
 * with it. The tests build rows from column and value pairs, where some values are the row numbers
 * of other elements or points, then call a marking routine and read the columns back. Continuation
 * rows hold further references of an element, so the routines have to follow them too. Redraws are
 * observed through a draw callback that records the rows it is given.
 */
#include "core/drawdb/marking.h"

#include "drawdb_support.h"

using namespace dbtest;

namespace {

// Leads draw, a plain function, to the running test's vector; it is null outside a test, and draw
// then records nothing.
std::vector<std::int64_t>* g_drawn = nullptr;

int draw(std::int64_t& n) {
  if (g_drawn) g_drawn->push_back(n);
  return 0;
}

class Marking : public DrawdbTest {
 protected:
  void SetUp() override {
    DrawdbTest::SetUp();
    g_drawn = &drawn;
    for (int c : {1, 2, 3, 4, 7}) kdb::klasse_eintragen(c, {nullptr, draw, nullptr});
  }
  void TearDown() override {
    g_drawn = nullptr;
    DrawdbTest::TearDown();
  }
  std::vector<std::int64_t> drawn;
};

TEST_F(Marking, RedrawByTypeNeedsAnOpenPlan) {
  const std::int64_t a = element(20, {});
  const std::int64_t b = element(30, {});
  const std::int64_t d = element(999, {});
  // Without an open plan TYPSICHT neither draws nor leaves a mark.
  TYPSICHT(0);
  EXPECT_TRUE(drawn.empty());
  EXPECT_FALSE(kdb::markiert(a));
  kdb::svc.plan_offen = [] { return true; };
  TYPSICHT(30);
  EXPECT_EQ(drawn, (std::vector<std::int64_t>{b}));
  drawn.clear();
  TYPSICHT(0);
  // Type 0 redraws both a and b in row order, while d with the code 999 is left out.
  EXPECT_EQ(drawn, (std::vector<std::int64_t>{a, b}));
  EXPECT_FALSE(kdb::markiert(a));  // mode 1 clears the marks again
  EXPECT_FALSE(kdb::markiert(d));
}

TEST_F(Marking, ReferenceLinesOfAPositionMarkAreThoseOfItsBendingShape) {
  const std::int64_t l1 = element(30, {}), l2 = element(30, {}), l3 = element(30, {});
  const std::int64_t shape = element(110, {});
  const std::int64_t r1 = continuation(shape, 110, {{7, l1}, {8, l2}});
  continuation(r1, 110, {{7, l3}});
  const std::int64_t pm = element(130, {{11, shape}});
  std::int64_t n = pm, count = 0;
  ELEM_BEZUGSLINIEN_MARKIEREN(2, n, count);
  // n is changed from the position mark to the shape named in its column 11. The count of 3 covers
  // l1 and l2 on the first continuation row and l3 on the one chained behind it.
  EXPECT_EQ(n, shape);
  EXPECT_EQ(count, 3);
  for (std::int64_t l : {l1, l2, l3}) EXPECT_TRUE(kdb::markiert(l) && kdb::selektiert(l));
  n = 999;
  ELEM_BEZUGSLINIEN_MARKIEREN(1, n, count);
  EXPECT_EQ(count, 0);
}

TEST_F(Marking, DependantsOfALineByMode) {
  const std::int64_t line = element(30, {});
  const std::int64_t dim = element(40, {{9, line}, {3, 1}});
  const std::int64_t text = element(70, {{7, line}, {13, 1002}});
  // mate does not refer to the line; it shares only group 1002 in column 13 with text.
  const std::int64_t mate = element(20, {{13, 1002}});
  const std::int64_t mesh = element(170, {});
  continuation(mesh, 170, {{5, 1}, {7, line}});  // placed by points: no reference line
  std::int64_t count = 0;
  ELEM_MARKIEREN(0, line, count);
  // Mode 0 counts dim and text as dependants but leaves dim unmarked.
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(kdb::markiert(dim));
  // The stale 1 shows that the count is set afresh: adding to it would give 3.
  count = 1;
  ELEM_MARKIEREN(3, line, count);
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(kdb::markiert(line));
  EXPECT_TRUE(kdb::markiert(dim));
  EXPECT_FALSE(kdb::selektiert(dim));
  EXPECT_TRUE(kdb::markiert(text));
  EXPECT_TRUE(kdb::markiert(mate));  // the text's group follows
  EXPECT_FALSE(kdb::selektiert(mate));  // GRPMARK with mode 2 unselects
}

TEST_F(Marking, BendingShapeBringsItsExtractAndPositionMark) {
  const std::int64_t line = element(30, {});
  const std::int64_t shape = element(110, {});
  const std::int64_t extract = element(120, {{11, shape}});
  const std::int64_t pm = element(130, {{11, shape}});
  continuation(shape, 110, {{2, extract}, {3, pm}, {9, line}});
  std::int64_t count = 0;
  ELEM_MARKIEREN(2, line, count);
  // Only shape is counted; its extract and position mark are marked along with it.
  EXPECT_EQ(count, 1);
  for (std::int64_t r : {shape, extract, pm}) EXPECT_TRUE(kdb::markiert(r) && kdb::selektiert(r));
}

TEST_F(Marking, MarkedPointsCarryTheirElementsAlong) {
  const std::int64_t p = point(0, 0), q = point(1, 0);
  P_FELD.I(p, 3) = 2;  // marked
  const std::int64_t edge = element(20, {{7, q}, {8, p}});
  const std::int64_t far = element(20, {{7, q}, {8, q}});
  const std::int64_t line = element(30, {{7, p}});
  const std::int64_t dim = element(40, {{9, line}});
  const std::int64_t area = element(80, {{7, point_list({q, p})}});
  const std::int64_t member = element(510, {{7, q}, {8, q}, {3, 1}});
  // Neither q nor member's end points are marked, so load is found through member itself, whose
  // column 3 is already set.
  const std::int64_t load = element(530, {{7, q}, {8, member}});
  const std::int64_t shape = element(110, {});
  std::int64_t found = 9;
  for (std::int64_t e : {edge, far, line, area, load, shape}) {
    // The preset 9 shows that the routine writes its result in both outcomes, 0 as well as 1.
    found = 9;
    ELEM_PKTE_MARKIEREN(e, 1, found);
    EXPECT_EQ(found, (e == far || e == shape) ? 0 : 1) << e;
  }
  EXPECT_TRUE(kdb::markiert(edge) && kdb::selektiert(edge));
  EXPECT_FALSE(kdb::markiert(far));
  EXPECT_TRUE(kdb::markiert(dim));  // through its line
  EXPECT_TRUE(kdb::markiert(area));
  EXPECT_TRUE(kdb::markiert(load));
  found = 9;
  ELEM_PKTE_MARKIEREN(edge, 1, found);  // marked already: left alone
  EXPECT_EQ(found, 0);
}

TEST_F(Marking, HidingAndShowingCountsVisibleUsers) {
  const std::int64_t p = point(0, 0), q = point(1, 0);
  const std::int64_t edge = element(20, {{7, p}, {8, q}});
  const std::int64_t hatch = element(60, {{7, point_list({p, q, p})}});
  const std::int64_t mesh = element(170, {});
  continuation(mesh, 170, {{5, 0}, {7, p}});
  ELEMSICHT(edge, -1);
  // Column 5 of a point counts its visible uses and drops to 0 when the edge is hidden, while
  // column 4 still reads 1.
  EXPECT_EQ(P_FELD.I(p, 5), 0);
  EXPECT_EQ(P_FELD.I(p, 4), 1);
  ELEMSICHT(hatch, 1);
  // The hatch's list is p, q, p, so showing it raises p from 0 to 2 and q from 0 to 1.
  EXPECT_EQ(P_FELD.I(p, 5), 2);  // listed twice
  EXPECT_EQ(P_FELD.I(q, 5), 1);
  ELEMSICHT(mesh, 5);
  EXPECT_EQ(P_FELD.I(p, 5), 2);
  const std::int64_t bad = element(10, {{7, 77}});
  ELEMSICHT(bad, 1);  // numbers outside the point field are ignored
}

}  // namespace
