// The label pieces the bar drawings share: a diameter, a length, the
// description of a bar and the name of a mesh type, as the unit system
// writes them (8-bit texts).
#pragma once
#include <cstdint>
#include <string>

namespace kbew {

// A diameter in millimetres (ZAHLTEXT with 3 decimals: whole numbers bare).
std::string durchmessertext(double dm);
// A length as dimension text (metres, 2 decimals); with raise = true a
// length below 1 m in centimetres, its millimetre digit in `hoch`.
std::string laengentext(double wert, bool hoch_stellen, std::string* hoch);
// Count, diameter and length of the bar of shape row: [factor "X"] count
// "ø" diameter "-" length.
std::string stab_beschreibung(std::int64_t bf);
// The catalogue name of a mesh type, trailing blanks removed ("" unknown).
std::string mattenname(std::int64_t matte);

}  // namespace kbew
