/*
 * Builds the 6 x 6 stiffness matrices and the load vectors of plane beam, truss, spring and bedded
 * members, and holds a Cholesky solver. Degrees of freedom 1 to 3 are the axial and transverse
 * displacement and the rotation at end 1, 4 to 6 the same at end 2. A member matrix is normally
 * formed in local axes, condensed for its releases and only then turned to the directions at its
 * nodes by E2LDMAT and drehen. This order matters, because the releases refer to the local axes.
 * Some functions write the turned matrix in closed form instead.
 */
#include "frame/stabmatrizen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "core/base/geom2d.h"
#include "core/base/trace.h"
#include "frame/uebertragung.h"

using namespace krahmen;

namespace {

constexpr double kPi = std::numbers::pi;
// Used for trace output only; the calculation stays in radians.
constexpr double kGrad = 0.01745329251994;

// Indices count from 1 and the storage runs by columns, so e(K, 2, 5) is K[25]. Nothing checks the
// range.
double& e(double* K, int i, int j) { return K[(i - 1) + 6 * (j - 1)]; }
double g(const double* K, int i, int j) { return K[(i - 1) + 6 * (j - 1)]; }

void null6(double* K) { std::fill(K, K + 36, 0.0); }
// Copies the upper triangle onto the lower one, so the matrices below need only their upper
// entries set beforehand.
void spiegeln(double* K) {
  for (int j = 1; j <= 6; ++j)
    for (int i = j + 1; i <= 6; ++i) e(K, i, j) = g(K, j, i);
}
void spur(const char* name, const double* a, int spalten = 6) {
  TAR8(' ', name, 0, 6, 6, spalten, std::span<const double>(a, std::size_t(6 * spalten)));
}

double laenge(double x1, double z1, double x2, double z2) { return std::hypot(x2 - x1, z1 - z2); }

// C := A * B (6 x 6).
void mal(const double* A, const double* B, double* C) {
  // C must be neither A nor B: its entries are written while theirs are still being read.
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 6; ++i) {
      double s = 0.0;
      for (int k = 1; k <= 6; ++k) s += g(A, i, k) * g(B, k, j);
      e(C, i, j) = s;
    }
}

// K := T K T^T.
void drehen(const double* T, double* K) {
  double H[36], Tt[36];
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 6; ++i) e(Tt, i, j) = g(T, j, i);
  mal(T, K, H);
  mal(H, Tt, K);
}

// Condensation of the released degree of freedom d of K, and of p when one
// is given; false when nothing was condensed. A diagonal that holds nothing
// any more (the same direction released at both ends, or a bedding without
// stiffness in it) is not divided by: its row and column are already empty.
bool kondensieren(std::int64_t d, double* K, double* p, double skala, bool mit_spur = true) {
  // The limit is relative to the largest diagonal of the matrix before any condensation, so it
  // works for any unit of stiffness. In this case p stays as it is.
  if (!(std::fabs(g(K, int(d), int(d))) > kKondensNull * skala)) {
    for (int k = 1; k <= 6; ++k) e(K, int(d), k) = e(K, k, int(d)) = 0.0;
    return false;
  }
  double M[36], H[36];
  // M K subtracts K(i,d) K(d,j) / K(d,d) from each entry. A moment release at end 2 turns K(3,3)
  // from 4 EI/L into 4 EI/L - (2 EI/L)^2 / (4 EI/L) = 3 EI/L.
  E2STAB_MOD(d, K, M);
  mal(M, K, H);
  std::copy(H, H + 36, K);
  for (int k = 1; k <= 6; ++k) e(K, int(d), k) = e(K, k, int(d)) = 0.0;  // exact zeros
  // The load goes through the same M, which passes the share of the released direction to the
  // others and leaves 0 in entry d. q is needed because every sum reads the old p.
  if (p) {
    double q[6];
    for (int i = 1; i <= 6; ++i) {
      double s = 0.0;
      for (int k = 1; k <= 6; ++k) s += g(M, i, k) * p[k - 1];
      q[i - 1] = s;
    }
    std::copy(q, q + 6, p);
  }
  if (mit_spur) spur("e2stab_mod: mat_mod", M);
  return true;
}

