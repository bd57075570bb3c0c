// The scratch folder of a benchmark program: made under the system's
// temporary folder on first use and removed with everything in it when the
// program ends.
#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace benchutil {

// The folder's name is the stem with a unique suffix; the stem of the first
// call names it.
inline const std::string& scratch_folder(std::string_view stem) {
  static const std::string dir = [stem] {
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) std::abort();
    return std::string(buf.data());
  }();
  // Registered once the name is complete, so that the removal runs before
  // the name itself is destroyed at exit.
  static const bool removal = std::atexit([] { std::filesystem::remove_all(dir); }) == 0;
  (void)removal;
  return dir;
}

}  // namespace benchutil
