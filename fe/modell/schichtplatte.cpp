/*
 * Stores the layered-plate values of a mesh element in a second row, linked from the element's
 * column 4. Reading and writing both find that row through schichtzeile, and creating one sets up
 * the link first and then uses the normal write.
 */
#include "fe/modell/schichtplatte.h"

#include <bit>

#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"

namespace kfe {

namespace {

constexpr std::int64_t kTypNetz = 310;

// The bits are reinterpreted, not converted: 1.0 is kept as its 8-byte pattern, not as the integer
// 1.
double real(std::int64_t z, int s) { return std::bit_cast<double>(E_FELD.I(z, s)); }
void real_setzen(std::int64_t z, int s, double v) { E_FELD.I(z, s) = std::bit_cast<std::int64_t>(v); }

}  // namespace

std::int64_t schichtzeile(std::int64_t n) {
  if (!E_FELD.in_use_range(n) || E_FELD.typ(n) != kTypNetz) return 0;
  const std::int64_t z = E_FELD.I(n, 4);
  // The number in column 4 is believed only if it names a row in use of type -310.
  return E_FELD.in_use_range(z) && E_FELD.typ(z) == -kTypNetz ? z : 0;
}

int schichtsatz_lesen(std::int64_t n, SchichtSatz& s) {
  const std::int64_t z = schichtzeile(n);
  if (z == 0) return 1;
  s.material = E_FELD.I(z, 3);
  s.hoehe_unten = E_FELD.R(z, 1);
  s.hoehe_oben = real(z, 2);
  s.asx_oben = real(z, 7);
  s.asx_unten = real(z, 8);
  s.asy_oben = real(z, 9);
  s.asy_unten = real(z, 10);
  s.z_unten = real(z, 11);
  s.z_oben = E_FELD.R(z, 2);
  s.richtung1 = real(z, 12);
  s.richtung2 = real(z, 13);
  return 0;
}

int schichtsatz_schreiben(std::int64_t n, const SchichtSatz& s) {
  const std::int64_t z = schichtzeile(n);
  if (z == 0) return 1;
  E_FELD.I(z, 3) = s.material;
  E_FELD.R(z, 1) = s.hoehe_unten;
  real_setzen(z, 2, s.hoehe_oben);
  real_setzen(z, 7, s.asx_oben);
  real_setzen(z, 8, s.asx_unten);
  real_setzen(z, 9, s.asy_oben);
  real_setzen(z, 10, s.asy_unten);
  real_setzen(z, 11, s.z_unten);
  E_FELD.R(z, 2) = s.z_oben;
  real_setzen(z, 12, s.richtung1);
  real_setzen(z, 13, s.richtung2);
  return 0;
}

int schichtzeile_anlegen(std::int64_t n, const SchichtSatz& s) {
  // Any nonzero column 4 refuses, even one that schichtzeile would not accept, so an existing link
  // is not overwritten.
  if (!E_FELD.in_use_range(n) || E_FELD.typ(n) != kTypNetz || E_FELD.I(n, 4) != 0) return 1;
  std::int64_t z = n;
  if (ELEMPLATZ(z) != 0) return 1;
  for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(z, c) = 0;
  E_FELD.I(z, 1) = -kTypNetz;
  // Type and link must be set before the write, which looks the row up through both.
  E_FELD.I(n, 4) = z;
  return schichtsatz_schreiben(n, s);
}

}  // namespace kfe
