// Selection of elements: by pick (toggled, with the object), type, layer,
// rectangle, polygon, line width, colour, line type or scale; and the two
// commands that select and unselect.
#pragma once
#include <cstdint>

// Arrays from entry 0: rectangle x[0] < x < x[1], y[0] < y < y[1]; polygon
// n points in x[0..n-1] (entry n is overwritten with the first point).
int ESELEKT(const std::int64_t& modus, const std::int64_t& wert, const std::int64_t& n, double* x, double* y);
int UNSEL(const std::int64_t& modus, const std::int64_t& wert, double* x, double* y);
int SELEKT_KMD();
int UNSEL_KMD();

namespace kzeichnen {
struct SelektionVorgaben {
  std::int64_t unsel_wahl = 1, sel_wahl = 4;
  std::int64_t unsel_folie = 1, sel_folie = 1, attribut = 1;
};
extern SelektionVorgaben SELEKTION_VORGABEN;
}  // namespace kzeichnen
