// Data elements: a two-dimensional array of 8-byte integers or reals kept in
// the element field as a head row (type 999) and a chain of data rows (type
// -999) of nine values each, found again by group, object and identifiers.
#pragma once
#include <cstdint>

// Stores A(1..m, 1..n) of a column-major array with leading dimension ld.
// row <= 0: a new data element (its head row returned); row > 0: replaces
// that data element in place. Status 0 / 1.
int IDATEIN(std::int64_t& row, const std::int64_t& id1, const std::int64_t& id2,
            const std::int64_t& ld, const std::int64_t& m, const std::int64_t& n,
            const std::int64_t* A);
int RDATEIN(std::int64_t& row, const std::int64_t& id1, const std::int64_t& id2,
            const std::int64_t& ld, const std::int64_t& m, const std::int64_t& n, const double* A);
// Reads data element row into A (leading dimension ld). Status 0 / 1.
int IDATLES(const std::int64_t& row, std::int64_t& id1, std::int64_t& id2, const std::int64_t& ld,
            std::int64_t& m, std::int64_t& n, std::int64_t* A);
int RDATLES(const std::int64_t& row, std::int64_t& id1, std::int64_t& id2, const std::int64_t& ld,
            std::int64_t& m, std::int64_t& n, double* A);
// Next data element after start that matches group, object and identifiers
// (0 or less / 0 match all); start = its row, or -1 when none. Status 0 / 1.
int DATFIND(std::int64_t& start, const std::int64_t& group, const std::int64_t& object,
            const std::int64_t& id1, const std::int64_t& id2, std::int64_t& ld, std::int64_t& m,
            std::int64_t& n);

namespace kdb {
// Reads the point list of the data element in column 7 of an element into
// CSCHI4 (at most 3999 numbers). Status 0 / 1.
int punktliste_lesen(std::int64_t row);
// Value k (1-based, in column order) of the data element with head row as
// its stored 8-byte word, to be read or changed in place (head, rows and
// object stay); nullptr when row is no data element or holds no value k.
std::int64_t* datenwort(std::int64_t row, std::int64_t k);
}  // namespace kdb
