// The command groups' table: which routine runs a command number of a group.
// The interpreter of the command system runs group 1 itself and hands every
// other number to its group (shell/befehlsgruppen.h). Groups 2 to 7, 10 to
// 15, 17, 18, 20 to 28 and 30 are tables from number to command routine,
// filled by the owning subsystems at start-up through `kshell::befehl_eintragen`;
// groups 29 and 33 hand the number to the dispatcher of their subsystem. The
// table lives on the ground floor so that every subsystem enters its commands
// without including the command system.
#pragma once
#include <cstdint>

constexpr int kBefehlsgruppenMax = 34;
// The greatest command number of any group's table (group 28 runs to 54).
constexpr int kBefehlsnummerMax = 54;

// A command routine: no arguments; 1 = cancelled or failed (the rest of the
// line is dropped), anything else = done. Commands with a constant argument
// are entered through a small wrapper.
using Befehl = int (*)();
// A whole-group dispatcher (groups 29 and 33): the number by reference.
using Befehlsgruppe = int (*)(std::int64_t& nummer);

struct BEFEHLSGRUPPEN_t {
  Befehlsgruppe gruppe[kBefehlsgruppenMax + 1]{};                    // [g]: 29, 33
  Befehl befehl[kBefehlsgruppenMax + 1][kBefehlsnummerMax + 1]{};    // [g][n], 1-based
};
extern BEFEHLSGRUPPEN_t BEFEHLSGRUPPEN;

namespace kshell {
// The last number of a group's table; 0 for a group without a table.
int befehlsgruppe_letzte(std::int64_t gruppe);
// Enters the routine of one command; false (nothing entered) for a group
// without a table, a number outside 1..last of its group, or no routine.
bool befehl_eintragen(int gruppe, int nummer, Befehl routine);
// Enters the dispatcher of group 29 or 33; false for any other group.
bool befehlsgruppe_eintragen(int gruppe, Befehlsgruppe d);
}  // namespace kshell
