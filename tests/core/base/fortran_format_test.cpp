// The Fortran formatter against the layouts gfortran produces: the expected
// strings in these tables are what gfortran 12 writes and reads.
#include "core/base/fortran_format.h"

#include "core/base/fixtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

using kbase::FItem;
using kbase::FRef;
using kbase::fread;
using kbase::fwrite;
using kbase::list_read;
using kbase::list_write;

namespace {

struct WriteCase {
  const char* format;
  FItem item;
  const char* expected;
};

TEST(FortranWrite, SingleValuesAsGfortran) {
  const WriteCase cases[] = {
    {"(F10.3)", 0.0, "     0.000"},
    {"(F10.3)", -0.0, "    -0.000"},
    {"(F10.3)", 0.5, "     0.500"},
    {"(F10.3)", 0.125, "     0.125"},
    {"(F10.3)", 2.5, "     2.500"},
    {"(F10.3)", -123.456, "  -123.456"},
    {"(F10.3)", 1.0e10, "**********"},
    {"(F10.3)", 0.001, "     0.001"},
    {"(F10.3)", -0.001, "    -0.001"},
    {"(F10.3)", 999.9999, "  1000.000"},
    {"(F5.2)", 0.5, " 0.50"},
    {"(F5.2)", -0.5, "-0.50"},
    {"(F5.2)", 0.05, " 0.05"},
    {"(F5.2)", 123.456, "*****"},
    {"(F4.1)", -0.5, "-0.5"},
    {"(F4.1)", 0.25, " 0.2"},
    {"(F3.0)", -1.0, "-1."},
    {"(F3.0)", 2.5, " 2."},
    {"(F3.0)", 3.5, " 4."},
    {"(F0.2)", 0.5, ".50"},
    {"(F0.2)", -0.001, "-.00"},
    {"(F0.2)", 12345.678, "12345.68"},
    {"(F0.0)", 0.0, "0."},
    {"(F0.0)", 2.5, "2."},
    {"(E12.5)", 0.0, " 0.00000E+00"},
    {"(E12.5)", 9.99996, " 0.10000E+02"},
    {"(E12.5)", 123.456, " 0.12346E+03"},
    {"(E12.5)", -2.75e-7, "-0.27500E-06"},
    {"(E12.5)", 1.0e100, " 0.10000+101"},
    {"(E12.5)", 1.0e-100, " 0.10000E-99"},
    {"(E9.2)", -1.0, "-0.10E+01"},
    {"(E9.2)", 1.0e100, " 0.10+101"},
    {"(E15.7E3)", 1.5e-5, " 0.1500000E-004"},
    {"(E15.7E3)", 6.02214076e23, " 0.6022141E+024"},
    {"(E12.4E1)", 123.456, "   0.1235E+3"},
    {"(E12.4E1)", 1.0e10, "************"},
    {"(D12.4)", 123.456, "  0.1235D+03"},
    {"(ES12.4)", 0.0, "  0.0000E+00"},
    {"(ES12.4)", 9.99996, "  1.0000E+01"},
    {"(ES12.4)", 123.456, "  1.2346E+02"},
    {"(EN12.4)", 9.99996, " 10.0000E+00"},
    {"(EN12.4)", 99999.5, " 99.9995E+03"},
    {"(EN12.4)", 123.456, "123.4560E+00"},
    {"(EN12.4)", 0.001, "  1.0000E-03"},
    {"(G12.5)", 0.0, "  0.0000    "},
    {"(G12.5)", 0.05, " 0.50000E-01"},
    {"(G12.5)", 0.0999996, " 0.10000    "},
    {"(G12.5)", 0.099996, " 0.99996E-01"},
    {"(G12.5)", 0.1, " 0.10000    "},
    {"(G12.5)", 9.99996, "  10.000    "},
    {"(G12.5)", 99999.5, " 0.10000E+06"},
    {"(G12.5)", 123.456, "  123.46    "},
    {"(G12.5)", 1.0e10, " 0.10000E+11"},
    {"(G9.2)", 0.5, " 0.50    "},
    {"(G9.2)", -123.456, "-0.12E+03"},
    {"(G12.5E3)", 123.456, " 123.46     "},
    {"(G12.5E3)", 1.0e100, "0.10000E+101"},
    {"(1PE12.4)", 0.0, "  0.0000E+00"},
    {"(1PE12.4)", 123.456, "  1.2346E+02"},
    {"(2PE12.4)", 123.456, "  12.346E+01"},
    {"(-1PE12.4)", 123.456, "  0.0123E+04"},
    {"(1PF8.2)", 1.0, "   10.00"},
    {"(1PG12.5)", 123.456, "  123.46    "},
    {"(1PG12.5)", 1.0e10, " 1.00000E+10"},
    {"(SP,F8.2)", -0.0, "   -0.00"},
    {"(SP,F8.2)", 1.0, "   +1.00"},
    {"(G0)", 0.0, "0.0000000000000000"},
    {"(G0)", 0.05, "0.50000000000000003E-1"},
    {"(G0)", 123.456, "123.45600000000000"},
    {"(G0)", 1.0e100, "0.10000000000000000E+101"},
    {"(F20.15)", 0.1, "   0.100000000000000"},
    {"(G0)", 1.5f, "1.50000000"},
    {"(G0)", 0.1f, "0.100000001"},
    {"(G0)", 1.0e-5f, "0.999999975E-5"},
    {"(G0)", 3.14159f, "3.14159012"},
    {"(G0)", -2.5e10f, "-0.249999995E+11"},
    {"(G0)", 0.0f, "0.00000000"},
    {"(G0)", 123456789.0f, "123456792."},
    {"(G0)", 1e38f, "0.999999968E+38"},
    {"(I5)", int32_t(0), "    0"},
    {"(I5)", int32_t(-42), "  -42"},
    {"(I5)", int32_t(12345), "12345"},
    {"(I5)", int32_t(2147483647), "*****"},
    {"(I3)", int32_t(0), "  0"},
    {"(I3)", int32_t(-42), "-42"},
    {"(I3)", int32_t(12345), "***"},
    {"(I3)", int32_t(2147483647), "***"},
    {"(I0)", int32_t(0), "0"},
    {"(I0)", int32_t(-42), "-42"},
    {"(I0)", int32_t(12345), "12345"},
    {"(I0)", int32_t(2147483647), "2147483647"},
    {"(I5.3)", int32_t(0), "  000"},
    {"(I5.3)", int32_t(-42), " -042"},
    {"(I5.3)", int32_t(12345), "12345"},
    {"(I5.3)", int32_t(2147483647), "*****"},
    {"(I5.0)", int32_t(0), "     "},
    {"(I5.0)", int32_t(-42), "  -42"},
    {"(I5.0)", int32_t(12345), "12345"},
    {"(I5.0)", int32_t(2147483647), "*****"},
    {"(SP,I5)", int32_t(0), "   +0"},
    {"(SP,I5)", int32_t(-42), "  -42"},
    {"(SP,I5)", int32_t(12345), "*****"},
    {"(SP,I5)", int32_t(2147483647), "*****"},
    {"(G8.3)", int32_t(0), "       0"},
    {"(G8.3)", int32_t(-42), "     -42"},
    {"(G8.3)", int32_t(12345), "   12345"},
    {"(G8.3)", int32_t(2147483647), "********"},
    {"(I20)", int64_t(9223372036854775807LL), " 9223372036854775807"},
    {"(I20)", int64_t(-9223372036854775807LL), "-9223372036854775807"},
    {"(I20)", int64_t(123LL), "                 123"},
    {"(I0)", int64_t(9223372036854775807LL), "9223372036854775807"},
    {"(I0)", int64_t(-9223372036854775807LL), "-9223372036854775807"},
    {"(I0)", int64_t(123LL), "123"},
    {"(A)", "abc", "abc"},
    {"(A)", "abcdef", "abcdef"},
    {"(A)", "", ""},
    {"(A3)", "abc", "abc"},
    {"(A3)", "abcdef", "abc"},
    {"(A3)", "", "   "},
    {"(A8)", "abc", "     abc"},
    {"(A8)", "abcdef", "  abcdef"},
    {"(A8)", "", "        "},
      // G with an F form that does not fit, and the shortest forms.
      {"(G7.3)", 99.9, "*******"},
      {"(G3.1)", 1.0, "***"},
      {"(G4.1)", 1.0, "****"},
      {"(G6.1)", 1.0, "1.    "},
      {"(G2.1)", 0.0, "**"},
      {"(G8.3)", 12345.6, ".123E+05"},
      {"(G9.3)", -0.5, "-.500    "},
      {"(G0.3)", 5.5e-3, "0.550E-2"},
      {"(G0.3)", 5.5, "5.50"},
      {"(F0.3)", -0.0004, "-.000"},
      {"(EN12.4)", 999.99996, "  1.0000E+03"},
      {"(EN12.4)", 99.999996, "100.0000E+00"},
      {"(EN12.4)", 0.99999996, "  1.0000E+00"},
      {"(E12.5)", 1.0e100, " 0.10000+101"},
      {"(L3)", true, "  T"},
      {"(L1)", false, "F"},
  };
  for (const WriteCase& c : cases) {
    EXPECT_EQ(fwrite(c.format, {c.item}), c.expected) << c.format;
  }
}

TEST(FortranWrite, InfinityAndNaNFitTheirField) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const WriteCase cases[] = {
      {"(F3.0)", inf, "Inf"},        {"(F3.0)", -inf, "***"},       {"(F3.0)", nan, "NaN"},
      {"(F5.1)", -inf, " -Inf"},     {"(F8.1)", inf, "Infinity"},  {"(F8.1)", -inf, "    -Inf"},  {"(F9.1)", inf, " Infinity"},
      {"(F9.1)", -inf, "-Infinity"}, {"(E12.4)", nan, "         NaN"},
      {"(SP,F8.1)", inf, "    +Inf"}, {"(SP,F10.1)", inf, " +Infinity"}, {"(F2.0)", inf, "**"},
  };
  for (const WriteCase& c : cases) {
    EXPECT_EQ(fwrite(c.format, {c.item}), c.expected) << c.format;
  }
}

