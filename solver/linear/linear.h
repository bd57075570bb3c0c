// Linear analysis (istady 0): load cases with one factorised stiffness
// matrix, its work-vector partition and the load vector of a load case.
#pragma once
#include <cstdint>

// The whole analysis. Result 0, or 1 after "<LINEAR> LINEAR".
int LINEAR(std::int32_t* a);
// Partition of the work vector; mm receives nwk / neq.
int DIMENSL(std::int32_t& mm);
// Load vector R of the current step from the stored history vectors and
// the element loads; S the nodal load sum, T a work vector, F the factor
// table, K the history types, RS the support reactions (load part).
int LIN_LOADV(std::int32_t* a, double* R, double* S, double* T, const double* F, const std::int32_t* K,
              double* RS);
