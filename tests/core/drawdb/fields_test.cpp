/*
 * Checks how one-based row and column numbers map to flat column-major storage in the global
 * fields.
 */
#include "core/drawdb/fields.h"

#include <gtest/gtest.h>

TEST(DrawdbFields, ColumnMajorAccessorsAndBlankTextField) {
  kdb::felder_leeren();
  E_FELD.I(1, 1) = 10;
  E_FELD.I(2, 1) = -10;
  E_FELD.I(1, 13) = 7;
  E_FELD.R(400000, 2) = 2.5;
  EXPECT_EQ(E_FELD.i[0], 10);
  EXPECT_EQ(E_FELD.i[1], -10);
  // Column 13 starts after twelve columns of 400000 rows, so I(1, 13) is i[4800000].
  EXPECT_EQ(E_FELD.i[12 * 400000], 7);
  EXPECT_EQ(E_FELD.r[2 * 400000 - 1], 2.5);
  P_FELD.Y(3) = 1.5;
  EXPECT_EQ(P_FELD.r[500000 + 2], 1.5);
  EXPECT_TRUE(T_FELD.blank(1));
  EXPECT_TRUE(T_FELD.blank(62000));
  EXPECT_EQ(kdb::ziffer(1234567, 6), 2);
  EXPECT_EQ(kdb::ziffer(1234567, 1), 7);
  kdb::felder_leeren();
}
