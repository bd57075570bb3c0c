// Helpers of the solver tests: a temporary folder, a protocol on unit 699,
// and small file helpers.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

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
