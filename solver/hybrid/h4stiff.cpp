// Element matrices of the hybrid family: the hybrid-stress quadrilateral
// (flexibility H, leverage G, K = t G^T H^-1 G) and the constant-strain
// triangle.
#include <cmath>
#include <cstring>

#include "solver/hybrid/h4form.h"
#include "solver/hybrid/h4group.h"
#include "solver/root/blocks.h"
#include "solver/root/gauss.h"
#include "solver/root/protocol.h"
#include "solver/root/solvers.h"
#include "solver/s4/s4stiff.h"

namespace s4detail {
int triangle_local(const double* xy, double& x2l, double& x3l, double& y3l, double* T);
}

namespace {

void coefficients(const double* xb, const double* yb, double& a1, double& a3, double& b1, double& b3) {
  a1 = (-xb[0] + xb[1] + xb[2] - xb[3]) / 4;
  a3 = (-xb[0] - xb[1] + xb[2] + xb[3]) / 4;
  b1 = (-yb[0] + yb[1] + yb[2] - yb[3]) / 4;
  b3 = (-yb[0] - yb[1] + yb[2] + yb[3]) / 4;
}

void bilinear(double xi, double eta, double* N) {
  N[0] = (1 - xi) * (1 - eta) / 4;
  N[1] = (1 + xi) * (1 - eta) / 4;
  N[2] = (1 + xi) * (1 + eta) / 4;
  N[3] = (1 - xi) * (1 + eta) / 4;
}

// det J of the quadrilateral at (xi, eta).
double jacobian(const double* xb, const double* yb, double xi, double eta) {
  const double dr[4] = {-(1 - eta) / 4, (1 - eta) / 4, (1 + eta) / 4, -(1 + eta) / 4};
  const double ds[4] = {-(1 - xi) / 4, -(1 + xi) / 4, (1 + xi) / 4, (1 - xi) / 4};
  double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
  for (int k = 0; k < 4; ++k) {
    j11 += dr[k] * xb[k];
    j12 += dr[k] * yb[k];
    j21 += ds[k] * xb[k];
    j22 += ds[k] * yb[k];
  }
  return j11 * j22 - j21 * j12;
}

void centred(const double* xy, double* xb, double* yb) {
  const double xc = (xy[0] + xy[2] + xy[4] + xy[6]) / 4, yc = (xy[1] + xy[3] + xy[5] + xy[7]) / 4;
  for (int k = 0; k < 4; ++k) {
    xb[k] = xy[2 * k] - xc;
    yb[k] = xy[2 * k + 1] - yc;
  }
}

// Boundary integrals of the rows 1 to 3 (constant stresses) over side i-j.
void constant_rows(double* G, int i, int j, double L, double nx, double ny) {
  auto g = [&](int k, int l) -> double& { return G[(k - 1) + 5 * (l - 1)]; };
  for (int n : {i, j}) {
    g(1, 2 * n - 1) += nx * L / 2;
    g(2, 2 * n) += ny * L / 2;
    g(3, 2 * n - 1) += ny * L / 2;
    g(3, 2 * n) += nx * L / 2;
  }
}

// Sides of the quadrilateral: length and outward normal; a side shorter
// than 1e-7 is reported on the console.
int sides(const double* xb, const double* yb, double* L, double* nx, double* ny) {
  for (int k = 0; k < 4; ++k) {
    const int i = k, j = (k + 1) % 4;
    const double dx = xb[j] - xb[i], dy = yb[j] - yb[i];
    L[k] = std::sqrt(dx * dx + dy * dy);
    if (L[k] < 1e-7) {
      detail::con(detail::FreeLine("Elementseite ") << k + 1 << " ist < 1.d-7 " << L[k]);
      return 1;
    }
    nx[k] = dy / L[k];
    ny[k] = -dx / L[k];
  }
  return 0;
}

}  // namespace

