// Entry and read phase of a DKT/DKQ plate group: header echo, freedom
// codes, material sets, element lines with their generation rule, element
// loads, equation numbers, column heights and the model database keys.
#include <algorithm>
#include <string>
#include <vector>

#include "solver/dkt/dktgroup.h"
#include "solver/libs/freeformat.h"
#include "solver/membrane/planegroup.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/elements.h"
#include "solver/root/groupframe.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

using detail::FreeLine;
using detail::lf::fF;
using detail::lf::fI;

int MATRT13(int set, const double* prop) {
  detail::trace("<DKT> MATRT13");
  if (el.npar[7] == 2) return 0;
  detail::list_raw(FreeLine("Material constants set number ").str() + std::to_string(set));
  static const char* const label[4] = {"Modulus of elasticity ..................... =",
                                       "Mue ....................................... =",
                                       "Modulus of subgrade reaction ks ........... =",
                                       "Density gamma ............................. ="};
  static const int dec[4] = {1, 2, 3, 3};
  for (int k = 0; k < el.npar[9] && k < 4; ++k) detail::list_raw(std::string(" ") + label[k] + fF(prop[k], 10, dec[k]));
  return 0;
}

namespace {

constexpr int kSlot = 1;

// One element line as read.
struct Line {
  int n = 0, count = 0, mat = 0, inc = 1;
  double t1 = 0, t2 = 0;
  float angle = 0, second = 0;
  int nodes[dkt::kMaxNodes] = {};
};

int read_line(Line& c, const dkt::Layout& L) {
  const int numnp = sol.i[1];
  if (detail::elgroup::read_line_head(c.n, c.count, 1, L.nnode, c.mat, c.inc, L.nume, L.nummat) != 0) return 1;
  if (FRGETD(c.t1, kSlot) != 0) return 1;
  if (FRGETD(c.t2, kSlot) != 0) return 1;
  if (detail::elgroup::check_thickness(c.n, c.t1) != 0 || detail::elgroup::check_thickness(c.n, c.t2) != 0) return 1;
  if (FRGETVI(c.nodes, c.count, 0, numnp, kSlot) != 0) return 1;
  if (FRGETR(c.angle, kSlot) != 0) return 1;
  if (FRGETR(c.second, kSlot) != 0) return 1;
  // a plate element has three or four corners
  if (c.count < 3) {
    detail::prot(FreeLine("ERROR Element ") << c.n << ": " << c.count << " Knoten, erlaubt sind 3 oder 4");
    return 1;
  }
  return 0;
}

using detail::lf::echo_word;

void group_echo() {
  auto L = [](const std::string& s) { detail::list_raw(s); };
  const auto& p = el.npar;
  L(" E L E M E N T   D E F I N I T I O N");
  L("");
  echo_word(" Element type ", 13, "( npar(1) ) . . =", p[1]);
  L("     Eq. 13, DKT plate elements");
  echo_word(" Number of elements.", 10, "( npar(2) ) . . =", p[2]);
  echo_word(" Type of analysis.", 11, "( npar(8) ) . . =", p[8]);
  L("     Eq. 0, Linear");
  L("     Eq. 1, Material nonlinearity");
  L(" Maximum number of nodes describing");
  echo_word("     any one element", 10, "( npar(5) ) . . =", p[5]);
  L(" Number of integration points for");
  echo_word("     element stiffness generation. . . .", 0, "( npar(6) ) . . =", p[6]);
  L(" Number of integration points for");
  echo_word("     elastische Bettung . . . . . . . ..", 0, "( npar(4) ) . . =", p[4]);
  L("");
  L(" M A T E R I A L   D E F I N I T I O N");
  L("");
  echo_word(" Material model", 13, "( npar(7) ). . =", p[7]);
  L("     Eq. 1, Linear elastic isotropic");
  L(" Number of different sets of material");
  echo_word("     constants.", 13, "( npar(3) ). . =", p[3]);
  L("");
  detail::lf::echo_load_definition(p.data(), 1, 0, 5);
  L("");
}

// Header words the family cannot work with: they would make the element
// loops read or write outside the group's arrays, or the element routines
// fail late in the analysis.
int check_header() {
  const auto& p = el.npar;
  auto bad = plgroup::refuse_word;
  if (p[2] > 0 && (p[5] < 3 || p[5] > dkt::kMaxNodes)) return bad("npar(5)", p[5], "3 bis 4");
  // triangles take the 3- or 4-point rule, quadrilaterals at most 3 x 3
  // points (the result buffer holds 13 points)
  if (p[2] > 0 && p[5] == 3 && (p[6] < 1 || p[6] > 2)) return bad("npar(6)", p[6], "1 bis 2");
  if (p[2] > 0 && (p[6] < 1 || p[6] > 3)) return bad("npar(6)", p[6], "1 bis 3");
  return 0;
}

// Signed area test: clockwise, degenerate or (quadrilateral) concave
// corners would turn the sign of the stiffness.
bool well_formed(const double* xy, int k) {
  for (int i = 0; i < k; ++i) {
    const int p = (i + k - 1) % k, n = (i + 1) % k;
    const double ax = xy[2 * n] - xy[2 * i], ay = xy[2 * n + 1] - xy[2 * i + 1];
    const double bx = xy[2 * p] - xy[2 * i], by = xy[2 * p + 1] - xy[2 * i + 1];
    const double cross = ax * by - ay * bx;
    const double scale = (ax * ax + ay * ay) + (bx * bx + by * by);
    if (!(cross > 1e-12 * scale)) return false;
  }
  return true;
}

// Stores element e from the current line values (nodes already advanced).
int build_element(std::int32_t* a, const dkt::Layout& L, int e, const Line& c) {
  const std::int64_t i = e - 1;
  if (c.count > 3 && el.npar[6] > 3) return plgroup::refuse_word("npar(6)", el.npar[6], "1 bis 3");
  if (c.count == 3 && el.npar[6] > 2) {
    detail::prot(FreeLine("Elementgruppe ") << el.group << ": npar(6) = " << el.npar[6]
                                            << " nicht zulaessig fuer Dreiecke (1 bis 2)");
    return 1;
  }
  const double* X = detail::wv::real(a, dim.w[2]);
  const double* Y = detail::wv::real(a, dim.w[3]);
  const int nd = 3 * L.nnode;
  std::int32_t* lm = a + L.lm + i * nd;
  std::int32_t* nodes = a + L.nodes + i * L.nnode;
  double xy[8] = {};
  for (int k = 0; k < nd; ++k) lm[k] = 0;
  for (int k = 0; k < 2 * L.nnode; ++k) dkt::setr(a, L.xy + 2 * (i * 2 * L.nnode + k), 0.0);
  for (int k = 0; k < L.nnode; ++k) nodes[k] = 0;
  // Generated node numbers may run past the model's nodes; a node 0 has no
  // coordinates or equations. Both are refused.
  if (detail::elgroup::node_equations(a, e, c.nodes, c.count, a + L.eltdisp, 3, lm) != 0) return 1;
  for (int k = 0; k < c.count; ++k) {
    const int node = c.nodes[k];
    nodes[k] = node;
    xy[2 * k] = X[node - 1];
    xy[2 * k + 1] = Y[node - 1];
    dkt::setr(a, L.xy + 2 * (i * 2 * L.nnode + 2 * k), xy[2 * k]);
    dkt::setr(a, L.xy + 2 * (i * 2 * L.nnode + 2 * k + 1), xy[2 * k + 1]);
  }
  if (!well_formed(xy, c.count)) {
    detail::prot(FreeLine("ERROR Element ") << e
                                             << ": Knoten im Uhrzeigersinn, Elementflaeche null oder Viereck nicht"
                                                " konvex");
    return 1;
  }
  a[L.matno + i] = c.mat;
  dkt::setr(a, L.thick + 4 * i, c.t1);
  dkt::setr(a, L.thick + 4 * i + 2, c.t2);
  a[L.count + i] = c.count;
  dkt::setf(a, L.angle + i, c.angle);
  dkt::setf(a, L.angle + L.nume + i, c.second);
  if (INITW13(a, el.npar[7]) != 0) return 1;
  if (COLHT(a + dim.w[8], nd, lm) != 0) return 1;
  if (sulmsys.nproto > 0) {
    std::string l = fI(e, 6) + fI(c.count, 5) + fI(c.mat, 7) + fF(c.t1, 11, 3);
    for (int k = 0; k < c.count; ++k) l += fI(nodes[k], 4);
    detail::list_raw(l);
  }
  double eps[2];
  if (INITEPS3(a, {}, eps, 1, e) != 0) return 1;
  dkt::setr(a, L.eps + 4 * i, eps[0]);
  dkt::setr(a, L.eps + 4 * i + 2, eps[1]);
  return 0;
}

// Element loads: type 2 has no load vector and is refused here rather
// than in the analysis.
const plgroup::LoadInput kLoads{
    .max_type = 4,
    .values = [](int type) { return type == 1 ? 2 : 1; },
    .refused =
        [](const std::int32_t*, const plgroup::Arrays&, int j, int, int type) {
          if (type != 2) return 0;
          detail::prot(FreeLine("ERROR falscher Lasttyp fuer DKT Element: ") << type << ", Elementlast " << j);
          return 1;
        },
    .heading =
        [](int j, int) {
          if (j != 1) return;
          detail::list_raw(" E L E M E N T   L O A D S");
          detail::list_raw("IEL   LHIST   LTYPE   ITER_ELO   EPS_XX     EPS_YY");
        },
    .gap = "",
    .width = 11};

// Model database keys k0+1..k0+8 of the group (the angles as the 4-byte
// reals lie in the block).
int store_keys(std::int32_t* a, const dkt::Layout& L) {
  const std::int64_t ne = L.nume, nn = L.nnode;
  return detail::elgroup::store_keys(a, {{2, L.mat, static_cast<std::int64_t>(L.nmv) * L.nummat, true},
                                         {1, L.thick, 2 * ne, true},
                                         {3, L.count, ne},
                                         {4, L.nodes, nn * ne},
                                         {5, L.xy, 2 * nn * ne, true},
                                         {6, L.matno, ne},
                                         {7, L.eltdisp, 3},
                                         {8, L.angle, 2 * ne}});
}

}  // namespace

