// Entry, group layout, read phase and phase driver of the layered plate
// (element type 19), the listing of its material sets and the dispatchers
// of its layer models.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "solver/dkt/dktgroup.h"
#include "solver/dklay/dklay.h"
#include "solver/libs/arrays.h"
#include "solver/libs/freeformat.h"
#include "solver/libs/history.h"
#include "solver/membrane/planegroup.h"
#include "solver/membrane/plmat.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/elements.h"
#include "solver/root/gauss.h"
#include "solver/root/groupframe.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"
#include "solver/root/phasetimes.h"

using detail::FreeLine;
using detail::lf::fF;
using detail::lf::fI;
using detail::wv::getr;
using detail::wv::setr;

strain19_t strain19;

namespace {

constexpr int kSlot = 1;
constexpr double kPi = 3.14159265359;
constexpr int kMaxSteel = 64;  // steel layers a set may hold

}  // namespace

dklay::Layout dklay::layout(std::int64_t start) {
  Layout L;
  const auto& p = el.npar;
  L.nume = p[2];
  L.nummat = p[3];
  L.nzh = p[4];
  L.nnode = p[5];
  L.nmv = p[9];
  L.nsteel = p[10];
  L.nel = p[12];
  const std::int64_t ne = L.nume, nn = L.nnode, nl = L.nel;
  L.mat = start;
  L.lm = L.mat + 2 * static_cast<std::int64_t>(L.nmv) * L.nummat;
  L.xy = L.lm + 6 * nn * ne;
  L.matno = L.xy + 4 * nn * ne;
  L.zb = L.matno + ne;
  L.count = L.zb + 4 * ne;
  L.eps = L.count + ne;
  L.eltdisp = L.eps + 4 * ne;
  L.nodes = L.eltdisp + 6;
  L.angle = L.nodes + nn * ne;
  L.zl = L.angle + 4 * ne;
  L.steel = L.zl + 2 * static_cast<std::int64_t>(L.nzh) * ne;
  L.end = detail::elgroup::lay_out_loads(L, L.steel + 8 * static_cast<std::int64_t>(L.nsteel), nl);
  return L;
}

int MATRT19(int set, const double* prop) {
  detail::trace("<DKLAY> MATRT19");
  const int model = el.npar[7];
  auto line = [](const char* label, double v, int dec) {
    detail::list_raw(std::string("    ") + label + fF(v, 10, dec));
  };
  auto iline = [](const char* label, double v) {
    detail::list_raw(std::string("    ") + label + fI(NEAREST_INTD(v), 5));
  };
  if (model == 1) {
    detail::list_raw(std::string(1, formfd.page) + " Material constants set number " + fI(set, 5));
    detail::list_raw("");
    line("Modulus of elasticity ..................... =", prop[0], 1);
    line("Mue ....................................... =", prop[1], 2);
    line("Modulus of subgrade reaction ks ........... =", prop[2], 3);
    detail::list_raw("");
    detail::list_raw("");
    return 0;
  }
  if (model != 3 && model != 4) return 0;
  detail::list_raw(std::string(1, formfd.page) + " Satznummer der Materialkonstanten " + fI(set, 5));
  detail::list_raw("");
  line("Rechenfestigkeit des Betons (betaR)........ =", prop[0], 2);
  line("EModul des Betons ......................... =", prop[1], 2);
  line("Bettungsmodul ks .......................... =", prop[2], 3);
  line("Dehnung epsc1 ............................. =", prop[3], 5);
  line("Dehnung epscu ............................. =", prop[4], 5);
  if (model == 3) {
    line("EModul des Bewehrungsstahls................ =", prop[5], 0);
    line("Flie\xdfspannung des Stahls................... =", prop[6], 3);
  } else {
    line("Zugfestigkeit \xdfz .......................... =", prop[5], 5);
    iline("Stahl ..................................... =", prop[6]);
  }
  iline("Anzahl der Stahllagen ..................... =", prop[7]);
  detail::list_raw(" S t a h l l a g e n");
  detail::list_raw(" ===================");
  detail::list_raw("");
  detail::list_raw("    zs        t1        t2        tz");
  detail::list_raw("");
  const int n = std::clamp(NEAREST_INTD(prop[7]), 0, el.npar[10]);
  for (int s = 0; s < n; ++s) {
    std::string l = "    ";
    for (int k = 0; k < 4; ++k) l += fF(prop[8 + 4 * s + k], 10, 3);
    detail::list_raw(l);
  }
  return 0;
}

