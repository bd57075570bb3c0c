#include "core/drawdb/pointfield.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "core/base/speicher.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/services.h"

namespace {

bool equal_coords(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < kdb::kPointTol && std::fabs(y1 - y2) < kdb::kPointTol;
}

// The rows the last searches for a free row passed over: von..bis - 1 were
// all taken then but the rows PKTFREI freed among them since (loecher). A
// point freed early and taken again makes every later claim search from it
// over all rows above; the next search from inside the run takes the
// lowest hole at or above its start that is still free, or goes on at the
// run's end. The writers of whole fields say so (kdb::punktfeld_geaendert),
// which forgets the run.
struct Belegt {
  std::int64_t von = 0, bis = 0;
  std::vector<std::int64_t> loecher;
} belegt_;
constexpr std::size_t kLoecherMax = 64;

// First free point row from start up to the capacity, 0 when none. The
// type column is read sixteen rows at a time.
std::int64_t free_point_from(std::int64_t start) {
  const std::int64_t* typ = P_FELD.i.data();  // column 1: point n at n - 1
  const std::int64_t s = std::max<std::int64_t>(start, 1);
  auto& b = belegt_;
  std::int64_t n = s;
  if (s >= b.von && s < b.bis) {
    // Holes taken again since are dropped.
    std::erase_if(b.loecher, [&](std::int64_t h) { return typ[h - 1] != 0; });
    std::int64_t loch = 0;
    for (const std::int64_t h : b.loecher)
      if (h >= s && (loch == 0 || h < loch)) loch = h;
    if (loch > 0) return loch;
    n = b.bis;
  }
  constexpr std::int64_t kBlock = 16;
  for (; n + kBlock - 1 <= kdb::kPointRows; n += kBlock) {
    const std::int64_t* t = typ + (n - 1);
    bool frei = false;
    for (std::int64_t k = 0; k < kBlock; ++k) frei |= t[k] == 0;
    if (frei) break;
  }
  for (; n <= kdb::kPointRows && typ[n - 1] != 0; ++n) {
  }
  // The run grows when this search began inside or right after it.
  if (b.bis > 0 && s >= b.von && s <= b.bis) {
    b.bis = n;
  } else {
    b.von = s, b.bis = n;
    b.loecher.clear();
  }
  return n <= kdb::kPointRows ? n : 0;
}

void take_row(std::int64_t n) {
  P_FELD.frei = n;
  P_FELD.anzahl = std::max(P_FELD.anzahl, n);
}

// The index of the points by scale and place, so that PKTEIN finds an equal
// point without scanning the field. A cell is kCell wide; a point within the
// tolerance of a place lies in at most two cells each way. The points are
// kept in one open table (linear probing, a power of two of slots, at most
// five eighths of them used, doubled as points come): a slot holds the point
// number and the low 32 bits of its cell's hash, so that a search reads the
// slots from the cell's home on in one or two cache lines and looks at the
// point field only for the points of its cell (and the rare ones whose hash
// agrees). An array by point number holds each point's slot, so a point is
// entered, moved or taken out in constant time; a point taken out leaves a
// mark that the next entry on its way may take, and the marks go when the
// table is filled afresh. Entries are checked when used (a row freed, moved
// or retyped since is passed over), so only a row that became a point
// without PKTEIN could be missed: the writers of whole fields say so
// (kdb::punktfeld_geaendert), and a point count other than the one the index
// last saw rebuilds it too. Places without a cell (huge, NaN) are not
// entered: such a point is never within the tolerance of a place that has
// cells (where the spacing of doubles exceeds the tolerance only equal
// values are within it, and they have no cell either), and a place without
// a cell is searched by the scan.
constexpr double kCell = 1e-3;

bool cell_of(double v, std::int64_t& i) {
  const double q = std::floor(v / kCell);
  if (!(std::fabs(q) < 4e15)) return false;
  i = static_cast<std::int64_t>(q);
  return true;
}

std::uint64_t cell_hash(std::int64_t scale, std::int64_t ix, std::int64_t iy) {
  std::uint64_t h = static_cast<std::uint64_t>(ix) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint64_t>(iy) * 0xC2B2AE3D27D4EB4Full;
  h ^= static_cast<std::uint64_t>(scale) * 0x165667B19E3779F9ull;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return h;
}

class PointIndex {
 public:
  bool valid = false;
  std::int64_t count = -1;  // P_FELD.anzahl the index agrees with

