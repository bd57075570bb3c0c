// Group entry and phase loops of the isoparametric plane element (type 2).
#include "solver/membrane/scheibe.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "solver/libs/history.h"
#include "solver/membrane/hsc.h"
#include "solver/membrane/masonry.h"
#include "solver/membrane/ottosen.h"
#include "solver/membrane/planegroup.h"
#include "solver/membrane/plmat.h"
#include "solver/membrane/stdm.h"
#include "solver/membrane/strain2.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/elements.h"
#include "solver/root/gauss.h"
#include "solver/root/groupframe.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/renumber.h"
#include "solver/root/results.h"

using detail::FreeLine;
using detail::lf::fI;

namespace membrane {


int model_constants(int model, int ityp2d, int n) {
  switch (model) {
    case 1: return 3;
    case 2: return ityp2d == 0 ? 24 : 16;
    case 3: return 7;
    case 4: return 8;
    case 5: return 16;
    case 6: return 23;
    case 7: return 24;
    case 9: return 6 * n + 24;
    case 10: case 12: return 8;
    case 13: return 2 * n + 15;
    case 14: return 2;
    case 15: return 5;
    case 16: return 22;
    case 17: return 14;
    default: return 0;
  }
}

Layout layout(std::int64_t start) {
  Layout L;
  const auto& p = el.npar;
  L.ne = p[2];
  L.nm = p[3];
  L.nc = p[9];
  L.nn = p[5];
  L.nd = 2 * L.nn;
  L.nl = p[12];
  const std::int64_t ne = L.ne, nd = L.nd, nl = L.nl;
  L.mat = start;
  L.lm = L.mat + 2 * static_cast<std::int64_t>(L.nc) * L.nm;
  L.xy = L.lm + nd * ne;
  L.matno = L.xy + 2 * nd * ne;
  L.thick = L.matno + ne;
  L.nnode = L.thick + 2 * ne;
  L.eps = L.nnode + ne;
  L.pos = L.eps + 4 * ne;
  L.eltdisp = L.pos + 5 * ne;
  L.nodes = L.eltdisp + 2;
  L.ityp = L.nodes + static_cast<std::int64_t>(L.nn) * ne;
  L.ebuf = detail::elgroup::lay_out_loads(L, L.ityp + ne, nl);
  const std::int64_t buf = sol.i[6] == 5 ? nd * nd : nd * (nd + 1) / 2;
  L.end = L.ebuf + 2 * buf;
  return L;
}

plgroup::Arrays arrays(const Layout& L) {
  plgroup::Arrays g;
  g.ne = L.ne;
  g.nd = L.nd;
  g.nn = L.nn;
  g.nl = L.nl;
  g.mat = L.mat;
  g.nmat = static_cast<std::int64_t>(L.nc) * L.nm;
  g.lm = L.lm;
  g.xy = L.xy;
  g.matno = L.matno;
  g.thick = L.thick;
  g.nnode = L.nnode;
  g.eltdisp = L.eltdisp;
  g.nodes = L.nodes;
  g.kind = L.ityp;
  g.lel = L.lel;
  g.lhist = L.lhist;
  g.lval = L.lval;
  g.liter = L.liter;
  g.ltype = L.ltype;
  return g;
}

}  // namespace membrane

