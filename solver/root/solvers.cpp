/*
 * Factorises and solves linear equation systems directly, the large ones in skyline or band
 * storage and the small dense ones by Gauss elimination. SOLVER picks the routine from
 * numblk::isolver() and runs it either to factorise (ktr 1) or to solve (ktr 2); the factor
 * overwrites A and the solution overwrites V, so a factorisation has to come before its solves.
 * The skyline and band routines test pivots through lost_pivot, and three of them collect merely
 * small pivots and judge them at the end with pivot_rounding. A stop writes its message, adds the
 * node and direction when the equation table is set, and returns through numio::fail.
 * Factorisations also poll detail::stopreq::aborted() and leave early, with A then partly
 * overwritten.
 */
#include "solver/root/solvers.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>
#include <cmath>
#include <limits>
#include <string_view>
#include <string>

#include "solver/root/assembly.h"
#include "solver/root/blocks_num.h"
#include "solver/root/listfmt.h"
#include "solver/root/numio.h"
#include "solver/root/skyline_kernel.h"
#include "solver/root/phasetimes.h"
#include "solver/root/stopreq.h"

using numio::fE;
using numio::fI;

namespace numsolve {

namespace {
// Equation of the first negative pivot, 0 for none. COLSOL and SOLK reset it when they factorise;
// an unsymmetric SOLK leaves it at 0.
std::int64_t g_first_negative = 0;
}  // namespace

std::int64_t first_negative_pivot() { return g_first_negative; }

namespace {
// Borrowed table of equation numbers, one row of g_directions values per node. The array is not
// copied, so it has to outlive its use by equation_place.
const std::int32_t* g_id = nullptr;
std::int64_t g_nodes = 0;
int g_directions = 0;
}  // namespace

// A count of zero or less clears pointer and counts together, so equation_place needs to test the
// pointer alone.
void set_equation_numbers(const std::int32_t* id, std::int64_t nodes, int directions) {
  g_id = nodes > 0 && directions > 0 ? id : nullptr;
  g_nodes = g_id ? nodes : 0;
  g_directions = g_id ? directions : 0;
}

// Searches the table node by node for n and returns an empty string when there is no table, n is
// below 1 or no entry matches; callers test for empty before printing. With 3 directions, node 2,
// direction 1 is g_id[3].
std::string equation_place(std::int64_t n) {
  if (!g_id || n < 1) return std::string();
  for (std::int64_t k = 1; k <= g_nodes; ++k)
    for (int j = 1; j <= g_directions; ++j)
      if (g_id[(k - 1) * g_directions + (j - 1)] == n)
        return " Gleichung " + std::to_string(n) + ": Knoten " + std::to_string(k) + ", Richtung " +
               std::to_string(j);
  return std::string();
}

// Tells whether elimination has cancelled a pivot down to rounding noise, measured against the
// diagonal value before reduction. The relative limit is max(n, height^2) times epsilon: for n =
// 100 and height 20 it is 400 * 2.2e-16, about 8.9e-14, so an original of 1e6 needs a pivot above
// roughly 8.9e-8. Infinite and NaN pivots count as lost; with an original of 0 only a pivot of 0
// does.
bool lost_pivot(double pivot, double original, std::int64_t n, std::int64_t height) {
  if (!std::isfinite(pivot)) return true;
  const double h = static_cast<double>(height);
  const double limit = std::max(static_cast<double>(n), h * h) * std::numeric_limits<double>::epsilon();
  return std::fabs(pivot) <= limit * std::fabs(original);
}

// Estimates the rounding error that pivot k can carry. It solves L^T w = e_k, for which w^T A w
// equals pivot k, and then sums the same energy with absolute values, which shows how much
// cancelled on the way. The callback column(j, f) must hand f each row i above the diagonal with
// the unit factor's l(j, i), and pivot(m) must give d_m; both are needed for the equations up to
// k.
double pivot_rounding(std::int64_t k, std::int64_t height, const FactorColumn& column,
                      const std::function<double(std::int64_t)>& pivot) {
  const auto at = [](std::int64_t i) { return static_cast<std::size_t>(i); };
  std::vector<double> w(at(k) + 1, 0.0), t(at(k) + 1, 0.0);
  w[at(k)] = 1.0;
  // Goes downwards because w(j) is final only once the columns after j have been taken off. With k
  // = 2 and l(2, 1) = -1, w becomes (1, 1) and t below becomes (2, 1), so d_1 enters s with the
  // factor 4.
  for (std::int64_t j = k; j >= 2; --j) {
    const double wj = w[at(j)];
    if (wj != 0.0) column(j, [&](std::int64_t i, double l) { w[at(i)] -= l * wj; });
  }
  // t = |L^T| |w|
  for (std::int64_t j = 1; j <= k; ++j) {
    const double wj = std::fabs(w[at(j)]);
    t[at(j)] += wj;
    if (wj != 0.0) column(j, [&](std::int64_t i, double l) { t[at(i)] += std::fabs(l) * wj; });
  }
  double s = 0.0, q = 0.0;
  for (std::int64_t m = 1; m <= k; ++m) {
    const double sm = std::fabs(pivot(m)) * t[at(m)] * t[at(m)];
    s += sm;
    q += sm * sm;
  }
  // u is the unit roundoff and g a count of operations per value. The smaller of two estimates is
  // returned: the worst case, where errors add up linearly, and the probable one, where they add
  // as a root of squares.
  const double u = std::numeric_limits<double>::epsilon() / 2.0, g = static_cast<double>(height + 8);
  return std::min(g * u * s, kProbable * std::sqrt(g) * u * std::sqrt(q));
}

}  // namespace numsolve

