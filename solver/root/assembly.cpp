#include "solver/root/assembly.h"

#include <array>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "solver/libs/daunit.h"
#include "solver/libs/history.h"
#include "solver/libs/lebytes.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/numio.h"
#include "solver/root/phasetimes.h"
#include "solver/root/solvers.h"

namespace numasm {

GroupHooks hooks;

namespace {

// Packed upper triangle by rows: entry (i, j), i <= j.
inline std::int64_t packed_rows(std::int64_t i, std::int64_t j, std::int64_t nd) {
  return (i - 1) * nd - (i - 1) * (i - 2) / 2 + (j - i + 1);
}

int addban_fault(std::int64_t i, std::int64_t j, std::int64_t m, std::int64_t nd) {
  numio::proto(" ADDBAN: FEHLER i,j,m,nd " + numio::nums({i, j, m, nd}));
  return 1;
}

// A coupling outside the profile of its column would be added to another
// column's values.
int assel_fault(std::int64_t i, std::int64_t j, std::int64_t nd) {
  numio::proto(" ASSEL: FEHLER i,j,nd " + numio::nums({i, j, nd}));
  return 1;
}

}  // namespace

int stm_open(int unit, std::string_view name, std::string_view status, std::int32_t nband) {
  if (nband < 1) return 1;
  return detail::du_open(unit, name, status, 8 * std::int64_t{nband});
}

int stm_close(int unit) { return detail::du_close(unit); }

std::int64_t addresses(int isolver, const std::int32_t* mht, std::int32_t neq, std::int32_t* maxa,
                       std::int32_t& nband) {
  auto h = [&](std::int64_t i) -> std::int64_t { return mht[i - 1]; };
  std::vector<std::int64_t> m(static_cast<std::size_t>(neq) + 2, 0);
  std::int64_t biggest = 0;
  for (std::int64_t i = 2; i <= neq; ++i) biggest = std::max(biggest, h(i));
  nband = static_cast<std::int32_t>(biggest + 1);
  std::int64_t count = 0;
  switch (isolver) {
    case 1:
    case 2:
      m[1] = 1;
      if (neq >= 1) m[2] = 2;
      for (std::int64_t i = 2; i <= neq; ++i) m[i + 1] = m[i] + h(i) + 1;
      count = neq >= 1 ? m[neq + 1] - 1 : 0;
      break;
    case 3:
      m[1] = 1;
      for (std::int64_t i = 2; i <= neq; ++i) m[i] = m[i - 1] + h(i) + 1;
      count = neq >= 1 ? m[neq] : 0;
      break;
    case 4:
    case 5:
      m[1] = 1;
      if (neq >= 1) m[2] = 1;
      for (std::int64_t i = 3; i <= neq + 1; ++i) m[i] = m[i - 1] + h(i - 1);
      count = neq >= 1 ? m[neq + 1] - 1 : 0;
      break;
    default:
      break;
  }
  for (std::int64_t i = 1; i <= neq + 1; ++i) {
    if (m[i] > std::numeric_limits<std::int32_t>::max()) return -1;
    maxa[i - 1] = static_cast<std::int32_t>(m[i]);
  }
  return count;
}

bool active(const std::int32_t* lm, std::int32_t nd) {
  if (numblk::run.block_switch != 2) return true;
  std::int32_t flag = 0;
  ACTEL(flag, lm, nd);
  return flag != 0;
}

int add_mass(double* m, const std::int32_t* maxa, const double* me, const std::int32_t* lm, std::int32_t nd) {
  if (::dyvar.imass == 1) return ADDMA(m, me, lm, nd);
  if (::dyvar.imass == 2) return ADDBAN(m, maxa, me, lm, nd);
  return 0;
}

int add_matrix(double* K, const std::int32_t* maxa, const double* ek, const std::int32_t* lm, std::int32_t nd) {
  const int opt = ::sol.i[6];
  if (opt == 4 || opt == 5) {
    const std::int64_t L = numblk::run.nprofile;
    const std::int64_t neq = ::sol.i[2];
    double* au = K;
    double* ad = K + L;
    double* al = opt == 5 ? K + L + neq : K;
    return ASSEL(1, 0, nd, opt == 5 ? 1 : 0, lm, maxa, ek, nullptr, au, ad, al, nullptr);
  }
  return ADDBAN(K, maxa, ek, lm, nd);
}

}  // namespace numasm

