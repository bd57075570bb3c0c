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
}  // namespace numren