namespace {

using numsolve::lost_pivot;

// The stop message of a factorisation goes to the console and, so that it
// stays with the run's files, to the protocol as well.
void stop_line(std::string_view text) {
  numio::screen(text);
  numio::proto(text);
}

// Dot product of two contiguous runs, with four partial sums so that the
// multiply-adds of the skyline's inner products overlap.
inline double dot(const double* x, const double* y, std::int64_t n) {
  double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
  std::int64_t l = 0;
  for (; l + 4 <= n; l += 4) {
    s0 += x[l] * y[l];
    s1 += x[l + 1] * y[l + 1];
    s2 += x[l + 2] * y[l + 2];
    s3 += x[l + 3] * y[l + 3];
  }
  for (; l < n; ++l) s0 += x[l] * y[l];
  // The pairing of the partial sums fixes the order of the additions; changing it changes the last
  // digits of the factor.
  return (s0 + s1) + (s2 + s3);
}

// The node and direction of the equation a stop names, after its lines.
void place_line(std::int64_t n) {
  if (const std::string p = numsolve::equation_place(n); !p.empty()) stop_line(p);
}

// The stop of the skyline factorisations: two empty lines, the headline,
// the equation and the pivot, the node and direction of the equation, then
// the routine's tag.
int skyline_stop(std::string_view head, std::string_view equation, std::int64_t n, double d, std::string_view tag) {
  stop_line("");
  stop_line("");
  stop_line(head);
  stop_line("");
  stop_line(std::string(equation) + detail::lf::fN(n, 4));
  stop_line("");
  stop_line(" pivot =  " + fE(d, 20, 12));
  place_line(n);
  return numio::fail(tag);
}

int colsol_zero_pivot(std::int64_t n, double d) {
  return skyline_stop(" STOP - Stiffness matrix not positve definite", " nonpositve pivot for equation  ", n, d,
                      "<ROOT> COLSOL");
}

int cholvb_not_pd(std::int64_t n, double d) {
  return skyline_stop(" STOP - Steifigkeitsmartix nicht pos.definit ", " nicht pos. pivot in Gleichung  ", n, d,
                      "<ROOT> CHOLVB");
}

// Unlike skyline_stop this writes to the protocol alone, not to the screen.
int solk_zero_pivot(std::int64_t n) {
  numio::proto("*** ERROR, ZERO PIVOT EQUATION " + detail::lf::fN(n, 5));
  if (const std::string p = numsolve::equation_place(n); !p.empty()) numio::proto(p);
  return numio::fail("<EQ> SOL");
}

// Dense Gauss elimination with row pivoting for nrhs right-hand sides in B
// (column by column, leading dimension n).
int gauss(double* A, double* B, std::int32_t n, std::int32_t nrhs, const char* tag) {
  auto a = [&](std::int64_t i, std::int64_t k) -> double& { return A[(i - 1) + (k - 1) * n]; };
  auto b = [&](std::int64_t i, std::int64_t c) -> double& { return B[(i - 1) + (c - 1) * n]; };
  auto singular = [&](std::int64_t col) {
    numio::proto("");
    numio::proto(" S I N G U L A E R E   M A T R I X      column : " + detail::lf::fN(col, 4));
    return numio::fail(tag);
  };
  if (n <= 0) return 0;
  for (std::int64_t k = 1; k <= n - 1; ++k) {
    std::int64_t p = k;
    double piv = a(k, k);
    for (std::int64_t i = k + 1; i <= n; ++i)
      if (std::fabs(a(i, k)) >= std::fabs(piv)) {
        piv = a(i, k);
        p = i;
      }
    if (piv == 0.0 || std::isnan(piv)) return singular(k);
    if (p != k) {
      // Swapping starts at column k: the places to the left hold old multipliers, which are not
      // read again because B is reduced in the same pass.
      for (std::int64_t j = k; j <= n; ++j) std::swap(a(k, j), a(p, j));
      for (std::int64_t c = 1; c <= nrhs; ++c) std::swap(b(k, c), b(p, c));
    }
    for (std::int64_t i = k + 1; i <= n; ++i) {
      a(i, k) = a(i, k) / a(k, k);
      for (std::int64_t j = k + 1; j <= n; ++j) a(i, j) -= a(k, j) * a(i, k);
      for (std::int64_t c = 1; c <= nrhs; ++c) b(i, c) -= b(k, c) * a(i, k);
    }
  }
  // The loop above ends at n - 1, so the last pivot needs its own test before the
  // back-substitution divides by it.
  if (a(n, n) == 0.0 || std::isnan(a(n, n))) return singular(n);
  for (std::int64_t c = 1; c <= nrhs; ++c) {
    b(n, c) = b(n, c) / a(n, n);
    for (std::int64_t k = n - 1; k >= 1; --k) {
      double s = b(k, c);
      for (std::int64_t l = k + 1; l <= n; ++l) s -= a(k, l) * b(l, c);
      b(k, c) = s / a(k, k);
    }
  }
  return 0;
}

}  // namespace

