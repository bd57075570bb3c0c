// Scripted input for headless runs, and the transcript.
//
// A script is a text file (UTF-8), one item a line:
//   zeile TEXT         the characters of TEXT, then a carriage return
//   text TEXT          the characters only
//   taste NAME         ENTER ESC BS TAB F3..F7 POS1 ENDE HOCH RUNTER LINKS
//                      RECHTS EINFG ENTF, STRG+A..STRG+Z, or a key code
//   fenstertaste NAME  the same keys pressed in the window: the key event
//                      goes to the main window as from the keyboard
//   klick X Y [KNOPF]  press and release at device coordinates (y upward);
//                      KNOPF links (default), mitte, rechts, extra
//   bewegen X Y [KNOPF...]  a mouse move with those buttons held
//   rad X Y DELTA      a wheel turn
//   menue ID           a menu command identifier
//   schliessen         the window's close box
//   foto PFAD          a picture of the window as PNG file (for tests)
//   statuszeile        the texts the window's status line shows, into the
//                      transcript ("STATUSZEILE: " and each; for tests)
//   groesse B H        the window resized to B x H pixels (as a user drags
//                      its edge; the screen is built anew)
//   warten DATEI [S]   waits until the file exists, at most S seconds (60)
//   antwort WERT       the answer of the dialog that comes up next: ja,
//                      nein, abbrechen, ok, a file path, "R G B"; the
//                      print dialog's "drucken [PAPIER] [PDF-DATEI]" and
//                      "anwenden [PAPIER]" (PAPIER a paper of
//                      platform/druckerini.h: A0, A1, ..., Letter)
//   antwort NR ...     an answer for dialog box NR (platform/dialogbox.h)
//   # ...              a comment
// Items are read one at a time whenever the input queue runs dry; a dialog
// takes the next line when it is an answer. While a command is busy, typed
// input, keys and window commands (menue, schliessen) are taken too. When
// the script has run out and the program waits for input, the run ends with
// kExitSkriptEnde.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace kshell {

constexpr int kExitSkriptEnde = 3;

// Loads a script (replacing any before). False when it cannot be read; a
// line that cannot be understood is written to the transcript and skipped.
bool skript_laden(const std::string& pfad);
bool skript_aus_text(const std::string& inhalt);
bool skript_aktiv();
// Takes the picture of a "foto" line (the window library fills it).
extern void (*foto_haken)(const std::string& pfad);
// Reads the status line's texts (8-bit) for a "statuszeile" line (the
// window library fills it).
extern std::vector<std::string> (*statuszeile_haken)();
// Resizes the window for a "groesse" line (the window library fills it).
extern void (*groesse_haken)(int breite, int hoehe);
// Presses the key of a "fenstertaste" line (its code as W_EINGABE gives
// it) in the main window (the window library fills it).
extern void (*fenstertaste_haken)(int code);
// The answer for a dialog, when the next line of the script is one (an
// answer for a dialog box is left for it).
std::optional<std::string> skript_antwort();
// The answer for dialog box `dialog` without its number ("wahl 1055 2"),
// when the next line of the script is one (platform/dialogbox.h).
std::optional<std::string> skript_dialogantwort(int dialog);

// A typed line refused for want of room on the input line (`hoechstens`
// characters fit): when it came from the script, the transcript names the
// script line, its length and the room.
void skript_zeile_zu_lang(int hoechstens);

// The transcript: every text shown on the message and prompt lines, message
// boxes and the status line, one a line (UTF-8).
bool protokoll_oeffnen(const std::string& pfad);
void protokoll(const std::string& zeile_8bit);
const std::vector<std::string>& protokoll_zeilen();
void protokoll_schliessen();

}  // namespace kshell
