#include "solver/arclen/arcloads.h"

#include <algorithm>
#include <string>

#include "solver/libs/freeformat.h"
#include "solver/root/blocks.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

namespace {

using detail::lf::fE;
using detail::lf::fI;

std::int32_t equation(const std::int32_t* ID, int node, int dir) {
  const std::int32_t e = ID[static_cast<std::int64_t>(node - 1) * sulmsys.MAXNDF + dir - 1];
  return e < 0 ? -e : e;
}

int read_records(int count, std::int32_t* NODE, std::int32_t* DIR, double* VAL) {
  for (int i = 0; i < count; ++i) {
    int node = 0, dir = 0;
    double v = 0;
    if (FRGETI(node, 1, sol.i[1], 1) != 0 || FRGETI(dir, 1, sulmsys.MAXNDF, 1) != 0 || FRGETD(v, 1) != 0)
      return 1;
    NODE[i] = node;
    DIR[i] = dir;
    VAL[i] = v;
  }
  return 0;
}

void echo(const char* title, const char* col1, const char* col2, int count, const std::int32_t* NODE,
          const std::int32_t* DIR, const double* VAL) {
  if (sulmsys.nproto <= 0) return;
  for (int k = 0; k < 4; ++k) detail::list_raw("");
  detail::list_raw(std::string("     ") + title);
  detail::list_raw("");
  detail::list_raw(col1);
  detail::list_raw(col2);
  for (int i = 0; i < count; ++i)
    detail::list_raw(" " + fI(NODE[i], 6) + std::string(9, ' ') + fI(DIR[i], 4) + std::string(6, ' ') +
                     fE(VAL[i], 12, 5));
}

}  // namespace

int ARCLOADS(const std::int32_t* ID, double* L, std::int32_t* NODE, std::int32_t* DIR, double* VAL,
             double* SUPP, const std::int32_t* SUPNUM) {
  detail::trace("<ARCLEN> ARCLOADS ");
  auto failed = [] { return detail::fail("<ARCLEN> ARCLOADS"); };
  const int neq = sol.i[2];
  const int M = sulmsys.MAXNDF;
  const std::int64_t nsupp = sol.i[7];
  // 1.
  if (sulmsys.modex != 2 && detail::fm_putd(L, neq, tapes.krest[6], tapes.h_restart) != 0) return failed();
  // 2. reference loads
  if (load.nload > 0) {
    std::fill(L, L + neq, 0.0);
    if (read_records(load.nload, NODE, DIR, VAL) != 0) return failed();
    echo("N O D A L    U N I T     L O A D S", "      Node    Direction      Load", "     Number                 Magnitude",
         load.nload, NODE, DIR, VAL);
    for (int i = 0; i < load.nload; ++i) {
      const std::int32_t e = equation(ID, NODE[i], DIR[i]);
      if (e > 0) L[e - 1] += VAL[i] * sulmsys.richtg_vorz[static_cast<std::size_t>(DIR[i])];
    }
    if (detail::fm_putd(L, neq, 2, tapes.h_load) != 0) return failed();
  }
  // 3. the controlled load pattern
  const int n = dispcon.ncondisp;
  if (read_records(n, NODE, DIR, VAL) != 0) return failed();
  echo("N O D A L    U N I T     L O A D S", "      Node    Direction      Load", "     Number                 Magnitude",
       n, NODE, DIR, VAL);
  // 4. control displacement
  if (arclen.arclen_meth == 3) {
    int node = 0, dir = 0;
    double v = 0;
    if (FRGETI(node, 1, sol.i[1], 1) != 0 || FRGETI(dir, 1, M, 1) != 0 || FRGETD(v, 1) != 0) return failed();
    arclen.control_eq = equation(ID, node, dir);
    arclen.control_value = v;
    const std::int32_t nn = node, dd = dir;
    echo("N O D A L  U N I T   D I S P L.", "      Node    Direction     Displ.", "", 1, &nn, &dd, &v);
  }
  // 5.
  if (sulmsys.modex == 0) return 0;
  // 6.
  if (nsupp > 0) std::fill(SUPP, SUPP + M * nsupp, 0.0);
  std::fill(L, L + neq, 0.0);
  for (int i = 0; i < n; ++i) {
    const double v = VAL[i] * sulmsys.richtg_vorz[static_cast<std::size_t>(DIR[i])];
    const std::int32_t e = equation(ID, NODE[i], DIR[i]);
    if (e > 0) L[e - 1] += v;
    const std::int32_t s = SUPNUM[NODE[i] - 1];
    if (s > 0 && s <= nsupp) SUPP[static_cast<std::int64_t>(s - 1) * M + DIR[i] - 1] -= v;
  }
  // 7.
  if (detail::fm_putd(L, neq, 1, tapes.h_load) != 0) return failed();
  if (nsupp > 0 && detail::fm_putd(SUPP, static_cast<int>(M * nsupp), std::max(load.ihist, 1), tapes.h_suppload) != 0)
    return failed();
  return 0;
}
