#include "solver/hybrid/h4form.h"

#include <cstdio>
#include <string>

#include "solver/libs/units.h"
#include "solver/root/blocks.h"
#include "solver/root/gauss.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

namespace plane4 {

void report_jacobian(const char* label, int nnode, double det, double r, double s, const double* N,
                     const double* dr, const double* ds, const double* xy, bool listing) {
  using detail::FreeLine;
  using detail::lf::fF;
  using detail::lf::fI;
  detail::prot(FreeLine(label) << nnode << " " << det << " " << r << " " << s);
  auto out = [&](const std::string& l) { return listing ? detail::list_raw(l) : detail::prot_raw(l); };
  for (int i = 0; i < 4; ++i) out("");
  out(" e r r o r");
  out("   zero or negative jacobian determinant for element  (" + fI(sulmsys.element, 4) + ")");
  for (int k = 0; k < 4; ++k)
    detail::prot_raw(fI(k + 1, 3) + fF(N[k], 15, 7) + fF(dr[k], 15, 7) + fF(ds[k], 15, 7) + fF(xy[2 * k], 15, 7) +
                     fF(xy[2 * k + 1], 15, 7));
}

}  // namespace plane4

int H4_FORM(const double* xy, double* N, double* B, double& detj, double r, double s, int ityp2d,
            double& radius) {
  detail::trace("<H4> H4_FORM");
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
    plane4::report_jacobian("nnode, det, r, s ", 4, detj, r, s, N, dr, ds, xy, false);
    return detail::fail("<H4> H4_FORM");
  }
  for (int i = 0; i < 32; ++i) B[i] = 0.0;
  for (int k = 0; k < 4; ++k) {
    const double dx = (j22 * dr[k] - j12 * ds[k]) / detj;
    const double dy = (-j21 * dr[k] + j11 * ds[k]) / detj;
    double* c1 = B + 4 * (2 * k);
    double* c2 = B + 4 * (2 * k + 1);
    c1[0] = dx; c1[2] = dy;
    c2[1] = dy; c2[2] = dx;
  }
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

int MASS17(double thick, const double* prop, const double* xy, double* em, int nd, int nnode) {
  detail::trace("<H4> MASS17");
  for (int i = 0; i < plane4::kPacked; ++i) em[i] = 0.0;
  const double rho = prop[2];
  const int imass = dyvar.imass;
  if (imass != 1 && imass != 2) return 0;
  if (nnode == 3) {
    const double x1 = xy[0], y1 = xy[1], x2 = xy[2], y2 = xy[3], x3 = xy[4], y3 = xy[5];
    const double A = ((x1 * y2 - y1 * x2) + (x2 * y3 - y2 * x3) + (x3 * y1 - y3 * x1)) / 2.0;
    if (!(A > 0.0)) {
      detail::prot(detail::FreeLine("Elementflaeche < 0.0 ") << A);
      return detail::fail("<H4> MASS17");
    }
    const double m = rho * thick * A;
    if (imass == 1) {
      for (int i = 0; i < 6; ++i) em[i] = m / 3.0;
      return 0;
    }
    for (int i = 1; i <= 6; ++i)
      for (int j = i; j <= 6; ++j) {
        double v = 0;
        if (i == j) v = m / 6.0;
        else if ((i - j) % 2 == 0) v = m / 12.0;
        em[plane4::packed(i, j, 6) - 1] = v;
      }
    return 0;
  }
  const int nint = el.npar[6];
  if (nint < 1 || nint > sulmcap::kGaussOrders) {
    detail::prot(detail::FreeLine("Integrationsordnung ") << nint << " nicht zulaessig");
    return detail::fail("<H4> MASS17");
  }
  double N[4], B[32], detj = 0, radius = 0;
  double mtot = 0, diag[4] = {0, 0, 0, 0};
  double mx[4][4] = {};
  for (int i = 1; i <= nint; ++i)
    for (int j = 1; j <= nint; ++j) {
      if (H4_FORM(xy, N, B, detj, gauss.xg[i][nint], gauss.xg[j][nint], el.npar[4], radius) != 0)
        return detail::fail("<H4> MASS17");
      const double w = gauss.wg[i][nint] * gauss.wg[j][nint] * thick * detj * rho;
      mtot += w;
      for (int a = 0; a < 4; ++a) {
        diag[a] += w * N[a] * N[a];
        for (int b = a; b < 4; ++b) mx[a][b] += w * N[a] * N[b];
      }
    }
  (void)nd;
  if (imass == 2) {
    for (int a = 0; a < 4; ++a)
      for (int b = a; b < 4; ++b) {
        em[plane4::packed(2 * a + 1, 2 * b + 1, 8) - 1] = mx[a][b];
        em[plane4::packed(2 * a + 2, 2 * b + 2, 8) - 1] = mx[a][b];
      }
    return 0;
  }
  // Lumping by the scaled diagonal: each direction carries the whole mass.
  double sum = 0;
  for (int a = 0; a < 4; ++a) sum += diag[a];
  for (int a = 0; a < 4; ++a) {
    const double v = sum > 0 ? diag[a] * mtot / sum : 0.0;
    em[2 * a] = v;
    em[2 * a + 1] = v;
  }
  return 0;
}
