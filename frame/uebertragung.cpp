/*
 * Solves a transversely loaded member by carrying its state from node 1 to node 2 and choosing the
 * two unknown start values so that the conditions at node 2 hold. UEBERTR_VERFAHREN multiplies the
 * matrices of UEBERTR_MATRIX, whose entries come from the series of GRUNDFUNKTIONEN, so the
 * segment records must lie in order from node 1. Here phi is +dw/dx and V is dM/dx; the force
 * across the undeformed axis is V + N phi in second order.
 */
#include "frame/uebertragung.h"

#include <cmath>
#include <limits>
#include <span>

#include "core/base/matrix.h"
#include "core/base/trace.h"

using namespace krahmen;

namespace {

// One-based entry (i, j) of a matrix with ld rows: el(U, 5, 1, 5) is U[20].
double& el(double* A, int ld, int i, int j) { return A[(i - 1) + (j - 1) * ld]; }

void spur(char modus, const char* name, int zeilen, int spalten, const double* a) {
  TAR8(modus, name, 0, zeilen, zeilen, spalten, std::span<const double>(a, std::size_t(zeilen * spalten)));
}

}  // namespace

std::int64_t FAKULTAET(const std::int64_t& n) {
  if (n <= 0) return 1;
  // 20! is the largest factorial of an 8-byte integer; the callers stay
  // below (at most 20 load cases).
  if (n > 20) return std::numeric_limits<std::int64_t>::max();
  std::int64_t r = 1;
  std::int64_t k = n;
  for (; k > 1; k -= 2) r *= k * (k - 1);
  return r;
}

void POTENZ_DURCH_FAKULTAET(const std::int64_t& n, const double& x, double& r) {
  if (n < 0) {
    r = 0.0;
    return;
  }
  r = 1.0;
  // Dividing at each step avoids forming n! itself: x = 2, n = 3 gives 2 * 1 * 2/3 = 8/6.
  for (std::int64_t k = 1; k <= n; ++k) r *= x / double(k);
}

void GRUNDFUNKTIONEN(const std::int64_t& theorie, const double& a, const double& x, const std::int64_t& n,
                     double* F) {
  for (std::int64_t k = 0; k <= n; ++k) {
    double term = 0.0;
    POTENZ_DURCH_FAKULTAET(k, x, term);
    double summe = term;
    if (theorie != 1) {
      const double ax2 = a * x * x;
      for (int j = 0; j < kReiheMax; ++j) {
        // Each term follows from the one before; for a x^2 = 1 and k = 0 the sum is 1 + 1/2 + 1/24
        // + ... = cosh 1. A negative a (compression) makes the signs alternate.
        term *= ax2 / (double(k + 2 * j + 1) * double(k + 2 * j + 2));
        summe += term;
        // Negated so that a NaN ends the loop too, as does a zero term (a = 0 or x = 0).
        if (!(std::fabs(term) > 1e-10 * std::fabs(summe))) break;
      }
    }
    F[k] = summe;
  }
}

