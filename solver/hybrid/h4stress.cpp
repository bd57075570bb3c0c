// Stresses, result records and nodal forces of a hybrid element, and the
// element loads of the family.
#include <cmath>
#include <string>

#include "solver/hybrid/h4form.h"
#include "solver/hybrid/h4group.h"
#include "solver/membrane/strain2.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/gauss.h"
#include "solver/root/listfmt.h"
#include "solver/root/principal.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"
#include "solver/s4/s4stress.h"

namespace {

// Signed area and the derivative terms of a triangle: strain xx = sum b_i
// u_i / 2A, yy = sum c_i v_i / 2A.
double triangle(const double* xy, double* b, double* c) {
  const double x1 = xy[0], y1 = xy[1], x2 = xy[2], y2 = xy[3], x3 = xy[4], y3 = xy[5];
  b[0] = y2 - y3; b[1] = y3 - y1; b[2] = y1 - y2;
  c[0] = x3 - x2; c[1] = x1 - x3; c[2] = x2 - x1;
  return ((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1)) / 2;
}

int triangle_area(const double* xy, double* b, double* c, double& A) {
  A = triangle(xy, b, c);
  const double dx = xy[2] - xy[0], dy = xy[3] - xy[1];
  if (std::sqrt(dx * dx + dy * dy) < 1e-7) {
    detail::prot(detail::FreeLine("Elementseite 1 ist < 1.d-7 ") << std::sqrt(dx * dx + dy * dy));
    return 1;
  }
  if (!(A > 0)) {
    detail::prot(detail::FreeLine("Elementflaeche < 0.0 ") << A);
    return 1;
  }
  return 0;
}

// Integral of P^T e over the quadrilateral for a constant strain e (xx, yy,
// engineering xy): the initial-strain term of the hybrid functional.
void strain_work(const double* xy, const double* e, double* out) {
  const int nint = el.npar[6];
  const int variant = el.npar[17] == 1 ? 1 : 0;
  const double xc = (xy[0] + xy[2] + xy[4] + xy[6]) / 4, yc = (xy[1] + xy[3] + xy[5] + xy[7]) / 4;
  double xb[4], yb[4];
  for (int k = 0; k < 4; ++k) {
    xb[k] = xy[2 * k] - xc;
    yb[k] = xy[2 * k + 1] - yc;
  }
  for (int k = 0; k < 5; ++k) out[k] = 0;
  double P[15], N[4], B[32], det = 0, radius = 0;
  for (int i = 1; i <= nint; ++i)
    for (int j = 1; j <= nint; ++j) {
      const double xi = gauss.xg[i][nint], eta = gauss.xg[j][nint];
      H4_FORM(xy, N, B, det, xi, eta, 2, radius);
      hybrid::stress_field(P, xi, eta, variant, xb, yb);
      const double w = det * gauss.wg[i][nint] * gauss.wg[j][nint];
      for (int k = 0; k < 5; ++k) out[k] += (P[3 * k] * e[0] + P[3 * k + 1] * e[1] + P[3 * k + 2] * e[2]) * w;
    }
}

}  // namespace

