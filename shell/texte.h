// The message text files "TEXTE.CAD" and "TEXTEFEM.CAD" of the language
// folder: the replacement texts that ETXT looks up by number. The table and
// the reader of one file belong to the dialogue (its text table), reached
// through `TEXTDATEIEN` until it is connected at start-up.
#pragma once
#include <string>

struct TextdateienZugang {
  void (*leeren)() = nullptr;  // next index back to 1
  // Appends the texts of one file (native path); 0 read, 1 missing or the
  // table overflowed.
  int (*datei_lesen)(const std::string& pfad) = nullptr;
};
extern TextdateienZugang TEXTDATEIEN;

// Reads TEXTE.CAD, then TEXTEFEM.CAD (both found like every system file).
// 0 read; 1 when either is missing or cannot be read (the texts of TEXTE.CAD
// then stay), or when no text table is connected.
int TEXTE_LES();