  // Enters the point rows of the field afresh.
  void build() {
    std::size_t points = 0;
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p)
      if (P_FELD.typ(p) == kdb::PT_PUNKT) ++points;
    const auto rows = static_cast<std::size_t>(P_FELD.anzahl) + 1;
    // Memory of a larger plan before is given back.
    if (slot_of_.capacity() > 4 * rows + 1024) decltype(slot_of_)().swap(slot_of_);
    slot_of_.assign(rows, 0);
    std::size_t n = 256;
    while (too_full(points, n)) n *= 2;
    empty_table(n);
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p)
      if (P_FELD.typ(p) == kdb::PT_PUNKT) put(p);
    valid = true;
    count = P_FELD.anzahl;
  }

  // Enters point p at its present place (taken from where it was first).
  void enter(std::int64_t p) {
    const auto row = static_cast<std::size_t>(p);
    if (row >= slot_of_.size()) {
      const auto rows = static_cast<std::size_t>(kdb::kPointRows) + 1;
      const std::size_t n = std::max(row + 1, std::min(std::max(2 * slot_of_.size(), std::size_t{1024}), rows));
      slot_of_.reserve(n);
      slot_of_.resize(n, 0);
    }
    leave(p);
    if (too_full(used_ + 1, slots_.size())) grow();
    put(p);
  }

  // Takes point p out of the index where it is in.
  void leave(std::int64_t p) {
    const auto row = static_cast<std::size_t>(p);
    if (p < 1 || row >= slot_of_.size() || slot_of_[row] == 0) return;
    slots_[static_cast<std::size_t>(slot_of_[row] - 1)].punkt = kFort;
    slot_of_[row] = 0;
    --live_;
  }

  // Calls f for every point entered in the cell (and maybe a few others).
  template <class F>
  void in_cell(std::int64_t scale, std::int64_t ix, std::int64_t iy, F f) const {
    const auto h = static_cast<std::uint32_t>(cell_hash(scale, ix, iy));
    for (std::size_t s = h & mask_;; s = (s + 1) & mask_) {
      const Slot e = slots_[s];
      if (e.punkt == kLeer) return;
      if (e.punkt > 0 && e.hash == h) f(std::int64_t{e.punkt});
    }
  }

 private:
  static constexpr std::int32_t kLeer = 0, kFort = -1;  // a slot never used / a point taken out
  struct Slot {
    std::int32_t punkt = kLeer;
    std::uint32_t hash = 0;  // low bits of the cell's hash
  };
  // Both read and written at random places: in large pages.
  std::vector<Slot, kbase::Seitenallokator<Slot>> slots_;
  // By point number: slot + 1, 0 when not entered.
  std::vector<std::int32_t, kbase::Seitenallokator<std::int32_t>> slot_of_;
  std::size_t mask_ = 0;               // slots - 1
  std::size_t used_ = 0;               // slots holding a point or a mark
  std::size_t live_ = 0;               // points entered

  static bool too_full(std::size_t used, std::size_t slots) { return 8 * used > 5 * slots; }

  void empty_table(std::size_t n) {
    if (slots_.capacity() > 2 * n) decltype(slots_)().swap(slots_);
    slots_.assign(n, Slot{});
    mask_ = n - 1;
    used_ = live_ = 0;
  }

  // The table filled afresh without marks, twice as large when more than
  // half of it would be points.
  void grow() {
    decltype(slots_) old;
    old.swap(slots_);
    std::size_t n = old.size();
    while (too_full(2 * (live_ + 1), n)) n *= 2;
    empty_table(n);
    for (const Slot& e : old)
      if (e.punkt > 0) place(e.punkt, e.hash);
  }

  void put(std::int64_t p) {
    std::int64_t ix = 0, iy = 0;
    const P_FELD_t& P = P_FELD;
    if (!cell_of(P.X(p), ix) || !cell_of(P.Y(p), iy)) return;
    place(static_cast<std::int32_t>(p), static_cast<std::uint32_t>(cell_hash(P.I(p, 2), ix, iy)));
  }

  // Into the first mark or free slot from the home of the hash on.
  void place(std::int32_t p, std::uint32_t h) {
    std::size_t s = h & mask_;
    while (slots_[s].punkt > 0) s = (s + 1) & mask_;
    if (slots_[s].punkt == kLeer) ++used_;
    slots_[s] = Slot{p, h};
    slot_of_[static_cast<std::size_t>(p)] = static_cast<std::int32_t>(s + 1);
    ++live_;
  }
} index_;

bool reusable(std::int64_t p, std::int64_t scale, double x, double y) {
  return p >= 1 && p <= P_FELD.anzahl && P_FELD.typ(p) == kdb::PT_PUNKT && P_FELD.I(p, 2) == scale &&
         P_FELD.I(p, 5) > 0 && equal_coords(std::as_const(P_FELD).X(p), std::as_const(P_FELD).Y(p), x, y);
}

