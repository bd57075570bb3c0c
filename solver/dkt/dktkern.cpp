#include "solver/dkt/dktkern.h"

#include <cmath>
#include <string>

#include "solver/root/blocks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

using detail::FreeLine;

namespace {

// DKT kernel shared by the plate and the layered plate.
void dkt_kernel(double* B, double xi, double eta, const double* x, const double* y, double& twoA) {
  // sides k = 4 (2-3), 5 (3-1), 6 (1-2)
  static const int si[3] = {1, 2, 0}, sj[3] = {2, 0, 1};
  double P[7], q[7], t[7], r[7];
  for (int k = 0; k < 3; ++k) {
    const double xij = x[si[k]] - x[sj[k]], yij = y[si[k]] - y[sj[k]];
    const double l2 = xij * xij + yij * yij;
    P[k + 4] = -6.0 * xij / l2;
    q[k + 4] = 3.0 * xij * yij / l2;
    t[k + 4] = -6.0 * yij / l2;
    r[k + 4] = 3.0 * yij * yij / l2;
  }
  const double x31 = x[2] - x[0], x12 = x[0] - x[1], y31 = y[2] - y[0], y12 = y[0] - y[1];
  twoA = x31 * y12 - x12 * y31;
  const double a = 1.0 - 2.0 * xi, b = 1.0 - 2.0 * eta;
  const double Hxx[9] = {P[6] * a + (P[5] - P[6]) * eta,
                         q[6] * a - (q[5] + q[6]) * eta,
                         -4.0 + 6.0 * (xi + eta) + r[6] * a - eta * (r[5] + r[6]),
                         -P[6] * a + eta * (P[4] + P[6]),
                         q[6] * a - eta * (q[6] - q[4]),
                         -2.0 + 6.0 * xi + r[6] * a + eta * (r[4] - r[6]),
                         -eta * (P[4] + P[5]),
                         eta * (q[4] - q[5]),
                         -eta * (r[5] - r[4])};
  const double Hyx[9] = {t[6] * a + eta * (t[5] - t[6]),
                         1.0 + r[6] * a - eta * (r[5] + r[6]),
                         -q[6] * a + eta * (q[5] + q[6]),
                         -t[6] * a + eta * (t[4] + t[6]),
                         -1.0 + r[6] * a + eta * (r[4] - r[6]),
                         -q[6] * a - eta * (q[4] - q[6]),
                         -eta * (t[4] + t[5]),
                         eta * (r[4] - r[5]),
                         -eta * (q[4] - q[5])};
  const double Hxe[9] = {-P[5] * b - xi * (P[6] - P[5]),
                         q[5] * b - xi * (q[5] + q[6]),
                         -4.0 + 6.0 * (xi + eta) + r[5] * b - xi * (r[5] + r[6]),
                         xi * (P[4] + P[6]),
                         xi * (q[4] - q[6]),
                         -xi * (r[6] - r[4]),
                         P[5] * b - xi * (P[4] + P[5]),
                         q[5] * b + xi * (q[4] - q[5]),
                         -2.0 + 6.0 * eta + r[5] * b + xi * (r[4] - r[5])};
  const double Hye[9] = {-t[5] * b - xi * (t[6] - t[5]),
                         1.0 + r[5] * b - xi * (r[5] + r[6]),
                         -q[5] * b + xi * (q[5] + q[6]),
                         xi * (t[4] + t[6]),
                         xi * (r[4] - r[6]),
                         -xi * (q[4] - q[6]),
                         t[5] * b - xi * (t[4] + t[5]),
                         -1.0 + r[5] * b + xi * (r[4] - r[5]),
                         -q[5] * b - xi * (q[4] - q[5])};
  for (int c = 0; c < 9; ++c) {
    B[3 * c] = (y31 * Hxx[c] + y12 * Hxe[c]) / twoA;
    B[3 * c + 1] = (-x31 * Hyx[c] - x12 * Hye[c]) / twoA;
    B[3 * c + 2] = (-x31 * Hxx[c] - x12 * Hxe[c] + y31 * Hyx[c] + y12 * Hye[c]) / twoA;
  }
}

// DKQ bending columns: B has leading dimension 3; the three columns of
// corner i start at column col0 + stride * i. Returns 0, the failing side
// (1..4) for a side below 1e-8 (l2 out), or 5 for |det J| below `detmin`.
int dkq_kernel(double* B, int col0, int stride, double xi, double eta, const double* x, const double* y,
               double& detj, double& l2fail, double detmin) {
  // sides k = 5 (1-2), 6 (2-3), 7 (3-4), 8 (4-1)
  double a[9], b[9], c[9], d[9], e[9];
  double xs[9], ys[9];
  for (int s = 0; s < 4; ++s) {
    const int i = s, j = (s + 1) % 4;
    const double xij = x[i] - x[j], yij = y[i] - y[j];
    const double l2 = xij * xij + yij * yij;
    if (std::fabs(l2) < 1e-8) {
      l2fail = l2;
      return s + 1;
    }
    const int k = s + 5;
    xs[k] = xij;
    ys[k] = yij;
    a[k] = -xij / l2;
    b[k] = 0.75 * xij * yij / l2;
    c[k] = (0.25 * xij * xij - 0.5 * yij * yij) / l2;
    d[k] = -yij / l2;
    e[k] = (0.25 * yij * yij - 0.5 * xij * xij) / l2;
  }
  double Nx[9], Ne[9];
  Nx[1] = 0.25 * (1 - eta) * (2 * xi + eta);
  Nx[2] = 0.25 * (1 - eta) * (2 * xi - eta);
  Nx[3] = 0.25 * (1 + eta) * (2 * xi + eta);
  Nx[4] = 0.25 * (1 + eta) * (2 * xi - eta);
  Nx[5] = -xi * (1 - eta);
  Nx[6] = 0.5 * (1 - eta * eta);
  Nx[7] = -xi * (1 + eta);
  Nx[8] = -0.5 * (1 - eta * eta);
  Ne[1] = 0.25 * (1 - xi) * (xi + 2 * eta);
  Ne[2] = 0.25 * (1 + xi) * (2 * eta - xi);
  Ne[3] = 0.25 * (1 + xi) * (xi + 2 * eta);
  Ne[4] = 0.25 * (1 - xi) * (2 * eta - xi);
  Ne[5] = -0.5 * (1 - xi * xi);
  Ne[6] = -eta * (1 + xi);
  Ne[7] = 0.5 * (1 - xi * xi);
  Ne[8] = -eta * (1 - xi);
  double Hxx[12], Hxe[12], Hyx[12], Hye[12];
  auto fill = [&](const double* N, double* Hx, double* Hy) {
    for (int i = 1; i <= 4; ++i) {
      const int m = i + 4, p = i == 1 ? 8 : i + 3;
      Hx[3 * i - 3] = 1.5 * (a[m] * N[m] - a[p] * N[p]);
      Hx[3 * i - 2] = b[m] * N[m] + b[p] * N[p];
      Hx[3 * i - 1] = N[i] - c[m] * N[m] - c[p] * N[p];
      Hy[3 * i - 3] = 1.5 * (d[m] * N[m] - d[p] * N[p]);
      Hy[3 * i - 2] = -N[i] + e[m] * N[m] + e[p] * N[p];
      Hy[3 * i - 1] = -b[m] * N[m] - b[p] * N[p];
    }
  };
  fill(Nx, Hxx, Hyx);
  fill(Ne, Hxe, Hye);
  const double x12 = xs[5], x23 = xs[6], x34 = xs[7], x41 = xs[8];
  const double y12 = ys[5], y23 = ys[6], y34 = ys[7], y41 = ys[8];
  detj = 0.125 * ((x[2] - x[0]) * (y[3] - y[1]) - (x[3] - x[1]) * (y[2] - y[0]) + xi * (y12 * x34 - y34 * x12) +
                  eta * (y23 * x41 - y41 * x23));
  if (std::fabs(detj) < detmin) return 5;
  const double g11 = (y41 - y23 + xi * (y12 + y34)) / (4 * detj);
  const double g12 = -(y34 - y12 + eta * (y12 + y34)) / (4 * detj);
  const double g21 = -(x41 - x23 + xi * (x12 + x34)) / (4 * detj);
  const double g22 = (x34 - x12 + eta * (x12 + x34)) / (4 * detj);
  for (int i = 0; i < 4; ++i)
    for (int f = 0; f < 3; ++f) {
      const int j = 3 * i + f;
      double* col = B + 3 * (col0 + stride * i + f);
      col[0] = g11 * Hxx[j] + g12 * Hxe[j];
      col[1] = g21 * Hyx[j] + g22 * Hye[j];
      col[2] = g11 * Hyx[j] + g12 * Hye[j] + g21 * Hxx[j] + g22 * Hxe[j];
    }
  return 0;
}

void bilinear(double* N, double xi, double eta) {
  N[0] = 0.25 * (1 - xi) * (1 - eta);
  N[1] = 0.25 * (1 + xi) * (1 - eta);
  N[2] = 0.25 * (1 + xi) * (1 + eta);
  N[3] = 0.25 * (1 - xi) * (1 + eta);
}

// The side message of a failed side check (rc 1..4): "<routine>: element,
// l12_2", the current element and l^2.
void side_message(const char* routine, int rc, double l2) {
  static const char* const side[4] = {"l12_2", "l23_2", "l34_2", "l41_2"};
  detail::prot(FreeLine(routine) << ": element, " << side[rc - 1]);
  detail::prot(FreeLine() << sulmsys.element);
  detail::prot(FreeLine() << l2);
}

int dkq_shear(const double* xg, const double* yg, const double* m, double& qx, double& qy) {
  static const double wx[4] = {-0.25, -0.25, 0.25, 0.25}, we[4] = {-0.25, 0.25, -0.25, 0.25};
  double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
  for (int p = 0; p < 4; ++p) {
    j11 += wx[p] * xg[p];
    j12 += wx[p] * yg[p];
    j21 += we[p] * xg[p];
    j22 += we[p] * yg[p];
  }
  const double det = j11 * j22 - j21 * j12;
  if (det < 1e-8) {
    detail::prot(FreeLine("Determinante = ") << det);
    return 1;
  }
  double dx[3], dy[3];
  for (int r = 0; r < 3; ++r) {
    double dxi = 0, deta = 0;
    for (int p = 0; p < 4; ++p) {
      dxi += wx[p] * m[r + 4 * p];
      deta += we[p] * m[r + 4 * p];
    }
    dx[r] = (j22 * dxi - j12 * deta) / det;
    dy[r] = (-j21 * dxi + j11 * deta) / det;
  }
  qx = dx[0] + dy[2];
  qy = dy[1] + dx[2];
  return 0;
}

}  // namespace

