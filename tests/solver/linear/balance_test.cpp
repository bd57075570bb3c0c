// The equilibrium of a linear load case: the loads against what holds the
// structure (the supports' reactions at their held directions, springs),
// on a two-node wall piece: node 1 held both ways, node 2 free, loaded
// with 10 downwards. The tolerance: 1e-3 of the loads, and besides the
// rounding of the forces of large displacements up to 5e-3 of them.
#include "solver/linear/balance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/root/blocks.h"
#include "solver/root/results.h"
#include "solver/root/solvers.h"
#include "tests/solver/root/numcap.h"

namespace {

class Gleichgewicht : public ::testing::Test {
 protected:
  void SetUp() override {
    sol = sol_t{};
    sulmsys = sulmsys_t{};
    sulmsys.MAXNDF = 2;
    out_.clear();
  }
  // The numbering: node 1 held (support 1 when `lager`), node 2 free with
  // equations 1 (x) and 2 (y).
  linbalance::Numbering numbering(bool lager) {
    sol.i[7] = lager ? 1 : 0;
    suppno_ = {lager ? 1 : 0, 0};
    return {id_.data(), suppno_.data(), 2, 2, lager ? 1 : 0, 2};
  }
  // One element's end forces at the two nodes (x, y each).
  void element(std::vector<double> f) {
    const std::int32_t nodes[2] = {1, 2}, dirs[2] = {1, 2};
    ASSERT_EQ(LAGERKR(rs_.data(), nodes, dirs, suppno_.data(), f.data(), 2, 2), 0);
  }
  // A spring at node 2 that takes f to the ground.
  void feder(std::vector<double> f) {
    const std::int32_t node[1] = {2}, dirs[2] = {1, 2};
    ASSERT_EQ(LAGERKR(rs_.data(), node, dirs, suppno_.data(), f.data(), 1, 2), 0);
  }
  // A solution with displacements of 1 and the matrix's diagonal 1000.
  linbalance::Solution solution() const { return {u_.data(), diagonal_.data()}; }
  std::vector<std::int32_t> id_ = {0, 0, 1, 2}, suppno_;
  std::vector<double> u_ = {0.0, -1.0}, diagonal_ = {1000.0, 1000.0};
  std::vector<double> load_ = {0.0, -10.0}, rs_ = {0.0, 0.0};
  numcap::Output out_;
};

// The element takes the load at node 2 and gives it to the support: 10 up.
TEST_F(Gleichgewicht, ReactionsThatTakeTheLoadBalance) {
  const auto m = numbering(true);
  const auto l = linbalance::loads(m, load_.data(), rs_.data());
  element({0.0, 10.0, 0.0, -10.0});
  EXPECT_EQ(linbalance::check(m, l, rs_.data(), solution(), 1), 0);
  EXPECT_EQ(out_.protocol(), "");
}

// Element forces that no longer balance the load (the solution of a free
// movement): the stop names the load case and both sums, on one line.
TEST_F(Gleichgewicht, ReactionsThatDoNotTakeTheLoadStopWithBothSums) {
  const auto m = numbering(true);
  const auto l = linbalance::loads(m, load_.data(), rs_.data());
  element({61.7, 156.4, -61.7, -156.4});
  EXPECT_EQ(linbalance::check(m, l, rs_.data(), solution(), 3), 1);
  EXPECT_EQ(out_.protocol(),
            " FEHLER: Lasten und Lagerkraefte nicht im Gleichgewicht in Lastfall 3: Summe der Lasten x=0.000, "
            "y=-10.000, z=0.000; Summe der Lagerkraefte x=61.700, y=156.400, z=0.000\n");
}

// A load at the support itself is in the table before the solution (with
// the opposite sign) and counts once; a spring takes the load of a node
// without a support.
TEST_F(Gleichgewicht, LoadsAtTheSupportAndSpringsCountOnce) {
  {
    const auto m = numbering(true);
    rs_ = {0.0, 4.0};  // a load of 4 downwards at node 1
    const auto l = linbalance::loads(m, load_.data(), rs_.data());
    element({0.0, 10.0, 0.0, -10.0});
    EXPECT_EQ(linbalance::check(m, l, rs_.data(), solution(), 1), 0) << out_.protocol();
  }
  {
    const auto m = numbering(false);
    const auto l = linbalance::loads(m, load_.data(), rs_.data());
    feder({0.0, -10.0});
    EXPECT_EQ(linbalance::check(m, l, rs_.data(), solution(), 1), 0) << out_.protocol();
    // a spring that takes half of it does not
    const auto l2 = linbalance::loads(m, load_.data(), rs_.data());
    feder({0.0, -5.0});
    EXPECT_EQ(linbalance::check(m, l2, rs_.data(), solution(), 2), 1);
  }
}

// What a spring takes of the load of 10 at node 2 (no support): within
// 1e-3 of the loads it balances, a spring that takes 9.9 stops (a
// tolerance of 1e-1 would pass it). Displacements of 1e7 m on a diagonal
// of 1e9 carry forces of rounding (u 1e16 = 1.1 kN, taken up to 5e-3 of the
// loads, 0.05): a miss of 0.04 passes with them, not without; 9.9 stops
// with them too.
TEST_F(Gleichgewicht, ToleranceOfTheLoadsAndOfLargeDisplacements) {
  struct Fall {
    double genommen;
    bool weit;  // displacements of 1e7 m
    int ergebnis;
  };
  const Fall faelle[] = {{10.0, false, 0}, {9.995, false, 0}, {9.98, false, 1}, {9.96, false, 1},
                         {9.9, false, 1},  {9.96, true, 0},   {9.9, true, 1},   {9.93, true, 1}};
  const auto m = numbering(false);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.genommen) + (f.weit ? " far" : ""));
    out_.clear();
    const auto l = linbalance::loads(m, load_.data(), rs_.data());
    feder({0.0, -f.genommen});
    const std::vector<double> u = {0.0, f.weit ? -1e7 : -1.0}, d = {1e9, 1e9};
    EXPECT_EQ(linbalance::check(m, l, rs_.data(), {u.data(), d.data()}, 1), f.ergebnis) << out_.protocol();
  }
}

// The stop names the equation that moves most, with its node and
// direction, after the sums (the program shows that node's place).
TEST_F(Gleichgewicht, StopNamesTheNodeThatMovesMost) {
  const auto m = numbering(false);
  numsolve::set_equation_numbers(id_.data(), 2, 2);
  const auto l = linbalance::loads(m, load_.data(), rs_.data());
  feder({0.0, -5.0});
  const std::vector<double> u = {0.3, -2.0};
  EXPECT_EQ(linbalance::check(m, l, rs_.data(), {u.data(), nullptr}, 4), 1);
  numsolve::set_equation_numbers(nullptr, 0, 0);
  EXPECT_EQ(out_.protocol(),
            " FEHLER: Lasten und Lagerkraefte nicht im Gleichgewicht in Lastfall 4: Summe der Lasten x=0.000, "
            "y=-10.000, z=0.000; Summe der Lagerkraefte x=0.000, y=5.000, z=0.000\n Gleichung 2: Knoten 2, Richtung 2\n");
}

}  // namespace
