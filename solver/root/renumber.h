// Node renumbering by the Cuthill-McKee method: the connectivity pass over
// the element groups, the table the families fill, and the renumbering
// itself. perm(n) is the new number of input node n. Arrays from element 1
// on (a pointer to the first value); the work vector wv holds word w at
// wv[w] (element 0 unused).
#pragma once
#include <cstdint>

// Connectivity pass: phase 9 over all groups.
int ELOPT(std::int32_t* wv, std::int32_t* gptr);
// Appends the current group's elements (npar(2) of them, npar(5) words of
// node list each) to the connectivity table.
int OPTI_EL(std::int32_t* gptr, std::int32_t* counts, std::int32_t* lists, const std::int32_t* gcounts,
            const std::int32_t* glists);
// Lays out the work arrays from nfree and renumbers into perm.
int OPTIMIERE(std::int32_t* wv, const std::int32_t* gptr, const std::int32_t* counts, const std::int32_t* lists,
              std::int32_t* perm);
int INIPERM(std::int32_t* perm, std::int32_t n);
// work: the nine node arrays (9 numnp + 1 words) followed by free_space
// words for the adjacency lists.
int CUTHIL(std::int32_t* perm, std::int32_t* work, const std::int32_t* gptr, const std::int32_t* counts,
           const std::int32_t* lists, std::int64_t free_space);

namespace numren {
inline constexpr int kMaxNeighbours = 100;  // neighbours of one node
inline constexpr int kMaxLevels = 500;      // levels of one level structure

// The skyline of a node order: off-diagonal values, half bandwidth (largest
// column height + 1) and equations.
struct Measure {
  std::int64_t profile = 0, band = 0, neq = 0;
};
// The skyline under the order `order` (new number of each node; nullptr:
// the input order) from the adjacency CUTHIL left in its work arrays, with
// the equations of node j counted from its entries of the equation table
// id (M per node; nullptr: one per node). Uses the work arrays that the
// adjacency does not.
Measure measure(const std::int32_t* order, std::int32_t* work, std::int64_t N, const std::int32_t* id,
                std::int64_t M);
// Whether the run will factorise a matrix of nwk skyline values with the
// band solver: solver option 2, or option 1 of a linear analysis whose
// skyline does not fit into the work vector.
bool band_solver(std::int64_t nwk, std::int64_t neq);
}  // namespace numren
