#include "solver/root/numio.h"

#include <cmath>
#include <cstdio>

#include "solver/root/blocks_num.h"

namespace numio {

Hooks hooks;
std::string captured[kChannels];

void clear_captured() {
  for (auto& c : captured) c.clear();
}

int line(Channel ch, std::string_view text) {
  if (hooks.line) return hooks.line(ch, text);
  captured[ch].append(text);
  captured[ch].push_back('\n');
  return 0;
}

int trace(std::string_view tag) {
  if (!numblk::run.trace) return 0;
  if (hooks.shwsub) return hooks.shwsub(tag);
  return line(kScreen, std::string("shwsub : ") + std::string(tag));
}

int fail(std::string_view tag) {
  line(kProtocol, tag);
  return 1;
}

int error(std::int64_t value, int number) {
  if (hooks.error) return hooks.error(value, number);
  // Storage messages as the protocol routine writes them.
  const char* what = " read-in of id array and nodal point coordinates";
  switch (number) {
    case 2: what = " definition of load vectors"; break;
    case 3: what = " element data input"; break;
    case 4: what = " assemblage of global structure stiffness, and displacement and stress solution phase"; break;
    case 5: what = " nonlinear material data"; break;
    default: break;
  }
  line(kProtocol, " Not enough storage for");
  line(kProtocol, what);
  line(kProtocol, " ***  E R R O R   Storage exceeded by " + ld(value));
  return 1;
}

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
    double m = std::fabs(v);
    char digits[64];
    if (m != 0.0) {
      // Mantissa 0.1 <= m < 1 with d digits after rounding.
      std::snprintf(digits, sizeof digits, "%.*e", d - 1, m);
      // digits: D.DDDDe+XX
      std::string t(digits);
      auto epos = t.find('e');
      e = std::atoi(t.c_str() + epos + 1) + 1;
      std::string mant = t.substr(0, 1) + t.substr(2, epos - 2);
      s = "0." + mant;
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

std::string ld(std::int64_t v) { return fI(v, 12); }

std::string ld(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%25.15E", v);
  return buf;
}

}  // namespace numio
