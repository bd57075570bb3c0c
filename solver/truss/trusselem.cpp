// Element routines of the truss family: the curve geometry (shape
// functions, arc lengths, strain vector), the element stiffness with the
// geometric stiffness of large displacements, the internal and damping
// forces with the point output, and the element mass and damping matrices.
#include <algorithm>
#include <cmath>
#include <string>

#include "solver/root/blocks.h"
#include "solver/root/gauss.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"
#include "solver/truss/truss.h"

using detail::lf::fF;
using detail::lf::fI;

namespace {

// Node parameters along the curve: the end nodes, then the interior ones.
const double* node_xi(int nnode) {
  static const double x2[2] = {-1.0, 1.0};
  static const double x3[3] = {-1.0, 1.0, 0.0};
  static const double x4[4] = {-1.0, 1.0, -1.0 / 3.0, 1.0 / 3.0};
  static const double x5[5] = {-1.0, 1.0, -0.5, 0.0, 0.5};
  switch (nnode) {
    case 2: return x2;
    case 3: return x3;
    case 4: return x4;
    case 5: return x5;
    default: return nullptr;
  }
}

// Packed positions of entry (i, j) (0-based) of an nd x nd element matrix.
std::size_t upper(int i, int j, int nd) {
  return static_cast<std::size_t>(i * nd - i * (i - 1) / 2 + (j - i));
}

// Element displacements (or velocities) from the global vector.
void gather(const double* U, const std::int32_t* lm, int nd, double* u) {
  for (int i = 0; i < nd; ++i) u[i] = lm[i] > 0 ? U[lm[i] - 1] : 0.0;
}

double g_u[truss::kMaxDof], g_v[truss::kMaxDof], g_x[truss::kMaxDof];
double g_s0[truss::kMaxNodes], g_s[truss::kMaxNodes];
double g_B[truss::kMaxDof], g_N[truss::kMaxNodes], g_dN[truss::kMaxNodes];

// Reference (and with large displacements current) arc lengths.
int arcs(const double* xyz, const double* u, int nd, int nnode, bool large) {
  if (ARCLEN4(xyz, g_s0, nnode) != 0) return 1;
  if (!large) return 0;
  for (int i = 0; i < nd; ++i) g_x[i] = xyz[i] + u[i];
  return ARCLEN4(g_x, g_s, nnode);
}

}  // namespace

int FFKT4(double* N, double* dN, double xi, int nnode, int want_n, int want_dn) {
  detail::trace("<TRUSS> FFKT4");
  const double* x = node_xi(nnode);
  if (!x) return 0;
  for (int k = 0; k < nnode; ++k) {
    if (want_n) {
      double p = 1.0;
      for (int j = 0; j < nnode; ++j)
        if (j != k) p *= (xi - x[j]) / (x[k] - x[j]);
      N[k] = p;
    }
    if (want_dn || !want_n) {
      double d = 0.0;
      for (int m = 0; m < nnode; ++m) {
        if (m == k) continue;
        double p = 1.0 / (x[k] - x[m]);
        for (int j = 0; j < nnode; ++j)
          if (j != k && j != m) p *= (xi - x[j]) / (x[k] - x[j]);
        d += p;
      }
      dN[k] = d;
    }
  }
  return 0;
}

int ARCLEN4(const double* xyz, double* s, int nnode) {
  detail::trace("<TRUSS> ARCLEN4");
  if (nnode < 2 || nnode > truss::kMaxNodes) return detail::fail("<TRUSS> ARCLEN4");
  double dN[truss::kMaxNodes];
  double total = 0.0;
  for (int k = 2; k <= nnode; ++k) {
    const double a0 = -1.0 + 2.0 * (k - 2) / (nnode - 1), a1 = -1.0 + 2.0 * (k - 1) / (nnode - 1);
    const double h = 0.5 * (a1 - a0), m = 0.5 * (a1 + a0);
    for (int l = 1; l <= nnode; ++l) {
      const double xi = m + h * gauss.xg[l][nnode];
      if (FFKT4(nullptr, dN, xi, nnode, 0, 1) != 0) return detail::fail("<TRUSS> ARCLEN4");
      double t[3] = {};
      for (int n = 0; n < nnode; ++n)
        for (int d = 0; d < 3; ++d) t[d] += dN[n] * xyz[3 * n + d];
      total += h * gauss.wg[l][nnode] * std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
    }
    s[k - 1] = total;
  }
  s[0] = s[nnode - 1];
  return 0;
}

