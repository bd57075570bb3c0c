// The S4 wall family (element type 16): group entry, group layout in the
// work vector, the phase driver and its loops, and the group input.
#pragma once
#include <cstdint>

#include "solver/root/elements.h"
#include "solver/root/listfmt.h"

// Family entry, called by the element dispatcher for every group of type 16
// and every phase (phase code in `el`). Result 0, or 1 after "<S4> S4_0".
int S4_0(std::int32_t* a);
// a := b for one 4-byte integer.
void IA_GL_IB(std::int32_t& a, std::int32_t b);
// Material set-up hook of the family (linear elastic only): does nothing.
int INITW16(int model);

namespace s4 {

// Constants of a material set, words per recovery matrix, most nodes.
inline constexpr int kSetConstants = 3;
inline constexpr int kRecoveryWords = 64;  // 32 8-byte reals
inline constexpr int kMaxNodes = 4;

// Word positions of the group's arrays in the work vector (they belong to
// the family's storage contract; recomputed from npar in every phase).
struct Layout {
  int numel = 0, nset = 0, nmax = 0, nd = 0, nload = 0;
  std::int64_t mat = 0;      // NSET x 3 reals
  std::int64_t lm = 0;       // ND per element
  std::int64_t xy = 0;       // ND reals per element
  std::int64_t matno = 0;    // material set per element
  std::int64_t thick = 0;    // real per element
  std::int64_t nnode = 0;    // node count per element
  std::int64_t eps = 0;      // 2 reals per element (minus the current initial strains)
  std::int64_t rslot = 0;    // start word of the recovery matrices
  std::int64_t eltdisp = 0;  // 2 degree-of-freedom codes
  std::int64_t nodes = 0;    // NMAX per element
  std::int64_t kind = 0;     // kind code per element
  std::int64_t lel = 0, lhist = 0, lval = 0, liter = 0, ltype = 0;  // element loads
  std::int64_t end = 0;      // first word behind the region
  std::int64_t rstart = 0;   // first word of the recovery matrices
};

// Layout of the current group (npar in `el`) from word `start` on.
Layout layout(std::int64_t start);

// Real values in the group's region (any word; copied byte by byte, since a
// real array of the region may start on any word).
using detail::wv::getr;
using detail::wv::setr;

// Read phase: the group from reader slot 1 into the region.
int read_group(std::int32_t* a, const Layout& L);

}  // namespace s4

// Phase driver of a group (phase code in `el`).
int S4(std::int32_t* a, const s4::Layout& L);
// Lists one material set to the listing.
int MATRT16(int set, const double* prop);

// Current initial strains of element e: phase 1 sets eps to 0; other phases
// (with element loads) set eps to minus the sum of the element's kind-1
// loads times their history factors at the current step. `loads` lists the
// group's loads by element (built once a pass; empty in phase 1).
int INITEPS16(std::int32_t* a, const s4::Layout& L, const detail::elgroup::LoadsByElement& loads,
              std::int64_t eps_word, int phase, int e);
