// The section values command: the boundary of a selected hatch (metres) is
// the section; its values, and on request the stresses under given loads
// (or the stresses of typed section values at typed points), go into the
// plan as vertex and cut numbers, a centroid mark, axis arrows, the neutral
// line and a block of result lines (group 118, object 9999, replaced at
// every run). The menu of the section tools ("Statik:", item 2) offers it.
#pragma once
#include <array>
#include <cstdint>

// 1 cancelled at one of the first prompts or failed; 0 finished, or
// cancelled at the text factor or the text point.
int ST_QUERSCHNITTSWERTE();
// The start-up values of the settings block.
void ST_QUERSCHNITTSWERTE_VORBELEGEN();

// The settings block: loads, section values, text factor and the two
// choices; the plan keeps it as 30 words (integer words as their 8-byte
// patterns).
struct ST_QUERSCHNITTSWERTE_DATEN_t {
  double n = 0, mx = 0, my = 0, vx = 0, vy = 0;  // kN, kNm (tension positive)
  double ix = 0, iy = 0, ixy = 0;                  // m4
  double sx = 0;    // static moment about the x axis (with Vy), m³
  double sy = 0;    // static moment about the y axis (with Vx), m³
  double a = 0;     // m²
  double b_y = 0;   // width for the shear in y, along the x axis, m
  double b_x = 0;   // width for the shear in x, along the y axis, m
  double textabstand = 0;
  std::array<double, 12> frei1{};  // words 15-26
  std::int64_t was = 0;            // 1 values, 2 stresses, 3 both
  std::int64_t einheit = 0;        // 1 m, 2 cm
  std::array<double, 2> frei2{};   // words 29-30
};
extern ST_QUERSCHNITTSWERTE_DATEN_t ST_QUERSCHNITTSWERTE_DATEN;

namespace kqsw {
inline constexpr std::int64_t kGruppe = 118, kObjekt = 9999, kWorte = 30;
// The block as the plan's 30 words, and back.
std::array<double, 30> worte();
void aus_worten(const std::array<double, 30>& w);
// Number of stress points (4 at start): the hatch's vertex count after a
// run on a hatch, the typed count after one on typed values. The points
// themselves are the coordinates of CSCHI4.
std::int64_t& punktanzahl();
}  // namespace kqsw
