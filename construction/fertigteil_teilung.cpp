// The geometry of the division: strips, element outlines and openings.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "construction/fertigteil.h"
#include "construction/fertigteil_aufteilen.h"
#include "core/base/curves.h"
#include "core/base/geom2d.h"

namespace {

constexpr double kZweiPi = 6.283185307179586;

// Signed distance of P from the line P1 -> P2 (positive to the left).
double abstand(double x1, double y1, double x2, double y2, double px, double py) {
  double fx = 0, fy = 0, d = 0, t = 0;
  V2LOTF(x1, y1, x2, y2, px, py, fx, fy, d, t);
  return d;
}

bool innen(const kfiligran::Polygon& p, double x, double y) {
  std::vector<double> px(p.x), py(p.y);
  px.push_back(p.x.empty() ? 0 : p.x.front());
  py.push_back(p.y.empty() ? 0 : p.y.front());
  std::int64_t f = 0;
  if (V2PINF(p.n(), px.data(), py.data(), 1, &x, &y, &f) != 0) return false;
  return f == -1;
}

}  // namespace

int FILIGRAN_STREIFEN_KANTE(const std::int64_t& s, std::int64_t& zustand, const std::int64_t& L, const double* lx,
                            const double* ly, double* x, double* y, const double& bmax, const double& toleranz,
                            const std::int64_t& ld) {
  const double t = toleranz, o = bmax - t;
  auto p1 = [&](std::int64_t j, const double* a) { return a[j - 1]; };
  auto p2 = [&](std::int64_t j, const double* a) { return a[ld + j - 1]; };
  double ax, ay, bx, by;  // reference line, strip on its left
  if (s <= L) {
    ax = p1(s, lx), ay = p1(s, ly), bx = p2(s, lx), by = p2(s, ly);
  } else {
    ax = p2(L, lx), ay = p2(L, ly), bx = p1(L, lx), by = p1(L, ly);
  }
  const bool mitte = s > 1 && s <= L;
  const double m = abstand(ax, ay, bx, by, x[0], y[0]), u = abstand(ax, ay, bx, by, x[1], y[1]);
  // Intersection of the edge with a line: point and parameter on the edge.
  auto schnitt = [&](double qx1, double qy1, double qx2, double qy2, double& sx, double& sy, double& t1) {
    double t2 = 0;
    return V2SGEGE(x[0], y[0], x[1], y[1], qx1, qy1, qx2, qy2, sx, sy, t1, t2);
  };
  auto vorige = [&](double& sx, double& sy, double& t1) {
    return schnitt(p1(s - 1, lx), p1(s - 1, ly), p2(s - 1, lx), p2(s - 1, ly), sx, sy, t1);
  };
  double sx = 0, sy = 0, t1 = 0;
  if (m <= t && u <= t) {
    zustand = 0;
  } else if (u > t && m <= t) {
    zustand = 1;
    if (m < -t) {
      if (schnitt(ax, ay, bx, by, sx, sy, t1) != 0) return 1;
      x[0] = sx;
      y[0] = sy;
    }
    if (mitte) {
      if (vorige(sx, sy, t1) != 0) return 1;
      if (t1 <= 1 + t) {
        x[1] = sx;
        y[1] = sy;
      }
    }
  } else if (m > t && u > t) {
    zustand = 2;
    if (mitte) {
      if (m >= o && u >= o) {
        zustand = 0;
      } else if (m >= o || u >= o) {
        if (vorige(sx, sy, t1) != 0) return 1;
        const int k = m >= o ? 0 : 1;
        x[k] = sx;
        y[k] = sy;
      }
    }
  } else if (m > t && u <= t) {
    zustand = 3;
    if (u < -t) {
      if (schnitt(ax, ay, bx, by, sx, sy, t1) != 0) return 1;
      x[1] = sx;
      y[1] = sy;
    }
    if (mitte) {
      if (vorige(sx, sy, t1) != 0) return 1;
      if (t1 >= -t) {
        x[0] = sx;
        y[0] = sy;
      }
    }
  }
  return 0;
}

