#include "solver/root/dispcon.h"

#include <algorithm>
#include <string>

#include "solver/libs/freeformat.h"
#include "solver/root/blocks.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

using detail::lf::fE;
using detail::lf::fI;

namespace {

constexpr int kSlot = 1;

// Equation of (direction, node); 0 for a fixed direction.
std::int32_t equation(const std::int32_t* ID, int node, int dir) {
  const std::int32_t e = ID[static_cast<std::int64_t>(node - 1) * sulmsys.MAXNDF + dir - 1];
  return e < 0 ? -e : e;
}

// A controlled degree of freedom on a fixed direction has no equation:
// refused, since every later use would address position 0.
int free_direction(std::int32_t eq, int node, int dir) {
  if (eq > 0) return 0;
  detail::prot(detail::FreeLine("Knoten ") << node << " Richtung " << dir
                                           << ": vorgegebene Verschiebung auf festgehaltener Richtung");
  return 1;
}

double factor(const double* FAC, int h, int step) {
  if (step < 1 || step > sol.i[5]) return 0.0;
  return FAC[(h - 1) + static_cast<std::int64_t>(step - 1) * load.ldfac];
}

}  // namespace

int DISPCONI(std::int32_t* EQ, std::int32_t* HIST, double* VAL, double* FC, double* DL, double* D,
             std::int32_t* TYPE, std::int32_t* ID, std::int32_t* NODE, std::int32_t* DIR) {
  auto failed = [] { return detail::fail("<ROOT> DISPCONI"); };
  const int n = dispcon.ncondisp;
  std::fill(VAL, VAL + n, 0.0);
  std::fill(D, D + n, 0.0);
  std::fill(FC, FC + n, 0.0);
  std::fill(DL, DL + n, 0.0);
  if (n > 0 && detail::fm_putd(FC, n, dispcon.key1, tapes.h_dispcon) != 0) return failed();
  for (int i = 0; i < n; ++i) {
    if (FRGETI(NODE[i], 1, sol.i[1], kSlot) != 0 || FRGETI(DIR[i], 1, sulmsys.MAXNDF, kSlot) != 0 ||
        FRGETI(HIST[i], 1, load.nlhistory, kSlot) != 0 || FRGETD(VAL[i], kSlot) != 0)
      return failed();
    EQ[i] = equation(ID, NODE[i], DIR[i]);
    if (free_direction(EQ[i], NODE[i], DIR[i]) != 0) return failed();
  }
  if (sulmsys.nproto > 0) {
    for (int k = 0; k < 4; ++k) detail::list_raw("");
    detail::list_raw("     N O D A L    D I S P L A C E M E N T S");
    detail::list_raw("");
    detail::list_raw("       Node   Direction      \"Load\"      Displacement");
    detail::list_raw("     Number                History       Magnitude");
    for (int i = 0; i < n; ++i)
      detail::list_raw(" " + fI(NODE[i], 6) + std::string(9, ' ') + fI(DIR[i], 4) + fI(HIST[i], 13) +
                       std::string(6, ' ') + fE(VAL[i], 12, 5));
  }
  if (sulmsys.modex == 0) return 0;
  dispcon.kpattern = dispcon.kfirst;
  for (int h = 1; h <= load.nlhistory; ++h) {
    if (TYPE[h - 1] != 3) continue;
    std::fill(D, D + n, 0.0);
    for (int i = 0; i < n; ++i)
      if (HIST[i] == h) D[i] += VAL[i];
    if (n > 0 && detail::fm_putd(D, n, dispcon.kpattern, tapes.h_dispcon) != 0) return failed();
    ++dispcon.kpattern;
  }
  dispcon.knext = dispcon.kpattern;
  return 0;
}

int DISPCONV(const std::int32_t* EQ, double* VAL, const double* FC, double* D, const double* FAC,
             const std::int32_t* TYPE, double* R, double* U) {
  auto failed = [] { return detail::fail("<ROOT> DISPCONV"); };
  const int n = dispcon.ncondisp;
  const int step = sol.i[10];
  const std::int32_t neq = sol.i[2];
  std::fill(D, D + n, 0.0);
  dispcon.kpattern = dispcon.kfirst;
  for (int h = 1; h <= load.nlhistory; ++h) {
    if (TYPE[h - 1] != 3) continue;
    if (n > 0 && detail::fm_getd(VAL, n, dispcon.kpattern, tapes.h_dispcon) != 0) return failed();
    ++dispcon.kpattern;
    load.factor = step == 1 ? factor(FAC, h, step) : factor(FAC, h, step) - factor(FAC, h, step - 1);
    for (int i = 0; i < n; ++i) D[i] += load.factor * VAL[i];
  }
  std::fill(R, R + neq, 0.0);
  if (step == 1) std::fill(U, U + neq, 0.0);
  for (int i = 0; i < n; ++i) {
    if (EQ[i] < 1 || EQ[i] > neq) {
      detail::prot(detail::FreeLine("Gleichung ") << EQ[i] << " der vorgegebenen Verschiebung " << i + 1
                                                  << " nicht vorhanden");
      return failed();
    }
    U[EQ[i] - 1] = D[i];
    R[EQ[i] - 1] = FC[i];
  }
  return 0;
}

