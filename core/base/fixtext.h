// Fixed-length, blank-padded 8-bit texts (Latin-1 with the code page 1252
// characters in 0x80-0x9F) and their conversion to and from UTF-8.
#pragma once
#include <array>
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
// The text as one item of the command line, which the text prompt reads
// back whole whatever it holds (blanks, apostrophes, double quotes, "[" or
// "]"): between double quotes, each double quote in it doubled, without
// its trailing blanks. With a limit (at least 2) the item has at most that
// many characters: the text is cut before the character that would run
// over, never between the two quotes of a doubled one. Every name or text
// the program puts into the command line for the user is quoted so.
std::string quoted_item(std::string_view text, std::size_t limit = std::string::npos);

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

namespace detail {
// Code page 1252 in 0x80-0x9F; 0 where the code page has no character (those
// bytes stand for the C1 control of the same number).
inline constexpr char16_t kCp1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
// The code page's characters lie in two ranges: U+0152-U+02DC and
// U+2013-U+2122. A table for each gives the byte of a code point (0: none).
inline constexpr std::uint32_t kCp1252Unten = 0x0150, kCp1252Oben = 0x2010, kCp1252Spanne = 0x190;
inline constexpr auto kCp1252Bytes = [] {
  std::array<std::array<unsigned char, kCp1252Spanne>, 2> t{};
  for (unsigned i = 0; i < 32; ++i) {
    const std::uint32_t cp = kCp1252[i];
    if (cp >= kCp1252Oben) t[1][cp - kCp1252Oben] = static_cast<unsigned char>(0x80 + i);
    else if (cp >= kCp1252Unten) t[0][cp - kCp1252Unten] = static_cast<unsigned char>(0x80 + i);
  }
  return t;
}();
}  // namespace detail

// The byte of a character that code page 1252 puts into 0x80-0x9F; 0 for
// any other code point.
inline unsigned char cp1252_byte(std::uint32_t cp) {
  if (cp - detail::kCp1252Oben < detail::kCp1252Spanne) return detail::kCp1252Bytes[1][cp - detail::kCp1252Oben];
  if (cp - detail::kCp1252Unten < detail::kCp1252Spanne) return detail::kCp1252Bytes[0][cp - detail::kCp1252Unten];
  return 0;
}

// Shorthand for source literals with umlauts: the 8-bit form of a UTF-8 text.
inline std::string L1(std::string_view utf8) { return from_utf8(utf8); }

}  // namespace kbase
