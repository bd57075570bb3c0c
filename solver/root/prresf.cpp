#include "solver/root/prresf.h"

#include <string>

#include "solver/root/blocks.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

namespace {
constexpr int kMaxDir = 10;  // directions the sum table holds
}

int PRRESF(const std::int32_t* ID, double* W) {
  const int ndf = sulmsys.MAXNDF;
  if (ndf > kMaxDir) {
    detail::prot_raw(" ERROR in PRRESF, increase MAXDIR to" + detail::lf::fI(ndf, 5));
    detail::prot_raw(" report this message to your software developer");
    return detail::fail("<ROOT> PRRESF");
  }
  const int neq = sol.i[2];
  const int key = tapes.kwork2;
  if (dispcon.dispcontrol == 0 || dispcon.dispcontrol == 1) {
    // the control forces exist only where the step loop corrects its
    // solutions; the linear and hinge analyses apply no control, and their
    // step load stands under the plain key
    const bool controlled = dispcon.dispcontrol == 1 && (sulmsys.istady == 1 || sulmsys.istady == 2);
    const int k = controlled ? key + 2 : key;
    if (neq > 0 && detail::fm_getd(W, neq, k, tapes.h_load) != 0) return detail::fail("<ROOT> PRRESF");
  }
  double sum[kMaxDir + 1] = {};
  const std::int64_t numnp = sol.i[1];
  for (std::int64_t n = 1; n <= numnp; ++n)
    for (int j = 1; j <= ndf; ++j) {
      const std::int32_t m = ID[(n - 1) * ndf + j - 1];
      if (m > 0 && m <= neq) sum[j] += W[m - 1];
    }
  detail::list_raw("");
  detail::list_raw("");
  detail::list_raw(" Calculated total external forces, moments, etc.");
  detail::list_raw(" " + std::string(47, '-'));
  detail::list_raw("");
  detail::list_raw("");
  for (int j = 1; j <= ndf; ++j)
    detail::list_raw("     Direction " + detail::lf::fI(j, 2) + " : " + detail::lf::fE(sum[j], 15, 5));
  detail::list_raw(" ");
  return 0;
}
