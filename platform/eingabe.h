// The input pump: one queue of input events that key, mouse, wheel, menu,
// toolbar and speech handlers push onto, and `W_EINGABE`, which returns the
// next event that is input for the core. Menu commands in the queue are
// handed to the window procedure, which types their command text (one
// character event per byte, then the terminator) at the end of the queue.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

// Key codes of the special keys (1000 + the PC scan code).
constexpr int kTasteF3 = 1061, kTasteF4 = 1062, kTastePos1 = 1071, kTasteHoch = 1072,
              kTasteLinks = 1075, kTasteRechts = 1077, kTasteEnde = 1079, kTasteRunter = 1080,
              kTasteEinfg = 1082, kTasteEntf = 1083;
// Further keys that the pump turns into other outputs.
constexpr int kTasteF5 = 2005, kTasteF6 = 2006, kTasteF7 = 2007;

// Identifiers of the window's own menu commands.
constexpr int kBefehlStart = 40001, kBefehlEndeAbfrage = 40002;

namespace kshell {

// Held buttons and modifiers of a mouse event.
enum TastenZustand : unsigned {
  kLinks = 1, kMitte = 2, kRechts = 4, kExtra1 = 8, kExtra2 = 16, kUmschalt = 32, kStrg = 64
};

struct Ereignis {
  enum Art { Zeichen, Taste, Bewegung, KnopfAb, KnopfAuf, Rad, Befehl, Beenden };
  Art art = Zeichen;
  int code = 0;            // character (1..255), key, menu identifier, or button (1 left, 2 middle, 3 right, 4 extra)
  int x = 0, y = 0;        // client coordinates of the cursor
  unsigned zustand = 0;    // TastenZustand of a mouse event
  int rad = 0;             // wheel distance
  bool hauptfenster = true;
  int skriptzeile = 0;     // the line of a script it was typed from (0: none)
};

// The window's hooks: waiting for window events (which may push input), the
// current cursor position in client coordinates, the window procedure for
// menu commands, and hiding the cursor.
struct EingabeHaken {
  // Processes window events; with `blockieren` waits for at least one.
  void (*warten)(bool blockieren) = nullptr;
  bool (*cursor_position)(int& x, int& y) = nullptr;
  void (*befehl)(int id) = nullptr;
  // Called when the queue is empty and nothing else can deliver input (a
  // headless run whose script has run out). Default: end the program.
  void (*nichts_mehr)() = nullptr;
};
extern EingabeHaken EHAKEN;

// Waits the given hundredths of the monotonic clock without using the
// processor: the window goes on handling its events (a message written
// before shows, an exposed window is repainted); input that arrives stays
// queued. With the injected clock it does not sleep.
void warte_hs(std::int64_t hundertstel);

// Serves the window during a long computation, at the rate a hand needs
// (at most every kBedienabstandMs of the steady clock; a loop may call it
// for every item it does): lets the window handle its events once without
// waiting, takes over what a script types meanwhile, and carries out the
// window commands queued (a menu's or a spoken "abbrechen" types its
// Escape then). The input stays queued, in its order, for the next prompt.
inline constexpr int kBedienabstandMs = 20;
void fenster_bedienen();

// The Escape poll of a long command (a plot, reading a DXF file, a file
// conversion, the FE design): serves the window as fenster_bedienen, with
// the same clock. True once for an Escape typed since, which is then taken
// out of the queue.
bool escape_abfragen();

// The script line of the input event that W_EINGABE handed over last (0
// when it came from no script).
int eingabe_skriptzeile();

void einreihen(const Ereignis& e);
std::deque<Ereignis>& warteschlange();
// True while the queue holds the beginning of a line typed ahead (during a
// command that is busy): its last typed character is neither Return nor
// Escape, so the typist is still in the middle of that line. The keys that
// follow belong to it, not to a window that comes up meanwhile.
bool zeile_angefangen();
// Types a command text: one character event per byte (stopping at a NUL),
// then the terminator (0: none).
void tippen(const std::string& text, int abschluss);

// Where the script reader plugs in: it refills the queue when it runs dry.
// Returns false when it has nothing more.
extern bool (*nachschub)();
// Where the script reader hands over what is typed while a long command
// runs (the next item when it is typed input): the Escape poll asks it when
// the queue is empty. False when there is nothing.
extern bool (*vorab_getippt)();

// Counts the picture rebuilds that the window ran while it handled its
// events (a size change). A wait that sees one returns an empty event before
// any queued input: the core's waits restart after a rebuild, and the input
// that follows must reach the restarted wait instead of being dropped.
extern std::uint64_t bildaufbauten;

// The pointer position the next screen choice starts at (other windows).
extern void (*zeigerposition_haken)(double x, double y);

// The exit query's answer (the quit command text) reaches the program, not
// a command that runs: while `befehl_laeuft` says one runs (the command
// system fills it; empty: none), the text is kept, a computation is broken
// off as by Escape, and every wait of the command gets Escape until it has
// ended; then the text is typed before any other input. A command that
// still waits after kEndeEscapesHoechstens of them keeps running: the text
// is dropped and the status line says why.
extern bool (*befehl_laeuft)();
constexpr int kEndeEscapesHoechstens = 1000;
void ende_tippen(const std::string& text);
// True while such an answer waits for the running command to end.
bool ende_steht_an();

}  // namespace kshell

void W_EINGABE(const int& block, int& taste, double& x, double& y, int& knopf, int& rad);
