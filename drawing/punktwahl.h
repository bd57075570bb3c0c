// Points selected apart from elements (the point edit works on them), their
// markers in a fixed segment, and the entry of a polygon with the mouse. And
// the grid, the catch width and the status panel's redraw.
#pragma once
#include <cstdint>

int PUNKTE_SEL();
int PUNKTE_UNSEL();
void SELPKTAUS();
// x, y hold nmax + 1 entries from entry 0.
int POLYGON_EINGABE(const std::int64_t& nmax, std::int64_t& n, double* x, double* y);

int RASTERWEITE();
int RASTER_AUS();
int RASTER_ZEIGEN();
int FANGWEITE();

namespace kzeichnen {
inline constexpr std::int64_t kSelPunktSegment = 400098;
struct PunktwahlVorgaben {
  std::int64_t sel = 2, unsel = 1, fang = 1;
};
extern PunktwahlVorgaben PUNKTWAHL_VORGABEN;
// Whether the segment of the selected points' markers exists.
bool selpunkt_segment_da();
}  // namespace kzeichnen
