// The user-dialogue routines the command-system files need (text prompt,
// file-name check, the screen-menu column), reached through a table that the
// dialogue and the screen-menu side fill at start-up. An empty entry counts
// as an aborted prompt, an accepted name, or a menu column not drawn.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kshell {

struct DialogZugang {
  // BSTEXT on a field whose size is its length (in: default, out: answer).
  // 0 answered, 1 aborted.
  int (*bstext)(std::string_view prompt, std::string& text, std::int64_t maxlaenge) = nullptr;
  // TDATNAM: 0 when the file name is acceptable.
  int (*tdatnam)(std::string_view name) = nullptr;
  // MENUAUS: draws the current screen menu into the menu column.
  void (*menuaus)() = nullptr;
};
extern DialogZugang DIALOG;

// The text of number nr from the text table, else the built-in text (8-bit).
std::string text_nr(int nr, std::string_view eingebaut);
// A message as OUT24 shows it (beep, message line, speech).
void meldung_out24(std::string_view text);

}  // namespace kshell
