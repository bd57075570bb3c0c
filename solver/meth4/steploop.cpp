// The step loop of the static and dynamic step analyses and the effective
// stiffness of a dynamic step.
#include "solver/meth4/steploop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "solver/libs/arrays.h"
#include "solver/libs/history.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/dispcon.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/loadv.h"
#include "solver/root/partition.h"
#include "solver/root/prresf.h"
#include "solver/root/protocol.h"
#include "solver/root/restart.h"
#include "solver/root/results.h"
#include "solver/root/solvers.h"
#include "solver/root/stopreq.h"

using detail::FreeLine;
using detail::lf::fI;
using detail::wv::real;

namespace {

// Drives static and dynamic analyses through their steps and forms the effective stiffness of a
// dynamic step. STEPLOOP assembles the matrices when they are due, lets KEFFEC combine them in a
// dynamic run, factors K and then solves, either once or under the control of ITERAT. The action
// returned by ITERAT repeats the solve with the same factor, sends control back to re-form the
// matrices, or closes the step. A closed step is stored, printed and made the old state before the
// next one starts. The two counters below outlive the run so that callers can query them
// afterwards.
int g_unconverged = 0;
// equilibrium iterations of the last run, all steps together
std::int64_t g_iterations = 0;

// A negative length counts as zero, so the end pointer never lies before the start.
void zero(double* v, std::int64_t n) { std::fill(v, v + std::max<std::int64_t>(n, 0), 0.0); }

// Keys of the records in tapes.h_restart. Used here are 1 for K, 2 for C, 3 for M, 4 for nodal
// masses, 5 for nodal dampers, 6 for initial displacements, 20 for the right-hand side and 24 for
// the summed springs.
int rkey(int k) { return tapes.krest[static_cast<std::size_t>(k)]; }

bool damping_on() { return dyvar.idamp > 0 || dyvar.n_ndamp > 0; }

void step_header(int s) {
  const bool dyn = sulmsys.istady == 2;
  detail::list_raw("");
  detail::list_raw("");
  detail::list_raw("******************");
  detail::list_raw((dyn ? " TIME STEP: " + fI(s, 4) : " LOAD STEP: " + fI(s, 5)));
  detail::list_raw("******************");
  detail::list_raw("");
  detail::list_raw("");
  for (int i = 0; i < 3; ++i) detail::con_raw("");
  detail::con_raw(" ********************");
  detail::con_raw((dyn ? " * TIME STEP " : " * LOAD STEP ") + fI(s, 5) + "  *");
  detail::con_raw(" ********************");
  detail::con_raw("");
}

void totals(std::int32_t mm) {
  // Each line goes to the protocol, and to the listing only when nproto is 1.
  auto line = [](const std::string& s) {
    if (sulmsys.nproto == 1) detail::list_raw(s);
    detail::prot_raw(s);
  };
  line(std::string(1, formfd.page) + " Total system data");
  line("");
  line("");
  line("      Number of equations ......................(neq) = " + detail::lf::fN(sol.i[2], 10));
  line("");
  line("      Number of matrix elements ................(nwk) = " + detail::lf::fN(sol.i[3], 10));
  line("");
  line("      Maximum half bandwidth .................(nband) = " + detail::lf::fN(sol.i[8], 10));
  line("");
  line("      Mean half bandwidth ......................(mm ) = " + detail::lf::fN(mm, 10));
}

}  // namespace

int steploop_unconverged() { return g_unconverged; }
std::int64_t steploop_iterations() { return g_iterations; }

namespace detail::steps {
void count_unconverged() { ++g_unconverged; }
// Replaces the count instead of adding to it, so the caller has to pass the running total of all
// steps.
void set_iterations(std::int64_t total) { g_iterations = total; }
}  // namespace detail::steps

