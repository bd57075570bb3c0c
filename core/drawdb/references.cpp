#include "core/drawdb/references.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/drawdb/dataelem.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"

namespace {

using kdb::ref_art;

// Which row of an element holds a reference column.
enum class sel { head, r1, r2 };
// Condition on column 5 of r1 (single meshes: placed by two points or not).
enum class cond { always, r1c5_one, r1c5_not_one };

struct entry {
  ref_art art;
  sel where;
  int from, to;
  bool datel = false;  // a data element the data check follows
  cond when = cond::always;
};

// The reference table by element type.
std::vector<entry> table_for(std::int64_t type) {
  using A = ref_art;
  switch (type) {
    case 10: return {{A::punkt, sel::head, 7, 7}};
    case 20:
    case 30: return {{A::punkt, sel::head, 7, 8}};
    case 40:
      return {{A::punkt, sel::head, 7, 8}, {A::zeile, sel::head, 9, 9}, {A::text, sel::head, 11, 11}};
    case 50: return {{A::punkt, sel::head, 7, 9}};
    case 60:
      return {{A::punktliste, sel::head, 7, 7},
              {A::zeile, sel::head, 7, 7, true},
              {A::zeile, sel::head, 9, 9, true},
              {A::text, sel::head, 11, 11}};
    case 70:
      return {{A::punkt, sel::head, 9, 9}, {A::zeile, sel::head, 7, 7}, {A::text, sel::head, 8, 8}};
    case 80:
      return {{A::punktliste, sel::head, 7, 7},
              {A::zeile, sel::head, 7, 7, true},
              {A::text, sel::head, 10, 10}};
    case 90: return {{A::punkt, sel::head, 8, 8}};
    case 100:
      return {{A::punktliste, sel::head, 7, 7},
              {A::zeile, sel::head, 7, 7, true},
              {A::param, sel::head, 11, 11}};
    case 110:
    case 115:
      return {{A::zeile, sel::head, 9, 9, type == 110},
              {A::zeile, sel::r1, 2, 3},
              {A::zeile, sel::r1, 7, 11},
              {A::zeile, sel::r2, 7, 11}};
    case 120: return {{A::zeile, sel::head, 11, 11}, {A::text, sel::r1, 2, 2}};
    case 130: return {{A::zeile, sel::head, 10, 11}, {A::text, sel::r1, 7, 7}};
    case 140: return {{A::zeile, sel::r1, 7, 10}};
    case 150: return {{A::zeile, sel::head, 11, 11}, {A::text, sel::r1, 7, 7}};
    case 160: return {{A::zeile, sel::r1, 7, 10}, {A::text, sel::r2, 7, 7}};
    case 170:
      return {{A::punkt, sel::r1, 7, 8, false, cond::r1c5_one},
              {A::zeile, sel::head, 9, 9},
              {A::zeile, sel::r1, 7, 7, false, cond::r1c5_not_one},
              {A::text, sel::r2, 11, 11}};
    case 180:
      return {{A::zeile, sel::head, 9, 9}, {A::zeile, sel::r1, 7, 10}, {A::text, sel::r2, 11, 11}};
    case 190: return {{A::punktliste, sel::head, 7, 7}, {A::zeile, sel::head, 7, 7, true}};
    case 210: return {{A::punkt, sel::head, 7, 8}};
    case 220:
    case 230: return {{A::punkt, sel::head, 7, 7}, {A::zeile, sel::head, 8, 8}};
    case 310: return {{A::punkt, sel::head, 7, 10}, {A::zeile, sel::head, 11, 11, true}};
    case 320: return {{A::punkt, sel::head, 7, 8}};
    case 330: return {{A::punktliste, sel::head, 7, 7}, {A::zeile, sel::head, 7, 7, true}};
    case 340: return {{A::punkt, sel::head, 7, 8}, {A::zeile, sel::head, 10, 10, true}};
    case 350: return {{A::punkt, sel::head, 7, 7}, {A::punkt, sel::head, 9, 9}};
    case 360: return {{A::punkt, sel::head, 7, 10}};
    case 370:
    case 380:
    case 390:
    case 400: return {{A::punkt, sel::head, 7, 8}};
    case 510:
      return {{A::punkt, sel::head, 7, 8},
              {A::zeile, sel::head, 9, 9, true},
              {A::zeile, sel::head, 11, 11, true}};
    case 520: return {{A::punkt, sel::head, 7, 8}, {A::zeile, sel::head, 9, 9, true}};
    case 530: return {{A::punkt, sel::head, 7, 7}, {A::zeile, sel::head, 8, 8}};
    case 540: return {{A::punkt, sel::head, 7, 10}};
    default: return {};
  }
}

// Continuation rows of type -360 hold points in columns 7..13.
constexpr std::int64_t kFe360 = 360;

std::int64_t row_of(std::int64_t head, sel where) {
  switch (where) {
    case sel::head: return head;
    case sel::r1: return kdb::folgezeile(head);
    case sel::r2: return kdb::folgezeile2(head);
  }
  return 0;
}

bool condition_holds(std::int64_t head, cond when) {
  if (when == cond::always) return true;
  const std::int64_t r1 = kdb::folgezeile(head);
  const bool one = r1 > 0 && E_FELD.I(r1, 5) == 1;
  return when == cond::r1c5_one ? one : !one;
}

// Visits the value cells of the data element at head: fn(data row, column).
// The chain is followed only through data rows within the count.
template <class Fn>
void data_values(std::int64_t head, Fn fn) {
  if (!E_FELD.in_use_range(head) || E_FELD.typ(head) != kdb::TYP_DATEN) return;
  const std::int64_t total = E_FELD.I(head, 10) * E_FELD.I(head, 11);
  std::int64_t k = 0;
  std::int64_t dr = E_FELD.I(head, 4);
  std::int64_t steps = 0;
  while (k < total && E_FELD.in_use_range(dr) && E_FELD.typ(dr) == -kdb::TYP_DATEN &&
         steps++ < E_FELD.anzahl) {
    for (int c = 5; c <= 13 && k < total; ++c, ++k) fn(dr, c);
    dr = E_FELD.I(dr, 4);
  }
}

// Applies fn to every reference of kind art in rows first..last (point lists
// once per data element).
void each_ref(std::int64_t first, std::int64_t last, ref_art art,
              const std::function<void(std::int64_t&)>& fn) {
  first = std::max<std::int64_t>(first, 1);
  last = std::min(last, E_FELD.anzahl);
  std::vector<bool> seen;
  for (std::int64_t row = first; row <= last; ++row) {
    kdb::verweise(row, art, [&](std::int64_t r, int c, bool) { fn(E_FELD.I(r, c)); });
    if (art == ref_art::punkt) {
      // Point lists of this element.
      const std::int64_t t = E_FELD.typ(row);
      for (const entry& e : table_for(t)) {
        if (e.art != ref_art::punktliste) continue;
        const std::int64_t head = E_FELD.I(row, e.from);
        if (!E_FELD.in_use_range(head)) continue;
        if (seen.empty()) seen.assign(static_cast<std::size_t>(E_FELD.anzahl + 1), false);
        if (seen[static_cast<std::size_t>(head)]) continue;
        seen[static_cast<std::size_t>(head)] = true;
        data_values(head, [&](std::int64_t dr, int c) { fn(E_FELD.I(dr, c)); });
      }
    }
  }
}

void shift_if_above(std::int64_t& v, std::int64_t offset, std::int64_t limit) {
  if (v > limit) v += offset;
}

// New numbers after squeezing out the free rows among 1..count-1: the
// number of free rows below each row (the row at the count stays in use).
struct renumbering {
  std::vector<std::int64_t> free_below;  // index v: free rows among 1..v-1
  std::int64_t total = 0;
  std::int64_t count = 0;

