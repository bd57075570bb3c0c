// Windows and doors cut into a wall of two face edges (waende.h): the faces
// are opened, jambs close the opening; a window gets its glass double line
// and frame lines, a door its stops, leaf and quarter-circle swing. All of
// it is ordinary edges and one arc; the presets live in WAND_VORBELEGUNG.
#pragma once
#include <cstdint>

// Answers kept for the run (not in the plan).
struct FENSTER_TUER_ZUSTAND_t {
  std::int64_t fenster_modus = 1, tuer_modus = 1;  // 1 placed freely, 2 from a reference point
  double fenster_breite = 1.01, tuer_breite = 1.01;
  double fenster_abstand = 1.49, tuer_abstand = 1.49;
  std::int64_t fenster_menue = 2, tuer_menue = 1;
};
extern FENSTER_TUER_ZUSTAND_t FENSTER_TUER_ZUSTAND;

// Construction group 3 and 4: 0 done or cancelled; 1 the opening does not
// fit (the plan unchanged) or an element operation failed.
int FENSTER();
int TUER();
// Construction group 23 and 24: one preset each call. Always 0.
int FENSTER_VORBELEGEN();
int TUER_VORBELEGEN();
