#include "core/drawdb/dispatch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/drawdb/dataelem.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/marking.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/references.h"
#include "core/drawdb/services.h"

namespace kdb {

std::array<klassen_routinen, kKlassen> KLASSEN{};
einspeicher_routinen EINSPEICHERN{};

void klasse_eintragen(int klasse, const klassen_routinen& r) {
  if (klasse >= 0 && klasse < kKlassen) KLASSEN[static_cast<std::size_t>(klasse)] = r;
}

int klasse_text_lesen(std::int64_t row) {
  const std::int64_t c = E_FELD.typ(row) / 10;
  if (c < 0 || c >= kKlassen) return 0;
  const klassen_routinen& k = KLASSEN[static_cast<std::size_t>(c)];
  elem_routine f = k.text_les ? k.text_les : k.les;
  if (!f) return 0;
  std::int64_t n = row;
  return f(n);
}

}  // namespace kdb

namespace {

using kdb::KLASSEN;

// The transformation selected last by the dispatch.
std::int64_t last_tnr = 0;

void select_current_again() {
  const std::int64_t cur = kdb::current_scale();
  if (last_tnr != cur) {
    kdb::gselnt(cur);
    last_tnr = cur;
  }
}

void dxf_transformation(std::int64_t k) {
  if (!kdb::svc.dxf_transformation) return;
  const double d1 = kdb::massstab_nenner(1);
  const double dk = kdb::massstab_nenner(k);
  const double ratio = std::fabs(dk) > 1e-30 ? std::fabs(d1 / dk) : 1.0;
  double x1 = 0, y1 = 0, xk = 0, yk = 0;
  if (kdb::svc.fenster_unten_links) {
    kdb::svc.fenster_unten_links(1, x1, y1);
    kdb::svc.fenster_unten_links(k, xk, yk);
  }
  kdb::svc.dxf_transformation(ratio, xk * ratio - x1, yk * ratio - y1, k);
}

// Classes with read/draw/delete routines in the dispatch table; the others
// inside 1..54 are passed over.
const kdb::klassen_routinen* routines_of(std::int64_t cls) {
  if (cls < 0 || cls >= kdb::kKlassen) return nullptr;
  return &KLASSEN[static_cast<std::size_t>(cls)];
}

}  // namespace

namespace kdb {

void element_zeichnen(std::int64_t row) {
  const std::int64_t type = E_FELD.typ(row);
  const std::int64_t k = massstab(row);
  if (DXF_AUSGABE_AKTIV == 1) dxf_transformation(k);
  if (k != last_tnr) {
    gselnt(k);
    last_tnr = k;
  }
  const std::int64_t cls = type / 10;
  if (cls < 1 || cls > 54) {
    ELEMFREI(row);
    return;
  }
  const klassen_routinen* r = routines_of(cls);
  if (!r || !r->aus) return;  // a class without routines is passed over
  std::int64_t n = row;
  int st = 0;
  if (r->les) st = r->les(n);
  if (st == 0) {
    n = row;
    st = r->aus(n);
  }
  if (st == 0) return;
  gks3ierr("aelem index typ icon", row, type, E_FELD.I(row, 4));
  // Stored data that its class cannot draw (degenerate geometry and the like)
  // stays in the plan; only a row whose structure is broken is removed.
  if (!struktur_defekt(row)) return;
  if (FEHLERZEILEN_FREIGEBEN == 1) {
    ELEMFREI(row);
    return;
  }
  std::int64_t one = 1;
  LOEELEM(row, one);
  ELEMFREI(row);
  w_s_direkt(0);
}

}  // namespace kdb

namespace {

// Redraw of the elements whose redraw is pending.
void redraw_pass() {
  last_tnr = kdb::current_scale();
  kdb::w_s_direkt(0);
  bool drawn = false;
  for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i) {
    const std::int64_t t = E_FELD.typ(i);
    if (t > 999) {
      ELEMFREI(i);
      continue;
    }
    if (t < 1 || t > kdb::kMaxLiveType) continue;
    if (!kdb::bit_an(E_FELD.I(i, 3), CBIT.neuzeichnen)) continue;
    E_FELD.I(i, 3) = kdb::bit_geloescht(E_FELD.I(i, 3), CBIT.neuzeichnen);
    kdb::gdsg(i);
    kdb::element_zeichnen(i);
    drawn = true;
  }
  kdb::w_s_direkt(1);
  if (drawn) kdb::w_bild_kopieren();
  kdb::fehleranzahl_aus();
  select_current_again();
}

