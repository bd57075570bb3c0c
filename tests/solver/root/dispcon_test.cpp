// Displacement control: the controlled degrees of freedom, their patterns
// per history of type 3 and the prescribed increments of a step.
#include "solver/root/dispcon.h"

#include "model_support.h"

namespace {

// A model of three nodes with two directions each and two controlled directions. The arrays are
// members so that what DISPCONI fills in through read() can be handed on to DISPCONV in the same
// test.
class DispconTest : public modeltest::InputFixture {
 public:
  void SetUp() override {
    InputFixture::SetUp();
    sol.i[1] = 3;  // nodes
    sol.i[2] = 4;  // equations
    sol.i[5] = 2;  // steps
    sulmsys.MAXNDF = 2;
    sulmsys.modex = 1;
    sulmsys.nproto = 1;
    load.nlhistory = 3;
    load.ldfac = 3;
    dispcon.dispcontrol = 1;
    dispcon.ncondisp = 2;
    dispcon.kfirst = dispcon.kpattern = dispcon.knext = 2;
  }
  // node 1 fixed, nodes 2 and 3 free (equations 1..4)
  std::vector<std::int32_t> ID = {0, 0, 1, 2, 3, 4};
  // Histories 1 and 3 are of type 3 and get a pattern; history 2 is of type 1 and gets none.
  std::vector<std::int32_t> TYPE = {3, 1, 3};
  std::vector<std::int32_t> EQ = std::vector<std::int32_t>(2), HIST = std::vector<std::int32_t>(2),
                            NODE = std::vector<std::int32_t>(2), DIR = std::vector<std::int32_t>(2);
  std::vector<double> VAL = std::vector<double>(2), FC = std::vector<double>(2), DL = std::vector<double>(2),
                      D = std::vector<double>(2);
  int read() {
    return DISPCONI(EQ.data(), HIST.data(), VAL.data(), FC.data(), DL.data(), D.data(), TYPE.data(), ID.data(),
                    NODE.data(), DIR.data());
  }
};

TEST_F(DispconTest, PatternsPerHistoryAndIncrementsPerStep) {
  // A line gives node, direction, history and value. Node 2 direction 1 is equation 1, node 3
  // direction 2 is equation 4.
  feed("2 1 1 0.5\n3 2 3 -0.25\n");
  ASSERT_EQ(read(), 0);
  EXPECT_EQ(EQ, (std::vector<std::int32_t>{1, 4}));
  EXPECT_EQ(key<double>(4, 1), (std::vector<double>{0, 0}));
  EXPECT_EQ(key<double>(4, 2), (std::vector<double>{0.5, 0}));
  EXPECT_EQ(key<double>(4, 3), (std::vector<double>{0, -0.25}));
  // Patterns start at key 2 and only histories of type 3 take one: history 1 at key 2, history 3
  // at key 3, so 4 is the next.
  EXPECT_EQ(dispcon.knext, 4);
  // factors: history 1 2 then 3, history 3 4 then 4
  const std::vector<double> FAC = {2, 0, 4, 3, 0, 4};
  FC = {10, 20};
  // R and U start with 9 and 7 so that entries DISPCONV clears can be told from entries it leaves
  // alone.
  std::vector<double> R(4, 9.0), U(4, 7.0);
  sol.i[10] = 1;
  ASSERT_EQ(DISPCONV(EQ.data(), VAL.data(), FC.data(), D.data(), FAC.data(), TYPE.data(), R.data(), U.data()), 0);
  // Value times the factor of step 1: 0.5 * 2 = 1 and -0.25 * 4 = -1. FAC holds the factors of all
  // three histories for step 1, then those for step 2.
  EXPECT_EQ(D, (std::vector<double>{1.0, -1.0}));
  EXPECT_EQ(R, (std::vector<double>{10, 0, 0, 20}));
  EXPECT_EQ(U, (std::vector<double>{1.0, 0, 0, -1.0}));
  // step 2: the increments; a constant factor holds its equation fixed
  U = {5, 5, 5, 5};
  sol.i[10] = 2;
  ASSERT_EQ(DISPCONV(EQ.data(), VAL.data(), FC.data(), D.data(), FAC.data(), TYPE.data(), R.data(), U.data()), 0);
  // From step 2 on the change of the factor counts: 0.5 * (3 - 2) = 0.5 and -0.25 * (4 - 4) = 0.
  EXPECT_EQ(D, (std::vector<double>{0.5, 0.0}));
  // Unlike in step 1, the uncontrolled equations 2 and 3 keep their 5; only the controlled ones
  // are overwritten.
  EXPECT_EQ(U, (std::vector<double>{0.5, 5, 5, 0.0}));
  auto l = listing();
  EXPECT_TRUE(std::find(l.begin(), l.end(), "     N O D A L    D I S P L A C E M E N T S") != l.end());
}

TEST_F(DispconTest, ControlledFixedDirectionIsRefused) {
  // Node 1 has 0 for both directions in ID, so there is no equation that could carry the
  // prescribed value.
  feed("1 1 1 0.5\n3 2 3 -0.25\n");
  EXPECT_EQ(read(), 1);
  auto t = tail(2);
  EXPECT_EQ(t[0], " Knoten 1 Richtung 1: vorgegebene Verschiebung auf festgehaltener Richtung");
  EXPECT_EQ(t[1], " <ROOT> DISPCONI");
}

}  // namespace
