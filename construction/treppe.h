// The longitudinal section of a straight reinforced-concrete stair flight
// between a lower and an upper landing: the concrete outline with its step
// profile, marks, dimension chains and title, and on request the bars of
// the flight and the landings with their schedule positions.
#pragma once
#include <array>
#include <cstdint>

// The answers of the stair command, kept for the run (not in the plan).
struct TREPPE_VORBELEGUNG_t {
  std::int64_t n = 10;      // steps
  double a = 0.28;          // going
  double s = 0.18;          // rise of a normal step
  double s1 = 0.3;          // rise of the first step
  double o = 0.1;           // nosing of the last step
  double d = 0.16;          // flight thickness
  double Lu = 1.0, du = 0.18;  // lower landing length and thickness
  double Lo = 1.0, do_ = 0.18;  // upper landing length and thickness
  std::int64_t bewehrung = 0;  // "Mit Bewehrung ?" 0 no, 1 yes
  std::int64_t beton = 0;      // concrete class code; 0 the current one
  std::int64_t stahl = 0;      // steel grade 1..6; 0 the current one
  double c = 0.03;             // cover
  double dm_laengs = 10.0;     // longitudinal bars (mm)
  std::int64_t m = 10;         // their count
  // Transverse bars of the flight, the lower and the upper landing:
  // diameter (mm), spacing and bar length (m).
  double dm_lauf = 8.0, abstand_lauf = 0.2, laenge_lauf = 1.0;
  double dm_unten = 8.0, abstand_unten = 0.2, laenge_unten = 1.0;
  double e_u = -0.05;  // bar overhang at the lower landing's end
  double dm_oben = 8.0, abstand_oben = 0.2, laenge_oben = 1.0;
  double e_o = -0.05;  // and at the upper landing's end
  std::int64_t richtung = 1;  // 1 to the right, 2 to the left
  double x0 = 0.0, y0 = 0.0;  // outer top corner of the lower landing
};
extern TREPPE_VORBELEGUNG_t TREPPE_VORBELEGUNG;

// What one run derives and draws: paper unit, flight angle, direction,
// upper landing level, the section points P0..P10 and their point numbers,
// and whether the lower landing's bars are left out.
struct TREPPE_SCHNITT_t {
  double u = 0, alpha = 0, r = 1, t = 0;
  std::array<double, 11> x{}, y{};
  std::array<std::int64_t, 11> p{};
  bool unten_weglassen = false;
};
extern TREPPE_SCHNITT_t TREPPE_SCHNITT;

// Construction group 12. 0 done, or after Esc at a yes/no question, a
// concrete, steel or diameter choice or the corner point; 1 after Esc at a
// number prompt, the cover or the direction choice, or when drawing fails.
int TREPPE();
// The concrete section from TREPPE_VORBELEGUNG into TREPPE_SCHNITT.
int TREPPE_GEOMETRIE();
// The bars of the section drawn last.
int TREPPE_BEWEHRUNG();
// One transverse bar drawn at (x, y), length L, with its position.
int TREPPE_STAB(const double& x, const double& y, const double& L, const std::int64_t& position, const double& dm,
                const double& w);
void TREPPE_INIT();
