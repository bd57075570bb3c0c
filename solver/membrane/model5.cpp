// Plane model 5: two layers of smeared steel, along x and along y, without
// concrete; each direction follows the two-cubic steel law at its own total
// strain, scaled by its reinforcement ratio. No shear stiffness.
#include <string>

#include "solver/Modelle/uniaxial.h"
#include "solver/libs/history.h"
#include "solver/membrane/plmat.h"
#include "solver/membrane/strain2.h"
#include "solver/membrane/unrouted.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"

using plmat::rd;
using plmat::wr;

int ILT2D5(std::int32_t* a) {
  detail::trace("<MEMBRANE> ILT2D5");
  if (plmat::lay_out(dim.group_end, 5) != 0) return detail::fail("<MEMBRANE> ILT2D5");
  if (plmat::mode() != 1) return 0;
  const double* prop = plmat::current_set(a);
  if (!prop || MA2M50(plmat::word(1), prop, a) != 0) return detail::fail("<MEMBRANE> ILT2D5");
  return 0;
}

int ELT2D5(std::int32_t* a) {
  detail::trace("<MEMBRANE> ELT2D5");
  int rc = 0;
  if (plmat::mode() == 2) {
    rc = MA2M52(plmat::word(1), a);
  } else {
    const double* prop = plmat::current_set(a);
    rc = prop ? MA2M51(plmat::word(1), prop, a) : 1;
  }
  if (rc != 0) return detail::fail("<MEMBRANE> ELT2D5");
  return 0;
}

int MA2M50(std::int64_t arr1, const double* prop, std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M50");
  const std::int64_t np = plmat::points();
  for (std::int64_t p = 0; p < np; ++p) {
    wr(a, arr1 + 4 * p, prop[7] * prop[0]);
    wr(a, arr1 + 4 * p + 2, prop[15] * prop[8]);
  }
  if (NLWRIT(a, a + arr1, plmat::block_length(), numblk::run.nl_old, 1) != 0)
    return detail::fail("<MEMBRANE> MA2M50");
  return 0;
}

int MA2M51(std::int64_t arr1, const double* prop, std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M51");
  const std::int64_t w = arr1 + 4 * static_cast<std::int64_t>(strain2.ipoint - 1);
  // 1. steel stress and tangent of each direction at its strain
  double Et[2];
  for (int i = 0; i < 2; ++i) {
    Et[i] = rd(a, w + 2 * i);
    if (STP2(strain2.sig[i], strain2.eps[i], Et[i], prop + 8 * i) != 0) return detail::fail("<MEMBRANE> MA2M51");
  }
  // 2.
  strain2.sig[2] = 0.0;
  strain2.s1 = strain2.s2 = strain2.angle = 0.0;
  // 3. output with the steel stresses
  if (strain2.iprint == 1) {
    using detail::lf::fE;
    using detail::lf::fI;
    if (el.npar[11] > 0) {
      std::string l = std::string(13, ' ') + fI(strain2.ipoint, 5);
      for (double v : {strain2.sig[0], strain2.sig[1], strain2.eps[0], strain2.eps[1], strain2.eps[2]})
        l += fE(v, 15, 4);
      detail::list_raw(l);
    }
    const int step = sol.i[10];
    if (el.npar[16] == 1 && step >= 1 && step <= sulmcap::kMaxSteps && sulmsys.step_output[step] > 0) {
      const float v[5] = {static_cast<float>(strain2.sig[0]), static_cast<float>(strain2.sig[1]),
                          static_cast<float>(strain2.eps[0]), static_cast<float>(strain2.eps[1]),
                          static_cast<float>(strain2.eps[2])};
      if (detail::mom_record(v, 5) != 0) return detail::fail("<MEMBRANE> MA2M51");
    }
  }
  // 4. smeared over the element: times the ratios
  for (int i = 0; i < 2; ++i) {
    const double rho = prop[8 * i + 7];
    strain2.sig[i] *= rho;
    wr(a, w + 2 * i, Et[i] * rho);
  }
  return 0;
}

int MA2M52(std::int64_t arr1, const std::int32_t* a) {
  detail::trace("<MEMBRANE> MA2M52");
  for (double& d : strain2.D) d = 0.0;
  const std::int64_t w = arr1 + 4 * static_cast<std::int64_t>(strain2.ipoint - 1);
  strain2.D[0] = rd(a, w);
  strain2.D[5] = rd(a, w + 2);
  return 0;
}
