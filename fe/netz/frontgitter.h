// A grid of cells over the moving front of the triangle mesher: front nodes
// are removed, inserted and moved while the mesh grows, and the scans that
// look for front nodes in a region visit only the cells the region touches.
// The cells hold stable slot numbers; the front position of each slot is
// kept up to date when positions shift.
#pragma once
#include <cstdint>
#include <vector>

#include "fe/netz/netzrand.h"

namespace kfe {

class FrontGitter {
 public:
  // Over the front nodes [1..k]; cells of about `groesse` metres over their
  // bounding box (nodes outside it fall into the border cells).
  FrontGitter(const NetzFront& f, std::int64_t k, double groesse);
  // Front node i has been removed (the following ones moved down).
  void entfernt(std::int64_t i);
  // A front node has been inserted at position i (the following ones moved
  // up); its position is read from f.
  void eingefuegt(const NetzFront& f, std::int64_t i);
  // Front node i has a new position (read from f).
  void bewegt(const NetzFront& f, std::int64_t i);
  // Calls f(position) for every front node whose cell touches the box
  // [x1, x2] x [y1, y2]: every node inside the box among them.
  template <class F>
  void im_rechteck(double x1, double x2, double y1, double y2, F&& f) const {
    const std::int64_t s1 = spalte(x1), s2 = spalte(x2), r1 = reihe(y1), r2 = reihe(y2);
    for (std::int64_t r = r1; r <= r2; ++r)
      for (std::int64_t s = s1; s <= s2; ++s)
        for (std::int64_t slot : zellen_[static_cast<std::size_t>(r * nx_ + s)])
          f(pos_von_[static_cast<std::size_t>(slot)]);
  }

 private:
  double x0_ = 0, y0_ = 0, zelle_ = 1;
  std::int64_t nx_ = 1, ny_ = 1;
  std::vector<std::vector<std::int64_t>> zellen_;  // slots per cell
  std::vector<std::int64_t> slot_von_;             // [position] (index 0 unused)
  std::vector<std::int64_t> pos_von_, zelle_von_;  // [slot]
  std::int64_t spalte(double x) const;
  std::int64_t reihe(double y) const;
  std::int64_t zelle(double x, double y) const { return reihe(y) * nx_ + spalte(x); }
  void in_zelle(std::int64_t slot, std::int64_t z);
  void aus_zelle(std::int64_t slot);
  void positionen_ab(std::int64_t i);
};

}  // namespace kfe
