// Solver input of a plane model written for the tests: nodes with their
// restraints, one element group of type 2 (isoparametric) or 17 (hybrid),
// node loads and element loads of one load history, and a run through the
// solver's run driver with the result files read back.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../solver_test_util.h"

namespace planetest {

struct Node {
  double x = 0, y = 0;
  int fx = 0, fy = 0;  // 1 = restrained
};

struct Element {
  int ityp = 4;                // shape code (type 2) or node count (type 17)
  std::vector<int> slots;      // node numbers as the line holds them
  int mat = 1;
  double thick = 1.0;
};

struct Model {
  int type = 2;       // element type
  int modex = 1;      // 0 data check
  int nproto = 1;     // input echo
  int opt_band = 0;   // 1 = renumber the nodes
  int pr_disp = 1;    // displacement listing
  int subtype = 2;    // 0 axisymmetric, 1 plane strain, 2 plane stress
  int nint = 2;       // npar(6)
  int cells = 1;      // npar(10)
  int model = 1;      // material model
  int variant = 0;    // npar(17) of the hybrid family
  int npar9 = 0;      // count n of the models 9 and 13
  int degenerated = 0;  // npar(14)
  int nmax = 4;       // npar(5)
  int records = 1;    // npar(16)
  int listing = 1;    // npar(11)
  int isolver = 1;
  int istady = 0;     // 3: eigenvalue run with the settings below
  int iteration = 0;  // istady 1: equilibrium iteration
  int nrefsm = 0;
  int update = 1;     // nrefsm 1: iterations until the stiffness is formed again
  int itemax = 0;     // 0: 40 with iteration, else 10
  double dtol = -1;   // displacement tolerance (negative: 1e-14 with iteration, else 0)
  int imass = 0;
  int lmeth = 2, neigv = 3, nitem = 60;
  double epsm = 1e-12, rtol = 1e-8;
  std::vector<std::vector<double>> sets = {{1e6, 0.25, 0.0}};
  std::vector<Node> nodes;
  std::vector<Element> elements;
  struct Load { int node, dir; double value; };
  std::vector<Load> loads;
  std::vector<std::string> eloads;  // "IEL LHIST LTYPE ITER v1 v2"
  std::vector<std::string> lines;   // element lines as written (instead of `elements`)
  int nlines_elements = 0;          // npar(2) when `lines` is used
  int nlstep = 1;
  std::vector<std::string> more;  // further element groups on the same nodes (group_block)
  std::vector<double> factors;  // factor of each step (empty: 1 at every step)

