#include "solver/membrane/planegroup.h"

#include <algorithm>
#include <vector>

#include "solver/libs/freeformat.h"
#include "solver/membrane/scheibe.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/groupframe.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

using detail::FreeLine;
using detail::lf::fF;
using detail::lf::fI;

namespace plgroup {

namespace {

void out(const std::string& s) { detail::list_raw(s); }

void word(const std::string& label, int fillers, const char* w, int value) {
  detail::lf::echo_word(label, fillers, w, value);
}

}  // namespace

void group_echo(bool iso) {
  const auto& p = el.npar;
  auto blank = [&](int n) {
    if (iso)
      for (int i = 0; i < n; ++i) out("");
  };
  out(" E L E M E N T   D E F I N I T I O N");
  out("");
  out("");
  word(" Element type ", 13, "( npar(1) ) . . =", p[1]);
  out("     Eq. 1, Truss elements");
  out("     Eq. 2, 2-dim elements");
  out("     Eq. 3, Plate elements");
  out("");
  word(" Number of elements.", 10, "( npar(2) ) . . =", p[2]);
  blank(1);
  word(" Type of analysis.", 11, "( npar(8) ) . . =", p[8]);
  out("     Eq. 0, Linear");
  out("     Eq. 1, Material nonlinearity");
  blank(1);
  word(" Element subtype", 12, "( npar(4) ) . . =", p[4]);
  out("     Eq. 0, Axisymmetric elements");
  out("     Eq. 1, Plane strain elements");
  out("     Eq. 2, Plane stress elements");
  blank(1);
  out(" Maximum number of nodes describing");
  word("     any one element", 10, "( npar(5) ) . . =", p[5]);
  out("");
  out(" Number of integration points for");
  word("     element stiffness generation. . . .", 0, "( npar(6) ) . . =", p[6]);
  out("");
  blank(1);
  out(" M A T E R I A L   D E F I N I T I O N");
  out("");
  out("");
  word(" Material model", 13, "( npar(7) ). . =", p[7]);
  out("     Eq. 1, Linear elastic isotropic");
  out("     Eq. 2, Steel - Reinforcement model");
  out("     Eq. 3, Concrete Model");
  blank(1);
  out(" Number of different sets of material");
  word("     constants.", 13, "( npar(3) ). . =", p[3]);
  out("");
  blank(1);
  detail::lf::echo_load_definition(p.data(), 2, iso ? 1 : 0, 10);
  out("");
  if (!iso) return;
  out("");
  out(" Elements are degenerated.......(npar(14)  =" + fI(p[14], 5));
  out("           .eq. 0, no ");
  out("           .eq. 1, yes");
  out("");
  out("");
}

void stress_page(const char* titles, int blanks) {
  static const char* sub[3] = {"(axisymmetric)", "(plane strain)", "(plane stress)"};
  const int t = el.npar[4];
  out(detail::lf::stress_title() + "   " + "(2/D CONTINUUM)");
  out(std::string(82, ' ') + (t >= 0 && t <= 2 ? sub[t] : ""));
  out("");
  out(" Stresses are measured in global coordinate system");
  for (int i = 0; i < blanks; ++i) out("");
  if (!titles) return;
  out(" ELEMENT    OUTPUT");
  out(std::string("  NUMBER  LOCATION      ") + titles);
  out("");
}

int refuse_word(const char* w, int value, const char* range) {
  detail::prot(FreeLine("Elementgruppe ") << el.group << ": " << w << " = " << value << " nicht zulaessig (" << range
                                          << ")");
  return 1;
}

int connect(std::int32_t* a, const Arrays& g, int e, const int* nodes, int count) {
  const std::int64_t i = e - 1;
  const int numnp = sol.i[1];
  const int maxndf = sulmsys.MAXNDF;
  for (int k = 0; k < count; ++k)
    if (nodes[k] < 1 || nodes[k] > numnp) {
      detail::prot(FreeLine("ERROR Element ") << e << ": Knoten " << nodes[k] << " nicht zwischen 1 und " << numnp);
      return 1;
    }
  const double* X = detail::wv::real(a, dim.w[2]);
  const double* Y = detail::wv::real(a, dim.w[3]);
  const std::int32_t* ID = a + dim.w[1];
  std::int32_t* lm = a + g.lm + i * g.nd;
  std::int32_t* nl = a + g.nodes + i * g.nn;
  for (int k = 0; k < g.nd; ++k) {
    lm[k] = 0;
    membrane::setr(a, g.xy + 2 * (i * g.nd + k), 0.0);
  }
  for (int k = 0; k < g.nn; ++k) nl[k] = 0;
  const std::int32_t* ed = a + g.eltdisp;
  for (int k = 0; k < count; ++k) {
    const int node = nodes[k];
    nl[k] = node;
    membrane::setr(a, g.xy + 2 * (i * g.nd + 2 * k), X[node - 1]);
    membrane::setr(a, g.xy + 2 * (i * g.nd + 2 * k + 1), Y[node - 1]);
    for (int d = 0; d < 2; ++d) {
      const int code = ed[d];
      if (code == 0) continue;
      if (code > maxndf) {
        detail::con(FreeLine("ERROR Vektor eltdisp, Verbindung locale / global") << " Freiheitsgrade, Elementgruppe "
                                                                                 << fI(el.group, 3));
        return 1;
      }
      const std::int32_t eq = ID[static_cast<std::int64_t>(node - 1) * maxndf + code - 1];
      lm[2 * k + d] = eq < 0 ? -eq : eq;
    }
  }
  return 0;
}

void echo_element(int e, int nnode, int mat, double thick, const int* slots, int nslots) {
  std::string l = fI(e, 6) + fI(nnode, 5) + fI(mat, 7) + fF(thick, 11, 3) + "     ";
  for (int k = 0; k < nslots; ++k) l += "   " + fI(slots[k], 4) + "  ";
  out(l);
}

void echo_element_heading(int nn, bool closing_blank) {
  out("");
  out("");
  out(" E L E M E N T   I N F O R M A T I O N");
  out("");
  out("");
  std::string h = "     M   IEL   MTYP     THICK     ";
  for (int k = 1; k <= nn; ++k) h += "  NODE " + fI(k, 2);
  out(h);
  if (closing_blank) out("");
}

int read_loads(std::int32_t* a, const Arrays& g, const LoadInput& in) {
  constexpr int kSlot = 1;
  for (int j = 1; j <= g.nl; ++j) {
    int iel = 0, hist = 0, type = 0, iter = 0;
    double v[2] = {0.0, 0.0};
    if (FRGETI(iel, 1, g.ne, kSlot) != 0) return 1;
    if (FRGETI(hist, 1, load.nlhistory, kSlot) != 0) return 1;
    if (FRGETI(type, 1, in.max_type, kSlot) != 0) return 1;
    if (FRGETI(iter, 0, 1, kSlot) != 0) return 1;
    const int nv = in.values(type);
    if (FRGETVD(v, nv, kSlot) != 0) return 1;
    if (in.refused && in.refused(a, g, j, iel, type) != 0) return 1;
    a[g.lel + j - 1] = iel;
    a[g.lhist + j - 1] = hist;
    a[g.ltype + j - 1] = type;
    a[g.liter + j - 1] = iter;
    membrane::setr(a, g.lval + 4 * static_cast<std::int64_t>(j - 1), v[0]);
    membrane::setr(a, g.lval + 4 * static_cast<std::int64_t>(j - 1) + 2, v[1]);
    if (sulmsys.nproto > 0) {
      in.heading(j, type);
      std::string l = fI(iel, 6) + "   " + fI(hist, 5) + "   " + fI(type, 5) + "   " + fI(iter, 5) + in.gap;
      for (int k = 0; k < nv; ++k) l += fF(v[k], in.width, 6);
      out(l);
    }
  }
  return 0;
}

namespace {

const char* load_titles(int type) {
  return type == 1 ? "     IEL   LHIST   LTYPE   ITER_ELO   EPS_XX     EPS_YY"
                   : "     IEL   LHIST   LTYPE   ITER_ELO  GAMMA_X    GAMMA_Y";
}

void plane_heading(bool iso, int type) {
  out("");
  out("");
  out(" E L E M E N T   L O A D S");
  out("");
  if (!iso) out("");
  out(load_titles(type));
  if (iso) out("");
}

}  // namespace

int read_element_loads(std::int32_t* a, const Arrays& g, bool iso) {
  static const LoadInput plane{.values = [](int) { return 2; },
                               .heading = [](int, int type) { plane_heading(false, type); }};
  static const LoadInput isoparametric{.values = [](int) { return 2; },
                                       .heading = [](int, int type) { plane_heading(true, type); }};
  return read_loads(a, g, iso ? isoparametric : plane);
}

StressLines::StressLines(void (*page)())
    : StressLines(page, (el.ind == 4 || el.ind == 8 || sulmsys.nprdis == 0) ? 1 : 0,
                  60 - el.npar[6] * el.npar[6]) {}

StressLines::StressLines(void (*page)(), int iprint_, int page_lines)
    : iprint(iprint_), page_(page), page_lines_(page_lines) {}

void StressLines::element(int e) {
  if (!iprint || el.npar[11] <= 0) return;
  ++lines_;
  if (lines_ > page_lines_) lines_ = 1;
  if (lines_ == 1) page_();
  out(fI(e, 8));
}

int initial_strains(std::int32_t* a, const Arrays& g, const detail::elgroup::LoadsByElement& loads,
                    std::int64_t eps_base, int e, double* eps0) {
  const std::int64_t w = eps_base + 4 * static_cast<std::int64_t>(e - 1);
  if (dim.eps_frozen == 0 && INITEPS(a, w, g.lval, el.ind, loads, e, a + g.ltype, a + g.lhist) != 0) return 1;
  eps0[0] = membrane::getr(a, w);
  eps0[1] = membrane::getr(a, w + 2);
  return 0;
}

bool select_skips(int iter) {
  const int sel = dim.elo_select;
  return (sel == 0 && iter == 1) || (sel == 1 && iter != 1);
}

void set_factor(const std::int32_t* a, int history) { load.factor = membrane::history_factor(a, history); }

int loaded_element(const Arrays& g, int j, int e) {
  if (e >= 1 && e <= g.ne) {
    sulmsys.element = e;
    return 0;
  }
  detail::prot(FreeLine("Elementlast ") << j << ": Element " << e << " nicht in der Gruppe");
  return 1;
}

void load_values(const std::int32_t* a, const Arrays& g, int j, double* val) {
  val[0] = membrane::getr(a, g.lval + 4 * static_cast<std::int64_t>(j - 1));
  val[1] = membrane::getr(a, g.lval + 4 * static_cast<std::int64_t>(j - 1) + 2);
}

int add_element_load(std::int32_t* a, const Arrays& g, const Loaded& x, const double* pe) {
  double* R = detail::wv::real(a, dim.w[7]);
  double* P = detail::wv::real(a, dim.w[47]);
  double* RS = detail::wv::real(a, dim.w[42]);
  return ADDELO(R, P, pe, x.lm, load.factor, RS, x.nodes, a + g.eltdisp, a + dim.w[41], x.nnode, x.nf);
}

int store_keys(std::int32_t* a, const Arrays& g) {
  const std::int64_t ne = g.ne;
  return detail::elgroup::store_keys(a, {{2, g.mat, g.nmat, true},
                                         {1, g.thick, ne, true},
                                         {3, g.nnode, ne},
                                         {4, g.nodes, g.nn * ne},
                                         {5, g.xy, g.nd * ne, true},
                                         {6, g.matno, ne},
                                         {7, g.eltdisp, 2},
                                         {8, g.kind, ne}});
}

}  // namespace plgroup
