// Sections of many like items (node lines, element lines, the design lines
// of the date-stamp file) read a window of lines at a time: the window's
// values are converted at once, the items taken from it, and whatever is
// not in the common form is left to the value-by-value reading, which then
// gives the same values and messages as it always did.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "design/freiformat.h"

namespace kausw {

// The one window of the reading (reused, so that its storage stays).
inline FrVorlauf& lesefenster() {
  static FrVorlauf v;
  return v;
}

// Reads items of the slot through `posten` while `weiter()` holds.
// posten(cursor) converts one item and stores it; it returns false, with
// nothing stored, when the item is not whole in the window or not in the
// common form (it may throw after converting the whole item: the slot then
// stands behind it, as after reading it value by value). `offen()` is the
// number of items still expected (for the window's size). Returns when the
// section is done or the next item is to be read value by value: the slot
// then stands before it.
template <class Posten, class Weiter, class Offen>
void in_fenstern(std::int64_t slot, Posten&& posten, Weiter&& weiter, Offen&& offen) {
  // A first window of 64 KiB shows the items' size; the next ones hold at
  // most a megabyte (their storage is used again by the next one), the last
  // one of a section no more than its items need.
  constexpr std::size_t kErstes = 64 * 1024, kGroesstes = 1u << 20;
  std::size_t je_posten = 0;  // bytes of an item, as the last window had them
  while (weiter()) {
    const std::size_t n = static_cast<std::size_t>(std::max<std::int64_t>(offen(), 1));
    const std::size_t bytes =
        je_posten == 0 ? std::min(kErstes, n * 128) : std::min(kGroesstes, n * je_posten + n * je_posten / 16 + 4096);
    FrVorlauf& v = lesefenster();
    if (!FRVORLAUF(v, bytes, slot)) return;
    FrVorlauf::Cursor c(v);
    FrVorlauf::Stelle bis;
    std::size_t genommen = 0;
    try {
      while (weiter() && posten(c)) {
        bis = c.stelle();
        ++genommen;
      }
    } catch (...) {
      FRGENOMMEN(v, c.stelle(), slot);
      throw;
    }
    FRGENOMMEN(v, bis, slot);
    if (!weiter() || !c.leer() || v.bis_zum_ende() || genommen == 0) return;
    je_posten = std::max<std::size_t>(v.bytes(bis) / genommen, 8);
  }
}

}  // namespace kausw