  template <class IsFree>
  renumbering(std::int64_t cnt, IsFree is_free) : count(cnt) {
    free_below.assign(static_cast<std::size_t>(cnt + 2), 0);
    for (std::int64_t v = 1; v <= cnt; ++v) {
      free_below[static_cast<std::size_t>(v + 1)] =
          free_below[static_cast<std::size_t>(v)] + ((v < cnt && is_free(v)) ? 1 : 0);
    }
    total = free_below[static_cast<std::size_t>(cnt + 1)];
  }
  // A reference above a run of free rows is lowered by the length of that run.
  std::int64_t map(std::int64_t v) const {
    if (v <= 1) return v;
    if (v > count) return v - total;
    return v - free_below[static_cast<std::size_t>(v)];
  }
};

void clear_text_line(std::int64_t n) { std::memset(T_FELD.line(n), ' ', kdb::kTextLen); }

}  // namespace

namespace kdb {

void verweise(std::int64_t row, ref_art art,
              const std::function<void(std::int64_t, int, bool)>& fn) {
  if (!E_FELD_t::in_field(row)) return;
  const std::int64_t t = E_FELD.typ(row);
  if (t == -kFe360) {
    if (art == ref_art::punkt)
      for (int c = 7; c <= 13; ++c) fn(row, c, false);
    return;
  }
  if (t <= 0) return;
  for (const entry& e : table_for(t)) {
    if (e.art != art) continue;
    if (!condition_holds(row, e.when)) continue;
    const std::int64_t r = row_of(row, e.where);
    if (r <= 0) continue;
    for (int c = e.from; c <= e.to; ++c) fn(r, c, e.datel);
  }
}

bool struktur_defekt(std::int64_t row) {
  if (!E_FELD.in_use_range(row)) return true;
  const std::int64_t t = E_FELD.typ(row);
  if (t <= 0) return true;
  // Continuation chain: rows within the count, of the element's own
  // continuation type (bent meshes use that of bending shapes), no loop.
  std::int64_t link = E_FELD.I(row, 4);
  std::int64_t steps = 0;
  while (link != 0) {
    if (!E_FELD.in_use_range(link) || ++steps > E_FELD.anzahl) return true;
    const std::int64_t ct = E_FELD.typ(link);
    if (ct >= 0) return true;
    if (ct != -t && !(t == TYP_BIEGEMATTE && ct == -TYP_BIEGEFORM)) return true;
    link = E_FELD.I(link, 4);
  }
  bool bad = false;
  verweise(row, ref_art::punkt, [&](std::int64_t r, int c, bool) {
    const std::int64_t p = E_FELD.I(r, c);
    if (p < 0 || (p > 0 && (!P_FELD.in_use_range(p) || P_FELD.typ(p) == 0))) bad = true;
  });
  verweise(row, ref_art::text, [&](std::int64_t r, int c, bool) {
    const std::int64_t l = E_FELD.I(r, c);
    if (l < 0 || l > T_FELD.anzahl) bad = true;
  });
  verweise(row, ref_art::zeile, [&](std::int64_t r, int c, bool) {
    const std::int64_t z = E_FELD.I(r, c);
    if (z < 0 || z > E_FELD.anzahl) bad = true;
  });
  verweise(row, ref_art::punktliste, [&](std::int64_t r, int c, bool) {
    const std::int64_t head = E_FELD.I(r, c);
    if (!E_FELD.in_use_range(head) || E_FELD.typ(head) != TYP_DATEN) bad = true;
  });
  return bad;
}

}  // namespace kdb

