#include "solver/root/groupframe.h"

#include <algorithm>

#include "solver/root/hooks.h"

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

int restored(int e, bool intact) {
  if (intact) return 0;
  prot(FreeLine("Elementdaten beschaedigt, Element ") << e);
  return 1;
}

int store_keys(const std::int32_t* a, std::initializer_list<Key> keys) {
  if (sulmsys.modex != 0 && sulmsys.modex != 1) return 0;
  const int b = sol.group_key[static_cast<std::size_t>(el.group)];
  const int h = tapes.h_sul;
  for (const Key& k : keys) {
    const int rc = k.reals ? put_reals(a, k.word, k.count, b + k.key, h)
                           : fm_puti(a + k.word, static_cast<int>(k.count), b + k.key, h);
    if (rc != 0) return 1;
  }
  return 0;
}

}  // namespace detail::elgroup
