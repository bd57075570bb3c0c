// Curve intersections, tangents and polygons (see curves.h).
#include "core/base/curves.h"

#include <algorithm>
#include <cmath>

#include "core/base/geom2d.h"

using namespace kbase;

namespace {

using i64 = std::int64_t;

// Local coordinates of P in the system of an ellipse (centre M, turn PHI).
struct Local {
  double c, s, xm, ym;
  void to_local(double x, double y, double& u, double& v) const {
    u = (x - xm) * c + (y - ym) * s;
    v = -(x - xm) * s + (y - ym) * c;
  }
  void to_drawing(double u, double v, double& x, double& y) const {
    x = xm + u * c - v * s;
    y = ym + u * s + v * c;
  }
};

Local local_system(double xm, double ym, double phi) {
  return {std::cos(phi), std::sin(phi), xm, ym};
}

// acos of a quotient that rounding may have pushed just outside [-1, 1]
// (touching circles): the touching point, not an undefined angle.
double safe_acos(double q) { return std::acos(std::clamp(q, -1.0, 1.0)); }

// The two points of the circle about (xm, ym) with radius r in the
// directions alpha + gamma and alpha - gamma.
void points_on_circle(double xm, double ym, double r, double alpha, double gamma, double* XS, double* YS) {
  XS[0] = xm + r * std::cos(alpha + gamma);
  YS[0] = ym + r * std::sin(alpha + gamma);
  XS[1] = xm + r * std::cos(alpha - gamma);
  YS[1] = ym + r * std::sin(alpha - gamma);
}

bool on_arc(double angle, double start, double end) {
  if (end >= start) return start <= angle && angle <= end;
  return angle < end || angle > start;
}

}  // namespace

void V2QUADGL(const double& A, const double& B, const double& C, double& X1, double& X2,
              i64& N) {
  const double a = A, b = B, c = C;
  if (a == 0.0) {
    // Not a quadratic: the root of the linear equation, if there is one.
    if (b == 0.0) {
      N = 0;
      return;
    }
    const double x = -c / b;
    X1 = x;
    X2 = x;
    N = 1;
    return;
  }
  const double disc = b * b - 4.0 * a * c;
  if (disc < 0.0) {
    N = 0;
    return;
  }
  double s = std::sqrt(disc);
  i64 n = 2;
  if (s < kGeoZero) {
    n = 1;
    s = 0.0;
  }
  const double x1 = (s - b) / (2.0 * a);
  const double x2 = -(b + s) / (2.0 * a);
  X1 = x1;
  X2 = x2;
  N = n;
}

int V2SGEKR(const double& X1, const double& Y1, const double& X2, const double& Y2,
            const double& XM, const double& YM, const double& R, i64& N, double* XS,
            double* YS) {
  const double x1 = X1, y1 = Y1, x2 = X2, y2 = Y2, xm = XM, ym = YM, r = R;
  double len;
  V2ABSTAND(x1, y1, x2, y2, len);
  if (len < kGeoZero || r < kGeoZero) {
    N = 0;
    return 1;
  }
  double xf, yf, a, t;
  V2LOTF(x1, y1, x2, y2, xm, ym, xf, yf, a, t);
  if (std::fabs(a) > r + kTangentTol) {
    N = 0;
    XS[0] = XS[1] = YS[0] = YS[1] = 0.0;
    return 0;
  }
  if (std::fabs(std::fabs(a) - r) < kTangentTol) {
    N = 1;
    XS[0] = xf;
    YS[0] = yf;
    XS[1] = YS[1] = 0.0;
    return 0;
  }
  const double h = std::sqrt(r * r - a * a);
  const double ex = (x2 - x1) / len, ey = (y2 - y1) / len;
  XS[0] = xf - h * ex;
  YS[0] = yf - h * ey;
  XS[1] = xf + h * ex;
  YS[1] = yf + h * ey;
  N = 2;
  return 0;
}

