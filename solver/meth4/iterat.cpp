// The equilibrium iteration of the step analyses: one call solves for the
// next increment (Newton with its accelerator, BFGS, Broyden or secant
// stiffness), updates the displacements, runs the stress pass, forms the
// out-of-balance vector, searches along the increment and decides how the
// step goes on.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "solver/libs/history.h"
#include "solver/meth4/steploop.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/coverg.h"
#include "solver/root/dispcon.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/loadv.h"
#include "solver/root/protocol.h"
#include "solver/root/restart.h"
#include "solver/root/results.h"
#include "solver/root/solvers.h"
#include "solver/root/stopreq.h"

using detail::FreeLine;
using detail::lf::fI;
using detail::wv::real;

namespace detail::steps {
void count_unconverged();
}

namespace {

int rkey(int k) { return tapes.krest[static_cast<std::size_t>(k)]; }
int getv(double* v, int key) { return detail::fm_getd(v, sol.i[2], key, tapes.h_restart); }
int putv(const double* v, int key) { return detail::fm_putd(v, sol.i[2], key, tapes.h_restart); }

// Step length and initial energy product of the last iteration (read by
// the quasi-Newton updates of the next one).
double g_s = 1.0, g_e0 = 0.0;
int g_bfgs_reset = 0;

// The course of a step's iteration (methods 1 to 3): the force norm of its
// first iteration and the measures of the last two, for the two ends the
// convergence test does not know. An iteration whose energy product and
// out-of-balance come back unchanged (the same state, or two states in
// turn) in kStalled iterations in a row makes no progress: the step ends
// as not converged at once instead of after itemax. A step that ends not
// converged with an out-of-balance kDiverged times that of its first
// iteration (or of the absolute force tolerance, when larger) has left
// every equilibrium: its state is no result, and the run fails.
constexpr int kStalled = 3;
constexpr double kDiverged = 1e6;
struct Course {
  double f0 = 0.0;
  double energy[2] = {}, fnorm[2] = {};
  int seen = 0;
  int repeats = 0;
};
Course g_course;

// Unchanged to 8 digits: an iteration that still moves, however slowly,
// changes its measures by more; one that has stopped moving wanders in the
// last digits of its rounding.
bool same_measure(double a, double b) { return std::fabs(a - b) <= 1e-8 * std::max(std::fabs(a), std::fabs(b)); }

// Enters the measures of this iteration; true when they repeat one of the
// last two iterations' for the kStalled-th time in a row.
bool stalled(const equiter_t& e, int iter) {
  Course& c = g_course;
  if (iter == 0) c = Course{e.fnorm};
  bool same = false;
  for (int k = 0; k < std::min(c.seen, 2); ++k)
    same = same || (same_measure(e.energy, c.energy[k]) && same_measure(e.fnorm, c.fnorm[k]));
  c.repeats = same ? c.repeats + 1 : 0;
  c.energy[1] = c.energy[0];
  c.fnorm[1] = c.fnorm[0];
  c.energy[0] = e.energy;
  c.fnorm[0] = e.fnorm;
  ++c.seen;
  return c.repeats >= kStalled;
}

bool diverged(const equiter_t& e) { return e.fnorm > kDiverged * std::max(g_course.f0, e.ftol); }

struct Vectors {
  const std::int32_t* maxa;
  double *K, *M, *C, *R, *F, *Fd, *U, *V, *A, *T1, *T2, *T3, *G, *W;
};

Vectors vectors(std::int32_t* a) {
  auto& w = dim.w;
  Vectors v{};
  v.maxa = a + w[2];
  v.K = real(a, w[3]);
  v.M = real(a, w[5]);
  v.C = real(a, w[6]);
  v.R = real(a, w[7]);
  v.F = real(a, w[8]);
  v.Fd = real(a, w[9]);
  v.U = real(a, w[10]);
  v.V = real(a, w[11]);
  v.A = real(a, w[12]);
  v.T1 = real(a, w[13]);
  v.G = real(a, w[14]);
  v.W = real(a, w[15]);
  v.T2 = real(a, w[16]);
  v.T3 = real(a, w[17]);
  return v;
}

bool damping_on() { return dyvar.idamp > 0 || dyvar.n_ndamp > 0; }

// Displacements at U(key 6) + s dU, stress pass, out-of-balance; the
// energy product e = dU . G.
int evaluate(std::int32_t* a, const Vectors& v, const double* dU, double s, double& e) {
  const std::int32_t neq = sol.i[2];
  if (DISPL(dU, v.U, v.V, v.A, v.T1, v.T2, v.T3, s, neq, sol.i[10]) != 0) return 1;
  std::fill(v.F, v.F + neq, 0.0);
  if (damping_on() || dyvar.n_nolidamp > 0) std::fill(v.Fd, v.Fd + neq, 0.0);
  el.ind = 3;
  if (STRESS(a) != 0) return 1;
  if (UNBLD(v.maxa, v.M, v.C, v.F, v.Fd, v.A, v.V, v.T1, v.G, v.U, v.W, 0) != 0) return 1;
  e = SKALPRO(dU, v.G, neq);
  equiter.energy = e;
  return 0;
}

int LISRCH(std::int32_t* a, const Vectors& v, const double* dU, double& s, double e0) {
  auto failed = [] { return detail::fail("<ROOT> LISRCH"); };
  double slo = 0.0, elo = e0, e = equiter.energy;
  s = 1.0;
  while (e * elo >= 0.0) {
    slo = s;
    elo = e;
    s = 2.0 * s;
    if (evaluate(a, v, dU, s, e) != 0) return failed();
    if (s > 16.0) return 0;
  }
  for (int t = 0; t < 15; ++t) {
    const double snew = s - e * (s - slo) / (e - elo);
    double enew = 0.0;
    if (evaluate(a, v, dU, snew, enew) != 0) return failed();
    elo = elo * e / (e + enew);
    if (enew * e <= 0.0) {
      slo = s;
      elo = e;
    }
    s = snew;
    e = enew;
    if (std::fabs(e) < equiter.stol * std::fabs(e0) || std::fabs(slo - s) < equiter.stol * 0.5 * (s + slo)) break;
  }
  return 0;
}

int ACNEWT(double* dU, double* w, double* g, const double* G, std::int32_t neq) {
  detail::trace("<ROOT>  ACNEWT");
  if (getv(w, rkey(11)) != 0 || getv(g, rkey(19)) != 0) return detail::fail("<ROOT> ACNEWT");
  double s1 = 0, s2 = 0, s3 = 0;
  for (std::int32_t i = 0; i < neq; ++i) {
    s1 += w[i] * g[i];
    s2 += w[i] * (G[i] - g[i]);
    s3 += dU[i] * (G[i] - g[i]);
  }
  // no change of the out-of-balance along the last increment: nothing to
  // accelerate with
  if (s2 == 0.0 || !std::isfinite(s1 / s2)) return 0;
  const double alpha = -s1 / s2, beta = alpha * (1.0 - s3 / s2) - 1.0;
  for (std::int32_t i = 0; i < neq; ++i) dU[i] = beta * w[i] + alpha * dU[i];
  return 0;
}

int LOADV4(double* R, double* T, int iter, std::int32_t neq) {
  if (iter == 0) std::copy(R, R + neq, T);
  else std::copy(T, T + neq, R);
  return 0;
}

int SECDIS(const double* dU, double* T2, double* U, std::int32_t neq, int& iter_on, int iter) {
  iter_on = 1;
  double sum = 0.0;
  if (iter > 0) {
    for (std::int32_t i = 0; i < neq; ++i) sum += (dU[i] - T2[i]) * (dU[i] - T2[i]);
    detail::con(FreeLine(" sum < disp_tolerance ? ") << " " << sum << " " << equiter.dtol);
  }
  std::copy(dU, dU + neq, U);
  if (sum >= equiter.dtol || iter < 1) {
    el.ind = 3;
    std::copy(dU, dU + neq, T2);
  } else {
    iter_on = 0;
  }
  return 0;
}

void step_block(int step, int count) {
  for (auto out : {+[](const std::string& s) { detail::list_raw(s); }, +[](const std::string& s) { detail::prot_raw(s); }}) {
    out("");
    out("");
    out(" LOAD/TIME STEP :   " + detail::lf::fN(step, 5) + "   Number of Iteration Steps : " + detail::lf::fN(count, 5));
    out(std::string(62, '-'));
  }
}

}  // namespace

