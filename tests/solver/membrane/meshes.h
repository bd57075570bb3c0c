// Meshes of the closed-form checks: the distorted membrane patch, a quarter
// ring, Cook's membrane, the elliptic membrane, a cantilever strip. Nodes are
// placed by the bilinear map of each quadrilateral cell, so the sides are
// straight unless a mapping function places them (ring, ellipse).
#pragma once
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "plane_model.h"

namespace planetest {

// Natural positions (r, s) of the nodes of a type-2 shape code in the
// element's node order (codes 5 to 9: the corners, then the listed
// positions).
inline std::vector<std::array<double, 2>> natural_nodes(int ityp, const std::vector<int>& pos = {}) {
  const double t = 1.0 / 3, h = 0.5;
  switch (ityp) {
    case 10: return {{1, 1}, {t, 1}, {-t, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {-t, -1}, {t, -1}, {1, -1}, {1, 0}};
    case 11:
      return {{1, 1}, {t, 1}, {-t, 1}, {-1, 1}, {-1, t}, {-1, -t}, {-1, -1}, {-t, -1}, {t, -1}, {1, -1}, {1, -t}, {1, t}};
    case 12:
      return {{1, 1}, {t, 1}, {-t, 1}, {-1, 1}, {-1, h}, {-1, 0}, {-1, -h}, {-1, -1}, {-t, -1}, {t, -1}, {1, -1},
              {1, -h}, {1, 0}, {1, h}};
    case 13:
      return {{1, 1},   {t, 1},  {-t, 1},  {-1, 1}, {-1, t},  {-1, -t}, {-1, -1}, {-t, -1},
              {t, -1},  {1, -1}, {1, -t},  {1, t},  {-t, t},  {t, t},   {-t, -t}, {t, -t}};
    case 14:
      return {{1, 1},  {t, 1},   {-t, 1},  {-1, 1}, {-1, h}, {-1, 0}, {-1, -h}, {-1, -1}, {-t, -1}, {t, -1},
              {1, -1}, {1, -h},  {1, 0},   {1, h},  {-t, h}, {-t, 0}, {-t, -h}, {t, h},   {t, 0},   {t, -h}};
    case 15: return {{1, 1}, {t, 1}, {-t, 1}, {-1, 1}, {-1, -1}, {-t, -1}, {t, -1}, {1, -1}};
    case 16:
      return {{1, 1},  {0, 1},  {-1, 1}, {-1, h}, {-1, 0}, {-1, -h}, {-1, -1}, {0, -1},
              {1, -1}, {1, -h}, {1, 0},  {1, h},  {0, h},  {0, 0},   {0, -h}};
    case 17:
      return {{1, 1},   {h, 1},  {0, 1},   {-h, 1},   {-1, 1},  {-1, h}, {-1, 0}, {-1, -h}, {-1, -1},
              {-h, -1}, {0, -1}, {h, -1},  {1, -1},   {1, -h},  {1, 0},  {1, h},  {-h, h},  {-h, 0},
              {-h, -h}, {0, h},  {0, 0},   {0, -h},   {h, h},   {h, 0},  {h, -h}};
    case 18: return {{1, 1}, {-1, 1}, {-1, h}, {-1, 0}, {-1, -h}, {-1, -1}, {1, -1}, {1, -h}, {1, 0}, {1, h}};
    default: {
      std::vector<std::array<double, 2>> v = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
      static const double p[10][2] = {{}, {}, {}, {}, {}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}, {0, 0}};
      for (int q : pos) v.push_back({p[q][0], p[q][1]});
      return v;
    }
  }
}

// The listed positions of a code 5..9 element with all of its optional
// nodes in the usual places (8: the mid-sides, 9: mid-sides and centre).
inline std::vector<int> default_positions(int ityp) {
  switch (ityp) {
    case 5: return {5};
    case 6: return {5, 6};
    case 7: return {5, 6, 7};
    case 8: return {5, 6, 7, 8};
    case 9: return {5, 6, 7, 8, 9};
    default: return {};
  }
}

// Maps a natural point of the cell with corners c (at (1,1), (-1,1),
// (-1,-1), (1,-1): counter-clockwise) bilinearly.
inline std::array<double, 2> bilinear(const std::array<std::array<double, 2>, 4>& c, double r, double s) {
  const double N[4] = {(1 + r) * (1 + s) / 4, (1 - r) * (1 + s) / 4, (1 - r) * (1 - s) / 4, (1 + r) * (1 - s) / 4};
  std::array<double, 2> p{0, 0};
  for (int k = 0; k < 4; ++k) {
    p[0] += N[k] * c[k][0];
    p[1] += N[k] * c[k][1];
  }
  return p;
}

// An element of code `ityp` over a cell, placed by `map` of the natural
// positions; returns the element with its node numbers (slots for codes
// 5..9: 9 slots with 0 for absent positions).
inline Element place(Model& m, int ityp, const std::function<std::array<double, 2>(double, double)>& map,
                     std::vector<int> pos = {}) {
  if (ityp >= 5 && ityp <= 9 && pos.empty()) pos = default_positions(ityp);
  const auto nat = natural_nodes(ityp, pos);
  Element e;
  e.ityp = ityp;
  std::vector<int> nodes;
  for (const auto& p : nat) {
    const auto x = map(p[0], p[1]);
    nodes.push_back(m.add_node(x[0], x[1]));
  }
  if (ityp >= 5 && ityp <= 9) {
    e.slots.assign(9, 0);
    for (int k = 0; k < 4; ++k) e.slots[static_cast<std::size_t>(k)] = nodes[static_cast<std::size_t>(k)];
    for (std::size_t j = 0; j < pos.size(); ++j) e.slots[static_cast<std::size_t>(pos[j] - 1)] = nodes[4 + j];
  } else {
    e.slots = nodes;
  }
  return e;
}

// The membrane patch 0.24 x 0.12 with the interior nodes (0.04, 0.02),
// (0.18, 0.03), (0.16, 0.08), (0.08, 0.08): five cells, each given by its
// corners counter-clockwise from the corner that goes to (1, 1).
inline std::vector<std::array<std::array<double, 2>, 4>> patch_cells() {
  const std::array<double, 2> p1{0, 0}, p2{0.24, 0}, p3{0.24, 0.12}, p4{0, 0.12}, p5{0.04, 0.02}, p6{0.18, 0.03},
      p7{0.16, 0.08}, p8{0.08, 0.08};
  return {{p1, p2, p6, p5}, {p2, p3, p7, p6}, {p3, p4, p8, p7}, {p4, p1, p5, p8}, {p5, p6, p7, p8}};
}

// Consistent nodal loads of a constant traction (tx, ty) per unit length on
// the side of an element between natural points a and b (straight sides,
// nodes of the side from `map`), for the side nodes at equal spacing: 2
// nodes 1/2 1/2, 3 nodes 1/6 2/3 1/6.
inline void side_load(Model& m, const std::vector<int>& side_nodes, double length, double tx, double ty,
                      double thick) {
  std::vector<double> w;
  if (side_nodes.size() == 2) w = {0.5, 0.5};
  else if (side_nodes.size() == 3) w = {1.0 / 6, 2.0 / 3, 1.0 / 6};
  else if (side_nodes.size() == 4) w = {1.0 / 8, 3.0 / 8, 3.0 / 8, 1.0 / 8};
  for (std::size_t k = 0; k < side_nodes.size(); ++k) {
    if (tx != 0) m.force(side_nodes[k], 1, w[k] * length * tx * thick);
    if (ty != 0) m.force(side_nodes[k], 2, w[k] * length * ty * thick);
  }
}

}  // namespace planetest

