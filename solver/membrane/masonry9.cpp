// Plane model 9: orthotropic masonry. Direction 1 runs along the bed
// joints, direction 2 normal to them, 12 is the shear; each follows its own
// multilinear law (MULTIZYK, one-way or cyclic). The material axes turn with
// the principal strains (axis mode 1) or lie at a fixed angle (axis mode 2).
// A failure check limits the stresses: the fracture and crack kernels of the
// theories of Ganz or Mann (check 1, 2; BRUCH9) or the Mohr-Coulomb slip of
// the bed joint (check 3; COULOMB1).
//
// The material set is three columns of ld = npar(9) / 3 values, one per
// direction: rows 1 to 8 fixed values, rows 9 on the points of the law.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "solver/libs/history.h"
#include "solver/libs/lebytes.h"
#include "solver/membrane/masonry.h"
#include "solver/membrane/plmat.h"
#include "solver/membrane/strain2.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/listfmt.h"
#include "solver/root/principal.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"

using detail::FreeLine;
using plmat::rd;
using plmat::wr;

namespace {

constexpr double kDegToRad = 3.141592654 / 180.0;
constexpr int kMaxPoints = 99;

int nearest(double v) { return static_cast<int>(std::lround(v)); }

// Value of row r (1-based) of column c of a model-9 set.
struct Columns {
  const double* p;
  int ld;
  double operator()(int c, int r) const { return p[(c - 1) * ld + (r - 1)]; }
  const double* column(int c) const { return p + (c - 1) * ld; }
};
Columns columns(const double* prop) { return {prop, el.npar[9] / 3}; }

// History of point p: real value k (0-based) of array q, integer value k
// of array q (the integer arrays hold their values one word each).
std::int64_t real_at(const std::int64_t* arr, int q, int p, int k, int n) {
  const int per = q == 1 ? n * n : n;
  return arr[q] + 2 * (static_cast<std::int64_t>(p - 1) * per + k);
}
std::int32_t& int_at(std::int32_t* a, const std::int64_t* arr, int q, int p, int k, int n) {
  const int per = q == 6 ? 1 : n;
  return a[arr[q] + static_cast<std::int64_t>(p - 1) * per + k];
}

// The tangent of point p as a 4 x 4 matrix and back.
void get_tangent(const std::int32_t* a, const std::int64_t* arr, int p, int n, double* D) {
  std::fill(D, D + 16, 0.0);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) D[i + 4 * j] = rd(a, real_at(arr, 1, p, i + n * j, n));
}
void put_tangent(std::int32_t* a, const std::int64_t* arr, int p, int n, const double* D) {
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) wr(a, real_at(arr, 1, p, i + n * j, n), D[i + 4 * j]);
}

// Envelope of a law: points 1..np, entry 0 and the entry behind the last
// one (0, 0), so that beyond the last point the envelope runs towards the
// origin.
struct Curve {
  double sig[kMaxPoints + 2] = {}, eps[kMaxPoints + 2] = {};
  int np = 0;
  double Ered = 0;
  int segment(double e) const {
    int j = 0;
    for (int k = 1; k <= np; ++k)
      if (eps[k] <= e) j = k;
    return j;
  }
  void value(int j, double e, double& Et, double& s) const {
    const double de = eps[j + 1] - eps[j];
    if (std::fabs(de) < 1e-30)
      Et = de >= 0 ? 1e25 : Ered;
    else
      Et = (sig[j + 1] - sig[j]) / de;
    s = sig[j] + Et * (e - eps[j]);
  }
};

using detail::mom_record_bytes;

}  // namespace

namespace masonry {

bool record_wanted() {
  const int step = sol.i[10];
  return el.npar[16] == 1 && step >= 1 && step <= sulmcap::kMaxSteps && sulmsys.step_output[step] > 0;
}

void Record::real(double v) {
  const float f = static_cast<float>(v);
  std::uint32_t u = 0;
  std::memcpy(&u, &f, 4);
  detail::le32_put(b + n, u);
  n += 4;
}
void Record::integer(std::int32_t v) {
  detail::le32_put(b + n, static_cast<std::uint32_t>(v));
  n += 4;
}
int Record::write() const { return mom_record_bytes(b, n); }

}  // namespace masonry

