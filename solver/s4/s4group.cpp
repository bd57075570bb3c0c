#include "solver/s4/s4group.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "solver/hybrid/h4form.h"
#include "solver/membrane/planegroup.h"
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
#include "solver/s4/s4load.h"
#include "solver/s4/s4stiff.h"
#include "solver/s4/s4stress.h"

using detail::FreeLine;
using detail::lf::fI;

void IA_GL_IB(std::int32_t& a, std::int32_t b) { a = b; }

int INITW16(int model) {
  (void)model;
  return 0;
}

namespace s4 {

Layout layout(std::int64_t start) {
  Layout L;
  L.numel = el.npar[2];
  L.nset = el.npar[3];
  L.nmax = el.npar[5];
  L.nd = 2 * L.nmax;
  L.nload = el.npar[12];
  const std::int64_t ne = L.numel, nd = L.nd, nl = L.nload;
  L.mat = start;
  L.lm = L.mat + 2 * kSetConstants * static_cast<std::int64_t>(L.nset);
  L.xy = L.lm + nd * ne;
  L.matno = L.xy + 2 * nd * ne;
  L.thick = L.matno + ne;
  L.nnode = L.thick + 2 * ne;
  L.eps = L.nnode + ne;
  L.rslot = L.eps + 4 * ne;
  L.eltdisp = L.rslot + 1;
  L.nodes = L.eltdisp + 2;
  L.kind = L.nodes + static_cast<std::int64_t>(L.nmax) * ne;
  L.end = detail::elgroup::lay_out_loads(L, L.kind + ne, nl);
  return L;
}

}  // namespace s4

