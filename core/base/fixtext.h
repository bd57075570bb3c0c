// Fixed-length, blank-padded 8-bit texts (Latin-1 with the code page 1252
// characters in 0x80-0x9F) and their conversion to and from UTF-8.
#pragma once
#include <cstddef>
#include <cstdint>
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
// The 8-bit form of a character (Unicode code point): false when the 8-bit
// texts cannot hold it (c is then '?').
bool to_8bit(std::uint32_t cp, char& c);
// The first character of a UTF-8 text, strictly decoded (no over-long form,
// no surrogate, nothing above U+10FFFF): its length in bytes (1..4), 0 when
// the bytes are no UTF-8, -1 when they begin a character that the text ends
// inside.
int utf8_char(std::string_view s, std::uint32_t& cp);
// Shorthand for source literals with umlauts: the 8-bit form of a UTF-8 text.
inline std::string L1(std::string_view utf8) { return from_utf8(utf8); }

}  // namespace kbase
