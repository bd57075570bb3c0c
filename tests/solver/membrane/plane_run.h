// A fixture that runs plane models through the solver's run driver in this
// process (stores and result files in a temporary folder) and reads the
// displacements, reactions and element results back.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../root/run_support.h"
#include "../solver_test_util.h"
#include "plane_model.h"
#include "solver/hybrid/h4group.h"
#include "solver/libs/recfile.h"
#include "solver/membrane/scheibe.h"
#include "solver/root/files.h"
#include "solver/root/sulm.h"
#include "solver/s4/s4group.h"

namespace planetest {

class PlaneRun : public modeltest::SolverRunFixture {
 public:
  void SetUp() override {
    begin("scheibe", 400000);
    families();
  }
  void TearDown() override {
    end();
    SULM_HOOKS = detail::built_hooks();
    families();
  }
  static void families() {
    ELEMENT_FAMILIES = element_families_t{};
    ELEMENT_FAMILIES.entry[2] = SCHEIBE0;
    ELEMENT_FAMILIES.entry[16] = S4_0;
    ELEMENT_FAMILIES.entry[17] = H4_0;
  }
  using SolverRunFixture::run;
  int run(const Model& m) { return run(slm(m)); }
  // Displacement of a node in a direction at load step `rec` (0 when fixed).
  struct Results {
    std::vector<std::int32_t> id;
    std::string ver, lag, mom;
    std::size_t per = 0;
    int reclen = 28;
    double disp(int rec, int node, int dir) const {
      const int e = id[static_cast<std::size_t>(2 * (node - 1) + dir - 1)];
      if (e == 0) return 0.0;
      return f32(ver, (rec - 1) * per + 4 * static_cast<std::size_t>((e < 0 ? -e : e) - 1));
    }
    int records() const { return static_cast<int>(mom.size() / static_cast<std::size_t>(reclen)); }
    std::vector<float> rec(int r, int n) const { return record(mom, reclen, r, n); }
    // sum of the reactions in a direction at step `step` over nsupp supports
    double reaction_sum(int step, int nsupp, int dir) const {
      double s = 0;
      for (int k = 0; k < nsupp; ++k) s += f32(lag, static_cast<std::size_t>((step - 1) * 8 * nsupp + 8 * k + 4 * (dir - 1)));
      return s;
    }
  };
  Results results() {
    Results r;
    const int neq = key<std::int32_t>(1).at(1);
    r.id = key<std::int32_t>(8);
    r.ver = soltest::read_file(base_ + ".ver");
    r.lag = soltest::read_file(base_ + ".lag");
    r.mom = soltest::read_file(base_ + ".mom");
    r.per = (4 * static_cast<std::size_t>(neq) + 4095) / 4096 * 4096;
    r.reclen = strrec.reclen;
    return r;
  }
};

}  // namespace planetest
