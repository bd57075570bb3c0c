/*
 * Passes the shapes of the result plots to the element store and works out a member's local axes.
 * The polylines all go through `kantenzug`, which carries the joint's point number from one edge
 * to the next. Value edges can first be tested against a register of those already drawn;
 * `neue_laeufe` then cuts the polyline into runs of new edges, and each run is drawn as a chain of
 * its own.
 */
#include "fe/auswertung/plotelemente.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"

namespace {

// The edges of a polyline: the start point of each edge is the end point of
// the one before; `kante` stores one edge and answers its status.
template <typename Kante>
void kantenzug(std::int64_t n, Kante kante) {
  // Point number 0 leaves the choice of the point to the store. The number it writes to p[1]
  // becomes the start of the next edge, so a joint is passed on by number and not searched for
  // again.
  std::int64_t anfang = 0;
  for (std::int64_t i = 0; i + 1 < n; ++i) {
    std::int64_t p[2] = {anfang, 0};
    if (kante(i, p) != 0) return;
    anfang = p[1];
  }
}

void kreuz(const double* a, const double* b, double* c) {
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

double laenge(const double* a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

}  // namespace

void POLYLINIE(const std::int64_t& n, const double* x, const double* y) {
  kantenzug(n, [&](std::int64_t i, std::int64_t* p) {
    double ex[2] = {x[i], x[i + 1]}, ey[2] = {y[i], y[i + 1]};
    std::int64_t iel = 0;
    return KANTE(iel, p, ex, ey);
  });
}

void POLYLINIE_P(const std::int64_t& n, double* x, double* y) {
  // The store reads the pair (x(i), x(i+1)) where it stands.
  kantenzug(n, [&](std::int64_t i, std::int64_t* p) {
    std::int64_t iel = 0;
    return KANTE(iel, p, x + i, y + i);
  });
}

void POLYLINIE_W(const std::int64_t& n, const double* x, const double* y, const std::int64_t* w, const double* r) {
  kantenzug(n, [&](std::int64_t i, std::int64_t* p) {
    double ex[2] = {x[i], x[i + 1]}, ey[2] = {y[i], y[i + 1]};
    const double rw[2] = {r[i], r[i + 1]};
    std::int64_t iel = 0;
    return KANTEW(iel, p, ex, ey, w, rw);
  });
}

void SCHRAFFUR_POLYGON(const std::int64_t& n, const double* x, const double* y) {
  if (n < 3) return;
  const auto m = static_cast<std::size_t>(n);
  std::vector<double> xs(x, x + m), ys(y, y + m);
  // The -1 asks for a new point at every corner, unlike the 0 of the edges, which lets the store
  // reuse a live one.
  std::vector<std::int64_t> p(m, -1);
  std::int64_t iel = 0;
  SCHRAFFUR(iel, n, p.data(), xs.data(), ys.data());
}

int MARKE_XY(const double& x, const double& y) {
  std::int64_t iel = 0, p = 0;
  double xm = x, ym = y;
  return MARKE(iel, p, xm, ym);
}

int KREIS_XYR(const double& x, const double& y, const double& radius) {
  std::int64_t iel = 0, p[3] = {0, 0, 0};
  double kx[4] = {x, 0, 0, radius}, ky[4] = {y, 0, 0, 0};
  return KREIS(iel, p, kx, ky, 3);
}

// Builds b = a x v and c = b x a from the member direction a and a horizontal v square to it, so
// local y stays horizontal and local z points upward before the turn. A member along global x
// gives y = (0, 1, 0) and z = (0, 0, 1). A vertical member has no such v and takes global y
// instead.
int LOKALE_ACHSEN(const double* P, const double& winkel, double* T) {
  double a[3] = {P[3] - P[0], P[4] - P[1], P[5] - P[2]};
  double v[3] = {0.0, 1.0, 0.0};
  if (!(std::abs(a[0]) < 1e-8 && std::abs(a[1]) < 1e-8)) v[0] = -a[1], v[1] = a[0], v[2] = 0.0;
  double b[3], c[3];
  kreuz(a, v, b);
  kreuz(b, a, c);
  auto zeile = [T](int i, const double* e) {
    for (int j = 0; j < 3; ++j) T[j * 3 + i] = e[j];
  };
  zeile(0, a);
  zeile(1, c);
  zeile(2, b);
  const double la = laenge(a);
  // Testing `la` covers all three divisions below: v is never zero or parallel to a, so b and c
  // vanish only with a. On this return T holds the axes at their raw lengths.
  if (la < 1e-5) return 1;
  const double lb = laenge(b), lc = laenge(c);
  for (int j = 0; j < 3; ++j) a[j] /= la, b[j] /= lb, c[j] /= lc;
  // Turns y and z about the member: at 90 degrees y becomes the old b and z the old -c.
  const double s = std::sin(winkel), k = std::cos(winkel);
  double y[3], z[3];
  for (int j = 0; j < 3; ++j) {
    y[j] = k * c[j] + s * b[j];
    z[j] = k * b[j] - s * c[j];
  }
  zeile(0, a);
  zeile(1, y);
  zeile(2, z);
  return 0;
}

namespace kausw {
PlotObjekt::~PlotObjekt() {
  // After a failed `beginnen` the flag is still false, so no object is ended that was never
  // opened.
  if (offen_) OBJEND();
}

int PlotObjekt::beginnen() {
  nummer_ = 0;
  if (OBJBEG(nummer_) != 0) return 1;
  offen_ = true;
  return 0;
}

namespace {

// The cells of the register: far larger than the distance, so that the
// midpoints of two same edges lie in one cell or in neighbouring ones.
constexpr double kZelle = 1e-3;

bool gleich(double a, double b) { return std::fabs(a - b) <= kGleicherPunkt; }
bool gleicher_wert(double a, double b) {
  // The tolerance is relative above 1 and absolute below: 2e6 allows a difference of 0.002, 0.5
  // only 1e-9.
  return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// The runs of a polyline's edges that `neu` accepts, each drawn by `kette`
// (first point, point count).
template <typename Neu, typename Kette>
void neue_laeufe(std::int64_t n, Neu neu, Kette kette) {
  // `neu` is asked once per edge, in order, which matters because the register takes an edge in
  // when asked. With n = 5 and only edge 1 refused, the runs are (0, 2 points) and (2, 3 points).
  std::int64_t anfang = -1;
  for (std::int64_t i = 0; i + 1 < n; ++i) {
    if (neu(i)) {
      if (anfang < 0) anfang = i;
      continue;
    }
    if (anfang >= 0) kette(anfang, i - anfang + 1);
    anfang = -1;
  }
  if (anfang >= 0) kette(anfang, n - anfang);
}

}  // namespace

Kantenregister* SYLIN_KANTENREGISTER = nullptr;

bool Kantenregister::neu(double x1, double y1, double x2, double y2, double r1, double r2) {
  const double mx = (x1 + x2) * 0.5, my = (y1 + y2) * 0.5;
  // The midpoint is the same whichever way round the edge runs. Two equal edges can still fall
  // either side of a cell border, as 0.001995 and 0.002005 do (cells 1 and 2), hence the search
  // through the neighbouring cells.
  const Zelle z{static_cast<std::int64_t>(std::floor(mx / kZelle)), static_cast<std::int64_t>(std::floor(my / kZelle))};
  for (std::int64_t i = -1; i <= 1; ++i)
    for (std::int64_t j = -1; j <= 1; ++j) {
      const auto f = zellen_.find({z.x + i, z.y + j});
      if (f == zellen_.end()) continue;
      for (const Kante& k : f->second) {
        const bool vorwaerts = gleich(k.x1, x1) && gleich(k.y1, y1) && gleich(k.x2, x2) && gleich(k.y2, y2) &&
                               gleicher_wert(k.r1, r1) && gleicher_wert(k.r2, r2);
        const bool rueckwaerts = gleich(k.x1, x2) && gleich(k.y1, y2) && gleich(k.x2, x1) && gleich(k.y2, y1) &&
                                 gleicher_wert(k.r1, r2) && gleicher_wert(k.r2, r1);
        if (vorwaerts || rueckwaerts) return false;
      }
    }
  // Stored under its own cell only, since the search already covers the neighbours.
  zellen_[z].push_back({x1, y1, x2, y2, r1, r2});
  return true;
}

void polylinie_w_einmal(const std::int64_t& n, const double* x, const double* y, const std::int64_t* w,
                        const double* r, Kantenregister* register_) {
  if (!register_) return POLYLINIE_W(n, x, y, w, r);
  neue_laeufe(
      n, [&](std::int64_t i) { return register_->neu(x[i], y[i], x[i + 1], y[i + 1], r[i], r[i + 1]); },
      [&](std::int64_t a, std::int64_t m) { POLYLINIE_W(m, x + a, y + a, w, r + a); });
}

int objekt_polylinie(const std::int64_t& n, const double* x, const double* y, const std::int64_t* w,
                     const double* r, Kantenregister* register_) {
  // The answers are kept because the register must be asked before the object is opened, and a
  // second question would find every edge already taken in. Without a register all edges count as
  // new.
  std::vector<char> neu(static_cast<std::size_t>(std::max<std::int64_t>(n, 1)), 1);
  if (register_) {
    bool eine = false;
    for (std::int64_t i = 0; i + 1 < n; ++i)
      eine |= neu[std::size_t(i)] = register_->neu(x[i], y[i], x[i + 1], y[i + 1], r[i], r[i + 1]) ? 1 : 0;
    if (!eine) return 0;
  }
  std::int64_t objekt = 0;
  if (OBJBEG(objekt) != 0) return 1;
  neue_laeufe(
      n, [&](std::int64_t i) { return neu[std::size_t(i)] != 0; },
      [&](std::int64_t a, std::int64_t m) {
        // A refused edge ends only its own run; later runs are still drawn and the result stays 0.
        kantenzug(m, [&](std::int64_t i, std::int64_t* p) {
          double ex[2] = {x[a + i], x[a + i + 1]}, ey[2] = {y[a + i], y[a + i + 1]};
          const double rw[2] = {r[a + i], r[a + i + 1]};
          std::int64_t zeile = 0;
          return KANTEW(zeile, p, ex, ey, w, rw);
        });
      });
  OBJEND();
  return 0;
}
}  // namespace kausw