int DKTB(double* B, double xi, double eta, const double* x, const double* y, double& twoA) {
  detail::trace("<DKT> DKTB");
  dkt_kernel(B, xi, eta, x, y, twoA);
  return 0;
}

int DKTLB(double* B, double xi, double eta, const double* x, const double* y, double& twoA) {
  detail::trace("<DKLAY> DKTLB");
  dkt_kernel(B, xi, eta, x, y, twoA);
  return 0;
}

int DKQB(double* B, double xi, double eta, const double* x, const double* y, double& detj, double* N) {
  detail::trace("<DKT> DKQB");
  double l2 = 0;
  const int rc = dkq_kernel(B, 0, 3, xi, eta, x, y, detj, l2, 1e-15);
  if (rc >= 1 && rc <= 4) {
    side_message("dkqb", rc, l2);
    return detail::fail("<DKT> DKQB");
  }
  if (rc == 5) {
    detail::prot(FreeLine("dkqb: element, det"));
    detail::prot(FreeLine() << sulmsys.element);
    detail::prot(FreeLine() << detj);
    return detail::fail("<DKT> DKQB");
  }
  bilinear(N, xi, eta);
  return 0;
}

int DKQLB(double* B, double xi, double eta, const double* x, const double* y, double& detj, double* N) {
  detail::trace("<DKLAY> DKQLB");
  auto failed = [] { return detail::fail("<DKLAY> DKQLB"); };
  for (int k = 0; k < 90; ++k) B[k] = 0.0;
  double l2 = 0;
  const int rc = dkq_kernel(B, 2, 6, xi, eta, x, y, detj, l2, 1e-20);
  if (rc >= 1 && rc <= 4) {
    side_message("dkqlb", rc, l2);
    return failed();
  }
  if (rc == 5) return failed();
  // membrane part: bilinear derivatives at the point and at the centre
  const double dr[4] = {-0.25 * (1 - eta), 0.25 * (1 - eta), 0.25 * (1 + eta), -0.25 * (1 + eta)};
  const double ds[4] = {-0.25 * (1 - xi), -0.25 * (1 + xi), 0.25 * (1 + xi), 0.25 * (1 - xi)};
  static const double dr0[4] = {-0.25, 0.25, 0.25, -0.25}, ds0[4] = {-0.25, -0.25, 0.25, 0.25};
  struct Jac {
    double g11, g12, g21, g22, det;
  };
  auto jacobian = [&](const double* r, const double* s) {
    double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
    for (int i = 0; i < 4; ++i) {
      j11 += r[i] * x[i];
      j12 += r[i] * y[i];
      j21 += s[i] * x[i];
      j22 += s[i] * y[i];
    }
    const double det = j11 * j22 - j21 * j12;
    return Jac{j22 / det, -j12 / det, -j21 / det, j11 / det, det};
  };
  auto report = [&](const char* head, double det, const double* r, const double* s) {
    detail::prot(FreeLine(head) << det << " " << xi << " " << eta);
    using detail::lf::fF;
    using detail::lf::fI;
    for (int i = 0; i < 4; ++i)
      detail::prot_raw(fI(i + 1, 3) + fF(r[i], 15, 7) + fF(s[i], 15, 7) + fF(x[i], 15, 7) + fF(y[i], 15, 7));
  };
  const Jac J = jacobian(dr, ds);
  if (!(J.det >= 1e-8)) {
    report("nnode, det, r, s ", J.det, dr, ds);
    return failed();
  }
  const Jac J0 = jacobian(dr0, ds0);
  if (!(J0.det >= 1e-8)) {
    report("det0, r, s ", J0.det, dr0, ds0);
    return failed();
  }
  for (int i = 0; i < 4; ++i) {
    const double gx = J.g11 * dr[i] + J.g12 * ds[i];
    const double gy = J.g21 * dr[i] + J.g22 * ds[i];
    double* cu = B + 3 * (6 * i);
    double* cv = B + 3 * (6 * i + 1);
    cu[0] = gx;
    cu[1] = 0.0;
    cu[2] = gy;
    cv[0] = 0.0;
    cv[1] = gy;
    cv[2] = gx;
  }
  const double f = J0.det / J.det;
  const double mr[2] = {-2.0 * xi, 0.0}, ms[2] = {0.0, -2.0 * eta};
  for (int m = 0; m < 2; ++m) {
    const double gx = (J0.g11 * mr[m] + J0.g12 * ms[m]) * f;
    const double gy = (J0.g21 * mr[m] + J0.g22 * ms[m]) * f;
    double* cu = B + 3 * (24 + 2 * m);
    double* cv = B + 3 * (25 + 2 * m);
    cu[0] = gx;
    cu[1] = 0.0;
    cu[2] = gy;
    cv[0] = 0.0;
    cv[1] = gy;
    cv[2] = gx;
  }
  bilinear(N, xi, eta);
  return 0;
}

int DKTQ(const double* xg, const double* yg, const double* m, double& qx, double& qy) {
  if (dkq_shear(xg, yg, m, qx, qy) != 0) return detail::fail("<DKT> DKTQ");
  return 0;
}

int DKTLQ(const double* xg, const double* yg, const double* m, double& qx, double& qy) {
  if (dkq_shear(xg, yg, m, qx, qy) != 0) return detail::fail("<DKLAY> DKTLQ");
  return 0;
}

void TMATSPAN(double* T, double phi) {
  const double c = std::cos(phi), s = std::sin(phi);
  // column-major T(r, k) = T[r + 3k]
  T[0] = c * c;
  T[3] = s * s;
  T[6] = c * s;
  T[1] = s * s;
  T[4] = c * c;
  T[7] = -c * s;
  T[2] = -2 * c * s;
  T[5] = 2 * c * s;
  T[8] = c * c - s * s;
}
