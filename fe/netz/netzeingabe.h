// Mesh input by points: single triangles and quadrilaterals, and triangular
// or quadrilateral areas divided into a regular pattern of mesh elements.
#pragma once
#include <cstdint>

// Mode 1 single triangle, 2 quadrilateral area divided into triangles, 3
// triangular area divided into triangles. Repeats until a prompt is
// cancelled (0); 1 when a precondition fails, an element cannot be stored
// or drawn, dividing lines do not meet, or the mode is unknown.
int NETZ_DREIECKE(std::int64_t& modus);
// Mode 1 single quadrilateral, 2 quadrilateral area divided into
// quadrilaterals; results as NETZ_DREIECKE.
int NETZ_VIERECKE(std::int64_t& modus);
