#include "solver/root/renumber.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "solver/root/assembly.h"
#include "solver/root/blocks_num.h"
#include "solver/root/numio.h"

using numren::kMaxLevels;
using numren::kMaxNeighbours;

int ELOPT(std::int32_t* wv, std::int32_t* gptr) {
  if (numio::trace("<ROOT>  ELOPT")) return numio::fail("<ROOT> ELOPT");
  auto& h = numasm::hooks;
  const int ng = numblk::numeg();
  if (ng > 0 && (!h.rewind || !h.read_group || !h.elemnt)) return numio::fail("<ROOT> ELOPT");
  if (h.rewind && h.rewind()) return numio::fail("<ROOT> ELOPT");
  gptr[0] = 1;
  ::el.ind = 9;
  for (int g = 1; g <= ng; ++g) {
    ::el.group = g;
    if (h.read_group(wv, g) || h.elemnt(wv)) return numio::fail("<ROOT> ELOPT");
  }
  return 0;
}

int OPTI_EL(std::int32_t* gptr, std::int32_t* counts, std::int32_t* lists, const std::int32_t* gcounts,
            const std::int32_t* glists) {
  const std::int64_t g = ::el.group;
  const std::int64_t k = ::el.npar[2];
  const std::int64_t width = ::el.npar[5];
  const std::int64_t row = numblk::maxnodes();
  if (g < 1 || k < 0) return numio::fail("<ROOT> OPTI_EL");
  gptr[g] = static_cast<std::int32_t>(gptr[g - 1] + k);
  for (std::int64_t j = 1; j <= k; ++j) {
    const std::int64_t e = gptr[g - 1] + j - 1;
    const std::int64_t c = gcounts[j - 1];
    // A node count beyond the row of the table would overwrite the next
    // element's nodes.
    if (c < 0 || c > row || c > width) return numio::fail("<ROOT> OPTI_EL");
    counts[e - 1] = static_cast<std::int32_t>(c);
    for (std::int64_t w = 1; w <= c; ++w) lists[(e - 1) * row + w - 1] = glists[(j - 1) * width + w - 1];
  }
  return 0;
}

int INIPERM(std::int32_t* perm, std::int32_t n) {
  for (std::int32_t i = 1; i <= n; ++i) perm[i - 1] = i;
  return 0;
}

namespace numren {

Measure measure(const std::int32_t* order, std::int32_t* work, std::int64_t N, const std::int32_t* id, std::int64_t M) {
  const std::int32_t* adjptr = work + 8 * N;
  const std::int32_t* adj = work + 9 * N + 1;
  std::int32_t* node_at = work + 2 * N;
  std::int32_t* first = work + 5 * N;  // N + 1 words: equations before each position
  auto pos = [&](std::int64_t j) -> std::int64_t { return order ? order[j - 1] : j; };
  auto dofs = [&](std::int64_t j) -> std::int64_t {
    if (!id) return 1;
    std::int64_t c = 0;
    for (std::int64_t k = 0; k < M; ++k) c += id[(j - 1) * M + k] > 0;
    return c;
  };
  for (std::int64_t j = 1; j <= N; ++j) node_at[pos(j) - 1] = static_cast<std::int32_t>(j);
  first[0] = 0;
  for (std::int64_t i = 1; i <= N; ++i) first[i] = static_cast<std::int32_t>(first[i - 1] + dofs(node_at[i - 1]));
  Measure r;
  std::int64_t top = 0;
  for (std::int64_t i = 1; i <= N; ++i) {
    const std::int64_t j = node_at[i - 1];
    const std::int64_t c = first[i] - first[i - 1];
    if (c == 0) continue;
    std::int64_t lo = i;
    for (std::int64_t t = adjptr[j - 1]; t < adjptr[j]; ++t) {
      const std::int64_t b = adj[t - 1];
      if (first[pos(b)] > first[pos(b) - 1]) lo = std::min(lo, pos(b));
    }
    const std::int64_t base = first[i - 1] - first[lo - 1];
    r.profile += c * base + c * (c - 1) / 2;
    top = std::max(top, base + c - 1);
  }
  r.band = top + 1;
  r.neq = first[N];
  return r;
}

bool band_solver(std::int64_t nwk, std::int64_t neq) {
  const int opt = numblk::isolver();
  if (opt == 2) return true;
  if (opt != 1 || ::sulmsys.istady != 0) return false;
  // The linear analysis lays out the diagonal addresses, the support
  // reactions, the matrix and eight vectors from the node coordinates on
  // and keeps the largest group's element data free at the top (a few
  // words more for the alignment).
  const std::int64_t M = ::sulmsys.MAXNDF;
  const std::int64_t room = ::dim.mtot - ::dim.w[2] - (neq + 1) - 2 * M * numblk::nsupp() - 16 * neq -
                            ::dim.max_elpmat_data - 32;
  return 2 * nwk > room;
}

}  // namespace numren

