// Plane model 16: orthotropic masonry in the element's axes with
// power-law hardening, plane stress. Direction n (normal to the bed joints)
// is the element's y, direction p (along them) its x; the model holds its
// values in the order (n, p, shear), the point stiffness in element order
// (x, y, shear). Stresses come from the secant stiffness of the last call
// (stress rule 1) or from the power law solved for the total strains (rule
// 2); the fracture and crack kernels of the theory of Ganz (1) or Mann (2)
// lower stresses and stiffness of a failed point. The material set is the
// kernels' fracture record as it stands.
#include <algorithm>
#include <cmath>
#include <string>

#include "solver/libs/history.h"
#include "solver/membrane/masonry.h"
#include "solver/membrane/plmat.h"
#include "solver/membrane/strain2.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/listfmt.h"
#include "solver/root/numio.h"
#include "solver/root/protocol.h"

using detail::FreeLine;
using plmat::rd;
using plmat::wr;

namespace {

// Words of the set (1-based) and the shear modulus: word 22 when it is at
// least 10, else the isotropic value of the mean modulus.
double word(const double* m, int k) { return m[k - 1]; }
double shear_modulus(const double* m) {
  if (word(m, 22) >= 10.0) return word(m, 22);
  return (0.5 * word(m, 1) + 0.5 * word(m, 2)) / (2.0 * (1.0 + word(m, 3)));
}
double sgn(double x) { return x < 0 ? -1.0 : 1.0; }
// Strain of the power law at stress S (modulus E, reference stress b,
// exponent n).
double power(double S, double b, double n) { return 0.001 * sgn(S) * std::pow(std::fabs(S) / b, n); }

// Factors in model order (n, p, shear).
double f(const double* F, int i, int j) { return F[(i - 1) + 3 * (j - 1)]; }
// Stiffness K in model order stored in element order.
void store(double* D, const double K[3][3], const double* F) {
  std::fill(D, D + 9, 0.0);
  D[0] = K[1][1] * f(F, 2, 2);
  D[4] = K[0][0] * f(F, 1, 1);
  D[3] = K[1][0] * f(F, 2, 1);
  D[1] = K[0][1] * f(F, 1, 2);
  D[8] = K[2][2] * f(F, 3, 3);
}

// Point p's words: stiffness (3 x 3), code, flag, previous shear strain.
std::int64_t stiffness_at(const std::int64_t* arr, int p) { return arr[1] + 18 * static_cast<std::int64_t>(p - 1); }

}  // namespace

int ILT2D16(std::int32_t* a) {
  detail::trace("<MEMBRANE> ILT2D16");
  if (plmat::lay_out(dim.group_end, 16) != 0) return detail::fail("<MEMBRANE> ILT2D16");
  if (plmat::mode() != 1) return 0;
  const double* prop = plmat::current_set(a);
  std::int64_t arr[6];
  for (int k = 1; k <= 5; ++k) arr[k] = plmat::word(k);
  if (!prop || MA2M160(arr, prop, a, 3) != 0) return detail::fail("<MEMBRANE> ILT2D16");
  return 0;
}

int ELT2D16(std::int32_t* a) {
  detail::trace("<MEMBRANE> ELT2D16");
  int rc = 0;
  if (plmat::mode() == 2) {
    rc = MA2M162(plmat::word(1), 3, a);
  } else {
    const double* prop = plmat::current_set(a);
    std::int64_t arr[6];
    for (int k = 1; k <= 5; ++k) arr[k] = plmat::word(k);
    rc = prop ? MA2M161(arr, prop, 3, a) : 1;
  }
  if (rc != 0) return detail::fail("<MEMBRANE> ELT2D16");
  return 0;
}

int MA2M160(const std::int64_t* arr, const double* prop, std::int32_t* a, int n) {
  detail::trace("<MEMBRANE> MA2M160");
  (void)n;
  const double En = word(prop, 1), Ep = word(prop, 2), nu = word(prop, 3);
  const double fq = 1.0 / (1.0 - nu * nu), Em = 0.5 * En + 0.5 * Ep;
  const int np = plmat::points();
  for (int p = 1; p <= np; ++p) {
    const double D[9] = {Ep * fq, Em * fq * nu, 0.0, Em * fq * nu, En * fq, 0.0, 0.0, 0.0, Em / (2.0 * (1.0 + nu))};
    for (int i = 0; i < 9; ++i) wr(a, stiffness_at(arr, p) + 2 * i, D[i]);
    a[arr[2] + p - 1] = 0;
    a[arr[3] + p - 1] = 0;
    wr(a, arr[4] + 2 * static_cast<std::int64_t>(p - 1), 0.0);
  }
  if (NLWRIT(a, a + arr[1], plmat::block_length(), numblk::run.nl_old, 1) != 0)
    return detail::fail("<MEMBRANE> MA2M160");
  return 0;
}

