// A masonry wall of one 4-node element on the unit square (plane stress,
// thickness 1) under the precompression sy = -f and the shear txy = f,
// held at node 1 and in y at node 2, in load steps of the factors f.
// Model 9: linear laws (E1 1000 along the bed joints, E2 500 normal to
// them, G 375, the shear modulus of its stored tangent) in fixed axes at 0
// with the kernel of Mann; model 16: the same moduli, secant rule, nu 0,
// the kernel of Mann. So each step's stiffness is the laws' own and
// needs no iteration. Joint: mu 0.6,
// c 0.3, k 1, 2h/l 0.5; t 0.1, ft 2, compressive strengths 10 and 8.
#pragma once
#include <vector>

#include "plane_model.h"

namespace masonrytest {

// Factor at which the bed joint slides: txy = ((c - mu sy) + mu 2h/l c k) /
// (mu 2h/l + 1) with sy = -f, txy = f.
inline constexpr double kSlip = 0.3 * (1 + 0.6 * 0.5) / ((1 + 0.6 * 0.5) - 0.6);

// x0: the wall's left edge; nodes already in `m` are kept.
inline planetest::Model wall(int model, std::vector<double> factors, planetest::Model m = {}, double x0 = 0) {
  m.nint = 2;
  m.nmax = 4;
  m.elements.clear();
  // shear 1, and the precompression 1 on the top edge
  const auto n = planetest::square_in_shear(m, x0);
  m.force(n[2], 2, -0.5);
  m.force(n[3], 2, -0.5);
  m.model = model;
  m.istady = 1;
  m.iteration = 1;
  m.nrefsm = 2;
  m.nlstep = static_cast<int>(factors.size());
  m.factors = std::move(factors);
  if (model == 9) {
    // three columns of 2 n + 8 rows, n = 2 points (linear laws)
    m.npar9 = 2;
    m.sets = {{2, 1000, 0, 2, 0, 1, 2.0, -8.0, -1000, -1, 1000, 1,
               2, 500, 0, 0, 1e-3, 0.1, 0.1, -10.0, -500, -1, 500, 1,
               2, 375, 0, 2, 0.6, 0.3, 1.0, 0.5, -375, -1, 375, 1}};
  } else {
    m.npar9 = 0;
    m.sets = {{500, 1000, 0, 1, 1, 1, 1, 1, 1, 10, 8, 0.6, 0.3, 0.1, 2.0, 1e-3, 0.1, 1.0, 0.5, 2, 1, 0}};
  }
  return m;
}

// A model-9 wall (nodes 1-4) and beside it a model-16 wall (nodes 5-8, a
// second element group on the same node list), loaded alike.
inline planetest::Model two_walls(std::vector<double> factors) {
  planetest::Model m = wall(9, factors);
  const planetest::Model g = wall(16, factors, m, 2.0);
  m.nodes = g.nodes;
  m.loads = g.loads;
  m.more = {planetest::group_block(g)};
  return m;
}

}  // namespace masonrytest
