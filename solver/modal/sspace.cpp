// Subspace iteration with its kernels: generalised Jacobi of the projected
// problem, skyline LDL^T with Sturm mode, reduction and back-substitution,
// matrix-vector product and the choice of the Sturm-check shift.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "solver/libs/units.h"
#include "solver/modal/eigwert.h"
#include "solver/root/blocks.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"
#include "solver/root/solvers.h"
#include "solver/root/stopreq.h"

using detail::FreeLine;
using detail::lf::fE;
using detail::lf::fF;
using detail::lf::fI;

void detail_eigen_heading(int neigv, bool vector_iteration);

namespace {

// Packed position of (i, j), i <= j, in an upper triangle of order n by rows.
inline std::int64_t pk(std::int64_t i, std::int64_t j, std::int64_t n) { return (i - 1) * n - i * (i - 1) / 2 + j; }

void list_values(const double* v, std::int64_t n, int per, int w, int d, const char* lead = "   ") {
  std::string l = lead;
  for (std::int64_t i = 0; i < n; ++i) {
    l += fE(v[i], w, d);
    if ((i + 1) % per == 0 || i + 1 == n) {
      detail::list_raw(l);
      l = lead;
    }
  }
}

// The packed matrix row by row, five values a line.
void list_packed(const char* head, const double* a, std::int64_t n) {
  detail::list_raw("");
  detail::list_raw(std::string(" ") + head);
  detail::list_raw("");
  std::int64_t p = 0;
  for (std::int64_t i = 1; i <= n; ++i) {
    list_values(a + p, n - i + 1, 5, 11, 4);
    p += n - i + 1;
  }
}

void not_definite(std::int64_t ii, double a, double b) {
  detail::prot(" FEHLER Programmstop  ");
  detail::prot("Matrizen nicht positiv definit  ");
  detail::prot_raw("");
  detail::prot_raw(" ii = " + fI(ii, 4) + "   a(ii) = " + fE(a, 20, 12) + "   b(ii) = " + fE(b, 20, 12));
}

// Scratch copy of K on the eigenvalue unit.
int scratch_write(const double* K, std::int64_t nwk) {
  const int u = tapes.leig[1];
  if (detail::sulmio::rewind_unit(u) != 0 ||
      detail::sulmio::write_record(u, K, static_cast<std::size_t>(nwk) * sizeof(double)) != 0) {
    detail::prot(FreeLine("Fehler beim Schreiben der Eigenwert-Hilfsdatei (Einheit ") << u << ")");
    return 1;
  }
  return 0;
}
int scratch_read(double* K, std::int64_t nwk) {
  const int u = tapes.leig[1];
  std::vector<unsigned char> rec;
  if (detail::sulmio::rewind_unit(u) != 0 || detail::sulmio::read_record(u, rec) != 0 ||
      rec.size() != static_cast<std::size_t>(nwk) * sizeof(double)) {
    detail::prot(FreeLine("Fehler beim Lesen der Eigenwert-Hilfsdatei (Einheit ") << u << ")");
    return 1;
  }
  std::memcpy(K, rec.data(), rec.size());
  return 0;
}

double dot(const double* a, const double* b, std::int64_t n) {
  double s = 0;
  for (std::int64_t i = 0; i < n; ++i) s += a[i] * b[i];
  return s;
}

}  // namespace