enum class del_result { deleted, passed, failed };

// Deletes element i by its class; sets redraw when position bookkeeping ran.
del_result delete_one(std::int64_t i, bool& redraw) {
  const std::int64_t type = E_FELD.typ(i);
  const std::int64_t cls = type / 10;
  std::int64_t pos = 0;
  if (cls == 11 || cls == 14 || cls == 16 || cls == 17 || cls == 18) pos = E_FELD.I(i, 7);
  if (cls >= 35 && cls <= 39) {
    kdb::gdsg(i);
    return del_result::deleted;
  }
  if (cls == 99) {
    if (type == kdb::TYP_DATEN && (E_FELD.I(i, 12) > 0 || E_FELD.I(i, 13) > 0)) ELEMFREI(i);
    return del_result::deleted;
  }
  const kdb::klassen_routinen* r = routines_of(cls);
  if (!r || !r->loe) return del_result::passed;
  std::int64_t n = i;
  if (r->loe(n) != 0) return del_result::failed;
  kdb::gdsg(i);
  if (pos > 0) {
    if (type == 115 || type == 170 || type == 180) {
      if (kdb::svc.ml_pos_pflege) kdb::svc.ml_pos_pflege(1, pos, CBIT.neuzeichnen);
      redraw = true;
    } else if (type == 110 || type == 140 || type == 160) {
      if (kdb::svc.sl_pos_pflege) kdb::svc.sl_pos_pflege(1, pos, CBIT.neuzeichnen);
      redraw = true;
    }
  }
  return del_result::deleted;
}

void report_delete_failure(std::int64_t i, std::int64_t type) {
  kdb::gksierr("loeelem index", i);
  kdb::gksierr("loeelem typ", type);
}

}  // namespace

int AELEM(const std::int64_t& mode) {
  if (mode < 0) {
    kdb::fehleranzahl_aus();
    if (kdb::current_scale() != 0) {
      kdb::gselnt(kdb::current_scale());
      last_tnr = kdb::current_scale();
    }
    return 1;
  }
  last_tnr = kdb::current_scale();
  kdb::w_s_direkt(0);
  if (kdb::svc.zeichnen_rahmen) kdb::svc.zeichnen_rahmen(true);
  bool drawn = (mode == 0);
  for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i) {
    const std::int64_t t = E_FELD.typ(i);
    if (t > 999) {
      ELEMFREI(i);
      continue;
    }
    if (t < 1 || t > kdb::kMaxLiveType) continue;
    const bool marked = kdb::markiert(i);
    switch (mode) {
      case 1:
        if (!marked) continue;
        kdb::entmarkieren(i);
        kdb::gdsg(i);
        break;
      case 2:
        if (!marked) continue;
        kdb::entmarkieren(i);
        break;
      case 3:
        if (!marked) continue;
        kdb::gdsg(i);
        break;
      case 4:
        if (!kdb::bit_an(E_FELD.I(i, 3), CBIT.neuzeichnen)) continue;
        E_FELD.I(i, 3) = kdb::bit_geloescht(E_FELD.I(i, 3), CBIT.neuzeichnen);
        kdb::gdsg(i);
        break;
      default:
        break;
    }
    kdb::element_zeichnen(i);
    if (mode >= 1 && mode <= 4) drawn = true;
  }
  if (kdb::svc.zeichnen_rahmen) kdb::svc.zeichnen_rahmen(false);
  if (mode == 0 && kdb::svc.refpkt_aus) kdb::svc.refpkt_aus();
  kdb::w_s_direkt(1);
  if (drawn) kdb::w_bild_kopieren();
  kdb::fehleranzahl_aus();
  select_current_again();
  return 0;
}