void VAR_VERWEISE_VERSCHIEBEN(const std::int64_t& first, const std::int64_t& last,
                              const std::int64_t& offset, const std::int64_t& limit) {
  const std::int64_t a = std::max<std::int64_t>(first, 1);
  const std::int64_t b = std::min(last, kdb::kElemRows);
  for (std::int64_t row = a; row <= b; ++row)
    if (E_FELD.typ(row) == kdb::TYP_PARAMETER) shift_if_above(E_FELD.I(row, 11), offset, limit);
}

void TEXT_VERWEISE_VERSCHIEBEN(const std::int64_t& first, const std::int64_t& last,
                               const std::int64_t& offset, const std::int64_t& limit) {
  each_ref(first, last, ref_art::text, [&](std::int64_t& v) { shift_if_above(v, offset, limit); });
}

void ZEILEN_VERWEISE_VERSCHIEBEN(const std::int64_t& first, const std::int64_t& last,
                                 const std::int64_t& offset, const std::int64_t& limit) {
  const std::int64_t a = std::max<std::int64_t>(first, 1);
  const std::int64_t b = std::min(last, E_FELD.anzahl);
  for (std::int64_t row = a; row <= b; ++row) shift_if_above(E_FELD.I(row, 4), offset, limit);
  each_ref(a, b, ref_art::zeile, [&](std::int64_t& v) { shift_if_above(v, offset, limit); });
}