int MA2M162(std::int64_t arr1, int n, const std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M162");
  (void)n;
  plmat::fetch_tangent(a, arr1, 3);
  return 0;
}

int MA2M161(const std::int64_t* arr, const double* prop, int n, std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M161");
  (void)n;
  auto failed = [] { return detail::fail("<MEMBRANE> MA2M161"); };
  const int p = strain2.ipoint;
  double D[9];
  for (int i = 0; i < 9; ++i) D[i] = rd(a, stiffness_at(arr, p) + 2 * i);
  std::int32_t& code = a[arr[2] + p - 1];
  std::int32_t& flag = a[arr[3] + p - 1];
  const std::int64_t gw = arr[4] + 2 * static_cast<std::int64_t>(p - 1);
  double gprev = rd(a, gw);
  if (MP16(D, prop, code, flag, gprev) != 0) return failed();
  for (int i = 0; i < 9; ++i) wr(a, stiffness_at(arr, p) + 2 * i, D[i]);
  wr(a, gw, gprev);
  if (strain2.iprint != 1) return 0;
  using detail::lf::fE;
  using detail::lf::fF;
  using detail::lf::fI;
  if (el.npar[11] > 0) {
    const bool axi = el.npar[4] == 0;
    std::string l = std::string(13, ' ') + fI(p, 5);
    for (int i = 0; i < (axi ? 4 : 3); ++i) l += fE(strain2.sig[i], 15, 4);
    l += fE(strain2.s1, 15, 4) + fE(strain2.s2, 15, 4) + fF(strain2.angle, 10, 2);
    l += fI(code, axi ? 4 : 6) + fI(flag, axi ? 4 : 6);
    detail::list_raw(l);
  }
  if (masonry::record_wanted()) {
    masonry::Record r;
    for (double v : {strain2.sig[0], strain2.sig[1], strain2.sig[2], strain2.s1, strain2.s2, strain2.angle}) r.real(v);
    r.integer(code);
    r.integer(flag);
    if (r.write() != 0) return failed();
  }
  return 0;
}

int MP16(double* D, const double* prop, std::int32_t& code, std::int32_t& flag, double& gprev) {
  detail::trace("<MEMBRANE> MP16");
  auto failed = [] { return detail::fail("<MEMBRANE> MP16"); };
  static double F[9];
  int old = 0;
  const int theory = static_cast<int>(word(prop, 20));
  const int rule = static_cast<int>(word(prop, 21));
  const double e_n = strain2.eps[1], e_p = strain2.eps[0], gamma = strain2.eps[2];
  double nu = word(prop, 3);
  const double fq = 1.0 / (1.0 - nu * nu);
  std::fill(F, F + 9, 1.0);
  // a cracked point loses the lateral coupling of its secant stresses
  if (flag == 1 && code != 0 && code != 41 && code != 42 && code != 90) nu = 0.0;
  double s_n = 0, s_p = 0, tau = 0;
  if (rule == 1) {
    s_n = fq * (D[4] * e_n + nu * D[0] * e_p);
    s_p = fq * (D[0] * e_p + nu * D[4] * e_n);
    tau = D[8] * gamma;
  } else if (rule == 2) {
    if (ITER16(prop, e_n, e_p, gamma, s_n, s_p, tau, nu) != 0) return failed();
  }
  for (double* v : {&s_n, &s_p, &tau})
    if (std::fabs(*v) < 1e-4) *v = 0.0;
  if (HAUPT16(s_n, s_p, tau) != 0) return failed();
  int c = code, st = flag;
  auto fracture = [&]() {
    int rc = 0;
    if (theory == 1) rc = BRUCH16(prop, F, c, old, st, s_n, s_p, tau, gprev);
    if (theory == 2) rc = BRUCH16M(prop, F, c, old, st, s_n, s_p, tau, gprev);
    if (theory == 1 || theory == 2) gprev = gamma;
    return rc;
  };
  bool tangent = rule == 2;
  bool checked = false;
  if (flag == 1) {
    old = c;
    if (fracture() != 0) return failed();
    int rc = 0;
    if (theory == 1) rc = CRACK16(prop, F, old, st, s_n, s_p, tau);
    if (theory == 2) rc = CRACK16M(prop, F, old, st, s_n, s_p, tau);
    if (rc != 0) return failed();
    if (theory == 1 || theory == 2) gprev = gamma;
    st = 1;
    if (HAUPT16(s_n, s_p, tau) != 0) return failed();
    checked = rule == 1 || rule == 2;
  }
  if (!checked) {
    if (fracture() != 0) return failed();
    if (HAUPT16(s_n, s_p, tau) != 0) return failed();
  }
  code = c;
  flag = st;
  const int rc = tangent ? ELPLA(D, prop, s_n, s_p, tau, F) : ELA(D, prop, F);
  if (rc != 0) return failed();
  return 0;
}

