// The delete command: picked elements one by one (with their group or
// object), all selected or all unselected elements. Elements that others
// refer to are never deleted.
#pragma once
#include <cstdint>

int ELEMENTE_LOESCHEN();

namespace kzeichnen {
struct LoeschVorgaben {
  std::int64_t wahl = 1;  // "Elemente picken"
};
extern LoeschVorgaben LOESCH_VORGABEN;
}  // namespace kzeichnen
