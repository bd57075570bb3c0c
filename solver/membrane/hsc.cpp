// Plane model 15: orthotropic concrete in the principal stress axes with
// equivalent uniaxial strains. Each principal direction follows a uniaxial
// curve whose peak comes from the biaxial envelope of the current stress
// state; the tangent is the orthotropic matrix of the two direction moduli
// turned into the principal axes. The reference angle of the principal
// axes is kept in radians.
#include "solver/membrane/hsc.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "solver/membrane/ottosen.h"
#include "solver/membrane/pointhist.h"
#include "solver/root/listfmt.h"

using detail::lf::fE;
using detail::lf::fF;
using detail::lf::fI;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kNu0 = 0.2;

double small_zero(double v) { return std::fabs(v) <= 1e-6 ? 0.0 : v; }

void trace_peaks(const double* spk, const double* epk, const double* eu) {
  for (int i = 0; i < 2; ++i)
    detail::list_raw(" new_m {SIGic}=" + fE(spk[i], 12, 5) + " {EPSic}=" + fE(epk[i], 12, 5) +
                     " {EPSiu}=" + fE(eu[i], 12, 6));
}

int unknown_state() {
  detail::prot("ERROR! Stress state is unknown! KZs=?");
  detail::con("ERROR! Stress state is unknown! KZs=?");
  return 1;
}

}  // namespace

std::string hsc_check(const double* p) {
  if (!(p[0] < 0.0)) return "Druckfestigkeit fc " + fF(p[0], 10, 3) + " nicht negativ";
  if (!(p[1] > 0.0)) return "Zugfestigkeit ft " + fF(p[1], 10, 3) + " nicht positiv";
  if (!(p[3] > 0.0)) return "Bruchenergie Gf " + fF(p[3], 10, 3) + " nicht positiv";
  if (!(p[4] > 0.0)) return "E-Modul E0 " + fF(p[4], 10, 1) + " nicht positiv";
  return {};
}

void MAXMIN15(const double* st, double& s1, double& s2, double& theta) {
  const double b = (st[0] + st[1]) / 2.0, c = (st[0] - st[1]) / 2.0;
  const double r = std::sqrt(c * c + st[2] * st[2]);
  s1 = b + r;
  s2 = b - r;
  if (std::fabs(r) < 1e-6) s1 = s2;
  double t = st[2];
  const double m = std::max({std::fabs(s1), std::fabs(s2), std::fabs(t)});
  if (m != 0.0) {
    if (std::fabs(s1) / m < 1e-6) s1 = 0.0;
    if (std::fabs(s2) / m < 1e-6) s2 = 0.0;
    if (std::fabs(t) / m < 1e-6) t = 0.0;
  }
  theta = (std::fabs(c) >= 1e-6 || std::fabs(t) >= 1e-6) ? 0.5 * std::atan2(t, c) : 0.0;
  const double q = b + c * std::cos(2.0 * theta) + t * std::sin(2.0 * theta);
  if (std::fabs(q - s2) < std::fabs(q - s1)) theta = theta < 0.0 ? theta + kPi / 2.0 : theta - kPi / 2.0;
}

void TMATRIX(double theta, double T[3][3]) {
  const double c = std::cos(theta), s = std::sin(theta);
  T[0][0] = c * c; T[0][1] = s * s; T[0][2] = s * c;
  T[1][0] = s * s; T[1][1] = c * c; T[1][2] = -s * c;
  T[2][0] = -2.0 * s * c; T[2][1] = 2.0 * s * c; T[2][2] = c * c - s * s;
}

void SIGSTATE(const double* s, int& ks) {
  const double s1 = s[0], s2 = s[1];
  if (s1 == 0.0 && s2 == 0.0) ks = 0;
  else if (s1 > 0.0 && s2 == 0.0) ks = 1;
  else if (s1 == 0.0 && s2 < 0.0) ks = 2;
  else if (s1 > 0.0 && s2 > 0.0) ks = 3;
  else if (s1 < 0.0 && s2 < 0.0) ks = 4;
  else if (s1 > 0.0 && s2 < 0.0) ks = 5;
  else ks = -1;
}

