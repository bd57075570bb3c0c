// Plane model 13: isotropic material whose modulus follows a multilinear
// law (points of stress and strain) at one chosen strain component, with a
// fixed Poisson's ratio; the stress grows by the elastic increments of that
// modulus. Fracture switch 2 clips the stress against tension, the
// compressive limits and a friction limit and softens the failed
// components (BRUCH2).
#include <cmath>
#include <cstring>
#include <string>

#include "solver/libs/history.h"
#include "solver/membrane/plmat.h"
#include "solver/membrane/scheibe.h"
#include "solver/membrane/strain2.h"
#include "solver/membrane/unrouted.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/listfmt.h"
#include "solver/root/principal.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"
#include "solver/truss/truss.h"

using plmat::rd;
using plmat::wr;

namespace {

void arrays(std::int64_t* arr) {
  for (int k = 1; k <= 6; ++k) arr[k] = plmat::word(k);
}

// Word of value k of point p in history array q (w words a value).
std::int64_t at(const std::int64_t* arr, int q, int p, int k, int w) {
  const std::int64_t per = (arr[q + 1] - arr[q]) / plmat::points();
  return arr[q] + (static_cast<std::int64_t>(p) - 1) * per + static_cast<std::int64_t>(w) * k;
}

}  // namespace

int ILT2D13(std::int32_t* a) {
  detail::trace("<MEMBRANE> ILT2D13");
  const int n = plmat::nstr(13);
  if (plmat::lay_out(dim.group_end, 13) != 0) return detail::fail("<MEMBRANE> ILT2D13");
  if (plmat::mode() != 1) return 0;
  std::int64_t arr[8];
  arrays(arr);
  const double* prop = plmat::current_set(a);
  if (!prop || MA2M130(arr, prop, a, n) != 0) return detail::fail("<MEMBRANE> ILT2D13");
  return 0;
}

int ELT2D13(std::int32_t* a) {
  detail::trace("<MEMBRANE> ELT2D13");
  const int n = plmat::nstr(13);
  std::int64_t arr[8];
  arrays(arr);
  int rc = 0;
  if (plmat::mode() == 2) {
    rc = MA2M132(arr[1], n, a);
  } else {
    const double* prop = plmat::current_set(a);
    rc = prop ? MA2M131(arr, prop, n, a) : 1;
  }
  if (rc != 0) return detail::fail("<MEMBRANE> ELT2D13");
  return 0;
}

int MA2M130(const std::int64_t* arr, const double* prop, std::int32_t* a, int n) {
  detail::trace("<MEMBRANE> MA2M13");
  auto failed = [] { return detail::fail("<MEMBRANE> MA2M2130"); };
  const int np = plmat::points();
  double D[16];
  if (STSTL(el.npar[4], prop, D) != 0) return failed();
  for (int p = 1; p <= np; ++p) {
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) wr(a, at(arr, 1, p, (j - 1) * n + (i - 1), 2), D[(i - 1) + 4 * (j - 1)]);
    wr(a, at(arr, 3, p, 0, 2), prop[0]);
    for (int i = 0; i < n; ++i) {
      a[at(arr, 2, p, i, 1)] = 0;
      wr(a, at(arr, 4, p, i, 2), 0.0);
      wr(a, at(arr, 5, p, i, 2), 0.0);
    }
  }
  if (NLWRIT(a, a + arr[1], plmat::block_length(), numblk::run.nl_old, 1) != 0) return failed();
  return 0;
}

int MA2M132(std::int64_t arr1, int n, const std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M132");
  plmat::fetch_tangent(a, arr1, n);
  return 0;
}