int H4_2(const double* U, double* Fint, const double* prop, const std::int32_t* lm, const double* xy, double thick,
         int nd, int iprint, int nnode, const double* eps0, double* RS, const std::int32_t* nodes,
         const std::int32_t* eltdisp, const std::int32_t* suppno, double* F, double* ue, float* ptab) {
  detail::trace("<H4> H4_2");
  auto failed = [] { return detail::fail("<H4> H4_2"); };
  const int ityp2d = el.npar[4];
  const int nint = el.npar[6];
  const int phase = el.ind;
  const int n = 2 * nnode;
  for (int i = 0; i < 8; ++i) ue[i] = F[i] = 0;
  for (int i = 0; i < nd && i < 8; ++i) ue[i] = lm[i] > 0 ? U[lm[i] - 1] : 0.0;
  const double E = prop[0], nu = prop[1];
  int npoint = 0;
  auto store = [&](int p, const double* sig, double s1, double s2, double ang) {
    float* t = ptab + 9 * (p - 1);
    t[0] = static_cast<float>(sig[0]);
    t[1] = static_cast<float>(sig[1]);
    t[2] = static_cast<float>(sig[2]);
    t[3] = 0.0f;
    t[4] = static_cast<float>(s1);
    t[5] = static_cast<float>(s2);
    t[6] = static_cast<float>(ang);
  };
  if (nnode == 3) {
    double b[3], c[3], A = 0, Ee, nue;
    if (triangle_area(xy, b, c, A) != 0) return failed();
    hybrid::plane_values(ityp2d, E, nu, Ee, nue);
    double sig[3];
    SIG_CSTA(sig, ue, xy[0], xy[2], xy[4], xy[1], xy[3], xy[5], Ee, nue, eps0);
    double s1 = 0, s2 = 0, ang = 0;
    if (MAXMIN(sig, s1, s2, ang) != 0) return failed();
    npoint = 4;
    if (iprint == 1)
      for (int p = 1; p <= 4; ++p) store(p, sig, s1, s2, ang);
    // nodal forces of the stress state (the initial strains included)
    for (int i = 0; i < 3; ++i) {
      F[2 * i] = thick / 2 * (b[i] * sig[0] + c[i] * sig[2]);
      F[2 * i + 1] = thick / 2 * (c[i] * sig[1] + b[i] * sig[2]);
    }
  } else {
    double D[9], Hinv[25], G[40];
    hybrid::compliance(ityp2d, E, nu, 1.0 / E, D);
    if (hybrid::quad_matrices(xy, D, Hinv, G) != 0) return failed();
    // beta = H^-1 (G q + the initial-strain work of the stored strains)
    double g[5], e0[5];
    const double e[3] = {eps0[0], eps0[1], 0.0};
    strain_work(xy, e, e0);
    for (int k = 0; k < 5; ++k) {
      double v = e0[k];
      for (int l = 0; l < 8; ++l) v += G[k + 5 * l] * ue[l];
      g[k] = v;
    }
    double beta[5];
    for (int k = 0; k < 5; ++k) {
      double v = 0;
      for (int m = 0; m < 5; ++m) v += Hinv[k + 5 * m] * g[m];
      beta[k] = v;
    }
    const double xc = (xy[0] + xy[2] + xy[4] + xy[6]) / 4, yc = (xy[1] + xy[3] + xy[5] + xy[7]) / 4;
    double xb[4], yb[4];
    for (int k = 0; k < 4; ++k) {
      xb[k] = xy[2 * k] - xc;
      yb[k] = xy[2 * k + 1] - yc;
    }
    const int variant = el.npar[17] == 1 ? 1 : 0;
    auto point = [&](double xi, double eta) -> int {
      double P[15], sig[3];
      hybrid::stress_field(P, xi, eta, variant, xb, yb);
      for (int r = 0; r < 3; ++r) {
        double v = 0;
        for (int k = 0; k < 5; ++k) v += P[r + 3 * k] * beta[k];
        sig[r] = v;
      }
      double s1 = 0, s2 = 0, ang = 0;
      if (MAXMIN(sig, s1, s2, ang) != 0) return 1;
      ++npoint;
      if (iprint == 1) store(npoint, sig, s1, s2, ang);
      return 0;
    };
    for (int i = 1; i <= nint; ++i)
      for (int j = 1; j <= nint; ++j)
        if (point(gauss.xg[i][nint], gauss.xg[j][nint]) != 0) return failed();
    static const double cr[4] = {-1, 1, 1, -1}, cs[4] = {-1, -1, 1, 1};
    for (int k = 0; k < 4; ++k)
      if (point(cr[k], cs[k]) != 0) return failed();
    // nodal forces t G^T beta (= K q without initial strains)
    for (int l = 0; l < 8; ++l) {
      double v = 0;
      for (int k = 0; k < 5; ++k) v += G[k + 5 * l] * beta[k];
      F[l] = thick * v;
    }
  }
  if (iprint == 1) {
    const int step = sol.i[10];
    const bool step_on = step >= 1 && step <= sulmcap::kMaxSteps && sulmsys.step_output[step] > 0;
    for (int p = 1; p <= npoint; ++p) {
      const float* v = ptab + 9 * (p - 1);
      if (el.npar[11] > 0) {
        using detail::lf::fE;
        using detail::lf::fF;
        using detail::lf::fI;
        std::string line(13, ' ');
        line += fI(p, 5);
        if (ityp2d == 0)
          for (int f = 0; f < 6; ++f) line += fE(v[f], 15, 4);
        else
          for (int f : {0, 1, 2, 4, 5}) line += fE(v[f], 15, 4);
        line += fF(v[6], 10, 2);
        detail::list_raw(line);
      }
      if (el.npar[16] == 1 && step_on) {
        float r[7];
        int k = 0;
        for (int f = 0; f < 7; ++f)
          if (f != 3 || ityp2d == 0) r[k++] = v[f];
        if (detail::mom_record(r, k) != 0) return failed();
      }
    }
  }
  if (phase != 4)
    for (int i = 0; i < n; ++i)
      if (lm[i] > 0) Fint[lm[i] - 1] += F[i];
  if ((phase == 4 || phase == 8) && LAGERKR(RS, nodes, eltdisp, suppno, F, nnode, 2) != 0) return failed();
  return 0;
}

