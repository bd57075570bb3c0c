// Solver input of a plate model in the layout the main program writes for
// slabs (header, control block, node table with the fixed membrane
// freedoms, load histories, node loads, the DKT/DKQ group with its self
// weight and area loads, optionally a spring group), and the readers of
// the result files the tests need.
#pragma once
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../root/run_support.h"
#include "../solver_test_util.h"
#include "solver/bthalt/bthii.h"
#include "solver/dkt/dktgroup.h"
#include "solver/libs/recfile.h"
#include "solver/plfed/plfed.h"
#include "solver/root/files.h"
#include "solver/root/sulm.h"

namespace platetest {

inline std::string fmt(const char* f, double v) {
  char b[64];
  std::snprintf(b, sizeof b, f, v);
  return b;
}
inline std::string fi(int v, int w) {
  char b[32];
  std::snprintf(b, sizeof b, "%*d", w, v);
  return b;
}
inline std::string ff(double v, int w, int d) {
  char b[64];
  std::snprintf(b, sizeof b, "%*.*f", w, d, v);
  return b;
}

struct Node {
  double x = 0, y = 0;
  int code[3] = {0, 0, 0};  // uz, rotation x, rotation y: 0 free, -1 held
};
struct Element {
  int nodes[4] = {};
  int count = 4;
  double t1 = 0.2, t2 = 0.2, angle = 0.0;
};
struct Spring {
  int node = 0;
  double kz = 0, kx = 0, ky = 0, width = 1.0, angle = 0.0;
};
struct NodeLoad {
  int node, dir, hist;
  double value;
};
struct AreaLoad {
  int element, hist, type;
  double value, value2 = 0.0;
};

struct Model {
  std::vector<Node> nodes;
  std::vector<Element> elements;
  std::vector<Spring> springs;
  std::vector<NodeLoad> loads;
  std::vector<AreaLoad> eloads;
  double E = 30e6, nu = 0.3, ks = 0.0, gamma = 0.0;
  int nint = 2, mxy = 0, nlstep = 1, pr_group = 0, opt_band = 1, isolver = 1;
  // eigenvalue run (istady 3): the block after the control block
  bool eigen = false;
  int lmeth = 2, imass = 2, neigv = 4, nitem = 60, ifss = 0, ifpr = 0, ispektrum = 0;
  double epsm = 1e-12, rtol = 1e-6, minmass = 0.0;
  std::string spectrum;  // class importance acceleration damping
  std::vector<std::string> masses;  // nodal mass lines
};

// The main program's input file of the model.
inline std::string slm(const Model& m) {
  std::string s;
  auto L = [&](const std::string& l) { s += l + "\n"; };
  const int numnp = static_cast<int>(m.nodes.size());
  const int nume = static_cast<int>(m.elements.size());
  const int nspr = static_cast<int>(m.springs.size());
  const int numeg = (nume > 0) + (nspr > 0);
  L(" ; CODE : 13 12  2026   10  0  0  0");
  L(" ; modex     : 1");
  L(" ; opt_band  : " + std::to_string(m.opt_band));
  L(" ; nproto    : 0");
  L(" ; plot_graf : 0");
  L(" ; n_hed     : 1");
  L(" \" Platte\"");
  L(" ;");
  L(" ;");
  L(std::string(" ; ISTADY   0 = lineare Statik mit Lastfälle      : ") + (m.eigen ? "3" : "0"));
  L(" ; ITERATION  0 = nein   1 = ja                    : 0");
  L(" ; NONLIN_K   0 = lin stiffnes   1 = nonlinear     : 0");
  L(" ; lin. Anteil der Steifigkeitsmatrix auf Platte   : 0");
  L(" ;");
  L(" ; numnp, Anzahl der Knoten : " + fi(numnp, 5));
  L(" ; numeg, Anzahl der Elementgruppen : " + fi(numeg, 5));
  L(" ; nlstep, Anzahl der Lastfälle/Laststufen : " + fi(m.nlstep, 5));
  L(" ; MAXNDF: 6");
  L(" ; Richtg_vorz     ux   uy   uz   Ix   Iy   Iz");
  L("                  1.0  1.0 -1.0  1.0  1.0  1.0");
  L(" ; isys:     3 ; nrefsm: 2");
  L(" ; nprdis: 1    ;pr_disp: 0    ; pr_nsteps : 0");
  L(" ; id_disp(): 1  2  3");
  L(" ; isolver: " + fi(m.isolver, 2));
  L(" ; epse: 0.0001    ;epsf: 100.0");
  L(" ; ftol: 0.00002   ;dtol: 0.0003");
  L(" ; iteration method: 4  ;line search: 0   ;update: 20");
  L(" ; max updates: 30 ;condmx: 1.e7");
  L(" ; itemax: 5");
  L(" ; STOL convergenz tolerance:  0.25");
  if (m.eigen) {
    L(" ; Eigenwerte lmeth imass n_nmass neigv : " + std::to_string(m.lmeth) + " " + std::to_string(m.imass) + " " +
      std::to_string(m.masses.size()) + " " + std::to_string(m.neigv));
    L(" ; epsm_svi nitem ifss ifpr : " + fmt("%.6e", m.epsm) + " " + std::to_string(m.nitem) + " " +
      std::to_string(m.ifss) + " " + std::to_string(m.ifpr));
    L(" ; rtol minmass : " + fmt("%.6e", m.rtol) + " " + fmt("%.6e", m.minmass));
    L(" ; ispektrum : " + std::to_string(m.ispektrum));
    if (m.ispektrum == 1) L(" ; Spektrum : " + m.spectrum);
  }
  const int nhist = m.eigen ? 0 : m.nlstep;
  L(" ;");
  L(" ; nlhistory: " + fi(nhist, 5) + "   ;nload: " + fi(static_cast<int>(m.loads.size()), 5) +
    "  ;eload: " + fi(m.eloads.empty() ? 0 : 1, 5));
  L(" ; dispcontrol: 0     ;ncondisp: 0");
  L(" ; time_flag : 0");
  L(" ; 1 = fest   0 = frei      x         y       z");
  L(" ; KNOTENKOORDINATEN VZ DX DY  X Y Z");
  for (int n = 1; n <= numnp; ++n) {
    const Node& k = m.nodes[static_cast<std::size_t>(n - 1)];
    L(fi(n, 5) + " ;" + fi(n, 5) + ";    1    1" + fi(k.code[0], 5) + fi(k.code[1], 5) + fi(k.code[2], 5) + "    1" +
      ff(k.x, 10, 3) + ff(k.y, 10, 3) + ff(0.0, 10, 3));
  }
  L(" ; nsupp_rot : 0");
  L(" ;");
  L(" ; Keine doppelten Knoten : 0");
  L(" ;");
  if (!m.eigen) {
    L(" ;");
    L(" ; KNOTENLASTEN");
    L(" ;");
    for (int l = 1; l <= m.nlstep; ++l) {
      L(" ; Nummer der Lastgeschichte : " + fi(l, 5));
      L(" ; Lasttyp, 1 = Kraefte : " + fi(1, 5));
      L(" ; ReadFile : 0");
      std::string f = " ; Lastfaktor(en) : ";
      for (int k = 1; k <= m.nlstep; ++k) f += ff(k == l ? 1.0 : 0.0, 10, 2);
      L(f);
    }
    int run = 0;
    for (int u = 1; u <= m.nlstep; ++u) {
      L(" ;   No.  Knoten   Richtung   Lastgeschichte      Last");
      for (const auto& l : m.loads)
        if (l.hist == u)
          L(" ; " + fi(++run, 5) + ": " + fi(l.node, 5) + "      " + fi(l.dir, 5) + "         " + fi(l.hist, 3) +
            "     " + ff(l.value, 15, 7));
    }
  } else {
    for (const auto& l : m.masses) L(l);
  }
  if (nume > 0) {
    L(" ;");
    L(" ;-----------------------------------------------------");
    L(" ; DKT / DKQ  Platten-Elemente");
    L(" ;-----------------------------------------------------");
    L(" ;");
    int mx = 3;
    for (const auto& e : m.elements) mx = std::max(mx, e.count);
    L(" ; DKT Elemente : 13     ; nume : " + fi(nume, 5) + " ; nummat : " + fi(nume, 5) + " ;dummy : 0 ; mxnods : " +
      std::to_string(mx));
    L(" ; nint : " + std::to_string(m.nint) + " ; model : 1 ; indnl : 0 ; dummy : 0 ; dummy : 0");
    L(" ; pr_group : " + std::to_string(m.pr_group) + " ; neloads :" + fi(static_cast<int>(m.eloads.size()), 5) +
      " ; dummy : 0 ; Mxy : " + fi(m.mxy, 2) + " ; dummy : 0 ");
    L(" ; pr_group_mom : 1 ; dummy : 0 ; dummy : 0 ; dummy : 0 ; dummy : 0 ");
    L(" 3 4 5");
    L(" ; Materialmodell  E-modul  Querdehnung  Elast_bettung gamma");
    for (int e = 1; e <= nume; ++e)
      L(fi(e, 7) + "   " + ff(m.E, 15, 0) + ff(m.nu, 10, 2) + ff(m.ks, 15, 2) + ff(m.gamma, 15, 2));
    for (int e = 1; e <= nume; ++e) {
      const Element& x = m.elements[static_cast<std::size_t>(e - 1)];
      std::string l = fi(e, 7) + fi(x.count, 5) + fi(e, 7) + "    0" + ff(x.t1, 10, 3) + ff(x.t2, 10, 3);
      for (int k = 0; k < x.count; ++k) l += fi(x.nodes[k], 7);
      if (x.count == 3) l += "     ";
      l += ff(x.angle, 10, 2) + ff(0.0, 10, 2);
      L(l);
    }
    if (!m.eloads.empty()) {
      L(" ;-----------------------------------------------------");
      L(" ; Lasten auf Platten - Elementen");
      L(" ;-----------------------------------------------------");
      for (const auto& l : m.eloads) {
        // strain differences (type 1) in full, forces to 3 decimals
        std::string t = " ; Element : " + fi(l.element, 5) + fi(l.hist, 5) + fi(l.type, 5) + "  0  " +
                        (l.type == 1 ? fmt("%.9g", l.value) + " " + fmt("%.9g", l.value2) : ff(l.value, 15, 3));
        L(t);
      }
    }
  }
  if (nspr > 0) {
    L(" ;");
    L(" ;-----------------------------------------------------");
    L(" ; PLFED Feder-Elemente");
    L(" ;-----------------------------------------------------");
    L(" ;");
    L(" ; PLFED Elemente : 15     ; nume : " + fi(nspr, 5) + " ; nummat : " + fi(nspr, 5) +
      " ; dummy : 0 ; mxnods  : 1");
    L(" ; dummy : 0 ; model : 1 ; indnl : 0 ; dummy : 0 ; dummy : 0");
    L(" ; pr_group : 0 ; dummy : 0 ; dummy : 0 ; dummy : 0 ; dummy : 0 ");
    L(" ; pr_group_mom : 1 ; dummy : 0 ; dummy : 0 ; dummy : 0 ; dummy : 0 ");
    L(" 3 4 5");
    L(" ; Mtyp  Fed_Steif_vert  Fed_Steif_Dr-x  Fed_Steif_Dr-y");
    L("");
    for (int k = 1; k <= nspr; ++k) {
      const Spring& f = m.springs[static_cast<std::size_t>(k - 1)];
      L(fi(k, 10) + ff(f.kz, 20, 7) + ff(f.kx, 20, 7) + ff(f.ky, 20, 7));
    }
    L("");
    L(";  Element  Mtyp    Breite    Winkel    Knoten");
    L("");
    for (int k = 1; k <= nspr; ++k) {
      const Spring& f = m.springs[static_cast<std::size_t>(k - 1)];
      L(fi(k, 10) + fi(k, 6) + ff(f.width, 10, 3) + ff(f.angle, 10, 3) + fi(f.node, 10));
    }
  }
  return s;
}

// A rectangular mesh of nx x ny cells over lx x ly: quadrilaterals, or two
// triangles a cell (diagonals alternating), or mixed (every other cell
// split). Edge codes: 0 free, 1 simply supported (w held), 2 clamped.
enum class Mesh { quad, tri, mixed };
inline Model rectangle(int nx, int ny, double lx, double ly, Mesh mesh, int edge) {
  Model m;
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      Node n;
      n.x = lx * i / nx;
      n.y = ly * j / ny;
      const bool on_edge = i == 0 || j == 0 || i == nx || j == ny;
      if (on_edge && edge >= 1) n.code[0] = -1;
      if (on_edge && edge == 2) n.code[1] = n.code[2] = -1;
      m.nodes.push_back(n);
    }
  auto id = [&](int i, int j) { return j * (nx + 1) + i + 1; };
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const int a = id(i, j), b = id(i + 1, j), c = id(i + 1, j + 1), d = id(i, j + 1);
      const bool split = mesh == Mesh::tri || (mesh == Mesh::mixed && (i + j) % 2 == 1);
      if (!split) {
        Element e;
        e.count = 4;
        e.nodes[0] = a, e.nodes[1] = b, e.nodes[2] = c, e.nodes[3] = d;
        m.elements.push_back(e);
      } else {
        Element e1, e2;
        e1.count = e2.count = 3;
        if ((i + j) % 2 == 0) {
          e1.nodes[0] = a, e1.nodes[1] = b, e1.nodes[2] = c;
          e2.nodes[0] = a, e2.nodes[1] = c, e2.nodes[2] = d;
        } else {
          e1.nodes[0] = a, e1.nodes[1] = b, e1.nodes[2] = d;
          e2.nodes[0] = b, e2.nodes[1] = c, e2.nodes[2] = d;
        }
        m.elements.push_back(e1);
        m.elements.push_back(e2);
      }
    }
  return m;
}

