#include "solver/s4/s4stiff.h"

#include <cmath>

#include "solver/hybrid/h4form.h"
#include "solver/root/blocks.h"
#include "solver/root/gauss.h"
#include "solver/root/protocol.h"
#include "solver/root/solvers.h"

using plane4::packed;

int STSTL16(int ityp2d, const double* prop, double* D) {
  detail::trace("<S4> STSTL16");
  const double E = prop[0], nu = prop[1];
  for (int i = 0; i < 16; ++i) D[i] = 0.0;
  auto d = [&](int i, int j) -> double& { return D[(i - 1) + 4 * (j - 1)]; };
  const double a = E / (1.0 + nu);
  const double b = a * nu / (1.0 - 2.0 * nu);
  d(1, 1) = d(2, 2) = a + b;
  d(1, 2) = d(2, 1) = b;
  d(3, 3) = a / 2.0;
  if (ityp2d == 1) return 0;
  d(1, 4) = d(4, 1) = d(2, 4) = d(4, 2) = b;
  d(4, 4) = a + b;
  if (ityp2d != 2) return 0;
  // Plane stress: the hoop (thickness) component is condensed out.
  for (int i = 1; i <= 3; ++i)
    for (int j = i; j <= 3; ++j) {
      d(i, j) = d(i, j) - d(i, 4) * d(4, j) / d(4, 4);
      d(j, i) = d(i, j);
    }
  return 0;
}

int S4_FORM(const double* xy, double* N, double* B, double& detj, double r, double s, int element, int ityp2d,
            int lunit, int nnode, double& radius) {
  detail::trace("<S4> S4_FORM");
  (void)element;
  (void)lunit;
  double dr[4], ds[4];
  N[0] = (1 - r) * (1 - s) / 4;
  N[1] = (1 + r) * (1 - s) / 4;
  N[2] = (1 + r) * (1 + s) / 4;
  N[3] = (1 - r) * (1 + s) / 4;
  dr[0] = -(1 - s) / 4; dr[1] = (1 - s) / 4; dr[2] = (1 + s) / 4; dr[3] = -(1 + s) / 4;
  ds[0] = -(1 - r) / 4; ds[1] = -(1 + r) / 4; ds[2] = (1 + r) / 4; ds[3] = (1 - r) / 4;
  double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
  for (int k = 0; k < 4; ++k) {
    j11 += dr[k] * xy[2 * k];
    j12 += dr[k] * xy[2 * k + 1];
    j21 += ds[k] * xy[2 * k];
    j22 += ds[k] * xy[2 * k + 1];
  }
  detj = j11 * j22 - j21 * j12;
  if (!(detj > 1.0e-8)) {
    plane4::report_jacobian("nnode, det, r, s ", nnode, detj, r, s, N, dr, ds, xy, true);
    return detail::fail("<S4> S4_FORM");
  }
  // centre Jacobian
  static const double dr0[4] = {-0.25, 0.25, 0.25, -0.25};
  static const double ds0[4] = {-0.25, -0.25, 0.25, 0.25};
  double c11 = 0, c12 = 0, c21 = 0, c22 = 0;
  for (int k = 0; k < 4; ++k) {
    c11 += dr0[k] * xy[2 * k];
    c12 += dr0[k] * xy[2 * k + 1];
    c21 += ds0[k] * xy[2 * k];
    c22 += ds0[k] * xy[2 * k + 1];
  }
  const double det0 = c11 * c22 - c21 * c12;
  if (!(det0 >= 1.0e-8)) {
    const double n0[4] = {0.25, 0.25, 0.25, 0.25};
    plane4::report_jacobian("nnode, det0, r, s ", nnode, det0, r, s, n0, dr0, ds0, xy, true);
    return detail::fail("<S4> S4_FORM");
  }
  for (int i = 0; i < 48; ++i) B[i] = 0.0;
  auto pair = [&](int col, double dx, double dy) {
    double* c1 = B + 4 * (col - 1);
    double* c2 = B + 4 * col;
    c1[0] = dx; c1[2] = dy;
    c2[1] = dy; c2[2] = dx;
  };
  for (int k = 0; k < 4; ++k)
    pair(2 * k + 1, (j22 * dr[k] - j12 * ds[k]) / detj, (-j21 * dr[k] + j11 * ds[k]) / detj);
  // internal modes P5 = 1 - r^2, P6 = 1 - s^2 with the centre Jacobian,
  // scaled by det J0 / det J
  const double p5r = -2.0 * r, p6s = -2.0 * s;
  pair(9, (c22 * p5r) / detj, (-c21 * p5r) / detj);
  pair(11, (-c12 * p6s) / detj, (c11 * p6s) / detj);
  if (ityp2d >= 1) return 0;
  double rho = 0;
  for (int k = 0; k < 4; ++k) rho += N[k] * xy[2 * k];
  radius = rho;
  for (int k = 0; k < 4; ++k) {
    double* c1 = B + 4 * (2 * k);
    double* c2 = B + 4 * (2 * k + 1);
    if (rho > 1.0e-8) {
      c1[3] = N[k] / rho;
      c2[3] = 0.0;
    } else {
      c1[3] = c1[0];
      c2[3] = c2[0];
    }
  }
  return 0;
}

