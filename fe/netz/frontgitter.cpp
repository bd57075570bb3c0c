/*
 * Buckets the front nodes into a grid of cells so that a region search need not walk the whole
 * front. Origin and cell size are fixed from the starting nodes; later changes only move entries
 * between cells. A node keeps one slot number while it is in the front, and two tables translate
 * between slot and current position. Each removal, insertion or move must be reported in the order
 * it happened, before the next search.
 */
#include "fe/netz/frontgitter.h"

#include <algorithm>
#include <cmath>

namespace kfe {

namespace {
// At most this many cells: a polygon far larger than its element size gets
// larger cells instead of a huge grid.
constexpr double kHoechstZellen = 1 << 20;
}  // namespace

FrontGitter::FrontGitter(const NetzFront& f, std::int64_t k, double groesse) {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (std::int64_t i = 1; i <= k; ++i) {
    const auto u = static_cast<std::size_t>(i);
    if (i == 1 || f.x[u] < x1) x1 = f.x[u];
    if (i == 1 || f.x[u] > x2) x2 = f.x[u];
    if (i == 1 || f.y[u] < y1) y1 = f.y[u];
    if (i == 1 || f.y[u] > y2) y2 = f.y[u];
  }
  zelle_ = groesse > 0 ? groesse : 1.0;
  const double bx = x2 - x1, by = y2 - y1;
  if ((bx / zelle_ + 1) * (by / zelle_ + 1) > kHoechstZellen)
    zelle_ = std::max(zelle_, std::sqrt((bx + zelle_) * (by + zelle_) / kHoechstZellen) * 1.01);
  x0_ = x1;
  y0_ = y1;
  nx_ = static_cast<std::int64_t>(bx / zelle_) + 1;
  ny_ = static_cast<std::int64_t>(by / zelle_) + 1;
  zellen_.assign(static_cast<std::size_t>(nx_ * ny_), {});
  slot_von_.assign(static_cast<std::size_t>(k + 1), 0);
  pos_von_.assign(static_cast<std::size_t>(k + 1), 0);
  zelle_von_.assign(static_cast<std::size_t>(k + 1), 0);
  for (std::int64_t i = 1; i <= k; ++i) {
    const auto u = static_cast<std::size_t>(i);
    slot_von_[u] = i;
    pos_von_[u] = i;
    in_zelle(i, zelle(f.x[u], f.y[u]));
  }
}

// Clamping to the border columns keeps the order of x, so a search range that holds a node's x
// also covers its column. With x0_ = 0, zelle_ = 0.5 and nx_ = 4, x = 1.2 gives column 2 and x = 9
// gives 3.
std::int64_t FrontGitter::spalte(double x) const {
  const double s = std::floor((x - x0_) / zelle_);
  if (!(s > 0)) return 0;
  // Compared as double first, because a huge quotient would not fit the integer cast.
  return s >= static_cast<double>(nx_ - 1) ? nx_ - 1 : static_cast<std::int64_t>(s);
}

std::int64_t FrontGitter::reihe(double y) const {
  const double r = std::floor((y - y0_) / zelle_);
  if (!(r > 0)) return 0;
  return r >= static_cast<double>(ny_ - 1) ? ny_ - 1 : static_cast<std::int64_t>(r);
}

void FrontGitter::in_zelle(std::int64_t slot, std::int64_t z) {
  zelle_von_[static_cast<std::size_t>(slot)] = z;
  zellen_[static_cast<std::size_t>(z)].push_back(slot);
}

void FrontGitter::aus_zelle(std::int64_t slot) {
  auto& c = zellen_[static_cast<std::size_t>(zelle_von_[static_cast<std::size_t>(slot)])];
  const auto it = std::find(c.begin(), c.end(), slot);
  if (it == c.end()) return;
  *it = c.back();
  // Filling the gap with the last entry changes the order within the cell, so a search visits
  // positions in no fixed order.
  c.pop_back();
}

void FrontGitter::positionen_ab(std::int64_t i) {
  for (auto p = static_cast<std::size_t>(i); p < slot_von_.size(); ++p)
    pos_von_[static_cast<std::size_t>(slot_von_[p])] = static_cast<std::int64_t>(p);
}

// The removed slot keeps a stale position, which is harmless because no cell lists it and its
// number is not used again.
void FrontGitter::entfernt(std::int64_t i) {
  const std::int64_t slot = slot_von_[static_cast<std::size_t>(i)];
  aus_zelle(slot);
  slot_von_.erase(slot_von_.begin() + i);
  positionen_ab(i);
}

// f must already contain the new node. After removing node 2 of 3, slots 1 and 3 stand at
// positions 1 and 2; inserting at 2 then creates slot 4 there and shifts slot 3 to position 3.
void FrontGitter::eingefuegt(const NetzFront& f, std::int64_t i) {
  const auto slot = static_cast<std::int64_t>(pos_von_.size());
  pos_von_.push_back(i);
  zelle_von_.push_back(0);
  slot_von_.insert(slot_von_.begin() + i, slot);
  positionen_ab(i);
  const auto u = static_cast<std::size_t>(i);
  in_zelle(slot, zelle(f.x[u], f.y[u]));
}

void FrontGitter::bewegt(const NetzFront& f, std::int64_t i) {
  const std::int64_t slot = slot_von_[static_cast<std::size_t>(i)];
  const auto u = static_cast<std::size_t>(i);
  const std::int64_t z = zelle(f.x[u], f.y[u]);
  if (z == zelle_von_[static_cast<std::size_t>(slot)]) return;
  aus_zelle(slot);
  in_zelle(slot, z);
}

}  // namespace kfe
