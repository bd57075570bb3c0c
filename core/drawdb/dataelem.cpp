#include "core/drawdb/dataelem.h"

#include <bit>
#include <vector>

#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/services.h"

namespace {

constexpr int kValuesPerRow = 9;

void trace4(const char* name, const char* mode, std::int64_t point, std::int64_t a,
            std::int64_t b, std::int64_t c, std::int64_t d) {
  if (kdb::svc.t4i) kdb::svc.t4i(name, mode, point, a, b, c, d);
}

// Stores the used part of a column-major array, value k (1-based, in column
// order) taken by get(k). The caller's array is only read.
template <class Get>
int store(std::int64_t& row, std::int64_t id1, std::int64_t id2, std::int64_t ld,
          std::int64_t m, std::int64_t n, Get get) {
  // The used rows must lie within the caller's leading dimension, and a row
  // to be replaced must be a data element (or free): another element's row
  // is never overwritten.
  if (m <= 0 || n <= 0 || m > ld) return 1;
  if (row > kdb::kElemRows) return 1;
  if (row > 0 && E_FELD.typ(row) != kdb::TYP_DATEN && E_FELD.typ(row) != 0) return 1;
  std::int64_t head;
  if (row > 0) {
    head = row;
    ELEMFREI(head);
  } else {
    head = 0;
    row = 0;
    if (ELEMPLATZ(head) != 0) return 1;
    row = head;
  }
  E_FELD.I(head, 1) = kdb::TYP_DATEN;
  for (int c = 2; c <= 13; ++c) E_FELD.I(head, c) = 0;
  E_FELD.I(head, 7) = id1;
  E_FELD.I(head, 8) = id2;
  E_FELD.I(head, 9) = ld;
  E_FELD.I(head, 10) = m;
  E_FELD.I(head, 11) = n;
  if (COBJECT.kennung != 99) {
    E_FELD.I(head, 12) = COBJECT.objekt;
    E_FELD.I(head, 13) = COBJECT.gruppe;
  }
  E_FELD.R(head, 1) = 0.0;
  E_FELD.R(head, 2) = 0.0;
  COBJECT.kennung = 0;
  if (head > E_FELD.anzahl) E_FELD.anzahl = head;

  const std::int64_t total = m * n;
  const std::int64_t rows = (total + kValuesPerRow - 1) / kValuesPerRow;
  std::int64_t prev = head;
  std::int64_t k = 1;
  for (std::int64_t r = 1; r <= rows; ++r) {
    std::int64_t next = prev;
    if (ELEMPLATZ(next) != 0) {
      ELEMFREI(head);
      return 1;
    }
    E_FELD.I(next, 1) = -kdb::TYP_DATEN;
    E_FELD.I(prev, 4) = next;
    for (int c = 5; c <= 13; ++c, ++k) E_FELD.I(next, c) = k <= total ? get(k) : 0;
    prev = next;
  }
  E_FELD.I(prev, 4) = 0;
  return 0;
}

// Reads the head of a data element and walks its data rows, handing value k
// (1-based) to put(k, word). Status 1 when row is no data element head.
template <class Put>
int read(std::int64_t row, std::int64_t& id1, std::int64_t& id2, std::int64_t ld,
         std::int64_t& m, std::int64_t& n, Put put) {
  if (!E_FELD.in_use_range(row) || E_FELD.typ(row) != kdb::TYP_DATEN) return 1;
  id1 = E_FELD.I(row, 7);
  id2 = E_FELD.I(row, 8);
  n = E_FELD.I(row, 11);
  m = std::min(ld, E_FELD.I(row, 10));
  const std::int64_t total = m * n;
  std::int64_t k = 1;
  std::int64_t dr = E_FELD.I(row, 4);
  // Only rows of this data element are read; a broken chain ends the values.
  while (k <= total && E_FELD.in_use_range(dr) && E_FELD.typ(dr) == -kdb::TYP_DATEN) {
    for (int c = 5; c <= 13 && k <= total; ++c, ++k) put(k, E_FELD.I(dr, c));
    dr = E_FELD.I(dr, 4);
  }
  for (; k <= total; ++k) put(k, 0);
  return 0;
}

}  // namespace

int IDATEIN(std::int64_t& row, const std::int64_t& id1, const std::int64_t& id2,
            const std::int64_t& ld, const std::int64_t& m, const std::int64_t& n,
            const std::int64_t* A) {
  return store(row, id1, id2, ld, m, n, [&](std::int64_t k) {
    const std::int64_t i = (k - 1) % m, j = (k - 1) / m;
    return A[j * ld + i];
  });
}

int RDATEIN(std::int64_t& row, const std::int64_t& id1, const std::int64_t& id2,
            const std::int64_t& ld, const std::int64_t& m, const std::int64_t& n, const double* A) {
  trace4("rdatein", "A", 1, ld, m, n, id1);
  const int st = store(row, id1, id2, ld, m, n, [&](std::int64_t k) {
    const std::int64_t i = (k - 1) % m, j = (k - 1) / m;
    return std::bit_cast<std::int64_t>(A[j * ld + i]);
  });
  if (st == 0 && kdb::svc.tar8) {
    std::vector<double> packed(static_cast<std::size_t>(m * n));
    for (std::int64_t j = 0; j < n; ++j)
      for (std::int64_t i = 0; i < m; ++i) packed[static_cast<std::size_t>(j * m + i)] = A[j * ld + i];
    kdb::svc.tar8("rdatein", "E", 900, packed.data(), m * n);
  }
  return st;
}