// Calls the routine for the configured solver type; other ktr values than 1 are timed as solving.
// A and maxa must be unchanged between the call with ktr 1 and those with ktr 2, since the solve
// reads the factor left in A.
int SOLVER(double* A, double* V, const std::int32_t* maxa, int ktr) {
  const phasetimes::Scope timed(ktr == 1 ? phasetimes::kFactor : phasetimes::kSolve);
  if (numio::trace("<ROOT>  SOLVER")) return numio::fail("<ROOT> SOLVER");
  const std::int32_t neq = numblk::neq();
  int rc = 0;
  switch (numblk::isolver()) {
    case 1:
      rc = COLSOL(A, V, maxa, neq, ktr);
      break;
    case 2:
      if (ktr == 1)
        rc = CHTRO2(A, maxa, ::dim.neqblock, numblk::nband(), neq, numblk::run.block_switch);
      else
        rc = CHBSO2(A, V, maxa, ::dim.neqblock, numblk::nband(), neq, numsolve::kStmUnit,
                    numblk::run.block_switch);
      break;
    case 3:
      rc = CHOLVB(A, V, maxa, neq, numblk::nwk(), ktr);
      break;
    case 4:
    case 5: {
      int fac = 0, sol = 0;
      if (ktr == 1) {
        fac = 1;
      } else if (ktr == 2) {
        sol = 1;
      } else {
        numio::proto(" ktr = " + numio::ld(std::int64_t{ktr}) + " false value!");
        return numio::fail("<ROOT> SOLVER");
      }
      // A holds three runs one after the other: L values above the diagonal, neq diagonal values
      // and, for an unsymmetric matrix, L values below it. In the symmetric case al just points at
      // the upper values again.
      const std::int64_t L = numblk::run.nprofile;
      const int unsym = ::sulmsys.iunsym;
      double* au = A;
      double* ad = A + L;
      double* al = unsym == 1 ? A + L + neq : A;
      rc = SOLK(au, ad, al, V, maxa, neq, fac, sol, unsym);
      break;
    }
    default:
      numio::screen(" solver type not implemented " + numio::ld(static_cast<std::int64_t>(numblk::isolver())));
      rc = 1;
  }
  if (rc != 0) return numio::fail("<ROOT> SOLVER");
  return 0;
}

