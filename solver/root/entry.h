// Program entry of WinSULM (the body of main, kept in the library so that
// it can be tested).
#pragma once

namespace detail {
// Returns the process exit status: the run status 0, -1, -2 (a parent sees
// 0, 255, 254); -1 as well when the command line cannot be read or no file
// is given without a terminal.
int winsulm_main(int argc, char** argv);
}  // namespace detail