namespace kfiligran {

Teilung teilung(const Polygon& umriss, double a, double rx, double ry, Anordnung art, double w, double B) {
  Teilung t;
  const double ux = std::cos(a), uy = std::sin(a);
  for (std::int64_t i = 0; i < umriss.n(); ++i) {
    const double d = abstand(rx, ry, rx + ux, ry + uy, umriss.x[static_cast<std::size_t>(i)],
                             umriss.y[static_cast<std::size_t>(i)]);
    t.dmax = std::max(t.dmax, d);
    t.dmin = std::min(t.dmin, d);
  }
  const double W = t.dmax - t.dmin;
  if (W - B < 1e-4 || B <= 0) return t;
  double b1 = w;
  switch (art) {
    case Anordnung::zentrisch: b1 = W / 2 - std::floor(W / 2 / B) * B; break;
    case Anordnung::von_links: b1 = w; break;
    case Anordnung::von_rechts: b1 = (W - w) - std::floor((W - w) / B) * B; break;
    case Anordnung::zwangspunkt: b1 = t.dmax - std::floor(t.dmax / B) * B; break;
  }
  for (double c = b1;; c += B) {
    t.c.push_back(c);
    if (W - c <= B + 1e-4) break;
  }
  return t;
}

namespace {

// The parts of a counter-clockwise polygon left of the line through O in
// direction v. Where the outline leaves the half-plane the part follows the
// line in direction v (the inside on its left) to the next point where the
// outline comes back, so a concave outline cut by the line falls into as
// many parts as it has. Points within the tolerance of the line count as
// inside.
std::vector<Polygon> links_von(const Polygon& p, double ox, double oy, double vx, double vy) {
  constexpr double t = 1e-4;
  const std::int64_t n = p.n() - 1;
  std::vector<Polygon> teile;
  if (n < 3) return teile;
  const double l = std::hypot(vx, vy);
  vx /= l;
  vy /= l;
  auto d = [&](std::int64_t i) {
    const auto I = static_cast<std::size_t>(i % n);
    return vx * (p.y[I] - oy) - vy * (p.x[I] - ox);
  };
  // Nodes of the outline inside the half-plane, with the crossings:
  // kind 0 corner, 1 entry, 2 exit; tau = position along v.
  struct Knoten {
    double x, y, tau;
    int art;
  };
  std::vector<Knoten> k;
  bool alle_innen = true, kreuzung = false;
  for (std::int64_t i = 0; i < n; ++i) {
    const auto I = static_cast<std::size_t>(i), J = static_cast<std::size_t>((i + 1) % n);
    const double di = d(i), dj = d(i + 1);
    const bool ii = di >= -t, ij = dj >= -t;
    alle_innen = alle_innen && ii;
    if (ii) k.push_back({p.x[I], p.y[I], 0, 0});
    if (ii != ij) {
      kreuzung = true;
      // The crossing: on the line, or the corner within the tolerance.
      double sx, sy;
      if (std::abs(di) <= t) {
        sx = p.x[I], sy = p.y[I];
      } else if (std::abs(dj) <= t) {
        sx = p.x[J], sy = p.y[J];
      } else {
        const double f = di / (di - dj);
        sx = p.x[I] + f * (p.x[J] - p.x[I]);
        sy = p.y[I] + f * (p.y[J] - p.y[I]);
      }
      k.push_back({sx, sy, vx * (sx - ox) + vy * (sy - oy), ii ? 2 : 1});
    }
  }
  if (!kreuzung) {
    if (alle_innen) teile.push_back(p);
    return teile;
  }
  std::vector<bool> benutzt(k.size(), false);
  for (std::size_t s0 = 0; s0 < k.size(); ++s0) {
    if (k[s0].art != 1 || benutzt[s0]) continue;
    Polygon q;
    std::size_t j = s0;
    for (std::size_t schritte = 0; schritte <= 2 * k.size(); ++schritte) {
      if (k[j].art == 1) {
        if (benutzt[j]) break;
        benutzt[j] = true;
      }
      q.x.push_back(k[j].x);
      q.y.push_back(k[j].y);
      if (k[j].art == 2) {
        // Along the line to the nearest entry ahead.
        std::size_t best = k.size();
        for (std::size_t e = 0; e < k.size(); ++e)
          if (k[e].art == 1 && k[e].tau >= k[j].tau - 1e-9 && (best == k.size() || k[e].tau < k[best].tau))
            best = e;
        if (best == k.size()) break;
        j = best;
      } else {
        j = (j + 1) % k.size();
      }
    }
    std::int64_t m = q.n();
    if (m < 3) continue;
    q.x.push_back(q.x.front());
    q.y.push_back(q.y.front());
    ++m;
    FILIGRAN_POLYGON_DOPPELT(m, q.x.data(), q.y.data());
    q.x.resize(static_cast<std::size_t>(m));
    q.y.resize(static_cast<std::size_t>(m));
    double F = 0;
    V2FPOLY(m, q.x.data(), q.y.data(), F);
    if (m >= 4 && F > 1e-8) teile.push_back(q);
  }
  return teile;
}

}  // namespace

int streifen_elemente(const Polygon& umriss, const std::vector<double>& lx, const std::vector<double>& ly,
                      double B, std::vector<Polygon>& elemente) {
  const std::size_t L = lx.size() / 2;
  elemente.clear();
  // Strip s lies left of line s and right of line s - 1.
  for (std::size_t s = 1; s <= L + 1; ++s) {
    std::vector<Polygon> teile = {umriss};
    if (s <= L) {
      std::vector<Polygon> neu;
      for (const auto& q : teile)
        for (auto& r : links_von(q, lx[s - 1], ly[s - 1], lx[L + s - 1] - lx[s - 1], ly[L + s - 1] - ly[s - 1]))
          neu.push_back(r);
      teile = neu;
    }
    if (s > 1) {
      std::vector<Polygon> neu;
      for (const auto& q : teile)
        for (auto& r : links_von(q, lx[L + s - 2], ly[L + s - 2], lx[s - 2] - lx[L + s - 2], ly[s - 2] - ly[L + s - 2]))
          neu.push_back(r);
      teile = neu;
    }
    for (auto& q : teile) {
      std::int64_t n = q.n();
      FILIGRAN_POLYGON_KOLLINEAR(n, q.x.data(), q.y.data());
      q.x.resize(static_cast<std::size_t>(n));
      q.y.resize(static_cast<std::size_t>(n));
      elemente.push_back(q);
    }
  }
  (void)B;
  return 0;
}

namespace {

// Intersections of the line of element edge i with the opening's edges
// (parameter on the opening edge within -0.1..1.1): point, parameter along
// the element edge, opening edge.
struct Schnitt {
  double x, y, t;
  std::int64_t j;
};
int kantenschnitte(const Polygon& el, std::int64_t i, const Polygon& db, std::vector<Schnitt>& s) {
  const auto I = static_cast<std::size_t>(i);
  for (std::int64_t j = 0; j + 1 < db.n(); ++j) {
    const auto J = static_cast<std::size_t>(j);
    double sx = 0, sy = 0, t1 = 0, t2 = 0;
    if (V2SGEGE(el.x[I], el.y[I], el.x[I + 1], el.y[I + 1], db.x[J], db.y[J], db.x[J + 1], db.y[J + 1], sx, sy, t1,
                t2) != 0)
      continue;
    if (t2 >= -0.1 && t2 <= 1.1) s.push_back({sx, sy, t1, j});
  }
  return 0;
}

}  // namespace

int ausschneiden(Polygon& el, const Polygon& db) {
  const std::int64_t ne = el.n() - 1, nd = db.n() - 1;
  std::int64_t zahl = 0, kante = -1;
  Schnitt A{}, B{};
  for (std::int64_t i = 0; i < ne; ++i) {
    std::vector<Schnitt> s;
    kantenschnitte(el, i, db, s);
    for (const auto& q : s) {
      ++zahl;
      if (zahl == 3) return 2;
      if (zahl == 2) {
        kante = i;
        A = q;
      }
    }
    if (zahl == 2 && kante == i) {
      // Of the two crossings the one farther along the edge is A, the
      // nearer one B.
      std::vector<Schnitt> beide;
      kantenschnitte(el, i, db, beide);
      if (beide.size() != 2) return 2;
      A = beide[0].t >= beide[1].t ? beide[0] : beide[1];
      B = beide[0].t >= beide[1].t ? beide[1] : beide[0];
    }
  }
  if (zahl != 2) return 2;
  const auto I = static_cast<std::size_t>(kante);
  Polygon neu;
  neu.x.push_back(A.x);
  neu.y.push_back(A.y);
  for (std::int64_t k = 1; k <= ne; ++k) {
    const auto q = static_cast<std::size_t>((kante + k) % ne);
    neu.x.push_back(el.x[q]);
    neu.y.push_back(el.y[q]);
  }
  neu.x.push_back(B.x);
  neu.y.push_back(B.y);
  std::int64_t j = B.j;
  neu.x.push_back(db.x[static_cast<std::size_t>(j)]);
  neu.y.push_back(db.y[static_cast<std::size_t>(j)]);
  bool zu = false;
  for (std::int64_t k = 0; k < nd && !zu; ++k) {
    j = (j - 1 + nd) % nd;
    const auto J = static_cast<std::size_t>(j);
    // Edge j from its later point j + 1 back to its earlier point j.
    double w = 0;
    V2WGEGE(el.x[I], el.y[I], el.x[I + 1], el.y[I + 1], db.x[J + 1], db.y[J + 1], db.x[J], db.y[J], w);
    const double pi = kZweiPi / 2;
    const bool parallel = w < 1e-4 || w > kZweiPi - 1e-4 || std::abs(w - pi) < 1e-4;
    if (!parallel) {
      double sx = 0, sy = 0, t1 = 0, t2 = 0;
      if (V2SGEGE(el.x[I], el.y[I], el.x[I + 1], el.y[I + 1], db.x[J + 1], db.y[J + 1], db.x[J], db.y[J], sx, sy,
                  t1, t2) != 0)
        return 1;
      if (std::hypot(sx - A.x, sy - A.y) < 1e-4) {
        neu.x.push_back(A.x);
        neu.y.push_back(A.y);
        zu = true;
        break;
      }
    }
    neu.x.push_back(db.x[J]);
    neu.y.push_back(db.y[J]);
  }
  if (!zu) return 1;
  std::int64_t n = neu.n();
  FILIGRAN_POLYGON_DOPPELT(n, neu.x.data(), neu.y.data());
  FILIGRAN_POLYGON_KOLLINEAR(n, neu.x.data(), neu.y.data());
  neu.x.resize(static_cast<std::size_t>(n));
  neu.y.resize(static_cast<std::size_t>(n));
  el = neu;
  return 0;
}

int durchbrueche_verteilen(const std::vector<Polygon>& durchbrueche, std::vector<Polygon>& elemente,
                           std::vector<std::vector<int>>& je_element, std::vector<int>& offen) {
  je_element.assign(elemente.size(), {});
  offen.clear();
  for (std::size_t o = 0; o < durchbrueche.size(); ++o) {
    const Polygon& db = durchbrueche[o];
    bool erledigt = false;
    for (std::size_t e = 0; e < elemente.size(); ++e) {
      Polygon& el = elemente[e];
      bool drin = false;
      for (std::int64_t k = 0; k + 1 < db.n() && !drin; ++k)
        drin = innen(el, db.x[static_cast<std::size_t>(k)], db.y[static_cast<std::size_t>(k)]);
      if (!drin) continue;
      bool kreuzt = false;
      for (std::int64_t i = 0; i + 1 < el.n() && !kreuzt; ++i) {
        std::vector<Schnitt> s;
        kantenschnitte(el, i, db, s);
        for (const auto& q : s) kreuzt = kreuzt || (q.t >= 0 && q.t <= 1);
      }
      if (!kreuzt) {
        je_element[e].push_back(static_cast<int>(o) + 1);
        erledigt = true;
        break;
      }
      const int rc = ausschneiden(el, db);
      if (rc == 1) return 1;
      if (rc == 0) erledigt = true;
    }
    if (!erledigt) offen.push_back(static_cast<int>(o) + 1);
  }
  return 0;
}

}  // namespace kfiligran
