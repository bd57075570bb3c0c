/*
 * Hands out and takes back rows of the element field, and sets or clears marks and selection on
 * elements and points. Allocation and release share two values: the free hint, where the next
 * search starts, and the used-row count, which bounds the loops over all elements. Release lowers
 * both so that freed rows are found again.
 */
#include "core/drawdb/elemfield.h"

#include <algorithm>

#include "core/drawdb/fields.h"
#include "core/drawdb/services.h"

int ELEMPLATZ(std::int64_t& n) {
  std::int64_t s = std::max(n, E_FELD.frei);
  if (s < 2) s = 1;
  for (std::int64_t i = s; i <= kdb::kElemRows; ++i) {
    if (E_FELD.typ(i) == 0) {
      n = i;
      // The row is not reserved yet: until the caller stores a type in it, the next call can
      // return it again.
      E_FELD.frei = i;
      E_FELD.anzahl = std::max(E_FELD.anzahl, i);
      return 0;
    }
  }
  n = 0;
  kdb::meldung(553, "Elementfeld ist voll");
  return 1;
}

void ELEMFREI(const std::int64_t& n) {
  // A chain that leaves the field or runs into itself ends there: the links
  // are followed at most once per row of the field.
  std::int64_t row = n;
  std::int64_t steps = 0;
  while (E_FELD_t::in_field(row) && steps++ < kdb::kElemRows) {
    // The link must be read first, since clearing the columns wipes it.
    const std::int64_t next = E_FELD.I(row, 4);
    for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(row, c) = 0;
    for (int c = 1; c <= kdb::kElemRealCols; ++c) E_FELD.R(row, c) = 0.0;
    if (row < E_FELD.frei) E_FELD.frei = row;
    if (next == row) break;
    row = next;
  }
  while (E_FELD.anzahl > 0 && E_FELD.typ(E_FELD.anzahl) == 0) --E_FELD.anzahl;
  // With row 3 live and chain 4-5 at the end freed, the count drops to 3 and the hint from 4 to 3;
  // the next search passes row 3 and takes 4.
  E_FELD.frei = std::min(E_FELD.frei, E_FELD.anzahl);
}

void ELEM_EINZELN_MARKIEREN(const std::int64_t& mode, const std::int64_t& n) {
  if (mode <= 0 || !E_FELD.live(n)) return;
  kdb::markieren(n);
  if (mode == 2) kdb::selektieren(n);
  if (mode == 3) kdb::abwaehlen(n);
}

void ELEM_ENTMARKIEREN(const std::int64_t& mode, const std::int64_t& n) {
  if (mode <= 0 || !E_FELD.live(n)) return;
  kdb::entmarkieren(n);
  if (mode == 2) kdb::abwaehlen(n);
}

void ELEM_ALLE_ABWAEHLEN() {
  for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i) {
    const std::int64_t t = E_FELD.typ(i);
    // Skips free rows (0) and continuation rows (negative types).
    if (t >= 1 && t <= 899) kdb::abwaehlen(i);
  }
}

void ELEM_ALLE_ENTMARKIEREN() {
  for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i) {
    const std::int64_t t = E_FELD.typ(i);
    if (t >= 1 && t <= 899) kdb::entmarkieren(i);
  }
}

void PKTE_ENTMARKIEREN(const std::int64_t& mode) {
  const std::int64_t scale = kdb::current_scale();
  for (std::int64_t n = 1; n <= P_FELD.anzahl; ++n) {
    if (P_FELD.typ(n) != kdb::PT_PUNKT) continue;
    if (mode == 1 && P_FELD.I(n, 2) != scale) continue;
    P_FELD.I(n, 3) = kdb::bit_geloescht(P_FELD.I(n, 3), CBIT.markiert);
  }
}
