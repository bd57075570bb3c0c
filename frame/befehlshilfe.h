// What the frame commands share: the early end of a command (a cancelled
// prompt ends it with 0, a failing store, read or draw with 1), the pick of
// one kind of frame element, and the result display the evaluation fills.
#pragma once
#include <cstdint>
#include <string_view>

namespace krahmen {

// Thrown to end a command: status 0 after a cancel, 1 after a failure.
struct Befehlsende {
  int status;
};
// A prompt's answer: cancelled ends the command with 0.
inline void gefragt(int st) {
  if (st != 0) throw Befehlsende{0};
}
// A store, read or draw routine's answer: a failure ends it with 1.
inline void geschafft(int st) {
  if (st != 0) throw Befehlsende{1};
}
// Runs the body of a command and turns its early end into the result.
template <class F>
int befehl_ausfuehren(F&& rumpf) {
  try {
    return rumpf();
  } catch (const Befehlsende& e) {
    return e.status;
  }
}

// Picks until an element of the type is picked (the pick starting at the
// last pick's place); a wrong type gets the type warning when warnen, and
// the prompt is asked again. The row; x, y the pick position. A cancel ends
// the command with 0.
std::int64_t element_picken(std::int64_t nr, std::string_view text, std::int64_t typ, double& x, double& y,
                            bool warnen = true);

// An existing point caught from the last rubber-band point on; its number.
// A cancel ends the command with 0.
std::int64_t punkt_fangen(std::int64_t nr, std::string_view text, double& x, double& y);

// What the evaluation shows at the members and bearings. The evaluation
// fills the table; an empty entry shows the system only.
struct ErgebnisAnzeige {
  // The item code of the evaluation state (1 or less: no result labels).
  std::int64_t (*kennung)() = nullptr;
  // Adds the result labels of the member in RS_AKTUELL (row n) into its open
  // segment; skala is the scale length of the diagrams.
  void (*stab_beschriften)(std::int64_t n, double skala) = nullptr;
};
extern ErgebnisAnzeige ERGEBNIS_ANZEIGE;
// The item code through the table (1 while it is empty).
std::int64_t anzeige_kennung();

}  // namespace krahmen

namespace krahmen {
// Enters the member, bearing and load commands (group 30), the drawing of
// members and bearings (classes 51, 52) and the members' copy routine;
// called at start-up.
void befehle_anmelden();
}  // namespace krahmen
