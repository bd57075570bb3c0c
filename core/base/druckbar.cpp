/*
 * Replaces bytes unfit for display in a copy of an 8-bit text, one for one, keeping its length.
 */
#include "core/base/druckbar.h"

namespace kbase {

std::string druckbar(std::string_view latin) {
  std::string out(latin);
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) c = '?';
  }
  return out;
}

}  // namespace kbase
