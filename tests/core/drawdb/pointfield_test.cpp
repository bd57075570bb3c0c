#include "core/drawdb/pointfield.h"

#include <cmath>
#include <cstring>

#include "core/drawdb/konstvek.h"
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

TEST_F(PointField, EqualPointSearchGivesTheLowestMatchWhateverChangedTheField) {
  kdb::felder_leeren();
  std::uint64_t z = 12345;
  auto zufall = [&](int n) {
    z = z * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((z >> 33) % static_cast<std::uint64_t>(n));
  };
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
      const std::int64_t erwartet = linear(x, y);
      std::int64_t n = 0;
      ASSERT_EQ(PKTEIN(n, x, y), 0);
      if (erwartet > 0) {
        ASSERT_EQ(n, erwartet) << schritt;
      }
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

}  // namespace
