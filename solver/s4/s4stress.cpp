#include "solver/s4/s4stress.h"

#include "solver/hybrid/h4form.h"
#include "solver/membrane/strain2.h"
#include "solver/root/blocks.h"
#include "solver/root/gauss.h"
#include "solver/root/listfmt.h"
#include "solver/root/principal.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"
#include "solver/s4/s4stiff.h"

namespace s4detail {
int triangle_local(const double* xy, double& x2l, double& x3l, double& y3l, double* T);
}

void SIG_CSTA(double* sig, const double* ue, double x1, double x2, double x3, double y1, double y2, double y3,
              double E, double nu, const double* eps0) {
  const double a = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
  const double b[3] = {(y2 - y3) / a, (y3 - y1) / a, (y1 - y2) / a};
  const double c[3] = {(x3 - x2) / a, (x1 - x3) / a, (x2 - x1) / a};
  double exx = eps0[0], eyy = eps0[1], exy = 0.0;
  for (int i = 0; i < 3; ++i) {
    exx += b[i] * ue[2 * i];
    eyy += c[i] * ue[2 * i + 1];
    exy += c[i] * ue[2 * i] + b[i] * ue[2 * i + 1];
  }
  const double f = E / (1.0 - nu * nu);
  sig[0] = f * (exx + nu * eyy);
  sig[1] = f * (nu * exx + eyy);
  sig[2] = E / (2.0 * (1.0 + nu)) * exy;
}

namespace {

// Point record from the stress in strain2 (and its principal values).
void fill_point(float* p, int nc) {
  p[0] = static_cast<float>(strain2.sig[0]);
  p[1] = static_cast<float>(strain2.sig[1]);
  p[2] = static_cast<float>(strain2.sig[2]);
  if (nc == 4) p[3] = static_cast<float>(strain2.sig[3]);
  p[4] = static_cast<float>(strain2.s1);
  p[5] = static_cast<float>(strain2.s2);
  p[6] = static_cast<float>(strain2.angle);
}

// One result record of the .mom file under the next record number.
int write_record(const float* p, int nc) {
  static const int plane[6] = {0, 1, 2, 4, 5, 6};
  static const int axi[7] = {0, 1, 2, 3, 4, 5, 6};
  const int* f = nc == 4 ? axi : plane;
  const int nf = nc == 4 ? 7 : 6;
  float rec[7];
  for (int i = 0; i < nf; ++i) rec[i] = p[f[i]];
  return detail::mom_record(rec, nf);
}

}  // namespace

