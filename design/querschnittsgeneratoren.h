// Outlines of the standard sections as closed polygons (the last point
// repeats the first), lower left corner at (x0, y0), y upwards, metres;
// and the sketches of these sections in the plan (edges, hatch, reference
// lines and dimensions with the presets in force).
#pragma once
#include <cstdint>

// Kinds 1 rectangle (5 points), 2 T with the flange centred on top (9), 3 top
// flange projecting to the right (7), 4 flange centred at the bottom (9), 5
// bottom flange projecting to the right (7). Widths below 0.01 become 0.4,
// heights 0.7; a flange not wider than the web web + 0.1, a flange depth
// below 0.01 or not below the height half the height; overhangs at least
// 0.05. Another kind keeps the caller's outline and only closes it.
void QS_GEN1(const double& x0, const double& y0, const std::int64_t& kind, double b, double h, double bf,
             double hf, std::int64_t& n, double* x, double* y);
// Box: outer boundary counter-clockwise, the opening clockwise, 11 points.
void QS_GEN2(const double& x0, const double& y0, const double& b, const double& h, const double& tl,
             const double& tr, const double& tt, const double& tb, std::int64_t& n, double* x, double* y);
// I section of 13 points, both flanges centred on the web (overhangs >= 0.01).
void QS_GEN3(const double& x0, const double& y0, const double& b, const double& h, const double& bt,
             const double& tt, const double& bb, const double& tb, std::int64_t& n, double* x, double* y);

// Sketches; s is the spacing of the dimension lines. 0 done, 1 as soon as an
// element cannot be created (what was made stays).
int QS_ZEICHNEN(const double& x0, const double& y0, const std::int64_t& kind, const double& b, const double& h,
                const double& bf, const double& hf, const double& s);
int QS_ZEICHNEN2(const double& x0, const double& y0, const double& b, const double& h, const double& tl,
                 const double& tr, const double& tt, const double& tb, const double& s);
int QS_ZEICHNEN3(const double& x0, const double& y0, const double& b, const double& h, const double& bt,
                 const double& tt, const double& bb, const double& tb, const double& s);
