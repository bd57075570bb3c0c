// The command groups: the interpreter runs group 1 itself and hands every
// other command number to its group. Groups 2 to 7, 10 to 15, 17, 18, 20 to
// 28 and 30 are tables from number to command routine, filled by the owning
// subsystems at start-up (`kshell::befehl_eintragen`); one routine applies
// their rules (numbers of 0 or less, gaps, the results not looked at).
// Groups 29 and 33 hand the number to the dispatcher of their subsystem,
// group 32 to the extension library's SUBUSER; the other groups do nothing.
#pragma once
#include <cstdint>
#include <string>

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

// Runs a command of groups 2..34 (group 1 is the interpreter's own): 1 when
// the rest of the line is to be dropped, else 0.
int befehlsgruppe_ausfuehren(std::int64_t gruppe, std::int64_t& nummer);

// Group 32: the extension library's entry. Without the library the command
// says that no extension is installed and gives 1.
int SUBUSER(std::int64_t& nummer);

// Group 10 numbers 9 and 11: a text on the prompt line (message line, with
// beep) for a waiting time in seconds.
int MELDETEXT_KMD();
int FEHLERTEXT_KMD();

namespace kshell {
// The last number of a group's table; 0 for a group without a table.
int befehlsgruppe_letzte(std::int64_t gruppe);
// Enters the routine of one command; false (nothing entered) for a group
// without a table, a number outside 1..last of its group, or no routine.
bool befehl_eintragen(int gruppe, int nummer, Befehl routine);
// Enters the dispatcher of group 29 or 33; false for any other group.
bool befehlsgruppe_eintragen(int gruppe, Befehlsgruppe d);
// Enters the commands of the shell, the kernel and the drawing database
// that exist so far (the plans enter theirs in kplan::befehle_anmelden).
void befehlsgruppen_eintragen();
// The extension library looked for (installation folder only).
std::string erweiterung_pfad();
// Forgets the loaded extension (tests).
void erweiterung_vergessen();
}  // namespace kshell
