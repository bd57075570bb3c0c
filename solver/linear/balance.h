// The equilibrium of a linear load case: the sums of the loads against the
// sums of what holds the structure (support reactions, springs, bedding).
// A solution whose free movement the factorisation could not tell from
// rounding (a mechanism whose smallest pivot came out above its limit)
// gives forces that no longer balance the loads; such a load case is never
// a result.
#pragma once
#include <array>
#include <cstdint>

namespace linbalance {

// The translations whose sums are compared (x, y, z).
inline constexpr int kForceDirections = 3;
// The largest imbalance taken as rounding: of the size of the loads and
// the reactions, and besides of the element end forces in any direction
// (a couple or an imposed curvature loads nothing that sums, its element
// forces do).
inline constexpr double kTolerance = 1e-3;
inline constexpr double kRounding = 1e-10;
// The rounding of the element forces of large displacements: each is
// formed from displacements U by products of the size of the matrix's
// diagonal d times |U|, and carries u d |U| (u = 2^-53). A wall held by a
// pin and a spring of 1e-5 kN/m turns by 3e6 rad and moves by 1.8e7 m: its
// forces (d = 2e6 kN/m) missed the loads of 360 kN by 0.61 kN, 1.7e-3 of
// them, a third of u sum d |U|. That rounding is taken besides, up to
// kLargeDisplacements of the loads' and reactions' size: a free movement
// misses by 18 % and more, whatever its displacements, and a spring that
// takes 9.9 of a load of 10 is stopped however far the model moves.
inline constexpr double kLargeDisplacements = 5e-3;

// The model's numbering: the equation of each node and direction (ID, ndf
// per node, 0 or less where the direction is held) and the support number
// of each node (0 without).
struct Numbering {
  const std::int32_t* id;
  const std::int32_t* suppno;
  std::int64_t nodes, neq, nsupp;
  int ndf;
};

struct Loads {
  // per translation: the sum of the loads and of their sizes
  std::array<double, kForceDirections + 1> sum{}, size{};
};

// The loads of the step before the solution: R the load vector of the
// equations, RS the support table, where the loads at the held directions
// stand with the opposite sign. Resets the element force sums of the
// stress pass to come.
Loads loads(const Numbering& m, const double* R, const double* RS);

// The solution of a load case: the displacements of the equations and the
// diagonal of the stiffness matrix as assembled (nullptr when it was not
// kept: the displacements' rounding is not taken then).
struct Solution {
  const double* U = nullptr;
  const double* diagonal = nullptr;
};

// After the stress pass, RS the support reactions: 0 when every
// translation balances; else the stop is written to the protocol and the
// console with both sums, then the equation that moves most with its node
// and direction (numsolve::equation_place), and 1.
int check(const Numbering& m, const Loads& l, const double* RS, const Solution& s, int step);

}  // namespace linbalance
