#include "solver/membrane/shapesets.h"

#include "solver/root/protocol.h"

namespace {

// One-dimensional Lagrange polynomials over n equally spaced abscissae
// listed from +1 down to -1 (n = 2..5): values l[0..n-1], derivatives d.
void lagrange(int n, double t, double* l, double* d) {
  const double t2 = t * t;
  switch (n) {
    case 2:
      l[0] = (1 + t) / 2; d[0] = 0.5;
      l[1] = (1 - t) / 2; d[1] = -0.5;
      break;
    case 3:
      l[0] = t * (t + 1) / 2; d[0] = (2 * t + 1) / 2;
      l[1] = 1 - t2;          d[1] = -2 * t;
      l[2] = t * (t - 1) / 2; d[2] = (2 * t - 1) / 2;
      break;
    case 4:
      l[0] = (1 + t) * (9 * t2 - 1) / 16;     d[0] = (27 * t2 + 18 * t - 1) / 16;
      l[1] = 9 * (1 - t2) * (1 + 3 * t) / 16; d[1] = 9 * (3 - 2 * t - 9 * t2) / 16;
      l[2] = 9 * (1 - t2) * (1 - 3 * t) / 16; d[2] = 9 * (-3 - 2 * t + 9 * t2) / 16;
      l[3] = (1 - t) * (9 * t2 - 1) / 16;     d[3] = (-27 * t2 + 18 * t + 1) / 16;
      break;
    default: {
      const double t3 = t2 * t;
      l[0] = t * (t + 1) * (4 * t2 - 1) / 6;          d[0] = (16 * t3 + 12 * t2 - 2 * t - 1) / 6;
      l[1] = 4 * t * (1 - t2) * (1 + 2 * t) / 3;      d[1] = 4 * (1 + 4 * t - 3 * t2 - 8 * t3) / 3;
      l[2] = (1 - t2) * (1 - 4 * t2);                 d[2] = -10 * t + 16 * t3;
      l[3] = -4 * t * (1 - t2) * (1 - 2 * t) / 3;     d[3] = -4 * (1 - 4 * t - 3 * t2 + 8 * t3) / 3;
      l[4] = t * (t - 1) * (4 * t2 - 1) / 6;          d[4] = (16 * t3 - 12 * t2 - 2 * t + 1) / 6;
      break;
    }
  }
}

// A Lagrange set: node k at abscissa index ir[k] in r and is[k] in s.
template <int N>
int lagrange_set(const char* tag, int nr, int ns, const int (&ir)[N], const int (&is)[N], double r, double s,
                 double* H, double* P, int ityp2d, int want) {
  detail::trace(tag);
  double lr[5], dr[5], ls[5], ds[5];
  lagrange(nr, r, lr, dr);
  lagrange(ns, s, ls, ds);
  if (ityp2d == 0 || want == 1)
    for (int k = 0; k < N; ++k) H[k] = lr[ir[k]] * ls[is[k]];
  for (int k = 0; k < N; ++k) {
    P[2 * k] = dr[ir[k]] * ls[is[k]];
    P[2 * k + 1] = lr[ir[k]] * ds[is[k]];
  }
  return 0;
}

}  // namespace

int F84(double r, double s, double* N, double* P, int ityp2d, int want) {
  static const int ir[8] = {0, 1, 2, 3, 3, 2, 1, 0};
  static const int is[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  return lagrange_set("<MEMBRANE> F84", 4, 2, ir, is, r, s, N, P, ityp2d, want);
}

int F105(double r, double s, double* N, double* P, int ityp2d, int want) {
  static const int ir[10] = {0, 1, 1, 1, 1, 1, 0, 0, 0, 0};
  static const int is[10] = {0, 0, 1, 2, 3, 4, 4, 3, 2, 1};
  return lagrange_set("<MEMBRANE> F105", 2, 5, ir, is, r, s, N, P, ityp2d, want);
}

int F15(double r, double s, double* N, double* P, int ityp2d, int want) {
  static const int ir[15] = {0, 1, 2, 2, 2, 2, 2, 1, 0, 0, 0, 0, 1, 1, 1};
  static const int is[15] = {0, 0, 0, 1, 2, 3, 4, 4, 4, 3, 2, 1, 1, 2, 3};
  return lagrange_set("<MEMBRANE> F15", 3, 5, ir, is, r, s, N, P, ityp2d, want);
}

int F16(double r, double s, double* N, double* P, int ityp2d, int want) {
  static const int ir[16] = {0, 1, 2, 3, 3, 3, 3, 2, 1, 0, 0, 0, 2, 1, 2, 1};
  static const int is[16] = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 2, 1, 1, 1, 2, 2};
  return lagrange_set("<MEMBRANE> F16", 4, 4, ir, is, r, s, N, P, ityp2d, want);
}

