// The digitiser tablet menu: a rectangle of the drawing area divided into up
// to 35 rows and 50 columns of fields, each holding a command line of up to
// 80 characters. While tablet mode is on, the command prompt waits here: a
// pick in a field puts its text into the type-ahead line like a typed line.
// The fields are kept in tablet files (records of two lines: row and column
// in 2I3, then the command text).
//
// The tablet area is held in normalised coordinates of the drawing area at
// zoom step 1, so it stays in place when the plan is zoomed or panned. Picks
// come through the choice wait of the graphics kernel (the dialogue's
// `kdialog::BILD.choice_event`), positions through its locator wait.
//
// Status results: 0 done (or abandoned where noted), 1 cancelled or failed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::int64_t kTablettZeilen = 35;
constexpr std::int64_t kTablettSpalten = 50;
constexpr std::size_t kTablettText = 80;
constexpr std::size_t kTablettName = 1024;
// The file name is cut to this length before ".CAD" is appended.
constexpr std::size_t kTablettNameMax = 1020;
// Smallest width and height of a tablet area (normalised coordinates).
constexpr double kTablettMindestmass = 0.01;

// The command texts of the fields, blank-padded; the row index varies
// fastest.
struct TABLETT_FELDER_t {
  char text[kTablettSpalten][kTablettZeilen][kTablettText];
  TABLETT_FELDER_t();
  // Field (row, column), both from 1.
  char* feld(std::int64_t zeile, std::int64_t spalte) { return text[spalte - 1][zeile - 1]; }
  std::string_view sicht(std::int64_t zeile, std::int64_t spalte) const {
    return {text[spalte - 1][zeile - 1], kTablettText};
  }
  void setzen(std::int64_t zeile, std::int64_t spalte, std::string_view s);
  void leeren();
};
extern TABLETT_FELDER_t TABLETT_FELDER;

struct TABLETT_ZUSTAND_t {
  char name[kTablettName];          // tablet file, a path without extension
  std::int64_t zeilen = kTablettZeilen;
  std::int64_t spalten = kTablettSpalten;
  // The tablet area in normalised coordinates of the drawing area.
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0, breite = 0, hoehe = 0;
  bool flaeche_definiert = false;   // no area before the first definition
  // The last pick position (device coordinates), start of the next wait.
  double letzter_x = 750.0, letzter_y = 550.0;
  TABLETT_ZUSTAND_t();
  std::string name_text() const;   // the name without trailing blanks
  void name_setzen(std::string_view s);
};
extern TABLETT_ZUSTAND_t TABLETT_ZUSTAND;

// Start values: 35 rows, 50 columns, the language folder's "tablett", all
// fields blank. The area and the mode stay as they are.
void TABLETT_INIT();
// The command prompt in tablet mode: a typed line or the text of a picked
// field goes into the type-ahead line at its read position. 0 a line is
// there, 1 cancelled.
int TABLETT_KOMMANDO();
// System command 9: file name, rows, columns, the two corners; loads the
// file and leaves tablet mode on. 0 done or cancelled before the corners, 1
// cancelled or failed from the widening of the drawing area on.
int TABLETT_DEFINIEREN();
// System command 14: writes a rectangle of fields into a tablet file. 0 done
// or cancelled, 1 failed.
int TABLETT_SICHERN();
// System command 15: changes field texts one after the other; always 0.
int TABLETT_FELD_EDITIEREN();
// Loads the current tablet file without prompts. 0 read, 1 failed.
int TABLETT_LESEN();
// Writes the rectangle (limited to the table) into the current tablet file
// without prompts. 0 written, 1 failed.
int TABLETT_SCHREIBEN(const std::int64_t& von_zeile, const std::int64_t& bis_zeile,
                      const std::int64_t& von_spalte, const std::int64_t& bis_spalte);
// A locator position inside the tablet area (normalised); a typed line goes
// into the type-ahead line and also ends the wait. 0 done, 1 cancelled.
int TABLETT_POSITION(double& x, double& y);
// A pick inside the tablet area through the choice wait (normalised); 0 done
// (also when a line was typed or a context command put one into the
// type-ahead line), 1 cancelled.
int TABLETT_PICK(double& x, double& y);

namespace kshell {

// The context command of the screen menu for a right-button pick on an
// element (choice code, device position, segment, pick identifier): 0 when
// it has put a command line into the type-ahead line, 1 to wait again.
// `tablett_anmelden` enters the screen menu's context commands; tests put
// their own. Empty: the pick is ignored and the wait goes on.
struct TablettDienste {
  int (*kontextbefehl)(std::int64_t code, double x, double y, std::int64_t segment,
                       std::int64_t pickid) = nullptr;
};
extern TablettDienste TABLETT;

// Fills the interpreter's tablet entries (prompt, system commands 9, 14,
// 15, and the view switch of system commands 2 and 7) and the context
// command entry above.
void tablett_anmelden();

// Chains the tablet's view onto the window's picture rebuild (a size
// change lays the screen out anew with its menu column): in tablet mode the
// drawing area goes over the menu column again, so that the tablet area
// keeps its place. Called once the rebuild hook is there.
void tablett_bildaufbau_anschliessen();

// The file a tablet name reads from and the file it writes to (8-bit
// paths): the name trimmed, cut to 1020 characters, + ".CAD". A file in the
// installation folder is written to the user's data folder instead (below
// the same relative folder) and read from there first.
std::string tablett_lesepfad(std::string_view name);
std::string tablett_schreibpfad(std::string_view name);

// The field (row, column) under a normalised position; false when the
// position lies outside the area, the area is not defined, or the field is
// beyond the current rows and columns.
bool tablett_feld_an(double xn, double yn, std::int64_t& zeile, std::int64_t& spalte);

}  // namespace kshell
