// Drawing of bending shapes: the bar with its bends rounded to the mandrel,
// arc legs, butt-joint marks, the cross wires of a bent mesh and the
// X-length table, one segment per element; the same leg drawer serves the
// bar extract with its leg texts. Every primitive also goes to the DXF
// writer while it runs.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kbew {

// What BIEGEFORM_ZEICHNEN draws: n points (arrays 1-based), the arc centres
// per leg, the butt-joint strokes (1..4 start, 5..8 end), the text places of
// the legs (text mode 1), the DXF attributes and the cross-wire display.
struct BfZeichnung {
  std::int64_t textmodus = 0;  // 0 none, 1 leg texts (the extract)
  std::int64_t ausrunden = 0;
  std::int64_t n = 0;
  const double *x = nullptr, *y = nullptr;
  const double *mx = nullptr, *my = nullptr;
  const double *sx = nullptr, *sy = nullptr;
  const double *tx = nullptr, *ty = nullptr;    // straight leg text places
  const double *bx = nullptr, *by = nullptr;    // arc leg text places
  std::int64_t lt = 1, farbe = 1, folie = 0;
  double breite = 0.0;
  std::int64_t textfarbe = 1, font = 1;
  std::int64_t kreisdarstellung = 0;
  double nenner = 1.0;  // scale denominator for the cross wires
  std::int64_t zeile = 0;  // the element (its DXF text attributes)
};

// One text of a reinforcement element: colour, alignment and up vector set,
// drawn, and written as a DXF text at the up vector's angle minus 90 degrees.
void text_zeichnen(std::int64_t row, std::string_view text, double x, double y, std::int64_t h,
                   std::int64_t v, double ux, double uy, std::int64_t farbe);
// A straight piece and a circle or arc (kind 1 circle about 1 through 2,
// 2 counter-clockwise arc about 1 from 2 to 3) with their DXF entities.
void strecke_zeichnen(const BfZeichnung& z, double x1, double y1, double x2, double y2);
void kreis_zeichnen(const BfZeichnung& z, std::int64_t art, const double* x, const double* y,
                    std::int64_t fuellung);

// Whether the shape read and measured last (BFLES, BF_GEOMETRIE) has an
// X-length table to draw.
bool xtabelle_da();
// The width and height of that table as BFAUS lays it out for element row
// from its upper left corner (the columns, not the title's own length; the
// character height of the element's attributes, which are set).
void xtabelle_kasten(std::int64_t row, double& breite, double& hoehe);

}  // namespace kbew

// Draws the shape of row (read with BFLES before).
int BFAUS(const std::int64_t& row);
// Draws the current polyline into the open segment.
void BIEGEFORM_ZEICHNEN(const kbew::BfZeichnung& z);
// The cross wires of a bent mesh beside the wire: w the drawn width (mm at
// full size), d_quer the cross-wire diameter (mm), s their spacing (m), n
// points; mode 0 outline, 1 filled, 2 both. vom_ende: laid from the last
// point back (a mirrored bent mesh), on the same side of the bar.
void BF_QUERSTAEBE(const double& w, const double& d_quer, const double& s, const std::int64_t& n, const double* x,
                   const double* y, const kbew::BfZeichnung& attr, const std::int64_t& modus, bool vom_ende = false);
// The X-length table held in the state into a list column: output mode 1
// text elements (h list units; the text height on paper is h divided by the
// list's scale denominator), any other value drawn directly. Line and column
// counters in/out. Bars erste..letzte only (letzte < 1: to the last), each
// piece under the table's title and headers.
void XLISTE_AUSGABE(const std::int64_t& modus, const double& x0, const double& y0, const std::int64_t& position,
                    const std::int64_t& farbe, const double& h, const std::int64_t& zeilen_je_spalte,
                    const double& spaltenbreite, const double& oben, std::int64_t& zeile, std::int64_t& spalte,
                    std::int64_t erste = 1, std::int64_t letzte = 0);