int CALCEL17(int ltype, const double* val, double* pe, double thick, const double* prop, const double* xy,
             int nnode) {
  detail::trace("<H4> CALCEL17");
  auto failed = [] { return detail::fail("<H4> CALCEL17"); };
  const int ityp2d = el.npar[4];
  const int nint = el.npar[6];
  for (int i = 0; i < 8; ++i) pe[i] = 0;
  numblk::run.elo_flag = ltype == 1 ? 0 : 1;
  const double E = prop[0], nu = prop[1];
  if (nnode == 3) {
    double b[3], c[3], A = 0;
    if (triangle_area(xy, b, c, A) != 0) return failed();
    if (ltype == 1) {
      double Ee, nue;
      hybrid::plane_values(ityp2d, E, nu, Ee, nue);
      const double f = Ee / (1 - nue * nue);
      const double sx = f * (val[0] + nue * val[1]), sy = f * (nue * val[0] + val[1]);
      for (int i = 0; i < 3; ++i) {
        pe[2 * i] = thick / 2 * b[i] * sx;
        pe[2 * i + 1] = thick / 2 * c[i] * sy;
      }
    } else {
      for (int i = 0; i < 3; ++i) {
        pe[2 * i] = -val[0] * A * thick / 3;
        pe[2 * i + 1] = -val[1] * A * thick / 3;
      }
    }
    return 0;
  }
  if (ltype == 1) {
    // t G^T H^-1 (integral of P^T eps0), the true compliance in H
    double D[9], Hinv[25], G[40], e0[5], h[5];
    hybrid::compliance(ityp2d, E, nu, 1.0 / E, D);
    if (hybrid::quad_matrices(xy, D, Hinv, G) != 0) return failed();
    const double e[3] = {val[0], val[1], 0.0};
    strain_work(xy, e, e0);
    for (int k = 0; k < 5; ++k) {
      double v = 0;
      for (int m = 0; m < 5; ++m) v += Hinv[k + 5 * m] * e0[m];
      h[k] = v;
    }
    for (int l = 0; l < 8; ++l) {
      double v = 0;
      for (int k = 0; k < 5; ++k) v += G[k + 5 * l] * h[k];
      pe[l] = thick * v;
    }
    return 0;
  }
  double N[4], B[32], det = 0, radius = 0;
  for (int i = 1; i <= nint; ++i)
    for (int j = 1; j <= nint; ++j) {
      if (H4_FORM(xy, N, B, det, gauss.xg[i][nint], gauss.xg[j][nint], 2, radius) != 0) return failed();
      const double w = det * gauss.wg[i][nint] * gauss.wg[j][nint] * thick;
      for (int k = 0; k < 4; ++k) {
        pe[2 * k] -= val[0] * N[k] * w;
        pe[2 * k + 1] -= val[1] * N[k] * w;
      }
    }
  return 0;
}