// Turns K into K + a0 M + a1 C in place, for the step in sol.i[10]. kflag, mflag and dflag tell
// which arrays were formed afresh and are to be saved. w and s are work vectors of length neq
// whose contents may be overwritten. The integration constants in dycon must be current, and the
// result still has to be factored by the caller.
int KEFFEC(const std::int32_t* maxa, double* K, double* M, double* C, double* w, const double* FAC,
           const std::int32_t* TYPE, double* s, int kflag, int dflag, int mflag) {
  auto failed = [] { return detail::fail("<ROOT> KEFFEC"); };
  const std::int32_t neq = sol.i[2];
  const std::int32_t nwk = sol.i[3];
  const int step = sol.i[10];
  const int h2 = tapes.h_restart;
  const bool split = sol.i[6] == 4 || sol.i[6] == 5;
  const std::int64_t off = split ? nwk - neq : 0;  // off-diagonal values of one array
  // Gives the 1-based place of diagonal term i. In the split layout the diagonal follows the
  // off-diagonal values: nwk = 10 and neq = 4 give off = 6, so the terms sit at 7 to 10. Otherwise
  // maxa points to them.
  auto diag = [&](std::int32_t i) -> std::int64_t { return split ? off + i : maxa[i - 1]; };
  // FAC holds one column of ldfac values per step. With ldfac = 5, history 2 in step 3 is read
  // from index 1 + 2 * 5 = 11.
  auto fac = [&](int h) { return FAC[(h - 1) + static_cast<std::int64_t>(step - 1) * load.ldfac]; };
  // 1.
  if (kflag == 1) {
    // The plain stiffness is saved before springs, mass and damping terms go in. Without this copy
    // a later call with kflag 0 could not recover it, since K by then holds the factor of the
    // effective matrix.
    if (detail::fm_putd(K, nwk, rkey(1), h2) != 0) return failed();
  } else if (detail::fm_getd(K, nwk, rkey(1), h2) != 0) {
    return failed();
  }
  // 2. time-dependent springs
  if (equiter.n_nolistiff >= 1) {
    zero(w, neq);
    zero(s, neq);
    int k = 0;
    for (int h = 1; h <= load.nlhistory; ++h) {
      if (TYPE[h - 1] != 4) continue;
      // k counts only the histories of type 4, so the records on this tape are numbered by their
      // order among the springs and not by h. The mass and damper tapes follow the same scheme
      // with types 5 and 6.
      if (detail::fm_getd(w, neq, ++k, tapes.h_spring) != 0) return failed();
      const double f = fac(h);
      for (std::int32_t i = 1; i <= neq; ++i) {
        // s collects the springs alone for record 24, while K gets the same values on its
        // diagonal. The K in record 1 stays free of them, so each call applies the factors of its
        // own step.
        s[i - 1] += w[i - 1] * f;
        K[diag(i) - 1] += w[i - 1] * f;
      }
    }
    if (detail::fm_putd(s, neq, rkey(24), h2) != 0) return failed();
  }
  // 3. masses
  const int mlen = dyvar.imass == 2 ? nwk : neq;
  if (mflag == 1 && (dyvar.imass > 0 || dyvar.n_nmass > 0 || dyvar.n_nolimass > 0)) {
    // Record 3 receives M as assembled from the elements, before the nodal masses are added.
    if (detail::fm_putd(M, mlen, rkey(3), h2) != 0) return failed();
    if (dyvar.n_nmass > 0) {
      if (detail::fm_getd(w, neq, rkey(4), h2) != 0) return failed();
      for (std::int32_t i = 1; i <= neq; ++i) {
        // Without element masses M is just the nodal vector and is assigned. A lumped M is a
        // vector and is added to term by term, while a consistent one is a full profile whose
        // diagonal must be located first.
        if (dyvar.imass == 0) M[i - 1] = w[i - 1];
        else if (dyvar.imass == 1) M[i - 1] += w[i - 1];
        else M[diag(i) - 1] += w[i - 1];
      }
    }
  }
  // 4. time-dependent masses
  if (dyvar.n_nolimass > 0) {
    int k = 0;
    for (int h = 1; h <= load.nlhistory; ++h) {
      if (TYPE[h - 1] != 5) continue;
      if (detail::fm_getd(w, neq, ++k, tapes.h_mass) != 0) return failed();
      const double f = fac(h);
      for (std::int32_t i = 1; i <= neq; ++i) {
        if (dyvar.imass == 0) M[i - 1] += w[i - 1] * f;
        else if (dyvar.imass == 2) M[diag(i) - 1] += w[i - 1] * f;
      }
    }
  }
  // 5. damping: C is formed fresh by the step loop before every update
  // (element damping assembled, or cleared), so the nodal dampers are added
  // once to what the step loop has just formed
  const bool any_damp = dyvar.idamp > 0 || dyvar.n_ndamp > 0 || dyvar.n_nolidamp > 0;
  // C takes the full profile of nwk values only from idamp 2 upwards; below that it is a diagonal
  // of neq values.
  const int clen = (dyvar.idamp == 1 || dyvar.n_ndamp > 0 || dyvar.n_nolidamp > 0) && dyvar.idamp < 2 ? neq
                   : dyvar.idamp >= 2                                                                 ? nwk
                                                                                                       : neq;
  if (dflag == 1 && any_damp) {
    if (dyvar.idamp == 4) {
      // RAYLEIGH forms C from K and M, so it has to run before the a0 and a1 terms below change K.
      if (RAYLEIGH(maxa, K, M, C) != 0) return failed();
    } else if (dyvar.n_ndamp > 0) {
      if (detail::fm_getd(w, neq, rkey(5), h2) != 0) return failed();
      for (std::int32_t i = 1; i <= neq; ++i) {
        if (dyvar.idamp == 0) C[i - 1] = w[i - 1];
        else if (dyvar.idamp == 1) C[i - 1] += w[i - 1];
        else C[diag(i) - 1] += w[i - 1];
      }
    }
    if (detail::fm_putd(C, clen, rkey(2), h2) != 0) return failed();
  }
  // 6. time-dependent dampers
  if (dyvar.n_nolidamp > 0) {
    int k = 0;
    for (int h = 1; h <= load.nlhistory; ++h) {
      if (TYPE[h - 1] != 6) continue;
      if (detail::fm_getd(w, neq, ++k, tapes.h_damp) != 0) return failed();
      const double f = fac(h);
      for (std::int32_t i = 1; i <= neq; ++i) {
        if (dyvar.idamp == 0) C[i - 1] += w[i - 1] * f;
        else if (dyvar.idamp == 2 || dyvar.idamp == 4) C[diag(i) - 1] += w[i - 1] * f;
      }
    }
  }
  // 7. effective stiffness
  const double a0 = dycon.a[0], a1 = dycon.a[1];
  // True only if element, nodal and time-dependent masses are all absent; M is then left out of
  // the sum.
  const bool no_mass = dyvar.imass == 0 && dyvar.n_nmass == 0 && dyvar.n_nolimass == 0;
  const bool cons_mass = dyvar.imass == 2;
  const bool full_damp = dyvar.idamp >= 2;
  // nodal or time-dependent dampers enter only beside a mass or idamp 1
  const bool diag_damp =
      !full_damp && (dyvar.idamp == 1 || (!no_mass && (dyvar.n_ndamp > 0 || dyvar.n_nolidamp > 0)));
  if (cons_mass) {
    // A consistent mass covers the whole profile, so K, M and C can be combined index by index.
    // For K = 100, a0 = 4, M = 2, a1 = 2 and C = 1 the entry becomes 110.
    for (std::int32_t k = 0; k < nwk; ++k) K[k] += a0 * M[k] + (full_damp ? a1 * C[k] : 0.0);
  } else if (full_damp) {
    for (std::int32_t k = 0; k < nwk; ++k) K[k] += a1 * C[k];
  }
  // A lumped mass touches the diagonal only, whatever form the damping has.
  if (!no_mass && !cons_mass)
    for (std::int32_t i = 1; i <= neq; ++i) K[diag(i) - 1] += a0 * M[i - 1];
  if (diag_damp)
    for (std::int32_t i = 1; i <= neq; ++i) K[diag(i) - 1] += a1 * C[i - 1];
  // 8.
  for (std::int32_t i = 1; i <= mlen && !no_mass; ++i) detail::prot(FreeLine("i,mass") << " " << i << " " << M[i - 1]);
  return 0;
}

