// Tables held by the caller (see sorted.h).
#include "core/base/sorted.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using kbase::kRealInsertTol;

namespace {

using i64 = std::int64_t;

// A column-major table of numbers.
template <class T>
struct NumTable {
  // The address of element (1, 1), held by the caller; a view made from it copies and frees
  // nothing.
  T* a;
  i64 ld, ncols;
  // Turns 1-based row and column into an offset: with ld = 10, element (3, 2) is a[2 + 10 * 1] =
  // a[12]. It checks no range, so the routines call table_ok and test their positions first.
  T& at(i64 i, i64 c) const { return a[(i - 1) + ld * (c - 1)]; }
  void clear_row(i64 i) const {
    for (i64 c = 1; c <= ncols; ++c) at(i, c) = T{};
  }
  void copy_row(i64 from, i64 to) const {
    for (i64 c = 1; c <= ncols; ++c) at(to, c) = at(from, c);
  }
};

// A column-major table of fixed-length texts; only the first `width`
// characters of every element take part.
struct TextTable {
  char* a;
  i64 ld, ncols, len, width;
  char fill;
  char* at(i64 i, i64 c) const { return a + ((i - 1) + ld * (c - 1)) * len; }
  // Bytes of an element behind `width` keep what they held, here and in copy_row, so they do not
  // travel with their row.
  void clear_row(i64 i) const {
    for (i64 c = 1; c <= ncols; ++c) std::memset(at(i, c), fill, static_cast<std::size_t>(width));
  }
  void copy_row(i64 from, i64 to) const {
    for (i64 c = 1; c <= ncols; ++c)
      std::memmove(at(to, c), at(from, c), static_cast<std::size_t>(width));
  }
};

// Clamps the caller's L into 0..len, so that no routine reaches into the next element: len 8 with
// L 12 gives 8, a negative L gives 0.
i64 text_width(i64 len, i64 l) { return std::max<i64>(0, std::min(len, l)); }

TextTable text_table(char* a, i64 ld, i64 ncols, i64 len, i64 l, char fill) {
  // Elements without length make no table (every routine then refuses).
  if (len < 1) ncols = 0;
  return {a, ld, ncols, len, text_width(len, l), fill};
}

// A full table (n == ld) passes here, so whatever adds rows must test for room itself.
bool table_ok(i64 ld, i64 ncols, i64 n) { return ld >= 1 && ncols >= 1 && n >= 0 && n <= ld; }

// Opens a free row before an existing one. pos = n + 1 is refused, so it neither appends nor puts
// a first row into an empty table.
template <class Tab>
void insert_row(const Tab& t, i64 pos, i64& n) {
  if (!table_ok(t.ld, t.ncols, n) || pos < 1 || pos > n || n >= t.ld) return;
  // Runs from the last row down, so that each row is copied before it is overwritten: n = 3, pos =
  // 2 copies 3 to 4, then 2 to 3, and row 2 is cleared.
  for (i64 r = n; r >= pos; --r) t.copy_row(r, r + 1);
  t.clear_row(pos);
  ++n;
}

template <class Tab>
void delete_row(const Tab& t, i64 pos, i64& n) {
  if (!table_ok(t.ld, t.ncols, n) || pos < 1 || pos > n || n <= 0) return;
  // Runs upwards for the same reason: n = 4, pos = 2 copies 3 to 2 and 4 to 3. Row 4 is then a
  // duplicate and is cleared, which keeps the rows behind n free.
  for (i64 r = pos + 1; r <= n; ++r) t.copy_row(r, r - 1);
  t.clear_row(n);
  --n;
}

template <class Tab>
void shift_rows(const Tab& t, i64 from, i64& n, i64 d) {
  if (!table_ok(t.ld, t.ncols, n) || d == 0) return;
  if (d < 0) {
    // Close a gap of |d| free rows at `from`; the gap must lie inside the
    // rows in use, or rows behind it would drop out of the count.
    if (!(0 < from && from <= n) || from - d > n + 1) return;
    // The gap is taken to be free without a look at it: what row `from` holds is lost. Where the
    // gap reaches exactly to row n, the loop below moves nothing and only the count drops.
    t.clear_row(from);
    // Example: from = 2, d = -2, n = 5. Row 4 goes to 2 and row 5 to 3, each source is cleared
    // once copied, and n becomes 3.
    for (i64 r = from - d; r <= n; ++r) {
      t.copy_row(r, r + d);
      t.clear_row(r);
    }
    n += d;
  } else {
    // Open a gap of d rows at `from`; the moved rows must stay in the table.
    if (!(1 <= from && from <= n && n < t.ld) || n + d > t.ld) return;
    t.clear_row(n + d);
    // Example: from = 2, d = 2, n = 4. Rows 4, 3, 2 go to 6, 5, 4 in that order, so no row is
    // overwritten before it has moved; rows 2 and 3 end up free and n is 6.
    for (i64 r = n; r >= from; --r) {
      t.copy_row(r, r + d);
      t.clear_row(r);
    }
    n += d;
  }
}

// Ordered insert shared by the three kinds. cmp(i) compares the new key with
// row i of the key column (<0 smaller, 0 equal, >0 larger); put(i) writes the
// key into row i. A full table takes no new key (pos = 0), wherever it would
// go: neither the largest entry nor its row is overwritten.
template <class Tab, class Cmp, class Put>
void ordered_insert(const Tab& t, i64 col, i64& pos, i64& n, Cmp cmp, Put put) {
  if (!table_ok(t.ld, t.ncols, n) || col < 1 || col > t.ncols) {
    pos = 0;
    return;
  }
  // Stays at n + 1, an append, when the key is larger than every entry or the table is empty.
  i64 row = n + 1;
  for (i64 i = 1; i <= n; ++i) {
    const int c = cmp(i);
    if (c == 0) {
      pos = i;
      return;
    }
    // The first larger entry ends the scan, which is right only while the column is ascending; in
    // an unsorted column an equal entry further down would be missed.
    if (c < 0) {
      row = i;
      break;
    }
  }
  // Tested after the scan, so that a key already present is still found in a full table.
  if (n >= t.ld) {
    pos = 0;
    return;
  }
  // Whole rows move, so the other columns stay with their keys: inserting 25 into 10, 20, 30 moves
  // row 3 to 4, writes row 3 and returns pos = 3, n = 4.
  for (i64 r = n; r >= row; --r) t.copy_row(r, r + 1);
  t.clear_row(row);
  put(row);
  ++n;
  pos = row;
}

// Passes match the 0-based element index, not the row. Rows are clipped to 1..ld but not to the
// rows in use, and there is no column count to test col against: both are the caller's to keep. An
// empty range finds nothing.
template <class Match>
bool search(i64 from, i64 to, i64 col, i64 ld, i64& pos, Match match) {
  pos = 0;
  if (col < 1 || ld < 1) return false;
  const i64 first = std::max<i64>(from, 1);
  const i64 last = std::min(to, ld);
  for (i64 i = first; i <= last; ++i) {
    if (match((i - 1) + ld * (col - 1))) {
      pos = i;
      return true;
    }
  }
  return false;
}

// The comparison is strict, so a tolerance of 0 matches nothing, not even an identical value.
bool real_search(i64 from, i64 to, i64 col, double key, i64 ld, const double* a, double tol,
                 i64& pos) {
  return search(from, to, col, ld, pos,
                        [&](i64 k) { return std::fabs(a[k] - key) < tol; });
}

void real_insert(i64 col, double value, i64 ld, i64 ncols, double* a, i64& pos, i64& n) {
  const NumTable<double> t{a, ld, ncols};
  ordered_insert(
      t, col, pos, n,
      [&](i64 i) {
        const double e = t.at(i, col);
        // Equality is tested before order, so a value within the tolerance returns the existing
        // row and the stored number stays. The tolerance is absolute: from 8192 on, neighbouring
        // doubles lie further apart than 1e-12 and only identical values count as equal.
        if (std::fabs(e - value) < kRealInsertTol) return 0;
        return value < e ? -1 : 1;
      },
      [&](i64 i) { t.at(i, col) = value; });
}

void real_delete_column(i64 pos, i64 ld, i64& ncols, double* a, i64 nrows) {
  const i64 rows = std::min(nrows, ld);
  if (rows > 0 && pos >= 1 && pos < ncols) {
    // Columns move left in ascending order, each into one already copied: with ncols = 4, pos = 2,
    // column 3 goes to 2 and 4 to 3. Deleting the last column needs no move. The vacated column is
    // not cleared.
    for (i64 c = pos + 1; c <= ncols; ++c)
      for (i64 i = 1; i <= rows; ++i) a[(i - 1) + ld * (c - 2)] = a[(i - 1) + ld * (c - 1)];
  }
  if (ncols > 0) --ncols;
}

// Compares the first w characters of a stored element with the key padded
// with blanks to w characters, by character codes.
int compare_text(const char* elem, std::string_view key, i64 w) {
  // The sign is that of the key against the element. Bytes are compared unsigned, so codes above
  // 127 sort behind ASCII; a key longer than w is compared only up to w.
  for (i64 k = 0; k < w; ++k) {
    const auto e = static_cast<unsigned char>(elem[k]);
    const auto c = static_cast<unsigned char>(k < static_cast<i64>(key.size()) ? key[k] : ' ');
    if (c != e) return c < e ? -1 : 1;
  }
  return 0;
}

}  // namespace

