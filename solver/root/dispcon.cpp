#include "solver/root/dispcon.h"

#include <algorithm>
#include <string>

#include "solver/libs/freeformat.h"
#include "solver/root/blocks.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/solvers.h"

namespace {

using detail::FreeLine;
using detail::fail;
using detail::lf::fE;
using detail::lf::fI;

double factor(const double* FAC, int h, int s) {
  if (s < 1 || s > sol.i[5] || h < 1) return 0.0;
  return FAC[static_cast<std::int64_t>(s - 1) * load.ldfac + h - 1];
}

int put(const double* v, int n, int k) { return detail::fm_putd(v, n, k, dispcon.handle); }
int get(double* v, int n, int k) { return detail::fm_getd(v, n, k, dispcon.handle); }

}  // namespace

int DISPCONI(std::int32_t* EQ, std::int32_t* HIST, double* VAL, double* FC, double* DL, double* D,
             const std::int32_t* TYPE, const std::int32_t* ID, std::int32_t* NODE, std::int32_t* DIR) {
  auto failed = [] { return fail("<ROOT> DISPCONI"); };
  const int n = dispcon.ncondisp;
  const int M = sulmsys.MAXNDF;
  // Controlled displacements need at least one record, and the patterns,
  // the unconstrained increment and the influence vectors must fit in the
  // store's directory.
  int type3 = 0;
  for (int h = 1; h <= load.nlhistory; ++h)
    if (TYPE[h - 1] == 3) ++type3;
  if (n < 1) {
    detail::prot("Verschiebungskontrolle ohne vorgegebene Verschiebungen (ncondisp = 0)");
    return failed();
  }
  if (1 + type3 + 1 + n > kDispconKeys) {
    detail::prot(FreeLine("Verschiebungskontrolle: zu viele Schluessel, Typ-3-Geschichten + ncondisp = ")
                 << type3 + n << ", erlaubt sind " << kDispconKeys - 2);
    return failed();
  }
  // 1.
  std::fill(VAL, VAL + n, 0.0);
  std::fill(D, D + n, 0.0);
  std::fill(FC, FC + n, 0.0);
  std::fill(DL, DL + n, 0.0);
  if (put(FC, n, dispcon.key1) != 0) return failed();
  // 2.
  for (int i = 0; i < n; ++i) {
    int node = 0, dir = 0, hist = 0;
    double v = 0;
    if (FRGETI(node, 1, sol.i[1], 1) != 0 || FRGETI(dir, 1, M, 1) != 0 ||
        FRGETI(hist, 1, std::max(load.nlhistory, 1), 1) != 0 || FRGETD(v, 1) != 0)
      return failed();
    NODE[i] = node;
    DIR[i] = dir;
    HIST[i] = hist;
    VAL[i] = v;
    const std::int32_t e = ID[static_cast<std::int64_t>(node - 1) * M + dir - 1];
    EQ[i] = e < 0 ? -e : e;
  }
  // 3.
  if (sulmsys.nproto > 0) {
    for (int k = 0; k < 4; ++k) detail::list_raw("");
    detail::list_raw("     N O D A L    D I S P L A C E M E N T S");
    detail::list_raw("");
    detail::list_raw("      Node    Direction      \"Load\"     Displacement");
    detail::list_raw("     Number                 History      Magnitude");
    for (int i = 0; i < n; ++i)
      detail::list_raw(" " + fI(NODE[i], 6) + std::string(9, ' ') + fI(DIR[i], 4) + fI(HIST[i], 13) +
                       std::string(6, ' ') + fE(VAL[i], 12, 5));
  }
  // A controlled direction must be free and its history of type 3: a fixed
  // direction has no equation, and a value on another history would never
  // be prescribed.
  for (int i = 0; i < n; ++i) {
    if (EQ[i] == 0) {
      detail::prot(FreeLine("Verschiebungskontrolle: Knoten ") << NODE[i] << " Richtung " << DIR[i]
                                                                 << " ist gehalten");
      return failed();
    }
    if (HIST[i] > load.nlhistory || TYPE[HIST[i] - 1] != 3) {
      detail::prot(FreeLine("Verschiebungskontrolle: Lastgeschichte ") << HIST[i] << " ist nicht vom Typ 3");
      return failed();
    }
  }
  // 4.
  if (sulmsys.modex == 0) return 0;
  // 5.
  dispcon.kpattern = dispcon.kfirst;
  for (int h = 1; h <= load.nlhistory; ++h) {
    if (TYPE[h - 1] != 3) continue;
    std::fill(D, D + n, 0.0);
    for (int i = 0; i < n; ++i)
      if (HIST[i] == h) D[i] += VAL[i];
    if (put(D, n, dispcon.kpattern) != 0) return failed();
    ++dispcon.kpattern;
  }
  dispcon.knext = dispcon.kpattern;
  return 0;
}

