/*
 * Handles blank-padded 8-bit texts and converts them to and from UTF-8. Trimming, comparing and
 * quoting rest on used_length, so trailing blanks never count there. Decoding takes one character
 * at a time through utf8_char and maps it with to_8bit; encoding looks up the code page table and
 * hands the code point to append_utf8. Unusable input turns into '?' instead of stopping a
 * conversion.
 */
#include "core/base/fixtext.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kbase {

namespace {
using detail::kCp1252;

void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

bool to_8bit(std::uint32_t cp, char& c) {
  c = '?';
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
    c = static_cast<char>(cp);
    return true;
  }
  if (const unsigned char b = cp1252_byte(cp); b != 0) {
    c = static_cast<char>(b);
    return true;
  }
  // Bytes without a code page character map to the control of the same number, matching to_utf8:
  // 0x81 becomes U+0081 and comes back as 0x81. U+0080 fails here, because byte 0x80 already
  // stands for U+20AC.
  if (cp >= 0x80 && cp < 0xA0 && kCp1252[cp - 0x80] == 0) {
    c = static_cast<char>(cp);
    return true;
  }
  return false;
}

// The value in cp is meaningful only for a positive result; on 0 or -1 it may be untouched or half
// built.
int utf8_char(std::string_view s, std::uint32_t& cp) {
  if (s.empty()) return -1;
  const auto c = static_cast<unsigned char>(s[0]);
  int len;
  std::uint32_t min;
  if (c < 0x80) {
    cp = c;
    return 1;
  } else if (c >= 0xC2 && c <= 0xDF) {
    cp = c & 0x1F, len = 2, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    cp = c & 0x0F, len = 3, min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    cp = c & 0x07, len = 4, min = 0x10000;
  } else {
    return 0;
  }
  for (int k = 1; k < len; ++k) {
    if (std::size_t(k) >= s.size()) {
      // The bytes so far may still begin a character: the first
      // continuation byte already rules out the over-long and surrogate
      // forms.
      return -1;
    }
    const auto d = static_cast<unsigned char>(s[std::size_t(k)]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
    if (k == 1) {
      // Over-long forms, surrogates and code points above U+10FFFF show in
      // the first two bytes.
      const std::uint32_t oben = cp << (6 * (len - 2));
      // The shift gives the lowest code point these two bytes can lead to. ED A0 yields 0x360,
      // shifted by 6 to 0xD800, a surrogate; F4 90 yields 0x110, shifted by 12 to 0x110000, beyond
      // the range.
      if (oben < min || (oben >= 0xD800 && oben <= 0xDFFF) || oben > 0x10FFFF) return 0;
    }
  }
  return len;
}

std::string pad(std::string_view s, std::size_t n) {
  std::string out(s.substr(0, std::min(n, s.size())));
  out.resize(n, ' ');
  return out;
}

std::string_view trim_right(std::string_view s) { return s.substr(0, used_length(s)); }

std::string quoted_item(std::string_view text, std::size_t limit) {
  const std::string_view t = trim_right(text);
  std::string q = "\"";
  for (const char c : t) {
    const std::size_t n = c == '"' ? 2 : 1;
    // The extra 1 keeps room for the closing quote. With limit 4, the text a" stops before its
    // quote, since 2 + 2 + 1 exceeds 4, and gives "a".
    if (q.size() + n + 1 > limit) break;
    q.append(n, c);
  }
  q += '"';
  return q;
}

std::size_t used_length(std::string_view s) {
  // Blank-padded fields are long and mostly blank (the type-ahead line has
  // 10000 characters): the blank tail is skipped eight bytes at a time.
  constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
  std::size_t n = s.size();
  while (n >= 8) {
    std::uint64_t w = 0;
    // memcpy allows any alignment, and byte order is irrelevant as all eight bytes must be equal.
    std::memcpy(&w, s.data() + n - 8, 8);
    if (w != kBlanks) break;
    n -= 8;
  }
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}

bool equal_blank(std::string_view a, std::string_view b) { return trim_right(a) == trim_right(b); }

void put_fixed(char* dst, std::size_t n, std::string_view s) {
  // A longer text is cut at n, and no terminating zero is written.
  std::size_t k = std::min(n, s.size());
  std::copy_n(s.data(), k, dst);
  std::fill(dst + k, dst + n, ' ');
}

std::string to_utf8(std::string_view latin) {
  std::string out;
  out.reserve(latin.size() + latin.size() / 4);
  for (unsigned char c : latin) {
    std::uint32_t cp = c;
    if (c >= 0x80 && c < 0xA0 && kCp1252[c - 0x80] != 0) cp = kCp1252[c - 0x80];
    append_utf8(out, cp);
  }
  return out;
}

std::string from_utf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::uint32_t cp = 0;
    const int len = utf8_char(utf8.substr(i), cp);
    if (len < 0) {
      out.push_back('?');
      break;
    }
    if (len == 0) {
      out.push_back('?');
      ++i;
      continue;
    }
    char c;
    // The result can be ignored because c is already '?' on failure.
    to_8bit(cp, c);
    out.push_back(c);
    i += std::size_t(len);
  }
  return out;
}

}  // namespace kbase
