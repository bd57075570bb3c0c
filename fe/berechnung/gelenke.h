// Hinges and double nodes: the solver knows no hinge, only pairs of nodes at
// one place whose named degrees of freedom are coupled. FEGELENK gives the
// plate elements on one side of every hinge new points at the same places
// and lists the pairs; the points and changed corners stay in the plan.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace kfe {
// One double node: the point the other side keeps, the new point at the
// same place, and the coupling code (2 deflection coupled, 3 both
// rotations coupled, 0 nothing coupled).
struct DoppelKnoten {
  std::int64_t alt = 0, neu = 0, kopplung = 0;
  bool operator==(const DoppelKnoten&) const = default;
};
// The writers' list holds this many pairs.
constexpr std::int64_t kDoppelKnotenKapazitaet = 1000;
// At most this many plate elements beside one hinge line.
constexpr std::int64_t kGelenkElemente = 1000;
// The coupling code of a hinge value (the whole number nearest to direction
// value 1 of a support row): -2/-5 2, -3/-6 3, -4/-7 0; -1 for any other.
std::int64_t gelenk_kopplung(std::int64_t wert);

// The double-node block of the solver input on unit einheit: the heading
// with the number of coupling lines, then each pair's coupling lines with
// the node numbers knoten[point] of its two points. A pair whose points are
// not two different nodes (a single hinge at a corner no other element
// uses leaves the old point without a node) is pointed at by the error
// arrow at both points and left out, of the lines and of their count, so
// the count always equals the lines; ausgelassen is the number of such
// pairs. 1 when a line cannot be written or an arrow cannot be drawn.
// titel: the count line's label.
int doppelknoten_schreiben(int einheit, const std::vector<DoppelKnoten>& liste, const std::int64_t* knoten,
                           std::int64_t& ausgelassen, std::string_view titel = " ; Anzahl doppelten Knoten :");
}  // namespace kfe

// Every hinge of the element field in row order: a single hinge (no second
// point) doubles the stored corner of its plate element; a hinge line gives
// the plate elements on its right (seen from its first point towards its
// second, the line itself counted to the right) new points at its inner FE
// nodes within `fangweite` of it, and at its end nodes where they lie on
// the plate outline and elements on both sides use them. tabelle[1..500000] is work storage for the
// node table; liste is emptied and receives the pairs (at most kapazitaet).
// Status 0 done, 1 failed ("Fehler in FEGELENK" after the cause); points
// made before a failure stay.
int FEGELENK(std::int64_t* tabelle, const double& fangweite, std::vector<kfe::DoppelKnoten>& liste,
             const std::int64_t& kapazitaet);
