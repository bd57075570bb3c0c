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
#include "solver/root/groupframe.h"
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
  if (detail::elgroup::check_thickness(c.n, c.thick) != 0) return 1;
  if (c.kind > L.nmax) {
    detail::prot(FreeLine("ERROR Element ") << c.n << ": " << c.kind << " Knoten, npar(5) = " << L.nmax);
    return 1;
  }
  if (FRGETVI(c.nodes, c.kind, 0, numnp, kSlot) != 0) return 1;
  return 0;
}

// Stores element e from the current card values (nodes already advanced).
// Generated node numbers may run past the model's nodes; a node 0 has no
// coordinates or equations. Both are refused.
int build_element(std::int32_t* a, const s4::Layout& L, int e, const Card& c) {
  const std::int64_t i = e - 1;
  if (plgroup::connect(a, plgroup::wall_arrays(L, s4::kSetConstants), e, c.nodes, c.kind) != 0) return 1;
  a[L.matno + i] = c.mat;
  s4::setr(a, L.thick + 2 * i, c.thick);
  a[L.nnode + i] = c.kind;
  a[L.kind + i] = c.kind;
  if (COLHT(a + dim.w[8], L.nd, a + L.lm + i * L.nd) != 0) return 1;
  if (sulmsys.nproto > 0) plgroup::echo_element(e, c.kind, c.mat, c.thick, c.nodes, c.kind);
  return INITEPS16(a, L, {}, L.eps + 4 * i, 1, e);
}

// Element loads: types 1 and 2 with two values (each load listed under
// its heading), type 3 with one.
const plgroup::LoadInput kLoads{.max_type = 3,
                                .values = [](int type) { return type == 3 ? 1 : 2; },
                                .heading = [](int, int type) {
                                  if (type != 1 && type != 2) return;
                                  detail::list_raw("");
                                  detail::list_raw("");
                                  detail::list_raw("E L E M E N T   L O A D S");
                                  detail::list_raw("");
                                  detail::list_raw("");
                                  detail::list_raw(type == 1
                                                       ? "     IEL   LHIST   LTYPE   ITER_ELO   EPS_XX     EPS_YY"
                                                       : "     IEL   LHIST   LTYPE   ITER_ELO  GAMMA_X    GAMMA_Y");
                                }};

int take_set(int k, const double* prop) {
  if (detail::elgroup::check_modulus(k, prop, 0, "E-Modul") != 0 || detail::elgroup::check_poisson(k, prop, 1) != 0)
    return 1;
  return sulmsys.nproto > 0 ? MATRT16(k, prop) : 0;
}

}  // namespace

int s4::read_group(std::int32_t* a, const s4::Layout& L) {
  // 1. degree-of-freedom codes
  if (FRGETVI(a + L.eltdisp, 2, 0, sulmcap::kMaxDirections, kSlot) != 0) return 1;
  // 2. material sets
  if (detail::elgroup::read_sets(a, L.mat, L.nset, s4::kSetConstants, take_set) != 0) return 1;
  // 3. element header
  if (sulmsys.nproto > 0) plgroup::echo_element_heading(L.nmax, false);
  // 4.-10. element cards and generation
  if (plgroup::generate_elements<Card>(
          L.numel, "ERROR Elementkarte fuer Element 1 fehlt, erste Karte: ",
          [&](Card& c) { return read_card(c, L); }, [&](int e, const Card& c) { return build_element(a, L, e, c); },
          [](Card& c) {
            for (int k = 0; k < c.kind; ++k) c.nodes[k] += c.inc;
          }) != 0)
    return 1;
  // 11. element loads, 12. model database
  const plgroup::Arrays g = plgroup::wall_arrays(L, s4::kSetConstants);
  if (plgroup::read_loads(a, g, kLoads) != 0) return 1;
  return plgroup::store_keys(a, g);
}
