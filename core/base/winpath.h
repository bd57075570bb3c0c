// Windows-style paths ("P:\PROJEKT\HAUS.P64") turned into native paths.
#pragma once
#include <string>
#include <string_view>

namespace kbase {

// The native path for a path as the program builds it: both separators are
// accepted, a drive letter is mapped to its configured root, and components
// that do not exist under their exact name are resolved case-insensitively.
std::string native_path(std::string_view path);

}  // namespace kbase
