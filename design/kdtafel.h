// Bending design of rectangles and T sections by the kd tables (C12 to C50):
// the quick design of the bending module and the FE design.
#pragma once
#include <cstdint>

// 0 designed (or nothing to design); 1 a class outside the tables (message,
// outputs untouched) or a moment beyond the tables or compression steel too
// far from the edge (areas -9999, message or protocol lines on the unit).
int KDTAB(const std::int64_t& unbenutzt, const std::int64_t& klasse, const std::int64_t& typ, const double& bw,
          const double& h, const double& bf, const double& hf, const double& a1, const double& a2, const double& m,
          const double& n, double& as_unten, double& as_oben, double& x, double& z, const std::int64_t& element,
          const std::int64_t& einheit);

namespace kstb {
// Row j (1..25) of the main table for a class column: xi, zeta, ks, kd.
bool kd_zeile(std::int64_t klasse, int j, double& xi, double& zeta, double& ks, double& kd);
}  // namespace kstb
