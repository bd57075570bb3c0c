// Failure checks of a masonry point in plane stress, shared by the masonry
// models: principal values (HAUPT16), the fracture kernel after the failure
// theory of Mann (BRUCH16M: which criterion the point meets, walking the
// stresses from zero) and its crack kernel (CRACK16M: stiffness factors and
// stress limits of the crack state the point carried into the update).
// Stresses in the order sy (normal to the bed joints), sx, txy; slots of
// the fracture record are numbered from 1 as in the material description.
#include <algorithm>
#include <cmath>

#include "solver/membrane/plmat.h"
#include "solver/membrane/strain2.h"
#include "solver/root/numio.h"
#include "solver/root/principal.h"
#include "solver/root/protocol.h"

using detail::FreeLine;

namespace {

double slot(const double* rec, int k) { return rec[k - 1]; }
double& w(double* W, int i, int j) { return W[(i - 1) + 3 * (j - 1)]; }
void ones(double* W) { std::fill(W, W + 9, 1.0); }
// Diagonal factors (a, b, g), the couplings 0.
void diag(double* W, double a, double b, double g) {
  std::fill(W, W + 9, 0.0);
  w(W, 1, 1) = a;
  w(W, 2, 2) = b;
  w(W, 3, 3) = g;
}

}  // namespace

int HAUPT16(double& sy, double& sx, double& txy) {
  detail::trace("<MEMBRANE> HAUPT16");
  const double m = 0.5 * (sx + sy), d = 0.5 * (sx - sy), r = std::sqrt(d * d + txy * txy);
  double t = txy;
  if (std::fabs(txy) < 1e-8) {
    t = txy < 0 ? -1e-15 : 1e-15;
    txy = 0.0;
  }
  double angle = std::atan2(t, d) * 28.64788976;
  if (std::fabs(t) > 1e-20) angle = std::copysign(std::fabs(angle), t);
  strain2.sig[0] = sx;
  strain2.sig[1] = sy;
  strain2.sig[2] = txy;
  strain2.s1 = m + r;
  strain2.s2 = m - r;
  strain2.angle = angle;
  return 0;
}

namespace {

// Common entry of the fracture kernels: factors 1; tiny stresses clear the
// point and leave nothing more to do (false); a failed point carries shear
// by friction only, and under the theory of Mann loses its cohesion and
// (unless the carried code is 41, 90, 92 or 0) its tensile strength. `check` tells whether the code is
// looked at anew (not after crushing, codes 20 and 30), which then resets
// code and state.
struct Entry {
  double c, ck, t;
  bool check;
};
bool tiny(double sy, double sx, double txy) {
  return std::fabs(sy) < 1e-4 && std::fabs(sx) < 1e-4 && std::fabs(txy) < 1e-4;
}

bool enter(const double* rec, double* W, int& code, int mode, int& state, double& sy, double sx, double& txy,
           double gprev, bool weaken, Entry& x) {
  ones(W);
  x.check = false;
  if (tiny(sy, sx, txy)) {
    code = 0;
    state = 0;
    return false;
  }
  x.c = slot(rec, 13);
  x.t = slot(rec, 14);
  x.ck = x.c * slot(rec, 18);
  if (state == 1) {
    const double sign = strain2.eps[2] >= gprev ? 1.0 : -1.0;
    const double limit = slot(rec, 12) * std::fabs(sy) * sign;
    if (std::fabs(limit) < std::fabs(txy)) txy = limit;
    if (std::fabs(txy) < 1e-4) txy = 0.0;
    if (weaken) {
      x.c = 1e-5;
      x.ck = 1e-5;
      if (mode != 41 && mode != 90 && mode != 92 && mode != 0) x.t = 1e-5;
    }
  }
  if (code == 20 || code == 30) return true;
  code = 0;
  state = 0;
  x.check = true;
  return true;
}

}  // namespace

