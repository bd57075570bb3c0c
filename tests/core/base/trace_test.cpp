/*
 * Runs the trace routines and compares the lines they leave in the trace file, or on standard
 * error for a blank name, with the exact text expected. TINIT starts a trace and writes the start
 * line, the calls after it append a header line and, for type 2, value lines, and TENDE ends it.
 * Switch, type, unit and nesting depth live in one global state read through trace_state(), so
 * each test has to end its trace. The file is often read while tracing is still on, so lines must
 * reach it without waiting for TENDE.
 */
#include "core/base/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "tests/core/base/sys_testutil.h"

using namespace kbase;

namespace {

// Splits at LF only, so a CR would stay in its line. Text behind the last LF still counts as a
// line, but a final LF adds no empty one.
std::vector<std::string> lines_of(const std::string& path) {
  std::vector<std::string> out;
  std::string all = systest::read_file(path), line;
  for (char c : all) {
    if (c == '\n') {
      out.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

class Trace : public ::testing::Test {
 protected:
  // Members are destroyed after TearDown, so the trace ends while its folder still exists.
  void TearDown() override { TENDE(); }
  std::vector<std::string> lines() { return lines_of(file); }
  systest::TempFolder tmp;
  // Built from tmp, so it must stay declared after it.
  std::string file = tmp / "trace.dat";
};

TEST_F(Trace, EntryLineWithIntegerValues) {
  TINIT(17, 1, file, 2);
  EXPECT_TRUE(trace_state().on);
  EXPECT_EQ(trace_state().unit, 17);
  EXPECT_TRUE(unit_connected(17));
  // 32000 marks an integer as not set. Such a value is left out, not blanked: 5 and 7 stand side
  // by side, 13 columns each. 'A' raises the depth before its line is written.
  T4I('A', "GRUNDRIS", 1, 5, 32000, 32000, 7);
  T4I(' ', "GRUNDRIS", 2, 32000, 32000, 32000, 32000);  // nothing set: no value line
  // 'E' prints the current depth 1 and lowers it afterwards. The 0 counts as a value and is
  // printed.
  T4I('E', "GRUNDRIS", 3, -12345678901LL, 32000, 0, 32000);
  EXPECT_EQ(trace_state().depth, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         " TRACE GESTARTET, TYPE=2",
                         "  1  A      1  GRUNDRIS",
                         "            5            7",
                         "  1         2  GRUNDRIS",
                         "  1  E      3  GRUNDRIS",
                         " -12345678901            0",
                     }));
}

// Lower-case marks nest like upper-case ones: 'a' goes to 1, 'e' prints 1 and drops to 0, the
// extra 'E' prints 0 and leaves -1 for the last line.
TEST_F(Trace, TypeOneWritesHeadersOnly) {
  TINIT(17, 1, file, 1);
  T4I('a', "PROG", 1, 5, 32000, 32000, 7);
  TCH(' ', "PROG", 2, 4, "text");
  TAE('e', "PROG ENDE", 99999);
  // The field holds five digits: 99999 just fits, 123456 turns into five asterisks.
  TAE(' ', "TIEF", 123456);  // n too wide for its field
  TAE('E', "ZU WEIT", 1);    // unbalanced: the depth goes below 0
  TAE(' ', "NEGATIV", 1);
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         " TRACE GESTARTET, TYPE=1",
                         "  1  a      1  PROG",
                         "  1         2  PROG",
                         "  1  e  99999  PROG ENDE",
                         "  0     *****  TIEF",
                         "  0  E      1  ZU WEIT",
                         " -1         1  NEGATIV",
                     }));
}