namespace {

using s4::Layout;
using s4::getr;
using s4::setr;

using detail::elgroup::history_factor;

// Element data copied out of the region.
struct Elem {
  int nnode = 0;
  int mat = 0;
  double thick = 0;
  double xy[8] = {};
  double prop[3] = {};
  const std::int32_t* lm = nullptr;
  const std::int32_t* nodes = nullptr;
};

Elem element(const std::int32_t* a, const Layout& L, int e) {
  Elem x;
  const std::int64_t i = e - 1;
  x.nnode = a[L.nnode + i];
  x.mat = a[L.matno + i];
  x.thick = getr(a, L.thick + 2 * i);
  for (int k = 0; k < L.nd && k < 8; ++k) x.xy[k] = getr(a, L.xy + 2 * (i * L.nd + k));
  if (x.mat >= 1 && x.mat <= L.nset)
    for (int k = 0; k < 3; ++k) x.prop[k] = getr(a, L.mat + 2 * (3 * static_cast<std::int64_t>(x.mat - 1) + k));
  x.lm = a + L.lm + i * L.nd;
  x.nodes = a + L.nodes + i * L.nmax;
  return x;
}

// A restored element whose node count or material set lies outside the
// group would read past its arrays.
int check_element(const Layout& L, const Elem& x, int e) {
  return detail::elgroup::restored(e,
                                   (x.nnode == 3 || x.nnode == 4) && x.nnode <= L.nmax && x.mat >= 1 && x.mat <= L.nset);
}

void read_recovery(const std::int32_t* a, const Layout& L, int e, double* R) {
  std::memcpy(R, a + L.rstart + static_cast<std::int64_t>(e - 1) * s4::kRecoveryWords, 32 * sizeof(double));
}
void write_recovery(std::int32_t* a, const Layout& L, int e, const double* R) {
  std::memcpy(a + L.rstart + static_cast<std::int64_t>(e - 1) * s4::kRecoveryWords, R, 32 * sizeof(double));
}

// Static buffers of the family.
double g_ek[plane4::kPacked];
double g_B[48];
double g_N[4];
double g_R[32];
double g_F[12];
double g_ue[12];
float g_ptab[s4::kMaxPoints * s4::kPointValues];

// Element e for the matrix phases.
int fetch(const std::int32_t* a, const Layout& L, int e, Elem& x) {
  x = element(a, L, e);
  return check_element(L, x, e);
}

int stiffness(std::int32_t* a, const Layout& L) {
  double* K = detail::wv::real(a, dim.w[3]);
  const std::int32_t* maxa = a + dim.w[2];
  return detail::elgroup::element_loop<Elem>(
      L.numel, 2, [&](int e, Elem& x) { return fetch(a, L, e, x); },
      [&](int e, const Elem& x) {
        strain2.imat = x.mat;
        if (S4_1(x.thick, x.prop, x.xy, g_ek, 2 * x.nnode, x.nnode, g_B, g_R) != 0) return 1;
        if (x.nnode == 4) write_recovery(a, L, e, g_R);
        return ADDBAN(K, maxa, g_ek, x.lm, 2 * x.nnode);
      });
}

int mass(std::int32_t* a, const Layout& L) {
  double* M = detail::wv::real(a, dim.w[5]);
  const std::int32_t* maxa = a + dim.w[2];
  return detail::elgroup::element_loop<Elem>(
      L.numel, 2, [&](int e, Elem& x) { return fetch(a, L, e, x); },
      [&](int, const Elem& x) {
        strain2.imat = x.mat;
        if (MASS17(x.thick, x.prop, x.xy, g_ek, 2 * x.nnode, x.nnode) != 0) return 1;
        return numasm::add_mass(M, maxa, g_ek, x.lm, 2 * x.nnode);
      });
}

void page_header() {
  static const char* sub[3] = {"(axisymmetric)", "(plane strain)", "(plane stress)"};
  const int t = el.npar[4];
  detail::list_raw(detail::lf::stress_title() + "   " + "(2/D CONTINUUM)");
  detail::list_raw(std::string(82, ' ') + (t >= 0 && t <= 2 ? sub[t] : ""));
  detail::list_raw("");
  detail::list_raw(" Stresses are measured in global coordinate system");
  detail::list_raw("");
  detail::list_raw(" ELEMENT    OUTPUT");
  detail::list_raw("  NUMBER  LOCATION      STRESS XX      STRESS YY      STRESS XY       SIGMA-P&       "
                   "SIGMA-P-     ANGLE");
  detail::list_raw("");
}

int stresses(std::int32_t* a, const Layout& L) {
  const int phase = el.ind;
  const int nint = el.npar[6];
  plgroup::StressLines lines(page_header, (phase == 4 || phase == 8 || (phase == 3 && sulmsys.nprdis == 0)) ? 1 : 0,
                             60 - nint * nint);
  const int iprint = lines.iprint;
  const auto [U, Fint, RS, suppno] = detail::elgroup::stress_vectors(a);
  const std::int32_t* eltdisp = a + L.eltdisp;
  const detail::elgroup::LoadsByElement loads(a + L.lel, L.nload, L.numel);
  for (int e = 1; e <= L.numel; ++e) {
    sulmsys.element = e;
    lines.element(e);
    const Elem x = element(a, L, e);
    if (check_element(L, x, e) != 0) return 1;
    strain2.imat = x.mat;
    const std::int64_t epsw = L.eps + 4 * static_cast<std::int64_t>(e - 1);
    if (dim.eps_frozen == 0)
      if (INITEPS16(a, L, loads, epsw, phase, e) != 0) return 1;
    const double eps0[2] = {getr(a, epsw), getr(a, epsw + 2)};
    if (x.nnode == 4) read_recovery(a, L, e, g_R);
    int npoint = 0;
    if (S4_2(U, Fint, x.prop, x.lm, x.xy, x.thick, 2 * x.nnode, iprint, x.nnode, eps0, g_B, g_R, RS, x.nodes,
             eltdisp, suppno, g_F, g_ptab, 0, g_ue, npoint) != 0)
      return 1;
  }
  return 0;
}

int loads(std::int32_t* a, const Layout& L) {
  Elem x;
  auto fetch = [&](int e, plgroup::Loaded& l) {
    x = element(a, L, e);
    if (check_element(L, x, e) != 0) return 1;
    strain2.imat = x.mat;
    l = {x.lm, x.nodes, x.nnode, 2};
    return 0;
  };
  auto form = [&](int type, const double* val, double* pe) {
    return CALCEL16(type, val, pe, x.thick, x.prop, 2 * x.nnode, x.nnode, x.xy, g_N, g_B, a + L.eltdisp);
  };
  return plgroup::element_load_pass(
      a, plgroup::load_words(L.numel, L.nload, L.eltdisp, L.lel, L.lhist, L.lval, L.liter, L.ltype), fetch, form);
}

}  // namespace