// The lowest live point of the scale within the tolerance of (x, y), 0 when
// there is none: the row the scan from 1 finds first.
std::int64_t find_equal(std::int64_t scale, double x, double y) {
  std::int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  if (!cell_of(x - kdb::kPointTol, x0) || !cell_of(x + kdb::kPointTol, x1) || !cell_of(y - kdb::kPointTol, y0) ||
      !cell_of(y + kdb::kPointTol, y1)) {
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p)
      if (reusable(p, scale, x, y)) return p;
    return 0;
  }
  if (!index_.valid || index_.count != P_FELD.anzahl) index_.build();
  std::int64_t best = 0;
  auto take = [&](std::int64_t p) {
    if ((best == 0 || p < best) && reusable(p, scale, x, y)) best = p;
  };
  for (std::int64_t ix = x0; ix <= x1; ++ix)
    for (std::int64_t iy = y0; iy <= y1; ++iy) index_.in_cell(scale, ix, iy, take);
  return best;
}

void point_field_full() { kdb::meldung(547, "Punkt-Feld ist voll"); }

// Takes the first free point row from start: n is its number, or 0 with the
// message that the field is full. 0 / 1.
int claim_row_from(std::int64_t start, std::int64_t& n) {
  const std::int64_t row = free_point_from(start);
  if (row == 0) {
    n = 0;
    point_field_full();
    return 1;
  }
  take_row(row);
  n = row;
  return 0;
}

void change_counter(std::int64_t n, int col, std::int64_t delta) {
  if (!P_FELD.in_use_range(n) || P_FELD.typ(n) != kdb::PT_PUNKT || delta == 0) return;
  std::int64_t& c = P_FELD.I(n, col);
  c += delta;
  if (delta < 0 && c < 0) c = 0;
}

// Blank line free: lower the hint, the count past trailing blank lines.
void free_line(std::int64_t n) {
  std::memset(T_FELD.line(n), ' ', kdb::kTextLen);
  if (n < T_FELD.frei) T_FELD.frei = n;
  while (T_FELD.anzahl > 0 && T_FELD.blank(T_FELD.anzahl)) --T_FELD.anzahl;
  T_FELD.frei = std::min(T_FELD.frei, T_FELD.anzahl);
}

}  // namespace

int PKTEIN(std::int64_t& n, double& x, double& y) {
  if (n > 0) {
    if (n > P_FELD.anzahl) return 1;
    x = std::as_const(P_FELD).X(n);
    y = std::as_const(P_FELD).Y(n);
    if (P_FELD.typ(n) == kdb::PT_PUNKT) {
      ++P_FELD.I(n, 4);
      ++P_FELD.I(n, 5);
    }
    return 0;
  }
  std::int64_t start;
  if (n == 0) {
    const std::int64_t p = find_equal(kdb::current_scale(), x, y);
    if (p > 0) {
      n = p;
      ++P_FELD.I(p, 4);
      ++P_FELD.I(p, 5);
      return 0;
    }
    start = std::max<std::int64_t>(P_FELD.frei, 1);
  } else {
    start = std::max(P_FELD.anzahl, P_FELD.frei);
    if (start <= 0) start = 1;
  }
  const std::int64_t count_before = P_FELD.anzahl;
  if (claim_row_from(start, n) != 0) return 1;
  const std::int64_t row = n;
  P_FELD.I(row, 1) = kdb::PT_PUNKT;
  P_FELD.I(row, 2) = kdb::current_scale();
  P_FELD.I(row, 3) = 0;
  P_FELD.I(row, 4) = 1;
  P_FELD.I(row, 5) = 1;
  P_FELD.X(row) = x;
  P_FELD.Y(row) = y;
  if (index_.valid) {
    // The index follows a point it sees made.
    if (index_.count == count_before) {
      index_.enter(row);
      index_.count = P_FELD.anzahl;
    } else {
      index_.valid = false;
    }
  }
  return 0;
}

void PKTFREI(const std::int64_t& n) {
  if (!P_FELD_t::in_field(n)) return;
  index_.leave(n);
  if (n >= belegt_.von && n < belegt_.bis) {
    if (belegt_.loecher.size() < kLoecherMax)
      belegt_.loecher.push_back(n);
    else
      belegt_ = {};
  }
  for (int c = 1; c <= kdb::kPointIntCols; ++c) P_FELD.I(n, c) = 0;
  P_FELD.X(n) = 0.0;
  P_FELD.Y(n) = 0.0;
  if (n < P_FELD.frei) P_FELD.frei = n;
  const bool agreed = index_.count == P_FELD.anzahl;
  while (P_FELD.anzahl > 0 && P_FELD.typ(P_FELD.anzahl) == 0) --P_FELD.anzahl;
  P_FELD.frei = std::min(P_FELD.frei, P_FELD.anzahl);
  // The index keeps up with the count.
  if (agreed) index_.count = P_FELD.anzahl;
}

