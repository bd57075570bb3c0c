// Grid search of the strain-plane walks: a walk that steps one strain of
// the plane over a grid of repeated additions, and whose forces move one way
// along the grid, is put by bisection on the plane at which it would do more
// than take the next step (see the section kernel in docs/DESIGN.md).
#pragma once
#include <cstddef>
#include <cstdint>

namespace kstb {

// The walks evaluate every plane of their grids instead of searching them,
// and the equilibrium walks keep no planes in memory (same results; for the
// comparisons of tests and benchmark).
extern bool bemessung_jeder_schritt;

// Whether the code state lets every concrete and steel stress move one way
// with its strain (no concrete tension, which also drops when it cracks; no
// law with a falling branch) and the walks may search their grids.
bool gitter_suchen_erlaubt();

// First index in (frei, halt] at which `stopp` holds: `stopp` is false at
// frei, turns true once along the indices and is taken to hold at halt
// without looking. `stopp(i, fehler)` evaluates index i; a code it leaves in
// `fehler` ends the search at once (the index being evaluated is returned).
template <class Stopp>
std::size_t erste_stelle(std::size_t frei, std::size_t halt, Stopp&& stopp, std::int64_t& fehler) {
  fehler = 0;
  while (halt - frei > 1) {
    const std::size_t mitte = frei + (halt - frei) / 2;
    const bool s = stopp(mitte, fehler);
    if (fehler != 0) return mitte;
    (s ? halt : frei) = mitte;
  }
  return halt;
}

}  // namespace kstb
