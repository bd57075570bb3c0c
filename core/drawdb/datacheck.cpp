#include "core/drawdb/datacheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/drawdb/attrword.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"

namespace {

void mark_point(std::int64_t p) {
  if (p > 0 && P_FELD.in_use_range(p)) P_FELD.I(p, 3) = kdb::bit_gesetzt(P_FELD.I(p, 3), CBIT.markiert);
}

bool plain(std::int64_t p) {
  return P_FELD.typ(p) == kdb::PT_PUNKT && P_FELD.I(p, 2) >= 1 && P_FELD.I(p, 2) <= 9;
}

}  // namespace

void PKTE_MARKIEREN(const std::int64_t& n) {
  if (E_FELD.live(n)) kdb::punktbezuege(n, mark_point);
}

void DATKOMPR(std::int64_t& count) {
  const std::int64_t rp = std::llabs(kdb::ref_point());
  if (rp > 0) mark_point(rp);
  for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i)
    if (E_FELD.live(i)) PKTE_MARKIEREN(i);
  count = 0;
  const std::int64_t last = P_FELD.anzahl;
  bool elements_marked = true;  // marks from before the call may be set
  for (std::int64_t t = 1; t <= last; ++t) {
    if (!kdb::bit_an(P_FELD.I(t, 3), CBIT.markiert)) {
      if (P_FELD.typ(t) != 0) ++count;
      PKTFREI(t);
      continue;
    }
    P_FELD.I(t, 3) = kdb::bit_geloescht(P_FELD.I(t, 3), CBIT.markiert);
    if (!plain(t)) {
      // Count its users and mark them as PTEST does, then make it plain.
      std::int64_t refs = 0;
      const std::int64_t one = 1, none = 0;
      PTEST(t, refs, one, none);
      P_FELD.I(t, 1) = kdb::PT_PUNKT;
      P_FELD.I(t, 3) = 0;
      P_FELD.I(t, 4) = refs;
      P_FELD.I(t, 5) = refs;
      kdb::punktfeld_geaendert();  // a point the equal-point search must see
      for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i) {
        if (E_FELD.typ(i) > 0 && kdb::markiert(i)) {
          P_FELD.I(t, 2) = kdb::massstab(i);
          break;
        }
      }
      elements_marked = true;
    }
    if (elements_marked) {
      for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i) {
        const std::int64_t ty = E_FELD.typ(i);
        if (ty >= 1 && ty <= 899) kdb::entmarkieren(i);
      }
      elements_marked = false;
    }
  }
}

void kdb::massstab_reparieren() {
  ELEM_BEREINIGEN();
  const std::int64_t aktuell = kdb::current_scale();
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t t = E_FELD.typ(r);
    if (t < 1 || t >= 900) continue;
    E_FELD.I(r, 6) = std::max<std::int64_t>(std::llabs(E_FELD.I(r, 6)), 1);
    std::int64_t s = 0;
    INTGET(E_FELD.I(r, 2), 6, s);
    // The digit names a plan scale 1..9; 0 names none.
    if (s < 1 || s > 9 || kdb::massstab_nenner(s) < 1e-6)
      INTSET(E_FELD.I(r, 2), 6, aktuell);
  }
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) {
    const std::int64_t t = P_FELD.typ(p);
    // Vectors and constants hold numbers in the scale column: left alone.
    if (t == kdb::PT_VEKTOR || t == kdb::PT_KONSTANTE) continue;
    const bool punkt = t != 0 ||
                       (t == 0 && (std::fabs(P_FELD.X(p)) > 1e-6 || std::fabs(P_FELD.Y(p)) > 1e-6));
    if (!punkt) continue;
    P_FELD.I(p, 1) = kdb::PT_PUNKT;
    if (P_FELD.I(p, 2) < 1 || P_FELD.I(p, 2) > 9) P_FELD.I(p, 2) = aktuell;
    P_FELD.I(p, 5) = P_FELD.I(p, 4);
    P_FELD.I(p, 3) = 0;
  }
  kdb::punktfeld_geaendert();
}