int MULTIZYK(double e, double& s, double& Et, double ep, double& sp, double& Ep, const double* column,
             std::int32_t& segment, std::int32_t& state, int& row, double alfa, double& emin, double& emax,
             double& smax, double& smin) {
  detail::trace("<MEMBRANE> MULTIZYK");
  static Curve c;
  s = 0.0;
  Et = 0.0;
  const int np = nearest(column[0]);
  const double E0 = column[1];
  int sw = nearest(column[2]);
  if (sw != 0 && sw != 1 && sw != -1 && sw != 3 && sw != -3) sw = 0;
  if (np > kMaxPoints) {
    detail::prot(FreeLine("n_points > ") << kMaxPoints + 1);
    return detail::fail("<MEMBRANE> MULTIZYK");
  }
  c.np = std::max(np, 0);
  c.Ered = alfa * E0;
  const double Ered = c.Ered;
  for (int k = 1; k <= c.np; ++k) {
    c.sig[k] = column[row - 1];
    c.eps[k] = column[row];
    row += 2;
  }
  c.sig[c.np + 1] = c.eps[c.np + 1] = 0.0;
  segment = c.segment(e);
  // back on the envelope at e; the cyclic law with switch -3 replaces a
  // falling tangent by the secant
  auto envelope = [&](bool secant) {
    segment = std::abs(c.segment(e));
    c.value(segment, e, Et, s);
    if (secant && sw == -3 && Et < 0 && std::fabs(e) > 1e-30) Et = s / e;
  };
  // the line from the previous point to P
  auto line = [&](double Ps, double Pe) {
    Et = std::fabs(Pe - ep) < 1e-30 ? Ep : (Ps - sp) / (Pe - ep);
    s = sp + Et * (e - ep);
    segment = -std::abs(segment);
  };
  if (segment == 0) {
    s = 0.0;
    Et = Ered;
  } else if (sw != 3 && sw != -3) {
    c.value(segment, e, Et, s);
    if (sw == -1 && Et < Ered) sw = 1;
    if (sw == 1) Et = std::fabs(e) < 1e-30 ? E0 : s / e;
    if (Et < 0) Et = Ered;
  } else {
    // neighbours of the point at strain 0
    double em = 0, sm = 0, ep1 = 0, sp1 = 0;
    for (int j = 1; j <= c.np; ++j) {
      if (c.eps[j] != 0.0) continue;
      em = c.eps[j - 1];
      sm = c.sig[j - 1];
      ep1 = c.eps[j + 1];
      sp1 = c.sig[j + 1];
      if (em < emin) {
        emin = em;
        smin = sm;
      }
      if (emax < ep1) {
        emax = ep1;
        smax = sp1;
      }
    }
    enum Rule { kEnvelope, kUnloadT, kUnloadC, kReload } rule = kEnvelope;
    switch (state) {
      case 0: state = e <= 0 ? -1 : 1; break;
      case 1: if (e < ep) { state = 2; rule = kUnloadT; } break;
      case -1: if (e > ep) { state = -2; rule = kUnloadC; } break;
      case 2:
        if (e <= ep) rule = kUnloadT;
        else { state = 3; rule = kReload; }
        break;
      case -2:
        if (e > ep) rule = kUnloadC;
        else if (e <= 0) { state = -3; rule = kReload; }
        else { state = 2; rule = kUnloadT; }
        break;
      case 3:
        if (e <= ep) { state = 2; rule = kUnloadT; }
        else rule = kReload;
        break;
      case -3:
        if (e <= ep) rule = kReload;
        else { state = -2; rule = kUnloadC; }
        break;
      default: break;
    }
    switch (rule) {
      case kEnvelope:
        envelope(true);
        break;
      case kUnloadT:
        if (sp >= 0) {
          Et = e > ep1 ? E0 * std::pow(e / ep1, -0.6) : E0;
          s = sp + Et * (e - ep);
          segment = -std::abs(segment);
          if (s < 0) {
            if (e < 0) {
              envelope(false);
              state = -1;
              if (sw == -3 && std::fabs(e) > 1e-30) Et = s / e;
            } else {
              line(sm, em);
              state = 2;
            }
          }
        } else if (e < emin) {
          envelope(true);
          state = -1;
        } else {
          if (e < 0 || e <= emin)
            line(smin, emin);
          else
            line(sm, em);
          state = 2;
        }
        break;
      case kUnloadC:
        if (sp > 0) {
          if (e > emax) {
            envelope(true);
            state = 1;
          } else {
            line(smax, emax);
            state = -2;
          }
        } else {
          s = sp + E0 * (e - ep);
          Et = E0;
          segment = -std::abs(segment);
          const double e0 = ep - sp / E0;
          if (s > 0) {
            if (e > emax) {
              envelope(true);
              state = 1;
            } else {
              Et = std::fabs(emax - e0) < 1e-30 ? Ep : smax / (emax - e0);
              s = Et * (e - e0);
              state = -2;
            }
          }
        }
        break;
      case kReload:
        if (e < emin || e > emax) {
          envelope(false);
          state = e > 0 ? 1 : -1;
        } else if (e <= ep) {
          line(smin, emin);
          state = -3;
        } else {
          line(smax, emax);
          state = 3;
        }
        break;
    }
  }
  if (std::fabs(Et) < Ered) Et = Ered;
  sp = s;
  Ep = Et;
  if (state == 1 && e > emax) {
    emax = e;
    smax = s;
  }
  if (state == -1 && e < emin) {
    emin = e;
    smin = s;
  }
  return 0;
}

