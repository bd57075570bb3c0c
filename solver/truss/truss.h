// The truss family (element type 4): straight or curved bars of 2 to 5
// nodes in space, three displacement freedoms per node, an arc-length
// parametrisation of the curve, optionally large displacements
// (npar(8) = 2), one of five uniaxial material models per group (1 linear
// elastic, 2 cyclic steel, 3 cyclic concrete law 1, 4 multilinear curve,
// 5 masonry infill strut), lumped or consistent mass and damping.
//
// The element dispatcher does not route type 4: a type-4 group in an input
// ends the run with a message, and nothing in the solver calls TRUSS0.
#pragma once
#include <cstdint>

// State of the current integration point of a truss element, shared by the
// element routines and the material models.
struct strain4_t {
  double E = 0;     // tangent handed to the element
  double eps = 0;   // axial strain
  double sig = 0;   // axial stress
  int ipoint = 0;   // running point counter of the element
  int iprint = 0;   // 1: the point is listed and written
  int imat = 0;     // material set of the element
};
extern strain4_t strain4;

// Damping state of the current point: coefficient of damping model 1, the
// velocity (or strain-rate) words handed to the damping model and the
// damping stresses it returns.
struct dstrain4_t {
  double c = 0;
  double v[3] = {};
  double q[3] = {};
  double ct[3] = {};  // damping tangents of damping model 2
};
extern dstrain4_t dstrain4;

namespace truss {

inline constexpr int kMaxNodes = 5;
inline constexpr int kMaxDof = 15;

// Word positions of a group's arrays (from npar, every phase).
struct Layout {
  int ne = 0, nsets = 0, nn = 0, nmv = 0, ndv = 0, ndsets = 0;
  std::int64_t mat = 0, damp = 0, lm = 0, xyz = 0, matno = 0, area = 0, count = 0, eps0 = 0, rho = 0, eltdisp = 0,
               nodes = 0, ek = 0, end = 0;
};
Layout layout(std::int64_t start);

// Integration points of the group (npar(6)), and the words per point of
// each history array of material model `model` (0 arrays for models 1
// and others without history).
int points();
int history_words(int model, int* words);
// Lays out the history arrays of the group's material model behind the
// group data (dimelt words 1.. as the plane models do) and raises the
// group's largest block. Result 0, or 1 after ERROR (code 5).
int lay_out(int model);
// Damping model 2's block: 3 reals a point behind the material history.
std::int64_t damping_start();
std::int64_t damping_length();

// Whether the listing/record of the current step is asked for.
bool step_marked();

}  // namespace truss

// Family entry and phase routine.
int TRUSS0(std::int32_t* a);
int TRUSS(std::int32_t* a, const truss::Layout& L);

// Geometry of the element curve. FFKT4: Lagrange shape functions N and
// their derivatives dN (node order: xi = -1, +1, then the interior nodes)
// of 2 to 5 nodes; N when want_n, dN when want_dn or not want_n.
int FFKT4(double* N, double* dN, double xi, int nnode, int want_n, int want_dn);
// Arc lengths s(k) of the reference curve from node 1 to node k (k = 2..n)
// and s(1) := the total length.
int ARCLEN4(const double* xyz, double* s, int nnode);
// At xi: dN (out), J0 = ds0/dxi of the reference arc lengths s0, J = ds/dxi
// (mode 2: from the current arc lengths s), B = dN_k t / J^2 with the
// tangent t of the reference curve (mode 2: of the current curve xyz + u).
int DERIQ4(const double* xyz, const double* u, double xi, const double* s0, const double* s, double* B, double& J,
           double& J0, int nnode, int mode, double* dN);

// Element stiffness (packed upper triangle by rows; isolver 4 the lower
// triangle by rows, 5 the full matrix), internal and damping forces with
// the output of the points, mass (lumped: nd values; consistent: packed
// upper triangle) and damping matrix of one element.
int TRUSS1(std::int32_t* a, int e, double A, const double* prop, const double* xyz, double* K, int nd, int nnode,
           const double* U, const std::int32_t* lm, double eps0);
int TRUSS2(std::int32_t* a, const double* U, const double* V, double* R, double* Rd, const double* prop,
           const double* dprop, const std::int32_t* lm, const double* xyz, double A, int nd, int iprint, int nnode,
           double eps0, double* RS, const std::int32_t* nodes, const std::int32_t* eltdisp,
           const std::int32_t* suppno);
int MASS4(int e, double A, const double* xyz, double* M, int nd, int nnode, double rho);
int DAMP4(std::int32_t* a, double A, const double* dprop, const double* xyz, double* C, int nd, int nnode);

// Listings of a material set and of a damping set.
int MATRT4(int set, const double* prop);
int DMATR4(int set, const double* dprop);

// Material and damping dispatchers (model number as the second argument).
int INITW4(std::int32_t* a, int model);
int STST4(std::int32_t* a, int model);
int INITD4(std::int32_t* a, int model);
int STD4(std::int32_t* a, int model);

// Material model 2: cyclic steel (Menegotto-Pinto).
int ILT4D2(std::int32_t* a);
int ELT4D2(std::int32_t* a);
int MA4M20(const std::int64_t* arr, const double* prop, std::int32_t* a);
int MA4M21(const std::int64_t* arr, const double* prop, std::int32_t* a);
int MA4M22(std::int64_t arr1, const std::int32_t* a);
// Material model 3: concrete, cyclic law 1.
int ILT4D3(std::int32_t* a);
int ELT4D3(std::int32_t* a);
int MA4M30(const std::int64_t* arr, const double* prop, std::int32_t* a);
int MA4M31(const std::int64_t* arr, const double* prop, std::int32_t* a);
int MA4M32(std::int64_t arr1, const std::int32_t* a);
// Material model 4: multilinear curve.
int ILT4D4(std::int32_t* a);
int ELT4D4(std::int32_t* a);
int MA4M40(const std::int64_t* arr, const double* prop, std::int32_t* a);
int MA4M41(const std::int64_t* arr, const double* prop, std::int32_t* a);
int MA4M42(std::int64_t arr1, const std::int32_t* a);
// Material model 5: compression strut of a masonry infill.
int ILT4D5(std::int32_t* a);
int ELT4D5(std::int32_t* a);
int MA4M50(const std::int64_t* arr, const double* prop, std::int32_t* a);
int MA4M51(const std::int64_t* arr, const double* prop, std::int32_t* a);
int MA4M52(std::int64_t arr1, const std::int32_t* a);
// Damping model 2: force a v |v| per direction.
int IDT4D2(std::int32_t* a);
int EDT4D2(std::int32_t* a);

// Multilinear law: table = (n, E, secant flag, n pairs stress/strain);
// pos the 1-based position of the first point's stress (4). At or beyond
// the last point the last segment continues. Result 0, or 1 for 50 points
// or more.
int MULTILIN(double eps, double& sig, double& Et, const double* table, int& segment, int pos);
// Infill strut law (set: e0, fc < 0, -, -, gamma); history: previous
// strain and stress, largest strain magnitude, stress at the largest
// compressive strain, state 1..6.
int INFHYST(double& Et, double eps, double& sig, double& ep, double& sp, double& em, double& sm,
            std::int32_t& state, const double* set);
