// Node table, support nodes and equation numbers of the model input.
//
// Arrays are passed as pointers to their first value (node 1, direction 1);
// id and id_perm hold MAXNDF values per node, node after node (entry (j, n)
// at [(n - 1) * MAXNDF + j - 1]).
#pragma once
#include <cstdint>

// Reads the node table, stores codes and coordinates in the model database
// (keys 9, 5, 6, 7, 10), numbers the support nodes and the equations in the
// order perm. Result 0, or 1 after "<ROOT> INCOORD".
int INCOORD(std::int32_t* id, double* x, double* y, double* z, std::int32_t* lagernr, std::int32_t* id_perm,
            const std::int32_t* perm);
// Reads the double-node groups and numbers the equations again. scratch is
// kept for the interface; the list of a group is held by the routine itself.
// Result 0, or 1 after "<ROOT> IDDOPP".
int IDDOPP(std::int32_t* id, std::int32_t* id_perm, const std::int32_t* perm, std::int32_t* scratch);