// Factorises A into L D L^T for ktr <= 1, otherwise solves with that factor. Column j starts with
// its diagonal at maxa(j) and runs upwards from there: with maxa = 1, 2, 4, 7, column 3 has its
// diagonal at 4, A(2,3) at 5 and A(1,3) at 6. maxa needs neq + 1 entries, the last one marking the
// end of column neq.
int COLSOL(double* A, double* V, const std::int32_t* maxa, std::int32_t neq, int ktr) {
  if (numio::trace("<ROOT>  COLSOL")) return numio::fail("<ROOT> COLSOL");
  // 1-based views: a(k) = A[k - 1], mx(i) = maxa[i - 1], v(i) = V[i - 1].
  auto mx = [&](std::int64_t i) -> std::int64_t { return maxa[i - 1]; };
  if (ktr <= 1) {
    // Columns in blocks (skyline_kernel.h): the rows above a block are
    // reduced for all its columns at once, each row inside the block is
    // taken off the later columns once its column is done; the divisions
    // and the pivots column by column as below.
    bool negative = false;
    numsolve::g_first_negative = 0;
    std::int64_t hmax = 1;
    std::vector<std::int64_t> small;
    // The result can be ignored: without room for the reciprocals divide_column divides instead.
    skyline::begin_factor(neq);
    for (std::int64_t n0 = 1; n0 <= neq; n0 += skyline::kBlock) {
      if (detail::stopreq::aborted()) return numio::fail("<ROOT> COLSOL");
      const std::int64_t n1 = std::min<std::int64_t>(neq, n0 + skyline::kBlock - 1);
      // Without its scratch panel the block's columns are reduced one by
      // one.
      const bool panel = skyline::begin_block(A, maxa, n0, n1);
      for (std::int64_t n = n0; n <= n1; ++n) {
        // kh + 1 is the number of values above the diagonal, so kh is -1 for a column with a
        // diagonal only and 0 for a single value, which has no row above it to be reduced by. For
        // maxa(3) = 4 and maxa(4) = 7, kh is 1.
        const std::int64_t kn = mx(n), kl = kn + 1, ku = mx(n + 1) - 1, kh = ku - kl;
        // Largest column height so far, diagonal included; it sets the tolerance of lost_pivot and
        // later the operation count of pivot_rounding.
        hmax = std::max(hmax, ku - kn + 1);
        if (panel) {
          skyline::finish_column(n);
        } else if (kh > 0) {
          // Rows k = n - kh .. n - 1 of the column: A(klt) with
          // klt = kn + n - k, reduced by the ic = k - (n - kh) + 1 rows above
          // it, at most the nd values above the diagonal of column k.
          for (std::int64_t k = n - kh; k <= n - 1; ++k) {
            const std::int64_t ic = k - (n - kh) + 1, klt = kn + n - k;
            const std::int64_t ki = mx(k);
            const std::int64_t nd = mx(k + 1) - ki - 1;
            // Column k already holds divided values while column n is still undivided, so the
            // product needs no pivot. For maxa = 1, 2, 4, 7, n = 3 and k = 2, klt is 5 and A(2,3)
            // loses A(1,2) * A(1,3).
            if (nd > 0) A[klt - 1] -= skyline::dot(A + ki, A + klt, std::min(ic, nd));
          }
        }
        // Has to be read before divide_column's sum comes off the diagonal; the pivot tests
        // compare against this value.
        const double original = A[kn - 1];
        // c = A(kk) / pivot of its row, b = sum c A(kk), pivot = A(kn) - b.
        if (kh >= 0) A[kn - 1] -= skyline::divide_column(A + kl - 1, A, maxa, n, kh + 1);
        const double d = A[kn - 1];
        // A pivot of 0, one that has lost its digits to rounding (a
        // mechanism or missing supports) or one that is no number stops the
        // factorisation; a clearly negative pivot is reported after it.
        if (d == 0.0 || lost_pivot(d, original, n, hmax)) return colsol_zero_pivot(n, d);
        // A suspicious pivot does not stop the run here; it is judged after the loop, when hmax is
        // final.
        if (std::fabs(d) < numsolve::kSmallPivot * std::fabs(original)) small.push_back(n);
        if (d < 0.0 && !negative) {
          negative = true;
          numsolve::g_first_negative = n;
        }
        // The pivot must be set before later columns are divided, and row n may come off the rest
        // of the block only after its own division.
        skyline::set_pivot(n, d);
        if (panel) skyline::apply_row(n);
      }
    }
    // The small pivots judged by the rounding they can carry: A(maxa(j) + j
    // - i) holds l(j, i) for the rows i above the diagonal of column j.
    const auto column = [&](std::int64_t j, const std::function<void(std::int64_t, double)>& f) {
      // kk - kn is the distance above the diagonal, so the row is j - (kk - kn), matching the
      // upward order of the column.
      const std::int64_t kn = mx(j), ku = mx(j + 1) - 1;
      for (std::int64_t kk = kn + 1; kk <= ku; ++kk) f(j - (kk - kn), A[kk - 1]);
    };
    const auto pivot = [&](std::int64_t m) { return A[mx(m) - 1]; };
    for (const std::int64_t n : small)
      if (std::fabs(pivot(n)) <= numsolve::pivot_rounding(n, hmax, column, pivot))
        return colsol_zero_pivot(n, pivot(n));
    if (negative)
      numio::listing(" negative Steifigkeitsmatrix in Laststufe " + fI(numblk::step(), 6));
    return 0;
  }
  // Reduction of the right-hand side.
  for (std::int64_t n = 1; n <= neq; ++n) {
    const std::int64_t kl = mx(n) + 1, ku = mx(n + 1) - 1;
    if (ku - kl >= 0) {
      std::int64_t k = n;
      double c = 0.0;
      for (std::int64_t kk = kl; kk <= ku; ++kk) {
        --k;
        c += A[kk - 1] * V[k - 1];
      }
      V[n - 1] -= c;
    }
  }
  // Divides by the pivots without a test; the factorisation has refused zero ones.
  for (std::int64_t n = 1; n <= neq; ++n) V[n - 1] /= A[mx(n) - 1];
  // Back-substitution.
  for (std::int64_t n = neq; n >= 2; --n) {
    const std::int64_t kl = mx(n) + 1, ku = mx(n + 1) - 1;
    const double vn = V[n - 1];
    std::int64_t k = n;
    for (std::int64_t kk = kl; kk <= ku; ++kk) {
      --k;
      V[k - 1] -= A[kk - 1] * vn;
    }
  }
  return 0;
}

