#include "solver/libs/freeformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "../solver_test_util.h"

namespace {

class Reader : public ::testing::Test, public soltest::ProtocolFixture {
 protected:
  // Writes the text to a file and attaches it to slot 1 on unit 3.
  std::string attach(const std::string& text, int slot = 1, int unit = 3) {
    std::string name = dir_.file("in" + std::to_string(slot) + ".slm");
    soltest::write_file(name, text);
    EXPECT_EQ(FRSTART(name, unit, slot), 0);
    return name;
  }
  std::string token(int slot = 1) {
    std::string t;
    EXPECT_EQ(FRNUM(t, slot), 0);
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }
  static std::string pad20(const std::string& s) { return s + std::string(20 - s.size(), ' '); }
};

TEST_F(Reader, LabelsCommentsAndLineBreaksAreSkipped) {
  ASSERT_EQ(FRSTART(std::string(KALMO_TEST_DATA) + "/solver/data/labels.slm", 3, 1), 0);
  // the label runs from ";" to the first ":"; b stands outside, the second
  // ":" opens a label that hides the 5
  std::vector<std::string> want = {"1250", "b", "5", "12", "7", "3", "1", "2", "3", "1.5E", "3"};
  for (const auto& w : want) EXPECT_EQ(token(), w);
  std::string t;
  EXPECT_EQ(FRNUM(t, 1), 1);  // end of file
}

TEST_F(Reader, ColumnsBeyond132AreNeverExamined) {
  attach(std::string(132, ' ') + "99\n" + std::string(130, ' ') + "12345\n" + "x\n");
  EXPECT_EQ(token(), "12");  // the token is cut at column 132
  int v = 0;
  EXPECT_EQ(FRGETI(v, 0, 10, 1), 1);  // "x" on physical line 3
  auto p = protocol();
  ASSERT_GE(p.size(), 3u);
  EXPECT_EQ(p[1], " line       3");
}

TEST_F(Reader, IntegerMessagesAndRanges) {
  std::string name = attach("7 0 12#\n -2147483648 2147483648\n");
  int v = -1;
  EXPECT_EQ(FRGETI(v, 1, 6, 1), 1);
  EXPECT_EQ(v, 7);  // stored before the range check
  EXPECT_EQ(FRGETI(v, 0, 3, 1), 0);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(FRGETI(v, 0, 3, 1), 1);
  EXPECT_EQ(FRGETI(v, -2147483647 - 1, 0, 1), 0);
  EXPECT_EQ(v, -2147483647 - 1);
  EXPECT_EQ(FRGETI(v, 0, 3, 1), 1);  // beyond 4 bytes
  auto p = protocol();
  std::vector<std::string> want = {
      " ERROR: reading file " + name,
      " line       1",
      " number out of range :                    7",
      " number should be between                   1 and                   6",
      " <LIBS> FRGETI",
      " ERROR: reading file " + name,
      " line       1",
      " error reading integer variable : " + pad20("12#"),
      " <LIBS> FRGETI",
      " ERROR: reading file " + name,
      " line       2",
      " error reading integer variable : " + pad20("2147483648"),
      " <LIBS> FRGETI",
  };
  EXPECT_EQ(p, want);
}

TEST_F(Reader, EndOfFileInAGetterWritesTheChain) {
  std::string name = attach("1\n\n");
  int v = 0;
  EXPECT_EQ(FRGETI(v, 0, 9, 1), 0);
  EXPECT_EQ(FRGETI(v, 0, 9, 1), 1);
  std::vector<std::string> want = {
      " ERROR: end of file reached in file " + name, " <LIBS> FRGETS", " <LIBS> FRNUM",
      " ERROR: reading file " + name, " line       2", " <LIBS> FRGETI"};
  EXPECT_EQ(protocol(), want);
}

TEST_F(Reader, AttachFailures) {
  std::string empty = dir_.file("empty.slm");
  soltest::write_file(empty, "   \n\n  \n");
  EXPECT_EQ(FRSTART(empty, 3, 1), 1);
  std::string missing = dir_.file("missing.slm");
  EXPECT_EQ(FRSTART(missing, 3, 1), 1);
  EXPECT_EQ(FRSTART(missing, 3, 6), 1);  // no such slot
  std::vector<std::string> want = {" ERROR: end of file reached in file " + empty, " <LIBS> FRGETS",
                                   " <LIBS> FRSTART", " ERROR: opening file " + missing,
                                   " <LIBS> FRSTART", " <LIBS> FRSTART"};
  EXPECT_EQ(protocol(), want);
}

TEST_F(Reader, LongTokensAreCutTo20Characters) {
  attach("123456789012345678901 5\n123456789012345678901 6\n");
  int v = 0;
  EXPECT_EQ(FRGETI(v, 0, 9, 1), 1);
  EXPECT_EQ(FRGETI(v, 0, 9, 1), 0);
  EXPECT_EQ(v, 5);  // the 21st character is skipped with the token
  double d = 0;
  EXPECT_EQ(FRGETD(d, 1), 0);
  EXPECT_DOUBLE_EQ(d, 12345678901234567890.0);
  EXPECT_EQ(FRGETI(v, 0, 9, 1), 0);
  EXPECT_EQ(v, 6);
}

TEST_F(Reader, RealForms) {
  struct Case { const char* text; bool ok; double value; };
  const Case cases[] = {
      {"12", true, 12.0},     {"-3.5", true, -3.5},  {"1.5D2", true, 150.0},
      {"2e-1", true, 0.2},    {"+.5", true, 0.5},    {"1.5d+1", true, 15.0},
      {"1.5E", true, 1.5},    {"abc", false, 0},     {"1.2.3", false, 0},
      {"-", false, 0},        {"1e5x", false, 0},    {"\t5", false, 0},
  };
  std::string text;
  for (const auto& c : cases) text += std::string(c.text) + "\n";
  attach(text);
  for (const auto& c : cases) {
    double d = -99;
    EXPECT_EQ(FRGETD(d, 1), c.ok ? 0 : 1) << c.text;
    if (c.ok) { EXPECT_DOUBLE_EQ(d, c.value) << c.text; }
  }
  // a failing real writes only the file and line lines before its tag
  auto p = protocol();
  ASSERT_GE(p.size(), 3u);
  EXPECT_EQ(p[1], " line       8");
  EXPECT_EQ(p[2], " <LIBS> FRGETD");
}

// Reals read as the correctly rounded value of their text, bit for bit,
// whether they take the short conversion (up to 15 significant digits and a
// power of ten up to 22) or the general one beyond those limits.
TEST_F(Reader, RealsAreCorrectlyRoundedOnBothSidesOfTheShortForm) {
  const char* texts[] = {
      "0.1", "0.2000000", "-0.0000000", "30000000.", "1.0D+03", "1.E3", "1.e7", "-.5e-3", "00012.5000",
      "0.00002", "+000", "123456789012345", "1234567890123456", "9007199254740993", "0.30000000000000004",
      "1e22", "1e23", "1.5e-22", "1.5e-23", "12345e-27", "0.000000000000000001", "4.9e-324",
      "1e-400", "2.2250738585072e-308", "1.79769313486231e308", "0.1234567890123456",
      "-98765.4321d-10", "7D0", "6e+00022",
  };
  std::string text;
  for (const char* t : texts) text += std::string("  ") + t + "  \n";
  attach(text);
  for (const char* t : texts) {
    double d = -99;
    ASSERT_EQ(FRGETD(d, 1), 0) << t;
    std::string c(t);
    for (char& x : c)
      if (x == 'D' || x == 'd') x = 'e';
    const double want = std::strtod(c.c_str(), nullptr);
    EXPECT_EQ(d, want) << t;
    EXPECT_EQ(std::signbit(d), std::signbit(want)) << t;
  }
  EXPECT_TRUE(protocol().empty());
}

// A real ends at a blank, ";" or ":" and at column 132; a token longer than
// 20 characters is cut, its value is that of the cut text.
TEST_F(Reader, RealsEndAtSeparatorsAndLongOnesAreCut) {
  struct Fall { const char* text; double value; };
  const Fall faelle[] = {
      {"1.5;label:", 1.5},
      {"2.5E1:label:", 25.0},
      {"-7.25;x:", -7.25},
      {"00000000000000000000012.5", 0.0},       // 20 zeros
      {"0.0000000000000000012", 1e-18},        // 0.000000000000000001
      {"12.50000000000000000007", 12.5},        // 12.50000000000000000
      {"1.2345678901234567E5", 123456.78901234567},  // 20 characters, more than 15 digits
      {"0.25D+001", 2.5},
  };
  std::string text;
  for (const auto& f : faelle) text += std::string(" ") + f.text + " 9\n";
  text += std::string(128, ' ') + "1.2559\n";  // columns 129 .. 132: "1.25"
  attach(text);
  for (const auto& f : faelle) {
    double d = -99;
    ASSERT_EQ(FRGETD(d, 1), 0) << f.text;
    EXPECT_EQ(d, f.value) << f.text;
    int neun = 0;
    ASSERT_EQ(FRGETI(neun, 0, 9, 1), 0) << f.text;
    EXPECT_EQ(neun, 9) << f.text;
  }
  float r = 0;
  ASSERT_EQ(FRGETR(r, 1), 0);
  EXPECT_EQ(r, 1.25f);
  EXPECT_TRUE(protocol().empty());
}

// The forms a real token must not take; each fails on its own line.
TEST_F(Reader, BadRealsFailWithTheirLine) {
  const char* texts[] = {"1e+", "1.5D-", "+", ".", "-.", "1..5", "1.5.", "1e5.", "1e2e3", "1e400", "-1D999",
                         "e5", "1.5f", "0x10", "1,5", "5-"};
  std::string text;
  for (const char* t : texts) text += std::string(t) + "\n";
  attach(text);
  for (const char* t : texts) {
    double d = -99;
    EXPECT_EQ(FRGETD(d, 1), 1) << t;
    EXPECT_EQ(d, -99) << t;
  }
  // file, line and tag for each
  auto p = protocol();
  ASSERT_EQ(p.size(), 3u * std::size(texts));
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    char l[32];
    std::snprintf(l, sizeof l, " line %7zu", i + 1);
    EXPECT_EQ(p[3 * i + 1], l) << texts[i];
  }
}