void CST(double* K, double x2, double x3, double y3, double E, double nu, double thick) {
  const double c = (1.0 - nu) / 2.0;
  const double g = E * thick / (2.0 * (1.0 - nu * nu) * x2 * y3);
  const double h = g * (1.0 + nu) / 2.0;
  const double q = x3 - x2;
  auto k = [&](int i, int j) -> double& { return K[(i - 1) + 6 * (j - 1)]; };
  k(1, 1) = g * (y3 * y3 + c * q * q);
  k(2, 1) = -h * y3 * q;
  k(3, 1) = -g * (y3 * y3 + c * x3 * q);
  k(4, 1) = g * (nu * x3 * y3 + c * y3 * q);
  k(5, 1) = g * c * x2 * q;
  k(6, 1) = -g * nu * x2 * y3;
  k(2, 2) = g * (c * y3 * y3 + q * q);
  k(3, 2) = g * (nu * y3 * q + c * x3 * y3);
  k(4, 2) = -g * (c * y3 * y3 + x3 * q);
  k(5, 2) = -g * c * x2 * y3;
  k(6, 2) = g * x2 * q;
  k(3, 3) = g * (y3 * y3 + c * x3 * x3);
  k(4, 3) = -h * x3 * y3;
  k(5, 3) = -g * c * x2 * x3;
  k(6, 3) = g * nu * x2 * y3;
  k(4, 4) = g * (c * y3 * y3 + x3 * x3);
  k(5, 4) = g * c * x2 * y3;
  k(6, 4) = -g * x2 * x3;
  k(5, 5) = g * c * x2 * x2;
  k(6, 5) = 0.0;
  k(6, 6) = g * x2 * x2;
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i < j; ++i) k(i, j) = k(j, i);
}

int DTRLGE2(double* kp, const double* kloc, const double* T, double* w, int n) {
  if (n % 2 != 0) {
    detail::prot("FEHLER in DTRLGE2, nedof ist KEIN Vielfaches von 2 !");
    return 1;
  }
  auto t = [&](int i, int j) { return T[(i - 1) + 2 * (j - 1)]; };
  auto kl = [&](int i, int j) { return kloc[(i - 1) + n * (j - 1)]; };
  for (int i = 1; i <= n; ++i) {
    const int d = 2 * ((i - 1) / 2);
    const int m = i - d;
    for (int j = 1; j <= n; ++j) w[j - 1] = kl(j, d + 1) * t(1, m) + kl(j, d + 2) * t(2, m);
    for (int j = 1; j <= i; ++j) {
      const int d2 = 2 * ((j - 1) / 2);
      const int m2 = j - d2;
      kp[packed(j, i, n) - 1] = t(1, m2) * w[d2] + t(2, m2) * w[d2 + 1];
    }
  }
  return 0;
}

namespace s4detail {

// Local system of a plane-stress triangle along its side 1; 1 when the side
// is shorter than 1e-7 (message on the protocol).
int triangle_local(const double* xy, double& x2l, double& x3l, double& y3l, double* T) {
  const double dx = xy[2] - xy[0], dy = xy[3] - xy[1];
  const double L = std::sqrt(dx * dx + dy * dy);
  if (L < 1.0e-7) {
    detail::prot(detail::FreeLine("Elementseite 1 ist < 1.d-7 ") << L);
    return 1;
  }
  const double c = dx / L, s = dy / L;
  x2l = L;
  x3l = c * (xy[4] - xy[0]) + s * (xy[5] - xy[1]);
  y3l = c * (xy[5] - xy[1]) - s * (xy[4] - xy[0]);
  T[0] = c;   // T(1,1)
  T[1] = -s;  // T(2,1)
  T[2] = s;   // T(1,2)
  T[3] = c;   // T(2,2)
  return 0;
}

// Signed area of a triangle (positive for nodes counter-clockwise).
double triangle_area(const double* xy) {
  return ((xy[2] - xy[0]) * (xy[5] - xy[1]) - (xy[4] - xy[0]) * (xy[3] - xy[1])) / 2.0;
}

// A clockwise or degenerate triangle would give a negative or infinite
// stiffness: refused with its area on the protocol.
int triangle_orientation(const double* xy) {
  const double A = triangle_area(xy);
  if (A > 0.0) return 0;
  detail::prot(detail::FreeLine("Elementflaeche < 0.0 ") << A);
  return 1;
}

}  // namespace s4detail