// A disk of radius r from an n x n grid over [-1, 1]^2 (the square mapped
// onto the disk, so that the cells are distorted quadrilaterals; every other
// cell split into two triangles). Edge code as for rectangle().
inline Model disk(int n, double r, int edge) {
  Model m = rectangle(n, n, 2.0, 2.0, Mesh::mixed, edge);
  for (auto& k : m.nodes) {
    const double u = k.x - 1.0, v = k.y - 1.0;
    k.x = r * u * std::sqrt(1.0 - v * v / 2.0);
    k.y = r * v * std::sqrt(1.0 - u * u / 2.0);
  }
  return m;
}

// A parallelogram of n x n cells with side lengths l, the second side
// turned by `angle` degrees from the first.
inline Model skew(int n, double l, double angle, int edge) {
  Model m = rectangle(n, n, 1.0, 1.0, Mesh::quad, edge);
  const double c = std::cos(angle * 3.14159265358979323846 / 180.0);
  const double s = std::sin(angle * 3.14159265358979323846 / 180.0);
  for (auto& k : m.nodes) {
    const double u = k.x * l, v = k.y * l;
    k.x = u + v * c;
    k.y = v * s;
  }
  return m;
}

// Area load q on every element (load history h).
inline void area_load(Model& m, double q, int h = 1) {
  for (int e = 1; e <= static_cast<int>(m.elements.size()); ++e) m.eloads.push_back({e, h, 3, q});
}