int V2SKRKR(const double& X1, const double& Y1, const double& R1, const double& X2,
            const double& Y2, const double& R2, i64& N, double* XS, double* YS) {
  const double x1 = X1, y1 = Y1, r1 = R1, x2 = X2, y2 = Y2, r2 = R2;
  if (std::fabs(r1) < kGeoZero || std::fabs(r2) < kGeoZero) {
    N = 0;
    return 1;
  }
  const double dx = x2 - x1, dy = y2 - y1;
  if (std::fabs(dx) < kGeoZero && std::fabs(dy) < kGeoZero) {
    N = 0;
    return 0;
  }
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d > r1 + r2 || std::fabs(r1 - r2) > d) {
    N = 0;
    return 0;
  }
  const double alpha = direction_angle(dx, dy);
  const i64 n = (d < r1 + r2) ? 2 : 1;
  const double gamma = safe_acos((r1 * r1 - r2 * r2 + d * d) / (2.0 * r1 * d));
  points_on_circle(x1, y1, r1, alpha, gamma, XS, YS);
  N = n;
  return 0;
}

void V2SGEEL(const i64& KIND, const double& X1, const double& Y1, const double& X2,
             const double& Y2, const double& XM, const double& YM, const double* WIN,
             const double& A, const double& B, double* XS, double* YS, i64& N) {
  const i64 kind = KIND;
  const double a = A;
  const double b = (kind <= 2) ? B : A;
  const Local sys = local_system(XM, YM, WIN[0]);
  const double start = WIN[1], end = WIN[2];
  double p1, q1, p2, q2;
  sys.to_local(X1, Y1, p1, q1);
  sys.to_local(X2, Y2, p2, q2);
  if (std::fabs(a) < kGeoZero || std::fabs(b) < kGeoZero) {
    // An ellipse without extent has no outline to meet.
    N = 0;
    return;
  }
  i64 count;
  double lx[2], ly[2];
  if (std::fabs(p2 - p1) > kCurveTol) {
    const double k = (q2 - q1) / (p2 - p1);
    const double c = q1 - k * p1;
    const double dq = b * b + (a * k) * (a * k);
    const double cq = 2.0 * a * a * k * c;
    const double eq = (a * c) * (a * c) - (a * b) * (a * b);
    const double disc = cq * cq - 4.0 * dq * eq;
    if (disc < 0.0) {
      N = 0;
      return;
    }
    double s = std::sqrt(disc);
    count = 2;
    if (s < kGeoZero) {
      count = 1;
      s = 0.0;
    }
    lx[0] = (s - cq) / (2.0 * dq);
    lx[1] = -(cq + s) / (2.0 * dq);
    ly[0] = k * lx[0] + c;
    ly[1] = k * lx[1] + c;
  } else {
    const double r = b * b - (b * p1 / a) * (b * p1 / a);
    if (r < 0.0) {
      N = 0;
      return;
    }
    if (r > kGeoZero) {
      count = 2;
      const double sq = std::sqrt(r);
      lx[0] = p1;
      ly[0] = sq;
      lx[1] = p2;
      ly[1] = -sq;
    } else {
      count = 1;
      lx[0] = p1;
      ly[0] = 0.0;
      lx[1] = p2;
      ly[1] = 0.0;
    }
  }
  if (kind == 2 || kind == 4) {
    const i64 found = count;
    if (!on_arc(direction_angle(lx[0], ly[0]), start, end)) {
      --count;
      lx[0] = lx[1];
      ly[0] = ly[1];
    }
    // The second point is tested whenever two were found, also when it has
    // just moved up into the first place.
    if (found == 2 && !on_arc(direction_angle(lx[1], ly[1]), start, end)) --count;
  }
  for (int i = 0; i < 2; ++i) sys.to_drawing(lx[i], ly[i], XS[i], YS[i]);
  N = count;
}

int V2TKR(const double& XP, const double& YP, const double& XM, const double& YM, const double& R,
          double* XT, double* YT) {
  const double xp = XP, yp = YP, xm = XM, ym = YM, r = R;
  double dist;
  V2ABSTAND(xp, yp, xm, ym, dist);
  if (r >= dist) return 1;
  const double alpha = std::atan2(yp - ym, xp - xm);
  const double beta = std::atan2(std::sqrt(dist * dist - r * r), r);
  points_on_circle(xm, ym, r, alpha, beta, XT, YT);
  return 0;
}

