// Load histories, node loads, nodal springs and accelerations (LOADS), nodal
// masses and dampers (NODMAS), initial conditions (INIDVA), and the diagonal
// addresses of the skyline matrix (ADDRES).
//
// Arrays are passed as pointers to their first value. The factor table
// holds factor(h, s) at [(s - 1) * ldfac + h - 1]; id holds MAXNDF equation
// numbers per node; the support-load array MAXNDF values per support node.
#pragma once
#include <cstdint>

int LOADS(std::int32_t* id, double* r, std::int32_t* node, std::int32_t* dir, double* val, std::int32_t* hist,
          std::int32_t* ahist, double* fac, std::int32_t* type, double* suppload, const std::int32_t* lagernr,
          double* spring, double* springval);
int NODMAS(std::int32_t* id, std::int32_t* dir, std::int32_t* node, double* mass, double* damp, double* val,
           std::int32_t* hist, const std::int32_t* type);
int INIDVA(std::int32_t* id, std::int32_t* dir, std::int32_t* node, double* v, double* val);
// maxa(1..neq+1) from the column heights mht(1..neq) for the equation solver
// of `sol` word 6. Result 0; 1 when the matrix needs more addresses than
// 4-byte integers hold.
int ADDRES(std::int32_t* maxa, const std::int32_t* mht);

namespace detail {
// ADDRES on the work vector (the run driver's hook).
int addres_hook(std::int32_t* a, std::int64_t maxa_word, std::int64_t mht_word);
// Names of the time-dependent stores in the work-file name table.
constexpr const char* kSpringStore = "filnlstf.da1";
constexpr const char* kMassStore = "filnlmas.da1";
constexpr const char* kDamperStore = "filnldmp.da1";
}  // namespace detail
