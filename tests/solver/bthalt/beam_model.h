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
  double Mpl = 0, Npl = 0, Qpl = 0;  // material model 2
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
  int modex = 1, opt_band = 0, nlstep = 1, itype = 0, model = 1, direcf = 1, nteil = 1;
  int codes[6] = {1, 2, 3, 4, 5, 6};
  // step analyses (istady 1, 2)
  int istady = 0, iteration = 0, nonlin_k = 0, nrefsm = 0, method = 1, ls = 0, update = 1, maxupd = 1,
      itemax = 5;
  double epse = 0.0001, epsf = 100.0, ftol = 0.00002, dtol = 0.0003, stol = 0.5;
  std::string dynamic;               // the dynamic block (istady 2)
  std::vector<std::string> masses;   // nodal mass lines
  std::vector<std::string> histories;  // history lines in place of the unit histories
  std::string after_histories;       // lines behind the node loads (prescribed displacements)
  int nhist = 0;                     // histories (0: one per step)
  int dispcontrol = 0, ncondisp = 0, time_flag = 0;
  std::string times;                 // time step line (istady 2)
  std::string eigen;                 // the eigenvalue block (istady 3)
};

inline std::string slm(const Model& m) {
  std::string s;
  auto L = [&](const std::string& l) { s += l + "\n"; };
  const int numnp = static_cast<int>(m.nodes.size());
  int nume = 0;
  for (const auto& e : m.members) nume = std::max(nume, e.number ? e.number : nume + 1);
  L(" ; CODE : 13 12  2026   10  0  0  0");
  L(" ; modex     : " + std::to_string(m.modex));
  L(" ; opt_band  : " + std::to_string(m.opt_band));
  L(" ; nproto    : 1");
  L(" ; plot_graf : 0");
  L(" ; n_hed     : 1");
  L(" \" Rahmen\"");
  L(" ; ISTADY : " + std::to_string(m.istady));
  L(" ; ITERATION : " + std::to_string(m.iteration));
  L(" ; NONLIN_K : " + std::to_string(m.nonlin_k));
  if (m.istady == 1 || m.istady == 2) L(" ; n_nolistiff : 0");
  L(" ; istore_lin_k : 0");
  L(" ; numnp : " + fi(numnp, 5));
  L(" ; numeg : 1");
  L(" ; nlstep : " + fi(m.nlstep, 5));
  L(" ; MAXNDF: 6");
  L(" ; Richtg_vorz : 1.0 1.0 1.0 1.0 1.0 1.0");
  L(" ; isys: 4 ; nrefsm: " + std::to_string(m.nrefsm));
  L(" ; nprdis: 1 ; pr_disp: 1 ; pr_nsteps : 0");
  L(" ; id_disp(): 1 2 3");
  L(" ; isolver: 1");
  L(" ; epse: " + fmt("%.6g", m.epse) + " ; epsf: " + fmt("%.6g", m.epsf) + " ; ftol: " + fmt("%.6g", m.ftol) +
    " ; dtol: " + fmt("%.6g", m.dtol));
  L(" ; method: " + std::to_string(m.method) + " ; ls: " + std::to_string(m.ls) + " ; update: " +
    std::to_string(m.update) + " ; maxupd: " + std::to_string(m.maxupd) + " ; condmx: 1.e7 ; itemax: " +
    std::to_string(m.itemax) + " ; stol: " + fmt("%.6g", m.stol));
  if (m.istady == 2) L(m.dynamic);
  if (m.istady == 3) L(m.eigen);
  const int nhist = m.nhist > 0 ? m.nhist : m.nhist < 0 ? 0 : m.nlstep;
  L(" ; nlhistory: " + fi(nhist, 5) + " ; nload: " + fi(static_cast<int>(m.loads.size()), 5) +
    " ; eload: " + fi(m.eloads.empty() ? 0 : 1, 5));
  L(" ; dispcontrol: " + std::to_string(m.dispcontrol) + " ; ncondisp: " + std::to_string(m.ncondisp));
  if (m.istady == 2) L(" ; nlaccel : 0");
  L(" ; time_flag : " + std::to_string(m.time_flag));
  if (!m.times.empty()) L(m.times);
  for (int n = 1; n <= numnp; ++n) {
    const Node& k = m.nodes[static_cast<std::size_t>(n - 1)];
    std::string l = fi(n, 5);
    for (int c : k.code) l += fi(c, 4);
    L(l + ff(k.x, 12, 4) + ff(k.y, 12, 4) + ff(k.z, 12, 4));
  }
  L(" ; frei : 0");
  L(" ; Doppelknoten : 0");
  if (nhist == 0) {
  } else if (!m.histories.empty()) {
    for (const auto& l : m.histories) L(l);
  } else {
    for (int l = 1; l <= m.nlstep; ++l) {
      std::string f = " ; Lastgeschichte : " + fi(l, 3) + " 1 0";
      for (int k = 1; k <= m.nlstep; ++k) f += ff(k == l ? 1.0 : 0.0, 6, 2);
      L(f);
    }
  }
  for (int u = 1; u <= m.nlstep; ++u)
    for (const auto& l : m.loads)
      if (l.hist == u) L(fi(l.node, 5) + fi(l.dir, 5) + fi(l.hist, 5) + " " + fmt("%.15g", l.value));
  if (!m.after_histories.empty()) L(m.after_histories);
  for (const auto& l : m.masses) L(l);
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
      " " + fmt("%.15g", p.Iy) + " " + fmt("%.15g", p.Iz) + " " + fmt("%.15g", p.It) +
      (m.model == 2 ? " " + fmt("%.15g", p.Mpl) + " " + fmt("%.15g", p.Npl) + " " + fmt("%.15g", p.Qpl) : ""));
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

// A cantilever of length L along x, fixed at node 1, its direction node
// (held) at y = 1.
inline Model cantilever_x(double L) {
  Model m;
  m.nodes.resize(3);
  m.nodes[0].fix();
  m.nodes[1].x = L;
  m.nodes[2].y = 1.0;
  m.nodes[2].aux();
  m.members.push_back({1, 2, 3});
  return m;
}

// The station records of the element result file (24 bytes each): value
// k (N, Qy, Qz, Mx, My, Mz) of record r (1-based).
inline double station(const std::string& mom, int r, int k) {
  return platetest::f32(mom, 24 * static_cast<std::size_t>(r - 1) + 4 * static_cast<std::size_t>(k));
}

}  // namespace beamtest
