// A plane grid of n x n nodes with 4-node plane-stress elements (two degrees
// of freedom per node), its renumbering, equation numbers, skyline storage
// and assembly through the element-level routines. Shared by the solver
// tests and the skyline benchmark.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "solver/root/assembly.h"
#include "solver/root/blocks_num.h"
#include "solver/root/renumber.h"

namespace gridmodel {

// Stiffness of a unit-square bilinear plane-stress element (E = 1000,
// nu = 0.3, thickness 1), 8 x 8, dofs (u1, v1, u2, v2, ...), corner order
// (0,0), (1,0), (1,1), (0,1).
inline std::vector<double> q4_stiffness() {
  const double E = 1000.0, nu = 0.3;
  const double c = E / (1 - nu * nu);
  const double D[3][3] = {{c, c * nu, 0}, {c * nu, c, 0}, {0, 0, c * (1 - nu) / 2}};
  const double xs[4] = {-1, 1, 1, -1}, ys[4] = {-1, -1, 1, 1};
  std::vector<double> k(64, 0.0);
  const double g = 1.0 / std::sqrt(3.0);
  for (double xi : {-g, g})
    for (double eta : {-g, g}) {
      double B[3][8] = {};
      for (int a = 0; a < 4; ++a) {
        // Unit square: x = (1 + xi) / 2, so d/dx = 2 d/dxi.
        const double dx = 2 * 0.25 * xs[a] * (1 + eta * ys[a]);
        const double dy = 2 * 0.25 * ys[a] * (1 + xi * xs[a]);
        B[0][2 * a] = dx;
        B[1][2 * a + 1] = dy;
        B[2][2 * a] = dy;
        B[2][2 * a + 1] = dx;
      }
      const double w = 0.25;  // det J = 1/4, weights 1
      for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
          double s = 0;
          for (int p = 0; p < 3; ++p)
            for (int q = 0; q < 3; ++q) s += B[p][i] * D[p][q] * B[q][j];
          k[i * 8 + j] += s * w;
        }
    }
  return k;
}

struct Model {
  int n = 0;                          // nodes per side
  std::int32_t numnp = 0, nel = 0, neq = 0;
  std::vector<std::int32_t> gptr, counts, lists;  // connectivity (one group)
  std::vector<std::int32_t> perm;                 // new number of each input node
  std::vector<std::int32_t> id;                   // 2 per input node, 0 fixed
  std::vector<std::vector<std::int32_t>> lm;      // per element, 8 equations
  std::vector<std::int32_t> mht;
  std::vector<double> ke;                         // full element matrix
  std::vector<double> load;
};

// The element matrix of a grid turned by `angle` (radians): T k T^T with
// the rotation of each node's two directions.
inline std::vector<double> turned(const std::vector<double>& k, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  std::vector<double> t(64, 0.0), tk(64, 0.0), r(64, 0.0);
  for (int a = 0; a < 4; ++a) {
    t[(2 * a) * 8 + 2 * a] = c, t[(2 * a) * 8 + 2 * a + 1] = -s;
    t[(2 * a + 1) * 8 + 2 * a] = s, t[(2 * a + 1) * 8 + 2 * a + 1] = c;
  }
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j)
      for (int l = 0; l < 8; ++l) tk[i * 8 + j] += t[i * 8 + l] * k[l * 8 + j];
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j)
      for (int l = 0; l < 8; ++l) r[i * 8 + j] += tk[i * 8 + l] * t[j * 8 + l];
  return r;
}

// The supports of a grid: its bottom row held, none (a mechanism), or its
// corner (0, 0) alone held both ways (a pin the grid turns about).
enum class Supports { bottom_row, none, one_pin };
inline bool build(Model& m, int n, bool renumber, Supports held, double angle);

// Input node numbers are scrambled (fixed seed) so that the renumbering has
// work to do. supports = false leaves the grid free (a mechanism).
inline bool build(Model& m, int n, bool renumber = true, bool supports = true) {
  return build(m, n, renumber, supports ? Supports::bottom_row : Supports::none, 0.0);
}

