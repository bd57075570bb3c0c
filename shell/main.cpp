// WinKALMO64: the interactive program. The entry hands the start-up over to
// the window shell; the subsystems fill their tables before the window opens.
#include "shell/platform/qt/plattform.h"

int main(int argc, char** argv) { return W_START(argc, argv); }
