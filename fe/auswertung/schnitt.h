// The section diagram through a contour plot: where a line the user gives
// crosses the value edges of the plan (edges whose first extra value is 1),
// the values there drawn as hatched areas along the line, positive values
// to its left.
#pragma once
#include <cstdint>
#include <vector>

// Command 28; 0 done or ended by a cancelled point, 1 failed.
int PESCHNITT();
// Sorts the crossings by x and drops those closer than 0.001 to their
// predecessor; the new count.
std::int64_t SCHNITT_SORT(double* x, double* y, double* wert, std::int64_t& anzahl);

namespace kausw {

// Crossings of one section line, and the largest magnitude among them.
struct Schnittpunkte {
  std::vector<double> x, y, wert;
  double maximum = 0.0;
};
// The value edges of the plan crossed by the line (x1, y1)-(x2, y2), in
// element-row order; 1 when an edge cannot be read.
int schnitt_sammeln(double x1, double y1, double x2, double y2, Schnittpunkte& s);
// Sorted by x (nach_x) or y, near-duplicates removed.
void schnitt_ordnen(Schnittpunkte& s, bool nach_x);

// The diagram scale kept between sections (0 before the first).
extern double SCHNITT_MASSSTAB;

}  // namespace kausw
