// Skyline assembly: column heights, element matrices into the global storage
// of the solver option, lumped masses and element loads, the stiffness and
// mass assembly drivers, the band-row records of the stiffness file and the
// matrix-vector products. Arrays from element 1 on (a pointer to the first
// value); equation numbers 1-based, 0 a fixed direction. The work vector wv
// holds word w at wv[w] (element 0 unused).
#pragma once
#include <cstdint>
#include <string_view>

// Element-level routines.
int COLHT(std::int32_t* mht, std::int32_t nd, const std::int32_t* lm);
int ACTEL(std::int32_t& flag, const std::int32_t* lm, std::int32_t nd);
int ADDBAN(double* a, const std::int32_t* maxa, const double* s, const std::int32_t* lm, std::int32_t nd);
int ASSEL(int matrix_flag, int vector_flag, std::int32_t nd, int full_flag, const std::int32_t* lm,
          const std::int32_t* maxa, const double* s, const double* p, double* au, double* ad, double* al,
          double* r);
int ADDMA(double* m, const double* me, const std::int32_t* lm, std::int32_t nd);
// Adds an element's load vector pe (times factor) into r (and r2 when the
// load is mechanical) and takes a mechanical load off the support table at
// the element's supported nodes. The loads of imposed strains (temperature,
// initial strain, curvature: elo_flag 0), whose sum over the element is
// nil, stay out of the table; what of them reaches the equations is summed
// per direction (imposed_load_sums, and their sizes), so that the sum of
// the loads can leave them out.
int ADDELO(double* r, double* r2, const double* pe, const std::int32_t* lm, double factor, double* table,
           const std::int32_t* nodes, const std::int32_t* dirs, const std::int32_t* suppno, std::int32_t nnodes,
           std::int32_t ndir);
void reset_imposed_load_sums();
const double* imposed_load_sums();
const double* imposed_load_sizes();

// Drivers.
int ASSEMK(std::int32_t* wv, double* a);
int ASSEMDM(std::int32_t* wv);
// Band rows on the stiffness-file units (21 and its scratch twin 16), which
// the file set-up connects as direct-access units of 8 x nband bytes a record.
int WRSTM(const double* v, std::int64_t record, int unit, std::int64_t n);
int RESTM(double* v, std::int64_t record, int unit, std::int64_t n);
int CHECKSG(const std::int32_t* id, const double* block, int& flag);

// Products r = r - K x.
int MULT(const std::int32_t* maxa, double* r, const double* k, const double* x, std::int32_t neq);
int MULKU(const double* au, const double* ad, const double* al, const std::int32_t* maxa, const double* x,
          std::int32_t neq, int unsym, double* r);

namespace numasm {

// Calls of the element-group passes into the element dispatcher and the
// stores; the owning subsystem fills the table at start-up.
struct GroupHooks {
  int (*rewind)() = nullptr;                   // rewinds the group stores (units 1, 31, 32, 29)
  int (*read_group)(std::int32_t* wv, int g) = nullptr;  // control array and element data of group g
  int (*elemnt)(std::int32_t* wv) = nullptr;   // element dispatcher for the current group
  int (*store_lin_k)(const double* a, std::int64_t n) = nullptr;  // restart-store key 1
  int (*load_lin_k)(double* a, std::int64_t n) = nullptr;
  std::int32_t* (*id_table)() = nullptr;       // equation numbers, MAXNDF per node
};
extern GroupHooks hooks;

// Connects a stiffness-file unit (21 "sulm.stm" / "unknown", or "scratch";
// 16 "scratch") with records of nband 8-byte reals, in the unit table that
// WRSTM and RESTM use. 0 done, 1 failed.
int stm_open(int unit, std::string_view name, std::string_view status, std::int32_t nband);
int stm_close(int unit);

// Skyline addresses of the storage scheme of isolver from the column heights
// (the addressing the input driver performs): maxa(1..neq+1). Returns the
// number of values of the matrix area (for 4 and 5 the off-diagonal count of
// one profile) and the largest column height plus 1 in nband; -1 when the
// count would not fit in 4-byte addresses.
std::int64_t addresses(int isolver, const std::int32_t* mht, std::int32_t neq, std::int32_t* maxa,
                       std::int32_t& nband);

// Whether an element with the location vector lm (nd entries) takes part in
// the current pass: always, except in a pass over one block of equations
// (block switch 2), where only the elements with an equation in it do.
bool active(const std::int32_t* lm, std::int32_t nd);
// The element mass me into the global mass storage m by the mass kind of
// the run: lumped (imass 1, diagonal) or consistent (imass 2, the packed
// element matrix into the skyline); other kinds add nothing.
int add_mass(double* m, const std::int32_t* maxa, const double* me, const std::int32_t* lm, std::int32_t nd);
// An element matrix ek (nd freedoms, laid out for the solver option:
// packed upper triangle, isolver 4 the lower triangle by rows, 5 the full
// matrix) into the global matrix K of the solver option.
int add_matrix(double* K, const std::int32_t* maxa, const double* ek, const std::int32_t* lm, std::int32_t nd);

}  // namespace numasm