// Runs all steps from the first one, or from the restart step when modex is 2, and returns 0 on
// success. Steps that did not converge do not make it fail; the caller learns of them through
// steploop_unconverged().
int STEPLOOP(std::int32_t* a) {
  auto failed = [] { return detail::fail("<ROOT> STEPLOOP"); };
  auto& w = dim.w;
  const bool dyn = sulmsys.istady == 2;
  g_unconverged = 0;
  g_iterations = 0;
  // 1. (arc-length control is refused at input)
  if (dispcon.dispcontrol == 2) return 0;
  // 2.
  std::int32_t mm = 0, mlen = 0, dlen = 0;
  if (DIMENS(mm, mlen, dlen) != 0) return failed();
  const std::int32_t neq = sol.i[2];
  const std::int32_t nwk = sol.i[3];
  const std::int32_t* maxa = a + w[2];
  double* K = real(a, w[3]);
  double* M = real(a, w[5]);
  double* C = real(a, w[6]);
  double* R = real(a, w[7]);
  double* F = real(a, w[8]);
  double* Fd = real(a, w[9]);
  double* U = real(a, w[10]);
  double* V = real(a, w[11]);
  double* A = real(a, w[12]);
  double* T1 = real(a, w[13]);
  double* T2 = real(a, w[16]);
  double* T3 = real(a, w[17]);
  double* P = real(a, w[47]);
  double* S = real(a, w[42]);
  const double* DT = real(a, w[27]);
  const double* FAC = real(a, w[28]);
  const std::int32_t* TYPE = a + w[29];
  // 3.
  zero(U, neq);
  // 4.
  if (sol.i[6] == 2) {
    if (numasm::stm_open(21, "sulm.stm", "unknown", sol.i[8]) != 0) return failed();
    if (sulmsys.istore_lin_k == 1 && numasm::stm_open(16, "", "scratch", sol.i[8]) != 0) return failed();
  }
  // 5.
  totals(mm);
  // 6.
  zero(F, neq);
  // Fd is touched only when damping is active, here and after each solve without iteration.
  if (damping_on()) zero(Fd, neq);
  // 7.
  if (sulmsys.modex == 2) {
    zero(R, neq);
    zero(P, neq);
    if (dyn) {
      if (DZERO(M, mlen) != 0) return failed();
      if (damping_on() && DZERO(C, dlen) != 0) return failed();
    }
    if (RESTART(real(a, w[33]), F, U, V, A, 0) != 0) return failed();
  }
  // 8.
  if (NLRAM(a, 1) != 0) return failed();
  // Initial displacements of a fresh dynamic run: the internal forces of
  // that state enter the first step's right-hand side (without them the
  // first step would start from a structure without strain).
  if (dyn && sulmsys.modex != 2 && dyvar.n_iniz_disp > 0) {
    // Record 6 supplies the starting displacements. A restarted run skips this because RESTART has
    // already filled U.
    if (detail::fm_getd(U, neq, rkey(6), tapes.h_restart) != 0) return failed();
    el.ind = 3;
    if (STRESS(a) != 0) return failed();
  }
  // 9.
  int total = 0, action = -999, kflag = 1, dflag = 1, mflag = 1, reform = 0;
  numblk::run.lin_k_stored = 0;
  double change = 0.0;
  // 10.
  if (equiter.nonlin_k == 0 && equiter.nonlin_d == 0 && equiter.nonlin_m == 0) {
    // With no nonlinear matrix there is nothing to re-form, so the settings are forced to method 1
    // without re-forming.
    equiter.method = 1;
    equiter.nrefsm = 0;
  }
  // 11.
  int n = 0, c = 0;
  // A value of 10 or more packs two settings: the leading digits give the number of steps that
  // re-form, the last digit how they do it. With 32, n is 3, steps 1 to 3 use nrefsm 2, and later
  // steps use 0 with method 1.
  if (equiter.nrefsm >= 10) {
    c = equiter.nrefsm;
    n = equiter.nrefsm / 10;
  }
  // 12. (a stop request ends the run after a finished step)
  const detail::stopreq::Watch watch;
  const int first = sulmsys.modex == 2 ? numblk::run.first_step : 1;
  sol.i[10] = first;
  for (int s = first; s <= sol.i[5]; s = ++sol.i[10]) {
    if (detail::stopreq::aborted()) return failed();
    // 13.
    step_header(s);
    // 14.
    int iter = 0;
    reform = 0;
    equiter.nupd = 0;
    if (n >= s) {
      equiter.nrefsm = (c % 10 == 2) ? 2 : 1;
    } else if (n > 0) {
      equiter.nrefsm = 0;
      equiter.method = 1;
    }
    // 15., 16.
    bool reformed = false;
    // The first step of the run has no matrices yet and is due whatever nrefsm says.
    const bool due = s == first || equiter.nrefsm != 0;
    // Forms afresh only the arrays whose flag is set. It sets reformed when K is new, which is
    // what later triggers the factorization. It is called at the start of a due step and again
    // when ITERAT asks for it.
    auto reform_matrices = [&]() -> int {
      if (kflag == 1) {
        zero(K, nwk);
        el.ind = 2;
        if (ASSEMK(a, K) != 0) return 1;
        reformed = true;
      } else {
        reformed = false;
      }
      if (mflag == 1 && (dyvar.n_nmass > 0 || dyvar.n_nolimass > 0 || dyvar.imass > 0)) {
        zero(M, mlen);
        if (dyvar.imass > 0) {
          el.ind = 5;
          if (ASSEMDM(a) != 0) return 1;
        }
      }
      if (dflag == 1 && (dyvar.n_ndamp > 0 || dyvar.idamp > 0)) {
        zero(C, dlen);
        // Rayleigh damping (idamp 4) is not assembled from elements; C is only cleared here, and
        // KEFFEC fills it.
        if (dyvar.idamp > 0 && dyvar.idamp != 4) {
          el.ind = 6;
          if (ASSEMDM(a) != 0) return 1;
        }
      }
      return 0;
    };
    if (due) {
      zero(R, neq);
      zero(P, neq);
      if (reform_matrices() != 0) return failed();
    }
    for (;;) {
      // 17.
      if (dyn) {
        if (iter == 0) {
          // The first step of a fresh run has no earlier step length to compare with, so DTDT is
          // left out there.
          if (s > first || (sulmsys.modex == 2 && s == first))
            if (s >= 2 && DTDT(change, DT, s) != 0) return failed();
          // New integration constants change the effective stiffness even if K, M and C are the
          // same. Setting reformed therefore forces KEFFEC and a new factorization.
          if (change != 0.0 || s == first || (dyvar.int_meth > 1 && s == 3)) {
            if (INTCON(DT, s) != 0) return failed();
            reformed = true;
          }
        }
        if (reformed || kflag == 1 || dflag == 1 || mflag == 1) {
          if (KEFFEC(maxa, K, M, C, P, FAC, TYPE, T1, kflag, dflag, mflag) != 0) return failed();
          reformed = true;
        }
      }
      // 18.
      if (reformed) {
        // Factoring is done only for a changed K. Otherwise K still holds the earlier factor,
        // which the solves with last argument 2 reuse.
        if (SOLVER(K, R, maxa, 1) != 0) return failed();
        reformed = false;
      }
      // 19.
      bool next_step = false;
      // Stays in this loop as long as the factor is valid. Leaving it without next_step means that
      // the matrices are to be re-formed within the same step.
      for (;;) {
        if (detail::stopreq::aborted()) return failed();
        if (dispcon.dispcontrol == 1 && iter == 0) {
          // DISPCONV leaves the prescribed increments in the controlled
          // places of U; a step without iteration adds its increment to U
          // as it stands, so U is kept
          std::vector<double> keep;
          if (sulmsys.iteration == 0 && s > 1) keep.assign(U, U + neq);
          if (DISPCONV(a + w[30], real(a, w[32]), real(a, w[33]), real(a, w[36]), FAC, TYPE, R, U) != 0)
            return failed();
          if (!keep.empty()) std::copy(keep.begin(), keep.end(), U);
        }
        // The load vector is built once per step. In later iterations a dynamic run reads R back
        // from record 20, and a static one goes on with R as it stands.
        if (iter == 0) {
          if (LOADV(maxa, M, C, R, F, Fd, V, A, T1, T2, T3, FAC, TYPE, a, real(a, w[18]), S, P, iter) != 0)
            return failed();
        } else if (dyn) {
          if (detail::fm_getd(R, neq, rkey(20), tapes.h_restart) != 0) return failed();
        }
        // The flags have served their purpose once the matrices are factored. They must be cleared
        // before ITERAT or the nrefsm branch below sets those wanted for the next forming.
        kflag = dflag = mflag = 0;
        if (sulmsys.iteration == 0) {
          // 20.
          detail::prot("******************");
          detail::prot_raw(" LOAD STEP: " + fI(s, 5));
          detail::prot("******************");
          // Without iteration one solve ends the step. R turns from loads into displacement
          // increments here, so DISPCONT and DISPL have to come after it.
          if (SOLVER(K, R, maxa, 2) != 0) return failed();
          if (dispcon.dispcontrol == 1)
            if (DISPCONT(a + w[30], real(a, w[33]), real(a, w[34]), real(a, w[35]), real(a, w[36]), maxa, K, R, T2,
                         iter) != 0)
              return failed();
          if (DISPL(R, U, V, A, T1, T2, T3, 1.0, neq, s) != 0) return failed();
          // F is emptied so that the stress run builds the internal forces of the new state and
          // does not add to the old ones.
          zero(F, neq);
          if (damping_on()) zero(Fd, neq);
          el.ind = 8;
          if (STRESS(a) != 0) return failed();
          // These flags take effect in the next step, where reform_matrices reads them.
          if (equiter.nrefsm >= 1) {
            kflag = equiter.nonlin_k == 1;
            dflag = equiter.nonlin_d == 1;
            mflag = equiter.nonlin_m == 1;
          }
          next_step = true;
          break;
        }
        // 21.
        if (ITERAT(a, action, iter, total, reform, kflag, dflag, mflag) != 0) return failed();
        g_iterations = total;
        // Only positive actions are valid: 1 iterates again, 2 re-forms the matrices, and any
        // higher value closes the step.
        if (action <= 0) {
          detail::prot("Hauptprogramm SULM:iter_goto = -999");
          return failed();
        }
        if (action == 1) continue;
        if (action == 2) break;
        next_step = true;
        break;
      }
      if (next_step) break;
      // action 2: re-form (R and P kept), then 17 to 19
      if (reform_matrices() != 0) return failed();
    }
    // 22.
    if (equiter.method != 4)
      if (ISTORE(a + w[1], R, U, V, A, a + w[30], real(a, w[33]), 0, equiter.method, iter, 1) != 0)
        return failed();
    if (sulmsys.nprdis == 1) {
      detail::con_raw("");
      detail::con_raw(" O U T P U T    P H A S E");
      if (WROUT(a + w[30], real(a, w[33]), a + w[1], U, V, A, neq, sol.i[1], s) != 0) return failed();
      if (PRRESF(a + w[1], T2) != 0) return failed();
      // A step without iteration has already made its closing stress run with el.ind 8; an
      // iterated step makes one here, before PRLAGER prints.
      if (sulmsys.iteration == 1) {
        el.ind = 4;
        if (STRESS(a) != 0) return failed();
      }
      if (PRLAGER(S, a + w[41]) != 0) return failed();
    }
    // Done after the output and before the stop test, so a stopped run also leaves the finished
    // step as the old state.
    std::swap(numblk::run.nl_old, numblk::run.nl_new);
    numblk::run.nl_read = numblk::run.nl_old;
    if (detail::stopreq::requested()) {
      // a request to end at once that came with it ends the run as failed
      if (detail::stopreq::aborted()) return failed();
      const std::string t = std::string(dyn ? " Berechnung nach Zeitschritt " : " Berechnung nach Lastschritt ") +
                            std::to_string(s) + " angehalten";
      detail::prot_raw(t);
      detail::con_raw(t);
      // Leaves only the step loop, so the closing RESTART and NLRAM calls run after a stop as they
      // do after the last step.
      break;
    }
  }
  // 23.
  if (RESTART(real(a, w[33]), F, U, V, A, 1) != 0) return failed();
  if (NLRAM(a, 0) != 0) return failed();
  if (g_unconverged > 0) {
    const std::string t = FreeLine("Schritte ohne Konvergenz (itemax): ").str() + std::to_string(g_unconverged);
    detail::con_raw(t);
    detail::prot_raw(t);
  }
  return 0;
}
