// Shared blocks of the start-up: the folders and the version.
//
// The start-up fills them once, before any routine of the graphics kernel or
// the user dialogue runs. Only the fields that are used so far are here; the
// start-up's own issue adds the rest of the block.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr std::size_t kCsyschPfad = 1024;   // folder paths
constexpr std::size_t kCsyschPlanname = 40;

struct CSYSCH_t {
  char installordner[kCsyschPfad];  // installation folder, ends in "\"
  char tempordner[kCsyschPfad];     // installation folder followed by "temp\"
  std::int64_t tempordner_laenge = 0;  // without trailing blanks
  char planname[kCsyschPlanname];   // blank when no plan is loaded
  // Language folder: installation folder followed by "deu\", "eng\", ...
  char sprachpfad[kCsyschPfad];
  std::int64_t sprachpfad_laenge = 0;
  // General presets ("VOREIN_A.CAD"): folders with their lengths.
  char projektpfad_std[kCsyschPfad];
  std::int64_t projektpfad_std_laenge = 0;
  char variantenpfad_std[kCsyschPfad];
  std::int64_t variantenpfad_std_laenge = 0;
  char bitmappfad[kCsyschPfad];
  std::int64_t bitmappfad_laenge = 0;
  char vortext_dateiname[80];  // prefix of output file names
  CSYSCH_t();
};
extern CSYSCH_t CSYSCH;

struct CSYSI4_t {
  std::int64_t version = 2703;
  std::int64_t massstab = 0;  // current scale number; below 1: none
  std::int64_t sprache = 1;   // 1 German, 2 English, 3 French, 4 Italian, 5 Russian
  // General presets ("VOREIN_A.CAD").
  std::int64_t sicherungszeit = 5;        // automatic backup, minutes (0: none)
  std::int64_t auswahl_anzeige = 1;       // choice menus: 0 standard, 1 with bitmap
  std::int64_t plaene_je_datei = 0;       // 0 many, 1 one
  std::int64_t linienbreite_sim = 0;      // line-width simulation
  std::int64_t fehler_beep = 1;           // 0 off, 1 short, 2 long
  std::int64_t pfadausgabe = 0;           // folder output on the plan
  std::int64_t cursortext = 1;            // text at the cursor
  double auswahl_textfaktor = 1.0;        // text height factor of choice menus
  std::int64_t doppelklick_ms = 20;       // double-click test time
  std::int64_t auswahl_font = 1003;       // font of the choice-menu text
};
extern CSYSI4_t CSYSI4;

namespace kshell {
// Sets the installation folder and the temp folder below it ("temp\").
void ordner_setzen(std::string_view installordner);
}  // namespace kshell