int dkt::read_group(std::int32_t* a, const dkt::Layout& L) {
  // 1. freedom codes
  if (FRGETVI(a + L.eltdisp, 3, 0, sulmcap::kMaxDirections, kSlot) != 0) return 1;
  detail::con(FreeLine("eltdisp") << " " << a[L.eltdisp] << " " << a[L.eltdisp + 1] << " " << a[L.eltdisp + 2]);
  // 2. material sets
  if (detail::elgroup::read_sets(a, L.mat, L.nummat, L.nmv, [](int k, const double* prop) {
        if (el.npar[7] == 1 && (detail::elgroup::check_modulus(k, prop, 0, "E-Modul") != 0 ||
                                (el.npar[9] >= 2 && detail::elgroup::check_poisson(k, prop, 1) != 0)))
          return 1;
        return sulmsys.nproto >= 1 ? MATRT13(k, prop) : 0;
      }) != 0)
    return 1;
  // 3. element heading
  if (sulmsys.nproto > 0) {
    detail::list_raw(" E L E M E N T   I N F O R M A T I O N");
    std::string h = "M   IEL   MTYP     THICK";
    for (int k = 1; k <= L.nnode; ++k) h += "NODE " + fI(k, 1);
    detail::list_raw(h);
  }
  // 4. element lines and generation
  if (plgroup::generate_elements<Line>(
          L.nume, "ERROR Elementzeile fuer Element 1 fehlt, erste Zeile: ",
          [&](Line& l) { return read_line(l, L); }, [&](int e, const Line& l) { return build_element(a, L, e, l); },
          [](Line& l) {
            for (int k = 0; k < l.count; ++k) l.nodes[k] += l.inc;
          }) != 0)
    return 1;
  // 5. element loads, 6. model database
  if (plgroup::read_loads(a, plgroup::load_words(L.nume, L.nel, L.eltdisp, L.lel, L.lhist, L.lval, L.liter, L.ltype),
                          kLoads) != 0)
    return 1;
  return store_keys(a, L);
}

int DKT0(std::int32_t* a) {
  static const int reclen[5] = {0, 36, 20, 0, 0};
  const int m = el.npar[7];
  // only the linear elastic law computes; the load phases would refuse
  // any other model late in the analysis
  const detail::elgroup::Head head{.record_bytes = m >= 1 && m <= 4 ? reclen[m] : 0,
                                   .max_nodes = el.npar[5],
                                   .echo = group_echo,
                                   .model_known = m == 1,
                                   .header = check_header,
                                   .complete = [] {
                                     el.npar[9] = dkt::kSetValues;
                                     return 0;
                                   }};
  return detail::elgroup::run_group(a, "<DKT> DKT0", head, dkt::layout, DKT);
}