double SKALPRO(const double* a, const double* b, std::int32_t n) {
  double s = 0.0;
  for (std::int32_t i = 0; i < n; ++i) s += a[i] * b[i];
  return s;
}

int UNBLD(const std::int32_t* maxa, const double* M, const double* C, const double* F, const double* Fd,
          const double* A, const double* V, double* T1, double* G, const double* U, double* w, int mode) {
  detail::trace("<ROOT>  UNBLD");
  auto failed = [] { return detail::fail("<ROOT> UNBLD"); };
  const std::int32_t neq = sol.i[2];
  if (mode == 1 && dispcon.dispcontrol == 0) {
    if (getv(G, rkey(20)) != 0 || putv(G, rkey(19)) != 0) return failed();
    return 0;
  }
  if (dispcon.dispcontrol != 2) {
    const int key = dispcon.dispcontrol == 1 ? tapes.kwork2 + 2 : tapes.kwork2;
    if (load.eload >= 1 || load.nload >= 1 || (sulmsys.istady == 2 && load.nlaccel > 0) ||
        dispcon.dispcontrol == 1) {
      if (detail::fm_getd(T1, neq, key, tapes.h_load) != 0) return failed();
    } else {
      std::fill(T1, T1 + neq, 0.0);
    }
  }
  for (std::int32_t i = 0; i < neq; ++i) G[i] = T1[i] - F[i];
  if (sulmsys.istady == 2) {
    if (dyvar.n_ndamp > 0 || dyvar.idamp == 1 || dyvar.n_nolidamp > 0) {
      for (std::int32_t i = 0; i < neq; ++i) G[i] -= C[i] * V[i];
    } else if (dyvar.idamp == 2 || dyvar.idamp == 3) {
      for (std::int32_t i = 0; i < neq; ++i) G[i] -= Fd[i];
    } else if (dyvar.idamp == 4) {
      if (detail::matrix_product(maxa, C, V, G) != 0) return failed();
    }
    if (dyvar.imass > 0 || dyvar.n_nmass > 0 || dyvar.n_nolimass > 0) {
      if (dyvar.imass == 1 || dyvar.n_nmass > 0 || dyvar.imass == 0) {
        for (std::int32_t i = 0; i < neq; ++i) G[i] -= M[i] * A[i];
      } else if (detail::matrix_product(maxa, M, A, G) != 0) {
        return failed();
      }
    }
  }
  if (equiter.n_nolistiff > 0) {
    if (getv(w, rkey(24)) != 0) return failed();
    for (std::int32_t i = 0; i < neq; ++i) G[i] -= w[i] * U[i];
  }
  if (putv(G, rkey(mode == 1 ? 19 : 20)) != 0) return failed();
  return 0;
}

