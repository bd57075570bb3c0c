// Reading the command system's files in the start-up's order (commands,
// macros, screen menus, menu bar, toolbars), writing the speech grammars and
// connecting the window's menu, toolbar and speech-list accessors to the
// tables. The start-up calls it after the message texts; a change of
// language calls it again.
#pragma once
#include <cstdint>

namespace kshell {

// Status numbers of the start-up for the files read here.
constexpr int kStatusKommando = 6;
constexpr int kStatusMakro = 7;
constexpr int kStatusMenue = 8;
constexpr int kStatusMenueleiste = 1;

// Reads the files; on the first failure the message ("Datei KOMMANDO.CAD
// fehlt", ...) goes to the message line and the error file, status gets the
// start-up's number and the reading stops. status is left alone on success.
void befehlssystem_dateien_lesen(int& status);

// Connects the command-system files to the user dialogue: the prompts of
// the macro, menu and presets commands, the choice of the character-set
// tools, the text table of the message text files, and the text lookup of
// the window's menus.
void befehlssystem_anschliessen();

}  // namespace kshell
