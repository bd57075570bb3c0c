// FE beams (type 340): T-beams under or over the plate between two FE nodes,
// with their section and material record as a data element of 22 reals; the
// store, read, draw and delete routines of the class, the section values
// and the beam command ("Plattenbalken"). Their self-weight node loads for
// the solver input are collected with the solver input (FEB_SAMMELN). The beam presets are the balken_* fields of FE_GLOBALS
// (saved with the plan); FEB_DARSTELLUNG is FE_GLOBALS.balken_darstellung,
// FEB_TEXTFAKTOR FE_GLOBALS.zf_balken.
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <string>

namespace kfe {
// Slots of the beam data record (1-based, 22 values of 8 bytes; 19..21
// hold 8-byte integers). Lengths in m.
enum BalkenDatum : int {
  B_BW = 1, B_B1 = 2, B_B2 = 3,   // web width, flange widths
  B_H = 4, B_T1 = 5, B_T2 = 6,    // total height, flange thicknesses
  B_E = 7, B_G = 8,               // kN/m²
  B_WICHTE = 9,                   // kN/m³
  B_IEQ = 10, B_VERHAELTNIS = 11, B_IT = 12, B_I = 13, B_14 = 14,
  B_A = 15, B_STEG = 16,          // area, web below the mean flange thickness
  B_D1 = 17, B_D2 = 18,
  B_UEBERZUG = 19, B_BETON = 20, B_STAHL = 21,
  B_ZS = 22,
  B_ANZAHL = 22
};
}  // namespace kfe

// The working copy of a beam's data record, [1..22].
struct FEB_DATENSATZ_t {
  std::array<double, kfe::B_ANZAHL + 1> w{};
  double& operator[](int i) { return w[static_cast<std::size_t>(i)]; }
  double operator[](int i) const { return w[static_cast<std::size_t>(i)]; }
  std::int64_t code(int i) const { return std::bit_cast<std::int64_t>(w[static_cast<std::size_t>(i)]); }
  void code_setzen(int i, std::int64_t v) { w[static_cast<std::size_t>(i)] = std::bit_cast<double>(v); }
};
extern FEB_DATENSATZ_t FEB_DATENSATZ;

// The current beam: end nodes and their coordinates, the display number and
// the values the display takes from the data record.
struct FEB_AKTUELL_t {
  std::int64_t p1 = 0, p2 = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int64_t nummer = 0;
  double e = 0, g = 0, i = 0, w14 = 0, it = 0, a = 0;
};
extern FEB_AKTUELL_t FEB_AKTUELL;

// The section values (slots 10..16, 22) of the working copy from slots 1..6.
void FEB_QUERSCHNITT();
// The beam presets into the working copy (slots 1..7, 9, 17, 18, 20, 21)
// and the section values; a working copy without shear modulus (slot 8 at
// most 0) gets G = E · 0.5 / 1.2.
void FEB_VORGABEN_SETZEN();
// n <= 0: a new beam from FEB_AKTUELL and the working copy (row back in n);
// nothing stays behind when it cannot be stored whole. n > 0: rewrites only
// the data record of row n. Status 0 / 1.
int FEBEIN(std::int64_t& n);
int FEBLES(const std::int64_t& n);
int FEBAUS(const std::int64_t& n);
int FEBLOE(const std::int64_t& n);
// Sorts liste[1..n] (point numbers) along P1 -> P2: by x when |x2 - x1| >
// |y2 - y1|, else by y; ascending when that difference is positive.
void FE_KNOTEN_SORTIEREN(const double* x, const double* y, const double& x1, const double& y1, const double& x2,
                         const double& y2, std::int64_t* liste, const std::int64_t& n);
// FE command 9 "Plattenbalken".
int FEB_ADDIEREN();

namespace kfe {
// The text of a beam in display mode `modus` from the working copy and
// FEB_AKTUELL ("" for the modes without text).
std::string balken_text(std::int64_t modus);
// Class 34, the copy routine of type 340 and FE command 9.
void balken_anmelden();
}  // namespace kfe
