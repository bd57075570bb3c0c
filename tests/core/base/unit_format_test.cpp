// Formatted transfers on units of the unit table.
#include "core/base/unit_format.h"

#include <gtest/gtest.h>

#include "core/base/units.h"
#include "sys_testutil.h"

namespace {

TEST(UnitFormat, WriteThenReadBackLineByLine) {
  systest::TempFolder dir;
  const std::string f = dir / "werte.txt";
  kbase::unit_options o;
  o.status = kbase::unit_status::replace;
  ASSERT_EQ(kbase::unit_open(77, f, o), 0);
  // The slash ends the first line, so this one call writes two.
  ASSERT_EQ(kbase::unit_fwrite(77, "(I5,F10.3/A)", {12, 3.25, "Ende"}), 0);
  ASSERT_EQ(kbase::unit_list_write(77, {1, 2.5, "x"}), 0);
  std::string msg;
  // Text does not fit an F field; the comparison below shows that not even a partial line was left
  // behind.
  EXPECT_EQ(kbase::unit_fwrite(77, "(F5.1)", {"kein Wert"}, &msg), 1);  // nothing written
  ASSERT_EQ(kbase::unit_close(77), 0);
  EXPECT_EQ(systest::read_file(f), "   12     3.250\nEnde\n           1   2.5000000000000000      x\n");

  // Reopened as an existing file, so reading starts at its first line.
  o.status = kbase::unit_status::old_file;
  ASSERT_EQ(kbase::unit_open(77, f, o), 0);
  std::int32_t n = 0;
  double x = 0;
  EXPECT_EQ(kbase::unit_fread(77, "(I5,F10.3)", {n, x}), 0);  // consumes one line
  EXPECT_EQ(n, 12);
  EXPECT_DOUBLE_EQ(x, 3.25);
  std::string word(4, ' ');
  EXPECT_EQ(kbase::unit_fread(77, "(A)", {word}), 0);
  EXPECT_EQ(word, "Ende");
  std::int32_t a = 0;
  double b = 0;
  std::string c(1, ' ');
  // Values are separated by blanks here, so the column widths of the list output do not matter.
  EXPECT_EQ(kbase::unit_list_read(77, {a, b, c}), 0);
  EXPECT_EQ(a, 1);
  EXPECT_DOUBLE_EQ(b, 2.5);
  EXPECT_EQ(c, "x");
  // The three lines are used up by the three reads above, hence -1 for the end of the file, as
  // opposed to 1 for a failure.
  EXPECT_EQ(kbase::unit_list_read(77, {a}, &msg), -1);
  ASSERT_EQ(kbase::unit_close(77), 0);

  // A unit that is not connected is a failure, not the end of a file.
  EXPECT_EQ(kbase::unit_fread(78, "(I5)", {a}, &msg), 1);
  EXPECT_EQ(kbase::unit_fwrite(78, "(I5)", {a}, &msg), 1);
}

}  // namespace
