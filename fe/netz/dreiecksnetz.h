// The triangle mesher of the general polygon: the front of boundary nodes
// (GRAND) is filled from the outside inwards with triangles, and with
// quadrilaterals where they fit; then the interior nodes are smoothed and
// pairs of triangles merged. Tables and lists are 1-based; every routine
// returns 0 done or 1 failed (message shown).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "fe/netz/netzrand.h"

namespace kfe {
// Mesh nodes and elements one polygon may give at most.
constexpr std::int64_t kNetzKnotenKapazitaet = 10000;
constexpr std::int64_t kNetzElementKapazitaet = 10000;

// The node table (x, y and the boundary flag: 1 keeps its position in the
// smoothing) and the element table (corners 1..4, counter-clockwise; corner
// 4 is 0 for a triangle, corner 1 is 0 for a triangle merged into its
// neighbour) of one run.
struct NetzTabellen {
  explicit NetzTabellen(std::int64_t knoten_kapazitaet = kNetzKnotenKapazitaet,
                        std::int64_t element_kapazitaet = kNetzElementKapazitaet);
  std::int64_t knoten_kapazitaet() const { return static_cast<std::int64_t>(x.size()) - 1; }
  std::int64_t element_kapazitaet() const { return static_cast<std::int64_t>(ecken.size()) - 1; }
  std::vector<double> x, y;
  std::vector<std::int64_t> rand;
  std::vector<std::array<std::int64_t, 5>> ecken;  // [e][1..4]
  std::int64_t knoten = 0, elemente = 0;
};

// How the front scans (a front node inside a piece, a front node near a
// point, the nearest front node) find their nodes: through a grid of cells
// (the default) or by walking the whole front. Both give the same node.
enum class FrontSuche { Gitter, Linear };
extern FrontSuche FRONT_SUCHE;

// The mesh parameters: element size h, neighbourhood factor f, the
// quadrilateral switch and the shortest and longest boundary segment.
struct NetzParameter {
  double h = 0.5, f = 1.4;
  std::int64_t vierecke = 0;
  double smin = 0.5, smax = 0.5;
};
}  // namespace kfe

// Meshes the front [1..k] (counter-clockwise) into the tables; k ends below
// 3. "ERROR GMASCH3" on failure, also when a table is full.
int GMASCH3(kfe::NetzFront& front, std::int64_t& k, const kfe::NetzParameter& par, kfe::NetzTabellen& netz);
// Quadrilaterals on the front: mode 0 paving (parallelograms, squares on
// straight edges, closing four-node pieces), mode 1 only the closing.
int GMASCH4(kfe::NetzFront& front, std::int64_t& k, const kfe::NetzParameter& par, kfe::NetzTabellen& netz,
            std::int64_t modus);
// Orientation of the triangles, 19 smoothing passes of the interior nodes
// (glaettung 0 Laplace, 1 Bremer) and, with verschmelzen 1, the merging.
int GNACHBAR(kfe::NetzTabellen& netz, std::int64_t glaettung, std::int64_t verschmelzen);

namespace kfe {
// Per mesh node its neighbour nodes and its elements, in order of arrival.
struct KnotenNachbarn {
  std::vector<std::vector<std::int64_t>> knoten, elemente;  // [1..nodes]
};
void nachbarn_sammeln(const NetzTabellen& netz, KnotenNachbarn& n);
}  // namespace kfe

// Merges pairs of triangles on a node pair into quadrilaterals whose four
// angles lie between 70 and 110 degrees.
int GMACH4(kfe::NetzTabellen& netz, const kfe::KnotenNachbarn& nachbarn);

// Makes the mesh node of front node j (at x, y; created when it has none)
// corner c of element e; 1 when the node table is full.
int FRONTKNOTEN_ECKE(kfe::NetzTabellen& netz, kfe::NetzFront& front, std::int64_t j, double x, double y,
                     std::int64_t e, std::int64_t c);
// The first front node (of [1..k], not one of the piece's own) inside the
// piece liste[1..n] (front indices, liste[n + 1] = liste[1]) with tolerance
// t; 0 when none.
std::int64_t FRONT_IM_POLYGON(const kfe::NetzFront& front, std::int64_t k, const std::int64_t* liste,
                              std::int64_t n, double t);
// Removes front node i; the following ones move down, k decreases.
void FRONTKNOTEN_ENTFERNEN(kfe::NetzFront& front, std::int64_t& k, std::int64_t i);
// Inradius, circumradius, their ratio (2 for an equilateral triangle) and
// the area of the triangle a, b, c.
void DREIECKSGUETE(const double* xa, const double* ya, double& innen, double& umkreis, double& verhaeltnis,
                   double& flaeche);
