// The FE calculation (FE command 6): the calculation dialog, the solver
// input, the solver run (where the solver program WinSULM is looked for,
// the check of the base name of the solver files, old results deleted, the
// program started with the base name and waited for, its end judged), the
// evaluation, the design, the reinforcement read back, and the plan saved.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/sysservice.h"

namespace kdlg {
class Dialog;
}

// FE command 6: asks in dialog 502 for the base name and what is to be
// done, then writes the solver input, runs WinSULM, opens the results,
// designs, reads the reinforcement back, hides the input (layer 2001) and
// saves the plan (or saves it and opens an empty plan). Before anything of
// an earlier run is deleted, it is refused where the project is only read
// here and the base name lies beside it ("Keine Berechnung: Projektdatei
// nur zum Lesen geöffnet (keine Schreibberechtigung): P:\HAUS.P64"; a base
// name in another folder is calculated), and where a file it writes cannot
// be put in place ("Keine Berechnung: Datei kann nicht ersetzt werden
// (keine Schreibberechtigung): P:\HAUS%EG.inf"). 0 done, 1 refused,
// cancelled or failed (messages shown; after a failed step the plan is not
// saved).
int FE_BERECHNUNG();
// The control callback of dialog 502: 1003 chooses the solver file, 1014
// and 1069 clear each other.
void BERECHNUNGSDIALOG_AKTION(kdlg::Dialog& d, int element);

