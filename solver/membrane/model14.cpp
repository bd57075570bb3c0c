// Plane model 14: concrete with two material directions, each on its own
// equivalent uniaxial curve. Biaxial strengths after Kupfer's envelope; in
// compression a curve rising to a peak whose strain depends on the stress
// ratio and falling off behind it; in tension linear up to the cracking
// stress, then a crack of fixed direction and a fitted softening
// polynomial. Only E0 and fc are given; nu is 0.2.
//
// Values the update would otherwise leave without a value are defined
// here: the stress ratio alpha of two zero principal stresses is 1 (equal
// biaxial state, the limit of the ratio; with one of them zero and the
// other not, 0); the shear in the direction axes before a crack is 0 and
// the direction strains are those of the principal stresses; the crack
// strain of direction 2 that reaches the softening branch without a crack
// of its own (crushed before) is its current strain; the crack counter of
// the diagnostic lines starts at 0 in each call.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "solver/libs/history.h"
#include "solver/membrane/plmat.h"
#include "solver/membrane/strain2.h"
#include "solver/membrane/unrouted.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"

using plmat::rd;
using plmat::wr;

namespace {

constexpr double kNu = 0.2;
constexpr double kF = 1.0 / (1.0 - kNu * kNu);
constexpr double kDeg = 57.29578;
constexpr double kMarker = 10.0;  // modulus of a softened or crushed direction
// coefficients the curves were fitted with, in single precision
constexpr double k0_002 = static_cast<double>(0.002f);
constexpr double k1_6 = static_cast<double>(1.6f);
constexpr double k0_35 = static_cast<double>(0.35f);
constexpr double k0_1 = static_cast<double>(0.1f);
constexpr double k51_74 = static_cast<double>(51.74f);
constexpr double k3_3e11 = static_cast<double>(3.3e11f);

void arrays(std::int64_t* arr) {
  for (int k = 1; k <= 8; ++k) arr[k] = plmat::word(k);
}

std::int64_t at(const std::int64_t* arr, int q, int p, int k, int w) {
  const std::int64_t per = (arr[q + 1] - arr[q]) / plmat::points();
  return arr[q] + (static_cast<std::int64_t>(p) - 1) * per + static_cast<std::int64_t>(w) * k;
}

// Orthotropic matrix of the moduli E1, E2 into the n x n column-major D;
// row 4 of an axisymmetric group keeps what it holds beside D(4,4).
void orthotropic(double* D, int n, double E1, double E2) {
  auto d = [&](int i, int j) -> double& { return D[(i - 1) + n * (j - 1)]; };
  const double c = kNu * std::sqrt(E1 * E2);
  d(1, 1) = kF * E1;
  d(2, 2) = kF * E2;
  d(1, 2) = d(2, 1) = kF * c;
  d(3, 3) = 0.25 * kF * (E1 + E2 - 2.0 * c);
  d(1, 3) = d(2, 3) = d(3, 1) = d(3, 2) = 0.0;
  if (n == 4) {
    d(1, 4) = d(2, 4) = kF * c;
    d(3, 4) = 0.0;
    d(4, 4) = E2;
  }
}

std::string e114(double v) { return detail::lf::fE(v, 11, 4) + " "; }

}  // namespace

int ILT2D14(std::int32_t* a) {
  detail::trace("<MEMBRANE> ILT2D14");
  const int n = plmat::nstr(14);
  if (plmat::lay_out(dim.group_end, 14) != 0) return detail::fail("<MEMBRANE> ILT2D14");
  if (plmat::mode() != 1) return 0;
  std::int64_t arr[10];
  arrays(arr);
  const double* prop = plmat::current_set(a);
  if (!prop || MA2M140(arr, prop, a, n) != 0) return detail::fail("<MEMBRANE> ILT2D14");
  return 0;
}

int ELT2D14(std::int32_t* a) {
  detail::trace("<MEMBRANE> ELT2D14");
  const int n = plmat::nstr(14);
  std::int64_t arr[10];
  arrays(arr);
  int rc = 0;
  if (plmat::mode() == 2) {
    rc = MA2M142(arr[1], n, a);
  } else {
    const double* prop = plmat::current_set(a);
    rc = prop ? MA2M141(arr, prop, n, n - 1, a) : 1;
  }
  if (rc != 0) return detail::fail("<MEMBRANE> ELT2D14");
  return 0;
}