bool MISUCH(const i64& from, const i64& to, const i64& col, const i64& key, const i64& LD,
            const i64* A, i64& pos) {
  // Copied because search sets pos to 0 before it compares anything: a caller passing one variable
  // as key and pos would otherwise search for 0.
  const i64 k = key;
  return search(from, to, col, LD, pos, [&](i64 idx) { return A[idx] == k; });
}

bool MRSUCH(const i64& from, const i64& to, const i64& col, const double& key, const i64& LD,
            const double* A, const double& tolerance, i64& pos) {
  return real_search(from, to, col, key, LD, A, tolerance, pos);
}

bool MRSUCH8(const i64& from, const i64& to, const i64& col, const double& key, const i64& LD,
             const double* A, const double& tolerance, i64& pos) {
  return real_search(from, to, col, key, LD, A, tolerance, pos);
}

bool MCSUCH(const i64& from, const i64& to, const i64& col, std::string_view key, const i64& nkey,
            const i64& LD, const char* A, i64 lenA, const i64& L, i64& pos) {
  // The shortest of the four lengths decides, without blank padding, so this is a prefix match:
  // key "AB" finds "ABC", where MCZINS would treat them as different. With m = 0 the first row of
  // the range matches.
  const i64 m = std::max<i64>(
      0, std::min({nkey, L, lenA, static_cast<i64>(key.size())}));
  return search(from, to, col, LD, pos, [&](i64 idx) {
    return m == 0 || std::memcmp(A + idx * lenA, key.data(), static_cast<std::size_t>(m)) == 0;
  });
}