void EQUISTRAIN4(const double* s, const double* sold, const double* E, double& theta_ref, double theta_new,
                 double theta_old, double* eu) {
  const double q = kPi / 4.0;
  const double dold = std::fabs(theta_old - theta_ref), dnew = std::fabs(theta_new - theta_ref);
  auto within = [](double d, double lo, double hi) { return d > lo && d < hi; };
  const bool same = (dold < q && dnew < q) || (within(dold, q, 3 * q) && within(dnew, q, 3 * q)) ||
                    (within(dold, 3 * q, kPi) && within(dnew, 3 * q, kPi));
  if (same) {
    for (int i = 0; i < 2; ++i) {
      if (std::fabs(E[i]) >= 0.01) eu[i] += (s[i] - sold[i]) / E[i];
      else eu[i] += eu[i] >= 0.0 ? 1e-6 : -1e-6;
    }
    return;
  }
  // the principal directions have swapped
  const double eu1 = eu[0];
  eu[0] = E[1] == 0.0 ? eu[1] : eu[1] + (s[0] - sold[1]) / E[1];
  eu[1] = E[0] == 0.0 ? eu1 : eu1 + (s[1] - sold[0]) / E[0];
  theta_ref = theta_ref > 0.0 ? theta_ref - kPi / 2.0 : theta_ref + kPi / 2.0;
}

void CALEPSIC(double fc, double R, double eps0, const double* spk, double* epk) {
  for (int i = 0; i < 2; ++i) {
    const double x = spk[i] / fc;
    epk[i] = std::fabs(spk[i]) < std::fabs(fc) ? eps0 * (-1.6 * x * x * x + 2.25 * x * x + 0.35 * x)
                                               : eps0 * (R * x - R + 1.0);
  }
}

void STRAINIC(int ks, double fc, double ft, double E0, double R, const double* s, double* spk, double* epk) {
  const double et = ft / E0;
  switch (ks) {
    case 1: case 3:
      spk[0] = spk[1] = ft;
      epk[0] = epk[1] = et;
      break;
    case 2:
      spk[0] = ft; spk[1] = fc;
      epk[0] = et; epk[1] = kHscEps0;
      break;
    case 4: {
      const double alpha = s[0] / s[1];
      spk[1] = (1.0 + 3.65 * alpha) * fc / ((1.0 + alpha) * (1.0 + alpha));
      spk[0] = alpha * spk[1];
      CALEPSIC(fc, R, kHscEps0, spk, epk);
      break;
    }
    case 5: {
      const double alpha = s[0] / s[1];
      spk[0] = ft;
      spk[1] = alpha > ft / (0.65 * fc) ? (1.0 + 3.28 * alpha) * fc / ((1.0 + alpha) * (1.0 + alpha)) : 0.65 * fc;
      CALEPSIC(fc, R, kHscEps0, spk, epk);
      epk[0] = et;
      break;
    }
    default: break;
  }
}

void CURVE_C(double ft, double fc, double spk, double epk, double E0, double eu, double& s, double& Et) {
  if (eu > 0.0) {
    // a direction in compression with a stretching strain: the tension
    // curve at a fixed small strain
    int f = 0;
    CURVE_T(ft, fc, ft, E0, 0.0001, 9.0137e-05, s, Et, f);
    detail::list_raw(" ----Strain <= 0, but now  eps=" + fE(eu, 12, 6) + fI(f, 5));
    return;
  }
  const double Esec = spk / epk, k = E0 / Esec, eta = eu / epk;
  const double a = 0.5 * k + 1.0, g = 0.25 * a * a - 0.5;
  double elim = g >= 0.0 ? epk * (0.5 * a + std::sqrt(g)) : 1.5 * epk;
  if (std::fabs(elim) < std::fabs(epk)) elim = 1.5 * epk;
  if (eu >= elim) {
    const double d = 1.0 + (k - 2.0) * eta;
    s = spk * (k * eta - eta * eta) / d;
    Et = spk * (k - 2.0 * eta + (2.0 - k) * eta * eta) / (epk * d * d);
  } else {
    const double el = elim / epk;
    const double xi = 4.0 * (el * el * (k - 2.0) + 2.0 * el - k) / ((el * (k - 2.0) + 1.0) * (el * (k - 2.0) + 1.0));
    const double A = xi / el - 2.0 / (el * el), B = 4.0 / el - xi;
    const double d = A * eta * eta + B * eta;
    s = spk / d;
    Et = -(2.0 * A * eta + B) * spk / (d * d * epk);
  }
}

