// The three-dimensional beam family (element type 12): a straight two-node
// member with six freedoms a node, end releases, element loads and the
// second-order stiffness of a compressed member. Group entry and phases,
// the element routines, and the transformations between the local axes of
// a member and the global axes of the model.
#pragma once
#include <cstdint>

// Rotation matrices are 3 x 3, column by column (T(i, j) at (j - 1) * 3 +
// i - 1); row 1 is local x in global components, row 2 local y, row 3
// local z. Element matrices are 12 x 12, column by column.

// T from node 1, node 2 and point m + 1 of the point array (x, y, z each).
int DTRANS(int m, const double* xyz, double* T);
// T from the two end points and the rotation angle beta (radians) of the
// section axes about the member axis.
int DTRANSR(int count, const double* xyz, double beta, double* T);
// Kp (packed upper triangle, row by row) = Tb^T K Tb for nedof freedoms.
int DTRLG(int nedof, int ndofmax, const double* K, double* work, const double* T, double* Kp);
// K = Tb K Tb^T (upper triangle; the strict lower triangle is cleared).
int DTRGL(int nedof, int ndofmax, double* K, double* work, const double* T);
// v = Tb^T v (local to global) and v = Tb v (global to local).
int DTRLGV(int n, double* v, double* work, const double* T);
int DTRGLV(int n, double* v, double* work, const double* T);

// Local stiffness with the stability functions of the axial force N
// (tension positive); itype 1 gives the bar variant.
int BTHII1(double* S, double N, double E, double G, double Iy, double Iz, double It, double A, double L,
           int itype = 0);
// Static condensation of freedom p (1..12) out of S, and of a load vector.
// A freedom without stiffness (pivot at round-off level) is left as it is:
// the release then changes nothing.
int STMGLENK(double* S, int p);
int ELRGLENK(const double* S, double* f, int p);
// Transfer matrix (6 x 6) of one bending plane over the length x.
int ESTM2(double* F, double x, double I, double A, double E, double N);

namespace bth {

inline constexpr int kSetValues1 = 6;   // E, G, A, Iy, Iz, It
inline constexpr int kSetValues2 = 9;   // + Mpl, Npl, Qpl
inline constexpr int kRecord = 6;       // values of a station record

// One member as the element routines see it.
struct Member {
  double xyz[9] = {};       // node 1, node 2, direction node
  const double* prop = nullptr;
  double N = 0.0;           // axial force of the last stress pass
  double beta = 0.0;        // rotation angle (radians)
  int mask = 0;             // bit k set: freedom k connected
  double h[2] = {0.0, 0.0}; // section dimensions (width, height)
  int direcf = 1;           // 1 direction node, else angle
  int itype = 0;            // 1 bar variant
};

double length(const Member& m);
int rotation(const Member& m, double* T);
// Local stiffness of the member condensed for its releases.
int local_stiffness(const Member& m, double* K);

}  // namespace bth

// Element stiffness in global axes, packed (78 values).
int BTHII10(double* S, const bth::Member& m, double* K);
// Fixed-end forces of one element load (type, values g) in local axes
// (toGlobal 0) or global axes (1), with the releases applied; FEF0 the
// same before the releases (local). Sets the element-load flag of the load
// assembly (1 forces, 0 temperature).
int ELAST12(int type, const double* g, double* FEF, const bth::Member& m, int toGlobal, double* FEF0);
// Lists one material set.
int MATRT12(int set, const double* prop);
// Material set-up hook of the family: does nothing.
int INITW12();

// Group entry, called by the element dispatcher for every phase.
int BTHII0(std::int32_t* a);
