// The design results of folded-plate (facet) elements as numbers at the
// element centres of the placed result picture: the top or bottom
// reinforcement beyond the basic reinforcement in both reinforcement
// directions, the soil pressure, the smallest membrane forces or the shear
// of a load case or of the superposition, read from the folded-plate design
// result file ("lfu", 64-byte records).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The model arrays as the evaluation holds them (entry k at [k]); numegrb
// the first design record of each group. 0 drawn or a choice list
// cancelled, 1 failed ("<AUSW> FA_BEWEHRUNG" in the error file).
int FA_BEWEHRUNG(const double* x, const double* y, const double* z, const std::int64_t* gpoint,
                 const std::int64_t* ipoint, const std::int64_t* inz, const std::int64_t* gruppen,
                 const std::int64_t* numegrb);

namespace kausw {
// The quantity chosen last (1 "oben" .. 8 "Schub"), preselected next time.
extern std::int64_t FA_BEWEHRUNG_GROESSE;

// The values of one element over its integration-point records (16 reals
// each): the largest of items 1-4, 10, 11 and the smallest of 9, 14-16.
struct FaltwerkWerte {
  double groesst[17]{};
  double kleinst[17]{};
};
FaltwerkWerte faltwerk_werte(const std::vector<std::array<float, 16>>& saetze);

// The texts an element's value gets (empty: none written): a reinforcement
// r beyond the basic reinforcement g with one decimal, "***" for a failed
// design (r >= 9998); the other quantities as the nearest whole number
// (halves away from zero).
std::string bewehrung_text(double r, double g);
std::string ganzzahl_text(double s);
}  // namespace kausw
