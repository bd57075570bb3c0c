// The character-set and font tools of group 28: a table of the characters
// 1..255 of the current text font, a list of the usable TrueType fonts each
// set in its own font, the stroke-font outline of one character (all written
// into the open plan as ordinary elements), and the auxiliary table window.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kFontname = 32;
constexpr int kZeichenJeSpalte = 51;
constexpr int kFontsJeSpalte = 50;

// Routines of later subsystems (plan check, choice and point prompts, the
// font table of the text subsystem), filled at start-up. An empty check
// counts as "no plan open", an empty prompt as cancelled, an empty font
// table as holding no fonts.
struct ZeichensatzZugang {
  int (*check)(std::int64_t modus) = nullptr;
  // Choice among the lines: choice 1..n (in: preselected), 0 answered, 1 cancelled.
  int (*bswahld)(std::string_view titel, const std::vector<std::string>& zeilen, std::int64_t& wahl) = nullptr;
  int (*bspkt)(std::string_view prompt, double& x, double& y) = nullptr;
  std::int64_t (*fonts_anzahl)() = nullptr;
  void (*font)(std::int64_t i, std::int64_t& nummer, std::string& name) = nullptr;  // i = 1..count
};
extern ZeichensatzZugang ZEICHENSATZ;

// Group 28 number 43. 1 when the plan check fails, a text of the character
// table or a title cannot be created, or a font cannot be set; else 0.
int ZEICHENSATZ_HILFSPROGRAMME();
// Group 28 number 44: opens the hidden window "AngleArc" of the class
// "Tabelle" as an ordinary window and returns 0 at once.
int TABELLENFENSTER();

namespace kshell {
// The character table text of a code: the code in 3 columns, a blank, the
// character (10 characters).
std::string zeichentabellen_text(int code);
}  // namespace kshell