void CURVE_T(double ft, double fc, double spk, double E0, double Gf, double eu, double& s, double& Et, int& f) {
  const double et = spk / E0, b = Gf * et, eend = et + b;
  if (eu > eend) {
    s = 0.0; Et = 0.0; f = 1;
  } else if (eu >= et) {
    s = spk * (eend - eu) / b; Et = -spk / b; f = 1;
  } else if (eu >= 0.0) {
    s = E0 * eu; Et = E0; f = 0;
  } else {
    detail::list_raw("===Strain >=0, but now eps=" + fE(eu, 12, 6));
    CURVE_C(ft, fc, fc, kHscEps0, E0, eu, s, Et);
  }
}

void MODISIG(double theta, const double* s, double* st) {
  const double c = small_zero(std::cos(theta)), sn = small_zero(std::sin(theta));
  st[0] = c * c * s[0] + sn * sn * s[1];
  st[1] = sn * sn * s[0] + c * c * s[1];
  st[2] = sn * c * (s[0] - s[1]);
  const double m = std::max({std::fabs(st[0]), std::fabs(st[1]), std::fabs(st[2])});
  if (m != 0.0)
    for (int i = 0; i < 3; ++i)
      if (std::fabs(st[i]) / m < 1e-6) st[i] = 0.0;
}

double POISSONRATIO(int ks, double fc, const double* spk, const double* s, int f1) {
  double nu = kNu0;
  if (ks == 2 || ks == 5) {
    const double a = s[1] / fc, b = s[0] / spk[0];
    nu = std::min(kNu0 + 0.6 * a * a * a * a + 0.4 * b * b * b * b, 0.99);
  }
  if (f1 == 1) nu = kNu0;
  return nu;
}

void DMATRIX(const double* E, double nu, double theta, double* D) {
  const double c = small_zero(std::cos(theta)), s = small_zero(std::sin(theta));
  const double g = 1.0 - nu * nu, Em = std::sqrt(std::fabs(E[0] * E[1]));
  D[0] = (E[0] * c * c + E[1] * s * s) / g;
  D[4] = (E[0] * s * s + E[1] * c * c) / g;
  D[1] = D[3] = nu * Em / g;
  D[2] = D[6] = D[5] = D[7] = 0.5 * (E[0] - E[1]) * s * c / g;
  D[8] = 0.25 * (E[0] + E[1] - 2.0 * nu * Em) / g;
}