int F20(double r, double s, double* N, double* P, int ityp2d, int want) {
  static const int ir[20] = {0, 1, 2, 3, 3, 3, 3, 3, 2, 1, 0, 0, 0, 0, 2, 2, 2, 1, 1, 1};
  static const int is[20] = {0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4, 3, 2, 1, 1, 2, 3, 1, 2, 3};
  return lagrange_set("<MEMBRANE> F20", 4, 5, ir, is, r, s, N, P, ityp2d, want);
}

int F25(double r, double s, double* N, double* P, int ityp2d, int want) {
  static const int ir[25] = {0, 1, 2, 3, 4, 4, 4, 4, 4, 3, 2, 1, 0, 0, 0, 0, 3, 3, 3, 2, 2, 2, 1, 1, 1};
  static const int is[25] = {0, 0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4, 4, 3, 2, 1, 1, 2, 3, 1, 2, 3, 1, 2, 3};
  return lagrange_set("<MEMBRANE> F25", 5, 5, ir, is, r, s, N, P, ityp2d, want);
}

int F14(double r, double s, double* N, double* P, int ityp2d, int want) {
  detail::trace("<MEMBRANE> F14");
  const bool values = ityp2d == 0 || want == 1;
  const double r2 = r * r, s2 = s * s, s3 = s2 * s, s4 = s2 * s2;
  // corners 1, 4, 8, 11
  static const int corner[4] = {1, 4, 8, 11};
  static const double cr[4] = {1, -1, -1, 1}, cs[4] = {1, 1, -1, -1};
  for (int i = 0; i < 4; ++i) {
    const int k = corner[i] - 1;
    const double rk = cr[i], sk = cs[i];
    const double A = 1 + rk * r, B = 1 + sk * s;
    const double C = 9 * (r2 - 1) / 8 + sk * (4 * s3 - s) / 3;
    if (values) N[k] = A * B * C / 4;
    P[2 * k] = (rk * B * C + A * B * 9 * r / 4) / 4;
    P[2 * k + 1] = (A * sk * C + A * B * sk * (12 * s2 - 1) / 3) / 4;
  }
  // nodes 2, 3, 9, 10 on the edges s = +-1
  static const int edge_s[4] = {2, 3, 9, 10};
  static const double er[4] = {1.0 / 3, -1.0 / 3, -1.0 / 3, 1.0 / 3}, es[4] = {1, 1, -1, -1};
  for (int i = 0; i < 4; ++i) {
    const int k = edge_s[i] - 1;
    const double rk = er[i], sk = es[i];
    const double A = (1 - r2) * (1 + 9 * rk * r), B = 1 + sk * s;
    if (values) N[k] = 9 * A * B / 32;
    P[2 * k] = 9 * (-2 * r * (1 + 9 * rk * r) + 9 * rk * (1 - r2)) * B / 32;
    P[2 * k + 1] = 9 * A * sk / 32;
  }
  // nodes 5, 7, 12, 14 on the edges r = +-1 at s = +-1/2
  static const int edge_r[4] = {5, 7, 12, 14};
  static const double fr[4] = {-1, -1, 1, 1}, fs[4] = {0.5, -0.5, -0.5, 0.5};
  for (int i = 0; i < 4; ++i) {
    const int k = edge_r[i] - 1;
    const double rk = fr[i], sk = fs[i], sk2 = sk * sk;
    const double g = sk * s + 4 * sk2 * s2 - sk * s3 - 4 * sk2 * s4;
    const double dg = sk + 8 * sk2 * s - 3 * sk * s2 - 16 * sk2 * s3;
    if (values) N[k] = 4 * (1 + rk * r) * g / 3;
    P[2 * k] = 4 * rk * g / 3;
    P[2 * k + 1] = 4 * (1 + rk * r) * dg / 3;
  }
  // nodes 6 and 13 at s = 0
  static const int mid[2] = {6, 13};
  static const double mr[2] = {-1, 1};
  for (int i = 0; i < 2; ++i) {
    const int k = mid[i] - 1;
    const double rk = mr[i];
    const double g = 1 - 5 * s2 + 4 * s4;
    if (values) N[k] = (1 + rk * r) * g / 2;
    P[2 * k] = rk * g / 2;
    P[2 * k + 1] = (1 + rk * r) * (-10 * s + 16 * s3) / 2;
  }
  return 0;
}
