// The plan commands answered from the type-ahead line by the dialogue's own
// prompts, as a typed command line answers them.
#include "dialogue/kommandozeile.h"
#include "plans_support.h"

using namespace plantest;

TEST_F(PlansTest, NewPlanFromTheTypeAheadLine) {
  projekt_oeffnen();
  kplan::eingabe = {};
  kplan::eingabe.freie_mb = [] { return std::int64_t{100000}; };
  // Scale line 9 (1:100), format line 3 (A1), landscape, name, origin
  // broken off: the origin lies in the middle of the sheet.
  KOMMANDOZEILE.setzen("9 3 1 eg ]");
  ASSERT_EQ(PLNEU(), 0);
  EXPECT_EQ(std::string(kbase::trim_right(kdb::plan_name())), "EG");
  EXPECT_NEAR(kplan::fx0(1), -42.05, 1e-9);
  EXPECT_NEAR(kplan::fy1(1), 29.7, 1e-9);
  KOMMANDOZEILE.setzen("eg");
  EXPECT_EQ(PLKOPIE(), 0);  // "eg" is not in the file yet: copied
  EXPECT_TRUE(kbase::trim_right(kdb::plan_name()).empty());
  // The only plan of the file is read without a question.
  KOMMANDOZEILE.setzen("");
  ASSERT_EQ(PLLES_WAHL(), 0);
  EXPECT_EQ(std::string(kbase::trim_right(kdb::plan_name())), "EG");
  KOMMANDOZEILE.setzen("eg");
  EXPECT_EQ(PLKOPIE(), 1);
  EXPECT_TRUE(gemeldet("Plan existiert schon"));
  KOMMANDOZEILE.setzen("");
}