void PKT_VERWEISE_VERSCHIEBEN(const std::int64_t& first, const std::int64_t& last,
                              const std::int64_t& offset, const std::int64_t& limit) {
  each_ref(first, last, ref_art::punkt, [&](std::int64_t& v) { shift_if_above(v, offset, limit); });
  std::int64_t& rp = kdb::ref_point();
  const std::int64_t mag = std::llabs(rp);
  if (mag > limit) rp = rp < 0 ? -(mag + offset) : mag + offset;
}

void TFELD_VERDICHTEN() {
  const std::int64_t count = T_FELD.anzahl;
  if (count <= 1) return;
  const renumbering rn(count, [](std::int64_t v) { return T_FELD.blank(v); });
  if (rn.total == 0) return;
  std::int64_t to = 0;
  for (std::int64_t v = 1; v <= count; ++v) {
    if (v < count && T_FELD.blank(v)) continue;
    ++to;
    if (to != v) std::memcpy(T_FELD.line(to), T_FELD.line(v), kdb::kTextLen);
  }
  for (std::int64_t v = to + 1; v <= count; ++v) clear_text_line(v);
  T_FELD.anzahl = to;
  each_ref(1, E_FELD.anzahl, ref_art::text, [&](std::int64_t& v) { v = rn.map(v); });
}

void EFELD_VERDICHTEN() {
  const std::int64_t count = E_FELD.anzahl;
  if (count <= 1) return;
  const renumbering rn(count, [](std::int64_t v) { return E_FELD.typ(v) == 0; });
  if (rn.total == 0) return;
  std::int64_t to = 0;
  for (std::int64_t v = 1; v <= count; ++v) {
    if (v < count && E_FELD.typ(v) == 0) continue;
    ++to;
    if (to == v) continue;
    for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(to, c) = E_FELD.I(v, c);
    for (int c = 1; c <= kdb::kElemRealCols; ++c) E_FELD.R(to, c) = E_FELD.R(v, c);
  }
  for (std::int64_t v = to + 1; v <= count; ++v) {
    for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(v, c) = 0;
    for (int c = 1; c <= kdb::kElemRealCols; ++c) E_FELD.R(v, c) = 0.0;
  }
  E_FELD.anzahl = to;
  // Links first, so that the table reaches r1 and r2 at their new rows.
  for (std::int64_t row = 1; row <= to; ++row) E_FELD.I(row, 4) = rn.map(E_FELD.I(row, 4));
  each_ref(1, to, ref_art::zeile, [&](std::int64_t& v) { v = rn.map(v); });
}

void PFELD_VERDICHTEN() {
  const std::int64_t count = P_FELD.anzahl;
  if (count <= 1) return;
  const renumbering rn(count, [](std::int64_t v) { return P_FELD.typ(v) == 0; });
  if (rn.total == 0) return;
  std::int64_t to = 0;
  for (std::int64_t v = 1; v <= count; ++v) {
    if (v < count && P_FELD.typ(v) == 0) continue;
    ++to;
    if (to == v) continue;
    for (int c = 1; c <= kdb::kPointIntCols; ++c) P_FELD.I(to, c) = P_FELD.I(v, c);
    P_FELD.X(to) = P_FELD.X(v);
    P_FELD.Y(to) = P_FELD.Y(v);
  }
  for (std::int64_t v = to + 1; v <= count; ++v) {
    for (int c = 1; c <= kdb::kPointIntCols; ++c) P_FELD.I(v, c) = 0;
    P_FELD.X(v) = 0.0;
    P_FELD.Y(v) = 0.0;
  }
  P_FELD.anzahl = to;
  kdb::punktfeld_geaendert();
  each_ref(1, E_FELD.anzahl, ref_art::punkt, [&](std::int64_t& v) { v = rn.map(v); });
  std::int64_t& rp = kdb::ref_point();
  const std::int64_t mag = std::llabs(rp);
  const std::int64_t nm = rn.map(mag);
  rp = rp < 0 ? -nm : nm;
}

namespace {

// Text-line references of the types that TXKOMPR reads.
bool text_candidate(std::int64_t t) {
  switch (t) {
    case 40: case 60: case 70: case 80: case 120: case 130: case 150: case 160: case 170:
    case 180:
      return true;
    default:
      return false;
  }
}

void free_text_line(std::int64_t n) {
  if (!T_FELD.in_use_range(n)) {
    kdb::gkserr("Fehler in TLOE");
    return;
  }
  TLOE(n);
}

}  // namespace

