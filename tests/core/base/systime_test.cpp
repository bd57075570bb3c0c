/*
 * Checks the date and time routines, which fill the caller's numbers and text fields, and the
 * clocks they read. An injected clock starts at a given reading and moves on by a fixed step in
 * hundredths of a second with each reading, so results can be stated exactly and the number of
 * readings a routine takes matters. The clock is shared by the whole process, and a test that
 * injects one has to return to the system's. Parsing and calendar arithmetic are checked on their
 * own.
 */
#include "core/base/systime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "core/base/clock.h"
#include "tests/core/base/sys_testutil.h"

using namespace kbase;

namespace {

ClockValue at(int y, int mo, int d, int h, int mi, int s, int hs) {
  ClockValue v;
  v.year = y;
  v.month = mo;
  v.day = d;
  v.hour = h;
  v.minute = mi;
  v.second = s;
  v.hundredths = hs;
  return v;
}

class InjectedClock : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends the test early, so a fixed clock does not reach later tests.
  void TearDown() override { use_system_clock(); }
};

TEST(DateTimeText, DateForms) {
  struct Case {
    std::int64_t d, m, y;
    std::size_t len;
    std::string want;
  };
  // Day and month have no leading zero, and the text is padded on the right. A field under 12
  // characters is blanked even where the date would fit: "24.12.2023" has 10 characters and the
  // field 11. The numbers are not checked as a date, so zeros are written as they are.
  const Case cases[] = {
      {5, 3, 2024, 12, "5.3.2024    "},
      {24, 12, 2023, 12, "24.12.2023  "},
      {1, 1, 2025, 20, "1.1.2025            "},
      {24, 12, 2023, 11, "           "},  // too short: blank
      {0, 0, 0, 12, "0.0.0       "},
  };
  for (const Case& c : cases) {
    std::string text(c.len, 'x');
    DATE_TO_TEXT(c.d, c.m, c.y, text);
    EXPECT_EQ(text, c.want) << c.want;
  }
}

TEST(DateTimeText, TimeForms) {
  struct Case {
    std::int64_t h, m, s;
    std::size_t len;
    std::string want;
  };
  // The hour is padded with a blank, minutes and seconds with a zero. An hour of three digits
  // becomes "**" and leaves the other parts in place. Here too 12 characters are the least.
  const Case cases[] = {
      {9, 5, 7, 12, " 9:05:07    "},
      {14, 30, 0, 12, "14:30:00    "},
      {0, 0, 0, 12, " 0:00:00    "},
      {23, 59, 59, 14, "23:59:59      "},
      {9, 5, 7, 11, "           "},
      {123, 5, 7, 12, "**:05:07    "},  // a value too wide for its field
  };
  for (const Case& c : cases) {
    std::string text(c.len, 'x');
    TIME_TO_TEXT(c.h, c.m, c.s, text);
    EXPECT_EQ(text, c.want) << c.want;
  }
}

TEST_F(InjectedClock, RoutinesReadTheInjectedClock) {
  // With step 0 the clock stands still, so the calls below see the same moment.
  set_fixed_clock(at(2025, 1, 1, 1, 0, 0, 0), 0);
  std::int64_t d = -1, m = -1, y = -1;
  DATE1(d, m, y);
  EXPECT_EQ(d * 10000 + m * 100 + y, 1 * 10000 + 1 * 100 + 2025);
  std::int64_t h = -1, mi = -1, s = -1, hs = -1;
  TIME1(h, mi, s, hs);
  EXPECT_EQ((std::vector<std::int64_t>{h, mi, s, hs}), (std::vector<std::int64_t>{1, 0, 0, 0}));
  std::int64_t t = 0;
  ZEIT_HS(t);
  // Hundredths since midnight: one hour is 3600 * 100.
  EXPECT_EQ(t, 360000);
  std::string date(20, 'x'), time(12, 'x');
  DATET(date);
  TIMET(time);
  EXPECT_EQ(date, "1.1.2025            ");
  EXPECT_EQ(time, " 1:00:00    ");
  char field[11];
  DATET(field);
  // The array has 11 characters, one too few, and comes back blank. It has no terminating zero,
  // hence the explicit length.
  EXPECT_EQ(std::string(field, 11), std::string(11, ' '));
}

