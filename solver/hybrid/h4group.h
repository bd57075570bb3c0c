// The hybrid plane family (element type 17): hybrid-stress quadrilaterals
// (five stress parameters, three variants of the field) and constant-strain
// triangles, linear elastic. Group entry, layout, phase driver, input,
// element matrices, stresses and element loads.
#pragma once
#include <cstdint>

namespace hybrid {

// Word positions of the group's arrays (recomputed from npar in every
// phase): NUMEL elements, NSET sets of 3 constants, NMAX nodes at most per
// element, ND = 2 NMAX, NLOAD element loads.
struct Layout {
  int numel = 0, nset = 0, nmax = 0, nd = 0, nload = 0;
  std::int64_t mat = 0, lm = 0, xy = 0, matno = 0, thick = 0, nnode = 0, eps = 0, eltdisp = 0, nodes = 0, kind = 0;
  std::int64_t lel = 0, lhist = 0, lval = 0, liter = 0, ltype = 0;
  std::int64_t end = 0;
};
Layout layout(std::int64_t start);

// Read phase: the group from reader slot 1.
int read_group(std::int32_t* a, const Layout& L);

// Material values of the element laws by subtype: E and nu of the
// plane-stress formulas (plane strain: E / (1 - nu^2), nu / (1 - nu)).
void plane_values(int ityp2d, double E, double nu, double& Ee, double& nue);

// 5 x 5 flexibility H with the compliance of the subtype divided by E
// (scale 1 / E) or times 1 (the stiffness form, factor E t outside).
void compliance(int ityp2d, double E, double nu, double scale, double* D);

// Stress field P (3 x 5, column-major) of the variant at (xi, eta).
void stress_field(double* P, double xi, double eta, int variant, const double* xb, const double* yb);

// Quadrilateral: H^-1 (5 x 5) and G (5 x 8) of the group's variant with the
// compliance D; for variants 0 and 1 the Jacobian is checked at the Gauss
// points. Result 0, or 1 after the routine's messages.
int quad_matrices(const double* xy, const double* D, double* Hinv, double* G);

}  // namespace hybrid

// Family entry, called for every group of type 17 and every phase.
int H4_0(std::int32_t* a);
// Phase driver.
int H4(std::int32_t* a, const hybrid::Layout& L);
// Material set-up hook (linear elastic only): does nothing.
int INITW17(int model);
// Lists one material set.
int MATRT17(int set, const double* prop);

// Element stiffness packed by rows into ek (36 values quadrilateral, 21
// triangle).
int H4_1(double thick, const double* prop, const double* xy, double* ek, int nnode);
int HY_H(double* H, const double* xb, const double* yb, const double* D, int nint, int variant);
int HY_G(double* G, const double* xb, const double* yb);
int HY_G1(double* G, const double* xb, const double* yb);
int HY_G2(double* G, const double* xy, int nint, int ityp2d);
// Stresses at the output points, listing lines, result records and nodal
// forces of one element (phases 3, 4, 8).
int H4_2(const double* U, double* Fint, const double* prop, const std::int32_t* lm, const double* xy, double thick,
         int nd, int iprint, int nnode, const double* eps0, double* RS, const std::int32_t* nodes,
         const std::int32_t* eltdisp, const std::int32_t* suppno, double* F, double* ue, float* ptab);
// Element load vector of one load for a factor of 1: type 1 initial
// strains (EPS_XX, EPS_YY), type 2 body forces (GAMMA_X, GAMMA_Y).
int CALCEL17(int ltype, const double* val, double* pe, double thick, const double* prop, const double* xy,
             int nnode);
