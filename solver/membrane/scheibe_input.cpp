// Read phase of a plane element group (type 2): degree-of-freedom codes,
// material sets, element lines with their generation rule, element loads;
// equation numbers, coordinates, column heights, material histories,
// listing echo and model database.
#include <algorithm>
#include <string>
#include <vector>

#include "solver/libs/freeformat.h"
#include "solver/membrane/hsc.h"
#include "solver/membrane/masonry.h"
#include "solver/membrane/ottosen.h"
#include "solver/membrane/planegroup.h"
#include "solver/membrane/plmat.h"
#include "solver/membrane/scheibe.h"
#include "solver/membrane/stdm.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/elements.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"

using detail::FreeLine;
using detail::lf::fF;
using detail::lf::fI;

namespace {

constexpr int kSlot = 1;

// Node slots a line of the shape code holds.
int slots_of(int ityp) {
  if (ityp >= 5 && ityp <= 9) return 9;
  if (ityp == 11) return 12;
  return membrane::node_count(ityp);
}

struct Line {
  int n = 0, ityp = 0, mat = 0, inc = 1, nslots = 0, nnode = 0;
  double thick = 0;
  int slot[membrane::kMaxNodes] = {};
  int pos[5] = {};
};

// The moduli (and the isotropic Poisson's ratio) of the models that have
// them: values no material has are refused with their input line.
int physical_set(int k, const double* p, int nc) {
  using detail::elgroup::check_modulus;
  using detail::elgroup::check_poisson;
  auto modulus = [&](int c) { return c < nc ? check_modulus(k, p, c, "E-Modul") : 0; };
  auto poisson = [&](int c) { return c < nc ? check_poisson(k, p, c) : 0; };
  switch (el.npar[7]) {
    case 1: case 12: return modulus(0) || poisson(1);
    case 3: case 4: case 10: return modulus(1);
    case 6: return modulus(3);
    case 9: {
      const int ld = nc / 3;  // column 1 direction 1, column 2 direction 2; row 2 the initial modulus
      return modulus(1) || modulus(ld + 1);
    }
    case 14: return modulus(0);
    case 15: return modulus(4);
    case 16: return modulus(0) || modulus(1);
    case 17: return modulus(3) || poisson(4);
    default: return 0;
  }
}

int refuse(const FreeLine& l) {
  detail::prot(l);
  return 1;
}

int read_line(Line& c, const membrane::Layout& L) {
  const int numnp = sol.i[1];
  if (detail::elgroup::read_line_head(c.n, c.ityp, 3, 18, c.mat, c.inc, L.ne, L.nm) != 0) return 1;
  if (FRGETD(c.thick, kSlot) != 0) return 1;
  // the thickness counts in plane stress (plane strain takes 1, a ring its
  // radius)
  if (el.npar[4] == 2 && detail::elgroup::check_thickness(c.n, c.thick) != 0) return 1;
  if (c.ityp == 3) {
    detail::con(FreeLine(" irgendein Fehler in Scheibe, ieltyp ") << c.ityp);
    return 1;
  }
  c.nslots = slots_of(c.ityp);
  c.nnode = membrane::node_count(c.ityp);
  if (FRGETVI(c.slot, c.nslots, 0, numnp, kSlot) != 0) return 1;
  // the line must describe a layout the shape functions know
  if (c.nnode > L.nn)
    return refuse(FreeLine("ERROR Element ") << c.n << ": " << c.nnode << " Knoten, npar(5) = " << L.nn);
  int pr = 0, ps = 0;
  membrane::orders(c.ityp, el.npar[6], pr, ps);
  if (pr < 1 || ps < 1)
    return refuse(FreeLine("ERROR Element ") << c.n << ": Elementtyp " << c.ityp << " braucht npar(6) >= "
                                             << el.npar[6] - std::min(pr, ps) + 1);
  for (int k = 0; k < 5; ++k) c.pos[k] = 0;
  const int required = (c.ityp >= 5 && c.ityp <= 9) ? 4 : c.nslots;
  for (int k = 0; k < required; ++k)
    if (c.slot[k] == 0)
      return refuse(FreeLine("ERROR Element ") << c.n << ": Knoten " << k + 1 << " fehlt (Knotennummer 0)");
  if (c.ityp >= 5 && c.ityp <= 9) {
    int m = 0;
    for (int k = 5; k <= 9; ++k)
      if (c.slot[k - 1] > 0) c.pos[m++] = k;
    if (m != c.ityp - 4)
      return refuse(FreeLine("ERROR Element ") << c.n << ": Elementtyp " << c.ityp << " mit " << m
                                               << " Zwischenknoten");
    if (c.slot[8] > 0 && m != 5)
      return refuse(FreeLine("ERROR Element ") << c.n << ": Mittelknoten ohne alle Seitenknoten");
  }
  return 0;
}

// Node numbers of the element from the line's slots.
void element_nodes(const Line& c, int* v) {
  for (int k = 1; k <= c.nnode; ++k)
    v[k - 1] = (c.ityp >= 5 && c.ityp <= 9 && k > 4) ? c.slot[c.pos[k - 5] - 1] : c.slot[k - 1];
}

int build_element(std::int32_t* a, const membrane::Layout& L, int e, const Line& c) {
  const std::int64_t i = e - 1;
  int v[membrane::kMaxNodes] = {};
  element_nodes(c, v);
  if (plgroup::connect(a, membrane::arrays(L), e, v, c.nnode) != 0) return 1;
  for (int k = 0; k < 5; ++k) a[L.pos + 5 * i + k] = 0;
  if (c.ityp >= 5 && c.ityp <= 9)
    for (int k = 0; k < c.nnode - 4; ++k) a[L.pos + 5 * i + k] = c.pos[k];
  a[L.matno + i] = c.mat;
  membrane::setr(a, L.thick + 2 * i, c.thick);
  a[L.nnode + i] = c.nnode;
  a[L.ityp + i] = c.ityp;
  // material history of the element
  plmat::set() = c.mat;
  plmat::mode() = sulmsys.modex == 2 ? 2 : 1;
  if (INITW2(a, el.npar[7]) != 0) return 1;
  if (COLHT(a + dim.w[8], L.nd, a + L.lm + i * L.nd) != 0) return 1;
  if (sulmsys.nproto > 0) plgroup::echo_element(e, c.nnode, c.mat, c.thick, c.slot, c.nslots);
  return INITEPS(a, L.eps + 4 * i, L.lval, 1, {}, e, a + L.ltype, a + L.lhist);
}

}  // namespace