double diagonale_max(const double* K) {
  double m = 0.0;
  for (int i = 1; i <= 6; ++i) m = std::max(m, std::fabs(g(K, i, i)));
  return m;
}

// The released degrees of freedom of a member in the fixed order of the
// condensation: i = 1, 2, 3, end 1 before end 2.
template <class F>
void freigaben(const std::int64_t* m1, const std::int64_t* m2, F&& je_freigabe) {
  // With everything released the order is 1, 4, 2, 5, 3, 6. Condensation and recovery of the
  // displacements both run through here, so their orders cannot drift apart. Only the value 1
  // counts as released.
  for (int i = 1; i <= 3; ++i) {
    if (m1[i - 1] == 1) je_freigabe(i);
    if (m2[i - 1] == 1) je_freigabe(i + 3);
  }
}

void gelenke(const std::int64_t* m1, const std::int64_t* m2, double* K, double* p) {
  // Taken once before the first release, so that all releases are judged by the same scale even
  // though the diagonal shrinks on the way.
  const double skala = diagonale_max(K);
  bool kond = false;
  freigaben(m1, m2, [&](int d) {
    kondensieren(d, K, p, skala);
    kond = true;
  });
  if (kond) spur("e2stab_lok_mn mit gel: mat", K);
}

// cos and sin with exact values at the multiples of pi/2.
void cos_sin(double w, double& c, double& s) {
  // std::cos(pi/2) is about 6e-17, not 0. Such residues would couple directions that are
  // independent in horizontal and vertical members.
  const double k = std::round(w / (kPi / 2));
  if (std::fabs(w - k * (kPi / 2)) < 1e-12) {
    // The remainder of a negative number is negative in C++, hence the + 4: w = -pi/2 gives k = -1
    // and q = 3, that is c = 0 and s = -1.
    const long q = ((long(k) % 4) + 4) % 4;
    c = q == 0 ? 1.0 : q == 2 ? -1.0 : 0.0;
    s = q == 1 ? 1.0 : q == 3 ? -1.0 : 0.0;
    return;
  }
  c = std::cos(w);
  s = std::sin(w);
}

}  // namespace

namespace krahmen {

// Fills the entries of u that belong to released directions; the others must already hold the
// member end displacements in local axes. K and p have to be the uncondensed ones, since the
// condensation is repeated here on copies to record each row before it is cleared.
void freigegebene_verformungen(const std::int64_t* m1, const std::int64_t* m2, const double* K, const double* p,
                               double* u) {
  double A[36], b[6];
  std::copy(K, K + 36, A);
  std::copy(p, p + 6, b);
  const double skala = diagonale_max(A);
  // Each condensed row as it stood at its turn, with its load entry.
  struct Zeile {
    int d;
    double a[6], b;
  };
  Zeile zeilen[6];
  int n = 0;
  freigaben(m1, m2, [&](int d) {
    Zeile& z = zeilen[n];
    z.d = d;
    for (int k = 1; k <= 6; ++k) z.a[k - 1] = g(A, d, k);
    z.b = b[d - 1];
    // The slot counts only when something was condensed. Otherwise the next release overwrites it,
    // and u keeps its entry for this direction.
    if (kondensieren(d, A, b, skala, false)) ++n;
  });
  // Back in reverse order: each row holds only the free degrees of freedom
  // and those condensed after it.
  for (int j = n - 1; j >= 0; --j) {
    const Zeile& z = zeilen[j];
    // Solves the recorded equation, row times u = load, for the one unknown u(d). The divisor has
    // passed the limit in kondensieren and so is not 0.
    double s = z.b;
    for (int k = 1; k <= 6; ++k)
      if (k != z.d) s -= z.a[k - 1] * u[k - 1];
    u[z.d - 1] = s / z.a[z.d - 1];
  }
}

// The angle runs from 0 up to 2 pi and counts from the x axis towards negative z, because dz is z1
// - z2. From (0, 0) to (3, 3) dz is -3, which gives atan(-1) + 2 pi, or 315 degrees. A member that
// is too short returns false with alfa = 0.
bool stabwinkel(double x1, double z1, double x2, double z2, double& alfa) {
  const double dx = x2 - x1, dz = z1 - z2;
  alfa = 0.0;
  if (std::sqrt(dx * dx + dz * dz) < kStabMinLaenge) return false;
  // A vertical member is handled apart, since dz / dx would divide by about 0.
  if (std::fabs(dx) < 1e-10)
    alfa = dz > 0 ? 1.5707963267948966 : 4.71238898038469;
  else if (dx < 0)
    alfa = std::atan(dz / dx) + 3.141592653589793;
  else if (dz < 0)
    alfa = std::atan(dz / dx) + 6.283185307179586;
  else
    alfa = std::atan(dz / dx);
  return true;
}

// A start outside the member falls back to 0, and a length that runs past the end is cut. With L =
// 5, a = 2 and c = 4 become 2 and 3, while a = 6 and c = 4 become 0 and 4. A negative c passes
// through unchanged, so the caller has to test it.
void trapez_lage(double L, double a_gegeben, double c_gegeben, double& a, double& c) {
  a = (a_gegeben >= L || a_gegeben < 0.0) ? 0.0 : a_gegeben;
  c = c_gegeben;
  if (a + c > L) c = L - a;
}

}  // namespace krahmen