int DECOMP(double* A, const std::int32_t* maxa, std::int32_t nn, int isturm) {
  detail::trace("<MODAL> DECOMP");
  if (nn <= 1) return 0;
  for (std::int32_t n = 1; n <= nn; ++n) {
    const std::int64_t kn = maxa[n - 1], kl = kn + 1, ku = maxa[n] - 1, kh = ku - kl;
    if (kh > 0) {
      std::int64_t k = n - kh, ic = 0, klt = ku;
      for (std::int64_t j = 1; j <= kh; ++j) {
        ++ic;
        --klt;
        const std::int64_t ki = maxa[k - 1];
        const std::int64_t nd = maxa[k] - ki - 1;
        if (nd > 0) {
          const std::int64_t kk = std::min(ic, nd);
          double c = 0;
          for (std::int64_t l = 1; l <= kk; ++l) c += A[ki + l - 1] * A[klt + l - 1];
          A[klt - 1] -= c;
        }
        ++k;
      }
    }
    if (kh >= 0) {
      std::int64_t k = n;
      double b = 0;
      for (std::int64_t kk = kl; kk <= ku; ++kk) {
        --k;
        const std::int64_t ki = maxa[k - 1];
        const double c = A[kk - 1] / A[ki - 1];
        if (!(std::fabs(c) < 1e7)) {
          detail::prot_raw("");
          detail::prot_raw("");
          detail::prot_raw(" FEHLER Sturmfolgen-Check abgebrochen wegen        multiplier growth  in Spalte     " +
                           fI(n, 4));
          detail::prot_raw("");
          detail::prot_raw(" multiplier        =  " + fE(c, 20, 8));
          return detail::fail("<MODAL> DECOMP");
        }
        b += c * A[kk - 1];
        A[kk - 1] = c;
      }
      A[kn - 1] -= b;
    }
    if (A[kn - 1] <= 0) {
      if (isturm == 0) {
        detail::prot(" FEHLER Steifigdietsmatrich nicht pos.definit  ");
        detail::prot_raw("");
        detail::prot_raw(" nicht pos. pivot in Gleichung " + fI(n, 4));
        detail::prot_raw("");
        detail::prot_raw(" pivot =  " + fE(A[kn - 1], 20, 12));
        return detail::fail("<MODAL> DECOMP");
      }
      if (A[kn - 1] == 0) A[kn - 1] = -1e-16;
    }
  }
  return 0;
}

int REDBAK(const double* A, double* V, const std::int32_t* maxa, std::int32_t nn) {
  detail::trace("<MODAL> REDBAK");
  // the reduction and back-substitution of the skyline solver (it only
  // reads the factors)
  if (COLSOL(const_cast<double*>(A), V, maxa, nn, 2) != 0) return detail::fail("<MODAL> REDBAK");
  return 0;
}

int MLT(double* t, const double* B, const double* x, const std::int32_t* maxa, std::int32_t n, std::int64_t length) {
  detail::trace("<MODAL> MLT");
  if (n >= length) {
    for (std::int32_t i = 0; i < n; ++i) t[i] = B[i] * x[i];
    return 0;
  }
  for (std::int32_t i = 0; i < n; ++i) t[i] = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int64_t kl = maxa[i - 1], ku = maxa[i] - 1;
    std::int64_t ii = i + 1;
    for (std::int64_t kk = kl; kk <= ku; ++kk) {
      --ii;
      t[ii - 1] += B[kk - 1] * x[i - 1];
    }
  }
  if (n == 1) return 0;
  for (std::int32_t i = 2; i <= n; ++i) {
    const std::int64_t kl = maxa[i - 1] + 1, ku = maxa[i] - 1;
    if (ku - kl >= 0) {
      std::int64_t ii = i;
      double aa = 0;
      for (std::int64_t kk = kl; kk <= ku; ++kk) {
        --ii;
        aa += B[kk - 1] * x[ii - 1];
      }
      t[i - 1] += aa;
    }
  }
  return 0;
}

