#include "solver/modal/eigwert.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "solver/libs/units.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"
#include "solver/root/solvers.h"
#include "solver/root/stopreq.h"

using detail::FreeLine;
using detail::lf::fF;
using detail::lf::fI;
using detail::wv::real;
using detail::wv::rw;

namespace {

void zero(double* v, std::int64_t n) { std::fill(v, v + std::max<std::int64_t>(n, 0), 0.0); }

// Mass length of the run: the skyline of K for a consistent mass with the
// subspace iteration, else one value per equation.
std::int64_t mass_length() {
  return dyvar.imass == 2 && dyvar.eigw_lmeth == 2 ? static_cast<std::int64_t>(sol.i[3]) : sol.i[2];
}

}  // namespace

int DIMENS3(std::int32_t& mm, std::int32_t& neigv, std::int32_t& nc, std::int32_t& ncp, std::int32_t& neq1) {
  detail::trace("<MODAL> DIMENS");
  const std::int64_t neq = sol.i[2], nwk = sol.i[3];
  dim.neqblock = 0;
  sol.i[6] = 1;
  std::int64_t L = 0;
  bool second = false;
  auto& w = dim.w;
  for (;;) {
    const std::int64_t m = mass_length();
    const std::int64_t d = dyvar.idamp > 0 ? neq : 0;
    w[3] = rw(w[2] + neq + 1, 2 * L);
    w[5] = rw(w[3] + 2 * L, 2 * m);
    w[6] = rw(w[5] + 2 * m, 2 * d);
    w[7] = w[8] = w[10] = rw(w[6] + 2 * d);
    if (dyvar.eigw_lmeth == 2) {
      neigv = dyvar.neigv;
      nc = static_cast<std::int32_t>(std::min<std::int64_t>(std::min(2 * neigv, neigv + 8), neq));
      ncp = nc * (nc + 1) / 2;
      neq1 = static_cast<std::int32_t>(neq + 1);
      const std::int64_t NC = nc, NCP = ncp;
      w[13] = rw(w[10] + 2 * NC);
      w[14] = rw(w[13] + 2 * NCP * neq);
      w[15] = rw(w[14] + 2 * neq);
      w[16] = rw(w[15] + 2 * neq);
      w[17] = rw(w[16] + 2 * NCP);
      w[18] = rw(w[17] + 2 * NCP);
      w[19] = rw(w[18] + 2 * NCP * NC);
      w[20] = rw(w[19] + 2 * NC);
      w[21] = rw(w[20] + 2 * NC);
      w[22] = rw(w[21] + 2 * NC);
      w[23] = rw(w[22] + 2 * NC);
      w[24] = rw(w[23] + 2 * NC);
      dim.nfree = w[24];
    } else {
      const std::int64_t ne = dyvar.neigv;
      w[13] = rw(w[10] + 2 * ne);
      w[14] = rw(w[13] + 2 * ne * neq);
      w[15] = rw(w[14] + 2 * ne * neq);
      w[16] = rw(w[15] + 2 * neq);
      w[17] = rw(w[16] + 2 * neq);
      dim.nfree = w[17];
    }
    dim.nend = dim.nfree + sol.i[4];
    if (second) {
      // the lines of unit 8 (connected to no file) go to the protocol
      detail::prot(FreeLine("nwk    : ") << static_cast<long long>(nwk) << "  lstiff : " << static_cast<long long>(L));
      detail::prot(FreeLine("neqblock : ") << static_cast<long long>(dim.neqblock) << "  neq : "
                                           << static_cast<long long>(neq));
      detail::prot(FreeLine("nband  : ") << sol.i[8]);
      mm = neq > 0 ? static_cast<std::int32_t>(nwk / neq) : 0;
      // the laid-out end must fit as the element groups' data behind it
      const std::int64_t excess = dim.nfree + dim.max_elpmat_data - dim.mtot;
      if (excess > 0) {
        ERROR(excess, 4);
        detail::prot("<MODAL>");
        return 1;
      }
      return 0;
    }
    second = true;
    const std::int64_t lstiff = dim.mtot - dim.nfree + 1 - dim.max_elpmat_data;
    if (lstiff < 2 * nwk) {
      ERROR(2 * nwk - lstiff, 4);
      detail::prot("<MODAL>");
      return 1;
    }
    numblk::run.block_switch = 1;
    dim.neqblock = neq;
    L = nwk;
  }
}

