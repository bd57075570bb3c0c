#include "core/drawdb/pointfield.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "core/drawdb/konstvek.h"
#include "core/drawdb/references.h"
#include "drawdb_support.h"

using namespace dbtest;

namespace {

class PointField : public DrawdbTest {};

std::int64_t enter(double x, double y) {
  std::int64_t n = 0;
  EXPECT_EQ(PKTEIN(n, x, y), 0);
  return n;
}

TEST_F(PointField, EqualPointsAreSharedWithinAScaleByTheToleranceRule) {
  struct Case {
    double dx, dy;
    bool shared;
  } cases[] = {{0, 0, true},       {9.9e-6, -9.9e-6, true}, {1e-5, 0, false},
               {0, -1e-5, false}, {2e-5, 0, false}};
  for (const Case& c : cases) {
    kdb::felder_leeren();
    const std::int64_t a = enter(0.0, 0.0);
    const std::int64_t b = enter(c.dx, c.dy);
    EXPECT_EQ(a == b, c.shared) << c.dx << "," << c.dy;
    if (c.shared) {
      EXPECT_EQ(P_FELD.I(a, 4), 2);
      EXPECT_EQ(P_FELD.I(a, 5), 2);
    }
  }
}

TEST_F(PointField, AnotherScaleOrAPointOnlyHiddenElementsUseGivesANewPoint) {
  const std::int64_t a = enter(3, 4);
  *kdb::planval.current_scale = 2;
  const std::int64_t b = enter(3, 4);
  EXPECT_NE(a, b);
  EXPECT_EQ(P_FELD.I(b, 2), 2);
  *kdb::planval.current_scale = 1;
  PKTSICHT(a, -1);
  EXPECT_EQ(P_FELD.I(a, 5), 0);
  const std::int64_t c = enter(3, 4);
  EXPECT_NE(c, a);
  EXPECT_EQ(P_FELD.I(c, 4), 1);
}

TEST_F(PointField, ReleasingCountsDownThenFrees) {
  const std::int64_t a = enter(1, 1);
  enter(1, 1);
  PKTSICHT(a, -2);  // counter 2 falls to 0, not below
  EXPECT_EQ(P_FELD.I(a, 5), 0);
  EXPECT_EQ(PKTLOE(a), 0);
  EXPECT_EQ(P_FELD.typ(a), 10);
  EXPECT_EQ(P_FELD.I(a, 4), 1);
  EXPECT_EQ(P_FELD.I(a, 5), 0);
  EXPECT_EQ(PKTLOE(a), 0);
  EXPECT_EQ(P_FELD.typ(a), 0);
  EXPECT_EQ(P_FELD.anzahl, 0);
}

TEST_F(PointField, AVectorUsedTwiceIsLeftAlone) {
  ASSERT_EQ(VEKTOR_SETZEN(7, 1.0, 2.0), 0);
  P_FELD.I(1, 4) = 2;
  EXPECT_EQ(PKTLOE(1), 0);
  EXPECT_EQ(P_FELD.typ(1), 20);
  EXPECT_EQ(P_FELD.I(1, 4), 2);
}

TEST_F(PointField, ReleasingTheHighestPointLowersTheCountPastFreeRows) {
  const std::int64_t a = enter(0, 0), b = enter(1, 0), c = enter(2, 0);
  EXPECT_EQ(PKTLOE(b), 0);
  EXPECT_EQ(P_FELD.anzahl, c);
  EXPECT_EQ(PKTLOE(c), 0);
  EXPECT_EQ(P_FELD.anzahl, a);
  EXPECT_LE(P_FELD.frei, P_FELD.anzahl);
}

TEST_F(PointField, NegativeNumberAppendsAfterTheHighestPoint) {
  const std::int64_t a = enter(0, 0);
  enter(1, 0);
  const std::int64_t c = enter(2, 0);
  EXPECT_EQ(PKTLOE(a), 0);  // a hole at the front
  double x = 0, y = 0;
  std::int64_t n = -1;
  ASSERT_EQ(PKTEIN(n, x, y), 0);
  EXPECT_EQ(n, c + 1);  // a negative number skips the hole
  EXPECT_EQ(PKTLOE(a + 1), 0);
  EXPECT_EQ(P_FELD.frei, a + 1);
  n = 0;
  x = 9;
  ASSERT_EQ(PKTEIN(n, x, y), 0);
  EXPECT_EQ(n, a + 1);  // n = 0 searches from the free hint
}

TEST_F(PointField, OutOfRangeNumbersGiveTheErrorRecordAndChangeNothing) {
  const std::int64_t a = enter(5, 6);
  double x = -1, y = -1;
  for (std::int64_t bad : {std::int64_t{0}, std::int64_t{2}, std::int64_t{-3}, std::int64_t{600000}}) {
    log.errors.clear();
    EXPECT_EQ(PKTLOE(bad), 1);
    EXPECT_EQ(PKTLES(bad, x, y), 1);
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(log.errors[0], "pktloe index " + std::to_string(bad));
    EXPECT_EQ(log.errors[1], "pktles index " + std::to_string(bad));
    EXPECT_EQ(PKT_SETZEN(bad, 1.0, 1.0), 1);
    EXPECT_EQ(log.errors.size(), 2u);
  }
  std::int64_t n = 2;
  EXPECT_EQ(PKTEIN(n, x, y), 1);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(P_FELD.anzahl, a);
  EXPECT_EQ(P_FELD.I(a, 4), 1);
  EXPECT_EQ(PKTLES(a, x, y), 0);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
}

TEST_F(PointField, TakingAnExistingPointCountsOnlyPlainPoints) {
  const std::int64_t a = enter(1, 2);
  ASSERT_EQ(KONST_SETZEN(4, 2.5), 0);
  double x = 0, y = 0;
  std::int64_t n = a;
  ASSERT_EQ(PKTEIN(n, x, y), 0);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(P_FELD.I(a, 4), 2);
  n = 2;
  ASSERT_EQ(PKTEIN(n, x, y), 0);
  EXPECT_EQ(x, 2.5);
  EXPECT_EQ(P_FELD.I(2, 4), 0);
}

TEST_F(PointField, SearchMatchesAnyTypeAndScaleWhenNoneIsGiven) {
  *kdb::planval.current_scale = 3;
  const std::int64_t a = enter(1, 1);
  std::int64_t n = -1;
  PKTSUCH(1.0, 1.0, 2, n);
  EXPECT_EQ(n, 0);
  PKTSUCH(1.0, 1.0, 3, n);
  EXPECT_EQ(n, a);
  PKTSUCH(1.0 + 5e-6, 1.0, 0, n);
  EXPECT_EQ(n, a);
}

TEST_F(PointField, FullPointFieldRefusesEveryAllocationAndChangesNothing) {
  for (std::int64_t p = 1; p <= kdb::kPointRows; ++p) {
    P_FELD.I(p, 1) = 10;
    P_FELD.I(p, 2) = 1;
    P_FELD.X(p) = static_cast<double>(p);
  }
  P_FELD.anzahl = kdb::kPointRows;
  P_FELD.frei = 7;
  double x = -5, y = -5;
  std::int64_t n = 0;
  EXPECT_EQ(PKTEIN(n, x, y), 1);
  EXPECT_EQ(n, 0);
  n = -1;
  EXPECT_EQ(PKTEIN(n, x, y), 1);
  n = 3;
  EXPECT_EQ(PKTPLATZ(n), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(PKTNEU(n), 1);
  EXPECT_EQ(KONST_SETZEN(9, 1.0), 1);
  EXPECT_EQ(log.messages.size(), 5u);
  for (const auto& m : log.messages) EXPECT_EQ(m, "Punkt-Feld ist voll");
  EXPECT_EQ(P_FELD.frei, 7);
  EXPECT_EQ(P_FELD.anzahl, kdb::kPointRows);
  EXPECT_EQ(P_FELD.I(7, 4), 0);
}

TEST_F(PointField, PlaceSearchesFromTheLargerOfArgumentAndHint) {
  enter(0, 0);
  enter(1, 0);
  enter(2, 0);
  PKTLOE(1);
  PKTLOE(2);
  std::int64_t n = 2;
  ASSERT_EQ(PKTPLATZ(n), 0);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(PKTNEU(n), 0);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(P_FELD.anzahl, 4);
}

// The first free row from the start wherever it lies: at the start, across
// the bounds of the rows read together, far above, in the last rows of the
// field, and none left from the start.
TEST_F(PointField, PlaceFindsTheFirstFreeRowAboveTheStart) {
  constexpr std::int64_t R = kdb::kPointRows;
  struct Fall {
    std::int64_t von, bis, loch, start, soll;  // rows von..bis used but the hole (0: none)
  };
  const Fall faelle[] = {
      {1, 100, 17, 1, 17},          {1, 100, 16, 16, 16},        {1, 100, 33, 17, 33},
      {1, 100, 0, 5, 101},          {1, 3000, 2999, 2, 2999},    {R - 40, R, R - 1, R - 40, R - 1},
      {R - 40, R, R, R - 20, R},    {R - 40, R, R - 3, R - 40, R - 3}, {R - 40, R, 0, R - 40, 0},
  };
  for (const Fall& f : faelle) {
    kdb::felder_leeren();
    log.messages.clear();
    for (std::int64_t p = f.von; p <= f.bis; ++p)
      if (p != f.loch) P_FELD.I(p, 1) = kdb::PT_PUNKT;
    P_FELD.anzahl = f.bis;
    P_FELD.frei = 0;
    std::int64_t n = f.start;
    EXPECT_EQ(PKTPLATZ(n), f.soll == 0 ? 1 : 0) << f.start;
    EXPECT_EQ(n, f.soll) << f.start;
    EXPECT_EQ(log.messages.size(), f.soll == 0 ? 1u : 0u) << f.start;
  }
}

// Points freed among rows taken earlier are taken again lowest first, and
// the search goes on above the highest row once none is left.
TEST_F(PointField, FreedPointsAreTakenAgainLowestFirstThenAboveTheRest) {
  for (int i = 1; i <= 100; ++i) ASSERT_EQ(enter(i, 0), i);
  ASSERT_EQ(PKTLOE(40), 0);
  ASSERT_EQ(PKTLOE(7), 0);
  EXPECT_EQ(enter(0.5, 5), 7);
  EXPECT_EQ(enter(1.5, 5), 40);
  ASSERT_EQ(PKTLOE(3), 0);
  EXPECT_EQ(enter(2.5, 5), 3);
  EXPECT_EQ(enter(3.5, 5), 101);
  EXPECT_EQ(enter(4.5, 5), 102);
  ASSERT_EQ(PKTLOE(50), 0);
  ASSERT_EQ(PKTLOE(60), 0);
  std::int64_t n = 55;
  ASSERT_EQ(PKTPLATZ(n), 0);  // from row 55: the hole at 50 lies below
  EXPECT_EQ(n, 60);
}

class TextField : public DrawdbTest {};

TEST_F(TextField, StoringFindsTheFirstBlankLineAndCutsTo80) {
  const std::string longtext(100, 'x');
  std::int64_t n = 0;
  ASSERT_EQ(TEIN(n, longtext, 100), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(line_text(1), std::string(80, 'x'));
  n = -4;
  ASSERT_EQ(TEIN(n, "abc   ", 6), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(T_FELD.anzahl, 2);
  char buf[90];
  ASSERT_EQ(TLES(2, buf, 90), 0);
  EXPECT_EQ(std::string(buf, 90), "abc" + std::string(87, ' '));
  ASSERT_EQ(TLES(1, buf, 5), 0);
  EXPECT_EQ(std::string(buf, 5), "xxxxx");
}

TEST_F(TextField, BlankTextFailsAndKeepsTheNumber) {
  std::int64_t n = 17;
  EXPECT_EQ(TEIN(n, "     ", 5), 1);
  EXPECT_EQ(n, 17);
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0], "Text-Feld voll");
  EXPECT_EQ(T_FELD.anzahl, 0);
}

TEST_F(TextField, ReplacingALineAboveTheCountStoresNothing) {
  text_line("eins");
  std::int64_t n = 5;
  EXPECT_EQ(TEIN(n, "neu", 3), 0);
  EXPECT_TRUE(T_FELD.blank(5));
  EXPECT_EQ(T_FELD.anzahl, 1);
  n = 1;
  EXPECT_EQ(TEIN(n, "zwei", 4), 0);
  EXPECT_EQ(line_text(1), "zwei");
}

TEST_F(TextField, FreeingTheHighestLineLowersTheCountPastBlankLines) {
  const std::int64_t a = text_line("a");
  const std::int64_t b = text_line("b");
  const std::int64_t c = text_line("c");
  EXPECT_EQ(TLOE(b), 0);
  EXPECT_EQ(T_FELD.anzahl, c);
  EXPECT_EQ(TLOE(c), 0);
  EXPECT_EQ(T_FELD.anzahl, a);
  EXPECT_LE(T_FELD.frei, T_FELD.anzahl);
}

TEST_F(TextField, OutOfRangeLinesGiveTheErrorRecord) {
  text_line("a");
  char buf[10];
  std::memset(buf, 'q', sizeof buf);
  EXPECT_EQ(TLES(2, buf, 10), 1);
  EXPECT_EQ(buf[0], 'q');
  EXPECT_EQ(TLOE(0), 1);
  EXPECT_EQ(log.errors, (std::vector<std::string>{"Fehler in TLES", "Fehler in TLOE"}));
  EXPECT_EQ(line_text(1), "a");
}

TEST_F(TextField, FullTextFieldRefusesWithMessage) {
  for (std::int64_t l = 1; l <= kdb::kTextLines; ++l) T_FELD.line(l)[0] = 'z';
  T_FELD.anzahl = kdb::kTextLines;
  std::int64_t n = 0;
  EXPECT_EQ(TEIN(n, "mehr", 4), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(log.messages, (std::vector<std::string>{"Text-Feld voll"}));
  EXPECT_EQ(GETMAXPFADLAENGE(), 1024);
}

}  // namespace

namespace {

// The row the scan from 1 finds: what PKTEIN must return for n = 0.
std::int64_t linear(double x, double y) {
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p)
    if (P_FELD.typ(p) == kdb::PT_PUNKT && P_FELD.I(p, 2) == kdb::current_scale() && P_FELD.I(p, 5) > 0 &&
        std::fabs(P_FELD.X(p) - x) < kdb::kPointTol && std::fabs(P_FELD.Y(p) - y) < kdb::kPointTol)
      return p;
  return 0;
}

// PKTEIN with n = 0 at (x, y) against the scan: the row it finds, or a row
// that was no point before (made with one user). Returns the number.
std::int64_t search_as_the_scan(double x, double y) {
  const std::int64_t expected = linear(x, y);
  const std::int64_t before = P_FELD.anzahl;
  std::vector<bool> was_point;
  if (expected == 0)
    for (std::int64_t p = 1; p <= before; ++p) was_point.push_back(P_FELD.typ(p) != 0);
  std::int64_t n = 0;
  EXPECT_EQ(PKTEIN(n, x, y), 0);
  if (expected > 0) {
    EXPECT_EQ(n, expected) << x << "," << y;
  } else {
    EXPECT_GT(n, 0);
    EXPECT_TRUE(n > before || !was_point[static_cast<std::size_t>(n - 1)]) << n << " at " << x << "," << y;
    EXPECT_EQ(P_FELD.I(n, 4), 1);
  }
  return n;
}

// A repeatable sequence of whole numbers 0 .. n-1.
struct Zufall {
  std::uint64_t z;
  int operator()(int n) {
    z = z * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((z >> 33) % static_cast<std::uint64_t>(n));
  }
};

std::int64_t fresh(double x, double y) {
  std::int64_t n = -1;
  EXPECT_EQ(PKTEIN(n, x, y), 0);
  return n;
}

// Each case builds a field through the point routines (scale 1 current),
// then a new point at (x, y) in the scale must be the given row (0: a new
// row).
TEST_F(PointField, EqualPointSearchAfterEachKindOfChange) {
  struct Case {
    const char* what;
    std::function<void()> build;
    double x, y;
    std::int64_t scale, found;
  };
  const Case cases[] = {
      {"the lowest of coincident points", [] { enter(1, 1), fresh(1, 1), fresh(1, 1); }, 1, 1, 1, 1},
      {"the lowest once it is deleted the next",
       [] {
         enter(1, 1), fresh(1, 1), fresh(1, 1);
         PKTLOE(1);
       },
       1, 1, 1, 2},
      {"hidden users only: the next equal one",
       [] {
         enter(1, 1), fresh(1, 1);
         PKTSICHT(1, -1);
       },
       1, 1, 1, 2},
      {"across a cell border", [] { enter(1e-3 - 4e-6, 2); }, 1e-3 + 4e-6, 2, 1, 1},
      {"across a corner at the origin", [] { enter(-4e-6, -4e-6); }, 4e-6, 4e-6, 1, 1},
      {"just outside the tolerance", [] { enter(1e-3 - 5e-6, 2); }, 1e-3 + 5e-6, 2, 1, 0},
      {"another scale", [] { enter(3, 4); }, 3, 4, 2, 0},
      {"the same place in the other scale",
       [] {
         enter(3, 4);
         *kdb::planval.current_scale = 2;
         enter(3, 4);
         *kdb::planval.current_scale = 1;
       },
       3, 4, 2, 2},
      {"moved: found at its new place",
       [] {
         enter(0, 0), enter(5, 5);
         PKT_SETZEN(1, 7.0, 7.0);
       },
       7, 7, 1, 1},
      {"moved: no longer at its old place",
       [] {
         enter(0, 0), enter(5, 5);
         PKT_SETZEN(1, 7.0, 7.0);
       },
       0, 0, 1, 0},
      {"a freed row made again elsewhere: not at the old place",
       [] {
         enter(0, 0), enter(1, 0);
         PKTLOE(1);
         enter(3, 3);
       },
       0, 0, 1, 0},
      {"a freed row made again elsewhere: at the new place",
       [] {
         enter(0, 0), enter(1, 0);
         PKTLOE(1);
         enter(3, 3);
       },
       3, 3, 1, 1},
      {"renumbered by compaction",
       [] {
         enter(0, 0), enter(1, 0), enter(2, 0);
         PKTFREI(1);
         PFELD_VERDICHTEN();
       },
       2, 0, 1, 2},
      {"moved by a writer of the field who says so",
       [] {
         enter(0, 0), enter(1, 0);
         P_FELD.X(1) = 9;
         kdb::punktfeld_geaendert();
       },
       9, 0, 1, 1},
      {"the field cleared and filled again",
       [] {
         enter(0, 0), enter(1, 0);
         kdb::felder_leeren();
         enter(1, 0);
       },
       0, 0, 1, 0},
      {"a vector at the place is no point", [] { VEKTOR_SETZEN(7, 1.0, 2.0); }, 1, 2, 1, 0},
      {"a place with no cell (by the scan)", [] { enter(5e12, 1), enter(-5e12, 1); }, -5e12, 1, 1, 2},
      {"beside a point without a cell",
       [] {
         enter(std::nan(""), 1.0), enter(1, 1);
       },
       1, 1, 1, 2},
      {"moved to a place without a cell and back",
       [] {
         enter(2, 2), enter(3, 3);
         PKT_SETZEN(1, std::nan(""), 2.0);
         PKT_SETZEN(1, 2.0, 2.0);
       },
       2, 2, 1, 1},
      {"moved to a place without a cell: gone from its old place",
       [] {
         enter(2, 2), enter(3, 3);
         PKT_SETZEN(1, 2.0, 1e13);
       },
       2, 2, 1, 0},
      {"entered over the marks of freed points",
       [] {
         // The freed points' slots lie on the way of the later ones.
         for (int i = 0; i < 200; ++i) enter(i * 1e-3, 0);
         for (std::int64_t p = 1; p <= 200; p += 2) PKTLOE(p);
         for (int i = 0; i < 100; ++i) enter(i * 1e-3 + 5e-4, 0);
       },
       7e-3, 0, 1, 8},
      {"one of three thousand (the buckets grow)",
       [] {
         for (int i = 0; i < 3000; ++i) enter(i % 60 * 0.25, i / 60 * 0.5);
       },
       1234 % 60 * 0.25, 1234 / 60 * 0.5, 1, 1235},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kdb::felder_leeren();
    *kdb::planval.current_scale = 1;
    c.build();
    *kdb::planval.current_scale = c.scale;
    const std::int64_t n = search_as_the_scan(c.x, c.y);
    if (c.found > 0) {
      EXPECT_EQ(n, c.found);
    }
  }
  *kdb::planval.current_scale = 1;
}

TEST_F(PointField, EqualPointSearchGivesTheLowestMatchWhateverChangedTheField) {
  kdb::felder_leeren();
  Zufall zufall{12345};
  // Places on a coarse lattice near cell borders, so that equal points meet
  // across cells; a few duplicates made with n < 0 (the lowest must win).
  auto ort = [&](double& x, double& y) {
    x = zufall(20) * 1e-3 + (zufall(3) - 1) * 4e-6;
    y = zufall(20) * 1e-3 + (zufall(3) - 1) * 4e-6;
  };
  for (int schritt = 0; schritt < 4000; ++schritt) {
    double x = 0, y = 0;
    ort(x, y);
    const int was = zufall(10);
    *kdb::planval.current_scale = 1 + zufall(2);
    if (was < 5) {
      search_as_the_scan(x, y);
      ASSERT_FALSE(HasFailure()) << schritt;
    } else if (was == 5) {
      std::int64_t n = -1;
      ASSERT_EQ(PKTEIN(n, x, y), 0);
    } else if (was == 6 && P_FELD.anzahl > 0) {
      PKTLOE(1 + zufall(int(P_FELD.anzahl)));
    } else if (was == 7 && P_FELD.anzahl > 0) {
      PKT_SETZEN(1 + zufall(int(P_FELD.anzahl)), x, y);
    } else if (was == 8 && P_FELD.anzahl > 0) {
      // Invisible users only: passed over until visible again.
      PKTSICHT(1 + zufall(int(P_FELD.anzahl)), zufall(2) ? -1 : 1);
    } else if (P_FELD.anzahl > 0) {
      // A writer of the whole field moves a point and says so.
      const std::int64_t p = 1 + zufall(int(P_FELD.anzahl));
      P_FELD.X(p) = x;
      P_FELD.Y(p) = y;
      kdb::punktfeld_geaendert();
    }
  }
  *kdb::planval.current_scale = 1;
}

// Many points over a wide place, so that the index grows several times,
// with every way of changing the field, each equal-point search checked
// against the scan. Half the places are those of rows in the field (so that
// a point the index lost is looked for); the changes that make the index
// be built afresh are rare, so that its own bookkeeping runs long.
TEST_F(PointField, EqualPointSearchAsTheScanOverManyChangesAndGrowth) {
  Zufall zufall{987654321};
  auto irgendeiner = [&] { return 1 + zufall(int(P_FELD.anzahl)); };
  auto ort = [&](double& x, double& y) {
    if (P_FELD.anzahl > 0 && zufall(2) == 0) {
      const std::int64_t p = irgendeiner();
      x = P_FELD.X(p) + (zufall(5) - 2) * 2e-6;
      y = P_FELD.Y(p) + (zufall(5) - 2) * 2e-6;
      if (P_FELD.I(p, 2) >= 1 && P_FELD.I(p, 2) <= 3) *kdb::planval.current_scale = P_FELD.I(p, 2);
    } else {
      // Mostly spread wide, some crowded into a few cells (long chains).
      const int weite = zufall(4) == 0 ? 6 : 120;
      x = (zufall(weite) - weite / 2) * 1e-3 + (zufall(5) - 2) * 3e-6;
      y = (zufall(weite) - weite / 2) * 1e-3 + (zufall(5) - 2) * 3e-6;
    }
  };
  std::int64_t hoechste = 0;
  for (int schritt = 0; schritt < 8000; ++schritt) {
    double x = 0, y = 0;
    *kdb::planval.current_scale = 1 + zufall(3);
    ort(x, y);
    const int was = zufall(1000);
    if (was < 500) {
      search_as_the_scan(x, y);
      ASSERT_FALSE(HasFailure()) << schritt;
    } else if (was < 600) {
      fresh(x, y);
    } else if (P_FELD.anzahl == 0) {
      continue;
    } else if (was < 730) {
      PKTLOE(irgendeiner());
    } else if (was < 790) {
      PKTFREI(irgendeiner());
    } else if (was < 900) {
      PKT_SETZEN(irgendeiner(), x, y);
    } else if (was < 970) {
      PKTSICHT(irgendeiner(), zufall(2) ? -1 : 1);
    } else if (was < 996) {
      PKT_SETZEN(irgendeiner(), x, y);
    } else if (was < 997) {
      const std::int64_t p = irgendeiner();
      P_FELD.X(p) = x;
      P_FELD.I(p, 2) = 1 + zufall(3);
      kdb::punktfeld_geaendert();
    } else if (was < 998) {
      std::int64_t n = 0;
      ASSERT_EQ(PKTPLATZ(n), 0);  // a constant among the points
      P_FELD.I(n, 1) = kdb::PT_KONSTANTE;
      P_FELD.I(n, 2) = zufall(50);
      P_FELD.X(n) = x;
    } else {
      PFELD_VERDICHTEN();
    }
    hoechste = std::max(hoechste, P_FELD.anzahl);
    if (schritt % 1000 == 999) {
      // Every point in the field looked for at its place.
      const std::int64_t bis = P_FELD.anzahl;
      for (std::int64_t p = 1; p <= bis; ++p) {
        if (P_FELD.typ(p) != kdb::PT_PUNKT || P_FELD.I(p, 2) < 1) continue;
        *kdb::planval.current_scale = P_FELD.I(p, 2);
        search_as_the_scan(P_FELD.X(p), P_FELD.Y(p));
        ASSERT_FALSE(HasFailure()) << schritt << " point " << p;
      }
    }
    if (schritt == 2000) kdb::felder_leeren();
  }
  EXPECT_GT(hoechste, 1024);  // past a few growths of the index
  *kdb::planval.current_scale = 1;
}


// Points come and go at ever new places while only a few hundred live, so
// that the marks of freed points pile up and the index is filled afresh
// many times at the same size; every search is checked against the scan,
// and now and then every live point is looked for at its place.
TEST_F(PointField, EqualPointSearchAsTheScanWhilePointsComeAndGo) {
  Zufall zufall{4242};
  std::vector<std::int64_t> live;
  for (int schritt = 0; schritt < 30000; ++schritt) {
    *kdb::planval.current_scale = 1 + zufall(2);
    if (live.size() > 300 || (!live.empty() && zufall(3) == 0)) {
      const std::size_t k = static_cast<std::size_t>(zufall(static_cast<int>(live.size())));
      PKTLOE(live[k]);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    double x = schritt * 1e-3 + (zufall(3) - 1) * 4e-6, y = zufall(8) * 1e-3;
    if (!live.empty() && zufall(4) == 0) {
      const std::int64_t p = live[static_cast<std::size_t>(zufall(static_cast<int>(live.size())))];
      x = P_FELD.X(p) + (zufall(5) - 2) * 2e-6;
      y = P_FELD.Y(p);
    }
    const std::int64_t n = search_as_the_scan(x, y);
    ASSERT_FALSE(HasFailure()) << schritt;
    live.push_back(n);
    if (schritt % 5000 == 4999) {
      for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) {
        if (P_FELD.typ(p) != kdb::PT_PUNKT) continue;
        *kdb::planval.current_scale = P_FELD.I(p, 2);
        double px = P_FELD.X(p), py = P_FELD.Y(p);
        const std::int64_t expected = linear(px, py);
        std::int64_t m = 0;
        EXPECT_EQ(PKTEIN(m, px, py), 0);
        EXPECT_EQ(m, expected) << "point " << p;
        PKTLOE(m);  // the use just taken
      }
      ASSERT_FALSE(HasFailure()) << schritt;
    }
  }
  *kdb::planval.current_scale = 1;
}

}  // namespace
