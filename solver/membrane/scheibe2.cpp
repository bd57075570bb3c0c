// Stresses, result records and nodal forces of one plane element (type 2).
#include <string>

#include "solver/membrane/scheibe.h"
#include "solver/membrane/scheme.h"
#include "solver/membrane/stdm.h"
#include "solver/membrane/strain2.h"
#include "solver/root/blocks.h"
#include "solver/root/listfmt.h"
#include "solver/root/principal.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"

int SCHEIBE2(std::int32_t* a, const double* U, double* Fint, const double* prop, const std::int32_t* lm,
             const double* xy, double thick, int nde, int iprint, int nnode, const double* eps0, const int* pos,
             double* H, double* B, int ityp, double* RS, const std::int32_t* nodes, const std::int32_t* eltdisp,
             const std::int32_t* suppno) {
  detail::trace("<MEMBRANE> SCHEIBE2");
  auto failed = [] { return detail::fail("<MEMBRANE> SCHEIBE2"); };
  const int ityp2d = el.npar[4];
  const int model = el.npar[7];
  const int m = el.npar[10];
  const int phase = el.ind;
  strain2.iprint = iprint;
  const int nstr = ityp2d == 0 ? 4 : 3;
  if (ityp2d == 1) thick = 1.0;
  if (model == 1 && STSTL(ityp2d, prop, strain2.D) != 0) return failed();
  double ue[2 * membrane::kMaxNodes] = {};
  for (int i = 0; i < nde; ++i) ue[i] = lm[i] > 0 ? U[lm[i] - 1] : 0.0;
  double F[2 * membrane::kMaxNodes] = {};
  const int step = sol.i[10];
  const bool step_on = step >= 1 && step <= sulmcap::kMaxSteps && sulmsys.step_output[step] > 0;
  strain2.ipoint = 0;
  const int rc = membrane::for_points(ityp, true, [&](double r, double s, double wab) -> int {
    ++strain2.ipoint;
    double det = 0, radius = 0;
    if (STDM(xy, H, B, det, r, s, sulmsys.element, ityp2d, tapes.lout, nnode, radius, pos, 0, ityp) != 0) return 1;
    const double w = wab * det / (m * m) * (ityp2d == 0 ? radius : thick);
    // strains from the displacements and the initial strains (the hoop
    // strain of an axisymmetric element takes the xx value, as the load)
    double* e = strain2.eps;
    e[0] = eps0[0];
    e[1] = eps0[1];
    e[2] = 0.0;
    e[3] = ityp2d == 0 ? eps0[0] : 0.0;
    for (int j = 0; j < nnode; ++j) {
      const double* bx = B + 4 * (2 * j);
      const double* by = B + 4 * (2 * j + 1);
      const double ux = ue[2 * j], uy = ue[2 * j + 1];
      e[0] += bx[0] * ux;
      e[2] += bx[2] * ux + by[2] * uy;
      e[1] += by[1] * uy;
      if (ityp2d == 0) e[3] += bx[3] * ux + by[3] * uy;
    }
    if (model == 1) {
      for (int i = 0; i < 4; ++i) {
        double v = 0;
        if (i < nstr)
          for (int j = 0; j < nstr; ++j) v += strain2.D[i + 4 * j] * e[j];
        strain2.sig[i] = v;
      }
      if (MAXMIN(strain2.sig, strain2.s1, strain2.s2, strain2.angle) != 0) return 1;
      if (strain2.iprint == 1) {
        float v[7];
        int n = 0;
        for (int i = 0; i < nstr; ++i) v[n++] = static_cast<float>(strain2.sig[i]);
        v[n++] = static_cast<float>(strain2.s1);
        v[n++] = static_cast<float>(strain2.s2);
        v[n++] = static_cast<float>(strain2.angle);
        if (el.npar[11] > 0) {
          using detail::lf::fE;
          using detail::lf::fF;
          using detail::lf::fI;
          std::string l(13, ' ');
          l += fI(strain2.ipoint, 5);
          for (int i = 0; i < n - 1; ++i) l += fE(v[i], 15, 4);
          l += fF(v[n - 1], 10, 2);
          detail::list_raw(l);
        }
        if (el.npar[16] == 1 && step_on && detail::mom_record(v, n) != 0) return 1;
      }
    } else if (STSTN(a, model) != 0) {
      return 1;
    }
    const double* sg = strain2.sig;
    for (int j = 0; j < nnode; ++j) {
      const double* bx = B + 4 * (2 * j);
      const double* by = B + 4 * (2 * j + 1);
      double fx = bx[0] * sg[0] + bx[2] * sg[2];
      double fy = by[1] * sg[1] + by[2] * sg[2];
      if (ityp2d == 0) {
        fx += bx[3] * sg[3];
        fy += by[3] * sg[3];
      }
      F[2 * j] += w * fx;
      F[2 * j + 1] += w * fy;
    }
    return 0;
  });
  if (rc != 0) return failed();
  if (phase == 3 || phase == 8)
    for (int i = 0; i < nde; ++i)
      if (lm[i] > 0) Fint[lm[i] - 1] += F[i];
  if ((phase == 4 || phase == 8) && LAGERKR(RS, nodes, eltdisp, suppno, F, nnode, 2) != 0) return failed();
  return 0;
}
