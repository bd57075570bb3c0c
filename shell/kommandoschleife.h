// The command interpreter: takes command lines from the type-ahead line or
// the command input line, looks up their first item, takes an undo copy,
// runs the system commands (group 1) and hands the others to their group's
// dispatcher; between commands it makes the automatic backup and records the
// executed lines while a recording is on. Also the command lookup (commands,
// macros, screen menus) and the command input line.
#pragma once
#include <cstdint>
#include <string>

#include "platform/eingabe.h"  // warte_hs

// 2 = command lines from the digitiser tablet, 0 = from the screen.
extern std::int64_t TABLETT_MODUS;

void KOMMANDO_SCHLEIFE(std::int32_t& modus);
// Group and number of the first item at the read position. 0 found (group 0:
// a screen menu was shown), 1 no item, not found or not unique.
int KOMMANDO_SUCHEN(std::int64_t& gruppe, std::int64_t& nummer);
// Fills the empty type-ahead line from the screen. 0 new line, 1 aborted.
int KOMMANDO_EINGABE();
// System command 11: reads a further user macro file. 1 file missing.
int MAKRODATEI_WAHL();

namespace kshell {

// Routines of later subsystems the interpreter calls; an empty entry behaves
// as noted.
struct SchleifenDienste {
  // Backup of the open plan; empty: nothing to do (0).
  int (*plsich_s64)() = nullptr;
  // Save and quit; empty: the run ends when no plan is open, else 1.
  int (*plsich_ende)() = nullptr;
  // The open plan is left without saving, as the user confirmed: the copy
  // of it that this run backed up goes; empty: nothing.
  void (*plan_verwerfen)() = nullptr;
  // Choose a project file and read a plan; empty: 1 ("not available").
  int (*projektdatei_wahl)() = nullptr;
  // File chooser of type typ into name; empty: the name is asked for as text.
  int (*qdatei)(std::int64_t typ, std::string& name) = nullptr;
  // One line from the digitiser tablet; empty: 1 and back to the screen.
  int (*tablett_zeile)() = nullptr;
  // Further system commands: tablet menu (9, 14, 15), screen-menu file
  // (10), printer set-up (23), plan presets (21); empty: 1.
  int (*tablett_menue)() = nullptr;
  int (*tablett_sichern)() = nullptr;
  int (*tablett_feld)() = nullptr;
  int (*menuedatei)() = nullptr;
  int (*drucker_einrichten)() = nullptr;
  int (*planvoreinstellungen)() = nullptr;
  // Draws the current screen menu in the menu column; empty: nothing.
  void (*menueaus)() = nullptr;
  // Redraw and view reset of the tablet switches; empty: nothing.
  void (*bild_neu)() = nullptr;
  // Before every command: the standard folders looked at again (one that
  // has come since the start becomes the current folder); empty: nothing.
  void (*vor_befehl)() = nullptr;
  // After every command that ran: the look at the sheet's edge (a word on
  // the message line when the command put something beyond it); empty:
  // nothing.
  void (*nach_befehl)() = nullptr;
};
extern SchleifenDienste SCHLEIFE;

// The greatest number of macro expansions of one item.
constexpr int kMakroTiefeMax = 32;

// Recording and playback state (shared by nested calls).
struct Aufzeichnung {
  bool an = false;          // recording on
  bool abspielen = false;   // playback on
  std::string datei;        // recording file (8-bit path)
  std::string abspieldatei; // file being played back
  std::int64_t verzoegerung = 0;  // hundredths of a second before each record
  std::int64_t start = 0;
  std::int64_t gelesen = 0; // records read so far from the playback file
};
extern Aufzeichnung AUFZEICHNUNG;

// Clock of the automatic backup (hundredths of a second, monotonic).
std::int64_t monoton_hs();
// Time of the last automatic backup (0 at start); tests set it.
extern std::int64_t letzte_sicherung;

// The interpreter as the window's start command runs it.
int kommando_schleife_starten(int modus);

// True while a command runs or a recording plays back: the exit query's
// answer then ends it before it is typed (platform/eingabe.h).
bool befehl_oder_abspielen();

}  // namespace kshell
