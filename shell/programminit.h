// The start-up of the main program before the first command: the device
// configuration, the attribute tables, the colour, line-type and hatch files,
// the message texts and the command system's files, in their fixed order.
#pragma once
#include <cstdint>

// status: 0 on entry, left alone on success, else the number of the failing
// step (12 CONFIG.CAD missing, 11 read error in it, 15 ATTRIBUT.CAD, 2
// LINETYPE.CAD, 1 HATCHES.CAD, 5 BFARBEN.CAD, 4 PFARBEN.CAD, 14 TEXTE.CAD,
// 6, 7, 8, 1 the command and menu files).
void PROG_INIT(std::int32_t& status);

namespace kshell {
// True after a failed start-up: the command loop does not run.
extern bool start_fehlgeschlagen;
// PROG_INIT with the failing number also in the error log; the status.
int programm_init();
// Enters the command loop as the window's start command.
void programm_anmelden();
}  // namespace kshell
