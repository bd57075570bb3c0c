// The plastic-hinge analysis (istady 4): every load step is solved
// linearly with its full load; while an element end carries more than its
// reduced plastic moment, the most overstressed end becomes a hinge and the
// step is solved again with the changed stiffness and the hinge moments.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "solver/libs/history.h"
#include "solver/linear/linear.h"
#include "solver/meth4/steploop.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/eloadv.h"
#include "solver/root/hinges.h"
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

// Runs the load steps of the plastic-hinge analysis in METHOD4. Each pass of a step assembles and
// factors K, builds the load vector, adds the hinge moments in hinge::H and solves. SECDIS4 then
// compares the new displacements with those of the pass before and either ends the step or clears
// the candidates, has STRESS run again and lets FIND_PLASTGELENK keep a single one. The candidates
// in meth4, the vector hinge::H and the tape numbers are global state carried from pass to pass. A
// finished step gets a last stress run, its output and a swap of the nonlinear records.
void hinge::clear_candidates() {
  for (auto& c : meth4.c) c = meth4_t::cand{};
  meth4.count = 0;
}

namespace {

// Both labels in use are 11 characters long, so 11 + 5 digits + 2 blanks fill the 18 columns of
// the border. A label of another length breaks the right edge.
void box(const std::string& label, int n, bool screen) {
  const std::string top = " \xDA" + std::string(18, '\xC4') + "\xBF";
  const std::string mid = " \xB3" + label + fI(n, 5) + "  \xB3";
  const std::string bot = " \xC0" + std::string(18, '\xC4') + "\xD9";
  for (const std::string& l : {std::string(), top, mid, bot, std::string()}) {
    detail::prot_raw(l);
    if (screen) detail::con_raw(l);
  }
}

// Reduces the candidates to the one with the greatest ratio, so that one pass yields at most one
// hinge. Slots are 1-based: candidate i sits in c[i + 1]. With ratios 1.2, 1.5, 1.5 slot 2 stays,
// because a tie keeps the earlier one.
int FIND_PLASTGELENK() {
  int best = -1;
  double r = 0.0;
  for (int i = 0; i < meth4.count; ++i) {
    detail::prot(FreeLine("v.prozM(ieq)") << " " << i + 1 << " " << meth4.c[static_cast<std::size_t>(i) + 1].ratio << " "
                                          << meth4.c[static_cast<std::size_t>(i) + 1].element);
    if (meth4.c[static_cast<std::size_t>(i) + 1].ratio > r) {
      r = meth4.c[static_cast<std::size_t>(i) + 1].ratio;
      best = i;
    }
  }
  // No ratio above zero means nothing to pick, which is a normal result and not a failure.
  if (best < 0) return 0;
  for (int i = 0; i < meth4.count; ++i)
    if (i != best) {
      meth4.c[static_cast<std::size_t>(i) + 1].ratio = 0.0;
      meth4.c[static_cast<std::size_t>(i) + 1].element = 0;
      meth4.c[static_cast<std::size_t>(i) + 1].group = 0;
    }
  for (int i = 0; i < meth4.count; ++i)
    detail::prot(FreeLine("n.prozM(ieq)") << " " << i + 1 << " " << meth4.c[static_cast<std::size_t>(i) + 1].ratio);
  return 0;
}

// Sets flag to false when the step has settled and leaves it true when another pass is needed. R
// holds the new displacements, P those of the previous pass, and U receives R in both cases.
int SECDIS4(std::int32_t* a, const double* R, double* P, double* U, std::int32_t n, bool& flag, int iter,
            double tol) {
  auto failed = [] { return detail::fail("<ROOT> SECDIS4"); };
  flag = true;
  double sum = 0.0;
  if (iter > 0) {
    // The sum is of squares without a root, so tol limits the squared distance: 1e-6 accepts a
    // distance of up to about 1e-3.
    for (std::int32_t i = 0; i < n; ++i) sum += (R[i] - P[i]) * (R[i] - P[i]);
    detail::con(FreeLine(" sum < disp_tolerance ? ") << " " << sum << " " << tol);
  }
  std::copy(R, R + n, U);
  // On pass 0 sum is still 0.0 and would pass the test, hence the check of iter. A step therefore
  // takes at least two passes, and what P holds from the step before does no harm.
  if (sum < tol && iter > 0) {
    flag = false;
    return 0;
  }
  std::fill(real(a, dim.w[8]), real(a, dim.w[8]) + n, 0.0);
  // The order matters: the list is emptied, the el.ind 10 run follows, the greatest candidate is
  // picked, and only then does the el.ind 3 run start with the others set to zero.
  hinge::clear_candidates();
  el.ind = 10;
  if (STRESS(a) != 0) return failed();
  if (FIND_PLASTGELENK() != 0) return failed();
  el.ind = 3;
  if (STRESS(a) != 0) return failed();
  std::copy(R, R + n, P);
  detail::prot(FreeLine("1 tapenl ") << " " << tapes.lnl1 << " " << tapes.lnl2);
  // Only a pass that is followed by another one swaps the two tapes; the settled pass has returned
  // above and leaves them as they are.
  std::swap(tapes.lnl1, tapes.lnl2);
  detail::prot(FreeLine("2 tapenl ") << " " << tapes.lnl1 << " " << tapes.lnl2);
  return 0;
}

}  // namespace

