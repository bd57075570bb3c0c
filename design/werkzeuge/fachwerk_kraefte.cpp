// The forces of a strut-and-tie model as a truss with hinged joints and rigid
// bearings. The frame solver that the design run calls gives every bar a
// token bending stiffness so that its matrix stays regular; that bending
// carries part of the load, the more the shorter the bars. The forces the run
// designs with are those of the hinged truss: of all bar forces and bearing
// reactions that balance the loads at every node, the ones of least
// complementary energy Σ N²·L/EA. For a statically determinate model they are
// the forces of statics whatever the stiffnesses, for an indeterminate one
// those of the hinged truss with the bars' stiffnesses, and for a mechanism
// that its loads happen not to move the least-energy ones.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "design/werkzeuge/fachwerk.h"

namespace {

using Vektor = std::vector<double>;

constexpr double kRadGrad = 0.01745329251994;

double skalar(const Vektor& a, const Vektor& b) {
  double s = 0;
  for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
  return s;
}

// A matrix given column by column, taken apart by one-sided Jacobi rotations
// (A V = U Σ): its columns become orthogonal (U Σ), V holds the rotations.
// Accurate also where the columns' scales differ by orders of magnitude (a
// bar of 1 mm beside bars of 2 m).
struct Zerlegung {
  std::vector<Vektor> us;  // the orthogonal columns U Σ
  std::vector<Vektor> v;   // the columns of V
  Vektor sigma;
  double grenze = 0;       // singular values at or below it count as 0

  Zerlegung(std::vector<Vektor> spalten, double rang_toleranz) : us(std::move(spalten)) {
    const std::size_t n = us.size();
    v.assign(n, Vektor(n, 0.0));
    for (std::size_t j = 0; j < n; ++j) v[j][j] = 1;
    for (int runde = 0; runde < 100; ++runde) {
      bool gedreht = false;
      for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
          const double a = skalar(us[i], us[i]), b = skalar(us[j], us[j]), g = skalar(us[i], us[j]);
          if (a == 0 || b == 0 || std::abs(g) <= 1e-15 * std::sqrt(a * b)) continue;
          gedreht = true;
          const double zeta = (b - a) / (2 * g);
          const double t = (zeta >= 0 ? 1.0 : -1.0) / (std::abs(zeta) + std::sqrt(1 + zeta * zeta));
          const double c = 1 / std::sqrt(1 + t * t), s = c * t;
          auto drehen = [&](Vektor& x, Vektor& y) {
            for (std::size_t k = 0; k < x.size(); ++k) {
              const double xk = x[k], yk = y[k];
              x[k] = c * xk - s * yk;
              y[k] = s * xk + c * yk;
            }
          };
          drehen(us[i], us[j]);
          drehen(v[i], v[j]);
        }
      if (!gedreht) break;
    }
    sigma.resize(n);
    double groesste = 0;
    for (std::size_t j = 0; j < n; ++j) groesste = std::max(groesste, sigma[j] = std::sqrt(skalar(us[j], us[j])));
    grenze = rang_toleranz * groesste;
  }
  // The least-squares solution of A x = b of least norm.
  Vektor loesung(const Vektor& b) const {
    Vektor x(v.size(), 0.0);
    for (std::size_t j = 0; j < us.size(); ++j) {
      if (sigma[j] <= grenze) continue;
      const double f = skalar(us[j], b) / (sigma[j] * sigma[j]);
      for (std::size_t k = 0; k < x.size(); ++k) x[k] += f * v[j][k];
    }
    return x;
  }
  // b less its part in the span of A.
  void abziehen(Vektor& b) const {
    for (std::size_t j = 0; j < us.size(); ++j) {
      if (sigma[j] <= grenze) continue;
      const double f = skalar(us[j], b) / (sigma[j] * sigma[j]);
      for (std::size_t k = 0; k < b.size(); ++k) b[k] -= f * us[j][k];
    }
  }
};

}  // namespace

