// The program's wiring: every subsystem fills the tables through which the
// lower ones reach it, in the order the start needs. The program's entry
// calls it before the window shell starts; the wiring test runs exactly the
// same routine and then walks every table (tests/shell/verdrahtung_test.cpp).
#pragma once

#include "platform/qt/plattform.h"

namespace kshell {

// The window library's routines the wiring hands on (they live in the Qt
// part, which the core does not link).
struct Fensterroutinen {
  void (*oberflaeche_neu)() = nullptr;   // menus, toolbars, speech list anew
  void (*letzte_dateien)() = nullptr;    // the recent-files menu anew
  // The colour dialog (W_FARBE_FRAGEN): status 0 confirmed.
  void (*farbe_fragen)(const int& unbenutzt, int& rot, int& gruen, int& blau, int& status) = nullptr;
  // The print dialog (W_DRUCKDIALOG): status 0 a printer was chosen.
  void (*druckdialog)(const char* titel, int laenge, int& status) = nullptr;
  // System command 23, the printer set-up (DRUCKER_EINRICHTEN): 1 when the
  // dialog ended without printing.
  int (*drucker_einrichten)() = nullptr;
};

// The window library's routines as the program hands them on (its entry and
// the wiring test take the same).
inline Fensterroutinen fensterroutinen() {
  Fensterroutinen f;
  f.oberflaeche_neu = &W_OBERFLAECHE_NEU;
  f.letzte_dateien = &W_LETZTE_DATEIEN;
  f.farbe_fragen = &W_FARBE_FRAGEN;
  f.druckdialog = &W_DRUCKDIALOG;
  f.drucker_einrichten = &DRUCKER_EINRICHTEN;
  return f;
}

// Fills every table at start: the kernel, the dialogue, the plans, the
// command system, the shell's start routines; hands the shell's start-up and
// graphics start to the window library's start table.
void programm_verdrahten(StartHaken& start, const Fensterroutinen& fenster);

// What is wired once the graphics kernel is open (called by the graphics
// start right after GRAFIKINIT): the rebuild on a size change, the tablet's
// screen hook.
void grafik_verdrahten();
// The reinforcement's classes, code-value services and start-up values
// (part of programm_verdrahten; the reinforcement tests run it alone).
void bewehrung_verdrahten();

}  // namespace kshell

#include <span>
#include <string_view>

namespace kshell {

// An entry of a hook table that the start-up leaves empty: a seam, whose
// empty value is the built behaviour ("seam: " and what the empty entry
// does), or a gap that nothing of the program fills or needs ("gap: " and
// why). An entry that a subsystem fills at start has no line here.
struct SpaeterGefuellt {
  std::string_view tabelle;    // as the code names it, e.g. "kgks::PLAN"
  std::string_view eintrag;    // the member; "*" for every entry of the table
  std::string_view subsystem;  // "seam: ..." or "gap: ..."
};
std::span<const SpaeterGefuellt> spaeter_gefuellt();

}  // namespace kshell
