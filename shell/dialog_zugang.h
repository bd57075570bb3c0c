// The user-dialogue routines the command-system files need (text prompt,
// file-name check, the screen-menu column), reached through a table that the
// dialogue and the screen-menu side fill at start-up. An empty entry counts
// as an aborted prompt, an accepted name, or a menu column not drawn.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kshell {

struct DialogZugang {
  // BSTEXT on a field whose size is its length (in: default, out: answer).
  // 0 answered, 1 aborted.
  int (*bstext)(std::string_view prompt, std::string& text, std::int64_t maxlaenge) = nullptr;
  // The prompt of a name or a folder (kdialog::bsname): the default (in)
  // taken whole with Enter; out: the answer without trailing blanks.
  int (*bsname)(std::string_view prompt, std::string& name, std::int64_t maxlaenge) = nullptr;
  // TDATNAM: 0 when the file name is acceptable.
  int (*tdatnam)(std::string_view name) = nullptr;
  // MENUAUS: draws the current screen menu into the menu column.
  void (*menuaus)() = nullptr;
  // BSWAHLD: choice among the lines; wahl 1..n (in: preselected).
  int (*bswahld)(std::string_view titel, const std::vector<std::string>& zeilen, std::int64_t& wahl) = nullptr;
  // BSINTD / BSREALD: a number within the limits (in: default).
  int (*bsintd)(std::string_view prompt, std::int64_t& wert, std::int64_t unten, std::int64_t oben) = nullptr;
  int (*bsreald)(std::string_view prompt, double& wert, double unten, double oben, std::int64_t dezimalen) = nullptr;
  // Q_JN: answer 0 "NEIN", 1 "JA" (in: preselection).
  int (*q_jn)(std::string_view frage, std::int64_t& antwort) = nullptr;
  // BSATTWAHL: graphic choice of an attribute value of a kind (6 colours).
  int (*bsattwahl)(std::string_view prompt, std::int64_t art, std::int64_t& wert) = nullptr;
  // LISTE_WAHL: a font number from the font list.
  int (*liste_wahl)(std::string_view prompt, std::int64_t& font) = nullptr;
  // QDATEI: the chosen name (without folder for a negative chooser type).
  int (*qdatei)(std::int64_t typ, std::string& name) = nullptr;
  // The colour question of the window (W_FARBE_FRAGEN): 0 confirmed.
  int (*farbe_fragen)(int& rot, int& gruen, int& blau) = nullptr;
  // Screen build, redraw, plan output, and the window's rebuild of menu
  // bar, toolbars and speech list.
  void (*bildinit)(std::int64_t modus) = nullptr;
  void (*redraw)() = nullptr;
  void (*planaus)() = nullptr;
  void (*oberflaeche_neu)() = nullptr;
};
extern DialogZugang DIALOG;

// The text of number nr from the text table, else the built-in text (8-bit).
std::string text_nr(int nr, std::string_view eingebaut);
// A message as OUT24 shows it (beep, message line, speech).
void meldung_out24(std::string_view text);

}  // namespace kshell