int IDATLES(const std::int64_t& row, std::int64_t& id1, std::int64_t& id2, const std::int64_t& ld,
            std::int64_t& m, std::int64_t& n, std::int64_t* A) {
  std::int64_t i1 = 0, i2 = 0, mm = 0, nn = 0;
  // Outputs are set only when the row is a data element head.
  if (!E_FELD.in_use_range(row) || E_FELD.typ(row) != kdb::TYP_DATEN) return 1;
  const std::int64_t rows = std::min(ld, E_FELD.I(row, 10));
  read(row, i1, i2, ld, mm, nn, [&](std::int64_t k, std::int64_t v) {
    const std::int64_t i = (k - 1) % rows, j = (k - 1) / rows;
    A[j * ld + i] = v;
  });
  id1 = i1, id2 = i2, m = mm, n = nn;
  trace4("idatles", "A", 1, ld, m, n, id1);
  if (kdb::svc.tai && m > 0 && n > 0) kdb::svc.tai("idatles", "E", 900, A, ld * n);
  return 0;
}

int RDATLES(const std::int64_t& row, std::int64_t& id1, std::int64_t& id2, const std::int64_t& ld,
            std::int64_t& m, std::int64_t& n, double* A) {
  std::int64_t i1 = 0, i2 = 0, mm = 0, nn = 0;
  if (!E_FELD.in_use_range(row) || E_FELD.typ(row) != kdb::TYP_DATEN) return 1;
  const std::int64_t rows = std::min(ld, E_FELD.I(row, 10));
  read(row, i1, i2, ld, mm, nn, [&](std::int64_t k, std::int64_t v) {
    const std::int64_t i = (k - 1) % rows, j = (k - 1) / rows;
    A[j * ld + i] = std::bit_cast<double>(v);
  });
  id1 = i1, id2 = i2, m = mm, n = nn;
  trace4("rdatles", "A", 1, ld, m, n, id1);
  if (kdb::svc.tar8 && m > 0 && n > 0) kdb::svc.tar8("rdatles", "E", 900, A, ld * n);
  return 0;
}

int DATFIND(std::int64_t& start, const std::int64_t& group, const std::int64_t& object,
            const std::int64_t& id1, const std::int64_t& id2, std::int64_t& ld, std::int64_t& m,
            std::int64_t& n) {
  trace4("datfind", "A", 1, id1, id2, start, start);
  ld = m = n = 0;
  if (start < 0) {
    trace4("datfind", "E", 999, ld, m, n, start);
    return 1;
  }
  for (std::int64_t i = start + 1; i <= E_FELD.anzahl; ++i) {
    if (E_FELD.typ(i) != kdb::TYP_DATEN) continue;
    if (group > 0 && E_FELD.I(i, 13) != group) continue;
    if (object > 0 && E_FELD.I(i, 12) != object) continue;
    if (id1 != 0 && E_FELD.I(i, 7) != id1) continue;
    if (id2 != 0 && E_FELD.I(i, 8) != id2) continue;
    start = i;
    ld = E_FELD.I(i, 9);
    m = E_FELD.I(i, 10);
    n = E_FELD.I(i, 11);
    trace4("datfind", "E", 900, ld, m, n, start);
    return 0;
  }
  start = -1;
  trace4("datfind", "E", 900, ld, m, n, start);
  return 0;
}

namespace kdb {

int punktliste_lesen(std::int64_t row) {
  if (!E_FELD.in_use_range(row)) return 1;
  const std::int64_t head = E_FELD.I(row, 7);
  std::int64_t id1, id2, m = 0, n = 0;
  CSCHI4.anzahl = 0;
  // A point list has one column; anything else is not read into the block.
  if (!E_FELD.in_use_range(head) || E_FELD.I(head, 11) != 1) return 1;
  if (IDATLES(head, id1, id2, kBoundaryMax, m, n, CSCHI4.pkt.data()) != 0) return 1;
  CSCHI4.anzahl = m * std::min<std::int64_t>(n, 1);
  return 0;
}

std::int64_t* datenwort(std::int64_t row, std::int64_t k) {
  if (!E_FELD.in_use_range(row) || E_FELD.typ(row) != TYP_DATEN) return nullptr;
  if (k < 1 || k > E_FELD.I(row, 10) * E_FELD.I(row, 11)) return nullptr;
  std::int64_t dr = E_FELD.I(row, 4);
  for (std::int64_t i = (k - 1) / kValuesPerRow; i > 0 && E_FELD.in_use_range(dr); --i) dr = E_FELD.I(dr, 4);
  if (!E_FELD.in_use_range(dr) || E_FELD.typ(dr) != -TYP_DATEN) return nullptr;
  return &E_FELD.I(dr, 5 + int((k - 1) % kValuesPerRow));
}

}  // namespace kdb
