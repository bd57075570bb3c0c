// Cutting plans of one mesh type: which part meshes are cut from which
// stock mesh. Parts are sorted tallest first; parts of stock size get a plan
// of their own; the rest are packed into stock meshes in shelves from the
// top edge down (side by side from the left inside a shelf); equal plans
// are merged. A closed stock mesh is never taken up again: what is left of
// it is waste.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace kmatten {

struct Teilmatte {
  double hoehe = 0.0, breite = 0.0;  // exchanged when the part is placed turned
  // Meshes the part stands for: the row's count for a whole stock mesh, 1
  // for a cut part; 0 once placed, -1 for a whole mesh once taken.
  std::int64_t anzahl = 0;
  std::int64_t position = 0;
  double x = 0.0, y = 0.0;  // in its stock mesh: from the left edge, down from the top
};

inline constexpr int kPlanTeile = 12;
struct Schnittplan {
  std::int64_t anzahl = 0;                 // stock meshes cut by this plan
  std::array<std::int64_t, kPlanTeile> teil{};  // part numbers (1-based), 0 empty
};

// Stock width b and height h; iso = |as_l - as_q| of the type (parts are
// tried turned when it is at most 0.5). Every part must fit an empty stock
// mesh. The parts come back sorted and placed, the plans merged.
void schnittplaene(std::vector<Teilmatte>& teile, double b, double h, double iso, std::vector<Schnittplan>& plaene);

// Each step on its own (tests): the sort, the packing of what is not yet
// placed (plans appended), the merge.
void teile_sortieren(std::vector<Teilmatte>& teile);
void packen(std::vector<Teilmatte>& teile, double b, double h, double iso, std::vector<Schnittplan>& plaene);
void plaene_zusammenfassen(const std::vector<Teilmatte>& teile, std::vector<Schnittplan>& plaene);

}  // namespace kmatten
