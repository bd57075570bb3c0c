// Adding mesh elements: the menu "Netz addieren" of the plate and membrane
// models, which offers the single elements, the subdivided triangles and
// quadrilaterals, the macro quadrilateral, Iso4, the general polygon and the
// circle meshes.
#pragma once
#include <cstdint>

// FE command 1 (plate) and 41 (membrane): 0 done or cancelled, 1 refused or
// the generator failed.
int NETZ_ADDIEREN_PLATTE();
int NETZ_ADDIEREN_SCHEIBE();

namespace kfe {
// The choices remembered for the run: main menu, the one number shared by
// "Polygon generieren" and "Kreis generieren", and "Polygonparameter".
struct NetzWahl {
  std::int64_t haupt = 1, unter = 1, parameter = 1;
};
extern NetzWahl NETZ_WAHL;
// Enters commands 1 and 41.
void netzbefehle_anmelden();
}  // namespace kfe
