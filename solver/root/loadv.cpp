#include "solver/root/loadv.h"

#include <algorithm>
#include <vector>

#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/eloadv.h"
#include "solver/root/hooks.h"
#include "solver/root/protocol.h"

namespace {

int rkey(int k) { return tapes.krest[static_cast<std::size_t>(k)]; }
int get(double* v, int k) { return detail::fm_getd(v, sol.i[2], rkey(k), tapes.h_restart); }

bool diagonal_mass() { return dyvar.imass == 1 || dyvar.n_nmass > 0 || dyvar.n_nolimass > 0; }
bool diagonal_damping() { return dyvar.n_ndamp > 0 || dyvar.idamp == 1 || dyvar.n_nolidamp > 0; }

// R = R - X W, X diagonal (neq values) or in the storage of the solver.
int subtract_product(const std::int32_t* maxa, const double* X, bool diagonal, double* R, const double* W) {
  const std::int32_t neq = sol.i[2];
  if (diagonal) {
    for (std::int32_t i = 0; i < neq; ++i) R[i] -= X[i] * W[i];
    return 0;
  }
  const int opt = sol.i[6];
  if (opt == 4 || opt == 5) {
    const std::int64_t L = numblk::run.nprofile;
    return MULKU(X, X + L, opt == 5 ? X + L + neq : X, maxa, W, neq, opt == 5 ? 1 : 0, R);
  }
  return MULT(maxa, R, X, W, neq);
}

}  // namespace

int INTCON(const double* DT, int step) {
  detail::trace("<ROOT>  INTCON");
  const double h = DT[step - 1];
  auto& a = dycon.a;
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
  if (step < 2) return detail::fail("<ROOT> DTDT");
  change = DT[step - 1] - DT[step - 2];
  return 0;
}

int RAYLEIGH(const std::int32_t* maxa, const double* K, const double* M, double* C) {
  detail::trace("<ROOT>  rayleigh ");
  const double ra = dycon.rayl1, rb = dycon.rayl2;
  const bool diag = dyvar.imass == 1 || ((dyvar.n_nmass > 0 || dyvar.n_nolimass > 0) && dyvar.imass != 2);
  const bool consistent = dyvar.imass == 2;
  if (!diag && !consistent) {
    detail::trace("out rayleigh");
    return 0;
  }
  const std::int64_t neq = sol.i[2], nwk = sol.i[3];
  const int opt = sol.i[6];
  if (opt >= 1 && opt <= 3) {
    if (diag) {
      // the diagonal sits at maxa(i) for the skyline schemes 1 and 3
      for (std::int64_t i = 1; i <= neq; ++i) C[maxa[i - 1] - 1] = ra * M[i - 1];
      for (std::int64_t k = 0; k < nwk; ++k) C[k] += rb * K[k];
    } else {
      for (std::int64_t k = 0; k < nwk; ++k) C[k] = ra * M[k] + rb * K[k];
    }
  } else if (opt == 4 || opt == 5) {
    const std::int64_t L = numblk::run.nprofile;
    const double fd = 1.0, fo = diag ? 0.0 : 1.0;
    for (std::int64_t i = 1; i <= neq; ++i)
      C[L + i - 1] = ra * fd * M[diag ? i - 1 : L + i - 1] + rb * K[L + i - 1];
    for (std::int64_t k = 0; k < L; ++k) C[k] = ra * fo * (diag ? 0.0 : M[k]) + rb * K[k];
    if (opt == 5)
      for (std::int64_t k = neq + L; k < nwk; ++k) C[k] = ra * fo * (diag ? 0.0 : M[k]) + rb * K[k];
  }
  detail::trace("out rayleigh");
  return 0;
}

