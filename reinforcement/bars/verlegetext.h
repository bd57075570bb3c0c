// The texts that laying lines and laying areas write beside their bars: the
// label (count, diameter sign, diameter, spacing with its raised millimetre
// digit), the position number and the factor, each also as a DXF text.
#pragma once
#include <cstdint>
#include <string>

namespace kbew {

struct Stablabel {
  std::string text;  // 8-bit
  std::string hoch;  // raised digits of the spacing, empty when none
};
// count < 0: no count; wert > 0 a spacing is written.
Stablabel stablabel(std::int64_t anzahl, double durchmesser, double wert);

// The text at (x, y) with the up vector and the alignment (GKS values);
// written to the DXF output as well, at the up vector's angle minus 90
// degrees.
void text_aus(std::int64_t row, double x, double y, const std::string& text, double ux, double uy,
              std::int64_t ha, std::int64_t va);
// The raised digits after text drawn at (x, y) with alignment (ha, va): at
// the middle of its end edge, aligned normal/bottom.
void hoch_aus(std::int64_t row, double x, double y, const std::string& text, const std::string& hoch, double ux,
              double uy, std::int64_t ha, std::int64_t va);
// A whole number as text.
std::string ganz(std::int64_t n);
// A line (GPL) and its DXF line.
void strich(std::int64_t row, double x1, double y1, double x2, double y2);

}  // namespace kbew
