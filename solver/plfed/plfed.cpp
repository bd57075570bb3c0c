#include "solver/plfed/plfed.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "solver/libs/freeformat.h"
#include "solver/libs/history.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/elements.h"
#include "solver/root/groupframe.h"
#include "solver/root/hooks.h"
#include "solver/root/listfmt.h"
#include "solver/root/protocol.h"
#include "solver/root/renumber.h"
#include "solver/root/results.h"

using detail::FreeLine;
using detail::lf::fF;
using detail::lf::fI;
using detail::wv::getr;
using detail::wv::setr;

strain15_t strain15;

namespace {

constexpr int kSlot = 1;
constexpr int kSetValues = 3;

struct Layout {
  int nume = 0, nummat = 0, nmv = 0;
  std::int64_t mat = 0, lm = 0, width = 0, matno = 0, flag = 0, angle = 0, eltdisp = 0, nodes = 0, end = 0;
};

Layout layout(std::int64_t start) {
  Layout L;
  L.nume = el.npar[2];
  L.nummat = el.npar[3];
  L.nmv = el.npar[9];
  const std::int64_t ne = L.nume;
  L.mat = start;
  L.lm = L.mat + 2 * static_cast<std::int64_t>(L.nmv) * L.nummat;
  L.width = L.lm + 3 * ne;
  L.matno = L.width + 2 * ne;
  L.flag = L.matno + ne;
  L.angle = L.flag + ne;
  L.eltdisp = L.angle + 2 * ne;
  L.nodes = L.eltdisp + 3;
  L.end = L.nodes + ne;
  return L;
}

double g_s[6];
double g_prop[kSetValues];

// History block of the bilinear spring (model 2): the three current
// tangents of the element being processed, behind the group data; the
// model mode of the group driver (1 input, 2 stiffness, 3 stresses).
constexpr std::int64_t kHistoryWords = 2 * kSetValues;
struct History {
  std::int64_t start = 0, length = 0;
  int mode = 0;
} g_hist;

// The element's history block in the store, in element order: read from
// copy `copy` (stream 1) or written to copy `copy` (stream 2).
int read_history(std::int32_t* a, int copy) {
  if (el.npar[7] <= 1) return 0;
  return NLREAD(a, a + g_hist.start, g_hist.length, copy, 1);
}
int write_history(std::int32_t* a, int copy) {
  if (el.npar[7] <= 1) return 0;
  return NLWRIT(a, a + g_hist.start, g_hist.length, copy, 2);
}

// The values of the current element's material set (`strain15`) from the
// group's material table (the start of the group data); false for a set
// number outside the group.
bool current_set(const std::int32_t* a, double* prop) {
  const int m = strain15.imat;
  if (m < 1 || m > el.npar[3]) return false;
  for (int k = 0; k < kSetValues; ++k)
    prop[k] = getr(a, dim.group_start + 2 * (static_cast<std::int64_t>(el.npar[9]) * (m - 1) + k));
  return true;
}

const double* set_values(const std::int32_t* a, const Layout& L, int e) {
  const int m = a[L.matno + e - 1];
  for (int k = 0; k < kSetValues; ++k)
    g_prop[k] = m >= 1 && m <= L.nummat ? getr(a, L.mat + 2 * (static_cast<std::int64_t>(L.nmv) * (m - 1) + k)) : 0.0;
  strain15.imat = m;
  return g_prop;
}

void stress_header() {
  detail::list_raw(detail::lf::stress_title());
  detail::list_raw("");
  detail::list_raw(" ELEMENT" + std::string(10, ' ') + "Feder Vertikal" + std::string(7, ' ') + "Drehfeder x" +
                   std::string(9, ' ') + "Drehfeder y");
}

int read_group(std::int32_t* a, const Layout& L) {
  const int numnp = sol.i[1];
  if (FRGETVI(a + L.eltdisp, 3, 0, sulmcap::kMaxDirections, kSlot) != 0) return 1;
  for (int s = 1; s <= L.nummat; ++s) {
    int k = 0;
    std::vector<double> prop(static_cast<std::size_t>(std::max(L.nmv, kSetValues)), 0.0);
    if (FRGETI(k, 1, L.nummat, kSlot) != 0) return 1;
    if (FRGETVD(prop.data(), L.nmv, kSlot) != 0) return 1;
    for (int c = 0; c < L.nmv; ++c)
      setr(a, L.mat + 2 * (static_cast<std::int64_t>(L.nmv) * (k - 1) + c), prop[static_cast<std::size_t>(c)]);
    if (sulmsys.nproto > 0) MATRT15(k, prop.data());
  }
  if (sulmsys.nproto > 0) {
    detail::list_raw("");
    detail::list_raw("");
    detail::list_raw(" E L E M E N T   I N F O R M A T I O N");
    for (int i = 0; i < 3; ++i) detail::list_raw("");
    detail::list_raw("     M   MTYP   BREITE    WINKEL       Knoten");
  }
  for (std::int64_t e = 0; e < L.nume; ++e) a[L.flag + e] = 0;
  int n = 0;
  while (L.nume > 0 && n != L.nume) {
    int m = 0, node = 0;
    double width = 0, deg = 0;
    if (FRGETI(n, 1, L.nume, kSlot) != 0) return 1;
    if (FRGETI(m, 1, L.nummat, kSlot) != 0) return 1;
    if (FRGETD(width, kSlot) != 0) return 1;
    if (FRGETD(deg, kSlot) != 0) return 1;
    if (FRGETI(node, 0, numnp, kSlot) != 0) return 1;
    // a spring on node 0 has no freedoms, one of width 0 no result per width
    if (node < 1) {
      detail::prot(FreeLine("ERROR Federelement ") << n << ": Knoten 0");
      return 1;
    }
    if (!(width > 0.0)) {
      detail::prot(FreeLine("ERROR Federelement ") << n << ": Breite " << width << " nicht > 0");
      return 1;
    }
    const std::int64_t i = n - 1;
    a[L.flag + i] = 1;
    setr(a, L.angle + 2 * i, deg * 0.017453293);
    setr(a, L.width + 2 * i, width);
    a[L.matno + i] = m;
    std::int32_t* lm = a + L.lm + 3 * i;
    if (detail::elgroup::node_equations(a, n, &node, 1, a + L.eltdisp, 3, lm) != 0) return 1;
    a[L.nodes + i] = node;
    if (COLHT(a + dim.w[8], 3, lm) != 0) return 1;
    if (sulmsys.nproto > 0)
      detail::list_raw(fI(n, 6) + fI(m, 6) + fF(width, 10, 3) + fF(getr(a, L.angle + 2 * i) * 57.29577951, 10, 3) +
                       std::string(7, ' ') + fI(node, 4));
  }
  // every spring needs its line; a missing one would assemble nothing and
  // write results of an element that does not exist
  for (int e = 1; e <= L.nume; ++e)
    if (a[L.flag + e - 1] != 1) {
      detail::prot(FreeLine("ERROR Federelement ") << e << ": Elementzeile fehlt");
      return 1;
    }
  // set-up of every element's material state; the history store holds the
  // blocks in element order, so they are written once all lines are read
  // (the lines may come in any order)
  g_hist.mode = 1;
  for (int e = 1; e <= L.nume; ++e) {
    sulmsys.element = e;
    strain15.imat = a[L.matno + e - 1];
    if (INITW15(a, el.npar[7]) != 0) return 1;
  }
  if (sulmsys.modex == 0 || sulmsys.modex == 1) {
    const int b = sol.group_key[static_cast<std::size_t>(el.group)];
    const int h = tapes.h_sul;
    auto reals = [&](std::int64_t w, std::int64_t cnt) {
      std::vector<double> v(static_cast<std::size_t>(std::max<std::int64_t>(cnt, 1)), 0.0);
      for (std::int64_t k = 0; k < cnt; ++k) v[static_cast<std::size_t>(k)] = getr(a, w + 2 * k);
      return v;
    };
    const int ne = L.nume;
    if (detail::fm_putd(reals(L.width, ne).data(), ne, b + 1, h) != 0) return 1;
    if (detail::fm_putd(reals(L.mat, static_cast<std::int64_t>(L.nmv) * L.nummat).data(), L.nmv * L.nummat, b + 2, h) != 0)
      return 1;
    if (detail::fm_puti(a + L.flag, ne, b + 3, h) != 0) return 1;
    if (detail::fm_puti(a + L.nodes, ne, b + 4, h) != 0) return 1;
    if (detail::fm_putd(reals(L.angle, ne).data(), ne, b + 5, h) != 0) return 1;
    if (detail::fm_puti(a + L.matno, ne, b + 6, h) != 0) return 1;
    if (detail::fm_puti(a + L.eltdisp, 3, b + 7, h) != 0) return 1;
  }
  return 0;
}

int stiffness(std::int32_t* a, const Layout& L) {
  double* K = detail::wv::real(a, dim.w[3]);
  const std::int32_t* maxa = a + dim.w[2];
  // a spring: one node with three equations
  struct Spring {
    const std::int32_t* lm = nullptr;
    int nnode = 1;
  };
  return detail::elgroup::element_loop<Spring>(
      L.nume, 3,
      [&](int e, Spring& x) {
        x.lm = a + L.lm + 3 * static_cast<std::int64_t>(e - 1);
        return read_history(a, numblk::run.nl_read);
      },
      [&](int e, const Spring& x) {
        const double* prop = set_values(a, L, e);
        if (PLFED1(a, g_s, prop, getr(a, L.width + 2 * (e - 1)), getr(a, L.angle + 2 * (e - 1))) != 0) return 1;
        return ADDBAN(K, maxa, g_s, x.lm, 3);
      });
}

int stresses(std::int32_t* a, const Layout& L) {
  const int phase = el.ind;
  const int iprint = (phase == 4 || phase == 8 || (phase == 3 && sulmsys.nprdis == 0)) ? 1 : 0;
  const auto [U, Fint, RS, suppno] = detail::elgroup::stress_vectors(a);
  if (iprint && el.npar[11] > 0) stress_header();
  int lines = 0;
  for (int e = 1; e <= L.nume; ++e) {
    sulmsys.element = e;
    if (iprint && el.npar[11] > 0) {
      lines += 3;
      if (lines > 62) {
        lines = 1;
        stress_header();
      }
    }
    const double* prop = set_values(a, L, e);
    const std::int64_t i = e - 1;
    if (read_history(a, numblk::run.nl_old) != 0) return 1;
    if (PLFED2(a, U, Fint, prop, a + L.lm + 3 * i, getr(a, L.angle + 2 * i), getr(a, L.width + 2 * i), iprint, RS,
               a + L.nodes + i, a + L.eltdisp, suppno) != 0)
      return 1;
    // the tangents found here feed the next stiffness of the iteration;
    // the output passes (4, 8) leave the stored state as it is, except pass
    // 8 of a step without iteration, the step's only update
    if ((el.ind == 3 || numblk::output_pass_keeps_history()) && write_history(a, numblk::run.nl_new) != 0) return 1;
  }
  return 0;
}

// Before the stiffness and stress phases: the history mode of the pass
// and the material set-up (mass, damping and loads: nothing).
int prepare(std::int32_t* a, int phase) {
  if (phase != 2 && phase != 3 && phase != 4 && phase != 8) return 0;
  g_hist.mode = phase == 2 ? 2 : 3;
  return INITW15(a, el.npar[7]);
}

int PLFED(std::int32_t* a, const Layout& L) {
  static const detail::elgroup::Phases<Layout> phases{.tag = "<PLFED> PLFED",
                                                      .prepare = prepare,
                                                      .read = read_group,
                                                      .stiffness = stiffness,
                                                      .stresses = stresses,
                                                      .counts = &Layout::flag,
                                                      .nodes = &Layout::nodes,
                                                      .read_otherwise = false};
  return detail::elgroup::dispatch(a, L, phases);
}

void group_echo() {
  auto L = [](const std::string& t) { detail::list_raw(t); };
  L(" E L E M E N T   D E F I N I T I O N");
  L("");
  L("");
  L(" Federelement fuer Plattenelemnte : " + fI(el.npar[1], 5));
  L(" Anzahl der Elemente in dieser Gruppe : " + fI(el.npar[2], 5));
  L("");
  L(" Art der Analysis : " + fI(el.npar[8], 5));
  L("     0 = linear");
  L("     1 = material-nichtlinear");
  L("");
  L(" M A T E R I A L   D E F I N I T I O N");
  L("");
  L("");
  L(" Materialmodell : " + fI(el.npar[7], 5));
  L("     1 = linear elastisch");
  L("     2 = Bilinear");
  L("");
  L(" Anzahl der unterschiedlichen Materialsets : " + fI(el.npar[3], 5));
  L("");
}

// A spring has one node; a later phase finds npar(9) as the set-up wrote
// it.
int header() {
  el.npar[5] = 1;
  if (el.ind == 1 || el.npar[9] >= kSetValues) return 0;
  detail::prot(FreeLine("Elementgruppe ") << el.group << ": npar(9) = " << el.npar[9] << " nicht zulaessig");
  return 1;
}

}  // namespace