int BFGS(std::int32_t* a, double* R, int iter, int& reform) {
  auto failed = [] { return detail::fail("<ROOT> BFGS"); };
  const Vectors v = vectors(a);
  const std::int32_t neq = sol.i[2];
  auto& e = equiter;
  double* S1 = v.T1;
  double* S2 = v.W;
  double* G = v.G;
  e.nupd = e.maxupd > 0 ? e.nupd % e.maxupd : 0;
  if (e.maxupd > 30) e.maxupd = 30;
  int nw = 0;
  const int kv = tapes.kbfgs[1], kw = tapes.kbfgs[2];
  bool candidate = false, stored_only = false;
  if (dispcon.dispcontrol == 2) {
    if (reform == 0) stored_only = true;
    else candidate = true;
  } else if (iter == 0) {
    g_bfgs_reset = 0;
  } else if (g_bfgs_reset == 1) {
    g_bfgs_reset = 0;
    reform = 0;
    std::copy(G, G + neq, R);
  } else {
    candidate = true;
  }
  if (candidate) {
    const double s = g_s;
    const double an = std::sqrt(SKALPRO(R, R, neq)), d = s * an;
    double e0 = g_e0;
    if (std::fabs(e0 - e.energy) < 1e-12) e0 = e.energy;
    const double dg = s * (e0 - e.energy), dk = s * s * e0;
    if (dg > 0 && dk > 0) {
      nw = 1;
      if (getv(S2, rkey(19)) != 0) return failed();
      const double c = std::sqrt(dg / dk), c1 = -1.0 - s * c, c2 = s / dg;
      for (std::int32_t i = 0; i < neq; ++i) {
        const double t = G[i];
        S1[i] = t + c1 * S2[i];
        G[i] = c2 * R[i];
        R[i] = t;
      }
      const double vv = SKALPRO(S1, S1, neq), ww = d * d / (dg * dg);
      const double f = 4.0 * c2 * (c1 * e0 + e.energy) + 4.0;
      if (f == 0.0) nw = 0;
      if (nw == 1) {
        const double k = std::fabs(vv * ww + f);
        const double kappa = std::pow(std::sqrt(vv) * std::sqrt(ww) + std::sqrt(k), 2) / std::fabs(f);
        if (kappa >= e.condmx) nw = 0;
      }
      if (nw == 1) {
        if (putv(S1, kv + e.nupd) != 0 || putv(G, kw + e.nupd) != 0) return failed();
        for (std::int32_t i = 0; i < neq; ++i) R[i] += c2 * e.energy * S1[i];
      }
    } else {
      std::copy(G, G + neq, R);
    }
    stored_only = true;
  }
  if (stored_only) {
    for (int j = e.nupd; j >= 1; --j) {
      if (getv(S1, kv + j - 1) != 0 || getv(S2, kw + j - 1) != 0) return failed();
      const double c = SKALPRO(R, S2, neq);
      for (std::int32_t i = 0; i < neq; ++i) R[i] += c * S1[i];
    }
  }
  if (SOLVER(v.K, R, v.maxa, 2) != 0) return failed();
  if (nw == 1) ++e.nupd;
  if (e.nupd > 0) {
    for (int j = 1; j <= e.nupd; ++j) {
      if (getv(S1, kv + j - 1) != 0 || getv(S2, kw + j - 1) != 0) return failed();
      const double c = SKALPRO(R, S1, neq);
      for (std::int32_t i = 0; i < neq; ++i) R[i] += c * S2[i];
    }
    const bool full = e.maxupd > 0 && e.nupd % e.maxupd == 0;
    reform = full && e.nrefsm >= 2 ? 1 : 0;
    if (full) g_bfgs_reset = 1;
  }
  return 0;
}