// The grid turned by `angle` (radians), with the supports given.
inline bool build(Model& m, int n, bool renumber, Supports held, double angle) {
  m.n = n;
  m.numnp = n * n;
  m.nel = (n - 1) * (n - 1);
  std::vector<std::int32_t> input(m.numnp);  // input number of grid node (ix, iy)
  std::iota(input.begin(), input.end(), 1);
  std::mt19937 rng(12345);
  std::shuffle(input.begin(), input.end(), rng);
  auto node = [&](int ix, int iy) { return input[iy * n + ix]; };
  m.gptr = {1, 1 + m.nel};
  m.counts.assign(m.nel, 4);
  m.lists.assign(static_cast<std::size_t>(m.nel) * 4, 0);
  int e = 0;
  for (int iy = 0; iy + 1 < n; ++iy)
    for (int ix = 0; ix + 1 < n; ++ix, ++e) {
      m.lists[e * 4 + 0] = node(ix, iy);
      m.lists[e * 4 + 1] = node(ix + 1, iy);
      m.lists[e * 4 + 2] = node(ix + 1, iy + 1);
      m.lists[e * 4 + 3] = node(ix, iy + 1);
    }
  m.perm.assign(m.numnp, 0);
  INIPERM(m.perm.data(), m.numnp);
  if (renumber) {
    numblk::numnp() = m.numnp;
    numblk::numeg() = 1;
    numblk::maxnodes() = 4;
    std::vector<std::int32_t> work(static_cast<std::size_t>(m.numnp) * 9 + 1 + static_cast<std::size_t>(m.numnp) * 30);
    if (CUTHIL(m.perm.data(), work.data(), m.gptr.data(), m.counts.data(), m.lists.data(),
               static_cast<std::int64_t>(m.numnp) * 30))
      return false;
  }
  // Equation numbers node by node in the new order; the bottom row fixed.
  std::vector<std::int32_t> order(m.numnp);
  for (std::int32_t i = 1; i <= m.numnp; ++i) order[m.perm[i - 1] - 1] = i;
  std::vector<bool> fixed(m.numnp + 1, false);
  if (held == Supports::bottom_row)
    for (int ix = 0; ix < n; ++ix) fixed[node(ix, 0)] = true;
  if (held == Supports::one_pin) fixed[node(0, 0)] = true;
  m.id.assign(static_cast<std::size_t>(m.numnp) * 2, 0);
  m.neq = 0;
  for (std::int32_t k = 0; k < m.numnp; ++k) {
    const std::int32_t nd = order[k];
    if (fixed[nd]) continue;
    m.id[(nd - 1) * 2] = ++m.neq;
    m.id[(nd - 1) * 2 + 1] = ++m.neq;
  }
  m.lm.assign(m.nel, std::vector<std::int32_t>(8));
  m.mht.assign(m.neq, 0);
  for (e = 0; e < m.nel; ++e) {
    for (int a = 0; a < 4; ++a) {
      const std::int32_t nd = m.lists[e * 4 + a];
      m.lm[e][2 * a] = m.id[(nd - 1) * 2];
      m.lm[e][2 * a + 1] = m.id[(nd - 1) * 2 + 1];
    }
    COLHT(m.mht.data(), 8, m.lm[e].data());
  }
  m.ke = turned(q4_stiffness(), angle);
  // Loads at the top row: horizontal and vertical.
  m.load.assign(m.neq, 0.0);
  for (int ix = 0; ix < n; ++ix) {
    const std::int32_t nd = node(ix, n - 1);
    if (m.id[(nd - 1) * 2] > 0) m.load[m.id[(nd - 1) * 2] - 1] += 1.0;
    if (m.id[(nd - 1) * 2 + 1] > 0) m.load[m.id[(nd - 1) * 2 + 1] - 1] -= 0.5 + 0.01 * ix;
  }
  return true;
}

// Element matrix packed as the upper triangle by rows (ADDBAN) or by
// columns (ASSEL).
inline std::vector<double> packed_by_rows(const std::vector<double>& k, int nd) {
  std::vector<double> s;
  for (int i = 0; i < nd; ++i)
    for (int j = i; j < nd; ++j) s.push_back(k[i * nd + j]);
  return s;
}
inline std::vector<double> packed_by_columns(const std::vector<double>& k, int nd) {
  std::vector<double> s;
  for (int j = 0; j < nd; ++j)
    for (int i = 0; i <= j; ++i) s.push_back(k[i * nd + j]);
  return s;
}

