// Fixed-length, blank-padded 8-bit texts (Latin-1 with the code page 1252
// characters in 0x80-0x9F) and their conversion to and from UTF-8.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kbase {

// The text cut or blank-padded to exactly n bytes.
std::string pad(std::string_view s, std::size_t n);
// The text without its trailing blanks.
std::string_view trim_right(std::string_view s);
// Length without trailing blanks (0 for an all-blank text).
std::size_t used_length(std::string_view s);
// Equal when equal after the trailing blanks of both are dropped.
bool equal_blank(std::string_view a, std::string_view b);
// Copies s into the fixed field dst[0..n), padding with blanks.
void put_fixed(char* dst, std::size_t n, std::string_view s);

// 8-bit text (code page 1252) to UTF-8 and back. Characters that have no
// 8-bit form become '?'.
std::string to_utf8(std::string_view latin);
std::string from_utf8(std::string_view utf8);
// Shorthand for source literals with umlauts: the 8-bit form of a UTF-8 text.
inline std::string L1(std::string_view utf8) { return from_utf8(utf8); }

}  // namespace kbase