int JACOBI(double* ar, double* br, double* Q, double* eig, double* d, std::int32_t n, std::int32_t ncp, double rtol,
           int nsmax, int ifpr) {
  (void)ncp;
  detail::trace("<MODAL> JACOBI");
  auto failed = [] { return detail::fail("<MODAL> JACOBI"); };
  auto A = [&](std::int64_t i, std::int64_t j) -> double& { return ar[pk(std::min(i, j), std::max(i, j), n) - 1]; };
  auto Bm = [&](std::int64_t i, std::int64_t j) -> double& { return br[pk(std::min(i, j), std::max(i, j), n) - 1]; };
  for (std::int64_t i = 1; i <= n; ++i) {
    if (A(i, i) > 0 && Bm(i, i) > 0) {
      eig[i - 1] = d[i - 1] = A(i, i) / Bm(i, i);
    } else {
      not_definite(pk(i, i, n), A(i, i), Bm(i, i));
      return failed();
    }
  }
  for (std::int64_t i = 0; i < static_cast<std::int64_t>(n) * n; ++i) Q[i] = 0;
  for (std::int64_t i = 0; i < n; ++i) Q[i * n + i] = 1;
  if (n == 1) return 0;
  auto q = [&](std::int64_t i, std::int64_t j) -> double& { return Q[(j - 1) * n + i - 1]; };
  for (int s = 1;; ++s) {
    if (ifpr == 1) {
      detail::list_raw("");
      detail::list_raw("");
      detail::list_raw(" SWEEP NUMBER IN *JACOBI* = " + fI(s, 4));
    }
    const double eps = std::pow(std::pow(0.01, s), 2);
    for (std::int64_t j = 1; j <= n - 1; ++j)
      for (std::int64_t k = j + 1; k <= n; ++k) {
        const double epa = (A(j, k) / A(j, j)) * (A(j, k) / A(k, k));
        const double epb = (Bm(j, k) / Bm(j, j)) * (Bm(j, k) / Bm(k, k));
        if (epa < eps && epb < eps) continue;
        const double akk = A(k, k) * Bm(j, k) - Bm(k, k) * A(j, k);
        const double ajj = A(j, j) * Bm(j, k) - Bm(j, j) * A(j, k);
        const double ab = A(j, j) * Bm(k, k) - A(k, k) * Bm(j, j);
        const double scale = A(k, k) * Bm(k, k);
        const double check = ((ab / scale) * (ab / scale) + 4 * (akk / scale) * (ajj / scale)) * 0.25;
        if (check < 0) {
          not_definite(pk(j, j, n), A(j, j), Bm(j, j));
          return failed();
        }
        const double r = scale * std::sqrt(check);
        const double d1 = ab * 0.5 + r, d2 = ab * 0.5 - r;
        const double den = std::fabs(d2) > std::fabs(d1) ? d2 : d1;
        double ca, cg;
        if (den == 0) {
          ca = 0;
          cg = -A(j, k) / A(k, k);
        } else {
          ca = akk / den;
          cg = -ajj / den;
        }
        if (n > 2) {
          for (std::int64_t i = 1; i <= n; ++i) {
            if (i == j || i == k) continue;
            for (int m = 0; m < 2; ++m) {
              double& u = m == 0 ? A(i, j) : Bm(i, j);
              double& v = m == 0 ? A(i, k) : Bm(i, k);
              const double uo = u, vo = v;
              u = uo + cg * vo;
              v = vo + ca * uo;
            }
          }
        }
        const double akk0 = A(k, k), bkk0 = Bm(k, k);
        A(k, k) = akk0 + 2 * ca * A(j, k) + ca * ca * A(j, j);
        Bm(k, k) = bkk0 + 2 * ca * Bm(j, k) + ca * ca * Bm(j, j);
        A(j, j) = A(j, j) + 2 * cg * A(j, k) + cg * cg * akk0;
        Bm(j, j) = Bm(j, j) + 2 * cg * Bm(j, k) + cg * cg * bkk0;
        A(j, k) = 0;
        Bm(j, k) = 0;
        for (std::int64_t i = 1; i <= n; ++i) {
          const double u = q(i, j), v = q(i, k);
          q(i, j) = u + cg * v;
          q(i, k) = v + ca * u;
        }
      }
    for (std::int64_t i = 1; i <= n; ++i) {
      if (A(i, i) > 0 && Bm(i, i) > 0) {
        eig[i - 1] = A(i, i) / Bm(i, i);
      } else {
        not_definite(pk(i, i, n), A(i, i), Bm(i, i));
        return failed();
      }
    }
    if (ifpr == 1) {
      detail::list_raw("");
      detail::list_raw(" Die gegenwärtigen Eigenwerte in *jacobi* sind ");
      detail::list_raw("");
      list_values(eig, n, 6, 20, 12, " ");
    }
    bool conv = true;
    for (std::int64_t i = 1; i <= n && conv; ++i)
      if (!(std::fabs(eig[i - 1] - d[i - 1]) <= rtol * d[i - 1])) conv = false;
    const double eps2 = rtol * rtol;
    for (std::int64_t j = 1; j <= n - 1 && conv; ++j)
      for (std::int64_t k = j + 1; k <= n && conv; ++k) {
        const double epa = (A(j, k) / A(j, j)) * (A(j, k) / A(k, k));
        const double epb = (Bm(j, k) / Bm(j, j)) * (Bm(j, k) / Bm(k, k));
        if (!(epa < eps2 && epb < eps2)) conv = false;
      }
    if (conv) break;
    std::copy(eig, eig + n, d);
    if (s >= nsmax) break;
  }
  for (std::int64_t i = 1; i <= n; ++i) {
    const double b = std::sqrt(Bm(i, i));
    for (std::int64_t r = 1; r <= n; ++r) q(r, i) /= b;
  }
  return 0;
}

