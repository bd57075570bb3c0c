#include "solver/linear/linear.h"

#include <algorithm>
#include <string>
#include <vector>

#include "solver/libs/arrays.h"
#include "solver/libs/history.h"
#include "solver/linear/balance.h"
#include "solver/linear/vect_a_e.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/eloadv.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/prresf.h"
#include "solver/root/protocol.h"
#include "solver/root/restart.h"
#include "solver/root/results.h"
#include "solver/root/solvers.h"
#include "solver/root/stopreq.h"

using detail::FreeLine;
using detail::lf::fI;
using detail::wv::real;
using detail::wv::rw;

namespace {

// Region starts behind the diagonal addresses for a matrix of k values.
void lay_out(std::int64_t k) {
  auto& w = dim.w;
  const std::int64_t neq = sol.i[2];
  const std::int64_t rs = 2 * static_cast<std::int64_t>(sulmsys.MAXNDF) * sol.i[7];
  w[42] = rw(w[2] + neq + 1, rs);
  w[3] = rw(w[42] + rs, 2 * k);
  w[7] = rw(w[3] + 2 * k, 2 * neq);
  w[8] = rw(w[7] + 2 * neq, 2 * neq);
  w[10] = rw(w[8] + 2 * neq, 2 * neq);
  w[13] = rw(w[10] + 2 * neq, 2 * neq);
  w[16] = rw(w[13] + 2 * neq, 2 * neq);
  w[17] = rw(w[16] + 2 * neq, 2 * neq);
  w[47] = rw(w[17] + 2 * neq, 2 * neq);
  w[18] = rw(w[47] + 2 * neq);
  dim.nfree = w[18];
  dim.nend = dim.nfree + sol.i[4];
}

void zero(double* v, std::int64_t n) { std::fill(v, v + std::max<std::int64_t>(n, 0), 0.0); }

// The diagonal of the assembled matrix K, wherever the option keeps it
// (options 1 and 3 at maxa(i), 2 first in its band row, 4 and 5 behind the
// profile); empty when its rows are on the stiffness file.
std::vector<double> stiffness_diagonal(const double* K, const std::int32_t* maxa, std::int64_t neq) {
  const int opt = sol.i[6];
  std::vector<double> d;
  if (opt == 2 && numblk::run.block_switch == 2) return d;
  d.resize(static_cast<std::size_t>(neq));
  for (std::int64_t i = 1; i <= neq; ++i)
    d[static_cast<std::size_t>(i - 1)] = opt == 2                ? K[(i - 1) * sol.i[8]]
                                         : opt == 4 || opt == 5 ? K[numblk::run.nprofile + i - 1]
                                                                : K[maxa[i - 1] - 1];
  return d;
}

}  // namespace

int DIMENSL(std::int32_t& mm) {
  detail::trace("<LINEAR> dimensl  ");
  auto failed = [] { return detail::fail("<LINEAR> DIMENSL"); };
  const std::int64_t neq = sol.i[2];
  for (;;) {
    lay_out(0);
    const std::int64_t lstiff = dim.mtot - (dim.nfree - 1) - dim.max_elpmat_data;
    const int opt = sol.i[6];
    const std::int64_t nwk = sol.i[3];
    const std::int64_t nband = sol.i[8];
    if (opt == 1 || opt == 3) {
      if (2 * nwk <= lstiff) {
        numblk::run.block_switch = 1;
        dim.neqblock = neq;
      } else if (opt == 1) {
        if (detail::prot_raw(" Auf out_of_core umgeschaltet, isolver=2") != 0) return failed();
        sol.i[6] = 2;
        continue;
      } else {
        ERROR(2 * nwk - lstiff, 4);
        return failed();
      }
    } else if (opt == 2) {
      if (nband * neq * 2 <= lstiff) {
        dim.neqblock = neq;
        numblk::run.block_switch = 1;
      } else {
        // one word kept for the alignment of the matrix
        dim.neqblock = (lstiff - 1) / std::max<std::int64_t>(nband, 1) / 2;
        numblk::run.block_switch = 2;
        if (dim.neqblock <= nband) {
          // a block must hold one row more than the band
          ERROR((nband + 1 - dim.neqblock) * nband * 2, 4);
          return failed();
        }
      }
      const std::int64_t n = nband * dim.neqblock;
      if (n > INT32_MAX) {
        ERROR(n - INT32_MAX, 4);
        return failed();
      }
      sol.i[3] = static_cast<std::int32_t>(n);
    } else if (opt == 4 || opt == 5) {
      const std::int64_t n = neq + (opt == 4 ? 1 : 2) * numblk::run.nprofile;
      sol.i[3] = static_cast<std::int32_t>(std::min<std::int64_t>(n, INT32_MAX));
      if (2 * n > lstiff) {
        ERROR(2 * n - lstiff, 4);
        return failed();
      }
    }
    // The matrix may start one word behind its plain start (8-byte
    // alignment): the laid-out end is what must fit, not the estimate, and
    // it must fit as the element families check their group region (its
    // first word behind at most mtot).
    lay_out(sol.i[3]);
    const std::int64_t excess = dim.nfree + dim.max_elpmat_data - dim.mtot;
    if (excess > 0) {
      if (opt == 1) {
        if (detail::prot_raw(" Auf out_of_core umgeschaltet, isolver=2") != 0) return failed();
        sol.i[6] = 2;
        continue;
      }
      ERROR(excess, 4);
      return failed();
    }
    break;
  }
  mm = neq > 0 ? static_cast<std::int32_t>(sol.i[3] / neq) : 0;
  return 0;
}

