// Contour lines of plate moments and membrane stresses: the element results
// of one load case averaged at the nodes and traced triangle by triangle at
// levels the user chooses (or, in the spatial view, the mesh lifted by the
// averaged values), and the element-value picture of every element at its
// own nodal values, traced in the plan view at the levels last chosen.
// Everything drawn is an edge carrying values (1, 0, 0) and the level or
// node value, in group 501, one object per segment or element outline, no
// edge twice on top of itself; the contour lines carry their levels as
// labels. Commands 26 (AWPLHOEH) and 55 (AWPLHOEHU).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

// Contours of the chosen component of load case `lastfall` (the element
// result file open on unit 2). 0 done (also cancelled or kind not set),
// 1 failed.
int PLHOEH(const std::int64_t& lastfall);
// One triangle (x, y, v of 4 entries, entry 4 repeating entry 1) at the
// levels stufen[1..n]: every segment transformed with the view `blick` at
// the height s x level, drawn once as an object of its own (none of no
// length, the one a level through a corner yields twice once). 1 when an
// object cannot be begun.
int HOEHENLINIE_DREIECK(const double* stufen, const std::int64_t& n, const double* x, const double* y,
                        const double* v, const double* blick, const double& s);
// The element-value picture of load case `lastfall`: no question; in the
// plan view the levels kept from the last choice where they were chosen
// for this component and load case (else, and before any choice, ten
// divisions of this picture's extremes). 0 done, 1 failed (also when the
// kind is not set).
int PLHOEHU(const std::int64_t& lastfall);
// Commands 26 and 55.
int AWPLHOEH();
int AWPLHOEHU();

namespace kausw {

using I8 = std::int64_t;

inline constexpr I8 kHoehenStufenMax = 50;
inline constexpr I8 kHoehenGruppe = 501;

// What levels were chosen for: the kind of contours (HOEHENLINIEN_ZUSTAND's
// hl_typ, moments or stresses), the component (hl_groesse) and the load
// case.
struct Stufenwahl {
  I8 typ = 0, groesse = 0, lastfall = 0;
  bool operator==(const Stufenwahl&) const = default;
};

// Kept for the run: the level table and the number of levels last chosen
// (0 before any choice) with what they were chosen for, the way of level
// input (1 "Teilung", 2 "Eingabe"), the integration-point records skipped
// for the last element of an unusual node count, the load cases of the two
// commands.
struct HoehenVorgaben {
  std::array<double, kHoehenStufenMax + 1> stufen{};  // [1..50]
  I8 anzahl = 0;
  Stufenwahl fuer;
  I8 weg = 1;
  I8 ueberspringen = 0;
  I8 lastfall = 1;    // AWPLHOEH
  I8 lastfall_u = 1;  // AWPLHOEHU
};
extern HoehenVorgaben HOEHEN_VORGABEN;

// n + 1 levels from vmin to vmax in n equal steps into stufen[1..n + 1]
// (the extremes themselves are levels).
void hoehen_teilung(double vmin, double vmax, I8 n, double* stufen);

// Node averages: wert[k] = summe[k] / anzahl[k] for k = 1..n, 0.0 where
// nothing was added; vmin and vmax over all n nodes (those set to 0.0
// included).
void knoten_mitteln(I8 n, const double* summe, const I8* anzahl, double* wert, double& vmin, double& vmax);

// The triangles of one element for the contours: a 3-node element is one
// triangle, any other four around the centre (the mean of its first four
// nodes): (1, 2, c), (2, 3, c), (3, 4, c), (4, 1, c). Corners as node
// numbers, 0 for the centre. Returns the count (1 or 4).
int element_dreiecke(I8 knotenzahl, const I8* knoten, std::array<std::array<I8, 3>, 4>& dreiecke);

// The groups whose results are contoured: result output on, plate (13) or
// plane element (16), material model 1, with elements.
bool hoehen_gruppe(I8 g);
// True when the model has such a group; else says on the message line that
// there is nothing for the picture.
bool hoehen_modell();

// Enters commands 26, 43, 47 and 55 into the evaluation's table.
void hoehen_anmelden();

}  // namespace kausw
