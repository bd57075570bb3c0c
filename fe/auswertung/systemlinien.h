// The system lines of the loaded model: the sides of every element of the
// groups to plot at their paper positions, as edges carrying values, in
// one object; bars, beams and layered plates through their own routines,
// plate springs as small rectangles, two-level elements with the
// distortion offset; and the node symbols.
#pragma once
#include <cstdint>

// x, y, z and xp, yp the model's node arrays, gpoint, ipoint, inz, id, uges
// and the groups list as the evaluation holds them (entry k at [k]).
// `modus` bit 0: the deformed system (on to the bar, beam and layer
// routines); w the node values the edges carry (nullptr: zeros; entry k at
// [k]); `kantenwerte` the three values every edge carries (taken as whole
// numbers); `option` on to the beam routine (its load case). 0 drawn (also
// when no plan exists), 1 failed.
int SYLIN(const double* x, const double* y, const double* z, const double* xp, const double* yp,
          const std::int64_t* gpoint, const std::int64_t* ipoint, const std::int64_t* inz, const std::int64_t* id,
          const double* uges, const std::int64_t* gruppen, const std::int64_t& modus, const double* w,
          const double* kantenwerte, const std::int64_t& option);

// A symbol at each plan point (entry 1 at index 0), half size d = model
// diagonal x size / 100: kind 1 square, 2 triangle, 3 diamond, 4 star of
// four lines, others nothing. Sets the edge preset (line type 1, colour 1,
// width 1). Always 0.
int KNOTEN_QUADRATE(const double* x, const double* y, const std::int64_t& n, const std::int64_t& art,
                    const double& groesse);
