// A grid index over the FE nodes of a node table, for the many segment
// queries of one pass (boundary sides, line supports, hinge lines, beam
// generation): built once in O(nodes), each query visits only the cells
// along the segment instead of every point.
#pragma once
#include <cstdint>
#include <vector>

namespace kfe {

class KnotenIndex {
 public:
  // The points j = 1..n with tabelle[j] > 0 at (px[j], py[j]).
  KnotenIndex(const double* px, const double* py, const std::int64_t* tabelle, std::int64_t n);
  // The node points within tolerance t of the segment (inside its bounding
  // box widened by t), ascending point number, into gefunden[1..anzahl]:
  // the same list as the scan of MEHRFACHPUNKT.
  void suchen(double x1, double x2, double y1, double y2, double t, std::int64_t* gefunden,
              std::int64_t& anzahl) const;
  std::int64_t knoten() const { return static_cast<std::int64_t>(punkte_.size()); }

 private:
  const double* px_;
  const double* py_;
  double x0_ = 0, y0_ = 0, zelle_ = 1;
  std::int64_t nx_ = 0, ny_ = 0;
  std::vector<std::int64_t> anfang_;  // CSR: cell c holds punkte_[anfang_[c] .. anfang_[c + 1])
  std::vector<std::int64_t> punkte_;
  std::int64_t spalte(double x) const;
  std::int64_t reihe(double y) const;
};

}  // namespace kfe

// MEHRFACHPUNKT through an index built on the same tables: the same list,
// the same failure for a segment of squared length below 1e-8.
int MEHRFACHPUNKT(const kfe::KnotenIndex& index, const double& x1, const double& x2, const double& y1,
                  const double& y2, std::int64_t* gefunden, std::int64_t& anzahl, const double& t);