int BRUCH16(const double* rec, double* W, int& code, int mode, int& state, double& sy, double& sx, double& txy,
            double gprev) {
  detail::trace("<MEMBRANE> BRUCH16P");
  Entry x{};
  if (!enter(rec, W, code, mode, state, sy, sx, txy, gprev, false, x)) return 0;
  // zone of the stress state after the theory of Ganz (reported only)
  int zone = 0;
  if (x.check) {
    const double X = sy / 7.3, Y = sx * 0.125, Z = txy * 0.5;
    const double F1 = 0.0032 * X * X - 0.041 * Y * Y - 0.0972 * Z * Z + 0.701 * X * Y + 0.869 * X + 0.766 * Y + 1;
    const double F2 = -14 * X * X - 20.9 * Y * Y - 13 * Z * Z + 159 * X * Y - 13.6 * X - 8.88 * Y + 1;
    const double F3 = -1.57 * X * X - 2.18 * Y * Y - 24.6 * Z * Z + 348 * X * Y - 19.4 * X - 16.6 * Y + 1;
    if (F1 < 0) zone = 1;
    if (F2 < 0) zone = 2;
    if (F3 < 0) zone = 3;
  }
  auto single = [](double v) { return static_cast<double>(static_cast<float>(v)); };
  if (state == 1)
    detail::con(FreeLine("eps_np/_old/reg/_old ") << single(strain2.eps[2]) << " " << single(gprev) << " " << code
                                                 << " " << mode);
  if (zone > 0) {
    detail::con(FreeLine("zone ") << zone);
    numio::unit8((FreeLine("zone ") << zone << " " << single(sy) << " " << single(sx) << " " << single(txy)).str());
  }
  return 0;
}

int BRUCH16M(const double* rec, double* W, int& code, int mode, int& state, double& sy, double& sx, double& txy,
             double gprev) {
  constexpr double kMaxPathSteps = 20000.0;
  detail::trace("<MEMBRANE> BRUCH16M");
  Entry x{};
  if (!enter(rec, W, code, mode, state, sy, sx, txy, gprev, true, x)) return 0;
  if (!x.check) return 0;
  const double mu = slot(rec, 12), k = slot(rec, 18), hl = slot(rec, 19), ft = slot(rec, 15);
  const double c = x.c, t = x.t, ck = x.ck;
  if (sy > 1e-5 || sx > 1e-5) {
    const double T = std::fabs(txy);
    if (T >= 1e-5 && sy <= -1e-5 && T * T - (c - mu * sy) * (c - mu * sy) >= -1e-5) code = 90;
    if (sy > t - mu * sx && sy > t)
      code = 91;
    else if (sx > t - mu * sy && sx > t)
      code = 92;
    if (sy > t - mu * sx && sx > t - mu * sy && sy > t && sx > t) code = 93;
    if (code != 0) state = 1;
    return 0;
  }
  const double muk = mu * k;
  const double s10 = slot(rec, 10), s11 = slot(rec, 11);
  double steps = 1.0;
  for (double q : {sy / s10, sx / s11})
    if (std::fabs(q) > 1.0) steps = std::max(steps, std::fabs(std::trunc(q)));
  // The path has 20 steps per multiple of the strength. A stress far beyond
  // any strength (a broken material law, an iteration that has run away)
  // would ask for billions of steps at every point and every update: the
  // path is walked in at most kMaxPathSteps, still 20 to every thousandth
  // of the way.
  const int n = static_cast<int>(20.0 * std::min(steps, kMaxPathSteps / 20.0));
  for (int j = 1; j <= n; ++j) {
    const double Sy = j * sy / n, Sx = j * sx / n, T = std::fabs(j * txy / n);
    if (T - ((ck - muk * Sx) * 0.5 + (ft / 2.3) * std::sqrt(1 - (Sy + Sx) / ft + Sy * Sx / (ft * ft))) > 1e-10)
      code = 10;
    else if (Sy <= -1e-5 && T - ck - s10 / hl - Sy * (1 / hl - muk * Sx / Sy) > 1e-10)
      code = 20;
    else if (std::fabs(txy) >= 1e-5 && T - ((c - mu * Sy) + mu * hl * (ck - muk * Sx)) / (mu * hl + 1) > -1e-5)
      code = 41;
    if (code != 0) {
      state = 1;
      return 0;
    }
  }
  return 0;
}

