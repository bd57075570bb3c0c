// Read phase of an S4 group: degree-of-freedom codes, material sets,
// element cards with their generation rule, element loads; location
// vectors, coordinates, column heights, listing echo and model database.
#include <algorithm>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "solver/libs/freeformat.h"
#include "solver/membrane/planegroup.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/elements.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/s4/s4group.h"

using detail::FreeLine;
using detail::lf::fF;
using detail::lf::fI;

int MATRT16(int set, const double* prop) {
  detail::list_raw(std::string(1, formfd.page) + " Materialkonstanten Satz Nummer " + fI(set, 5));
  detail::list_raw("");
  detail::list_raw("    " + kbase::L1("Elastizitätsmodul ......... ( prop(1) ) . . =") + fF(prop[0], 10, 1));
  detail::list_raw("    Mue ....................... ( prop(2) ) . . =" + fF(prop[1], 10, 2));
  detail::list_raw("    gamma ..................... ( prop(3) ) . . =" + fF(prop[2], 10, 5));
  for (int i = 0; i < 3; ++i) detail::list_raw("");
  return 0;
}

namespace {

constexpr int kSlot = 1;

// One element card as read.
struct Card {
  int n = 0, kind = 0, mat = 0, inc = 1;
  double thick = 0;
  int nodes[s4::kMaxNodes] = {};
};

int read_card(Card& c, const s4::Layout& L) {
  const int numnp = sol.i[1];
  if (detail::elgroup::read_line_head(c.n, c.kind, 3, 4, c.mat, c.inc, L.numel, L.nset) != 0) return 1;
  if (FRGETD(c.thick, kSlot) != 0) return 1;
  if (c.kind > L.nmax) {
    detail::prot(FreeLine("ERROR Element ") << c.n << ": " << c.kind << " Knoten, npar(5) = " << L.nmax);
    return 1;
  }
  if (FRGETVI(c.nodes, c.kind, 0, numnp, kSlot) != 0) return 1;
  return 0;
}

void echo_header(const s4::Layout& L) {
  detail::list_raw("");
  detail::list_raw("");
  detail::list_raw(" E L E M E N T   I N F O R M A T I O N");
  detail::list_raw("");
  detail::list_raw("");
  std::string h = "     M   IEL   MTYP     THICK     ";
  for (int k = 1; k <= L.nmax; ++k) h += "  NODE " + fI(k, 2);
  detail::list_raw(h);
}

// Stores element e from the current card values (nodes already advanced).
int build_element(std::int32_t* a, const s4::Layout& L, int e, const Card& c) {
  const std::int64_t i = e - 1;
  const int numnp = sol.i[1];
  const int maxndf = sulmsys.MAXNDF;
  // Generated node numbers may run past the model's nodes; a node 0 has no
  // coordinates or equations. Both are refused.
  for (int k = 0; k < c.kind; ++k)
    if (c.nodes[k] < 1 || c.nodes[k] > numnp) {
      detail::prot(FreeLine("ERROR Element ") << e << ": Knoten " << c.nodes[k] << " nicht zwischen 1 und "
                                               << numnp);
      return 1;
    }
  const double* X = detail::wv::real(a, dim.w[2]);
  const double* Y = detail::wv::real(a, dim.w[3]);
  const std::int32_t* ID = a + dim.w[1];
  std::int32_t* lm = a + L.lm + i * L.nd;
  std::int32_t* nodes = a + L.nodes + i * L.nmax;
  for (int k = 0; k < L.nd; ++k) {
    lm[k] = 0;
    s4::setr(a, L.xy + 2 * (i * L.nd + k), 0.0);
  }
  for (int k = 0; k < L.nmax; ++k) nodes[k] = 0;
  const std::int32_t* ed = a + L.eltdisp;
  for (int k = 0; k < c.kind; ++k) {
    const int node = c.nodes[k];
    nodes[k] = node;
    s4::setr(a, L.xy + 2 * (i * L.nd + 2 * k), X[node - 1]);
    s4::setr(a, L.xy + 2 * (i * L.nd + 2 * k + 1), Y[node - 1]);
    for (int j = 0; j < 2; ++j) {
      const int code = ed[j];
      if (code == 0) continue;
      if (code < 1 || code > maxndf) {
        detail::con(FreeLine("ERROR Vektor eltdisp, Verbindung locale / global") << " Freiheitsgrade, Elementgruppe "
                                                                                 << fI(el.group, 3));
        return 1;
      }
      const std::int32_t eq = ID[static_cast<std::int64_t>(node - 1) * maxndf + code - 1];
      lm[2 * k + j] = eq < 0 ? -eq : eq;
    }
  }
  a[L.matno + i] = c.mat;
  s4::setr(a, L.thick + 2 * i, c.thick);
  a[L.nnode + i] = c.kind;
  a[L.kind + i] = c.kind;
  if (COLHT(a + dim.w[8], L.nd, lm) != 0) return 1;
  if (sulmsys.nproto > 0) {
    std::string l = fI(e, 6) + fI(c.kind, 5) + fI(c.mat, 7) + fF(c.thick, 11, 3) + "     ";
    for (int k = 0; k < c.kind; ++k) l += "   " + fI(nodes[k], 4) + "  ";
    detail::list_raw(l);
  }
  return INITEPS16(a, L, L.eps + 4 * i, 1, e);
}

int read_loads(std::int32_t* a, const s4::Layout& L) {
  for (int j = 1; j <= L.nload; ++j) {
    int iel = 0, hist = 0, kind = 0, iter = 0;
    double v[2] = {0.0, 0.0};
    if (FRGETI(iel, 1, L.numel, kSlot) != 0) return 1;
    if (FRGETI(hist, 1, load.nlhistory, kSlot) != 0) return 1;
    if (FRGETI(kind, 1, 3, kSlot) != 0) return 1;
    if (FRGETI(iter, 0, 1, kSlot) != 0) return 1;
    if (FRGETVD(v, kind == 3 ? 1 : 2, kSlot) != 0) return 1;
    a[L.lel + j - 1] = iel;
    a[L.lhist + j - 1] = hist;
    a[L.ltype + j - 1] = kind;
    a[L.liter + j - 1] = iter;
    s4::setr(a, L.lval + 4 * static_cast<std::int64_t>(j - 1), v[0]);
    s4::setr(a, L.lval + 4 * static_cast<std::int64_t>(j - 1) + 2, v[1]);
    if (sulmsys.nproto > 0) {
      if (kind == 1 || kind == 2) {
        detail::list_raw("");
        detail::list_raw("");
        detail::list_raw("E L E M E N T   L O A D S");
        detail::list_raw("");
        detail::list_raw("");
        detail::list_raw(kind == 1 ? "     IEL   LHIST   LTYPE   ITER_ELO   EPS_XX     EPS_YY"
                                   : "     IEL   LHIST   LTYPE   ITER_ELO  GAMMA_X    GAMMA_Y");
      }
      std::string l = fI(iel, 6) + "   " + fI(hist, 5) + "   " + fI(kind, 5) + "   " + fI(iter, 5) + "   ";
      for (int k = 0; k < (kind == 3 ? 1 : 2); ++k) l += fF(v[k], 10, 6);
      detail::list_raw(l);
    }
  }
  return 0;
}

// Model database keys b+1..b+8 of the group.
int store_keys(std::int32_t* a, const s4::Layout& L) {
  const int b = sol.group_key[static_cast<std::size_t>(el.group)];
  const int h = tapes.h_sul;
  auto reals = [&](std::int64_t w, std::int64_t n) {
    std::vector<double> v(static_cast<std::size_t>(std::max<std::int64_t>(n, 1)), 0.0);
    for (std::int64_t k = 0; k < n; ++k) v[static_cast<std::size_t>(k)] = s4::getr(a, w + 2 * k);
    return v;
  };
  const std::int64_t ne = L.numel;
  if (detail::fm_putd(reals(L.mat, 3 * static_cast<std::int64_t>(L.nset)).data(), 3 * L.nset, b + 2, h) != 0) return 1;
  if (detail::fm_putd(reals(L.thick, ne).data(), L.numel, b + 1, h) != 0) return 1;
  if (detail::fm_puti(a + L.nnode, L.numel, b + 3, h) != 0) return 1;
  if (detail::fm_puti(a + L.nodes, L.nmax * L.numel, b + 4, h) != 0) return 1;
  if (detail::fm_putd(reals(L.xy, L.nd * ne).data(), L.nd * L.numel, b + 5, h) != 0) return 1;
  if (detail::fm_puti(a + L.matno, L.numel, b + 6, h) != 0) return 1;
  if (detail::fm_puti(a + L.eltdisp, 2, b + 7, h) != 0) return 1;
  if (detail::fm_puti(a + L.kind, L.numel, b + 8, h) != 0) return 1;
  return 0;
}

}  // namespace

