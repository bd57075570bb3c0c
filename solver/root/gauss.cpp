#include "solver/root/gauss.h"

#include <cmath>

namespace {

// Legendre polynomial P_n and its derivative at x.
void legendre(int n, double x, double& p, double& dp) {
  double p0 = 1.0, p1 = x;
  if (n == 0) {
    p = 1.0;
    dp = 0.0;
    return;
  }
  for (int k = 2; k <= n; ++k) {
    const double pk = ((2.0 * k - 1.0) * x * p1 - (k - 1.0) * p0) / k;
    p0 = p1;
    p1 = pk;
  }
  p = p1;
  dp = n * (x * p1 - p0) / (x * x - 1.0);
}

// Solves the n x n Vandermonde moment system for the Newton-Cotes weights of
// equally spaced stations (n small, plain Gauss elimination).
void newton_cotes(int n, double* x, double* w) {
  double m[sulmcap::kGaussOrders][sulmcap::kGaussOrders + 1] = {};
  for (int i = 0; i < n; ++i) x[i] = n == 1 ? 0.0 : -1.0 + 2.0 * i / (n - 1);
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) m[r][c] = std::pow(x[c], r);
    m[r][n] = (r % 2 == 0) ? 2.0 / (r + 1) : 0.0;
  }
  for (int k = 0; k < n; ++k) {
    int piv = k;
    for (int r = k + 1; r < n; ++r)
      if (std::fabs(m[r][k]) > std::fabs(m[piv][k])) piv = r;
    for (int c = 0; c <= n; ++c) std::swap(m[k][c], m[piv][c]);
    for (int r = k + 1; r < n; ++r) {
      const double f = m[r][k] / m[k][k];
      for (int c = k; c <= n; ++c) m[r][c] -= f * m[k][c];
    }
  }
  for (int k = n - 1; k >= 0; --k) {
    double s = m[k][n];
    for (int c = k + 1; c < n; ++c) s -= m[k][c] * w[c];
    w[k] = s / m[k][k];
  }
}

gauss_t make() {
  gauss_t g;
  const double pi = std::acos(-1.0);
  for (int n = 1; n <= sulmcap::kGaussOrders; ++n) {
    for (int i = 1; i <= n; ++i) {
      // Newton iteration from the Chebyshev-like first guess; the roots come
      // out in ascending order (i = 1 the most negative).
      double x = -std::cos(pi * (i - 0.25) / (n + 0.5));
      double p = 0, dp = 0;
      for (int it = 0; it < 100; ++it) {
        legendre(n, x, p, dp);
        const double dx = p / dp;
        x -= dx;
        if (std::fabs(dx) < 1e-16) break;
      }
      legendre(n, x, p, dp);
      g.xg[i][n] = x;
      g.wg[i][n] = 2.0 / ((1.0 - x * x) * dp * dp);
    }
    if (n == 1) {
      g.xg[1][1] = 0.0;
      g.wg[1][1] = 2.0;
    }
    double x[sulmcap::kGaussOrders] = {}, w[sulmcap::kGaussOrders] = {};
    newton_cotes(n, x, w);
    for (int i = 1; i <= n; ++i) {
      g.xn[i][n] = x[i - 1];
      g.wn[i][n] = w[i - 1];
    }
  }
  return g;
}

}  // namespace

const gauss_t gauss = make();