void E2STAB_LOK_N(const double& L, const double& EA, double* K) {
  null6(K);
  if (L < kStabMinLaenge) return;
  e(K, 1, 1) = e(K, 4, 4) = EA / L;
  e(K, 1, 4) = e(K, 4, 1) = -EA / L;
}

// The coupling of transverse displacement and rotation at end 1 is negative, as in STAB_LOK_TH2O
// and STAB_LOK_BETT. A change of sign convention has to be made in all three.
void E2STAB_LOK_M(const double& L, const double& EI, double* K) {
  null6(K);
  if (L < kStabMinLaenge) return;
  const double L2 = L * L, L3 = L2 * L;
  e(K, 2, 2) = e(K, 5, 5) = 12 * EI / L3;
  e(K, 2, 5) = -12 * EI / L3;
  e(K, 2, 3) = e(K, 2, 6) = -6 * EI / L2;
  e(K, 3, 5) = e(K, 5, 6) = 6 * EI / L2;
  e(K, 3, 3) = e(K, 6, 6) = 4 * EI / L;
  e(K, 3, 6) = 2 * EI / L;
  spiegeln(K);
}

// Yields the unit matrix with column d reduced by K(i,d) / K(d,d), so its own diagonal entry
// becomes 0. For d outside 1 to 6 or a zero diagonal it stays the plain unit matrix, which changes
// nothing when multiplied.
void E2STAB_MOD(const std::int64_t& d, const double* K, double* Mmod) {
  null6(Mmod);
  for (int i = 1; i <= 6; ++i) e(Mmod, i, i) = 1.0;
  if (d < 1 || d > 6) return;
  const double kdd = g(K, int(d), int(d));
  if (kdd == 0.0) return;
  for (int i = 1; i <= 6; ++i) e(Mmod, i, int(d)) -= g(K, i, int(d)) / kdd;
}

void E2STAB_LOK_MN(const std::int64_t* m1, const std::int64_t* m2, const double& L, const double& EA,
                   const double& EI, double* K) {
  // K is left as the caller passed it, not cleared, when the member is too short. E2STAB and FACHW
  // return zeros in that case.
  if (L < kStabMinLaenge) return;
  double B[36];
  E2STAB_LOK_N(L, EA, K);
  E2STAB_LOK_M(L, EI, B);
  for (int i = 0; i < 36; ++i) K[i] += B[i];
  gelenke(m1, m2, K, nullptr);
}

// T turns local components into those of the node axes, each end by alfa minus its own beta. For a
// member pointing up, alfa = 90 degrees and beta = 0, an axial force N becomes (0, -N), as z
// counts downwards.
void E2LDMAT_WI(const std::int64_t& flag, const double& alfa, const double& beta1, const double& beta2, double* T) {
  null6(T);
  const double beta[2] = {beta1, beta2};
  for (int b = 0; b < 2; ++b) {
    double c = 0, s = 0;
    cos_sin(alfa - beta[b], c, s);
    // Changing the sign of s transposes T, which for a rotation is the inverse: a flag other than
    // 0 gives the way back from node axes to local ones.
    if (flag != 0) s = -s;
    const int o = 3 * b;
    e(T, o + 1, o + 1) = c;
    e(T, o + 1, o + 2) = s;
    e(T, o + 2, o + 1) = -s;
    e(T, o + 2, o + 2) = c;
    e(T, o + 3, o + 3) = 1.0;
  }
  T4R8(' ', "e2ldmat: w1,w2,alfa,wink", 0, beta1 / kGrad, beta2 / kGrad, alfa, alfa / kGrad);
  spur("e2ldmat: Tr-Mat", T);
}