int SCHECK(const double* eig, const double* rel, double* up, double* low, double* cluster, std::int32_t* count,
           std::int32_t nc, std::int32_t& nei, double rtol, double& shift) {
  detail::trace("<MODAL> SCHECK");
  for (std::int32_t i = 0; i < nc; ++i) {
    up[i] = eig[i] * 1.01;
    low[i] = eig[i] * 0.99;
  }
  std::int32_t m = 0;
  for (std::int32_t i = 0; i < nc; ++i)
    if (rel[i] < rtol) ++m;
  if (m == 0) {
    detail::prot(" SCHECK: FEHLER kein Eigenwert         ");
    detail::prot_raw(std::string(14, ' ') + " gefunden!!        ");
    detail::prot_raw(" ");
    return detail::fail("<MODAL> SCHECK");
  }
  for (std::int32_t i = 0; i < m; ++i) count[i] = 1;
  std::int32_t ncl = 1;  // clusters so far
  if (m == 1) {
    cluster[0] = up[0];
  } else {
    count[0] = 1;
    for (std::int32_t i = 2; i <= m; ++i) {
      if (!(up[i - 2] <= low[i - 1])) {
        ++count[ncl - 1];
      } else {
        cluster[ncl - 1] = up[i - 2];
        ++ncl;
        count[ncl - 1] = 1;
      }
    }
    cluster[ncl - 1] = up[m - 1];
    // the members beyond the first counts are the cluster counts
  }
  // extend the last cluster by close approximations that are accurate enough
  if (m < nc) {
    std::int32_t i = m + 1;
    while (i <= nc && !(up[i - 2] <= low[i - 1]) && rel[i - 1] <= rtol) {
      cluster[ncl - 1] = up[i - 1];
      ++count[ncl - 1];
      ++m;
      ++i;
    }
  }
  detail::list_raw("");
  detail::list_raw("");
  detail::list_raw(" obere Grenzen der Eigenwertintervalle");
  detail::list_raw("");
  list_values(cluster, ncl, 3, 22, 14, " ");
  detail::list_raw("");
  detail::list_raw(" Zahl der Eigenwerte in jedem Intervall ");
  auto list_counts = [&]() {
    std::string l = " ";
    for (std::int32_t c = 0; c < ncl; ++c) {
      l += fI(count[c], 22);
      if ((c + 1) % 3 == 0 || c + 1 == ncl) {
        detail::list_raw(l);
        l = " ";
      }
    }
  };
  list_counts();
  for (std::int32_t l = ncl - 1; l >= 1; --l)
    for (std::int32_t e = 0; e < l; ++e) count[l] += count[e];
  detail::list_raw("");
  detail::list_raw(" Zahl der Eigenwerte, die kleiner als die jeweilige obere Intervallgrenze sind");
  list_counts();
  std::int32_t l = ncl - 1;
  for (std::int32_t c = 0; c < ncl; ++c)
    if (count[c] >= m) {
      l = c;
      break;
    }
  shift = cluster[l];
  nei = count[l];
  return 0;
}

