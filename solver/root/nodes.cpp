#include "solver/root/nodes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "solver/libs/freeformat.h"
#include "solver/root/blocks.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

namespace {

using namespace detail;

std::size_t at(int j, int n, int M) { return static_cast<std::size_t>(n - 1) * M + static_cast<std::size_t>(j - 1); }

// Column names of the node listing by system type.
std::vector<std::string> column_names(int isys) {
  switch (isys) {
    case 1: return {"X", "Y", "Z", "kn", "Phi", "X", "Y", "Z"};
    case 3:
    case 4: return {"X", "Y", "Z", "kn", "X", "Y", "Z"};
    case 5: return {"X", "Y", "Z", "kn", "X", "Y", "Z", "Ox", "Oy", "Oz"};
    default: return {};
  }
}

void list_nodes(const std::int32_t* codes, const double* x, const double* y, const double* z) {
  const int M = sulmsys.MAXNDF;
  const int numnp = sol.i[1];
  list_raw(std::string(1, formfd.page));
  list_raw("");
  list_raw(" K N O T E N - K O O R D I N A T E N");
  list_raw("");
  list_raw("  Node " + std::string(13, ' ') + "Nodal Point" + std::string(16, ' ') + "Mesh" + std::string(6, ' ') +
           "Boundary");
  list_raw(" Number" + std::string(13, ' ') + "Coordinates" + std::string(13, ' ') + "Generating" + "  " +
           "Condition" + "  Codes");
  list_raw(std::string(47, ' ') + "Code");
  auto names = column_names(sulmsys.isys);
  if (!names.empty()) {
    // over the columns of the node lines: three coordinates of 13, the
    // column of the mesh code, one of 5 per boundary code
    auto right = [](const std::string& t, std::size_t w) { return std::string(w > t.size() ? w - t.size() : 0, ' ') + t; };
    std::string l(16, ' ');
    for (std::size_t i = 0; i < names.size(); ++i) l += right(names[i], i < 3 ? 13 : 5);
    list_raw(l);
  }
  for (int n = 1; n <= numnp; ++n) {
    std::string l = "     " + lf::fI(n, 5) + "      " + lf::fF(x[n - 1], 13, 3) + lf::fF(y[n - 1], 13, 3) +
                    lf::fF(z[n - 1], 13, 3) + "     ";
    for (int j = 1; j <= M && j <= sulmcap::kMaxDirections; ++j) l += lf::fI(codes[at(j, n, M)], 5);
    list_raw(l);
  }
}

}  // namespace

