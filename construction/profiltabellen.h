// Rolled-steel profile tables: the series list "profile.tab" and one series
// file per series in the folder "profile\" of the installation. The dialogue
// chooses a series and a profile; a stored profile code reads the same row
// again without a dialogue. The chosen profile stays current for the run:
// its name and 30 values (the girder drawing reads 1 to 6 and 15, the frame
// members 1, 2, 3, 4, 7, 8 and 14; value 14 is the static moment Sy in every
// series).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kProfilWerte = 30;
constexpr int kProfilZeilen = 50;
constexpr int kProfilName = 20;

struct PROFIL_ZUSTAND_t {
  char PROFIL_BEZEICHNUNG[kProfilName];                          // blank-padded
  double PROFIL_WERTE[kProfilWerte + 1];                         // [1..30]
  double PROFIL_ZEILEN[kProfilZeilen + 1][kProfilWerte + 1];     // [row][value], 1-based
  PROFIL_ZUSTAND_t();
};
extern PROFIL_ZUSTAND_t PROFIL_ZUSTAND;

// Dialogue: series, then profile. 0 chosen (code = 1000 x series code +
// row), 2 cancelled or a file missing or unreadable (after its message).
int PROFIL_LESEN(std::int64_t& code);
// The profile of a code that PROFIL_LESEN returned, without a dialogue: 0
// read, 1 after a message (file missing or unreadable, a series or row that
// the files do not hold).
int PROFILTAB_LESEN(const std::int64_t& code);
// Value k of the current profile; k outside 1..30 becomes 1.
void PROFIL_WERT(std::int64_t& k, double& wert);
// The current name into the caller's text (its first min(laenge, name
// length) characters; the rest stays).
void PROFIL_NAME(char* name, std::int64_t laenge);

namespace kbau {
// Finds a file of the installation's folder "profile\": 0 found (pfad the
// full path), 1 not found. Filled by the shell with its system-file search.
struct ProfilDienste {
  int (*sysdatei)(std::string_view name, std::string& pfad) = nullptr;
};
extern ProfilDienste PROFIL_DIENSTE;
}  // namespace kbau
