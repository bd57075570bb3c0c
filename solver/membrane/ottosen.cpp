// Plane model 17: concrete under the four-parameter failure surface with a
// secant stiffness. The stress of a point is always the secant matrix times
// the total strain; the secant modulus follows a rational compressive curve
// whose peak lies on the failure surface along the current stress
// direction, and a tension-softening curve once a crack has opened.
#include "solver/membrane/ottosen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "solver/membrane/pointhist.h"
#include "solver/root/listfmt.h"
#include "solver/root/principal.h"

using detail::lf::fE;
using detail::lf::fF;
using detail::lf::fI;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kBetaa = 0.8;  // stress ratio where Poisson's ratio starts to grow
constexpr double kNuf = 0.36;   // Poisson's ratio at failure

// Message of the curve parameters that leave the compressive curve without
// a single peak at the failure point (kE = E0 / (fc / EPSc)); empty if none.
std::string curve_range(double fc, double EPSc, double D, double E0) {
  const double kE = E0 / (fc / EPSc);
  if (kE <= 1.3333333333333333) return " A =" + fF(kE, 10, 4) + " less than 4/3 !  See CM[3].";
  const double lo = (1.0 - kE / 2.0) * (1.0 - kE / 2.0), hi = (kE - 1.0) * (kE - 1.0);
  if (kE <= 2.0 && (D <= lo || D > hi))
    return "Input data D=" + fF(D, 8, 2) + " exceeds the range [" + fF(lo, 10, 4) + " , " + fF(hi, 10, 4) +
           "  ]. See CM[3].";
  if (kE >= 2.0 && (D < 0.0 || D > 1.0)) return "Input data D=" + fF(D, 8, 2) + " exceeds the range  [ 0 , 1 ], see CM[3].";
  return {};
}

// Deviatoric invariants of a principal triple.
void invariants(double x1, double x2, double x3, double& I1, double& J2, double& J3) {
  I1 = x1 + x2 + x3;
  const double d1 = x1 - I1 / 3.0, d2 = x2 - I1 / 3.0, d3 = x3 - I1 / 3.0;
  J2 = (d1 * d1 + d2 * d2 + d3 * d3) / 2.0;
  J3 = (d1 * d1 * d1 + d2 * d2 * d2 + d3 * d3 * d3) / 3.0;
}

// The surface function from the invariants.
double surface(double A, double B, double K1, double K2, double fc, double I1, double J2, double J3) {
  const double c3 = 2.598076211353316 * J3 / (J2 * std::sqrt(J2));
  // atan of t = sqrt(1 - (K2 c3)^2) / (K2 c3), a quarter turn at c3 = 0
  const double y = K2 * c3;
  const double root = std::sqrt(1.0 - y * y);
  const double lambda = c3 >= 0.0 ? K1 * std::cos((y == 0.0 ? kPi / 2.0 : std::atan(root / y)) / 3.0)
                                  : K1 * std::cos(1.0471975511965976 - std::atan(root / -y) / 3.0);
  return A * J2 / (fc * fc) + lambda * std::sqrt(J2) / std::fabs(fc) + B * I1 / std::fabs(fc) - 1.0;
}

double modulus_of(const double* M, double& nu) {
  nu = M[3] / M[0];
  return M[0] * (1.0 - nu * nu);
}

int principal(const double* stress, double* s, double& theta) {
  double deg = 0;
  if (MAXMIN(stress, s[0], s[1], deg) != 0) return 1;
  theta = deg * kPi / 180.0;
  return 0;
}

int unknown_state() {
  detail::prot("ERROR! Stress state is unknown! KZs=?");
  detail::con("ERROR! Stress state is unknown! KZs=?");
  return 1;
}

}  // namespace

std::string ottosen_check(const double* p) {
  if (p[0] == 0.0) return "fc = 0 nicht zulaessig";
  if (p[1] == 0.0) return "EPSc = 0 nicht zulaessig";
  return curve_range(p[0], p[1], p[5], p[3]);
}

void MTMULT1(const double* M, const double* x, double* y) {
  for (int i = 0; i < 3; ++i) y[i] = M[i] * x[0] + M[i + 3] * x[1] + M[i + 6] * x[2];
}

void DMATRIX_OTS(double E, double nu, double* D) {
  const double G = E / (1.0 - nu * nu);
  for (int i = 0; i < 9; ++i) D[i] = 0.0;
  D[0] = D[4] = G;
  D[1] = D[3] = nu * G;
  D[8] = 0.5 * (1.0 - nu) * G;
}

