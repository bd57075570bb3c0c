/*
 * Draws one character of the current stroke font as plan elements, reaching the drawing database
 * through the function table ZEICHNUNG. GKFTOL fetches the polygons in font units, shifts them to
 * the origin, makes edge chains and marks in a first object and then labels the points in a
 * second. Every exit runs through the same closing step, which ends the object and restores the
 * attributes saved at the start.
 */
#include "graphics/fontwerkzeug.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "graphics/strichfont.h"
#include "graphics/strichtext.h"

namespace kgks {
ZeichnungHaken ZEICHNUNG;
}  // namespace kgks

namespace {

// The polygon work arrays of the tool: points, their point numbers and the
// edge rows made from them.
struct POLYGON_ARBEITSFELDER_t {
  double x[kWerkzeugPunkte], y[kWerkzeugPunkte];
  gint punkt[kWerkzeugPunkte], kante[kWerkzeugPunkte];
};
POLYGON_ARBEITSFELDER_t PA;

std::string einstellig(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

}  // namespace

void GKFTOL(const double& x0, const double& y0, std::string_view text, double& breite) {
  const kgks::ZeichnungHaken& Z = kgks::ZEICHNUNG;
  if (Z.save_attributes) Z.save_attributes();
  auto ende = [&]() {
    if (Z.objend) Z.objend();
    if (Z.restore_attributes) Z.restore_attributes();
  };
  gint obj = 0;
  if (!Z.objbeg || Z.objbeg(obj) != 0) {
    ende();
    return;
  }
  GKS_STRICHTEXT_t& st = GKS_STRICHTEXT;
  if (st.font == 0) st.font = 1;
  gint anzahl = 0, d[8], status = 0;
  GKFKAT(4, st.font, 0, anzahl, d, status);
  GKFKAT(1, st.font, 8, anzahl, d, status);
  gint polygone = 0, punkte = 0, starts[41];
  const gint zeichen = text.empty() ? 32 : static_cast<unsigned char>(text[0]);
  GKFZEI(st.font, zeichen, kWerkzeugPunkte, 40, polygone, starts, punkte, PA.x, PA.y, breite);
  for (gint k = 0; k < punkte; ++k) {
    PA.x[k] = x0 + PA.x[k];
    PA.y[k] = y0 + PA.y[k];
    PA.punkt[k] = 0;
    PA.kante[k] = 0;
  }
  // The starts count from 1, and this extra entry closes the last polygon: starts 1 and 6 with 9
  // points give 10 here, so the loop takes 5 points from index 0 and 4 from index 5.
  starts[polygone] = punkte + 1;
  for (gint j = 0; j < polygone; ++j) {
    const gint von = starts[j] - 1, n = starts[j + 1] - starts[j];
    if (Z.sv_kaatt) Z.sv_kaatt(1, j + 1, 1);
    if (!Z.kante_poly || Z.kante_poly(n, PA.kante + von, PA.punkt + von, PA.x + von, PA.y + von) != 0) {
      ende();
      return;
    }
  }
  gint zeile = 0, p0 = 0, p1 = 0;
  if (Z.marke) {
    Z.marke(zeile, p0, x0, y0);
    Z.marke(zeile, p1, x0 + breite, y0);
  }
  if (Z.objend) Z.objend();
  obj = 0;
  if (Z.objbeg) Z.objbeg(obj);
  for (gint k = 0; k < punkte; ++k) {
    char label[kWerkzeugLabel];
    // kante_poly may have put a reused point's coordinates into PA, so the label gives the place
    // finally used, relative to the origin.
    kbase::put_fixed(label, kWerkzeugLabel,
                     einstellig(PA.x[k] - x0) + "  " + einstellig(PA.y[k] - y0));
    if (!Z.texte ||
        Z.texte(zeile, PA.punkt[k], PA.x[k], PA.y[k], 0, 0, std::string_view(label, kWerkzeugLabel)) != 0)
      break;
  }
  ende();
}
