// FE command 33: the meshed slab of the plan as a multi-storey folded-plate
// model of facet elements, written as "<name>.ein" for the folded-plate
// model generator, with the loads also in "<name>.str". The slab mesh is
// repeated as the floors, every wall line (type 400) becomes vertical wall
// faces between the floors, divided into layers. The solver is not started.
//
// Base nodes: level L = 0..(F-1)·S (level 0 at z = 0, each level h((L mod
// S) + 1) below the one before); FE node k at level L is base node L·n + k.
// Floor f lies at level (f-1)·S; floor 1 carries the loads, floor F the
// supports. Faces: floor f, mesh element e (row order) is (f-1)·m + e; the
// wall faces follow from F·m + 1 (wall line in row order, storey, layer).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// Asks the storey input and the file name, then writes the files. 0 written
// or a prompt cancelled (nothing opened then); 1 refused or failed (message
// shown, neither file left).
int SCHREIBE_SULM_FALTWERK();

// The FE node of point `punkt` in the numbering map [1..500000]. A point
// without a number takes the first point (point order) that has one and
// lies within 0.001; `punkt` is replaced by that point. 0 when there is
// none.
std::int64_t FE_KNOTEN_ZU_PUNKT(const std::int64_t* map, std::int64_t& punkt);

// The wall faces of every wall line in row order, for storeys 1..F-1 and
// the layers 1..S in which the line is present; zaehler counts them on.
// modus 0 counts only, 1 writes the type lines, 2 the faces, 3 the
// reinforcement directions on unit `einheit`. teilungen[1..S] the vertical
// divisions; gruppen is raised to the largest group number of the wall
// lines. 0; 1 when an end of a wall line has no FE node ("Linienlager nicht
// auf FE-Knoten") or a line cannot be written.
int FALTWERK_WANDFLAECHEN(const std::int64_t* map, const std::int64_t& F, const std::int64_t& S,
                          const std::int64_t& n, std::int64_t& zaehler, const std::int64_t* teilungen,
                          const std::int64_t& modus, const std::int64_t& einheit, std::int64_t& gruppen);

// The group line of element group g (> F) with the wall faces of all wall
// lines of that group, numbered on from `start` (F·m); nothing when the
// group has no faces. 0; 1 when the line cannot be written.
int FALTWERK_WANDGRUPPE(const std::int64_t& F, const std::int64_t& S, const std::int64_t& einheit,
                        const std::int64_t& g, const std::int64_t& start);

namespace kfe {

// The model generator reads at most this many base nodes; the writer
// refuses a larger model before it writes.
constexpr std::int64_t kFaltwerkKnotenMax = 32000;

// The storey input: F floors (with the slab of the plan), S layers between
// two floors, thickness and unit weight of the lowest floor, and per layer
// i = 1..S its height h[i] and vertical divisions d[i].
struct FaltwerkEingabe {
  std::int64_t decken = 1, schichten = 1;
  double dicke = 0.01, wichte = 0.01;
  std::array<double, 6> hoehe{};
  std::array<std::int64_t, 6> teilungen{};
};

// Writes "<basis>.ein" and "<basis>.str" (basis as the program builds
// paths). 0 written ("MicroSULM Eingabedatei erfolgreich erstellt"); 1
// failed (messages shown, neither file left, an old one of the name gone).
int faltwerk_schreiben(std::string_view basis, const FaltwerkEingabe& e);

// The kept layer heights and divisions back to 0, the other answers to
// their start values.
void faltwerk_zuruecksetzen();

// Enters FE command 33.
void faltwerk_anmelden();

}  // namespace kfe
