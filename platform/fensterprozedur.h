// What the main window does with its commands: the menu, toolbar, speech,
// recent-file and built-in identifiers become typed command texts or window
// actions; the exit query; the start command that runs the command
// interpreter. The window library calls `menuebefehl` for every command it
// takes from the input queue.
#pragma once
#include <string>
#include <vector>

namespace kshell {

// One entry of the status line: "HH:MM" when it was said, the text, art 1
// a failure.
struct Statuseintrag {
  std::string zeit, text;
  int art = 0;
};

// The window's side of the commands (filled by the window library).
struct FensterAktionen {
  // Yes/No/Cancel question: 0 yes, 1 no, 2 cancel.
  int (*frage)(const std::string& text, const std::string& titel) = nullptr;
  // The same with "No" preselected, for what a hasty Enter must not do.
  int (*frage_nein)(const std::string& text, const std::string& titel) = nullptr;
  void (*cursor_bildschirm)(int x, int y) = nullptr;
  void (*toolbars_neu)() = nullptr;   // rebuild toolbars and layout
  void (*menue_haken)(int id, bool an) = nullptr;  // set a check mark
  void (*beenden)(int code) = nullptr;  // post the quit message
  // The status line at the window's foot: its entries (each 8-bit, art 1
  // a failure), shown until the next call; piepsen: a failure began.
  void (*statuszeile)(const std::vector<Statuseintrag>& eintraege, bool piepsen) = nullptr;
  // An auxiliary top-level window of its own class, created hidden; it runs
  // no message loop of its own (the main loop serves it). False when it
  // cannot be created.
  bool (*hilfsfenster)(const std::string& klasse, const std::string& titel) = nullptr;
  // Calls f once after about ms milliseconds, from the window's event loop.
  void (*spaeter)(int ms, void (*f)()) = nullptr;
};
extern FensterAktionen FA;

// The command interpreter and the font-list step of the start-up
// (command system); empty until it is loaded.
extern int (*kommando_schleife_haken)(int modus);
extern void (*fontliste_haken)();

// Handles one command identifier; false when it is not one of ours (default
// handling).
bool menuebefehl(int id);

// Opens a file (native path) or address with the desktop's viewer
// (xdg-open, argument list). What keeps it from being opened is said in the
// status line, `was` (UTF-8, "Hilfedatei kann nicht geöffnet werden"), the
// reason and the name: a file that is not there, no program to open it
// (no opener, or the opener finds none), the opener's failure when it ends
// within its first seconds. False when it was not started.
bool oeffnen(const std::string& datei_oder_adresse, const std::string& was);
// Looks whether the openers started in the last seconds have ended, says
// their failures; the window calls it again (FA.spaeter) while one is
// watched. True while one is.
void oeffnungen_pruefen();
bool oeffnungen_laufen();

// The text editor: the setting "Editor" (registry stand-in below the
// program's key, WINKALMO64_REG_EDITOR overrides), else $VISUAL; empty when
// neither names one (the desktop's viewer opens the file then).
std::string editorprogramm();
// The file as an absolute native path (UTF-8), so that a name beginning with
// "-" can never be read as an option; empty for a blank name.
std::string absoluter_pfad(const std::string& datei);
// Starts the editor with the file (argument list, absolute path; a blank name
// starts the editor alone). Nothing waits for it; a failure to start it, or
// its failure within its first seconds, is said as for oeffnen. False when
// nothing could be started.
bool editor_starten(const std::string& datei);

// Types the open command for the file named on the command line: text
// 3513, a blank, and the path without its extension (a point in a folder
// name stays) as one quoted item (kbase::quoted_item).
void kommandozeile_tippen(std::string pfad);

// The input loop that runs while no command system is loaded: it shows that
// in the status line and ends on the end command (or the window's close).
int ersatz_schleife();

}  // namespace kshell

// The exit query (the close box): with a plan in memory asks whether to
// save it, and types the quit command as answered (ende_tippen); 1 when it
// did, 0 when cancelled. Asked again while it asks (the close box pressed
// at its own box), it gives 0 at once.
int W_ENDE_ABFRAGE();
void W_OEFFNEN(const char* datei, int laenge, const char* parameter, int parameter_laenge);
int W_FENSTERPROZEDUR(void* fenster, unsigned nachricht, unsigned long long w, long long l);
