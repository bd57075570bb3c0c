#include "solver/dkt/dktgroup.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "solver/membrane/planegroup.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/elements.h"
#include "solver/root/groupframe.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/renumber.h"
#include "solver/root/results.h"

using detail::FreeLine;
using detail::lf::fI;

int INITW13(std::int32_t* a, int model) {
  (void)a;
  (void)model;
  detail::trace("<DKT> INITW13");
  return 0;
}

namespace dkt {

float getf(const std::int32_t* a, std::int64_t w) {
  float v;
  std::memcpy(&v, a + w, sizeof v);
  return v;
}
void setf(std::int32_t* a, std::int64_t w, float v) { std::memcpy(a + w, &v, sizeof v); }

Layout layout(std::int64_t start) {
  Layout L;
  L.nume = el.npar[2];
  L.nummat = el.npar[3];
  L.nnode = el.npar[5];
  L.nmv = el.npar[9];
  L.nel = el.npar[12];
  const std::int64_t ne = L.nume, nn = L.nnode, nl = L.nel;
  L.mat = start;
  L.lm = L.mat + 2 * static_cast<std::int64_t>(L.nmv) * L.nummat;
  L.xy = L.lm + 3 * nn * ne;
  L.matno = L.xy + 4 * nn * ne;
  L.thick = L.matno + ne;
  L.count = L.thick + 4 * ne;
  L.eps = L.count + ne;
  L.eltdisp = L.eps + 4 * ne;
  L.nodes = L.eltdisp + 3;
  L.angle = L.nodes + nn * ne;
  L.end = detail::elgroup::lay_out_loads(L, L.angle + 2 * ne, nl);
  return L;
}

}  // namespace dkt

namespace {

using dkt::Layout;
using dkt::getr;

constexpr double kDegree = 0.01745329252;

// Element data copied out of the block.
struct Elem {
  int nnode = 0, mat = 0;
  double t1 = 0, t2 = 0, phi = 0;
  double xy[8] = {};
  double prop[dkt::kSetValues] = {};
  const std::int32_t* lm = nullptr;
  const std::int32_t* nodes = nullptr;
};

Elem element(const std::int32_t* a, const Layout& L, int e) {
  Elem x;
  const std::int64_t i = e - 1;
  x.nnode = a[L.count + i];
  x.mat = a[L.matno + i];
  x.t1 = getr(a, L.thick + 4 * i);
  x.t2 = getr(a, L.thick + 4 * i + 2);
  x.phi = dkt::getf(a, L.angle + i) * kDegree;
  for (int k = 0; k < 2 * L.nnode && k < 8; ++k) x.xy[k] = getr(a, L.xy + 2 * (i * 2 * L.nnode + k));
  if (x.mat >= 1 && x.mat <= L.nummat)
    for (int k = 0; k < dkt::kSetValues && k < L.nmv; ++k)
      x.prop[k] = getr(a, L.mat + 2 * (static_cast<std::int64_t>(L.nmv) * (x.mat - 1) + k));
  x.lm = a + L.lm + i * 3 * L.nnode;
  x.nodes = a + L.nodes + i * L.nnode;
  return x;
}

// A restored element whose node count or material set lies outside the
// group would read past its arrays.
int check_element(const Layout& L, const Elem& x, int e) {
  return detail::elgroup::restored(
      e, (x.nnode == 3 || x.nnode == 4) && x.nnode <= L.nnode && x.mat >= 1 && x.mat <= L.nummat);
}

// Static buffers of the family.
double g_ek[78];
double g_B[36];
double g_F[12];
double g_ue[12];
float g_rec[dkt::kMaxPoints * dkt::kPointValues];

// Element e for the matrix phases.
int fetch(const std::int32_t* a, const Layout& L, int e, Elem& x) {
  x = element(a, L, e);
  return check_element(L, x, e);
}

int stiffness(std::int32_t* a, const Layout& L) {
  double* K = detail::wv::real(a, dim.w[3]);
  const std::int32_t* maxa = a + dim.w[2];
  return detail::elgroup::element_loop<Elem>(
      L.nume, 3, [&](int e, Elem& x) { return fetch(a, L, e, x); },
      [&](int, const Elem& x) {
        if (DKT1(x.t1, x.t2, x.prop, x.xy, g_ek, 3 * x.nnode, x.nnode, g_B, x.phi) != 0) return 1;
        return ADDBAN(K, maxa, g_ek, x.lm, 3 * x.nnode);
      });
}

int mass(std::int32_t* a, const Layout& L) {
  double* M = detail::wv::real(a, dim.w[5]);
  const std::int32_t* maxa = a + dim.w[2];
  return detail::elgroup::element_loop<Elem>(
      L.nume, 3, [&](int e, Elem& x) { return fetch(a, L, e, x); },
      [&](int, const Elem& x) {
        if (MASS13(x.t1, x.prop, x.xy, g_ek, 3 * x.nnode, x.nnode) != 0) return 1;
        return numasm::add_mass(M, maxa, g_ek, x.lm, 3 * x.nnode);
      });
}

void page_header() {
  detail::list_raw(detail::lf::stress_title());
  detail::list_raw("");
  detail::list_raw(" ELEMENT    OUTPUT");
  detail::list_raw("  NUMBER  LOCATION      MOMENT XX      MOMENT YY      MOMENT XY      MOMENT-P+      MOMENT-P-"
                   "     ANGLE");
  detail::list_raw("");
}

int stresses(std::int32_t* a, const Layout& L) {
  const int phase = el.ind;
  plgroup::StressLines lines(page_header, (phase == 4 || phase == 8 || (phase == 3 && sulmsys.nprdis == 0)) ? 1 : 0,
                             60 - el.npar[6]);
  const int iprint = lines.iprint;
  const auto [U, Fint, RS, suppno] = detail::elgroup::stress_vectors(a);
  const std::int32_t* eltdisp = a + L.eltdisp;
  const dkt::ElementLoads loads = dkt::element_loads(a, L);
  for (int e = 1; e <= L.nume; ++e) {
    sulmsys.element = e;
    lines.element(e);
    const Elem x = element(a, L, e);
    if (check_element(L, x, e) != 0) return 1;
    double eps[2];
    const std::int64_t epsw = L.eps + 4 * static_cast<std::int64_t>(e - 1);
    eps[0] = getr(a, epsw);
    eps[1] = getr(a, epsw + 2);
    if (dim.eps_frozen == 0) {
      if (INITEPS3(a, loads, eps, phase, e) != 0) return 1;
      dkt::setr(a, epsw, eps[0]);
      dkt::setr(a, epsw + 2, eps[1]);
    }
    int npoint = 0;
    if (DKT2(U, Fint, x.prop, x.lm, x.xy, x.t1, x.t2, RS, x.nodes, eltdisp, suppno, 3 * x.nnode, iprint, x.nnode, eps,
             g_B, g_F, g_rec, g_ue, npoint, x.phi) != 0)
      return 1;
  }
  return 0;
}

int loads(std::int32_t* a, const Layout& L) {
  Elem x;
  auto fetch = [&](int e, plgroup::Loaded& l) {
    if (el.npar[7] > 1) {
      detail::prot(FreeLine("Model ") << el.npar[7] << " micht implementiert!");
      detail::prot(FreeLine("Elementgruppe ") << el.group);
      return 1;
    }
    x = element(a, L, e);
    if (check_element(L, x, e) != 0) return 1;
    l = {x.lm, x.nodes, x.nnode, 3};
    return 0;
  };
  auto form = [&](int type, const double* val, double* pe) {
    return CALCEL13(type, val, pe, x.t1, x.t2, x.prop, 3 * x.nnode, x.nnode, x.xy, g_B, a + L.eltdisp);
  };
  return plgroup::element_load_pass(
      a, plgroup::load_words(L.nume, L.nel, L.eltdisp, L.lel, L.lhist, L.lval, L.liter, L.ltype), fetch, form);
}

// Material set-up before the analysis phases.
int prepare(std::int32_t* a, int) { return INITW13(a, el.npar[7]); }

}  // namespace

