// The screen menu in the menu column at the right edge of the main window,
// the command that reads a further screen-menu file, and the context
// commands: a pick on an element at the prompt "KOMMANDO" becomes a command
// line for that element (add one like it, change it, take over its
// attributes).
#pragma once
#include <cstdint>
#include <string>

// Palette indices of the menu column's texts.
constexpr std::int64_t kMenueFarbeErste = 979;   // first entry (the menu's name)
constexpr std::int64_t kMenueFarbeEintrag = 978; // every other entry
constexpr std::int64_t kMenueFarbeWeiter = 977;  // entries leading to a menu (">", "#")

// Draws the current screen menu into the menu column.
void MENUAUS();

namespace kshell {

// Routines of later subsystems the context commands call; an empty entry
// behaves as noted.
struct KontextDienste {
  // The two end points of an edge element (point numbers, x, y); 0 read, 1
  // not readable. Empty: 1 (the edge cannot be read, nothing to do).
  int (*kales)(std::int64_t zeile, std::int64_t punkte[2], double x[2], double y[2]) = nullptr;
};
extern KontextDienste KONTEXT;

// Choice codes of a pick on an element at the command prompt.
constexpr std::int64_t kKontextAddieren = -2;   // add like the element
constexpr std::int64_t kKontextAendern = -3;    // change the element
constexpr std::int64_t kKontextAttribut4 = -4;  // "attribut 4" for the element
constexpr std::int64_t kKontextAttribut3 = -5;  // "attribut 3 1" for the element

// The context command of choice code `code` for element row `zeile`, picked
// part `pickid` at world point (x, y) of the current scale. 0: `befehl`
// holds the command line (possibly empty: no command for that class); 1:
// nothing to do, the input asks again.
int kontextbefehl(std::int64_t code, std::int64_t zeile, std::int64_t pickid, double x, double y,
                  std::string& befehl);

// The same for a pick at device position (xd, yd) of the screen: the point
// is taken in the element's scale (made current first), and the command line
// goes into the type-ahead line at its read position. 0 the line holds the
// command (nothing added when the class has none), 1 nothing to do.
int kontext_eingabe(std::int64_t code, std::int64_t zeile, std::int64_t pickid, double xd, double yd);

// Puts a generated command line into the type-ahead line at its read
// position; what was typed ahead stays behind it, separated by a blank.
void zeile_einfuegen(const std::string& befehl);

// System command 10: reads a further screen-menu file ("Dateiname" + ".CAD")
// and shows its first menu. 0 done or cancelled, 1 file missing.
int menuedatei_waehlen();

// Fills the interpreter's and the menu reader's entries for the menu column
// and system command 10 (called once at start).
void menue_anmelden();

}  // namespace kshell