int MATRT15(int set, const double* prop) {
  detail::trace("<PLFED> PLFEDU");
  detail::list_raw(" Material Set Nummer " + fI(set, 5));
  detail::list_raw("");
  detail::list_raw("    Federsteifigkeit vertikal       : " + fF(prop[0], 10, 3));
  detail::list_raw("    Drehfedersteifigkeit um x-Achse : " + fF(prop[1], 10, 3));
  detail::list_raw("    Drehfedersteifigkeit um y-Achse : " + fF(prop[2], 10, 3));
  detail::list_raw("");
  return 0;
}

int INITW15(std::int32_t* a, int model) {
  detail::trace("<PLFED> INITW15");
  if (model == 2 && ILT15D2(a) != 0) return detail::fail("<PLFED> INITW15");
  return 0;
}

int STST15(std::int32_t* a, int model) {
  detail::trace("<PLFED> STST15");
  if (model == 2 && ELT15D2(a) != 0) return detail::fail("<PLFED> STST15");
  return 0;
}

int ILT15D2(std::int32_t* a) {
  detail::trace("<PLFED> ILT1D15");
  auto failed = [] { return detail::fail("<PLFED> ILT1D15"); };
  g_hist.start = dim.group_end;
  g_hist.length = kHistoryWords;
  if (g_hist.start + g_hist.length - 1 > dim.mtot) {
    ERROR(g_hist.start + g_hist.length - 1 - dim.mtot, 5);
    return failed();
  }
  dim.w[39] = std::max(dim.w[39], g_hist.length);
  detail::prot(FreeLine("length,n201 ") << static_cast<long long>(g_hist.length) << " "
                                        << static_cast<long long>(g_hist.start));
  if (g_hist.mode == 1) {
    detail::prot(FreeLine("mtype ") << strain15.imat << " " << el.npar[9] << " "
                                    << static_cast<long long>(dim.group_start) << " " << 2);
    double prop[kSetValues];
    if (!current_set(a, prop)) return failed();
    if (MA15M20(a + g_hist.start, prop, a) != 0) return failed();
  }
  return 0;
}