using numasm::addban_fault;
using numasm::assel_fault;
using numasm::packed_rows;

int COLHT(std::int32_t* mht, std::int32_t nd, const std::int32_t* lm) {
  std::int64_t ls = 1000000;
  for (std::int32_t i = 0; i < nd; ++i)
    if (lm[i] > 0 && lm[i] < ls) ls = lm[i];
  for (std::int32_t i = 0; i < nd; ++i) {
    const std::int64_t ii = lm[i];
    if (ii <= 0) continue;
    const std::int64_t h = ii - ls;
    if (h > mht[ii - 1]) mht[ii - 1] = static_cast<std::int32_t>(h);
  }
  return 0;
}

int ACTEL(std::int32_t& flag, const std::int32_t* lm, std::int32_t nd) {
  flag = 0;
  for (std::int32_t i = 0; i < nd; ++i)
    if (lm[i] >= numblk::run.lower && lm[i] <= numblk::run.upper) {
      flag = 1;
      break;
    }
  return 0;
}

int ADDBAN(double* a, const std::int32_t* maxa, const double* s, const std::int32_t* lm, std::int32_t nd) {
  const phasetimes::Scope timed(phasetimes::kAssembly);
  const int opt = numblk::isolver();
  const std::int64_t n = nd;
  const std::int64_t packed = n * (n + 1) / 2;
  auto mx = [&](std::int64_t i) -> std::int64_t { return maxa[i - 1]; };
  for (std::int64_t i = 1; i <= n; ++i) {
    const std::int64_t ii = lm[i - 1];
    if (ii <= 0) continue;
    for (std::int64_t j = 1; j <= n; ++j) {
      const std::int64_t jj = lm[j - 1];
      if (jj <= 0) continue;
      const std::int64_t pos = packed_rows(std::min(i, j), std::max(i, j), n);
      switch (opt) {
        case 1:
          if (jj > ii) break;
          // A coupling above the column height would land in another
          // column: refused instead of corrupting the matrix.
          if (ii - jj > mx(ii + 1) - mx(ii) - 1) return addban_fault(i, j, pos, n);
          a[mx(ii) + ii - jj - 1] += s[pos - 1];
          break;
        case 2: {
          if (ii < numblk::run.lower || ii > numblk::run.upper || jj < ii) break;
          if (pos > packed || jj - ii >= numblk::nband()) return addban_fault(i, j, pos, n);
          a[(ii - numblk::run.lower) * numblk::nband() + jj - ii] += s[pos - 1];
          break;
        }
        case 3: {
          if (jj > ii) break;
          const std::int64_t height = ii == 1 ? 0 : mx(ii) - mx(ii - 1) - 1;
          if (pos > packed || ii - jj > height) return addban_fault(i, j, pos, n);
          a[mx(ii) - ii + jj - 1] += s[pos - 1];
          break;
        }
        default:
          return 0;
      }
    }
  }
  return 0;
}

int ASSEL(int matrix_flag, int vector_flag, std::int32_t nd, int full_flag, const std::int32_t* lm,
          const std::int32_t* maxa, const double* s, const double* p, double* au, double* ad, double* al,
          double* r) {
  const std::int64_t n = nd;
  auto mx = [&](std::int64_t i) -> std::int64_t { return maxa[i - 1]; };
  if (matrix_flag == 1) {
    for (std::int64_t i = 1; i <= n; ++i) {
      const std::int64_t ii = lm[i - 1];
      if (ii <= 0) continue;
      for (std::int64_t j = 1; j <= n; ++j) {
        const std::int64_t jj = lm[j - 1];
        if (jj <= 0) continue;
        double v;
        if (full_flag == 1) {
          v = s[(i - 1) * n + j - 1];
        } else {
          const std::int64_t lo = std::min(i, j), hi = std::max(i, j);
          v = s[hi * (hi - 1) / 2 + lo - 1];
        }
        if (ii > jj) {
          if (ii - jj > mx(ii + 1) - mx(ii)) return assel_fault(i, j, n);
          au[mx(ii + 1) - (ii - jj) - 1] += v;
        } else if (ii == jj) {
          ad[jj - 1] += v;
        } else if (full_flag == 1) {
          if (jj - ii > mx(jj + 1) - mx(jj)) return assel_fault(i, j, n);
          al[mx(jj + 1) - (jj - ii) - 1] += v;
        }
      }
    }
  }
  if (vector_flag == 1)
    for (std::int64_t j = 1; j <= n; ++j)
      if (lm[j - 1] > 0) r[lm[j - 1] - 1] += p[j - 1];
  return 0;
}