int DISPCONV(const std::int32_t* EQ, double* VAL, const double* FC, double* D, const double* FAC,
             const std::int32_t* TYPE, double* R, double* U) {
  auto failed = [] { return fail("<ROOT> DISPCONV"); };
  const int n = dispcon.ncondisp;
  const std::int64_t neq = sol.i[2];
  const int step = sol.i[10];
  // 1.
  std::fill(D, D + n, 0.0);
  dispcon.kpattern = dispcon.kfirst;
  // 2.
  for (int h = 1; h <= load.nlhistory; ++h) {
    if (TYPE[h - 1] != 3) continue;
    if (get(VAL, n, dispcon.kpattern) != 0) return failed();
    ++dispcon.kpattern;
    const double f = step == 1 ? factor(FAC, h, 1) : factor(FAC, h, step) - factor(FAC, h, step - 1);
    load.ihist = h;
    load.factor = f;
    for (int i = 0; i < n; ++i) D[i] += f * VAL[i];
  }
  // 3.
  std::fill(R, R + neq, 0.0);
  if (step == 1) std::fill(U, U + neq, 0.0);
  // 4.
  for (int i = 0; i < n; ++i) {
    const std::int32_t e = EQ[i];
    if (e < 1 || e > neq) return failed();
    U[e - 1] = D[i];
    R[e - 1] = FC[i];
  }
  return 0;
}

int DISPCONT(const std::int32_t* EQ, double* FC, double* DL, double* FLEX, const double* D,
             const std::int32_t* maxa, double* K, double* dU, double* W, int iter) {
  detail::trace("<ROOT>  dispcont ");
  auto failed = [] { return fail("<ROOT> DISPCONT"); };
  const int n = dispcon.ncondisp;
  const int neq = sol.i[2];
  const int b = dispcon.knext;
  for (int i = 0; i < n; ++i)
    if (EQ[i] < 1 || EQ[i] > neq) return failed();
  // 2.
  dispcon.kcur = b;
  if (put(dU, neq, b) != 0) return failed();
  // 3. the unit-load solutions follow the refactorisations of the iteration
  const bool reuse = equiter.nrefsm == 1 && equiter.update > 0 && iter % equiter.update != 0;
  // 4.
  if (!reuse) {
    for (int i = 0; i < n; ++i) {
      if (!SULM_HOOKS.dzero || SULM_HOOKS.dzero(dU, neq) != 0) return failed();
      dU[EQ[i] - 1] = 1.0;
      if (SOLVER(K, dU, maxa, 2) != 0) return failed();
      ++dispcon.kcur;
      if (put(dU, neq, dispcon.kcur) != 0) return failed();
    }
  }
  // 5.
  dispcon.kcur = b;
  if (get(dU, neq, b) != 0) return failed();
  // 6.
  for (int j = 0; j < n; ++j) {
    ++dispcon.kcur;
    if (get(W, neq, dispcon.kcur) != 0) return failed();
    for (int i = 0; i < n; ++i) FLEX[static_cast<std::int64_t>(j) * n + i] = W[EQ[i] - 1];
    DL[j] = (iter == 0 ? D[j] : 0.0) - dU[EQ[j] - 1];
  }
  // 7.
  if (DGAUS(FLEX, DL, n) != 0) return failed();
  // 8.
  dispcon.kcur = b;
  for (int i = 0; i < n; ++i) {
    ++dispcon.kcur;
    if (get(W, neq, dispcon.kcur) != 0) return failed();
    for (int k = 0; k < neq; ++k) dU[k] += DL[i] * W[k];
  }
  // 9.
  for (int i = 0; i < n; ++i) FC[i] += DL[i];
  // 10.
  if (detail::fm_getd(W, neq, tapes.kwork2, tapes.h_load) != 0) return failed();
  for (int i = 0; i < n; ++i) W[EQ[i] - 1] += FC[i];
  if (detail::fm_putd(W, neq, tapes.kwork2 + 2, tapes.h_load) != 0) return failed();
  detail::trace("out dispcont");
  return 0;
}