int MA2M140(const std::int64_t* arr, const double* prop, std::int32_t* a, int n) {
  detail::trace("<MEMBRANE> MA2M140");
  const double E0 = prop[0];
  const int np = plmat::points();
  for (int p = 1; p <= np; ++p) {
    for (int k = 0; k < n * n; ++k) wr(a, at(arr, 1, p, k, 2), 0.0);
    wr(a, at(arr, 1, p, 0, 2), E0);
    wr(a, at(arr, 1, p, n + 1, 2), E0);
    wr(a, at(arr, 1, p, 2 * n + 2, 2), 0.5 * E0);
    if (n == 4) wr(a, at(arr, 1, p, 15, 2), E0);
    for (int k = 0; k < 2; ++k) {
      wr(a, at(arr, 2, p, k, 2), E0);
      wr(a, at(arr, 3, p, k, 2), 0.0);
      wr(a, at(arr, 4, p, k, 2), 0.0);
      wr(a, at(arr, 5, p, k, 2), 0.0);
      a[at(arr, 6, p, k, 1)] = 0;
      a[at(arr, 7, p, k, 1)] = 0;
    }
  }
  if (NLWRIT(a, a + arr[1], plmat::block_length(), numblk::run.nl_old, 1) != 0)
    return detail::fail("<MEMBRANE> MA2M140");
  return 0;
}

int MA2M142(std::int64_t arr1, int n, const std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M142");
  plmat::fetch_tangent(a, arr1, n);
  return 0;
}

