// Shared block `gauss`: the Gauss-Legendre abscissae and weights of the
// orders 1 to 10 on the interval [-1, 1] (order n in column n, its points
// in rows 1..n) and the closed Newton-Cotes stations and weights up to 10
// points. Read only; filled once when the program starts.
#pragma once

namespace sulmcap {
constexpr int kGaussOrders = 10;
}

struct gauss_t {
  // xg[i][n], wg[i][n]: point i of order n (1-based, element 0 unused).
  double xg[sulmcap::kGaussOrders + 1][sulmcap::kGaussOrders + 1] = {};
  double wg[sulmcap::kGaussOrders + 1][sulmcap::kGaussOrders + 1] = {};
  // Newton-Cotes: equally spaced stations from -1 to 1 (n >= 2 points).
  double xn[sulmcap::kGaussOrders + 1][sulmcap::kGaussOrders + 1] = {};
  double wn[sulmcap::kGaussOrders + 1][sulmcap::kGaussOrders + 1] = {};
};
extern const gauss_t gauss;