int DERIQ4(const double* xyz, const double* u, double xi, const double* s0, const double* s, double* B, double& J,
           double& J0, int nnode, int mode, double* dN) {
  detail::trace("<TRUSS> DERIQ4");
  if (FFKT4(nullptr, dN, xi, nnode, 0, 1) != 0) return detail::fail("<TRUSS> DERIQ4");
  J0 = 0.0;
  for (int k = 1; k < nnode; ++k) J0 += dN[k] * s0[k - 1];
  J = J0;
  if (mode == 2) {
    J = 0.0;
    for (int k = 1; k < nnode; ++k) J += dN[k] * s[k - 1];
  }
  double t[3] = {};
  for (int k = 0; k < nnode; ++k)
    for (int d = 0; d < 3; ++d) t[d] += dN[k] * (xyz[3 * k + d] + (mode == 2 ? u[3 * k + d] : 0.0));
  // a curve of no length has no axial direction
  if (std::fabs(J) < 1e-30) {
    detail::prot(detail::FreeLine("Stablaenge Null, Element ") << sulmsys.element);
    return detail::fail("<TRUSS> DERIQ4");
  }
  for (int k = 0; k < nnode; ++k)
    for (int d = 0; d < 3; ++d) B[3 * k + d] = dN[k] * t[d] / (J * J);
  return 0;
}

int TRUSS1(std::int32_t* a, int e, double A, const double* prop, const double* xyz, double* K, int nd, int nnode,
           const double* U, const std::int32_t* lm, double eps0) {
  detail::trace("<TRUSS> TRUSS1");
  (void)e;
  auto failed = [] { return detail::fail("<TRUSS> TRUSS1"); };
  const bool large = el.npar[8] == 2;
  const int model = el.npar[7];
  const int opt = sol.i[6];
  // 1.
  for (int i = 0; i < nd; ++i) g_u[i] = 0.0;
  if (large) gather(U, lm, nd, g_u);
  if (arcs(xyz, g_u, nd, nnode, large) != 0) return failed();
  // 2.
  double E = model == 1 ? prop[0] : 0.0;
  // 3.
  if (large && (opt == 4 || opt == 5)) {
    detail::prot(detail::FreeLine("not allowed with isolver: ") << opt);
    return failed();
  }
  const int len = opt == 5 ? nd * nd : nd * (nd + 1) / 2;
  for (int i = 0; i < len; ++i) K[i] = 0.0;
  // 4.
  const int ng = el.npar[6];
  strain4.ipoint = 0;
  for (int l = 1; l <= ng; ++l) {
    ++strain4.ipoint;
    const double xi = gauss.xg[l][ng], w = gauss.wg[l][ng];
    double J = 0, J0 = 0;
    if (DERIQ4(xyz, g_u, xi, g_s0, g_s, g_B, J, J0, nnode, large ? 2 : 1, g_dN) != 0) return failed();
    if (model > 1) {
      if (STST4(a, model) != 0) return failed();
      E = strain4.E;
    }
    const double c = E * A * J * w;
    if (opt == 4 || opt == 5) {
      int n = 0;
      for (int i = 0; i < nd; ++i)
        for (int j = 0; j < (opt == 4 ? i + 1 : nd); ++j) K[n++] += c * g_B[i] * g_B[j];
      continue;
    }
    for (int i = 0; i < nd; ++i)
      for (int j = i; j < nd; ++j) K[upper(i, j, nd)] += c * g_B[i] * g_B[j];
    if (!large) continue;
    // geometric stiffness of the axial force
    const double eps = eps0 + J / J0 - 1.0;
    const double g = E * A * eps * w / J;
    for (int k = 0; k < nnode; ++k)
      for (int m = k; m < nnode; ++m)
        for (int d = 0; d < 3; ++d) K[upper(3 * k + d, 3 * m + d, nd)] += g * g_dN[k] * g_dN[m];
  }
  return 0;
}

