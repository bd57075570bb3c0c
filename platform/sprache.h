// Speech input and output.
//
// Recognition: the state (0 off, 1 own recogniser, 2 system recogniser), the
// two grammars ("kommando.xml" for commands, digits and control words,
// "auswahl.xml" for choice entries) and their switching. This system has no
// German speech engine: a recogniser delivers rule identifiers through
// `sprache_erkannt`, which posts them to the window as menu commands, exactly
// as an engine's notification would. Output: each prompt is spoken by
// "espeak-ng -v de" with the text on its standard input, not waited for.
#pragma once
#include <string>
#include <vector>

namespace kshell {

struct Sprachbefehl {
  std::string befehl;        // at most 29 characters
  std::string beschreibung;  // at most 69 characters
};

struct Sprachzustand {
  int zustand = 0;          // 0 off, 1 own, 2 system recogniser
  int ausgabe = 0;          // speech output switch
  bool grammatik_befehle = false, grammatik_auswahl = false;  // loaded
  bool aktiv_befehle = false, aktiv_auswahl = false;          // active
  std::vector<Sprachbefehl> liste;  // entry n at [n - 1]
  std::string letzter_text;         // shown in the speech window
  bool fenster = false;             // the speech window exists (state 1)
};
extern Sprachzustand S;

// The core's speech command list (command system): count and entry n.
struct KernSprache {
  int (*anzahl)() = nullptr;
  void (*eintrag)(int n, std::string& name, std::string& phrase) = nullptr;
};
extern KernSprache KERN_SPRACHE;

// A recogniser reports a recognised rule identifier. Ignored while
// recognition is off or the rule's grammar is not active.
void sprache_erkannt(int regel_id);

// The speech window: created, shown text, closed (the window library fills it).
extern void (*sprachfenster_haken)(int aktion, const std::string& text);  // 0 close, 1 create, 2 text
// Program started for speech output (argument list; empty: espeak-ng).
extern std::vector<std::string> sprachprogramm;
// Starts a program with an argument list, text on its standard input, not
// waited for; children that have ended are collected at the next start.
bool programm_starten(const std::vector<std::string>& argumente, const std::string& eingabe);
// The same, giving the child's process id, or -1 with the system's reason
// (an errno value) in `fehler`. A child started `beobachtet` is its
// caller's: kind_geendet tells its end, kind_freigeben leaves it to be
// collected with the others.
int kind_starten(const std::vector<std::string>& argumente, const std::string& eingabe, bool beobachtet,
                 int& fehler);
// False while the watched child runs; else true with its exit code (128 +
// the signal's number when a signal ended it, -1 when it is not known).
bool kind_geendet(int pid, int& code);
void kind_freigeben(int pid);

}  // namespace kshell

void W_SPRACHLISTE();
void W_SPRACHE_EIGEN(void* hauptfenster);
void W_SPRACHE_WINDOWS(void* hauptfenster);
void W_SPRACHE_ENDE();
void W_SPRACHEREIGNIS(void* hauptfenster);
void W_SPRACHGRAMMATIK(const int& modus);
void W_SPRACHTEXT_ZEIGEN(const char* text);
void W_SPRACHAUSGABE(const char* text, int laenge);
// The speech window's procedure: a close request destroys the window; the
// result 1 means default handling.
int W_SPRACHFENSTER_PROZEDUR(void* fenster, unsigned nachricht, unsigned long long w, long long l);