int ADDMA(double* m, const double* me, const std::int32_t* lm, std::int32_t nd) {
  for (std::int32_t i = 0; i < nd; ++i)
    if (lm[i] > 0) m[lm[i] - 1] += me[i];
  return 0;
}

namespace {
std::array<double, sulmcap::kMaxDirections + 1> g_imposed{}, g_imposed_sizes{};
}  // namespace

void reset_imposed_load_sums() {
  g_imposed.fill(0.0);
  g_imposed_sizes.fill(0.0);
}
const double* imposed_load_sums() { return g_imposed.data(); }
const double* imposed_load_sizes() { return g_imposed_sizes.data(); }

int ADDELO(double* r, double* r2, const double* pe, const std::int32_t* lm, double factor, double* table,
           const std::int32_t* nodes, const std::int32_t* dirs, const std::int32_t* suppno, std::int32_t nnodes,
           std::int32_t ndir) {
  if (factor == 0.0) return 0;
  const bool flag = numblk::run.elo_flag == 1;
  const std::int64_t npos = static_cast<std::int64_t>(nnodes) * ndir;
  for (std::int64_t i = 0; i < npos; ++i) {
    const std::int64_t ii = lm[i];
    if (ii <= 0) continue;
    r[ii - 1] += pe[i] * factor;
    if (flag) {
      r2[ii - 1] += pe[i] * factor;
    } else if (const std::int32_t d = dirs[i % ndir]; d >= 1 && d <= sulmcap::kMaxDirections) {
      g_imposed[static_cast<std::size_t>(d)] += pe[i] * factor;
      g_imposed_sizes[static_cast<std::size_t>(d)] += std::fabs(pe[i] * factor);
    }
  }
  if (numblk::nsupp() > 0 && flag) {
    const std::int64_t ld = numblk::maxndf();
    for (std::int64_t k = 1; k <= nnodes; ++k) {
      const std::int64_t s = suppno[nodes[k - 1] - 1];
      if (s == 0) continue;
      for (std::int64_t d = 1; d <= ndir; ++d) {
        // an element direction that no nodal direction carries (code 0)
        if (dirs[d - 1] < 1 || dirs[d - 1] > ld) continue;
        table[(dirs[d - 1] - 1) + (s - 1) * ld] -= pe[(k - 1) * ndir + d - 1] * factor;
      }
    }
  }
  return 0;
}

int WRSTM(const double* v, std::int64_t record, int unit, std::int64_t n) {
  n = std::max<std::int64_t>(n, 0);
  // Little-endian, byte by byte.
  std::vector<unsigned char> bytes(static_cast<std::size_t>(n) * 8);
  for (std::int64_t i = 0; i < n; ++i) {
    std::uint64_t u;
    std::memcpy(&u, &v[i], 8);
    detail::le64_put(bytes.data() + i * 8, u);
  }
  if (record < 1 || detail::du_write(unit, record, bytes.data(), n * 8)) {
    numio::proto(" wahrscheinlich ist die Platte voll");
    numio::proto(" Schreibfehler, <ROOT> WRSTN");
    return 1;
  }
  return 0;
}

int RESTM(double* v, std::int64_t record, int unit, std::int64_t n) {
  n = std::max<std::int64_t>(n, 0);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(n) * 8);
  // A record behind the end of the file is a read error.
  if (record < 1 || detail::du_read(unit, record, bytes.data(), n * 8)) {
    numio::proto(" Lesefehler, <ROOT> RESTM");
    return 1;
  }
  for (std::int64_t i = 0; i < n; ++i) {
    const std::uint64_t u = detail::le64_get(bytes.data() + i * 8);
    std::memcpy(&v[i], &u, 8);
  }
  return 0;
}

namespace {
// The first equation CHECKSG flagged in the current assemblage.
std::int64_t g_first_flagged = 0;
}  // namespace