void UEBERTR_MATRIX(const std::int64_t& theorie, const double* seg, double* U) {
  auto s = [seg](int k) { return seg[k - 1]; };
  const double L = s(SEG_LAENGE);
  const double EI = s(SEG_EI);
  // First order: equilibrium on the undeformed member, the axial force
  // takes no part.
  const double N = theorie == 1 ? 0.0 : s(SEG_N);
  const double a = (theorie == 1 || EI == 0.0) ? 0.0 : N / EI;
  double F[6];
  GRUNDFUNKTIONEN(theorie, a, L, 5, F);
  for (int i = 0; i < 25; ++i) U[i] = 0.0;
  el(U, 5, 1, 1) = 1.0;
  el(U, 5, 1, 2) = L;
  el(U, 5, 1, 3) = -F[2] / EI;
  el(U, 5, 1, 4) = -F[3] / EI;
  el(U, 5, 2, 2) = 1.0;
  el(U, 5, 2, 3) = -F[1] / EI;
  el(U, 5, 2, 4) = -F[2] / EI;
  el(U, 5, 3, 3) = F[0];
  el(U, 5, 3, 4) = F[1];
  el(U, 5, 4, 3) = a * F[1];
  el(U, 5, 4, 4) = F[0];
  el(U, 5, 5, 5) = 1.0;
  double ew = 0, ephi = 0, eM = 0, eV = 0;
  // Basic functions of the length b = L - distance from the segment start.
  auto rest = [&](int abstand, double* G) { GRUNDFUNKTIONEN(theorie, a, L - s(abstand), 3, G); };

  const double qa = s(SEG_QA), qb = s(SEG_QB);
  if (qa != 0.0 || qb != 0.0) {
    // The line load is qa plus a slope d; each integration from V through M and phi to w raises
    // the index by one, hence F(1) to F(5).
    const double d = (qb - qa) / L;
    ew += (F[4] * qa + F[5] * d) / EI;
    ephi += (F[3] * qa + F[4] * d) / EI;
    eM -= F[2] * qa + F[3] * d;
    eV -= F[1] * qa + F[2] * d;
  }
  const double kappa = s(SEG_KAPPA);
  // Imposed curvature changes M and V only through N acting on the deflection, so not in first
  // order, where N is 0.
  if (kappa != 0.0) {
    ew -= F[2] * kappa;
    ephi -= F[1] * kappa;
    eM += N * F[2] * kappa;
    eV += N * F[1] * kappa;
  }
  const double m = s(SEG_M);
  if (m != 0.0) {
    ew -= F[3] * m / EI;
    ephi -= F[2] * m / EI;
    eM += F[1] * m;
    eV += a * F[2] * m;
  }
  const double P = s(SEG_P);
  // V drops by P at the load; the jump then runs over the remaining length b like a start value of
  // V in column 4.
  if (P != 0.0) {
    double G[4];
    rest(SEG_P_A, G);
    ew += G[3] * P / EI;
    ephi += G[2] * P / EI;
    eM -= G[1] * P;
    eV -= G[0] * P;
  }
  const double M0 = s(SEG_M0);
  if (M0 != 0.0) {
    double G[4];
    rest(SEG_M0_A, G);
    ew -= G[2] * M0 / EI;
    ephi -= G[1] * M0 / EI;
    eM += G[0] * M0;
    eV += a * G[1] * M0;
  }
  const double psi = s(SEG_PSI);
  // The step shifts the line of the axial force, so M jumps by -N psi too. Carried over b this
  // adds a G2 psi to w, and 1 + a G2 = G0 gives the single term.
  if (psi != 0.0) {
    double G[4];
    rest(SEG_PSI_A, G);
    ew += G[0] * psi;
    ephi += a * G[1] * psi;
    eM -= N * G[0] * psi;
    eV -= N * a * G[1] * psi;
  }
  const double theta = s(SEG_THETA);
  // The kink lowers phi by theta and raises V by N theta, which keeps V + N phi continuous.
  if (theta != 0.0) {
    double G[4];
    rest(SEG_THETA_A, G);
    ew -= G[1] * theta;
    ephi -= G[0] * theta;
    eM += N * G[1] * theta;
    eV += N * G[0] * theta;
  }
  el(U, 5, 1, 5) = ew;
  el(U, 5, 2, 5) = ephi;
  el(U, 5, 3, 5) = eM;
  el(U, 5, 4, 5) = eV;
  spur(' ', "uebertr_matrix: mat", 5, 5, U);
}