TEST_F(Trace, TypeIsClampedAndOffMeansNothingIsWritten) {
  TINIT(17, 1, file, 7);
  EXPECT_EQ(trace_state().type, 2);
  EXPECT_TRUE(trace_state().values);
  TINIT(17, 1, file, 0);
  EXPECT_EQ(trace_state().type, 1);
  EXPECT_FALSE(trace_state().values);
  // No 'E' follows, so the depth is 1 until TENDE sets it back to 0.
  T4I('A', "X", 1, 1, 2, 3, 4);
  TENDE();
  EXPECT_FALSE(trace_state().on);
  EXPECT_EQ(trace_state().unit, 0);
  EXPECT_EQ(trace_state().depth, 0);
  const std::vector<std::string> after_end = lines();
  EXPECT_EQ(after_end, (std::vector<std::string>{" TRACE GESTARTET, TYPE=1", "  1  A      1  X"}));
  // After the end every write routine returns at once.
  double r[1] = {1.0};
  T4I('A', "X", 1, 1, 2, 3, 4);
  T4R('A', "X", 1, 1, 2, 3, 4);
  TAR8('A', "X", 1, 1, 1, 1, r);
  TCH('A', "X", 1, 1, "x");
  TAE('A', "X", 1);
  EXPECT_EQ(lines(), after_end);
  // The calls above carry 'A', yet none of them is counted.
  EXPECT_EQ(trace_state().depth, 0);
  // Turning tracing off does not touch an existing trace file, and the type
  // stays.
  TINIT(17, 0, file, 2);
  EXPECT_FALSE(trace_state().on);
  EXPECT_EQ(trace_state().unit, 0);
  EXPECT_EQ(trace_state().type, 1);
  EXPECT_EQ(lines(), after_end);
}

TEST_F(Trace, IntegerArrayRowByRow) {
  TINIT(17, 1, file, 2);
  std::vector<std::int64_t> a(40);
  std::iota(a.begin(), a.end(), 1);  // (i, j) = i + 2 (j - 1)
  // Storage is by column with two rows, so row 1 holds 1, 3 ... 39 and row 2 holds 2, 4 ... 40.
  TAI(' ', "FELD", 4, 2, 2, 20, a);
  std::vector<std::string> l = lines();
  // Start line, header, sizes line, then two lines for each of the two rows, as 20 columns break
  // after 15.
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[2], "max.Zeilen=       2  Anz.Zeilen=       2  Anz.Spalten=      20");
  std::string row1a = " ", row1b = " ", row2b = " ";
  for (int j = 1; j <= 15; ++j) row1a += " " + std::string(9 - std::to_string(2 * j - 1).size(), ' ') + std::to_string(2 * j - 1);
  for (int j = 16; j <= 20; ++j) row1b += " " + std::string(9 - std::to_string(2 * j - 1).size(), ' ') + std::to_string(2 * j - 1);
  for (int j = 16; j <= 20; ++j) row2b += " " + std::string(9 - std::to_string(2 * j).size(), ' ') + std::to_string(2 * j);
  EXPECT_EQ(l[3], row1a);
  EXPECT_EQ(l[4], row1b);
  EXPECT_EQ(l[6], row2b);
  // Rows below 1: the sizes line only. An array shorter than its sizes ends
  // each row at its last element instead of reading beyond it.
  TAI(' ', "LEER", 5, 2, 0, 20, a);
  std::vector<std::int64_t> small = {7, 8, 9};
  // Element (i, j) sits at index (i - 1) + 2 (j - 1): row 1 finds 7 at 0 and 9 at 2 but nothing at
  // 4, row 2 finds 8 at 1 and nothing at 3.
  TAI(' ', "KURZ", 6, 2, 2, 3, small);
  l = lines();
  ASSERT_EQ(l.size(), 7u + 2u + 4u);
  EXPECT_EQ(l[8], "max.Zeilen=       2  Anz.Zeilen=       0  Anz.Spalten=      20");
  EXPECT_EQ(l[11], "          7         9");
  EXPECT_EQ(l[12], "          8");
}