int CHECKSG(const std::int32_t* id, const double* block, int& flag) {
  const std::int64_t nid = static_cast<std::int64_t>(numblk::maxndf()) * numblk::numnp();
  for (std::int64_t i = numblk::run.lower; i <= numblk::run.upper; ++i) {
    const double d = block[(i - numblk::run.lower) * numblk::nband()];
    if (!(d <= 0.01)) continue;  // a value that is no number does not count
    for (std::int64_t k = 0; k < nid; ++k)
      if (std::llabs(id[k]) == i) {
        if (flag == 0) g_first_flagged = i;
        flag = 1;
        break;
      }
  }
  return 0;
}

int MULT(const std::int32_t* maxa, double* r, const double* k, const double* x, std::int32_t neq) {
  auto mx = [&](std::int64_t i) -> std::int64_t { return maxa[i - 1]; };
  for (std::int64_t i = 1; i <= neq; ++i) {
    const double xi = x[i - 1];
    for (std::int64_t p = mx(i); p <= mx(i + 1) - 1; ++p) r[i - (p - mx(i)) - 1] -= k[p - 1] * xi;
  }
  for (std::int64_t i = 1; i <= neq; ++i) {
    double c = 0.0;
    for (std::int64_t p = mx(i) + 1; p <= mx(i + 1) - 1; ++p) c += k[p - 1] * x[i - (p - mx(i)) - 1];
    r[i - 1] -= c;
  }
  return 0;
}

int MULKU(const double* au, const double* ad, const double* al, const std::int32_t* maxa, const double* x,
          std::int32_t neq, int unsym, double* r) {
  auto mx = [&](std::int64_t i) -> std::int64_t { return maxa[i - 1]; };
  const double* w = unsym == 1 ? al : au;
  for (std::int64_t i = 1; i <= neq; ++i) {
    const std::int64_t b = mx(i + 1) - mx(i);
    double c = ad[i - 1] * x[i - 1];
    if (b > 0) {
      for (std::int64_t t = 0; t < b; ++t) c += w[mx(i) + t - 1] * x[i - b + t - 1];
      for (std::int64_t t = 0; t < b; ++t) r[i - b + t - 1] -= au[mx(i) + t - 1] * x[i - 1];
    }
    r[i - 1] -= c;
  }
  return 0;
}

namespace {

enum class Pass { kLinearFirst, kNonlinearOnly, kAll };

int assemk_fail() { return numio::fail("<ROOT> ASSEMK"); }

void assemk_heading() {
  numio::unit8("");
  numio::unit8("     E R R O R  in  subroutine  A S S E M K");
}

// One pass over the groups. Returns 0, 1 for a failure that carries the
// routine tag, 2 for a group mismatch that ends without a tag.
int group_pass(std::int32_t* wv, Pass pass) {
  auto& h = numasm::hooks;
  const int ng = numblk::numeg();
  if (ng > 0 && (!h.rewind || !h.read_group || !h.elemnt)) {
    numio::proto(" element groups not available");
    return 1;
  }
  if (h.rewind && h.rewind()) return 1;
  if (NLINIT()) return 1;
  for (int g = 1; g <= ng; ++g) {
    ::el.group = g;
    if (h.read_group(wv, g)) return 1;
    const int indnl = ::el.npar[8], model = ::el.npar[7];
    bool call = true;
    switch (pass) {
      case Pass::kLinearFirst:
        if (indnl == 0 && model != 1) {
          assemk_heading();
          numio::unit8(" element group type is linear (indnl=0) but material model is nonlinear (model>1)!!!");
          return 2;
        }
        if (indnl == 1 && model == 1) {
          assemk_heading();
          numio::unit8(" element group type is nonlinear (indnl=1) but material model is nonlinear (model=1)!!!");
          return 2;
        }
        if (indnl == 0) numblk::run.lin_k_stored = 1;
        call = indnl == 0;
        break;
      case Pass::kNonlinearOnly:
        call = indnl == 1;
        break;
      case Pass::kAll:
        break;
    }
    if (call && h.elemnt(wv)) return 1;
  }
  return 0;
}

}  // namespace

