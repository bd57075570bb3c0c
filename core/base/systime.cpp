/*
 * Turns readings of the program clock into numbers or blank-padded text. DATET and TIMET fetch the
 * parts through DATE1 and TIME1 and pass them to the formatting routines, which also accept a
 * caller's values and check no calendar or clock range. DATE1 and TIME1 each read the clock anew,
 * so a date and a time fetched separately can straddle midnight.
 */
#include "core/base/systime.h"

#include <algorithm>
#include <string>

#include "core/base/clock.h"

namespace {

constexpr std::size_t kMinStampField = 12;

// The integer right-aligned in a field of width w; asterisks when it does not
// fit. Width 0 writes the number without leading blanks.
std::string int_field(std::int64_t v, std::size_t w) {
  std::string digits = std::to_string(v);
  if (w == 0) return digits;
  // Keeps the width exact, as TIME_TO_TEXT's fixed positions need: 100 in width 2 becomes "**".
  if (digits.size() > w) return std::string(w, '*');
  return std::string(w - digits.size(), ' ') + digits;
}

void put(std::span<char> text, const std::string& s) {
  std::fill(text.begin(), text.end(), ' ');
  // A text longer than the field is cut at its end; no terminating zero is added.
  std::copy_n(s.begin(), std::min(s.size(), text.size()), text.begin());
}

}  // namespace

void DATE1(std::int64_t& day, std::int64_t& month, std::int64_t& year) {
  day = month = year = 0;
  kbase::ClockValue v = kbase::clock_now();
  day = v.day;
  month = v.month;
  year = v.year;
}

void DATE_TO_TEXT(std::int64_t day, std::int64_t month, std::int64_t year, std::span<char> text) {
  std::fill(text.begin(), text.end(), ' ');
  if (text.size() < kMinStampField) return;
  put(text, int_field(day, 0) + "." + int_field(month, 0) + "." + int_field(year, 0));
}

void DATET(std::span<char> text) {
  std::int64_t d, m, y;
  DATE1(d, m, y);
  DATE_TO_TEXT(d, m, y, text);
}

void TIME1(std::int64_t& hour, std::int64_t& minute, std::int64_t& second, std::int64_t& hundredths) {
  hour = minute = second = hundredths = 0;
  kbase::ClockValue v = kbase::clock_now();
  hour = v.hour;
  minute = v.minute;
  second = v.second;
  hundredths = v.hundredths;
}

void TIME_TO_TEXT(std::int64_t hour, std::int64_t minute, std::int64_t second, std::span<char> text) {
  std::fill(text.begin(), text.end(), ' ');
  if (text.size() < kMinStampField) return;
  std::string s = int_field(hour, 2) + ":" + int_field(minute, 2) + ":" + int_field(second, 2);
  // Positions 4 to 8: minute and second get their leading zeros; the hour
  // keeps its leading blank.
  for (std::size_t i = 3; i < 8; ++i) {
    // 9, 5, 7 arrive as " 9: 5: 7" and become " 9:05:07"; three two-character parts and two colons
    // always fill indexes 0 to 7.
    if (s[i] == ' ') s[i] = '0';
  }
  put(text, s);
}

void TIMET(std::span<char> text) {
  std::int64_t h, m, s, hs;
  TIME1(h, m, s, hs);
  TIME_TO_TEXT(h, m, s, text);
}

void ZEIT_HS(std::int64_t& value) {
  kbase::ClockValue v = kbase::clock_now();
  // 9:05:07.03 gives 3240000 + 30000 + 700 + 3 = 3270703; the date is not included, so the value
  // drops back at midnight.
  value = v.hour * 360000LL + v.minute * 6000LL + v.second * 100LL + v.hundredths;
}