// Band Cholesky factorisation, A = U^T U, in a buffer of p rows of nband values. Buffer row i
// holds the diagonal in B(i, 1) and the value m - 1 columns to its right in B(i, m). With
// block_switch 2 the rows are read and written as records, so the matrix may be longer than the
// buffer; maxa supplies the column heights that shorten the sums.
int CHTRO2(double* A, const std::int32_t* maxa, std::int64_t p, std::int32_t nband, std::int32_t neq,
           int block_switch) {
  if (numio::trace("<ROOT>  chtro2  ")) return numio::fail("<ROOT> CHTRO2");
  const std::int64_t q = nband, n = neq;
  auto B = [&](std::int64_t i, std::int64_t m) -> double& { return A[(i - 1) * q + (m - 1)]; };
  auto mx = [&](std::int64_t i) -> std::int64_t { return maxa[i - 1]; };
  auto not_pd = [&](std::int64_t i, double v, std::int64_t h, std::int64_t g) {
    stop_line(" Matrix nicht pos.  definit  in Zeile" + detail::lf::fN(i, 6) + fE(v, 15, 7) + detail::lf::fN(h, 5) +
              detail::lf::fN(g, 5));
    place_line(g);
    return numio::fail("<ROOT> CHTRO2");
  };
  if (n <= 0) return 0;
  if (q <= 0 || p < q || p <= 0) return numio::fail("<ROOT> CHTRO2");
  if (detail::stopreq::aborted()) return numio::fail("<ROOT> CHTRO2");
  int e = 0;
  // rec is the next record, rest the rows still to be loaded, last the last row in use, done the
  // rows written after the block, s the first buffer row to fill and g the equation in hand. With
  // p = 5, q = 3 and n = 8, the first block reads records 1 to 5 and writes 1 to 3, the second
  // reads 6 to 8 and writes 4 to 8.
  std::int64_t rec = 1, rest = n - p, last = p, done = p - q + 1, s = 1, g = 1;
  double d = 0.0;
  bool first_block = true;
  std::int64_t hmax = 1;
  for (;;) {
    const bool last_block = rest < 1;
    // rest is zero or negative here, so p + rest shortens the final block to the rows that exist;
    // no rows are kept back for a next one.
    if (last_block) {
      last = p + rest;
      done = last;
    }
    for (std::int64_t i = s; i <= last; ++i) {
      if (block_switch == 2 && RESTM(&B(i, 1), rec, numsolve::kStmUnit, q)) return numio::fail("<ROOT> CHTRO2");
      ++rec;
    }
    // Steps back to the record of buffer row 1, because the rows carried over from the block
    // before are written with this one.
    rec -= last;
    std::int64_t first_row = q;
    if (first_block) {
      first_block = false;
      // The first diagonal gets the same test as every later one.
      const double d1 = B(1, 1);
      if (!(d1 > 0.0) || !std::isfinite(d1)) return not_pd(1, d1, 1, 1);
      B(1, 1) = std::sqrt(d1);
      for (std::int64_t m = 2; m <= q; ++m) B(1, m) /= B(1, 1);
      d = B(1, 1);
      // Keeps the product of the factor's diagonal values as d * 10^e so that it cannot overflow:
      // 250 becomes 0.25 with e = 3.
      while (std::fabs(d) > 1.0) {
        d /= 10.0;
        ++e;
      }
      s = q;
      first_row = 2;
    }
    for (std::int64_t i = first_row; i <= last; ++i) {
      if (detail::stopreq::aborted()) return numio::fail("<ROOT> CHTRO2");
      ++g;
      const std::int64_t h = mx(g + 1) - mx(g);
      hmax = std::max(hmax, h);
      const double original = B(i, 1);
      double v = original;
      for (std::int64_t k = 2; k <= h; ++k) v -= B(i - k + 1, k) * B(i - k + 1, k);
      // The negated comparison also catches NaN. A negative value stops here too, since its square
      // root is needed next.
      if (!(v > 0.0) || lost_pivot(v, original, g, hmax)) return not_pd(i, v, h, g);
      B(i, 1) = std::sqrt(v);
      d *= B(i, 1);
      while (std::fabs(d) > 1.0) {
        d /= 10.0;
        ++e;
      }
      if (last_block && i == last) break;
      const std::int64_t mlast = std::min<std::int64_t>(q, n - g + 1);
      for (std::int64_t m = 2; m <= mlast; ++m) {
        const std::int64_t l = g + m - 1;
        // Rows above g that columns g and l share, plus one. A column l of height 5 with m = 3
        // gives at most t = 3, hence two products; t <= 1 leaves the value unreduced.
        const std::int64_t t = std::min<std::int64_t>(mx(l + 1) - mx(l) - (m - 1), h);
        double c = B(i, m);
        for (std::int64_t k = 2; k <= t; ++k) c -= B(i - k + 1, k) * B(i - k + 1, k + m - 1);
        B(i, m) = c / B(i, 1);
      }
    }
    for (std::int64_t i = 1; i <= done; ++i) {
      if (block_switch == 2 && WRSTM(&B(i, 1), rec, numsolve::kStmUnit, q)) return numio::fail("<ROOT> CHTRO2");
      ++rec;
    }
    if (last_block) {
      numio::proto(" determinant " + numio::ld(d) + " " + numio::ld(std::int64_t{e}));
      if (numio::trace("out chtro2 ")) return numio::fail("<ROOT> CHTRO2");
      return 0;
    }
    // The last q - 1 finished rows move to the top, since the next q - 1 columns may still reach
    // up into them. Copying in ascending order reads each row before it can be overwritten.
    for (std::int64_t r = 1; r <= q - 1; ++r)
      for (std::int64_t m = 1; m <= q; ++m) B(r, m) = B(done + r, m);
    rec += q - 1;
    rest -= done;
  }
}