namespace hybrid {

void plane_values(int ityp2d, double E, double nu, double& Ee, double& nue) {
  Ee = E;
  nue = nu;
  if (ityp2d == 1) {
    Ee = E / (1 - nu * nu);
    nue = nu / (1 - nu);
  }
}

void compliance(int ityp2d, double E, double nu, double scale, double* D) {
  for (int i = 0; i < 9; ++i) D[i] = 0;
  if (ityp2d == 1) {
    D[0] = D[4] = (1 + nu) * (1 - nu);
    D[1] = D[3] = -(1 + nu) * nu;
    D[8] = 2 * (1 + nu);
  } else {
    D[0] = D[4] = 1;
    D[1] = D[3] = -nu;
    D[8] = 2 * (1 + nu);
  }
  (void)E;
  for (int i = 0; i < 9; ++i) D[i] *= scale;
}

void stress_field(double* P, double xi, double eta, int variant, const double* xb, const double* yb) {
  for (int i = 0; i < 15; ++i) P[i] = 0;
  P[0] = P[4] = P[8] = 1;
  if (variant == 1) {
    double N[4];
    bilinear(xi, eta, N);
    double x = 0, y = 0;
    for (int k = 0; k < 4; ++k) {
      x += N[k] * xb[k];
      y += N[k] * yb[k];
    }
    P[9] = y;   // (1, 4)
    P[13] = x;  // (2, 5)
    return;
  }
  double a1, a3, b1, b3;
  coefficients(xb, yb, a1, a3, b1, b3);
  P[9] = a1 * a1 * eta;
  P[10] = b1 * b1 * eta;
  P[11] = a1 * b1 * eta;
  P[12] = a3 * a3 * xi;
  P[13] = b3 * b3 * xi;
  P[14] = a3 * b3 * xi;
}

int quad_matrices(const double* xy, const double* D, double* Hinv, double* G) {
  const int nint = el.npar[6];
  const int variant = el.npar[17];
  double xb[4], yb[4];
  centred(xy, xb, yb);
  if (variant != 0 && variant != 1 && variant != 2) {
    detail::prot(detail::FreeLine("Variante npar(17) = ") << variant << " nicht definiert");
    return 1;
  }
  if (nint < 1 || nint > sulmcap::kGaussOrders) return 1;
  // a clockwise or folded element would get a stiffness of the wrong sign
  if (variant != 2) {
    double N[4], B[32], det = 0, radius = 0;
    for (int i = 1; i <= nint; ++i)
      for (int j = 1; j <= nint; ++j)
        if (H4_FORM(xy, N, B, det, gauss.xg[i][nint], gauss.xg[j][nint], 2, radius) != 0) return 1;
  }
  double H[25];
  if (HY_H(H, xb, yb, D, nint, variant) != 0) return 1;
  int rc = 0;
  switch (variant) {
    case 0: rc = HY_G(G, xb, yb); break;
    case 1: rc = HY_G1(G, xb, yb); break;
    default: rc = HY_G2(G, xy, nint, el.npar[4]); break;
  }
  if (rc != 0) return 1;
  for (int i = 0; i < 25; ++i) Hinv[i] = (i % 6 == 0) ? 1.0 : 0.0;
  return INVGAUS(H, Hinv, 5);
}

}  // namespace hybrid

int HY_H(double* H, const double* xb, const double* yb, const double* D, int nint, int variant) {
  detail::trace("<H4> HY_H");
  for (int i = 0; i < 25; ++i) H[i] = 0;
  double P[15];
  for (int i = 1; i <= nint; ++i)
    for (int j = 1; j <= nint; ++j) {
      const double xi = gauss.xg[i][nint], eta = gauss.xg[j][nint];
      const double w = jacobian(xb, yb, xi, eta) * gauss.wg[i][nint] * gauss.wg[j][nint];
      hybrid::stress_field(P, xi, eta, variant == 0 || variant == 2 ? 0 : 1, xb, yb);
      double DP[15];
      for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r) {
          double v = 0;
          for (int m = 0; m < 3; ++m) v += D[r + 3 * m] * P[m + 3 * c];
          DP[r + 3 * c] = v;
        }
      for (int k = 0; k < 5; ++k)
        for (int l = k; l < 5; ++l) {
          double v = 0;
          for (int m = 0; m < 3; ++m) v += P[m + 3 * k] * DP[m + 3 * l];
          H[k + 5 * l] += v * w;
        }
    }
  for (int k = 0; k < 5; ++k)
    for (int l = 0; l < k; ++l) H[k + 5 * l] = H[l + 5 * k];
  return 0;
}

int HY_G(double* G, const double* xb, const double* yb) {
  detail::trace("<H4> HY_G");
  for (int i = 0; i < 40; ++i) G[i] = 0;
  double L[4], nx[4], ny[4];
  if (sides(xb, yb, L, nx, ny) != 0) return detail::fail("<H4> HY_G");
  double a1, a3, b1, b3;
  coefficients(xb, yb, a1, a3, b1, b3);
  auto g = [&](int k, int l) -> double& { return G[(k - 1) + 5 * (l - 1)]; };
  // integrals of eta N and xi N at the side's first and second node
  static const double ie[4][2] = {{-0.5, -0.5}, {-1.0 / 6, 1.0 / 6}, {0.5, 0.5}, {1.0 / 6, -1.0 / 6}};
  static const double ix[4][2] = {{-1.0 / 6, 1.0 / 6}, {0.5, 0.5}, {1.0 / 6, -1.0 / 6}, {-0.5, -0.5}};
  for (int k = 0; k < 4; ++k) {
    const int n[2] = {k + 1, (k + 1) % 4 + 1};
    constant_rows(G, n[0], n[1], L[k], nx[k], ny[k]);
    for (int t = 0; t < 2; ++t) {
      g(4, 2 * n[t] - 1) += (nx[k] * a1 * a1 + ny[k] * a1 * b1) * ie[k][t] * L[k];
      g(4, 2 * n[t]) += (nx[k] * a1 * b1 + ny[k] * b1 * b1) * ie[k][t] * L[k];
      g(5, 2 * n[t] - 1) += (nx[k] * a3 * a3 + ny[k] * a3 * b3) * ix[k][t] * L[k];
      g(5, 2 * n[t]) += (nx[k] * a3 * b3 + ny[k] * b3 * b3) * ix[k][t] * L[k];
    }
  }
  return 0;
}