namespace {

using membrane::Layout;
using membrane::getr;
using membrane::setr;

// Record length of the element results of a material model (1..17).
int record_length(int model) {
  static const int len[18] = {0, 28, 32, 78, 78, 20, 100, 66, 0, 78, 78, 0, 78, 78, 48, 78, 32, 36};
  return model >= 1 && model <= 17 ? len[model] : 0;
}

// Header words the element loops cannot work with.
int check_header() {
  const auto& p = el.npar;
  using plgroup::refuse_word;
  if (p[2] < 0) return refuse_word("npar(2)", p[2], ">= 0");
  if (p[4] < 0 || p[4] > 2) return refuse_word("npar(4)", p[4], "0 bis 2");
  if (p[2] > 0 && (p[5] < 4 || p[5] > membrane::kMaxNodes)) return refuse_word("npar(5)", p[5], "4 bis 25");
  if (p[2] > 0 && (p[6] < 1 || p[6] > sulmcap::kGaussOrders)) return refuse_word("npar(6)", p[6], "1 bis 10");
  if (p[2] > 0 && p[10] < 1) return refuse_word("npar(10)", p[10], ">= 1");
  if (p[12] < 0) return refuse_word("npar(12)", p[12], ">= 0");
  return 0;
}

// Element data copied out of the region.
struct Elem {
  int nnode = 0, mat = 0, ityp = 0;
  double thick = 0;
  double xy[2 * membrane::kMaxNodes] = {};
  int pos[5] = {};
  const double* prop = nullptr;
  const std::int32_t* lm = nullptr;
  const std::int32_t* nodes = nullptr;
};

std::vector<double> g_prop;
double g_H[membrane::kMaxNodes];
double g_B[4 * 2 * membrane::kMaxNodes];
std::vector<double> g_ek;

int element(const std::int32_t* a, const Layout& L, int e, Elem& x) {
  const std::int64_t i = e - 1;
  x.nnode = a[L.nnode + i];
  x.mat = a[L.matno + i];
  x.ityp = a[L.ityp + i];
  // a restored element whose counts lie outside the group would read past
  // its arrays
  if (detail::elgroup::restored(e, x.nnode >= 4 && x.nnode <= L.nn && membrane::node_count(x.ityp) == x.nnode &&
                                       x.mat >= 1 && x.mat <= L.nm) != 0)
    return 1;
  x.thick = getr(a, L.thick + 2 * i);
  for (int k = 0; k < 2 * x.nnode; ++k) x.xy[k] = getr(a, L.xy + 2 * (i * L.nd + k));
  for (int k = 0; k < 5; ++k) x.pos[k] = a[L.pos + 5 * i + k];
  g_prop.resize(static_cast<std::size_t>(std::max(L.nc, 1)));
  for (int c = 0; c < L.nc; ++c)
    g_prop[static_cast<std::size_t>(c)] = getr(a, L.mat + 2 * (static_cast<std::int64_t>(L.nc) * (x.mat - 1) + c));
  x.prop = g_prop.data();
  x.lm = a + L.lm + i * L.nd;
  x.nodes = a + L.nodes + i * L.nn;
  return 0;
}

// Element matrix into the global matrix of the solver option.
int assemble(std::int32_t* a, double* K, const Elem& x) {
  return numasm::add_matrix(K, a + dim.w[2], g_ek.data(), x.lm, 2 * x.nnode);
}

// Phases 2 and 5: every element's history block is read in element order;
// `body` forms and assembles the active ones.
template <class Body>
int element_pass(std::int32_t* a, const Layout& L, Body&& body) {
  return detail::elgroup::element_loop<Elem>(
      L.ne, 2,
      [&](int e, Elem& x) {
        x = Elem{};
        if (element(a, L, e, x) != 0) return 1;
        plmat::set() = x.mat;
        strain2.imat = x.mat;
        return plmat::read_history(a, numblk::run.nl_read);
      },
      [&](int, const Elem& x) { return body(x); });
}

int stiffness(std::int32_t* a, const Layout& L) {
  double* K = detail::wv::real(a, dim.w[3]);
  return element_pass(a, L, [&](const Elem& x) {
    double t = x.thick;
    if (SCHEIBE1(a, t, x.prop, x.xy, g_ek.data(), 2 * x.nnode, x.nnode, x.pos, g_H, g_B, x.ityp) != 0) return 1;
    return assemble(a, K, x);
  });
}

int mass(std::int32_t* a, const Layout& L) {
  double* M = detail::wv::real(a, dim.w[5]);
  const std::int32_t* maxa = a + dim.w[2];
  const int opt = sol.i[6];
  return element_pass(a, L, [&](const Elem& x) {
    double t = x.thick;
    if (MASS2(t, x.prop, x.xy, g_ek.data(), 2 * x.nnode, x.nnode, x.pos, g_H, g_B, x.ityp) != 0) return 1;
    // the profile options (4, 5) assemble through ASSEL
    if ((opt == 4 || opt == 5) && dyvar.imass == 2) return assemble(a, M, x);
    return numasm::add_mass(M, maxa, g_ek.data(), x.lm, 2 * x.nnode);
  });
}

// Page heading with the column titles of the material model.
void page_header() {
  const char* titles = nullptr;
  switch (el.npar[7]) {
    case 1: titles = "STRESS XX      STRESS YY      STRESS XY       SIGMA-P&       SIGMA-P-     ANGLE"; break;
    case 2: titles = "STRESS XX      STRESS YY      STRAIN XX      STRAIN YY      STRAIN XY"; break;
    case 3:
    case 4:
    case 10:
      titles = "STRESS XX      STRESS YY      STRESS XY       SIGMA-P&       SIGMA-P-     ANGLE  STATE-P&  "
               "STATE-P-  RULE";
      break;
    case 16:
      titles = " SIGMA_P        SIGMA_N        SIGMA_NP       SIGMA_1        SIGMA_2      ANGLE   RULE  CRACK  "
               "          ";
      break;
    default: break;
  }
  plgroup::stress_page(titles, 2);
}

int stresses(std::int32_t* a, const Layout& L) {
  plgroup::StressLines lines(page_header);
  const auto [U, Fint, RS, suppno] = detail::elgroup::stress_vectors(a);
  const std::int32_t* eltdisp = a + L.eltdisp;
  const plgroup::Arrays g = membrane::arrays(L);
  const detail::elgroup::LoadsByElement loads(a + g.lel, g.nl, g.ne);
  for (int e = 1; e <= L.ne; ++e) {
    sulmsys.element = e;
    lines.element(e);
    Elem x;
    if (element(a, L, e, x) != 0) return 1;
    plmat::set() = x.mat;
    strain2.imat = x.mat;
    if (plmat::read_history(a, numblk::run.nl_old) != 0) return 1;
    double eps0[2];
    if (plgroup::initial_strains(a, g, loads, L.eps, e, eps0) != 0) return 1;
    if (SCHEIBE2(a, U, Fint, x.prop, x.lm, x.xy, x.thick, 2 * x.nnode, lines.iprint, x.nnode, eps0, x.pos, g_H, g_B,
                 x.ityp, RS, x.nodes, eltdisp, suppno) != 0)
      return 1;
    if (el.npar[7] > 1 && (el.ind == 3 || numblk::output_pass_keeps_history()) &&
        plmat::write_history(a, numblk::run.nl_new) != 0)
      return 1;
  }
  return 0;
}

int loads(std::int32_t* a, const Layout& L) {
  Elem x;
  return plgroup::element_load_pass(
      a, membrane::arrays(L),
      [&](int e, plgroup::Loaded& lx) {
        if (element(a, L, e, x) != 0) return 1;
        plmat::set() = x.mat;
        strain2.imat = x.mat;
        lx = {x.lm, x.nodes, x.nnode};
        return 0;
      },
      [&](int ltype, const double* val, double* pe) {
        double t = x.thick;
        return CALCELO2(ltype, val, pe, t, x.prop, 2 * x.nnode, x.nnode, x.xy, g_H, g_B, x.pos, x.ityp, a);
      });
}

}  // namespace

