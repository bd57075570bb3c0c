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
  if (!E_FELD.live(n)) return;
  const std::int64_t t = E_FELD.typ(n);
  const std::int64_t cls = t / 10;
  auto cols = [&](std::initializer_list<int> cs) {
    for (int c : cs) mark_point(E_FELD.I(n, c));
  };
  switch (cls) {
    case 1: case 53: case 22: case 23: cols({7}); break;
    case 2: case 3: case 4: case 21: case 32: case 34: case 40: case 51: case 52: case 37:
    case 38: case 39:
      cols({7, 8});
      break;
    case 5: cols({7, 8, 9}); break;
    case 7: cols({9}); break;
    case 9: cols({8}); break;
    case 35: cols({7, 9}); break;
    case 31: case 54: cols({7, 8, 9, 10}); break;
    case 36:
      if (t <= 369)
        kdb::fe360_punktspalten(n, [](std::int64_t r, int c) { mark_point(E_FELD.I(r, c)); });
      break;
    case 17: {
      const std::int64_t r1 = kdb::folgezeile(n);
      if (r1 > 0 && E_FELD.I(r1, 5) == 1) {
        mark_point(E_FELD.I(r1, 7));
        mark_point(E_FELD.I(r1, 8));
      }
      break;
    }
    case 6: case 8: case 10: case 19: case 33:
      if (kdb::punktliste_lesen(n) == 0)
        for (std::int64_t k = 1; k <= CSCHI4.anzahl; ++k) mark_point(CSCHI4.P(k));
      break;
    default: break;
  }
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