int TRELAST(double* D, double E1, double E2, double G, double Q12, double theta, int n) {
  detail::trace("<MEMBRANE> TRELAST");
  const double c = std::cos(theta), s = std::sin(theta);
  const double c2 = c * c, s2 = s * s, c4 = c2 * c2, s4 = s2 * s2;
  auto d = [&](int i, int j) -> double& { return D[(i - 1) + n * (j - 1)]; };
  d(1, 1) = E1 * c4 + 2 * (Q12 + 2 * G) * s2 * c2 + E2 * s4;
  d(2, 2) = E1 * s4 + 2 * (Q12 + 2 * G) * s2 * c2 + E2 * c4;
  d(1, 2) = (E1 + E2 - 4 * G) * s2 * c2 + Q12 * (s4 + c4);
  d(1, 3) = (E1 - Q12 - 2 * G) * s * c2 * c + (Q12 - E2 + 2 * G) * s2 * s * c;
  d(2, 3) = (E1 - Q12 - 2 * G) * s2 * s * c + (Q12 - E2 + 2 * G) * s * c2 * c;
  d(3, 3) = (E1 + E2 - 2 * Q12 - 2 * G) * s2 * c2 + G * (s4 + c4);
  d(2, 1) = d(1, 2);
  d(3, 1) = d(1, 3);
  d(3, 2) = d(2, 3);
  return 0;
}

int COULOMB1(const double* eps, double& tau, double sn, double s1, double E1, double E2, double& G, double snmax,
             double c, double mu, std::int32_t& state, double beta, double gprev, std::int32_t& code) {
  detail::trace("<MEMBRANE> COULOMB1");
  (void)s1, (void)E1, (void)E2, (void)snmax, (void)beta;
  const double gamma = eps[2];
  double sign = 1.0;
  if (gamma < 0) sign = -1.0;
  if (gamma < gprev) sign = -1.0;
  if (state != 0) c = 0.0;
  const double limit = c - mu * sn;
  if (sn > 0) return 0;
  if (std::fabs(tau) > std::fabs(limit)) {
    if (state == 3 && std::fabs(gamma) < std::fabs(gprev)) sign = -sign;
    tau = std::fabs(mu * sn) * sign;
    // the secant of the slipping joint; at zero shear strain it has no
    // value and the shear modulus stays as it is
    if (gamma != 0.0) {
      G = std::fabs(tau / gamma);
      if (G < 0.001) G = 1.0;
    }
    state = 3;
    code = 41;
  } else if (state != 0) {
    state = -3;
    code = -41;
  }
  return 0;
}

