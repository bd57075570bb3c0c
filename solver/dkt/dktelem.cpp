// Element routines of the DKT/DKQ plate: bending law, stiffness with the
// elastic foundation, element loads, results at the result points with the
// records of the element result file, and the element mass.
#include <cmath>
#include <string>

#include "solver/dkt/dktgroup.h"
#include "solver/dkt/dktkern.h"
#include "solver/hybrid/h4form.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/gauss.h"
#include "solver/root/listfmt.h"
#include "solver/root/principal.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"

using detail::FreeLine;
using plane4::packed;

namespace {

// Triangle rules on the reference triangle (weights for area 1/2).
struct TriRule {
  int n;
  double xi[4], eta[4], w[4];
};
const TriRule kTri[3] = {
    {0, {}, {}, {}},
    {3, {0.5, 0.0, 0.5}, {0.5, 0.5, 0.0}, {1.0 / 6.0, 1.0 / 6.0, 1.0 / 6.0}},
    {4,
     {1.0 / 3.0, 0.2, 0.6, 0.2},
     {1.0 / 3.0, 0.2, 0.2, 0.6},
     {-0.28125, 0.260416666666667, 0.260416666666667, 0.260416666666667}}};

int tri_rule() { return el.npar[6] == 2 ? 2 : 1; }

// Curvature matrix and determinant at (xi, eta) of a triangle or
// quadrilateral (N: the deflection interpolation).
int bmatrix(int nnode, double* B, double xi, double eta, const double* xy, double& det, double* N) {
  double x[4], y[4];
  for (int k = 0; k < nnode; ++k) {
    x[k] = xy[2 * k];
    y[k] = xy[2 * k + 1];
  }
  if (nnode == 3) {
    N[0] = 1.0 - xi - eta;
    N[1] = xi;
    N[2] = eta;
    return DKTB(B, xi, eta, x, y, det);
  }
  return DKQB(B, xi, eta, x, y, det, N);
}

// Integration points of the element: count, and point k (xi, eta, weight).
int npoints(int nnode) {
  const int n = el.npar[6];
  return nnode == 3 ? kTri[tri_rule()].n : n * n;
}
void point(int nnode, int k, double& xi, double& eta, double& w) {
  if (nnode == 3) {
    const TriRule& r = kTri[tri_rule()];
    xi = r.xi[k];
    eta = r.eta[k];
    w = r.w[k];
    return;
  }
  const int n = el.npar[6];
  const int i = k / n + 1, j = k % n + 1;
  xi = gauss.xg[i][n];
  eta = gauss.xg[j][n];
  w = gauss.wg[i][n] * gauss.wg[j][n];
}

double area(const double* xy, int nnode) {
  double s = 0;
  for (int k = 0; k < nnode; ++k) {
    const int n = (k + 1) % nnode;
    s += xy[2 * k] * xy[2 * n + 1] - xy[2 * k + 1] * xy[2 * n];
  }
  return s / 2;
}

}  // namespace

void dkt_law(double* D, double t1, double t2, const double* prop, double phi, int power) {
  const double E = prop[0], nu = prop[1];
  const double d11 = E * std::pow(t1, power) / 12.0 / (1.0 - nu * nu);
  const double d22 = E * std::pow(t2, power) / 12.0 / (1.0 - nu * nu);
  const double r = std::sqrt(d11 * d22);
  const double L[9] = {d11, nu * r, 0.0, nu * r, d22, 0.0, 0.0, 0.0,
                       el.npar[14] == 1 ? 0.0 : 0.25 * (d11 + d22 - 2 * nu * r)};
  if (power != 3) {
    for (int k = 0; k < 9; ++k) D[k] = L[k];
    return;
  }
  double T[9], LT[9];
  TMATSPAN(T, phi);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double v = 0;
      for (int k = 0; k < 3; ++k) v += L[i + 3 * k] * T[k + 3 * j];
      LT[i + 3 * j] = v;
    }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double v = 0;
      for (int k = 0; k < 3; ++k) v += T[k + 3 * i] * LT[k + 3 * j];
      D[i + 3 * j] = v;
    }
}