int INITW19(std::int32_t* a, int model) {
  detail::trace("<DKLAY> INITW19");
  int rc = 0;
  if (model == 3) rc = ILT19D3(a);
  else if (model == 4) rc = ILT19D4(a);
  if (rc != 0) return detail::fail("<DKLAY> INITW19");
  return 0;
}

int STST19(std::int32_t* a, int model) {
  detail::trace("<DKLAY> STST19");
  int rc = 0;
  switch (model) {
    case 1: case 2: return 0;
    case 3: rc = ELT19D3(a); break;
    case 4: rc = ELT19D4(a); break;
    default:
      detail::prot(FreeLine("Modell ") << model << " nicht implementiert!");
      rc = 1;
      break;
  }
  if (rc != 0) return detail::fail("<DKLAY> STST19");
  return 0;
}

namespace {

using dklay::Layout;

// One element line as read.
struct Line {
  int n = 0, count = 0, mat = 0, inc = 1;
  double zu = 0, zo = 0, angle[2] = {};
  int nodes[dklay::kMaxNodes] = {};
};

int read_line(Line& c, const Layout& L) {
  const int numnp = sol.i[1];
  if (detail::elgroup::read_line_head(c.n, c.count, 1, L.nnode, c.mat, c.inc, L.nume, L.nummat) != 0) return 1;
  if (FRGETD(c.zu, kSlot) != 0) return 1;
  if (FRGETD(c.zo, kSlot) != 0) return 1;
  if (FRGETVI(c.nodes, c.count, 0, numnp, kSlot) != 0) return 1;
  if (FRGETVD(c.angle, 2, kSlot) != 0) return 1;
  // a quadrilateral with its fifth node, or a triangle (model 1 only)
  if (c.count != 3 && c.count != 5) {
    detail::prot(FreeLine("ERROR Element ") << c.n << ": " << c.count << " Knoten, erlaubt sind 3 oder 5");
    return 1;
  }
  if (c.count == 3 && el.npar[7] != 1) {
    detail::prot(FreeLine("ERROR Element ") << c.n << ": Dreieckselemente nur mit Materialmodell 1 (Modell "
                                             << el.npar[7] << ")");
    return 1;
  }
  if (!(c.zo > c.zu)) {
    detail::prot(FreeLine("ERROR Element ") << c.n << ": ZO = " << c.zo << " nicht groesser als ZU = " << c.zu);
    return 1;
  }
  return 0;
}

void group_echo() {
  using detail::lf::echo_word;
  const auto& p = el.npar;
  static const char* const kinds[] = {"     Eq. 1, Material nonlinearity"};
  static const char* const models[] = {"     Eq. 1, Linear elastic isotropic"};
  detail::lf::echo_element_definition(p.data(), kinds, 1);
  echo_word(" Anzahl der Schichtpunkte  . . . ", 0, "( npar(4) ) . . =", p[4]);
  detail::lf::echo_material_definition(p.data(), models, 1);
  detail::lf::echo_load_definition(p.data(), 2, 0, 5);
}

// Header words the family cannot work with: refused at input, since they
// would overrun the history or leave the layer matrix undefined.
int check_header() {
  const auto& p = el.npar;
  auto bad = plgroup::refuse_word;
  const int model = p[7];
  if (model != 1 && model != 3 && model != 4) {
    detail::prot(FreeLine("Modell ") << model << " nicht implementiert!");
    return 1;
  }
  if (p[2] < 0) return bad("npar(2)", p[2], ">= 0");
  if (p[2] > 0 && (p[5] < 3 || p[5] > dklay::kMaxNodes)) return bad("npar(5)", p[5], "3 bis 5");
  // Simpson's rule needs an odd number of stations, at least 3
  if (p[2] > 0 && (p[4] < 3 || p[4] % 2 == 0 || p[4] > dklay::kMaxStations))
    return bad("npar(4)", p[4], "ungerade, 3 bis 101");
  // model 1: 13 result points (3 x 3 Gauss points, triangle rules 1 and 2)
  const int nint_max = model == 1 ? 3 : sulmcap::kGaussOrders;
  if (p[2] > 0 && (p[6] < 1 || p[6] > nint_max)) return bad("npar(6)", p[6], model == 1 ? "1 bis 3" : "1 bis 10");
  if (model == 1 && p[10] != 0) return bad("npar(10)", p[10], "0 bei Materialmodell 1");
  if (p[10] < 0 || p[10] > kMaxSteel) return bad("npar(10)", p[10], "0 bis 64");
  if (p[12] < 0) return bad("npar(12)", p[12], ">= 0");
  return 0;
}

// Material set values the layer models divide by or size their history
// with.
int check_set(int k, const double* prop) {
  const int model = el.npar[7];
  if (model == 1)
    return detail::elgroup::check_modulus(k, prop, 0, "E-Modul") != 0 || detail::elgroup::check_poisson(k, prop, 1) != 0;
  if (detail::elgroup::check_modulus(k, prop, 1, "EModul des Betons") != 0) return 1;
  auto refuse = [&](const char* what, double v) {
    detail::prot(FreeLine("ERROR Materialsatz ") << k << ": " << what << " " << v << " nicht zulaessig");
    return 1;
  };
  if (!(prop[1] > 0.0)) return refuse("EModul des Betons", prop[1]);
  if (prop[0] == 0.0) return refuse("Betonfestigkeit", prop[0]);
  if (prop[3] == 0.0) return refuse("Dehnung epsc1", prop[3]);
  const int nst = NEAREST_INTD(prop[7]);
  if (nst < 0 || nst > el.npar[10]) {
    detail::prot(FreeLine("ERROR Materialsatz ") << k << ": " << nst << " Stahllagen, npar(10) = " << el.npar[10]);
    return 1;
  }
  if (model == 4) {
    double rec[6];
    if (!pinto_grade(NEAREST_INTD(prop[6]), rec)) {
      detail::prot(FreeLine("Stahltyp ") << NEAREST_INTD(prop[6]) << " nicht implementiert");
      return 1;
    }
  }
  return 0;
}

int take_set(int k, const double* prop) {
  if (check_set(k, prop) != 0) return 1;
  if (sulmsys.nproto >= 1) MATRT19(k, prop);
  return 0;
}

// Stores element e from the current line values (nodes already advanced).
int build_element(std::int32_t* a, const Layout& L, int e, const Line& c) {
  const std::int64_t i = e - 1;
  const double* X = detail::wv::real(a, dim.w[2]);
  const double* Y = detail::wv::real(a, dim.w[3]);
  const int nd = 6 * L.nnode;
  std::int32_t* lm = a + L.lm + i * nd;
  std::int32_t* nodes = a + L.nodes + i * L.nnode;
  for (int k = 0; k < nd; ++k) lm[k] = 0;
  for (int k = 0; k < L.nnode; ++k) {
    nodes[k] = 0;
    setr(a, L.xy + 2 * (i * 2 * L.nnode + 2 * k), 0.0);
    setr(a, L.xy + 2 * (i * 2 * L.nnode + 2 * k + 1), 0.0);
  }
  if (detail::elgroup::node_equations(a, e, c.nodes, c.count, a + L.eltdisp, 6, lm) != 0) return 1;
  for (int k = 0; k < c.count; ++k) {
    const int node = c.nodes[k];
    nodes[k] = node;
    setr(a, L.xy + 2 * (i * 2 * L.nnode + 2 * k), X[node - 1]);
    setr(a, L.xy + 2 * (i * 2 * L.nnode + 2 * k + 1), Y[node - 1]);
  }
  a[L.matno + i] = c.mat;
  setr(a, L.zb + 4 * i, c.zu);
  setr(a, L.zb + 4 * i + 2, c.zo);
  a[L.count + i] = c.count;
  setr(a, L.angle + 4 * i, c.angle[0]);
  setr(a, L.angle + 4 * i + 2, c.angle[1]);
  setr(a, L.eps + 4 * i, 0.0);
  setr(a, L.eps + 4 * i + 2, 0.0);
  const double dz = (c.zo - c.zu) / (L.nzh - 1);
  for (int k = 0; k < L.nzh; ++k)
    setr(a, L.zl + 2 * (i * L.nzh + k), k == L.nzh - 1 ? c.zo : c.zu + k * dz);
  strain19.alpha[0] = c.angle[0] * kPi / 180.0;
  strain19.alpha[1] = c.angle[1] * kPi / 180.0;
  strain19.imat = c.mat;
  plmat::mode() = 1;
  if (INITW19(a, el.npar[7]) != 0) return 1;
  if (COLHT(a + dim.w[8], nd, lm) != 0) return 1;
  if (sulmsys.nproto > 0) {
    std::string l = fI(e, 6) + fI(c.count, 5) + fI(c.mat, 7) + fF(c.zu, 11, 3) + fF(c.zo, 11, 3) + "     ";
    for (int k = 0; k < c.count; ++k) l += "   " + fI(nodes[k], 4) + "  ";
    detail::list_raw(l);
  }
  return 0;
}

// Element loads: type 2 has no load vector; imposed curvatures act on
// triangles of the elastic model only.
const plgroup::LoadInput kLoads{
    .max_type = 4,
    .values = [](int type) { return type == 1 ? 2 : 1; },
    .refused =
        [](const std::int32_t* a, const plgroup::Arrays& g, int j, int iel, int type) {
          const int count = a[g.nnode + iel - 1];
          if (type != 2 && (type != 1 || (el.npar[7] == 1 && count == 3))) return 0;
          detail::prot(FreeLine("ERROR falscher Lasttyp fuer DKT Element: ") << type << ", Elementlast " << j
                                                                              << ", Element " << iel);
          return 1;
        },
    .heading =
        [](int j, int) {
          if (j != 1) return;
          detail::list_raw(" E L E M E N T   L O A D S");
          detail::list_raw("     IEL   LHIST   LTYPE   ITER_ELO   EPS_XX     EPS_YY");
        },
    .width = 11};

// Model database keys k+1..k+8 of the group.
int store_keys(std::int32_t* a, const Layout& L) {
  const std::int64_t ne = L.nume, nn = L.nnode;
  return detail::elgroup::store_keys(a, {{2, L.mat, static_cast<std::int64_t>(L.nmv) * L.nummat, true},
                                         {1, L.zb, 2 * ne, true},
                                         {3, L.count, ne},
                                         {4, L.nodes, nn * ne},
                                         {5, L.xy, 2 * nn * ne, true},
                                         {6, L.matno, ne},
                                         {7, L.eltdisp, 6},
                                         {8, L.angle, 2 * ne, true}});
}

int read_all(std::int32_t* a, const Layout& L) {
  // 1. freedom codes
  if (FRGETVI(a + L.eltdisp, 6, 0, 20, kSlot) != 0) return 1;
  // 2. material sets
  if (detail::elgroup::read_sets(a, L.mat, L.nummat, L.nmv, take_set) != 0) return 1;
  // 3. element heading
  if (sulmsys.nproto > 0) {
    detail::list_raw(" E L E M E N T   I N F O R M A T I O N");
    std::string h = "     M   IEL   MTYP      ZU           ZO";
    for (int k = 1; k <= L.nnode; ++k) h += "  NODE " + fI(k, 2);
    detail::list_raw(h);
  }
  // 4. element lines and generation
  if (plgroup::generate_elements<Line>(
          L.nume, "ERROR Elementzeile fuer Element 1 fehlt, erste Zeile: ",
          [&](Line& l) { return read_line(l, L); },
          [&](int e, const Line& l) {
            sulmsys.element = e;
            return build_element(a, L, e, l);
          },
          [](Line& l) {
            for (int k = 0; k < l.count; ++k) l.nodes[k] += l.inc;
          }) != 0)
    return 1;
  // 5. element loads (the node counts for their check), 6. model database
  plgroup::Arrays g = plgroup::load_words(L.nume, L.nel, L.eltdisp, L.lel, L.lhist, L.lval, L.liter, L.ltype);
  g.nnode = L.count;
  if (plgroup::read_loads(a, g, kLoads) != 0) return 1;
  return store_keys(a, L);
}

// Element data copied out of the block.
struct Elem {
  int nnode = 0, mat = 0;
  double xy[2 * dklay::kMaxNodes] = {};
  double angle[2] = {};
  double zl[dklay::kMaxStations] = {};
  std::vector<double> prop;
  const std::int32_t* lm = nullptr;
  const std::int32_t* nodes = nullptr;
};

int element(const std::int32_t* a, const Layout& L, int e, Elem& x) {
  const std::int64_t i = e - 1;
  x.nnode = a[L.count + i];
  x.mat = a[L.matno + i];
  // a restored element outside the group would read past its arrays
  if (detail::elgroup::restored(e, (x.nnode == 3 || x.nnode == 5) && x.nnode <= L.nnode && x.mat >= 1 &&
                                       x.mat <= L.nummat && L.nzh <= dklay::kMaxStations) != 0)
    return 1;
  for (int k = 0; k < 2 * x.nnode; ++k) x.xy[k] = getr(a, L.xy + 2 * (i * 2 * L.nnode + k));
  x.angle[0] = getr(a, L.angle + 4 * i);
  x.angle[1] = getr(a, L.angle + 4 * i + 2);
  for (int k = 0; k < L.nzh; ++k) x.zl[k] = getr(a, L.zl + 2 * (i * L.nzh + k));
  x.prop.assign(static_cast<std::size_t>(std::max(L.nmv, 8)), 0.0);
  for (int c = 0; c < L.nmv; ++c)
    x.prop[static_cast<std::size_t>(c)] = getr(a, L.mat + 2 * (static_cast<std::int64_t>(L.nmv) * (x.mat - 1) + c));
  x.lm = a + L.lm + i * 6 * L.nnode;
  x.nodes = a + L.nodes + i * L.nnode;
  strain19.imat = x.mat;
  return 0;
}

double g_ek[465];
double g_B[90];

int stiffness(std::int32_t* a, const Layout& L) {
  double* K = detail::wv::real(a, dim.w[3]);
  const std::int32_t* maxa = a + dim.w[2];
  return detail::elgroup::element_loop<Elem>(
      L.nume, 6,
      [&](int e, Elem& x) {
        if (element(a, L, e, x) != 0) return 1;
        return plmat::read_history(a, numblk::run.nl_read);
      },
      [&](int, const Elem& x) {
        const phasetimes::Scope timed(phasetimes::kLayers);
        if (DKLAY1(a, x.prop.data(), x.xy, g_ek, 6 * x.nnode, x.nnode, g_B, x.zl, x.angle) != 0) return 1;
        return ADDBAN(K, maxa, g_ek, x.lm, 6 * x.nnode);
      });
}

void page_header() {
  detail::list_raw(detail::lf::stress_title());
  if (el.npar[7] != 1) return;
  detail::list_raw(" ELEMENT    OUTPUT");
  detail::list_raw("NUMBER  LOCATION      MOMENT XX      MOMENT YY      MOMENT XY      MOMENT-P+      MOMENT-P-"
                   "     ANGLE");
}

int stresses(std::int32_t* a, const Layout& L) {
  const int phase = el.ind;
  plgroup::StressLines lines(page_header,
                             (phase == 4 || phase == 8 || (phase == 3 && sulmsys.iteration == 0)) ? 1 : 0,
                             60 - el.npar[6]);
  const int iprint = lines.iprint;
  const auto [U, Fint, RS, suppno] = detail::elgroup::stress_vectors(a);
  const std::int32_t* eltdisp = a + L.eltdisp;
  const dkt::ElementLoads loads = dkt::element_loads(a, L);
  Elem x;
  for (int e = 1; e <= L.nume; ++e) {
    sulmsys.element = e;
    lines.element(e);
    if (element(a, L, e, x) != 0) return 1;
    if (plmat::read_history(a, numblk::run.nl_old) != 0) return 1;
    const std::int64_t epsw = L.eps + 4 * static_cast<std::int64_t>(e - 1);
    if (x.nnode == 3 && dim.eps_frozen == 0) {
      double v[2] = {getr(a, epsw), getr(a, epsw + 2)};
      if (INITEPS3(a, loads, v, phase, e) != 0) return 1;
      setr(a, epsw, v[0]);
      setr(a, epsw + 2, v[1]);
    }
    const double eps0[2] = {getr(a, epsw), getr(a, epsw + 2)};
    int npoint = 0;
    const phasetimes::Scope timed(phasetimes::kLayers);
    if (DKLAY2(a, U, Fint, x.prop.data(), x.lm, x.xy, RS, x.nodes, eltdisp, suppno, 6 * x.nnode, iprint, x.nnode,
               x.zl, x.angle, eps0, npoint) != 0)
      return 1;
    // without equilibrium iteration the output pass is the step's update
    if (el.npar[7] > 1 && (phase == 3 || numblk::output_pass_keeps_history()) &&
        plmat::write_history(a, numblk::run.nl_new) != 0)
      return 1;
  }
  return 0;
}

int loads(std::int32_t* a, const Layout& L) {
  Elem x;
  auto fetch = [&](int e, plgroup::Loaded& l) {
    if (element(a, L, e, x) != 0) return 1;
    l = {x.lm, x.nodes, x.nnode, 6};
    return 0;
  };
  auto form = [&](int type, const double* val, double* pe) {
    return CALCEL19(sulmsys.element, type, val, pe, x.zl[0], x.zl[L.nzh - 1], x.prop.data(), 6 * x.nnode, x.nnode,
                    x.xy, g_B, a + L.eltdisp);
  };
  return plgroup::element_load_pass(
      a, plgroup::load_words(L.nume, L.nel, L.eltdisp, L.lel, L.lhist, L.lval, L.liter, L.ltype), fetch, form);
}

}  // namespace