void SIGSTATE_3(const double* s, int& ks, double* u) {
  const double s1 = s[0], s2 = s[1];
  if (s1 == 0.0 && s2 == 0.0) {
    ks = 0; u[0] = 0; u[1] = 0; u[2] = 0;
  } else if (s1 > 0.0 && s2 == 0.0) {
    ks = 1; u[0] = 0; u[1] = -s1; u[2] = -s1;
  } else if (s1 == 0.0 && s2 < 0.0) {
    ks = 2; u[0] = 0; u[1] = 0; u[2] = s2;
  } else if (s1 > 0.0 && s2 > 0.0) {
    ks = 3; u[0] = 0; u[1] = s2 - s1; u[2] = -s1;
  } else if (s1 < 0.0 && s2 < 0.0) {
    ks = 4; u[0] = 0; u[1] = s1; u[2] = s2;
  } else if (s1 > 0.0 && s2 < 0.0) {
    ks = 5; u[0] = 0; u[1] = -s1; u[2] = s2 - s1;
  }
}

void SIGSTATE_3Z(const double* s, double* u) {
  const double s1 = s[0], s2 = s[1];
  if (s1 > 0.0 && s2 == 0.0) {
    u[0] = s1; u[1] = 0; u[2] = 0;
  } else if (s1 > 0.0 && s2 > 0.0) {
    u[0] = s1; u[1] = s2; u[2] = 0;
  } else if (s1 > 0.0 && s2 < 0.0) {
    u[0] = s1; u[1] = 0; u[2] = s2;
  }
}

void PRINSTRAIN(const double* e, double* p) {
  const double m = (e[0] + e[1]) / 2.0, d = (e[0] - e[1]) / 2.0, g = e[2] / 2.0;
  const double r = std::sqrt(d * d + g * g);
  p[0] = m + r;
  p[1] = m - r;
}

double FAILURE_CRITERION(double A, double B, double K1, double K2, double fc, const double* u) {
  double I1, J2, J3;
  invariants(u[0], u[1], u[2], I1, J2, J3);
  return surface(A, B, K1, K2, fc, I1, J2, J3);
}

double FAILURE(double A, double B, double K1, double K2, double fc, double x, double& J2, const double* u) {
  const double r = u[2] == 0.0 ? 0.0 : u[1] / u[2];
  double I1, J3;
  invariants(u[0], r * x, x, I1, J2, J3);
  return surface(A, B, K1, K2, fc, I1, J2, J3);
}

void O618(double a, double b, double tol, double& root, double& J2, double A, double B, double K1, double K2,
          double fc, const double* u) {
  const double rho = 0.6180339887498949;
  double h = b - a;
  double x2 = a + rho * h, x1 = a + (1.0 - rho) * h;
  double F1 = FAILURE(A, B, K1, K2, fc, x1, J2, u);
  double F2 = FAILURE(A, B, K1, K2, fc, x2, J2, u);
  while (std::fabs(h) > 0.01 * tol) {
    if (std::fabs(F1) < std::fabs(F2)) {
      b = x2;
      x2 = x1;
      F2 = F1;
      h = b - a;
      x1 = a + (1.0 - rho) * h;
      F1 = FAILURE(A, B, K1, K2, fc, x1, J2, u);
    } else {
      a = x1;
      x1 = x2;
      F1 = F2;
      h = b - a;
      x2 = a + rho * h;
      F2 = FAILURE(A, B, K1, K2, fc, x2, J2, u);
    }
  }
  root = (a + b) / 2.0;
}

int EF_MODEL(double fc, double EPSc, double D, double J2, double E0, double& Ef) {
  // the values are checked when the set is read; a set that passes by
  // another way ends the run here instead of going on with a curve
  // without its peak
  const std::string why = curve_range(fc, EPSc, D, E0);
  if (!why.empty()) {
    detail::prot_raw(why);
    detail::con_raw(why);
    return 1;
  }
  const double Ec = fc / EPSc, kE = E0 / Ec;
  const double t = std::sqrt(J2) / fc - 0.5773502691896258;
  Ef = t <= 0.0 ? Ec : Ec / (1.0 + 4.0 * (kE - 1.0) * t);
  return 0;
}

double CURVE_C3(double E0, double D, double sf, double ef, double e) {
  const double x = E0 / (sf / ef);
  const double xi = std::fabs(e) / std::fabs(ef);
  return sf * (x * xi + (D - 1.0) * xi * xi) / (1.0 + (x - 2.0) * xi + D * xi * xi);
}

