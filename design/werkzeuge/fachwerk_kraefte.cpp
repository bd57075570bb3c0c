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
//
// By the force method: the equilibrium depends on the geometry, the loads
// and the bearings alone, which a design run keeps through all its
// solutions, so it is taken apart once (`Gelenkfachwerk`): one set of bar
// forces N0 that balances the loads and the self-stress states Z (bar
// forces that balance nothing, orthonormal). A solution with the bars'
// stiffnesses then only picks N = N0 + Z·a of least energy, a system of as
// many unknowns as the model has redundant bars (none for a determinate
// model, whose N0 are the forces).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>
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
// bar of 1 mm beside bars of 2 m). Columns at different nodes are
// orthogonal as they stand, so a column of U Σ keeps to one node: it is
// applied through its rows that are not 0.
struct Zerlegung {
  std::vector<Vektor> us;  // the orthogonal columns U Σ
  std::vector<Vektor> v;   // the columns of V
  Vektor sigma;
  double grenze = 0;       // singular values at or below it count as 0
  std::vector<std::vector<std::size_t>> zeilen;  // the rows of each column of U Σ that are not 0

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
    zeilen.resize(n);
    for (std::size_t j = 0; j < n; ++j)
      for (std::size_t k = 0; k < us[j].size(); ++k)
        if (us[j][k] != 0) zeilen[j].push_back(k);
  }
  // The least-squares solution of A x = b of least norm.
  Vektor loesung(const Vektor& b) const {
    Vektor x(v.size(), 0.0);
    for (std::size_t j = 0; j < us.size(); ++j) {
      if (sigma[j] <= grenze) continue;
      const double f = anteil(j, b);
      for (std::size_t k = 0; k < x.size(); ++k) x[k] += f * v[j][k];
    }
    return x;
  }
  // b less its part in the span of A.
  void abziehen(Vektor& b) const {
    for (std::size_t j = 0; j < us.size(); ++j) {
      if (sigma[j] <= grenze) continue;
      const double f = anteil(j, b);
      for (const std::size_t k : zeilen[j]) b[k] -= f * us[j][k];
    }
  }

 private:
  // (U Σ)_jᵀ b / σ_j².
  double anteil(std::size_t j, const Vektor& b) const {
    double s = 0;
    for (const std::size_t k : zeilen[j]) s += us[j][k] * b[k];
    return s / (sigma[j] * sigma[j]);
  }
};

// Householder's QR of the bars' columns, column by column: a column whose
// rest in the rows not yet taken falls to 1e-12 of the largest column is
// spanned by the columns before (a redundant bar) and passed over; any
// other takes the row of its largest entry there for R's next row. A
// reflector touches only the rows where its column is not 0 (a bar reaches
// two nodes), so the columns stay as sparse as the truss, and a column it
// does not meet stays as it is.
struct Qr {
  std::vector<Vektor> a;  // R in the rows taken, each reflector in the others
  std::vector<std::vector<std::size_t>> zeilen;  // a reflector's rows that are not 0
  std::vector<std::size_t> zeile;                // the row each reflector takes
  Vektor beta, diagonale;                        // the reflectors' 2/|v|² and R's diagonal
  std::vector<std::size_t> basis, uebrige;       // the columns of R's rows, the others

  explicit Qr(std::vector<Vektor> spalten) : a(std::move(spalten)) {
    const std::size_t n = a.size(), m = n ? a[0].size() : 0;
    std::vector<char> genommen(m, 0);
    double bezug = 0;
    for (const auto& v : a) bezug = std::max(bezug, std::sqrt(skalar(v, v)));
    for (std::size_t j = 0; j < n; ++j) {
      Vektor& v = a[j];
      std::vector<std::size_t> z;
      double q = 0;
      std::size_t p = m;
      for (std::size_t r = 0; r < m; ++r)
        if (!genommen[r] && v[r] != 0) {
          q += v[r] * v[r];
          z.push_back(r);
          if (p == m || std::abs(v[r]) > std::abs(v[p])) p = r;
        }
      const double norm = std::sqrt(q);
      if (norm == 0 || norm <= 1e-12 * bezug) {
        uebrige.push_back(j);
        continue;
      }
      const double alpha = v[p] >= 0 ? -norm : norm;
      v[p] -= alpha;
      double vv = 0;
      for (const std::size_t r : z) vv += v[r] * v[r];
      genommen[p] = 1;
      beta.push_back(2 / vv);
      diagonale.push_back(alpha);
      zeilen.push_back(std::move(z));
      zeile.push_back(p);
      basis.push_back(j);
      for (std::size_t i = j + 1; i < n; ++i) spiegeln(basis.size() - 1, a[i]);
    }
  }
  std::size_t rang() const { return basis.size(); }
  // x := H_k x.
  void spiegeln(std::size_t k, Vektor& x) const {
    const Vektor& v = a[basis[k]];
    double d = 0;
    for (const std::size_t r : zeilen[k]) d += v[r] * x[r];
    if (d == 0) return;
    d *= beta[k];
    for (const std::size_t r : zeilen[k]) x[r] -= d * v[r];
  }
  // The entries of Qᵀ x in R's rows.
  Vektor oben(const Vektor& x) const {
    Vektor c(rang());
    for (std::size_t i = 0; i < rang(); ++i) c[i] = x[zeile[i]];
    return c;
  }
  // Solves R11 y = c (R's rows and the columns of the basis).
  Vektor rueckwaerts(Vektor c) const {
    for (std::size_t i = rang(); i-- > 0;) {
      for (std::size_t l = i + 1; l < rang(); ++l) c[i] -= a[basis[l]][zeile[i]] * c[l];
      c[i] /= diagonale[i];
    }
    return c;
  }
};

}  // namespace

