// Routines of the dialogue lines that other parts call before the message
// line is built: a table that the dialogue fills at start-up. An empty entry
// shows nothing.
#pragma once
#include <cstdint>
#include <string_view>

namespace kdialog {

struct Haken {
  // OUT24I: an information on the message line without a beep; speech
  // flag 1 also hands it to the speech output.
  void (*out24i)(std::int64_t sprache, std::string_view text) = nullptr;
  // OUT24: a message with a beep.
  void (*out24)(std::string_view text) = nullptr;
};
extern Haken HAKEN;

}  // namespace kdialog
