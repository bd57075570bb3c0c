// WinKALMO64: the interactive program. The entry lets the subsystems fill
// their tables and hands the start-up over to the window shell.
#include "core/base/clock.h"
#include "core/base/units.h"
#include "platform/qt/plattform.h"
#include "shell/verdrahtung.h"

int main(int argc, char** argv) {
  // Tests and headless runs inject the clocks (dates, stamps, timers).
  kbase::clock_from_environment();
  kbase::monotonic_from_environment();
  // A save that meets the file-size limit fails like one on a full disk:
  // message, old file kept, the session goes on.
  kbase::file_size_limit_as_error();
  kshell::programm_verdrahten(kshell::START, kshell::fensterroutinen());
  return W_START(argc, argv);
}