int INITW2(std::int32_t* a, int model) {
  detail::trace("<MEMBRANE> INITW2");
  int rc = 0;
  switch (model) {
    case 1:
      return 0;
    case 2:
      rc = ILT2D2(a);
      break;
    case 3:
      rc = ILT2D3(a);
      break;
    case 4:
      rc = ILT2D4(a);
      break;
    case 6:
      rc = ILT2D6(a);
      break;
    case 9:
      rc = ILT2D9(a);
      break;
    case 10:
      rc = ILT2D10(a);
      break;
    case 12:
      rc = ILT2D12(a);
      break;
    case 15:
      rc = ILT2D15(a);
      break;
    case 16:
      rc = ILT2D16(a);
      break;
    case 17:
      rc = ILT2D17(a);
      break;
    default:
      // models whose routines are not in this solver, and the ones that
      // are never run (5, 7, 13, 14)
      detail::prot(FreeLine("Materialmodel ") << model << " fuer Scheibenelemente nichtimplementiert");
      rc = 1;
      break;
  }
  if (rc != 0) return detail::fail("<MEMBRANE> INITW2");
  return 0;
}

namespace {

// Every phase: the trace of the phase code and the element matrix buffer
// for the group's element size.
void begin(const Layout& L) {
  if (erro.itrace != 0) detail::prot(FreeLine(" ind = ") << el.ind);
  const int nde = L.nd;
  g_ek.assign(static_cast<std::size_t>(std::max(sol.i[6] == 5 ? nde * nde : nde * (nde + 1) / 2, 1)), 0.0);
}

// Before the analysis phases: the history mode of the pass and the
// material set-up.
int prepare(std::int32_t* a, int phase) {
  plmat::mode() = (phase == 3 || phase == 4 || phase == 8) ? 3 : 2;
  return INITW2(a, el.npar[7]);
}

// npar(9) and the history words of the models that keep more.
int complete() {
  auto& p = el.npar;
  const int nc = membrane::model_constants(p[7], p[4], p[9]);
  if (p[7] == 9) strain2.nmod = 2 * p[9] + 8;
  if (p[7] == 13) strain2.nmod = nc;
  plmat::word(plmat::kCount) = strain2.nmod;
  p[9] = nc;
  return 0;
}

}  // namespace

int SCHEIBE(std::int32_t* a, const membrane::Layout& L) {
  static const detail::elgroup::Phases<Layout> phases{.tag = "<MEMBRANE> SCHEIBE",
                                                      .begin = begin,
                                                      .prepare = prepare,
                                                      .read = membrane::read_group,
                                                      .stiffness = stiffness,
                                                      .stresses = stresses,
                                                      .mass = mass,
                                                      .damping = loads,
                                                      .loads = loads,
                                                      .counts = &Layout::nnode,
                                                      .nodes = &Layout::nodes};
  return detail::elgroup::dispatch(a, L, phases);
}

int SCHEIBE0(std::int32_t* a) {
  const auto& p = el.npar;
  const int nc = membrane::model_constants(p[7], p[4], p[9]);
  const detail::elgroup::Head head{.record_bytes = record_length(p[7]),
                                   .max_nodes = p[5],
                                   .echo = [] { plgroup::group_echo(true); },
                                   .model_known = nc != 0 && p[7] != 8 && p[7] != 11,
                                   .header = check_header,
                                   .complete = complete};
  return detail::elgroup::run_group(a, "<MEMBRANE> SCHEIBE0", head, membrane::layout, SCHEIBE);
}