TEST(FortranWrite, RecordsRepeatsTabsAndReversion) {
  struct Case {
    const char* format;
    std::vector<FItem> items;
    const char* expected;
  };
  const Case cases[] = {
      {"(I3,:,' x ',I3)", {5}, "  5"},
      {"(I3,' x ',I3)", {5}, "  5 x "},
      {"(3(I2,1X))", {1, 2, 3, 4, 5, 6, 7}, " 1  2  3\n 4  5  6\n 7"},
      {"(I2/I3)", {1, 2}, " 1\n  2"},
      {"(1X,79('-'))", {}, " -------------------------------------------------------------------------------"},
      {"(A,T10,A,TL3,A)", {"abc", "XY", "Z"}, "abc     ZXY"},
      {"(A,5X)", {"ab"}, "ab"},
      {"(2(I2,'|'),I3)", {1, 2, 3, 4, 5, 6, 7}, " 1| 2|  3\n 4| 5|  6\n 7|"},
      {"('a',2(I1,'b'),/,'c')", {1, 2, 3}, "a1b2b\nc\n3b"},
      {"(I2,2(I2,1X,I1))", {1, 2, 3, 4, 5, 6, 7, 8, 9}, " 1 2 3 4 5\n 6 7 8 9"},
      {"(A,TR2,A,T2,A)", {"abc", "d", "Z"}, "aZc  d"},
      {"(3HABC,I2)", {7}, "ABC 7"},
      {"(2X,A)", {"q"}, "  q"},
      {"(A, T40, F10.2, T71, F10.2)", {"Stahllage 1", 435.0, -12.5},
       "Stahllage 1                                435.00                         -12.50"},
      {"( 2 I 3 , f 6 . 1 )", {1, 2, 3.25}, "  1  2   3.2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fwrite(c.format, c.items), c.expected) << c.format;
  }
}

TEST(FortranWrite, ListDirectedLayout) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<FItem> items;
    const char* expected;
  };
  const Case cases[] = {
      {{1, std::int64_t(2), 1.5f, 2.5},
       "           1                    2   1.50000000       2.5000000000000000     "},
      {{"a", "b", 3}, " ab           3"},
      {{1.0e-5f, 1e20, true, "x"}, "   9.99999975E-06   1.0000000000000000E+020 T x"},
      {{0.0f, 0.0, -1.5e-300, 3.40282347e38f},
       "   0.00000000       0.0000000000000000       -1.5000000000000001E-300   3.40282347E+38"},
      {{inf, nan, 7}, "                  Infinity                       NaN           7"},
      {{123456789.0f, 0.1, 1e100, 99999999.0f},
       "   123456792.      0.10000000000000001        1.0000000000000000E+100   100000000.    "},
      {{"ab", 5, "cd", "e"}, " ab           5 cde"},
      {{9.9999999e-2f, 999999999.0f, 1.0e9f, 0.099999999},
       "  0.100000001       1.00000000E+09   1.00000000E+09   9.9999999000000006E-002"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list_write(c.items), c.expected);
  }
}

