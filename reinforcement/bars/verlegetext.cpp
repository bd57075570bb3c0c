/*
 * Builds the label of a row of bars and writes texts and strokes to GKS and, when it is active, to
 * the DXF output. stablabel splits the spacing into plain text and raised digits. Once the label
 * is drawn, hoch_aus measures its text to place the digits at its end.
 */
#include "reinforcement/bars/verlegetext.h"

#include <cmath>

#include "core/drawdb/fields.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "graphics/primitive.h"

namespace kbew {

namespace {

// Positions a and b count from 1 and are both included: 3 and 4 of "ab12" give "12". An empty
// range gives an empty string.
std::string teil(const std::string& t, std::int64_t a, std::int64_t b) {
  if (a < 1 || b < a) return {};
  return t.substr(std::size_t(a - 1), std::size_t(b - a + 1));
}

double winkel(double ux, double uy) {
  double w = std::atan2(uy, ux);
  // The angle is brought into 0 to 360 degrees before 90 is taken off: up vector (0, 1) gives 0,
  // (0, -1) gives 180.
  if (w < 0) w += 2.0 * M_PI;
  return w / kzeichnen::kGradBogen - 90.0;
}

}  // namespace

std::string ganz(std::int64_t n) { return std::to_string(n); }

Stablabel stablabel(std::int64_t anzahl, double durchmesser, double wert) {
  Stablabel l;
  if (anzahl >= 0) l.text = ganz(anzahl);
  l.text += SONDERZEICHEN.z[1];
  std::string t(20, ' ');
  std::int64_t a = 0, b = 0;
  ZAHLTEXT(durchmesser, 3, t, a, b);
  l.text += teil(t, a, b);
  if (wert > 0) {
    l.text += SONDERZEICHEN.z[3];
    std::string m(40, ' '), h(30, ' ');
    std::int64_t ha = 0, hb = 0;
    MASSTEXT(wert, 1, 2, m, a, b, 1, h, ha, hb);
    l.text += teil(m, a, b);
    l.hoch = teil(h, ha, hb);
  }
  return l;
}

void text_aus(std::int64_t row, double x, double y, const std::string& text, double ux, double uy,
              std::int64_t ha, std::int64_t va) {
  if (text.empty()) return;
  GSCHUP(ux, uy);
  GSTXAL(ha, va);
  GTX(x, y, text);
  kzeichnen::dxf_beschriftung(row, text, x, y, winkel(ux, uy));
}

void hoch_aus(std::int64_t row, double x, double y, const std::string& text, const std::string& hoch, double ux,
              double uy, std::int64_t ha, std::int64_t va) {
  if (hoch.empty()) return;
  gint f = 0;
  double sx = 0, sy = 0, ex[5]{}, ey[5]{};
  // The extent asked for below depends on these two settings, so they must match those the text
  // was drawn with.
  GSCHUP(ux, uy);
  GSTXAL(ha, va);
  GQTXX(1, x, y, text, f, sx, sy, ex, ey);
  text_aus(row, (ex[1] + ex[2]) / 2, (ey[1] + ey[2]) / 2, hoch, ux, uy, kAlNormal, kAlUnten);
}

void strich(std::int64_t row, double x1, double y1, double x2, double y2) {
  const double x[2] = {x1, x2}, y[2] = {y1, y2};
  GPL(2, x, y);
  if (kzeichnen::dxf_aktiv() && kzeichnen::DXF_SCHREIBER.line) {
    const auto a = kzeichnen::linienattribute(row);
    kzeichnen::DXF_SCHREIBER.line(x1, y1, x2, y2, a.lt, a.farbe, E_FELD.I(row, 6), a.breite);
  }
}

}  // namespace kbew
