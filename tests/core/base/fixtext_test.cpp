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