TEST(FortranWrite, MalformedFormatsAndWrongTypesAreReported) {
  const char* bad[] = {"I5", "(I5", "(F5)", "(Q5)", "(E10)", "('abc)", "(0I3)", "(I5) x", "(-2X)", "(T0)"};
  for (const char* f : bad) {
    EXPECT_THROW(fwrite(f, {1}), kbase::FormatError) << f;
    std::vector<std::string> recs{"old"};
    std::string msg;
    EXPECT_EQ(kbase::fwrite_status(f, {1}, recs, &msg), 1) << f;
    EXPECT_TRUE(recs.empty());
    EXPECT_FALSE(msg.empty());
  }
  EXPECT_THROW(fwrite("(F8.2)", {5}), kbase::FormatError);
  EXPECT_THROW(fwrite("(I5)", {5.0}), kbase::FormatError);
  EXPECT_THROW(fwrite("(A)", {5}), kbase::FormatError);
  EXPECT_THROW(fwrite("('x')", {5}), kbase::FormatError);  // no descriptor for the value
  EXPECT_THROW(fwrite("(4PE10.2)", {5.0}), kbase::FormatError);
  EXPECT_THROW(fwrite("(999999999I5)", {5}), kbase::FormatError);
}

TEST(FortranWrite, IntoAFixedLengthText) {
  std::string line(80, 'x');
  ASSERT_EQ(kbase::fwrite_into(line, "(A, T71, F10.3)", {kbase::L1("Druckzonenhöhe"), 0.1234}), 0);
  EXPECT_EQ(line.size(), 80u);
  EXPECT_EQ(line.substr(70), "     0.123");
  EXPECT_EQ(line.substr(14, 56), std::string(56, ' '));
  std::string small(5, 'x');
  std::string msg;
  EXPECT_EQ(kbase::fwrite_into(small, "(I6)", {1}, &msg), 1);  // too long
  EXPECT_EQ(small, "xxxxx");
  EXPECT_EQ(kbase::fwrite_into(small, "(I1/I1)", {1, 2}, &msg), 1);  // two records
  EXPECT_EQ(kbase::fwrite_into(small, "(I1", {1}, &msg), 1);
  EXPECT_EQ(small, "xxxxx");
  long long ll = 0;
  EXPECT_EQ(fread("(I12)", "99999999999", {ll}), 0);
  EXPECT_EQ(ll, 99999999999LL);
}