int HY_G1(double* G, const double* xb, const double* yb) {
  detail::trace("<H4> HY_G1");
  for (int i = 0; i < 40; ++i) G[i] = 0;
  double L[4], nx[4], ny[4];
  if (sides(xb, yb, L, nx, ny) != 0) return detail::fail("<H4> HY_G1");
  auto g = [&](int k, int l) -> double& { return G[(k - 1) + 5 * (l - 1)]; };
  for (int k = 0; k < 4; ++k) {
    const int i = k + 1, j = (k + 1) % 4 + 1;
    constant_rows(G, i, j, L[k], nx[k], ny[k]);
    const double yi = yb[i - 1], yj = yb[j - 1], xi = xb[i - 1], xj = xb[j - 1];
    g(4, 2 * i - 1) += nx[k] * L[k] * (yi / 3 + yj / 6);
    g(4, 2 * j - 1) += nx[k] * L[k] * (yi / 6 + yj / 3);
    g(5, 2 * i) += ny[k] * L[k] * (xi / 3 + xj / 6);
    g(5, 2 * j) += ny[k] * L[k] * (xi / 6 + xj / 3);
  }
  return 0;
}

int HY_G2(double* G, const double* xy, int nint, int ityp2d) {
  detail::trace("<H4> HY_G2");
  for (int i = 0; i < 40; ++i) G[i] = 0;
  double xb[4], yb[4], P[15], N[4], B[32], det = 0, radius = 0;
  centred(xy, xb, yb);
  for (int i = 1; i <= nint; ++i)
    for (int j = 1; j <= nint; ++j) {
      const double xi = gauss.xg[i][nint], eta = gauss.xg[j][nint];
      if (H4_FORM(xy, N, B, det, xi, eta, ityp2d == 0 ? 2 : ityp2d, radius) != 0) {
        detail::prot("ERROR, hy_G2");
        return detail::fail("<H4> HY_G2");
      }
      hybrid::stress_field(P, xi, eta, 0, xb, yb);
      const double w = det * gauss.wg[i][nint] * gauss.wg[j][nint];
      for (int k = 0; k < 5; ++k)
        for (int l = 0; l < 8; ++l) {
          double v = 0;
          for (int m = 0; m < 3; ++m) v += P[m + 3 * k] * B[m + 4 * l];
          G[k + 5 * l] += v * w;
        }
    }
  return 0;
}

int H4_1(double thick, const double* prop, const double* xy, double* ek, int nnode) {
  detail::trace("<H4> H4_1");
  auto failed = [] { return detail::fail("<H4> H4_1"); };
  for (int i = 0; i < 36; ++i) ek[i] = 0;
  const int ityp2d = el.npar[4];
  const double E = prop[0], nu = prop[1];
  if (nnode == 3) {
    double Ee, nue, x2 = 0, x3 = 0, y3 = 0, T[4], kl[36], w[6];
    hybrid::plane_values(ityp2d, E, nu, Ee, nue);
    if (s4detail::triangle_local(xy, x2, x3, y3, T) != 0) return failed();
    if (!(y3 > 0)) {
      detail::prot(detail::FreeLine("Elementflaeche < 0.0 ") << x2 * y3 / 2);
      return failed();
    }
    CST(kl, x2, x3, y3, Ee, nue, thick);
    if (DTRLGE2(ek, kl, T, w, 6) != 0) return failed();
    return 0;
  }
  double D[9], Hinv[25], G[40];
  hybrid::compliance(ityp2d, E, nu, 1.0, D);
  if (hybrid::quad_matrices(xy, D, Hinv, G) != 0) return failed();
  const double f = E * thick;
  double W[40];
  for (int k = 0; k < 5; ++k)
    for (int l = 0; l < 8; ++l) {
      double v = 0;
      for (int m = 0; m < 5; ++m) v += Hinv[k + 5 * m] * G[m + 5 * l];
      W[k + 5 * l] = v;
    }
  int n = 0;
  for (int i = 0; i < 8; ++i)
    for (int j = i; j < 8; ++j) {
      double v = 0;
      for (int k = 0; k < 5; ++k) v += G[k + 5 * i] * W[k + 5 * j];
      ek[n++] = f * v;
    }
  return 0;
}
