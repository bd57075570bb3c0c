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
// Particular solution of one element load (type, values g, factor f) added
// to the station table (N, Qy, Qz, Mx, My, Mz at each of the stations
// x_i = i L / nteil, i = 0..nteil): type 2 in direction 3 the span load's
// Qz and My, type 5 in direction 2 the moment M0 behind its point a (with
// the axial force's stability term); other loads change nothing. The
// group's records take their two stations from the end forces, which
// already hold the loads, so the run does not call it.
int BTHIIS(int type, const double* g, const bth::Member& m, double* table, int nteil, double f);
// Lists one material set.
int MATRT12(int set, const double* prop);
// Material set-up hook of the family: does nothing.
int INITW12();

// Group entry, called by the element dispatcher for every phase.
int BTHII0(std::int32_t* a);

// The family's material interface (bthmat.cpp): one 8-byte history value a
// group behind the group block (word 1 of the frame's `dimelt` words, mode
// word 1 initialise, 2 fetch, 3 update). STST12 dispatches by material
// model (1: ELT1D12, 2: nothing, others fail); ELT1D12 fetches the value
// into `strain12` in mode 2; ILT1D12 lays the value out (ERROR 5 when the
// work vector is short) and in mode 1 stores 0 in the history (MA1M120).
struct strain12_t {
  double value = 0.0;
};
extern strain12_t strain12;
int STST12(std::int32_t* a, int model);
int ELT1D12(std::int32_t* a);
int ILT1D12(std::int32_t* a);
int MA1M120(std::int64_t w, std::int32_t* a);
int MA1M121(std::int64_t w);
int MA1M122(std::int64_t w, const std::int32_t* a);