// ---- formatted input ----

TEST(FortranRead, IntegerFields) {
  struct Case {
    const char* format;
    const char* record;
    int status;
    std::int32_t value;
  };
  const Case cases[] = {
      {"(I5)", "  12 ", 0, 12},  {"(I5)", "1 2 3", 0, 123}, {"(BZ,I5)", "1 2 3", 0, 10203},
      {"(I5)", "     ", 0, 0},   {"(I5)", "12", 0, 12},     {"(BZ,I5)", "12", 0, 12},
      {"(I3)", "-7", 0, -7},     {"(I3)", "+", 1, -99},     {"(I3)", "1.5", 1, -99},
      {"(I4)", "12,3", 0, 12},   {"(I2)", "1a", 1, -99},    {"(I12)", "99999999999", 1, -99},
  };
  for (const Case& c : cases) {
    std::int32_t v = -99;
    EXPECT_EQ(fread(c.format, c.record, {v}), c.status) << c.format << " " << c.record;
    EXPECT_EQ(v, c.value) << c.format << " " << c.record;
  }
}

TEST(FortranRead, RealFields) {
  struct Case {
    const char* format;
    const char* record;
    int status;
    double value;
  };
  const Case cases[] = {
      {"(F5.2)", "12345", 0, 123.45},   {"(F5.2)", "1.5e2", 0, 150.0},    {"(F5.2)", "1.5+2", 0, 150.0},
      {"(F5.2)", "15-02", 0, 1.5e-3},   {"(E5.2)", "1.5d2", 0, 150.0},    {"(F5.2)", "  -.5", 0, -0.5},
      {"(F7.2)", "1.5 E 2", 0, 150.0},  {"(F10.2)", "1.5,2.5", 0, 1.5},   {"(F5.2)", "abc", 1, -99.0},
      {"(F5.2)", "1e", 1, -99.0},       {"(F5.2)", "+", 0, 0.0},          {"(F5.2)", ".", 0, 0.0},
      {"(F5.2)", "  ", 0, 0.0},         {"(F6.2)", " 1 2 3", 0, 1.23},    {"(BZ,F6.2)", " 1 2 3", 0, 102.03},
      {"(1P,F6.2)", "123", 0, 0.123},   {"(2P,F6.2)", "1.5", 0, 0.015},   {"(2P,F6.2)", "1.5e1", 0, 15.0},
      {"(G8.2)", "314", 0, 3.14},       {"(E10.3)", "0.12345E+2", 0, 12.345},
      {"(F5.1)", "1.2.3", 1, -99.0},    {"(F5.0)", "1e-2", 0, 0.01},      {"(F3.0)", "-", 0, 0.0},
      {"(F10.0)", "1e-400", 0, 0.0},    {"(F9.2)", "1+ ", 0, 0.01},       {"(F9.2)", "1+", 1, -99.0},
      {"(F9.2)", "1e ", 1, -99.0},      {"(F9.2)", "1e 5", 0, 1000.0},    {"(F9.2)", "-5e- ", 0, -0.05},
      {"(F9.2)", "e10001", 0, 0.0},     {"(F9.2)", "e10002", 1, -99.0},   {"(F9.2)", "1e-9999", 1, -99.0},
      {"(BZ,F9.2)", "2.92D +7", 0, 2.92e7}, {"(BZ,F9.2)", "6e ", 1, -99.0}, {"(F9.2)", "+-59", 0, 0.0},
  };
  for (const Case& c : cases) {
    double v = -99.0;
    EXPECT_EQ(fread(c.format, c.record, {v}), c.status) << c.format << " " << c.record;
    EXPECT_DOUBLE_EQ(v, c.value) << c.format << " " << c.record;
  }
  double v = 0;
  EXPECT_EQ(fread("(F30.0)", "1e400", {v}), 0);  // beyond the range: infinity
  EXPECT_TRUE(std::isinf(v));
  EXPECT_EQ(fread("(F8.0)", "Inf", {v}), 0);
  EXPECT_TRUE(std::isinf(v));
  EXPECT_EQ(fread("(F8.0)", "-nan", {v}), 0);
  EXPECT_TRUE(std::isnan(v));
  // A single-precision variable is rounded once from the decimal text.
  float f = 0;
  EXPECT_EQ(fread("(F12.0)", "16777217", {f}), 0);
  EXPECT_EQ(f, 16777216.0f);
  EXPECT_EQ(fread("(F10.0)", "0.1", {f}), 0);
  EXPECT_EQ(f, 0.1f);
}

