// The boundary of a polygon to be meshed: its sides divided into boundary
// nodes (existing FE nodes on a side taken over), and the small ordering
// routines of the FE geometry. Lists and arrays are 1-based.
#pragma once
#include <cstdint>
#include <vector>

namespace kfe {
// Boundary nodes a polygon may give at most.
constexpr std::int64_t kFrontKapazitaet = 10000;

// The mesh front: per boundary node [1..capacity] its x and y, its mark,
// its mesh node number and its boundary flag.
struct NetzFront {
  explicit NetzFront(std::int64_t kapazitaet = kFrontKapazitaet);
  std::int64_t kapazitaet() const { return static_cast<std::int64_t>(x.size()) - 1; }
  std::vector<double> x, y;
  std::vector<std::int64_t> marke, knoten, rand;
};

// Which coordinate of the point field a list of point numbers is sorted by.
enum class PunktSpalte { X, Y };

// How the boundary division finds the FE nodes on a side and whether two
// of them are joined by an element or a beam: through indexes built once
// per call (a grid over the nodes, the elements listed by corner point), or
// by scanning the point and element fields for each side. Both give the
// same front.
enum class RandSuche { Index, Scan };
}  // namespace kfe

// Divides the sides of the polygon px, py [1..n] (counter-clockwise) into
// boundary nodes of about the side length h: a side takes over the FE
// nodes on it (three or more, or two joined by an element or a beam), else
// it is divided evenly. k the number of nodes; h out, and laengste, the
// longest segment, kuerzeste the shortest. code 0 done, 1 failed
// (message shown), 2 a multiple point pointed at by an arrow.
void GRAND(const double* px, const double* py, const std::int64_t& n, kfe::NetzFront& front, std::int64_t& k,
           double& h, double& kuerzeste, double& laengste, std::int64_t& code);
namespace kfe {
// GRAND with the chosen search (GRAND itself uses the indexes).
void rand_teilen(const double* px, const double* py, std::int64_t n, NetzFront& front, std::int64_t& k, double& h,
                 double& kuerzeste, double& laengste, std::int64_t& code, RandSuche suche);
}  // namespace kfe

// Sorts index[1..anzahl] ascending by werte[index] (selection sort: the
// first smallest of the rest is exchanged into each position).
void INDEX_SORT(const double* werte, std::int64_t* index, const std::int64_t& anzahl);
void INDEX_SORT_ABSTEIGEND(const double* werte, std::int64_t* index, const std::int64_t& anzahl);
// The same for point numbers, by their x or y in the point field.
void INDEX_SORT(kfe::PunktSpalte spalte, std::int64_t* index, const std::int64_t& anzahl);
void INDEX_SORT_ABSTEIGEND(kfe::PunktSpalte spalte, std::int64_t* index, const std::int64_t& anzahl);
// Orders the point numbers punkte[1..anzahl] along the direction from
// (x[a], y[a]) to (x[b], y[b]) by the coordinate that changes more.
void KNOTEN_ENTLANG_SORTIEREN(const double* x, const double* y, const std::int64_t& a, const std::int64_t& b,
                              std::int64_t* punkte, const std::int64_t& anzahl);
// Sorts werte[1..n] ascending and keeps in place the first value and every
// one more than 10 × FE_GENAUIGKEIT above the last kept; their count.
void WERTE_FANGEN(double* werte, const std::int64_t& n, std::int64_t& anzahl);
