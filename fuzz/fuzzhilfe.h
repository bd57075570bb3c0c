// What every fuzz target shares: a scratch folder of its own for the
// process, and the input written as a file there.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzzhilfe {

// The folder (made on first use, removed at exit).
inline const std::string& ordner() {
  static const std::string dir = [] {
    std::string t = (std::filesystem::temp_directory_path() / "kalmo-fuzz-XXXXXX").string();
    std::vector<char> b(t.begin(), t.end());
    b.push_back('\0');
    if (!::mkdtemp(b.data())) std::abort();
    return std::string(b.data());
  }();
  static const bool weg = std::atexit([] { std::filesystem::remove_all(dir); }) == 0;
  (void)weg;
  return dir;
}

// Writes the bytes to the file (a path below the folder; folders made).
inline std::string datei(const std::string& name, const std::uint8_t* d, std::size_t n) {
  const std::filesystem::path p = std::filesystem::path(ordner()) / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(d), std::streamsize(n));
  return p.string();
}

}  // namespace fuzzhilfe
