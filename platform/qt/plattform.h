// The window library: the program entry with the main window, its menu bar
// and toolbars, printing, and the dialogs (message boxes, colour chooser,
// open-file dialog). Its header includes no Qt.
#pragma once
#include <memory>
#include <string>

class QFileDialog;
class QWidget;

namespace kshell {

// What the program's main hands in: the core's start-up and the graphics
// start (command system, graphics kernel); empty until they exist.
struct StartHaken {
  void (*prog_init)(int& status) = nullptr;
  void (*grafikinit)() = nullptr;
  // The path of the error file (8-bit), named when the start-up fails.
  std::string (*fehlerdatei)() = nullptr;
};
extern StartHaken START;

// True when the program runs without a display (offscreen platform).
bool ohne_bildschirm();
// True when no window may wait for a user: a script drives the run (with or
// without a display), or there is no display. Dialogs then take the script's
// answers (or their cautious default) and message boxes go to the transcript.
bool ohne_rueckfrage();

}  // namespace kshell

// The program entry: start screen, shell start-up, main window, message loop.
// `argv[1]`, when given, is a file opened at start as if typed.
int W_START(int argc, char** argv);

namespace kqt {
// A key of the window (Qt key number, modifier bits, its text in UTF-8) as
// input: the special keys as their codes, Return, Escape, Backspace, Tab and
// Ctrl+letter as characters, other keys as the 8-bit characters of their text.
void taste_einreihen(int qt_taste, int modifikatoren, const std::string& text_utf8);
// The main window, the parent of every dialog (none before it exists).
QWidget* hauptfenster();
// Before a window that takes the input comes up over the main window (a
// dialog box, a message box, a question, a file or colour chooser): the
// window's events are handled first, so that keys typed meanwhile reach the
// command line's queue as typed; once that window is up, Qt would drop
// the keys the window system still hands to the main window.
void vor_modalem_fenster();
// Marks a window the user called up himself (the exit query at the close
// box): his keys answer it, even in the middle of a line typed ahead.
void auf_wunsch(QWidget& fenster);
// The window runner of the dialog-box layer (platform/dialogbox.h).
void dialogbox_anmelden();
// Installs Qt's German translation for Qt's own dialogs; false when the
// system has none.
bool uebersetzungen_laden();
// The file dialog of the window: start folder, title, the filter shown
// first (0-based), default extension; a save dialog for a file to write.
std::unique_ptr<QFileDialog> dateidialog(const std::string& ordner, const std::string& titel, int erster,
                                         const std::string& endung, bool speichern);
}  // namespace kqt
int W_STARTINIT();

void W_MENUE_AUFBAUEN();
void W_TOOLBARS_AUFBAUEN(void* eltern, void* besitzer);
void W_TOOLBARS_SICHERN();
void W_LETZTE_DATEIEN();
void W_OBERFLAECHE_NEU();

void W_DRUCKDIALOG(const char* titel, int laenge, int& status);
int W_DRUCKER_SICHERN();
int DRUCKER_EINRICHTEN();

void W_FARBDIALOG(int& rot, int& gruen, int& blau, int& status);
void W_FARBE_FRAGEN(const int& unbenutzt, int& rot, int& gruen, int& blau, int& status);