int LOADV(const std::int32_t* maxa, const double* M, const double* C, double* R, const double* F, const double* Fd,
          double* V, double* A, double* T1, double* T2, double* T3, const double* FAC, const std::int32_t* TYPE,
          std::int32_t* a, double* freearea, double* S, double* P, int iter) {
  detail::trace("<ROOT>  LOADV   ");
  auto failed = [] { return detail::fail("<ROOT> LOADV"); };
  (void)T3;
  (void)freearea;
  const std::int32_t neq = sol.i[2];
  const std::int64_t nsupp = sol.i[7];
  const std::int64_t nrs = static_cast<std::int64_t>(sulmsys.MAXNDF) * nsupp;
  const int step = sol.i[10];
  const bool dynamic = sulmsys.istady == 2;
  auto fac = [&](int h) {
    return (step >= 1 && step <= sol.i[5]) ? FAC[(h - 1) + static_cast<std::int64_t>(step - 1) * load.ldfac] : 0.0;
  };
  int counter = 0;
  // 1.
  if (dispcon.dispcontrol == 0) {
    std::fill(R, R + neq, 0.0);
    std::fill(P, P + neq, 0.0);
  }
  if (nsupp > 0) std::fill(S, S + nrs, 0.0);
  // 2. nodal loads; the support part of a history in a buffer of its own
  if (load.nload > 0) {
    std::vector<double> Q(static_cast<std::size_t>(std::max<std::int64_t>(nrs, 1)));
    bool found = false;
    for (int h = 1; h <= load.nlhistory; ++h) {
      load.ihist = h;
      if (TYPE[h - 1] != 1) continue;
      found = true;
      if (nsupp > 0 && detail::fm_getd(Q.data(), static_cast<int>(nrs), h, tapes.h_suppload) != 0) return failed();
      ++counter;
      if (detail::fm_getd(T1, neq, counter, tapes.h_load) != 0) return failed();
      load.factor = fac(h);
      for (std::int32_t i = 0; i < neq; ++i) R[i] += load.factor * T1[i];
      for (std::int64_t i = 0; i < nrs && nsupp > 0; ++i) S[i] += load.factor * Q[static_cast<std::size_t>(i)];
    }
    if (!found) {
      detail::prot(detail::FreeLine("nload > 0 aber kein Lastvektor") << " vorhanden; check -lhisttype- !");
      return failed();
    }
    std::copy(R, R + neq, P);
  }
  // 3. ground accelerations
  if (dynamic && load.nlaccel > 0) {
    std::fill(T2, T2 + neq, 0.0);
    bool found = false;
    for (int h = 1; h <= load.nlhistory; ++h) {
      load.ihist = h;
      if (TYPE[h - 1] != 2) continue;
      found = true;
      ++counter;
      if (detail::fm_getd(T1, neq, counter, tapes.h_load) != 0) return failed();
      const double f = fac(h);
      for (std::int32_t i = 0; i < neq; ++i) T2[i] += f * T1[i];
    }
    if (!found) {
      detail::prot(detail::FreeLine("nlaccel > 0 aber keine Beschleunigung") << " vorhanden; check -lhisttype- !");
      return failed();
    }
    if (diagonal_mass()) {
      if (subtract_product(maxa, M, true, R, T2) != 0) return failed();
    } else if (dyvar.imass == 2) {
      if (subtract_product(maxa, M, false, R, T2) != 0) return failed();
    }
  }
  // 4. element loads that stay constant
  if (load.eload >= 1) {
    el.ind = 7;
    dim.elo_select = 0;
    if (ELOADV(a) != 0) return failed();
  }
  // 5. the step's external load
  if (load.eload >= 1 || load.nload >= 1)
    if (detail::fm_putd(dynamic ? R : P, neq, tapes.kwork2, tapes.h_load) != 0) return failed();
  // 6. element loads that change during the iteration
  if (load.eload == 2) {
    el.ind = 7;
    dim.elo_select = 1;
    if (ELOADV(a) != 0) return failed();
  }
  if (!dynamic) {
    // 7.
    if (step > 1 || dispcon.dispcontrol == 1)
      for (std::int32_t i = 0; i < neq; ++i) R[i] -= F[i];
  } else {
    // 8.
    for (std::int32_t i = 0; i < neq; ++i) R[i] -= F[i];
    const auto& c = dycon.a;
    const bool park = dyvar.int_meth == 2 && step > 2;
    double* W = T2;
    // the last converged displacements are read into V, then A, as scratch
    auto combine = [&](std::initializer_list<std::pair<int, double>> terms) -> int {
      std::fill(W, W + neq, 0.0);
      for (const auto& [k, f] : terms) {
        if (get(V, k) != 0) return 1;
        for (std::int32_t i = 0; i < neq; ++i) W[i] += f * V[i];
      }
      return 0;
    };
    if (dyvar.imass > 0 || dyvar.n_nmass > 0 || dyvar.n_nolimass > 0) {
      const int rc = park ? combine({{8, c[0] + c[2]}, {9, c[4]}, {10, c[6]}, {14, c[3]}, {15, c[5]}, {16, c[7]}})
                          : combine({{14, -c[2]}, {18, -c[3]}});
      if (rc != 0 || subtract_product(maxa, M, diagonal_mass(), R, W) != 0) return failed();
    }
    if (dyvar.idamp > 0 || dyvar.n_ndamp > 0 || dyvar.n_nolidamp > 0) {
      const int rc = park ? combine({{8, c[1] + c[3]}, {9, c[5]}, {10, c[7]}}) : combine({{14, -c[4]}, {18, -c[5]}});
      if (rc != 0) return failed();
      if (diagonal_damping()) {
        if (subtract_product(maxa, C, true, R, W) != 0) return failed();
      } else if (dyvar.idamp > 1) {
        if (subtract_product(maxa, C, false, R, W) != 0) return failed();
      }
    }
    if (sulmsys.iteration == 1)
      for (std::int32_t i = 0; i < neq; ++i) R[i] -= Fd[i];
    (void)A;
  }
  // 9.
  if (sulmsys.iteration == 1 && detail::fm_putd(R, neq, rkey(20), tapes.h_restart) != 0) return failed();
  // 10.
  dim.eps_frozen = iter != 0 ? 1 : 0;
  detail::trace("out loadv  ");
  return 0;
}
