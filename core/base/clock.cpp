#include "core/base/clock.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>

namespace kbase {

namespace {

struct Injected {
  std::mutex mutex;
  std::atomic<bool> on{false};
  std::int64_t next = 0;  // hundredths since 1970-01-01 00:00 local
  std::int64_t step = 0;
};

Injected& injected() {
  static Injected i;
  return i;
}

Injected& monotonic_injected() {
  static Injected i;
  return i;
}

constexpr std::int64_t kDay = 24LL * 360000;

std::int64_t to_hundredths(const ClockValue& v) {
  return days_from_civil(v.year, v.month, v.day) * kDay + v.hour * 360000LL + v.minute * 6000LL +
         v.second * 100LL + v.hundredths;
}

ClockValue from_hundredths(std::int64_t t) {
  std::int64_t days = t / kDay;
  std::int64_t rest = t % kDay;
  if (rest < 0) {
    rest += kDay;
    --days;
  }
  ClockValue v;
  civil_from_days(days, v.year, v.month, v.day);
  v.hour = static_cast<int>(rest / 360000);
  v.minute = static_cast<int>(rest / 6000 % 60);
  v.second = static_cast<int>(rest / 100 % 60);
  v.hundredths = static_cast<int>(rest % 100);
  return v;
}

bool digits(std::string_view s, std::size_t pos, std::size_t n, int& out) {
  if (pos + n > s.size()) return false;
  out = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

std::int64_t days_from_civil(int year, int month, int day) {
  // Howard Hinnant's algorithm.
  std::int64_t y = year - (month <= 2 ? 1 : 0);
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;
  std::int64_t mp = (month + 9) % 12;
  std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civil_from_days(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - era * 146097;
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

ClockValue clock_now() {
  Injected& inj = injected();
  if (inj.on.load()) {
    std::lock_guard<std::mutex> lock(inj.mutex);
    if (inj.on.load()) {
      ClockValue v = from_hundredths(inj.next);
      inj.next += inj.step;
      return v;
    }
  }
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  time_t secs = ts.tv_sec;
  localtime_r(&secs, &tm);
  ClockValue v;
  v.year = tm.tm_year + 1900;
  v.month = tm.tm_mon + 1;
  v.day = tm.tm_mday;
  v.hour = tm.tm_hour;
  v.minute = tm.tm_min;
  v.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second stays in its minute
  v.hundredths = static_cast<int>(ts.tv_nsec / 10000000);
  return v;
}

void set_fixed_clock(const ClockValue& start, std::int64_t step) {
  Injected& inj = injected();
  std::lock_guard<std::mutex> lock(inj.mutex);
  inj.next = to_hundredths(start);
  inj.step = step < 0 ? 0 : step;
  inj.on.store(true);
}

void use_system_clock() {
  Injected& inj = injected();
  std::lock_guard<std::mutex> lock(inj.mutex);
  inj.on.store(false);
}

bool date_valid(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  int y = 0, m = 0, d = 0;
  civil_from_days(days_from_civil(year, month, day), y, m, d);
  return d == day && m == month;
}

bool parse_clock(std::string_view s, ClockValue& out) {
  ClockValue v;
  if (s.size() != 19 && s.size() != 22) return false;
  if (!digits(s, 0, 4, v.year) || s[4] != '-' || !digits(s, 5, 2, v.month) || s[7] != '-' ||
      !digits(s, 8, 2, v.day) || (s[10] != ' ' && s[10] != 'T') || !digits(s, 11, 2, v.hour) ||
      s[13] != ':' || !digits(s, 14, 2, v.minute) || s[16] != ':' || !digits(s, 17, 2, v.second)) {
    return false;
  }
  if (s.size() == 22 && (s[19] != '.' || !digits(s, 20, 2, v.hundredths))) return false;
  if (!date_valid(v.year, v.month, v.day) || v.hour > 23 || v.minute > 59 || v.second > 59) return false;
  out = v;
  return true;
}

bool clock_from_environment() {
  const char* text = std::getenv("WINKALMO64_CLOCK");
  ClockValue v;
  if (!text || !parse_clock(text, v)) return false;
  std::int64_t step = 1;
  if (const char* st = std::getenv("WINKALMO64_CLOCK_STEP")) {
    char* end = nullptr;
    long long n = std::strtoll(st, &end, 10);
    if (end != st && *end == '\0' && n >= 0) step = n;
  }
  set_fixed_clock(v, step);
  return true;
}

std::int64_t monotonic_hundredths() {
  Injected& inj = monotonic_injected();
  if (inj.on.load()) {
    std::lock_guard<std::mutex> lock(inj.mutex);
    if (inj.on.load()) {
      const std::int64_t v = inj.next;
      inj.next += inj.step;
      return v;
    }
  }
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() / 10;
}

void set_fixed_monotonic(std::int64_t start, std::int64_t step) {
  Injected& inj = monotonic_injected();
  std::lock_guard<std::mutex> lock(inj.mutex);
  inj.next = start;
  inj.step = step < 1 ? 1 : step;
  inj.on.store(true);
}

void use_system_monotonic() {
  Injected& inj = monotonic_injected();
  std::lock_guard<std::mutex> lock(inj.mutex);
  inj.on.store(false);
}

void monotonic_sleep(std::int64_t hundredths) {
  if (hundredths <= 0 || monotonic_injected().on.load()) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(hundredths * 10));
}

bool monotonic_from_environment() {
  const char* st = std::getenv("WINKALMO64_MONOTONIC_STEP");
  if (!st) return false;
  char* end = nullptr;
  const long long n = std::strtoll(st, &end, 10);
  if (end == st || *end != '\0' || n < 1) return false;
  set_fixed_monotonic(1, n);
  return true;
}

}  // namespace kbase
