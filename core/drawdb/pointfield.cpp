#include "core/drawdb/pointfield.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/drawdb/services.h"

namespace {

bool equal_coords(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < kdb::kPointTol && std::fabs(y1 - y2) < kdb::kPointTol;
}

// First free point row from start up to the capacity, 0 when none.
std::int64_t free_point_from(std::int64_t start) {
  for (std::int64_t n = std::max<std::int64_t>(start, 1); n <= kdb::kPointRows; ++n)
    if (P_FELD.typ(n) == 0) return n;
  return 0;
}

void take_row(std::int64_t n) {
  P_FELD.frei = n;
  P_FELD.anzahl = std::max(P_FELD.anzahl, n);
}

// The index of the points by scale and place, so that PKTEIN finds an equal
// point without scanning the field. A cell is kCell wide; a point within the
// tolerance of a place lies in at most two cells each way. Entries are
// checked when used (a row freed, moved or retyped since is passed over), so
// only a row that became a point without PKTEIN could be missed: the writers
// of whole fields say so (kdb::punktfeld_geaendert), and a point count other
// than the one the index last saw rebuilds it too.
constexpr double kCell = 1e-3;
struct Cell {
  std::int64_t scale, ix, iy;
  bool operator==(const Cell&) const = default;
};
struct CellHash {
  std::size_t operator()(const Cell& c) const {
    std::uint64_t h = static_cast<std::uint64_t>(c.ix) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(c.iy) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(c.scale) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(h);
  }
};
struct PointIndex {
  bool valid = false;
  std::int64_t count = -1;                  // P_FELD.anzahl the index agrees with
  std::unordered_map<Cell, std::vector<std::int64_t>, CellHash> cells;
  std::vector<std::int64_t> outside;        // rows whose place has no cell (huge, NaN)
} index_;

bool cell_of(double v, std::int64_t& i) {
  const double q = std::floor(v / kCell);
  if (!(std::fabs(q) < 4e15)) return false;
  i = static_cast<std::int64_t>(q);
  return true;
}

void index_enter(std::int64_t p) {
  std::int64_t ix = 0, iy = 0;
  if (!cell_of(P_FELD.X(p), ix) || !cell_of(P_FELD.Y(p), iy)) {
    index_.outside.push_back(p);
    return;
  }
  index_.cells[{P_FELD.I(p, 2), ix, iy}].push_back(p);
}

void index_build() {
  index_.cells.clear();
  index_.outside.clear();
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p)
    if (P_FELD.typ(p) == kdb::PT_PUNKT) index_enter(p);
  index_.valid = true;
  index_.count = P_FELD.anzahl;
}

bool reusable(std::int64_t p, std::int64_t scale, double x, double y) {
  return p >= 1 && p <= P_FELD.anzahl && P_FELD.typ(p) == kdb::PT_PUNKT && P_FELD.I(p, 2) == scale &&
         P_FELD.I(p, 5) > 0 && equal_coords(P_FELD.X(p), P_FELD.Y(p), x, y);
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
  if (!index_.valid || index_.count != P_FELD.anzahl) index_build();
  std::int64_t best = 0;
  auto take = [&](std::int64_t p) {
    if ((best == 0 || p < best) && reusable(p, scale, x, y)) best = p;
  };
  for (std::int64_t ix = x0; ix <= x1; ++ix)
    for (std::int64_t iy = y0; iy <= y1; ++iy) {
      const auto it = index_.cells.find({scale, ix, iy});
      if (it == index_.cells.end()) continue;
      for (std::int64_t p : it->second) take(p);
    }
  for (std::int64_t p : index_.outside) take(p);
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
    x = P_FELD.X(n);
    y = P_FELD.Y(n);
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
  if (claim_row_from(start, n) != 0) return 1;
  const std::int64_t row = n;
  P_FELD.I(row, 1) = kdb::PT_PUNKT;
  P_FELD.I(row, 2) = kdb::current_scale();
  P_FELD.I(row, 3) = 0;
  P_FELD.I(row, 4) = 1;
  P_FELD.I(row, 5) = 1;
  P_FELD.X(row) = x;
  P_FELD.Y(row) = y;
  if (index_.valid && index_.count >= 0) {
    // The index follows a point it sees made.
    const bool agreed = index_.count == P_FELD.anzahl || row == P_FELD.anzahl;
    if (agreed) {
      index_enter(row);
      index_.count = P_FELD.anzahl;
    } else {
      index_.valid = false;
    }
  }
  return 0;
}

void PKTFREI(const std::int64_t& n) {
  if (!P_FELD_t::in_field(n)) return;
  for (int c = 1; c <= kdb::kPointIntCols; ++c) P_FELD.I(n, c) = 0;
  P_FELD.X(n) = 0.0;
  P_FELD.Y(n) = 0.0;
  if (n < P_FELD.frei) P_FELD.frei = n;
  const bool agreed = index_.count == P_FELD.anzahl;
  while (P_FELD.anzahl > 0 && P_FELD.typ(P_FELD.anzahl) == 0) --P_FELD.anzahl;
  P_FELD.frei = std::min(P_FELD.frei, P_FELD.anzahl);
  // A freed row is passed over when used; the index keeps up with the count.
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
  x = P_FELD.X(n);
  y = P_FELD.Y(n);
  return 0;
}

int PKT_SETZEN(const std::int64_t& n, const double& x, const double& y) {
  if (!P_FELD.in_use_range(n)) return 1;
  P_FELD.X(n) = x;
  P_FELD.Y(n) = y;
  if (index_.valid && P_FELD.typ(n) == kdb::PT_PUNKT) index_enter(n);
  return 0;
}

void PKTSUCH(const double& x, const double& y, const std::int64_t& scale, std::int64_t& n) {
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) {
    if (P_FELD.typ(p) == 0) continue;
    if (scale > 0 && P_FELD.I(p, 2) != scale) continue;
    if (equal_coords(P_FELD.X(p), P_FELD.Y(p), x, y)) {
      n = p;
      return;
    }
  }
  n = 0;
}

void PKTSICHT(const std::int64_t& n, const std::int64_t& delta) { change_counter(n, 5, delta); }
void PKTBEZUG(const std::int64_t& n, const std::int64_t& delta) { change_counter(n, 4, delta); }

namespace kdb {
void punktfeld_geaendert() { index_.valid = false; }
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