int ELT15D2(std::int32_t* a) {
  detail::trace("<PLFED> ELT1D15");
  int rc = 0;
  if (g_hist.mode == 2) {
    rc = MA15M22(a + g_hist.start);
  } else {
    double prop[kSetValues];
    rc = current_set(a, prop) ? MA15M21(a + g_hist.start, prop) : 1;
  }
  if (rc != 0) return detail::fail("<PLFED> ELT1D15");
  return 0;
}

int MA15M20(std::int32_t* history, const double* prop, std::int32_t* a) {
  detail::trace("<PLFED> MA1M150");
  for (int k = 0; k < kSetValues; ++k) setr(history, 2 * k, prop[k]);
  detail::prot(FreeLine("ma15m20 ") << prop[0] << " " << prop[1] << " " << prop[2] << " "
                                    << static_cast<long long>(history - a));
  // the initial state goes to the copy that the first passes read
  if (NLWRIT(a, history, kHistoryWords, numblk::run.nl_old, 1) != 0) return detail::fail("<PLFED> MA1M150");
  return 0;
}

int MA15M21(std::int32_t* history, const double* prop) {
  detail::trace("<PLFED> MA1M151");
  detail::prot(FreeLine() << prop[0] << " " << prop[1] << " " << prop[2]);
  // each component carries load only while it is pressed (deformation
  // below zero); the law keeps no memory of earlier states
  for (int k = 0; k < kSetValues; ++k) {
    const double d = strain15.deform[k];
    const bool on = d < 0.0;
    strain15.force[k] = on ? prop[k] * d : 0.0;
    strain15.tangent[k] = on ? prop[k] : 0.0;
    setr(history, 2 * k, strain15.tangent[k]);
  }
  return 0;
}

