// Work-array partition of the load-step analyses: the storage check of the
// stiffness matrix, the equation blocks of the band solver and the layout.
#include <gtest/gtest.h>

#include <string>

#include "core/base/fixtext.h"
#include "solver/root/blocks_num.h"
#include "solver/root/numio.h"
#include "tests/solver/root/numcap.h"
#include "solver/root/partition.h"

namespace {

class PartitionTest : public ::testing::Test {
 protected:
  numcap::Output out_;
  void SetUp() override {
    sol = sol_t{};
    sulmsys = sulmsys_t{};
    dyvar = dyvar_t{};
    dim = dim_t{};
    numblk::run = numblk::RunBlock{};
    out_.clear();
    numblk::istady() = 1;
    numblk::maxndf() = 2;
    dim.w[1] = 1;
    dim.w[2] = 1;
  }
  // mtot giving the wanted free room lstiff for the stiffness matrix (for a
  // static run the arrays behind it take 7 vectors of neq reals; behind them
  // the element groups' data, whose first word behind lies at most at mtot).
  static std::int64_t mtot_for(std::int64_t lstiff) {
    const std::int64_t w3 = numpart::real_word(dim.w[2] + numblk::neq() + 1);
    const std::int64_t nfree = w3 + 7 * 2 * numblk::neq();
    return lstiff + nfree + dim.max_elpmat_data;
  }
  std::int32_t avg = 0, m = 0, d = 0;
};

TEST_F(PartitionTest, InCoreMatrixMustFitToTheWord) {
  numblk::neq() = 1000;
  numblk::nwk() = 50000;
  numblk::isolver() = 1;
  dim.mtot = mtot_for(99999);
  EXPECT_EQ(DIMENS(avg, m, d), 1);
  const std::string& p = out_.protocol();
  EXPECT_NE(p.find(" mtot, nwk*itwo, lstiff"), std::string::npos);
  EXPECT_NE(p.find(" max_elpmat_data"), std::string::npos);
  // outside a run the settings file is named without its folder
  const std::string hint = kbase::L1(" Arbeitsvektor in sulmtap.def: " + std::to_string(dim.mtot) +
                                     " Worte, benötigt mindestens " + std::to_string(dim.mtot + 1) + " Worte\n");
  EXPECT_NE(p.find(" ***  E R R O R   Storage exceeded by 1\n" + hint + " <ROOT> DIMENS\n"), std::string::npos) << p;
  out_.clear();
  dim.mtot = mtot_for(100000);
  ASSERT_EQ(DIMENS(avg, m, d), 0);
  EXPECT_EQ(avg, 50);
  EXPECT_EQ(numblk::run.block_switch, 1);
  EXPECT_EQ(dim.neqblock, 1000);
  // The second pass puts the matrix in: mass storage starts behind it and
  // the last array ends inside the work vector.
  EXPECT_EQ(dim.w[5], dim.w[3] + 2 * 50000);
  EXPECT_LE(dim.nfree + dim.max_elpmat_data, dim.mtot);
  // The two protocol lines come once per pass.
  const std::string& q = out_.protocol();
  EXPECT_NE(q.find(" nfree, nend, maxest"), q.rfind(" nfree, nend, maxest"));
}

TEST_F(PartitionTest, BandSolverBlocks) {
  numblk::isolver() = 2;
  numblk::nband() = 100;
  numblk::neq() = 10000;
  dim.mtot = mtot_for(100000);
  ASSERT_EQ(DIMENS(avg, m, d), 0);
  EXPECT_EQ(dim.neqblock, 500);
  EXPECT_EQ(numblk::run.block_switch, 2);
  EXPECT_EQ(numblk::nwk(), 50000);
  out_.clear();
  dim.mtot = mtot_for(20000);
  EXPECT_EQ(DIMENS(avg, m, d), 1);
  EXPECT_NE(out_.protocol().find("Storage exceeded by 0\n"),
            std::string::npos);
  // Everything fits: one block.
  dim.mtot = mtot_for(2000000);
  ASSERT_EQ(DIMENS(avg, m, d), 0);
  EXPECT_EQ(numblk::run.block_switch, 1);
  EXPECT_EQ(dim.neqblock, 10000);
  EXPECT_EQ(numblk::nwk(), 1000000);
}

// The profile solvers hold the diagonal and one or two profiles; their
// length is checked against the room before the layout uses it.
TEST_F(PartitionTest, ProfileSolverLengthIsChecked) {
  numblk::neq() = 100;
  numblk::run.nprofile = 900;
  numblk::isolver() = 5;
  dim.mtot = mtot_for(2 * (100 + 1800) - 1);
  EXPECT_EQ(DIMENS(avg, m, d), 1);
  dim.mtot = mtot_for(2 * (100 + 1800));
  ASSERT_EQ(DIMENS(avg, m, d), 0);
  EXPECT_EQ(numblk::nwk(), 1900);
  EXPECT_EQ(dim.w[5], dim.w[3] + 2 * 1900);
}

TEST_F(PartitionTest, DynamicRunLaysOutMassAndRealArraysOnEightByteWords) {
  numblk::istady() = 2;
  numblk::neq() = 11;
  numblk::nwk() = 40;
  numblk::nsupp() = 3;
  dyvar.imass = 2;
  dyvar.idamp = 1;
  numblk::isolver() = 1;
  dim.mtot = 100000;
  ASSERT_EQ(DIMENS(avg, m, d), 0);
  EXPECT_EQ(m, 40);
  EXPECT_EQ(d, 11);
  const auto& w = dim.w;
  EXPECT_EQ(w[42], 14);  // behind 12 address words, on the next even word
  EXPECT_EQ(w[3], w[42] + 2 * 2 * 3);
  EXPECT_EQ(w[6], w[5] + 2 * 40);
  EXPECT_EQ(w[9], w[8] + 2 * 11);
  EXPECT_EQ(w[18], w[47] + 2 * 11);
  for (int k : {42, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 47}) EXPECT_EQ(w[k] % 2, 0) << k;
}

}  // namespace