int ITER16(const double* prop, double e_n, double e_p, double gamma, double& s_n, double& s_p, double& tau,
           double& nu) {
  detail::trace("<MEMBRANE> ITER16");
  nu = word(prop, 3);
  const double En = word(prop, 1), Ep = word(prop, 2), G = shear_modulus(prop);
  const double bn = word(prop, 4), bp = word(prop, 5), bt = word(prop, 6);
  const double nn = word(prop, 7), np = word(prop, 8), nt = word(prop, 9);
  // the iteration works on strains within bounds
  const double en = std::clamp(e_n, -1.0, 1.0), ep = std::clamp(e_p, -1.0, 1.0), g = std::clamp(gamma, -1.5, 1.5);
  auto diag = [](const char* text, auto v) { numio::unit8((FreeLine(text) << v).str()); };
  // normal pair
  double Mn = std::fabs(en) < 1e-4 ? En : En / (10000.0 * std::fabs(en));
  double Mp = std::fabs(ep) < 1e-4 ? Ep : Ep / (10000.0 * std::fabs(ep));
  double Sn = 0, Sp = 0, rn = en, rp = ep;
  bool slow = false;
  for (int k = 0;; ++k) {
    const double dSn = rn * Mn + nu * rp * Mp, dSp = rp * Mp + nu * rn * Mn;
    Sn += dSn;
    Sp += dSp;
    rn = en - (Sn / En + power(Sn, bn, nn) - nu * Sp / Ep);
    rp = ep - (Sp / Ep + power(Sp, bp, np) - nu * Sn / En);
    if (slow) {
      Mn = En / 300.0;
      Mp = Ep / 300.0;
    }
    if ((std::fabs(rn) < std::fabs(en / 10000.0) && std::fabs(rp) < std::fabs(ep / 10000.0)) ||
        (std::fabs(dSn) < 1e-4 && std::fabs(dSp) < 1e-4))
      break;
    if (k > 250) slow = true;
    if (k > 50000) {
      // no convergence: the sums reached so far
      diag("sig_n1  ", Sn);
      diag("sig_p1  ", Sp);
      diag("eps_n   ", en);
      diag("eps_p   ", ep);
      diag("k       ", k);
      break;
    }
  }
  s_n = Sn;
  s_p = Sp;
  // shear
  slow = false;
  double Mt = std::fabs(g) < 2e-5 ? G : G / (200000.0 * std::fabs(g));
  double T = 0, rt = g;
  for (int k = 0;; ++k) {
    const double dT = rt * Mt;
    T += dT;
    rt = g - (T / G + power(T, bt, nt));
    if (slow) Mt = G / 2000.0;
    if (std::fabs(rt) < std::fabs(g / 10000.0) || std::fabs(dT) < 1e-4) break;
    if (k > 250) slow = true;
    if (k > 50000) {
      diag("sig_np1  ", T);
      diag("eps_np   ", g);
      diag("i       ", k);
      break;
    }
  }
  tau = T;
  return 0;
}

int ELA(double* D, const double* prop, const double* F) {
  detail::trace("<MEMBRANE> ELA");
  const double En = word(prop, 1), Ep = word(prop, 2), nu = word(prop, 3);
  const double fq = 1.0 / (1.0 - nu * nu), Em = 0.5 * Ep + 0.5 * En;
  const double K[3][3] = {{En * fq, Em * fq * nu, 0.0}, {Em * fq * nu, Ep * fq, 0.0}, {0.0, 0.0, shear_modulus(prop)}};
  store(D, K, F);
  return 0;
}