TEST_F(Trace, RealValuesAndArrays) {
  TINIT(17, 1, file, 2);
  // 1e-20 is the not-set mark for reals, while 0.0 is printed. T4R puts a blank and 12 columns per
  // value, T4R8 a blank and 14.
  T4R(' ', "R", 1, 1234.5, 1e-20, 0.0, -123456.0);
  T4R8(' ', "R8", 2, 1e-20, 1e-20, 0.5, 1e-20);
  T4R(' ', "NICHTS", 3, 1e-20, 1e-20, 1e-20, 1e-20);
  std::vector<float> f = {1.5f, -2.0f};
  T2A4(' ', "F", 4, 1, 1, 2, f);
  std::vector<double> d = {1e10};
  TAR8(' ', "D", 5, 1, 1, 1, d);
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         " TRACE GESTARTET, TYPE=2",
                         "  0         1  R",
                         "   1234.5       0.0000     -0.12346E+06",
                         "  0         2  R8",
                         "    0.50000    ",
                         "  0         3  NICHTS",
                         "  0         4  F",
                         "max.Zeilen=       1  Anz.Zeilen=       1  Anz.Spalten=       2",
                         "   1.5000     -2.0000    ",
                         "  0         5  D",
                         "max.Zeilen=       1  Anz.Zeilen=       1  Anz.Spalten=       1",
                         "  0.10000E+11",
                     }));
}

TEST_F(Trace, TextLineTakesAtMostTheText) {
  TINIT(17, 1, file, 2);
  std::string forty(40, 'T');
  // The count printed is the length used: 100 is cut to the 40 characters there are. Length 0
  // below drops the text line altogether.
  TCH(' ', "TXT", 1, 100, forty);
  TCH(' ', "TXT", 2, 3, "abcdef");
  TCH(' ', "TXT", 3, 0, "abc");
  std::vector<std::string> l = lines();
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[2], "    40 " + forty);
  EXPECT_EQ(l[4], "     3 abc");
  EXPECT_EQ(l[5], "  0         3  TXT");
}

TEST_F(Trace, OpenFailureAndStandardError) {
  // A trace file that cannot be opened: the state is set, nothing is written.
  TINIT(17, 1, tmp / "fehlt/trace.dat", 2);
  EXPECT_TRUE(trace_state().on);
  T4I('A', "X", 1, 1, 2, 3, 4);
  EXPECT_FALSE(std::filesystem::exists(tmp / "fehlt"));
  // A blank name traces to standard error.
  testing::internal::CaptureStderr();
  // Capturing has to begin before this call, since TINIT itself writes the start line.
  TINIT(17, 1, "    ", 1);
  TAE('A', "STDERR", 9);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(trace_state().unit, 0);
  EXPECT_EQ(err, " TRACE GESTARTET, TYPE=1\n  1  A      9  STDERR\n");
  // A new TINIT starts the file again from its beginning.
  TINIT(17, 1, file, 2);
  TAE(' ', "ALT", 1);
  TINIT(17, 1, file, 2);
  EXPECT_EQ(lines(), (std::vector<std::string>{" TRACE GESTARTET, TYPE=2"}));
  TENDE();
  EXPECT_FALSE(unit_connected(17));
  // A unit number outside the unit table still traces into the file.
  TINIT(5000, 1, file, 1);
  TAE('A', "GROSS", 1);
  EXPECT_EQ(lines(), (std::vector<std::string>{" TRACE GESTARTET, TYPE=1", "  1  A      1  GROSS"}));
}

TEST(TraceReal, GeneralFormWithFiveDigits) {
  struct Case {
    double v;
    int w;
    const char* want;
  };
  // The value is rounded to five digits before the form is chosen: 99999.5 becomes 100000 and
  // needs an exponent, 0.0999996 becomes 0.10000 and does not. Without an exponent four blanks
  // take its place, and a three-digit exponent drops the E.
  const Case cases[] = {
      {1234.5, 12, "  1234.5    "},   {0.0, 12, "  0.0000    "},       {123456.0, 12, " 0.12346E+06"},
      {0.5, 12, " 0.50000    "},     {99999.5, 12, " 0.10000E+06"},    {0.0999996, 12, " 0.10000    "}, {0.099999, 12, " 0.99999E-01"},
      {0.09, 12, " 0.90000E-01"},    {12345.6, 12, "  12346.    "},     {-1234.5, 12, " -1234.5    "},
      {-123456.0, 12, "-0.12346E+06"}, {1e-20, 12, " 0.10000E-19"},    {1e-101, 12, " 0.10000-100"},
      {1234.5, 14, "    1234.5    "}, {1.0, 12, "  1.0000    "},       {std::nan(""), 12, "         NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(trace_real(c.v, c.w), c.want) << c.v;
}

}  // namespace
