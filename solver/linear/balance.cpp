#include "solver/linear/balance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "solver/root/assembly.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"
#include "solver/root/solvers.h"

namespace linbalance {

namespace {

using Sums = std::array<double, kForceDirections + 1>;

// f(j, v) for every held translation j of a supported node, v its value in
// the support table.
template <class F>
void held_directions(const Numbering& m, const double* RS, F f) {
  for (std::int64_t n = 1; n <= m.nodes; ++n) {
    const std::int64_t s = m.suppno[n - 1];
    if (s < 1 || s > m.nsupp) continue;
    for (int j = 1; j <= std::min(m.ndf, kForceDirections); ++j)
      if (m.id[(n - 1) * m.ndf + j - 1] <= 0) f(j, RS[(j - 1) + (s - 1) * m.ndf]);
  }
}

std::string text(const Sums& s) {
  static const char* const kAxis[] = {"", "x", "y", "z"};
  std::string t;
  for (int j = 1; j <= kForceDirections; ++j) {
    const std::string v = detail::lf::fF(s[j], 14, 3);
    t += std::string(j > 1 ? ", " : " ") + kAxis[j] + "=" + v.substr(std::min(v.find_first_not_of(' '), v.size()));
  }
  return t;
}

}  // namespace

Loads loads(const Numbering& m, const double* R, const double* RS) {
  Loads l;
  for (std::int64_t n = 1; n <= m.nodes; ++n)
    for (int j = 1; j <= std::min(m.ndf, kForceDirections); ++j) {
      const std::int32_t e = m.id[(n - 1) * m.ndf + j - 1];
      if (e < 1 || e > m.neq) continue;
      l.sum[j] += R[e - 1];
      l.size[j] += std::fabs(R[e - 1]);
    }
  // The loads of imposed strains balance themselves: their part at the
  // equations is no load the supports take.
  const double* imposed = imposed_load_sums();
  for (int j = 1; j <= std::min(m.ndf, kForceDirections); ++j) l.sum[j] -= imposed[j];
  held_directions(m, RS, [&](int j, double v) {
    l.sum[j] -= v;
    l.size[j] += std::fabs(v);
  });
  reset_element_force_sums();
  return l;
}

int check(const Numbering& m, const Loads& l, const double* RS, const Solution& s, int step) {
  // What holds the structure: the reactions at the held directions, less
  // the sums of every element's end forces, which an element in
  // equilibrium leaves at nothing and a spring or a bedded element makes
  // what it takes to the ground.
  Sums held{}, size_held{};
  held_directions(m, RS, [&](int j, double v) {
    held[j] += v;
    size_held[j] += std::fabs(v);
  });
  const double* elements = element_force_sums();
  // The scale: the loads' and the reactions' sizes, and the rounding of
  // the element end forces and of the imposed strains' loads in every
  // direction (a free plate under an imposed curvature takes no force: its
  // reactions are the rounding of the moments that cancel in its
  // elements).
  const double* sizes = element_force_sizes();
  const double* imposed = imposed_load_sizes();
  double size = 0.0, rounding = 0.0;
  for (int j = 1; j <= kForceDirections; ++j) size = std::max({size, l.size[j], size_held[j]});
  for (int j = 1; j <= m.ndf; ++j) rounding = std::max({rounding, kRounding * sizes[j], kRounding * imposed[j]});
  // the forces of large displacements
  double moved = 0.0, most = 0.0;
  std::int64_t farthest = 0;
  for (std::int64_t e = 1; s.U && e <= m.neq; ++e) {
    const double v = std::fabs(s.U[e - 1]);
    if (s.diagonal) moved += std::fabs(s.diagonal[e - 1]) * v;
    if (v > most) most = v, farthest = e;
  }
  rounding += std::min(std::numeric_limits<double>::epsilon() / 2.0 * moved, kLargeDisplacements * size);
  bool balanced = true;
  for (int j = 1; j <= kForceDirections; ++j) {
    if (j <= m.ndf) held[j] -= elements[j];
    if (!(std::fabs(held[j] + l.sum[j]) <= kTolerance * size + rounding)) balanced = false;
  }
  if (balanced) return 0;
  // One line, so that the program shows both sums with the stop.
  const std::string t = " FEHLER: Lasten und Lagerkraefte nicht im Gleichgewicht in Lastfall " + std::to_string(step) +
                        ": Summe der Lasten" + text(l.sum) + "; Summe der Lagerkraefte" + text(held);
  detail::prot_raw(t);
  detail::con_raw(t);
  if (const std::string p = numsolve::equation_place(farthest); !p.empty()) {
    detail::prot_raw(p);
    detail::con_raw(p);
  }
  return 1;
}

}  // namespace linbalance