void UEBERTR_VERFAHREN(const std::int64_t& theorie, const std::int64_t& nseg, const std::int64_t* m1,
                       const std::int64_t* m2, const double* seg, double* p) {
  if (nseg < 1) return;
  spur('a', "uebertr_verfahren: eing", kSegmentWerte, int(nseg), seg);
  // Start selection S (5 x 3): the two unknown components at node 1, then
  // the load component.
  double S[15] = {};
  // Two start values are zero, the other two unknown: a fixed node 1 (w = phi = 0) leaves M and V;
  // a V hinge frees w and sets V to 0.
  int u1 = 0, u2 = 0;
  if (m1[1] == 1) {
    u1 = 1;                     // w
    u2 = m1[2] == 1 ? 2 : 3;    // phi, else M
  } else {
    u1 = m1[2] == 1 ? 2 : 3;
    u2 = 4;                     // V
  }
  el(S, 5, u1, 1) = 1.0;
  el(S, 5, u2, 2) = 1.0;
  el(S, 5, 5, 3) = 1.0;
  // End conditions E (2 x 5).
  double E[10] = {};
  // Each row of E picks a value that must vanish at node 2: w and phi if fixed, M instead of phi
  // with an M hinge, V instead of w with a V hinge.
  int r1 = 0, r2 = 0;
  if (m2[1] == 1) {
    r1 = m2[2] == 1 ? 3 : 2;
    r2 = 4;
  } else {
    r1 = 1;
    r2 = m2[2] == 1 ? 3 : 2;
  }
  el(E, 2, 1, r1) = 1.0;
  el(E, 2, 2, r2) = 1.0;
  spur(' ', "uebertr_verfahren: r1_mat", 5, 3, S);
  spur(' ', "uebertr_verfahren: r2_mat", 2, 5, E);

  double Z[15], T[15], U[25];
  for (int i = 0; i < 15; ++i) Z[i] = S[i];
  const std::int64_t fuenf = 5, drei = 3;
  for (std::int64_t k = 0; k < nseg; ++k) {
    // The new matrix multiplies from the left; column 3 gathers the loads because its last entry
    // stays 1.
    UEBERTR_MATRIX(theorie, seg + k * kSegmentWerte, U);
    MMUL8(fuenf, fuenf, U, fuenf, drei, Z, T);
    for (int i = 0; i < 15; ++i) Z[i] = T[i];
    spur(' ', "uebertr_verfahren: z_mat", 5, 3, Z);
  }
  double A[6];
  const std::int64_t zwei = 2;
  MMUL8(zwei, fuenf, E, fuenf, drei, Z, A);
  spur(' ', "uebertr_verfahren: erg_mat", 2, 3, A);
  double K[4] = {el(A, 2, 1, 1), el(A, 2, 2, 1), el(A, 2, 1, 2), el(A, 2, 2, 2)};
  double b[2] = {-el(A, 2, 1, 3), -el(A, 2, 2, 3)};
  spur(' ', "uebertr_verfahren: sys_vek", 2, 1, b);
  double x[2] = {0.0, 0.0};
  const std::int64_t eins = 1;
  if (MGAUSS8(zwei, zwei, K, eins, b, x) != 0) {
    TAE('e', "uebertr_verfahren: singulaer", 0);
    return;
  }
  spur(' ', "uebertr_verfahren: xvek", 2, 1, x);
  const double v[3] = {x[0], x[1], 1.0};
  double za[5], ze[5];
  MMUL8(fuenf, drei, S, drei, eins, v, za);
  MMUL8(fuenf, drei, Z, drei, eins, v, ze);
  spur(' ', "uebertr_verfahren: erg_vek", 5, 1, za);
  spur(' ', "uebertr_verfahren: erg_vek", 5, 1, ze);
  const bool zweite = theorie == 2;
  const double N1 = seg[SEG_N - 1];
  const double Nn = seg[(nseg - 1) * kSegmentWerte + SEG_N - 1];
  // Node 2 is the opposite cut face, hence the minus signs. First order, fixed ends, q = 12, L =
  // 2: M = -4 at both ends, V = 12 and -12, so p = (0, 12, -4, 0, 12, 4).
  p[0] = 0.0;
  p[1] = za[3] + (zweite ? N1 * za[1] : 0.0);
  p[2] = za[2];
  p[3] = 0.0;
  p[4] = -ze[3] - (zweite ? Nn * ze[1] : 0.0);
  p[5] = -ze[2];
  spur('e', "uebertr_verfahren: schn_gr", 6, 1, p);
}
