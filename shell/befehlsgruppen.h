// The command groups: the interpreter runs group 1 itself and hands every
// other command number to the dispatcher that the owning subsystem entered
// here at start-up. A group without a dispatcher does nothing and counts as
// done; group 32 goes to the extension library's SUBUSER.
#pragma once
#include <cstdint>
#include <string>

constexpr int kBefehlsgruppenMax = 34;

// A dispatcher: the command number by reference; 1 = cancelled or failed
// (the rest of the line is dropped), anything else = done.
using Befehlsgruppe = int (*)(std::int64_t& nummer);

struct BEFEHLSGRUPPEN_t {
  Befehlsgruppe gruppe[kBefehlsgruppenMax + 1]{};  // [g], 1..34
};
extern BEFEHLSGRUPPEN_t BEFEHLSGRUPPEN;

// Runs a command of groups 2..34 (group 1 is the interpreter's own): the
// result of the dispatcher, or 0 for a group without one.
int befehlsgruppe_ausfuehren(std::int64_t gruppe, std::int64_t& nummer);

// Group 32: the extension library's entry. Without the library the command
// says that no extension is installed and gives 1.
int SUBUSER(std::int64_t& nummer);

// Group 10 numbers 9 and 11: a text on the prompt line (message line, with
// beep) for a waiting time in seconds.
int MELDETEXT_KMD();
int FEHLERTEXT_KMD();

namespace kshell {
// Enters the dispatcher of a group (2..34); false for group 1 or out of range.
bool befehlsgruppe_eintragen(int gruppe, Befehlsgruppe d);
// Enters the groups of the subsystems that exist so far.
void befehlsgruppen_eintragen();
// The extension library looked for (installation folder only).
std::string erweiterung_pfad();
// Forgets the loaded extension (tests).
void erweiterung_vergessen();
}  // namespace kshell
