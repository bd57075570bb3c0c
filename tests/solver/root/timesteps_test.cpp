// Time values of the steps.
#include "solver/root/timesteps.h"

#include "model_support.h"

namespace {

using modeltest::InputFixture;

class TimeSteps : public InputFixture {};

TEST_F(TimeSteps, Forms) {
  soltest::write_file(dir_.file("steps.txt"), "; Schritte : 0.1 # Kommentar 9\n\n0.2 ; weiter : 0.3\n0.4 0.5\n");
  struct Case { std::string input; int n; std::vector<double> expect; };
  const std::vector<Case> cases = {
      {"0 0.5 0.25 1e-2", 3, {0.5, 0.25, 0.01}},
      {"1 \"" + dir_.file("steps.txt") + "\"", 4, {0.1, 0.2, 0.3, 0.4}},
      {"2 0.01", 4, {0.01, 0.01, 0.01, 0.01}},
      {"3 0.5 \"2*x\"", 4, {0.5, 1.0, 2.0, 3.0}},
      {"3 0.5 \"x-1\"", 1, {0.5}},
  };
  for (const auto& c : cases) {
    feed(c.input + "\n");
    std::vector<double> t(static_cast<std::size_t>(c.n), -1);
    EXPECT_EQ(INDELTAT(t.data(), c.n, 0), 0) << c.input;
    EXPECT_EQ(t, c.expect) << c.input;
  }
  EXPECT_FALSE(detail::sulmio::is_open(59));
}

TEST_F(TimeSteps, Failures) {
  soltest::write_file(dir_.file("two.txt"), "0.1 0.2\n");
  struct Case { std::string input; std::vector<std::string> tail; };
  const std::vector<Case> cases = {
      {"4", {" number should be between                   0 and                   3", " <LIBS> FRGETI",
             " <ROOT> INDELTAT"}},
      {"3 0.5 \"x-1\"", {" <ROOT> INDELTAT"}},  // f(1.0) = 0 at the third step
      {"1 Datei", {" line       1", " can't read text", " <LIBS> FRGETC", " <ROOT> RSTEPFIL", " <ROOT> INDELTAT"}},
      {"1 \"" + dir_.file("two.txt") + "\"",
       {" <LIBS> FRGETVD", " <ROOT> RSTEPFIL", " <ROOT> INDELTAT"}},
      {"1 \"" + dir_.file("none.txt") + "\"",
       {" ERROR: opening file " + dir_.file("none.txt"), " <LIBS> FRSTART", " <ROOT> RSTEPFIL", " <ROOT> INDELTAT"}},
  };
  for (const auto& c : cases) {
    feed(c.input + "\n");
    std::vector<double> t(3);
    EXPECT_EQ(INDELTAT(t.data(), 3, 0), 1) << c.input;
    EXPECT_EQ(tail(c.tail.size()), c.tail) << c.input;
    EXPECT_FALSE(detail::sulmio::is_open(59)) << c.input;
  }
}

TEST_F(TimeSteps, Printout) {
  std::vector<double> t = {0.01, 12.5};
  ASSERT_EQ(INDELTAT(t.data(), 2, 1), 0);
  ASSERT_EQ(INDELTAT(t.data(), 2, 2), 0);
  ASSERT_EQ(INDELTAT(t.data(), 2, 7), 0);
  const std::vector<std::string> expect = {
      "", "", "", "     T I M E    S T E P     I N C R E M E N T S", "", "            Step          time",
      "         1        0.0100000", "         2       12.5000000",
      "", "", "", "     ABSOLUTE  TIME  AT  LOADSTEP", "", "            Step          time",
      "         1            0.010", "         2           12.500"};
  EXPECT_EQ(listing(), expect);
}

}  // namespace
