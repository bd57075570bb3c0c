// Drawing of the FE supports, loads and wall lines: lines and texts into the
// open segment, written as DXF entities too while the DXF output runs (with
// the element's attributes and layer).
#pragma once
#include <cstdint>
#include <string_view>

namespace kfe {

struct Stift {
  std::int64_t zeile = 0;  // element row: attributes and layer of the DXF entities
  bool dxf = false;        // also write the DXF entities
  // n points as one polyline (two points: a DXF line).
  void linie(int n, const double* x, const double* y) const;
  // A text at (x, y) with the alignment and up vector in force; winkel: its
  // angle in degrees for the DXF text.
  void text(std::string_view t, double x, double y, double winkel) const;
};

// The stift of row n: DXF output when the writer has the plan drawn.
Stift stift(std::int64_t n, bool mit_dxf = true);

// Rotates n points about (xm, ym) by w (radians).
void drehen(int n, double* x, double* y, double xm, double ym, double w);

}  // namespace kfe
