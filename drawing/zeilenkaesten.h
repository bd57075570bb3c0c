// The rows of edges, circles, ellipses and curves near a place, for the
// closed-area search. The plain pass reads every row of the element field;
// the kept index answers the same from boxes of the rows it keeps between
// calls, refreshed from the fields' change records (E_FELD_t and P_FELD_t
// aenderungen_nehmen: the rows and points reached for writing since).
#pragma once
#include <cstdint>
#include <vector>

namespace kzeichnen {

// The rows 1..E_FELD.anzahl of the four types whose layer (column 6) is > 0
// and whose scale digit is massstab, and whose box meets the square
// [x0, x1] x [y0, y1] or that have no box (points out of range, ellipses,
// curves, circles of other kinds), in row order. alles: no such row was
// passed over for its box. The box of an edge comes from its end points, of
// a circle or arc from centre and radius or from its points (larger than
// the element, never smaller).
void zeilen_am_ort(double x0, double y0, double x1, double y1, std::int64_t massstab,
                   std::vector<std::int64_t>& zeilen, bool& alles);

// The same by the plain pass over every row.
void zeilen_am_ort_durchgehen(double x0, double y0, double x1, double y1, std::int64_t massstab,
                              std::vector<std::int64_t>& zeilen, bool& alles);

}  // namespace kzeichnen