int MINMASS(double* M, const std::int32_t* maxa, std::int32_t neq, std::int64_t nwmass) {
  detail::trace("<MODAL> MINMASS");
  const double mm = dyvar.minmass;
  if (mm > 0) {
    std::int64_t n = 0;
    if (dyvar.imass == 1 || dyvar.n_nmass > 0) n = neq;
    if (dyvar.imass == 2) n = nwmass;
    for (std::int64_t i = 0; i < n; ++i)
      if (M[i] < mm) M[i] = mm;
  } else if (mm == 0) {
    const bool sky = nwmass > neq;
    auto diag = [&](std::int32_t i) -> double& { return sky ? M[maxa[i] - 1] : M[i]; };
    double g = 0;
    for (std::int32_t i = 0; i < neq; ++i) g = std::max(g, diag(i));
    for (std::int32_t i = 0; i < neq; ++i)
      if (diag(i) <= 0) diag(i) = g * 1e-9;
  }
  return 0;
}

int KMULT1(const std::int32_t* maxa, double* y, const double* K, const double* x, std::int64_t nwk, std::int32_t n) {
  (void)nwk;
  detail::trace("<MODAL> KMULT1");
  for (std::int32_t c = 1; c <= n; ++c) {
    y[c - 1] = x[c - 1];
    std::int32_t r = c;
    for (std::int32_t k = maxa[c - 1] + 1; k < maxa[c]; ++k) {
      --r;
      y[r - 1] += K[k - 1] * x[c - 1];
    }
  }
  return 0;
}

// Frequency-table heading of both solvers (widths of the two tables).
void detail_eigen_heading(int neigv, bool vector_iteration) {
  auto out = [](const std::string& l) {
    detail::list_raw(l);
    if (erro.iscreen == 1) detail::con_raw(l);
  };
  detail::list_raw(" ");
  detail::list_raw("");
  detail::list_raw("");
  detail::list_raw(" E I G E N W E R T E -  U N D  V E K T O R E N ");
  detail::list_raw("");
  detail::list_raw("     Anzahl der Eigenwerte     =" + fI(neigv, 5));
  detail::list_raw("");
  detail::list_raw("");
  out("");
  out("");
  if (vector_iteration) {
    out("      Eigen     Omega     Frequenz      Periode");
    out("       wert" + std::string(16, ' ') + "(Hz)" + std::string(10, ' ') + "(sec)");
  } else {
    out("      Eigen     Omega  Frequenz   Periode");
    out("       wert" + std::string(16, ' ') + "(Hz)" + std::string(5, ' ') + "(sec)");
  }
  out("");
}