TEST(FortranRead, TextAndLogicalFields) {
  struct Case {
    const char* format;
    const char* record;
    const char* value;  // read into a text of 6
  };
  const Case cases[] = {
      {"(A4)", "abcdefgh", "abcd  "}, {"(A)", "abcdefgh", "abcdef"}, {"(A2)", "abcdefgh", "ab    "},
      {"(A8)", "ab", "ab    "},       {"(A8)", "abcdefgh", "cdefgh"}, {"(T3,A2)", "abcdef", "cd    "},
      {"(5X,A3)", "abcdefgh", "fgh   "}, {"(A4)", "a,bc", "a,bc  "},
  };
  for (const Case& c : cases) {
    std::string s = "zzzzzz";
    EXPECT_EQ(fread(c.format, c.record, {s}), 0) << c.format;
    EXPECT_EQ(s, c.value) << c.format << " " << c.record;
  }
  std::string any;  // no fixed length: the whole field
  EXPECT_EQ(fread("(2X,A)", "ab cd ", {any}), 0);
  EXPECT_EQ(any, " cd ");

  bool b = false;
  EXPECT_EQ(fread("(L3)", " T ", {b}), 0);
  EXPECT_TRUE(b);
  EXPECT_EQ(fread("(L7)", ".false.", {b}), 0);
  EXPECT_FALSE(b);
  EXPECT_EQ(fread("(L4)", "  .t", {b}), 0);
  EXPECT_TRUE(b);
  std::string msg;
  EXPECT_EQ(fread("(L2)", "x", {b}, &msg), 1);
  EXPECT_TRUE(b);
  EXPECT_FALSE(msg.empty());
}