void E2LDMAT(const std::int64_t& flag, const double& x1, const double& z1, const double& x2, const double& z2,
             const double& beta1, const double& beta2, double* T) {
  double alfa = 0.0;
  // Without a direction the unit matrix is returned, so a later product leaves its operand
  // unchanged.
  if (!stabwinkel(x1, z1, x2, z2, alfa)) {
    null6(T);
    for (int i = 1; i <= 6; ++i) e(T, i, i) = 1.0;
    return;
  }
  E2LDMAT_WI(flag, alfa, beta1, beta2, T);
}

void E2STAB_GLOB_MN(const std::int64_t* m1, const std::int64_t* m2, const double& x1, const double& z1,
                    const double& x2, const double& z2, const double& beta1, const double& beta2, const double& EA,
                    const double& EI, double* K) {
  const double L = laenge(x1, z1, x2, z2);
  T4R8('a', "e2stab_glob_mn: ll,ea,eiy", 0, L, EA, EI, 0);
  TAI(' ', "e2stab_glob_mn: m1(i)", 0, 3, 3, 1, std::span<const std::int64_t>(m1, 3));
  TAI(' ', "e2stab_glob_mn: m2(i)", 0, 3, 3, 1, std::span<const std::int64_t>(m2, 3));
  if (L < kStabMinLaenge) return;
  // Releases are condensed before the turn; afterwards one local direction would be spread over
  // two global ones.
  E2STAB_LOK_MN(m1, m2, L, EA, EI, K);
  double T[36];
  E2LDMAT(0, x1, z1, x2, z2, beta1, beta2, T);
  drehen(T, K);
  spur("e2stab_glob_mn: mat", K);
}

void E2STAB(const double& x1, const double& z1, const double& x2, const double& z2, const double& EA,
            const double& EI, double* K) {
  null6(K);
  const double L = laenge(x1, z1, x2, z2);
  if (L < kStabMinLaenge) return;
  // s is taken from z2 - z1, the opposite sign to the angle of stabwinkel. The entries are the
  // product T K T^T multiplied out for beta = 0 and no releases.
  const double c = (x2 - x1) / L, s = (z2 - z1) / L;
  const double a = EA / L, b = 12 * EI / (L * L * L), d = 6 * EI / (L * L);
  e(K, 1, 1) = s * s * b + c * c * a;
  e(K, 1, 2) = s * c * a - s * c * b;
  e(K, 1, 3) = d * s;
  e(K, 2, 2) = c * c * b + s * s * a;
  e(K, 2, 3) = -d * c;
  e(K, 3, 3) = 4 * EI / L;
  e(K, 3, 6) = 2 * EI / L;
  // The remaining entries repeat the first block with signs that keep the end forces in balance;
  // only the rotation terms differ, 2 EI/L across the ends against 4 EI/L on the diagonal.
  e(K, 1, 4) = -g(K, 1, 1);
  e(K, 1, 5) = -g(K, 1, 2);
  e(K, 1, 6) = g(K, 1, 3);
  e(K, 2, 4) = -g(K, 1, 2);
  e(K, 2, 5) = -g(K, 2, 2);
  e(K, 2, 6) = g(K, 2, 3);
  e(K, 3, 4) = -g(K, 1, 3);
  e(K, 3, 5) = -g(K, 2, 3);
  e(K, 4, 4) = g(K, 1, 1);
  e(K, 4, 5) = g(K, 1, 2);
  e(K, 4, 6) = -g(K, 1, 3);
  e(K, 5, 5) = g(K, 2, 2);
  e(K, 5, 6) = -g(K, 2, 3);
  e(K, 6, 6) = 4 * EI / L;
  spiegeln(K);
}

