#include "solver/membrane/stdm.h"

#include <cmath>
#include <string>

#include "solver/membrane/shapesets.h"
#include "solver/root/blocks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

namespace membrane {

int node_count(int ityp) {
  static const int n[19] = {0, 0, 0, 0, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 20, 8, 15, 25, 10};
  return ityp >= 0 && ityp <= 18 ? n[ityp] : 0;
}

void orders(int ityp, int p, int& pr, int& ps) {
  pr = ps = p;
  switch (ityp) {
    case 10: ps = p - 1; break;
    case 12: case 14: pr = p - 1; break;
    case 15: ps = p - 2; break;
    case 16: pr = p - 2; break;
    case 18: pr = p - 3; break;
    default: break;
  }
}

}  // namespace membrane

namespace {

// Derivative table of the last point (2 x 25, column-major) and the
// Jacobian: work tables of STDM.
double g_P[2 * membrane::kMaxNodes];

// Codes 4 to 9: corners and the optional mid-side and centre nodes.
void variable_nodes(double r, double s, double* H, double* P, int nnode, const int* pos) {
  auto h = [&](int k) -> double& { return H[k - 1]; };
  auto pr = [&](int k) -> double& { return P[2 * (k - 1)]; };
  auto ps = [&](int k) -> double& { return P[2 * (k - 1) + 1]; };
  h(1) = 0.25 * (1 + r) * (1 + s); pr(1) = 0.25 * (1 + s);  ps(1) = 0.25 * (1 + r);
  h(2) = 0.25 * (1 - r) * (1 + s); pr(2) = -0.25 * (1 + s); ps(2) = 0.25 * (1 - r);
  h(3) = 0.25 * (1 - r) * (1 - s); pr(3) = -0.25 * (1 - s); ps(3) = -0.25 * (1 - r);
  h(4) = 0.25 * (1 + r) * (1 - s); pr(4) = 0.25 * (1 - s);  ps(4) = -0.25 * (1 + r);
  if (nnode == 4) return;
  const double r2 = r * r, s2 = s * s;
  for (int j = 1; j <= nnode - 4; ++j) {
    switch (pos[j - 1]) {
      case 5: h(5) = 0.5 * (1 - r2) * (1 + s); pr(5) = -r * (1 + s); ps(5) = 0.5 * (1 - r2); break;
      case 6: h(6) = 0.5 * (1 - r) * (1 - s2); pr(6) = -0.5 * (1 - s2); ps(6) = -s * (1 - r); break;
      case 7: h(7) = 0.5 * (1 - r2) * (1 - s); pr(7) = -r * (1 - s); ps(7) = -0.5 * (1 - r2); break;
      case 8: h(8) = 0.5 * (1 + r) * (1 - s2); pr(8) = 0.5 * (1 - s2); ps(8) = -s * (1 + r); break;
      case 9: h(9) = (1 - r2) * (1 - s2); pr(9) = -2 * r * (1 - s2); ps(9) = -2 * s * (1 - r2); break;
      default: break;
    }
  }
  static const int other[9] = {0, 0, 0, 0, 0, 2, 3, 4, 1};  // corner c(p) of a mid-side position
  bool centre = false;
  for (int j = 1; j <= nnode - 4; ++j) {
    const int p = pos[j - 1];
    if (p >= 5 && p <= 8) {
      for (int c : {p - 4, other[p]}) {
        h(c) -= 0.5 * h(p);
        pr(c) -= 0.5 * pr(p);
        ps(c) -= 0.5 * ps(p);
      }
      h(4 + j) = h(p);
      pr(4 + j) = pr(p);
      ps(4 + j) = ps(p);
    } else if (p == 9) {
      for (int c = 1; c <= 4; ++c) {
        h(c) += 0.25 * h(9);
        pr(c) += 0.25 * pr(9);
        ps(c) += 0.25 * ps(9);
      }
      for (int i = 1; i <= nnode - 5; ++i) {
        const int q = pos[i - 1];
        h(q) -= 0.5 * h(9);
        pr(q) -= 0.5 * pr(9);
        ps(q) -= 0.5 * ps(9);
      }
      centre = true;
      break;
    }
  }
  if (!centre && el.npar[14] > 0) {
    // degenerated element: side r = -1 (entries 2, 6, 3) collapsed
    const double b = (1 - r2) * (1 - s2);
    h(2) += b / 8;
    h(3) += b / 8;
    h(6) -= b / 4;
    const double dbr = 0.25 * r * (1 - s2), dbs = 0.25 * s * (1 - r2);
    pr(2) -= dbr; pr(3) -= dbr;
    ps(2) -= dbs; ps(3) -= dbs;
    pr(6) += 2 * dbr;
    ps(6) += 2 * dbs;
  }
}

// Codes 10 and 11 (10 and 12 nodes).
void cubic_sides(double r, double s, double* H, double* P, int ityp) {
  auto set = [&](int k, double v, double dr, double ds) {
    H[k - 1] = v;
    P[2 * (k - 1)] = dr;
    P[2 * (k - 1) + 1] = ds;
  };
  const double r2 = r * r, s2 = s * s;
  // nodes of the cubic sides s = +-1 at r = +-1/3
  auto edge_s = [&](int k, double rk, double sk) {
    const double A = (1 - r2) * (1 + 9 * rk * r), B = 1 + sk * s;
    set(k, 9 * A * B / 32, 9 * (-2 * r * (1 + 9 * rk * r) + 9 * rk * (1 - r2)) * B / 32, 9 * A * sk / 32);
  };
  if (ityp == 10) {
    auto corner = [&](int k, double rk, double sk) {
      const double A = 1 + rk * r, B = 1 + sk * s, C = 9 * r2 + 8 * s * sk - 9;
      set(k, A * B * C / 32, (rk * B * C + A * B * 18 * r) / 32, (A * sk * C + A * B * 8 * sk) / 32);
    };
    corner(1, 1, 1); corner(4, -1, 1); corner(6, -1, -1); corner(9, 1, -1);
    edge_s(2, 1.0 / 3, 1); edge_s(3, -1.0 / 3, 1); edge_s(7, -1.0 / 3, -1); edge_s(8, 1.0 / 3, -1);
    auto mid = [&](int k, double rk) {
      set(k, 0.5 * (1 + rk * r) * (1 - s2), 0.5 * rk * (1 - s2), -(1 + rk * r) * s);
    };
    mid(5, -1); mid(10, 1);
    return;
  }
  auto corner = [&](int k, double rk, double sk) {
    const double A = 1 + rk * r, B = 1 + sk * s, C = 9 * (r2 + s2) - 10;
    set(k, A * B * C / 32, (rk * B * C + A * B * 18 * r) / 32, (A * sk * C + A * B * 18 * s) / 32);
  };
  corner(1, 1, 1); corner(4, -1, 1); corner(7, -1, -1); corner(10, 1, -1);
  edge_s(2, 1.0 / 3, 1); edge_s(3, -1.0 / 3, 1); edge_s(8, -1.0 / 3, -1); edge_s(9, 1.0 / 3, -1);
  auto edge_r = [&](int k, double rk, double sk) {
    const double A = (1 - s2) * (1 + 9 * sk * s), B = 1 + rk * r;
    set(k, 9 * A * B / 32, 9 * A * rk / 32, 9 * (-2 * s * (1 + 9 * sk * s) + 9 * sk * (1 - s2)) * B / 32);
  };
  edge_r(5, -1, 1.0 / 3); edge_r(6, -1, -1.0 / 3); edge_r(11, 1, -1.0 / 3); edge_r(12, 1, 1.0 / 3);
}

}  // namespace