int ASSEMK(std::int32_t* wv, double* a) {
  if (numio::trace("<ROOT>  ASSEMK")) return assemk_fail();
  numio::screen(" Aufstellen der Steifigkeitsmatrix!");
  int errflag = 0;
  auto& run = numblk::run;
  const int opt = numblk::isolver();
  const std::int64_t neq = numblk::neq();
  const std::int64_t nband = numblk::nband();
  const std::int64_t nwk = numblk::nwk();
  const bool ooc = opt == 2 && run.block_switch == 2;
  const auto& sys = ::sulmsys;
  const std::int64_t blk = opt == 2 ? std::max<std::int64_t>(::dim.neqblock, 1) : std::max<std::int64_t>(neq, 1);
  enum { kA, kB, kC } path;
  if (sys.istore_lin_k == 1)
    path = (numblk::step() == run.first_step && run.iter == 0) ? kA : kB;
  else
    path = kC;

  auto block_loop = [&](int apass) -> int {
    run.lower = 1;
    run.upper = std::min(blk, neq);
    for (;;) {
      const std::int64_t rows = run.upper - run.lower + 1;
      if (path == kA && apass == 2 && ooc) {
        for (std::int64_t i = run.lower; i <= run.upper; ++i)
          if (RESTM(a + (i - run.lower) * nband, i, 16, nband)) return 1;
      } else if (run.lower > 1 && opt == 2) {
        std::fill(a, a + rows * nband, 0.0);
      }
      if (path == kB && run.lin_k_stored == 1) {
        numio::screen(" get_lin_k");
        if (run.block_switch == 1) {
          if (!numasm::hooks.load_lin_k || numasm::hooks.load_lin_k(a, nwk)) return 1;
        } else if (opt == 2) {
          for (std::int64_t i = run.lower; i <= run.upper; ++i)
            if (RESTM(a + (i - run.lower) * nband, i, 16, nband)) return 1;
        }
      }
      Pass pass = Pass::kAll;
      if (path == kA) pass = apass == 1 ? Pass::kLinearFirst : Pass::kNonlinearOnly;
      if (path == kB) pass = Pass::kNonlinearOnly;
      if (const int rc = group_pass(wv, pass)) return rc;
      if (path == kC && opt == 2 && numblk::step() == 1 && run.iter == 0) {
        const std::int32_t* id = numasm::hooks.id_table ? numasm::hooks.id_table() : nullptr;
        if (id) CHECKSG(id, a, errflag);
      }
      if (ooc) {
        const int unit = (path == kA && apass == 1) ? 16 : 21;
        for (std::int64_t i = run.lower; i <= run.upper; ++i)
          if (WRSTM(a + (i - run.lower) * nband, i, unit, nband)) return 1;
      }
      if (run.upper >= neq) break;
      run.lower = run.upper + 1;
      run.upper = std::min(run.upper + blk, neq);
    }
    return 0;
  };

  if (path == kA) {
    run.lin_k_stored = 0;
    int rc = block_loop(1);
    if (rc == 2) return 1;
    if (rc) return assemk_fail();
    if (run.lin_k_stored != 1) {
      assemk_heading();
      numio::unit8(" global linear stiffness matrix is specified to be stored on disk but no linear element group is present");
      return 1;
    }
    numio::screen(" store_lin_k");
    if (run.block_switch == 1) {
      if (!numasm::hooks.store_lin_k || numasm::hooks.store_lin_k(a, nwk)) return assemk_fail();
    }
    rc = block_loop(2);
    if (rc) return assemk_fail();
  } else {
    if (block_loop(1)) return assemk_fail();
  }
  if (errflag) {
    numio::proto(" ASSEMK: FEHLER beim Aufstellen der Steifigkeitsmatrix!");
    // the node and direction of the first equation without stiffness
    if (const std::string p = numsolve::equation_place(g_first_flagged); !p.empty()) numio::proto(p);
    return assemk_fail();
  }
  return 0;
}

int ASSEMDM(std::int32_t* wv) {
  if (numio::trace("<ROOT>  ASSEMDM")) return numio::fail("<ROOT> ASSEMDM");
  if (numblk::isolver() == 2) return numio::fail("<ROOT> ASSEMDM");
  if (group_pass(wv, Pass::kAll)) return numio::fail("<ROOT> ASSEMDM");
  return 0;
}
