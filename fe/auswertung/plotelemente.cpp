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
  if (la < 1e-5) return 1;
  const double lb = laenge(b), lc = laenge(c);
  for (int j = 0; j < 3; ++j) a[j] /= la, b[j] /= lb, c[j] /= lc;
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
  if (offen_) OBJEND();
}

int PlotObjekt::beginnen() {
  nummer_ = 0;
  if (OBJBEG(nummer_) != 0) return 1;
  offen_ = true;
  return 0;
}

int objekt_polylinie(const std::int64_t& n, const double* x, const double* y, const std::int64_t* w,
                     const double* r) {
  std::int64_t objekt = 0;
  if (OBJBEG(objekt) != 0) return 1;
  kantenzug(n, [&](std::int64_t i, std::int64_t* p) {
    double ex[2] = {x[i], x[i + 1]}, ey[2] = {y[i], y[i + 1]};
    const double rw[2] = {r[i], r[i + 1]};
    std::int64_t zeile = 0;
    return KANTEW(zeile, p, ex, ey, w, rw);
  });
  OBJEND();
  return 0;
}
}  // namespace kausw
