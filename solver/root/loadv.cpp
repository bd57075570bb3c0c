/*
 * Forms the right-hand side of a load step and the coefficients and damping matrix that go with
 * it. LOADV scales the stored load vectors by their history factors, takes off the internal forces
 * and, in dynamic runs, the inertia and damping parts that follow from earlier steps. Those parts
 * use dycon.a, so INTCON must have run for the same step. The load store is read in the order
 * LOADS wrote it, first type 1 and then type 2. The stored matrices are applied through
 * matrix_product according to the solver's storage scheme.
 */
#include "solver/root/loadv.h"

#include <algorithm>

#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/eloadv.h"
#include "solver/root/hooks.h"
#include "solver/root/protocol.h"

namespace {

using detail::fail;

// A negative length counts as zero, so std::fill is not handed a reversed range.
void zero(double* v, std::int64_t n) { std::fill(v, v + std::max<std::int64_t>(n, 0), 0.0); }

// Factor of history h at step s (0 outside the table).
double factor(const double* FAC, int h, int s) {
  // Steps and histories count from 1: with ldfac = 5, history 2 at step 3 is FAC[11].
  if (s < 1 || s > sol.i[5] || h < 1) return 0.0;
  return FAC[static_cast<std::int64_t>(s - 1) * load.ldfac + h - 1];
}

// k is a position in the krest table, which holds the actual key in the restart store.
int get_restart(double* v, int k) {
  return detail::fm_getd(v, sol.i[2], tapes.krest[static_cast<std::size_t>(k)], tapes.h_restart);
}

// The mass (damping) storage is diagonal: one value per equation.
bool mass_diagonal() { return dyvar.imass == 1 || dyvar.n_nmass > 0 || dyvar.n_nolimass > 0; }
bool damp_diagonal() { return dyvar.n_ndamp > 0 || dyvar.idamp == 1 || dyvar.n_nolidamp > 0; }

}  // namespace

namespace detail {

// The loops below subtract the product from r rather than set it, so r must hold valid values on
// entry and must not overlap x. One half of the symmetric matrix is stored, hence two updates for
// each value off the diagonal. An unknown solver number returns 1.
int matrix_product(const std::int32_t* maxa, const double* X, const double* x, double* r) {
  const std::int64_t neq = sol.i[2];
  auto mx = [&](std::int64_t i) -> std::int64_t { return maxa[i - 1]; };
  switch (sol.i[6]) {
    case 1:
      return MULT(maxa, r, X, x, static_cast<std::int32_t>(neq));
    case 2: {
      // rows of nband values from the diagonal on, the whole matrix in memory
      const std::int64_t nb = sol.i[8];
      for (std::int64_t i = 1; i <= neq; ++i)
        for (std::int64_t t = 0; t < nb && i + t <= neq; ++t) {
          // With nb = 3, row 2 and t = 1 this is X[4], the coupling of equations 2 and 3. The
          // diagonal, t = 0, must count once, so the second update skips it.
          const double v = X[(i - 1) * nb + t];
          r[i - 1] -= v * x[i + t - 1];
          if (t > 0) r[i + t - 1] -= v * x[i - 1];
        }
      return 0;
    }
    case 3:
      // diagonal at maxa(i), the column above it in front of it
      for (std::int64_t i = 1; i <= neq; ++i) {
        // With the addresses 1, 3, 6 column 3 has height 6 - 3 - 1 = 2: its diagonal is X[5], row
        // 2 is X[4] and row 1 is X[3]. Column 1 has no predecessor to measure from.
        const std::int64_t height = i == 1 ? 0 : mx(i) - mx(i - 1) - 1;
        r[i - 1] -= X[mx(i) - 1] * x[i - 1];
        for (std::int64_t d = 1; d <= height; ++d) {
          const double v = X[mx(i) - d - 1];
          r[i - d - 1] -= v * x[i - 1];
          r[i - 1] -= v * x[i - d - 1];
        }
      }
      return 0;
    case 4:
    case 5: {
      // X holds L values above the diagonal, then neq diagonal values, then for solver 5 the other
      // triangle.
      const std::int64_t L = numblk::run.nprofile;
      return MULKU(X, X + L, X + L + neq, maxa, x, static_cast<std::int32_t>(neq), sol.i[6] == 5 ? 1 : 0, r);
    }
    default:
      return 1;
  }
}

}  // namespace detail