int STDM(const double* xy, double* H, double* B, double& det, double r, double s, int element, int ityp2d,
         int lunit, int nnode, double& radius, const int* pos, int want, int ityp) {
  detail::trace("<MEMBRANE> STDM");
  (void)lunit;
  double* P = g_P;
  if (ityp <= 9) {
    variable_nodes(r, s, H, P, nnode, pos);
  } else if (ityp <= 11) {
    cubic_sides(r, s, H, P, ityp);
  } else {
    switch (ityp) {
      case 12: F14(r, s, H, P, ityp2d, want); break;
      case 13: F16(r, s, H, P, ityp2d, want); break;
      case 14: F20(r, s, H, P, ityp2d, want); break;
      case 15: F84(r, s, H, P, ityp2d, want); break;
      case 16: F15(r, s, H, P, ityp2d, want); break;
      case 17: F25(r, s, H, P, ityp2d, want); break;
      default: F105(r, s, H, P, ityp2d, want); break;
    }
  }
  double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
  for (int k = 0; k < nnode; ++k) {
    j11 += P[2 * k] * xy[2 * k];
    j12 += P[2 * k] * xy[2 * k + 1];
    j21 += P[2 * k + 1] * xy[2 * k];
    j22 += P[2 * k + 1] * xy[2 * k + 1];
  }
  det = j11 * j22 - j21 * j12;
  if (!(det > 1.0e-8)) {
    using detail::FreeLine;
    using detail::lf::fF;
    using detail::lf::fI;
    detail::prot(FreeLine("nnode, det, r, s ") << nnode << " " << det << " " << r << " " << s);
    for (int i = 0; i < 4; ++i) detail::list_raw("");
    detail::list_raw(" e r r o r");
    detail::list_raw("   zero or negative jacobian determinant for element  (" + fI(element, 4) + ")");
    for (int i = 0; i < nnode; ++i)
      detail::prot_raw(fI(i + 1, 3) + fF(H[i], 15, 7) + fF(P[2 * i], 15, 7) + fF(P[2 * i + 1], 15, 7) +
                       fF(xy[2 * i], 15, 7) + fF(xy[2 * i + 1], 15, 7));
    return detail::fail("<MEMBRANE> STDM");
  }
  const double d = 1.0 / det;
  const double i11 = j22 * d, i12 = -j12 * d, i21 = -j21 * d, i22 = j11 * d;
  for (int k = 0; k < nnode; ++k) {
    double* cx = B + 4 * (2 * k);
    double* cy = B + 4 * (2 * k + 1);
    const double dx = i11 * P[2 * k] + i12 * P[2 * k + 1];
    const double dy = i21 * P[2 * k] + i22 * P[2 * k + 1];
    cx[0] = dx; cx[1] = 0; cx[2] = dy;
    cy[0] = 0;  cy[1] = dy; cy[2] = dx;
  }
  radius = 0;
  for (int k = 0; k < nnode; ++k) radius += H[k] * xy[2 * k];
  if (radius > 1.0e-8) {
    for (int k = 0; k < nnode; ++k) {
      B[4 * (2 * k) + 3] = H[k] / radius;
      B[4 * (2 * k + 1) + 3] = 0;
    }
  } else {
    for (int c = 0; c < 2 * nnode; ++c) B[4 * c + 3] = B[4 * c];
  }
  return 0;
}