// Solves with the factor of CHTRO2, first U^T y = V, then U x = y, both in place. Without record
// switching (block_switch other than 2) the backward pass starts at buffer row p, which is
// equation neq only when p = neq.
int CHBSO2(double* A, double* V, const std::int32_t* maxa, std::int64_t p, std::int32_t nband,
           std::int32_t neq, int unit, int block_switch) {
  if (numio::trace("<ROOT>  chbso2  ")) return numio::fail("<ROOT> CHBSO2");
  const std::int64_t q = nband, n = neq;
  auto B = [&](std::int64_t i, std::int64_t m) -> double& { return A[(i - 1) * q + (m - 1)]; };
  auto mx = [&](std::int64_t i) -> std::int64_t { return maxa[i - 1]; };
  if (n <= 0) return 0;
  if (q <= 0 || p < q || p <= 0) return numio::fail("<ROOT> CHBSO2");
  std::int64_t rec = 1, s = 1, rest = n - q + 1, step = p - q + 1, o = 0, last = p, g = 0;
  for (;;) {
    // After the first subtraction rest is n - p, the rows beyond the buffer, as in CHTRO2; a
    // negative value shortens last.
    rest -= step;
    if (rest < 1) last += rest;
    for (std::int64_t i = s; i <= last; ++i) {
      if (block_switch == 2 && RESTM(&B(i, 1), rec, unit, q)) return numio::fail("<ROOT> CHBSO2");
      ++rec;
    }
    for (std::int64_t i = s; i <= last; ++i) {
      ++g;
      double c = V[g - 1];
      if (g > 1) {
        const std::int64_t h = mx(g + 1) - mx(g);
        // o is the number of equations shifted out of the buffer, so buffer row i is equation o +
        // i and V[o + i - k] belongs to the factor row k - 1 above it.
        for (std::int64_t k = 2; k <= h; ++k) c -= V[o + i - k] * B(i - k + 1, k);
      }
      V[g - 1] = c / B(i, 1);
    }
    s = q;
    if (rest < 1) break;
    o += step;
    for (std::int64_t r = 1; r <= q - 1; ++r)
      for (std::int64_t m = 1; m <= q; ++m) B(r, m) = B(step + r, m);
  }
  // Backward pass.
  rec = n;
  std::int64_t r = p;
  if (block_switch == 2 && RESTM(&B(p, 1), rec, unit, q)) return numio::fail("<ROOT> CHBSO2");
  V[n - 1] /= B(r, 1);
  std::int64_t l = 1;
  for (std::int64_t e = n - 1; e >= 1; --e) {
    // l is the smaller of q and the number of equations from e to n, which keeps the sum below
    // from reading past the end of V.
    if (l < q) ++l;
    --rec;
    if (block_switch == 2) {
      // The backward pass needs just the row of equation e, so each record is read into buffer row
      // 1 and replaces the one before.
      r = 1;
      if (RESTM(&B(1, 1), rec, unit, q)) return numio::fail("<ROOT> CHBSO2");
    } else {
      --r;
    }
    double c = V[e - 1];
    for (std::int64_t k = 2; k <= l; ++k) c -= B(r, k) * V[e + k - 2];
    V[e - 1] = c / B(r, 1);
  }
  if (numio::trace("out chbso2 ")) return numio::fail("<ROOT> CHBSO2");
  return 0;
}

