// Element mathematics of the member: stiffness with the stability
// functions of a compressed member, condensation of released freedoms,
// the transfer matrix of a bending plane, the global element stiffness and
// the fixed-end forces of the element loads.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "solver/bthalt/bthii.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

using detail::FreeLine;

namespace {

// Access with indices from 1 to a 12 x 12 matrix stored by columns: (1, 2) is S[12].
inline double& s12(double* S, int i, int j) { return S[(j - 1) * 12 + i - 1]; }
inline double s12(const double* S, int i, int j) { return S[(j - 1) * 12 + i - 1]; }

struct Coef {
  // The defaults are the values of the beam without axial force, the limit of the formulas below
  // for eps towards 0.
  double alpha = 4, beta = 2, gamma = 6, delta = 12;
};

// Bending coefficients of one plane; false at the member's own buckling
// load, where the stiffness has no finite value.
bool coefficients(double eps, Coef& c) {
  // D goes to 0 like eps^4 / 12, so for small eps the quotients would be lost in round-off; the
  // defaults stay in force. Tension arrives here as eps = 0.
  if (!(eps > 0.0001)) return true;
  const double s = std::sin(eps), co = std::cos(eps);
  const double D = 2.0 * (1.0 - co) - eps * s;
  // The bound eps > 1 separates a true zero of D, first met at eps = 2 pi, from the naturally
  // small D of a slightly loaded member: eps = 0.01 already gives about 8.3e-10.
  if (eps > 1.0 && std::fabs(D) < 1e-9) return false;
  // Example eps = pi: D = 4, alpha = beta = 2.467, gamma = 4.935 and delta = 9.870 - 9.870 = 0, so
  // the member has no resistance left against sidesway.
  c.alpha = (eps * s - eps * eps * co) / D;
  c.beta = (eps * eps - eps * s) / D;
  c.gamma = c.alpha + c.beta;
  c.delta = 2.0 * c.gamma - eps * eps;
  return true;
}

void sym(double* S, int i, int j, double v) {
  s12(S, i, j) = v;
  s12(S, j, i) = v;
}

}  // namespace

// Fills the full local matrix for freedoms ux, uy, uz, rx, ry, rz at each end. Only compression
// changes the bending terms; for N >= 0 they are those of the linear beam. Releases are applied
// afterwards by STMGLENK.
int BTHII1(double* S, double N, double E, double G, double Iy, double Iz, double It, double A, double L, int itype) {
  double ey = 0.0, ez = 0.0;
  if (N < 0.0) {
    // With L = 2, N = -100 and E * Iy = 400 this gives eps = 2 * sqrt(0.25) = 1.
    ey = L * std::sqrt(std::fabs(N) / E / Iy);
    ez = L * std::sqrt(std::fabs(N) / E / Iz);
  }
  for (int i = 0; i < 144; ++i) S[i] = 0.0;
  const double kN = E * A / L;
  // A member of this type has axial stiffness and the lateral stiffness N / L of a taut string,
  // but no bending or torsion; in compression the lateral terms turn negative.
  if (itype == 1) {
    sym(S, 1, 1, kN), sym(S, 7, 7, kN), sym(S, 1, 7, -kN);
    for (int d : {2, 3}) {
      sym(S, d, d, N / L);
      sym(S, d + 6, d + 6, N / L);
      sym(S, d, d + 6, -N / L);
    }
    return 0;
  }
  Coef cy, cz;
  if (!coefficients(ey, cy) || !coefficients(ez, cz)) {
    detail::prot(FreeLine("Stab an seiner Knicklast: Element ") << sulmsys.element << ", Normalkraft " << N);
    return detail::fail("<BTHII> BTHII1");
  }
  // ky and kz carry EI / L^2, so dividing by L gives the force terms and multiplying by L the
  // moment terms. EI = 400 and L = 2 give ky = 100, a lateral term of 12 * 100 / 2 = 600 and a
  // rotation term of 4 * 100 * 2 = 800.
  const double kT = G * It / L, ky = E * Iy / (L * L), kz = E * Iz / (L * L);
  sym(S, 1, 1, kN), sym(S, 7, 7, kN), sym(S, 1, 7, -kN);
  sym(S, 4, 4, kT), sym(S, 10, 10, kT), sym(S, 4, 10, -kT);
  sym(S, 2, 2, cz.delta * kz / L), sym(S, 8, 8, cz.delta * kz / L), sym(S, 2, 8, -cz.delta * kz / L);
  sym(S, 2, 6, cz.gamma * kz), sym(S, 2, 12, cz.gamma * kz);
  sym(S, 6, 8, -cz.gamma * kz), sym(S, 8, 12, -cz.gamma * kz);
  sym(S, 6, 6, cz.alpha * kz * L), sym(S, 12, 12, cz.alpha * kz * L), sym(S, 6, 12, cz.beta * kz * L);
  sym(S, 3, 3, cy.delta * ky / L), sym(S, 9, 9, cy.delta * ky / L), sym(S, 3, 9, -cy.delta * ky / L);
  // The coupling signs are opposite to those of the other plane, because a positive rotation about
  // y moves the member axis towards negative z.
  sym(S, 3, 5, -cy.gamma * ky), sym(S, 3, 11, -cy.gamma * ky);
  sym(S, 5, 9, cy.gamma * ky), sym(S, 9, 11, cy.gamma * ky);
  sym(S, 5, 5, cy.alpha * ky * L), sym(S, 11, 11, cy.alpha * ky * L), sym(S, 5, 11, cy.beta * ky * L);
  return 0;
}