int BRUCH9(double* D, int n, const double* prop, std::int32_t& code, std::int32_t& state, double gprev, double& s1,
           double& s2, double& tau) {
  detail::trace("<MEMBRANE> BRUCH9");
  auto failed = [] { return detail::fail("<MEMBRANE> BRUCH9"); };
  static double rec[22];
  static double W[9];
  const Columns C = columns(prop);
  std::fill(rec, rec + 22, 0.0);
  rec[0] = C(2, 2);
  rec[1] = C(1, 2);
  rec[9] = std::fabs(C(2, 8));
  rec[10] = std::fabs(C(1, 8));
  rec[11] = C(3, 5);
  rec[12] = C(3, 6);
  rec[13] = C(2, 7);
  rec[14] = C(1, 7);
  rec[15] = C(2, 5);
  rec[16] = C(2, 6);
  rec[17] = C(3, 7);
  rec[18] = C(3, 8);
  rec[19] = C(3, 4);
  rec[20] = 2.0;
  rec[21] = C(3, 2);
  const int k = static_cast<int>(rec[19]);
  for (double* v : {&s2, &s1, &tau})
    if (std::fabs(*v) < 1e-4) *v = 0.0;
  // no kernel leaves the tangent as it is
  std::fill(W, W + 9, 1.0);
  if (HAUPT16(s2, s1, tau) != 0) return failed();
  int c = code, st = state, mode = 0;
  int rc = 0;
  if (state == 0) {
    if (k == 1) rc = BRUCH16(rec, W, c, mode, st, s2, s1, tau, gprev);
    if (k == 2) rc = BRUCH16M(rec, W, c, mode, st, s2, s1, tau, gprev);
  } else if (state >= 1) {
    mode = c;
    if (k == 1) rc = BRUCH16(rec, W, c, mode, st, s2, s1, tau, gprev) || CRACK16(rec, W, mode, st, s2, s1, tau);
    if (k == 2) rc = BRUCH16M(rec, W, c, mode, st, s2, s1, tau, gprev) || CRACK16M(rec, W, mode, st, s2, s1, tau);
    st = 1;
  }
  if (rc != 0) return failed();
  code = c;
  state = st;
  if (HAUPT16(s2, s1, tau) != 0) return failed();
  auto d = [&](int i, int j) -> double& { return D[(i - 1) + n * (j - 1)]; };
  auto w = [&](int i, int j) { return W[(i - 1) + 3 * (j - 1)]; };
  d(1, 1) *= w(2, 2);
  d(1, 2) *= w(2, 1);
  d(2, 1) *= w(1, 2);
  d(2, 2) *= w(1, 1);
  d(3, 3) *= w(3, 3);
  return 0;
}

namespace {

int set_up9(std::int32_t* a) {
  detail::trace("<MEMBRANE> ILT2D9Z");
  if (plmat::lay_out(dim.group_end, 9) != 0) return detail::fail("<MEMBRANE> ILT2D9Z");
  if (plmat::mode() != 1) return 0;
  const double* prop = plmat::current_set(a);
  std::int64_t arr[15];
  for (int k = 1; k <= 14; ++k) arr[k] = plmat::word(k);
  if (!prop || MA2M90(arr, prop, a, plmat::nstr(9)) != 0) return detail::fail("<MEMBRANE> ILT2D9Z");
  return 0;
}

int point9(std::int32_t* a) {
  detail::trace("<MEMBRANE> ELT2D9Z");
  const int n = plmat::nstr(9);
  int rc = 0;
  if (plmat::mode() == 2) {
    rc = MA2M92(plmat::word(1), n, a);
  } else {
    const double* prop = plmat::current_set(a);
    std::int64_t arr[15];
    for (int k = 1; k <= 14; ++k) arr[k] = plmat::word(k);
    rc = prop ? MA2M91(arr, prop, n, a) : 1;
  }
  if (rc != 0) return detail::fail("<MEMBRANE> ELT2D9Z");
  return 0;
}

}  // namespace

int ILT2D9(std::int32_t* a) { return set_up9(a); }
int ELT2D9(std::int32_t* a) { return point9(a); }