int DKT1(double t1, double t2, const double* prop, const double* xy, double* s, int nd, int nnode, double* B,
         double phi) {
  (void)nd;
  detail::trace("<DKT> DKT1");
  auto failed = [] { return detail::fail("<DKT> DKT1"); };
  if (nnode != 3 && nnode != 4) {
    detail::prot(FreeLine("DKT1: nnode = ") << nnode);
    return failed();
  }
  double D[9];
  dkt_law(D, t1, t2, prop, phi, 3);
  for (int k = 0; k < 78; ++k) s[k] = 0.0;
  const int n = 3 * nnode;
  const double ks = prop[2];
  double det = 0, N[4];
  for (int p = 0; p < npoints(nnode); ++p) {
    double xi, eta, w;
    point(nnode, p, xi, eta, w);
    if (bmatrix(nnode, B, xi, eta, xy, det, N) != 0) return failed();
    double DB[36];
    for (int c = 0; c < n; ++c)
      for (int r = 0; r < 3; ++r)
        DB[r + 3 * c] = D[r] * B[3 * c] + D[r + 3] * B[3 * c + 1] + D[r + 6] * B[3 * c + 2];
    const double f = det * w;
    for (int i = 1; i <= n; ++i)
      for (int j = i; j <= n; ++j) {
        const double v = B[3 * (i - 1)] * DB[3 * (j - 1)] + B[3 * (i - 1) + 1] * DB[3 * (j - 1) + 1] +
                         B[3 * (i - 1) + 2] * DB[3 * (j - 1) + 2];
        s[packed(i, j, n) - 1] += v * f;
      }
    if (nnode == 4 && ks != 0.0) {
      const double c = ks * f;
      for (int a = 1; a <= 4; ++a)
        for (int b = a; b <= 4; ++b) s[packed(3 * a - 2, 3 * b - 2, n) - 1] += c * N[a - 1] * N[b - 1];
    }
  }
  if (nnode == 3) {
    const double c = ks * det;
    for (int a : {1, 4, 7}) s[packed(a, a, n) - 1] += c / 12.0;
    s[packed(1, 4, n) - 1] += c / 24.0;
    s[packed(1, 7, n) - 1] += c / 24.0;
    s[packed(4, 7, n) - 1] += c / 24.0;
  }
  return 0;
}

int CALCEL13(int type, const double* val, double* pe, double t1, double t2, const double* prop, int nd, int nnode,
             const double* xy, double* B, const std::int32_t* eltdisp) {
  detail::trace("<DKT> CALCEL13");
  auto failed = [] { return detail::fail("<DKT> CALCEL13"); };
  numblk::run.elo_flag = 1;
  for (int i = 0; i < nd && i < 12; ++i) pe[i] = 0.0;
  switch (type) {
    case 1: {
      if (el.npar[7] != 1) return failed();
      numblk::run.elo_flag = 0;
      if (nnode != 3 && nnode != 4) return 0;
      double D[9];
      dkt_law(D, t1, t2, prop, 0.0, 2);
      const double m0[3] = {-(D[0] * val[0] + D[3] * val[1]), -(D[1] * val[0] + D[4] * val[1]),
                            -(D[2] * val[0] + D[5] * val[1])};
      for (int p = 0; p < npoints(nnode); ++p) {
        double xi, eta, w, det, N[4];
        point(nnode, p, xi, eta, w);
        if (bmatrix(nnode, B, xi, eta, xy, det, N) != 0) return failed();
        for (int i = 0; i < 3 * nnode; ++i)
          pe[i] += (B[3 * i] * m0[0] + B[3 * i + 1] * m0[1] + B[3 * i + 2] * m0[2]) * det * w;
      }
      return 0;
    }
    case 3:
    case 4: {
      if (nnode != 3 && nnode != 4) return 0;
      const double A = area(xy, nnode);
      const double share = nnode == 3 ? A / 3.0 : A * 0.25;
      double f;
      if (type == 3) {
        const int d = eltdisp[0];
        const double sign = d >= 1 && d <= sulmcap::kMaxDirections ? sulmsys.richtg_vorz[static_cast<std::size_t>(d)]
                                                                    : 1.0;
        f = val[0] * share * sign;
      } else {
        f = -(val[0] * t1 * share);
      }
      for (int a = 0; a < nnode; ++a) pe[3 * a] = f;
      return 0;
    }
    default:
      detail::prot(" ERROR falscher Lasttyp fuer DKT Element");
      return failed();
  }
}

