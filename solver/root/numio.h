// Message channels of the solver numerics: protocol (unit 699), console
// (screen unit 6), listing (unit 4) and unit 8, the trace hook and the
// numbered storage messages. The run fills the table at start-up; without it
// every line is kept in memory (tests read them back).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace numio {

enum Channel { kProtocol = 0, kScreen = 1, kListing = 2, kUnit8 = 3, kChannels = 4 };

struct Hooks {
  // Writes one line; returns 0, or 1 when the line cannot be written.
  int (*line)(Channel ch, std::string_view text) = nullptr;
  // Trace hook (SHWSUB): returns 0, or 1 to make the caller fail.
  int (*shwsub)(std::string_view tag) = nullptr;
  // Numbered message routine (ERROR): writes the message lines, returns 1.
  int (*error)(std::int64_t value, int number) = nullptr;
};
extern Hooks hooks;

// Lines kept when no hook is set (one string per channel, lines ended by '\n').
extern std::string captured[kChannels];
void clear_captured();

int line(Channel ch, std::string_view text);
inline int proto(std::string_view t) { return line(kProtocol, t); }
inline int screen(std::string_view t) { return line(kScreen, t); }
inline int listing(std::string_view t) { return line(kListing, t); }

// Entry/exit tag: when tracing is on, passes the tag to the trace hook and
// returns its result; 0 otherwise.
int trace(std::string_view tag);
// Writes the error tag to the protocol and returns 1.
int fail(std::string_view tag);
// Storage message of ERROR; returns 1.
int error(std::int64_t value, int number);

// Fortran edit descriptors: Iw, Ew.d, and list-directed items.
std::string fI(std::int64_t v, int w);
std::string fE(double v, int w, int d);
std::string ld(std::int64_t v);   // list-directed integer, with its leading blanks
std::string ld(double v);         // list-directed real

}  // namespace numio