int MINEIG(std::int32_t* a, const std::int32_t* ID, double* K, const std::int32_t* maxa, double* eig, double* W,
           double* M, double* X, double* y, double* nm, std::int64_t nwk, std::int32_t neq, std::int32_t numnp) {
  (void)a;
  detail::trace("<MODAL> MINEIG");
  auto failed = [] { return detail::fail("<MODAL> MINEIG"); };
  const std::int32_t ne = dyvar.neigv;
  // 5. (before the factorisation: nothing to do for too many eigenvalues)
  if (neq < ne) {
    detail::prot(" Anzahl der Eigenwerte größer als die Dimension");
    return failed();
  }
  // 1.
  if (COLSOL(K, W, maxa, neq, 1) != 0) return failed();
  // 2.
  if (dyvar.n_nmass > 0) {
    if (dyvar.imass == 0) {
      if (detail::fm_getd(M, neq, tapes.krest[4], tapes.h_restart) != 0) return failed();
    } else if (dyvar.imass == 1) {
      if (detail::fm_getd(nm, neq, tapes.krest[4], tapes.h_restart) != 0) return failed();
      for (std::int32_t i = 0; i < neq; ++i) M[i] += nm[i];
    }
  }
  // 3.
  if (MINMASS(M, maxa, neq, neq) != 0) return failed();
  // 4.
  const std::int64_t n = neq;
  for (std::int32_t j = 1; j <= ne; ++j)
    for (std::int64_t i = 1; i <= n; ++i) X[(j - 1) * n + i - 1] = i == j ? j : 1.0;
  // 6. cycles until all vectors meet the bound in one cycle; at most nitem
  // (a bound of 0 or below is never met)
  bool converged = false;
  int cycle = 0;
  while (!converged) {
    if (cycle >= dyvar.nitem) break;
    if (detail::stopreq::aborted()) return failed();
    ++cycle;
    converged = true;
    for (std::int32_t j = 1; j <= ne; ++j) {
      double* w = W + (j - 1) * n;
      double* x = X + (j - 1) * n;
      for (std::int64_t i = 0; i < n; ++i) w[i] = M[i] * x[i];
      if (COLSOL(K, w, maxa, neq, 2) != 0) return failed();
      for (std::int32_t k = 1; k < j; ++k) {
        const double* xk = X + (k - 1) * n;
        double c = 0;
        for (std::int64_t i = 0; i < n; ++i) c += xk[i] * M[i] * w[i];
        for (std::int64_t i = 0; i < n; ++i) w[i] -= c * xk[i];
      }
      double s = 0;
      for (std::int64_t i = 0; i < n; ++i) s += w[i] * w[i] * M[i];
      s = std::sqrt(s);
      if (s == 0) s = 1;
      for (std::int64_t i = 0; i < n; ++i) w[i] /= s;
      double num = 0, den = 0;
      for (std::int64_t i = 0; i < n; ++i) {
        num += (w[i] - x[i]) * (w[i] - x[i]);
        den += w[i] * w[i];
      }
      const double e = den != 0 ? num / den : 0.0;
      if (!(e <= dyvar.epsm_svi)) converged = false;
      std::copy(w, w + n, x);
    }
  }
  if (!converged) {
    for (const char* l : {"", " Es wurde keine Konvergenz in der maximalen Anzahl von Iterationsschritten",
                          " erreicht.", "", " Es werden die Werte der gegenwärtigen Iteration übernommen."})
      detail::list_raw(l);
    const FreeLine note = FreeLine("Vektoriteration: keine Konvergenz nach ") << cycle << " Zyklen (nitem)";
    detail::con(note);
    detail::prot(note);
  }
  // 7.
  for (std::int32_t j = 1; j <= ne; ++j) {
    double* w = W + (j - 1) * n;
    if (KMULT1(maxa, y, K, w, nwk, neq) != 0) return failed();
    double s = 0;
    for (std::int64_t i = 0; i < n; ++i) s += y[i] * y[i] * K[maxa[i] - 1];
    eig[j - 1] = std::sqrt(s);
    double amax = 0;
    for (std::int64_t i = 0; i < n; ++i) amax = std::max(amax, std::fabs(w[i]));
    if (amax != 0)
      for (std::int64_t i = 0; i < n; ++i) w[i] /= amax;
  }
  // 8.
  detail::con_raw(std::string(54, ' '));
  detail::con_raw(";-----------------------------------------------------------");
  detail::con_raw(";                                                           ");
  detail::con_raw(";                 O U T P U T    P H A S E                  ");
  detail::con_raw(";                                                           ");
  detail::con_raw(";-----------------------------------------------------------");
  detail::con_raw(std::string(60, ' '));
  detail::con_raw("");
  detail_eigen_heading(ne, true);
  for (std::int32_t j = 1; j <= ne; ++j) {
    const double f = eig[j - 1] / 6.28318530717959;
    const double T = f != 0 ? 1.0 / f : 0.0;
    const std::string row = "      " + fI(j, 4) + " " + fF(eig[j - 1], 13, 6) + fF(f, 13, 6) + "  " + fF(T, 10, 4);
    detail::list_raw(row);
    if (erro.iscreen == 1) detail::con_raw(row);
  }
  // 9.
  const std::int32_t one = 1;
  const double fone = 1.0;
  for (std::int32_t j = 1; j <= ne; ++j) {
    detail::list_raw("");
    detail::list_raw("      " + fI(j, 2) + "-te Eigenform");
    const double* w = W + (j - 1) * n;
    if (WROUT(&one, &fone, ID, w, w, w, neq, numnp, j) != 0) return failed();
  }
  return 0;
}