int BROYDN(std::int32_t* a, double* R, int iter, int& reform) {
  auto failed = [] { return detail::fail("<ROOT> BROYDN"); };
  const Vectors v = vectors(a);
  const std::int32_t neq = sol.i[2];
  auto& e = equiter;
  std::vector<double> s1(static_cast<std::size_t>(neq)), s2(static_cast<std::size_t>(neq)),
      g(static_cast<std::size_t>(neq));
  double* x = v.G;
  e.nupd = e.maxupd > 0 ? e.nupd % e.maxupd : 0;
  if (e.maxupd > 20) e.maxupd = 20;
  reform = 0;
  // the three key ranges of a cycle kept apart: rho 45.., v 75.., u 95..
  const int kr = tapes.kbroy[1], kv = tapes.kbroy[2], ku = tapes.kbroy[2] + 20;
  if (iter == 0) {
    std::copy(R, R + neq, x);
    if (SOLVER(v.K, x, v.maxa, 2) != 0) return failed();
    std::copy(x, x + neq, R);
    return 0;
  }
  if (SOLVER(v.K, x, v.maxa, 2) != 0) return failed();
  const double s = g_s;
  if (e.nupd > 0) {
    const double dg = s * (g_e0 - e.energy), dk = s * s * g_e0;
    // no curvature: the back-substituted x is the increment
    if (dg < 0 && dk < 0) {
      std::copy(x, x + neq, R);
      return 0;
    }
    for (int j = 1; j <= e.nupd; ++j) {
      double rho = 0.0;
      if (detail::fm_getd(&rho, 1, kr + j - 1, tapes.h_restart) != 0 || getv(s2.data(), kv + j - 1) != 0 ||
          getv(s1.data(), ku + j - 1) != 0)
        return failed();
      for (std::int32_t i = 0; i < neq; ++i) {
        const double d = s2[static_cast<std::size_t>(i)] - s1[static_cast<std::size_t>(i)];
        x[i] += rho * d * d * x[i];
      }
    }
  }
  if (getv(g.data(), rkey(19)) != 0) return failed();
  double den = 0.0;
  for (std::int32_t i = 0; i < neq; ++i) {
    s1[static_cast<std::size_t>(i)] = R[i] - x[i];
    s2[static_cast<std::size_t>(i)] = s * R[i];
    den += (s2[static_cast<std::size_t>(i)] - s1[static_cast<std::size_t>(i)]) * (g[static_cast<std::size_t>(i)] - x[i]);
  }
  const double rho = den != 0.0 ? 1.0 / den : 0.0;
  if (detail::fm_putd(&rho, 1, kr + e.nupd, tapes.h_restart) != 0 || putv(s2.data(), kv + e.nupd) != 0 ||
      putv(s1.data(), ku + e.nupd) != 0)
    return failed();
  for (std::int32_t i = 0; i < neq; ++i) {
    const double d = s2[static_cast<std::size_t>(i)] - s1[static_cast<std::size_t>(i)];
    R[i] = x[i] + rho * d * d * x[i];
  }
  ++e.nupd;
  if (e.maxupd > 0 && e.nupd % e.maxupd == 0) reform = 1;
  return 0;
}