int LOEELEM(const std::int64_t& n, const std::int64_t& mode) {
  if (mode < 1 || mode > 4) return 1;
  if (mode == 1 && !E_FELD.in_use_range(n)) return 0;
  const std::int64_t first = mode == 1 ? n : 1;
  const std::int64_t last = mode == 1 ? n : E_FELD.anzahl;
  if (mode > 1) kdb::w_s_direkt(0);
  bool redraw = false;
  const int max_passes = mode == 1 ? 1 : 4;
  for (int pass = 1; pass <= max_passes; ++pass) {
    bool held_back = false;
    for (std::int64_t i = first; i <= last; ++i) {
      const std::int64_t type = E_FELD.typ(i);
      if (type <= 0) continue;
      if (E_FELD.I(i, 5) > 0) {
        held_back = true;
        continue;
      }
      bool take = false;
      switch (mode) {
        case 1: take = true; break;
        case 2: take = E_FELD.I(i, 6) > 0 && kdb::selektiert(i); break;
        case 3:
          take = kdb::markiert(i);
          if (take) kdb::entmarkieren(i);
          break;
        case 4: take = !kdb::selektiert(i); break;
      }
      if (!take) continue;
      if (delete_one(i, redraw) == del_result::failed) {
        if (mode > 1) {
          kdb::w_s_direkt(1);
          kdb::w_bild_kopieren();
        }
        report_delete_failure(i, type);
        return 0;
      }
    }
    if (!held_back) break;
  }
  if (mode > 1) {
    kdb::w_s_direkt(1);
    kdb::w_bild_kopieren();
  }
  if (redraw) redraw_pass();
  return 0;
}

namespace kdb {

// Point columns of an FE element of type 360-369 by the shape code in real
// column 1 of its third continuation row: fn(row, column).
template <class Fn>
void points_360(std::int64_t head, Fn fn) {
  const std::int64_t r1 = folgezeile(head);
  const std::int64_t r2 = r1 > 0 ? folgezeile(r1) : 0;
  const std::int64_t r3 = r2 > 0 ? folgezeile(r2) : 0;
  const double code = r3 > 0 ? E_FELD.R(r3, 1) : 0.0;
  if (code < 10) {
    for (int c = 7; c <= 10; ++c) fn(head, c);
  } else if (code == 10) {
    fn(head, 7), fn(head, 8);
    if (r1 > 0) fn(r1, 8), fn(r1, 9);
  } else if (code == 12 || code == 16) {
    fn(head, 7), fn(head, 10);
    if (r1 > 0) fn(r1, 9), fn(r1, 12);
  } else if (code == 25) {
    fn(head, 7);
    if (r1 > 0) fn(r1, 7), fn(r1, 11);
    if (r2 > 0) fn(r2, 8);
  }
  // Other shape codes hold no defined point columns.
}

void punktbezuege(std::int64_t i, const std::function<void(std::int64_t)>& fn) {
  auto einmal = [&](std::int64_t row, std::initializer_list<int> cols) {
    for (auto c = cols.begin(); c != cols.end(); ++c) {
      const std::int64_t p = E_FELD.I(row, *c);
      if (std::none_of(cols.begin(), c, [&](int d) { return E_FELD.I(row, d) == p; })) fn(p);
    }
  };
  auto jede = [&](std::int64_t row, int from, int to) {
    for (int c = from; c <= to; ++c) fn(E_FELD.I(row, c));
  };
  const std::int64_t t = E_FELD.typ(i);
  switch (t / 10) {
    case 1: case 22: case 23: case 53: einmal(i, {7}); break;
    case 2: case 3: case 4: case 21: case 32: case 34: case 37: case 38: case 39: einmal(i, {7, 8}); break;
    case 5: einmal(i, {7, 8, 9}); break;
    case 7: einmal(i, {9}); break;
    case 9: einmal(i, {8}); break;
    case 35: einmal(i, {7, 9}); break;
    case 17: {
      const std::int64_t r1 = folgezeile(i);
      if (r1 > 0 && E_FELD.I(r1, 5) == 1) einmal(r1, {7, 8});
      break;
    }
    case 31: case 54: jede(i, 7, 10); break;
    case 40: case 51: case 52: jede(i, 7, 8); break;
    case 36:
      if (t <= 369) points_360(i, [&](std::int64_t r, int c) { fn(E_FELD.I(r, c)); });
      break;
    case 6: case 8: case 10: case 19: case 33:
      if (punktliste_lesen(i) == 0)
        for (std::int64_t k = 1; k <= CSCHI4.anzahl; ++k) fn(CSCHI4.P(k));
      break;
    default: break;
  }
}

}  // namespace kdb

namespace {

// A row PTEST passes over: a marked element other than a line.
bool schon_markiert(std::int64_t i) { return E_FELD.typ(i) != kdb::TYP_LINIE && kdb::markiert(i); }

bool ist_linie(std::int64_t i) { return E_FELD.typ(i) / 10 == 3; }

}  // namespace

