// Entry, group layout, read phase and phase routine of the truss family
// (element type 4), and the listings of its material and damping sets.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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
#include "solver/root/renumber.h"
#include "solver/root/results.h"
#include "solver/truss/truss.h"

using detail::FreeLine;
using detail::lf::fE;
using detail::lf::fF;
using detail::lf::fI;
using detail::wv::getr;
using detail::wv::setr;

namespace {

constexpr int kSlot = 1;
constexpr int kMaxPoints = 49;  // points of a multilinear curve

void out(const std::string& s) { detail::list_raw(s); }

bool damped_run() { return dyvar.idamp > 0 || dyvar.n_ndamp > 0; }

}  // namespace

truss::Layout truss::layout(std::int64_t start) {
  Layout L;
  const auto& p = el.npar;
  L.ne = p[2];
  L.nsets = p[3];
  L.nn = p[5];
  L.nmv = p[9];
  L.ndv = p[14];
  const std::int64_t ne = L.ne, nn = L.nn;
  L.mat = start;
  L.damp = L.mat + 2 * static_cast<std::int64_t>(L.nmv) * L.nsets;
  L.lm = L.damp + 2 * static_cast<std::int64_t>(L.ndv) * L.nsets;
  L.xyz = L.lm + 3 * nn * ne;
  L.matno = L.xyz + 6 * nn * ne;
  L.area = L.matno + ne;
  L.count = L.area + 2 * ne;
  L.eps0 = L.count + ne;
  L.rho = L.eps0 + 2 * ne;
  L.eltdisp = L.rho + 2 * ne;
  L.nodes = L.eltdisp + 3;
  L.end = L.nodes + nn * ne;
  return L;
}

int MATRT4(int set, const double* prop) {
  detail::trace("<TRUSS> MATRT4");
  auto line = [](const char* label, double v) { out(std::string("    ") + label + fE(v, 15, 6)); };
  auto iline = [](const char* label, double v) { out(std::string("    ") + label + fI(std::lround(v), 5)); };
  out(std::string(1, formfd.page) + " Material constants set number " + fI(set, 5));
  out("");
  switch (el.npar[7]) {
    case 2:
      line("Initial modulus of elasticity ( Esx ) ..... =", prop[0]);
      line("Yielding strain ( eps0x ) ................. =", prop[1]);
      line("Parameter b  x-direction .................. =", prop[2]);
      line("Parameter R0 x-direction .................. =", prop[3]);
      line("Parameter A1 x-direction .................. =", prop[4]);
      line("Parameter A2 x-direction .................. =", prop[5]);
      break;
    case 3:
      line("Tensile stress ............................ =", prop[0]);
      line("Slope after yielding (et) ................. =", prop[1]);
      line("Tensile stress factor (gamma) ............. =", prop[2]);
      line("Initial modulus of elasticity (e0) ........ =", prop[3]);
      line("Max. stress in compression (betaw) ........ =", prop[4]);
      line("strain at betaw ........................... =", prop[5]);
      line("Slope parameter z ......................... =", prop[6]);
      break;
    case 4: {
      iline("Number of points ...........................=", prop[0]);
      line("Initial modul of elasticity................ =", prop[1]);
      iline("Calculate secant modulus (1/0=Y/N)......... =", prop[2]);
      out("    Point     Stress       Strain");
      const int n = std::clamp(static_cast<int>(std::lround(prop[0])), 0, kMaxPoints);
      for (int k = 0; k < n; ++k) out("    " + fI(k + 1, 5) + fE(prop[3 + 2 * k], 13, 4) + fE(prop[4 + 2 * k], 13, 4));
      break;
    }
    case 5:
      line("Initial Youngs modulus.................e0   =", prop[0]);
      line("Compression strength...................fc   =", prop[1]);
      line("Equivalent cross section...............area =", prop[2]);
      line("Equivalent strut length................l    =", prop[3]);
      line("Strength rduction factor...............gamma=", prop[4]);
      break;
    default:
      line("Modulus of elasticity ..... ( prop(1) ) . . =", prop[0]);
      break;
  }
  out("");
  return 0;
}

