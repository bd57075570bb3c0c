// Shared set-up of the record-file and direct-access tests: a temporary
// folder, captured messages of either program, fresh handle tables.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "solver/libs/dafile.h"
#include "solver/libs/daunit.h"
#include "core/base/fmreport.h"
#include "solver/libs/recfile.h"

namespace filetest {

// Function-local static, so all users share one list and the captureless hooks below can reach it.
inline std::vector<std::string>& lines() {
  static std::vector<std::string> l;
  return l;
}

// Replaces the whole report, so hooks set by use_main_program vanish; the gathered lines stay.
inline void use_solver(bool trace = false) {
  detail::fm_report = detail::fm_report_t{};
  detail::fm_report.protocol = [](std::string_view t) { lines().emplace_back(t); };
  detail::fm_report.protocol_int = [](std::string_view t, std::int64_t v) {
    lines().push_back(std::string(t) + "|" + std::to_string(v));
  };
  if (trace)
    detail::fm_report.trace = [](std::string_view t) {
      lines().push_back("trace:" + std::string(t));
      return 0;
    };
}

// Each hook puts its own name in front, so a test sees through which one a message came; the
// protocol hooks fall back to their defaults.
inline void use_main_program() {
  detail::fm_report = detail::fm_report_t{};
  detail::fm_report.build = detail::fm_build::main_program;
  detail::fm_report.gkserr = [](std::string_view t) {
    lines().push_back("GKSERR:" + std::string(t));
    return 0;
  };
  detail::fm_report.gksierr = [](std::string_view t, std::int64_t v) {
    lines().push_back("GKSIERR:" + std::string(t) + "|" + std::to_string(v));
    return 0;
  };
  detail::fm_report.gksinfo = [](std::string_view t) {
    lines().push_back("GKSINFO:" + std::string(t));
    return 0;
  };
  detail::fm_report.gkstinfo = [](std::string_view tag, std::string_view t) {
    lines().push_back("GKSTINFO:" + std::string(tag) + std::string(t));
    return 0;
  };
}

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X, so this must be a writable array.
    char templ[] = "/tmp/sulmfilesXXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    dir_ = templ;
    reset();
  }
  void TearDown() override {
    // Closes open files before their folder is removed; since reset installs the solver hooks
    // again, the default report is restored last.
    reset();
    std::filesystem::remove_all(dir_);
    detail::fm_report = detail::fm_report_t{};
  }
  // Called within a test, it also returns to solver reporting without trace. Lines are cleared
  // last, so anything reported while closing is dropped too.
  static void reset() {
    detail::du_close_all();
    dfms = dfms_t{};
    dfms1 = dfms1_t{};
    dafms = dafms_t{};
    use_solver();
    lines().clear();
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  // A file that cannot be opened yields an empty vector rather than a failure.
  static std::vector<unsigned char> bytes(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void write_bytes(const std::string& p, const std::vector<unsigned char>& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  // Assembles little-endian whatever the host's byte order: 01 02 00 00 gives 513. at() throws
  // when the vector is too short.
  static std::int32_t i32_at(const std::vector<unsigned char>& b, std::size_t off) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{b.at(off + i)} << (8 * i);
    return static_cast<std::int32_t>(v);
  }
  // Overwrites four existing bytes, so the vector must already be large enough; -2 comes out as FE
  // FF FF FF.
  static void put_i32(std::vector<unsigned char>& b, std::size_t off, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.at(off + i) = static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * i));
  }
  static void put_f64(std::vector<unsigned char>& b, std::size_t off, double d) {
    std::uint64_t v;
    std::memcpy(&v, &d, 8);
    for (int i = 0; i < 8; ++i) b.at(off + i) = static_cast<unsigned char>(v >> (8 * i));
  }
  // Stores the bit pattern, not a converted number: 1.0f is 0x3F800000 and becomes 00 00 80 3F.
  static void put_f32(std::vector<unsigned char>& b, std::size_t off, float f) {
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    put_i32(b, off, static_cast<std::int32_t>(v));
  }
  static std::vector<std::string>& msgs() { return lines(); }

  std::string dir_;
};

}  // namespace filetest
