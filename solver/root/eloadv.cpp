/*
 * Takes the stored element groups through ELEMNT again, rewinding the stores and running the
 * nlinit hook first, and stops at the first group that fails.
 */
#include "solver/root/eloadv.h"

#include "solver/root/blocks.h"
#include "solver/root/elements.h"
#include "solver/root/hooks.h"
#include "solver/root/protocol.h"

int ELOADV(std::int32_t* a) {
  detail::trace("<ROOT> ELOADV");
  auto failed = [] { return detail::fail("<ROOT> ELOADV"); };
  detail::elgroup::rewind_stores(false);
  if (!SULM_HOOKS.nlinit || SULM_HOOKS.nlinit() != 0) return failed();
  el.group = 1;
  const int numeg = sol.i[9];
  if (numeg < 1) return 0;
  for (int g = 1; g <= numeg; ++g) {
    el.group = g;
    if (detail::elgroup::read_next(a) != 0) return failed();
    // The group is already read at this point, so skipping it still leaves the stores at the next
    // one.
    if (el.npar[1] == 10) {
      // the dispatcher does nothing for this type
      if (el.npar[15] > 0 && ELEMNT(a) != 0) return failed();
      continue;
    }
    detail::con(detail::FreeLine("Aufstellen des Elementlastvektors von Elementgruppe ") << g);
    if (ELEMNT(a) != 0) return failed();
  }
  return 0;
}
