// The frame of a run of a section tool that keeps its settings block and
// writes its results in a group of its own: the attribute presets saved at
// the start and restored at every exit, the settings read from the plan,
// the group replaced and the settings stored again.
#pragma once
#include <cstdint>
#include <string>

namespace kdw {
// The text presets of the section tools' plan texts: size 1, bold font -1,
// path 0, expansion 0.8, with colour, alignments and line width. 0, 1.
int textvorgabe(std::int64_t farbe, std::int64_t waagrecht, std::int64_t senkrecht, std::int64_t breite);
// A text on a point of its own at (x, y), angle in degrees. 0, 1.
int freitext(double x, double y, double winkel_grad, const std::string& t);

struct Werkzeuglauf {
  bool begonnen = false;
  Werkzeuglauf();
  // Restores the presets, ends the object and group when begun; st.
  int ende(int st);
  // The stored block of the group and object into w (at most `worte`
  // values) when the plan holds one. 0, 1 failed.
  static int block_lesen(std::int64_t gruppe, std::int64_t objekt, double* w, std::int64_t worte);
  // Deletes the group's elements, begins the group and the object and
  // stores the block as a data element of one column. 0, 1 failed.
  int beginnen(std::int64_t gruppe, std::int64_t objekt, const double* w, std::int64_t worte);
};
}  // namespace kdw