void TXKOMPR() {
  // Step 1 as one pass: the lines referred to by the candidates. A candidate
  // that its class cannot read keeps every line in use.
  std::vector<bool> used(static_cast<std::size_t>(T_FELD.anzahl + 1), false);
  bool read_failed = false;
  for (std::int64_t row = 1; row <= E_FELD.anzahl && !read_failed; ++row) {
    if (!E_FELD.live(row) || !text_candidate(E_FELD.typ(row))) continue;
    if (kdb::klasse_text_lesen(row) != 0) {
      read_failed = true;
      break;
    }
    kdb::verweise(row, kdb::ref_art::text, [&](std::int64_t r, int c, bool) {
      const std::int64_t l = E_FELD.I(r, c);
      if (l >= 1 && l <= T_FELD.anzahl) used[static_cast<std::size_t>(l)] = true;
    });
  }
  if (!read_failed) {
    for (std::int64_t l = T_FELD.anzahl; l >= 1; --l) {
      if (l > T_FELD.anzahl) continue;
      if (!used[static_cast<std::size_t>(l)] && !T_FELD.blank(l)) TLOE(l);
    }
  }
  // Step 2: texts whose line is blank (or names no line) are removed.
  for (std::int64_t row = 1; row <= E_FELD.anzahl; ++row) {
    if (!E_FELD.live(row) || E_FELD.typ(row) != kdb::TYP_TEXT) continue;
    if (kdb::klasse_text_lesen(row) != 0) continue;
    const std::int64_t line = E_FELD.I(row, 8);
    if (T_FELD.in_use_range(line) && !T_FELD.blank(line)) continue;
    const std::int64_t ref_line = E_FELD.I(row, 7);
    const std::int64_t point = E_FELD.I(row, 9);
    if (ref_line > 0) kdb::libezzahl(ref_line, -1);
    ELEMFREI(row);
    if (point > 0) PKTLOE(point);
    free_text_line(line);
  }
}

void DATEL_PRUEFEN() {
  const std::int64_t count = E_FELD.anzahl;
  // Which rows hold a data element reference of the table.
  std::vector<bool> referred(static_cast<std::size_t>(count + 1), false);
  for (std::int64_t j = 1; j <= count; ++j) {
    if (E_FELD.typ(j) <= 0) continue;
    kdb::verweise(j, kdb::ref_art::zeile, [&](std::int64_t r, int c, bool datel) {
      if (!datel) return;
      const std::int64_t i = E_FELD.I(r, c);
      if (i >= 1 && i <= count && i != j) referred[static_cast<std::size_t>(i)] = true;
    });
  }
  for (std::int64_t i = 1; i <= std::min(count, E_FELD.anzahl); ++i) {
    if (E_FELD.typ(i) != kdb::TYP_DATEN || E_FELD.I(i, 13) > 0) continue;
    if (!referred[static_cast<std::size_t>(i)]) ELEMFREI(i);
  }
  // Continuation and data rows that no row links to.
  const std::int64_t n = E_FELD.anzahl;
  std::vector<bool> linked(static_cast<std::size_t>(n + 1), false);
  for (std::int64_t j = 1; j <= n; ++j) {
    const std::int64_t l = E_FELD.I(j, 4);
    if (l >= 1 && l <= n && l != j) linked[static_cast<std::size_t>(l)] = true;
  }
  for (std::int64_t j = 1; j <= std::min(n, E_FELD.anzahl); ++j) {
    if (E_FELD.typ(j) < 0 && !linked[static_cast<std::size_t>(j)]) ELEMFREI(j);
  }
}

void RAHMEN_DATEN_FREI() {
  for (std::int64_t row = 1; row <= E_FELD.anzahl; ++row) {
    const std::int64_t t = E_FELD.typ(row);
    if (t == kdb::TYP_RAHMEN_DATEN1) {
      const std::int64_t a = E_FELD.I(row, 7), b = E_FELD.I(row, 8);
      if (a > 0) ELEMFREI(a);
      if (b > 0) ELEMFREI(b);
      ELEMFREI(row);
    } else if (t == kdb::TYP_RAHMEN_DATEN2) {
      const std::int64_t a = E_FELD.I(row, 7);
      if (a > 0) ELEMFREI(a);
      ELEMFREI(row);
    }
  }
}