int INCOORD(std::int32_t* id, double* x, double* y, double* z, std::int32_t* lagernr, std::int32_t* id_perm,
            const std::int32_t* perm) {
  auto failed = [] { return fail("<ROOT> INCOORD"); };
  const int M = sulmsys.MAXNDF;
  const int numnp = sol.i[1];
  if (M < 1 || numnp < 1) return failed();
  // nodes without a record of their own are free and at the origin
  std::fill(id, id + static_cast<std::size_t>(M) * numnp, 0);
  std::fill(x, x + numnp, 0.0);
  std::fill(y, y + numnp, 0.0);
  std::fill(z, z + numnp, 0.0);
  // 1. records until the one of node numnp
  for (;;) {
    int n = 0;
    if (FRGETI(n, 1, numnp, 1) != 0) return failed();
    if (FRGETVI(id + at(1, n, M), M, -1, 1, 1) != 0) return failed();
    if (FRGETD(x[n - 1], 1) != 0 || FRGETD(y[n - 1], 1) != 0 || FRGETD(z[n - 1], 1) != 0) return failed();
    if (n == numnp) break;
  }
  // 2.
  if (sulmsys.nproto > 0) list_nodes(id, x, y, z);
  // 3. codes as read, coordinates
  const int nid = M * numnp;
  if (fm_puti(id, nid, 9, tapes.h_sul) != 0 || fm_putd(x, numnp, 5, tapes.h_sul) != 0 ||
      fm_putd(y, numnp, 6, tapes.h_sul) != 0 || fm_putd(z, numnp, 7, tapes.h_sul) != 0)
    return failed();
  // 4. support nodes
  std::fill(lagernr, lagernr + numnp, 0);
  for (int n = 1; n <= numnp; ++n)
    for (int j = 1; j <= M; ++j)
      if (id[at(j, n, M)] == -1) {
        lagernr[n - 1] = 1;
        id[at(j, n, M)] = 1;
      }
  int nsupp = 0;
  for (int n = 1; n <= numnp; ++n)
    if (lagernr[n - 1] != 0) lagernr[n - 1] = ++nsupp;
  sol.i[7] = nsupp;
  // 5. position order; a position outside 1..numnp is left out (and
  // reported as missing below)
  std::fill(id_perm, id_perm + nid, 1);
  for (int n = 1; n <= numnp; ++n) {
    int p = perm[n - 1];
    if (p < 1 || p > numnp) continue;
    for (int j = 1; j <= M; ++j) id_perm[at(j, p, M)] = id[at(j, n, M)];
  }
  // 6. equation numbers
  int neq = 0;
  for (int p = 1; p <= numnp; ++p)
    for (int j = 1; j <= M; ++j) {
      std::int32_t& v = id_perm[at(j, p, M)];
      v = v == 1 ? 0 : ++neq;
    }
  sol.i[2] = neq;
  // 7. back into node order
  for (int n = 1; n <= numnp; ++n) {
    int p = perm[n - 1];
    for (int j = 1; j <= M; ++j) id[at(j, n, M)] = (p >= 1 && p <= numnp) ? id_perm[at(j, p, M)] : 0;
  }
  // 8. every position must belong to a node
  {
    std::vector<char> seen(static_cast<std::size_t>(numnp) + 1, 0);
    for (int n = 1; n <= numnp; ++n) {
      int p = perm[n - 1];
      if (p >= 1 && p <= numnp) seen[static_cast<std::size_t>(p)] = 1;
    }
    for (int p = 1; p <= numnp; ++p)
      if (!seen[static_cast<std::size_t>(p)]) con(FreeLine("Problem mit perm ") << p);
  }
  // 9. debug tables
  if (erro.idebug == 1) {
    list_raw("");
    list_raw(" Equation Numbers");
    list_raw("");
    list_raw("   Node" + std::string(7, ' ') + "Degree of Freedom");
    list_raw("  Number");
    for (int n = 1; n <= numnp; ++n) {
      std::string l = "      " + lf::fI(n, 5) + std::string(9, ' ');
      for (int j = 1; j <= M; ++j) l += lf::fI(id[at(j, n, M)], 5);
      list_raw(l);
    }
    list_raw("");
    list_raw(" Lagerknoten");
    list_raw("  Knoten");
    for (int n = 1; n <= numnp; ++n)
      if (lagernr[n - 1] > 0) list_raw("     " + lf::fI(n, 5) + " -> " + lf::fI(lagernr[n - 1], 5));
  }
  // 10.
  if (fm_puti(lagernr, numnp, 10, tapes.h_sul) != 0) return failed();
  // 11. plot entries
  if (graf.plot_graf >= 1) {
    for (int e = 1; e <= std::min(graf.count, sulmcap::kGrafEntries); ++e) {
      auto& g = graf.e[static_cast<std::size_t>(e)];
      if (g.node >= 1 && g.node <= numnp && g.dir >= 1 && g.dir <= M) {
        std::int32_t v = id[at(g.dir, g.node, M)];
        g.eq = v < 0 ? -v : v;
      } else {
        g.eq = 0;
      }
    }
  }
  return 0;
}

int IDDOPP(std::int32_t* id, std::int32_t* id_perm, const std::int32_t* perm, std::int32_t* /*scratch*/) {
  auto failed = [] { return fail("<ROOT> IDDOPP"); };
  const int M = sulmsys.MAXNDF;
  const int numnp = sol.i[1];
  int ngroups = 0;
  if (FRGETI(ngroups, 0, 32000, 1) != 0) return failed();
  if (ngroups == 0) return 0;
  std::vector<int> list;
  for (int g = 1; g <= ngroups; ++g) {
    int d = 0, k = 0;
    if (FRGETI(d, 1, M, 1) != 0 || FRGETI(k, 1, numnp, 1) != 0) return failed();
    // 2. positions of the listed nodes
    list.clear();
    for (int i = 1; i <= k; ++i) {
      int node = 0;
      if (FRGETI(node, 1, numnp, 1) != 0) return failed();
      int p = perm[node - 1];
      if (p >= 1 && p <= numnp) list.push_back(p);
    }
    // 3. positions that earlier groups coupled bring their reference along
    const std::size_t listed = list.size();
    for (std::size_t i = 0; i < listed; ++i) {
      std::int32_t v = id_perm[at(d, list[i], M)];
      if (v < 0 && -v <= numnp) list.push_back(-v);
    }
    if (list.empty()) continue;
    // 4. the smallest position is the master
    int master = *std::min_element(list.begin(), list.end());
    for (int t : list)
      if (t != master) id_perm[at(d, t, M)] = -master;
  }
  // 5. equations again
  int neq = 0;
  for (int p = 1; p <= numnp; ++p)
    for (int j = 1; j <= M; ++j) {
      std::int32_t& v = id_perm[at(j, p, M)];
      if (v > 0) v = ++neq;
      else if (v < 0) v = -id_perm[at(j, -v, M)];
    }
  sol.i[2] = neq;
  // 6.
  for (int n = 1; n <= numnp; ++n) {
    int p = perm[n - 1];
    for (int j = 1; j <= M; ++j) id[at(j, n, M)] = (p >= 1 && p <= numnp) ? id_perm[at(j, p, M)] : 0;
  }
  return 0;
}