namespace kfw {

bool gelenkfachwerk(Stabwerk& w) {
  const std::size_t m = 2 * w.knoten.size();
  auto knoten = [&](std::int64_t p) {
    for (std::size_t i = 0; i < w.knoten.size(); ++i)
      if (w.knoten[i].punkt == p) return std::ptrdiff_t(i);
    return std::ptrdiff_t(-1);
  };
  w.n.assign(w.glieder.size(), 0.0);
  w.reaktion.assign(w.lager.size(), {0.0, 0.0});
  // The loads at the nodes (solver axes, kN).
  Vektor last(m, 0.0);
  for (const auto& l : w.lasten) {
    const auto i = knoten(l.punkt);
    if (i < 0) return false;  // on a point no bar reaches
    last[std::size_t(2 * i) + std::size_t(l.richtung - 1)] += l.wert;
  }
  // The node equilibrium: a column per bar (its unit direction at its two
  // nodes: a tension pulls each end towards the other) and per direction a
  // bearing holds (the solver's local axes turned by the bearing's angle:
  // along the plate (cos, -sin), normal to it (sin, cos)); a bearing on a
  // point no bar reaches holds nothing.
  struct Richtung {
    std::size_t lager;
    int achse;  // 0 along the plate, 1 normal to it
  };
  std::vector<Vektor> lagerspalten;
  std::vector<Richtung> richtungen;
  for (std::size_t b = 0; b < w.lager.size(); ++b) {
    const auto& l = w.lager[b];
    const auto i = knoten(l.punkt);
    if (i < 0) continue;
    const double c = std::cos(l.winkel * kRadGrad), s = std::sin(l.winkel * kRadGrad);
    for (int achse = l.laengs < 0 ? 0 : 1; achse <= 1; ++achse) {
      Vektor v(m, 0.0);
      v[std::size_t(2 * i)] = achse == 0 ? c : s;
      v[std::size_t(2 * i + 1)] = achse == 0 ? -s : c;
      lagerspalten.push_back(std::move(v));
      richtungen.push_back({b, achse});
    }
  }
  // With N = s·y and s = sqrt(EA/L) the energy is |y|² (s scaled so that
  // the largest is 1): the forces are the least-norm y that balance the
  // loads, the reactions free (rigid bearings cost no energy).
  struct Stab {
    std::size_t i, j;  // the nodes' first rows
    double ex, ey, s;
  };
  std::vector<Stab> staebe;
  double groesste_skala = 0;
  for (const auto& g : w.glieder) {
    const auto i = std::size_t(knoten(g.p1)), j = std::size_t(knoten(g.p2));
    const auto &a = w.knoten[i], &b = w.knoten[j];
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    staebe.push_back({2 * i, 2 * j, (b.x - a.x) / l, (b.y - a.y) / l, std::sqrt(g.ea / l)});
    groesste_skala = std::max(groesste_skala, staebe.back().s);
  }
  std::vector<Vektor> stabspalten;
  for (auto& s : staebe) {
    s.s /= groesste_skala;
    Vektor v(m, 0.0);
    v[s.i] = s.ex * s.s, v[s.i + 1] = s.ey * s.s;
    v[s.j] = -s.ex * s.s, v[s.j + 1] = -s.ey * s.s;
    stabspalten.push_back(std::move(v));
  }
  // The bearings take any part of the loads in the span of their
  // directions: the bars carry the rest, with least energy.
  const Zerlegung lagerteil(lagerspalten, 1e-9);
  for (auto& v : stabspalten) lagerteil.abziehen(v);
  Vektor rest(m);
  for (std::size_t k = 0; k < m; ++k) rest[k] = -last[k];
  Vektor frei = rest;
  lagerteil.abziehen(frei);
  const Vektor y = Zerlegung(stabspalten, 1e-12).loesung(frei);
  for (std::size_t g = 0; g < staebe.size(); ++g) {
    const auto& s = staebe[g];
    w.n[g] = s.s * y[g];
    rest[s.i] -= s.ex * w.n[g], rest[s.i + 1] -= s.ey * w.n[g];
    rest[s.j] += s.ex * w.n[g], rest[s.j + 1] += s.ey * w.n[g];
  }
  // The reactions balance what the bars leave at the bearings' nodes; where
  // no energy fixes them (two bearings holding one direction at a node),
  // the least-norm ones: such bearings share alike.
  const Vektor r = lagerteil.loesung(rest);
  for (std::size_t k = 0; k < richtungen.size(); ++k) {
    w.reaktion[richtungen[k].lager][std::size_t(richtungen[k].achse)] = r[k];
    for (std::size_t z = 0; z < m; ++z) rest[z] -= r[k] * lagerspalten[k][z];
  }
  // What neither bars nor bearings take at a node must be nothing against
  // the smallest load of the model (a load that the bars cannot carry is
  // refused whatever the other loads are), beyond the rounding of the
  // largest force.
  double kleinste_last = 0, groesste = 0;
  for (std::size_t i = 0; 2 * i < m; ++i) {
    const double p = std::hypot(last[2 * i], last[2 * i + 1]);
    if (p > 0 && (kleinste_last == 0 || p < kleinste_last)) kleinste_last = p;
    groesste = std::max(groesste, p);
  }
  for (const double n : w.n) groesste = std::max(groesste, std::abs(n));
  for (const double x : r) groesste = std::max(groesste, std::abs(x));
  const double grenze = std::max(1e-6 * kleinste_last, 1e-10 * groesste);
  for (std::size_t i = 0; 2 * i < m; ++i)
    if (std::hypot(rest[2 * i], rest[2 * i + 1]) > grenze) return false;
  // A force of the order of the rounding is none (and never -0).
  for (double& n : w.n) n = std::abs(n) <= 1e-8 * groesste ? 0.0 : n;
  for (auto& r2 : w.reaktion)
    for (double& x : r2) x = std::abs(x) <= 1e-8 * groesste ? 0.0 : x;
  return true;
}

}  // namespace kfw
