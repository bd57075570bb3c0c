// The check of the element field as read from a file: every row's values
// against what its columns allow, so that a damaged file is named before the
// plan is drawn or saved over the stored one.
#pragma once
#include <cstdint>
#include <vector>

namespace kdb {

// True when t is the type of an element head of this program (a live
// element, or the data element 999).
bool elementtyp_bekannt(std::int64_t t);

// The rows of the element field whose values are out of what their columns
// allow, in ascending order, each element once (by its head row; a row that
// belongs to no element by itself):
// - the type: 0 (free), a known element type, 999 (data element), 1000 and
//   more (marked for removal), or a continuation row of a known type;
// - a live element's structure (`struktur_defekt`): its continuation chain
//   and the points, text lines, rows and point lists it refers to;
// - a live element's attribute word (ten decimal digits), status bits,
//   dependants count, object and group: not negative;
// - a data element's chain of data rows and its dimensions;
// - every real value of an element's rows, and the coordinates of the
//   points it refers to: finite (no NaN, no infinity).
std::vector<std::int64_t> beschaedigte_elemente();

}  // namespace kdb
