// Dividing a slab area into precast elements: the strips across the main
// direction, the element outlines cut from the outline of the precast slab,
// and the openings stored with an element or cut out of its outline.
#pragma once
#include <cstdint>
#include <vector>

// Classifies edge (x, y) of the outline against strip s of L division lines
// (line j from (lx[j-1], ly[j-1]) to (lx[ld+j-1], ly[ld+j-1])) and clips its
// points in place: state 0 outside, 1 entering, 2 inside, 3 leaving. 1 when
// an intersection of parallel lines is asked for.
int FILIGRAN_STREIFEN_KANTE(const std::int64_t& s, std::int64_t& zustand, const std::int64_t& L, const double* lx,
                            const double* ly, double* x, double* y, const double& bmax, const double& toleranz,
                            const std::int64_t& ld);

namespace kfiligran {

// A closed polygon, the last point equal to the first.
struct Polygon {
  std::vector<double> x, y;
  std::int64_t n() const { return static_cast<std::int64_t>(x.size()); }
};

// Arrangement of the strips.
enum class Anordnung : int { zentrisch = 1, von_links = 2, von_rechts = 3, zwangspunkt = 4 };

// The division lines of an outline with main direction a from reference
// point (rx, ry): their distances c to the right of the leftmost line along
// the main direction, and that line's distance dmax to the left of the
// reference point. Empty when the outline fits into one strip.
struct Teilung {
  double dmax = 0, dmin = 0;
  std::vector<double> c;
};
Teilung teilung(const Polygon& umriss, double a, double rx, double ry, Anordnung art, double w, double B);

// The element outlines of the strips of the division (lines as in
// FILIGRAN_STREIFEN_KANTE, L of them). 1 on failed geometry.
int streifen_elemente(const Polygon& umriss, const std::vector<double>& lx, const std::vector<double>& ly,
                      double B, std::vector<Polygon>& elemente);

// Places the openings: each one inside an element goes to that element's
// list, each one crossing an element's outline is cut out of it. offen
// returns the openings neither stored nor cut (1-based). 1 on failed
// geometry.
int durchbrueche_verteilen(const std::vector<Polygon>& durchbrueche, std::vector<Polygon>& elemente,
                           std::vector<std::vector<int>>& je_element, std::vector<int>& offen);

// Cuts the opening out of the outline; 0 cut, 2 left unchanged (not two
// crossings of one edge line), 1 failed geometry.
int ausschneiden(Polygon& element, const Polygon& durchbruch);

}  // namespace kfiligran