namespace {

// A pivot at round-off level against the largest diagonal value: the
// freedom has no stiffness left (the second released torsion end).
bool no_stiffness(const double* S, int p) {
  double big = 0.0;
  for (int i = 1; i <= 12; ++i) big = std::max(big, std::fabs(s12(S, i, i)));
  // Written as a negated comparison so that a matrix of zeros also counts as having no stiffness.
  return !(std::fabs(s12(S, p, p)) > 1e-13 * big);
}

}  // namespace

// Eliminates freedom p so that it carries no force. With diagonal 4 and coupling 2, releasing one
// end leaves 4 - 2 * 2 / 4 = 3 at the other, the value of a beam hinged at one end.
int STMGLENK(double* S, int p) {
  if (p < 1 || p > 12) return detail::fail("<BTHII> STMGLENK");
  // Nothing is left to eliminate, and a division by this pivot would spread round-off through the
  // matrix.
  if (no_stiffness(S, p)) return 0;
  const double P = s12(S, p, p);
  double R[144];
  // The result is formed in R because each entry needs row and column p of the unchanged S.
  for (int j = 1; j <= 12; ++j)
    for (int i = 1; i <= 12; ++i) s12(R, i, j) = s12(S, i, j) - s12(S, i, p) * s12(S, p, j) / P;
  for (int i = 0; i < 144; ++i) S[i] = R[i];
  // Exact zeros replace the round-off left in row and column p.
  for (int i = 1; i <= 12; ++i) s12(S, i, p) = s12(S, p, i) = 0.0;
  return 0;
}

// The load-vector counterpart of STMGLENK. S must not yet be condensed for p, since its column p
// and pivot are needed here. End moments 10 and -10 with stiffness 4 and coupling 2 give 10 - 2 *
// (-10) / 4 = 15 at the end that stays fixed.
int ELRGLENK(const double* S, double* f, int p) {
  if (p < 1 || p > 12) return detail::fail("<BTHII> ELRGELENK");
  if (no_stiffness(S, p)) return 0;
  const double P = s12(S, p, p);
  const double fp = f[p - 1];
  double r[12];
  for (int i = 1; i <= 12; ++i) r[i - 1] = f[i - 1] - s12(S, i, p) * fp / P;
  for (int i = 0; i < 12; ++i) f[i] = r[i];
  f[p - 1] = 0.0;
  return 0;
}

int ESTM2(double* F, double x, double I, double A, double E, double N) {
  auto f = [&](int i, int j) -> double& { return F[(j - 1) * 6 + i - 1]; };
  const double a = N < 0.0 ? x * std::sqrt(std::fabs(N) / E / I) : 0.0;
  const double b = x / E / I, c = a * a;
  for (int i = 0; i < 36; ++i) F[i] = 0.0;
  f(1, 1) = f(4, 4) = std::cos(a);
  f(2, 2) = f(3, 3) = f(5, 5) = f(6, 6) = 1.0;
  f(2, 5) = x / E / A;
  f(4, 1) = a * std::sin(a) / b;
  // Below this limit the quotients of sine and cosine lose their digits, so their power series in
  // c = a * a are used. At a = 0 they give the linear beam: f(1, 4) = -b, f(1, 6) = -b * x / 2 and
  // f(3, 6) = -b * x * x / 6.
  if (a >= 9.999999747378752e-05) {
    f(1, 4) = -b * std::sin(a) / a;
    f(1, 6) = f(3, 4) = x * b * (std::cos(a) - 1.0) / (a * a);
    f(3, 1) = f(4, 6) = x * std::sin(a) / a;
    f(3, 6) = -x * x * b * (a - std::sin(a)) / (a * a * a);
  } else {
    const double h = 1.0 - c / 6.0 + c * c / 120.0 - c * c * c / 5040.0 + c * c * c * c / 362880.0;
    f(1, 4) = -b * h;
    f(3, 1) = f(4, 6) = x * h;
    f(1, 6) = f(3, 4) = b * x * (c / 24.0 - 0.5 - c * c / 720.0 + c * c * c / 40320.0 - c * c * c * c / 3628800.0);
    f(3, 6) = -b * x * x *
              (1.0 / 6.0 - c / 120.0 + c * c / 5040.0 - c * c * c / 362880.0 + c * c * c * c / 39916800.0);
  }
  return 0;
}