// Integers: sign and digits only, ended by a blank, ";" or ":"; the bounds
// of 4-byte integers on both sides.
TEST_F(Reader, IntegerFormsAndSeparators) {
  attach("+7 -0 007 999999999 -999999999 2147483647 -2147483648;label:12:label;13\n"
         "2147483648 -2147483649 1- --1 +-1 1e3 1.0 5x - 12345678901\n");
  const int want[] = {7, 0, 7, 999999999, -999999999, 2147483647, -2147483647 - 1, 12, 13};
  for (int w : want) {
    int v = -1;
    EXPECT_EQ(FRGETI(v, -2147483647 - 1, 2147483647, 1), 0) << w;
    EXPECT_EQ(v, w);
  }
  ASSERT_TRUE(protocol().empty());
  const char* schlecht[] = {"2147483648", "-2147483649", "1-", "--1", "+-1", "1e3", "1.0", "5x", "-",
                            "12345678901"};
  for (const char* t : schlecht) {
    int v = -1;
    EXPECT_EQ(FRGETI(v, -2147483647 - 1, 2147483647, 1), 1) << t;
    EXPECT_EQ(v, -1) << t;
  }
  auto p = protocol();
  ASSERT_EQ(p.size(), 4u * std::size(schlecht));
  for (std::size_t i = 0; i < std::size(schlecht); ++i)
    EXPECT_EQ(p[4 * i + 2], " error reading integer variable : " + pad20(schlecht[i]));
}

