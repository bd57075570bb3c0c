#include "solver/root/results.h"

#include "solver/root/blocks.h"
#include "solver/root/protocol.h"

int LAGERKR(double* RS, const std::int32_t* nodes, const std::int32_t* dirs, const std::int32_t* suppno,
            const double* F, std::int32_t nn, std::int32_t nd) {
  detail::trace("<ROOT>  lagerkr  ");
  const std::int64_t nsupp = sol.i[7];
  if (nsupp <= 0) return 0;
  const std::int64_t ld = sulmsys.MAXNDF;
  std::int64_t p = 0;
  for (std::int32_t i = 0; i < nn; ++i) {
    const std::int64_t node = nodes[i];
    const std::int64_t s = node > 0 ? suppno[node - 1] : 0;
    if (s > 0 && s <= nsupp) {
      for (std::int32_t k = 0; k < nd; ++k) {
        const std::int64_t d = dirs[k];
        if (d > 0 && d <= ld) RS[(d - 1) + (s - 1) * ld] += F[p + k];
      }
    }
    p += nd;
  }
  detail::trace("out lagerkr");
  return 0;
}
