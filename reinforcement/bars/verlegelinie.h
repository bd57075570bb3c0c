// The laying line (type 140): a row of bars in section, laid along a base
// line between a start and an end line (line elements, straight or
// circular), counted and spaced from one signed value (negative: a number of
// bars, positive: a spacing in metres). Its geometry is never stored: every
// drawing recomputes it from the three lines. Also the intersection of two
// line elements that the whole reinforcement uses.
//
// Record: main row 140 (7 position, 8 diameter in mm as a real kept bit for
// bit, 9 = 1, 10 factor, 11 bar count of the last drawing, R1 start distance,
// R2 end distance) and one continuation row -140 (2 display chosen by the
// change command, 7/8/9 start, base and end line, 10 positioning mark row,
// 11 count at the last store, R1 count or spacing, R2 base-line distance).
#pragma once
#include <cstdint>
#include <string>

// The current laying line: what the last read or store left, and the
// geometry of the last computation.
struct VL_ZUSTAND_t {
  std::int64_t zeile = 0;        // main row of the state (0 none)
  std::int64_t folgezeile = 0;   // its continuation row
  std::int64_t anfangslinie = 0, grundlinie = 0, endlinie = 0;
  std::int64_t position = 0;     // main column 7
  double durchmesser = 0.0;      // main column 8 (mm)
  std::int64_t spalte9 = 0;      // main column 9
  std::int64_t positionierung = 0;  // continuation column 10
  double anfangsabstand = 0.0, endabstand = 0.0;  // main R1, R2
  double grundabstand = 0.0;     // continuation R2
  double anzahl_abstand = 0.0;   // continuation R1 (< 0 count, > 0 spacing)
  // Preset of the drawing: 0 "nur Kreis", 1 "nur Füllung", 2 "Kreis + Füllung".
  std::int64_t darstellung = 0;
  // Geometry (VL_GEOMETRIE).
  std::int64_t grundart = 0;     // kind of the base line (1, 2 straight; 3, 4 circular)
  double mx = 0.0, my = 0.0, radius = 0.0;  // centre and radius of a circular base line
  double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;  // start and end point
  double schnittabstand = 0.0;   // their distance
  double vsx = 0.0, vsy = 0.0, vex = 0.0, vey = 0.0;  // shifted start and end
  double lsx = 0.0, lsy = 0.0, lex = 0.0, ley = 0.0;  // laid start and end (first, last bar)
  double bogenwinkel = 0.0, anfangswinkel = 0.0, endwinkel = 0.0;
  double verlegelaenge = 0.0;
  double abstand = 0.0;          // spacing of neighbouring bars along the base line
  std::int64_t anzahl = 0;       // bar count, at most kVlMaxStaebe
  bool vollkreis = false;        // the whole circle is laid (start and end point meet)
};
extern VL_ZUSTAND_t VL_ZUSTAND;

constexpr std::int64_t kVlMaxStaebe = 10000;

int VLEIN(std::int64_t& row);
int VLLES(const std::int64_t& row);
int VL_GEOMETRIE();
int VLAUS(const std::int64_t& row);
int VLLOE(const std::int64_t& row);
// Intersection points of two line elements (1 or 2; x[0], y[0] the first).
int SPUNKTE_LINIEN(const std::int64_t& a, const std::int64_t& b, std::int64_t& n, double* x, double* y);
int PARALLEL(const std::int64_t& a, const std::int64_t& b);

namespace kbew {
// The centre of bar i (1..count) of the current laying line after its
// geometry.
void vl_stabmitte(std::int64_t i, double& x, double& y);
// A real kept bit for bit in an integer column of the element field.
double real_spalte(std::int64_t row, int col);
void real_spalte_setzen(std::int64_t row, int col, double v);
// The drawing of a class's elements writes their DXF entities too.
bool dxf_an();
// The element count and free hint before a store that takes several rows:
// when a later row cannot be had, zurueck() puts them back (nothing has
// been written) and gives 1.
struct Feldstand {
  std::int64_t anzahl, frei;
  Feldstand();
  int zurueck() const;
};
// The n rows of a new element: each searched from the row before it; the
// main row stamped with the type (preset attribute word, layer, object,
// group), the others continuation rows of -typ, each linked to the next in
// column 4. 1 when the field is full (nothing written).
int zeilen_anlegen(std::int64_t typ, int n, std::int64_t* rows);
// A continuation row of the type, all other columns 0.
void folgezeile_leeren(std::int64_t row, std::int64_t typ);
// The additional text of line `zeile` (kept in column 7 of row `folge`):
// read into text; a line that cannot be read is dropped (0 in both).
void zusatztext_lesen(std::int64_t& zeile, std::int64_t folge, std::string& text);
// A count from a count value: |v| rounded half away from zero.
std::int64_t anzahl_aus_wert(double v);
// The whole part of v (held within the range of a count).
std::int64_t ganzteil(double v);
}  // namespace kbew