void FACHW_LOK(const double& L, const double& EA, double* K) {
  if (L < kStabMinLaenge) return;
  E2STAB_LOK_N(L, EA, K);
}

void E2FACH_GLOB(const double& x1, const double& z1, const double& x2, const double& z2, const double& beta1,
                 const double& beta2, const double& EA, double* K) {
  const double L = laenge(x1, z1, x2, z2);
  if (L < kStabMinLaenge) return;
  FACHW_LOK(L, EA, K);
  double T[36];
  E2LDMAT(0, x1, z1, x2, z2, beta1, beta2, T);
  drehen(T, K);
}

// Rows and columns 3 and 6 stay 0, because a truss member has no stiffness against rotation of its
// nodes.
void FACHW(const double& x1, const double& z1, const double& x2, const double& z2, const double& EA, double* K) {
  null6(K);
  const double L = laenge(x1, z1, x2, z2);
  if (L < kStabMinLaenge) return;
  const double a = EA / L, c = (x2 - x1) / L, s = (z2 - z1) / L;
  e(K, 1, 1) = e(K, 4, 4) = c * c * a;
  e(K, 2, 2) = e(K, 5, 5) = s * s * a;
  e(K, 1, 2) = e(K, 4, 5) = c * s * a;
  e(K, 1, 4) = -c * c * a;
  e(K, 2, 5) = -s * s * a;
  e(K, 1, 5) = e(K, 2, 4) = -c * s * a;
  spiegeln(K);
}

// The stiffness from the axial force N alone, without the elastic part; a tensile, positive N
// stiffens the member. The moment releases choose between separate closed forms, each with its own
// deflected shape, so gelenke is not applied afterwards.
void STAB_LOK_TH2O(const std::int64_t* m1, const std::int64_t* m2, const double& L, const double& N, double* K) {
  null6(K);
  if (L < kStabMinLaenge) return;
  const bool g1 = m1[2] == 1, g2 = m2[2] == 1;
  if (g1 && g2) {
    // Hinged at both ends the member stays straight, so only the inclination of its chord counts:
    // N / L.
    e(K, 2, 2) = e(K, 5, 5) = N / L;
    e(K, 2, 5) = -N / L;
  } else {
    e(K, 2, 2) = e(K, 5, 5) = 6 * N / (5 * L);
    e(K, 2, 5) = -6 * N / (5 * L);
    if (g1) {
      e(K, 2, 6) = -N / 5;
      e(K, 5, 6) = N / 5;
      e(K, 6, 6) = N * L / 5;
    } else if (g2) {
      e(K, 2, 3) = -N / 5;
      e(K, 3, 5) = N / 5;
      e(K, 3, 3) = N * L / 5;
    } else {
      e(K, 2, 3) = e(K, 2, 6) = -N / 10;
      e(K, 3, 5) = e(K, 5, 6) = N / 10;
      e(K, 3, 3) = e(K, 6, 6) = 2 * N * L / 15;
      e(K, 3, 6) = -N * L / 30;
    }
  }
  spiegeln(K);
  spur("stab_lok_th2o", K);
}

void E2STAB_GLOB_TH2O(const std::int64_t* m1, const std::int64_t* m2, const double& x1, const double& z1,
                      const double& x2, const double& z2, const double& beta1, const double& beta2, const double& N,
                      double* K) {
  const double L = laenge(x1, z1, x2, z2);
  if (L < kStabMinLaenge) return;
  STAB_LOK_TH2O(m1, m2, L, N, K);
  double T[36];
  E2LDMAT(0, x1, z1, x2, z2, beta1, beta2, T);
  drehen(T, K);
}

// kq is the bedding across the member, kl the one along it. A unit displacement of the whole
// member must return the full bedding force: 2 (156 + 54) c = 420 c = kq L across, and 2 (kl L / 3
// + kl L / 6) = kl L along.
void STAB_LOK_BETT(const double& L, const double& kq, const double& kl, double* K) {
  null6(K);
  if ((kq <= 0.0 && kl <= 0.0) || L < kStabMinLaenge) return;
  const double c = kq * L / 420.0;
  e(K, 1, 1) = e(K, 4, 4) = kl * L / 3;
  e(K, 1, 4) = kl * L / 6;
  e(K, 2, 2) = e(K, 5, 5) = 156 * c;
  e(K, 2, 5) = 54 * c;
  e(K, 2, 3) = -22 * L * c;
  e(K, 5, 6) = 22 * L * c;
  e(K, 2, 6) = 13 * L * c;
  e(K, 3, 5) = -13 * L * c;
  e(K, 3, 3) = e(K, 6, 6) = 4 * L * L * c;
  e(K, 3, 6) = -3 * L * L * c;
  spiegeln(K);
  spur("stab_lok_bett", K);
}

