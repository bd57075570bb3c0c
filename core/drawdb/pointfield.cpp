#include "core/drawdb/pointfield.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
    const std::int64_t scale = kdb::current_scale();
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) {
      if (P_FELD.typ(p) == kdb::PT_PUNKT && P_FELD.I(p, 2) == scale && P_FELD.I(p, 5) > 0 &&
          equal_coords(P_FELD.X(p), P_FELD.Y(p), x, y)) {
        n = p;
        ++P_FELD.I(p, 4);
        ++P_FELD.I(p, 5);
        return 0;
      }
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
  return 0;
}

void PKTFREI(const std::int64_t& n) {
  if (!P_FELD_t::in_field(n)) return;
  for (int c = 1; c <= kdb::kPointIntCols; ++c) P_FELD.I(n, c) = 0;
  P_FELD.X(n) = 0.0;
  P_FELD.Y(n) = 0.0;
  if (n < P_FELD.frei) P_FELD.frei = n;
  while (P_FELD.anzahl > 0 && P_FELD.typ(P_FELD.anzahl) == 0) --P_FELD.anzahl;
  P_FELD.frei = std::min(P_FELD.frei, P_FELD.anzahl);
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

int PKTPLATZ(std::int64_t& n) {
  std::int64_t start = std::max(n, P_FELD.frei);
  if (start <= 1) start = 1;
  return claim_row_from(start, n);
}

int PKTNEU(std::int64_t& n) {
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
