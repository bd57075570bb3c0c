// The start-up of the main program before the first command: the system
// blocks (folders, version, unit numbers), the device configuration, the
// attribute tables, the colour, line-type and hatch files, the message texts,
// the catalogues, the start-up routines of the modules and the command
// system's files, in their fixed order. Also the font-list step that runs
// when the window handles its start command, and the older main sequence
// PROG_START.
#pragma once
#include <cstdint>
#include <string>

// status: 0 on entry, left alone on success, else the number of the failing
// step (12 CONFIG.CAD missing, 11 read error in its workstation definitions,
// 15 ATTRIBUT.CAD, 2 LINETYPE.CAD, 1 HATCHES.CAD, 5 BFARBEN.CAD, 4
// PFARBEN.CAD, 14 TEXTE.CAD, 16 mesh catalogue, 17 STAHL.CAD, 10 APSTA.CAD,
// 6, 7, 8, 1 the command and menu files).
void PROG_INIT(std::int32_t& status);

// The older main sequence: start-up, graphics, command loop, graphics end.
// Returns the last status (0 done).
int PROG_START();

namespace kshell {

// Start-up routines of the modules, entered by their subsystems when they
// are loaded (before PROG_INIT runs). PROG_INIT calls them in the order of
// the table; an empty entry is skipped.
enum class Modulstart : int {
  bew,              // BEW_INIT: reinforcement
  liste,            // LISTE_INIT: bar and mesh lists
  pe, pb, pl, pp,   // PE_INIT, PB_INIT, PL_INIT, PP_INIT: FE elements and globals, FE beams, loads, plates
  ra,               // RA_INIT: plane frames
  ausw,             // AUSW_INIT: result evaluation
  fw,               // FW_INIT: strut-and-tie tables and presets
  querschnitt, dlt, balken, treppe, fundament,  // construction modules
  filigran,         // FILIGRAN_INIT: precast floor slabs
  st_vorbelegen,    // ST_VORBELEGEN: sheet header presets
  stb_material,     // STB_SET_MATERIAL with concrete 25, steel 500, 0, 2, 1.5, 1.15, 0
  anzahl
};

// Readers of the catalogues: 0 read, anything else is a failure that ends
// the start-up with the entry's status and message.
enum class Katalog : int {
  matten,  // mesh catalogue and its mesh file: 16 "Datei MATTEN.MT fehlt"
  stahl,   // STAHL.CAD: 17
  apsta,   // APSTA.CAD: 10
  anzahl
};

// Start values handed to the line class and the unit handling.
constexpr double kLinienVorbelegung[3] = {0.2, 2.0, 2.0};
constexpr std::int64_t kEinheitMeter = 1;

struct StartRoutinen {
  int (*katalog[int(Katalog::anzahl)])() = {};
  // Walls, doors and windows (WAND_INIT) before the layer list.
  void (*wand_init)() = nullptr;
  // The layer list (FOLIENINIT); entered by the plans.
  void (*folien_init)() = nullptr;
  void (*modul[int(Modulstart::anzahl)])() = {};
  // Saves the attribute presets once every module has set its own.
  void (*attribute_sichern)() = nullptr;
  // The three line presets of the line class (LINIEN_VORBELEGUNG), handed
  // the start values kLinienVorbelegung once the device configuration has
  // been found; empty until the element classes are there.
  void (*linien_vorbelegung)(double a, double b, double c) = nullptr;
  // Reads the sheet header file "SKOPF.CAD" (ST_BLATTKOPF_LESEN) right after
  // the general presets; empty until the sheet header handling is there.
  void (*blattkopf_lesen)() = nullptr;
  // The unit system (CEINHEIT: 1 "Meter", inch display 0) and its special
  // characters (EINHEITZEICHEN), set after the general presets; empty until
  // the unit handling is there.
  void (*einheit_setzen)(std::int64_t einheit, std::int64_t zoll) = nullptr;
  // Reads "fonts.cad" (path) into the text subsystem's font table with the
  // general sequential unit; empty: the file is not read.
  void (*fonttabelle_lesen)(const std::string& pfad, std::int64_t einheit) = nullptr;
};
extern StartRoutinen STARTROUTINEN;

// Enters what exists now: the layer list and the saving of the attribute
// presets. WinKALMO64's entry calls it before the window starts.
void startroutinen_eintragen();

// True after a failed start-up: the command loop does not run.
extern bool start_fehlgeschlagen;
// PROG_INIT with the failing number also in the error log; the status.
int programm_init();
// Enters the command loop and the font-list step as the window's start
// command, and the shell's own commands into their groups.
void programm_anmelden();
// The font-list step: the shell's list of installed fonts, then "fonts.cad"
// from the fonts folder into the font table (missing file: nothing).
void fontliste_schritt();

}  // namespace kshell