int TRUSS2(std::int32_t* a, const double* U, const double* V, double* R, double* Rd, const double* prop,
           const double* dprop, const std::int32_t* lm, const double* xyz, double A, int nd, int iprint, int nnode,
           double eps0, double* RS, const std::int32_t* nodes, const std::int32_t* eltdisp,
           const std::int32_t* suppno) {
  detail::trace("<TRUSS> TRUSS2");
  auto failed = [] { return detail::fail("<TRUSS> TRUSS2"); };
  const bool large = el.npar[8] == 2;
  const int model = el.npar[7];
  const int dmodel = el.npar[10];
  const int idamp = dyvar.idamp;
  const int phase = el.ind;
  // 1.
  strain4.iprint = iprint;
  double F[truss::kMaxDof] = {}, Fd[truss::kMaxDof] = {};
  // 2.
  const double E = model == 1 ? prop[0] : 0.0;
  gather(U, lm, nd, g_u);
  if (arcs(xyz, g_u, nd, nnode, large) != 0) return failed();
  // 3. damping
  const bool damped = idamp == 2 || idamp == 3;
  if (damped) {
    dstrain4.c = dprop ? dprop[0] : 0.0;
    gather(V, lm, nd, g_v);
  }
  const double c = dstrain4.c;
  // 4.
  strain4.sig = 0.0;
  for (double& q : dstrain4.q) q = 0.0;
  strain4.ipoint = 0;
  const int ng = el.npar[6];
  for (int l = 1; l <= ng; ++l) {
    ++strain4.ipoint;
    const double xi = gauss.xg[l][ng], w = gauss.wg[l][ng];
    double J = 0, J0 = 0;
    if (DERIQ4(xyz, g_u, xi, g_s0, g_s, g_B, J, J0, nnode, large ? 2 : 1, g_dN) != 0) return failed();
    double eps = eps0;
    if (large) {
      eps += J / J0 - 1.0;
    } else {
      for (int i = 0; i < nd; ++i) eps += g_B[i] * g_u[i];
    }
    strain4.eps = eps;
    if (model == 1) {
      strain4.sig = E * eps;
    } else if (STST4(a, model) != 0) {
      return failed();
    }
    for (int i = 0; i < nd; ++i) F[i] += strain4.sig * A * J * w * g_B[i];
    if (idamp == 2) {
      if (FFKT4(g_N, g_dN, xi, nnode, 1, 0) != 0) return failed();
      double vp[3] = {};
      for (int k = 0; k < nnode; ++k)
        for (int d = 0; d < 3; ++d) vp[d] += g_N[k] * g_v[3 * k + d];
      for (int d = 0; d < 3; ++d) dstrain4.v[d] = vp[d];
      if (dmodel == 1) {
        for (int d = 0; d < 3; ++d) dstrain4.q[d] = c * vp[d];
      } else if (STD4(a, dmodel) != 0) {
        return failed();
      }
      for (int k = 0; k < nnode; ++k)
        for (int d = 0; d < 3; ++d) Fd[3 * k + d] += dstrain4.q[d] * A * J0 * w * g_N[k];
    } else if (idamp == 3) {
      double rate = 0.0;
      for (int i = 0; i < nd; ++i) rate += g_B[i] * g_v[i];
      dstrain4.v[0] = rate;
      dstrain4.v[1] = dstrain4.v[2] = 0.0;
      if (dmodel == 1) {
        dstrain4.q[0] = c * rate;
      } else if (STD4(a, dmodel) != 0) {
        return failed();
      }
      for (int i = 0; i < nd; ++i) Fd[i] += dstrain4.q[0] * A * J * w * g_B[i];
    }
    // output of the elastic model (the nonlinear models write their own)
    if (model == 1 && iprint == 1) {
      const double s = strain4.sig + dstrain4.q[0];
      if (el.npar[11] > 0) detail::list_raw(std::string(13, ' ') + fI(strain4.ipoint, 5) + fF(s, 15, 7) + fF(eps, 15, 7));
      if (truss::step_marked()) {
        const float v[2] = {static_cast<float>(s), static_cast<float>(eps)};
        if (detail::mom_record(v, 2) != 0) return failed();
      }
    }
  }
  // 5.
  if (phase != 4) {
    for (int i = 0; i < nd; ++i)
      if (lm[i] > 0) R[lm[i] - 1] += F[i];
    if (damped && Rd)
      for (int i = 0; i < nd; ++i)
        if (lm[i] > 0) Rd[lm[i] - 1] += Fd[i];
  }
  if ((phase == 4 || phase == 8) && RS && LAGERKR(RS, nodes, eltdisp, suppno, F, nnode, 3) != 0) return failed();
  return 0;
}