namespace {

// Sliding joint: normal factors and their coupling 1, shear beta.
void joint_slides(double* W, double beta) {
  diag(W, 1.0, 1.0, beta);
  w(W, 1, 2) = w(W, 2, 1) = 1.0;
}

// Codes without a treatment of their own (10 among them): a principal
// stress in tension is released.
int principal_release(const double* rec, double* W, int& mode, int& state, double& sy, double& sx, double& txy) {
  const double alfa = slot(rec, 16), beta = slot(rec, 17);
  if (HAUPT16(sy, sx, txy) != 0) return 1;
  double p1 = strain2.s1, p2 = strain2.s2;
  for (double* p : {&p1, &p2})
    if (*p > 1e-10) {
      *p = 0.0;
      mode = 10;
      state = 1;
    }
  if (std::fabs(p1) < 1e-10 || std::fabs(p2) < 1e-10)
    if (TRPTOG(p1, p2, 0.0, sx, sy, txy, strain2.angle * 3.141592653589793 / 180.0) != 0) return 1;
  if (sy > 1e-10) {
    sy = 0.0;
    diag(W, alfa, 1.0, beta);
  }
  if (sx > 1e-10) {
    sx = 0.0;
    diag(W, 1.0, alfa, beta);
  }
  return 0;
}

// Crack kernel of both theories; the theory of Ganz (`ganz`) also knows the
// unit failure (code 30) and the sliding case 42.
int crack(bool ganz, const char* tag, const double* rec, double* W, int& mode, int& state, double& sy, double& sx,
          double& txy) {
  detail::trace(tag);
  auto failed = [tag] { return detail::fail(tag); };
  ones(W);
  const double alfa = slot(rec, 16), beta = slot(rec, 17), t = slot(rec, 14), mu = slot(rec, 12);
  const double e1 = strain2.eps[0], e2 = strain2.eps[1];
  const int carried = mode;
  mode = 0;
  bool tension_path = false;
  switch (carried) {
    case 0:
      break;
    case 20:
      sy = sx = txy = 0.0;
      diag(W, alfa, alfa, alfa);
      mode = 20;
      state = 1;
      break;
    case 30:
    case 42:
      if (!ganz) {
        if (principal_release(rec, W, mode, state, sy, sx, txy) != 0) return failed();
        break;
      }
      if (carried == 30 && std::fabs(slot(rec, 10) - slot(rec, 11)) > 0.001) {
        // the units fail: the direction parallel to the joints is released
        const double d = slot(rec, 10) - slot(rec, 11);
        diag(W, std::fabs(d / slot(rec, 10)), alfa, 1.0);
        if (std::fabs(d) < alfa) w(W, 1, 1) = alfa;
        sx = 0.0;
        txy *= beta;
        mode = 30;
        state = 1;
        if (sy + d > 1e-10) {
          w(W, 1, 1) = w(W, 3, 3) = alfa;
          sy = 0.0;
          txy = 0.0;
          mode = 20;
        }
      } else if (carried == 30 || t < 1e-5) {
        joint_slides(W, beta);
        mode = carried == 30 ? 41 : 42;
        state = 1;
      } else {
        if (sy > 0) txy = 0.0;
        joint_slides(W, beta);
        mode = 90;
      }
      break;
    case 41:
    case 90:
      if (carried == 90 && sy > 0) txy = 0.0;
      joint_slides(W, beta);
      mode = carried;
      if (carried == 41) state = 1;
      break;
    case 91:
    case 92:
    case 93: {
      tension_path = true;
      int next = carried;
      if (next == 91) {
        if (e2 < 0) {
          next = 0;
        } else if (sy > 1e-10) {
          diag(W, alfa, 1.0, beta);
          mode = 91;
          next = 0;
        } else {
          next = 92;
        }
      }
      if (next == 92) {
        if (e1 < 0) {
          next = 0;
        } else if (sx > 1e-10 && sx > std::fabs(sy) * mu) {
          diag(W, 1.0, alfa, 1.0);
          mode = 92;
          next = 0;
        } else {
          next = 93;
        }
      }
      if (next == 93) {
        if (e1 < 0 && e2 < 0) {
          mode = 0;
        } else if (e1 < 0) {
          mode = 91;
        } else if (e2 < 0) {
          mode = 92;
        } else if (sy > 1e-10 && sx > 1e-10) {
          diag(W, alfa, alfa, alfa);
          mode = 93;
        }
      }
      break;
    }
    default:
      if (principal_release(rec, W, mode, state, sy, sx, txy) != 0) return failed();
      break;
  }
  if (tension_path) {
    if (mode == 91) {
      sy = std::min(sy, sx > 0 ? t : t + std::fabs(sx) * mu);
      txy *= beta;
    } else if (mode == 92) {
      sx = std::min(sx, sy > 0 ? t : t + std::fabs(sy) * mu);
    } else if (mode == 93) {
      sy = std::min(sy, t);
      sx = std::min(sx, t);
      txy *= beta;
    }
    if (mode == 91 || mode == 92 || mode == 0) {
      if (sy < -slot(rec, 10)) {
        w(W, 2, 2) = alfa;
        sy = 0.0;
      }
      if (sx < -slot(rec, 11)) {
        w(W, 1, 1) = alfa;
        sx = 0.0;
      }
    }
  }
  if (mode == 0) ones(W);
  return 0;
}
}  // namespace

int CRACK16(const double* rec, double* W, int& mode, int& state, double& sy, double& sx, double& txy) {
  return crack(true, "<MEMBRANE> CRACK16", rec, W, mode, state, sy, sx, txy);
}

int CRACK16M(const double* rec, double* W, int& mode, int& state, double& sy, double& sx, double& txy) {
  return crack(false, "<MEMBRANE> CRACK16M", rec, W, mode, state, sy, sx, txy);
}
