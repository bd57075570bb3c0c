// Whole runs of the solver's run driver in this process: the stores and
// result files in a temporary folder (its own set-up file and user
// folders), run() writes <base>.slm and calls SULM; the protocol, the
// listing and the keys of the model database are read back.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "../solver_test_util.h"
#include "model_support.h"
#include "solver/libs/recfile.h"
#include "solver/root/elements.h"
#include "solver/root/files.h"
#include "solver/root/hooks.h"
#include "solver/root/sulm.h"

namespace modeltest {

// Node values (MAXNDF a node) of record rec of the displacement file
// through the equation numbers of the model database (key 8).
inline std::vector<float> node_values(const std::string& base, int rec, int numnp, int maxndf = 6) {
  std::vector<float> out;
  if (FMOPEN(base + ".sul", 9, 170, 512, "OLD") != 0 || FMINIT(0, 9) != 0) return out;
  std::vector<std::int32_t> head(100), id(static_cast<std::size_t>(maxndf * numnp));
  const bool ok = FMGETI(head.data(), 100, 1, 9) == 0 && FMGETI(id.data(), maxndf * numnp, 8, 9) == 0;
  FMCLOS(9);
  if (!ok) return out;
  const std::string ver = soltest::read_file(base + ".ver");
  const std::size_t per = (4 * static_cast<std::size_t>(head[1]) + 4095) / 4096 * 4096;
  for (int e : id) {
    float f = 0;
    const std::size_t off = (static_cast<std::size_t>(rec) - 1) * per + 4 * static_cast<std::size_t>(std::abs(e) - 1);
    if (e != 0 && off + 4 <= ver.size()) std::memcpy(&f, ver.data() + off, 4);
    out.push_back(f);
  }
  return out;
}

class SolverRunFixture : public ::testing::Test {
 public:
  // The program's own hook table (and the group-pass hooks when `passes`),
  // a fresh run state, the run folders in the folder (soltest::run_folders)
  // as the environment, the folder's set-up file with `words` work-vector
  // words, and the model's base name `name` in the folder.
  void begin(const std::string& name, int words, bool passes = true) {
    install_standins();
    SULM_HOOKS = detail::built_hooks();
    if (passes) detail::elgroup::install_pass_hooks();
    detail::set_memory_bound(0);
    detail::set_command_switches("");
    sulmsys = sulmsys_t{};
    sol = sol_t{};
    dim = dim_t{};
    strrec = strrec_t{};
    folders_.emplace(dir_);
    std::filesystem::create_directories(dir_.path() / "tap");
    work(words);
    base_ = dir_.file(name);
  }
  // The process's environment as it was before begin().
  void end() { folders_.reset(); }
  // The set-up file: the work vector's size and the thirteen scratch files.
  void work(int words) {
    std::string s = "; Arbeitsvektor : " + std::to_string(words) + "\n";
    for (int i = 1; i <= 13; ++i) s += "\"" + dir_.file("w" + std::to_string(i) + ".tmp") + "\"\n";
    soltest::write_file(dir_.file("tap/sulmtap.def"), s);
  }
  // Runs the model text; the console lines go to console_.
  int run(const std::string& model) {
    soltest::write_file(base_ + ".slm", model);
    console_.clear();
    detail::sulmio::set_console_capture(&console_);
    int status = 99;
    SULM(status, base_ + ".slm");
    detail::sulmio::set_console_capture(nullptr);
    return status;
  }
  std::string inf() { return soltest::read_file(base_ + ".inf"); }
  std::vector<std::string> protocol() { return soltest::lines_of(inf()); }
  std::vector<std::string> listing() { return soltest::lines_of(soltest::read_file(base_ + ".aus")); }
  // The last n protocol lines, for failure messages.
  std::string tail_text(std::size_t n = 15) {
    auto p = protocol();
    std::string s;
    for (std::size_t i = p.size() > n ? p.size() - n : 0; i < p.size(); ++i) s += p[i] + "\n";
    return s;
  }
  // Key k of the model database on disk (empty when it cannot be read).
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
  static bool has(const std::vector<std::string>& lines, const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
  }
  soltest::TempDir dir_;
  std::optional<soltest::RunFolderEnvironment> folders_;
  std::string base_;
  std::string console_;
};

}  // namespace modeltest