int PKTLOE(const std::int64_t& n) {
  if (!P_FELD.in_use_range(n)) {
    kdb::gksierr("pktloe index", n);
    return 1;
  }
  if (P_FELD.I(n, 4) > 1) {
    if (P_FELD.typ(n) == kdb::PT_PUNKT) {
      P_FELD.I(n, 4) = std::max<std::int64_t>(P_FELD.I(n, 4) - 1, 0);
      P_FELD.I(n, 5) = std::max<std::int64_t>(P_FELD.I(n, 5) - 1, 0);
    }
    return 0;
  }
  PKTFREI(n);
  return 0;
}

int PKTLES(const std::int64_t& n, double& x, double& y) {
  if (!P_FELD.in_use_range(n)) {
    kdb::gksierr("pktles index", n);
    return 1;
  }
  x = std::as_const(P_FELD).X(n);
  y = std::as_const(P_FELD).Y(n);
  return 0;
}

int PKT_SETZEN(const std::int64_t& n, const double& x, const double& y) {
  if (!P_FELD.in_use_range(n)) return 1;
  P_FELD.X(n) = x;
  P_FELD.Y(n) = y;
  if (index_.valid && P_FELD.typ(n) == kdb::PT_PUNKT) index_.enter(n);
  return 0;
}

void PKTSUCH(const double& x, const double& y, const std::int64_t& scale, std::int64_t& n) {
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) {
    if (P_FELD.typ(p) == 0) continue;
    if (scale > 0 && P_FELD.I(p, 2) != scale) continue;
    if (equal_coords(std::as_const(P_FELD).X(p), std::as_const(P_FELD).Y(p), x, y)) {
      n = p;
      return;
    }
  }
  n = 0;
}

void PKTSICHT(const std::int64_t& n, const std::int64_t& delta) { change_counter(n, 5, delta); }
void PKTBEZUG(const std::int64_t& n, const std::int64_t& delta) { change_counter(n, 4, delta); }

namespace kdb {
void punktfeld_geaendert() {
  index_.valid = false;
  belegt_ = {};
}
}  // namespace kdb

int PKTPLATZ(std::int64_t& n) {
  kdb::punktfeld_geaendert();  // the caller fills the row as it likes
  std::int64_t start = std::max(n, P_FELD.frei);
  if (start <= 1) start = 1;
  return claim_row_from(start, n);
}

int PKTNEU(std::int64_t& n) {
  kdb::punktfeld_geaendert();
  std::int64_t start = std::max(P_FELD.anzahl, P_FELD.frei);
  if (start <= 0) start = 1;
  return claim_row_from(start, n);
}

int TEIN(std::int64_t& n, std::string_view text, std::int64_t len) {
  std::int64_t a = std::min<std::int64_t>(len, static_cast<std::int64_t>(text.size()));
  if (a < 0) a = 0;
  while (a > 0 && text[static_cast<std::size_t>(a - 1)] == ' ') --a;
  a = std::min(a, kdb::kTextLen);
  if (a == 0) {
    kdb::meldung(198, "Text-Feld voll");
    return 1;
  }
  if (n > 0) {
    if (n <= T_FELD.anzahl) {
      char* line = T_FELD.line(n);
      std::memset(line, ' ', kdb::kTextLen);
      std::memcpy(line, text.data(), static_cast<std::size_t>(a));
    }
    return 0;
  }
  for (std::int64_t l = std::max<std::int64_t>(T_FELD.frei, 1); l <= kdb::kTextLines; ++l) {
    if (!T_FELD.blank(l)) continue;
    std::memcpy(T_FELD.line(l), text.data(), static_cast<std::size_t>(a));
    n = l;
    T_FELD.frei = l;
    T_FELD.anzahl = std::max(T_FELD.anzahl, l);
    return 0;
  }
  n = 0;
  kdb::meldung(198, "Text-Feld voll");
  return 1;
}

int TLES(const std::int64_t& n, char* text, std::int64_t len) {
  if (!T_FELD.in_use_range(n)) {
    kdb::gkserr("Fehler in TLES");
    return 1;
  }
  if (len <= 0) return 0;
  const std::int64_t k = std::min(len, kdb::kTextLen);
  std::memcpy(text, T_FELD.line(n), static_cast<std::size_t>(k));
  if (len > k) std::memset(text + k, ' ', static_cast<std::size_t>(len - k));
  return 0;
}

int TLOE(const std::int64_t& n) {
  if (!T_FELD.in_use_range(n)) {
    kdb::gkserr("Fehler in TLOE");
    return 1;
  }
  free_line(n);
  return 0;
}

std::int64_t GETMAXPFADLAENGE() { return kdb::kMaxPathLength; }