int S4_1(double thick, const double* prop, const double* xy, double* ek, int nd, int nnode, double* B,
         double* R) {
  detail::trace("<S4> S4_1");
  auto failed = [] { return detail::fail("<S4> S4_1"); };
  const int ityp2d = el.npar[4];
  const int nint = el.npar[6];
  const double E = prop[0], nu = prop[1];
  (void)nd;
  if (nnode == 3) {
    if (ityp2d == 0) return failed();
    if (s4detail::triangle_orientation(xy) != 0) return failed();
    const double t = thick;
    if (ityp2d == 1) {
      const double x1 = xy[0], y1 = xy[1], x2 = xy[2], y2 = xy[3], x3 = xy[4], y3 = xy[5];
      const double A = ((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1)) / 2.0;
      const double b[3] = {y2 - y3, y3 - y1, y1 - y2};
      const double c[3] = {x3 - x2, x1 - x3, x2 - x1};
      const double f = E * t / (4.0 * A);
      const double d1 = f * (1.0 - nu) / ((1.0 + nu) * (1.0 - 2.0 * nu));
      const double d2 = f * nu / ((1.0 + nu) * (1.0 - 2.0 * nu));
      const double d3 = f / (2.0 * (1.0 + nu));
      double K[6][6];
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          K[2 * i][2 * j] = d1 * b[i] * b[j] + d3 * c[i] * c[j];
          K[2 * i][2 * j + 1] = d2 * b[i] * c[j] + d3 * c[i] * b[j];
          K[2 * i + 1][2 * j] = d2 * c[i] * b[j] + d3 * b[i] * c[j];
          K[2 * i + 1][2 * j + 1] = d1 * c[i] * c[j] + d3 * b[i] * b[j];
        }
      for (int i = 1; i <= 6; ++i)
        for (int j = i; j <= 6; ++j) ek[packed(i, j, 6) - 1] = K[i - 1][j - 1];
      return 0;
    }
    double x2l = 0, x3l = 0, y3l = 0, T[4], kl[36], w[6];
    if (s4detail::triangle_local(xy, x2l, x3l, y3l, T) != 0) return failed();
    CST(kl, x2l, x3l, y3l, E, nu, t);
    if (DTRLGE2(ek, kl, T, w, 6) != 0) return failed();
    return 0;
  }
  // quadrilateral
  double D[16];
  if (STSTL16(ityp2d, prop, D) != 0) return failed();
  if (nint < 1 || nint > sulmcap::kGaussOrders) return failed();
  const int nc = ityp2d == 0 ? 4 : 3;
  double K[12][12] = {};
  double N[4], detj = 0, radius = 0;
  for (int i = 1; i <= nint; ++i)
    for (int j = 1; j <= nint; ++j) {
      if (S4_FORM(xy, N, B, detj, gauss.xg[i][nint], gauss.xg[j][nint], sulmsys.element, ityp2d, tapes.lout, 4,
                  radius) != 0)
        return failed();
      const double w = gauss.wg[i][nint] * gauss.wg[j][nint] * detj * (ityp2d == 0 ? radius : thick);
      for (int l = 0; l < 12; ++l) {
        const double* bl = B + 4 * l;
        double db[4] = {0, 0, 0, 0};
        for (int p = 0; p < nc; ++p)
          for (int q = 0; q < nc; ++q) db[p] += D[p + 4 * q] * bl[q];
        for (int c = l; c < 12; ++c) {
          const double* bc = B + 4 * c;
          double v = 0;
          for (int p = 0; p < nc; ++p) v += bc[p] * db[p];
          K[l][c] += v * w;
        }
      }
    }
  for (int l = 0; l < 12; ++l)
    for (int c = 0; c < l; ++c) K[l][c] = K[c][l];
  // condensation of the internal modes: R = Kbb^-1 Kab^T, K* = Kaa - Kab R
  double kbb[16], inv[16];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      kbb[i + 4 * j] = K[8 + i][8 + j];
      inv[i + 4 * j] = i == j ? 1.0 : 0.0;
    }
  if (INVGAUS(kbb, inv, 4) != 0) return failed();
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 8; ++c) {
      double v = 0;
      for (int m = 0; m < 4; ++m) v += inv[k + 4 * m] * K[c][8 + m];
      R[k + 4 * c] = v;
    }
  for (int i = 0; i < plane4::kPacked; ++i) ek[i] = 0.0;
  for (int i = 1; i <= 8; ++i)
    for (int j = i; j <= 8; ++j) {
      double v = K[i - 1][j - 1];
      for (int m = 0; m < 4; ++m) v -= K[i - 1][8 + m] * R[m + 4 * (j - 1)];
      ek[packed(i, j, 8) - 1] = v;
    }
  return 0;
}
