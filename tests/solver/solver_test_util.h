// Helpers of the solver tests: a temporary folder, a protocol on unit 699,
// and small file helpers.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "core/base/inifile.h"
#include "solver/libs/units.h"
#include "solver/root/blocks.h"

namespace soltest {

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void write_file(const std::filesystem::path& p, const std::string& s) {
  std::ofstream out(p, std::ios::binary);
  out << s;
}

inline std::vector<std::string> lines_of(const std::string& s) {
  std::vector<std::string> v;
  std::string cur;
  for (char c : s) {
    if (c == '\n') { v.push_back(cur); cur.clear(); }
    else cur.push_back(c);
  }
  if (!cur.empty()) v.push_back(cur);
  return v;
}

// A fresh folder per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/soltestXXXXXX";
    path_ = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The folders a run of the solver reads besides its input, all in the
// test's own folder: the tape folder "tap" (sulm2011), the installation
// "inst" (KALMO_INSTALL) and the user's settings and data folders "config"
// and "data" (XDG_CONFIG_HOME, XDG_DATA_HOME). The run takes the tape file
// "sulmtap.def" from the user's FE data folder, or from the folder the
// settings name, before the tape folder: without these a test's run would
// take the one a hand run of the main program left in the user's folders.
inline std::vector<std::pair<std::string, std::string>> run_folders(const TempDir& dir) {
  return {{"sulm2011", dir.file("tap")},
          {"KALMO_INSTALL", dir.file("inst")},
          {"XDG_CONFIG_HOME", dir.file("config")},
          {"XDG_DATA_HOME", dir.file("data")}};
}

// The run folders of `dir` as this process's environment while the object
// lives, for runs of the run driver in the test's process; the settings
// are read anew from there, and what was set before is put back at the
// end.
class RunFolderEnvironment {
 public:
  explicit RunFolderEnvironment(const TempDir& dir) {
    for (const auto& [name, value] : run_folders(dir)) {
      const char* old = std::getenv(name.c_str());
      before_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      setenv(name.c_str(), value.c_str(), 1);
    }
    kbase::reload_settings();
  }
  ~RunFolderEnvironment() {
    for (const auto& [name, old] : before_) {
      if (old) setenv(name.c_str(), old->c_str(), 1);
      else unsetenv(name.c_str());
    }
    kbase::reload_settings();
  }
  RunFolderEnvironment(const RunFolderEnvironment&) = delete;
  RunFolderEnvironment& operator=(const RunFolderEnvironment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> before_;
};

// Protocol on unit 699 in a temporary folder.
class ProtocolFixture {
 public:
  ProtocolFixture() {
    detail::sulmio::close_all_units();
    erro = erro_t{};
    prot_ = dir_.file("prot.inf");
    detail::sulmio::open_unit(699, prot_, detail::sulmio::Form::formatted,
                              detail::sulmio::Access::sequential, 1024, "replace");
  }
  ~ProtocolFixture() { detail::sulmio::close_all_units(); }
  // The protocol written so far, as lines (closes and re-opens for appending).
  std::vector<std::string> protocol() {
    detail::sulmio::close_unit(699);
    std::string s = read_file(prot_);
    detail::sulmio::open_unit(699, prot_, detail::sulmio::Form::formatted,
                              detail::sulmio::Access::sequential, 1024, "unknown");
    detail::sulmio::seek_end(699);
    return lines_of(s);
  }
  TempDir dir_;
  std::string prot_;
};

}  // namespace soltest
