/*
 * Checks that the last non-blank position counts from one, with zero where there is none.
 */
#include "core/base/nblank.h"

#include <gtest/gtest.h>

TEST(Nblank, LastNonBlankPosition) {
  // A tab is not a blank, and a length of 99 stops at the text's end.
  struct Case { std::string_view text; std::int64_t length; int want; };
  const Case cases[] = {
      {"abc   ", 6, 3}, {"abc", 3, 3},   {"      ", 6, 0}, {"", 0, 0},       {"abc", 0, 0},
      {"abc", -5, 0},   {"a bc  ", 4, 4}, {"a b", 2, 1},   {"ab\t ", 4, 3}, {"abc", 99, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(NBLANK(c.text, c.length), c.want) << '"' << c.text << '"' << c.length;
  EXPECT_EQ(NBLANK("x  "), 1);
}
