#include "core/drawdb/datacheck.h"

#include "core/drawdb/konstvek.h"
#include "drawdb_support.h"

using namespace dbtest;

namespace {

class DataCheck : public DrawdbTest {};

TEST_F(DataCheck, UnusedPointsAreFreedAndCountedUsedOnesStay) {
  const std::int64_t a = point(0, 0), b = point(1, 0), c = point(2, 0), d = point(3, 0);
  const std::int64_t e = point(4, 0);
  element(230, {{7, a}});  // a strut-and-tie load alone keeps its node
  const std::int64_t gone = element(20, {{7, b}, {8, c}});
  ELEMFREI(gone);  // its points stay behind
  PKTFREI(d);      // a free row inside the field is not counted
  kdb::ref_point() = -e;
  std::int64_t count = -1;
  DATKOMPR(count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(P_FELD.typ(a), 10);
  EXPECT_EQ(P_FELD.typ(b), 0);
  EXPECT_EQ(P_FELD.typ(c), 0);
  EXPECT_EQ(P_FELD.typ(e), 10);  // the variant reference point
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) EXPECT_EQ(P_FELD.I(p, 3), 0);
}

TEST_F(DataCheck, AConstantUsedAsAnEndPointBecomesAPlainPoint) {
  ASSERT_EQ(KONST_SETZEN(3, 2.5), 0);
  const std::int64_t k = 1;
  std::int64_t q = 0;
  double x = 1, y = 1;
  ASSERT_EQ(PKTEIN(q, x, y), 0);  // the equal-point search has seen the field
  const std::int64_t edge = element(20, {{7, k}, {8, q}}, 4);
  std::int64_t count = 0;
  DATKOMPR(count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(P_FELD.typ(k), 10);
  EXPECT_EQ(P_FELD.I(k, 2), 4);
  EXPECT_EQ(P_FELD.I(k, 4), 1);
  EXPECT_EQ(P_FELD.I(k, 5), 1);
  EXPECT_FALSE(kdb::markiert(edge));
  // A new point at its place in its scale is the same point.
  *kdb::planval.current_scale = 4;
  std::int64_t n = 0;
  x = 2.5;
  y = 0;
  ASSERT_EQ(PKTEIN(n, x, y), 0);
  EXPECT_EQ(n, k);
  EXPECT_EQ(P_FELD.I(k, 4), 2);
}

TEST_F(DataCheck, APointWithScaleZeroTakesTheScaleOfTheFirstUser) {
  const std::int64_t p = point(0, 0);
  P_FELD.I(p, 2) = 0;
  element(30, {{7, p}}, 3);
  element(30, {{8, p}}, 5);
  std::int64_t count = 0;
  DATKOMPR(count);
  EXPECT_EQ(P_FELD.I(p, 2), 3);
  EXPECT_EQ(P_FELD.I(p, 4), 2);
  EXPECT_EQ(P_FELD.I(p, 5), 2);
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) EXPECT_FALSE(kdb::markiert(r));
}

TEST_F(DataCheck, PointsOfEveryKindOfHolderAreKept) {
  std::vector<std::int64_t> p;
  for (int i = 0; i < 16; ++i) p.push_back(point(i, 1));
  element(60, {{7, point_list({p[0], p[1]})}});
  const std::int64_t mesh = element(170, {});
  continuation(mesh, 170, {{5, 1}, {7, p[2]}, {8, p[3]}});
  const std::int64_t fe = element(360, {{7, p[4]}, {8, p[5]}, {9, p[6]}, {10, p[7]}});
  const std::int64_t f1 = continuation(fe, 360, {{7, p[8]}, {11, p[9]}});
  const std::int64_t f2 = continuation(f1, 360, {{8, p[10]}});
  const std::int64_t f3 = continuation(f2, 360, {});
  E_FELD.R(f3, 1) = 25;  // shape code: head 7, r1 7 and 11, r2 8
  element(350, {{7, p[11]}, {9, p[12]}});
  element(540, {{7, p[13]}, {8, p[14]}, {9, p[15]}, {10, 0}});
  std::int64_t count = 0;
  DATKOMPR(count);
  EXPECT_EQ(count, 3);  // columns 8, 9, 10 of the 360 head are not points for shape 25
  for (int i : {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15})
    EXPECT_EQ(P_FELD.typ(p[static_cast<std::size_t>(i)]), 10) << i;
  for (int i : {5, 6, 7}) EXPECT_EQ(P_FELD.typ(p[static_cast<std::size_t>(i)]), 0) << i;
}

TEST_F(DataCheck, EmptyPointFieldGivesZero) {
  std::int64_t count = 7;
  DATKOMPR(count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(P_FELD.anzahl, 0);
}

}  // namespace