int EIGWERT(std::int32_t* a) {
  detail::trace("<MODAL> EIGWERT");
  auto failed = [] { return detail::fail("<MODAL> EIGWERT"); };
  std::int32_t mm = 0, neigv = 0, nc = 0, ncp = 0, neq1 = 0;
  if (DIMENS3(mm, neigv, nc, ncp, neq1) != 0) return failed();
  const std::int32_t neq = sol.i[2], numnp = sol.i[1];
  const std::int64_t nwk = sol.i[3];
  auto& w = dim.w;
  // 3.
  {
    detail::list_raw(" Totale Systemdaten");
    detail::list_raw("");
    detail::list_raw("");
    detail::list_raw("      Anzahl der Gleichungen.......................(neq) = " + detail::lf::fN(neq, 9));
    detail::list_raw("");
    detail::list_raw("      Anzahl der Matrixelemente ...................(nwk) = " + detail::lf::fN(nwk, 9));
    detail::list_raw("");
    detail::list_raw("      Maximale halbe Bandbreite....................(mk ) = " + detail::lf::fN(sol.i[8], 9));
    detail::list_raw("");
    detail::list_raw("      Mittlere halbe Bandbreite....................(mm ) = " + detail::lf::fN(mm, 9));
  }
  const std::int32_t* ID = a + w[1];
  const std::int32_t* maxa = a + w[2];
  double* K = real(a, w[3]);
  double* M = real(a, w[5]);
  // 4.
  zero(K, nwk);
  el.ind = 2;
  if (ASSEMK(a, K) != 0) return failed();
  // 5.
  if (dyvar.imass == 2 && dyvar.eigw_lmeth == 1) {
    detail::prot(" Unterprogramm EIGWERT: Modalanalyse nur mit diagonaler Massenmatrix moeglich !!");
    return 1;
  }
  // without element and nodal masses nothing would fill the mass
  if (dyvar.imass == 0 && dyvar.n_nmass == 0) {
    detail::prot(" Unterprogramm EIGWERT: keine Massen (imass = 0 und keine Knotenmassen)");
    return failed();
  }
  // 6.
  const std::int64_t m = mass_length();
  zero(M, m);
  if (dyvar.imass > 0) {
    el.ind = 5;
    if (ASSEMDM(a) != 0) return failed();
  }
  // 7.
  int unit = 0;
  if (dyvar.eigw_lmeth == 1) {
    if (MINEIG(a, ID, K, maxa, real(a, w[10]), real(a, w[13]), M, real(a, w[14]), real(a, w[15]), real(a, w[16]),
               nwk, neq, numnp) != 0)
      return failed();
  } else {
    if (SSPACE(ID, K, M, maxa, real(a, w[13]), real(a, w[10]), real(a, w[14]), real(a, w[15]), real(a, w[16]),
               real(a, w[17]), real(a, w[18]), real(a, w[19]), real(a, w[20]), real(a, w[21]), real(a, w[22]),
               real(a, w[23]), neq, neq1, nwk, m, neigv, nc, ncp, unit, numnp) != 0)
      return failed();
  }
  // 8.
  const std::int32_t iddisp[3] = {sol.i[23], sol.i[24], sol.i[25]};
  const double* modes = real(a, w[13]);
  if (MODALMASS(ID, M, maxa, dyvar.eigw_lmeth == 2 ? m : neq, modes, real(a, w[10]), iddisp, neq, numnp) != 0)
    return failed();
  return 0;
}
