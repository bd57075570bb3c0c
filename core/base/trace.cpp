/*
 * Writes a diagnostic trace of nested routine calls, one text line at a time. TINIT picks the
 * destination and fills the shared g_state; TENDE ends the trace. In between, a trace routine
 * returns at once while tracing is off; otherwise it writes a header line, then its value lines if
 * the type is 2, and finally lets footer adjust the depth. Lines pass through emit, which sends
 * them to a unit of the unit table, a separate file or standard error.
 */
#include "core/base/trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/base/winpath.h"

namespace kbase {

namespace {

constexpr std::size_t kArrayValuesPerLine = 15;
// Below the spacing of doubles near 1e-20 (about 1.5e-36), so only the exact mark counts as unset;
// 0.0 is still printed.
constexpr double kUnsetRealTolerance = 1e-36;

TraceState g_state;
// Where the lines go: the trace unit of the unit table (units 1..max_unit),
// a file of our own for other unit numbers, or standard error.
int g_unit = 0;               // connected unit of the unit table, 0 = none
std::FILE* g_file = nullptr;  // the trace file outside the unit table
bool g_to_stderr = false;     // tracing to standard error (blank file name)

// Right-aligned in w places, the minus sign counted: -12345678 in 8 places gives 8 asterisks, so
// the columns behind it do not shift.
std::string int_field(std::int64_t v, std::size_t w) {
  std::string digits = std::to_string(v);
  if (digits.size() > w) return std::string(w, '*');
  return std::string(w - digits.size(), ' ') + digits;
}

std::string right(std::string s, std::size_t w) {
  if (s.size() > w) return std::string(w, '*');
  return std::string(w - s.size(), ' ') + s;
}

void close_file() {
  if (g_unit != 0) unit_close(g_unit);
  if (g_file) std::fclose(g_file);
  g_unit = 0;
  g_file = nullptr;
  g_to_stderr = false;
}

// Opens the trace file on the unit ("unknown": an existing file is written
// from its start). True when open.
bool open_file(std::int64_t unit, std::string_view name) {
  if (unit >= 1 && unit <= max_unit) {
    unit_options opt;
    opt.access = unit_access::sequential;
    // Opening with this status cuts nothing off; the first unit_write_line empties an older file,
    // as it truncates at position 0.
    opt.status = unit_status::unknown;
    if (unit_open(static_cast<int>(unit), name, opt) != 0) return false;
    g_unit = static_cast<int>(unit);
    return true;
  }
  std::string path = native_path(name, PathUse::write);
  g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
  return g_file != nullptr;
}

// Writes one line; lines are dropped when the trace file could not be opened.
void emit(const std::string& line) {
  // Flushed line by line, so the trace survives an abnormal end.
  if (g_unit != 0) {
    if (unit_write_line(g_unit, line) == 0) unit_flush(g_unit);
    return;
  }
  std::FILE* f = g_file ? g_file : g_to_stderr ? stderr : nullptr;
  if (!f) return;
  std::fwrite(line.data(), 1, line.size(), f);
  std::fputc('\n', f);
  std::fflush(f);
}

void header(char mode, std::string_view label, std::int64_t n) {
  if (mode == 'A' || mode == 'a') ++g_state.depth;
  std::string line = int_field(g_state.depth, 3) + "  ";
  line += mode;
  line += "  " + int_field(n, 5) + "  ";
  line += label;
  emit(line);
}

// Runs after the value lines, so an exit shows the same depth as its entry. An exit without its
// entry takes the depth below 0.
void footer(char mode) {
  if (mode == 'E' || mode == 'e') --g_state.depth;
}

void real_values(std::initializer_list<double> xs, int width) {
  std::string line;
  for (double x : xs) {
    // Negated less-than rather than >=: a NaN fails the comparison and is therefore printed.
    if (!(std::fabs(x - g_state.unset_real) < kUnsetRealTolerance)) line += " " + trace_real(x, width);
  }
  if (!line.empty()) emit(line);
}

void sizes_line(std::int64_t lda, std::int64_t rows, std::int64_t cols) {
  emit("max.Zeilen=" + int_field(lda, 8) + "  Anz.Zeilen=" + int_field(rows, 8) + "  Anz.Spalten=" +
       int_field(cols, 8));
}

// Writes the array row by row; cell formats one value.
template <typename T, typename Cell>
void array_rows(std::int64_t lda, std::int64_t rows, std::int64_t cols, std::span<const T> a, Cell cell) {
  for (std::int64_t i = 1; i <= rows; ++i) {
    std::string line = " ";
    std::size_t on_line = 0;
    for (std::int64_t j = 1; j <= cols; ++j) {
      std::int64_t k = (i - 1) + (j - 1) * lda;
      // With a positive lda, k grows along the row, so the rest of it lies outside too. Example:
      // lda = 10, element (2, 3) has k = 1 + 2 * 10 = 21. A row that starts beyond the span still
      // gives a line with a single blank.
      if (k < 0 || static_cast<std::uint64_t>(k) >= a.size()) break;
      // Tested before adding, so exactly 15 values leave no empty line behind them; 20 columns
      // give lines of 15 and 5.
      if (on_line == kArrayValuesPerLine) {
        emit(line);
        line = " ";
        on_line = 0;
      }
      line += cell(a[static_cast<std::size_t>(k)]);
      ++on_line;
    }
    emit(line);
  }
}

// The array traces: heading, with values the sizes and the rows, footing.
template <typename T, typename Cell>
void traced_array(char mode, std::string_view name, std::int64_t n, std::int64_t lda, std::int64_t rows,
                  std::int64_t cols, std::span<const T> a, Cell cell) {
  if (!g_state.on) return;
  header(mode, name, n);
  if (g_state.values) {
    sizes_line(lda, rows, cols);
    array_rows(lda, rows, cols, a, cell);
  }
  footer(mode);
}

}  // namespace

const TraceState& trace_state() { return g_state; }

// Fixed point, with four blanks in the exponent's place, when the rounded value has a decimal
// exponent of -1 to 4; otherwise 0.ddddd with an exponent. width must be at least 4, as w - 4 is
// unsigned; text that does not fit becomes asterisks.
std::string trace_real(double v, int width) {
  std::size_t w = static_cast<std::size_t>(width);
  // NaN and infinities go first: their printed form has no exponent for the search below to find.
  if (std::isnan(v)) return right("NaN", w);
  if (std::isinf(v)) return right(v < 0 ? "-Infinity" : "Infinity", w);
  if (v == 0.0) return right("0.0000", w - 4) + "    ";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4e", v);  // d.dddde+xx, rounded to 5 digits
  std::string s = buf;
  std::size_t epos = s.find('e');
  // The exponent is taken after rounding: 99999.6 prints as 1.0000e+05, so e = 5 and the result is
  // 0.10000E+06.
  int e = std::atoi(s.c_str() + epos + 1);
  if (e >= -1 && e <= 4) {
    // 4 - e decimals keep 5 significant digits: 1234.5 has e = 3 and one decimal, 0.12345 has e =
    // -1 and five.
    std::snprintf(buf, sizeof buf, "%.*f", 4 - e, v);
    std::string f = buf;
    if (e == 4) f += '.';
    return right(f, w - 4) + "    ";
  }
  bool neg = s[0] == '-';
  std::string digits = s.substr(neg ? 1 : 0, epos - (neg ? 1 : 0));
  digits.erase(1, 1);  // drop the point: ddddd
  // Moving the point before the first digit raises the exponent by one: 1.2346e+05 becomes
  // 0.12346E+06.
  int exp10 = e + 1;
  std::string out = neg ? "-0." : "0.";
  out += digits;
  int ae = std::abs(exp10);
  if (ae <= 99) {
    out += exp10 < 0 ? "E-" : "E+";
    out += static_cast<char>('0' + ae / 10);
    out += static_cast<char>('0' + ae % 10);
  } else {
    // A three-digit exponent drops the E to stay four characters wide: 1e-150 gives 0.10000-149.
    out += exp10 < 0 ? '-' : '+';
    out += std::to_string(ae);
  }
  return right(out, w);
}

}  // namespace kbase

