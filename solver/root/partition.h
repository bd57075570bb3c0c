// Work-array partition of the solution phase of the static and dynamic
// load-step analyses: start words of the solution arrays in the work vector
// (block `dim`), the storage check of the stiffness matrix and the equation
// blocks of the out-of-core solver.
#pragma once
#include <cstdint>

// Out: the average column height, the mass storage m and the damping
// storage d (in values). Result 0, or 1 after a storage shortage.
int DIMENS(std::int32_t& avg_height, std::int32_t& mass_len, std::int32_t& damp_len);

namespace numpart {
// First word at or behind w where an 8-byte real lies on an 8-byte boundary
// of the work vector: word w is element w of the vector (element 0 unused)
// and the vector starts on an 8-byte boundary, so even word numbers.
inline std::int64_t real_word(std::int64_t w) { return (w % 2 == 0) ? w : w + 1; }
}  // namespace numpart
