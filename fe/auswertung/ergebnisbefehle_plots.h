// The one-line result commands of group 33 that draw the loaded model's
// numbers, supports, support reactions and loads: each collects its choice,
// places the result picture and hands over to its plot routine.
#pragma once
#include <cstdint>

int AWKNNUMR();   // 6: node numbers
int AWELNUMR();   // 7: element numbers
int AWEINLAST();  // 8: node loads
int AWLAGER();    // 9: support symbols
int AWLAGKR();    // 10: support reactions
int AWPLLAST();   // 20: plate loads
int AWBTHLAST();  // 21: beam element loads

namespace kausw {
// The answers kept for the run: the load history of the plate and beam
// loads and the direction of the beam loads.
struct LastWahl {
  std::int64_t plattenlast_geschichte = 1, balkenlast_geschichte = 1, balkenlast_richtung = 1;
};
extern LastWahl LAST_WAHL;

// Enters these commands into the evaluation's command table.
void plotbefehle_anmelden();
}  // namespace kausw