int membrane::read_group(std::int32_t* a, const membrane::Layout& L) {
  // 1. degree-of-freedom codes
  if (FRGETVI(a + L.eltdisp, 2, 0, sulmcap::kMaxDirections, kSlot) != 0) return 1;
  // the models of three stress components leave the hoop row of the
  // material matrix unset
  const int m = el.npar[7];
  if (el.npar[4] == 0 && (m == 6 || m == 15 || m == 16 || m == 17))
    return refuse(FreeLine("ERROR Materialmodell ") << m << " nicht fuer rotationssymmetrische Scheiben");
  // 2. material sets
  std::vector<double> prop(static_cast<std::size_t>(std::max(L.nc, 1)));
  for (int s = 1; s <= L.nm; ++s) {
    int k = 0;
    if (FRGETI(k, 1, L.nm, kSlot) != 0) return 1;
    if (detail::elgroup::read_set_values(prop.data(), L.nc) != 0) return 1;
    if (physical_set(k, prop.data(), L.nc) != 0) return 1;
    // the elastic matrix divides by 1 + nu and 1 - 2 nu
    if ((el.npar[7] == 1 || el.npar[7] == 12) && (prop[1] == 0.5 || prop[1] == -1.0))
      return refuse(FreeLine("ERROR Materialsatz ") << k << ": Querdehnzahl " << prop[1] << " nicht zulaessig");
    // the steel law's curvature term exp(-A2 / xi) has no value for A2 <= 0
    if (el.npar[7] == 2)
      for (int l = 0; 8 * l + 5 < L.nc; ++l)
        if (!(prop[static_cast<std::size_t>(8 * l + 5)] > 0.0))
          return refuse(FreeLine("ERROR Materialsatz ") << k << ": Parameter A2 " << prop[static_cast<std::size_t>(8 * l + 5)]
                                                         << " nicht zulaessig (> 0)");
    // the concrete laws of models 15 and 17 need their curves' ranges
    if (el.npar[7] == 15 || el.npar[7] == 17) {
      const std::string why = el.npar[7] == 15 ? hsc_check(prop.data()) : ottosen_check(prop.data());
      if (!why.empty()) {
        detail::prot(FreeLine("ERROR Materialsatz ") << k << " (Materialmodell " << el.npar[7] << "):");
        detail::prot_raw(why.front() == ' ' ? why : " " + why);
        return 1;
      }
    }
    if (masonry::refuse_set(el.npar[7], k, prop.data(), L.nc) != 0) return 1;
    for (int c = 0; c < L.nc; ++c)
      setr(a, L.mat + 2 * (static_cast<std::int64_t>(L.nc) * (k - 1) + c), prop[static_cast<std::size_t>(c)]);
    if (sulmsys.nproto >= 1) MATRT2(k, prop.data());
  }
  // 3. element heading
  if (sulmsys.nproto > 0) plgroup::echo_element_heading(L.nn, true);
  // 4. element lines and generation
  if (plgroup::generate_elements<Line>(
          L.ne, "ERROR Elementzeile fuer Element 1 fehlt, erste Zeile: ",
          [&](Line& l) { return read_line(l, L); },
          [&](int e, const Line& l) {
            sulmsys.element = e;
            return build_element(a, L, e, l);
          },
          [](Line& l) {
            const int moved = (l.ityp >= 5 && l.ityp <= 9) ? 9 : l.nslots;
            for (int k = 0; k < moved; ++k)
              if (l.slot[k] > 0) l.slot[k] += l.inc;
          }) != 0)
    return 1;
  // 5. element loads
  if (plgroup::read_element_loads(a, membrane::arrays(L), true) != 0) return 1;
  // 6. model database
  return plgroup::store_keys(a, membrane::arrays(L));
}
