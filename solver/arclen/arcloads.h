// Arc-length control input: the reference loads, the records of the
// controlled load pattern and (method 3) the control displacement, stored
// in the load store (keys 1 and 2) and the support-load store.
#pragma once
#include <cstdint>

// ID (MAXNDF x numnp), L (neq reals, scratch), NODE, DIR, VAL (at least
// max(nload, ncondisp) entries), SUPP (MAXNDF x support nodes), SUPNUM
// (support number of every node). Result 0, or 1 after "<ARCLEN> ARCLOADS".
int ARCLOADS(const std::int32_t* ID, double* L, std::int32_t* NODE, std::int32_t* DIR, double* VAL,
             double* SUPP, const std::int32_t* SUPNUM);