int ITERAT(std::int32_t* a, int& action, int& iter, int& total, int& reform, int& kflag, int& dflag, int& mflag) {
  auto failed = [] { return detail::fail("<ROOT> ITERAT"); };
  auto& e = equiter;
  const Vectors v = vectors(a);
  const std::int32_t neq = sol.i[2];
  const int step = sol.i[10];
  bool stuck = false;
  if (detail::stopreq::aborted()) return failed();
  // 1.
  if (dispcon.dispcontrol == 1) {
    e.method = 1;
    e.ls = 0;
  }
  // 2.
  switch (e.method) {
    case 1:
      if (SOLVER(v.K, v.R, v.maxa, 2) != 0) return failed();
      if (e.nrefsm == 1 && iter > 0 && e.ls >= 2)
        if (ACNEWT(v.R, v.U, v.T1, v.G, neq) != 0) return failed();
      break;
    case 2:
      if (BFGS(a, v.R, iter, reform) != 0) return failed();
      break;
    case 3:
      if (BROYDN(a, v.R, iter, reform) != 0) return failed();
      break;
    case 4:
      LOADV4(v.R, v.W, iter, neq);
      if (SOLVER(v.K, v.R, v.maxa, 2) != 0) return failed();
      break;
    default: break;
  }
  // 3.
  if (dispcon.dispcontrol == 1) {
    auto& w = dim.w;
    if (DISPCONT(a + w[30], real(a, w[33]), real(a, w[34]), real(a, w[35]), real(a, w[36]), v.maxa, v.K, v.R, v.T2,
                 iter) != 0)
      return failed();
  }
  if (e.method == 4) {
    // 4.
    int on = 1;
    if (SECDIS(v.R, v.T2, v.U, neq, on, iter) != 0) return failed();
    e.iter_on = on;
    if (on == 1) {
      std::fill(v.F, v.F + neq, 0.0);
      if (STRESS(a) != 0) return failed();
      std::fill(v.F, v.F + neq, 0.0);
    }
  } else {
    // 5.
    double s = 1.0;
    if (UNBLD(v.maxa, v.M, v.C, v.F, v.Fd, v.A, v.V, v.T1, v.G, v.U, v.W, 1) != 0) return failed();
    if (CALCOVERG(v.R, v.U, v.G, neq, iter) != 0) return failed();
    const double e0 = e.energy;
    double en = 0.0;
    if (evaluate(a, v, v.R, 1.0, en) != 0) return failed();
    e.energy = e0;
    if ((e.ls == 1 || e.ls == 3) && step > 1) {
      e.energy = SKALPRO(v.R, v.G, neq);
      if (std::fabs(e.energy) > e.stol * std::fabs(e0)) {
        if (LISRCH(a, v, v.R, s, e0) != 0) return failed();
        if (CALCOVERG(v.R, v.U, v.G, neq, iter) != 0) return failed();
      }
    }
    g_s = s;
    g_e0 = e0;
    if (COVERG(iter) != 0) return failed();
    // a measure that is not a number passes every comparison
    if (!std::isfinite(e.energy) || !std::isfinite(e.fnorm) || !std::isfinite(e.dnorm)) {
      detail::prot(FreeLine("Gleichgewichtsiteration: Konvergenzmass nicht endlich im Lastschritt ") << step);
      detail::con(FreeLine("Gleichgewichtsiteration: Konvergenzmass nicht endlich im Lastschritt ") << step);
      return failed();
    }
    if (ISTORE(a + dim.w[1], v.R, v.U, v.V, v.A, a + dim.w[30], real(a, dim.w[33]), sulmsys.nprdis == 0 ? 1 : 0,
               e.method, iter, 0) != 0)
      return failed();
    stuck = stalled(e, iter) && e.iter_on == 1;
  }
  // 6.
  if (iter == 0) numblk::run.nl_read = numblk::run.nl_new;
  ++iter;
  ++total;
  // 7. (also for an iteration that makes no progress)
  if (stuck && iter <= e.itemax) {
    const std::string t = (FreeLine("Gleichgewichtsiteration ohne Fortschritt im Lastschritt ")
                           << step << ": Energie und Ungleichgewicht wiederholen sich seit " << kStalled
                           << " Iterationen").str();
    detail::prot_raw(t);
    detail::con_raw(t);
  }
  if (iter > e.itemax || stuck) {
    step_block(step, iter);
    for (auto out : {+[](const std::string& s) { detail::list_raw(s); }, +[](const std::string& s) { detail::prot_raw(s); }}) {
      out("");
      out("");
      out(" ***** No convergence in load step " + fI(step, 5) + " *****");
    }
    e.iter_on = 0;
    detail::steps::count_unconverged();
    if (e.method != 4 && diverged(e)) {
      const std::string t = (FreeLine("Gleichgewichtsiteration divergiert im Lastschritt ")
                             << step << ": Ungleichgewicht " << e.fnorm << ", in der ersten Iteration "
                             << g_course.f0).str();
      detail::prot_raw(t);
      detail::con_raw(t);
      return failed();
    }
  }
  auto flags = [&] {
    kflag = e.nonlin_k == 1;
    dflag = e.nonlin_d == 1;
    mflag = e.nonlin_m == 1;
  };
  if (e.iter_on == 1) {
    // 8.
    action = 1;
    if (e.method == 1) {
      if ((e.nrefsm == 1 && e.update > 0 && iter % e.update == 0) || e.nrefsm == 2) action = 2;
      if (action == 2) flags();
    } else if (e.method < 4) {
      if (reform == 1) {
        action = 2;
        flags();
      }
    } else {
      action = 2;
      kflag = 1;
    }
    std::swap(tapes.lnl1, tapes.lnl2);
  } else {
    // 9.
    action = 3;
    if (e.nrefsm != 0) flags();
    step_block(step, iter - 1);
  }
  return 0;
}
