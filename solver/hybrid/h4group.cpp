// Group entry, layout, phase driver and input of the hybrid family (type 17).
#include "solver/hybrid/h4group.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "solver/hybrid/h4form.h"
#include "solver/libs/freeformat.h"
#include "solver/membrane/planegroup.h"
#include "solver/membrane/scheibe.h"
#include "solver/membrane/strain2.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/elements.h"
#include "solver/root/gauss.h"
#include "solver/root/groupframe.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/renumber.h"
#include "solver/root/results.h"
#include "solver/s4/s4group.h"

using detail::FreeLine;
using detail::lf::fI;
using membrane::getr;
using membrane::setr;

int INITW17(int model) {
  (void)model;
  return 0;
}

// The same echo as the wall family's material sets.
int MATRT17(int set, const double* prop) {
  detail::trace("<H4> MATRT17");
  return MATRT16(set, prop);
}

namespace hybrid {

Layout layout(std::int64_t start) {
  Layout L;
  L.numel = el.npar[2];
  L.nset = el.npar[3];
  L.nmax = el.npar[5];
  L.nd = 2 * L.nmax;
  L.nload = el.npar[12];
  const std::int64_t ne = L.numel, nd = L.nd, nl = L.nload;
  L.mat = start;
  L.lm = L.mat + 6 * static_cast<std::int64_t>(L.nset);
  L.xy = L.lm + nd * ne;
  L.matno = L.xy + 2 * nd * ne;
  L.thick = L.matno + ne;
  L.nnode = L.thick + 2 * ne;
  L.eps = L.nnode + ne;
  L.eltdisp = L.eps + 4 * ne;
  L.nodes = L.eltdisp + 2;
  L.kind = L.nodes + static_cast<std::int64_t>(L.nmax) * ne;
  L.end = detail::elgroup::lay_out_loads(L, L.kind + ne, nl);
  return L;
}

}  // namespace hybrid

