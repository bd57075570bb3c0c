// The layered-plate record of a mesh element: material type, heights,
// reinforcement areas and levels and the two reinforcement directions that
// the layered nonlinear plate calculation reads. It lives in a continuation
// row of type -310 that the element's column 4 names; a mesh element
// without that row has no layered-plate record, and nothing here touches
// the element row itself (its real columns hold the shape code and the FE
// number).
//
// Layout of the continuation row: column 3 the material type (integer);
// column 2 the height top, columns 7 to 10 as-x top, as-x bottom, as-y top,
// as-y bottom, column 11 z bottom, columns 12 and 13 reinforcement
// directions 1 and 2 (reals as 8-byte bit patterns); real column 1 the
// height bottom, real column 2 z top.
#pragma once
#include <cstdint>

namespace kfe {

struct SchichtSatz {
  std::int64_t material = 1;
  double hoehe_unten = 0.0, hoehe_oben = 0.0;               // m
  double asx_oben = 0.0, asx_unten = 0.0;                   // cm²/m
  double asy_oben = 0.0, asy_unten = 0.0;                   // cm²/m
  double z_unten = 0.0, z_oben = 0.0;                       // m
  double richtung1 = 0.0, richtung2 = 0.0;                  // degrees
};

// The layered row of mesh element n (type 310), 0 when it has none.
std::int64_t schichtzeile(std::int64_t n);
// Reads / writes the record of mesh element n; 1 when it has no layered
// row (nothing written then).
int schichtsatz_lesen(std::int64_t n, SchichtSatz& s);
int schichtsatz_schreiben(std::int64_t n, const SchichtSatz& s);
// Gives mesh element n a layered row holding s (the import of layered
// plates); 1 when it has one already or the element field is full.
int schichtzeile_anlegen(std::int64_t n, const SchichtSatz& s);

}  // namespace kfe
