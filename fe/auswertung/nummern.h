// Node and element numbers of the loaded model as texts in the placed
// result picture, each call in one plan object.
#pragma once
#include <cstdint>

// The number of every node 1..anzahl at its paper point (xp, yp; entry k
// at [k]), left and bottom aligned. 0 done, 1 the object could not be
// opened.
int NUMR(const double* xp, const double* yp, const std::int64_t& anzahl);
// The numbers of the elements of the groups to plot, counted from 1 in
// every group, at the label point of each element type. 0 done, 1 the
// object could not be opened.
int PLELNUM();

namespace kausw {
// Where an element's number goes: the label point on the paper and whether
// it is centred. False for element types that get no number or an element
// whose nodes give no point; `abbruch` is set for a type-1 or type-6
// element of neither 2 nor 3 nodes, which ends the numbering.
struct NummernPunkt {
  double x = 0.0, y = 0.0;
  bool zentriert = false;
};
bool element_nummernpunkt(std::int64_t gruppe, std::int64_t element, std::int64_t global, NummernPunkt& p,
                          bool& abbruch);
}  // namespace kausw
