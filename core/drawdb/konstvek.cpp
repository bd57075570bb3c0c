#include "core/drawdb/konstvek.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"

namespace {

constexpr std::int64_t kMaxNumber = 32000;
constexpr std::size_t kMessageLen = 256;

std::int64_t find_row(std::int64_t type, std::int64_t n) {
  if (n <= 0) return 0;
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p)
    if (P_FELD.typ(p) == type && P_FELD.I(p, 2) == n) return p;
  return 0;
}

int define(std::int64_t type, std::int64_t n, double x, double y) {
  if (n <= 0) return 1;
  std::int64_t row = find_row(type, n);
  if (row == 0) {
    std::int64_t start = 0;
    if (PKTPLATZ(start) != 0) return 1;
    row = start;
    P_FELD.I(row, 1) = type;
    P_FELD.I(row, 2) = n;
    P_FELD.I(row, 3) = 0;
    P_FELD.I(row, 4) = 0;
    P_FELD.I(row, 5) = 0;
  }
  P_FELD.X(row) = x;
  P_FELD.Y(row) = y;
  return 0;
}

// Writes text right-aligned into columns from..to (1-based) of line; a
// value that does not fit becomes asterisks.
void put_right(std::string& line, int from, int to, const std::string& text) {
  const int width = to - from + 1;
  std::string field = static_cast<int>(text.size()) > width
                          ? std::string(static_cast<std::size_t>(width), '*')
                          : std::string(static_cast<std::size_t>(width - static_cast<int>(text.size())), ' ') + text;
  line.replace(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(width), field);
}

void put_left(std::string& line, int from, const std::string& text) {
  line.replace(static_cast<std::size_t>(from - 1), text.size(), text);
}

std::string fixed3(double v) {
  if (!std::isfinite(v)) return std::string(64, '*');
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

int ask_number(std::int64_t& n) {
  const std::string prompt = kdb::text_nr(548, "Vektornummer");
  if (!kdb::svc.bsint) return 1;
  return kdb::svc.bsint(prompt, n, 1, kMaxNumber);
}

bool allowed() { return !kdb::svc.check || kdb::svc.check(1) == 0; }

}  // namespace

namespace kdb {

std::string konst_zeile(std::int64_t n, double value) {
  std::string line(kMessageLen, ' ');
  put_left(line, 2, "constant");
  put_right(line, 10, 14, std::to_string(n));
  put_left(line, 15, " =");
  put_right(line, 17, 31, fixed3(value));
  return line;
}

std::string vektor_zeile(std::int64_t n, double x, double y) {
  std::string line(kMessageLen, ' ');
  put_left(line, 2, "Vector");
  put_right(line, 8, 12, std::to_string(n));
  put_left(line, 13, " : x =");
  put_right(line, 19, 33, fixed3(x));
  put_left(line, 34, " y = ");
  put_right(line, 39, 53, fixed3(y));
  return line;
}

}  // namespace kdb

int KONST_WERT(const std::int64_t& n, double& value) {
  const std::int64_t row = find_row(kdb::PT_KONSTANTE, n);
  if (row == 0) return 1;
  value = P_FELD.X(row);
  return 0;
}

int VEKTOR_WERT(const std::int64_t& n, double& x, double& y) {
  const std::int64_t row = find_row(kdb::PT_VEKTOR, n);
  if (row == 0) return 1;
  x = P_FELD.X(row);
  y = P_FELD.Y(row);
  return 0;
}

int KONST_SETZEN(const std::int64_t& n, const double& value) {
  return define(kdb::PT_KONSTANTE, n, value, 0.0);
}

int VEKTOR_SETZEN(const std::int64_t& n, const double& x, const double& y) {
  return define(kdb::PT_VEKTOR, n, x, y);
}

int KONST_ZEIGEN() {
  if (!allowed()) return 1;
  std::int64_t n = 0;
  if (!kdb::svc.bsint || kdb::svc.bsint(kdb::text_nr(550, "Konstantennummer"), n, 1, kMaxNumber) != 0)
    return 1;
  double v = 0;
  if (KONST_WERT(n, v) != 0) {
    kdb::meldung(552, "Konstante existiert nicht");
    return 1;
  }
  kdb::out24(kdb::konst_zeile(n, v));
  return 0;
}

int KONST_ANGEBEN() {
  if (!allowed()) return 1;
  std::int64_t n = 0;
  if (!kdb::svc.bsint || kdb::svc.bsint(kdb::text_nr(550, "Konstantennummer"), n, 1, kMaxNumber) != 0)
    return 1;
  double v = 0;
  if (!kdb::svc.bsreal || kdb::svc.bsreal(kdb::text_nr(551, "Konstante angeben"), v, -1e30, 1e30) != 0)
    return 1;
  return KONST_SETZEN(n, v);
}

int VEKTOR_ZEIGEN() {
  if (!allowed()) return 1;
  std::int64_t n = 0;
  if (ask_number(n) != 0) return 1;
  double x = 0, y = 0;
  if (VEKTOR_WERT(n, x, y) != 0) {
    kdb::meldung(549, "Vektor existiert nicht");
    return 1;
  }
  kdb::out24(kdb::vektor_zeile(n, x, y));
  return 0;
}

int VEKTOR_AUS_PUNKT() {
  if (!allowed()) return 1;
  std::int64_t n = 0;
  if (ask_number(n) != 0) return 1;
  double x0 = 0, y0 = 0;
  if (kdb::svc.iniloc) kdb::svc.iniloc(x0, y0);
  double x = 0, y = 0;
  if (!kdb::svc.bspkt || kdb::svc.bspkt("PUNKT ANGEBEN", x, y, x0, y0) != 0) return 0;
  return VEKTOR_SETZEN(n, x, y);
}

int VEKTOR_ANGEBEN() {
  if (!allowed()) return 1;
  std::int64_t n = 0;
  if (ask_number(n) != 0) return 1;
  double x0 = 0, y0 = 0;
  if (kdb::svc.iniloc) kdb::svc.iniloc(x0, y0);
  double dx = 0, dy = 0;
  if (!kdb::svc.bsvek || kdb::svc.bsvek(dx, dy, x0, y0) != 0) return 0;
  return VEKTOR_SETZEN(n, dx, dy);
}
