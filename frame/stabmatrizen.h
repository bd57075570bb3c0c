// The element library of the frame solver: the 6 x 6 matrices of one member
// (elastic with hinges, truss, second-order geometric, bedding), the
// transformation into the node axes, bearing springs, the equivalent nodal
// loads of one member load and the rotation of a load into member axes.
//
// Matrices are 36 reals column by column (entry (i, j) at [(i-1) + 6 (j-1)]),
// vectors 6 reals, hinge codes 3 integers (1 releases N, V or M at that end).
// Model coordinates: x to the right, z downwards. Local degrees of freedom
// (u, w, phi) per end, phi = -dw/dx (counterclockwise in the plan). No
// routine reports a status; a member shorter than 1e-5 (1e-6 for member
// loads) forms nothing.
#pragma once
#include <cstdint>

namespace krahmen {
inline constexpr double kStabMinLaenge = 1e-5;
inline constexpr double kLastMinLaenge = 1e-6;
// A released degree of freedom whose diagonal is below this share of the
// largest diagonal holds nothing any more and is not condensed.
inline constexpr double kKondensNull = 1e-12;
// Load types of the model's member-load records.
enum Lasttyp : std::int64_t {
  LT_LINIE = 201, LT_TRAPEZ = 202, LT_EINZEL = 203, LT_MOMENT = 204, LT_EIGENGEWICHT = 205,
  LT_TS = 206, LT_DT = 207, LT_STRECKENMOMENT = 208, LT_SPRUNG = 209, LT_KNICK = 210,
  LT_AX_LINIE = 211, LT_AX_STRECKE = 212, LT_AX_EINZEL = 213
};
// The member's own displacements at its released degrees of freedom: from
// its matrix K and load vector p without releases and the node
// displacements u (all in member axes) the released entries of u are
// replaced by those that leave the released end forces K u - p at 0. The
// releases are taken in the order of the condensation; one that holds
// nothing (a diagonal below kKondensNull of the largest when its turn
// comes) keeps the node's value.
void freigegebene_verformungen(const std::int64_t* m1, const std::int64_t* m2, const double* K, const double* p,
                               double* u);
// The member angle alfa in [0, 2 pi) from the model end points (dz' = z1 -
// z2); false (alfa 0) for a member shorter than 1e-5.
bool stabwinkel(double x1, double z1, double x2, double z2, double& alfa);
// The start a and loaded length c of a trapezoidal load on a member of
// length L, as the load drawing places it: a start at or past the member
// end starts at node 1, a load running past node 2 is cut there.
void trapez_lage(double L, double a_gegeben, double c_gegeben, double& a, double& c);
}  // namespace krahmen

void E2STAB_LOK_N(const double& L, const double& EA, double* K);
void E2STAB_LOK_M(const double& L, const double& EI, double* K);
void E2STAB_MOD(const std::int64_t& d, const double* K, double* Mmod);
void E2STAB_LOK_MN(const std::int64_t* m1, const std::int64_t* m2, const double& L, const double& EA,
                   const double& EI, double* K);
void E2LDMAT(const std::int64_t& flag, const double& x1, const double& z1, const double& x2, const double& z2,
             const double& beta1, const double& beta2, double* T);
void E2LDMAT_WI(const std::int64_t& flag, const double& alfa, const double& beta1, const double& beta2, double* T);
void E2STAB_GLOB_MN(const std::int64_t* m1, const std::int64_t* m2, const double& x1, const double& z1,
                    const double& x2, const double& z2, const double& beta1, const double& beta2, const double& EA,
                    const double& EI, double* K);
void E2STAB(const double& x1, const double& z1, const double& x2, const double& z2, const double& EA,
            const double& EI, double* K);
void FACHW_LOK(const double& L, const double& EA, double* K);
void E2FACH_GLOB(const double& x1, const double& z1, const double& x2, const double& z2, const double& beta1,
                 const double& beta2, const double& EA, double* K);
void FACHW(const double& x1, const double& z1, const double& x2, const double& z2, const double& EA, double* K);
void STAB_LOK_TH2O(const std::int64_t* m1, const std::int64_t* m2, const double& L, const double& N, double* K);
void E2STAB_GLOB_TH2O(const std::int64_t* m1, const std::int64_t* m2, const double& x1, const double& z1,
                      const double& x2, const double& z2, const double& beta1, const double& beta2, const double& N,
                      double* K);
void STAB_LOK_BETT(const double& L, const double& kq, const double& kl, double* K);
void E2STAB_LOK_BETT_MN(const std::int64_t* m1, const std::int64_t* m2, const double& L, const double& kq,
                        const double& kl, double* K);
void E2STAB_GLOB_BETT(const std::int64_t* m1, const std::int64_t* m2, const double& x1, const double& z1,
                      const double& x2, const double& z2, const double& beta1, const double& beta2, const double& kq,
                      const double& kl, double* K);
// Translational spring c in direction alfa; the cosines of multiples of
// pi/2 are exact (a rigid direction of 1e20 puts nothing across).
void E2SFED(const double& alfa, const double& c, double* K);
void E2DFED(const double& c, double* K);
void E2STAB_FED_S(const double& x1, const double& z1, const double& x2, const double& z2, const double& beta1,
                  const double& beta2, const double& c, double* K);
// Local equivalent nodal loads p of one member load (w1..w4 the model's load
// values, f the load factor, N the member's axial force for second order).
void E2STAB_EKLAST(const std::int64_t& theorie, const std::int64_t& lasttyp, const double& w1, const double& w2,
                   const double& w3, const double& w4, const double& f, const double& x1, const double& z1,
                   const double& x2, const double& z2, const std::int64_t* m1, const std::int64_t* m2,
                   const double& EA, const double& EI, const double& N, double* p);
void E2KTRANS_KO(const double& x1, const double& z1, const double& x2, const double& z2, double& fx, double& fz,
                 double& fxt, double& fzt);
void E2KTRANS_WI(double& fx, double& fz, const double& alfa, double& fxt, double& fzt);
// Upper Cholesky factor U (A = U^T U) of the symmetric n x n matrix A in
// place; 1 as soon as a pivot is not positive, else 0.
int MCHOL8(double* A, const std::int64_t& n);
// Back substitution with the upper triangle of the n x (n+1) matrix Ab
// (last column the right-hand side) into x.
void MRUECK8(const double* Ab, const std::int64_t& n, double* x);