int S4_2(const double* U, double* Fint, const double* prop, const std::int32_t* lm, const double* xy, double thick,
         int nd, int iprint, int nnode, const double* eps0, double* B, const double* R, double* RS,
         const std::int32_t* nodes, const std::int32_t* eltdisp, const std::int32_t* suppno, double* F, float* ptab,
         int mode, double* ue, int& npoint) {
  detail::trace("<S4> S4_2");
  auto failed = [] { return detail::fail("<S4> S4_2"); };
  const int ityp2d = el.npar[4];
  const int nint = el.npar[6];
  const int phase = el.ind;
  (void)mode;
  strain2.iprint = iprint;
  const int nc = ityp2d == 0 ? 4 : 3;
  for (int i = 0; i < 12; ++i) ue[i] = 0.0;
  for (int i = 0; i < nd; ++i) ue[i] = lm[i] > 0 ? U[lm[i] - 1] : 0.0;
  for (int i = 0; i < 12; ++i) F[i] = 0.0;
  const double E = prop[0], nu = prop[1];
  auto store = [&](int p) {
    if (strain2.iprint) fill_point(ptab + s4::kPointValues * (p - 1), nc);
  };
  if (nnode == 3) {
    // Constant strain from the displacements and the initial strains; the
    // stress by the group's law (plane strain for subtype 1, the plane-stress
    // law otherwise), so that it matches the triangle's stiffness.
    const double x1 = xy[0], y1 = xy[1], x2 = xy[2], y2 = xy[3], x3 = xy[4], y3 = xy[5];
    const double a = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
    const double b[3] = {(y2 - y3) / a, (y3 - y1) / a, (y1 - y2) / a};
    const double c[3] = {(x3 - x2) / a, (x1 - x3) / a, (x2 - x1) / a};
    double sig[3];
    if (ityp2d == 1) {
      double D[16];
      if (STSTL16(ityp2d, prop, D) != 0) return failed();
      double eps[3] = {eps0[0], eps0[1], 0.0};
      for (int i = 0; i < 3; ++i) {
        eps[0] += b[i] * ue[2 * i];
        eps[1] += c[i] * ue[2 * i + 1];
        eps[2] += c[i] * ue[2 * i] + b[i] * ue[2 * i + 1];
      }
      for (int q = 0; q < 3; ++q) sig[q] = D[q] * eps[0] + D[q + 4] * eps[1] + D[q + 8] * eps[2];
    } else {
      SIG_CSTA(sig, ue, x1, x2, x3, y1, y2, y3, E, nu, eps0);
    }
    strain2.sig[0] = sig[0];
    strain2.sig[1] = sig[1];
    strain2.sig[2] = sig[2];
    strain2.sig[3] = 0.0;
    if (MAXMIN(sig, strain2.s1, strain2.s2, strain2.angle) != 0) return failed();
    npoint = 4;
    for (int p = 1; p <= 4; ++p) store(p);
    double x2l = 0, x3l = 0, y3l = 0, T[4];
    if (s4detail::triangle_local(xy, x2l, x3l, y3l, T) != 0) return failed();
    // Nodal forces from the stress, F = A t B^T sigma, as the
    // quadrilateral forms them: with the initial strains they balance the
    // initial-strain loads, so that a freely expanding triangle gives no
    // reactions.
    const double w = a / 2.0 * thick;
    for (int i = 0; i < 3; ++i) {
      F[2 * i] = w * (b[i] * sig[0] + c[i] * sig[2]);
      F[2 * i + 1] = w * (c[i] * sig[1] + b[i] * sig[2]);
    }
  } else {
    double D[16];
    if (STSTL16(ityp2d, prop, D) != 0) return failed();
    if (nint < 1 || nint > sulmcap::kGaussOrders) return failed();
    for (int k = 0; k < 4; ++k) {
      double v = 0;
      for (int c = 0; c < 8; ++c) v += R[k + 4 * c] * ue[c];
      ue[8 + k] = -v;
    }
    strain2.ipoint = 0;
    double N[4], detj = 0, radius = 0;
    int p = 0;
    auto point = [&](double r, double s, double wgt) -> int {
      ++strain2.ipoint;
      ++p;
      if (S4_FORM(xy, N, B, detj, r, s, sulmsys.element, ityp2d, tapes.lout, 4, radius) != 0) return 1;
      double eps[4] = {eps0[0], eps0[1], 0.0, eps0[0]};
      for (int c = 0; c < 12; ++c)
        for (int q = 0; q < nc; ++q) eps[q] += B[q + 4 * c] * ue[c];
      for (int q = 0; q < 4; ++q) {
        strain2.eps[q] = q < nc ? eps[q] : 0.0;
        double v = 0;
        if (q < nc)
          for (int m = 0; m < nc; ++m) v += D[q + 4 * m] * eps[m];
        strain2.sig[q] = v;
      }
      if (MAXMIN(strain2.sig, strain2.s1, strain2.s2, strain2.angle) != 0) return 1;
      store(p);
      if (wgt != 0.0) {
        const double w = wgt * detj * (ityp2d == 0 ? radius : thick);
        for (int c = 0; c < 12; ++c) {
          double v = 0;
          for (int q = 0; q < nc; ++q) v += B[q + 4 * c] * strain2.sig[q];
          F[c] += v * w;
        }
      }
      return 0;
    };
    for (int i = 1; i <= nint; ++i)
      for (int j = 1; j <= nint; ++j)
        if (point(gauss.xg[i][nint], gauss.xg[j][nint], gauss.wg[i][nint] * gauss.wg[j][nint]) != 0)
          return failed();
    static const double cr[4] = {-1, 1, 1, -1}, cs[4] = {-1, -1, 1, 1};
    for (int k = 0; k < 4; ++k)
      if (point(cr[k], cs[k], 0.0) != 0) return failed();
    npoint = p;
  }
  // output
  if (strain2.iprint) {
    const int step = sol.i[10];
    const bool step_on = step >= 1 && step <= sulmcap::kMaxSteps && sulmsys.step_output[step] > 0;
    for (int p = 1; p <= npoint; ++p) {
      const float* v = ptab + s4::kPointValues * (p - 1);
      if (el.npar[11] > 0) {
        using detail::lf::fE;
        using detail::lf::fF;
        using detail::lf::fI;
        std::string line(13, ' ');
        line += fI(p, 5);
        if (nc == 4)
          for (int f = 0; f < 6; ++f) line += fE(v[f], 15, 4);
        else
          for (int f : {0, 1, 2, 4, 5}) line += fE(v[f], 15, 4);
        line += fF(v[6], 10, 2);
        detail::list_raw(line);
      }
      if (el.npar[16] == 1 && step_on)
        if (write_record(v, nc) != 0) return failed();
    }
  }
  if (phase == 3 || phase == 8)
    for (int i = 0; i < nd; ++i)
      if (lm[i] > 0) Fint[lm[i] - 1] += F[i];
  if (phase == 4 || phase == 8)
    if (LAGERKR(RS, nodes, eltdisp, suppno, F, nnode, 2) != 0) return failed();
  return 0;
}