using kbase::g_state;

void TINIT(std::int64_t unit, std::int64_t on, std::string_view file, std::int64_t type) {
  // Comes first, so a second TINIT does not leave the earlier file open.
  kbase::close_file();
  g_state.unset_int = kbase::kTraceUnsetInt;
  g_state.unset_real = kbase::kTraceUnsetReal;
  if (on != 0) {
    g_state.unit = unit;
    g_state.on = true;
    g_state.type = type;
  } else {
    g_state.unit = 0;
    g_state.on = false;
  }
  g_state.type = std::clamp<std::int64_t>(g_state.type, 1, 2);
  g_state.values = g_state.type == 2;
  // Turning the trace off opens nothing: it must not empty an older trace.
  if (!g_state.on) return;
  if (kbase::trim_right(file).empty()) {
    g_state.unit = 0;
    kbase::g_to_stderr = true;
  } else if (!kbase::open_file(g_state.unit, file)) {
    return;
  }
  kbase::emit(" TRACE GESTARTET, TYPE=" + std::to_string(g_state.type));
  g_state.depth = 0;
}

void TENDE() {
  kbase::close_file();
  g_state.on = false;
  g_state.values = false;
  g_state.unit = 0;
  g_state.depth = 0;
  g_state.unset_int = kbase::kTraceUnsetInt;
  g_state.unset_real = kbase::kTraceUnsetReal;
}

