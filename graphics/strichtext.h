// Stroke text layout and output: the stroke-text state made from the GKS
// text attributes or a stored text element, the extent box, aligned start
// and concatenation point of a string, and the drawing of its characters as
// polylines. Positions and lengths are NDC, angles radians.
#pragma once
#include <cstdint>
#include <string_view>

#include "graphics/gks.h"

struct GKS_STRICHTEXT_t {
  gint pfad = 0;        // 0 right, 1 left, 2 up, 3 down
  gint font = 0;
  gint h_ausr = 0;      // 0 normal, 1 left, 2 centre, 3 right
  gint v_ausr = 0;      // 0 normal, 1 top, 2 cap, 3 half, 4 base, 5 bottom
  gint farbe = 1;
  gint unterstrichen = 0;
  double hoehe = 0;
  double bx = 0, by = 0;   // baseline vector B
  double ux = 0, uy = 0;   // up vector U
  double expansion = 1.0;
  double abstand = 0.0;
  double linienbreite = 1.0;
};
extern GKS_STRICHTEXT_t GKS_STRICHTEXT;

void GKTXST(const gint& quelle, const gint& farbe, const double& breite);
// ex, ey: four corners counter-clockwise from the lower left.
void GKTXEX(const double& x, const double& y, const gint& n, std::string_view text, double& sx,
            double& sy, double& kx, double& ky, double* ex, double* ey);
void GKTXAU(const gint& frei, const gint& n, std::string_view text, const double& x,
            const double& y);

namespace kgks {
// Length of the baseline vector (the character height), NDC.
double strichtext_grundlinie();
}  // namespace kgks
