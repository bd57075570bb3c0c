// Digitising a template under the locator: the set-up of the transformation
// from the template's normalised screen position to the plan, the command
// that takes positions as marks or a chain of edges, and the pick that asks a
// reinforcement element to check itself.
#pragma once
#include <cstdint>

// The set-up; everything 0 at start (not stored with the plan).
struct DIGITALISIER_ZUSTAND_t {
  double offset_x = 0, offset_y = 0;  // plan minus template at the reference point
  double faktor_x = 0, faktor_y = 0;  // metres per normalised unit times the scale denominator
  double schwelle = 0.001;            // faktor_x below it: no set-up
  double ausdehnung_x = 0, ausdehnung_y = 0;  // normalised extent of the screen
};
extern DIGITALISIER_ZUSTAND_t DIGITALISIER_ZUSTAND;

int DIGIT_INIT();
int DIGITALISIEREN();
int ELEM_PICK_PRUEF();

namespace kzeichnen {
// The choice of DIGITALISIEREN: 1 points, 2 edges (kept for the run).
extern std::int64_t DIGITALISIER_WAHL;
}  // namespace kzeichnen
