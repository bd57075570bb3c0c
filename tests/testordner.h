// A folder of its own for every test: under the system's temporary folder
// (TMPDIR), named by the test's name and the process, so that two runs of a
// test executable on one machine never share one. The folders a process
// made are removed when it ends (kept with KALMO_TESTORDNER_BEHALTEN set, to
// look at a failed run's files). Standard library and POSIX only, for the
// tests of every folder.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testhilfe {

struct Testordner {
  std::vector<std::filesystem::path> ordner;
  ~Testordner() {
    if (std::getenv("KALMO_TESTORDNER_BEHALTEN")) return;
    std::error_code ec;
    for (const auto& p : ordner) std::filesystem::remove_all(p, ec);
  }
};
inline Testordner& testordner() {
  static Testordner t;
  return t;
}

// The folder for `name`, made empty (what an earlier test of this process
// left there under the same name is removed).
inline std::filesystem::path tmpdir(const std::string& name) {
  auto p = std::filesystem::temp_directory_path() / ("kalmo_test_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  testordner().ordner.push_back(p);
  return p;
}

// The folder of this test process, ending in "/" (where tests would use the
// fixed testing::TempDir()): made at the first call, removed at the end.
inline const std::string& prozessordner() {
  static const std::string p = tmpdir("lauf").string() + "/";
  return p;
}

}  // namespace testhilfe
