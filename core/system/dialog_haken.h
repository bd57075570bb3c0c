// Routines of the dialogue lines and prompts that other parts call before
// the user dialogue is built: a table that the dialogue fills at start-up.
// An empty entry shows nothing; an empty prompt counts as cancelled.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kdialog {

struct Haken {
  // OUT24I: an information on the message line without a beep; speech
  // flag 1 also hands it to the speech output.
  void (*out24i)(std::int64_t sprache, std::string_view text) = nullptr;
  // OUT24: a message with a beep.
  void (*out24)(std::string_view text) = nullptr;
  // OUT22: the prompt line.
  void (*out22)(std::int64_t sprache, std::string_view text) = nullptr;
  // COUT24: clears the message line.
  void (*cout24)() = nullptr;
  // The message buffer of the message line (empty entry: blank), and
  // blanking it.
  std::string (*meldung)() = nullptr;
  void (*meldung_leeren)() = nullptr;
  // SET_MELDEMODUS: 1 keeps a waiting prompt on the prompt line.
  void (*set_meldemodus)(std::int64_t modus) = nullptr;
  // ETXT: replaces the text by the text table's entry of that number.
  void (*etxt)(std::int64_t nummer, std::string& text) = nullptr;
  // WAHLZEILE_AUS: redraws the choice line, or the choice panel after the
  // screen was built anew.
  void (*wahlzeile_aus)() = nullptr;
  // The program title for the right end of the message line.
  std::string (*titel)() = nullptr;
  // BSLOC: a point with crosshair (echo mode 1), rectangle (5) or line (4)
  // from the start point; 0 answered, 1 cancelled.
  int (*bsloc)(std::string_view prompt, std::int64_t echo, double x0, double y0, double& x,
               double& y) = nullptr;
  // INILOC: the start position of point input (world).
  void (*iniloc)(double& x, double& y) = nullptr;
  // BSWAHLD: a choice with the preselected index (in/out); 0 answered.
  int (*bswahld)(std::string_view titel, const std::vector<std::string>& wahl,
                 std::int64_t& index) = nullptr;
};
extern Haken HAKEN;

}  // namespace kdialog