double POISSON_RATIO(double beta, double betaa, double nu0, double nuf, int f1) {
  if (f1 == 1) return std::min((1.0 - (1.0 - 2.0 * nuf) * 0.95) * 0.5025, 0.5);
  // at the peak (and a ratio rounded past it) the ratio at failure
  if (beta >= 1.0) return nuf;
  if (beta > betaa) {
    const double q = (beta - betaa) / (1.0 - betaa);
    return nuf - (nuf - nu0) * std::sqrt(1.0 - q * q);
  }
  return nu0;
}

int CURVE_T3(double ft, double E0, double p1, double p2, double p3, double p4, double& scr, double ecr, double e,
             double& st) {
  if (scr > ft) scr = ft;
  if (e < 0.0) {
    detail::prot(" ERROR in tension softening ! Strain < 0. ");
    detail::con(" ERROR in tension softening ! Strain < 0. ");
    return 1;
  }
  if (std::fabs(p3) <= 1e-5 && std::fabs(p4) <= 1e-5) {
    // linear
    const double eu = p1 * ecr;
    if (e >= eu) st = 0.0;
    else if (e > ecr) st = scr * (eu - e) / (eu - ecr);
    else st = E0 * e;
  } else if (std::fabs(p4) <= 1e-5) {
    // bilinear
    const double eu = p3 * ecr, ek = p2 * ecr, em = ek - (ek - ecr) * p1;
    if (e >= eu) st = 0.0;
    else if (e > ecr && e < em) st = scr * (ek - e) / (ek - ecr);
    else if (e >= em && e > ecr) st = p1 * scr * (1.0 - (e - em) / (eu - em));
    else st = E0 * e;
  } else {
    // exponential
    const double eu = p3 * ecr, sr = p1 * scr, n = p4;
    if (e >= eu) {
      st = 0.0;
    } else if (e >= ecr) {
      const double w = e - ecr;
      st = (scr - sr) * std::exp(-std::pow(w / (p2 * ecr), n)) + sr * (1.0 - w / eu);
    } else {
      st = scr * e / ecr;
    }
  }
  return 0;
}

int OTTOSEN(const double* prop, double* M, const double* strain, double* stress, double* s, double& theta, int& f1,
            int& f2, int& f3, double& scr, double& ecr) {
  const double fc = prop[0], EPSc = prop[1], ft = prop[2], E0 = prop[3], nu0 = prop[4], D = prop[5];
  const double A = prop[6], B = prop[7], K1 = prop[8], K2 = prop[9];
  const double a = 0.0, b = -1.5 * std::fabs(fc), tol = 0.0001;
  for (int pass = 0;; ++pass) {
    // 1, 2: stress of the current secant matrix, its principal values
    MTMULT1(M, strain, stress);
    if (principal(stress, s, theta) != 0) return 1;
    int ks = -1;
    double u[3] = {};
    SIGSTATE_3(s, ks, u);
    if (ks < 0) return unknown_state();
    // 3: the second pass only gives the stress of the new matrix
    if (pass > 0) return 0;
    double E = E0, nu = nu0;
    double nucur = 0;
    const double Ecur = modulus_of(M, nucur);
    bool uncracked = true;
    // 4: first crack open
    if (f2 == 1) {
      double e = s[0] / Ecur;
      if (e <= ecr) {
        f2 = 2;
        if (f3 == 1 && (s[1] <= scr || ks != 3)) f3 = 2;
      } else {
        uncracked = false;
        double st = 0;
        if (CURVE_T3(ft, E0, prop[10], prop[11], prop[12], prop[13], scr, ecr, e, st) != 0) return 1;
        E = st / e;
        nu = nu0;
        double pe[2];
        PRINSTRAIN(strain, pe);
        if (f3 == 1 && ks != 3) {
          f3 = 2;
        } else if (f3 == 1) {
          if (pe[1] < ecr && s[1] != s[0]) f3 = 2;
        } else {
          DMATRIX_OTS(E, nu, M);
          MTMULT1(M, strain, stress);
          if (principal(stress, s, theta) != 0) return 1;
          if (ks == 3 && s[1] >= scr && pe[1] >= ecr) f3 = 1;
        }
      }
    }
    // 5: uncracked (or closed) branch
    if (uncracked && ks != 0) {
      double sf = 0, J2 = 0, Ef = 0;
      O618(a, b, tol, sf, J2, A, B, K1, K2, fc, u);
      if (EF_MODEL(fc, EPSc, D, J2, E0, Ef) != 0) return 1;
      const double ef = sf / Ef;
      double e = u[2] / Ecur;
      const double sc = CURVE_C3(E0, D, sf, ef, e);
      const double beta = sc / sf;
      E = sc / e;
      if (std::fabs(e) >= std::fabs(ef)) f1 = 1;
      nu = POISSON_RATIO(beta, kBetaa, nu0, kNuf, f1);
      if ((ks == 1 || ks == 3 || ks == 5) && s[0] >= 0.5 * ft) {
        double z[3] = {};
        SIGSTATE_3Z(s, z);
        if (FAILURE_CRITERION(A, B, K1, K2, fc, z) >= 0.0) {
          f2 = 1;
          scr = s[0];
          ecr = scr / E;
          if (scr > ft) {
            scr = ft;
            ecr = ft / E0;
            e = s[0] / Ecur;
            double st = 0;
            if (CURVE_T3(ft, E0, prop[10], prop[11], prop[12], prop[13], scr, ecr, e, st) != 0) return 1;
            E = st / e;
          }
          if (f3 != 1 && ks == 3 && s[1] >= scr) f3 = 1;
          nu = nu0;
        }
      }
    }
    // 6: the new secant matrix
    DMATRIX_OTS(E, nu, M);
    if (ks == 0) return 0;
  }
}