int SSPACE(const std::int32_t* ID, double* K, double* M, const std::int32_t* maxa, double* X, double* eig, double* T,
           double* W, double* ar, double* br, double* Q, double* err, double* rel, double* up, double* low,
           double* cluster, std::int32_t neq, std::int32_t neq1, std::int64_t nwk, std::int64_t nwmass,
           std::int32_t neigv, std::int32_t nc, std::int32_t ncp, int& unit, std::int32_t numnp) {
  (void)neq1;
  detail::trace("<MODAL> SSPACE");
  auto failed = [] { return detail::fail("<MODAL> SSPACE"); };
  unit = tapes.leig[1];
  const std::int64_t n = neq;
  // more eigenvalues than equations would run past the vectors
  if (neigv > neq) {
    detail::prot(" Anzahl der Eigenwerte größer als die Dimension");
    return failed();
  }
  // 1.
  std::fill(X, X + n * nc, 0.0);
  std::fill(Q, Q + static_cast<std::int64_t>(nc) * nc, 0.0);
  std::fill(T, T + n, 0.0);
  std::fill(err, err + nc, 0.0);
  std::fill(eig, eig + nc, 0.0);
  std::fill(ar, ar + ncp, 0.0);
  std::fill(br, br + ncp, 0.0);
  for (double* v : {rel, up, low, cluster}) std::fill(v, v + nc, 0.0);
  const bool sky = nwmass > neq;
  // 2.
  if (dyvar.n_nmass > 0) {
    if (dyvar.imass == 0) {
      if (detail::fm_getd(M, neq, tapes.krest[4], tapes.h_restart) != 0) return failed();
    } else {
      if (detail::fm_getd(T, neq, tapes.krest[4], tapes.h_restart) != 0) return failed();
      for (std::int64_t i = 0; i < n; ++i) (sky ? M[maxa[i] - 1] : M[i]) += T[i];
    }
  }
  // 3.
  if (MINMASS(M, maxa, neq, nwmass) != 0) return failed();
  // 4.
  if (scratch_write(K, nwk) != 0) return failed();
  // 5.
  if (erro.idebug == 1) {
    detail::list_raw(" stiffness");
    for (std::int64_t i = 1; i <= n; ++i)
      for (std::int64_t j = 1; j <= maxa[i] - maxa[i - 1]; ++j)
        detail::list_raw((FreeLine() << static_cast<long long>(j) << " " << static_cast<long long>(i) << " "
                                     << K[maxa[i] - j - 1]).str());
    detail::list_raw(" masse");
    for (std::int64_t i = 1; i <= n; ++i) {
      if (sky)
        for (std::int64_t j = 1; j <= maxa[i] - maxa[i - 1]; ++j)
          detail::list_raw((FreeLine() << static_cast<long long>(j) << " " << static_cast<long long>(i) << " "
                                       << M[maxa[i] - j - 1]).str());
      else
        detail::list_raw((FreeLine() << static_cast<long long>(i) << " " << M[i - 1]).str());
    }
  }
  // 6.
  auto kdiag = [&](std::int64_t i) { return K[maxa[i] - 1]; };
  if (sky) {
    for (std::int64_t i = 0; i < n; ++i) {
      X[i] = M[maxa[i] - 1];
      W[i] = X[i] / kdiag(i);
    }
  } else {
    std::int64_t nd = 0;
    for (std::int64_t i = 0; i < n; ++i) {
      X[i] = M[i];
      W[i] = M[i] / kdiag(i);
      if (M[i] > 0) ++nd;
    }
    if (nc > nd) {
      detail::prot_raw("");
      detail::prot_raw("");
      detail::prot_raw("");
      detail::prot(" STOP, nc (Zahl der Eigenvektoren) ist größer als die Zahl der Massenfreiheitsgrade");
      return failed();
    }
  }
  // 7.
  {
    const std::int64_t d = n / nc;
    std::int64_t L = n - d;
    for (std::int32_t j = 2; j <= nc; ++j) {
      double rt = 0;
      std::int64_t found = 0;
      for (std::int64_t i = 1; i <= L; ++i)
        if (std::isnan(W[i - 1]) || W[i - 1] >= rt) {
          rt = W[i - 1];
          found = i;
        }
      for (std::int64_t i = L; i <= n; ++i)
        if (std::isnan(W[i - 1]) || W[i - 1] > rt) {
          rt = W[i - 1];
          found = i;
        }
      if (found < 1) found = 1;
      T[j - 1] = static_cast<double>(found);
      W[found - 1] = 0;
      X[(j - 1) * n + found - 1] = 1;
      L -= d;
    }
  }
  // 8.
  detail::list_raw("");
  detail::list_raw("");
  detail::list_raw("");
  detail::list_raw(" Freiheitsgrade, die durch die jeweiligen Einheits-Startvektoren angeregt werden");
  {
    std::string l = "   ";
    int c = 0;
    for (std::int32_t j = 2; j <= nc; ++j) {
      l += fF(T[j - 1], 10, 0);
      if (++c % 3 == 0 || j == nc) {
        detail::list_raw(l);
        l = "   ";
      }
    }
  }
  // 9.
  {
    double x = 0.5;
    for (std::int64_t i = 0; i < n; ++i) {
      x = std::pow(3.141592654 + x, 5);
      x -= std::floor(x);
      X[(static_cast<std::int64_t>(nc) - 1) * n + i] += x;
    }
  }
  // 10.
  if (DECOMP(K, maxa, neq, 0) != 0) return failed();
  // 11.
  int iter = 0, state = 0;
  const int ifpr = dyvar.ifpr;
  for (;;) {
    if (detail::stopreq::aborted()) return failed();
    ++iter;
    if (ifpr == 1) {
      detail::list_raw("");
      detail::list_raw("");
      detail::list_raw(" I T E R A T I O N   N U M B E R " + detail::lf::fN(iter, 4));
    }
    std::int64_t ij = 0;
    for (std::int32_t j = 1; j <= nc; ++j) {
      double* xj = X + (j - 1) * n;
      std::copy(xj, xj + n, T);
      if (REDBAK(K, T, maxa, neq) != 0) return failed();
      for (std::int32_t i = j; i <= nc; ++i) ar[ij++] = dot(X + (i - 1) * n, T, n);
      std::copy(T, T + n, xj);
    }
    ij = 0;
    for (std::int32_t j = 1; j <= nc; ++j) {
      double* xj = X + (j - 1) * n;
      if (MLT(T, M, xj, maxa, neq, nwmass) != 0) return failed();
      for (std::int32_t i = j; i <= nc; ++i) br[ij++] = dot(X + (i - 1) * n, T, n);
      if (state == 0) std::copy(T, T + n, xj);
    }
    if (ifpr == 1) {
      list_packed("Projektion von A (matrix ar) ", ar, nc);
      list_packed("Projektion von B (matrix br)", br, nc);
    }
    if (JACOBI(ar, br, Q, eig, W, nc, ncp, 1e-12, 12, ifpr) != 0) return failed();
    if (ifpr == 1) {
      detail::list_raw("");
      detail::list_raw(" AR UND BR NACH DER JACOBI-DIAGONALISIERUNG");
      list_packed("Projektion von A (matrix ar) ", ar, nc);
      list_packed("Projektion von B (matrix br)", br, nc);
    }
    // 6. sort
    for (bool swapped = true; swapped;) {
      swapped = false;
      std::int64_t di = 1;
      for (std::int32_t i = 1; i <= nc - 1; ++i) {
        const std::int64_t dn = di + nc - i + 1;
        if (eig[i] < eig[i - 1]) {
          std::swap(eig[i], eig[i - 1]);
          std::swap(br[di - 1], br[dn - 1]);
          for (std::int64_t r = 0; r < nc; ++r) std::swap(Q[(i - 1) * static_cast<std::int64_t>(nc) + r],
                                                         Q[static_cast<std::int64_t>(i) * nc + r]);
          swapped = true;
        }
        di = dn;
      }
    }
    if (ifpr == 1) {
      detail::list_raw("");
      detail::list_raw(" Eigenwerte von ar-lambda*br ");
      detail::list_raw("");
      list_values(eig, nc, 3, 22, 14);
    }
    // 8. rotate
    {
      std::vector<double> row(static_cast<std::size_t>(nc));
      for (std::int64_t i = 0; i < n; ++i) {
        for (std::int32_t k = 0; k < nc; ++k) row[static_cast<std::size_t>(k)] = X[k * n + i];
        for (std::int32_t j = 0; j < nc; ++j) {
          double s = 0;
          for (std::int32_t k = 0; k < nc; ++k)
            s += row[static_cast<std::size_t>(k)] * Q[static_cast<std::int64_t>(j) * nc + k];
          X[j * n + i] = s;
        }
      }
    }
    if (state > 0) break;
    for (std::int32_t i = 0; i < nc; ++i) {
      double s = 0;
      for (std::int32_t j = 0; j < nc; ++j) s += Q[static_cast<std::int64_t>(j) * nc + i] * Q[static_cast<std::int64_t>(j) * nc + i];
      const double e = eig[i] * eig[i];
      rel[i] = std::sqrt(std::max(s - e, 1e-24 * e) / e);
    }
    if (ifpr == 1) {
      detail::list_raw("");
      detail::list_raw(" Relative Konvergenz der Eigenwerte ");
      detail::list_raw("");
      list_values(rel, nc, 5, 11, 4);
    }
    bool all = true;
    for (std::int32_t i = 0; i < neigv; ++i)
      if (rel[i] > dyvar.rtol) {
        all = false;
        break;
      }
    if (!all) {
      if (iter < dyvar.nitem) continue;
      detail::list_raw("");
      for (const char* l : {" Es wurde keine Konvergenz in der maximalen Anzahl von Iterationsschritten", " erreicht.",
                            "", " Es werden die Werte der gegenwärtigen Iteration übernommen.", "",
                            " Der Test mit der Sturmschen Folge wurde nicht durchgeführt. "})
        detail::list_raw(l);
      // the run ends normally; the console and the protocol say so too
      const FreeLine note = FreeLine("Unterraumiteration: keine Konvergenz nach ") << iter << " Iterationen (nitem)";
      detail::con(note);
      detail::prot(note);
      state = 2;
      dyvar.ifss = 0;
    } else {
      detail::list_raw("");
      detail::list_raw("");
      detail::list_raw("");
      detail::list_raw(" Konvergenz wurde für rtol= " + fE(dyvar.rtol, 10, 4) + " erreicht");
      state = 1;
    }
  }
  // 12.
  detail_eigen_heading(neigv, false);
  for (std::int32_t i = 1; i <= neigv; ++i) {
    const double w = std::sqrt(eig[i - 1]);
    const double f = w / 6.28318530717959;
    const double T1 = 1.0 / f;
    const std::string row = "      " + fI(i, 4) + " " + fF(w, 13, 5) + fF(f, 13, 5) + "  " + fF(T1, 10, 2);
    detail::list_raw(row);
    if (erro.iscreen == 1) detail::con_raw(row);
  }
  // 13.
  detail::list_raw("");
  detail::list_raw("");
  detail::list_raw("");
  detail::list_raw("  DIE BERECHNETEN EIGENWERTE SIND ");
  detail::list_raw("");
  list_values(eig, neigv, 3, 22, 14);
  detail::list_raw("");
  detail::list_raw("");
  detail::list_raw("  DIE BERECHNETEN EIGENVEKTOREN SIND ");
  detail::list_raw("");
  detail::list_raw("");
  for (std::int32_t j = 0; j < neigv; ++j) list_values(X + j * n, n, 5, 11, 4);
  // 14.
  const std::int32_t one = 1;
  const double fone = 1.0;
  for (std::int32_t j = 1; j <= neigv; ++j) {
    const double* xj = X + (j - 1) * n;
    if (WROUT(&one, &fone, ID, xj, xj, xj, neq, numnp, j) != 0) return failed();
  }
  // 15.
  if (scratch_read(K, nwk) != 0) return failed();
  for (std::int32_t l = 0; l < neigv; ++l) {
    const double* xl = X + l * n;
    if (MLT(T, K, xl, maxa, neq, nwk) != 0) return failed();
    const double v = dot(T, T, n);
    if (MLT(W, M, xl, maxa, neq, nwmass) != 0) return failed();
    for (std::int64_t i = 0; i < n; ++i) T[i] -= eig[l] * W[i];
    err[l] = std::sqrt(dot(T, T, n)) / std::sqrt(v);
  }
  detail::list_raw("");
  detail::list_raw("");
  detail::list_raw("  Fehlernormen bzgl. der Eigenwerte ");
  detail::list_raw("");
  list_values(err, neigv, 3, 22, 14);
  // 16.
  if (dyvar.ifss == 1) {
    std::vector<std::int32_t> count(static_cast<std::size_t>(nc));
    std::int32_t nei = 0;
    double shift = 0;
    if (SCHECK(eig, rel, up, low, cluster, count.data(), nc, nei, dyvar.rtol, shift) != 0) return failed();
    detail::list_raw("");
    detail::list_raw("");
    detail::list_raw("");
    detail::list_raw("  Kontrolle mit der Sturmschen Folge wurde mit einem shift von  ");
    detail::list_raw(fE(shift, 22, 14) + "    durchgeführt");
    if (scratch_read(K, nwk) != 0) return failed();
    if (sky) {
      for (std::int64_t k = 0; k < nwk; ++k) K[k] -= shift * M[k];
    } else {
      for (std::int64_t i = 0; i < n; ++i) K[maxa[i] - 1] -= shift * M[i];
    }
    if (DECOMP(K, maxa, neq, 1) != 0) return failed();
    std::int32_t neg = 0;
    for (std::int64_t i = 0; i < n; ++i)
      if (K[maxa[i] - 1] < 0) ++neg;
    detail::list_raw("");
    detail::list_raw("");
    if (neg == nei)
      detail::list_raw("  Es wurden die " + fI(neg, 4) + " kleinsten Eigenwerte gefunden");
    else
      detail::list_raw("  Es fehlen " + fI(neg - nei, 4) + " Eigenwerte  ");
  }
  // 17.
  for (std::int32_t i = 0; i < neigv; ++i) eig[i] = std::sqrt(eig[i]);
  return 0;
}