int HSC(double fc, double ft, double E0, double R, double Gf, const double* deps, const double* sold, double* snew,
        HscPoint& pt, double* s, double& theta) {
  // 1: the strain increment in the old principal axes
  double s1o = 0, s2o = 0, tho = 0;
  MAXMIN15(sold, s1o, s2o, tho);
  double T[3][3];
  TMATRIX(tho, T);
  double dp[3];
  for (int i = 0; i < 3; ++i) dp[i] = T[i][0] * deps[0] + T[i][1] * deps[1] + T[i][2] * deps[2];
  // 2, 3: trial stress with the last tangent, its principal state
  double dt[3], trial[3];
  MTMULT1(pt.D, deps, dt);
  for (int i = 0; i < 3; ++i) trial[i] = sold[i] + dt[i];
  double thn = 0;
  MAXMIN15(trial, s[0], s[1], thn);
  int ks = -1;
  SIGSTATE(s, ks);
  if (ks < 0) return unknown_state();
  // 4: equivalent uniaxial strains
  if (pt.f1 == 1 && pt.f2 == 1) {
    pt.eu[0] += dp[0];
    pt.eu[1] += dp[1];
  } else if (pt.f1 == 1) {
    pt.eu[0] += dp[0] + 0.2 * dp[1];
    pt.eu[1] += dp[1];
  } else {
    const double so[2] = {s1o, s2o};
    EQUISTRAIN4(s, so, pt.E, pt.theta_ref, thn, tho, pt.eu);
  }
  // 5: peaks of the trial state
  double spk[2] = {}, epk[2] = {};
  STRAINIC(ks, fc, ft, E0, R, s, spk, epk);
  trace_peaks(spk, epk, pt.eu);
  // 6, 7: the uniaxial curves
  if (ks == 2 || ks == 4 || ks == 5) CURVE_C(ft, fc, spk[1], epk[1], E0, pt.eu[1], s[1], pt.E[1]);
  if (ks == 4) CURVE_C(ft, fc, spk[0], epk[0], E0, pt.eu[0], s[0], pt.E[0]);
  if (ks == 1 || ks == 3 || ks == 5) CURVE_T(ft, fc, spk[0], E0, Gf, pt.eu[0], s[0], pt.E[0], pt.f1);
  if (ks == 3) CURVE_T(ft, fc, spk[1], E0, Gf, pt.eu[1], s[1], pt.E[1], pt.f2);
  // 8: new stress
  MODISIG(thn, s, snew);
  detail::list_raw(" SIGgn(1)=" + fE(snew[0], 12, 5) + " (2)=" + fE(snew[1], 12, 5) + " (3)=" + fE(snew[2], 12, 5));
  // 9: its principal state, peaks and Poisson's ratio
  MAXMIN15(snew, s[0], s[1], theta);
  SIGSTATE(s, ks);
  if (ks < 0) return unknown_state();
  STRAINIC(ks, fc, ft, E0, R, s, spk, epk);
  pt.nu = POISSONRATIO(ks, fc, spk, s, pt.f1);
  // 10: tangent
  detail::list_raw(" new:     E1=" + fE(pt.E[0], 12, 4) + "  E2=" + fE(pt.E[1], 12, 4) + " v=" + fF(pt.nu, 10, 4));
  DMATRIX(pt.E, pt.nu, theta, pt.D);
  for (int i = 0; i < 3; ++i)
    detail::list_raw(" new [Dg]" + fE(pt.D[i], 12, 5) + fE(pt.D[i + 3], 12, 5) + fE(pt.D[i + 6], 12, 5));
  return 0;
}

int ILT2D15(std::int32_t* a) { return pointhist::set_up(a, 15, 9, MA2M150, "<MEMBRANE> ILT2D15", false); }

int ELT2D15(std::int32_t* a) { return pointhist::point(a, 9, MA2M151, MA2M152, "<MEMBRANE> ELT2D15"); }

int MA2M150(const std::int64_t* arr, const double* prop, std::int32_t* a, int n) {
  (void)n;
  detail::trace("<MEMBRANE> MA2M150");
  const double E0 = prop[4];
  const double d11 = E0 / (1.0 - kNu0 * kNu0);
  const double D[9] = {d11, kNu0 * d11, 0, kNu0 * d11, d11, 0, 0, 0, 0.5 * E0 * (1.0 - kNu0) / (1.0 - kNu0 * kNu0)};
  for (int p = 1; p <= plmat::points(); ++p) {
    for (int i = 0; i < 9; ++i) pointhist::put(a, arr, 1, p, i, D[i]);
    pointhist::put(a, arr, 2, p, 0, 0.0);
    for (int k = 0; k < 3; ++k) {
      pointhist::put(a, arr, 3, p, k, 0.0);
      pointhist::put(a, arr, 4, p, k, 0.0);
    }
    for (int k = 0; k < 2; ++k) {
      pointhist::put(a, arr, 5, p, k, 0.0);
      pointhist::put(a, arr, 6, p, k, E0);
    }
    pointhist::put(a, arr, 7, p, 0, kNu0);
    // the flags' words (a real's space each, the first word used)
    pointhist::put(a, arr, 8, p, 0, 0.0);
    pointhist::put(a, arr, 9, p, 0, 0.0);
  }
  if (pointhist::store_block(a, arr) != 0)
    return detail::fail("<MEMBRANE> MA2M150");
  return 0;
}