int LIN_LOADV(std::int32_t* a, double* R, double* S, double* T, const double* F, const std::int32_t* K,
              double* RS) {
  detail::trace("<LINEAR> lin_loadv");
  auto failed = [] { return detail::fail("<LINEAR> LIN_LOADV"); };
  const std::int64_t neq = sol.i[2];
  const std::int64_t nsupp = sol.i[7];
  const std::int64_t nrs = static_cast<std::int64_t>(sulmsys.MAXNDF) * nsupp;
  const int step = sol.i[10];
  int counter = 0;
  zero(R, neq);
  zero(S, neq);
  if (nsupp > 0) zero(RS, nrs);
  if (load.nload >= 1) {
    // the support loads of one history (a buffer of its own: the group
    // area may be shorter than the support table)
    std::vector<double> Q(static_cast<std::size_t>(std::max<std::int64_t>(nrs, 1)));
    bool found = false;
    for (int h = 1; h <= load.nlhistory; ++h) {
      load.ihist = h;
      if (K[h - 1] != 1) continue;
      found = true;
      if (nsupp > 0 && detail::fm_getd(Q.data(), static_cast<int>(nrs), h, tapes.h_suppload) != 0) return failed();
      ++counter;
      if (detail::fm_getd(T, static_cast<int>(neq), counter, tapes.h_load) != 0) return failed();
      const double f = (step >= 1 && step <= sol.i[5]) ? F[(h - 1) + static_cast<std::int64_t>(step - 1) * load.ldfac]
                                                       : 0.0;
      load.factor = f;
      for (std::int64_t i = 0; i < neq; ++i) {
        R[i] += f * T[i];
        S[i] += f * T[i];
      }
      for (std::int64_t i = 0; i < nrs && nsupp > 0; ++i) RS[i] += f * Q[static_cast<std::size_t>(i)];
    }
    if (!found) {
      detail::prot("FEHLER in LIN_LOAS:nload > 0 but noload vector assembled; check -lhisttype- !");
      return failed();
    }
  }
  if (load.eload > 0) {
    el.ind = 7;
    dim.elo_select = 0;
    if (ELOADV(a) != 0) return failed();
  }
  if (load.eload > 0 || load.nload > 0)
    if (detail::fm_putd(R, static_cast<int>(neq), tapes.kwork2, tapes.h_load) != 0) return failed();
  return 0;
}

