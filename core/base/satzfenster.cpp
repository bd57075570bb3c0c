/*
 * Serves record reads from a buffered window when unit, record length and record number match, and
 * otherwise refills the window or falls back to a single read.
 */
#include "core/base/satzfenster.h"

#include <algorithm>

#include "core/base/units.h"

namespace kbase {

const unsigned char* Satzfenster::lesen(int u, std::int64_t satz, std::size_t l, std::int64_t hoechstens) {
  if (satz < 1 || l == 0) return nullptr;
  const std::size_t recl = unit_record_length(u);
  if (u == unit_ && recl == recl_ && l <= recl && satz >= erster_ && satz < erster_ + anzahl_)
    return daten_.data() + static_cast<std::size_t>(satz - erster_) * recl;
  // Emptied before the buffer is overwritten, so a failed read cannot leave old records on offer.
  anzahl_ = 0;
  unit_ = u, recl_ = recl;
  // Whole records the file holds from `satz` on, at most the window.
  const std::int64_t groesse = unit_file_size(u);
  // With 10 whole records, satz 8 and a window of 5, this gives 3.
  const std::int64_t ganz =
      recl > 0 && l <= recl && groesse >= 0
          ? std::min(groesse / static_cast<std::int64_t>(recl) - (satz - 1), std::max<std::int64_t>(hoechstens, 1))
          : 0;
  if (ganz > 1) {
    daten_.resize(static_cast<std::size_t>(ganz) * recl);
    if (unit_read_records(u, satz, daten_.data(), daten_.size()) == 0) {
      erster_ = satz, anzahl_ = ganz;
      return daten_.data();
    }
  }
  // The record alone.
  if (daten_.size() < l) daten_.resize(l);
  if (unit_read_records(u, satz, daten_.data(), l) != 0) return nullptr;
  // A partly read record is not kept, since a later call may want more bytes.
  if (l == recl) erster_ = satz, anzahl_ = 1;
  return daten_.data();
}

}  // namespace kbase