namespace {

// Before the analysis phases: the history mode of the pass and the
// material set-up.
int prepare(std::int32_t* a, int phase) {
  plmat::mode() = (phase == 3 || phase == 4 || phase == 8) ? 3 : 2;
  return INITW19(a, el.npar[7]);
}

// The layered plate has no element mass.
int no_mass(std::int32_t*, const Layout&) {
  detail::prot(FreeLine("Elementgruppe ") << el.group << ": Schichtplatten (Typ 19) haben keine Elementmassen"
                                                         " (imass = " << dyvar.imass << ")");
  return 1;
}

// The block of the group, with the strain words of its material model.
Layout placed(std::int64_t start) {
  const auto& p = el.npar;
  strain19.nst_pos = p[7] == 1 ? 1 : 8;
  strain19.nst_vals = p[7] == 1 ? 1 : 4;
  return dklay::layout(start);
}

}  // namespace

int DKLAY(std::int32_t* a, const dklay::Layout& L) {
  // no element damping either
  static const detail::elgroup::Phases<Layout> phases{.tag = "<DKLAY> DKLAY",
                                                      .prepare = prepare,
                                                      .read = read_all,
                                                      .stiffness = stiffness,
                                                      .stresses = stresses,
                                                      .mass = no_mass,
                                                      .loads = loads,
                                                      .renumber = DKTOPT,
                                                      .counts = &Layout::count,
                                                      .nodes = &Layout::nodes};
  return detail::elgroup::dispatch(a, L, phases);
}

int DKLAY0(std::int32_t* a) {
  const detail::elgroup::Head head{.record_bytes = 40,
                                   .max_nodes = el.npar[5],
                                   .echo = group_echo,
                                   .header = check_header,
                                   .complete = [] {
                                     auto& p = el.npar;
                                     p[9] = p[7] == 1 ? 3 : 4 * p[10] + 8;
                                     return 0;
                                   }};
  return detail::elgroup::run_group(a, "<DKLAY> DKLAY0", head, placed, DKLAY);
}
