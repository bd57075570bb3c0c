// A group of one element in a work vector for the material-model tests:
// material sets from word 2, the history behind word 1000, the history
// store in the work vector, and a listing file read back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "solver_test_util.h"
#include "solver/libs/history.h"
#include "solver/libs/units.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"

namespace soltest {

class GroupWorkFixture : public ProtocolFixture {
 public:
  // Fresh solver blocks and the store; call from SetUp.
  void start() {
    a.assign(8000, 0);
    el = el_t{};
    sol = sol_t{};
    sulmsys = sulmsys_t{};
    dim = dim_t{};
    dim.mtot = 7999;
    dim.max_elpmat_data = 3000;
    dim.group_start = 2;
    dim.group_end = 1000;
    numblk::run = numblk::RunBlock{};
    nlstore::nlfile = nlstore::NlFile{};
    nlstore::nlfile.in_memory = 1;
    nlstore::nlfile.size = 2000;
    NLINIT();
    listing_ = dir_.file("list.aus");
    detail::sulmio::open_unit(tapes.lout, listing_, detail::sulmio::Form::formatted,
                              detail::sulmio::Access::sequential, 1024, "replace");
  }
  // The listing written so far.
  std::vector<std::string> listing() {
    detail::sulmio::close_unit(tapes.lout);
    auto l = lines_of(read_file(listing_));
    detail::sulmio::open_unit(tapes.lout, listing_, detail::sulmio::Form::formatted,
                              detail::sulmio::Access::sequential, 1024, "unknown");
    detail::sulmio::seek_end(tapes.lout);
    return l;
  }
  std::vector<std::int32_t> a;
  std::string listing_;
};

}  // namespace soltest
