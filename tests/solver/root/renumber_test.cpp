// Node renumbering: the permutation of the Cuthill-McKee search, compared
// with a literal element-scan implementation on random meshes, and the
// failure reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "solver/root/blocks_num.h"
#include "solver/root/numio.h"
#include "tests/solver/root/numcap.h"
#include "solver/root/renumber.h"

namespace {

struct Mesh {
  std::int32_t numnp = 0;
  int row = 0;  // words per node list
  std::vector<std::int32_t> gptr, counts, lists;
};

// The renumbering written out plainly, for comparison: the neighbours of
// each node from a scan of all elements per node (quadratic), level
// structures as lists of levels, the start deepened from the node of least
// degree as long as a node of least degree in the last level roots a deeper
// structure, Cuthill-McKee by repeated search for the unnumbered neighbour
// of least degree (the later one among equals), and the reversed order when
// its profile is smaller.
std::vector<std::int32_t> reference(const Mesh& m) {
  const int N = m.numnp;
  const int nel = m.gptr.back() - 1;
  std::vector<std::vector<int>> adj(N + 1);
  std::vector<bool> used(N + 1, false);
  for (int j = 1; j <= N; ++j)
    for (int e = 1; e <= nel; ++e)
      for (int w = 0; w < m.counts[e - 1]; ++w)
        if (m.lists[(e - 1) * m.row + w] == j) {
          used[j] = true;
          for (int x = 0; x < m.counts[e - 1]; ++x) {
            const int b = m.lists[(e - 1) * m.row + x];
            if (b != j && std::find(adj[j].begin(), adj[j].end(), b) == adj[j].end()) adj[j].push_back(b);
          }
        }
  auto deg = [&](int v) { return static_cast<int>(adj[v].size()); };
  auto levels = [&](int r) {
    std::vector<std::vector<int>> lv{{r}};
    std::vector<bool> seen(N + 1, false);
    seen[r] = true;
    for (;;) {
      std::vector<int> next;
      for (int v : lv.back())
        for (int b : adj[v])
          if (!seen[b]) {
            seen[b] = true;
            next.push_back(b);
          }
      if (next.empty()) return lv;
      lv.push_back(next);
    }
  };
  int start = 0, Nc = 0;
  for (int j = 1; j <= N; ++j)
    if (used[j]) {
      ++Nc;
      if (start == 0 || deg(j) < deg(start)) start = j;
    }
  std::vector<std::int32_t> perm(N, 0);
  if (Nc > 0) {
    auto lv = levels(start);
    for (;;) {
      int y = lv.back()[0];
      for (int v : lv.back())
        if (deg(v) < deg(y)) y = v;
      auto ly = levels(y);
      if (ly.size() <= lv.size()) break;
      start = y;
      lv = ly;
    }
    std::vector<int> nn(N + 1, 0), q{start};
    nn[start] = 1;
    for (std::size_t f = 0; f < q.size(); ++f)
      for (;;) {
        int pick = 0, least = 100;
        for (int b : adj[q[f]])
          if (nn[b] == 0 && deg(b) <= least) {
            least = deg(b);
            pick = b;
          }
        if (!pick) break;
        q.push_back(pick);
        nn[pick] = static_cast<int>(q.size());
      }
    long forward = 0, backward = 0;
    for (int a = 1; a <= N; ++a)
      if (used[a]) {
        int lo = nn[a], hi = nn[a];
        for (int b : adj[a]) lo = std::min(lo, nn[b]), hi = std::max(hi, nn[b]);
        forward += nn[a] - lo;
        backward += hi - nn[a];
      }
    for (int a = 1; a <= N; ++a)
      if (used[a]) perm[a - 1] = backward < forward ? Nc + 1 - nn[a] : nn[a];
  }
  for (int a = 1, next = Nc; a <= N; ++a)
    if (!used[a]) perm[a - 1] = ++next;
  return perm;
}

class RenumberTest : public ::testing::Test {
 protected:
  numcap::Output out_;
  void SetUp() override {
    sol = sol_t{};
    sulmsys = sulmsys_t{};
    dyvar = dyvar_t{};
    numblk::run = numblk::RunBlock{};
    out_.clear();
  }
  int run(const Mesh& m, std::vector<std::int32_t>& perm, std::int64_t free_space = 100000) {
    numblk::numnp() = m.numnp;
    numblk::numeg() = static_cast<std::int32_t>(m.gptr.size()) - 1;
    numblk::maxnodes() = m.row;
    perm.assign(m.numnp, 0);
    INIPERM(perm.data(), m.numnp);
    std::vector<std::int32_t> work(static_cast<std::size_t>(m.numnp) * 9 + 1 + free_space);
    return CUTHIL(perm.data(), work.data(), m.gptr.data(), m.counts.data(), m.lists.data(), free_space);
  }
};

// Random meshes of triangles and quadrilaterals on a scrambled grid, in two
// groups, with some repeated nodes inside an element.
Mesh random_mesh(int n, unsigned seed) {
  std::mt19937 rng(seed);
  Mesh m;
  m.numnp = n * n;
  m.row = 4;
  std::vector<int> id(n * n);
  for (int i = 0; i < n * n; ++i) id[i] = i + 1;
  std::shuffle(id.begin(), id.end(), rng);
  auto node = [&](int x, int y) { return id[y * n + x]; };
  std::vector<std::vector<int>> els;
  for (int y = 0; y + 1 < n; ++y)
    for (int x = 0; x + 1 < n; ++x) {
      const int kind = static_cast<int>(rng() % 3);
      if (kind == 0) {
        els.push_back({node(x, y), node(x + 1, y), node(x + 1, y + 1), node(x, y + 1)});
      } else if (kind == 1) {
        els.push_back({node(x, y), node(x + 1, y), node(x + 1, y + 1)});
        els.push_back({node(x, y), node(x + 1, y + 1), node(x, y + 1)});
      } else {
        // Degenerate quadrilateral: a node twice.
        els.push_back({node(x, y), node(x + 1, y), node(x + 1, y + 1), node(x + 1, y)});
        els.push_back({node(x, y), node(x + 1, y + 1), node(x, y + 1)});
      }
    }
  const int half = static_cast<int>(els.size()) / 2;
  m.gptr = {1, 1 + half, 1 + static_cast<int>(els.size())};
  for (auto& e : els) {
    m.counts.push_back(static_cast<int>(e.size()));
    for (int w = 0; w < 4; ++w) m.lists.push_back(w < static_cast<int>(e.size()) ? e[w] : 0);
  }
  return m;
}

TEST_F(RenumberTest, SameAsTheElementScanOnRandomMeshes) {
  for (int n : {2, 3, 5, 7, 12}) {
    for (unsigned seed : {1u, 2u, 3u}) {
      SCOPED_TRACE("n " + std::to_string(n) + " seed " + std::to_string(seed));
      const Mesh m = random_mesh(n, seed);
      std::vector<std::int32_t> perm;
      ASSERT_EQ(run(m, perm), 0) << out_.protocol();
      EXPECT_EQ(perm, reference(m));
    }
  }
  EXPECT_NE(out_.console().find(" in cuthil\n"), std::string::npos);
  EXPECT_NE(out_.console().find(" out cuthil\n"), std::string::npos);
}

TEST_F(RenumberTest, SingleNode) {
  Mesh m;
  m.numnp = 1;
  m.row = 1;
  m.gptr = {1, 2};
  m.counts = {1};
  m.lists = {1};
  std::vector<std::int32_t> perm;
  ASSERT_EQ(run(m, perm), 0);
  EXPECT_EQ(perm, std::vector<std::int32_t>{1});
}

// Among neighbours of equal degree the later one in the list is numbered
// first.
TEST_F(RenumberTest, EqualDegreeTakesTheLaterNeighbour) {
  // Star: centre 1 with leaves 2, 3 (elements (1,2), (1,3)). The start is
  // leaf 2 (least degree); the other leaf roots no deeper structure. From
  // 2: 1 gets 2, then 3 gets 3; reversed the profile is the same, so the
  // order stays.
  Mesh m;
  m.numnp = 3;
  m.row = 2;
  m.gptr = {1, 3};
  m.counts = {2, 2};
  m.lists = {1, 2, 1, 3};
  std::vector<std::int32_t> perm;
  ASSERT_EQ(run(m, perm), 0);
  EXPECT_EQ(perm, (std::vector<std::int32_t>{2, 1, 3}));

  // Centre 5 with leaves 1..4 in elements (5,1) (5,2) (5,3) (5,4): from
  // leaf 1 the centre is 2 and its leaves are numbered from the last in its
  // list: 4 gets 3, 3 gets 4, 2 gets 5 (profile 0+1+1+2+3 = 7). Reversed
  // (profile 4) leaf 2 comes first, then 3, 4, the centre and leaf 1.
  Mesh s;
  s.numnp = 5;
  s.row = 2;
  s.gptr = {1, 5};
  s.counts = {2, 2, 2, 2};
  s.lists = {5, 1, 5, 2, 5, 3, 5, 4};
  ASSERT_EQ(run(s, perm), 0);
  EXPECT_EQ(perm, (std::vector<std::int32_t>{5, 1, 2, 3, 4}));
}

// Nodes that belong to no element (a beam's direction node) take the last
// numbers, in input order, and leave the others' numbering as it would be
// without them. More than 500 levels stop the renumbering with a line that
// says why, on the console and in the protocol before the tag: meshes
// without a common node, or a mesh too long.
TEST_F(RenumberTest, LooseNodesGoLastTwoMeshesOrTooManyLevelsFail) {
  std::vector<std::int32_t> perm, alone;
  // the chain 1-2-3 again as the nodes 1, 3, 4, beside the loose nodes 2, 5
  Mesh chain;
  chain.numnp = 3;
  chain.row = 2;
  chain.gptr = {1, 3};
  chain.counts = {2, 2};
  chain.lists = {1, 2, 2, 3};
  ASSERT_EQ(run(chain, alone), 0);
  Mesh m;
  m.numnp = 5;
  m.row = 2;
  m.gptr = {1, 3};
  m.counts = {2, 2};
  m.lists = {1, 3, 3, 4};
  ASSERT_EQ(run(m, perm), 0);
  EXPECT_EQ(perm, (std::vector<std::int32_t>{alone[0], 4, alone[1], alone[2], 5}));
  // no node in any element: input order
  Mesh none;
  none.numnp = 3;
  none.row = 2;
  none.gptr = {1, 1};
  ASSERT_EQ(run(none, perm), 0);
  EXPECT_EQ(perm, (std::vector<std::int32_t>{1, 2, 3}));
  // Two separate pairs.
  out_.clear();
  m.numnp = 4;
  m.gptr = {1, 3};
  m.counts = {2, 2};
  m.lists = {1, 2, 3, 4};
  EXPECT_EQ(run(m, perm), 1);
  EXPECT_EQ(out_.protocol(),
            " ERROR cuthil: 2 Knoten ohne Verbindung zum Startknoten 1 (getrennte Netze)\n"
            " <ROOT> CUTHIL\n");
  // A chain of two-node elements: 500 nodes are numbered, 501 take one
  // level too many.
  for (int n : {500, 501}) {
    out_.clear();
    Mesh c;
    c.numnp = n;
    c.row = 2;
    c.gptr = {1, n};
    for (int k = 1; k < n; ++k) {
      c.counts.push_back(2);
      c.lists.push_back(k);
      c.lists.push_back(k + 1);
    }
    if (n == 500) {
      EXPECT_EQ(run(c, perm), 0);
      continue;
    }
    EXPECT_EQ(run(c, perm), 1);
    const std::string deep = " ERROR cuthil: mehr als 500 Stufen ab Startknoten 1\n";
    EXPECT_EQ(out_.protocol(), deep + " <ROOT> CUTHIL\n");
    EXPECT_NE(out_.console().find(deep), std::string::npos);
  }
}

TEST_F(RenumberTest, TooManyNeighboursAndTooLittleSpace) {
  // Node 1 coupled with 101 others by two-node elements.
  Mesh m;
  m.numnp = 102;
  m.row = 2;
  m.gptr = {1, 102};
  for (int k = 2; k <= 102; ++k) {
    m.counts.push_back(2);
    m.lists.push_back(1);
    m.lists.push_back(k);
  }
  std::vector<std::int32_t> perm;
  EXPECT_EQ(run(m, perm), 1);
  EXPECT_NE(out_.protocol().find(" Grad am Knoten "), std::string::npos);
  EXPECT_NE(out_.protocol().find(" groesser "), std::string::npos);

  // Too little room for the incidences, or for the neighbour lists: the
  // overflow notes the work vector's shortage (outside a run on top of mtot
  // 0), and given it the numbering runs.
  const Mesh g = random_mesh(6, 4);
  for (const std::int64_t room : {10, 120}) {
    SCOPED_TRACE(room);
    out_.clear();
    dim.mtot = 0;
    work.need = 0;
    EXPECT_EQ(run(g, perm, room), 1);
    EXPECT_NE(out_.protocol().find(" ERROR, memory overflow, graph() "), std::string::npos);
    ASSERT_GT(work.need, 0);
    EXPECT_EQ(run(g, perm, room + work.need), 0) << out_.protocol();
  }
  work.need = 0;
}

TEST_F(RenumberTest, ConnectivityTableAndOptimiere) {
  // Two groups appended by OPTI_EL, then OPTIMIERE in a work vector.
  numblk::numnp() = 4;
  numblk::numeg() = 2;
  numblk::maxnodes() = 3;
  std::vector<std::int32_t> gptr(3, 0), counts(3, 0), lists(9, 0);
  gptr[0] = 1;
  el.group = 1;
  el.npar[2] = 2;
  el.npar[5] = 2;
  const std::int32_t c1[2] = {2, 2}, l1[4] = {1, 2, 2, 3};
  ASSERT_EQ(OPTI_EL(gptr.data(), counts.data(), lists.data(), c1, l1), 0);
  el.group = 2;
  el.npar[2] = 1;
  el.npar[5] = 3;
  const std::int32_t c2[1] = {3}, l2[3] = {3, 4, 1};
  ASSERT_EQ(OPTI_EL(gptr.data(), counts.data(), lists.data(), c2, l2), 0);
  EXPECT_EQ(gptr, (std::vector<std::int32_t>{1, 3, 4}));
  EXPECT_EQ(counts, (std::vector<std::int32_t>{2, 2, 3}));
  EXPECT_EQ(lists, (std::vector<std::int32_t>{1, 2, 0, 2, 3, 0, 3, 4, 1}));

  std::vector<std::int32_t> wv(201, -7), perm(4);
  dim.nfree = 11;
  dim.mtot = 200;
  ASSERT_EQ(OPTIMIERE(wv.data(), gptr.data(), counts.data(), lists.data(), perm.data()), 0);
  EXPECT_NE(out_.protocol().find(" free space vor cuthil "), std::string::npos);
  Mesh m;
  m.numnp = 4;
  m.row = 3;
  m.gptr = gptr;
  m.counts = counts;
  m.lists = lists;
  EXPECT_EQ(perm, reference(m));
  // The nine node arrays do not fit.
  out_.clear();
  dim.mtot = 40;
  EXPECT_EQ(OPTIMIERE(wv.data(), gptr.data(), counts.data(), lists.data(), perm.data()), 1);
  EXPECT_NE(out_.protocol().find(" ***  E R R O R   Storage exceeded by "), std::string::npos);
}

// A mesh of two-node elements, one per edge in the order given.
Mesh edges(int numnp, const std::vector<std::pair<int, int>>& list) {
  Mesh m;
  m.numnp = numnp;
  m.row = 2;
  m.gptr = {1, 1 + static_cast<int>(list.size())};
  for (auto [a, b] : list) {
    m.counts.push_back(2);
    m.lists.push_back(a);
    m.lists.push_back(b);
  }
  return m;
}

// nx x ny quadrilaterals; node(i, j) gives the number of grid point i, j.
template <class F>
Mesh grid(int nx, int ny, F node) {
  Mesh m;
  m.numnp = (nx + 1) * (ny + 1);
  m.row = 4;
  m.gptr = {1, 1 + nx * ny};
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      m.counts.push_back(4);
      for (int v : {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)}) m.lists.push_back(v);
    }
  return m;
}