int MASS4(int e, double A, const double* xyz, double* M, int nd, int nnode, double rho) {
  detail::trace("<TRUSS> MASS4");
  (void)e;
  auto failed = [] { return detail::fail("<TRUSS> MASS4"); };
  // 1.
  if (ARCLEN4(xyz, g_s0, nnode) != 0) return failed();
  for (int i = 0; i < nd * (nd + 1) / 2; ++i) M[i] = 0.0;
  // 2.
  const int ng = nnode == 2 ? 2 : 4;
  for (int l = 1; l <= ng; ++l) {
    const double xi = gauss.xg[l][ng], w = gauss.wg[l][ng];
    if (FFKT4(g_N, g_dN, xi, nnode, 1, 1) != 0) return failed();
    double J0 = 0.0;
    for (int k = 1; k < nnode; ++k) J0 += g_dN[k] * g_s0[k - 1];
    const double c = J0 * A * rho * w;
    if (dyvar.imass == 1) {
      // 3.
      for (int k = 0; k < nnode; ++k)
        for (int d = 0; d < 3; ++d) M[3 * k + d] += c * g_N[k];
    } else if (dyvar.imass == 2) {
      // 4.
      for (int k = 0; k < nnode; ++k)
        for (int m = 0; m < nnode; ++m)
          for (int d = 0; d < 3; ++d) {
            const int i = 3 * k + d, j = 3 * m + d;
            if (j >= i) M[upper(i, j, nd)] += c * g_N[k] * g_N[m];
          }
    }
  }
  return 0;
}

int DAMP4(std::int32_t* a, double A, const double* dprop, const double* xyz, double* C, int nd, int nnode) {
  detail::trace("<TRUSS> DAMP4");
  auto failed = [] { return detail::fail("<TRUSS> DAMP4"); };
  const int dmodel = el.npar[10];
  const int idamp = dyvar.idamp;
  if (ARCLEN4(xyz, g_s0, nnode) != 0) return failed();
  double cd[3] = {};
  if (dmodel == 1) cd[0] = cd[1] = cd[2] = dprop ? dprop[0] : 0.0;
  for (int i = 0; i < nd * (nd + 1) / 2; ++i) C[i] = 0.0;
  if (idamp == 4) return 0;  // Rayleigh damping: no element contribution
  // The element's own integration order; the group's npar(6) stays as it is
  // (the material history is laid out by it).
  const int ng = nnode > 2 ? 4 : 2;
  for (int l = 1; l <= ng; ++l) {
    const double xi = gauss.xg[l][ng], w = gauss.wg[l][ng];
    if (dmodel > 1) {
      // the tangents of the group's point nearest in number
      strain4.ipoint = std::min(l, std::max(el.npar[6], 1));
      if (STD4(a, dmodel) != 0) return failed();
      for (int d = 0; d < 3; ++d) cd[d] = dstrain4.ct[d];
    }
    if (idamp == 1 || idamp == 2) {
      if (FFKT4(g_N, g_dN, xi, nnode, 1, 1) != 0) return failed();
      double J = 0.0;
      for (int k = 1; k < nnode; ++k) J += g_dN[k] * g_s0[k - 1];
      const double ww = J * A * w;
      for (int k = 0; k < nnode; ++k)
        for (int m = 0; m < nnode; ++m)
          for (int d = 0; d < 3; ++d) {
            const int i = 3 * k + d, j = 3 * m + d;
            if (idamp == 1) {
              if (m == k) C[i] += ww * cd[0] * g_N[k];
            } else if (j >= i) {
              C[upper(i, j, nd)] += ww * cd[d] * g_N[k] * g_N[m];
            }
          }
    } else if (idamp == 3) {
      double J = 0, J0 = 0;
      if (DERIQ4(xyz, nullptr, xi, g_s0, g_s0, g_B, J, J0, nnode, 1, g_dN) != 0) return failed();
      for (int i = 0; i < nd; ++i)
        for (int j = i; j < nd; ++j) C[upper(i, j, nd)] += cd[0] * A * J * w * g_B[i] * g_B[j];
    }
  }
  return 0;
}
