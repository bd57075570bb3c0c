#include "fe/modell/knotenindex.h"

#include <algorithm>
#include <cmath>

#include "fe/modell/knoten.h"

namespace kfe {

namespace {
// Cells are sized for about two nodes each; the cell count stays within a
// few times the node count for any spread of the points.
constexpr double kJeZelle = 2.0;
}  // namespace

KnotenIndex::KnotenIndex(const double* px, const double* py, const std::int64_t* tabelle, std::int64_t n)
    : px_(px), py_(py) {
  std::vector<std::int64_t> p;
  double xa = 0, xb = 0, ya = 0, yb = 0;
  for (std::int64_t j = 1; j <= n; ++j) {
    if (tabelle[j] <= 0) continue;
    if (p.empty()) xa = xb = px[j], ya = yb = py[j];
    xa = std::min(xa, px[j]), xb = std::max(xb, px[j]);
    ya = std::min(ya, py[j]), yb = std::max(yb, py[j]);
    p.push_back(j);
  }
  x0_ = xa, y0_ = ya;
  const double m = static_cast<double>(p.size()) / kJeZelle;
  const double w = xb - xa, h = yb - ya;
  zelle_ = m >= 1.0 ? std::sqrt(w * h / m) : 0.0;
  if (!(zelle_ > 0.0)) zelle_ = std::max(w, h) / std::max(m, 1.0);
  if (!(zelle_ > 0.0)) zelle_ = 1.0;
  const double grenze = 4.0 * static_cast<double>(p.size()) + 16.0;
  while ((std::floor(w / zelle_) + 1.0) * (std::floor(h / zelle_) + 1.0) > grenze) zelle_ *= 1.5;
  nx_ = static_cast<std::int64_t>(std::floor(w / zelle_)) + 1;
  ny_ = static_cast<std::int64_t>(std::floor(h / zelle_)) + 1;
  // Counting sort by cell; within a cell the points keep ascending order.
  anfang_.assign(static_cast<std::size_t>(nx_ * ny_ + 1), 0);
  std::vector<std::int64_t> zellen(p.size());
  for (std::size_t k = 0; k < p.size(); ++k) {
    zellen[k] = reihe(py[p[k]]) * nx_ + spalte(px[p[k]]);
    ++anfang_[static_cast<std::size_t>(zellen[k] + 1)];
  }
  for (std::size_t c = 1; c < anfang_.size(); ++c) anfang_[c] += anfang_[c - 1];
  punkte_.resize(p.size());
  std::vector<std::int64_t> pos(anfang_.begin(), anfang_.end() - 1);
  for (std::size_t k = 0; k < p.size(); ++k) punkte_[static_cast<std::size_t>(pos[std::size_t(zellen[k])]++)] = p[k];
}

std::int64_t KnotenIndex::spalte(double x) const {
  return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor((x - x0_) / zelle_)), 0, nx_ - 1);
}

std::int64_t KnotenIndex::reihe(double y) const {
  return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor((y - y0_) / zelle_)), 0, ny_ - 1);
}

void KnotenIndex::suchen(double x1, double x2, double y1, double y2, double t, std::int64_t* gefunden,
                         std::int64_t& anzahl) const {
  anzahl = 0;
  if (punkte_.empty()) return;
  const Strecke s{x1, y1, x2, y2, t};
  // A node near the line and inside the widened box lies within 3t of the
  // part of the segment that crosses its row (2.6t near the ends at most).
  const double r = 3.0 * t;
  const double dx = x2 - x1, dy = y2 - y1;
  std::vector<std::int64_t> liste;
  const std::int64_t r0 = reihe(s.ymin), r1 = reihe(s.ymax);
  for (std::int64_t z = r0; z <= r1; ++z) {
    const double ya = y0_ + static_cast<double>(z) * zelle_ - r, yb = ya + zelle_ + 2.0 * r;
    double sa = 0.0, sb = 1.0;
    if (std::fabs(dy) > 1e-300) {
      sa = (ya - y1) / dy, sb = (yb - y1) / dy;
      if (sa > sb) std::swap(sa, sb);
      sa = std::max(sa, 0.0), sb = std::min(sb, 1.0);
      if (sa > sb) continue;
    }
    const double xa = std::max(std::min(x1 + sa * dx, x1 + sb * dx) - r, s.xmin);
    const double xb = std::min(std::max(x1 + sa * dx, x1 + sb * dx) + r, s.xmax);
    if (xa > xb) continue;
    const std::int64_t c0 = spalte(xa), c1 = spalte(xb);
    for (std::int64_t c = z * nx_ + c0; c <= z * nx_ + c1; ++c)
      for (std::int64_t k = anfang_[std::size_t(c)]; k < anfang_[std::size_t(c + 1)]; ++k) {
        const std::int64_t j = punkte_[std::size_t(k)];
        if (s.trifft(px_[j], py_[j])) liste.push_back(j);
      }
  }
  std::sort(liste.begin(), liste.end());
  for (const std::int64_t j : liste) gefunden[++anzahl] = j;
}

}  // namespace kfe

int MEHRFACHPUNKT(const kfe::KnotenIndex& index, const double& x1, const double& x2, const double& y1,
                  const double& y2, std::int64_t* gefunden, std::int64_t& anzahl, const double& t) {
  const double sx = x2 - x1, sy = y2 - y1;
  // A segment without length: the scan's message and arrow.
  if (sx * sx + sy * sy < 1e-8) return MEHRFACHPUNKT(nullptr, nullptr, x1, x2, y1, y2, nullptr, gefunden, anzahl, t);
  index.suchen(x1, x2, y1, y2, t, gefunden, anzahl);
  return 0;
}
