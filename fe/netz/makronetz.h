// Mesh generators of whole regions: a macro quadrilateral meshed in rows
// (transition triangles where opposite sides need different divisions), a
// quarter circle of a core and two 45-degree ring sectors, and one ring
// sector. Every element is stored (and drawn) as soon as its corners are
// known; corners join earlier ones only through the point store. Status 0
// done or a prompt cancelled, 1 refused or failed (elements stored before
// stay).
#pragma once
#include <cstdint>

int NETZ_MAKROVIERECK();
int NETZ_VIERTELKREIS();
int NETZ_KREISBOGEN();

namespace kfe {
// The ring sector's answers remembered for the run: opening angle
// (degrees), divisions in radial and in arc direction.
struct KreisbogenVorgaben {
  double winkel = 90.0;
  std::int64_t radial = 4, bogen = 6;
};
extern KreisbogenVorgaben KREISBOGEN_VORGABEN;
}  // namespace kfe
