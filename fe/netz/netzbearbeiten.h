// Editing a mesh in the plan: splitting elements at their centroid or at a
// side's midpoint, splitting a quadrilateral along a diagonal, pulling mesh
// points onto a line or an arc, drawing an arc as a construction aid, and
// the reinforcement directions of layered plates around a centre (FE
// commands 10, 17, 18, 19, 20, 36).
#pragma once
#include <cstdint>

// Each repeats its input until the engineer cancels (0); 1 on failure.
int FED_TEILEN();
int ELEMENTDIAGONALE();
int NETZ_SCHNITT();
int KREISERZEUGUNG();
int KREISSCHNITT();
// Runs once: 0 done or cancelled, 1 refused.
int KREISMITTE_AENDERN();

namespace kfe {
// The values remembered for the run: catch width of command 17; method,
// radius, angles (degrees) and catch width of command 19; radius and
// angles of command 20.
struct NetzBearbeitenWahl {
  double schnitt_fangweite = 0.02;
  std::int64_t kreis_methode = 1;
  double kreis_radius = 1.0, kreis_alpha1 = 0.0, kreis_alpha2 = 90.0, kreis_fangweite = 0.02;
  double bogen_radius = 1.0, bogen_alpha1 = 0.0, bogen_alpha2 = 90.0;
};
extern NetzBearbeitenWahl NETZ_BEARBEITEN_WAHL;
// The angle of (dx, dy) in [0, 2 pi) by quadrants.
double quadrantenwinkel(double dx, double dy);
// Enters commands 10, 17, 18, 19, 20, 36.
void netzbearbeiten_anmelden();
}  // namespace kfe
