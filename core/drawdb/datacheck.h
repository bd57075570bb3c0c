// Data check before a plan is saved: frees the points that no element uses
// and repairs points whose type or scale is not that of a plain point.
#pragma once
#include <cstdint>

// count = the number of points freed.
void DATKOMPR(std::int64_t& count);
// Marks every point that live element n uses.
void PKTE_MARKIEREN(const std::int64_t& n);

namespace kdb {
// The scale repair of the maintenance tools: rows marked for removal and
// elements of undefined scales go first (ELEM_BEREINIGEN); every live
// element below type 900 gets a layer of at least 1 (a hidden one is shown)
// and, when its scale digit names no defined plan scale, the current scale;
// every point row (and every row of type 0 that still holds coordinates)
// becomes a plain point of a scale 1..9 with both counters equal and no
// status bits. Vector and constant rows keep what they hold: their second
// column is a number, not a scale.
void massstab_reparieren();
}  // namespace kdb