namespace {

using hybrid::Layout;

struct Elem {
  int nnode = 0, mat = 0;
  double thick = 0;
  double xy[8] = {};
  double prop[3] = {};
  const std::int32_t* lm = nullptr;
  const std::int32_t* nodes = nullptr;
};

int element(const std::int32_t* a, const Layout& L, int e, Elem& x) {
  const std::int64_t i = e - 1;
  x.nnode = a[L.nnode + i];
  x.mat = a[L.matno + i];
  if (detail::elgroup::restored(
          e, (x.nnode == 3 || x.nnode == 4) && x.nnode <= L.nmax && x.mat >= 1 && x.mat <= L.nset) != 0)
    return 1;
  x.thick = getr(a, L.thick + 2 * i);
  for (int k = 0; k < 2 * x.nnode; ++k) x.xy[k] = getr(a, L.xy + 2 * (i * L.nd + k));
  for (int k = 0; k < 3; ++k) x.prop[k] = getr(a, L.mat + 2 * (3 * static_cast<std::int64_t>(x.mat - 1) + k));
  x.lm = a + L.lm + i * L.nd;
  x.nodes = a + L.nodes + i * L.nmax;
  return 0;
}

double g_ek[plane4::kPacked];
double g_F[8], g_ue[8];
float g_ptab[13 * 9];

// Phases 2 and 5: `body` forms and assembles every active element.
template <class Body>
int element_pass(std::int32_t* a, const Layout& L, Body&& body) {
  return detail::elgroup::element_loop<Elem>(
      L.numel, 2,
      [&](int e, Elem& x) {
        x = Elem{};
        return element(a, L, e, x);
      },
      [&](int, const Elem& x) {
        strain2.imat = x.mat;
        return body(x);
      });
}

int stiffness(std::int32_t* a, const Layout& L) {
  double* K = detail::wv::real(a, dim.w[3]);
  const std::int32_t* maxa = a + dim.w[2];
  return element_pass(a, L, [&](const Elem& x) {
    if (H4_1(x.thick, x.prop, x.xy, g_ek, x.nnode) != 0) return 1;
    return ADDBAN(K, maxa, g_ek, x.lm, 2 * x.nnode);
  });
}

int mass(std::int32_t* a, const Layout& L) {
  double* M = detail::wv::real(a, dim.w[5]);
  const std::int32_t* maxa = a + dim.w[2];
  return element_pass(a, L, [&](const Elem& x) {
    if (MASS17(x.thick, x.prop, x.xy, g_ek, 2 * x.nnode, x.nnode) != 0) return 1;
    return numasm::add_mass(M, maxa, g_ek, x.lm, 2 * x.nnode);
  });
}

void page_header() {
  plgroup::stress_page("STRESS XX      STRESS YY      STRESS XY       SIGMA-P&       SIGMA-P-     ANGLE", 1);
}

plgroup::Arrays arrays(const Layout& L);

int stresses(std::int32_t* a, const Layout& L) {
  plgroup::StressLines lines(page_header);
  const auto [U, Fint, RS, suppno] = detail::elgroup::stress_vectors(a);
  const std::int32_t* eltdisp = a + L.eltdisp;
  const plgroup::Arrays g = arrays(L);
  const detail::elgroup::LoadsByElement loads(a + g.lel, g.nl, g.ne);
  for (int e = 1; e <= L.numel; ++e) {
    sulmsys.element = e;
    lines.element(e);
    Elem x;
    if (element(a, L, e, x) != 0) return 1;
    strain2.imat = x.mat;
    double eps0[2];
    if (plgroup::initial_strains(a, g, loads, L.eps, e, eps0) != 0) return 1;
    if (H4_2(U, Fint, x.prop, x.lm, x.xy, x.thick, 2 * x.nnode, lines.iprint, x.nnode, eps0, RS, x.nodes, eltdisp,
             suppno, g_F, g_ue, g_ptab) != 0)
      return 1;
  }
  return 0;
}



int loads(std::int32_t* a, const Layout& L) {
  Elem x;
  return plgroup::element_load_pass(
      a, arrays(L),
      [&](int e, plgroup::Loaded& lx) {
        if (element(a, L, e, x) != 0) return 1;
        strain2.imat = x.mat;
        lx = {x.lm, x.nodes, x.nnode};
        return 0;
      },
      [&](int ltype, const double* val, double* pe) {
        return CALCEL17(ltype, val, pe, x.thick, x.prop, x.xy, x.nnode);
      });
}

// ---- read phase ----

constexpr int kSlot = 1;

struct Card {
  int n = 0, kind = 0, mat = 0, inc = 1;
  double thick = 0;
  int nodes[4] = {};
};

int refuse(const FreeLine& l) {
  detail::prot(l);
  return 1;
}

int read_card(Card& c, const Layout& L) {
  const int numnp = sol.i[1];
  if (detail::elgroup::read_line_head(c.n, c.kind, 3, 18, c.mat, c.inc, L.numel, L.nset) != 0) return 1;
  if (FRGETD(c.thick, kSlot) != 0) return 1;
  if (detail::elgroup::check_thickness(c.n, c.thick) != 0) return 1;
  if (c.kind > 4) {
    detail::con(FreeLine(" irgendein Fehler in Scheibe H4, ieltyp ") << c.kind);
    return 1;
  }
  if (c.kind > L.nmax)
    return refuse(FreeLine("ERROR Element ") << c.n << ": " << c.kind << " Knoten, npar(5) = " << L.nmax);
  // the hybrid field needs two or three Gauss points per direction
  if (c.kind == 4 && (el.npar[6] < 2 || el.npar[6] > 3))
    return refuse(FreeLine("ERROR Element ") << c.n << ": npar(6) = " << el.npar[6]
                                             << " nicht zulaessig fuer Vierecke (2 bis 3)");
  if (FRGETVI(c.nodes, c.kind, 0, numnp, kSlot) != 0) return 1;
  return 0;
}

plgroup::Arrays arrays(const Layout& L) { return plgroup::wall_arrays(L, 3); }

int build_element(std::int32_t* a, const Layout& L, int e, const Card& c) {
  const std::int64_t i = e - 1;
  if (plgroup::connect(a, arrays(L), e, c.nodes, c.kind) != 0) return 1;
  a[L.matno + i] = c.mat;
  setr(a, L.thick + 2 * i, c.thick);
  a[L.nnode + i] = c.kind;
  a[L.kind + i] = c.kind;
  if (COLHT(a + dim.w[8], L.nd, a + L.lm + i * L.nd) != 0) return 1;
  if (sulmsys.nproto > 0) plgroup::echo_element(e, c.kind, c.mat, c.thick, c.nodes, c.kind);
  return INITEPS(a, L.eps + 4 * i, L.lval, 1, {}, e, a + L.ltype, a + L.lhist);
}

// Header words the loops cannot work with, and the subtypes and variants
// that have no formulation.
int check_header() {
  const auto& p = el.npar;
  auto bad = plgroup::refuse_word;
  if (p[2] < 0) return bad("npar(2)", p[2], ">= 0");
  if (p[4] < 1 || p[4] > 2) return bad("npar(4)", p[4], "1 bis 2, rotationssymmetrisch nicht moeglich");
  if (p[2] > 0 && (p[5] < 3 || p[5] > 4)) return bad("npar(5)", p[5], "3 bis 4");
  if (p[2] > 0 && (p[6] < 1 || p[6] > sulmcap::kGaussOrders)) return bad("npar(6)", p[6], "1 bis 10");
  if (p[12] < 0) return bad("npar(12)", p[12], ">= 0");
  if (p[17] < 0 || p[17] > 2) return bad("npar(17)", p[17], "0 bis 2");
  return 0;
}

// A material set: a modulus 0 or a Poisson's ratio of 0.5 or -1 has no
// stiffness law.
int take_set(int k, const double* prop) {
  if (detail::elgroup::check_modulus(k, prop, 0, "E-Modul") != 0 || detail::elgroup::check_poisson(k, prop, 1) != 0)
    return 1;
  if (prop[1] == 0.5 || prop[1] == -1.0 || prop[0] == 0.0)
    return refuse(FreeLine("ERROR Materialsatz ") << k << ": E = " << prop[0] << ", Querdehnzahl " << prop[1]
                                                 << " nicht zulaessig");
  return sulmsys.nproto > 0 ? MATRT17(k, prop) : 0;
}

}  // namespace

