/*
 * Counts a text's characters without trailing blanks, walking back from the end, so inner blanks
 * stay counted.
 */
#include "core/base/nblank.h"

int NBLANK(std::string_view text, std::int64_t length) {
  if (length <= 0) return 0;
  std::size_t n = static_cast<std::uint64_t>(length) < text.size()
                      ? static_cast<std::size_t>(length)
                      : text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return static_cast<int>(n);
}