double bth::length(const Member& m) {
  const double dx = m.xyz[3] - m.xyz[0], dy = m.xyz[4] - m.xyz[1], dz = m.xyz[5] - m.xyz[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int bth::rotation(const Member& m, double* T) {
  return m.direcf == 1 ? DTRANS(2, m.xyz, T) : DTRANSR(2, m.xyz, m.beta, T);
}

int bth::local_stiffness(const Member& m, double* K) {
  const double* p = m.prop;
  // The order differs from that of the material set: the area p[2] comes after the torsional value
  // p[5].
  if (BTHII1(K, m.N, p[0], p[1], p[3], p[4], p[5], p[2], length(m), m.itype) != 0) return 1;
  // Releases are condensed one after the other, each on the matrix the previous one left.
  for (int k = 1; k <= 12; ++k)
    if (!(m.mask & (1 << k)))
      if (STMGLENK(K, k) != 0) return 1;
  return 0;
}

// K keeps the local matrix with its releases, S receives it in global directions.
int BTHII10(double* S, const bth::Member& m, double* K) {
  double T[9], work[12];
  if (bth::local_stiffness(m, K) != 0 || bth::rotation(m, T) != 0 || DTRLG(12, 12, K, work, T, S) != 0)
    return detail::fail("<BTHII> BTHII10");
  return 0;
}

namespace {

int direction_error(int dir, const char* routine) {
  using detail::lf::fI;
  detail::prot_raw(std::string(" Eingabefehler ") + routine + ", Richtung an Element" + fI(sulmsys.element, 5) +
                   " ist angegeben mit :" + fI(dir, 5));
  detail::prot_raw(kbase::L1(" Zulässig sind aber nur 2 oder 3"));
  return 1;
}

}  // namespace

int ELAST12(int type, const double* g, double* FEF, const bth::Member& m, int toGlobal, double* FEF0) {
  auto failed = [] { return detail::fail("<BTHII> ELAST12"); };
  // Mechanical by default; the temperature case below resets it. BTHII20 reads it after the call.
  numblk::run.elo_flag = 1;
  for (int i = 0; i < 12; ++i) FEF[i] = 0.0;
  const double L = bth::length(m);
  const double E = m.prop[0], A = m.prop[2], Iy = m.prop[3], Iz = m.prop[4];
  auto dir = [](double v) { return static_cast<int>(std::lround(v)); };
  auto el_r = [&](const char* label) {
    detail::prot(FreeLine(label) << " " << FEF[2] << " " << FEF[8] << " " << FEF[4] << " " << FEF[10]);
  };
  switch (type) {
    case 2: {
      const int d = dir(g[0]);
      const double q1 = g[1], q2 = g[2];
      if (d == 3) {
        // Check with q1 = q2 = q: the end force is q * L / 2 and the end moment q * L * L / 12.
        // For direction 2 the moments have the opposite signs.
        FEF[2] = L * (7 * q1 + 3 * q2) / 20;
        FEF[4] = -L * L * (3 * q1 + 2 * q2) / 60;
        FEF[8] = L * (3 * q1 + 7 * q2) / 20;
        FEF[10] = L * L * (2 * q1 + 3 * q2) / 60;
      } else if (d == 2) {
        FEF[1] = L * (7 * q1 + 3 * q2) / 20;
        FEF[5] = L * L * (3 * q1 + 2 * q2) / 60;
        FEF[7] = L * (3 * q1 + 7 * q2) / 20;
        FEF[11] = -L * L * (2 * q1 + 3 * q2) / 60;
      } else {
        direction_error(d, "ELAST12");
        return failed();
      }
      break;
    }
    case 3:
      FEF[3] = L * (7 * g[0] + 3 * g[1]) / 20;
      FEF[9] = L * (3 * g[0] + 7 * g[1]) / 20;
      break;
    case 4: {
      const int d = dir(g[0]);
      if (d != 3) {
        direction_error(d, "ELAST12");
        return failed();
      }
      const double a = g[1], P = g[2], b = L - a;
      // Example L = 4, a = 1, P = 16: M1 = 9, M2 = 3, and the end forces are 13.5 and 2.5, which
      // together give P.
      const double M1 = P * a * b * b / (L * L), M2 = P * b * a * a / (L * L);
      FEF[2] = (P * b + M1 - M2) / L;
      FEF[8] = (P * a + M2 - M1) / L;
      FEF[4] = -M1;
      FEF[10] = M2;
      el_r("el_r");
      break;
    }
    case 5: {
      const int d = dir(g[0]);
      if (d != 2) {
        direction_error(d, "ELAST12");
        return failed();
      }
      const double a = g[1], M0 = g[2], b = L - a;
      // For a = 0 this gives M1 = -M0 and M2 = 0, so the hinge moment stands wholly in FEF[4] with
      // no shear; for a = L it stands in FEF[10].
      double M1 = M0 * b * (3 * a / L - 1) / L, M2 = -M0 * a * (3 * b / L - 1) / L;
      FEF[2] = (M1 - M2 + M0) / L;
      FEF[8] = -(M1 - M2 + M0) / L;
      FEF[4] = -M1;
      FEF[10] = M2;
      el_r("el_r0");
      const double eps = m.N < 0.0 ? L * std::sqrt(std::fabs(m.N) / (E * Iy)) : 0.0;
      detail::prot(FreeLine("elast12,N:") << " " << m.N << " " << eps);
      // In compression the first-order values above are replaced. M2 has the opposite sign
      // convention in this branch, hence the different signs in FEF[2] and FEF[10].
      if (eps > 1.0e-6) {
        const double c = std::cos(eps), s = std::sin(eps), D = 2 * (1 - c) - eps * s;
        if (std::fabs(s) < 1e-12 || std::fabs(D) < 1e-12) {
          detail::prot(FreeLine("Stab an seiner Knicklast: Element ") << sulmsys.element << ", Normalkraft " << m.N);
          return failed();
        }
        const double al = eps * (s - eps * c) / D, b2 = eps * (eps - s) / D;
        const double ca = std::cos(eps * a / L), cb = std::cos(eps * b / L);
        const double P1 = 1 - eps * cb / s, P2 = eps * ca / s - 1;
        M1 = -(M0 / (eps * eps)) * (P1 * al - P2 * b2);
        M2 = (M0 / (eps * eps)) * (P2 * al - P1 * b2);
        FEF[2] = (M1 + M2 + M0) / L;
        FEF[8] = -FEF[2];
        FEF[4] = -M1;
        FEF[10] = -M2;
        el_r("el_r1");
      }
      break;
    }
    default: {
      numblk::run.elo_flag = 0;
      const double aT = g[0], dT = g[1], dTz = g[2], dTy = g[3];
      // Restrained expansion: warming gives equal and opposite axial forces, and a temperature
      // difference gives a constant moment without shear.
      FEF[0] = -aT * dT * E * A;
      FEF[6] = aT * dT * E * A;
      // a temperature difference over a section dimension of 0 has no
      // curvature to give
      if ((dTz != 0.0 && !(m.h[1] > 0.0)) || (dTy != 0.0 && !(m.h[0] > 0.0))) {
        detail::prot(FreeLine("Temperaturunterschied ohne Querschnittsabmessung: Element ") << sulmsys.element);
        return failed();
      }
      if (dTz != 0.0) FEF[4] = E * Iy * aT * dTz / m.h[1];
      FEF[10] = -FEF[4];
      if (dTy != 0.0) FEF[5] = -E * Iz * aT * dTy / m.h[0];
      FEF[11] = -FEF[5];
      break;
    }
  }
  // The copy keeps the fixed-end forces in member axes, before releases and rotation.
  for (int i = 0; i < 12; ++i) FEF0[i] = FEF[i];
  if (m.mask != 0x1FFE) {
    double K[144];
    const double* p = m.prop;
    if (BTHII1(K, m.N, p[0], p[1], p[3], p[4], p[5], p[2], L, m.itype) != 0) return failed();
    // ELRGLENK for freedom k needs the matrix condensed for the earlier releases but not for k
    // itself, so the condensation lags one step behind. With 5 and 11 released: vector at 5,
    // matrix at 5, vector at 11. The matrix is not needed after the last release.
    int prev = 0;
    for (int k = 1; k <= 12; ++k) {
      if (m.mask & (1 << k)) continue;
      if (prev && STMGLENK(K, prev) != 0) return failed();
      if (ELRGLENK(K, FEF, k) != 0) return failed();
      prev = k;
    }
  }
  if (toGlobal == 1) {
    double T[9], work[12];
    if (bth::rotation(m, T) != 0 || DTRLGV(12, FEF, work, T) != 0) return failed();
  }
  return 0;
}

// Adds the part of a load inside the span to a table of nteil + 1 stations with six values each.
// Loads other than type 2 in direction 3 and type 5 leave the table as it is.
int BTHIIS(int type, const double* g, const bth::Member& m, double* table, int nteil, double f) {
  detail::trace("<BTHII> BTHIIS");
  const double L = bth::length(m);
  const double E = m.prop[0], Iy = m.prop[3];
  const int d = static_cast<int>(std::lround(g[0]));
  // The last station is exactly L, free of round-off, so the comparison with a moment at the
  // member end below can hit.
  auto x_at = [&](int i) { return i == nteil ? L : i * L / nteil; };
  auto at = [&](int row, int i) -> double& { return table[6 * i + row - 1]; };
  if (type == 2 && d == 3) {
    const double p = -g[1] * f;
    for (int i = 0; i <= nteil; ++i) {
      const double x = x_at(i);
      at(5, i) -= p * x * x / 2;
      at(3, i) -= p * x;
    }
  } else if (type == 5) {
    if (d != 2) {
      direction_error(d, "BTHIIS");
      return detail::fail("<BTHII> BTHIIS");
    }
    const double a = g[1], M0 = g[2];
    for (int i = 0; i <= nteil; ++i) {
      const double x = x_at(i);
      // The moment acts from its own station on. A moment right at the far end adds nothing, since
      // no part of the member lies behind it.
      if (x < a || (i == nteil && x == a)) continue;
      // Row 1 must already contain the axial force when this routine is called.
      const double N = at(1, i);
      const double k = N < 0.0 ? std::sqrt(std::fabs(N) / (E * Iy)) : 0.0;
      at(5, i) += M0 * f * std::cos(k * (x - a));
    }
  }
  return 0;
}

int MATRT12(int set, const double* prop) {
  detail::trace("<BTHII> MATRT12");
  using detail::lf::fE;
  using detail::lf::fF;
  using detail::lf::fI;
  const bool plastic = el.npar[7] == 2;
  detail::list_raw(std::string(1, formfd.page) +
                   (plastic ? " Materialkonstanten - Satznummer" : " Material constants set number ") + fI(set, 5));
  detail::list_raw("");
  static const char* const lin[6] = {"E - Modul . . . . . . . . . .( prop(1) ). . =",
                                     "G - Modul . . . . . . . . . .( prop(2) ). . =",
                                     "A - Area / Shear  . . . . . .( prop(3) ). . =",
                                     "Iy  - Moment of Inertia . . .( prop(4) ). . =",
                                     "Iz  - Moment of Inertia . . .( prop(5) ). . =",
                                     "Torsional stiffness ( It )  .( prop(6) ). . ="};
  static const char* const pl[9] = {"E - Modul . . . . . . . . . .( prop(1) ). . =",
                                    "G - Modul . . . . . . . . . .( prop(2) ). . =",
                                    "A - Querschnittsfläche  . . .( prop(3) ). . =",
                                    "Iy - Trägheitsmoment  . . . .( prop(4) ). . =",
                                    "Iz - Trägheitsmoment  . . . .( prop(5) ). . =",
                                    "It - Torsionsträgheitsmoment ( prop(6) ). . =",
                                    "Mpl - Plastisches Moment  . .( prop(7) ). . =",
                                    "Npl - Plast. Normalkraft  . .( prop(8) ). . =",
                                    "Qpl - Plast. Querkraft  . . .( prop(9) ). . ="};
  const int n = plastic ? 9 : 6;
  // The list stops at the number of values the set really has; the two moduli are printed with an
  // exponent because of their size.
  for (int k = 0; k < n && k < el.npar[9]; ++k)
    detail::list_raw("    " + kbase::L1(plastic ? pl[k] : lin[k]) + (k < 2 ? fE(prop[k], 10, 4) : fF(prop[k], 10, 3)));
  detail::list_raw("");
  detail::list_raw("");
  return 0;
}

int INITW12() {
  detail::trace("<BTHII> INITW12");
  return 0;
}