TEST(FortranRead, RecordsSlashesAndEnd) {
  kbase::LineSource src({"   1   2", "   3", "xx  4.5"});
  std::int32_t a = 0, b = 0, c = 0;
  double x = 0;
  EXPECT_EQ(fread("(2I4/I4/2X,F5.1)", src, {a, b, c, x}), 0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  EXPECT_DOUBLE_EQ(x, 4.5);
  std::string msg;
  EXPECT_EQ(fread("(I4)", src, {a}, &msg), -1);
  EXPECT_EQ(a, 1);

  // Reversion reads further records; the end of the input before the last
  // item is the end status, with the items read so far kept.
  // A short record reads as blanks.
  kbase::LineSource two({" 1 2", " 3"});
  std::int32_t v[5] = {0, 0, 0, 7, 7};
  EXPECT_EQ(fread("(2I2)", two, {v[0], v[1], v[2], v[3], v[4]}), -1);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[2], 3);
  EXPECT_EQ(v[3], 0);
  EXPECT_EQ(v[4], 7);

  // Wrong kinds and bad formats are failures, not crashes.
  EXPECT_EQ(fread("(F5.1)", "  12", {a}, &msg), 1);
  EXPECT_EQ(fread("(I5", "  12", {a}, &msg), 1);
  EXPECT_EQ(fread("('x',I5)", "  12", {a}, &msg), 1);
  std::int32_t small = 0;
  EXPECT_EQ(fread("(I12)", "99999999999", {small}), 1);
  std::int64_t big = 0;
  EXPECT_EQ(fread("(I12)", "99999999999", {big}), 0);
  EXPECT_EQ(big, 99999999999LL);
}

TEST(FortranRead, StreamRecordsLoseTheirCarriageReturn) {
  std::istringstream in("  12  ab\r\n3 4\r\n");
  kbase::StreamSource src(in);
  std::int32_t n = 0;
  std::string t(4, ' ');
  ASSERT_EQ(fread("(I4,A)", src, {n, t}), 0);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(t, "  ab");
  std::int32_t a = 0, b = 0;
  ASSERT_EQ(list_read(src, {a, b}), 0);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(list_read(src, {a}), -1);
}

// ---- list-directed input ----

TEST(FortranListRead, SeparatorsNullsRepeatsAndSlash) {
  struct Case {
    std::vector<std::string> records;
    int status;
    std::int32_t a, b, c;
  };
  const Case cases[] = {
      {{"1 2 3"}, 0, 1, 2, 3},   {{"1,,3"}, 0, 1, -9, 3},     {{"4 /"}, 0, 4, -9, -9},
      {{"2*7 8"}, 0, 7, 7, 8},   {{" , 5"}, -1, -9, 5, -9},    {{"1", ",2", "3"}, 0, 1, 2, 3},
      {{"1,", ",2", "3"}, 0, 1, -9, 2}, {{"2*, 4"}, 0, -9, -9, 4}, {{"1  ,  2", "", "3"}, 0, 1, 2, 3},
      {{"1 2"}, -1, 1, 2, -9},   {{"+7 x"}, 1, 7, -9, -9},     {{"7. 1 2"}, 1, -9, -9, -9},
      {{"12345678901234567890"}, 1, -9, -9, -9},
  };
  for (const Case& c : cases) {
    std::int32_t a = -9, b = -9, d = -9;
    kbase::LineSource src(c.records);
    std::string msg;
    EXPECT_EQ(list_read(src, {a, b, d}, &msg), c.status) << c.records[0];
    EXPECT_EQ(a, c.a) << c.records[0];
    EXPECT_EQ(b, c.b) << c.records[0];
    EXPECT_EQ(d, c.c) << c.records[0];
    if (c.status != 0) {
      EXPECT_FALSE(msg.empty());
    }
  }
}