int MA2M90(const std::int64_t* arr, const double* prop, std::int32_t* a, int n) {
  detail::trace("<MEMBRANE> MA2M90Z");
  const Columns C = columns(prop);
  const double theta = C(1, 5) * kDegToRad;
  const int shear = nearest(C(1, 6));
  const double E1 = C(1, 2), E2 = C(2, 2), G0 = C(3, 2);
  const int np = plmat::points();
  // the whole block: tangents, angles, states and the laws' words
  for (std::int64_t w = arr[1]; w < arr[14]; ++w) a[w] = 0;
  for (int p = 1; p <= np; ++p) {
    double D[16] = {};
    D[0] = E1;
    D[5] = E2;
    D[10] = 0.25 * (E1 + E2);
    if (C(1, 4) == 2.0 && theta != 0.0 && TRELAST(D, E1, E2, shear == 1 ? G0 : 0.0, 0.0, theta, 4) != 0)
      return detail::fail("<MEMBRANE> MA2M90Z");
    if (n == 4) D[15] = E1;
    put_tangent(a, arr, p, n, D);
  }
  if (NLWRIT(a, a + arr[1], plmat::block_length(), numblk::run.nl_old, 1) != 0)
    return detail::fail("<MEMBRANE> MA2M90Z");
  return 0;
}

int MA2M92(std::int64_t arr1, int n, const std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M92Z");
  plmat::fetch_tangent(a, arr1, n);
  return 0;
}