namespace kfw {

struct Gelenkfachwerk::Teile {
  bool erreichbar = true;  // every load on a node of the bars
  std::size_t m = 0;
  Vektor last;             // the loads at the nodes (solver axes, kN)
  double kleinste_last = 0, groesste_last = 0;
  struct Stab {
    std::size_t i, j;      // the nodes' first rows
    double ex, ey, l;
  };
  std::vector<Stab> staebe;
  struct Richtung {
    std::size_t lager;
    int achse;             // 0 along the plate, 1 normal to it
  };
  std::vector<Richtung> richtungen;
  std::unique_ptr<Zerlegung> lagerteil;
  Vektor n0;               // bar forces that balance the loads
  std::vector<Vektor> z;   // the self-stress states, orthonormal
  double rest = 0;         // the largest part of the loads at a node that nothing takes

  void zerlegen(const Stabwerk& w);
};

Gelenkfachwerk::Gelenkfachwerk(const Stabwerk& w) {
  auto t = std::make_shared<Teile>();
  t->zerlegen(w);
  t_ = std::move(t);
}

void Gelenkfachwerk::Teile::zerlegen(const Stabwerk& w) {
  Teile& t = *this;
  const std::size_t m = t.m = 2 * w.knoten.size();
  auto knoten = [&](std::int64_t p) {
    for (std::size_t i = 0; i < w.knoten.size(); ++i)
      if (w.knoten[i].punkt == p) return std::ptrdiff_t(i);
    return std::ptrdiff_t(-1);
  };
  t.last.assign(m, 0.0);
  for (const auto& l : w.lasten) {
    const auto i = knoten(l.punkt);
    if (i < 0) {
      t.erreichbar = false;  // on a point no bar reaches
      return;
    }
    t.last[std::size_t(2 * i) + std::size_t(l.richtung - 1)] += l.wert;
  }
  for (std::size_t i = 0; 2 * i < m; ++i) {
    const double p = std::hypot(t.last[2 * i], t.last[2 * i + 1]);
    if (p > 0 && (t.kleinste_last == 0 || p < t.kleinste_last)) t.kleinste_last = p;
    t.groesste_last = std::max(t.groesste_last, p);
  }
  // The node equilibrium: a column per bar (its unit direction at its two
  // nodes: a tension pulls each end towards the other) and per direction a
  // bearing holds (the solver's local axes turned by the bearing's angle:
  // along the plate (cos, -sin), normal to it (sin, cos)); a bearing on a
  // point no bar reaches holds nothing.
  std::vector<Vektor> lagerspalten;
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
      t.richtungen.push_back({b, achse});
    }
  }
  std::vector<Vektor> stabspalten;
  for (const auto& g : w.glieder) {
    const auto i = std::size_t(knoten(g.p1)), j = std::size_t(knoten(g.p2));
    const auto &a = w.knoten[i], &b = w.knoten[j];
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    t.staebe.push_back({2 * i, 2 * j, (b.x - a.x) / l, (b.y - a.y) / l, l});
    const auto& s = t.staebe.back();
    Vektor v(m, 0.0);
    v[s.i] = s.ex, v[s.i + 1] = s.ey;
    v[s.j] = -s.ex, v[s.j + 1] = -s.ey;
    stabspalten.push_back(std::move(v));
  }
  // The bearings take any part of the loads in the span of their
  // directions (rigid bearings cost no energy): the bars balance the rest.
  t.lagerteil = std::make_unique<Zerlegung>(std::move(lagerspalten), 1e-9);
  for (auto& v : stabspalten) t.lagerteil->abziehen(v);
  Vektor frei(m);
  for (std::size_t k = 0; k < m; ++k) frei[k] = -t.last[k];
  t.lagerteil->abziehen(frei);
  const std::size_t nb = stabspalten.size();
  const Qr qr(std::move(stabspalten));
  const std::size_t rang = qr.rang();
  for (std::size_t k = 0; k < rang; ++k) qr.spiegeln(k, frei);
  // What the bars cannot balance: Q applied to the rows past the rank.
  Vektor rest = frei;
  for (const std::size_t r : qr.zeile) rest[r] = 0;
  for (std::size_t k = rang; k-- > 0;) qr.spiegeln(k, rest);
  for (std::size_t i = 0; 2 * i < m; ++i) t.rest = std::max(t.rest, std::hypot(rest[2 * i], rest[2 * i + 1]));
  // N0: the balancing forces of the bars of the basis, the others 0 (least
  // squares where the loads are not quite in reach).
  const Vektor x = qr.rueckwaerts(qr.oben(frei));
  t.n0.assign(nb, 0.0);
  for (std::size_t k = 0; k < rang; ++k) t.n0[qr.basis[k]] = x[k];
  // A self-stress state per bar passed over: a unit force in it and what
  // the bars of the basis need to balance that, orthonormalised
  // (Gram-Schmidt, twice).
  for (const std::size_t j : qr.uebrige) {
    const Vektor y = qr.rueckwaerts(qr.oben(qr.a[j]));
    Vektor z(nb, 0.0);
    for (std::size_t i = 0; i < rang; ++i) z[qr.basis[i]] = -y[i];
    z[j] = 1;
    for (int mal = 0; mal < 2; ++mal)
      for (const auto& e : t.z) {
        const double d = skalar(e, z);
        for (std::size_t k = 0; k < nb; ++k) z[k] -= d * e[k];
      }
    const double norm = std::sqrt(skalar(z, z));
    for (double& v : z) v /= norm;
    t.z.push_back(std::move(z));
  }
}

