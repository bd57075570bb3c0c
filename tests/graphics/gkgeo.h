// Set-up of the line, hatch, curve and font tests: the kernel tests' screen
// (gkstest.h) with the line, hatch, curve, marker and stroke-font routines
// registered, the built-in line-type and hatch tables and the screen's
// factor 0.01 applied.
#pragma once
#include <string>

#include "gkstest.h"
#include "graphics/gks_geometrie.h"
#include "graphics/linientypen.h"
#include "graphics/schraffur.h"

namespace gkgeo {

inline std::string daten(const std::string& name) {
  return std::string(KALMO_TEST_DATA) + "/graphics/data/" + name;
}
inline std::string installation(const std::string& name) {
  return std::string(KALMO_TEST_DATA) + "/../installation/" + name;
}

inline void einrichten() {
  gkstest::einrichten();
  kgks::geometrie_eintragen();
  kgks::linientypen_standard();
  kgks::schraffuren_standard();
  GKLTSC(0.01);
  GKHASC(0.01);
  GKS_ATTRIBUTE.lt_skala = 1.0;
  GKS_ATTRIBUTE.schraffurskala = 1.0;
}

// Number of lit (non-black) pixels in a device rectangle, bounds included.
inline int hell(int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) n += gkstest::pixel(x, y) != gkstest::kSchwarz;
  return n;
}

}  // namespace gkgeo
