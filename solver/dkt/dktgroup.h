// The DKT/DKQ plate family (element type 13): group entry, the group's
// arrays in the work vector, the phase driver, the group input, and the
// element routines (stiffness, loads, results, mass).
#pragma once
#include <cstdint>

#include "solver/root/elements.h"
#include "solver/root/listfmt.h"

// Family entry, called by the element dispatcher for every group of type 13
// and every phase (phase code in `el`). Result 0, or 1 after "<DKT> DKT0".
int DKT0(std::int32_t* a);
// Lists one material set (E, Poisson's ratio, ks, density).
int MATRT13(int set, const double* prop);
// Material set-up hook of the family (linear elastic): does nothing.
int INITW13(std::int32_t* a, int model);

namespace dkt {

inline constexpr int kMaxNodes = 4;
inline constexpr int kSetValues = 4;   // E, nu, ks, gamma
inline constexpr int kMaxPoints = 13;  // result points of an element
inline constexpr int kPointValues = 9; // values of a result record

// Word positions of the group's arrays in the work vector (recomputed from
// npar in every phase).
struct Layout {
  int nume = 0, nummat = 0, nnode = 0, nmv = 0, nel = 0;
  std::int64_t mat = 0;      // NMV reals per set
  std::int64_t lm = 0;       // 3 NNODE equation numbers per element
  std::int64_t xy = 0;       // 2 NNODE reals per element
  std::int64_t matno = 0;    // material set per element
  std::int64_t thick = 0;    // t1, t2 per element
  std::int64_t count = 0;    // node count per element
  std::int64_t eps = 0;      // two initial curvature values per element
  std::int64_t eltdisp = 0;  // 3 freedom codes
  std::int64_t nodes = 0;    // NNODE node numbers per element
  std::int64_t angle = 0;    // NUME angles (degrees), then NUME second values (4-byte reals)
  std::int64_t lel = 0, lhist = 0, lval = 0, liter = 0, ltype = 0;  // element loads
  std::int64_t end = 0;      // first word behind the block
};
Layout layout(std::int64_t start);

// The element loads of a plate group in its block (the layered plate keeps
// them the same way): the word positions of the history numbers, values
// (two reals a load) and types, and the loads of each element, listed once
// a pass from the element numbers (detail::elgroup::LoadsByElement).
struct ElementLoads {
  std::int64_t lhist = 0, lval = 0, ltype = 0;
  detail::elgroup::LoadsByElement by_element;
};
template <class GroupLayout>
ElementLoads element_loads(const std::int32_t* a, const GroupLayout& L) {
  return {L.lhist, L.lval, L.ltype, detail::elgroup::LoadsByElement(a + L.lel, L.nel, L.nume)};
}

using detail::wv::getr;
using detail::wv::setr;
float getf(const std::int32_t* a, std::int64_t w);
void setf(std::int32_t* a, std::int64_t w, float v);

// Read phase: the group from reader slot 1 into the block.
int read_group(std::int32_t* a, const Layout& L);

}  // namespace dkt

// Phase driver of a group (phase code in `el`).
int DKT(std::int32_t* a, const dkt::Layout& L);
// Renumbering table of the group (phase 9).
int DKTOPT(std::int32_t* gptr, std::int32_t* counts, std::int32_t* lists, const std::int32_t* gcounts,
           const std::int32_t* gnodes);

// Element stiffness (packed upper triangle, 78 places) of a triangle or
// quadrilateral: thicknesses t1, t2, material values, coordinates x1, y1,
// x2, ..., node count, angle of the local x axis in radians.
int DKT1(double t1, double t2, const double* prop, const double* xy, double* s, int nd, int nnode, double* B,
         double phi);
// Bending law of the element in global axes (3 x 3, column-major); `power`
// 3 gives the bending stiffness, 2 the law of the imposed curvatures.
void dkt_law(double* D, double t1, double t2, const double* prop, double phi, int power);
// Element load vector of one load: type 1 imposed curvatures, 3 area load,
// 4 volume load times t1. Sets the element-load flag of the load assembly
// (1 for forces, 0 for imposed curvatures).
int CALCEL13(int type, const double* val, double* pe, double t1, double t2, const double* prop, int nd, int nnode,
             const double* xy, double* B, const std::int32_t* eltdisp);
// Current initial curvature values of element e (v: its two values): phase 1
// clears them (the loads are not needed then); other phases, when a type-1
// load names the element, set minus the sum of its type-1 loads times their
// history factors (the stresses take
// the curvature -v/t off the element's own). The plate and the layered
// plate's triangles share it.
int INITEPS3(const std::int32_t* a, const dkt::ElementLoads& loads, double* v, int phase, int e);
// Results of one element at its result points (moments, principal moments,
// soil pressure, shear forces), nodal forces, records and listing lines.
int DKT2(const double* U, double* Fint, const double* prop, const std::int32_t* lm, const double* xy, double t1,
         double t2, double* RS, const std::int32_t* nodes, const std::int32_t* eltdisp, const std::int32_t* suppno,
         int nd, int iprint, int nnode, const double* eps, double* B, double* F, float* rec, double* ue, int& npoint,
         double phi);
// Element mass of the global mass type (imass 1 lumped, 2 consistent).
int MASS13(double t, const double* prop, const double* xy, double* em, int nd, int nnode);
