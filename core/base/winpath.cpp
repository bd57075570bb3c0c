#include "core/base/winpath.h"

namespace kbase {

std::string native_path(std::string_view path) {
  std::string out(path);
  for (char& c : out) if (c == '\\') c = '/';
  return out;
}

}  // namespace kbase