int MA2M152(std::int64_t arr1, int n, const std::int32_t* a) {
  plmat::fetch_tangent(a, arr1, n);
  return 0;
}

int MA2M151(const std::int64_t* arr, double area, const double* prop, int n, std::int32_t* a) {
  (void)area;
  (void)n;
  const int p = strain2.ipoint;
  using pointhist::get;
  using pointhist::put;
  HscPoint pt;
  double deps[3], sold[3];
  for (int k = 0; k < 3; ++k) {
    deps[k] = strain2.eps[k] - get(a, arr, 3, p, k);
    sold[k] = get(a, arr, 4, p, k);
  }
  for (int k = 0; k < 2; ++k) {
    pt.eu[k] = get(a, arr, 5, p, k);
    pt.E[k] = get(a, arr, 6, p, k);
  }
  for (int i = 0; i < 9; ++i) pt.D[i] = get(a, arr, 1, p, i);
  pt.theta_ref = get(a, arr, 2, p);
  pt.nu = get(a, arr, 7, p);
  pt.f1 = a[pointhist::at(arr, 8, p)];
  pt.f2 = a[pointhist::at(arr, 9, p)];
  double snew[3] = {}, s[2] = {}, theta = 0;
  if (HSC(prop[0], prop[1], prop[4], prop[2], prop[3], deps, sold, snew, pt, s, theta) != 0)
    return detail::fail("<MEMBRANE> MA2M151");
  for (int k = 0; k < 3; ++k) {
    strain2.sig[k] = snew[k];
    put(a, arr, 4, p, k, snew[k]);
    put(a, arr, 3, p, k, strain2.eps[k]);
  }
  for (int i = 0; i < 9; ++i) put(a, arr, 1, p, i, pt.D[i]);
  for (int k = 0; k < 2; ++k) {
    put(a, arr, 5, p, k, pt.eu[k]);
    put(a, arr, 6, p, k, pt.E[k]);
  }
  put(a, arr, 7, p, 0, pt.nu);
  // the reference angle follows the principal axes through the first step
  put(a, arr, 2, p, 0, sol.i[10] == 1 ? theta : pt.theta_ref);
  a[pointhist::at(arr, 8, p)] = pt.f1;
  a[pointhist::at(arr, 9, p)] = pt.f2;
  strain2.s1 = s[0];
  strain2.s2 = s[1];
  strain2.angle = theta * 180.0 / kPi;
  if (strain2.iprint != 1) return 0;
  const double* e = strain2.eps;
  if (el.npar[11] > 0 && sol.i[10] > 1) {
    std::string l = fI(p, 3) + " ";
    for (double v : {snew[0], snew[1], snew[2], s[0], s[1], theta, pt.eu[0], pt.eu[1], e[0], e[1], e[2]})
      l += fE(v, 11, 4) + " ";
    l += fI(pt.f1, 3) + fI(pt.f2, 3);
    detail::list_raw(l);
  }
  if (pointhist::step_marked()) {
    // the angle in radians, as the model keeps it
    pointhist::Record r;
    for (double v : {snew[0], snew[1], snew[2], s[0], s[1], theta}) r.real(v);
    r.integer(pt.f1);
    r.integer(pt.f2);
    if (r.write() != 0) return detail::fail("<MEMBRANE> MA2M151");
  }
  return 0;
}