int MA2M131(const std::int64_t* arr, const double* prop, int n, std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M131");
  auto failed = [] { return detail::fail("<MEMBRANE> MA2M2131"); };
  const int p = strain2.ipoint;
  // 1. the law's table: n, e0, component code, points
  const int fracture = static_cast<int>(std::lround(prop[11]));
  const double* table = prop + 12;
  // 2. the strain of the law
  const int comp = static_cast<int>(std::lround(prop[14]));
  double x = 0;
  switch (comp) {
    case 11: x = strain2.eps[0]; break;
    case 22: x = strain2.eps[1]; break;
    case 12: x = strain2.eps[2]; break;
    default:
      // no strain component of that code: the modulus would be undefined
      detail::prot(detail::FreeLine("Materialmodell 13: Dehnungskomponente ")
                   << comp << " nicht zulaessig (11, 22 oder 12)");
      return failed();
  }
  // 3. modulus of the segment at x (the codes 11, 22, 12 are no secant
  // switch of the law)
  double s_law = 0, E = 0;
  int k = 0;
  if (MULTILIN(x, s_law, E, table, k, 4) != 0) return failed();
  wr(a, at(arr, 3, p, 0, 2), E);
  // 4. elastic matrix of that modulus (a copy of the set with it)
  double set[2] = {E, prop[1]};
  double D[16];
  if (STSTL(el.npar[4], set, D) != 0) return failed();
  // 5., 6. stress increment of the strain increment
  double de[4];
  for (int i = 0; i < n; ++i) {
    const std::int64_t we = at(arr, 5, p, i, 2);
    de[i] = strain2.eps[i] - rd(a, we);
    wr(a, we, strain2.eps[i]);
  }
  for (int i = 0; i < n; ++i) {
    double s = rd(a, at(arr, 4, p, i, 2));
    for (int j = 0; j < n; ++j) s += D[i + 4 * j] * de[j];
    wr(a, at(arr, 4, p, i, 2), s);
    strain2.sig[i] = s;
  }
  // 7. fracture check on the returned stress and the point's tangent
  int mode = k;
  if (fracture == 2) {
    double Dn[16] = {};
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) Dn[i + n * j] = D[i + 4 * j];
    double ang = 0;
    int m = 0;
    if (BRUCH2(prop[3], prop[5], prop[6], prop[7], prop[9], prop[10], Dn, strain2.sig, ang, m, n) != 0)
      return failed();
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) D[i + 4 * j] = Dn[i + n * j];
    mode = m;
    if (m > 0)
      detail::prot(detail::FreeLine("bru_sigx,y,xy ") << strain2.sig[0] << " " << strain2.sig[1] << " "
                                                       << strain2.sig[2]);
  }
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) wr(a, at(arr, 1, p, (j - 1) * n + (i - 1), 2), D[(i - 1) + 4 * (j - 1)]);
  // 8. principal stresses
  double s1 = 0, s2 = 0, theta = 0;
  if (MAXMIN(strain2.sig, s1, s2, theta) != 0) return failed();
  strain2.s1 = s1;
  strain2.s2 = s2;
  strain2.angle = theta;
  // 9. output
  if (strain2.iprint == 1) {
    using detail::lf::fE;
    using detail::lf::fF;
    using detail::lf::fI;
    const std::int32_t flag1 = a[at(arr, 2, p, 0, 1)];
    if (el.npar[11] > 0) {
      std::string l = std::string(13, ' ') + fI(p, 5);
      for (int i = 0; i < n; ++i) l += fE(strain2.sig[i], 15, 4);
      l += fE(s1, 15, 4) + fE(s2, 15, 4) + fF(theta, 10, 2) + fI(flag1, 4);
      detail::list_raw(l);
    }
    const int step = sol.i[10];
    if (el.npar[16] == 1 && step >= 1 && step <= sulmcap::kMaxSteps && sulmsys.step_output[step] >= 1) {
      float v[16];
      int c = 0;
      for (int i = 0; i < n; ++i) v[c++] = static_cast<float>(strain2.sig[i]);
      v[c++] = static_cast<float>(s1);
      v[c++] = static_cast<float>(s2);
      v[c++] = static_cast<float>(theta);
      // the integer words keep their bits in the 4-byte slots
      std::int32_t iv[6] = {mode, mode, mode, a[at(arr, 2, p, 0, 1)], a[at(arr, 2, p, 1, 1)],
                            n > 2 ? a[at(arr, 2, p, 2, 1)] : 0};
      for (std::int32_t w : iv) {
        float f;
        static_assert(sizeof f == sizeof w);
        std::memcpy(&f, &w, 4);
        v[c++] = f;
      }
      for (int i = 0; i < 3; ++i) v[c++] = static_cast<float>(strain2.eps[i]);
      if (detail::mom_record(v, c) != 0) return failed();
    }
  }
  return 0;
}