int KREIS_TANGENTEN(const double& XM, const double& YM, const double& R, const double& XP,
                    const double& YP, double* XT, double* YT) {
  const double xm = XM, ym = YM, r = R, xp = XP, yp = YP;
  if (std::fabs(r) < kTangentRadius) return 1;
  double d;
  V2ABSTAND(xm, ym, xp, yp, d);
  if (r >= d) return 1;
  const double alpha = std::atan2(yp - ym, xp - xm);
  const double beta = safe_acos(r / d);
  points_on_circle(xm, ym, r, alpha, beta, XT, YT);
  return 0;
}

int KREIS_SCHNITT(const double& X1, const double& Y1, const double& R1, const double& X2,
                  const double& Y2, const double& R2, double* XS, double* YS, i64& N) {
  const double x1 = X1, y1 = Y1, r1 = R1, x2 = X2, y2 = Y2, r2 = R2;
  if (std::fabs(r1) < kCurveTol || std::fabs(r2) < kCurveTol) return 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double d = std::sqrt(dx * dx + dy * dy);
  if ((dx == 0.0 && dy == 0.0) || r1 + r2 < d || d <= std::fabs(r1 - r2)) {
    XS[0] = XS[1] = YS[0] = YS[1] = 0.0;
    N = 0;
    return 0;
  }
  const i64 n = (r1 + r2 > d) ? 2 : 1;
  const double alpha = std::atan2(dy, dx);
  const double gamma = safe_acos((r1 * r1 + d * d - r2 * r2) / (2.0 * r1 * d));
  points_on_circle(x1, y1, r1, alpha, gamma, XS, YS);
  N = n;
  return 0;
}

int V2_TAN_EL(const double& XP, const double& YP, const double& XM, const double& YM,
              const double& A, const double& B, const double& PHI, double* XT, double* YT) {
  const double a = A, b = B;
  const Local sys = local_system(XM, YM, PHI);
  double u, v;
  sys.to_local(XP, YP, u, v);
  const double w = b * b * u * u + a * a * v * v;
  // No extent, or the point at the centre: there is no tangent.
  if (std::fabs(a) < kGeoZero || std::fabs(b) < kGeoZero || w < kGeoZero) return 1;
  const double a2 = a * a, b2 = b * b;
  const double lin = 2.0 * a2 * b2 * u;
  const double disc = lin * lin - 4.0 * w * a2 * a2 * (b2 - v * v);
  if (disc < 0.0) return 1;
  double s = std::sqrt(disc);
  if (s < kGeoZero) s = 0.0;
  const double x1 = (lin + s) / (2.0 * w);
  const double x2 = (lin - s) / (2.0 * w);
  if (std::fabs(x1) > std::fabs(a) || std::fabs(x2) > std::fabs(a)) return 1;
  const double y1 = (b / a) * std::sqrt(a2 - x1 * x1);
  const double y2 = (b / a) * std::sqrt(a2 - x2 * x2);
  double s1, s2;  // signs of y1 and y2
  if (u < -a) {
    s1 = (v >= 0.0) ? 1.0 : -1.0;
    s2 = -s1;
  } else if (u <= a) {
    s1 = s2 = (v >= 0.0) ? 1.0 : -1.0;
  } else {
    s1 = (v >= 0.0) ? -1.0 : 1.0;
    s2 = -s1;
  }
  sys.to_drawing(x1, s1 * y1, XT[0], YT[0]);
  sys.to_drawing(x2, s2 * y2, XT[1], YT[1]);
  return 0;
}

void V2SGEPOLY(const i64& N, const double* X, const double* Y, const double& X1, const double& Y1,
               const double& X2, const double& Y2, i64& NS, i64* IS, double* XS, double* YS) {
  const i64 n = N;
  const double x1 = X1, y1 = Y1;
  const double dx = X2 - X1, dy = Y2 - Y1;
  i64 hits = 0;
  for (i64 i = 1; i <= n - 1; ++i) {
    const double xi = X[i - 1], yi = Y[i - 1];
    const double gx = X[i] - xi, gy = Y[i] - yi;
    const double den = dx * gy - dy * gx;
    if (std::fabs(den) < kGeoZero) continue;
    const double f = ((xi - x1) * gy - (yi - y1) * gx) / den;
    const double t = ((xi - x1) * dy - (yi - y1) * dx) / den;
    if (t >= 0.0 && t <= 1.0) {
      XS[hits] = x1 + f * dx;
      YS[hits] = y1 + f * dy;
      IS[hits] = i + 1;
      ++hits;
    }
  }
  NS = hits;
}

