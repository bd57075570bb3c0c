// FE supports and hinges (type 320, class 32): a support holds an FE node or
// the line between two FE nodes, a hinge releases moment, shear or both at
// one node of one mesh element or along a line. Both share one row layout
// and the current record FEL_AKTUELL, which the FE wall lines use too.
//
// Columns 9, 10, 11 hold 8-byte reals bit for bit (direction values: 0.0
// free, -1.0 fixed, above 0 a spring stiffness; -2..-7 hinge codes), except
// for a single hinge, whose columns 10 and 11 hold the row of the picked
// mesh element and the column (7..10) that holds the node.
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "fe/modell/stift.h"

struct FEL_AKTUELL_t {
  std::int64_t p1 = 0, p2 = 0;  // point numbers; 0: found or made by position
  std::int64_t art = 1;         // 1 single, 2 line (4 stored like 2)
  std::array<std::int64_t, 4> wort{};  // columns 9, 10, 11 as [1..3]
  double real1 = 0.0, real2 = 0.0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double wert(int i) const { return std::bit_cast<double>(wort[static_cast<std::size_t>(i)]); }
  void setzen(int i, double v) { wort[static_cast<std::size_t>(i)] = std::bit_cast<std::int64_t>(v); }
};
extern FEL_AKTUELL_t FEL_AKTUELL;

// The remembered answers A, B, C of the support prompts are
// FE_GLOBALS.lager_verschiebung, lager_drehung_x, lager_drehung_y; the
// symbol factor FE_SYMBOLFAKTOR is FE_GLOBALS.zf_lager (saved with the plan).

// n <= 0: a new row from FEL_AKTUELL (its row back in n); n > 0 a support
// row: its columns 9..11 and real 1 rewritten. 1 when a point or the row
// cannot be allocated (nothing stays behind then).
int FELEIN(std::int64_t& n);
int FELLES(const std::int64_t& n);
int FELAUS(const std::int64_t& n);
int FELLOE(const std::int64_t& n);
// FE commands 4, 42, 45.
int FEL_ADDIEREN_PLATTE();
int FEL_ADDIEREN_SCHEIBE();
int FEL_ADDIEREN();
int FE_GELENK_ADDIEREN();
// The plate support symbol: square, diagonals (s1), caps (s3 above, s2 to
// the right); turned by the angle only when s2 or s3 is a spring (2).
void FEL_SYMBOL_PLATTE(const std::int64_t& s1, const std::int64_t& s2, const std::int64_t& s3, const double& x,
                       const double& y, const double& h, const double& winkel, const kfe::Stift& stift);
// The membrane support symbol: kind 1 roller, 2 roller turned by the
// angle, 3 fixed (no roller line).
void FEL_SYMBOL_SCHEIBE(const std::int64_t& art, const double& x, const double& y, const double& h,
                        const double& winkel, const kfe::Stift& stift);
// Start values of the current support record and the symbol factor.
void PL_INIT();

namespace kfe {
// Stores a new row of type typ (320 or 400) from FEL_AKTUELL with the
// supports' preset attribute word.
int lager_zeile_speichern(std::int64_t& n, std::int64_t typ);
// Deletes support or wall-line row n with its points; n <= 0: the message
// (message line and error file), 1.
int lager_zeile_loeschen(std::int64_t n, std::string_view meldung);
// The hinge band, square and label (half size hh) from FEL_AKTUELL.
void gelenk_zeichnen(const Stift& s, double hh);
// True when a mesh element (type 310) uses point p.
bool ist_fe_knoten(std::int64_t p);
// Class 32, the copy routine and the in-place rule (the point edit) of type
// 320 and FE commands 4, 42, 45.
void lager_anmelden();
}  // namespace kfe
