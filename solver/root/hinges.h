// The plastic-moment vector of the plastic-hinge analysis (istady 4): the
// node side of every hinge moment, one value per equation, added to every
// load vector; shared with the beam family beside the candidate list of
// block `meth4`.
#pragma once
#include <vector>

namespace hinge {
inline std::vector<double> H;
// Clears the candidate list of block `meth4`.
void clear_candidates();
}  // namespace hinge