int BRUCH2(double fxc, double fyc, double alfa, double beta, double c, double tanphi, double* D, double* sig,
           double& angle, int& mode, int ld) {
  detail::trace("<MEMBRANE> BRUCH2");
  auto d = [&](int i, int j) -> double& { return D[(i - 1) + ld * (j - 1)]; };
  constexpr double tol = 1e-10;
  double& sx = sig[0];
  double& sy = sig[1];
  double& t = sig[2];
  const double D0[3] = {d(1, 1), d(2, 2), d(3, 3)};
  const double sg = t >= 0.0 ? 1.0 : -1.0;
  mode = 0;
  auto fail_x = [&] {
    sx = 0.0;
    d(1, 1) = alfa * D0[0];
    d(1, 2) = d(2, 1) = 0.0;
    d(3, 3) = alfa * D0[2];
  };
  auto fail_y = [&] {
    sy = 0.0;
    d(2, 2) = alfa * D0[1];
    d(1, 2) = d(2, 1) = 0.0;
    d(3, 3) = alfa * D0[2];
  };
  if (sx <= -tol && sy <= -tol) {
    if (t * t - sx * sy > tol) {
      double s1 = 0, s2 = 0;
      if (MAXMIN(sig, s1, s2, angle) != 0) return detail::fail("<MEMBRANE> BRUCH2");
      if (s1 > 0.0) s1 = 0.0;
      if (s2 > 0.0) s2 = 0.0;
      if ((s1 == 0.0 || s2 == 0.0) && TRPTOG(s1, s2, 0.0, sx, sy, t, angle * 3.141592654 / 180.0) != 0)
        return detail::fail("<MEMBRANE> BRUCH2");
      if (sx > tol) fail_x();
      if (sy > tol) fail_y();
      mode = 1;
      return 0;
    }
    if (t * t - (sx - fxc) * (sy - fyc) > tol) {
      sx = sy = t = 0.0;
      d(1, 1) = alfa * D0[0];
      d(2, 2) = alfa * D0[1];
      d(1, 2) = d(2, 1) = 0.0;
      d(3, 3) = alfa * D0[2];
      mode = 2;
      return 0;
    }
    if (t * t + sx * (sx - fxc) > tol) {
      if (sx < fxc) {
        sx = 0.0;
        d(1, 1) = alfa * D0[0];
      }
      if (sy < fyc) {
        sy = 0.0;
        d(2, 2) = alfa * D0[1];
      }
      d(1, 2) = d(2, 1) = 0.0;
      t = 0.0;
      d(3, 3) = alfa * D0[2];
      mode = 3;
      return 0;
    }
    const double lim = c - sy * tanphi;
    if (t * t - lim * lim > tol) {
      // held at the friction limit that the test uses (cohesion times |sy|
      // would not even be a stress)
      t = lim * sg;
      d(3, 3) = beta * D0[2];
      mode = 4;
      return 0;
    }
  }
  // the components one by one
  if (sx > tol) {
    fail_x();
    mode = 6;
  } else if (sx < fxc) {
    fail_x();
    mode = 7;
  }
  if (sy > tol) {
    fail_y();
    mode = 8;
  } else if (sy < fyc) {
    sy = 0.0;
    d(2, 2) = alfa * D0[1];
    d(1, 2) = d(2, 1) = 0.0;
    d(3, 3) = alfa * d(3, 3);
    mode = 9;
  }
  return 0;
}