// Needs a step size and an alpha other than zero. A method other than 1 or 2 leaves the earlier
// coefficients in place from step 3 on.
int INTCON(const double* DT, int step) {
  detail::trace("<ROOT>  INTCON");
  auto& a = dycon.a;
  const double h = DT[step - 1];
  // The first two steps use the one-step formulas with either method, because the other one needs
  // values from three earlier states. With alpha = 0.25, dylta = 0.5 and h = 0.1 this gives a[0] =
  // 400, a[1] = 20, a[2] = 40 and a[6] = a[7] = 0.05.
  if (dyvar.int_meth == 1 || step <= 2) {
    const double c = 1.0 / dycon.alpha;
    a[0] = c / h / h;
    a[1] = c * dycon.dylta / h;
    a[2] = c / h;
    a[3] = c * 0.5 - 1.0;
    a[4] = c * dycon.dylta - 1.0;
    a[5] = h * 0.5 * (c * dycon.dylta - 2.0);
    a[6] = h * (1.0 - dycon.dylta);
    a[7] = h * dycon.dylta;
  } else if (dyvar.int_meth == 2) {
    // The odd entries are the velocity weights 10/6, -15/6, 6/6 and -1/6 over h. They sum to zero,
    // so a constant displacement gives no velocity. Each even entry is the odd one after it times
    // 10/6 over h, so the pairs must be changed together.
    const double g = 1.0 / h;
    a[0] = 2.7777777777777777 * g * g;
    a[1] = 1.6666666666666667 * g;
    a[2] = -4.166666666666667 * g * g;
    a[3] = -2.5 * g;
    a[4] = 1.6666666666666667 * g * g;
    a[5] = g;
    a[6] = -0.2777777777777778 * g * g;
    a[7] = -0.16666666666666666 * g;
  }
  return 0;
}

int DTDT(double& change, const double* DT, int step) {
  detail::trace("<ROOT>  DTDT");
  // Step 1 has no predecessor to compare with, so it is refused before DT is read.
  if (step < 2) return fail("<ROOT> DTDT");
  change = DT[step - 1] - DT[step - 2];
  return 0;
}

// Forms C = a M + b K in the storage scheme of K. A consistent mass has the same layout as K, a
// diagonal one has neq values, and without a mass the a part falls away.
int RAYLEIGH(const std::int32_t* maxa, const double* K, const double* M, double* C) {
  detail::trace("<ROOT>  rayleigh ");
  const double a = dycon.rayl1, b = dycon.rayl2;
  const std::int64_t neq = sol.i[2];
  const std::int64_t nwk = sol.i[3];
  const int opt = sol.i[6];
  const bool consistent = dyvar.imass == 2;
  const bool diagonal = !consistent && mass_diagonal();
  if (opt >= 1 && opt <= 3) {
    if (diagonal) {
      for (std::int64_t i = 1; i <= neq; ++i) {
        // diagonal position: the column pointer (options 1 and 3), the
        // first value of the equation's band row (option 2)
        const std::int64_t p = opt == 2 ? (i - 1) * sol.i[8] + 1 : maxa[i - 1];
        // Only the diagonal places are set here. The others keep what the caller left in C, and
        // the loop below adds b K on top of all of them.
        C[p - 1] = a * M[i - 1];
      }
      for (std::int64_t k = 0; k < nwk; ++k) C[k] += b * K[k];
    } else if (consistent) {
      for (std::int64_t k = 0; k < nwk; ++k) C[k] = a * M[k] + b * K[k];
    } else {
      // no mass at all: the damping is b K alone
      for (std::int64_t k = 0; k < nwk; ++k) C[k] = b * K[k];
    }
  } else if (opt == 4 || opt == 5) {
    const std::int64_t L = numblk::run.nprofile;
    // These switches turn the mass part on for the diagonal and for the places off it. A diagonal
    // mass adds nothing off the diagonal.
    const double fd = (diagonal || consistent) ? 1.0 : 0.0;
    const double fo = consistent ? 1.0 : 0.0;
    // with a diagonal mass M holds one value per equation
    for (std::int64_t i = 1; i <= neq; ++i) {
      // With L = 3 the first diagonal value comes from M[3] for a consistent mass and from M[0]
      // for a diagonal one.
      const double m = consistent ? M[L + i - 1] : (diagonal ? M[i - 1] : 0.0);
      C[L + i - 1] = a * fd * m + b * K[L + i - 1];
    }
    for (std::int64_t k = 1; k <= L; ++k) C[k - 1] = a * fo * (consistent ? M[k - 1] : 0.0) + b * K[k - 1];
    // The second triangle lies behind the diagonal and runs up to sol.i[3], which therefore has to
    // count all three parts.
    if (opt == 5)
      for (std::int64_t k = neq + L + 1; k <= nwk; ++k)
        C[k - 1] = a * fo * (consistent ? M[k - 1] : 0.0) + b * K[k - 1];
  }
  detail::trace("out rayleigh");
  return 0;
}