  int add_node(double x, double y) {
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (std::fabs(nodes[i].x - x) < 1e-12 && std::fabs(nodes[i].y - y) < 1e-12) return static_cast<int>(i) + 1;
    nodes.push_back({x, y, 0, 0});
    return static_cast<int>(nodes.size());
  }
  void fix(int n, bool x, bool y) {
    if (x) nodes[n - 1].fx = 1;
    if (y) nodes[n - 1].fy = 1;
  }
  void force(int n, int dir, double v) {
    for (auto& l : loads)
      if (l.node == n && l.dir == dir) {
        l.value += v;
        return;
      }
    loads.push_back({n, dir, v});
  }
};

inline std::string num(double v) {
  // the reader takes tokens of at most 20 characters
  char b[40];
  if (std::fabs(v) < 1e-13) v = 0.0;
  std::snprintf(b, sizeof b, "%.15g", v);
  return b;
}

inline std::string slm(const Model& m) {
  std::string s;
  auto line = [&](const std::string& l) { s += l + "\n"; };
  line("; CODE : 13 12 2026 10 0 0 0");
  line("; modex : " + std::to_string(m.modex));
  line("; opt_band : " + std::to_string(m.opt_band));
  line("; nproto : " + std::to_string(m.nproto));
  line("; plot_graf : 0");
  line("; Titelzeilen : 1");
  line("\"Scheibe\"");
  line("; istady : " + std::to_string(m.istady));
  line("; iteration : " + std::to_string(m.iteration));
  line(std::string("; nonlin_k : ") + (m.model > 1 ? "1" : "0"));
  if (m.istady == 1 || m.istady == 2) line("; n_nolistiff : 0");
  line("; istore_lin_k : 0");
  line("; numnp : " + std::to_string(m.nodes.size()));
  line("; numeg : " + std::to_string(1 + m.more.size()));
  line("; nlstep : " + std::to_string(m.nlstep));
  line("; MAXNDF : 2");
  line("; Richtg_vorz : 1.0 1.0");
  line("; isys : 4");
  line("; nrefsm : " + std::to_string(m.nrefsm));
  line("; nprdis : 1");
  line("; pr_disp : " + std::to_string(m.pr_disp));
  line("; pr_nsteps : 0");
  line("; id_disp : 1 2 0");
  line("; isolver : " + std::to_string(m.isolver));
  line("; epse epsf ftol dtol : 0.001 0.001 0.0 " +
       (m.dtol >= 0 ? num(m.dtol) : std::string(m.iteration ? "1e-14" : "0.0")));
  line("; method : 1");
  line("; ls : 0");
  line("; update : " + std::to_string(m.update));
  line("; maxupd : 0");
  line("; condmx : 1.0E5");
  line("; itemax : " + (m.itemax > 0 ? std::to_string(m.itemax) : std::string(m.iteration ? "40" : "10")));
  line("; stol : 0.5");
  if (m.istady == 3) {
    line("; Eigenwerte lmeth imass n_nmass neigv : " + std::to_string(m.lmeth) + " " + std::to_string(m.imass) +
         " 0 " + std::to_string(m.neigv));
    line("; epsm_svi nitem ifss ifpr : " + num(m.epsm) + " " + std::to_string(m.nitem) + " 0 0");
    line("; rtol minmass : " + num(m.rtol) + " 0.0");
    line("; ispektrum : 0");
  }
  line("; nlhistory : " + std::string(m.istady == 3 ? "0" : "1"));
  line("; nload : " + std::to_string(m.loads.size()));
  line("; eload : " + std::to_string(m.eloads.empty() ? 0 : 1));
  line("; dispcontrol : 0");
  line("; ncondisp : 0");
  line("; time_flag : 0");
  line("; Knoten Nr, Randbedingungen x y, Koordinaten x y z :");
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    const Node& n = m.nodes[i];
    line(std::to_string(i + 1) + " " + (n.fx ? "-1" : "0") + " " + (n.fy ? "-1" : "0") + " " + num(n.x) + " " +
         num(n.y) + " 0.0");
  }
  line("; frei : 0");
  line("; Doppelknoten : 0");
  if (m.istady == 3) {
  } else if (m.factors.empty()) {
    line("; Lastgeschichte 1 : 1 1 2 1.0");
  } else {
    // five factors a line (the reader takes lines of up to 132 characters)
    std::string l = "; Lastgeschichte 1 : 1 1 0";
    for (std::size_t i = 0; i < m.factors.size(); ++i) {
      if (i > 0 && i % 5 == 0) {
        line(l);
        l.clear();
      }
      l += (l.empty() ? "" : " ") + num(m.factors[i]);
    }
    line(l);
  }
  line("; Knotenlasten Knoten Richtung Geschichte Wert :");
  for (const auto& l : m.loads)
    line(std::to_string(l.node) + " " + std::to_string(l.dir) + " 1 " + num(l.value));
  line("; Elementgruppe :    " + std::to_string(m.type));
  const int ne = m.lines.empty() ? static_cast<int>(m.elements.size()) : m.nlines_elements;
  std::string npar = "; npar(2..20) : " + std::to_string(ne) + " " + std::to_string(m.sets.size()) + " " +
                     std::to_string(m.subtype) + " " + std::to_string(m.nmax) + " " + std::to_string(m.nint) + " " +
                     std::to_string(m.model) + " " + (m.model > 1 ? "1" : "0") + " " + std::to_string(m.npar9) + " " +
                     std::to_string(m.cells) + " " + std::to_string(m.listing) + " " + std::to_string(m.eloads.size()) +
                     " 0 " + std::to_string(m.degenerated) + " 0 " +
                     std::to_string(m.records) + " " + std::to_string(m.variant) + " 0 0 0";
  line(npar);
  line(" ; eltdisp  :  1 2");
  for (std::size_t k = 0; k < m.sets.size(); ++k) {
    // ten values a line (the reader takes lines of up to 132 characters)
    std::string l = std::to_string(k + 1);
    for (std::size_t i = 0; i < m.sets[k].size(); ++i) {
      if (i > 0 && i % 10 == 0) {
        line(l);
        l.clear();
      }
      l += " " + num(m.sets[k][i]);
    }
    line(l);
  }
  for (const auto& l : m.lines) line(l);
  for (int e = 1; e <= ne && m.lines.empty(); ++e) {
    const Element& x = m.elements[static_cast<std::size_t>(e - 1)];
    std::string l = std::to_string(e) + " " + std::to_string(x.ityp) + " " + std::to_string(x.mat) + " 0 " +
                    num(x.thick);
    for (int v : x.slots) l += " " + std::to_string(v);
    line(l);
  }
  for (const auto& l : m.eloads) line(l);
  for (const auto& g : m.more) s += g;
  return s;
}

