// Convergence measures and the decision of the equilibrium iteration.
#include "solver/root/coverg.h"

#include <gtest/gtest.h>

#include <string>

#include "solver/libs/units.h"
#include "solver/root/blocks.h"

namespace {

// A problem of two equations: dU, U and G go into CALCOVERG, and iter_on is the flag expected
// after COVERG, 1 to iterate on and 0 to stop.
struct Case {
  const char* what;
  double dU[2], U[2], G[2];
  int iter;
  double ftol, dtol;
  int iter_on;
};

TEST(Convergence, Decisions) {
  std::string console;
  detail::sulmio::set_console_capture(&console);
  const Case cases[] = {
      {"first iteration is never converged", {1e-6, 0}, {1, 0}, {1e-9, 0}, 0, 0, 1, 1},
      {"no loads: ends after the first iteration", {0, 0}, {0, 0}, {0, 0}, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // equiter is global and keeps the tolerances set in iteration 0, so it is cleared before every
    // case.
    equiter = equiter_t{};
    equiter.epse = 1e-3;
    equiter.epsf = 1e-3;
    equiter.ftol = c.ftol;
    equiter.dtol = c.dtol;
    ASSERT_EQ(CALCOVERG(c.dU, c.U, c.G, 2, c.iter), 0);
    ASSERT_EQ(COVERG(c.iter), 0);
    EXPECT_EQ(equiter.iter_on, c.iter_on);
  }
  // a step: the tolerances come from iteration 0; ftol raises the force one
  equiter = equiter_t{};
  equiter.epse = 1e-3;
  equiter.epsf = 1e-3;
  equiter.ftol = 0.5;
  equiter.dtol = 1e-6;
  const double U[2] = {0, 0}, dU0[2] = {1e-3, 0}, G0[2] = {-100, 0};
  ASSERT_EQ(CALCOVERG(dU0, U, G0, 2, 0), 0);
  // The product of dU0 and G0 is 1e-3 * -100 = -0.1; times epse 1e-3 this gives -1e-4.
  EXPECT_NEAR(equiter.etolr, -1e-4, 1e-18);  // negative energy: compared by magnitude
  // epsf times the size of G0 is 1e-3 * 100 = 0.1, which is below ftol, so 0.5 is used.
  EXPECT_EQ(equiter.ftolr, 0.5);
  EXPECT_NEAR(equiter.dnorm, 1e-6 / 1e-16, 1e-2);  // zero U counts as 1e-16
  COVERG(0);
  EXPECT_EQ(equiter.iter_on, 1);
  // A force of 0.4 would fail against 0.1 but passes against 0.5, and the energy 1e-9 * 0.4 =
  // 4e-10 is far below 1e-4, so the iteration ends.
  const double U1[2] = {1e-3, 0}, dU1[2] = {1e-9, 0}, G1[2] = {0.4, 0};
  ASSERT_EQ(CALCOVERG(dU1, U1, G1, 2, 1), 0);
  COVERG(1);
  EXPECT_EQ(equiter.iter_on, 0);
  detail::sulmio::set_console_capture(nullptr);
  EXPECT_NE(console.find(" delta force :     0.40000E+00    dforce init :      0.50000E+00"), std::string::npos)
      << console;
}

}  // namespace
