/*
 * Each line or text goes to the open segment first, then to the matching DXF_SCHREIBER callback if
 * dxf is on, with attributes and layer read from row zeile.
 */
#include "fe/modell/stift.h"

#include <cmath>

#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "drawing/gemeinsam.h"
#include "graphics/primitive.h"

namespace kfe {

void Stift::linie(int n, const double* x, const double* y) const {
  if (n < 2) return;
  GPL(n, x, y);
  if (!dxf) return;
  const auto la = kzeichnen::linienattribute(zeile);
  const std::int64_t folie = E_FELD.I(zeile, 6);
  auto& s = kzeichnen::DXF_SCHREIBER;
  // An unset callback drops only the DXF entity.
  if (n == 2 && s.line)
    s.line(x[0], y[0], x[1], y[1], la.lt, la.farbe, folie, la.breite);
  else if (n > 2 && s.polyline)
    s.polyline(n, x, y, la.lt, la.farbe, folie, la.breite);
}

void Stift::text(std::string_view t, double x, double y, double winkel) const {
  if (t.empty()) return;
  // GTX gets no angle, so the caller sets an up vector matching winkel beforehand.
  GTX(x, y, t);
  auto& s = kzeichnen::DXF_SCHREIBER;
  if (!dxf || !s.text) return;
  std::int64_t farbe = 0, ziffer = 0;
  GETATTRIB(zeile, 4, farbe);
  GETATTRIB(zeile, 5, ziffer);
  const auto& g = GKS_ATTRIBUTE;
  s.text(t, x, y, winkel, 0.0025, 0.8, -0.1, g.h_ausrichtung, g.v_ausrichtung, ziffer, farbe, g.textpfad,
         E_FELD.I(zeile, 6), 1.0, g.font, g.fett, g.kursiv, g.unterstrichen,
         kzeichnen::linienattribute(zeile).breite);
}

// The DXF state is read once here; a Stift kept longer misses a later change.
Stift stift(std::int64_t n, bool mit_dxf) { return {n, mit_dxf && kzeichnen::dxf_aktiv()}; }

void drehen(int n, double* x, double* y, double xm, double ym, double w) {
  if (w == 0.0) return;
  const double c = std::cos(w), s = std::sin(w);
  for (int i = 0; i < n; ++i) {
    // Both offsets are taken before x[i] is overwritten, as the new y needs the old x: (1, 0)
    // turned by pi/2 about the origin gives (0, 1).
    const double dx = x[i] - xm, dy = y[i] - ym;
    x[i] = xm + c * dx - s * dy;
    y[i] = ym + s * dx + c * dy;
  }
}

}  // namespace kfe