int MA2M91(const std::int64_t* arr, const double* prop, int n, std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M91Z");
  auto failed = [] { return detail::fail("<MEMBRANE> MA2M91Z"); };
  const int p = strain2.ipoint;
  const Columns C = columns(prop);
  const int axis = nearest(C(1, 4)), shear = nearest(C(1, 6)), check = nearest(C(3, 4));
  const double alfa = C(2, 5), beta = C(2, 6), mu = C(3, 5), coh = C(3, 6), snmax = C(2, 7), G0 = C(3, 2);
  double* eps = strain2.eps;
  auto R = [&](int q, int k) { return real_at(arr, q, p, k, n); };
  auto I = [&](int q, int k) -> std::int32_t& { return int_at(a, arr, q, p, k, n); };
  const double gprev = rd(a, R(5, 2));

  // 1. material axes and the strains in them
  double e[3] = {}, angle = 0, theta = 0;
  if (axis == 1) {
    eps[2] *= 0.5;
    if (MAXMIN(eps, e[0], e[1], angle) != 0) return failed();
    theta = angle * kDegToRad;
    wr(a, R(2, 0), theta);
  } else {
    // the engineering shear turned as its tensor half and doubled back
    theta = C(1, 5) * kDegToRad;
    if (TRGTOP(e[0], e[1], e[2], eps[0], eps[1], 0.5 * eps[2], theta) != 0) return failed();
    e[2] *= 2.0;
  }

  // 2., 3. the laws of the directions
  double s[3] = {}, Et[3] = {};
  auto law = [&](int k) {
    double sp = rd(a, R(7, k)), Ep = rd(a, R(8, k)), emin = rd(a, R(10, k)), emax = rd(a, R(11, k)),
           smax = rd(a, R(12, k)), smin = rd(a, R(13, k));
    int row = 9;
    if (MULTIZYK(e[k], s[k], Et[k], rd(a, R(5, k)), sp, Ep, C.column(k + 1), I(3, k), I(9, k), row, alfa, emin, emax,
                 smax, smin) != 0)
      return 1;
    wr(a, R(7, k), sp);
    wr(a, R(8, k), Ep);
    wr(a, R(10, k), emin);
    wr(a, R(11, k), emax);
    wr(a, R(12, k), smax);
    wr(a, R(13, k), smin);
    return 0;
  };
  if (law(0) != 0 || law(1) != 0) return failed();
  if (axis == 2 && shear == 1) {
    if (law(2) != 0) return failed();
  } else {
    Et[2] = axis == 1 && shear == 1 ? G0 : 0.25 * std::fabs(Et[0] + Et[1]);
    s[2] = axis == 1 ? 0.0 : Et[2] * e[2];
  }

  double D[16];
  get_tangent(a, arr, p, n, D);
  std::int32_t& state = I(4, 2);
  std::int32_t& code = I(6, 0);
  double out_angle = angle;
  if (axis == 1) {
    // 4. principal axes: element stresses, tangent, failure check on them
    strain2.s1 = s[0];
    strain2.s2 = s[1];
    if (TRPTOG(s[0], s[1], 0.0, strain2.sig[0], strain2.sig[1], strain2.sig[2], theta) != 0) return failed();
    if (TRELAS(D, Et[0], Et[1], Et[2], theta, 4) != 0) return failed();
    if (check == 1 || check == 2) {
      if (BRUCH9(D, 4, prop, code, state, gprev, strain2.sig[0], strain2.sig[1], strain2.sig[2]) != 0)
        return failed();
      out_angle = strain2.angle;
    } else if (check == 3) {
      if (COULOMB1(eps, strain2.sig[2], strain2.sig[1], strain2.sig[0], D[0], D[5], D[10], snmax, coh, mu, state,
                   beta, gprev, code) != 0)
        return failed();
    }
  } else {
    // 5. fixed axes: failure check on the axis stresses, which are turned
    // back into element axes
    if (check == 1 || check == 2) {
      if (BRUCH9(D, 4, prop, code, state, gprev, s[0], s[1], s[2]) != 0) return failed();
    } else if (check == 3) {
      if (COULOMB1(eps, s[2], s[1], s[0], Et[0], Et[1], Et[2], snmax, coh, mu, state, beta, gprev, code) != 0)
        return failed();
    }
    if (TRPTOG(s[0], s[1], s[2], strain2.sig[0], strain2.sig[1], strain2.sig[2], theta) != 0) return failed();
    if (MAXMIN(strain2.sig, strain2.s1, strain2.s2, out_angle) != 0) return failed();
    strain2.angle = out_angle;
  }
  // no hoop law: the hoop stress follows the hoop stiffness of the set-up
  // (the stress vector must not keep another point's value)
  if (n == 4) strain2.sig[3] = D[15] * eps[3];
  // 6. axis stresses and strains of this update
  for (int k = 0; k < 3; ++k) {
    wr(a, R(7, k), s[k]);
    wr(a, R(5, k), e[k]);
  }
  // 7. output
  if (strain2.iprint == 1) {
    using detail::lf::fE;
    using detail::lf::fF;
    using detail::lf::fI;
    if (el.npar[11] > 0) {
      std::string l = std::string(13, ' ') + fI(p, 5);
      for (int i = 0; i < (n == 4 ? 4 : 3); ++i) l += fE(strain2.sig[i], 15, 4);
      l += fE(strain2.s1, 15, 4) + fE(strain2.s2, 15, 4) + fF(out_angle, 10, 2);
      if (n == 4) {
        for (int k = 0; k < 3; ++k) l += fI(I(3, k), 4);
      } else {
        for (int k = 0; k < 3; ++k) l += fI(I(3, k), 3);
        for (int k = 0; k < 3; ++k) l += fI(I(4, k), 3);
        l += fI(code, 3);
        for (int k = 0; k < 3; ++k) l += fI(I(9, k), 3);
        for (double v : {Et[0], Et[1], Et[2], eps[0], eps[1], eps[2], e[0], e[1], e[2]}) l += fE(v, 15, 7);
      }
      detail::list_raw(l);
    }
    if (masonry::record_wanted()) {
      masonry::Record r;
      for (double v : {strain2.sig[0], strain2.sig[1], strain2.sig[2], s[0], s[1], out_angle}) r.real(v);
      for (int k = 0; k < 3; ++k) r.integer(I(3, k));
      for (int k = 0; k < 3; ++k) r.integer(I(4, k));
      r.integer(code);
      for (int k = 0; k < 3; ++k) r.real(e[k]);
      if (r.write() != 0) return failed();
    }
  }
  // 8. principal axes: the tangent of the laws at the turned axes; the
  // failure check's changes last only in the stresses and states
  if (axis == 1 && TRELAS(D, Et[0], Et[1], Et[2], theta, 4) != 0) return failed();
  put_tangent(a, arr, p, n, D);
  return 0;
}