int ILT2D17(std::int32_t* a) { return pointhist::set_up(a, 17, 6, MA2M170, "<MEMBRANE> ILT2D17", true); }

int ELT2D17(std::int32_t* a) { return pointhist::point(a, 6, MA2M171, MA2M172, "<MEMBRANE> ELT2D17"); }

int MA2M170(const std::int64_t* arr, const double* prop, std::int32_t* a, int n) {
  (void)n;
  detail::trace("<MEMBRANE> MA2M170");
  double D[9];
  DMATRIX_OTS(prop[3], prop[4], D);
  for (int p = 1; p <= plmat::points(); ++p) {
    for (int i = 0; i < 9; ++i) pointhist::put(a, arr, 1, p, i, D[i]);
    for (int q = 2; q <= 6; ++q) pointhist::put(a, arr, q, p, 0, 0.0);
  }
  if (pointhist::store_block(a, arr) != 0)
    return detail::fail("<MEMBRANE> MA2M170");
  return 0;
}

int MA2M172(std::int64_t arr1, int n, const std::int32_t* a) {
  plmat::fetch_tangent(a, arr1, n);
  return 0;
}

int MA2M171(const std::int64_t* arr, double area, const double* prop, int n, std::int32_t* a) {
  (void)area;
  (void)n;
  detail::trace("<MEMBRANE> MA2M171");
  const int p = strain2.ipoint;
  auto flag = [&](int q) { return static_cast<int>(pointhist::get(a, arr, q, p) + 0.1); };
  int f1 = flag(2), f2 = flag(3), f3 = flag(4);
  double scr = pointhist::get(a, arr, 5, p), ecr = pointhist::get(a, arr, 6, p);
  // the law starts from this point's own secant matrix (what the element
  // last left in the shared matrix belongs to another point)
  double M[9];
  for (int i = 0; i < 9; ++i) M[i] = pointhist::get(a, arr, 1, p, i);
  double s[2] = {}, theta = 0;
  if (OTTOSEN(prop, M, strain2.eps, strain2.sig, s, theta, f1, f2, f3, scr, ecr) != 0)
    return detail::fail("<MEMBRANE> MA2M171");
  strain2.s1 = s[0];
  strain2.s2 = s[1];
  strain2.angle = theta * 180.0 / kPi;
  pointhist::put(a, arr, 2, p, 0, f1);
  pointhist::put(a, arr, 3, p, 0, f2);
  pointhist::put(a, arr, 4, p, 0, f3);
  pointhist::put(a, arr, 5, p, 0, scr);
  pointhist::put(a, arr, 6, p, 0, ecr);
  // rows and columns 1 and 2 of the new matrix; the shear entries keep
  // their initial values
  for (int i : {0, 1, 3, 4}) pointhist::put(a, arr, 1, p, i, M[i]);
  if (strain2.iprint != 1) return 0;
  const double* e = strain2.eps;
  if (el.npar[11] > 0) {
    std::string l = fI(p, 3) + " ";
    for (double v : {strain2.sig[0], strain2.sig[1], strain2.sig[2], s[0], s[1], theta, e[0], e[1], e[2]})
      l += fE(v, 11, 4) + " ";
    l += fI(f2, 3) + fI(f3, 3);
    detail::list_raw(l);
  }
  if (pointhist::step_marked()) {
    pointhist::Record r;
    for (double v : {strain2.sig[0], strain2.sig[1], strain2.sig[2], s[0], s[1], theta * 57.29578}) r.real(v);
    r.integer(f2);
    r.integer(f3);
    if (r.write() != 0) return detail::fail("<MEMBRANE> MA2M171");
  }
  return 0;
}
