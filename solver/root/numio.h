// Message channels of the solver numerics over the solver's protocol
// routines: protocol (unit 699), console (screen unit 6), listing (unit 4).
// Unit 8 is not connected in this solver: its error reports go to the
// protocol. Lines are written as given; free-form lines bring their leading
// blank in the text.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace numio {

int proto(std::string_view text);
int screen(std::string_view text);
int listing(std::string_view text);
inline int unit8(std::string_view text) { return proto(text); }

// Entry/exit tag through the trace hook when tracing is on; 0.
int trace(std::string_view tag);
// The error tag to the protocol (free form); 1.
int fail(std::string_view tag);
// Numbered storage message (ERROR); 1.
int error(std::int64_t value, int number);
// A shortage of the work vector without a message of its own
// (detail::storage_short).
void short_by(std::int64_t words);

// Fortran edit descriptors Iw and Ew.d.
std::string fI(std::int64_t v, int w);
std::string fE(double v, int w, int d);
// Free-form items: an integer or a real as the protocol writes them, and a
// list of integers separated by blanks.
std::string ld(std::int64_t v);
std::string ld(double v);
std::string nums(std::initializer_list<std::int64_t> v);

}  // namespace numio
