// Length of a blank-padded text.
#pragma once
#include <cstdint>
#include <string_view>

// Position (1-based) of the last character of text[0..length) that is not a
// blank; 0 when it is all blanks or length is 0 or less. Only the blank
// character counts as blank. A length beyond the text is taken as its size.
int NBLANK(std::string_view text, std::int64_t length);
inline int NBLANK(std::string_view text) {
  return NBLANK(text, static_cast<std::int64_t>(text.size()));
}
