// Mass matrix and element loads of the plane element (type 2).
#include <cmath>

#include "core/base/fixtext.h"
#include "solver/membrane/scheibe.h"
#include "solver/membrane/scheme.h"
#include "solver/membrane/stdm.h"
#include "solver/membrane/strain2.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/protocol.h"

int MASS2(double& thick, const double* prop, const double* xy, double* em, int nde, int nnode, const int* pos,
          double* H, double* B, int ityp) {
  detail::trace("<MEMBRANE> MASS2");
  auto failed = [] { return detail::fail("<MEMBRANE> MASS2"); };
  const int ityp2d = el.npar[4];
  const int model = el.npar[7];
  const int m = el.npar[10];
  const int opt = sol.i[6];
  const int imass = dyvar.imass;
  if (model != 1) {
    detail::prot(detail::FreeLine(kbase::L1("Materialmodell nicht zulässig model = ")) << model);
    return failed();
  }
  const double rho = prop[2];
  if (ityp2d == 1) thick = 1.0;
  const int len = opt == 5 ? nde * nde : nde * (nde + 1) / 2;
  for (int i = 0; i < len; ++i) em[i] = 0.0;
  // position of (i, j) (0-based) in the storage of the solver option
  auto at = [&](int i, int j) -> double& {
    if (opt == 5) return em[i * nde + j];
    if (opt == 4) {
      const int hi = i > j ? i : j, lo = i > j ? j : i;
      return em[hi * (hi + 1) / 2 + lo];
    }
    const int lo = i < j ? i : j, hi = i < j ? j : i;
    return em[lo * nde - lo * (lo - 1) / 2 + (hi - lo)];
  };
  double total = 0;
  strain2.ipoint = 0;
  const int rc = membrane::for_points(ityp, true, [&](double r, double s, double wab) -> int {
    ++strain2.ipoint;
    double det = 0, radius = 0;
    if (STDM(xy, H, B, det, r, s, sulmsys.element, ityp2d, tapes.lout, nnode, radius, pos, 1, ityp) != 0) return 1;
    const double mu = wab * det / (m * m) * (ityp2d == 0 ? radius : thick) * rho;
    if (imass == 2) {
      for (int i = 0; i < nnode; ++i)
        for (int j = (opt == 5 ? 0 : i); j < nnode; ++j) {
          const double v = mu * H[i] * H[j];
          at(2 * i, 2 * j) += v;
          at(2 * i + 1, 2 * j + 1) += v;
        }
    } else if (imass == 1) {
      for (int k = 0; k < nnode; ++k) {
        em[2 * k] += mu * H[k] * H[k];
        em[2 * k + 1] = em[2 * k];
      }
      total += mu;
    }
    return 0;
  });
  if (rc != 0) return failed();
  if (imass == 1) {
    double sx = 0, sy = 0;
    for (int k = 0; k < nnode; ++k) {
      sx += em[2 * k];
      sy += em[2 * k + 1];
    }
    // a zero sum (no mass density, or an element without area) cannot be
    // scaled to the element mass
    if (!(sx != 0.0) || !(sy != 0.0)) {
      if (total == 0.0) return 0;
      detail::prot(detail::FreeLine("Diagonale Elementmasse ohne Summe, Element ") << sulmsys.element);
      return failed();
    }
    for (int k = 0; k < nnode; ++k) {
      em[2 * k] *= total / sx;
      em[2 * k + 1] *= total / sy;
    }
  }
  return 0;
}

int CALCELO2(int ltype, const double* val, double* pe, double& thick, const double* prop, int nde, int nnode,
             const double* xy, double* H, double* B, const int* pos, int ityp, std::int32_t* a) {
  detail::trace("<MEMBRANE> CALCELO2");
  auto failed = [] { return detail::fail("<MEMBRANE> CALCELO2"); };
  numblk::run.elo_flag = 1;
  const int ityp2d = el.npar[4];
  const int model = el.npar[7];
  const int m = el.npar[10];
  const int nstr = ityp2d == 0 ? 4 : 3;
  if (ityp2d == 1) thick = 1.0;
  for (int i = 0; i < nde; ++i) pe[i] = 0.0;
  if (ltype != 1 && ltype != 2) {
    detail::prot(detail::FreeLine(" Lastart ") << ltype << " nicht definiert");
    detail::prot(detail::FreeLine(" Elementgruppe ") << el.group);
    return failed();
  }
  if (ltype == 1) {
    numblk::run.elo_flag = 0;
    if (model == 1 && STSTL(ityp2d, prop, strain2.D) != 0) return failed();
  }
  strain2.ipoint = 0;
  const int rc = membrane::for_points(ityp, false, [&](double r, double s, double wab) -> int {
    ++strain2.ipoint;
    double det = 0, radius = 0;
    if (STDM(xy, H, B, det, r, s, sulmsys.element, ityp2d, tapes.lout, nnode, radius, pos, ltype == 2 ? 1 : 0,
             ityp) != 0)
      return 1;
    const double w = wab * det / (m * m) * (ityp2d == 0 ? radius : thick);
    if (ltype == 1) {
      strain2.eps0[0] = val[0];
      strain2.eps0[1] = val[1];
      strain2.eps0[2] = 0.0;
      strain2.eps0[3] = val[0];
      if (model != 1 && STSTN(a, model) != 0) return 1;
      for (int i = 0; i < nstr; ++i) {
        double v = 0;
        for (int j = 0; j < nstr; ++j) v += strain2.D[i + 4 * j] * strain2.eps0[j];
        strain2.sig[i] = v;
      }
      for (int n = 0; n < nde; ++n) {
        double v = 0;
        for (int i = 0; i < nstr; ++i) v += B[i + 4 * n] * strain2.sig[i];
        pe[n] += w * v;
      }
    } else {
      for (int k = 0; k < nnode; ++k) {
        pe[2 * k] += H[k] * w * (-val[0]);
        pe[2 * k + 1] += H[k] * w * (-val[1]);
      }
    }
    return 0;
  });
  if (rc != 0) return failed();
  if (ltype == 2) {
    detail::list_raw(detail::FreeLine("el_r").str());
    detail::FreeLine l;
    for (int n = 0; n < nde; ++n) l << (n ? " " : "") << pe[n];
    detail::list_raw(l.str());
  }
  return 0;
}
