// Labels of the result sheet: a frame around the window of the current
// scale with a title block (program title, project, position, user name,
// date) and a free text, or the calculation modules' sheet header.
#pragma once
#include <cstdint>
#include <string>

// Command 35: the choice "Rahmen" / "Blattkopf"; 0 done, 1 no plan,
// cancelled choice or failure.
int AW_BESCHRIFTUNG();
// The frame alone (no plan check, no choice).
int AW_RAHMEN();

namespace kausw {
// Kept for the program run: the texts last entered and the last choice.
struct Blattbeschriftung {
  std::string projekt = std::string(79, ' ');
  std::string position = std::string(30, ' ');
  std::string name = std::string(79, ' ');
  std::int64_t wahl = 1;
};
extern Blattbeschriftung BLATTBESCHRIFTUNG;
}  // namespace kausw