int V2PINF(const i64& N, double* X, double* Y, const i64& M, const double* XP, const double* YP,
           i64* INNEN) {
  const i64 n = N, m = M;
  if (n >= 1) {
    X[n] = X[0];
    Y[n] = Y[0];
  }
  for (i64 k = 0; k < m; ++k) INNEN[k] = 0;
  if (n < 1) return 1;
  // 1-based views of the vertices.
  auto vx = [X](i64 i) { return X[i - 1]; };
  auto vy = [Y](i64 i) { return Y[i - 1]; };

  double xmin = vx(1), xmax = vx(1), ymin = vy(1), ymax = vy(1);
  for (i64 i = 2; i <= n; ++i) {
    xmin = std::min(xmin, vx(i));
    xmax = std::max(xmax, vx(i));
    ymin = std::min(ymin, vy(i));
    ymax = std::max(ymax, vy(i));
  }
  xmin -= kPinfMargin;
  xmax += kPinfMargin;
  ymin -= kPinfMargin;
  ymax += kPinfMargin;

  // Reference vertex: the last one off the height of vertex 1. The path
  // around the polygon "comes from" its side when the ray test starts.
  i64 j = 0;
  for (i64 i = n; i >= 1; --i) {
    if (std::fabs(vy(i) - vy(1)) > kCurveTol) {
      j = i;
      break;
    }
  }
  if (j == 0) return 1;

  for (i64 k = 0; k < m; ++k) {
    const double px = XP[k], py = YP[k];
    if (px < xmin || px > xmax || py < ymin || py > ymax) continue;
    double o = vy(j) - py;
    i64 crossings = 0;
    bool inside = false;
    for (i64 i = 1; i <= n; ++i) {
      const double xa = vx(i), ya = vy(i), xb = vx(i + 1), yb = vy(i + 1);
      if ((std::fabs(xa - px) < kCurveTol && std::fabs(ya - py) < kCurveTol) ||
          (std::fabs(xb - px) < kCurveTol && std::fabs(yb - py) < kCurveTol)) {
        inside = true;
        break;
      }
      const double u = ya - py, w = yb - py;
      double t, d, v, e;
      if (xa <= xb) {
        t = xa;
        d = u;
        v = xb;
        e = w;
      } else {
        t = xb;
        d = w;
        v = xa;
        e = u;
      }
      if (std::fabs(e - d) < kCurveTol) {
        if (std::fabs(d) < kCurveTol && t - kCurveTol < px && px < v + kCurveTol) {
          inside = true;
          break;
        }
        continue;
      }
      const double h = (t * e - d * v) / (e - d);
      if (!(t - kCurveTol < h && h < v + kCurveTol && h <= px + kCurveTol)) continue;
      if (std::fabs(u) < kCurveTol) {
        if (w * o < 0.0) ++crossings;
      } else if (std::fabs(w) < kCurveTol) {
        o = u;
      } else if (d * e < 0.0) {
        ++crossings;
      }
    }
    if (inside || crossings % 2 == 1) INNEN[k] = -1;
  }
  return 0;
}

void V2FPOLY(const i64& N, const double* X, const double* Y, double& F) {
  const i64 n = N;
  double sum = 0.0;
  for (i64 i = 0; i + 1 < n; ++i) sum += X[i] * Y[i + 1] - X[i + 1] * Y[i];
  F = (n < 2) ? 0.0 : sum / 2.0;
}