void E2STAB_LOK_BETT_MN(const std::int64_t* m1, const std::int64_t* m2, const double& L, const double& kq,
                        const double& kl, double* K) {
  STAB_LOK_BETT(L, kq, kl, K);
  // With kq or kl at 0 a released direction can have an empty diagonal here; kondensieren then
  // clears it without dividing.
  gelenke(m1, m2, K, nullptr);
}

void E2STAB_GLOB_BETT(const std::int64_t* m1, const std::int64_t* m2, const double& x1, const double& z1,
                      const double& x2, const double& z2, const double& beta1, const double& beta2, const double& kq,
                      const double& kl, double* K) {
  const double L = laenge(x1, z1, x2, z2);
  // Called before the length check on purpose of order: STAB_LOK_BETT clears K first, so a member
  // that is too short yields zeros here.
  E2STAB_LOK_BETT_MN(m1, m2, L, kq, kl, K);
  if (L < kStabMinLaenge) return;
  double T[36];
  E2LDMAT(0, x1, z1, x2, z2, beta1, beta2, T);
  drehen(T, K);
}

void E2SFED(const double& alfa, const double& c, double* K) {
  null6(K);
  double C = 0, S = 0;
  cos_sin(alfa, C, S);
  // The projection onto the spring's direction. The same block with a minus sign couples the two
  // nodes, so moving both together causes no force; rotations stay free.
  const double w[3][3] = {{C * C, C * S, 0}, {C * S, S * S, 0}, {0, 0, 0}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      const double v = c * w[i - 1][j - 1];
      e(K, i, j) = e(K, i + 3, j + 3) = v;
      e(K, i, j + 3) = e(K, i + 3, j) = -v;
    }
  T4R8(' ', "e2sfed: fedkon,alfa,alfa,wink", 0, c, alfa, alfa / kGrad, 0);
}

// Acts on the difference of the two rotations only: equal rotations at both nodes give no moment.
void E2DFED(const double& c, double* K) {
  null6(K);
  e(K, 3, 3) = e(K, 6, 6) = c;
  e(K, 3, 6) = e(K, 6, 3) = -c;
}

void E2STAB_FED_S(const double& x1, const double& z1, const double& x2, const double& z2, const double& beta1,
                  const double& beta2, const double& c, double* K) {
  null6(K);
  if (laenge(x1, z1, x2, z2) < kStabMinLaenge) return;
  // The pattern of a truss member with c in place of EA / L, so the length affects only the
  // direction.
  e(K, 1, 1) = e(K, 4, 4) = c;
  e(K, 1, 4) = e(K, 4, 1) = -c;
  double T[36];
  E2LDMAT(0, x1, z1, x2, z2, beta1, beta2, T);
  drehen(T, K);
}

