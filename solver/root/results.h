// Step results: the support reactions collected from the element end
// forces of the stress pass.
#pragma once
#include <cstdint>

// Adds the end forces F (nn nodes x nd values, node after node) of an
// element at its supported nodes into RS (MAXNDF x support nodes): value k
// of node i goes to RS(dirs(k), support(nodes(i))) when both are positive.
// Result 0.
int LAGERKR(double* RS, const std::int32_t* nodes, const std::int32_t* dirs, const std::int32_t* suppno,
            const double* F, std::int32_t nn, std::int32_t nd);
