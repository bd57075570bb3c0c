// The trace file: routines write what they do (entry, values, arrays, texts,
// exit) to a text file for diagnosis. Tracing is off until TINIT turns it on;
// while it is off every write routine returns after one test.
//
// Arguments of the write routines: mode 'A'/'a' = entry (depth + 1 before the
// header), 'E'/'e' = exit (depth - 1 after the lines), anything else a line in
// between; name the label of the header line; n the caller's number of the
// trace point. Arrays are stored by columns with leading dimension lda: element
// (i, j) is a[(i - 1) + (j - 1) * lda]; elements beyond the span's end are not
// read (the row ends there).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Opens the trace file and writes the start line " TRACE GESTARTET, TYPE=t".
// on not 0: tracing on with the given unit and type (1 header lines only,
// 2 with value lines; clamped to 1..2). on = 0: tracing off, unit 0, the type
// stays and no file is touched. A blank file name traces to standard error.
void TINIT(std::int64_t unit, std::int64_t on, std::string_view file, std::int64_t type);
// Closes the trace file; tracing off.
void TENDE();
void T4I(char mode, std::string_view name, std::int64_t n, std::int64_t x1, std::int64_t x2, std::int64_t x3,
         std::int64_t x4);
void T4R(char mode, std::string_view name, std::int64_t n, double x1, double x2, double x3, double x4);
void T4R8(char mode, std::string_view name, std::int64_t n, double x1, double x2, double x3, double x4);
void TAI(char mode, std::string_view name, std::int64_t n, std::int64_t lda, std::int64_t rows, std::int64_t cols,
         std::span<const std::int64_t> a);
void T2A4(char mode, std::string_view name, std::int64_t n, std::int64_t lda, std::int64_t rows, std::int64_t cols,
          std::span<const float> a);
void TAR8(char mode, std::string_view name, std::int64_t n, std::int64_t lda, std::int64_t rows, std::int64_t cols,
          std::span<const double> a);
// Header, then the count l' = min(l, length of text) in 6 places, a blank and
// the first l' characters.
void TCH(char mode, std::string_view name, std::int64_t n, std::int64_t l, std::string_view text);
// Header only, with text as the label.
void TAE(char mode, std::string_view text, std::int64_t n);

namespace kbase {

// The values that mark an argument without a value (T4I, T4R, T4R8).
constexpr std::int64_t kTraceUnsetInt = 32000;
constexpr double kTraceUnsetReal = 1e-20;

// The state of the trace, for tests and the trace command.
struct TraceState {
  bool on = false;
  std::int64_t unit = 0;
  std::int64_t type = 1;
  bool values = false;
  std::int64_t depth = 0;
  std::int64_t unset_int = kTraceUnsetInt;
  double unset_real = kTraceUnsetReal;
};
const TraceState& trace_state();

// The general real form of width w with 5 significant digits used by the
// trace lines ("    1234.5    ", " 0.12346E+06").
std::string trace_real(double v, int width);

}  // namespace kbase
