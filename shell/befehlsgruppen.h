// The command groups: the interpreter runs group 1 itself and hands every
// other command number to its group. The group table and the routines that
// enter commands into it are in core/system/befehlstabelle.h; one routine
// here applies the groups' rules (numbers of 0 or less, gaps, the results not
// looked at). Group 32 goes to the extension library's SUBUSER; the groups
// without a table do nothing.
#pragma once
#include <cstdint>
#include <string>

#include "core/system/befehlstabelle.h"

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
// Enters the commands of the shell, the graphics kernel and the drawing
// database (the plans enter theirs in kplan::befehle_anmelden); part of the
// program's wiring (programm_anmelden).
void befehlsgruppen_eintragen();
// The extension library looked for (installation folder only).
std::string erweiterung_pfad();
// Forgets the loaded extension (tests).
void erweiterung_vergessen();
}  // namespace kshell