TEST_F(InjectedClock, SteppingClockCrossesMidnightAndYear) {
  set_fixed_clock(at(2024, 12, 31, 23, 59, 59, 98), 1);
  std::int64_t t = 0;
  ZEIT_HS(t);
  // 8639998, two hundredths before midnight. A reading returns the current value and then advances
  // the clock.
  EXPECT_EQ(t, 23 * 360000 + 59 * 6000 + 59 * 100 + 98);
  ZEIT_HS(t);
  EXPECT_EQ(t, 23 * 360000 + 59 * 6000 + 59 * 100 + 99);
  // The next reading is the first hundredth of the new year.
  std::int64_t d, m, y;
  DATE1(d, m, y);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20250101);
  ZEIT_HS(t);
  // DATE1 took the reading 0:00:00.00, so this one is 1. A DATE1 that read the clock twice would
  // make it 2.
  EXPECT_EQ(t, 1);
  // Leap day.
  set_fixed_clock(at(2024, 2, 28, 23, 59, 59, 99), 100);
  ClockValue a = clock_now(), b = clock_now();
  EXPECT_EQ(a.day, 28);
  EXPECT_EQ(b.month * 100 + b.day, 229);
  EXPECT_EQ(b.second, 0);
  EXPECT_EQ(b.hundredths, 99);
}

TEST_F(InjectedClock, ReadingsFromSeveralThreadsAreAllDistinct) {
  set_fixed_clock(at(2026, 6, 1, 8, 0, 0, 0), 1);
  constexpr int kThreads = 4, kReads = 500;
  // Sized before the threads start, so the outer vector does not move, and each thread appends to
  // its own element.
  std::vector<std::vector<std::int64_t>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&seen, i] {
      for (int k = 0; k < kReads; ++k) {
        std::int64_t t = 0;
        ZEIT_HS(t);
        seen[i].push_back(t);
      }
    });
  }
  for (auto& th : threads) th.join();
  std::vector<std::int64_t> all;
  for (auto& v : seen) all.insert(all.end(), v.begin(), v.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
  EXPECT_EQ(all.front(), 8 * 360000);
  // 2000 distinct readings from 2880000 to 2881999 leave no gap, so none was lost or given twice.
  // This needs reading and advancing to be one indivisible step.
  EXPECT_EQ(all.back(), 8 * 360000 + kThreads * kReads - 1);
}

TEST_F(InjectedClock, ClockFromEnvironment) {
  systest::EnvGuard env;
  env.set("WINKALMO64_CLOCK", "2023-12-24T18:30:05.50");
  env.unset("WINKALMO64_CLOCK_STEP");
  ASSERT_TRUE(clock_from_environment());
  ClockValue a = clock_now(), b = clock_now();
  EXPECT_EQ(a.year * 10000 + a.month * 100 + a.day, 20231224);
  EXPECT_EQ(a.hour * 10000 + a.minute * 100 + a.second, 183005);
  EXPECT_EQ(a.hundredths, 50);
  EXPECT_EQ(b.hundredths, 51);  // default step 1
  env.set("WINKALMO64_CLOCK_STEP", "0");
  // Reading the environment again sets the clock back to its start, so the hundredths are 50 once
  // more.
  ASSERT_TRUE(clock_from_environment());
  EXPECT_EQ(clock_now().hundredths, 50);
  EXPECT_EQ(clock_now().hundredths, 50);
  env.set("WINKALMO64_CLOCK", "gestern");
  EXPECT_FALSE(clock_from_environment());
}