int DMATR4(int set, const double* dprop) {
  detail::trace("<TRUSS> DMATR4");
  if (el.npar[10] != 1) return 0;
  out(" Damping constants set number " + fI(set, 5));
  out("");
  out("    Modulus of damping ..... ( dprop(1) ) . . =" + fE(dprop[0], 15, 6));
  out("");
  return 0;
}

namespace {

using truss::Layout;

// One element line as read.
struct Line {
  int n = 0, count = 0, mat = 0, inc = 1;
  double area = 0, rho = 0, eps0 = 0;
  int nodes[truss::kMaxNodes] = {};
};

int read_line(Line& c, const Layout& L) {
  const int numnp = sol.i[1];
  if (detail::elgroup::read_line_head(c.n, c.count, 1, L.nn, c.mat, c.inc, L.ne, L.nsets) != 0) return 1;
  if (FRGETD(c.area, kSlot) != 0) return 1;
  if (detail::elgroup::check_thickness(c.n, c.area, "Flaeche") != 0) return 1;
  if (FRGETD(c.rho, kSlot) != 0) return 1;
  if (FRGETD(c.eps0, kSlot) != 0) return 1;
  if (FRGETVI(c.nodes, c.count, 0, numnp, kSlot) != 0) return 1;
  // a bar needs its two end nodes
  if (c.count < 2) {
    detail::prot(FreeLine("ERROR Element ") << c.n << ": " << c.count << " Knoten, erlaubt sind 2 bis " << L.nn);
    return 1;
  }
  return 0;
}

void group_echo() {
  using detail::lf::echo_word;
  const auto& p = el.npar;
  static const char* const kinds[] = {"     Eq. 1, Material nonlinearity", "     Eq. 2, Large displacements"};
  static const char* const models[] = {"     Eq. 1, Linear elastic", "     Eq. 2, Steel (Menegotto-Pinto)",
                                       "     Eq. 3, Concrete", "     Eq. 4, Multi-linear curve",
                                       "     Eq. 5, Masonry infill strut"};
  detail::lf::echo_element_definition(p.data(), kinds, 2);
  detail::lf::echo_material_definition(p.data(), models, 5);
  out(" D A M P I N G   D E F I N I T I O N");
  out("");
  out("");
  echo_word(" Damping model", 13, "( npar(10) ). .=", p[10]);
  out("     Eq. 1, Linear");
  out("     Eq. 2, Velocity squared");
}

// Header words the family cannot work with: refused at input, since they
// would overrun the element scratch arrays or the history.
int check_header() {
  const auto& p = el.npar;
  auto bad = plgroup::refuse_word;
  if (p[7] < 1 || p[7] > 5) return bad("npar(7)", p[7], "1 bis 5");
  if (p[2] < 0) return bad("npar(2)", p[2], ">= 0");
  if (p[3] < 1) return bad("npar(3)", p[3], ">= 1");
  if (p[2] > 0 && (p[5] < 2 || p[5] > truss::kMaxNodes)) return bad("npar(5)", p[5], "2 bis 5");
  if (p[2] > 0 && (p[6] < 1 || p[6] > sulmcap::kGaussOrders)) return bad("npar(6)", p[6], "1 bis 10");
  if (p[8] < 0 || p[8] > 2) return bad("npar(8)", p[8], "0 bis 2");
  if (p[10] < 0 || p[10] > 3) return bad("npar(10)", p[10], "0 bis 3");
  return 0;
}

// Values per material set of the model (npar(9) of model 4 given as the
// number of points of the curve); 0 when refused.
int set_values(int model, int given) {
  switch (model) {
    case 1: return 1;
    case 2: return 6;
    case 3: return 7;
    case 4: return given >= 1 && given <= kMaxPoints ? 2 * given + 3 : 0;
    case 5: return 5;
    default: return 0;
  }
}

// Material set values the models divide by or size their tables with.
int check_set(int k, const double* prop) {
  auto refuse = [&](const char* what, double v) {
    detail::prot(FreeLine("ERROR Materialsatz ") << k << ": " << what << " " << v << " nicht zulaessig");
    return 1;
  };
  switch (el.npar[7]) {
    case 1:
    case 2:
      // the (initial) modulus of an elastic or steel bar
      if (detail::elgroup::check_modulus(k, prop, 0, "E-Modul") != 0) return 1;
      break;
    case 3:
      if (!(prop[3] > 0.0)) return refuse("E0", prop[3]);
      break;
    case 4: {
      const long n = std::lround(prop[0]);
      // the set holds the points the group header gave room for
      if (n < 1 || 2 * n + 3 > el.npar[9]) return refuse("Anzahl der Punkte", prop[0]);
      break;
    }
    case 5:
      if (!(prop[0] > 0.0)) return refuse("e0", prop[0]);
      break;
    default: break;
  }
  return 0;
}

int take_set(int k, const double* prop) {
  if (check_set(k, prop) != 0) return 1;
  if (sulmsys.nproto >= 1) MATRT4(k, prop);
  return 0;
}

int set_up_element(std::int32_t* a, int e, const Line& c) {
  strain4.imat = c.mat;
  plmat::mode() = sulmsys.modex == 2 ? 2 : 1;
  if (INITW4(a, el.npar[7]) != 0) return 1;
  if (damped_run() && INITD4(a, el.npar[10]) != 0) return 1;
  (void)e;
  return 0;
}

int build_element(std::int32_t* a, const Layout& L, int e, const Line& c) {
  const std::int64_t i = e - 1;
  std::int32_t* lm = a + L.lm + 3 * L.nn * i;
  for (int k = 0; k < 3 * L.nn; ++k) lm[k] = 0;
  if (detail::elgroup::node_equations(a, e, c.nodes, c.count, a + L.eltdisp, 3, lm) != 0) return 1;
  const double* X = detail::wv::real(a, dim.w[2]);
  const double* Y = detail::wv::real(a, dim.w[3]);
  const double* Z = detail::wv::real(a, dim.w[7]);
  std::int32_t* nodes = a + L.nodes + i * L.nn;
  for (int k = 0; k < L.nn; ++k) {
    const bool here = k < c.count;
    nodes[k] = here ? c.nodes[k] : 0;
    const int n = c.nodes[k] - 1;
    setr(a, L.xyz + 2 * (3 * L.nn * i + 3 * k), here ? X[n] : 0.0);
    setr(a, L.xyz + 2 * (3 * L.nn * i + 3 * k + 1), here ? Y[n] : 0.0);
    setr(a, L.xyz + 2 * (3 * L.nn * i + 3 * k + 2), here ? Z[n] : 0.0);
  }
  a[L.matno + i] = c.mat;
  a[L.count + i] = c.count;
  setr(a, L.area + 2 * i, c.area);
  setr(a, L.rho + 2 * i, c.rho);
  setr(a, L.eps0 + 2 * i, c.eps0);
  if (set_up_element(a, e, c) != 0) return 1;
  if (COLHT(a + dim.w[8], 3 * c.count, lm) != 0) return 1;
  if (sulmsys.nproto > 0) {
    std::string l = fI(e, 6) + fI(c.mat, 7) + fE(c.area, 11, 3) + fE(c.rho, 11, 3) + fE(c.eps0, 13, 4) + "  ";
    for (int k = 0; k < c.count; ++k) l += fI(c.nodes[k], 6);
    out(l);
  }
  return 0;
}

// Model database keys k+1..k+7 of the group.
int store_keys(std::int32_t* a, const Layout& L) {
  const int b = sol.group_key[static_cast<std::size_t>(el.group)];
  const int h = tapes.h_sul;
  using detail::elgroup::put_reals;
  const int ne = L.ne;
  if (put_reals(a, L.area, ne, b + 1, h) != 0) return 1;
  if (put_reals(a, L.mat, static_cast<std::int64_t>(L.nmv) * L.nsets, b + 2, h) != 0) return 1;
  if (detail::fm_puti(a + L.count, ne, b + 3, h) != 0) return 1;
  if (detail::fm_puti(a + L.nodes, L.nn * ne, b + 4, h) != 0) return 1;
  if (put_reals(a, L.xyz, 3 * static_cast<std::int64_t>(L.nn) * ne, b + 5, h) != 0) return 1;
  if (detail::fm_puti(a + L.matno, ne, b + 6, h) != 0) return 1;
  if (detail::fm_puti(a + L.eltdisp, 3, b + 7, h) != 0) return 1;
  return 0;
}

int read_all(std::int32_t* a, const Layout& L) {
  // freedom codes
  if (FRGETVI(a + L.eltdisp, 3, 0, sulmcap::kMaxDirections, kSlot) != 0) return 1;
  // material sets, and the damping set of a damped run
  if (detail::elgroup::read_sets(a, L.mat, L.nsets, L.nmv, take_set) != 0) return 1;
  for (std::int64_t w = 0; w < 2 * static_cast<std::int64_t>(L.ndv) * L.nsets; w += 2) setr(a, L.damp + w, 0.0);
  if (damped_run() && L.ndv > 0) {
    // one damping set for the group: it serves the elements of every set
    std::vector<double> d(static_cast<std::size_t>(L.ndv), 0.0);
    if (FRGETVD(d.data(), L.ndv, kSlot) != 0) return 1;
    for (int s = 0; s < L.nsets; ++s)
      for (int c = 0; c < L.ndv; ++c)
        setr(a, L.damp + 2 * (static_cast<std::int64_t>(L.ndv) * s + c), d[static_cast<std::size_t>(c)]);
    if (sulmsys.nproto >= 1) DMATR4(L.nsets, d.data());
  }
  if (sulmsys.nproto > 0) {
    out(" E L E M E N T   I N F O R M A T I O N");
    out("     M   IEL   MTYP     AREA   DENSITY   INITIAL STRAIN");
  }
  if (plgroup::generate_elements<Line>(
          L.ne, "ERROR Elementzeile fuer Element 1 fehlt, erste Zeile: ",
          [&](Line& l) { return read_line(l, L); },
          [&](int e, const Line& l) {
            sulmsys.element = e;
            return build_element(a, L, e, l);
          },
          [](Line& l) {
            for (int k = 0; k < l.count; ++k) l.nodes[k] += l.inc;
          }) != 0)
    return 1;
  if (sulmsys.modex == 0 || sulmsys.modex == 1)
    if (store_keys(a, L) != 0) return 1;
  return 0;
}

// Element data copied out of the group.
struct Elem {
  int nnode = 0, mat = 0;
  double area = 0, rho = 0, eps0 = 0;
  double xyz[3 * truss::kMaxNodes] = {};
  const double* prop = nullptr;
  const double* dprop = nullptr;
  const std::int32_t* lm = nullptr;
  const std::int32_t* nodes = nullptr;
};

std::vector<double> g_prop, g_dprop;

int element(const std::int32_t* a, const Layout& L, int e, Elem& x) {
  const std::int64_t i = e - 1;
  x.nnode = a[L.count + i];
  x.mat = a[L.matno + i];
  // a restored element outside the group would read past its arrays
  if (detail::elgroup::restored(e, x.nnode >= 2 && x.nnode <= L.nn && x.mat >= 1 && x.mat <= L.nsets) != 0) return 1;
  x.area = getr(a, L.area + 2 * i);
  x.rho = getr(a, L.rho + 2 * i);
  x.eps0 = getr(a, L.eps0 + 2 * i);
  for (int k = 0; k < 3 * x.nnode; ++k) x.xyz[k] = getr(a, L.xyz + 2 * (3 * L.nn * i + k));
  g_prop.assign(static_cast<std::size_t>(std::max(L.nmv, 1)), 0.0);
  for (int c = 0; c < L.nmv; ++c)
    g_prop[static_cast<std::size_t>(c)] = getr(a, L.mat + 2 * (static_cast<std::int64_t>(L.nmv) * (x.mat - 1) + c));
  g_dprop.assign(static_cast<std::size_t>(std::max(L.ndv, 1)), 0.0);
  for (int c = 0; c < L.ndv; ++c)
    g_dprop[static_cast<std::size_t>(c)] = getr(a, L.damp + 2 * (static_cast<std::int64_t>(L.ndv) * (x.mat - 1) + c));
  x.prop = g_prop.data();
  x.dprop = g_dprop.data();
  x.lm = a + L.lm + 3 * L.nn * i;
  x.nodes = a + L.nodes + L.nn * i;
  strain4.imat = x.mat;
  return 0;
}

int read_damping(std::int32_t* a, int stream) {
  if (!damped_run() || el.npar[10] <= 1) return 0;
  return NLREAD(a, a + truss::damping_start(), truss::damping_length(), stream, 1);
}

double g_ek[truss::kMaxDof * truss::kMaxDof];

// Element e with its material history for the matrix phases.
int fetch(std::int32_t* a, const Layout& L, int e, Elem& x) {
  if (element(a, L, e, x) != 0) return 1;
  return plmat::read_history(a, numblk::run.nl_read);
}

int stiffness(std::int32_t* a, const Layout& L) {
  double* K = detail::wv::real(a, dim.w[3]);
  const double* U = detail::wv::real(a, dim.w[10]);
  return detail::elgroup::element_loop<Elem>(
      L.ne, 3, [&](int e, Elem& x) { return fetch(a, L, e, x); },
      [&](int e, const Elem& x) {
        const int nd = 3 * x.nnode;
        if (TRUSS1(a, e, x.area, x.prop, x.xyz, g_ek, nd, x.nnode, U, x.lm, x.eps0) != 0) return 1;
        return numasm::add_matrix(K, a + dim.w[2], g_ek, x.lm, nd);
      });
}

void page_header() {
  out(detail::lf::stress_title());
  if (el.npar[7] != 1) return;
  out(" E L E M E N T   O U T P U T");
  out(" NUMBER LOCATION          STRESS         STRAIN");
}

int stresses(std::int32_t* a, const Layout& L) {
  const int phase = el.ind;
  plgroup::StressLines lines(page_header);
  const double* U = detail::wv::real(a, dim.w[10]);
  const double* V = detail::wv::real(a, dim.w[11]);
  double* R = detail::wv::real(a, dim.w[8]);
  double* Rd = detail::wv::real(a, dim.w[9]);
  double* RS = detail::wv::real(a, dim.w[42]);
  const std::int32_t* suppno = a + dim.w[41];
  Elem x;
  for (int e = 1; e <= L.ne; ++e) {
    sulmsys.element = e;
    lines.element(e);
    if (element(a, L, e, x) != 0) return 1;
    if (plmat::read_history(a, numblk::run.nl_old) != 0) return 1;
    if (read_damping(a, numblk::run.nl_old) != 0) return 1;
    if (TRUSS2(a, U, V, R, Rd, x.prop, x.dprop, x.lm, x.xyz, x.area, 3 * x.nnode, lines.iprint, x.nnode, x.eps0, RS,
               x.nodes, a + L.eltdisp, suppno) != 0)
      return 1;
    // the converged state goes to the history store after the equilibrium
    // pass, and after the output pass of a step without iteration (the only
    // pass such a step has); other output passes leave it as it is
    if (phase != 3 && !numblk::output_pass_keeps_history()) continue;
    if (el.npar[7] > 1 && plmat::write_history(a, numblk::run.nl_new) != 0) return 1;
    if (damped_run() && el.npar[10] > 1 &&
        NLWRIT(a, a + truss::damping_start(), truss::damping_length(), numblk::run.nl_new, 2) != 0)
      return 1;
  }
  return 0;
}

int mass(std::int32_t* a, const Layout& L) {
  double* M = detail::wv::real(a, dim.w[5]);
  const std::int32_t* maxa = a + dim.w[2];
  const int opt = sol.i[6];
  return detail::elgroup::element_loop<Elem>(
      L.ne, 3, [&](int e, Elem& x) { return fetch(a, L, e, x); },
      [&](int e, const Elem& x) {
        const int nd = 3 * x.nnode;
        if (MASS4(e, x.area, x.xyz, g_ek, nd, x.nnode, x.rho) != 0) return 1;
        return (opt == 4 || opt == 5) && dyvar.imass == 2 ? numasm::add_matrix(M, maxa, g_ek, x.lm, nd)
                                                          : numasm::add_mass(M, maxa, g_ek, x.lm, nd);
      });
}

int damping(std::int32_t* a, const Layout& L) {
  double* C = detail::wv::real(a, dim.w[6]);
  const std::int32_t* maxa = a + dim.w[2];
  return detail::elgroup::element_loop<Elem>(
      L.ne, 3,
      [&](int e, Elem& x) {
        if (fetch(a, L, e, x) != 0) return 1;
        return read_damping(a, numblk::run.nl_read);
      },
      [&](int, const Elem& x) {
        const int nd = 3 * x.nnode;
        if (DAMP4(a, x.area, x.dprop, x.xyz, g_ek, nd, x.nnode) != 0) return 1;
        return dyvar.idamp == 1 ? ADDMA(C, g_ek, x.lm, nd) : ADDBAN(C, maxa, g_ek, x.lm, nd);
      });
}

}  // namespace

