// The recent-files list: the last project files opened, newest first, kept
// in "recent_files.ini" (one path without extension per line) so that the
// menu bar can offer them again. The file lives in the user's settings
// folder, where the window also reads it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kLetzteDateienEintraege = 20;
constexpr std::size_t kLetzteDateiLaenge = 512;
constexpr const char* kRecentFilesIni = "recent_files.ini";

struct LETZTE_DATEIEN_t {
  std::int64_t anzahl = 0;
  char eintrag[kLetzteDateienEintraege + 1][kLetzteDateiLaenge];  // 1..20
  LETZTE_DATEIEN_t();
  void leeren();
  std::string_view von(std::int64_t i) const { return {eintrag[i], kLetzteDateiLaenge}; }
};
extern LETZTE_DATEIEN_t LETZTE_DATEIEN;

void LETZTE_DATEIEN_LESEN();
// Puts the path at the top and rewrites the file; an entry that names the
// same file (the letter case and the kind of separator aside) is the one
// moved up, in the new spelling. 0 done (or a path too long to keep, which
// changes nothing), 1 when the file could not be written.
int LETZTE_DATEI_MERKEN(std::string_view pfad);
// Writes the table; 0 done, 1 failed (the message line and the error file
// say so; the old file stays).
int LETZTE_DATEIEN_SCHREIBEN();