// The monotonic clock of the loop's timers: injected from the environment
// with a step of at least one hundredth (a frozen one would never end a
// wait); refused values leave the system's steady clock, which never goes
// back.
TEST(MonotonicClock, InjectedFromTheEnvironment) {
  struct Case {
    const char* step;  // nullptr: unset
    bool injected;
    std::int64_t second_reading;
  };
  // The first injected reading is 1 whatever the step, the second 1 plus the step: 6001 gives
  // 6002. Text behind the number makes the value invalid.
  const Case cases[] = {{nullptr, false, 0}, {"", false, 0},  {"0", false, 0},      {"-5", false, 0},
                        {"12x", false, 0},   {"1", true, 2}, {"6001", true, 6002}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step ? c.step : "(unset)");
    systest::EnvGuard env;
    if (c.step)
      env.set("WINKALMO64_MONOTONIC_STEP", c.step);
    else
      env.unset("WINKALMO64_MONOTONIC_STEP");
    // Takes away the clock injected by the case before, so that a refused value is tested against
    // the system's clock.
    use_system_monotonic();
    EXPECT_EQ(monotonic_from_environment(), c.injected);
    const std::int64_t a = monotonic_hundredths(), b = monotonic_hundredths();
    if (c.injected) {
      EXPECT_EQ(a, 1);
      EXPECT_EQ(b, c.second_reading);
    } else {
      // Two readings may fall into the same hundredth, so equal values are allowed.
      EXPECT_GE(b, a);
    }
  }
  set_fixed_monotonic(5, 0);  // a step below 1 still advances
  const std::int64_t erste = monotonic_hundredths();
  EXPECT_LT(erste, monotonic_hundredths());
  use_system_monotonic();
}

TEST(Clock, ParseRejectsImpossibleDates) {
  ClockValue v;
  EXPECT_TRUE(parse_clock("2024-02-29 00:00:00", v));
  // The seconds are required, and a fraction needs both digits: ".5" is refused, while ".50" is
  // accepted in the environment test.
  const char* bad[] = {"2023-02-29 00:00:00", "2024-04-31 00:00:00", "2024-13-01 00:00:00",
                       "2024-01-01 24:00:00", "2024-01-01 12:60:00", "2024-01-01 12:00",
                       "2024-01-01 12:00:00.5", "2024/01/01 12:00:00", ""};
  for (const char* b : bad) EXPECT_FALSE(parse_clock(b, v)) << b;
}

TEST(Clock, CivilDaysRoundTrip) {
  EXPECT_EQ(days_from_civil(1970, 1, 1), 0);
  // 29 February lies between the two dates, so the difference is 2. 1900 is divisible by 100 but
  // not by 400 and has no such day.
  EXPECT_EQ(days_from_civil(2000, 3, 1) - days_from_civil(2000, 2, 28), 2);  // 2000 is a leap year
  EXPECT_EQ(days_from_civil(1900, 3, 1) - days_from_civil(1900, 2, 28), 1);  // 1900 is not
  // Covers 800 years, two full cycles of the Gregorian leap year rule, including the negative day
  // numbers before 1970.
  for (std::int64_t z = days_from_civil(1600, 1, 1); z < days_from_civil(2400, 1, 1); z += 7) {
    int y, m, d;
    civil_from_days(z, y, m, d);
    ASSERT_EQ(days_from_civil(y, m, d), z);
  }
}

TEST(Clock, SystemClockGivesAPlausibleDate) {
  use_system_clock();
  ClockValue v = clock_now();
  // Relies on the machine's date being set.
  EXPECT_GE(v.year, 2024);
  EXPECT_TRUE(v.month >= 1 && v.month <= 12 && v.day >= 1 && v.day <= 31);
  EXPECT_TRUE(v.hour <= 23 && v.minute <= 59 && v.second <= 59 && v.hundredths <= 99);
}

}  // namespace
