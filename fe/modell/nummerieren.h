// FE numbering and FE information: the FE node numbers in element order,
// the numbering display ("Nummerierung") and the counts of the model shown
// in dialog 508 "FE-INFO".
#pragma once
#include <array>
#include <cstdint>
#include <string>

// tabelle[1..500000]: every mesh element checked first, then the corners
// numbered in the order of the elements and their corners, then the beam
// ends. 0, 1 when an element cannot be read or fails its check.
int FE_NUMMERIEREN(std::int64_t* tabelle, std::int64_t& knoten, std::int64_t& elemente, std::int64_t& balken);
// The numbering display: element numbers, node numbers as texts, or the
// internal row numbers. 0, 1 cancelled or failed.
int fenum();
// Dialog 508 with the counts of the model. 0, 1 when CHECK refuses or an
// element cannot be read.
int DialogFEInfo();

namespace kfe {
constexpr int kFeInfoZeilen = 20;
// The 20 lines of the information dialog ([0] is line 1); 1 when an
// element cannot be read.
int fe_info_zeilen(std::array<std::string, kFeInfoZeilen>& zeilen);
}  // namespace kfe
