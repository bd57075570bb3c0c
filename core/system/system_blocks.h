// Shared blocks of the start-up: the folders, the version, the file name
// extensions, the scratch names and the unit numbers.
//
// The start-up fills them once, before any routine of the graphics kernel or
// the user dialogue runs. Every folder ends in a backslash; each path has a
// length word beside it (its last non-blank position). Values kept by their
// own subsystems are not doubled here: the project, backup and variant files
// and the scratch plan database are in the plans' PROJEKTPFADE, the recent
// files in LETZTE_DATEIEN, the version text in the dialogue's WERTE, the screen menu's pointer position and menu-help
// switch in MENUETABELLE, the workstation configuration in the graphics
// kernel's GKS_ARBEITSPLATZ.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::size_t kCsyschPfad = 1024;   // folder paths
constexpr std::size_t kCsyschPlanname = 40;
constexpr std::size_t kCsyschEndung = 4;
constexpr std::size_t kCsyschPort = 19;  // significant characters of a port name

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
  // Folders below the installation folder (the layer, user and hatch
  // folders are the plans' own, in PROJEKTPFADE).
  char programmordner[kCsyschPfad];   // "x64\" (or "x86\")
  std::int64_t programmordner_laenge = 0;
  char fontordner[kCsyschPfad];
  std::int64_t fontordner_laenge = 0;
  char feordner[kCsyschPfad];         // "fem\"
  std::int64_t feordner_laenge = 0;
  char planvorgaben[kCsyschPfad];     // plan-presets file "system.cad"
  std::int64_t planvorgaben_laenge = 0;
  // Command processor: only recorded (error log); nothing runs it.
  char kommandoprozessor[kCsyschPfad];
  std::int64_t kommandoprozessor_laenge = 0;
  // The current folder when the program started; the default folder of the
  // variant files is a second copy of it.
  char startordner[kCsyschPfad];
  std::int64_t startordner_laenge = 0;
  char varianten_startordner[kCsyschPfad];
  std::int64_t varianten_startordner_laenge = 0;
  // Two further folders of the file choosers (blank at start).
  char waehlerordner1[kCsyschPfad];
  char waehlerordner2[kCsyschPfad];
  char endung_projekt[kCsyschEndung];    // ".P64"
  char endung_sicherung[kCsyschEndung];  // ".S64"
  // Scratch database (a project file the program writes for itself) and
  // the name of the scratch plan.
  char zwdatei[kCsyschPfad];
  std::int64_t zwdatei_laenge = 0;
  char zwplan[kCsyschPlanname];
  // Printer port and second port of "wconfig.cad".
  char druckerport[kCsyschPort];
  char port2[kCsyschPort];
  CSYSCH_t();
};
extern CSYSCH_t CSYSCH;

struct CSYSI4_t {
  std::int64_t version = 2703;
  std::int64_t massstab = 0;  // current scale number; below 1: none
  std::int64_t bezugspunkt = 0;  // variant reference point of the plan (0: none)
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
  // Unit numbers of the unit table.
  std::int64_t einheit_12 = 12, einheit_13 = 13, einheit_14 = 14;
  std::int64_t einheit_text = 15;       // general sequential unit of the text-file readers
  std::int64_t einheit_aufzeichnung = 16;  // recording and playback
  std::int64_t einheit_trace = 17;
  std::int64_t einheit_20 = 20, einheit_21 = 21;
  // Attribute-kind selector words 0..10.
  std::int64_t attributart[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
};
extern CSYSI4_t CSYSI4;

namespace kshell {
// Sets the installation folder and the temp folder below it ("temp\").
void ordner_setzen(std::string_view installordner);
// The temp folder as set (CSYSCH.tempordner up to its length, trailing
// blanks dropped), in the program's form.
std::string tempordner();
}  // namespace kshell
