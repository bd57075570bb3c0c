// Data check before a plan is saved: frees the points that no element uses
// and repairs points whose type or scale is not that of a plain point.
#pragma once
#include <cstdint>

// count = the number of points freed.
void DATKOMPR(std::int64_t& count);
// Marks every point that live element n uses.
void PKTE_MARKIEREN(const std::int64_t& n);
