// The input commands of membrane (wall) models: the membrane presets, the
// change of membrane elements, supports and loads, and the move of a load's
// value text, which the change commands share.
#pragma once
#include <cstdint>

// FE command 30: element data (dialog 504), element side length, minimum
// reinforcement, hatching of area loads; a confirmed entry makes the model a
// membrane model. 0 done or cancelled, 1 refused (plate or frame model) or
// the dialog cancelled.
int SCHEIBE_VORBELEGEN();
// FE command 31: one picked or all selected membrane elements, supports or
// loads changed. 0 done or cancelled, 1 refused, a support free in both
// directions, or a failing read or store.
int SCHEIBE_AENDERN();

namespace kfe {
// The menu entries remembered for the run (1 at start) and the load factor.
struct ScheibeWahl {
  std::int64_t vorbelegung = 1;
  std::int64_t art = 1, auswahl = 1, last = 1;
  double lastfaktor = 1.0;
};
extern ScheibeWahl SCHEIBE_WAHL;
// Enters FE commands 30, 31 and 32.
void scheibe_anmelden();
}  // namespace kfe
