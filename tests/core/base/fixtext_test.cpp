#include "core/base/fixtext.h"

#include <gtest/gtest.h>

#include "core/base/druckbar.h"

using namespace kbase;

TEST(FixedText, PadTrimAndCompareIgnoreTrailingBlanks) {
  EXPECT_EQ(pad("ab", 5), "ab   ");
  EXPECT_EQ(pad("abcdef", 3), "abc");
  EXPECT_EQ(trim_right("  a b  "), "  a b");
  EXPECT_EQ(used_length("    "), 0u);
  EXPECT_TRUE(equal_blank("PLAN1   ", "PLAN1"));
  EXPECT_FALSE(equal_blank(" PLAN1", "PLAN1"));
  char field[6];
  put_fixed(field, 6, "xy");
  EXPECT_EQ(std::string(field, 6), "xy    ");
}

TEST(FixedText, Cp1252RoundTripsThroughUtf8) {
  struct Case { const char* utf8; std::string latin; };
  const Case cases[] = {
      {"Größe", std::string("Gr\xF6\xDF" "e")},
      {"€ „x“ – ™", std::string("\x80 \x84x\x93 \x96 \x99")},
      {"Änderung", std::string("\xC4nderung")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(from_utf8(c.utf8), c.latin) << c.utf8;
    EXPECT_EQ(to_utf8(c.latin), c.utf8) << c.utf8;
  }
  // A character outside the code page and a broken sequence become '?'.
  EXPECT_EQ(from_utf8("\xE4\xB8\xAD"), "?");
  EXPECT_EQ(from_utf8("a\xC3"), "a?");
}

// A text from a file or a file name as it may be shown: control bytes and
// the bytes the code page leaves undefined become '?', every character of
// the code page stays.
TEST(FixedText, DruckbarErsetztSteuerzeichen) {
  struct Case { std::string roh, gezeigt; };
  const Case cases[] = {
      {"platte.ver", "platte.ver"},
      {std::string("pl\x07" "at\x1bte\x7f", 9), "pl?at?te?"},
      {std::string("a\0b\r\n\t", 6), "a?b???"},
      {std::string("\x81\x8D\x8F\x90\x9D"), "?????"},
      {std::string("\x80\x84\x9F\xA0\xC4\xFF"), std::string("\x80\x84\x9F\xA0\xC4\xFF")},
  };
  for (const auto& c : cases) EXPECT_EQ(druckbar(c.roh), c.gezeigt) << to_utf8(c.gezeigt);
}

// The strict decoder behind every UTF-8 reading: over-long forms,
// surrogates and code points above U+10FFFF are no UTF-8; a character that
// the text ends inside asks for more.
TEST(FixedText, Utf8ZeichenStreng) {
  struct Case {
    std::string bytes;
    int laenge;
    std::uint32_t cp;
  };
  const Case cases[] = {
      {"A", 1, 0x41},           {"\xC3\xA4", 2, 0xE4},     {"\xE2\x82\xAC", 3, 0x20AC},
      {"\xF0\x9F\x98\x80", 4, 0x1F600}, {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
      {"\xC0\xAF", 0, 0},       {"\xC1\xBF", 0, 0},        {"\xE0\x80\xAF", 0, 0},
      {"\xED\xA0\x80", 0, 0},   {"\xF0\x8F\xBF\xBF", 0, 0}, {"\xF4\x90\x80\x80", 0, 0},
      {"\xF5\x80\x80\x80", 0, 0}, {"\x80", 0, 0},          {"\xC3" "A", 0, 0},
      {"\xC3", -1, 0},          {"\xE2\x82", -1, 0},       {"\xF0\x9F\x98", -1, 0},
      {"\xE0\x80", 0, 0},
  };
  for (const auto& c : cases) {
    std::uint32_t cp = 0;
    EXPECT_EQ(utf8_char(c.bytes, cp), c.laenge) << to_utf8(c.bytes);
    if (c.laenge > 0) {
      EXPECT_EQ(cp, c.cp) << to_utf8(c.bytes);
    }
  }
  char b = 0;
  EXPECT_TRUE(to_8bit(0x20AC, b));
  EXPECT_EQ(b, '\x80');
  EXPECT_FALSE(to_8bit(0x4E2D, b));
  EXPECT_EQ(b, '?');
  EXPECT_FALSE(to_8bit(0x80, b)) << "U+0080 is no character of the code page: 0x80 is the euro sign";
}
