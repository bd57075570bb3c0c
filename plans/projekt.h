// The open project file and the user's folders: project, backup and variant
// file names, the current project and variant folders, the check of typed
// file names, opening a project file, and "pfade.ini", which carries the
// folders and files from one run to the next. "pfade.ini" lives in the
// user's configuration folder only (never the current folder, never the
// installation folder, which may be read-only).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Path fields of the plans subsystem. Texts are held without trailing
// blanks (empty = not set); folders end with "\".
struct PROJEKTPFADE_t {
  std::string projektdatei;         // open project file, upper case, ".P64"
  std::string sicherungsdatei;      // the same with ".S64"
  std::string variantendatei;       // current variant file
  std::string projektpfad;          // current project folder
  std::string projektpfad_std;      // standard project folder (general presets)
  std::string variantenpfad;        // current variant folder
  std::string variantenpfad_std;    // standard variant folder
  std::string projektname_gewaehlt;
  std::string systemdatei;          // settings file being read or written
  std::string zwplandatei;          // scratch database of the buffer plan
  std::string variantenname_gewaehlt;
  std::string layerpfad, userpfad, bitmappfad, hatchpfad;
  std::int64_t plaene_je_datei = 0; // 1 = one plan per project file
};
extern PROJEKTPFADE_t PROJEKTPFADE;

namespace kplan {
inline constexpr std::string_view kExtProjekt = ".P64";
inline constexpr std::string_view kExtSicherung = ".S64";
inline constexpr std::string_view kEinzelplan = "&&PLAN";
inline constexpr std::int64_t kTypedNameMax = 36;
// The backup name of a project file: ".S64" over the extension from the
// last '.' on, or appended when there is none. Empty stays empty.
std::string sicherungsname(std::string_view projektdatei);
// Full path of "pfade.ini" in the user's configuration folder.
std::string pfade_ini();
// The project file a name (program path) reaches: the file at the end of
// its symbolic links (a relative link's "." and ".." taken from its folder
// as the system reaches it), as the program names it, upper case where the
// file is there; the name itself where it is no link.
std::string am_ende_der_links(std::string_view datei);
// True when a typed plan name can stand in a key and in every file name
// made from it: no "/", "\" and no "..".
bool planname_sicher(std::string_view name);
// Takes the standard folders, the bitmap folder and the one-plan mode from
// the general presets (system blocks); the start-up calls it after reading
// them and before PFADE_LESEN.
void voreinstellungen_uebernehmen();
// Upper case of an 8-bit text (umlauts included).
std::string gross(std::string s);
// Takes the lock of the open project file (none open: releases the lock
// held). When another program holds it, says who; when this user may not
// write it, or no lock can be made for it, says so with the reason. The
// file and its backup are then only read by this program, and it makes no
// backup. A note whose holder may be gone (another machine's, after a crash
// there) is offered to be taken over, in a box that names it, its age and
// its lock file ("Projekt übernehmen ?"); "Ja" makes the project this
// program's, its crash backup and journal handled as after a crash here.
// The start-up calls it for the project file of the last run, PRODATEI for
// every file it opens (before it reads it).
void projekt_sperren();
// True while the open project file is only read here: held by another
// program, not writable for this user, or without a lock.
bool projekt_fremd();
// The working folder, where the calculation modules, the section tools and
// the frame write their protocols: the folder of the open project file
// (ending in its separator), whatever the program's current folder is.
// Without a project file, the user's data folder (made when missing).
std::string arbeitsordner();
// The path of the file `name` in the working folder.
std::string arbeitsdatei(std::string_view name);
// Before this program writes the open project file or beside it: while it
// only reads the file because another program held it when it was opened,
// it first takes the file over if that program has ended since and this
// user may write it (said on the message line), and gives false. While the
// file is still only read here, says that this program cannot save into it
// (at the end: that it ends without saving, with the holder or the reason
// in a box; a reason found only now, with the file) and gives true;
// otherwise false, nothing said.
bool projekt_fremd_melden(bool ende = false);
// A file a command is to write (its name) where the open project
// file is only read here (by this user's rights, or, with `gehalten`, also
// because another program holds it) and the file lies beside it, in the
// folder of the project file at the end of its links: the refusal in the
// words of the command's action `was` (8-bit, "Keine Berechnung") with the
// reason, "Keine Berechnung: Projektdatei nur zum Lesen geöffnet (keine
// Schreibberechtigung): P:\HAUS.P64", "...: Projektdatei anderswo
// geöffnet, benutzt von anna auf host (Prozess 12)". Empty where the
// command may write it (elsewhere, a folder of the user's own, or beside
// a file whose holder has ended since: taken over here, as
// projekt_fremd_melden does, and said). Shows nothing else.
std::string nicht_neben_projekt(std::string_view was, const std::string& datei, bool gehalten);
// Before plan `name` is saved into a project file this program took over
// (projekt_fremd_melden): when that plan was in memory at the take-over and
// the other program saved it after it was read here, says when and asks
// whether to overwrite it ("NEIN" preselected; asked until yes or the plan
// is read or saved anew). 0 go on, 1 not.
int uebernommen_ueberschreiben_fragen(std::string_view name);
// Says why the project file `datei` (with its extension) could not be
// opened, or made where it is not there: its name and the system's reason
// (errno `grund`) on the message line ("Projektdatei kann nicht angelegt
// werden (keine Schreibberechtigung): P:\RO\X.P64").
void projektdatei_fehler(std::string_view datei, int grund);
}  // namespace kplan

// The file fields as the system block carries them to the extension library
// and the status panel: 1024 characters, blank-padded, blank = none (a
// longer path is cut). The scratch plan database has its standard name in
// the user's data folder until one is set.
inline constexpr std::size_t kPfadfeld = 1024;
std::string CS_PROJEKTDATEI();
std::string CS_SICHERUNGSDATEI();
std::string CS_VARIANTENDATEI();
std::string CS_ZWPLANDATEI();
// The length of the installation folder as Q_SYSPFAD gives it (with its
// closing "").
std::int64_t CI_LEN_INSTALLPFAD();

// 0 when every ':' of the name is followed by '\'; else the message, 1.
int TDATNAM(std::string_view name);
// Makes name (path or bare name, without extension) the open project file;
// creates an empty project file when there is none. 0 / 1.
int PRODATEI(std::string_view name);
void PFADE_LESEN();
void PFADE_SCHREIBEN();
// The installation folder, ending with "\", and its length; "c:\winkalmo64\"
// when none is known.
void Q_SYSPFAD(std::int64_t& length, std::string& path);
// The open project file's folder (up to its last '\') and its name.
void Q_PROPFAD(std::string& path);
void Q_PRODATEI(const std::int64_t& mode, std::string& name);
// Sorts n names in place by their first min(length, 256) characters.
void NAMEN_SORTIEREN(std::vector<std::string>& names, std::int64_t n);
// flag >= 0: name := "&&PLAN".
void EINZELPLAN_NAME(const std::int64_t& flag, std::string& name);
// System command 4: saves the plan in memory; 0 the run may end, 1 not.
int PLSICH_ENDE();