namespace planetest {

// A structured mesh of nr x ns cells of code `ityp` over the natural
// rectangle [0, 1] x [0, 1] mapped to the plane by `map`; cell (i, j)
// covers [i/nr, (i+1)/nr] x [j/ns, (j+1)/ns]; first natural direction of
// the element along the first parameter.
inline void structured(Model& m, int ityp, int nr, int ns, const std::function<std::array<double, 2>(double, double)>& map,
                       double thick) {
  for (int j = 0; j < ns; ++j)
    for (int i = 0; i < nr; ++i) {
      Element e = place(m, ityp, [&](double r, double s) {
        return map((i + (r + 1) / 2) / nr, (j + (s + 1) / 2) / ns);
      });
      e.thick = thick;
      m.elements.push_back(e);
    }
}

// Consistent loads of a traction given per point along a curved side
// x(u), u in [0, 1], split in n pieces with q nodes each (2 or 3, shared at
// the piece ends): f_k = integral of N_k(u) traction(x, dx/du) du, with
// traction returning the force per unit of u.
inline void curved_side_load(Model& m, int n, int q, const std::function<std::array<double, 2>(double)>& x,
                             const std::function<std::array<double, 2>(std::array<double, 2>, std::array<double, 2>)>& traction) {
  static const double g[3] = {-0.774596669241483, 0.0, 0.774596669241483};
  static const double w[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
  for (int piece = 0; piece < n; ++piece) {
    std::vector<int> ids;
    std::vector<std::array<double, 2>> px;
    for (int k = 0; k < q; ++k) {
      const double u = (piece + static_cast<double>(k) / (q - 1)) / n;
      px.push_back(x(u));
      ids.push_back(m.add_node(px.back()[0], px.back()[1]));
    }
    for (int gp = 0; gp < 3; ++gp) {
      const double t = g[gp];
      std::vector<double> N, dN;
      if (q == 2) {
        N = {(1 - t) / 2, (1 + t) / 2};
        dN = {-0.5, 0.5};
      } else {
        N = {t * (t - 1) / 2, 1 - t * t, t * (t + 1) / 2};
        dN = {t - 0.5, -2 * t, t + 0.5};
      }
      std::array<double, 2> p{0, 0}, d{0, 0};
      for (int k = 0; k < q; ++k) {
        p[0] += N[static_cast<std::size_t>(k)] * px[static_cast<std::size_t>(k)][0];
        p[1] += N[static_cast<std::size_t>(k)] * px[static_cast<std::size_t>(k)][1];
        d[0] += dN[static_cast<std::size_t>(k)] * px[static_cast<std::size_t>(k)][0];
        d[1] += dN[static_cast<std::size_t>(k)] * px[static_cast<std::size_t>(k)][1];
      }
      const auto f = traction(p, d);
      for (int k = 0; k < q; ++k) {
        m.force(ids[static_cast<std::size_t>(k)], 1, w[gp] * N[static_cast<std::size_t>(k)] * f[0]);
        m.force(ids[static_cast<std::size_t>(k)], 2, w[gp] * N[static_cast<std::size_t>(k)] * f[1]);
      }
    }
  }
}

}  // namespace planetest