// Cholesky factorisation by rows, A = G G^T, for ktr other than 2, otherwise the two triangular
// solves. Row i lies in ascending columns and ends with its diagonal at maxa(i), the reverse of
// the order in COLSOL.
int CHOLVB(double* A, double* V, const std::int32_t* maxa, std::int32_t neq, std::int64_t nwk, int ktr) {
  if (numio::trace("<ROOT>  CHOLVB")) return numio::fail("<ROOT> CHOLVB");
  if (neq <= 0) return 0;
  auto mx = [&](std::int64_t i) -> std::int64_t { return maxa[i - 1]; };
  // Shift that makes a(j + dd(i)) the value in row i, column j; f(i) is the row's first stored
  // column. With maxa = 1, 3, 5, row 3 has dd = 2 and f = 2: column 2 at place 4, the diagonal at
  // 5.
  auto dd = [&](std::int64_t i) -> std::int64_t { return mx(i) - i; };
  auto f = [&](std::int64_t i) -> std::int64_t { return i == 1 ? 1 : mx(i - 1) - dd(i) + 1; };
  auto a = [&](std::int64_t k) -> double& { return A[k - 1]; };
  if (ktr != 2) {
    if (detail::stopreq::aborted()) return numio::fail("<ROOT> CHOLVB");
    const double a1 = a(1);
    if (!(a1 > 0.0) || !std::isfinite(a1)) return cholvb_not_pd(1, a1);
    a(1) = std::sqrt(a1);
    std::int64_t hmax = 1;
    std::vector<std::int64_t> small;
    for (std::int64_t i = 2; i <= neq; ++i) {
      if (detail::stopreq::aborted()) return numio::fail("<ROOT> CHOLVB");
      const std::int64_t di = dd(i), fi = f(i);
      hmax = std::max(hmax, i - fi + 1);
      double c = 0.0;
      for (std::int64_t j = fi; j <= i; ++j) {
        c = a(j + di);
        if (j > 1) {
          const std::int64_t dj = dd(j);
          // The product runs over columns stored in both rows; starting before the later of the
          // two first columns would read values of a neighbouring row.
          const std::int64_t l0 = std::max(fi, f(j));
          c -= dot(A + (l0 + di - 1), A + (l0 + dj - 1), j - l0);
        }
        // The diagonal is not stored back, so after the loop c is the reduced pivot while a(mx(i))
        // still holds the original for the tests below.
        if (j < i) a(j + di) = c / a(j + dd(j));
      }
      if (!(c > 0.0) || lost_pivot(c, a(mx(i)), i, hmax)) return cholvb_not_pd(i, c);
      if (c < numsolve::kSmallPivot * a(mx(i))) small.push_back(i);
      a(mx(i)) = std::sqrt(c);
    }
    // The small pivots judged by the rounding they can carry: row i of the
    // square-root factor G holds G(i, j), j = f(i) .. i - 1, and the unit
    // factor's l(i, j) is G(i, j) / G(j, j), the pivot d_j = G(j, j)^2.
    const auto column = [&](std::int64_t i, const std::function<void(std::int64_t, double)>& g) {
      const std::int64_t di = dd(i);
      for (std::int64_t j = f(i); j <= i - 1; ++j) g(j, a(j + di) / a(mx(j)));
    };
    const auto pivot = [&](std::int64_t m) { return a(mx(m)) * a(mx(m)); };
    for (const std::int64_t i : small)
      if (pivot(i) <= numsolve::pivot_rounding(i, hmax, column, pivot)) return cholvb_not_pd(i, pivot(i));
    return 0;
  }
  // Forward pass with G by rows, then the backward pass with its transpose, which takes each
  // finished V(i) off the earlier equations. Both divide by the diagonal because G is not a unit
  // factor.
  V[0] /= a(1);
  for (std::int64_t i = 2; i <= neq; ++i) {
    const std::int64_t di = dd(i);
    double c = V[i - 1];
    for (std::int64_t j = f(i); j <= i - 1; ++j) c -= a(j + di) * V[j - 1];
    V[i - 1] = c / a(mx(i));
  }
  for (std::int64_t i = neq; i >= 2; --i) {
    const std::int64_t di = dd(i);
    V[i - 1] /= a(mx(i));
    const double vi = V[i - 1];
    for (std::int64_t j = f(i); j <= i - 1; ++j) V[j - 1] -= vi * a(j + di);
  }
  V[0] /= a(1);
  return 0;
}

