#include "solver/root/groupframe.h"

#include <algorithm>

namespace detail::elgroup {

int set_up(const Head& h) {
  const auto& p = el.npar;
  if (el.ind != 1) return h.header ? h.header() : 0;
  if (h.header_first && h.header && h.header() != 0) return 1;
  strrec.reclen = std::max(strrec.reclen, h.record_bytes);
  sol.i[13] = std::max(sol.i[13], h.max_nodes);
  sol.i[14] += p[2];
  if (sulmsys.nproto > 0 && h.echo) h.echo();
  if (!h.model_known) {
    prot(FreeLine("Materialmodel ") << p[7] << " nicht definiert");
    return 1;
  }
  if (!h.header_first && h.header && h.header() != 0) return 1;
  if (h.complete && h.complete() != 0) return 1;
  return start_block(h.keys);
}

}  // namespace detail::elgroup
