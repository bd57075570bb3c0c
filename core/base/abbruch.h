// "Escape pending": set when the window receives the Escape key, read (and
// thereby taken) by long computations that poll for a break without handling
// events; taken also when the input pump hands the key to the core. Safe to
// set from another thread.
#pragma once

namespace kbase {
void escape_setzen();
void escape_loeschen();
// True once per Escape: the flag is cleared as it is read.
bool escape_abholen();
}  // namespace kbase