// Factorises, solves or does both in one call, with the diagonal apart in AD. Column j of AU holds
// rows j - jh to j - 1 in ascending order from JP(j), and AL holds row j of the lower part alike.
// With JP = 1, 1, 2, 4, column 3 has A(1,3) at 2 and A(2,3) at 3. The symmetric result is L D L^T
// in AU and AD; the unsymmetric one is a unit L in AL and U in AU and AD.
int SOLK(double* AU, double* AD, double* AL, double* V, const std::int32_t* JP, std::int32_t neq,
         int factorise, int solve, int unsym) {
  if (numio::trace("<EQ>  SOL")) return numio::fail("<EQ> SOL");
  if (neq <= 0) return 0;
  auto jp = [&](std::int64_t i) -> std::int64_t { return JP[i - 1]; };
  auto au = [&](std::int64_t k) -> double& { return AU[k - 1]; };
  auto al = [&](std::int64_t k) -> double& { return AL[k - 1]; };
  auto ad = [&](std::int64_t k) -> double& { return AD[k - 1]; };
  if (factorise == 1 && detail::stopreq::aborted()) return numio::fail("<EQ> SOL");
  if (ad(1) == 0.0 || std::isnan(ad(1))) return solk_zero_pivot(1);
  const bool uns = unsym == 1;
  std::int64_t hmax = 1;
  std::vector<std::int64_t> small;
  // Equation 1 is not visited by the loop below, so its sign is recorded here.
  if (factorise == 1) numsolve::g_first_negative = !uns && ad(1) < 0.0 ? 1 : 0;
  for (std::int64_t j = 2; j <= neq; ++j) {
    if (factorise == 1 && detail::stopreq::aborted()) return numio::fail("<EQ> SOL");
    const std::int64_t jh = jp(j + 1) - jp(j);
    hmax = std::max(hmax, jh + 1);
    const std::int64_t is = j - jh;
    if (factorise == 1) {
      const double original = ad(j);
      if (jh > 0) {
        // The first value of the row has nothing to its left to be reduced by and needs the
        // division alone; the loop starts with the second.
        if (uns) al(jp(j)) = al(jp(j)) / ad(is);
        std::int64_t jj = is + 1;
        for (std::int64_t i = jp(j) + 1; i <= jp(j + 1) - 1; ++i, ++jj) {
          const std::int64_t e = jp(jj + 1);
          // Number of values that column jj and column j share above row jj. e is one past the end
          // of column jj, so e - t and i - t both address row jj - t.
          const std::int64_t m = std::min(jp(jj + 1) - jp(jj), jj - is);
          if (m > 0) {
            if (!uns) {
              double c = 0.0;
              for (std::int64_t t = 1; t <= m; ++t) c += au(e - t) * au(i - t);
              au(i) -= c;
            } else {
              double c = 0.0, c2 = 0.0;
              for (std::int64_t t = 1; t <= m; ++t) {
                c += al(e - t) * au(i - t);
                c2 += au(e - t) * al(i - t);
              }
              au(i) -= c;
              // The lower value is divided at once, while the upper one stays undivided as part of
              // U. Both sums use the values before this row, so neither update disturbs the other.
              al(i) = (al(i) - c2) / ad(jj);
            }
          } else if (uns) {
            al(i) = al(i) / ad(jj);
          }
        }
        jj = is;
        for (std::int64_t i = jp(j); i <= jp(j + 1) - 1; ++i, ++jj) {
          if (!uns) {
            const double u = au(i) / ad(jj);
            // The diagonal takes the undivided value times the divided one, so au(i) may be
            // overwritten only afterwards.
            ad(j) -= au(i) * u;
            au(i) = u;
          } else {
            ad(j) -= au(i) * al(i);
          }
        }
      }
      // Every diagonal is tested, also that of a column without values
      // above it, so that a zero never reaches the back-substitution.
      if (ad(j) == 0.0 || lost_pivot(ad(j), original, j, hmax)) return solk_zero_pivot(j);
      if (!uns && ad(j) < 0.0 && numsolve::g_first_negative == 0) numsolve::g_first_negative = j;
      if (!uns && std::fabs(ad(j)) < numsolve::kSmallPivot * std::fabs(original)) small.push_back(j);
    }
    // Column j is final at this point, so the right-hand side can be reduced in the same pass. If
    // a small pivot stops the call after the loop, V has already been changed.
    if (solve == 1 && jh > 0) {
      double* w = uns ? AL : AU;
      double c = 0.0;
      for (std::int64_t t = 0; t <= jh - 1; ++t) c += w[jp(j) + t - 1] * V[is + t - 1];
      V[j - 1] -= c;
    }
  }
  // The small pivots of a symmetric matrix judged by the rounding they can
  // carry (the unsymmetric one has no energy to judge them by): column j
  // of the unit factor, au(jp(j) + t) = l(j, is + t), is = j - jh.
  const auto column = [&](std::int64_t j, const std::function<void(std::int64_t, double)>& f) {
    const std::int64_t is = j - (jp(j + 1) - jp(j));
    for (std::int64_t i = jp(j); i <= jp(j + 1) - 1; ++i) f(is + (i - jp(j)), au(i));
  };
  const auto pivot = [&](std::int64_t m) { return ad(m); };
  for (const std::int64_t j : small)
    if (std::fabs(ad(j)) <= numsolve::pivot_rounding(j, hmax, column, pivot)) return solk_zero_pivot(j);
  // The symmetric factor has a unit diagonal, so the pivots are divided out first. In the
  // unsymmetric case they belong to U, and each V(j) is divided just before it is taken off the
  // rows above.
  if (solve == 1) {
    if (!uns) {
      for (std::int64_t i = 1; i <= neq; ++i) V[i - 1] /= ad(i);
      for (std::int64_t j = neq; j >= 2; --j) {
        const std::int64_t is = j - (jp(j + 1) - jp(j));
        for (std::int64_t k = is; k <= j - 1; ++k) V[k - 1] -= au(jp(j) + k - is) * V[j - 1];
      }
    } else {
      for (std::int64_t j = neq; j >= 1; --j) {
        V[j - 1] /= ad(j);
        const std::int64_t is = j - (jp(j + 1) - jp(j));
        for (std::int64_t k = is; k <= j - 1; ++k) V[k - 1] -= au(jp(j) + k - is) * V[j - 1];
      }
    }
  }
  return 0;
}

// Solves for one right-hand side; A is overwritten and B returns the solution.
int DGAUS(double* A, double* B, std::int32_t n) {
  if (numio::trace("<ROOT>  DGAUS")) return numio::fail("<ROOT> DGAUS");
  return gauss(A, B, n, 1, "<ROOT> DGAUS");
}

// Solves for n right-hand sides at once, so B returns the inverse of A when it holds the unit
// matrix on entry.
int INVGAUS(double* A, double* B, std::int32_t n) { return gauss(A, B, n, n, "<ROOT> INVGAUS"); }
