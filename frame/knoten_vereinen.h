// Node merging of a plane frame: frame command 19 joins points, caught in
// pairs ("einzeln") or all pairs closer than the catch distance
// ("automatisch"), by moving the frame references of one point to the other.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

int RA_KNOTEN_VEREINEN();
// Moves the frame references of point a (member ends, bearing nodes, node
// loads) to point b; a member that would end at b at both ends is deleted
// together with its loads. The moved elements are marked for the redraw.
void RA_KNOTEN_UMHAENGEN(const std::int64_t& a, const std::int64_t& b);

namespace krahmen {

// A close pair of points, by index into the coordinate lists (0-based).
using Paar = std::pair<std::int32_t, std::int32_t>;
// The pairs (a, f), a < f, with |x(f) - x(a)| < h and |y(f) - y(a)| < h
// (both strict), ordered by a, then f: the order of the scan over all pairs.
// The plain scan over all pairs, and the same found through a uniform grid
// of cells of side h.
std::vector<Paar> nahe_paare_alle(const std::vector<double>& x, const std::vector<double>& y, double h);
std::vector<Paar> nahe_paare(const std::vector<double>& x, const std::vector<double>& y, double h);

// Column k of row r: one reference of point a released, one of point b
// added, b put there and the row marked for the redraw. False when a point
// routine fails (the column is unchanged then).
bool punkt_umhaengen(std::int64_t r, int k, std::int64_t a, std::int64_t b);

// Holds one reference of point p, when it is a plain point, while it lives:
// the point a merge moves references to must not be freed when a row that
// used it is deleted on the way.
class PunktHalten {
 public:
  explicit PunktHalten(std::int64_t p);
  ~PunktHalten();
  PunktHalten(const PunktHalten&) = delete;
  PunktHalten& operator=(const PunktHalten&) = delete;

 private:
  std::int64_t p_ = 0;
};

// The command's remembered answers back to their start values.
void knoten_vereinen_zuruecksetzen();
// Enters command 19 (group 30); called at start-up.
void knoten_vereinen_anmelden();

}  // namespace krahmen
