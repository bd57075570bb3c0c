// Rectangular regions meshed by the element side length: the engineer
// catches points whose x values and points whose y values make the grid
// lines; every grid cell is divided into quadrilaterals of about the side
// length. And the construction marks at the crossings of caught x and y
// values.
#pragma once
#include <cstdint>

// FE commands 40 (plate) and 44 (membrane): 0 done or the side length
// prompt cancelled, 1 refused or an element could not be stored (the
// elements stored before stay).
int NETZ_SEITENLAENGE_PLATTE();
int NETZ_SEITENLAENGE_SCHEIBE();
// FE command 39: a mark at each crossing of the x values of the first list
// with the y values of the second, in catching order; 0 done, 1 refused or
// a mark could not be stored.
int NETZ_PUNKTE_FANGEN();

namespace kfe {
// The point caught last by commands 40/44 and by command 39 (the next
// catch prompt starts there), kept for the run.
struct FangStart {
  double x = 0.0, y = 0.0;
};
extern FangStart SEITENNETZ_FANG, PUNKTE_FANG;
// Enters commands 39, 40 and 44.
void seitennetz_anmelden();
}  // namespace kfe
