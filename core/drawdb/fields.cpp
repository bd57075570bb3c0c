#include "core/drawdb/fields.h"

#include <algorithm>

#include "core/base/speicher.h"
#include "core/drawdb/pointfield.h"

E_FELD_t E_FELD;
P_FELD_t P_FELD;
T_FELD_t T_FELD;
CBIT_t CBIT;
COBJECT_t COBJECT;
CSCHI4_t CSCHI4;

// The large fields are cleared by giving their pages back: only the pages a
// plan used are touched again.
void E_FELD_t::clear() {
  kbase::speicher_nullen(i.data(), sizeof i);
  kbase::speicher_nullen(r.data(), sizeof r);
  anzahl = 0;
  frei = 0;
  alles_geaendert();
}

void P_FELD_t::clear() {
  kdb::punktfeld_geaendert();
  kbase::speicher_nullen(i.data(), sizeof i);
  kbase::speicher_nullen(r.data(), sizeof r);
  anzahl = 0;
  frei = 0;
  alles_geaendert();
}

// The text field reads as blank lines without its 5 MB being written; only
// the pages a plan's texts use get memory of their own.
void T_FELD_t::clear() {
  kbase::speicher_leeren(t.data(), t.size());
  anzahl = 0;
  frei = 0;
}

bool T_FELD_t::blank(std::int64_t n) const {
  const char* p = line(n);
  return std::all_of(p, p + kdb::kTextLen, [](char c) { return c == ' '; });
}

namespace kdb {

std::int64_t folgezeile(std::int64_t row) {
  if (!E_FELD_t::in_field(row)) return 0;
  const std::int64_t r1 = E_FELD.I(row, 4);
  return E_FELD_t::in_field(r1) ? r1 : 0;
}

std::int64_t folgezeile2(std::int64_t row) {
  const std::int64_t r1 = folgezeile(row);
  return r1 > 0 ? folgezeile(r1) : 0;
}

void felder_leeren() {
  E_FELD.clear();
  P_FELD.clear();
  T_FELD.clear();
}

}  // namespace kdb