// Computes the load vector of one member load in local axes. Axial loads and LT_TS have closed
// forms and are condensed here, the other types go to the transfer matrices as a chain of
// segments. On every early return without a load p is left untouched, so the caller must have
// preset it.
void E2STAB_EKLAST(const std::int64_t& theorie, const std::int64_t& lasttyp, const double& w1, const double& w2,
                   const double& w3, const double& w4, const double& f, const double& x1, const double& z1,
                   const double& x2, const double& z2, const std::int64_t* m1, const std::int64_t* m2,
                   const double& EA, const double& EI, const double& N, double* p) {
  const double L = laenge(x1, z1, x2, z2);
  T4R8('a', "e2stab_eklast: lasttyp,w1-w4", 0, double(lasttyp), w1, w2, w3);
  if (L < kLastMinLaenge) return;
  // Moves a point of action outside the member to the nearer end: with L = 5, x = 6 becomes 5.
  auto ort = [L](double x) { return std::max(0.0, std::min(x, L)); };

  // Closed forms: axial loads and the uniform temperature, then the hinges.
  double q[6] = {};
  bool geschlossen = true;
  switch (lasttyp) {
    case LT_TS:
      q[0] = -w1 * w2 * w3 * f;
      q[3] = w1 * w2 * w3 * f;
      break;
    case LT_AX_LINIE:
      q[0] = q[3] = 0.5 * L * w1 * f;
      break;
    case LT_AX_STRECKE: {
      // The stretch is cut to the member, then its resultant is shared by the lever rule about its
      // centre. With L = 10, a = 2, c = 4 and w1 f = 3 the resultant 12 acts at 4, giving 7.2 at
      // end 1 and 4.8 at end 2.
      const double a = std::min(L, w2), c = std::min(L - a, w3);
      q[0] = (L - a - c / 2) * c * w1 * f / L;
      q[3] = (a + c / 2) * c * w1 * f / L;
      break;
    }
    case LT_AX_EINZEL: {
      const double a = std::min(L, w2);
      q[0] = (L - a) * w1 * f / L;
      q[3] = a * w1 * f / L;
      break;
    }
    default:
      geschlossen = false;
  }
  if (geschlossen) {
    double K[36], B[36];
    E2STAB_LOK_N(L, EA, K);
    E2STAB_LOK_M(L, EI, B);
    for (int i = 0; i < 36; ++i) K[i] += B[i];
    // A release shifts load to the other end: with the axial release at end 2, shares of 7.2 and
    // 4.8 become 12 and 0.
    gelenke(m1, m2, K, q);
    std::copy(q, q + 6, p);
    spur("e2stab_eklast: vektor", p, 1);
    return;
  }

  // Transfer matrices: one to three segments.
  double seg[3 * kSegmentWerte] = {};
  int n = 0;
  // Appends a segment with the member's stiffness and axial force; its load slots are still 0. The
  // SEG_ numbers count from 1. seg holds three segments, and only the trapezoidal load asks for
  // more than one.
  auto neu = [&](double laenge_seg) {
    double* s = seg + n * kSegmentWerte;
    s[SEG_LAENGE - 1] = laenge_seg;
    s[SEG_EI - 1] = EI;
    s[SEG_EA - 1] = EA;
    s[SEG_N - 1] = N;
    ++n;
    return s;
  };
  switch (lasttyp) {
    case LT_LINIE: {
      double* s = neu(L);
      s[SEG_QA - 1] = s[SEG_QB - 1] = w1 * f;
      break;
    }
    case LT_TRAPEZ: {
      // Placed as the drawing places it; the chain always spans the member.
      double a = 0, c = 0;
      trapez_lage(L, w3, w4, a, c);
      // Also catches a negative length, which trapez_lage lets through.
      if (!(c > kLastMinLaenge)) return;
      double vorne = 0.0;
      // A lead-in of up to 0.01 gets no segment of its own and is added to the rest behind the
      // load. L = 5, a = 0.005 and c = 2 give segments of 2 and 3, still 5 in all.
      if (a > 0.01) {
        neu(a);
        vorne = a;
      }
      double* s = neu(c);
      s[SEG_QA - 1] = w1 * f;
      s[SEG_QB - 1] = w2 * f;
      if (L - kLastMinLaenge > vorne + c) neu(L - vorne - c);
      break;
    }
    case LT_EINZEL: {
      double* s = neu(L);
      s[SEG_P - 1] = w1 * f;
      s[SEG_P_A - 1] = ort(w2);
      break;
    }
    case LT_MOMENT: {
      double* s = neu(L);
      // Enters with its sign reversed, as the distributed moment below does, while forces keep
      // theirs.
      s[SEG_M0 - 1] = -(w1 * f);
      s[SEG_M0_A - 1] = ort(w2);
      break;
    }
    case LT_DT: {
      // A temperature difference over a section without height bends
      // nothing.
      if (!(std::fabs(w4) > 1e-12)) return;
      double* s = neu(L);
      s[SEG_KAPPA - 1] = w1 * w2 * f / w4;
      break;
    }
    case LT_STRECKENMOMENT: {
      double* s = neu(L);
      s[SEG_M - 1] = -(w1 * f);
      break;
    }
    case LT_SPRUNG: {
      double* s = neu(L);
      s[SEG_PSI - 1] = w1 * f;
      s[SEG_PSI_A - 1] = ort(w2);
      break;
    }
    case LT_KNICK: {
      double* s = neu(L);
      s[SEG_THETA - 1] = w1 * f;
      s[SEG_THETA_A - 1] = ort(w2);
      break;
    }
    default:
      return;  // self weight (turned into 201 and 211 by the model) and unknown codes
  }
  // The releases are passed on to the procedure, so gelenke is not called on this path.
  UEBERTR_VERFAHREN(theorie, n, m1, m2, seg, p);
  spur("e2stab_eklast: vektor", p, 1);
}

