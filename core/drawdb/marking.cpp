#include "core/drawdb/marking.h"

#include "core/drawdb/dataelem.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"

namespace kdb {

void bezugslinien(std::int64_t i, const std::function<void(std::int64_t)>& fn) {
  const std::int64_t t = E_FELD.typ(i);
  const std::int64_t r1 = folgezeile(i);
  auto cols = [&](std::int64_t row, int from, int to) {
    if (row <= 0) return;
    for (int c = from; c <= to; ++c) fn(E_FELD.I(row, c));
  };
  switch (t) {
    case 40: fn(E_FELD.I(i, 9)); break;
    case 70: fn(E_FELD.I(i, 7)); break;
    case 110:
    case 115:
      cols(r1, 7, 11);
      cols(folgezeile2(i), 7, 11);
      break;
    case 140: cols(r1, 7, 9); break;
    case 160:
    case 180: cols(r1, 7, 10); break;
    case 170:
      if (r1 > 0 && E_FELD.I(r1, 5) != 1) fn(E_FELD.I(r1, 7));
      break;
    default: break;
  }
}

void element_punkte(std::int64_t n, const std::function<void(std::int64_t)>& fn) {
  const std::int64_t cls = E_FELD.typ(n) / 10;
  auto cols = [&](int from, int to) {
    for (int c = from; c <= to; ++c) fn(E_FELD.I(n, c));
  };
  switch (cls) {
    case 1: case 53: cols(7, 7); break;
    case 2: case 3: case 4: case 21: case 32: case 34: case 40: case 51: case 52: cols(7, 8); break;
    case 5: cols(7, 9); break;
    case 7: cols(9, 9); break;
    case 9: cols(8, 8); break;
    case 31: case 54: cols(7, 10); break;
    case 6: case 8: case 10: case 19: case 33:
      if (punktliste_lesen(n) == 0)
        for (std::int64_t k = 1; k <= CSCHI4.anzahl; ++k) fn(CSCHI4.P(k));
      break;
    default: break;
  }
}

}  // namespace kdb

namespace {

void mark_select(std::int64_t row, std::int64_t mode) {
  kdb::markieren(row);
  if (mode == 2) kdb::selektieren(row);
  if (mode == 3) kdb::abwaehlen(row);
}

bool point_marked(std::int64_t p) {
  return p > 0 && P_FELD.in_use_range(p) && kdb::bit_an(P_FELD.I(p, 3), CBIT.markiert);
}

}  // namespace

namespace kdb {

void gruppe_markieren(std::int64_t i, std::int64_t mode) {
  const std::int64_t g = E_FELD.I(i, 13), o = E_FELD.I(i, 12);
  if (g > 0)
    GRPMARK(mode, g);
  else if (o > 0)
    OBJMARK(mode, g, o);
}

void abhaengige_markieren(std::int64_t i, std::int64_t mode) {
  const std::int64_t t = E_FELD.typ(i);
  const std::int64_t r1 = folgezeile(i);
  auto companion = [&](std::int64_t row) {
    if (E_FELD.live(row)) mark_select(row, mode);
  };
  if ((t == 110 || t == 115) && r1 > 0) {
    companion(E_FELD.I(r1, 2));
    companion(E_FELD.I(r1, 3));
  } else if (t == 140 && r1 > 0) {
    companion(E_FELD.I(r1, 10));
  }
  mark_select(i, mode);
}

}  // namespace kdb

void TYPSICHT(const std::int64_t& t) {
  if (!kdb::svc.plan_offen || !kdb::svc.plan_offen()) return;
  for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i) {
    const std::int64_t ty = E_FELD.typ(i);
    if (t > 0 ? ty == t : (ty >= 1 && ty <= 998)) kdb::markieren(i);
  }
  const std::int64_t one = 1;
  AELEM(one);
}

