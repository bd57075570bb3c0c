// Integration scheme of the plane element (type 2): m x m sub-cells of the
// natural square (m = npar(10)), in each the Gauss points of the orders of
// the shape code (p = npar(6), lowered by the code's layout when `lower`),
// visited r-cell, s-cell, r-point, s-point. The visitor gets r, s and the
// product of the two Gauss weights and returns 0 to go on; the first
// non-zero result ends the walk and is returned.
#pragma once
#include "solver/membrane/stdm.h"
#include "solver/root/blocks.h"
#include "solver/root/gauss.h"

namespace membrane {

template <class Visit>
int for_points(int ityp, bool lower, Visit&& visit) {
  const int m = el.npar[10];
  const int p = el.npar[6];
  int pr = p, ps = p;
  if (lower) orders(ityp, p, pr, ps);
  if (m < 1 || pr < 1 || ps < 1 || pr > sulmcap::kGaussOrders || ps > sulmcap::kGaussOrders) return 1;
  const double step = 2.0 / m;
  double cr = -static_cast<double>(m + 1) / m;
  for (int j = 1; j <= m; ++j) {
    cr += step;
    double cs = -static_cast<double>(m + 1) / m;
    for (int k = 1; k <= m; ++k) {
      cs += step;
      for (int a = 1; a <= pr; ++a)
        for (int b = 1; b <= ps; ++b) {
          const double r = cr + gauss.xg[a][pr] / m;
          const double s = cs + gauss.xg[b][ps] / m;
          if (const int rc = visit(r, s, gauss.wg[a][pr] * gauss.wg[b][ps])) return rc;
        }
    }
  }
  return 0;
}

}  // namespace membrane