int ARCLOADS(std::int32_t* ID, double* load_vector, std::int32_t* NODE, std::int32_t* DIR, double* VAL,
             double* suppload, std::int32_t* SUPNUM) {
  detail::trace("<ARCLEN> ARCLOADS ");
  auto failed = [] { return detail::fail("<ARCLEN> ARCLOADS"); };
  const std::int32_t neq = sol.i[2];
  const std::int64_t nsupp = sol.i[7];
  const int ndf = sulmsys.MAXNDF;
  auto sign = [](int dir) { return dir >= 1 && dir <= sulmcap::kMaxDirections ? sulmsys.richtg_vorz[dir] : 1.0; };
  auto head = [](const char* title, const char* third) {
    for (int k = 0; k < 4; ++k) detail::list_raw("");
    detail::list_raw(std::string("     ") + title);
    detail::list_raw("");
    detail::list_raw(std::string("       Node   Direction   ") + third);
    detail::list_raw("     Number                Magnitude");
  };
  auto row = [](int node, int dir, double v) {
    detail::list_raw(" " + fI(node, 6) + std::string(9, ' ') + fI(dir, 4) + std::string(3, ' ') + fE(v, 12, 5));
  };
  if (sulmsys.modex != 2 && detail::fm_putd(load_vector, neq, tapes.krest[6], tapes.h_restart) != 0)
    return failed();
  auto read = [&](int& node, int& dir, double& v) {
    return FRGETI(node, 1, sol.i[1], kSlot) != 0 || FRGETI(dir, 1, ndf, kSlot) != 0 || FRGETD(v, kSlot) != 0;
  };
  if (load.nload > 0) {
    std::fill(load_vector, load_vector + neq, 0.0);
    if (sulmsys.nproto > 0) head("N O D A L    U N I T     L O A D S", "Load");
    for (int i = 0; i < load.nload; ++i) {
      int node = 0, dir = 0;
      double v = 0;
      if (read(node, dir, v)) return failed();
      if (sulmsys.nproto > 0) row(node, dir, v);
      const std::int32_t eq = equation(ID, node, dir);
      if (eq > 0) load_vector[eq - 1] += v * sign(dir);
    }
    if (detail::fm_putd(load_vector, neq, 2, tapes.h_load) != 0) return failed();
  }
  if (sulmsys.nproto > 0) head("N O D A L    U N I T     L O A D S", "Load");
  for (int i = 0; i < dispcon.ncondisp; ++i) {
    if (read(NODE[i], DIR[i], VAL[i])) return failed();
    if (sulmsys.nproto > 0) row(NODE[i], DIR[i], VAL[i]);
  }
  if (arclen.arclen_meth == 3) {
    int node = 0, dir = 0;
    double v = 0;
    if (read(node, dir, v)) return failed();
    arclen.control_eq = equation(ID, node, dir);
    arclen.control_value = v;
    if (sulmsys.nproto > 0) {
      head("N O D A L  U N I T   D I S P L.", "Displ.");
      row(node, dir, v);
    }
  }
  if (sulmsys.modex == 0) return 0;
  if (nsupp > 0) std::fill(suppload, suppload + nsupp * ndf, 0.0);
  std::fill(load_vector, load_vector + neq, 0.0);
  for (int i = 0; i < dispcon.ncondisp; ++i) {
    const double v = VAL[i] * sign(DIR[i]);
    const std::int32_t eq = equation(ID, NODE[i], DIR[i]);
    if (eq > 0) load_vector[eq - 1] += v;
    const std::int32_t s = SUPNUM[NODE[i] - 1];
    if (nsupp > 0 && s > 0 && s <= nsupp) suppload[(DIR[i] - 1) + static_cast<std::int64_t>(s - 1) * ndf] -= v;
  }
  if (detail::fm_putd(load_vector, neq, 1, tapes.h_load) != 0) return failed();
  if (nsupp > 0 && detail::fm_putd(suppload, static_cast<int>(nsupp * ndf), load.ihist, tapes.h_suppload) != 0)
    return failed();
  return 0;
}