bool Gelenkfachwerk::kraefte(Stabwerk& w) const {
  const Teile& t = *t_;
  w.n.assign(w.glieder.size(), 0.0);
  w.reaktion.assign(w.lager.size(), {0.0, 0.0});
  if (!t.erreichbar) return false;
  // The forces of least energy Σ N²·f (f = L/EA) among N0 + Z·a: the
  // normal equations (Zᵀ F Z) a = -Zᵀ F N0, by Cholesky.
  Vektor& n = w.n;
  n = t.n0;
  const std::size_t d = t.z.size(), nb = n.size();
  if (d > 0) {
    Vektor f(nb);
    double groesste = 0;
    for (std::size_t k = 0; k < nb; ++k) groesste = std::max(groesste, f[k] = t.staebe[k].l / w.glieder[k].ea);
    for (double& v : f) v /= groesste;
    std::vector<Vektor> g(d, Vektor(d, 0.0));
    Vektor a(d, 0.0), fz(nb);
    for (std::size_t p = 0; p < d; ++p) {
      for (std::size_t k = 0; k < nb; ++k) fz[k] = f[k] * t.z[p][k];
      for (std::size_t q = 0; q <= p; ++q) g[p][q] = skalar(fz, t.z[q]);
      a[p] = -skalar(fz, t.n0);
    }
    for (std::size_t p = 0; p < d; ++p) {
      for (std::size_t q = 0; q < p; ++q) {
        for (std::size_t k = 0; k < q; ++k) g[p][q] -= g[p][k] * g[q][k];
        g[p][q] /= g[q][q];
      }
      for (std::size_t k = 0; k < p; ++k) g[p][p] -= g[p][k] * g[p][k];
      g[p][p] = std::sqrt(g[p][p]);
    }
    for (std::size_t p = 0; p < d; ++p) {
      for (std::size_t k = 0; k < p; ++k) a[p] -= g[p][k] * a[k];
      a[p] /= g[p][p];
    }
    for (std::size_t p = d; p-- > 0;) {
      for (std::size_t k = p + 1; k < d; ++k) a[p] -= g[k][p] * a[k];
      a[p] /= g[p][p];
    }
    for (std::size_t p = 0; p < d; ++p)
      for (std::size_t k = 0; k < nb; ++k) n[k] += a[p] * t.z[p][k];
  }
  // The reactions balance what the bars leave at the bearings' nodes; where
  // no energy fixes them (two bearings holding one direction at a node),
  // the least-norm ones: such bearings share alike.
  Vektor rest(t.m);
  for (std::size_t k = 0; k < t.m; ++k) rest[k] = -t.last[k];
  for (std::size_t k = 0; k < nb; ++k) {
    const auto& s = t.staebe[k];
    rest[s.i] -= s.ex * n[k], rest[s.i + 1] -= s.ey * n[k];
    rest[s.j] += s.ex * n[k], rest[s.j + 1] += s.ey * n[k];
  }
  const Vektor r = t.lagerteil->loesung(rest);
  for (std::size_t k = 0; k < t.richtungen.size(); ++k)
    w.reaktion[t.richtungen[k].lager][std::size_t(t.richtungen[k].achse)] = r[k];
  // What neither bars nor bearings take at a node must be nothing against
  // the smallest load of the model (a load that the bars cannot carry is
  // refused whatever the other loads are), beyond the rounding of the
  // largest force.
  double groesste = t.groesste_last;
  for (const double v : n) groesste = std::max(groesste, std::abs(v));
  for (const double x : r) groesste = std::max(groesste, std::abs(x));
  if (t.rest > std::max(1e-6 * t.kleinste_last, 1e-10 * groesste)) return false;
  // A force of the order of the rounding is none (and never -0).
  for (double& v : w.n) v = std::abs(v) <= 1e-8 * groesste ? 0.0 : v;
  for (auto& r2 : w.reaktion)
    for (double& x : r2) x = std::abs(x) <= 1e-8 * groesste ? 0.0 : x;
  return true;
}

}  // namespace kfw