int OPTIMIERE(std::int32_t* wv, const std::int32_t* gptr, const std::int32_t* counts, const std::int32_t* lists,
              std::int32_t* perm) {
  if (numio::trace("<ROOT>  OPTIMIERE")) return numio::fail("<ROOT> OPTIMIERE");
  const std::int64_t n = numblk::numnp();
  const std::int64_t first = ::dim.nfree;
  const std::int64_t lists_start = first + 9 * n + 1;
  const std::int64_t free_space = ::dim.mtot - lists_start;
  numio::proto(" free space vor cuthil " + numio::ld(free_space));
  if (lists_start > ::dim.mtot) {
    numio::error(lists_start - ::dim.mtot, 1);
    return numio::fail("<ROOT> OPTIMIERE");
  }
  if (CUTHIL(perm, wv + first, gptr, counts, lists, free_space)) {
    numio::screen(" ERROR subroutine optimier");
    return numio::fail("<ROOT> OPTIMIERE");
  }
  // The new order against the input's, in the measure of the solver that
  // will work on the matrix: the profile for the skyline solvers, the half
  // bandwidth for the band solver. The linear analysis hands a skyline
  // that does not fit to the band solver.
  const std::int64_t M = ::sulmsys.MAXNDF;
  const std::int64_t w1 = ::dim.w[1];
  const std::int32_t* id = M >= 1 && w1 >= 1 && w1 + M * n - 1 <= ::dim.mtot ? wv + w1 : nullptr;
  const numren::Measure input = numren::measure(nullptr, wv + first, n, id, M);
  const numren::Measure fresh = numren::measure(perm, wv + first, n, id, M);
  const bool band = numren::band_solver(std::min(input.profile, fresh.profile) + input.neq, input.neq);
  const bool keep = band ? std::pair(input.band, input.profile) <= std::pair(fresh.band, fresh.profile)
                         : std::pair(input.profile, input.band) <= std::pair(fresh.profile, fresh.band);
  numio::proto(" Eingabereihenfolge: Profil " + numio::ld(input.profile) + ", halbe Bandbreite " +
               numio::ld(input.band));
  numio::proto(" neue Reihenfolge:   Profil " + numio::ld(fresh.profile) + ", halbe Bandbreite " +
               numio::ld(fresh.band));
  numio::proto(std::string(keep ? " Knotenreihenfolge der Eingabe beibehalten" : " Knoten neu numeriert") +
               (band ? " (Bandloeser: halbe Bandbreite)" : " (Profilloeser: Profil)"));
  if (keep) INIPERM(perm, static_cast<std::int32_t>(n));
  return 0;
}

