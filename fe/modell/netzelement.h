// The current mesh-element record FED_AKTUELL: what the mesh input, the
// property dialogs, the checks and the writers hand between them for one
// mesh element (type 310).
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "fe/modell/fe_globals.h"

namespace kfe {
// Positions in a mesh element's data record (1-based, 21 values of 8
// bytes; 13 and 14 hold 8-byte integers).
enum Datum : int {
  D_HX = 1, D_HY = 2,            // thicknesses, m (hy 0 or less: hy = hx)
  D_EMODUL = 3,                  // kN/m²
  D_EIGENGEWICHT = 4,            // kN/m³
  D_BETTUNG = 5,                 // kN/m³
  D_QUERDEHNUNG = 6,
  D_RICHTUNG_X = 7, D_RICHTUNG_Y = 8,  // degrees
  D_D2X = 9, D_D2Y = 10, D_D1X = 11, D_D1Y = 12,  // m
  D_BETON = 13, D_STAHL = 14,    // concrete and steel codes
  D_ANZAHL = 21                  // 15..21: results of the design read back
};
// Which value of the data record each real element preset is.
inline constexpr std::pair<int, int> kVorgabeDatum[] = {
    {V_EMODUL, D_EMODUL},   {V_HX, D_HX},       {V_BETTUNG, D_BETTUNG},     {V_QUERDEHNUNG, D_QUERDEHNUNG},
    {V_HY, D_HY},           {V_EIGENGEWICHT, D_EIGENGEWICHT}, {V_RICHTUNG_X, D_RICHTUNG_X},
    {V_RICHTUNG_Y, D_RICHTUNG_Y}, {V_D2X, D_D2X}, {V_D2Y, D_D2Y}, {V_D1X, D_D1X}, {V_D1Y, D_D1Y}};
}  // namespace kfe

struct FED_AKTUELL_t {
  // Corner point numbers 1..5 (0: enter the corner through the point store);
  // corner 5 (quadrilateral) or 4 (triangle) repeats corner 1.
  std::array<std::int64_t, 6> p{};
  std::array<double, 6> x{}, y{};  // corner coordinates 1..5 (m)
  std::int64_t form = 1;           // 1 triangle, 2 quadrilateral
  std::int64_t nummer = 0;         // FE element number
  std::array<double, kfe::D_ANZAHL + 1> daten{};  // working copy, [1..21]
  double hy_anzeige = 0.0;         // value 2 when above 0, else value 1
  std::int64_t code(int i) const { return std::bit_cast<std::int64_t>(daten[static_cast<std::size_t>(i)]); }
  void code_setzen(int i, std::int64_t v) { daten[static_cast<std::size_t>(i)] = std::bit_cast<double>(v); }
};
extern FED_AKTUELL_t FED_AKTUELL;

// n <= 0: stores FED_AKTUELL as a new mesh element (its row back in n);
// n > 0: rewrites only the data record of row n. Status 0 / 1; a new
// element that cannot be stored whole leaves nothing behind.
int FEDEIN(std::int64_t& n);
// Reads row n into FED_AKTUELL; 1 for n <= 0 or a corner or data record
// that cannot be read.
int FEDLES(const std::int64_t& n);
// Draws row n from FED_AKTUELL (read with FEDLES just before): the sides
// when the edges are switched on, and at the centroid what the mesh display
// mode selects; one segment named n. 1 for n < 1.
int FEDAUS(const std::int64_t& n);
// Deletes row n with its data record and corners; 1 for n <= 0.
int FEDLOE(const std::int64_t& n);
// The element presets into the working copy of FED_AKTUELL.
void FED_VORBELEGEN();
// Shape code of row n (1 triangle, 2 quadrilateral) read and set.
std::int64_t FED_FORM(const std::int64_t& n);
void FED_FORM_SETZEN(const std::int64_t& n, const std::int64_t& k);

namespace kfe {
// Class 31 (read, draw, delete), the store of the FE element creator, the
// copy routine of "kopieren", "rotieren", "spiegeln" and the angle rules of
// the point edit (the reinforcement directions turn with the corners).
void netzelemente_anmelden();
}  // namespace kfe
