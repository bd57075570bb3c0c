// The prompts and screen services that the plan commands use, and the
// registration of the plan routines in the drawing database's tables.
// Prompts go through kplan::eingabe; an empty entry falls back on the
// drawing database's prompt entries (kdb::svc, kdb::psvc) and otherwise
// counts as cancelled. Results: 0 answered, 1 cancelled.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kplan {

struct eingabe_t {
  // Choice list: index in = preselection (1-based), out = the chosen line.
  int (*bswahld)(std::string_view title, const std::vector<std::string>& choices,
                 std::int64_t& index) = nullptr;
  // Text of at most maxlen characters; text in = default. Answers the
  // prompts of names and folders (name_frage) as well.
  int (*bstext)(std::string_view prompt, std::string& text, std::int64_t maxlen) = nullptr;
  int (*bsreald)(std::string_view prompt, double& value, double lo, double hi,
                 std::int64_t decimals) = nullptr;
  // Location; x, y in = default.
  int (*bsloc)(std::string_view prompt, double& x, double& y) = nullptr;
  // Yes/no; answer in: preselection (1 "JA"), out: 1 yes, 0 no.
  int (*q_jn)(std::string_view prompt, std::int64_t& answer) = nullptr;
  // Information without a beep.
  void (*info)(std::string_view text) = nullptr;
  // A text on the prompt line (the wait notes of the writers).
  void (*prompt)(std::string_view text) = nullptr;
  // Free megabytes on the drive of the current folder; empty: statvfs.
  std::int64_t (*freie_mb)() = nullptr;
  // Solver evaluation of the plan just read; empty: nothing.
  void (*read_globalfedata)() = nullptr;
  // Resets the strut-and-tie tables with the plan fields; empty: nothing.
  void (*fw_reset)() = nullptr;
  // Loads the stored plan presets into the new plan; empty: nothing.
  void (*planvorein_lesen)() = nullptr;
  // The file dialog (or a name typed ahead): dialog type, prompt, starting
  // folder; name out. Empty: cancelled.
  int (*bsdatei)(std::int64_t dialogtyp, std::string_view prompt, std::string_view ordner,
                 std::string& name) = nullptr;
  // Sets the start of the next point and pick input; empty: nothing.
  void (*set_iniloc)(double x, double y) = nullptr;
  // Records an opened project file (path without extension) in the
  // recent-files list and rebuilds its menu; empty: nothing.
  void (*letzte_datei)(std::string_view pfad) = nullptr;
};
extern eingabe_t eingabe;

int wahl(std::string_view title, const std::vector<std::string>& choices, std::int64_t& index);
int text(std::string_view prompt, std::string& t, std::int64_t maxlen);
// The prompt of a file name or a folder: its default (t in) offered so that
// Enter takes it whole (kdialog::bsname); the bstext seam answers it too.
int name_frage(std::string_view prompt, std::string& t, std::int64_t maxlen);
int reald(std::string_view prompt, double& v, double lo, double hi, std::int64_t dec);
int loc(std::string_view prompt, double& x, double& y);
int ja_nein(std::string_view prompt, std::int64_t& answer);
// Message number nr with a beep (the text table's text or the built-in one,
// given in UTF-8).
void meldung(std::int64_t nr, std::string_view builtin_utf8);
// Shows an 8-bit text with a beep.
void meldung_text(std::string_view text);
// Information without a beep (8-bit).
void info(std::string_view text);
// Clears the message line (a blank text given to info shows the last
// message again).
void meldezeile_leeren();
// A text on the prompt line (8-bit).
void prompt_zeile(std::string_view text);
// The text of number nr (8-bit), the built-in one given in UTF-8.
std::string text_nr(std::int64_t nr, std::string_view builtin_utf8);

// Clears the screen workstation (and the second screen when one is
// configured), resets the fixed segments and redraws the status panel. After
// a plan left memory (fenster_zuruecksetzen) the zoom goes back to step 1 and
// the workstation windows to that step's window.
void bildschirm_leeren(bool fenster_zuruecksetzen = false);

// Fills the drawing database's tables with the plan routines, and names the
// open project file as the rights model of the files made beside it.
void dienste_anmelden();

}  // namespace kplan
