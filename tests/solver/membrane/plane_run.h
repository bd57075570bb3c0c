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

#include "../root/model_support.h"
#include "../solver_test_util.h"
#include "plane_model.h"
#include "solver/hybrid/h4group.h"
#include "solver/libs/recfile.h"
#include "solver/membrane/scheibe.h"
#include "solver/root/files.h"
#include "solver/root/sulm.h"
#include "solver/s4/s4group.h"

namespace planetest {

class PlaneRun : public ::testing::Test {
 public:
  void SetUp() override {
    modeltest::install_standins();
    SULM_HOOKS = detail::built_hooks();
    families();
    detail::elgroup::install_pass_hooks();
    detail::set_memory_bound(0);
    detail::set_command_switches("");
    sulmsys = sulmsys_t{};
    sol = sol_t{};
    dim = dim_t{};
    strrec = strrec_t{};
    setenv("XDG_CONFIG_HOME", dir_.file("config").c_str(), 1);
    setenv("KALMO_INSTALL", dir_.file("inst").c_str(), 1);
    setenv("sulm2011", dir_.file("tap").c_str(), 1);
    std::filesystem::create_directories(dir_.path() / "tap");
    work(400000);
    base_ = dir_.file("scheibe");
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("KALMO_INSTALL");
    unsetenv("sulm2011");
    SULM_HOOKS = detail::built_hooks();
    families();
  }
  static void families() {
    ELEMENT_FAMILIES = element_families_t{};
    ELEMENT_FAMILIES.entry[2] = SCHEIBE0;
    ELEMENT_FAMILIES.entry[16] = S4_0;
    ELEMENT_FAMILIES.entry[17] = H4_0;
  }
  void work(int words) {
    std::string s = "; Arbeitsvektor : " + std::to_string(words) + "\n";
    for (int i = 1; i <= 13; ++i) s += "\"" + dir_.file("w" + std::to_string(i) + ".tmp") + "\"\n";
    soltest::write_file(dir_.file("tap/sulmtap.def"), s);
  }
  int run(const std::string& model) {
    soltest::write_file(base_ + ".slm", model);
    console_.clear();
    detail::sulmio::set_console_capture(&console_);
    int status = 99;
    SULM(status, base_ + ".slm");
    detail::sulmio::set_console_capture(nullptr);
    return status;
  }
  int run(const Model& m) { return run(slm(m)); }
  std::vector<std::string> protocol() { return soltest::lines_of(soltest::read_file(base_ + ".inf")); }
  std::vector<std::string> listing() { return soltest::lines_of(soltest::read_file(base_ + ".aus")); }
  std::string tail_text(std::size_t n = 14) {
    auto p = protocol();
    std::string s;
    for (std::size_t i = p.size() > n ? p.size() - n : 0; i < p.size(); ++i) s += p[i] + "\n";
    return s;
  }
  template <class T>
  std::vector<T> key(int k) {
    std::vector<T> v;
    if (FMOPEN(base_ + ".sul", 9, 170, 512, "OLD") != 0 || FMINIT(0, 9) != 0) return v;
    v.resize(static_cast<std::size_t>(std::max(dfms.h[9].C(k), 0)));
    if (!v.empty()) {
      int rc = 0;
      if constexpr (std::is_same_v<T, double>) rc = FMGETD(v.data(), static_cast<int>(v.size()), k, 9);
      else rc = FMGETI(v.data(), static_cast<int>(v.size()), k, 9);
      if (rc != 0) v.clear();
    }
    FMCLOS(9);
    return v;
  }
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
  static bool has(const std::vector<std::string>& lines, const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
  }
  soltest::TempDir dir_;
  std::string base_;
  std::string console_;
};

}  // namespace planetest