namespace {

// Before the analysis phases: the history mode of the pass, the material
// and (in a damped run) the damping set-up.
int prepare(std::int32_t* a, int phase) {
  plmat::mode() = (phase == 3 || phase == 4 || phase == 8) ? 3 : 2;
  if (INITW4(a, el.npar[7]) != 0) return 1;
  return damped_run() ? INITD4(a, el.npar[10]) : 0;
}

// npar(9): the values a material set holds; npar(14) = 1.
int complete() {
  auto& p = el.npar;
  const int nv = set_values(p[7], p[9]);
  if (nv == 0) return plgroup::refuse_word("npar(9)", p[9], "1 bis 49 Punkte");
  p[9] = nv;
  p[14] = 1;
  return 0;
}

}  // namespace

int TRUSS(std::int32_t* a, const truss::Layout& L) {
  // no element loads
  static const detail::elgroup::Phases<truss::Layout> phases{.tag = "<TRUSS> TRUSS",
                                                             .prepare = prepare,
                                                             .read = read_all,
                                                             .stiffness = stiffness,
                                                             .stresses = stresses,
                                                             .mass = mass,
                                                             .damping = damping,
                                                             .counts = &truss::Layout::count,
                                                             .nodes = &truss::Layout::nodes,
                                                             .read_otherwise = false};
  return detail::elgroup::dispatch(a, L, phases);
}

int TRUSS0(std::int32_t* a) {
  static const int reclen[6] = {0, 12, 16, 52, 16, 16};
  const int m = el.npar[7];
  const detail::elgroup::Head head{.record_bytes = m >= 1 && m <= 5 ? reclen[m] : 0,
                                   .max_nodes = el.npar[5],
                                   .echo = group_echo,
                                   .header = check_header,
                                   .header_first = true,
                                   .complete = complete,
                                   .keys = 8};
  return detail::elgroup::run_group(a, "<TRUSS> TRUSS0", head, truss::layout, TRUSS);
}