TEST(FortranListRead, RealsTextsAndLogicals) {
  double x = -9, y = -9, z = -9;
  EXPECT_EQ(list_read("3*1.5", {x, y, z}), 0);
  EXPECT_DOUBLE_EQ(z, 1.5);
  EXPECT_EQ(list_read("1+5 -.5e-1, 1,5", {x, y, z}), 0);
  EXPECT_DOUBLE_EQ(x, 1e5);
  EXPECT_DOUBLE_EQ(y, -0.05);
  EXPECT_DOUBLE_EQ(z, 1.0);  // the comma separates: 1 and then 5
  EXPECT_EQ(list_read("12 inf", {x, y}), 0);
  EXPECT_DOUBLE_EQ(x, 12.0);
  EXPECT_TRUE(std::isinf(y));
  EXPECT_EQ(list_read("2.5.3", {x}), 1);
  EXPECT_EQ(list_read("x", {x}), 1);
  EXPECT_EQ(list_read("'1.5'", {x}), 1);

  std::string a(6, ' '), b(6, ' ');
  EXPECT_EQ(list_read("1.5d2 -3", {a, b}), 0);
  EXPECT_EQ(a, "1.5d2 ");
  EXPECT_EQ(b, "-3    ");
  EXPECT_EQ(list_read("'x''y',longword", {a, b}), 0);
  EXPECT_EQ(a, "x'y   ");
  EXPECT_EQ(b, "longwo");
  kbase::LineSource spans({"'abc", "def'"});
  EXPECT_EQ(list_read(spans, {a}), 0);
  EXPECT_EQ(a, "abcdef");
  std::int32_t n = 0;
  EXPECT_EQ(list_read("2*'q' 3", {a, b, n}), 0);
  EXPECT_EQ(a, "q     ");
  EXPECT_EQ(b, "q     ");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(list_read("ab/cd 5", {a, n}), 0);
  EXPECT_EQ(a, "ab    ");
  EXPECT_EQ(n, 3);  // the slash ended the read

  bool p = true, q = false;
  EXPECT_EQ(list_read("  .f  T", {p, q}), 0);
  EXPECT_FALSE(p);
  EXPECT_TRUE(q);
  EXPECT_EQ(list_read(".TRUE. 1e", {p, x}), 1);
  EXPECT_TRUE(p);
  EXPECT_EQ(list_read("tru", {p}), 0);
}

TEST(FortranFormat, WrittenValuesReadBackUnchanged) {
  const double values[] = {0.0, 1.0, -2.5, 3.14159265358979, 1.0e-7, -6.02214076e23, 123456.789};
  for (double v : values) {
    double back = 0;
    ASSERT_EQ(list_read(list_write({v}), {back}), 0);
    EXPECT_EQ(back, v);
    ASSERT_EQ(fread("(E25.17)", fwrite("(E25.17)", {v}), {back}), 0);
    EXPECT_EQ(back, v);
  }
  std::int64_t big = -9223372036854775807LL - 1;
  std::int64_t back = 0;
  ASSERT_EQ(list_read(list_write({big}), {back}), 0);
  EXPECT_EQ(back, big);
}

}  // namespace

namespace {

// Formats from outside the program (a placeholder's "#f..." or a damaged
// file) must give a status, never a crash or a runaway allocation.
TEST(FortranFormat, GarbageFormatsGiveAStatus) {
  const char alphabet[] = "(),.'\"/:0123456789IFEDGLAXTPSBNZHR -+*";
  std::uint32_t seed = 12345;
  auto rnd = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string f = "(";
    std::uint32_t len = rnd(12);
    for (std::uint32_t k = 0; k < len; ++k) f.push_back(alphabet[rnd(sizeof alphabet - 1)]);
    if (rnd(2)) f.push_back(')');
    std::vector<std::string> recs;
    int st = kbase::fwrite_status(f, {1, 2.5, "ab", true}, recs);
    EXPECT_TRUE(st == 0 || st == 1) << f;
    std::int32_t i = 0;
    double x = 0;
    std::string s(4, ' ');
    int rs = fread(f, "12 3.5 abc T", {i, x, s});
    EXPECT_TRUE(rs == 0 || rs == 1 || rs == -1) << f;
  }
  const char* huge[] = {"(E1000000.999999)", "(101P,F8.2)", "(99999999I5)", "(F10.99999)"};
  for (const char* f : huge) {
    std::vector<std::string> recs;
    EXPECT_EQ(kbase::fwrite_status(f, {"x"}, recs), 1) << f;
  }
  // Wide but sane fields still work: exact digits of the binary value.
  EXPECT_EQ(fwrite("(F30.25)", {0.1}), "   0.1000000000000000055511151");
  EXPECT_EQ(fwrite("(E50.45)", {0.1}), ".100000000000000005551115123125782702118158340E+00");
  EXPECT_EQ(fwrite("(E52.45)", {0.1}), " 0.100000000000000005551115123125782702118158340E+00");
}

}  // namespace