// One 4-node element on the unit square, held so that it stretches freely
// (node 1 in x and y, node 2 in y, node 4 in x), pulled along x by P (half
// at nodes 2 and 3).
inline Model unit_square_pulled(double P) {
  Model m;
  m.nint = 2;
  m.nmax = 4;
  const int n1 = m.add_node(0, 0), n2 = m.add_node(1, 0), n3 = m.add_node(1, 1), n4 = m.add_node(0, 1);
  m.fix(n1, true, true);
  m.fix(n2, false, true);
  m.fix(n4, true, false);
  Element e;
  e.ityp = 4;
  e.slots = {n1, n2, n3, n4};
  m.elements.push_back(e);
  m.force(n2, 1, 0.5 * P);
  m.force(n3, 1, 0.5 * P);
  return m;
}

// One 4-node element on the unit square from (x0, 0), held at its first
// corner and in y at its second, under the shear stress 1 on its four
// edges (thickness 1); nodes already in `m` are kept. The corners' node
// numbers, counter-clockwise from (x0, 0).
inline std::array<int, 4> square_in_shear(Model& m, double x0 = 0) {
  const int n1 = m.add_node(x0, 0), n2 = m.add_node(x0 + 1, 0), n3 = m.add_node(x0 + 1, 1), n4 = m.add_node(x0, 1);
  m.fix(n1, true, true);
  m.fix(n2, false, true);
  Element e;
  e.slots = {n1, n2, n3, n4};
  m.elements.push_back(e);
  m.force(n2, 1, -0.5);
  m.force(n3, 1, 0.5);
  m.force(n3, 2, 0.5);
  m.force(n4, 1, 0.5);
  m.force(n4, 2, -0.5);
  return {n1, n2, n3, n4};
}

// The element group of `g` alone (its lines from the group heading on), to
// be put into `more` of a model with the same nodes.
inline std::string group_block(const Model& g) {
  const std::string s = slm(g);
  return s.substr(s.find("; Elementgruppe"));
}

// Result files read back.
inline float f32(const std::string& s, std::size_t off) {
  float f;
  std::memcpy(&f, s.data() + off, 4);
  return f;
}

// Records of the .mom file of `reclen` bytes: values of record r (1-based).
inline std::vector<float> record(const std::string& mom, int reclen, int r, int n) {
  std::vector<float> v;
  for (int i = 0; i < n; ++i) v.push_back(f32(mom, static_cast<std::size_t>(r - 1) * reclen + 4 * i));
  return v;
}

// Point lines of a stress listing (13 blanks, then the point number in an
// I5 field), in the order written.
inline std::vector<std::string> point_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.size() > 18 && l.find_first_not_of(' ') == 17 && l[17] >= '1' && l[17] <= '9') out.push_back(l);
  return out;
}

// The listing line of a point of the smeared crack models 3, 4 and 10
// (plane stress) against the point's result record at byte `at`: point
// number, the three stresses and the two principal stresses (E15.4, four
// digits: 5e-4 relative at worst), the
// angle (F10.2), the two crack texts and the two state words (I4).
inline void expect_smeared_line(const std::string& l, const std::string& mom, std::size_t at, int point) {
  ASSERT_GE(l.size(), 131u) << l;
  EXPECT_EQ(l.substr(0, 18), std::string(13, ' ') + std::string(4, ' ') + std::to_string(point)) << l;
  for (int i = 0; i < 5; ++i) {
    const double v = f32(mom, at + 4 * static_cast<std::size_t>(i));
    EXPECT_NEAR(std::stod(l.substr(18 + 15 * static_cast<std::size_t>(i), 15)), v, 5.01e-4 * std::fabs(v) + 1e-9)
        << i << " " << l;
  }
  EXPECT_NEAR(std::stod(l.substr(93, 10)), f32(mom, at + 20), 0.006) << l;
  EXPECT_EQ(l.substr(103, 20), mom.substr(at + 24, 20)) << l;
  for (int k = 0; k < 2; ++k) {
    std::int32_t w;
    std::memcpy(&w, mom.data() + at + 44 + 4 * static_cast<std::size_t>(k), 4);
    char b[8];
    std::snprintf(b, sizeof b, "%4d", static_cast<int>(w));
    EXPECT_EQ(l.substr(123 + 4 * static_cast<std::size_t>(k), 4), b) << l;
  }
}

}  // namespace planetest
