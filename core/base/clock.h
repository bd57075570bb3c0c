// The program's clock: the local date and time, or an injected clock so that
// tests and headless runs get reproducible dates and stamps.
#pragma once
#include <cstdint>
#include <string_view>

namespace kbase {

struct ClockValue {
  int year = 0;    // four digits
  int month = 0;   // 1..12
  int day = 0;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

// The current local date and time from the clock in use. Safe to call from
// several threads.
ClockValue clock_now();

// Injects a clock: every reading returns start, advanced by step hundredths of
// a second after each reading (step 0 = a frozen clock; a step above 0 lets
// loops that wait for the clock to advance come to an end).
void set_fixed_clock(const ClockValue& start, std::int64_t step_hundredths);
// Back to the system clock.
void use_system_clock();
// Reads the environment variable WINKALMO64_CLOCK ("YYYY-MM-DD HH:MM:SS",
// the "T" form and ".hh" hundredths accepted) and, when it is set and valid,
// injects that clock with the step of WINKALMO64_CLOCK_STEP (hundredths,
// default 1). Result true when a clock was injected. Called once by the
// programs' start-up.
bool clock_from_environment();
// The monotonic clock of the waits and the automatic backup: hundredths of
// a second that never go back and never restart at midnight (the steady
// clock of the system). Injected, it starts at 1 and advances by the step
// after each reading, so that a test can let a backup interval pass in a
// few readings.
std::int64_t monotonic_hundredths();
// Injects the monotonic clock (step at least 1, so that waits end).
void set_fixed_monotonic(std::int64_t start, std::int64_t step_hundredths);
void use_system_monotonic();
// Sleeps (without using the processor) for the given hundredths of the
// monotonic clock. With the injected clock it returns at once: that clock
// advances by its readings alone.
void monotonic_sleep(std::int64_t hundredths);
// Reads WINKALMO64_MONOTONIC_STEP (hundredths per reading, at least 1) and
// injects the monotonic clock from 1 when it is set and valid. True when
// injected. Called once by the programs' start-up, beside
// clock_from_environment.
bool monotonic_from_environment();
// Parses "YYYY-MM-DD HH:MM:SS[.hh]" (or with "T"). True when valid.
bool parse_clock(std::string_view text, ClockValue& out);

// Days since 1970-01-01 of a calendar date and back (proleptic Gregorian).
std::int64_t days_from_civil(int year, int month, int day);
void civil_from_days(std::int64_t days, int& year, int& month, int& day);
// True when day.month.year is a date of the calendar (no 31 April, no
// 29 February of a common year).
bool date_valid(int year, int month, int day);

}  // namespace kbase