void ELEM_BEZUGSLINIEN_MARKIEREN(const std::int64_t& mode, std::int64_t& n, std::int64_t& count) {
  count = 0;
  if (!E_FELD.live(n)) return;
  const std::int64_t t = E_FELD.typ(n);
  if (t == 120 || t == 130 || t == 150) {
    n = E_FELD.I(n, 11);
    if (!E_FELD.live(n)) return;
  }
  const std::int64_t tt = E_FELD.typ(n);
  const std::int64_t r1 = kdb::folgezeile(n);
  auto ref = [&](std::int64_t l) {
    if (l <= 0) return;
    ++count;
    if (E_FELD.live(l) && mode > 0) mark_select(l, mode);
  };
  auto cols = [&](std::int64_t row, int from, int to) {
    if (row <= 0) return;
    for (int c = from; c <= to; ++c) ref(E_FELD.I(row, c));
  };
  switch (tt) {
    case 40: ref(E_FELD.I(n, 9)); break;
    case 70: ref(E_FELD.I(n, 7)); break;
    case 110:
    case 115:
      cols(r1, 7, 11);
      cols(kdb::folgezeile2(n), 7, 11);
      break;
    case 140: cols(r1, 7, 9); break;
    case 160:
    case 180: cols(r1, 7, 10); break;
    case 170:
      if (r1 > 0 && E_FELD.I(r1, 5) != 1) ref(E_FELD.I(r1, 7));
      break;
    default: break;
  }
}

void ELEM_MARKIEREN(const std::int64_t& mode, const std::int64_t& L, std::int64_t& count) {
  if (count == 1) ELEM_EINZELN_MARKIEREN(mode, L);
  count = 0;
  if (L <= 0) return;
  for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i) {
    if (!E_FELD.live(i)) continue;
    bool depends = false;
    kdb::bezugslinien(i, [&](std::int64_t l) {
      if (l == L) depends = true;
    });
    if (!depends) continue;
    ++count;
    if (mode <= 0) continue;
    kdb::abhaengige_markieren(i, mode);
    kdb::gruppe_markieren(i, mode - 1);
  }
}

void ELEM_PKTE_MARKIEREN(const std::int64_t& n, const std::int64_t& mode, std::int64_t& found) {
  if (!E_FELD.live(n)) return;
  found = 0;
  if (kdb::markiert(n)) return;
  const std::int64_t t = E_FELD.typ(n);
  const std::int64_t cls = t / 10;
  bool touched = false;
  switch (cls) {
    case 11: case 12: case 13: case 14: case 15: case 16: case 18: break;
    case 17: {
      const std::int64_t r1 = kdb::folgezeile(n);
      if (r1 > 0 && E_FELD.I(r1, 5) == 1)
        touched = point_marked(E_FELD.I(r1, 7)) || point_marked(E_FELD.I(r1, 8));
      break;
    }
    case 22: case 23: touched = point_marked(E_FELD.I(n, 7)); break;
    case 35: case 36: case 37: case 38: case 39: break;  // no points in the table
    default:
      kdb::element_punkte(n, [&](std::int64_t p) {
        if (point_marked(p)) touched = true;
      });
      break;
  }
  if (!touched && t == kdb::TYP_RAHMEN_LAST) {
    const std::int64_t member = E_FELD.I(n, 8);
    if (E_FELD.live(member) && kdb::selektiert(member)) touched = true;
  }
  if (!touched) return;
  if (t == kdb::TYP_LINIE) {
    std::int64_t zero = 0;
    ELEM_MARKIEREN(mode + 1, n, zero);
  }
  kdb::markieren(n);
  if (mode == 1) kdb::selektieren(n);
  if (mode == 2) kdb::abwaehlen(n);
  found = 1;
  kdb::gruppe_markieren(n, mode);
}

void ELEMSICHT(const std::int64_t& n, const std::int64_t& delta) {
  if (!E_FELD_t::in_field(n) || E_FELD.typ(n) <= 0) return;
  kdb::element_punkte(n, [&](std::int64_t p) {
    if (p > 0) PKTSICHT(p, delta);
  });
}
