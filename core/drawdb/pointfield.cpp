#include "core/drawdb/pointfield.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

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
// tolerance of a place lies in at most two cells each way. The cells are
// hashed into buckets (a power of two, at least as many as points entered,
// doubled as they grow); a bucket holds the number of its first point, and
// two arrays by point number the point before and after it in the bucket's
// chain (4 bytes each), so a point is entered, moved or taken out in
// constant time and the index costs about 12 to 20 bytes a point. Cells
// sharing a bucket only lengthen its chain: entries are checked when used
// (a row freed, moved or retyped since is passed over), so only a row that
// became a point without PKTEIN could be missed: the writers of whole
// fields say so (kdb::punktfeld_geaendert), and a point count other than
// the one the index last saw rebuilds it too. Places without a cell (huge,
// NaN) share one chain after the buckets.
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
    if (next_.capacity() > 4 * rows + 1024) {
      std::vector<std::int32_t>().swap(next_);
      std::vector<std::int32_t>().swap(prev_);
    }
    next_.assign(rows, 0);
    prev_.assign(rows, 0);
    linked_ = 0;
    buckets(points);
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p)
      if (P_FELD.typ(p) == kdb::PT_PUNKT) link(p);
    valid = true;
    count = P_FELD.anzahl;
  }

  // Enters point p at its present place (taken from where it was first).
  void enter(std::int64_t p) {
    const auto row = static_cast<std::size_t>(p);
    if (row >= next_.size()) {
      const auto rows = static_cast<std::size_t>(kdb::kPointRows) + 1;
      const std::size_t n = std::max(row + 1, std::min(std::max(2 * next_.size(), std::size_t{1024}), rows));
      next_.reserve(n);
      prev_.reserve(n);
      next_.resize(n, 0);
      prev_.resize(n, 0);
    }
    leave(p);
    if (linked_ + 1 > mask_ + 1) rehash();
    link(p);
  }

  // Takes point p out of the index where it is in.
  void leave(std::int64_t p) {
    const auto row = static_cast<std::size_t>(p);
    if (p < 1 || row >= prev_.size() || prev_[row] == 0) return;
    const std::int32_t before = prev_[row], after = next_[row];
    if (before > 0)
      next_[static_cast<std::size_t>(before)] = after;
    else
      head_[static_cast<std::size_t>(-before - 1)] = after;
    if (after > 0) prev_[static_cast<std::size_t>(after)] = before;
    prev_[row] = next_[row] = 0;
    --linked_;
  }

  // Calls f for every point entered in the cell (and maybe others).
  template <class F>
  void in_cell(std::int64_t scale, std::int64_t ix, std::int64_t iy, F f) const {
    walk(static_cast<std::size_t>(cell_hash(scale, ix, iy) & mask_), f);
  }
  // Calls f for every point entered without a cell.
  template <class F>
  void without_cell(F f) const {
    walk(mask_ + 1, f);
  }

 private:
  std::vector<std::int32_t> head_;  // first point per bucket, then of the places without a cell
  // By point number: the next point in the chain (0 at its end); the one
  // before (> 0), the bucket it heads (-1 - bucket) or 0 when not entered.
  std::vector<std::int32_t> next_, prev_;
  std::size_t mask_ = 0;    // buckets - 1
  std::size_t linked_ = 0;  // points entered

  template <class F>
  void walk(std::size_t bucket, F f) const {
    if (bucket >= head_.size()) return;
    for (std::int32_t p = head_[bucket]; p > 0; p = next_[static_cast<std::size_t>(p)]) f(std::int64_t{p});
  }

  // Empty buckets for at least the given number of points.
  void buckets(std::size_t points) {
    std::size_t n = 256;
    while (n < points) n *= 2;
    head_.assign(n + 1, 0);
    head_.shrink_to_fit();
    mask_ = n - 1;
  }

  std::size_t bucket_of(std::int64_t p) const {
    std::int64_t ix = 0, iy = 0;
    const P_FELD_t& P = P_FELD;
    if (!cell_of(P.X(p), ix) || !cell_of(P.Y(p), iy)) return mask_ + 1;
    return static_cast<std::size_t>(cell_hash(P_FELD.I(p, 2), ix, iy) & mask_);
  }

  void link(std::int64_t p) {
    const std::size_t b = bucket_of(p);
    const auto row = static_cast<std::size_t>(p);
    const std::int32_t first = head_[b];
    next_[row] = first;
    prev_[row] = static_cast<std::int32_t>(-1 - static_cast<std::int64_t>(b));
    if (first > 0) prev_[static_cast<std::size_t>(first)] = static_cast<std::int32_t>(p);
    head_[b] = static_cast<std::int32_t>(p);
    ++linked_;
  }

  // Twice the buckets, the entered points in them again (an entered point
  // keeps a link other than 0 throughout).
  void rehash() {
    buckets(2 * (mask_ + 1));
    linked_ = 0;
    for (std::size_t p = 1; p < prev_.size(); ++p)
      if (prev_[p] != 0) link(static_cast<std::int64_t>(p));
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
  index_.without_cell(take);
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
