// Support symbols: a small figure at every node for each restrained
// direction of the loaded model, in one plan object.
#pragma once
#include <cstdint>

// Reads the node codes (model database key 9) and draws the symbols at the
// paper points xp, yp (entry k at [k]). The codes are read into a work
// array of their own: `id`, the caller's equation-number table, is left as
// it is. 0 drawn, 1 failed ("<AUSW> PLLAG").
int PLLAG(const std::int64_t* id, const double* xp, const double* yp);

namespace kausw {
// The figures of one node at paper point (px, py): `codes` its d node codes
// (entry 1 at index 0), `u` the symbol unit (2 mm on the sheet in plan
// units), `c` the half size of the plan-view plate symbol, `r` the picture
// axes of DREHMATRIX, `draufsicht` a plate seen from above.
void lagersymbole(double px, double py, const std::int64_t* codes, std::int64_t d, std::int64_t isys, double u,
                  double c, const double* r, bool draufsicht);
}  // namespace kausw