int INITEPS3(const std::int32_t* a, const dkt::ElementLoads& loads, double* v, int phase, int e) {
  detail::trace("<DKT> INITEPS3");
  if (phase == 1) {
    v[0] = v[1] = 0.0;
    return 0;
  }
  const auto own = loads.by_element.of(e);
  auto imposed = [&](int j) { return a[loads.ltype + j - 1] == 1; };
  if (std::none_of(own.begin(), own.end(), imposed)) return 0;
  v[0] = v[1] = 0.0;
  for (const int j : own) {
    if (!imposed(j)) continue;
    const double f = detail::elgroup::history_factor(a, a[loads.lhist + j - 1]);
    load.factor = f;
    v[0] -= getr(a, loads.lval + 4 * static_cast<std::int64_t>(j - 1)) * f;
    v[1] -= getr(a, loads.lval + 4 * static_cast<std::int64_t>(j - 1) + 2) * f;
  }
  return 0;
}

int DKTOPT(std::int32_t* gptr, std::int32_t* counts, std::int32_t* lists, const std::int32_t* gcounts,
           const std::int32_t* gnodes) {
  detail::trace("<DKT> DKTOPT");
  return OPTI_EL(gptr, counts, lists, gcounts, gnodes);
}

int DKT(std::int32_t* a, const dkt::Layout& L) {
  static const detail::elgroup::Phases<dkt::Layout> phases{.tag = "<DKT> DKT",
                                                           .prepare = prepare,
                                                           .read = dkt::read_group,
                                                           .stiffness = stiffness,
                                                           .stresses = stresses,
                                                           .mass = mass,
                                                           .damping = loads,
                                                           .loads = loads,
                                                           .renumber = DKTOPT,
                                                           .counts = &dkt::Layout::count,
                                                           .nodes = &dkt::Layout::nodes};
  return detail::elgroup::dispatch(a, L, phases);
}