TEST_F(Reader, VectorsStopAtTheFirstFailure) {
  std::string name = attach("1 2 x 4\n5 6 7 3.5 9 99\n");
  int iv[4] = {0, 0, 0, 0};
  EXPECT_EQ(FRGETVI(iv, 4, 0, 9, 1), 1);
  EXPECT_EQ(iv[0], 1);
  EXPECT_EQ(iv[1], 2);
  EXPECT_EQ(FRGETVI(iv, 0, 0, 9, 1), 0);  // a count of 0 reads nothing
  EXPECT_EQ(FRGETVI(iv, 2, 0, 9, 1), 0);  // 4 and 5
  EXPECT_EQ(iv[0], 4);
  double dv[3] = {};
  EXPECT_EQ(FRGETVD(dv, 3, 1), 0);
  EXPECT_DOUBLE_EQ(dv[2], 3.5);
  float fv[2] = {};
  EXPECT_EQ(FRGETVR(fv, 2, 1), 0);
  EXPECT_FLOAT_EQ(fv[1], 99.0f);
  auto p = protocol();
  std::vector<std::string> want = {" ERROR: reading file " + name, " line       1",
                                   " error reading integer vector element (    3): " + pad20("x"),
                                   " <LIBS> FRGETVI"};
  EXPECT_EQ(p, want);
}