int MA15M22(const std::int32_t* history) {
  detail::trace("<PLFED> MA1M152");
  for (int k = 0; k < kSetValues; ++k) strain15.tangent[k] = getr(history, 2 * k);
  return 0;
}

int PLFED1(std::int32_t* a, double* s, const double* prop, double width, double angle) {
  detail::trace("<PLFED> PLFED1");
  double k[3];
  if (el.npar[7] == 1) {
    for (int i = 0; i < 3; ++i) k[i] = prop[i] * width;
  } else {
    if (STST15(a, el.npar[7]) != 0) return detail::fail("<PLFED> PLFED1");
    for (int i = 0; i < 3; ++i) k[i] = strain15.tangent[i] * width;
    detail::prot(FreeLine() << strain15.tangent[0] << " " << strain15.tangent[1] << " " << strain15.tangent[2] << " "
                            << width);
  }
  const double c = std::cos(angle), sn = std::sin(angle);
  s[0] = k[0];
  s[1] = 0.0;
  s[2] = 0.0;
  s[3] = k[1] * c * c + k[2] * sn * sn;
  s[4] = (k[1] - k[2]) * sn * c;
  s[5] = k[1] * sn * sn + k[2] * c * c;
  return 0;
}

int PLFED2(std::int32_t* a, const double* U, double* Fint, const double* prop, const std::int32_t* lm, double angle,
           double width, int iprint, double* RS, const std::int32_t* node, const std::int32_t* eltdisp,
           const std::int32_t* suppno) {
  detail::trace("<PLFED> PLFED2");
  auto failed = [] { return detail::fail("<PLFED> PLFED2"); };
  const double c = std::cos(angle), s = std::sin(angle);
  double u[3];
  for (int i = 0; i < 3; ++i) u[i] = lm[i] > 0 ? U[lm[i] - 1] : 0.0;
  strain15.deform[0] = u[0];
  strain15.deform[1] = u[1] * c + u[2] * s;
  strain15.deform[2] = u[2] * c - u[1] * s;
  strain15.iprint = iprint;
  double f[3];
  if (el.npar[7] == 1) {
    for (int i = 0; i < 3; ++i) f[i] = prop[i] * width * strain15.deform[i];
  } else {
    if (STST15(a, el.npar[7]) != 0) return failed();
    for (int i = 0; i < 3; ++i) f[i] = strain15.force[i] * width;
  }
  if (iprint) {
    const float v[3] = {static_cast<float>(f[0] / width), static_cast<float>(f[1] / width),
                        static_cast<float>(f[2] / width)};
    if (el.npar[11] > 0)
      detail::list_raw(fI(sulmsys.element, 8) + fF(v[0], 20, 5) + fF(v[1], 20, 5) + fF(v[2], 20, 5));
    if (detail::mom_record(v, 3) != 0) return failed();
  }
  if (el.ind != 4) {
    const double F[3] = {f[0], f[1] * c - f[2] * s, f[1] * s + f[2] * c};
    for (int i = 0; i < 3; ++i)
      if (lm[i] > 0) Fint[lm[i] - 1] += F[i];
    if (LAGERKR(RS, node, eltdisp, suppno, F, 1, 3) != 0) return failed();
  }
  return 0;
}

int PLFED0(std::int32_t* a) {
  // the linear and the bilinear spring exist
  const detail::elgroup::Head head{.record_bytes = 12,
                                   .max_nodes = 1,
                                   .echo = group_echo,
                                   .model_known = el.npar[7] == 1 || el.npar[7] == 2,
                                   .header = header,
                                   .header_first = true,
                                   .complete = [] {
                                     el.npar[9] = kSetValues;
                                     return 0;
                                   },
                                   .keys = 8};
  return detail::elgroup::run_group(a, "<PLFED> PLFED0", head, layout, PLFED);
}
