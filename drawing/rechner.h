// The expression evaluator of the program (MATHE) and the calculator menu:
// numbers, point distance, the angle between two edges or lines, area,
// perimeter and centroid of a polygon.
#pragma once
#include <cstdint>
#include <string>

// Evaluates the arithmetic expression in text (in place: on return it holds
// markers and blanks, commas have become points). 0 computed, 1 not a valid
// expression; no message.
int MATHE(char* text, std::int64_t laenge, double& ergebnis);
// The same on a copy of the text.
int MATHE(std::string text, double& ergebnis);

int RECHNEN_MENUE();

namespace kzeichnen {
struct RechnerVorgaben {
  std::int64_t wahl = 2;  // "Punktabstand"
  double pick_x = 0, pick_y = 0;
};
extern RechnerVorgaben RECHNER_VORGABEN;
}  // namespace kzeichnen