// R becomes the out-of-balance load, P the node loads and S the support loads. V, A and T1 to T3
// are overwritten as work space, so their contents on entry are lost.
int LOADV(const std::int32_t* maxa, const double* M, const double* C, double* R, const double* F,
          const double* Fd, double* V, double* A, double* T1, double* T2, double* T3, const double* FAC,
          const std::int32_t* TYPE, std::int32_t* a, double* Q, double* S, double* P, int iter) {
  detail::trace("<ROOT>  LOADV   ");
  auto failed = [] { return fail("<ROOT> LOADV"); };
  const std::int64_t neq = sol.i[2];
  const std::int64_t nsupp = sol.i[7];
  const std::int64_t nrs = static_cast<std::int64_t>(sulmsys.MAXNDF) * nsupp;
  const int step = sol.i[10];
  const bool dynamic = sulmsys.istady == 2;
  const auto& c = dycon.a;
  int counter = 0;
  // 1.
  if (dispcon.dispcontrol == 0) {
    // With displacement control on, R and P are not cleared and the loads below add to what the
    // caller left in R.
    zero(R, neq);
    zero(P, neq);
  }
  if (nsupp > 0) zero(S, nrs);
  // 2. node loads of the histories of type 1
  int type1 = 0;
  for (int h = 1; h <= load.nlhistory; ++h)
    if (TYPE[h - 1] == 1) ++type1;
  if (load.nload > 0) {
    for (int h = 1; h <= load.nlhistory; ++h) {
      load.ihist = h;
      if (TYPE[h - 1] != 1) continue;
      if (nsupp > 0 && detail::fm_getd(Q, static_cast<int>(nrs), h, tapes.h_suppload) != 0) return failed();
      // Counts the histories of type 1, which is the key in the load store; the support vector
      // above is read by the history number instead.
      ++counter;
      if (detail::fm_getd(T1, static_cast<int>(neq), counter, tapes.h_load) != 0) return failed();
      const double f = factor(FAC, h, step);
      load.factor = f;
      for (std::int64_t i = 0; i < neq; ++i) R[i] += f * T1[i];
      if (nsupp > 0)
        for (std::int64_t i = 0; i < nrs; ++i) S[i] += f * Q[i];
    }
    if (type1 == 0) {
      detail::prot("nload > 0 aber kein Lastvektor vorhanden; check -lhisttype- !");
      return failed();
    }
    // P is taken before element loads and internal forces enter R.
    std::copy(R, R + neq, P);
  }
  // The load input stores a vector for every history of type 1, with or
  // without node loads; the acceleration vectors stand behind them.
  counter = type1;
  // 3. ground accelerations
  if (dynamic && load.nlaccel > 0) {
    zero(T2, neq);
    bool found = false;
    for (int h = 1; h <= load.nlhistory; ++h) {
      load.ihist = h;
      if (TYPE[h - 1] != 2) continue;
      found = true;
      ++counter;
      if (detail::fm_getd(T1, static_cast<int>(neq), counter, tapes.h_load) != 0) return failed();
      const double f = factor(FAC, h, step);
      load.factor = f;
      for (std::int64_t i = 0; i < neq; ++i) T2[i] += f * T1[i];
    }
    if (!found) {
      detail::prot("nlaccel > 0 aber keine Beschleunigung vorhanden; check -lhisttype- !");
      return failed();
    }
    if (mass_diagonal()) {
      // The ground acceleration acts as a load of the opposite sign: a mass of 2 under an
      // acceleration of 3 adds -6.
      for (std::int64_t i = 0; i < neq; ++i) R[i] -= M[i] * T2[i];
    } else if (dyvar.imass == 2) {
      if (detail::matrix_product(maxa, M, T2, R) != 0) return failed();
    }
  }
  // 4. element loads that stay constant
  if (load.eload >= 1) {
    // ELOADV receives just the work vector, so its task is set in these shared words first:
    // elo_select 0 for the constant loads here, 1 for the changing ones further down.
    el.ind = 7;
    dim.elo_select = 0;
    if (ELOADV(a) != 0) return failed();
  }
  // 5. the step's external load; a dynamic step driven by ground
  // accelerations alone stores its inertia load too (the out-of-balance
  // forces of the step are measured against it)
  if (load.eload >= 1 || load.nload >= 1 || (dynamic && load.nlaccel > 0)) {
    // This must stand before the internal forces are subtracted, or the stored vector would no
    // longer be the external load.
    if (detail::fm_putd(dynamic ? R : P, static_cast<int>(neq), tapes.kwork2, tapes.h_load) != 0) return failed();
  }
  // 6. element loads that change during the iteration
  if (load.eload == 2) {
    el.ind = 7;
    dim.elo_select = 1;
    if (ELOADV(a) != 0) return failed();
  }
  // In a static run the internal forces are left out at step 1, unless displacement control is on.
  if (!dynamic) {
    // 7.
    if (step > 1 || dispcon.dispcontrol == 1)
      for (std::int64_t i = 0; i < neq; ++i) R[i] -= F[i];
  } else {
    // 8.
    for (std::int64_t i = 0; i < neq; ++i) R[i] -= F[i];
    // These tests mirror the branch in INTCON. If they differed, the coefficients of one method
    // would be applied to the vectors of the other.
    const bool park = dyvar.int_meth == 2 && step > 2;
    const bool single = dyvar.int_meth == 1 || step <= 2;
    double* W = T3;
    if (dyvar.imass > 0 || dyvar.n_nmass > 0 || dyvar.n_nolimass > 0) {
      if (single) {
        if (get_restart(V, 14) != 0 || get_restart(A, 18) != 0) return failed();
        // This is the part of the new acceleration that does not depend on the displacement
        // increment. Subtracting M times it adds the known inertia terms to R.
        for (std::int64_t i = 0; i < neq; ++i) W[i] = -c[2] * V[i] - c[3] * A[i];
      } else if (park) {
        if (get_restart(V, 8) != 0 || get_restart(A, 9) != 0 || get_restart(T1, 10) != 0) return failed();
        // V, A and T1 serve as buffers for stored displacements here. The new displacement is the
        // last one plus the increment, so c[0] also acts on the last one and joins c[2].
        for (std::int64_t i = 0; i < neq; ++i) W[i] = (c[0] + c[2]) * V[i] + c[4] * A[i] + c[6] * T1[i];
        if (get_restart(V, 14) != 0 || get_restart(A, 15) != 0 || get_restart(T1, 16) != 0) return failed();
        // The second reading replaces the displacements in the buffers by the velocities, and
        // their share is added to W.
        for (std::int64_t i = 0; i < neq; ++i) W[i] += c[3] * V[i] + c[5] * A[i] + c[7] * T1[i];
      } else {
        zero(W, neq);
      }
      if (mass_diagonal()) {
        for (std::int64_t i = 0; i < neq; ++i) R[i] -= M[i] * W[i];
      } else if (dyvar.imass == 2) {
        if (detail::matrix_product(maxa, M, W, R) != 0) return failed();
      }
    }
    if (dyvar.idamp > 0 || dyvar.n_ndamp > 0 || dyvar.n_nolidamp > 0) {
      if (single) {
        // Read again because the mass part may have been skipped or may have left other vectors in
        // the buffers.
        if (get_restart(V, 14) != 0 || get_restart(A, 18) != 0) return failed();
        for (std::int64_t i = 0; i < neq; ++i) W[i] = -c[4] * V[i] - c[5] * A[i];
      } else if (park) {
        if (get_restart(V, 8) != 0 || get_restart(A, 9) != 0 || get_restart(T1, 10) != 0) return failed();
        // The same split as for the mass, with the velocity weights: c[1] belongs to the new
        // displacement and joins c[3] on the last one.
        for (std::int64_t i = 0; i < neq; ++i) W[i] = (c[1] + c[3]) * V[i] + c[5] * A[i] + c[7] * T1[i];
      } else {
        zero(W, neq);
      }
      if (damp_diagonal()) {
        for (std::int64_t i = 0; i < neq; ++i) R[i] -= C[i] * W[i];
      } else if (dyvar.idamp > 1) {
        if (detail::matrix_product(maxa, C, W, R) != 0) return failed();
      }
    }
    // Fd is taken off in the first iteration alone, before R is stored in the restart store below.
    if (sulmsys.iteration == 1)
      for (std::int64_t i = 0; i < neq; ++i) R[i] -= Fd[i];
  }
  // 9.
  if (sulmsys.iteration == 1 &&
      detail::fm_putd(R, static_cast<int>(neq), tapes.krest[20], tapes.h_restart) != 0)
    return failed();
  // 10.
  dim.eps_frozen = iter != 0 ? 1 : 0;
  detail::trace("out loadv  ");
  return 0;
}