int hybrid::read_group(std::int32_t* a, const Layout& L) {
  if (FRGETVI(a + L.eltdisp, 2, 0, sulmcap::kMaxDirections, kSlot) != 0) return 1;
  if (detail::elgroup::read_sets(a, L.mat, L.nset, 3, take_set) != 0) return 1;
  if (sulmsys.nproto > 0) plgroup::echo_element_heading(L.nmax, false);
  if (plgroup::generate_elements<Card>(
          L.numel, "ERROR Elementkarte fuer Element 1 fehlt, erste Karte: ",
          [&](Card& c) { return read_card(c, L); },
          [&](int e, const Card& c) {
            sulmsys.element = e;
            return build_element(a, L, e, c);
          },
          [](Card& c) {
            for (int k = 0; k < c.kind; ++k) c.nodes[k] += c.inc;
          }) != 0)
    return 1;
  if (plgroup::read_element_loads(a, arrays(L), false) != 0) return 1;
  return plgroup::store_keys(a, arrays(L));
}

int H4(std::int32_t* a, const hybrid::Layout& L) {
  static const detail::elgroup::Phases<hybrid::Layout> phases{
      .tag = "<H4> H4",
      .prepare = [](std::int32_t*, int) { return INITW17(el.npar[7]); },
      .read = hybrid::read_group,
      .stiffness = stiffness,
      .stresses = stresses,
      .mass = mass,
      .damping = loads,
      .loads = loads,
      .counts = &hybrid::Layout::nnode,
      .nodes = &hybrid::Layout::nodes};
  return detail::elgroup::dispatch(a, L, phases);
}

int H4_0(std::int32_t* a) {
  const detail::elgroup::Head head{.record_bytes = 28,
                                   .max_nodes = el.npar[5],
                                   .echo = [] { plgroup::group_echo(false); },
                                   .model_known = el.npar[7] == 1,
                                   .header = check_header,
                                   .complete = [] {
                                     el.npar[9] = 3;
                                     return 0;
                                   }};
  return detail::elgroup::run_group(a, "<H4> H4_0", head, hybrid::layout, H4);
}