TEST_F(Reader, QuotedTexts) {
  std::string name = attach("; name : \"dat/h1.txt\" 5\n"
                            "\"abc\n"
                            "\"\" \"a ;:# b\" \"long text\"\n"
                            "abc\n"
                            "x \"\n");
  std::string t;
  int n = -1;
  EXPECT_EQ(FRGETC(t, 20, n, 1), 0);
  EXPECT_EQ(n, 10);
  EXPECT_EQ(t, "dat/h1.txt" + std::string(10, ' '));
  int v = 0;
  EXPECT_EQ(FRGETI(v, 0, 9, 1), 0);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(FRGETC(t, 20, n, 1), 0);  // no closing quote: to the line's end
  EXPECT_EQ(t.substr(0, n), "abc");
  EXPECT_EQ(FRGETC(t, 20, n, 1), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(FRGETC(t, 20, n, 1), 0);
  EXPECT_EQ(t.substr(0, n), "a ;:# b");
  EXPECT_EQ(FRGETC(t, 4, n, 1), 0);  // cut to the declared length
  EXPECT_EQ(n, 4);
  EXPECT_EQ(t, "long");
  EXPECT_EQ(FRGETC(t, 20, n, 1), 1);  // abc without a quote
  std::string tok;
  EXPECT_EQ(FRNUM(tok, 1), 0);  // x
  EXPECT_EQ(FRGETC(t, 20, n, 1), 1);  // a lone quote ending the line
  EXPECT_EQ(FRGETC(t, 20, n, 1), 1);  // end of file
  std::vector<std::string> want = {
      " ERROR: reading file " + name, " line       4", " can't read text", " <LIBS> FRGETC",
      " ERROR: reading file " + name, " line       5", " can't read text", " <LIBS> FRGETC",
      " ERROR: end of file reached in file " + name, " <LIBS> FRGETS", " <LIBS> FRGETC"};
  EXPECT_EQ(protocol(), want);
}

TEST_F(Reader, ReattachingStartsAgainAndSlotsAreIndependent) {
  std::string name = attach("1\r\n2\r\n");
  attach("10 20\n", 2, 99);
  int v = 0;
  EXPECT_EQ(FRGETI(v, 0, 99, 1), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(FRGETI(v, 0, 99, 2), 0);
  EXPECT_EQ(v, 10);
  EXPECT_EQ(FRGETI(v, 0, 99, 1), 0);
  EXPECT_EQ(v, 2);  // CR LF line ends read alike
  detail::sulmio::close_unit(3);
  EXPECT_EQ(FRSTART(name, 3, 1), 0);
  EXPECT_EQ(FRGETI(v, 0, 99, 1), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(FRGETI(v, 0, 99, 2), 0);
  EXPECT_EQ(v, 20);
}

TEST_F(Reader, TraceAnnouncesTheRoutines) {
  erro.itrace = 1;
  std::string console;
  detail::sulmio::set_console_capture(&console);
  attach("4\n");
  int v = 0;
  EXPECT_EQ(FRGETI(v, 0, 9, 1), 0);
  detail::sulmio::set_console_capture(nullptr);
  EXPECT_NE(console.find(" shwsub : <LIBS>  FRGETS\n"), std::string::npos);
  EXPECT_NE(console.find(" shwsub : <LIBS> FRGETI\n"), std::string::npos);
}

// The engine as the main program builds it: 8-byte integers, "#" as an
// ordinary character; its lines in memory, messages and tags gathered.
struct Hauptleser {
  explicit Hauptleser(std::vector<std::string> z) : lines(std::move(z)) {}
  Hauptleser(const Hauptleser&) = delete;
  std::vector<std::string> lines;
  std::size_t next = 0;
  std::vector<std::string> msgs;
  detail::ffread::Reader<std::int64_t> r{
      detail::ffread::Io{[](std::int64_t, const std::string&) { return 0; },
                         [this](std::int64_t, std::string& l) {
                           if (next >= lines.size()) return -1;
                           l = lines[next++];
                           return 0;
                         },
                         [this](detail::ffread::Msg, const std::string& l, const std::string&) { msgs.push_back(l); },
                         [this](std::string_view t) { msgs.emplace_back(t); }, nullptr, nullptr, nullptr,
                         nullptr, nullptr},
      detail::ffread::Options{256, false}};
};

TEST(ReaderEngine, MainProgramBuild) {
  Hauptleser h({"12#3 ; label : 5000000000", "x"});
  auto& r = h.r;
  ASSERT_EQ(r.start("f", 3, 1), 0);
  std::string t;
  ASSERT_EQ(r.num(t, 1), 0);
  EXPECT_EQ(t.substr(0, 4), "12#3");
  std::int64_t v = 0;
  ASSERT_EQ(r.geti(v, 0, 6000000000LL, 1), 0);
  EXPECT_EQ(v, 5000000000LL);
}

// 8-byte integers read from lines: ended by a blank, ";" or ":" or column
// 132, a token longer than 20 characters cut; up to 18 digits and beyond.
TEST(ReaderEngine, EightByteIntegersOnTheirLines) {
  Hauptleser h({"999999999999999999;label:-999999999999999999:x:1234567890123456789",
                "-9223372036854775808 +0012 -0 000000000000000000001234 7",
                std::string(130, ' ') + "4567",  // columns 131, 132: "45"
                "9223372036854775808"});
  auto& r = h.r;
  auto& msgs = h.msgs;
  ASSERT_EQ(r.start("f", 3, 1), 0);
  const std::int64_t lo = std::numeric_limits<std::int64_t>::min(), hi = std::numeric_limits<std::int64_t>::max();
  const std::int64_t want[] = {999999999999999999LL, -999999999999999999LL, 1234567890123456789LL, lo, 12, 0, 0, 7,
                               45};
  for (std::int64_t w : want) {
    std::int64_t v = -1;
    ASSERT_EQ(r.geti(v, lo, hi, 1), 0) << w;
    EXPECT_EQ(v, w);
  }
  EXPECT_TRUE(msgs.empty());
  std::int64_t v = -1;
  EXPECT_EQ(r.geti(v, lo, hi, 1), 1);
  ASSERT_EQ(msgs.size(), 4u);
  EXPECT_EQ(msgs[1], " line       4");
  EXPECT_EQ(msgs[2], " error reading integer variable : 9223372036854775808 ");
}

// 8-byte integers: the 18 digits that always fit and the bounds beyond them.
TEST(ReaderEngine, EightByteIntegerBounds) {
  using detail::ffread::to_integer;
  struct Fall { const char* text; bool ok; std::int64_t value; };
  const Fall faelle[] = {
      {"999999999999999999", true, 999999999999999999LL},
      {"-999999999999999999", true, -999999999999999999LL},
      {"9223372036854775807", true, 9223372036854775807LL},
      {"-9223372036854775808", true, -9223372036854775807LL - 1},
      {"9223372036854775808", false, 0},
      {"-9223372036854775809", false, 0},
      {"00000000000000000000042", true, 42},
      {"  -12  ", true, -12},
      {"1 2", true, 12},  // blanks inside a token count for nothing
      {"", false, 0},
      {"   ", false, 0},
  };
  for (const auto& f : faelle) {
    std::int64_t v = -7;
    EXPECT_EQ(to_integer<std::int64_t>(f.text, v), f.ok) << f.text;
    EXPECT_EQ(v, f.ok ? f.value : -7) << f.text;
  }
}

}  // namespace