int INITEPS16(std::int32_t* a, const s4::Layout& L, const detail::elgroup::LoadsByElement& loads,
              std::int64_t eps_word, int phase, int e) {
  if (phase == 1) {
    setr(a, eps_word, 0.0);
    setr(a, eps_word + 2, 0.0);
    return 0;
  }
  const auto own = loads.of(e);
  auto imposed = [&](int j) { return a[L.ltype + j - 1] == 1; };
  if (std::none_of(own.begin(), own.end(), imposed)) return 0;
  double v1 = 0.0, v2 = 0.0;
  for (const int j : own) {
    if (!imposed(j)) continue;
    const double f = history_factor(a, a[L.lhist + j - 1]);
    load.factor = f;
    v1 -= getr(a, L.lval + 4 * static_cast<std::int64_t>(j - 1)) * f;
    v2 -= getr(a, L.lval + 4 * static_cast<std::int64_t>(j - 1) + 2) * f;
  }
  setr(a, eps_word, v1);
  setr(a, eps_word + 2, v2);
  return 0;
}

int S4(std::int32_t* a, const s4::Layout& L) {
  static const detail::elgroup::Phases<s4::Layout> phases{
      .tag = "<S4> S4",
      .prepare = [](std::int32_t*, int) { return INITW16(el.npar[7]); },
      .read = s4::read_group,
      .stiffness = stiffness,
      .stresses = stresses,
      .mass = mass,
      .damping = loads,
      .loads = loads,
      .counts = &s4::Layout::nnode,
      .nodes = &s4::Layout::nodes};
  return detail::elgroup::dispatch(a, L, phases);
}

namespace {

// The group head: the plane families' head without the degenerated
// elements.
void group_echo() { plgroup::group_echo(false); }

// Header words the family cannot work with: they would make the element
// loops read or write outside the group's arrays.
int check_header() {
  const auto& p = el.npar;
  auto bad = plgroup::refuse_word;
  if (p[2] < 0) return bad("npar(2)", p[2], ">= 0");
  if (p[2] > 0 && (p[5] < 3 || p[5] > s4::kMaxNodes)) return bad("npar(5)", p[5], "3 bis 4");
  if (p[2] > 0 && (p[6] < 1 || p[6] > sulmcap::kGaussOrders)) return bad("npar(6)", p[6], "1 bis 10");
  if (p[4] < 0 || p[4] > 2) return bad("npar(4)", p[4], "0 bis 2");
  if (p[12] < 0) return bad("npar(12)", p[12], ">= 0");
  return 0;
}

constexpr const char* kNoRoom = "<S4> S4_0, kein Speicher frei";

// The recovery matrices lie above the region, below the lowered top of
// the work vector (a restored slot that points into the region would let
// the stiffness phase overwrite the group).
int place_recovery(std::int32_t* a, s4::Layout& L) {
  if (el.ind == 1) IA_GL_IB(a[L.rslot], static_cast<std::int32_t>(dim.mtot + 1));
  L.rstart = a[L.rslot];
  if (L.numel > 0 && L.rstart < L.end) {
    detail::prot(kNoRoom);
    return 1;
  }
  return 0;
}

}  // namespace

int S4_0(std::int32_t* a) {
  const detail::elgroup::Head head{.record_bytes = 28,
                                   .max_nodes = el.npar[5],
                                   .echo = group_echo,
                                   .model_known = el.npar[7] == 1,
                                   .header = check_header,
                                   .complete = [] {
                                     el.npar[9] = s4::kSetConstants;
                                     dim.mtot -= static_cast<std::int64_t>(s4::kRecoveryWords) * el.npar[2];
                                     return 0;
                                   },
                                   .no_room = kNoRoom};
  return detail::elgroup::run_group(a, "<S4> S4_0", head, s4::layout, S4, place_recovery);
}