void V2SPOLY(const i64& N, const double* X, const double* Y, double& XS, double& YS) {
  const i64 n = N;
  if (n < 3) {
    XS = 0.0;
    YS = 0.0;
    return;
  }
  double a = 0.0, sx = 0.0, sy = 0.0;
  for (i64 i = 0; i + 1 < n; ++i) {
    const double t = X[i] * Y[i + 1] - X[i + 1] * Y[i];
    a += t;
    sx += (X[i] + X[i + 1]) * t;
    sy += (Y[i] + Y[i + 1]) * t;
  }
  a /= 2.0;
  sx /= 6.0;
  sy /= 6.0;
  if (std::fabs(a) < kGeoZero) {
    XS = 0.0;
    YS = 0.0;
    return;
  }
  XS = sx / a;
  YS = sy / a;
}

void V2UPOLY(const i64& N, const double* X, const double* Y, double& U) {
  const i64 n = N;
  double sum = 0.0;
  for (i64 i = 0; i + 1 < n; ++i) {
    const double dx = X[i + 1] - X[i], dy = Y[i + 1] - Y[i];
    sum += std::sqrt(dx * dx + dy * dy);
  }
  U = sum;
}

void V2NECK(const i64& N, const double& R, const double& XM, const double& YM, double* X,
            double* Y) {
  const i64 n = N;
  if (n < 1) return;  // no corners to place
  const double r = R, xm = XM, ym = YM;
  const double step = k2PiA / static_cast<double>(n);
  for (i64 i = 0; i < n; ++i) {
    X[i] = xm + r * std::cos(static_cast<double>(i) * step);
    Y[i] = ym + r * std::sin(static_cast<double>(i) * step);
  }
  X[n] = X[0];
  Y[n] = Y[0];
}

void V2_GET_MINMAX(const i64& N, const double* X, const double* Y, double& XMIN, double& YMIN,
                   double& XMAX, double& YMAX) {
  const i64 n = N;
  if (n < 1) {
    XMIN = YMIN = XMAX = YMAX = 0.0;
    return;
  }
  double xmin = X[0], xmax = X[0], ymin = Y[0], ymax = Y[0];
  for (i64 i = 1; i < n; ++i) {
    xmin = std::min(xmin, X[i]);
    xmax = std::max(xmax, X[i]);
    ymin = std::min(ymin, Y[i]);
    ymax = std::max(ymax, Y[i]);
  }
  XMIN = xmin;
  YMIN = ymin;
  XMAX = xmax;
  YMAX = ymax;
}

void V2_GET_MINMAX_WINK(const i64& N, const double* X, const double* Y, const double& WINK,
                        double* XE, double* YE) {
  const i64 n = N;
  if (n < 1) {
    for (int i = 0; i < 4; ++i) XE[i] = YE[i] = 0.0;
    return;
  }
  const double w = WINK * kDegToRad;
  const double ux = std::cos(w), uy = std::sin(w);
  const double nx = -uy, ny = ux;
  double umin = 1e30, umax = -1e30, nmin = 1e30, nmax = -1e30;
  for (i64 i = 0; i < n; ++i) {
    const double pu = X[i] * ux + Y[i] * uy;
    const double pn = X[i] * nx + Y[i] * ny;
    if (pu < umin) umin = pu;
    if (pu > umax) umax = pu;
    if (pn < nmin) nmin = pn;
    if (pn > nmax) nmax = pn;
  }
  const double ax = umin * ux, ay = umin * uy;
  const double bx = umax * ux, by = umax * uy;
  const double w1 = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
  const double cx = ax + nmin * nx, cy = ay + nmin * ny;
  const double dx = ax + nmax * nx, dy = ay + nmax * ny;
  // Corners 2 and 3 are always moved along the direction by the extent
  // along it, also for points on one line across: the rectangle then keeps
  // its length and has no width.
  XE[0] = cx;
  YE[0] = cy;
  XE[1] = cx + w1 * ux;
  YE[1] = cy + w1 * uy;
  XE[2] = dx + w1 * ux;
  YE[2] = dy + w1 * uy;
  XE[3] = dx;
  YE[3] = dy;
}

void V2_R4_TAUSCHEN(const i64& N, double* A) {
  const i64 n = N;
  for (i64 i = 0; i < n / 2; ++i) std::swap(A[i], A[n - 1 - i]);
}

void V2_I_TAUSCHEN(const i64& N, i64* IA) {
  const i64 n = N;
  for (i64 i = 0; i < n / 2; ++i) std::swap(IA[i], IA[n - 1 - i]);
}
