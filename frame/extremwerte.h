// The result envelopes of the members and bearings after a solver run.
#pragma once
#include <cstdint>

// ls 0: all five result slots (first order); 1: slot 1; 2: kind 1, 2, 3
// selects slot 2, 3, 4; 3: slot 5. Status 0 done, 1 a member or bearing
// could not be read or written back.
int RA_EXTREMWERTE(const std::int64_t& ls, const std::int64_t& art);
