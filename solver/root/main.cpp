// WinSULM: the FE solver, started by the main program with the name of a
// solver input file.
#include "solver/root/entry.h"

int main(int argc, char** argv) { return detail::winsulm_main(argc, argv); }