namespace kfe {

// The calculation dialog's number.
inline constexpr int kBerechnungsdialog = 502;

// The values of the calculation dialog, kept for the whole program run
// (neither in the plan nor reset by a new plan).
struct BerechnungOptionen {
  bool rechnen = true;       // 1004: write the input and run the solver
  bool bemessen = true;      // 1006: open the results and design
  bool bewehrung = true;     // 1008: read the reinforcement back after a design
  bool auswert = true;       // 1012: shown and kept only
  bool leerer_plan = false;  // 1014: save and open an empty plan at the end
  bool ausblenden = false;   // 1069: hide the input, layer 2001 current
  double fangweite = 0.02;   // 1049: catch distance of line supports etc. (m)
};
extern BerechnungOptionen BERECHNUNG_OPTIONEN;

// The catch distance as the dialog shows it: three decimals, then trailing
// zeros dropped while two are left (0.02 "0.020", 1 "1.0", 0.1 "0.10").
std::string fangweite_text(double fangweite);
// Reads the text of the catch distance field ("," as "."): false when it is
// blank or no number.
bool fangweite_lesen(std::string_view text, double& fangweite);

// Enters FE command 6 (at start-up).
void berechnung_anmelden();

// The result files of a run (base name, a dot and one of these), deleted
// before a new run so that none of an earlier run is taken for its result.
inline constexpr std::array<const char*, 8> kErgebnisEndungen = {"sul", "mom", "ver", "lag",
                                                                 "lfu", "vfu", "blu", "BemessInfo"};

// Before a calculation: the result files of an earlier run of the base name
// deleted, so that none of them is taken for this calculation's, whatever
// step of it fails. 0; 1 when one is there and cannot be deleted: its name
// and the reason on the message line, in the error file and in a box (the
// calculation is refused).
int ergebnisse_entfernen(std::string_view basis);

// The solver program's file name.
inline constexpr const char* kWinsulmDatei = "WinSULM";

// 0 when the base name can name the solver files; 1 (message shown, error
// box) when its file name part is empty, "." or "..": "<base>.slm" would
// then be a hidden file or a name made of dots in some folder.
int basisname_pruefen(std::string_view basis);

// The places where the solver program is looked for, in this order (paths
// as the program builds them, 8-bit): the folder of the running program,
// the FE folder of the installation ("fem\"), the folder of the registry
// value "WSULM" below "WinSULM" (its text followed directly by the file
// name), the environment variable "WinSULM" (up to its first blank; not when
// it begins with one), and last the folder "solver/" beside the running
// program, where the build puts it. Places that are not set give no
// candidate.
std::vector<std::string> winsulm_kandidaten();
// The first candidate that is a regular file we may execute (native path);
// empty when there is none.
std::string winsulm_finden();

// The error lines of the solver's protocol that a failed run shows, at most.
inline constexpr std::size_t kBerichtZeilenMax = 5;

// How a solver run ended.
struct WinsulmLauf {
  int ergebnis = 0;          // 0 done; -1, -2 the solver's failure codes, -1 for any other failure
  bool abgebrochen = false;  // the user broke it off (ergebnis -1)
  std::string grund;         // what went wrong, in the system's words (empty when done)
  // A failure not broken off: the solver's protocol "<base>.inf" (8-bit
  // name) and its first error lines (none when it wrote no protocol or no
  // error line).
  std::string protokoll;
  std::vector<std::string> fehlerzeilen;
  // Why the solver stopped, in the user's words (stoppgrund_text), when its
  // protocol holds one of the stops it writes; empty else.
  std::string stoppgrund;
};

// A stop of the solver in the user's words (8-bit): the reason (UTF-8),
// and when the protocol names the equation, its node (the solver input's
// number), the direction with its meaning and the node's place when known:
// "Das System ist kinematisch (nicht ausreichend gelagert): Knoten 1,
// Richtung 3 (Verschiebung z) bei x=0.000 y=0.000"; a place without a node
// (a distorted element's first corner) follows the reason directly.
std::string stoppgrund_text(std::string_view grund, std::int64_t knoten, int richtung, bool ort, double x, double y);
// The reason of a free movement (UTF-8).
inline constexpr const char* kKinematisch = "Das System ist kinematisch (nicht ausreichend gelagert)";

// Runs the solver program (native path) on the base name (8-bit, as the
// program builds it): deletes the result files of the base name, starts the
// program with the argument list {program, native base name} (no shell, no
// quotes), standard input from /dev/null, output and errors into
// "<base>.log", and waits for it. An exit code 255 is -1, 254 is -2; any
// other code than 0, a signal, a failed start, or no "<base>.sul" after the
// run is a failure (-1) with its reason, the error lines of the solver's
// protocol "<base>.inf" (the lines that say ERROR or FEHLER, the first
// kBerichtZeilenMax; the protocol, listing and data file of an earlier
// run are deleted before the start) and the first stop the protocol holds in the user's words, with
// the node and direction it names and the node's place from "<base>.slm". A run broken off through `abbruch`
// (the user's break, asked while the program waits) is stopped and awaited, its result files are deleted again (a half
// written model is no result) and it ends as -1, abgebrochen. Shows
// nothing.
WinsulmLauf winsulm_lauf(const std::string& programm, std::string_view basis, const kbase::ProgramBreak& abbruch = {});

// The solver run of the calculation command: finds the program, closes the
// evaluation's files, runs winsulm_lauf (Escape breaks it off) and shows
// its outcome. No program: error box "Es gibt keinen Pfad zu WinSULM"; a
// failure: the program and file name, the reason and the protocol's error
// lines ("P:\BAU%EG.inf: ERROR cuthil: ...") and last the stop in the
// user's words on the message line and in the error file, error box
// "Fehler bei der Berechnung durch WinSULM!"; broken off: "Die
// Berechnung durch WinSULM wurde abgebrochen." on the message line; done:
// "Die Berechnung durch WinSULM wurde erfolgreich abgeschlossen.". An
// evaluation's file (AUSWERTUNG.dateien_schliessen) that cannot be closed:
// "Es trat ein Fehler beim Schliessen der Datei auf (Ein-/Ausgabefehler des
// Datenträgers): P:\BAU%EG.sul" in a box and the error file. 0 done, 1
// failed or broken off.
int winsulm_rechnen(std::string_view basis);

// The base name of the last solver run of this program run that ended
// well (empty before the first); the commands that read its results take it.
std::string& letzte_berechnung();

}  // namespace kfe
