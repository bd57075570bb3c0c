// "Blattrahmen": outer line, inner frame and folding marks of the sheet of
// the current scale, made of edges gathered into one new object.
#pragma once
#include <cstdint>

int DINRAH();

namespace kzeichnen {
// The answers kept for the rest of the run.
struct BlattrahmenVorgaben {
  std::int64_t aussen = 1;  // outer line: 1 yes, 0 no
  std::int64_t breite = 4, farbe = 4;
  double links = 0.005, rechts = 0.005, unten = 0.005, oben = 0.005;  // paper metres
};
extern BlattrahmenVorgaben BLATTRAHMEN_VORGABEN;
}  // namespace kzeichnen