int MA2M141(const std::int64_t* arr, const double* prop, int n, int nd, std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M141");
  (void)nd;
  const int p = strain2.ipoint;
  const double E0 = prop[0], fc = prop[1];
  const double q = fc / 20.0;
  // the point's words
  std::int32_t st1 = a[at(arr, 6, p, 0, 1)], st2 = a[at(arr, 6, p, 1, 1)];
  double E1 = rd(a, at(arr, 2, p, 0, 2)), E2 = rd(a, at(arr, 2, p, 1, 2));
  const double s1old = rd(a, at(arr, 3, p, 0, 2)), s2old = rd(a, at(arr, 3, p, 1, 2));
  double crack_angle = rd(a, at(arr, 4, p, 1, 2));
  std::int32_t flag1 = a[at(arr, 5, p, 0, 1)], flag2 = a[at(arr, 5, p, 2, 1)];
  double r1 = a[at(arr, 7, p, 0, 1)], r2 = a[at(arr, 7, p, 1, 1)];
  int counter = 0;
  // 1. trial stresses in global axes
  const double ex = strain2.eps[0], ey = strain2.eps[1], gam = strain2.eps[2];
  const double c0 = kNu * std::sqrt(E1 * E2);
  double S1 = kF * (E1 * ex + c0 * ey), S2 = kF * (E2 * ey + c0 * ex);
  const double S3 = 0.25 * kF * (E1 + E2 - 2.0 * c0) * gam;
  if (n == 4) {
    S1 += kF * c0 * strain2.eps[3];
    S2 += kF * c0 * strain2.eps[3];
  }
  // 2. directions
  double sig1 = 0, sig2 = 0, theta = 0;
  {
    const double m = 0.5 * (S1 + S2), r = std::sqrt(0.25 * (S2 - S1) * (S2 - S1) + S3 * S3);
    sig1 = m + r;
    sig2 = m - r;
    if (st1 <= 0) theta = S2 == sig2 ? 90.0 : kDeg * std::atan(S3 / (S2 - sig2));
  }
  if (st1 > 0) theta = crack_angle;
  const double theta2 = theta <= 0.0 ? theta + 90.0 : theta - 90.0;
  // 3. direction strains
  double e1 = 0, e2 = 0, ea = 0, eb = 0, tau = 0;
  if (st1 == 0 && st2 <= 0) {
    e1 = sig1 / E1;
    e2 = sig2 / E2;
    ea = e1;
    eb = e2;
  } else {
    const double ar = -theta2 / kDeg, co = std::cos(ar), si = std::sin(ar);
    ea = ex * co * co + ey * si * si + gam * co * si;
    eb = ex * si * si + ey * co * co - gam * co * si;
    const double m = 0.5 * (S1 + S2), d = 0.5 * (S1 - S2);
    const double t2r = 2.0 * theta2 / kDeg, tr = 2.0 * theta / kDeg;
    sig1 = m + d * std::cos(t2r) - S3 * std::sin(t2r);
    sig2 = m + d * std::cos(tr) - S3 * std::sin(tr);
    tau = d * std::sin(t2r) + S3 * std::cos(t2r);
    e1 = ea;
    e2 = eb;
    if (counter == 0) {
      detail::con_raw("X-STRESS    Y-STRESS    XY-STRESS   MAX-STRESS MIN-STRESS    ANGLE    MAX-STRAIN.  MIN-STRAIN.");
      std::string l;
      for (double v : {S1, S2, S3, sig1, sig2, theta, tau, ea, eb}) l += e114(v);
      detail::con_raw(l);
    }
  }
  // 4. biaxial strengths
  double alpha = sig2 != 0.0 ? sig1 / sig2 : (sig1 == 0.0 ? 1.0 : 0.0);
  double c1 = 0, c2 = 0, t1 = 3 * q, t2 = 3 * q, e1c = 0, e2c = 0;
  enum Step { kS5, kS6, kS7, kS8, kS8b, kS9, kS10 } next = kS10;
  bool from6 = false;
  if (sig2 > 0.0) {
    t1 = t2 = 3 * q;
    next = kS5;
  } else if (sig1 > 0.0) {
    t1 = 2 * q + 0.08 * sig2;
    if (sig2 != 0.0) {
      if (alpha > -0.086) {
        c2 = -fc * (1 + 3.28 * alpha) / ((1 + alpha) * (1 + alpha));
        t1 = c2 * alpha;
      } else {
        c2 = t1 / alpha;
      }
    }
    next = kS5;
  } else {
    if (st2 > 0) {
      e1c = ea;
      next = kS6;
    } else {
      c2 = -fc * (1 + 3.65 * alpha) / ((1 + alpha) * (1 + alpha));
      if (st1 > 0) {
        e1c = ea;
        next = kS6;
      } else {
        c1 = alpha * c2;
        next = kS9;
      }
    }
  }
  // 5. direction 1 in tension
  if (next == kS5) {
    if (st1 > 0) {
      e1c = ea;
      next = kS6;
    } else if (sig1 >= t1) {
      e1c = e1;
      st1 = 1;
      crack_angle = theta;
      ++counter;
      r1 = 0.5 * t1;
      next = kS6;
    } else {
      next = kS7;
    }
  }
  // 6. direction 1 cracked
  if (next == kS6) {
    detail::con_raw("CRACKED IN THIS INT. POINT.");
    detail::con_raw("");
    from6 = true;
    if (e1c > 2 * q / E0) {
      st1 = 2;
      sig1 = 0.0;
    } else {
      E1 = kMarker;
      if (e1c >= 0.0) {
        sig1 = 0.0;
        if (st1 == 1)
          sig1 = (k51_74 - 256237.0 * e1c + 4.9e8 * e1c * e1c - k3_3e11 * e1c * e1c * e1c) / 10.0 + r1 / 1.4;
        if (flag1 == 0 && st1 == 1) sig1 = std::min(sig1, s1old);
        else if (flag1 != 0) flag1 = 0;
      } else {
        sig1 = std::min(std::max(sig1, 0.0), 3 * r1);
        st1 = 2;
        sig1 = 0.0;
      }
    }
    next = kS7;
  }
  // 7. direction 2
  if (next == kS7) {
    if (from6 && st2 > 0) {
      e2c = eb;
      next = kS8;
    } else if (sig2 < 0.0) {
      next = kS9;
    } else if (sig2 == 0.0) {
      next = kS10;
    } else if (st2 > 0) {
      e2c = eb;
      next = kS8;
    } else if (sig2 >= t2) {
      e2c = e2;
      st2 = 1;
      ++counter;
      r2 = 0.5 * t2;
      next = kS8;
    } else if (E2 == kMarker) {
      e2c = e2;  // no crack of its own: its current strain
      next = kS8b;
    } else {
      E2 = E0;
      next = kS10;
    }
  }
  // 8. direction 2 cracked
  if (next == kS8) {
    detail::con_raw("CRACKED IN THIS INT. POINT.");
    detail::con_raw("");
    if (e2c > 3 * q / E0) {
      st2 = 2;
      sig2 = 0.0;
      next = kS10;
    } else {
      E2 = kMarker;
      next = kS8b;
    }
  }
  if (next == kS8b) {
    if (e2c >= 0.0) {
      sig2 = 0.0;
      if (st2 == 1)
        sig2 = (k51_74 - 256237.0 * e2c + 4.9e8 * e2c * e2c - k3_3e11 * e2c * e2c * e2c) / 10.0 * r2 / 1.4;
      flag2 = 0;
    } else {
      sig2 = std::min(std::min(sig2, 0.0), 2 * r2);
      st2 = 2;
      sig2 = 0.0;
    }
    next = kS10;
  }
  // 9. compression
  if (next == kS9 && c2 != 0.0) {
    for (int k = 1; k <= 2; ++k) {
      const double ck = k == 1 ? c1 : c2;
      if (ck == 0.0) continue;
      const double R = ck / -fc;
      double ec = -k0_002 * (-k1_6 * R * R * R + 2.25 * R * R + k0_35 * R);
      double Es = ck / ec;
      if (E0 / Es > 2.0) {
        Es = 0.5 * E0;
        ec = ck / Es;
      }
      double& ek = k == 1 ? e1 : e2;
      double& Ek = k == 1 ? E1 : E2;
      double& sk = k == 1 ? sig1 : sig2;
      const double x = ek / ec;
      if (x < 0.0) {
        if (k == 2) {
          sig2 = s2old;
          E2 = kMarker;
        }
      } else if (x > 1.0) {
        Ek = kMarker;
        if (ek < -0.014) {
          sk = 0.0;
          if (k == 1) e1c = e1;
          else
            detail::con_raw("CRUSHING  OF  CONCRETE  WITH  ANGLE =" + detail::lf::fE(theta2, 12, 5) +
                            "AT  STRAIN=" + detail::lf::fE(e2, 12, 5));
        } else {
          sk = ck * std::exp(1.0 - x);
        }
      } else {
        const double Dk = ((1.0 - kNu * alpha) * E0 / Es - 2.0) * x + 1.0 + x * x;
        if (Ek == kMarker) {
          sk = k == 1 ? s1old : s2old;
        } else {
          Ek = E0 * (1.0 - x * x);
          sk = ek * E0 / ((1.0 - kNu * alpha) * Dk);
        }
      }
    }
  }
  // 10. global stresses
  {
    const double m = 0.5 * (sig1 + sig2), d = 0.5 * (sig1 - sig2);
    const double tr = 2.0 * theta / kDeg, t2r = 2.0 * theta2 / kDeg;
    if (st1 != 0) {
      strain2.sig[0] = m + d * std::cos(-t2r) - tau * std::sin(-t2r);
      strain2.sig[1] = m + d * std::cos(-tr) - tau * std::sin(-tr);
      strain2.sig[2] = d * std::sin(-t2r) + tau * std::cos(-t2r);
    } else {
      strain2.sig[1] = m + d * std::cos(tr);
      strain2.sig[0] = m - d * std::cos(tr);
      strain2.sig[2] = d * std::sin(tr);
    }
  }
  strain2.s1 = sig1;
  strain2.s2 = sig2;
  strain2.angle = theta;
  // 11. the point's stiffness
  double D[16];
  for (int k = 0; k < n * n; ++k) D[k] = rd(a, at(arr, 1, p, k, 2));
  if (st1 != 0) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) D[i + n * j] = 0.0;
    D[0] = E1;
    D[n + 1] = E2;
    D[2 * n + 2] = k0_1 * E0 * (1.0 - e1c / 0.004);
    if (n == 4) D[15] = E2;
  } else {
    orthotropic(D, n, E1, E2);
  }
  for (int k = 0; k < n * n; ++k) wr(a, at(arr, 1, p, k, 2), D[k]);
  // 12. the point's words
  a[at(arr, 6, p, 0, 1)] = st1;
  a[at(arr, 6, p, 1, 1)] = st2;
  a[at(arr, 7, p, 0, 1)] = static_cast<std::int32_t>(r1);
  a[at(arr, 7, p, 1, 1)] = static_cast<std::int32_t>(r2);
  wr(a, at(arr, 3, p, 0, 2), sig1);
  wr(a, at(arr, 3, p, 1, 2), sig2);
  a[at(arr, 5, p, 0, 1)] = flag1;
  a[at(arr, 5, p, 2, 1)] = flag2;
  wr(a, at(arr, 2, p, 0, 2), E1);
  wr(a, at(arr, 2, p, 1, 2), E2);
  wr(a, at(arr, 4, p, 0, 2), theta);
  wr(a, at(arr, 4, p, 1, 2), crack_angle);
  // 13. output
  if (strain2.iprint == 1) {
    using detail::lf::fI;
    if (el.npar[11] > 0) {
      std::string l = fI(p, 3) + " ";
      for (double v : {strain2.sig[0], strain2.sig[1], strain2.sig[2], sig1, sig2, theta, e1, e2, E1, E2}) l += e114(v);
      l += fI(st1, 3) + "  " + fI(st2, 3) + "  ";
      detail::list_raw(l);
    }
    const int step = sol.i[10];
    if (el.npar[16] == 1 && step >= 1 && step <= sulmcap::kMaxSteps && sulmsys.step_output[step] > 0) {
      float v[16];
      int c = 0;
      for (int i = 0; i < n; ++i) v[c++] = static_cast<float>(strain2.sig[i]);
      for (double w : {sig2, sig1, theta, e1, e2, E1, E2}) v[c++] = static_cast<float>(w);
      for (std::int32_t w : {st1, st2}) std::memcpy(&v[c++], &w, 4);
      if (detail::mom_record(v, c) != 0) return detail::fail("<MEMBRANE> MA2M141");
    }
  }
  return 0;
}
