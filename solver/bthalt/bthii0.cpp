// Group level of the beam family: the group's block in the work vector,
// the group input with its generation rule, the model database keys, the
// element-state stores, and the phases (stiffness, loads, forces and
// station records, renumbering).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "solver/bthalt/bthii.h"
#include "solver/libs/freeformat.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/elements.h"
#include "solver/root/groupframe.h"
#include "solver/root/hinges.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/results.h"

using detail::FreeLine;
using detail::lf::fE;
using detail::lf::fF;
using detail::lf::fI;
using detail::wv::getr;
using detail::wv::setr;

namespace {

constexpr int kSlot = 1;
constexpr double kRadian = 0.01745329238474369;  // pi / 180 as the input converts it
constexpr int kAllConnected = 0x1FFE;            // bits 1..12

// Word positions of the group's arrays (recomputed from npar each phase).
struct Layout {
  // Positions count 32-bit words, so a double takes two of them. nel is the number of loads read,
  // nl the room in the load arrays; k is the number of nodes on an element line, 3 with a
  // direction node (direcf 1) and 2 with a rotation angle.
  int nume = 0, nummat = 0, nmv = 0, nel = 0, nl = 0, k = 3, direcf = 1, model = 1;
  std::int64_t mat = 0, lm = 0, xyz = 0, matno = 0, axial = 0, angle = 0, eltdisp = 0, nodes = 0, mask = 0,
               dims = 0, cell = 0, lel = 0, lhist = 0, lval = 0, liter = 0, ltype = 0, end = 0;
};

// Lays the arrays one behind the other from `start`, using nothing but npar, so phases with the
// same npar and start find the same positions. Example: start 100, 2 elements, 1 set of 6 values,
// direcf 1 give mat 100, lm 112, xyz 136, matno 172, axial 174, eltdisp 178, nodes 184, mask 188,
// dims 190, cell 198, with the load arrays from 199 on.
Layout layout(std::int64_t start) {
  Layout L;
  L.nume = el.npar[2];
  L.nummat = el.npar[3];
  L.nmv = el.npar[9];
  L.nel = el.npar[12];
  L.model = el.npar[7];
  // Any value other than 1 counts as 2, so a single test against 1 is enough in the rest of the
  // code.
  L.direcf = el.npar[15] == 1 ? 1 : 2;
  L.k = L.direcf == 1 ? 3 : 2;
  // With plastic hinges each member end may add one load in BTHIIM2; 2 elements and 3 loads from
  // the input give room for 7.
  L.nl = L.model == 2 ? L.nel + 2 * L.nume : L.nel;
  const std::int64_t ne = L.nume, nl = L.nl;
  L.mat = start;
  L.lm = L.mat + 2 * static_cast<std::int64_t>(L.nmv) * L.nummat;
  L.xyz = L.lm + 12 * ne;
  L.matno = L.xyz + 2 * 3 * L.k * ne;
  L.axial = L.matno + ne;
  L.angle = L.axial + 2 * ne;
  // With a direction node the angle array has no words and its position equals that of eltdisp. A
  // write to it would destroy the freedom codes, hence the direcf test before each access.
  L.eltdisp = L.angle + (L.direcf == 1 ? 0 : 2 * ne);
  L.nodes = L.eltdisp + 6;
  L.mask = L.nodes + 2 * ne;
  L.dims = L.mask + ne;
  L.cell = L.dims + 4 * ne;
  L.end = detail::elgroup::lay_out_loads(L, L.cell + 1, nl, 8);
  return L;
}

// Element e (1-based) of the block as the element routines see it.
bth::Member member(const std::int32_t* a, const Layout& L, int e, std::vector<double>& prop) {
  // The caller owns `prop`: the member keeps a pointer into it, so the vector must outlive the
  // member, and another call with the same vector changes the values the earlier member sees.
  bth::Member m;
  const std::int64_t i = e - 1;
  for (int k = 0; k < 3 * L.k; ++k) m.xyz[k] = getr(a, L.xyz + 2 * (i * 3 * L.k + k));
  const int set = a[L.matno + i];
  // Filling to the larger set size makes the plastic values of a shorter set read as 0. A set
  // number out of range leaves the whole record 0, and the element stiffness divides by E, so the
  // phases call check_element before this function.
  prop.assign(bth::kSetValues2, 0.0);
  if (set >= 1 && set <= L.nummat)
    for (int k = 0; k < L.nmv && k < bth::kSetValues2; ++k)
      prop[static_cast<std::size_t>(k)] = getr(a, L.mat + 2 * (static_cast<std::int64_t>(L.nmv) * (set - 1) + k));
  m.prop = prop.data();
  // The axial force of the stored state, compression negative. Through it the stiffness and the
  // hinge moments become second-order.
  m.N = getr(a, L.axial + 2 * i);
  m.beta = L.direcf == 1 ? 0.0 : getr(a, L.angle + 2 * i);
  m.mask = a[L.mask + i];
  m.h[0] = getr(a, L.dims + 4 * i);
  m.h[1] = getr(a, L.dims + 4 * i + 2);
  m.direcf = L.direcf;
  m.itype = el.npar[4] == 1 ? 1 : 0;
  return m;
}

// A restored element whose material set lies outside the group.
int check_element(const std::int32_t* a, const Layout& L, int e) {
  const int set = a[L.matno + e - 1];
  return detail::elgroup::restored(e, set >= 1 && set <= L.nummat);
}

// Element-state stores (read copy unit 31, write copy unit 32): the axial
// forces of the group; with plastic hinges (model 2) also the load count,
// the hinge masks and the whole capacity of the load arrays.
int state_write(std::int32_t* a, const Layout& L, int unit) {
  // At least one value is allocated, so data() stays usable for a group without elements.
  std::vector<double> n(static_cast<std::size_t>(std::max(L.nume, 1)), 0.0);
  for (int e = 0; e < L.nume; ++e) n[static_cast<std::size_t>(e)] = getr(a, L.axial + 2 * e);
  constexpr int m = detail::elgroup::kChainRecord;
  // The order of the records is a contract with state_read: axial forces, load count, masks,
  // element numbers, histories, types, iteration codes, values. A change here needs the same
  // change there.
  bool bad = SQPUT(n.data(), L.nume, m, unit, 8) != 0;
  if (!bad && L.model == 2) {
    // The arrays go out in full capacity, used or not, so the record lengths do not change when a
    // pass adds hinge loads. With nl = 7 this record has 28 values.
    std::vector<double> v(static_cast<std::size_t>(std::max(4 * L.nl, 1)), 0.0);
    for (int k = 0; k < 4 * L.nl; ++k) v[static_cast<std::size_t>(k)] = getr(a, L.lval + 2 * k);
    bad = SQPUT(a + L.cell, 1, m, unit, 4) != 0 || SQPUT(a + L.mask, L.nume, m, unit, 4) != 0 ||
          SQPUT(a + L.lel, L.nl, m, unit, 4) != 0 || SQPUT(a + L.lhist, L.nl, m, unit, 4) != 0 ||
          SQPUT(a + L.ltype, L.nl, m, unit, 4) != 0 || SQPUT(a + L.liter, L.nl, m, unit, 4) != 0 ||
          SQPUT(v.data(), 4 * L.nl, m, unit, 8) != 0;
  }
  if (bad) {
    detail::prot("Fehler beim Schreiben der Stabzustandsdatei");
    return 1;
  }
  return 0;
}

// Brings the state back from the read copy. For model 1 that is just the axial forces; masks and
// loads stay as the block holds them. For model 2 the integer records go straight into the block,
// the reals through a vector.
int state_read(std::int32_t* a, const Layout& L) {
  std::vector<double> n(static_cast<std::size_t>(std::max(L.nume, 1)), 0.0);
  constexpr int m = detail::elgroup::kChainRecord;
  const int u = tapes.lnl1;
  int count = 0;
  // A record with another number of axial forces than the group has elements belongs to a
  // different state and counts as a read error.
  bool bad = SQGET(n.data(), count, m, u, 8, 8 * static_cast<std::int64_t>(L.nume)) != 0 || count != L.nume;
  if (!bad && L.model == 2) {
    std::vector<double> v(static_cast<std::size_t>(std::max(4 * L.nl, 1)), 0.0);
    int c[7] = {};
    const std::int64_t nl4 = 4 * static_cast<std::int64_t>(L.nl);
    bad = SQGET(a + L.cell, c[0], m, u, 4, 4) != 0 || SQGET(a + L.mask, c[1], m, u, 4, 4 * L.nume) != 0 ||
          SQGET(a + L.lel, c[2], m, u, 4, nl4) != 0 || SQGET(a + L.lhist, c[3], m, u, 4, nl4) != 0 ||
          SQGET(a + L.ltype, c[4], m, u, 4, nl4) != 0 || SQGET(a + L.liter, c[5], m, u, 4, nl4) != 0 ||
          SQGET(v.data(), c[6], m, u, 8, 8 * nl4) != 0;
    if (!bad)
      for (int k = 0; k < 4 * L.nl; ++k) setr(a, L.lval + 2 * k, v[static_cast<std::size_t>(k)]);
  }
  if (bad) {
    detail::prot("Fehler beim Lesen der Stabzustandsdatei");
    return 1;
  }
  // The axial forces enter the block last, after the other records have been read without error.
  for (int e = 0; e < L.nume; ++e) setr(a, L.axial + 2 * e, n[static_cast<std::size_t>(e)]);
  return 0;
}

void group_echo() {
  using detail::lf::echo_word;
  auto W = [](const std::string& s) { detail::list_raw(s); };
  const auto& p = el.npar;
  W(" E L E M E N T   D E F I N I T I O N");
  W("");
  echo_word(" Element type ", 13, "( npar(1) ). . =", p[1]);
  W("     Eq. 12, 3D - Beam elements, THII");
  echo_word(" Number of elements. ", 10, "( npar(2) ). . =", p[2]);
  echo_word(" Type of analysis. ", 11, "( npar(8) ). . =", p[8]);
  W("     Eq. 0, Linear");
  W("     Eq. 1, geometric nonlinearity");
  W("");
  W(" M A T E R I A L   D E F I N I T I O N");
  W("");
  echo_word(" Material-Model", 13, "( npar(7) ). . =", p[7]);
  W("     Eq. 1, Linear elastisch");
  W(kbase::L1("     Eq. 2, Fließgelenktheorie"));
  echo_word(" Orientierung im Raum ", 9, "( npar(15) ). .=", p[15]);
  W("     Eq. 1, Richtungsknoten");
  W("     Eq. 2, Rotation der Stabachse");
  W(" Number of different sets of material");
  echo_word("     constants.", 13, "( npar(3) ). . =", p[3]);
  W("");
}

// One element line as read.
struct Line {
  // Bit k of mask stands for local freedom k (1..12); a set bit is connected, a cleared bit is
  // released. The angle is in degrees here and becomes radians when it is stored. nodes[2] is
  // filled just for direcf 1.
  int n = 0, mat = 0, mask = kAllConnected;
  int nodes[3] = {0, 0, 0};
  double angle = 0.0, dims[2] = {0.0, 0.0};
};

// Reads in the fixed order of the input line: element, set, 12 release flags, nodes, angle (not
// with a direction node), two section dimensions. Any nonzero result means the line is unusable.
int read_line(Line& c, const Layout& L) {
  const int numnp = sol.i[1];
  int flags[12] = {};
  if (FRGETI(c.n, 1, L.nume, kSlot) != 0 || FRGETI(c.mat, 1, L.nummat, kSlot) != 0 ||
      FRGETVI(flags, 12, 0, 1, kSlot) != 0)
    return 1;
  c.mask = 0;
  // flags[0] goes to bit 1, and bit 0 stays unused. A line with just the fifth flag 0 gives 0x1FFE
  // - 0x20 = 0x1FDE, a member with its bending rotation about y released at the first end.
  for (int k = 0; k < 12; ++k)
    if (flags[k]) c.mask |= 1 << (k + 1);
  // Node 0 passes the range test here; build_element rejects it with a message that names the
  // element.
  if (FRGETVI(c.nodes, L.k, 0, numnp, kSlot) != 0) return 1;
  c.angle = 0.0;
  if (L.direcf != 1 && FRGETD(c.angle, kSlot) != 0) return 1;
  return FRGETVD(c.dims, 2, kSlot);
}

// Stores element e from the current line values; `angle` from the line
// just read. Returns 1 on a fault that ends the input at once, sets
// `short_member` for a member too short to compute.
int build_element(std::int32_t* a, const Layout& L, int e, const Line& c, double angle, bool& short_member) {
  const std::int64_t i = e - 1;
  const int numnp = sol.i[1];
  // node 0 has no coordinates, a generated node may run past the model
  for (int k = 0; k < L.k; ++k)
    if (c.nodes[k] < 1 || c.nodes[k] > numnp) {
      detail::prot(FreeLine("ERROR Element ") << e << ": Knoten " << c.nodes[k] << " nicht zwischen 1 und " << numnp);
      return 1;
    }
  // the equations of the two end nodes (a third node only gives the direction)
  std::int32_t* lm = a + L.lm + 12 * i;
  // lm must be filled before COLHT below uses it. Entries above 0 are equation numbers; the later
  // phases treat the others as freedoms without an equation.
  if (detail::elgroup::node_equations(a, e, c.nodes, 2, a + L.eltdisp, 6, lm) != 0) return 1;
  // In this phase these slots of the work vector hold the coordinates; the stiffness and load
  // phases use the same slots for the matrix, its addresses and the load vector. The coordinates
  // are therefore copied into the group's block, from which member() takes them.
  const double* X = detail::wv::real(a, dim.w[2]);
  const double* Y = detail::wv::real(a, dim.w[3]);
  const double* Z = detail::wv::real(a, dim.w[7]);
  for (int k = 0; k < L.k; ++k) {
    const int n = c.nodes[k] - 1;
    setr(a, L.xyz + 2 * (i * 3 * L.k + 3 * k), X[n]);
    setr(a, L.xyz + 2 * (i * 3 * L.k + 3 * k + 1), Y[n]);
    setr(a, L.xyz + 2 * (i * 3 * L.k + 3 * k + 2), Z[n]);
  }
  const double dx = X[c.nodes[1] - 1] - X[c.nodes[0] - 1], dy = Y[c.nodes[1] - 1] - Y[c.nodes[0] - 1],
               dz = Z[c.nodes[1] - 1] - Z[c.nodes[0] - 1];
  const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
  // The fault is noted and the input goes on, so one run reports each short member; read_group
  // returns the error at its end.
  if (len < 1e-5) {
    detail::prot(FreeLine(kbase::L1("Stablänge von Element")) << " " << e << " " << "zu klein:" << " " << len);
    short_member = true;
  }
  a[L.nodes + 2 * i] = c.nodes[0];
  a[L.nodes + 2 * i + 1] = c.nodes[1];
  a[L.matno + i] = c.mat;
  // The angle comes from the parameter and not from `c`, because for a generated element the two
  // belong to different input lines.
  if (L.direcf != 1) setr(a, L.angle + 2 * i, angle * kRadian);
  a[L.mask + i] = c.mask;
  setr(a, L.dims + 4 * i, c.dims[0]);
  setr(a, L.dims + 4 * i + 2, c.dims[1]);
  // Without an axial force the first stiffness is the linear one.
  setr(a, L.axial + 2 * i, 0.0);
  if (INITW12() != 0) return 1;
  if (COLHT(a + dim.w[8], 12, lm) != 0) return 1;
  if (sulmsys.nproto > 0) {
    std::string l = fI(e, 7) + fI(c.mat, 7) + "  ";
    for (int k = 1; k <= 12; ++k) l += (c.mask & (1 << k)) ? "1" : "0";
    if (L.direcf != 1) l += fF(angle, 12, 4);
    l += "    ";
    for (int k = 0; k < L.k; ++k) l += "   " + fI(c.nodes[k], 5);
    detail::list_raw(l);
  }
  return 0;
}

// Number of input values by load type: type 1 has an expansion coefficient and three temperature
// values, type 3 two line moments, and the others a direction code followed by two values.
int values_of(int type) {
  switch (type) {
    case 1: return 4;
    case 3: return 2;
    default: return 3;
  }
}

int read_loads(std::int32_t* a, const Layout& L) {
  static const char* const heads[6] = {"", "ALPHA_T    T_UNTEN     T_OBEN", "Richtung   Last P1    Last P2",
                                       "Richtung  Last mx1   Last mx2", "Richtung         a     Last P",
                                       "Richtung         a   Moment M"};
  // No load has type 0, so the first one prints the heading; after that a heading appears whenever
  // the type changes.
  int prev = 0;
  for (int j = 1; j <= L.nel; ++j) {
    int iel = 0, hist = 0, type = 0, iter = 0;
    // Values the type does not use are stored as 0, so the four places of a load never hold
    // leftovers.
    double v[4] = {0, 0, 0, 0};
    if (FRGETI(iel, 1, L.nume, kSlot) != 0 || FRGETI(hist, 1, load.nlhistory, kSlot) != 0 ||
        FRGETI(type, 1, 5, kSlot) != 0 || FRGETI(iter, 0, 1, kSlot) != 0 ||
        FRGETVD(v, values_of(type), kSlot) != 0)
      return 1;
    a[L.lel + j - 1] = iel;
    a[L.lhist + j - 1] = hist;
    a[L.ltype + j - 1] = type;
    a[L.liter + j - 1] = iter;
    // Each load takes 8 words, four doubles: load 3 starts at lval + 16.
    for (int k = 0; k < 4; ++k) setr(a, L.lval + 8 * static_cast<std::int64_t>(j - 1) + 2 * k, v[k]);
    if (sulmsys.nproto > 0) {
      if (type != prev) {
        detail::list_raw(" E L E M E N T   L A S T E N");
        detail::list_raw(std::string("IEL   LHIST   LTYPE   ITER_ELO  ") + heads[type]);
      }
      std::string l = fI(iel, 6) + "   " + fI(hist, 5) + "   " + fI(type, 5) + "   " + fI(iter, 5);
      for (int k = 0; k < values_of(type); ++k)
        l += (k == 0 && type == 2) ? fI(std::lround(v[0]), 11) : fF(v[k], 11, 6);
      detail::list_raw(l);
    }
    prev = type;
  }
  return 0;
}

int store_keys(std::int32_t* a, const Layout& L) {
  // `b` is the group's base key. The records use offsets 2 to 14, below the 15 that BTHII0 passes
  // as .keys. The release masks are not among the records.
  const int b = sol.group_key[static_cast<std::size_t>(el.group)];
  const int h = tapes.h_sul;
  // Gathers n doubles from the block into a vector; the stride counts words, so 2 means adjacent
  // doubles. The vector has at least one value, which keeps data() usable for n = 0.
  auto reals = [&](std::int64_t w, std::int64_t n, std::int64_t stride = 2) {
    std::vector<double> v(static_cast<std::size_t>(std::max<std::int64_t>(n, 1)), 0.0);
    for (std::int64_t k = 0; k < n; ++k) v[static_cast<std::size_t>(k)] = getr(a, w + stride * k);
    return v;
  };
  const int ne = L.nume;
  if (detail::fm_putd(reals(L.mat, static_cast<std::int64_t>(L.nmv) * L.nummat).data(), L.nmv * L.nummat, b + 2, h))
    return 1;
  if (detail::fm_puti(a + L.nodes, 2 * ne, b + 4, h)) return 1;
  if (detail::fm_putd(reals(L.xyz, 3 * static_cast<std::int64_t>(L.k) * ne).data(), 3 * L.k * ne, b + 5, h)) return 1;
  if (detail::fm_puti(a + L.matno, ne, b + 6, h)) return 1;
  if (detail::fm_puti(a + L.eltdisp, 6, b + 7, h)) return 1;
  // With a direction node there is no angle array, so zeros are written and the key exists in both
  // cases.
  std::vector<double> ang(static_cast<std::size_t>(std::max(ne, 1)), 0.0);
  if (L.direcf != 1) ang = reals(L.angle, ne);
  if (detail::fm_putd(ang.data(), ne, b + 13, h)) return 1;
  if (detail::fm_putd(reals(L.dims, 2 * static_cast<std::int64_t>(ne)).data(), 2 * ne, b + 14, h)) return 1;
  // Without loads in the input the five load keys are not written.
  if (L.nel > 0) {
    if (detail::fm_puti(a + L.lel, L.nel, b + 8, h) || detail::fm_puti(a + L.lhist, L.nel, b + 9, h) ||
        detail::fm_puti(a + L.ltype, L.nel, b + 10, h) || detail::fm_puti(a + L.liter, L.nel, b + 11, h) ||
        detail::fm_putd(reals(L.lval, 4 * static_cast<std::int64_t>(L.nel)).data(), 4 * L.nel, b + 12, h))
      return 1;
  }
  return 0;
}

// A set's modulus E above 0; shear modulus, area, moments of inertia and
// torsional stiffness not below 0 (0 leaves the term out).
int physical_section(int k, const double* prop, int nmv) {
  using detail::elgroup::check_not_negative;
  if (nmv >= 1 && detail::elgroup::check_modulus(k, prop, 0, "E-Modul") != 0) return 1;
  static const char* const what[5] = {"G-Modul", "Flaeche A", "Traegheitsmoment Iy", "Traegheitsmoment Iz",
                                      "Torsionstraegheitsmoment It"};
  // c is the position in the set, so prop[1] is matched with what[0]; the limit nmv keeps the test
  // inside the values that were read.
  for (int c = 1; c <= 5 && c < nmv; ++c)
    if (check_not_negative(k, prop, c, what[c - 1]) != 0) return 1;
  return 0;
}

int read_group(std::int32_t* a, const Layout& L) {
  // 1. freedom codes
  if (FRGETVI(a + L.eltdisp, 6, 0, sulmcap::kMaxDirections, kSlot) != 0) return 1;
  // 2. material sets
  for (int s = 1; s <= L.nummat; ++s) {
    // The number on the line decides where a set is stored, so the sets may come in any order; a
    // number that comes twice overwrites the earlier set.
    int k = 0;
    std::vector<double> prop(bth::kSetValues2, 0.0);
    if (FRGETI(k, 1, L.nummat, kSlot) != 0 || detail::elgroup::read_set_values(prop.data(), L.nmv) != 0) return 1;
    if (physical_section(k, prop.data(), L.nmv) != 0) return 1;
    for (int c = 0; c < L.nmv; ++c)
      setr(a, L.mat + 2 * (static_cast<std::int64_t>(L.nmv) * (k - 1) + c), prop[static_cast<std::size_t>(c)]);
    if (sulmsys.nproto >= 1) MATRT12(k, prop.data());
  }
  // 3. element heading
  if (sulmsys.nproto > 0) {
    detail::list_raw(" E L E M E N T   I N F O R M A T I O N");
    if (L.direcf == 1) {
      detail::list_raw("M    MTYP   Gelenke    Node 1Node 2Node 3");
    } else {
      detail::list_raw("M    MTYP   Gelenke           ANGLE      Node 1Node 2");
    }
  }
  // 4. element lines; a generated element takes the nodes (advanced by
  // one), the material set, the releases and the section dimensions of the
  // line that generates it, the angle of the line just read
  bool short_member = false;
  if (L.nume > 0) {
    Line line, cur;
    if (read_line(line, L) != 0) return 1;
    if (line.n != 1) {
      detail::prot(FreeLine("ERROR Elementzeile fuer Element 1 fehlt, erste Zeile: ") << line.n);
      return 1;
    }
    int e = 1;
    for (;;) {
      if (line.n == e) cur = line;
      if (build_element(a, L, e, cur, line.angle, short_member) != 0) return 1;
      // Leaving before the step keeps the loop from reading past the last element line.
      if (e == L.nume) break;
      ++e;
      // Just the end nodes advance; a direction node stays the same for the whole generated row.
      cur.nodes[0] += 1;
      cur.nodes[1] += 1;
      // The next line is read as soon as the last one lies behind e. Since numbers must rise, the
      // new line is at e or beyond it, and the last element of the group needs a line of its own.
      if (line.n < e) {
        const int before = line.n;
        if (read_line(line, L) != 0) return 1;
        if (line.n <= before) {
          detail::prot(FreeLine("ERROR Elementzeilen nicht aufsteigend: Element ") << line.n << " nach " << before);
          return 1;
        }
      }
    }
  }
  // 6. element loads
  if (read_loads(a, L) != 0) return 1;
  // Must be set before state_write, which stores the count for model 2. BTHIIM2 later counts on
  // from this value.
  a[L.cell] = L.nel;
  // 5., 8. axial forces 0 (model 2: masks and loads) into the read copy
  if (state_write(a, L, tapes.lnl1) != 0) return 1;
  // 7. model database
  if (sulmsys.modex == 0 || sulmsys.modex == 1)
    if (store_keys(a, L) != 0) return 1;
  // A short member ends the input with an error only here, after the listing, the state file and
  // the database records are complete.
  return short_member ? 1 : 0;
}

// Static buffers of the family.
double g_K[144];
double g_S[78];
double g_fef[12];
double g_fef0[12];

int stiffness(std::int32_t* a, const Layout& L) {
  double* K = detail::wv::real(a, dim.w[3]);
  const std::int32_t* maxa = a + dim.w[2];
  std::vector<double> prop;
  for (int e = 1; e <= L.nume; ++e) {
    // The messages of the element routines take the element number from here.
    sulmsys.element = e;
    if (check_element(a, L, e) != 0) return 1;
    const std::int32_t* lm = a + L.lm + 12 * static_cast<std::int64_t>(e - 1);
    // In this mode ACTEL decides whether the element matters to the current block; with flag 0 the
    // matrix is not computed at all.
    if (numblk::run.block_switch == 2) {
      std::int32_t flag = 0;
      ACTEL(flag, lm, 12);
      if (flag == 0) continue;
    }
    const bth::Member m = member(a, L, e, prop);
    if (BTHII10(g_S, m, g_K) != 0) return 1;
    if (ADDBAN(K, maxa, g_S, lm, 12) != 0) return 1;
  }
  return 0;
}

// Loads up to nel follow their time history. Those behind them come from BTHIIM2, which stores the
// full moment, so their factor is 1 whatever history number they carry.
double factor_of(const std::int32_t* a, const Layout& L, int j) {
  if (j > L.nel) return 1.0;  // loads of the hinges
  return detail::elgroup::history_factor(a, a[L.lhist + j - 1]);
}

const double* values(const std::int32_t* a, const Layout& L, int j, double* g) {
  for (int k = 0; k < 4; ++k) g[k] = getr(a, L.lval + 8 * static_cast<std::int64_t>(j - 1) + 2 * k);
  return g;
}

int loads(std::int32_t* a, const Layout& L) {
  double* R = detail::wv::real(a, dim.w[7]);
  double* P = detail::wv::real(a, dim.w[47]);
  double* RS = detail::wv::real(a, dim.w[42]);
  const std::int32_t* suppno = a + dim.w[41];
  const std::int32_t* eltdisp = a + L.eltdisp;
  std::vector<double> prop;
  // The count may come from the state file; the limit keeps the loop inside the arrays.
  const int count = std::min(a[L.cell], L.nl);
  for (int j = 1; j <= count; ++j) {
    const int iter = a[L.liter + j - 1];
    // Selection 0 takes the loads with code 0, selection 1 those with code 1, and any other
    // selection takes both kinds.
    if (dim.elo_select == 0 && iter == 1) continue;
    if (dim.elo_select == 1 && iter != 1) continue;
    const int e = a[L.lel + j - 1];
    if (e < 1 || e > L.nume) {
      detail::prot(FreeLine("Elementlast ") << j << ": Element " << e << " nicht in der Gruppe");
      return 1;
    }
    sulmsys.element = e;
    if (check_element(a, L, e) != 0) return 1;
    const bth::Member m = member(a, L, e, prop);
    load.factor = factor_of(a, L, j);
    double g[4];
    // The 1 asks for global directions, which the assembly by equation number needs; the stress
    // pass uses the same routine with 0 and stays in member axes.
    if (ELAST12(a[L.ltype + j - 1], values(a, L, j, g), g_fef, m, 1, g_fef0) != 0) return 1;
    const std::int32_t* lm = a + L.lm + 12 * static_cast<std::int64_t>(e - 1);
    const std::int32_t* nodes = a + L.nodes + 2 * static_cast<std::int64_t>(e - 1);
    if (ADDELO(R, P, g_fef, lm, load.factor, RS, nodes, eltdisp, suppno, 2, 6) != 0) return 1;
  }
  return 0;
}

void force_header() {
  detail::list_raw(std::string(1, formfd.page) + " F O R C E   C A L C U L A T I O N S   F O R" + "   " +
                   "E L E M E N T   G R O U P   " + fI(el.group, 2));
  detail::list_raw("");
  detail::list_raw(" Element/Node        x        Axial N      Shear Qy      Shear Qz     Moment Mx     Moment My"
                   "     Moment Mz");
  detail::list_raw("");
}

// Reduced plastic moment of an end with its axial and shear force.
double mred(const double* prop, double N, double Qz) {
  return prop[6] * (1.1 - 1.1 * std::fabs(N / prop[7]) - 0.3 * std::fabs(Qz / prop[8]));
}

// Check pass: the ends whose My exceeds the reduced plastic moment enter
// the candidate list.
int BTHIIM1(const double* F, const double* prop, int e) {
  auto failed = [] {
    detail::prot_raw(" ERROR BTHIIM1, zu viele plastische Gelenke");
    detail::prot_raw(kbase::L1(" kleinere Laststufen wählen"));
    return 1;
  };
  // End forces become internal forces here: the axial force changes sign at the first end, shear
  // and moment change sign at the second, as in the station records.
  const double ml = mred(prop, -F[0], F[2]), mr = mred(prop, F[6], -F[8]);
  detail::prot(FreeLine("xx bthiim1,Mred") << " " << ml << " " << mr);
  const double my[2] = {F[4], -F[10]}, md[2] = {ml, mr};
  for (int end = 0; end < 2; ++end) {
    if (!(my[end] > md[end] || my[end] < -md[end])) continue;
    detail::prot(FreeLine("Element") << " " << e << (end == 0 ? " Myl" : " Myr") << " " << my[end] << " "
                                     << (my[end] > md[end] ? ">" : "<") << " " << (my[end] > md[end] ? md[end] : -md[end]));
    // The limit is tested before an entry is taken, so a full list ends the pass and nothing is
    // written behind it.
    if (meth4.count >= sulmcap::kHingeCandidates) return failed();
    const int k = meth4.count++;
    // Entries are stored from index 1 on. My = -120 against a limit of 100 gives ratio 1.2. The
    // sign of the element number tells the end, minus for the first, and the group is kept because
    // BTHIIM2 looks entries up by group and element.
    meth4.c[static_cast<std::size_t>(k) + 1].ratio = std::fabs(my[end] / md[end]);
    meth4.c[static_cast<std::size_t>(k) + 1].element = end == 0 ? -e : e;
    meth4.c[static_cast<std::size_t>(k) + 1].group = el.group;
  }
  return 0;
}

// Stress pass after a check pass: the chosen end of this element becomes a
// hinge, its reduced plastic moment a pair of loads (member end, node).
int BTHIIM2(std::int32_t* a, const Layout& L, int e, const double* F, const double* prop, const double* T) {
  int entry = -1;
  for (int k = 0; k < meth4.count; ++k)
    if (meth4.c[static_cast<std::size_t>(k) + 1].group == el.group &&
        (meth4.c[static_cast<std::size_t>(k) + 1].element == -e || meth4.c[static_cast<std::size_t>(k) + 1].element == e)) {
      entry = k;
      break;
    }
  // An element that is not in the list stays as it is.
  if (entry < 0) return 0;
  const bool left = meth4.c[static_cast<std::size_t>(entry) + 1].element < 0;
  const std::int64_t i = e - 1;
  const double N = left ? -F[0] : F[6], Qz = left ? F[2] : -F[8], My = left ? F[4] : -F[10];
  const double md = mred(prop, N, Qz);
  // Releases the rotation about y: bit 5 at the first end, bit 11 at the second. A fully connected
  // mask 0x1FFE becomes 0x1FDE or 0x17FE.
  a[L.mask + i] &= ~(1 << (left ? 5 : 11));
  detail::prot_raw(" " + std::string(33, '-'));
  detail::prot(FreeLine(left ? "Gelenk links von EL" : "Gelenk rechts von EL") << " " << e);
  detail::prot_raw(" " + std::string(33, '-'));
  // A moment of 0 has no direction, so the end becomes a plain hinge without loads.
  if (My == 0.0) return 0;
  const double sgn = My > 0 ? 1.0 : -1.0;
  // M gets the sign of the member end moment, F[4] or F[10]. The factor puts it just under the
  // limit, so with unchanged N and Qz this value would not count as exceeding it in BTHIIM1. The
  // node receives the opposite moment, -M.
  const double M = left ? sgn * 0.99999 * md : -sgn * 0.99999 * md;
  double V[3] = {0.0, -M, 0.0}, work[3];
  if (DTRLGV(3, V, work, T) != 0) {
    detail::prot_raw(" ERROR BTHIIM2");
    return 1;
  }
  const std::int32_t* lm = a + L.lm + 12 * i;
  for (int k = 0; k < 3; ++k) {
    // The node's three rotation equations start at lm[3] or lm[9]; a rotation without an equation
    // takes no moment.
    const int eq = lm[(left ? 3 : 9) + k];
    if (eq > 0 && static_cast<std::size_t>(eq) <= hinge::H.size()) hinge::H[static_cast<std::size_t>(eq - 1)] += V[k];
  }
  if (a[L.cell] >= L.nl) {
    detail::prot_raw(" ERROR BTHIIM2");
    return 1;
  }
  // The new load is of type 5 at x = 0 or x = length. It has direction code 2, the one ELAST12
  // accepts for this type, and iteration code 0. stresses() then writes it to the state file with
  // the changed mask.
  const int k = a[L.cell]++;
  a[L.lel + k] = e;
  a[L.lhist + k] = 1;
  a[L.liter + k] = 0;
  a[L.ltype + k] = 5;
  double len = 0.0;
  if (!left) {
    std::vector<double> p;
    len = bth::length(member(a, L, e, p));
  }
  setr(a, L.lval + 8 * static_cast<std::int64_t>(k), 2.0);
  setr(a, L.lval + 8 * static_cast<std::int64_t>(k) + 2, left ? 0.0 : len);
  setr(a, L.lval + 8 * static_cast<std::int64_t>(k) + 4, M);
  setr(a, L.lval + 8 * static_cast<std::int64_t>(k) + 6, 0.0);
  return 0;
}

// End forces, internal forces, reactions and station records of element e;
// `loads` the group's loads by element, listed at the start of the pass (a
// hinge the pass adds is a load of the element just passed).
int BTHII20(std::int32_t* a, const Layout& L, int e, bool iprint, const detail::elgroup::LoadsByElement& loads) {
  auto failed = [] {
    detail::prot_raw(" ERROR BTHII20");
    return 1;
  };
  const std::int64_t i = e - 1;
  const auto [U, Fint, RS, suppno] = detail::elgroup::stress_vectors(a);
  const std::int32_t* lm = a + L.lm + 12 * i;
  const std::int32_t* nodes = a + L.nodes + 2 * i;
  std::vector<double> prop;
  bth::Member m = member(a, L, e, prop);
  double T[9], work[12], ul[12], F[12], Fnode[12];
  // A freedom without an equation has displacement 0.
  for (int k = 0; k < 12; ++k) ul[k] = lm[k] > 0 ? U[lm[k] - 1] : 0.0;
  if (bth::rotation(m, T) != 0 || DTRGLV(12, ul, work, T) != 0) return failed();
  // In an iterated step the end forces are those of the axial force of the
  // current displacements (the axial row does not depend on it), so that
  // the out-of-balance forces measure the second-order equilibrium of this
  // state; a run without iteration keeps the first-order forces of its
  // first-order stiffness.
  if (sulmsys.iteration == 1 && (m.mask & 0x82) == 0x82) {
    // Tension is positive: with EA / length = 1000, ul[0] = 0 and ul[6] = 0.01 this gives +10. The
    // loads then add their fixed-end part, so n equals the -F[0] formed further down.
    double n = -(m.prop[0] * m.prop[2] / bth::length(m)) * (ul[0] - ul[6]);
    for (const int j : loads.of(e)) {
      double g[4];
      if (ELAST12(a[L.ltype + j - 1], values(a, L, j, g), g_fef, m, 0, g_fef0) != 0) return failed();
      n += factor_of(a, L, j) * g_fef[0];
    }
    m.N = n;
  }
  if (bth::local_stiffness(m, g_K) != 0) return failed();
  for (int r = 0; r < 12; ++r) {
    double s = 0.0;
    for (int c = 0; c < 12; ++c) s += g_K[c * 12 + r] * ul[c];
    F[r] = s;
  }
  // Fnode: the end forces the supports take from this element. The
  // mechanical fixed-end forces reach the reactions through the load
  // assembly, which subtracts them at supported nodes; only the others
  // (temperature) are taken off here, so every load counts once.
  for (int k = 0; k < 12; ++k) Fnode[k] = F[k];
  for (const int j : loads.of(e)) {
    const double f = factor_of(a, L, j);
    double g[4];
    if (ELAST12(a[L.ltype + j - 1], values(a, L, j, g), g_fef, m, 0, g_fef0) != 0) return failed();
    // ELAST12 sets this flag on each call, 0 for temperature and 1 for the other types, so it has
    // to be read after the call for this load.
    const bool mechanical = numblk::run.elo_flag == 1;
    for (int k = 0; k < 12; ++k) {
      F[k] -= f * g_fef[k];
      if (!mechanical) Fnode[k] -= f * g_fef[k];
    }
  }
  // Stored with compression negative, the sign BTHII1 expects.
  setr(a, L.axial + 2 * i, -F[0]);
  // The hinge routines need F in member axes, before copies of it are turned to global directions.
  if (L.model == 2) {
    if (el.ind == 10 && BTHIIM1(F, m.prop, e) != 0) return failed();
    if (el.ind == 3 && BTHIIM2(a, L, e, F, m.prop, T) != 0) return failed();
  }
  double S[12], Sn[12];
  for (int k = 0; k < 12; ++k) S[k] = F[k], Sn[k] = Fnode[k];
  if (DTRLGV(12, S, work, T) != 0 || DTRLGV(12, Sn, work, T) != 0) return failed();
  const int phase = el.ind;
  // Phase 4 leaves the internal force vector alone; phases 4 and 8 collect reactions.
  if (phase != 4)
    for (int k = 0; k < 12; ++k)
      if (lm[k] > 0) Fint[lm[k] - 1] += S[k];
  if (phase == 4 || phase == 8)
    if (LAGERKR(RS, nodes, a + L.eltdisp, suppno, Sn, 2, 6) != 0) return failed();
  if (!iprint) return 0;
  // Stations x = 0 and x = L from the end forces: N, Qy, Qz, Mx, My, Mz.
  const double len = bth::length(m);
  // The signs make both stations show internal forces: pure tension of 10 has F[0] = -10 and F[6]
  // = 10, and both stations give N = 10.
  const float rec[2][bth::kRecord] = {
      {static_cast<float>(-F[0]), static_cast<float>(F[1]), static_cast<float>(F[2]), static_cast<float>(-F[3]),
       static_cast<float>(F[4]), static_cast<float>(F[5])},
      {static_cast<float>(F[6]), static_cast<float>(-F[7]), static_cast<float>(-F[8]), static_cast<float>(F[9]),
       static_cast<float>(-F[10]), static_cast<float>(-F[11])}};
  const int step = sol.i[10];
  // The range test comes first, so step_output is not read outside its range.
  const bool step_on = step >= 1 && step <= sulmcap::kMaxSteps && sulmsys.step_output[step] > 0;
  for (int s = 0; s < 2; ++s) {
    std::string l = std::string(15, ' ') + fF(s == 0 ? 0.0 : len, 10, 2);
    for (int k = 0; k < bth::kRecord; ++k) l += fF(rec[s][k], 14, 3);
    detail::list_raw(l);
    if (el.npar[16] == 1 && step_on)
      if (detail::mom_record(rec[s], bth::kRecord) != 0) return failed();
  }
  return 0;
}

int stresses(std::int32_t* a, const Layout& L) {
  const int phase = el.ind;
  const bool iprint = phase == 4 || phase == 8 || (phase == 3 && sulmsys.nprdis == 0 && sulmsys.istady != 4);
  if (iprint) force_header();
  int lines = 5;
  // Built before the loop, so loads that BTHIIM2 appends during this pass do not act in it.
  const detail::elgroup::LoadsByElement loads(a + L.lel, std::min(a[L.cell], L.nl), L.nume);
  for (int e = 1; e <= L.nume; ++e) {
    sulmsys.element = e;
    if (check_element(a, L, e) != 0) return 1;
    if (iprint) {
      // An element takes 3 lines. Counting from 5, the limit is passed after 20 elements (5 + 60 =
      // 65), and the heading is repeated.
      if (lines > 63) {
        force_header();
        lines = 5;
      }
      detail::list_raw(fI(e, 5));
      lines += 3;
    }
    if (BTHII20(a, L, e, iprint, loads) != 0) return 1;
  }
  if (phase == 10) return 0;  // the check pass changes nothing
  // Results go to the write copy, so the state the pass started from stays unchanged in the read
  // copy.
  return state_write(a, L, tapes.lnl2);
}

int BTHIIOPT(std::int32_t* gptr, std::int32_t* counts, std::int32_t* lists, const std::int32_t* nodes, int nume) {
  detail::trace("<BTHII> BTHIIOPT");
  const int g = el.group;
  const std::int64_t row = numblk::maxnodes();
  if (g < 1 || nume < 0 || row < 2) return detail::fail("<BTHII> BTHIIOPT");
  // gptr holds running element totals, so the groups must be handled in rising order. With gptr[1]
  // = 10, group 2 with 3 elements gets the rows of elements 11 to 13 and sets gptr[2] = 13. Each
  // row is maxnodes() wide and takes two nodes; a direction node has no part in the connectivity.
  gptr[g] = gptr[g - 1] + nume;
  for (int j = 1; j <= nume; ++j) {
    const std::int64_t e = gptr[g - 1] + j - 1;
    counts[e - 1] = 2;
    lists[(e - 1) * row] = nodes[2 * (j - 1)];
    lists[(e - 1) * row + 1] = nodes[2 * (j - 1) + 1];
  }
  return 0;
}

int BTHII(std::int32_t* a, const Layout& L) {
  detail::trace("<BTHII> BTHII");
  const int phase = el.ind;
  int rc = 0;
  switch (phase) {
    case 1: rc = read_group(a, L); break;
    // The chain stops at the first failure. The state has to be read before the matrix is formed,
    // because the stiffness depends on the axial forces and, for model 2, on the hinge masks.
    case 2: rc = INITW12() || state_read(a, L) || stiffness(a, L); break;
    case 3: case 4: case 8: case 10: rc = INITW12() || state_read(a, L) || detail::mom_pass([&] { return stresses(a, L); }); break;
    case 7: rc = INITW12() || state_read(a, L) || loads(a, L); break;
    case 9: rc = BTHIIOPT(a + dim.w[43], a + dim.w[44], a + dim.w[45], a + L.nodes, L.nume); break;
    // the members carry no mass and no damping of their own (masses and
    // dampers are given at the nodes)
    case 5: case 6: rc = 0; break;
    default: rc = 0; break;
  }
  if (rc != 0) return detail::fail("<BTHII> BTHII");
  return 0;
}

}  // namespace

int BTHII0(std::int32_t* a) {
  const int model = el.npar[7];
  // Ties the family to the common group routine. max_nodes is 2 although a line may name a third
  // node, since that one has no equations here; record_bytes is one station record of floats.
  // layout() takes the set size from npar[9], which `complete` fills according to the material
  // model.
  const detail::elgroup::Head head{.record_bytes = 4 * bth::kRecord,
                                   .max_nodes = 2,
                                   .echo = group_echo,
                                   .model_known = model == 1 || model == 2,
                                   .header =
                                       [] {
                                         if (el.npar[14] == 1) return 0;
                                         detail::prot(kbase::L1("Eingabevariable NTEIL muß = 1 sein"));
                                         return 1;
                                       },
                                   .header_first = true,
                                   .complete = [] {
                                     el.npar[9] = el.npar[7] == 1 ? bth::kSetValues1 : bth::kSetValues2;
                                     return 0;
                                   },
                                   .keys = 15};
  return detail::elgroup::run_group(a, "<BTHII> BTHII0", head, layout, BTHII);
}