// Turns a force into axes rotated by alfa: at 90 degrees (0, 5) becomes (5, 0). Components below
// 1e-4 are set to 0, in the caller's fx and fz as well.
void E2KTRANS_WI(double& fx, double& fz, const double& alfa, double& fxt, double& fzt) {
  if (std::fabs(fx) < 1e-4) fx = 0.0;
  if (std::fabs(fz) < 1e-4) fz = 0.0;
  double c = 0, s = 0;
  cos_sin(alfa, c, s);
  fxt = fx * c + fz * s;
  fzt = fz * c - fx * s;
  if (std::fabs(fxt) < 1e-4) fxt = 0.0;
  if (std::fabs(fzt) < 1e-4) fzt = 0.0;
}

void E2KTRANS_KO(const double& x1, const double& z1, const double& x2, const double& z2, double& fx, double& fz,
                 double& fxt, double& fzt) {
  if (std::fabs(fx) < 1e-4) fx = 0.0;
  if (std::fabs(fz) < 1e-4) fz = 0.0;
  fxt = fx;
  fzt = fz;
  double w = 0.0;
  // For a member that is too short or has an angle of about 0 the components are passed on
  // unturned.
  if (laenge(x1, z1, x2, z2) >= kStabMinLaenge) {
    V2WINKEL(x1, z1, x2, z2, w);
    if (std::fabs(w) >= 1e-10) E2KTRANS_WI(fx, fz, w, fxt, fzt);
  }
  T4R8(' ', "e2ktrans_ko: fx,fy,fxt,fyt", 0, fx, fz, fxt, fzt);
}

// Factors a symmetric matrix as U^T U in place, reading and writing the upper triangle only. [4 2;
// 2 5] becomes 2, 1 and 2. The result 1 means the matrix is not positive definite, and A is then
// partly overwritten.
int MCHOL8(double* A, const std::int64_t& n) {
  auto a = [A, n](std::int64_t i, std::int64_t j) -> double& { return A[(i - 1) + (j - 1) * n]; };
  for (std::int64_t i = 1; i <= n; ++i) {
    double r = a(i, i);
    for (std::int64_t k = 1; k < i; ++k) r -= a(k, i) * a(k, i);
    // A zero pivot is as singular as a negative one: it would divide by 0.
    if (!(r > 0.0)) return 1;
    const double u = std::sqrt(r);
    a(i, i) = u;
    for (std::int64_t j = i + 1; j <= n; ++j) {
      double s = a(i, j);
      for (std::int64_t k = 1; k < i; ++k) s -= a(k, i) * a(k, j);
      a(i, j) = s / u;
    }
  }
  return 0;
}

// Solves U x = y from the last row upwards. Ab holds the factor U in columns 1 to n and y in
// column n + 1, which must already be reduced by U^T, as MCHOL8 does not touch that column. With U
// = [2 1; 0 2] and y = (4, 2), x2 = 1 and x1 = (4 - 1) / 2 = 1.5.
void MRUECK8(const double* Ab, const std::int64_t& n, double* x) {
  auto a = [Ab, n](std::int64_t i, std::int64_t j) { return Ab[(i - 1) + (j - 1) * n]; };
  for (std::int64_t i = n; i >= 1; --i) {
    double s = a(i, n + 1);
    for (std::int64_t j = i + 1; j <= n; ++j) s -= a(i, j) * x[j - 1];
    x[i - 1] = s / a(i, i);
  }
}