int DIMENS4(std::int32_t& mm) {
  detail::trace("<METH4> dimens4");
  if (DIMENSL(mm) != 0) return detail::fail("<METH4> DIMENS4");
  return 0;
}

void ADD_MOMPL(double* R, const double* H, std::int32_t neq) {
  for (std::int32_t i = 0; i < neq; ++i) R[i] += H[i];
}

int METHOD4(std::int32_t* a) {
  auto failed = [] { return detail::fail("<METH4> METHOD4"); };
  auto& w = dim.w;
  std::int32_t mm = 0;
  if (DIMENS4(mm) != 0) return failed();
  const std::int32_t neq = sol.i[2];
  const std::int32_t nwk = sol.i[3];
  const std::int32_t* maxa = a + w[2];
  double* K = real(a, w[3]);
  double* R = real(a, w[7]);
  double* U = real(a, w[10]);
  std::vector<double> prev(static_cast<std::size_t>(std::max(neq, 1)), 0.0);
  std::vector<double> diag(static_cast<std::size_t>(std::max(neq, 1)), 0.0);
  std::fill(U, U + neq, 0.0);
  // Cleared once per run and not per step, so moments already in H go on acting in later load
  // steps.
  hinge::H.assign(static_cast<std::size_t>(std::max(neq, 1)), 0.0);
  if (sol.i[6] == 2) {
    if (numasm::stm_open(21, "sulm.stm", "unknown", sol.i[8]) != 0) return failed();
    if (sulmsys.istore_lin_k == 1 && numasm::stm_open(16, "", "scratch", sol.i[8]) != 0) return failed();
  }
  std::fill(real(a, w[8]), real(a, w[8]) + neq, 0.0);
  int first = 1;
  if (sulmsys.modex == 2) {
    std::fill(R, R + neq, 0.0);
    std::fill(real(a, w[47]), real(a, w[47]) + neq, 0.0);
    // A static run has no velocities or accelerations, so U fills those arguments too. The last
    // argument is 0 here and 1 at the end of the run.
    if (RESTART(real(a, w[33]), real(a, w[8]), U, U, U, 0) != 0) return failed();
    first = numblk::run.first_step;
  }
  if (NLRAM(a, 1) != 0) return failed();
  hinge::clear_candidates();
  const detail::stopreq::Watch watch;
  // a pass adds at most one hinge: two ends of every member and a few
  // passes to settle bound the passes of a step (also for disp_tolerance
  // <= 0, which no sum falls below)
  const int max_passes = 2 * sol.i[14] + 5;
  std::int64_t total = 0;
  detail::steps::set_iterations(0);
  sol.i[10] = first;
  for (int s = first; s <= sol.i[5]; s = ++sol.i[10]) {
    box(" Laststufe ", s, true);
    detail::list_raw((FreeLine(" Load step ") << " " << s).str());
    int iter = 0;
    bool flag = true;
    while (flag) {
      if (detail::stopreq::aborted()) return failed();
      // With sol.i[14] = 10 the limit is 25: passes 0 to 24 run, and the step fails when iter
      // reaches 25.
      if (iter >= max_passes) {
        const std::string t = FreeLine("Fliessgelenkberechnung: keine Konvergenz nach ").str() +
                              std::to_string(iter) + " Durchlaeufen im Lastschritt " + std::to_string(s) +
                              " (Mechanismus oder disp_tolerance <= 0)";
        detail::prot_raw(t);
        detail::con_raw(t);
        return failed();
      }
      box(" ITER STEP ", iter, false);
      // The factorization works in place, so K has to be assembled from zero in every pass.
      std::fill(K, K + nwk, 0.0);
      el.ind = 2;
      // a pivot that falls to round-off against its diagonal term marks a
      // mechanism (the in-core skyline keeps D on the diagonal)
      const bool in_core = (sol.i[6] == 1 || sol.i[6] == 3) && numblk::run.block_switch == 1;
      bool singular = ASSEMK(a, K) != 0;
      // The diagonal is saved before factoring because SOLVER overwrites it with the pivots. maxa
      // is 1-based, hence the - 1.
      if (!singular && in_core)
        for (std::int32_t i = 0; i < neq; ++i) diag[static_cast<std::size_t>(i)] = K[maxa[i] - 1];
      singular = singular || SOLVER(K, R, maxa, 1) != 0;
      if (!singular && in_core)
        for (std::int32_t i = 0; i < neq; ++i)
          if (!(K[maxa[i] - 1] > 1e-9 * std::fabs(diag[static_cast<std::size_t>(i)]))) singular = true;
      if (singular) {
        // Assembly or factoring may have ended because of an abort request, which must not be
        // reported as a mechanism.
        if (detail::stopreq::abort_requested()) return failed();
        const std::string t = FreeLine("Fliessgelenkberechnung: Steifigkeitsmatrix singulaer im Lastschritt ").str() +
                              std::to_string(s) + " (Mechanismus)";
        detail::prot_raw(t);
        detail::con_raw(t);
        return failed();
      }
      if (LIN_LOADV(a, R, real(a, w[47]), real(a, w[13]), real(a, w[28]), a + w[29], real(a, w[42])) != 0)
        return failed();
      // the member-side hinge moments are element loads of the beam groups,
      // also in a model whose input has none
      if (load.eload == 0) {
        el.ind = 7;
        dim.elo_select = 0;
        if (ELOADV(a) != 0) return failed();
      }
      // The hinge moments must enter after the load vector is built and before the solve, which
      // turns R from loads into displacements.
      ADD_MOMPL(R, hinge::H.data(), neq);
      if (SOLVER(K, R, maxa, 2) != 0) return failed();
      // a mechanism leaves displacements beyond any structure
      for (std::int32_t i = 0; i < neq; ++i)
        if (!std::isfinite(R[i])) {
          detail::prot_raw(" Fliessgelenkberechnung: Verschiebungen nicht endlich (Mechanismus)");
          return failed();
        }
      if (SECDIS4(a, R, prev.data(), U, neq, flag, iter, equiter.dtol) != 0) return failed();
      ++iter;
    }
    total += iter + 1;
    detail::steps::set_iterations(total);
    // SECDIS4 returns before its stress runs once the step has settled, so the stresses for the
    // accepted U are formed here, with the force vector cleared first.
    std::fill(real(a, w[8]), real(a, w[8]) + neq, 0.0);
    el.ind = 8;
    if (STRESS(a) != 0) return failed();
    // Read once before the output, but acted on only after output and swap, so a stopped run still
    // ends with a complete step.
    const bool stop = detail::stopreq::requested();
    if (sulmsys.nprdis == 1) {
      if (WROUT(a + w[30], real(a, w[33]), a + w[1], U, U, U, neq, sol.i[1], s) != 0 ||
          PRRESF(a + w[1], real(a, w[13])) != 0 || PRLAGER(real(a, w[42]), a + w[41]) != 0)
        return failed();
    }
    // The records just written become the old state from which the next step reads.
    std::swap(numblk::run.nl_old, numblk::run.nl_new);
    numblk::run.nl_read = numblk::run.nl_old;
    if (stop) {
      // a request to end at once that came with it ends the run as failed
      if (detail::stopreq::aborted()) return failed();
      detail::prot_raw(" Fliessgelenkberechnung nach Lastschritt " + std::to_string(s) + " angehalten");
      break;
    }
  }
  if (RESTART(real(a, w[33]), real(a, w[8]), U, U, U, 1) != 0) return failed();
  if (NLRAM(a, 0) != 0) return failed();
  return 0;
}