int s4::read_group(std::int32_t* a, const s4::Layout& L) {
  // 1. degree-of-freedom codes
  if (FRGETVI(a + L.eltdisp, 2, 0, sulmcap::kMaxDirections, kSlot) != 0) return 1;
  // 2. material sets
  for (int s = 1; s <= L.nset; ++s) {
    int k = 0;
    double prop[3] = {0, 0, 0};
    if (FRGETI(k, 1, L.nset, kSlot) != 0) return 1;
    if (FRGETVD(prop, 3, kSlot) != 0) return 1;
    for (int c = 0; c < 3; ++c) s4::setr(a, L.mat + 2 * (3 * static_cast<std::int64_t>(k - 1) + c), prop[c]);
    if (sulmsys.nproto > 0) MATRT16(k, prop);
  }
  // 3. element header
  if (sulmsys.nproto > 0) echo_header(L);
  // 4.-10. element cards and generation
  if (plgroup::generate_elements<Card>(
          L.numel, "ERROR Elementkarte fuer Element 1 fehlt, erste Karte: ",
          [&](Card& c) { return read_card(c, L); }, [&](int e, const Card& c) { return build_element(a, L, e, c); },
          [](Card& c) {
            for (int k = 0; k < c.kind; ++k) c.nodes[k] += c.inc;
          }) != 0)
    return 1;
  // 11. element loads
  if (read_loads(a, L) != 0) return 1;
  // 12. model database
  if (sulmsys.modex != 2 && sulmsys.modex != 3)
    if (store_keys(a, L) != 0) return 1;
  return 0;
}
