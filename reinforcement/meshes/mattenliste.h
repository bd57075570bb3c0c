// What the exported reinforcement interface needs of the mesh list (its
// positions); the mesh list fills the table at start-up.
#pragma once
#include <cstdint>

namespace kmatten {
struct MattenlisteDienste {
  // ML_POS_SETZEN(position, row in/out): mesh-list position on a bending
  // shape (it becomes a bent mesh), extract or mark; 0 set. Empty: 1.
  int (*ml_pos_setzen)(std::int64_t position, std::int64_t& row) = nullptr;
  // The lowest and highest mesh-list position in use. Empty: 0 and 0.
  void (*q_mlpos)(std::int64_t& niedrigste, std::int64_t& hoechste) = nullptr;
};
extern MattenlisteDienste MATTENLISTE;
}  // namespace kmatten
