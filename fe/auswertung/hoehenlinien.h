// Contour lines of the required reinforcement (FE commands 26 and 27): one
// reinforcement component of the design results file averaged at the mesh
// nodes and contoured triangle by triangle into edge elements that carry
// their level, and the labels that replace the segments a pick line crosses.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace kfe {

// Level table and remembered choices, kept for the run.
constexpr std::int64_t kHoehenStufen = 50;
struct HoehenWahl {
  std::array<double, kHoehenStufen + 1> stufen{};  // [1..50]
  std::int64_t anzahl = 0;                          // levels in use
  std::int64_t komponente = 1;                      // entry of the component list
  std::int64_t modus = 1;                           // 1 "10-er Teilung", 2 "Eingabe"
};
extern HoehenWahl HOEHEN_WAHL;

// One contour segment of a triangle.
struct HoehenSegment {
  double x1, y1, x2, y2, stufe;
};
// The segments of one triangle (corners 0..2 of x, y, v) at the levels
// stufen[1..n], in the order they are drawn: level by level, side pairs
// (1,2), (1,3), (2,3). A side whose end values differ by less than 1e-6 has
// no crossing; a crossing counts with both ends of the side included.
std::vector<HoehenSegment> dreieck_hoehenlinien(const double* stufen, std::int64_t n, const double* x,
                                                const double* y, const double* v);
// The same into `aus` (emptied first), whose storage is kept from triangle to
// triangle by callers that contour many.
void dreieck_hoehenlinien(const double* stufen, std::int64_t n, const double* x, const double* y, const double* v,
                          std::vector<HoehenSegment>& aus);

// The corner values of a triangle (or of a whole element, whose triangles
// take their corners among them) as the tracing sees them: least and
// largest, the margin of the level test, whether all are numbers.
struct HoehenBereich {
  double vmin = 0, vmax = 0, rand = 0;
  bool zahlen = true;
};
HoehenBereich hoehen_bereich(const double* v, int anzahl);
// A level clearly below or above the values, so that it crosses no side of
// any triangle with corners among them (never with a NaN among them).
inline bool stufe_ausserhalb(const HoehenBereich& b, double h) {
  return b.zahlen && (h < b.vmin - b.rand * (1.0 + std::abs(h)) || h > b.vmax + b.rand * (1.0 + std::abs(h)));
}
// No level of stufen[1..n] crosses a triangle with corners among the values.
bool keine_stufe(const double* stufen, std::int64_t n, const HoehenBereich& b);

// The base name the contours read: the base name of the last calculation of
// this run when there is one, else the plan's FE base name.
std::string hoehen_basisname();

// The level value of a contour segment row (0 when the row is none).
bool ist_hoehensegment(std::int64_t zeile);

// Enters FE commands 26 and 27.
void hoehenlinien_anmelden();

}  // namespace kfe

// FE command 26: numbers the mesh element corners and contours.
int PE_HOEHL();
// The contours on the node values werte[1..knoten] of the node map
// tabelle[1..500000]. 0 done or cancelled, 1 failed (message shown).
int PEHOEH(double* werte, const std::int64_t& knoten, const std::int64_t* tabelle);
// One triangle (x, y, v of 4 entries, entry 4 repeating entry 1) as edge
// elements at the levels stufen[1..n]; 1 when a segment cannot be stored.
int HOEHENLINIEN_DREIECK(const double* stufen, const std::int64_t& n, const double* x, const double* y,
                         const double* v);
// FE command 27: labels the contour segments a pick line crosses.
int PEHOEHSCHR();