void MIZINS(const i64& col, const i64& value, const i64& LD, const i64& ncols, i64* A, i64& pos,
            i64& n) {
  // Copied because the reference may point into the table or at pos or n, which change before the
  // value is written.
  const i64 v = value;
  const NumTable<i64> t{A, LD, ncols};
  ordered_insert(
      t, col, pos, n,
      [&](i64 i) {
        const i64 e = t.at(i, col);
        return v == e ? 0 : (v < e ? -1 : 1);
      },
      [&](i64 i) { t.at(i, col) = v; });
}

void MRZINS(const i64& col, const double& value, const i64& LD, const i64& ncols, double* A,
            i64& pos, i64& n) {
  real_insert(col, value, LD, ncols, A, pos, n);
}

void MRZINS8(const i64& col, const double& value, const i64& LD, const i64& ncols, double* A,
             i64& pos, i64& n) {
  real_insert(col, value, LD, ncols, A, pos, n);
}

void MCZINS(const i64& col, std::string_view key, const i64& nkey, const i64& LD, const i64& ncols,
            char* A, i64 lenA, const i64& L, i64& pos, i64& n) {
  const TextTable t = text_table(A, LD, ncols, lenA, L, ' ');
  // The key as it would be stored: its first nkey characters, cut to the
  // compared width, blank-padded.
  const std::string_view k =
      key.substr(0, static_cast<std::size_t>(std::clamp<i64>(std::min(nkey, t.width), 0,
                                                             static_cast<i64>(key.size()))));
  // Only the key's own characters are written; the blanks behind them come from clear_row, which
  // ordered_insert runs just before.
  ordered_insert(
      t, col, pos, n, [&](i64 i) { return compare_text(t.at(i, col), k, t.width); },
      [&](i64 i) { std::memcpy(t.at(i, col), k.data(), k.size()); });
}

