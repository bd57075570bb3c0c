// A plan point of the mesh generators (m) and the vector arithmetic they do
// with it.
#pragma once

namespace kfe {
struct NetzPunkt {
  double x = 0, y = 0;
};
inline NetzPunkt operator+(NetzPunkt a, NetzPunkt b) { return {a.x + b.x, a.y + b.y}; }
inline NetzPunkt operator-(NetzPunkt a, NetzPunkt b) { return {a.x - b.x, a.y - b.y}; }
inline NetzPunkt operator*(double s, NetzPunkt a) { return {s * a.x, s * a.y}; }
}  // namespace kfe
