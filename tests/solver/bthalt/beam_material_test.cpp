// The beam family's material interface: the history value behind the group
// block, its initial store, the fetch into `strain12`, the dispatch by
// material model and the shortage of the work vector.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../history_fixture.h"
#include "solver/bthalt/bthii.h"
#include "solver/libs/history.h"
#include "solver/membrane/plmat.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"

namespace {

class BeamMaterial : public soltest::GroupWorkFixture, public ::testing::Test {
 protected:
  void SetUp() override {
    start();
    strain12 = strain12_t{};
    numblk::run.nl_old = 1;
  }
  void TearDown() override {
    strain12 = strain12_t{};
    plmat::mode() = 0;
  }
  bool protocol_has(const std::string& line) {
    const auto p = protocol();
    return std::find(p.begin(), p.end(), line) != p.end();
  }
};

// Mode 1 lays the value out behind the group (word 1000), raises the
// history length and stores 0; mode 2 fetches the stored value, the other
// modes leave `strain12` alone.
TEST_F(BeamMaterial, HistoryValueBehindTheGroupBlock) {
  plmat::wr(a.data(), 1000, 99.0);
  plmat::mode() = 1;
  ASSERT_EQ(ILT1D12(a.data()), 0);
  EXPECT_EQ(plmat::word(1), 1000);
  EXPECT_EQ(plmat::block_length(), 2);
  EXPECT_GE(dim.w[39], 2);
  EXPECT_EQ(plmat::rd(a.data(), 1000), 0.0);
  std::int32_t stored[2] = {-1, -1};
  ASSERT_EQ(NLINIT(), 0);
  ASSERT_EQ(NLREAD(a.data(), stored, 2, numblk::run.nl_old, 1), 0);
  EXPECT_EQ(stored[0], 0);
  EXPECT_EQ(stored[1], 0);
  plmat::wr(a.data(), 1000, 2.5);
  for (int mode : {1, 3, 2}) {
    plmat::mode() = mode;
    strain12.value = -1.0;
    ASSERT_EQ(ELT1D12(a.data()), 0);
    EXPECT_EQ(strain12.value, mode == 2 ? 2.5 : -1.0) << mode;
  }
}

// Model 1 reaches the point routine, model 2 does nothing, any other model
// fails with the interface's tag.
TEST_F(BeamMaterial, DispatchByMaterialModel) {
  plmat::mode() = 2;
  const int words[1] = {2};
  ASSERT_EQ(plmat::lay_out(dim.group_end, words, 1, 1), 0);
  plmat::wr(a.data(), 1000, 4.0);
  EXPECT_EQ(STST12(a.data(), 2), 0);
  EXPECT_EQ(strain12.value, 0.0);
  EXPECT_EQ(STST12(a.data(), 1), 0);
  EXPECT_EQ(strain12.value, 4.0);
  EXPECT_EQ(STST12(a.data(), 5), 1);
  EXPECT_TRUE(protocol_has(" <BTHII> STST12"));
}

// A work vector that ends at the group block: ERROR 5 and the tag, nothing
// written behind the vector.
TEST_F(BeamMaterial, ShortWorkVectorIsRefused) {
  dim.mtot = 1001;
  plmat::mode() = 1;
  EXPECT_EQ(ILT1D12(a.data()), 1);
  const auto p = protocol();
  EXPECT_TRUE(std::any_of(p.begin(), p.end(),
                          [](const std::string& l) { return l.find("nonlinear material data") != std::string::npos; }))
      << testing::PrintToString(p);
  EXPECT_TRUE(protocol_has(" <BTHII> ILT1D12"));
}

}  // namespace
