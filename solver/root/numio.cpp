#include "solver/root/numio.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "solver/root/protocol.h"

namespace numio {

int proto(std::string_view text) { return detail::prot_raw(text); }
int screen(std::string_view text) { return detail::con_raw(text); }
int listing(std::string_view text) { return detail::list_raw(text); }

int trace(std::string_view tag) {
  detail::trace(tag);
  return 0;
}

int fail(std::string_view tag) { return detail::fail(tag); }

int error(std::int64_t value, int number) { return ERROR(value, number); }
void short_by(std::int64_t words) { detail::storage_short(words); }

std::string fI(std::int64_t v, int w) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*lld", w, static_cast<long long>(v));
  std::string s(buf);
  if (static_cast<int>(s.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return s;
}

// Ew.d: optional sign, "0.", d digits, "E", sign, two exponent digits.
std::string fE(double v, int w, int d) {
  std::string s;
  if (std::isnan(v)) {
    s = "NaN";
  } else if (std::isinf(v)) {
    s = v < 0 ? "-Infinity" : "Infinity";
  } else {
    int e = 0;
    const double m = std::fabs(v);
    if (m != 0.0) {
      char digits[64];
      std::snprintf(digits, sizeof digits, "%.*e", d - 1, m);  // D.DDDDe+XX
      const std::string t(digits);
      const auto epos = t.find('e');
      e = std::atoi(t.c_str() + epos + 1) + 1;
      s = "0." + t.substr(0, 1) + t.substr(2, epos - 2);
    } else {
      s = "0." + std::string(static_cast<std::size_t>(d), '0');
    }
    char ex[16];
    std::snprintf(ex, sizeof ex, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    s = (v < 0 ? "-" : "") + s + ex;
  }
  if (static_cast<int>(s.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

std::string ld(std::int64_t v) { return std::to_string(v); }

std::string ld(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.10G", v);
  return buf;
}

std::string nums(std::initializer_list<std::int64_t> v) {
  std::string s;
  for (auto x : v) {
    if (!s.empty()) s.push_back(' ');
    s += std::to_string(x);
  }
  return s;
}

}  // namespace numio