int CUTHIL(std::int32_t* perm, std::int32_t* work, const std::int32_t* gptr, const std::int32_t* counts,
           const std::int32_t* lists, std::int64_t free_space) {
  if (numio::trace("<ROOT>  CUTHIL")) return numio::fail("<ROOT> CUTHIL");
  numio::screen(" in cuthil");
  const std::int64_t N = numblk::numnp();
  const std::int64_t ng = numblk::numeg();
  const std::int64_t row = numblk::maxnodes();
  if (N <= 0) return numio::fail("<ROOT> CUTHIL");
  // The nine node arrays, from element 0 on.
  std::int32_t* degree = work;
  // work + N: spare
  std::int32_t* queue = work + 2 * N;
  std::int32_t* newn = work + 3 * N;
  std::int32_t* visited = work + 4 * N;
  std::int32_t* incstart = work + 5 * N;  // first incidence of each node
  std::int32_t* mark = work + 6 * N;      // last node whose list took the node
  std::int32_t* spare = work + 7 * N;
  std::int32_t* adjptr = work + 8 * N;    // N + 1 words
  std::int32_t* adj = work + 9 * N + 1;   // free_space words

  const std::int64_t nel = ng >= 1 ? gptr[ng] - 1 : 0;
  // Node -> element incidence, elements in increasing order, built by
  // counting; it lies at the top of the free space, the adjacency lists grow
  // from the bottom.
  // `links` bounds the adjacency lists (each element's nodes neighbour each
  // other): with it the work vector's shortage is known when they overflow.
  std::int64_t total = 0, links = 0;
  for (std::int64_t e = 1; e <= nel; ++e) {
    if (counts[e - 1] < 0 || counts[e - 1] > row) return numio::fail("<ROOT> CUTHIL");
    total += counts[e - 1];
    links += static_cast<std::int64_t>(counts[e - 1]) * (counts[e - 1] - 1);
  }
  auto overflow = [&](std::int64_t by) {
    numio::proto(" ERROR, memory overflow, graph() " + numio::ld(by));
    numio::short_by(total + links - free_space);
    return numio::fail("<ROOT> CUTHIL");
  };
  if (total > free_space) return overflow(total - free_space);
  std::int32_t* inc = adj + (free_space - total);
  const std::int64_t lists_room = free_space - total;
  for (std::int64_t j = 0; j < N; ++j) {
    incstart[j] = 0;
    mark[j] = 0;
    spare[j] = 0;
  }
  for (std::int64_t e = 1; e <= nel; ++e)
    for (std::int64_t w = 0; w < counts[e - 1]; ++w) {
      const std::int64_t v = lists[(e - 1) * row + w];
      if (v < 1 || v > N) {
        numio::proto(" Knoten " + numio::ld(v) + " nicht definiert");
        return numio::fail("<ROOT> CUTHIL");
      }
      ++incstart[v - 1];
    }
  // Exclusive prefix sums: incstart(j) = first slot of node j; spare counts
  // the slots filled so far.
  {
    std::int64_t run = 0;
    for (std::int64_t j = 0; j < N; ++j) {
      const std::int64_t c = incstart[j];
      incstart[j] = static_cast<std::int32_t>(run);
      run += c;
    }
  }
  for (std::int64_t e = 1; e <= nel; ++e)
    for (std::int64_t w = 0; w < counts[e - 1]; ++w) {
      const std::int64_t v = lists[(e - 1) * row + w];
      inc[incstart[v - 1] + spare[v - 1]++] = static_cast<std::int32_t>(e);
    }

  // Adjacency: the neighbours of node j in the order in which a scan of the
  // elements (in order, each node list in order) first meets them.
  adjptr[0] = 1;
  std::int32_t tab[kMaxNeighbours];
  for (std::int64_t j = 1; j <= N; ++j) {
    std::int64_t deg = 0;
    std::int32_t prev = 0;
    for (std::int64_t t = 0; t < spare[j - 1]; ++t) {
      const std::int32_t e = inc[incstart[j - 1] + t];
      if (e == prev) continue;  // the node twice in one element
      prev = e;
      for (std::int64_t w = 0; w < counts[e - 1]; ++w) {
        const std::int32_t b = lists[(e - 1) * row + w];
        if (b == j || mark[b - 1] == j) continue;
        if (deg + 1 > kMaxNeighbours) {
          numio::proto(" Grad am Knoten " + numio::ld(j) + " groesser " + numio::ld(std::int64_t{kMaxNeighbours}));
          return numio::fail("<ROOT> CUTHIL");
        }
        mark[b - 1] = static_cast<std::int32_t>(j);
        tab[deg++] = b;
      }
    }
    degree[j - 1] = static_cast<std::int32_t>(deg);
    const std::int64_t next = static_cast<std::int64_t>(adjptr[j - 1]) + deg;
    if (next - 1 > lists_room) return overflow(next - lists_room);
    adjptr[j] = static_cast<std::int32_t>(next);
    std::copy(tab, tab + deg, adj + (adjptr[j - 1] - 1));
  }

  // Nodes that belong to no element (a beam's direction node, a point that
  // only places something) carry no coupling: they stay out of the level
  // structure and take the last numbers, in input order.
  std::int64_t loose = 0;
  for (std::int64_t j = 0; j < N; ++j)
    if (spare[j] == 0) ++loose;
  const std::int64_t Nc = N - loose;

  if (Nc > 0) {
    // The start: from the node of least degree (lowest number among equals)
    // a pseudo-peripheral node, reached by rooting level structures at a
    // node of least degree of the last level for as long as that deepens
    // the structure.
    std::int32_t start = 0;
    for (std::int64_t j = 0; j < N; ++j)
      if (spare[j] > 0 && (start == 0 || degree[j] < degree[start - 1])) start = static_cast<std::int32_t>(j + 1);
    for (std::int64_t j = 0; j < N; ++j) visited[j] = 0;
    std::int32_t stamp = 0;
    // Level structure rooted at r in queue: its depth, the nodes it reaches
    // and the first queue position of its last level.
    struct Levels {
      std::int64_t depth = 0, reached = 0, last = 0;
    };
    auto levels = [&](std::int32_t r) {
      ++stamp;
      Levels L;
      queue[0] = r;
      visited[r - 1] = stamp;
      std::int64_t head = 0, tail = 1, level_end = 0;
      while (head < tail) {
        if (head == level_end) {
          ++L.depth;
          L.last = head;
          level_end = tail;
        }
        const std::int32_t v = queue[head++];
        for (std::int64_t t = adjptr[v - 1]; t < adjptr[v]; ++t) {
          const std::int32_t b = adj[t - 1];
          if (visited[b - 1] == stamp) continue;
          visited[b - 1] = stamp;
          queue[tail++] = b;
        }
      }
      L.reached = tail;
      return L;
    };
    Levels L = levels(start);
    if (L.reached < Nc || L.depth > kMaxLevels) {
      // The stop says why, on the console and in the protocol.
      const std::string why =
          L.reached < Nc ? " ERROR cuthil: " + numio::ld(Nc - L.reached) + " Knoten ohne Verbindung zum Startknoten " +
                               numio::ld(std::int64_t{start}) + " (getrennte Netze)"
                         : " ERROR cuthil: mehr als " + numio::ld(std::int64_t{kMaxLevels}) + " Stufen ab Startknoten " +
                               numio::ld(std::int64_t{start});
      numio::screen(why);
      numio::proto(why);
      return numio::fail("<ROOT> CUTHIL");
    }
    for (;;) {
      std::int32_t y = queue[L.last];
      for (std::int64_t m = L.last + 1; m < L.reached; ++m)
        if (degree[queue[m] - 1] < degree[y - 1]) y = queue[m];
      const Levels Ly = levels(y);
      if (Ly.depth <= L.depth || Ly.depth > kMaxLevels) break;
      start = y;
      L = Ly;
    }

    // Cuthill-McKee levels from the start: the unnumbered neighbours of each
    // node in the order of their degree, among equal degrees the later one
    // in the neighbour list first.
    ++stamp;
    queue[0] = start;
    newn[start - 1] = 1;
    visited[start - 1] = stamp;
    std::int64_t numbered = 1;
    for (std::int64_t m = 0; m < numbered; ++m) {
      const std::int32_t v = queue[m];
      std::int64_t k = 0;
      for (std::int64_t t = adjptr[v] - 1; t >= adjptr[v - 1]; --t) {
        const std::int32_t b = adj[t - 1];
        if (visited[b - 1] != stamp) tab[k++] = b;
      }
      std::stable_sort(tab, tab + k, [&](std::int32_t a, std::int32_t b) { return degree[a - 1] < degree[b - 1]; });
      for (std::int64_t i = 0; i < k; ++i) {
        visited[tab[i] - 1] = stamp;
        queue[numbered] = tab[i];
        newn[tab[i] - 1] = static_cast<std::int32_t>(++numbered);
      }
    }
    // Reversed when that gives the smaller profile.
    std::int64_t forward = 0, backward = 0;
    for (std::int64_t j = 1; j <= N; ++j) {
      if (spare[j - 1] == 0) continue;
      std::int32_t lo = newn[j - 1], hi = newn[j - 1];
      for (std::int64_t t = adjptr[j - 1]; t < adjptr[j]; ++t) {
        lo = std::min(lo, newn[adj[t - 1] - 1]);
        hi = std::max(hi, newn[adj[t - 1] - 1]);
      }
      forward += newn[j - 1] - lo;
      backward += hi - newn[j - 1];
    }
    const bool reverse = backward < forward;
    for (std::int64_t j = 0; j < N; ++j)
      if (spare[j] > 0) perm[j] = reverse ? static_cast<std::int32_t>(Nc + 1 - newn[j]) : newn[j];
    numio::proto(std::string(" Knotennumerierung: ") + (reverse ? "umgekehrte " : "") + "Cuthill-McKee ab Knoten " +
                 numio::ld(std::int64_t{start}) + ", " + numio::ld(L.depth) + " Stufen");
  }
  {
    std::int64_t next = Nc;
    for (std::int64_t j = 0; j < N; ++j)
      if (spare[j] == 0) perm[j] = static_cast<std::int32_t>(++next);
  }
  numio::screen(" out cuthil");
  return 0;
}
