#include "core/system/befehlstabelle.h"

BEFEHLSGRUPPEN_t BEFEHLSGRUPPEN;

namespace {

// The last number of each group's table; 0: the group has no table.
constexpr int kLetzte[kBefehlsgruppenMax + 1] = {
    0,                                   // -
    0,  14, 18, 11, 17, 7, 5,            // 1 (system commands), 2..7
    0,  0,                               // 8, 9
    21, 14, 2, 5, 3, 4,                  // 10..15
    0,  3, 5,                            // 16, 17, 18
    0,                                   // 19
    23, 11, 6, 3, 3, 20, 5, 6, 54,       // 20..28
    0,  19,                              // 29, 30
    0,  0, 0, 0};                        // 31..34

}  // namespace

namespace kshell {

int befehlsgruppe_letzte(std::int64_t gruppe) {
  if (gruppe < 1 || gruppe > kBefehlsgruppenMax) return 0;
  return kLetzte[gruppe];
}

bool befehl_eintragen(int gruppe, int nummer, Befehl routine) {
  if (!routine || nummer < 1 || nummer > befehlsgruppe_letzte(gruppe)) return false;
  BEFEHLSGRUPPEN.befehl[gruppe][nummer] = routine;
  return true;
}

bool befehlsgruppe_eintragen(int gruppe, Befehlsgruppe d) {
  if (gruppe != 29 && gruppe != 33) return false;
  BEFEHLSGRUPPEN.gruppe[gruppe] = d;
  return true;
}

}  // namespace kshell