int DKT2(const double* U, double* Fint, const double* prop, const std::int32_t* lm, const double* xy, double t1,
         double t2, double* RS, const std::int32_t* nodes, const std::int32_t* eltdisp, const std::int32_t* suppno,
         int nd, int iprint, int nnode, const double* eps, double* B, double* F, float* rec, double* ue, int& npoint,
         double phi) {
  detail::trace("<DKT> DKT2");
  auto failed = [] { return detail::fail("<DKT> DKT2"); };
  const int phase = el.ind;
  if (nnode != 3 && nnode != 4) {
    detail::prot(FreeLine("DKT2: nnode = ") << nnode);
    return failed();
  }
  for (int i = 0; i < 12; ++i) {
    F[i] = 0.0;
    ue[i] = 0.0;
  }
  for (int i = 0; i < nd; ++i) ue[i] = lm[i] > 0 ? U[lm[i] - 1] : 0.0;
  double D[9];
  dkt_law(D, t1, t2, prop, phi, 3);
  const double k0[3] = {t1 != 0.0 ? -eps[0] / t1 : 0.0, t2 != 0.0 ? -eps[1] / t2 : 0.0, 0.0};
  const double ks = prop[2];
  const int nip = npoints(nnode);
  // result points: integration points, then the corners
  static const double ctri[3][2] = {{0, 0}, {1, 0}, {0, 1}};
  static const double cquad[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  npoint = nip + nnode;
  double m[dkt::kMaxPoints][3], px[dkt::kMaxPoints], py[dkt::kMaxPoints];
  for (int l = 0; l < npoint; ++l) {
    double xi, eta, w = 0.0;
    if (l < nip) {
      point(nnode, l, xi, eta, w);
    } else {
      const double* c = nnode == 3 ? ctri[l - nip] : cquad[l - nip];
      xi = c[0];
      eta = c[1];
    }
    double det, N[4];
    if (bmatrix(nnode, B, xi, eta, xy, det, N) != 0) return failed();
    px[l] = py[l] = 0.0;
    double wl = 0.0;
    for (int a = 0; a < nnode; ++a) {
      px[l] += N[a] * xy[2 * a];
      py[l] += N[a] * xy[2 * a + 1];
      wl += N[a] * ue[3 * a];
    }
    double kap[3] = {k0[0], k0[1], k0[2]};
    for (int c = 0; c < nd; ++c)
      for (int r = 0; r < 3; ++r) kap[r] += B[r + 3 * c] * ue[c];
    for (int r = 0; r < 3; ++r) m[l][r] = D[r] * kap[0] + D[r + 3] * kap[1] + D[r + 6] * kap[2];
    double s1, s2, ang;
    if (MAXMIN(m[l], s1, s2, ang) != 0) return failed();
    const double p = ks != 0.0 ? ks * wl : 0.0;
    float* v = rec + dkt::kPointValues * l;
    if (iprint) {
      v[0] = static_cast<float>(-m[l][0]);
      v[1] = static_cast<float>(-m[l][1]);
      v[2] = static_cast<float>(-m[l][2]);
      v[3] = static_cast<float>(s1);
      v[4] = static_cast<float>(s2);
      v[5] = static_cast<float>(ang);
      v[6] = static_cast<float>(p);
    }
    if (l < nip) {
      const double f = det * w;
      for (int c = 0; c < nd; ++c) F[c] += (B[3 * c] * m[l][0] + B[3 * c + 1] * m[l][1] + B[3 * c + 2] * m[l][2]) * f;
      for (int a = 0; a < nnode; ++a) F[3 * a] += N[a] * p * f;
    }
  }
  // shear forces from the moment gradients (2-point rules only)
  double qx = 0.0, qy = 0.0;
  if (el.npar[6] == 2) {
    if (nnode == 3) {
      const double x2 = px[1], x3 = px[2], x4 = px[3], y2 = py[1], y3 = py[2], y4 = py[3];
      const double d = x3 * y4 - x4 * y3 - x2 * (y4 - y3) + y2 * (x4 - x3);
      double gx[3], gy[3];
      for (int r = 0; r < 3; ++r) {
        const double f2 = m[1][r], f3 = m[2][r], f4 = m[3][r];
        gx[r] = (f3 * y4 - f4 * y3 - f2 * (y4 - y3) + y2 * (f4 - f3)) / d;
        gy[r] = (x3 * f4 - x4 * f3 - x2 * (f4 - f3) + f2 * (x4 - x3)) / d;
      }
      qx = gx[0] + gy[2];
      qy = gy[1] + gx[2];
    } else {
      double mm[16] = {};
      for (int p = 0; p < 4; ++p)
        for (int r = 0; r < 3; ++r) mm[r + 4 * p] = m[p][r];
      if (DKTQ(px, py, mm, qx, qy) != 0) return failed();
    }
  }
  if (iprint) {
    const int step = sol.i[10];
    const bool step_on = step >= 1 && step <= sulmcap::kMaxSteps && sulmsys.step_output[step] > 0;
    for (int l = 0; l < npoint; ++l) {
      float* v = rec + dkt::kPointValues * l;
      v[7] = static_cast<float>(qx);
      v[8] = static_cast<float>(qy);
    }
    if (el.npar[16] == 1 && step_on)
      for (int l = 0; l < npoint; ++l)
        if (detail::mom_record(rec + dkt::kPointValues * l, dkt::kPointValues) != 0) return failed();
    if (el.npar[11] > 0) {
      using detail::lf::fE;
      using detail::lf::fF;
      using detail::lf::fI;
      for (int l = 0; l < npoint; ++l) {
        const float* v = rec + dkt::kPointValues * l;
        std::string line = " " + fI(l + 1, 5);
        for (int f = 0; f < 5; ++f) line += fE(v[f], 14, 4);
        line += fF(v[5], 8, 2) + fF(v[6], 10, 4) + fF(v[7], 10, 3) + fF(v[8], 10, 3);
        detail::list_raw(line);
      }
    }
  }
  if (phase == 3 || phase == 8)
    for (int i = 0; i < nd; ++i)
      if (lm[i] > 0) Fint[lm[i] - 1] += F[i];
  if (phase == 4 || phase == 8)
    if (LAGERKR(RS, nodes, eltdisp, suppno, F, nnode, 3) != 0) return failed();
  return 0;
}

int MASS13(double t, const double* prop, const double* xy, double* em, int nd, int nnode) {
  (void)nd;
  detail::trace("<DKT> MASS13");
  auto failed = [] { return detail::fail("<DKT> MASS13"); };
  for (int k = 0; k < 78; ++k) em[k] = 0.0;
  const double gamma = prop[3];
  if (nnode == 3) {
    const double A = area(xy, 3);
    if (!(A > 0.0)) {
      detail::prot(FreeLine("Elementflaeche < 0.0 ") << A);
      return failed();
    }
    if (dyvar.imass == 2) {
      const double m = gamma * t * A / 12.0;
      for (int a : {1, 4, 7}) em[packed(a, a, 9) - 1] = 2 * m;
      em[packed(1, 4, 9) - 1] = m;
      em[packed(1, 7, 9) - 1] = m;
      em[packed(4, 7, 9) - 1] = m;
    } else if (dyvar.imass == 1) {
      for (int a : {0, 3, 6}) em[a] = gamma * t * A / 3.0;
    }
    return 0;
  }
  if (dyvar.imass == 2) {
    const int n = el.npar[6];
    if (n < 1 || n > sulmcap::kGaussOrders) return failed();
    double N[4], Bp[32], det = 0, radius = 0;
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) {
        if (H4_FORM(xy, N, Bp, det, gauss.xg[i][n], gauss.xg[j][n], 2, radius) != 0) return failed();
        const double m = gauss.wg[i][n] * gauss.wg[j][n] * t * det * gamma;
        for (int a = 1; a <= 4; ++a)
          for (int b = a; b <= 4; ++b) em[packed(3 * a - 2, 3 * b - 2, 12) - 1] += m * N[a - 1] * N[b - 1];
      }
  } else if (dyvar.imass == 1) {
    const double t1[6] = {xy[0], xy[1], xy[2], xy[3], xy[4], xy[5]};
    const double t2[6] = {xy[0], xy[1], xy[4], xy[5], xy[6], xy[7]};
    const double A = area(t1, 3) + area(t2, 3);
    for (int a : {0, 3, 6, 9}) em[a] = gamma * t * A * 0.25;
  }
  return 0;
}
