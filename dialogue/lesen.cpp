#include "dialogue/lesen.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace kdialog {

namespace {
char zeichen(std::string_view t, std::int64_t p) {
  return (p >= 1 && p <= static_cast<std::int64_t>(t.size())) ? t[std::size_t(p - 1)] : ' ';
}
std::int64_t letzte(std::string_view t) {
  std::int64_t n = static_cast<std::int64_t>(t.size());
  while (n > 0 && t[std::size_t(n - 1)] == ' ') --n;
  return n;
}
bool ganzzahl(const std::string& s, std::int64_t& wert) {
  if (s.empty()) return false;
  std::size_t i = 0;
  if (s[0] == '+' || s[0] == '-') i = 1;
  if (i >= s.size()) return false;
  for (std::size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  wert = std::strtoll(s.c_str(), nullptr, 10);
  return true;
}
bool reell(std::string s, double& wert) {
  auto komma = s.find(',');
  if (komma != std::string::npos) s[komma] = '.';
  for (char& c : s)
    if (c == 'd' || c == 'D') c = 'e';
  if (s.empty()) return false;
  // Only the plain Fortran forms: sign, digits, point, exponent.
  bool ziffer = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') ziffer = true;
    else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') return false;
  }
  if (!ziffer) return false;
  errno = 0;
  char* ende = nullptr;
  double v = std::strtod(s.c_str(), &ende);
  if (ende != s.c_str() + s.size() || !std::isfinite(v)) return false;
  wert = v;
  return true;
}
}  // namespace

std::int64_t ifb(std::string_view t, std::int64_t von, std::int64_t bis) {
  for (std::int64_t p = std::max<std::int64_t>(von, 1); p <= bis; ++p)
    if (!leer(zeichen(t, p))) return p;
  return bis + 1;
}

int readi(std::string_view t, std::int64_t& pos, std::int64_t ende, std::int64_t& wert) {
  if (pos > ende) return 0;
  wert = 0;
  ende = std::min<std::int64_t>(ende, static_cast<std::int64_t>(t.size()));
  std::int64_t p = ifb(t, pos, ende);
  if (p > ende) {
    pos = p;
    return 0;
  }
  std::int64_t a = p;
  while (p <= ende && !leer(zeichen(t, p)) && zeichen(t, p) != ',') ++p;
  std::string token(t.substr(std::size_t(a - 1), std::size_t(p - a)));
  if (p <= ende && zeichen(t, p) == ',') {
    ++p;
  } else {
    while (p <= ende && leer(zeichen(t, p))) ++p;
    if (p <= ende && zeichen(t, p) == ',') ++p;
  }
  if (token.size() >= 12) {
    pos = a + 11;
    return 1;
  }
  pos = p;
  if (token.empty()) return 0;  // a lone comma
  return ganzzahl(token, wert) ? 0 : 1;
}

int readr(std::string_view t, std::int64_t& pos, std::int64_t ende, double& wert) {
  if (pos > ende) return 0;
  wert = 0;
  ende = std::min(ende, letzte(t));
  std::int64_t p = ifb(t, pos, ende);
  if (p > ende) {
    pos = p;
    return 0;
  }
  std::int64_t a = p;
  while (p <= ende && !leer(zeichen(t, p))) ++p;
  pos = p + 1;  // two behind the token's last character
  std::string token(t.substr(std::size_t(a - 1), std::size_t(std::min<std::int64_t>(p - a, 50))));
  return reell(token, wert) ? 0 : 1;
}

int readr_z(char skip, std::string_view t, std::int64_t& pos, std::int64_t ende, double& wert) {
  std::int64_t p = ifb(t, pos, std::min(ende, letzte(t)));
  if (p > std::min(ende, letzte(t))) return 1;
  if (zeichen(t, p) == skip) pos = p + 1;
  else pos = p;
  return readr(t, pos, ende, wert);
}

void readt(std::string_view t, std::int64_t& pos, std::int64_t ende, std::string& ergebnis,
           std::int64_t n) {
  ende = std::min(ende, letzte(t));
  std::int64_t p = ifb(t, pos, ende);
  if (p > ende) {
    pos = p;
    return;
  }
  std::int64_t a = p;
  while (p <= ende && !leer(zeichen(t, p))) ++p;
  std::size_t m = std::size_t(std::min<std::int64_t>({p - a, n, std::int64_t(ergebnis.size())}));
  std::string neu(ergebnis.size(), ' ');
  neu.replace(0, m, t.substr(std::size_t(a - 1), m));
  ergebnis = neu;
  pos = p + 1;
}

std::string itext(std::int64_t wert) {
  char b[40];
  std::snprintf(b, sizeof b, "%10lld", static_cast<long long>(wert));
  std::string s(b);
  if (s.size() > 10) s = std::string(10, '*');
  return s;
}

std::int64_t nint(double x) { return static_cast<std::int64_t>(std::llround(x)); }

std::string rtext(double wert, std::int64_t d) {
  if (d > 9) return "???";
  if (std::fabs(wert) > 1e10) wert = 99999999.9999;
  char b[64];
  if (d == 0) {
    std::snprintf(b, sizeof b, "%10lld", static_cast<long long>(nint(wert)));
    std::string s(b);
    return s.size() > 10 ? std::string(10, '*') : s;
  }
  int dez = d > 0 ? int(d) : 7;
  std::snprintf(b, sizeof b, "%20.*f", dez, wert);
  std::string s(b);
  if (s.size() > 20) return std::string(20, '*');
  if (d < 0) {
    std::size_t punkt = s.find('.');
    std::size_t min_ende = punkt + std::size_t(-d);  // keep |d| decimals
    std::size_t e = s.size() - 1;
    while (e > min_ende && s[e] == '0') s[e--] = ' ';
    if (d == 0 && s[e] == '.') s[e] = ' ';
  }
  return s;
}

std::string kern(std::string_view t) {
  std::size_t a = 0, e = t.size();
  while (a < e && t[a] == ' ') ++a;
  while (e > a && t[e - 1] == ' ') --e;
  return std::string(t.substr(a, e - a));
}

std::string g21_14(double x) {
  char b[64];
  std::snprintf(b, sizeof b, "%.13e", x);
  int e = 0;
  if (const char* ep = std::strchr(b, 'e')) e = std::atoi(ep + 1);
  if (x == 0.0 || (e >= -1 && e < 14)) {
    int dez = x == 0.0 ? 13 : 13 - e;
    std::snprintf(b, sizeof b, "%17.*f    ", dez, x);
    return b;
  }
  std::snprintf(b, sizeof b, "%21.13E", x);
  return b;
}

}  // namespace kdialog