int LINEAR(std::int32_t* a) {
  detail::trace("<LINEAR> LINEAR");
  auto failed = [] { return detail::fail("<LINEAR> LINEAR"); };
  std::int32_t mm = 0;
  if (DIMENSL(mm) != 0) return failed();
  const std::int32_t neq = sol.i[2];
  auto& w = dim.w;
  const std::int32_t* maxa = a + w[2];
  double* RS = real(a, w[42]);
  double* K = real(a, w[3]);
  double* R = real(a, w[7]);
  double* Q = real(a, w[8]);
  double* U = real(a, w[10]);
  double* T = real(a, w[13]);
  double* S = real(a, w[47]);
  const std::int32_t* ID = a + w[1];
  zero(U, neq);
  // 2. stiffness files of the block solver
  if (sol.i[6] == 2) {
    if (numasm::stm_open(21, "", "scratch", sol.i[8]) != 0) return failed();
    if (sulmsys.istore_lin_k == 1 && numasm::stm_open(16, "", "scratch", sol.i[8]) != 0) return failed();
  }
  // 3. system data
  {
    const std::string l0 = std::string(1, formfd.page) + " Total system data";
    const std::string lines[4] = {
        "      Number of equations .........................(neq) = " + detail::lf::fN(neq, 9),
        "      Number of matrix elements ...................(nwk) = " + detail::lf::fN(sol.i[3], 9),
        "      Maximum half bandwidth ....................(nband) = " + detail::lf::fN(sol.i[8], 9),
        "      Mean half bandwidth .........................(mm ) = " + detail::lf::fN(mm, 9)};
    auto block = [&](int (*out)(std::string_view)) {
      out(l0);
      out("");
      out("");
      for (int i = 0; i < 4; ++i) {
        out(lines[i]);
        if (i < 3) out("");
      }
    };
    if (sulmsys.nproto == 1) block(detail::list_raw);
    block(detail::prot_raw);
  }
  // 4., 5. continuation
  zero(Q, neq);
  auto& run = numblk::run;
  if (sulmsys.modex == 2) {
    zero(R, neq);
    double fc = 0;
    double* FC = dispcon.ncondisp > 0 && w[33] > 0 ? real(a, w[33]) : &fc;
    if (RESTART(FC, Q, U, U, U, 0) != 0) return failed();
  } else {
    run.first_step = 1;
  }
  // 6.
  if (NLRAM(a, 1) != 0) return failed();
  // 8. stiffness, once for all load cases
  zero(R, neq);
  clear_area(K, sol.i[3]);
  el.ind = 2;
  run.iter = 0;
  sol.i[10] = run.first_step;
  if (ASSEMK(a, K) != 0) return failed();
  // the diagonal as assembled, for the rounding of the load cases' forces
  const std::vector<double> diagonal = stiffness_diagonal(K, maxa, neq);
  if (SOLVER(K, R, maxa, 1) != 0) return failed();
  // a stiffness that is not positive definite (a negative modulus or
  // thickness, a negative spring) gives no linear solution worth the name
  if (const std::int64_t n = numsolve::first_negative_pivot(); n > 0 && (sol.i[6] == 1 || sol.i[6] == 4)) {
    const std::string t = (FreeLine("Steifigkeitsmatrix nicht positiv definit: negatives Pivot in Gleichung ")
                           << static_cast<long long>(n)).str();
    detail::prot_raw(t);
    detail::con_raw(t);
    if (const std::string p = numsolve::equation_place(n); !p.empty()) {
      detail::prot_raw(p);
      detail::con_raw(p);
    }
    return failed();
  }
  // 9. load cases
  const int nlstep = sol.i[5];
  const detail::stopreq::Watch watch;
  for (int step = run.first_step; step <= nlstep; ++step) {
    if (detail::stopreq::aborted()) return failed();
    sol.i[10] = step;
    detail::list_raw("");
    detail::list_raw("");
    detail::list_raw(std::string(43, '*'));
    detail::list_raw(" LOAD STEP: " + fI(step, 4));
    detail::list_raw(std::string(43, '*'));
    detail::list_raw("");
    detail::list_raw("");
    for (int i = 0; i < 3; ++i) detail::con_raw("");
    detail::con_raw(" --------------------");
    detail::con_raw(" | LOAD STEP " + fI(step, 5) + "  |");
    detail::con_raw(" --------------------");
    detail::con_raw("");
    detail::list_raw((FreeLine("Load step ") << step).str());
    reset_imposed_load_sums();
    if (LIN_LOADV(a, R, S, T, real(a, w[28]), a + w[29], RS) != 0) return failed();
    const linbalance::Numbering numbering{ID, a + w[41], sol.i[1], neq, sol.i[7], sulmsys.MAXNDF};
    const linbalance::Loads loads = linbalance::loads(numbering, R, RS);
    if (SOLVER(K, R, maxa, 2) != 0) return failed();
    DVECT_A_EQ_B(U, R, neq);
    zero(Q, neq);
    el.ind = 8;
    if (STRESS(a) != 0) return failed();
    // a load case whose element forces do not balance its loads is no
    // solution (a free movement the factorisation took for a stiffness)
    // (Elements that keep a state, springs and materials with a law of
    // their own, give the forces of their law, which a linear run does not
    // balance: their load cases are left as they come.)
    if (dispcon.dispcontrol == 0 && nlstore::nlfile.size == 0 &&
        linbalance::check(numbering, loads, RS, {U, diagonal.empty() ? nullptr : diagonal.data()}, step) != 0)
      return failed();
    // g. stop request: this load case is still written
    const bool stop = detail::stopreq::requested();
    if (sulmsys.nprdis == 1) {
      double fc = 0;
      const std::int32_t nc0 = 0;
      const std::int32_t* NC = dispcon.ncondisp > 0 && w[30] > 0 ? a + w[30] : &nc0;
      const double* FC = dispcon.ncondisp > 0 && w[33] > 0 ? real(a, w[33]) : &fc;
      if (WROUT(NC, FC, ID, U, U, U, neq, sol.i[1], step) != 0) return failed();
      if (PRRESF(ID, T) != 0) return failed();
      if (PRLAGER(RS, a + w[41]) != 0) return failed();
    }
    if (stop) {
      // a request to end at once that came with it ends the run as failed
      if (detail::stopreq::aborted()) return failed();
      const std::string t = " Berechnung nach Lastfall " + std::to_string(step) + " angehalten";
      detail::prot_raw(t);
      detail::con_raw(t);
      break;
    }
  }
  // 10. state for a continuation
  {
    double fc = 0;
    double* FC = dispcon.ncondisp > 0 && w[33] > 0 ? real(a, w[33]) : &fc;
    if (RESTART(FC, Q, U, U, U, 1) != 0) return failed();
  }
  if (NLRAM(a, 0) != 0) return failed();
  return 0;
}
