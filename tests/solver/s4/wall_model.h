// Solver input of a rectangular wall of S4 elements written in the layout
// the main program writes: nx x ny quadrilaterals over L x H, thickness t,
// the left edge held horizontally and its middle node vertically (so that
// pure bending is not restrained by the support), loads chosen per test.
// The first tri_columns columns of elements are each split into two
// constant-strain triangles along the rising diagonal; subtype is npar(4).
// supports: 0 as above, 1 the left edge clamped, 2 the left edge held
// vertically only (a mechanism: the wall slides).
#pragma once
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace walltest {

struct Wall {
  int nx = 4, ny = 2;
  double L = 4.0, H = 1.0, t = 0.2, E = 30000.0, nu = 0.2, gamma = 25.0;
  int modex = 1, opt_band = 0, nproto = 1, nint = 2, pr_group = 1;
  int nlstep = 1;
  int isolver = 1;
  int subtype = 2, tri_columns = 0, supports = 0;
  bool by_columns = false;  // nodes numbered up each column, for long strips

  // histories: (type, kind, values) lines after the history number
  std::vector<std::string> histories = {"1 2 1.0"};
  // node loads: node, direction, history, value
  struct NodeLoad { int node, dir, hist; double value; };
  std::vector<NodeLoad> loads;
  // element loads: element, history, kind, iter, values
  std::vector<std::string> eloads;
  int eload = 0;
  int node(int i, int j) const {  // i along x, j along y
    return by_columns ? i * (ny + 1) + j + 1 : j * (nx + 1) + i + 1;
  }
  int numnp() const { return (nx + 1) * (ny + 1); }
  int nume() const { return nx * ny + tri_columns * ny; }
};

inline std::string num(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.12g", v);
  return b;
}

inline std::string slm(const Wall& w) {
  std::string s;
  auto line = [&](const std::string& l) { s += l + "\n"; };
  line("; CODE : 13 12 2026 10 0 0 0");
  line("; modex : " + std::to_string(w.modex));
  line("; opt_band : " + std::to_string(w.opt_band));
  line("; nproto : " + std::to_string(w.nproto));
  line("; plot_graf : 0");
  line("; Titelzeilen : 1");
  line("\"Kragscheibe\"");
  line("; istady : 0");
  line("; iteration : 0");
  line("; nonlin_k : 0");
  line("; istore_lin_k : 0");
  line("; numnp : " + std::to_string(w.numnp()));
  line("; numeg : 1");
  line("; nlstep : " + std::to_string(w.nlstep));
  line("; MAXNDF : 2");
  line("; Richtg_vorz : 1.0 1.0");
  line("; isys : 4");
  line("; nrefsm : 0");
  line("; nprdis : 1");
  line("; pr_disp : 1");
  line("; pr_nsteps : 0");
  line("; id_disp : 1 2 0");
  line("; isolver : " + std::to_string(w.isolver));
  line("; epse epsf ftol dtol : 0.001 0.001 0.0 0.0");
  line("; method : 1");
  line("; ls : 0");
  line("; update : 1");
  line("; maxupd : 0");
  line("; condmx : 1.0E5");
  line("; itemax : 10");
  line("; stol : 0.5");
  line("; nlhistory : " + std::to_string(w.histories.size()));
  line("; nload : " + std::to_string(w.loads.size()));
  line("; eload : " + std::to_string(w.eload));
  line("; dispcontrol : 0");
  line("; ncondisp : 0");
  line("; time_flag : 0");
  line("; Knoten Nr, Randbedingungen x y, Koordinaten x y z :");
  for (int n = 0; n < w.numnp(); ++n) {
    const int i = w.by_columns ? n / (w.ny + 1) : n % (w.nx + 1);
    const int j = w.by_columns ? n % (w.ny + 1) : n / (w.nx + 1);
    int cx = i == 0 ? -1 : 0;
    int cy = (i == 0 && 2 * j == w.ny) ? -1 : 0;
    if (w.supports == 1) cy = cx;
    if (w.supports == 2) {
      cx = 0;
      cy = i == 0 ? -1 : 0;
    }
    line(std::to_string(w.node(i, j)) + " " + std::to_string(cx) + " " + std::to_string(cy) + " " +
         num(w.L * i / w.nx) + " " + num(w.H * j / w.ny) + " 0.0");
  }
  line("; frei : 0");
  line("; Doppelknoten : 0");
  for (std::size_t h = 0; h < w.histories.size(); ++h)
    line("; Lastgeschichte " + std::to_string(h + 1) + " : " + std::to_string(h + 1) + " " + w.histories[h]);
  line("; Knotenlasten Knoten Richtung Geschichte Wert :");
  for (const auto& l : w.loads)
    line(std::to_string(l.node) + " " + std::to_string(l.dir) + " " + std::to_string(l.hist) + " " + num(l.value));
  line("; S4 Elemente :    16");
  line("; npar(2..20) : " + std::to_string(w.nume()) + " " + std::to_string(w.nume()) + " " + std::to_string(w.subtype) + " 4 " + std::to_string(w.nint) +
       " 1 0 0 0 " + std::to_string(w.pr_group) + " " + std::to_string(w.eloads.size()) + " 0 0 0 1 0 0 0 0");
  line(" ; eltdisp  :  1 2");
  line(" ; Materialmodell  E-modul  Querdehnung  gamma");
  for (int e = 1; e <= w.nume(); ++e)
    line(std::to_string(e) + " " + num(w.E) + " " + num(w.nu) + " " + num(w.gamma));
  int e = 0;
  auto card = [&](std::initializer_list<int> nodes) {
    ++e;
    std::string l = std::to_string(e) + " " + std::to_string(nodes.size()) + " " + std::to_string(e) + " 0 " + num(w.t);
    for (int n : nodes) l += " " + std::to_string(n);
    line(l);
  };
  for (int j = 0; j < w.ny; ++j)
    for (int i = 0; i < w.nx; ++i) {
      const int a = w.node(i, j), b = w.node(i + 1, j), c = w.node(i + 1, j + 1), d = w.node(i, j + 1);
      if (i < w.tri_columns) {
        card({a, b, c});
        card({a, c, d});
      } else {
        card({a, b, c, d});
      }
    }
  for (const auto& l : w.eloads) line(l);
  return s;
}

}  // namespace walltest