void PTEST(const std::int64_t& p, std::int64_t& count, const std::int64_t& mode,
           const std::int64_t& filter) {
  if (p <= 0) return;
  count = std::llabs(kdb::ref_point()) == p ? 1 : 0;
  for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i) {
    const std::int64_t t = E_FELD.typ(i);
    if (t <= 0) continue;
    if (filter > 0 && t != filter) continue;
    if (schon_markiert(i)) continue;
    std::int64_t refs = 0;
    kdb::punktbezuege(i, [&](std::int64_t q) {
      if (q == p) ++refs;
    });
    if (refs == 0) continue;
    count += refs;
    if (ist_linie(i)) {
      std::int64_t one = 1, none = 0, line = i;
      ELEM_MARKIEREN(one, line, none);
    }
    if (mode > 0) {
      kdb::markieren(i);
      if (mode == 2) kdb::selektieren(i);
    }
    kdb::gruppe_markieren(i, mode - 1);
  }
}

namespace kdb {

namespace {

// The rows paired with key k in a sorted list of (key, row).
auto zeilen_von(const std::vector<std::pair<std::int64_t, std::int64_t>>& v, std::int64_t k) {
  const auto a = std::lower_bound(v.begin(), v.end(), std::pair<std::int64_t, std::int64_t>{k, 0});
  auto b = a;
  while (b != v.end() && b->first == k) ++b;
  return std::pair{a, b};
}

// Sorted, each pair once.
void ordnen(std::vector<std::pair<std::int64_t, std::int64_t>>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

punkt_elemente::punkt_elemente() {
  for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i) {
    if (E_FELD.typ(i) <= 0) continue;
    punktbezuege(i, [&](std::int64_t p) {
      if (p > 0) punkte_.push_back({p, i});
    });
    if (E_FELD.live(i))
      bezugslinien(i, [&](std::int64_t l) {
        if (l > 0) abhaengige_.push_back({l, i});
      });
  }
  ordnen(punkte_);
  ordnen(abhaengige_);
}

void punkt_elemente::gruppe(std::int64_t i) {
  const std::int64_t g = E_FELD.I(i, 13), o = E_FELD.I(i, 12);
  if (g <= 0 && o <= 0) return;
  if (gruppen_.insert({g, g > 0 ? 0 : o}).second) gruppe_markieren(i, 0);
}

void punkt_elemente::markieren(std::int64_t p) {
  const auto [a, b] = zeilen_von(punkte_, p);
  for (auto z = a; z != b; ++z) {
    const std::int64_t i = z->second;
    if (schon_markiert(i)) continue;
    if (ist_linie(i)) {
      const auto [c, d] = zeilen_von(abhaengige_, i);
      for (auto y = c; y != d; ++y) {
        abhaengige_markieren(y->second, 1);
        gruppe(y->second);
      }
    }
    kdb::markieren(i);
    gruppe(i);
  }
}

}  // namespace kdb

void LINIEN_OHNE_BEZUG_LOESCHEN() {
  const std::int64_t count = E_FELD.anzahl;
  std::vector<std::int64_t> deps(static_cast<std::size_t>(count + 1), 0);
  auto note = [&](std::int64_t l) {
    if (l >= 1 && l <= count) ++deps[static_cast<std::size_t>(l)];
  };
  for (std::int64_t i = 1; i <= count; ++i) {
    if (!E_FELD.live(i)) continue;
    kdb::bezugslinien(i, note);
  }
  const kdb::klassen_routinen* r = routines_of(3);
  for (std::int64_t l = 1; l <= count; ++l) {
    if (E_FELD.typ(l) != kdb::TYP_LINIE || deps[static_cast<std::size_t>(l)] > 0) continue;
    if (r && r->loe) {
      std::int64_t n = l;
      r->loe(n);
    }
  }
}

void ELEM_BEREINIGEN() {
  const std::int64_t count = E_FELD.anzahl;
  bool redraw = false;
  for (std::int64_t d = 1; d <= count; ++d) {
    const std::int64_t t = E_FELD.typ(d);
    if (t >= 1 && t <= 899) {
      std::int64_t k = kdb::massstab(d);
      if (k <= 0) k = 1;
      if (k > 9) k = 9;
      if (kdb::massstab_nenner(k) >= 1e-5) continue;
      if (E_FELD.I(d, 5) > 0) continue;
      if (delete_one(d, redraw) == del_result::failed) report_delete_failure(d, t);
    } else if (std::llabs(t) > 999) {
      ELEMFREI(d);
    }
  }
  if (redraw) redraw_pass();
}
