// The isoparametric plane element (element type 2): group entry, group
// layout in the work vector, the phase driver with its input and loops, the
// element routines (stiffness, stresses, mass, element loads) and the echo
// of a material set.
#pragma once
#include <cstdint>

#include "solver/membrane/planegroup.h"
#include "solver/root/elements.h"
#include "solver/root/listfmt.h"

namespace membrane {

// Word positions of the group's arrays in the work vector, recomputed from
// npar (and isolver) in every phase. NE elements, NM sets of NC constants,
// NN nodes at most per element, ND = 2 NN, NL element loads.
struct Layout {
  int ne = 0, nm = 0, nc = 0, nn = 0, nd = 0, nl = 0;
  std::int64_t mat = 0;      // NC x NM reals
  std::int64_t lm = 0;       // ND equation numbers per element
  std::int64_t xy = 0;       // ND reals per element (x, y of node 1, ...)
  std::int64_t matno = 0;    // material set per element
  std::int64_t thick = 0;    // real per element
  std::int64_t nnode = 0;    // node count per element
  std::int64_t eps = 0;      // 2 reals per element: current initial strains
  std::int64_t pos = 0;      // 5 node positions (5..9) per element
  std::int64_t eltdisp = 0;  // the 2 degree-of-freedom codes
  std::int64_t nodes = 0;    // NN node numbers per element
  std::int64_t ityp = 0;     // shape code per element
  std::int64_t lel = 0, lhist = 0, lval = 0, liter = 0, ltype = 0;  // element loads
  std::int64_t ebuf = 0;     // element matrix buffer
  std::int64_t end = 0;      // first word behind the region
};
Layout layout(std::int64_t start);
// The group's arrays as the shared read and load pieces see them.
plgroup::Arrays arrays(const Layout& L);

// Reals of the region (any word; copied byte by byte).
using detail::wv::getr;
using detail::wv::setr;

// Factor of load history h at the current step (0 outside the table).
using detail::elgroup::history_factor;

// Number of constants of a material model (npar(9) as the entry sets it from
// the header's value n); 0 for a model the entry refuses.
int model_constants(int model, int ityp2d, int n);

// Phase 1 of the driver: reads the group from reader slot 1.
int read_group(std::int32_t* a, const Layout& L);

}  // namespace membrane

// Group entry, called by the element dispatcher for every group of type 2
// and every phase. Result 0, or 1 after "<MEMBRANE> SCHEIBE0".
int SCHEIBE0(std::int32_t* a);
// Material set-up dispatch (the model's input routine; the mode word of
// `dimelt` tells it what to do). Result 0, or 1 after "<MEMBRANE> INITW2".
int INITW2(std::int32_t* a, int model);
// Phase driver. Result 0, or 1 after "<MEMBRANE> SCHEIBE".
int SCHEIBE(std::int32_t* a, const membrane::Layout& L);

// Element stiffness into ek (by isolver: upper triangle by rows, 4 lower
// triangle by rows, 5 all entries by rows). thick is set to 1 for plane
// strain.
int SCHEIBE1(std::int32_t* a, double& thick, const double* prop, const double* xy, double* ek, int nde, int nnode,
             const int* pos, double* H, double* B, int ityp);
// Isotropic elastic material matrix (4 x 4, column-major) of the subtype.
int STSTL(int ityp2d, const double* prop, double* D);
// Point dispatch to the material model's evaluation routine.
int STSTN(std::int32_t* a, int model);
// Current initial strains eps (2 reals at word eps_word) of element e:
// phase 1 clears them; later phases set them to minus the sum of the
// element's type-1 load values (at word val_word, 2 reals per load) times
// their history factors. `loads` lists the group's loads by element (built
// once a pass; empty in phase 1).
int INITEPS(std::int32_t* a, std::int64_t eps_word, std::int64_t val_word, int phase,
            const detail::elgroup::LoadsByElement& loads, int e, const std::int32_t* ltype,
            const std::int32_t* lhist);
// Stresses, listing lines, result records (model 1) and nodal forces of the
// current element (sulmsys.element) in the stress phases.
int SCHEIBE2(std::int32_t* a, const double* U, double* Fint, const double* prop, const std::int32_t* lm,
             const double* xy, double thick, int nde, int iprint, int nnode, const double* eps0, const int* pos,
             double* H, double* B, int ityp, double* RS, const std::int32_t* nodes, const std::int32_t* eltdisp,
             const std::int32_t* suppno);
// Element mass (diagonal for imass 1, consistent for imass 2) into em.
int MASS2(double& thick, const double* prop, const double* xy, double* em, int nde, int nnode, const int* pos,
          double* H, double* B, int ityp);
// Element load vector pe (nde values) of one load of type 1 (initial
// strains) or 2 (body forces) for a factor of 1.
int CALCELO2(int ltype, const double* val, double* pe, double& thick, const double* prop, int nde, int nnode,
             const double* xy, double* H, double* B, const int* pos, int ityp, std::int32_t* a);
// Echo of one material set to the listing in the layout of the model.
int MATRT2(int set, const double* prop);