int ELPLA(double* D, const double* prop, double s_n, double s_p, double tau, const double* F) {
  detail::trace("<MEMBRANE> ELPLA");
  const double En = word(prop, 1), Ep = word(prop, 2), nu = word(prop, 3), G = shear_modulus(prop);
  // inverse slope of the power-law strain at the stress
  auto H = [](double s, double b, double n) {
    return std::fabs(s) > 1e-5 ? 1000.0 * b / n * std::pow(std::fabs(s) / b, 1.0 - n) : 1e10;
  };
  const double Hn = H(s_n, word(prop, 4), word(prop, 7)), Hp = H(s_p, word(prop, 5), word(prop, 8)),
               Ht = H(tau, word(prop, 6), word(prop, 9));
  const double Cnn = 1.0 / En + 1.0 / Hn, Cpp = 1.0 / Ep + 1.0 / Hp, Cnp = -nu / En, Cpn = -nu / Ep;
  const double Ctt = 1.0 / G + 1.0 / Ht;
  const double det = Cnn * Cpp - Cnp * Cpn;
  const double Knp = -Cnp / det, Kpn = -Cpn / det, Ks = 0.5 * Knp + 0.5 * Kpn;
  const double K[3][3] = {{Cpp / det, Ks, 0.0}, {Ks, Cnn / det, 0.0}, {0.0, 0.0, 1.0 / Ctt}};
  store(D, K, F);
  return 0;
}

int BRUCH1(double* D, double* S, const double* m, std::int32_t& flag, std::int32_t& code, double divisor) {
  detail::trace("<MEMBRANE> BRUCH1");
  const double s1 = S[0], s2 = S[1], s3 = S[2];
  auto d = [&](int i, int j) -> double& { return D[(i - 1) + 3 * (j - 1)]; };
  const double d1 = d(1, 1), d2 = d(2, 2), d3 = d(3, 3);
  const double r = word(m, 13), rs = word(m, 14), t1 = word(m, 7), c = word(m, 8), t2 = word(m, 15);
  double a = word(m, 19);
  const double b = word(m, 20), q = word(m, 22), mu = word(m, 12);
  const double sg = s3 < 0 ? -1.0 : 1.0;
  d(1, 2) = d(2, 1) = 0.0;
  if (code == 20) {
    for (int i = 0; i < 3; ++i)
      if (std::fabs(S[i]) > 1e-10) S[i] *= r;
    for (int i = 1; i <= 3; ++i)
      if (std::fabs(d(i, i)) > 1e-5) d(i, i) *= r;
    return 0;
  }
  if (s1 > t1) {
    S[0] = r * r * s1;
    d(1, 1) = r * d1;
    d(3, 3) = r * d3;
    code = 92;
    flag = 1;
  } else if (s1 < c) {
    S[0] = r * r * s1;
    S[1] = r * r * s2;
    S[2] = r * rs * s3;
    d(1, 1) = r * d1;
    d(2, 2) = r * d2;
    d(3, 3) = r * d3;
    code = 22;
    flag = -1;
    return 0;
  }
  if (s2 > t2 || s2 > a / b) {
    S[0] = r * s1;
    S[1] = r * r * s2;
    S[2] = r * rs * s3;
    d(2, 2) = r * d2;
    d(3, 3) = r * d3;
    code = 91;
    flag = 1;
  } else if (s2 < c) {
    S[0] = r * s1;
    S[1] = r * s2;
    S[2] = r * s3;
    d(1, 1) = r * d1;
    d(2, 2) = r * d2;
    d(3, 3) = r * d3;
    code = 20;
    flag = -1;
    return 0;
  }
  if (flag == 1) a = 0.0;
  const double T1 = a - b * s2;
  const double T2 = q > 1e-20 ? q / static_cast<double>(2.3f) * std::sqrt(1.0 - s2 / q) : 0.0;
  const double T3 = divisor > 1e-20 ? (c - s2) / divisor : 0.0;
  if (std::fabs(s3) < T1 && std::fabs(s3) < T2 && std::fabs(s3) < T3) {
    flag = 0;
    code = code != 0 ? 88 : 0;
    return 0;
  }
  const double A = a / b, B = -c, C = -(c - a * mu) / (1.0 + b * mu);
  if (s2 > A && s2 > C) {
    if (std::fabs(s3) > T1) {
      S[2] = sg * T1;
      d(3, 3) = rs * d3;
    }
    return 0;
  }
  if (s2 <= A && s2 <= C) {
    if (std::fabs(s3) > T3) {
      S[0] *= r;
      S[1] *= r;
      S[2] = sg * T3;
      d(1, 1) = rs * d1;
      d(2, 2) = rs * d2;
      d(3, 3) = rs * d3;
      code = 20;
      flag = 1;
    }
    return 0;
  }
  // between the bounds the unit strength limits the shear
  if (B <= s2 && s2 <= A && std::fabs(s3) > T2) {
    S[0] *= r;
    S[2] = sg * T2;
    d(1, 1) = rs * d1;
    d(2, 2) = rs * d2;
    d(3, 3) = rs * d3;
    code = 10;
    flag = 1;
  }
  return 0;
}