// The start and the direction on small graphs: a path in scrambled input
// order (numbered from an end), a path whose node of least degree is a
// pendant in its middle (the start moves to an end of the long path, and
// the reversed order has the smaller profile), a star (reversed: the
// leaves before the centre) and a grid (from a corner).
TEST_F(RenumberTest, PseudoPeripheralStartAndReversal) {
  struct Case {
    const char* name;
    Mesh mesh;
    std::vector<std::int32_t> perm;
    const char* line;
  };
  const Case cases[] = {
      {"path", edges(6, {{3, 6}, {6, 1}, {1, 5}, {5, 2}, {2, 4}}), {3, 5, 1, 6, 4, 2},
       " Knotennumerierung: Cuthill-McKee ab Knoten 3, 6 Stufen\n"},
      {"pendant", edges(8, {{2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {1, 5}}), {4, 8, 7, 6, 5, 3, 2, 1},
       " Knotennumerierung: umgekehrte Cuthill-McKee ab Knoten 2, 7 Stufen\n"},
      {"star", edges(5, {{5, 1}, {5, 2}, {5, 3}, {5, 4}}), {5, 1, 2, 3, 4},
       " Knotennumerierung: umgekehrte Cuthill-McKee ab Knoten 1, 3 Stufen\n"},
      {"grid", grid(4, 2, [](int i, int j) { return j * 5 + i + 1; }), {},
       " Knotennumerierung: umgekehrte Cuthill-McKee ab Knoten 1, 5 Stufen\n"},
      // Reversed with a node that no element touches: the coupled nodes
      // take 1..5, the loose node 6.
      {"star and a loose node", edges(6, {{6, 1}, {6, 2}, {6, 4}, {6, 5}}), {5, 1, 6, 2, 3, 4},
       " Knotennumerierung: umgekehrte Cuthill-McKee ab Knoten 1, 3 Stufen\n"},
      {"pendant and loose nodes", edges(10, {{2, 3}, {3, 4}, {4, 6}, {6, 7}, {7, 8}, {8, 9}, {1, 6}}), {},
       " Knotennumerierung: umgekehrte Cuthill-McKee ab Knoten 2, 7 Stufen\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    out_.clear();
    std::vector<std::int32_t> perm;
    ASSERT_EQ(run(c.mesh, perm), 0) << out_.protocol();
    EXPECT_EQ(perm, c.perm.empty() ? reference(c.mesh) : c.perm);
    EXPECT_EQ(perm, reference(c.mesh));
    EXPECT_EQ(out_.protocol(), c.line);
    // Every number once.
    std::vector<std::int32_t> sortiert = perm;
    std::sort(sortiert.begin(), sortiert.end());
    for (std::size_t k = 0; k < sortiert.size(); ++k) EXPECT_EQ(sortiert[k], static_cast<std::int32_t>(k + 1));
  }
}

// The new order is kept only where it gives the solver less to work on:
// the profile for the skyline solvers, the half bandwidth for the band
// solver and for a linear run whose skyline does not fit into the work
// vector (which goes to the band solver). Which order was used and both
// measures are in the protocol.
TEST_F(RenumberTest, InputOrderIsKeptWhereItIsBetter) {
  // 6 x 2 quadrilaterals numbered up each column (half bandwidth 5) and the
  // same grid numbered along the rows (half bandwidth 9).
  const Mesh columns = grid(6, 2, [](int i, int j) { return i * 3 + j + 1; });
  const Mesh rows = grid(6, 2, [](int i, int j) { return j * 7 + i + 1; });
  struct Case {
    const char* name;
    const Mesh* mesh;
    int isolver, istady;
    std::int64_t room;  // words between the coordinates and the end of the work vector
    bool keeps;
    const char* line;
  };
  const Case cases[] = {
      {"columns, band solver", &columns, 2, 0, 100000, true,
       " Knotenreihenfolge der Eingabe beibehalten (Bandloeser: halbe Bandbreite)\n"},
      {"columns, skyline too big for the linear run", &columns, 1, 0, 500, true,
       " Knotenreihenfolge der Eingabe beibehalten (Bandloeser: halbe Bandbreite)\n"},
      {"rows, skyline", &rows, 1, 0, 100000, false, " Knoten neu numeriert (Profilloeser: Profil)\n"},
      {"rows, band solver", &rows, 2, 0, 100000, false, " Knoten neu numeriert (Bandloeser: halbe Bandbreite)\n"},
      {"rows, profile solver of a step run", &rows, 4, 1, 500, false,
       " Knoten neu numeriert (Profilloeser: Profil)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    out_.clear();
    const Mesh& m = *c.mesh;
    numblk::numnp() = m.numnp;
    numblk::numeg() = 1;
    numblk::maxnodes() = m.row;
    numblk::isolver() = c.isolver;
    sulmsys.istady = c.istady;
    sulmsys.MAXNDF = 1;
    dim.w[1] = 0;  // no equation table: one equation per node
    dim.w[2] = 1;
    dim.max_elpmat_data = 0;
    dim.nfree = 1;
    dim.mtot = 1 + c.room;
    std::vector<std::int32_t> wv(static_cast<std::size_t>(dim.mtot + 1), 0), perm(m.numnp);
    ASSERT_EQ(OPTIMIERE(wv.data(), m.gptr.data(), m.counts.data(), m.lists.data(), perm.data()), 0)
        << out_.protocol();
    std::vector<std::int32_t> identity(m.numnp);
    INIPERM(identity.data(), m.numnp);
    EXPECT_EQ(perm, c.keeps ? identity : reference(m));
    const std::string p = out_.protocol();
    const std::string in = &m == &columns ? " Eingabereihenfolge: Profil 68, halbe Bandbreite 5\n"
                                          : " Eingabereihenfolge: Profil 116, halbe Bandbreite 9\n";
    EXPECT_NE(p.find(in), std::string::npos) << p;
    EXPECT_NE(p.find(" neue Reihenfolge:   Profil "), std::string::npos) << p;
    EXPECT_EQ(p.substr(p.size() - std::string(c.line).size()), c.line) << p;
  }
}

}  // namespace
