// Solver input of a frame of three-dimensional beams (six freedoms a
// node), laid out as the main program writes frame models, and the readers
// of its result files.
#pragma once
#include <string>
#include <vector>

#include "../dkt/plate_model.h"

namespace beamtest {

using platetest::ff;
using platetest::fi;
using platetest::fmt;

struct Node {
  double x = 0, y = 0, z = 0;
  int code[6] = {0, 0, 0, 0, 0, 0};  // 0 free, -1 supported
  void fix() {
    for (int& c : code) c = -1;
  }
  // a point that only orients members: held, no reactions
  void aux() {
    for (int& c : code) c = 1;
  }
};
struct Member {
  int n1 = 0, n2 = 0, n3 = 0;  // n3: direction node
  int set = 1;
  int flags[12] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  double h1 = 0.3, h2 = 0.5;
  int number = 0;  // line number (0: running)
};
struct Set {
  double E = 30e6, G = 12.5e6, A = 0.15, Iy = 3.125e-3, Iz = 1.125e-3, It = 2.8e-3;
};
struct NodeLoad {
  int node, dir, hist;
  double value;
};
struct ElementLoad {
  int element, hist, type;
  double v[4];
  int iter = 0;
};

struct Model {
  std::vector<Node> nodes;
  std::vector<Member> members;
  std::vector<Set> sets{Set{}};
  std::vector<NodeLoad> loads;
  std::vector<ElementLoad> eloads;
  int opt_band = 0, nlstep = 1, itype = 0, model = 1, direcf = 1, nteil = 1;
  int codes[6] = {1, 2, 3, 4, 5, 6};
  bool raw_lines = false;  // element lines with their numbers as given
};

inline std::string slm(const Model& m) {
  std::string s;
  auto L = [&](const std::string& l) { s += l + "\n"; };
  const int numnp = static_cast<int>(m.nodes.size());
  int nume = 0;
  for (const auto& e : m.members) nume = std::max(nume, e.number ? e.number : nume + 1);
  L(" ; CODE : 13 12  2026   10  0  0  0");
  L(" ; modex     : 1");
  L(" ; opt_band  : " + std::to_string(m.opt_band));
  L(" ; nproto    : 1");
  L(" ; plot_graf : 0");
  L(" ; n_hed     : 1");
  L(" \" Rahmen\"");
  L(" ; ISTADY : 0");
  L(" ; ITERATION : 0");
  L(" ; NONLIN_K : 0");
  L(" ; istore_lin_k : 0");
  L(" ; numnp : " + fi(numnp, 5));
  L(" ; numeg : 1");
  L(" ; nlstep : " + fi(m.nlstep, 5));
  L(" ; MAXNDF: 6");
  L(" ; Richtg_vorz : 1.0 1.0 1.0 1.0 1.0 1.0");
  L(" ; isys: 4 ; nrefsm: 0");
  L(" ; nprdis: 1 ; pr_disp: 1 ; pr_nsteps : 0");
  L(" ; id_disp(): 1 2 3");
  L(" ; isolver: 1");
  L(" ; epse: 0.0001 ; epsf: 100.0 ; ftol: 0.00002 ; dtol: 0.0003");
  L(" ; method: 1 ; ls: 0 ; update: 1 ; maxupd: 1 ; condmx: 1.e7 ; itemax: 5 ; stol: 0.5");
  L(" ; nlhistory: " + fi(m.nlstep, 5) + " ; nload: " + fi(static_cast<int>(m.loads.size()), 5) +
    " ; eload: " + fi(m.eloads.empty() ? 0 : 1, 5));
  L(" ; dispcontrol: 0 ; ncondisp: 0");
  L(" ; time_flag : 0");
  for (int n = 1; n <= numnp; ++n) {
    const Node& k = m.nodes[static_cast<std::size_t>(n - 1)];
    std::string l = fi(n, 5);
    for (int c : k.code) l += fi(c, 4);
    L(l + ff(k.x, 12, 4) + ff(k.y, 12, 4) + ff(k.z, 12, 4));
  }
  L(" ; frei : 0");
  L(" ; Doppelknoten : 0");
  for (int l = 1; l <= m.nlstep; ++l) {
    std::string f = " ; Lastgeschichte : " + fi(l, 3) + " 1 0";
    for (int k = 1; k <= m.nlstep; ++k) f += ff(k == l ? 1.0 : 0.0, 6, 2);
    L(f);
  }
  for (int u = 1; u <= m.nlstep; ++u)
    for (const auto& l : m.loads)
      if (l.hist == u) L(fi(l.node, 5) + fi(l.dir, 5) + fi(l.hist, 5) + " " + fmt("%.15g", l.value));
  std::string h = " ; Gruppe 1, npar : 12 " + std::to_string(nume) + " " + std::to_string(m.sets.size()) + " " +
                  std::to_string(m.itype) + " 2 0 " + std::to_string(m.model) + " 0 0 0 0 " +
                  std::to_string(m.eloads.size()) + " 0 " + std::to_string(m.nteil) + " " +
                  std::to_string(m.direcf) + " 1 0 0 0 0";
  L(h);
  std::string c;
  for (int k : m.codes) c += " " + std::to_string(k);
  L(c);
  for (std::size_t k = 0; k < m.sets.size(); ++k) {
    const Set& p = m.sets[k];
    L(fi(static_cast<int>(k + 1), 5) + " " + fmt("%.15g", p.E) + " " + fmt("%.15g", p.G) + " " + fmt("%.15g", p.A) +
      " " + fmt("%.15g", p.Iy) + " " + fmt("%.15g", p.Iz) + " " + fmt("%.15g", p.It));
  }
  int run = 0;
  for (const auto& e : m.members) {
    const int n = e.number ? e.number : run + 1;
    run = n;
    std::string l = fi(n, 5) + fi(e.set, 4) + " ";
    for (int f : e.flags) l += " " + std::to_string(f);
    l += fi(e.n1, 5) + fi(e.n2, 5);
    if (m.direcf == 1) l += fi(e.n3, 5);
    else l += " " + fmt("%.15g", static_cast<double>(e.n3));
    L(l + " " + fmt("%.15g", e.h1) + " " + fmt("%.15g", e.h2));
  }
  for (const auto& l : m.eloads) {
    std::string t = fi(l.element, 5) + fi(l.hist, 4) + fi(l.type, 4) + fi(l.iter, 4);
    const int n = l.type == 1 ? 4 : l.type == 3 ? 2 : 3;
    for (int k = 0; k < n; ++k) t += " " + fmt("%.15g", l.v[k]);
    L(t);
  }
  return s;
}

// The station records of the element result file (24 bytes each): value
// k (N, Qy, Qz, Mx, My, Mz) of record r (1-based).
inline double station(const std::string& mom, int r, int k) {
  return platetest::f32(mom, 24 * static_cast<std::size_t>(r - 1) + 4 * static_cast<std::size_t>(k));
}

}  // namespace beamtest
