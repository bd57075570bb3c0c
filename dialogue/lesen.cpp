/*
 * Gives the shared readers and number formatters short names and plain string results for the
 * prompts, and builds the 21-character real format itself.
 */
#include "dialogue/lesen.h"

#include "core/base/textutil.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace kdialog {

std::int64_t ifb(std::string_view t, std::int64_t von, std::int64_t bis) { return IFB(t, von, bis); }

int readi(std::string_view t, std::int64_t& pos, std::int64_t ende, std::int64_t& wert) {
  return READI(t, pos, ende, wert);
}

int readr(std::string_view t, std::int64_t& pos, std::int64_t ende, double& wert) {
  return READR(t, pos, ende, wert);
}

int readr_z(char skip, std::string_view t, std::int64_t& pos, std::int64_t ende, double& wert) {
  return READR_Z(skip, t, pos, ende, wert);
}

void readt(std::string_view t, std::int64_t& pos, std::int64_t ende, std::string& ergebnis,
           std::int64_t n) {
  READT(t, pos, ende, ergebnis, n);
}

// ITEXT also reports where the digits begin and end; that is dropped and the full padded field
// returned, so callers wanting the bare number pass it through kern.
std::string itext(std::int64_t wert) {
  std::string s(10, ' ');
  std::int64_t a = 0, e = 0;
  ITEXT(wert, s, a, e);
  return s;
}

std::int64_t nint(double x) { return static_cast<std::int64_t>(std::llround(x)); }

std::string rtext(double wert, std::int64_t d) {
  std::string s(30, ' ');
  std::int64_t a = 0, e = 0;
  RTEXT(wert, d, s, a, e);
  return s;
}

std::string kern(std::string_view t) {
  std::size_t a = 0, e = t.size();
  while (a < e && t[a] == ' ') ++a;
  while (e > a && t[e - 1] == ' ') --e;
  return std::string(t.substr(a, e - a));
}

// The first print fixes the exponent after rounding to 14 digits, so a value that rounds up to the
// next power of ten is classed by its rounded form.
std::string g21_14(double x) {
  char b[64];
  std::snprintf(b, sizeof b, "%.13e", x);
  int e = 0;
  if (const char* ep = std::strchr(b, 'e')) e = std::atoi(ep + 1);
  if (x == 0.0 || (e >= -1 && e < 14)) {
    // Digits before and after the point add up to 14: 12.5 has exponent 1 and gets 12 decimals,
    // 0.1 has exponent -1 and gets 14. Four blanks fill the 17 columns up to 21.
    int dez = x == 0.0 ? 13 : 13 - e;
    std::snprintf(b, sizeof b, "%17.*f    ", dez, x);
    return b;
  }
  std::snprintf(b, sizeof b, "%21.13E", x);
  return b;
}

}  // namespace kdialog