// Addresses and assembled matrix area for isolver 1, 3, 4 or 5 (in core),
// or 2 with one block holding every band row. Sets the shared words the
// solvers read.
struct Storage {
  std::vector<std::int32_t> maxa;
  std::vector<double> a;
  std::int64_t nwk = 0;
};

inline bool assemble(const Model& m, int isolver, Storage& st) {
  numblk::isolver() = isolver;
  numblk::neq() = m.neq;
  st.maxa.assign(static_cast<std::size_t>(m.neq) + 1, 0);
  std::int32_t nband = 0;
  const std::int64_t count = numasm::addresses(isolver, m.mht.data(), m.neq, st.maxa.data(), nband);
  numblk::nband() = nband;
  ::sulmsys.iunsym = isolver == 5 ? 1 : 0;
  if (isolver == 2) {
    st.nwk = static_cast<std::int64_t>(nband) * m.neq;
    ::dim.neqblock = m.neq;
    numblk::run.block_switch = 1;
    numblk::run.lower = 1;
    numblk::run.upper = m.neq;
  } else if (isolver >= 4) {
    numblk::run.nprofile = count;
    st.nwk = m.neq + (isolver == 5 ? 2 : 1) * count;
  } else {
    st.nwk = count;
  }
  numblk::nwk() = static_cast<std::int32_t>(st.nwk);
  st.a.assign(static_cast<std::size_t>(st.nwk), 0.0);
  const auto rows = packed_by_rows(m.ke, 8);
  const auto cols = packed_by_columns(m.ke, 8);
  for (const auto& lm : m.lm) {
    if (isolver <= 3) {
      if (ADDBAN(st.a.data(), st.maxa.data(), rows.data(), lm.data(), 8)) return false;
    } else {
      const std::int64_t L = numblk::run.nprofile;
      double* au = st.a.data();
      double* ad = au + L;
      double* al = isolver == 5 ? ad + m.neq : au;
      if (isolver == 5) {
        if (ASSEL(1, 0, 8, 1, lm.data(), st.maxa.data(), m.ke.data(), nullptr, au, ad, al, nullptr)) return false;
      } else {
        if (ASSEL(1, 0, 8, 0, lm.data(), st.maxa.data(), cols.data(), nullptr, au, ad, al, nullptr)) return false;
      }
    }
  }
  return true;
}

// The skyline factorisation (layout A) taken literally, one column and one
// inner product at a time: the reference for the blocked one.
inline void colsol_by_columns(std::vector<double>& A, const std::vector<std::int32_t>& maxa, int neq) {
  auto a = [&](std::int64_t k) -> double& { return A[static_cast<std::size_t>(k - 1)]; };
  auto mx = [&](std::int64_t i) -> std::int64_t { return maxa[static_cast<std::size_t>(i - 1)]; };
  for (std::int64_t n = 1; n <= neq; ++n) {
    const std::int64_t kn = mx(n), kl = kn + 1, ku = mx(n + 1) - 1, kh = ku - kl;
    if (kh > 0) {
      std::int64_t k = n - kh, ic = 0, klt = ku;
      for (std::int64_t j = 1; j <= kh; ++j, ++k) {
        ++ic;
        --klt;
        const std::int64_t ki = mx(k), nd = mx(k + 1) - ki - 1;
        if (nd <= 0) continue;
        double c = 0;
        for (std::int64_t l = 1; l <= std::min(ic, nd); ++l) c += a(ki + l) * a(klt + l);
        a(klt) -= c;
      }
    }
    if (kh >= 0) {
      std::int64_t k = n;
      double b = 0;
      for (std::int64_t kk = kl; kk <= ku; ++kk) {
        --k;
        const double c = a(kk) / a(mx(k));
        b += c * a(kk);
        a(kk) = c;
      }
      a(kn) -= b;
    }
  }
}

}  // namespace gridmodel