void MIZIN(const i64& pos, const i64& LD, const i64& ncols, i64* A, i64& n) {
  insert_row(NumTable<i64>{A, LD, ncols}, pos, n);
}
void MRZIN(const i64& pos, const i64& LD, const i64& ncols, double* A, i64& n) {
  insert_row(NumTable<double>{A, LD, ncols}, pos, n);
}
void MRZIN8(const i64& pos, const i64& LD, const i64& ncols, double* A, i64& n) {
  insert_row(NumTable<double>{A, LD, ncols}, pos, n);
}
void MCZIN(const i64& pos, const i64& LD, const i64& ncols, char* A, i64 lenA, const i64& L,
           i64& n) {
  insert_row(text_table(A, LD, ncols, lenA, L, ' '), pos, n);
}

void MIZDE(const i64& pos, const i64& LD, const i64& ncols, i64* A, i64& n) {
  delete_row(NumTable<i64>{A, LD, ncols}, pos, n);
}
void MRZDE(const i64& pos, const i64& LD, const i64& ncols, double* A, i64& n) {
  delete_row(NumTable<double>{A, LD, ncols}, pos, n);
}
void MRZDE8(const i64& pos, const i64& LD, const i64& ncols, double* A, i64& n) {
  delete_row(NumTable<double>{A, LD, ncols}, pos, n);
}
void MCZDE(const i64& pos, const i64& LD, const i64& ncols, char* A, i64 lenA, const i64& L,
           i64& n) {
  delete_row(text_table(A, LD, ncols, lenA, L, ' '), pos, n);
}

void MRSDE(const i64& pos, const i64& LD, i64& ncols, double* A, const i64& nrows) {
  real_delete_column(pos, LD, ncols, A, nrows);
}
void MRSDE8(const i64& pos, const i64& LD, i64& ncols, double* A, const i64& nrows) {
  real_delete_column(pos, LD, ncols, A, nrows);
}

void ZEILEN_SCHIEBEN_I8(const i64& from, const i64& LD, const i64& ncols, i64* A, i64& n,
                        const i64& offset) {
  shift_rows(NumTable<i64>{A, LD, ncols}, from, n, offset);
}
void ZEILEN_SCHIEBEN_R8(const i64& from, const i64& LD, const i64& ncols, double* A, i64& n,
                        const i64& offset) {
  shift_rows(NumTable<double>{A, LD, ncols}, from, n, offset);
}
// The only text routine whose caller chooses the fill character; the others clear with blanks.
void ZEILEN_SCHIEBEN_CH(const i64& from, const i64& LD, const i64& ncols, char* A, i64 lenA,
                        const i64& L, i64& n, const i64& offset, char fill) {
  shift_rows(text_table(A, LD, ncols, lenA, L, fill), from, n, offset);
}
