// Texts taken from a file or a file name, made fit to be shown.
#pragma once
#include <string>
#include <string_view>

namespace kbase {

// The 8-bit text (code page 1252) as it may be shown: control bytes (below
// 0x20, 0x7F) and the bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become '?'.
std::string druckbar(std::string_view latin);

}  // namespace kbase
