#include "solver/s4/s4load.h"

#include <cmath>

#include "solver/hybrid/h4form.h"
#include "solver/libs/arrays.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/gauss.h"
#include "solver/root/protocol.h"
#include "solver/s4/s4stiff.h"

int CALCEL16(int ltype, const double* val, double* pe, double thick, const double* prop, int nd, int nnode,
             const double* xy, double* N, double* B, const std::int32_t* eltdisp) {
  detail::trace("<S4> CALCEL16");
  auto failed = [] { return detail::fail("<S4> CALCEL16"); };
  numblk::run.elo_flag = 1;
  const int ityp2d = el.npar[4];
  const int nint = el.npar[6];
  const int nc = ityp2d == 0 ? 4 : 3;
  // Plane strain: the self-weight per unit thickness. Initial strains take
  // the element's thickness, as its stiffness and its nodal forces do; with
  // thickness 1 a group of another thickness would not expand freely (its
  // reactions would not balance).
  const double t = ityp2d == 1 ? 1.0 : thick;
  for (int i = 0; i < nd && i < 12; ++i) pe[i] = 0.0;
  if (nnode == 4 && (nint < 1 || nint > sulmcap::kGaussOrders)) return failed();
  const double A3 = nnode == 3 ? ((xy[0] * xy[3] - xy[1] * xy[2]) + (xy[2] * xy[5] - xy[3] * xy[4]) +
                                  (xy[4] * xy[1] - xy[5] * xy[0])) / 2.0
                               : 0.0;
  double detj = 0, radius = 0;
  switch (ltype) {
    case 1: {
      numblk::run.elo_flag = 0;
      double D[16];
      if (STSTL16(ityp2d, prop, D) != 0) return failed();
      const double exx = val[0], eyy = val[1];
      if (nnode == 3) {
        const double sx = (D[0] * exx + D[4] * eyy) * thick / 2.0;
        const double sy = (D[1] * exx + D[5] * eyy) * thick / 2.0;
        const double x1 = xy[0], y1 = xy[1], x2 = xy[2], y2 = xy[3], x3 = xy[4], y3 = xy[5];
        pe[0] = (y2 - y3) * sx;
        pe[1] = (x3 - x2) * sy;
        pe[2] = (y3 - y1) * sx;
        pe[3] = (x1 - x3) * sy;
        pe[4] = (y1 - y2) * sx;
        pe[5] = (x2 - x1) * sy;
        detail::prot(detail::FreeLine("area") << A3);
        return 0;
      }
      for (int k = 0; k < 12; ++k) pe[k] = 0.0;
      const double e0[4] = {exx, eyy, 0.0, exx};
      double s0[4] = {0, 0, 0, 0};
      for (int q = 0; q < nc; ++q)
        for (int m = 0; m < nc; ++m) s0[q] += D[q + 4 * m] * e0[m];
      for (int i = 1; i <= nint; ++i)
        for (int j = 1; j <= nint; ++j) {
          if (S4_FORM(xy, N, B, detj, gauss.xg[i][nint], gauss.xg[j][nint], sulmsys.element, ityp2d, tapes.lout, 4,
                      radius) != 0)
            return failed();
          const double w = gauss.wg[i][nint] * gauss.wg[j][nint] * detj * (ityp2d == 0 ? radius : thick);
          for (int k = 0; k < 12; ++k) {
            double v = 0;
            for (int q = 0; q < nc; ++q) v += B[q + 4 * k] * s0[q];
            pe[k] += v * w;
          }
        }
      detail::prot("el_r, Temp");
      for (int k = 1; k <= 12; ++k) detail::prot(detail::FreeLine() << k << " " << pe[k - 1]);
      return 0;
    }
    case 2: {
      const int d = NEAREST_INTD(val[0]);
      if (d != 1 && d != 2) return 0;
      const int code = eltdisp[d - 1];
      const double sign = code >= 1 && code <= sulmcap::kMaxDirections ? sulmsys.richtg_vorz[code] : 1.0;
      const double f = val[1] * sign;
      if (nnode == 3) {
        for (int k = 0; k < 3; ++k) pe[2 * k + d - 1] = f * A3 / 3.0;
        return 0;
      }
      for (int i = 1; i <= nint; ++i)
        for (int j = 1; j <= nint; ++j) {
          if (H4_FORM(xy, N, B, detj, gauss.xg[i][nint], gauss.xg[j][nint], ityp2d, radius) != 0) return failed();
          const double w = gauss.wg[i][nint] * gauss.wg[j][nint] * detj * f;
          for (int k = 0; k < 4; ++k) pe[2 * k + d - 1] += N[k] * w;
        }
      return 0;
    }
    case 3: {
      const double g = val[0];
      if (nnode == 3) {
        for (int k = 0; k < 3; ++k) pe[2 * k + 1] = -g * A3 * t / 3.0;
        return 0;
      }
      for (int i = 1; i <= nint; ++i)
        for (int j = 1; j <= nint; ++j) {
          if (H4_FORM(xy, N, B, detj, gauss.xg[i][nint], gauss.xg[j][nint], ityp2d, radius) != 0) return failed();
          const double w = gauss.wg[i][nint] * gauss.wg[j][nint] * detj * (ityp2d == 0 ? radius : t) * (-g);
          for (int k = 0; k < 4; ++k) pe[2 * k + 1] += N[k] * w;
        }
      return 0;
    }
    default:
      return 0;
  }
}
