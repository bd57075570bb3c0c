// The general presets file "VOREIN_A.CAD": the installation's settings that
// are not part of a plan (backup interval, standard folders, list heads and
// fonts, language, picking, zoom and display switches). Thirty lines in a
// fixed order; numbers first on their line followed by a comment, texts alone.
// It is read once at start-up and rewritten whole after each change; it
// lives in the user's settings folder (the installation may be read-only).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr const char* kVoreinDatei = "VOREIN_A.CAD";
constexpr std::size_t kVoreinDateiname = 1024;
constexpr std::size_t kProjekttext = 80;

// The settings that belong to subsystems not kept in the system blocks (the
// choice-menu state, the graphics attributes, the mesh and bar lists, the
// sheet header): held here until their owners take them at start-up.
struct VOREIN_A_t {
  std::int64_t auswahl_pickmodus = 1;  // 1 exact, 2 only the cursor's height
  std::int64_t windows_muster = 1;     // fill patterns of the window system
  std::int64_t verlegeeinheit = 0;     // 0 meshes in cm, 1 trapezoidal sheets in mm (the
                                       // mesh module's MATTEN_VERLEGEART takes it at start)
  std::string mattenkopf = "mlkopf.kop";
  std::string stahlkopf = "slkopf.kop";
  std::string projekttext = std::string(kProjekttext, ' ');
  std::int64_t font_listenkopf = -1;
  std::int64_t font_liste = -1;
  std::int64_t font_blattkopf = -1;
  double zoomfaktor = 0.2;
  double panfaktor = 0.1;
  std::string mattenkatalog = "matten.mt";
  std::string bitmapordner = "bitmap\\";  // line 24 as the file gives it (relative: in the
                                         // installation folder)
  double pickweite = 0.003;
};
extern VOREIN_A_t VOREIN_A;

// Start values, then the file (missing or short: the start values stay).
void VOREIN_A_LESEN();
// Writes the file from the current settings. 0 done, 1 failed: the message
// line says so (never "gespeichert"), the error file notes it, and an older
// file stays as it was.
int VOREIN_A_SCHREIBEN();

namespace kshell {
constexpr int kVoreinZeilen = 30;
// The form of a line of the file: 'k' the two head lines (not looked at),
// 'g' a whole number and 'r' a real, each followed by its comment, 't' a
// text alone; the setting's name as the dialog calls it (UTF-8). A number
// fits from unten to oben: the ranges the dialog offers (the backup
// interval from 0, none; the language 1 to 5), a font any number of its
// type. The reader checks every line by it, and the tests walk it.
struct Voreinstellungszeile {
  char art;
  const char* kommentar;  // UTF-8; nullptr for the text and head lines
  const char* name;
  std::int64_t g_unten, g_oben;
  double r_unten, r_oben;
};
// Lines 0 (not used) to 30.
const std::array<Voreinstellungszeile, kVoreinZeilen + 1>& voreinstellungszeilen();
// A folder field of the system block set: trimmed, with one separator at
// its end, cut to the field.
void pfad_setzen(char* feld, std::int64_t& laenge, std::string wert);
// A folder field of the system block as text (blank: empty).
std::string pfad_von(const char* feld, std::int64_t laenge);
// Sets every general preset to its start value.
void voreinstellungen_start();
// Hands the presets that the kernel's waits, zoom and screen build read
// (cursor text, double-click time, dynamic zoom and pan, choice display and
// with the choice panel the pick of its entries) to the kernel, and the
// picking mode of the choice line and the choice panel's font and text
// factor to the dialogue;
// after reading the file and after every change in the dialog.
void vorgaben_weitergeben();
}  // namespace kshell

// System command 13: the presets dialog. 0, or 1 when a colour file or a
// reloaded system file cannot be written or read, or the existence test of
// a chosen list file fails.
int VOREIN_A_DIALOG();