void T4I(char mode, std::string_view name, std::int64_t n, std::int64_t x1, std::int64_t x2, std::int64_t x3,
         std::int64_t x4) {
  if (!g_state.on) return;
  kbase::header(mode, name, n);
  if (g_state.values) {
    std::string line;
    for (std::int64_t x : {x1, x2, x3, x4}) {
      // A genuine 32000 is left out too, and later fields move left: (5, 32000, 7, 32000) prints
      // just 5 and 7.
      if (x != g_state.unset_int) line += " " + kbase::int_field(x, 12);
    }
    if (!line.empty()) kbase::emit(line);
  }
  kbase::footer(mode);
}

void T4R(char mode, std::string_view name, std::int64_t n, double x1, double x2, double x3, double x4) {
  if (!g_state.on) return;
  kbase::header(mode, name, n);
  if (g_state.values) kbase::real_values({x1, x2, x3, x4}, 12);
  kbase::footer(mode);
}

void T4R8(char mode, std::string_view name, std::int64_t n, double x1, double x2, double x3, double x4) {
  if (!g_state.on) return;
  kbase::header(mode, name, n);
  if (g_state.values) kbase::real_values({x1, x2, x3, x4}, 14);
  kbase::footer(mode);
}

void TAI(char mode, std::string_view name, std::int64_t n, std::int64_t lda, std::int64_t rows, std::int64_t cols,
         std::span<const std::int64_t> a) {
  kbase::traced_array(mode, name, n, lda, rows, cols, a, [](std::int64_t v) { return " " + kbase::int_field(v, 9); });
}

void T2A4(char mode, std::string_view name, std::int64_t n, std::int64_t lda, std::int64_t rows, std::int64_t cols,
          std::span<const float> a) {
  kbase::traced_array(mode, name, n, lda, rows, cols, a, [](float v) { return kbase::trace_real(v, 12); });
}

void TAR8(char mode, std::string_view name, std::int64_t n, std::int64_t lda, std::int64_t rows, std::int64_t cols,
          std::span<const double> a) {
  kbase::traced_array(mode, name, n, lda, rows, cols, a, [](double v) { return kbase::trace_real(v, 12); });
}

void TCH(char mode, std::string_view name, std::int64_t n, std::int64_t l, std::string_view text) {
  if (!g_state.on) return;
  kbase::header(mode, name, n);
  if (g_state.values) {
    // l may exceed the text, whose size is the limit; a zero or negative l gives the header alone.
    std::int64_t lp = std::min<std::int64_t>(l, static_cast<std::int64_t>(text.size()));
    if (lp > 0) kbase::emit(kbase::int_field(lp, 6) + " " + std::string(text.substr(0, static_cast<std::size_t>(lp))));
  }
  kbase::footer(mode);
}

void TAE(char mode, std::string_view text, std::int64_t n) {
  if (!g_state.on) return;
  kbase::header(mode, text, n);
  kbase::footer(mode);
}