// Nearest node to (x, y).
inline int node_at(const Model& m, double x, double y) {
  int best = 1;
  double d = 1e300;
  for (int n = 1; n <= static_cast<int>(m.nodes.size()); ++n) {
    const double dx = m.nodes[static_cast<std::size_t>(n - 1)].x - x, dy = m.nodes[static_cast<std::size_t>(n - 1)].y - y;
    if (dx * dx + dy * dy < d) {
      d = dx * dx + dy * dy;
      best = n;
    }
  }
  return best;
}

inline float f32(const std::string& s, std::size_t off) {
  float f = 0;
  if (off + 4 <= s.size()) std::memcpy(&f, s.data() + off, 4);
  return f;
}

using modeltest::node_values;

// A plate (thickness t, E, nu) under the uniform imposed curvature of type-1
// element loads, strain differences L1, L2 over the thickness: free (all
// three freedoms held at one node at (x0, y0)) it bends into
// w = (L1 (x - x0)^2 + L2 (y - y0)^2) / (2 t) without moments; clamped at its
// edges it stays flat and carries mxx = D (L1 + nu L2) / t,
// myy = D (nu L1 + L2) / t, mxy = 0 (D = E t^3 / 12 / (1 - nu^2)). Checks the
// deflection of every node (node values, 6 a node) and the moments of every
// result record (fields 1 to 3: -mxx, -myy, -mxy) of `mom`, `points` records.
struct ImposedCurvature {
  double t = 0.2, E = 30e6, nu = 0.3, L1 = 1e-3, L2 = 4e-4;
};
inline void expect_imposed_curvature_closed_form(const ImposedCurvature& c, bool clamped, double x0, double y0,
                                                 const std::vector<std::pair<double, double>>& xy,
                                                 const std::vector<float>& v, const std::string& mom,
                                                 std::size_t points) {
  ASSERT_EQ(v.size(), 6 * xy.size());
  double wmax = 0;
  for (std::size_t n = 0; n < xy.size(); ++n) {
    const double dx = xy[n].first - x0, dy = xy[n].second - y0;
    const double w = clamped ? 0.0 : (c.L1 * dx * dx + c.L2 * dy * dy) / (2 * c.t);
    wmax = std::max(wmax, std::fabs(w));
    EXPECT_NEAR(v[6 * n + 2], w, 1e-6 * (std::fabs(w) + 1e-3)) << "node " << n + 1;
  }
  if (!clamped) { EXPECT_GT(wmax, 1e-3); }
  const double D = c.E * c.t * c.t * c.t / 12.0 / (1 - c.nu * c.nu);
  const double m[3] = {clamped ? D * (c.L1 + c.nu * c.L2) / c.t : 0.0, clamped ? D * (c.nu * c.L1 + c.L2) / c.t : 0.0,
                       0.0};
  const double scale = D * (c.L1 + c.L2) / c.t;
  ASSERT_GT(points, 0u);
  ASSERT_EQ(mom.size() % points, 0u);
  const std::size_t len = mom.size() / points;
  ASSERT_GE(len, 36u);
  for (std::size_t r = 0; r < points; ++r)
    for (int f = 0; f < 3; ++f)
      ASSERT_NEAR(-f32(mom, r * len + 4 * static_cast<std::size_t>(f)), m[f], 1e-5 * scale)
          << "record " << r + 1 << " field " << f + 1;
}

// Whole solver runs in a temporary folder with the plate and spring
// families registered: run() writes <base>.slm and calls SULM.
class SolverRun : public modeltest::SolverRunFixture {
 public:
  void SetUp() override {
    begin("platte", 1500000);
    ELEMENT_FAMILIES.entry[13] = DKT0;
    ELEMENT_FAMILIES.entry[15] = PLFED0;
    ELEMENT_FAMILIES.entry[12] = BTHII0;
  }
  void TearDown() override {
    end();
    SULM_HOOKS = detail::built_hooks();
  }
  using SolverRunFixture::run;
  int run(const Model& m) { return run(slm(m)); }
};

}  // namespace platetest