namespace masonry {

namespace {

int refuse(int set, const FreeLine& what) {
  detail::prot(FreeLine("ERROR Materialsatz ") << set << ": " << what.str().substr(1));
  return 1;
}

// Strengths the fracture kernel of Mann divides by: compressive strengths
// normal to and along the joints, the unit tensile strength, 2h/l, and
// mu 2h/l + 1.
int mann_strengths(int set, double fn, double fp, double ft, double hl, double mu) {
  const struct {
    const char* name;
    double v;
  } v[4] = {{"Druckfestigkeit normal zur Lagerfuge", fn},
            {"Druckfestigkeit parallel zur Lagerfuge", fp},
            {"Zugfestigkeit parallel zur Lagerfuge", ft},
            {"2h/l", hl}};
  for (const auto& x : v)
    if (x.v == 0.0) return refuse(set, FreeLine(x.name) << " 0 nicht zulaessig");
  if (mu * hl + 1.0 == 0.0) return refuse(set, FreeLine("Reibungsbeiwert und 2h/l ergeben mu*2h/l + 1 = 0"));
  return 0;
}

}  // namespace

int refuse_set(int model, int set, const double* prop, int nc) {
  if (model == 9) {
    const int ld = nc / 3, room = (ld - 8) / 2;
    auto C = [&](int c, int r) { return prop[(c - 1) * ld + (r - 1)]; };
    const long axis = std::lround(C(1, 4)), shear = std::lround(C(1, 6));
    if (axis != 1 && axis != 2)
      return refuse(set, FreeLine("Orthotropierichtung ") << static_cast<int>(axis) << " nicht zulaessig (1 oder 2)");
    if (shear != 0 && shear != 1)
      return refuse(set, FreeLine("Schubschalter ") << static_cast<int>(shear) << " nicht zulaessig (0 oder 1)");
    const int directions = axis == 2 && shear == 1 ? 3 : 2;
    static const char* names[3] = {"1", "2", "12"};
    for (int d = 1; d <= 3; ++d) {
      const long count = std::lround(C(d, 1));
      if (count > room)
        return refuse(set, FreeLine("Richtung ") << names[d - 1] << ": " << static_cast<int>(count)
                                                 << " Punkte, Platz fuer " << room);
      const long sw = std::lround(C(d, 3));
      if (d > directions || (sw != 3 && sw != -3)) continue;
      bool zero = false;
      for (long i = 1; i <= count; ++i)
        if (C(d, 10 + 2 * static_cast<int>(i - 1)) == 0.0) zero = true;
      if (!zero)
        return refuse(set, FreeLine("Richtung ") << names[d - 1]
                                                 << ": zyklisches Gesetz ohne Punkt bei der Dehnung 0");
    }
    if (static_cast<int>(C(3, 4)) == 2)
      return mann_strengths(set, std::fabs(C(2, 8)), std::fabs(C(1, 8)), C(1, 7), C(3, 8), C(3, 5));
    return 0;
  }
  if (model == 16) {
    const int rule = static_cast<int>(word(prop, 21));
    if (rule != 1 && rule != 2)
      return refuse(set, FreeLine("Spannungsregel ") << rule << " nicht zulaessig (1 oder 2)");
    if (!(word(prop, 1) > 0.0) || !(word(prop, 2) > 0.0))
      return refuse(set, FreeLine("E-Modul ") << (word(prop, 1) > 0.0 ? word(prop, 2) : word(prop, 1))
                                              << " nicht zulaessig (> 0)");
    if (!(std::fabs(word(prop, 3)) < 1.0))
      return refuse(set, FreeLine("Querdehnzahl ") << word(prop, 3) << " nicht zulaessig");
    if (rule == 2)
      for (int k = 4; k <= 9; ++k)
        if (!(word(prop, k) > 0.0))
          return refuse(set, FreeLine("Potenzgesetz, Wert ") << k << ": " << word(prop, k)
                                                             << " nicht zulaessig (> 0)");
    if (static_cast<int>(word(prop, 20)) == 2)
      return mann_strengths(set, word(prop, 10), word(prop, 11), word(prop, 15), word(prop, 19), word(prop, 12));
    return 0;
  }
  return 0;
}

}  // namespace masonry
