// Helpers of the record-file tests: a temporary folder per test, raw file
// bytes, and little-endian fields.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/lebytes.h"
#include "core/base/recfile.h"
#include "core/base/units.h"
#include "core/base/winpath.h"

namespace rftest {

using bytes = std::vector<unsigned char>;

inline bytes read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return bytes(std::istreambuf_iterator<char>(in), {});
}

inline void write_file(const std::string& path, const bytes& b) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

inline bytes to_bytes(std::string_view s) { return bytes(s.begin(), s.end()); }

inline std::int64_t i64_at(const bytes& b, std::size_t off) { return kbase::get_i64(b.data() + off); }
inline std::int32_t i32_at(const bytes& b, std::size_t off) { return kbase::get_i32(b.data() + off); }
inline double f64_at(const bytes& b, std::size_t off) { return kbase::get_f64(b.data() + off); }
inline std::string text_at(const bytes& b, std::size_t off, std::size_t n) {
  return std::string(reinterpret_cast<const char*>(b.data() + off), n);
}
// Byte offset of record r (1-based).
inline std::size_t rec(std::int64_t r) { return static_cast<std::size_t>(r - 1) * 512; }

// Value c (1-based: first, last, type, extra, rows, columns) of the
// directory entry `key` of a current-format file set to v on the disk, as a
// damaged file would hold it; every unit is closed first.
inline void verzeichniswert(const std::string& datei, const std::string& key, int c, std::int64_t v) {
  std::string n = key;
  std::int64_t pos = 1;
  ASSERT_EQ(DB_EINTRAG_SUCHEN(datei, n, 1, pos), 0);
  const std::int64_t i = DB_AKTUELLER_EINTRAG.index, l = DB_DATEI.l;
  DB_SCHLIESSEN(DB_EINHEIT, datei, " ");
  kbase::unit_close_all();
  std::fstream f(kbase::native_path(datei), std::ios::in | std::ios::out | std::ios::binary);
  f.seekp((l + 1) * 512 + (i - 1) * 128 + 80 + 8 * (c - 1));
  unsigned char b[8];
  kbase::put_i64(b, v);
  f.write(reinterpret_cast<const char*>(b), 8);
}

// A fresh folder for each test, removed afterwards.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kalmo-rf-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    ASSERT_NE(::mkdtemp(buf.data()), nullptr);
    dir_ = buf.data();
  }
  void TearDown() override {
    kbase::unit_inject_write_fault(-1);
    kbase::unit_close_all();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

}  // namespace rftest
